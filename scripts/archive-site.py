#!/usr/bin/env python3
"""Packs an assembled web site into dist/carchain-site-VERSION.zip, ready for any static host: the files sit at
the top of the archive, so it unpacks straight into the folder the host serves. The same site gives the same
archive (sorted names, fixed dates).

Usage: archive-site.py SITE_DIR VERSION_FILE OUT_DIR
"""
import os
import sys
import zipfile


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: archive-site.py SITE_DIR VERSION_FILE OUT_DIR")
    site, version_file, out = sys.argv[1:]
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit("archive-site: %s has no site (index.html is missing); run make web-build" % site)
    with open(version_file) as f:
        version = f.read().strip()
    names = []
    for folder, _, files in os.walk(site):
        for name in files:
            names.append(os.path.relpath(os.path.join(folder, name), site))
    os.makedirs(out, exist_ok=True)
    archive = os.path.join(out, "carchain-site-%s.zip" % version)
    with zipfile.ZipFile(archive + ".new", "w", zipfile.ZIP_DEFLATED) as z:
        for name in sorted(names):
            info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(os.path.join(site, name), "rb") as f:
                z.writestr(info, f.read())
    os.replace(archive + ".new", archive)
    print("site archive: %s (%d files, version %s)" % (archive, len(names), version))


if __name__ == "__main__":
    main()
