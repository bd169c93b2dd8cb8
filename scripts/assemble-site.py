#!/usr/bin/python3
"""Assembles the web site from a web build: the page, the program, the icons and a service worker whose cache
is named after the release's version and a hash of everything else, so each build gets its own cache.

Usage: assemble-site.py BUILD_DIR SITE_DIR
Fails when the site is larger than its budget, raw or as brotli would send it (Debian's python3-brotli).
"""
import hashlib
import json
import os
import shutil
import sys

import brotli

BUDGET_BYTES = 1200 * 1000
BROTLI_BUDGET_BYTES = 450 * 1000
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: assemble-site.py BUILD_DIR SITE_DIR")
    build, site = sys.argv[1], sys.argv[2]
    web = os.path.join(ROOT, "web")
    sources = {
        "index.html": os.path.join(web, "index.html"),
        "loader.js": os.path.join(web, "loader.js"),
        "page.css": os.path.join(web, "page.css"),
        "manifest.webmanifest": os.path.join(web, "manifest.webmanifest"),
        "game.js": os.path.join(build, "game.js"),
        "game.wasm": os.path.join(build, "game.wasm"),
        "game.data": os.path.join(build, "game.data"),
    }
    icons = os.path.join(build, "icons")
    for name in sorted(os.listdir(icons)):
        sources["icons/" + name] = os.path.join(icons, name)
    for name, path in sources.items():
        if not os.path.isfile(path):
            sys.exit("assemble-site: %s is missing (%s)" % (name, path))

    staging = site + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    digest = hashlib.sha256()
    for name in sorted(sources):
        target = os.path.join(staging, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(sources[name], target)
        with open(target, "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    build_hash = digest.hexdigest()[:16]

    with open(os.path.join(build, "version.txt")) as f:
        version = f.read().strip()
    with open(os.path.join(web, "sw.js")) as f:
        worker = f.read()
    files = ["./"] + sorted(sources)
    worker = worker.replace("@VERSION@", version).replace("@BUILD@", build_hash).replace("@FILES@", json.dumps(files))
    with open(os.path.join(staging, "sw.js"), "w") as f:
        f.write(worker)

    total = compressed = 0
    for folder, _, names in os.walk(staging):
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            total += len(data)
            compressed += len(brotli.compress(data, quality=11))
    if total > BUDGET_BYTES:
        sys.exit("assemble-site: the site is %d bytes, over its budget of %d" % (total, BUDGET_BYTES))
    if compressed > BROTLI_BUDGET_BYTES:
        sys.exit("assemble-site: the site is %d bytes as brotli, over its budget of %d"
                 % (compressed, BROTLI_BUDGET_BYTES))

    shutil.rmtree(site, ignore_errors=True)
    os.rename(staging, site)
    print("site: %s (%d bytes, %d as brotli, version %s, build %s)" % (site, total, compressed, version, build_hash))


if __name__ == "__main__":
    main()
