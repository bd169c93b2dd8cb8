#!/usr/bin/env python3
"""Function lengths in the C++ sources: how many functions run over a number of lines.

    tools/function_lengths.py [--over N] [--list] DIR...

A function is a brace block opened at namespace or class level right after a parameter list (and its
qualifiers or trailing return type): a definition, or a lambda in a table, but not a struct, an initialiser or
a lambda inside another function; its length counts the lines from its
first line (where the name stands) to its closing brace. Comments and string literals are skipped. Prints
per folder the number of functions and the number over N lines (60 by default); --list names each long one.
"""
import argparse
import os
import re
import sys

CONTAINER = re.compile(r"\b(namespace|struct|class|union|enum)\b[^()]*$")
# What stands between a function's parameter list and its body (qualifiers, a trailing return type).
BODY = re.compile(r"\)\s*(const|override|final|noexcept|mutable|\s)*(->\s*[\w:<>,&*\s]+)?$")


def strip(text):
    """The source with comments, strings and character literals blanked out, newlines kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def functions(path):
    """(name line, first line, last line) of every function defined in the file."""
    text = strip(open(path, encoding="utf-8").read())
    text = re.sub(r"(?m)^[ \t]*#.*$", "", text)  # preprocessor lines
    found, stack, head_start, line = [], [], 0, 1
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        elif c in ";}" and (not stack or stack[-1][0] == "container"):
            head_start = i + 1
        if c == "{":
            in_function = any(kind == "function" for kind, _ in stack)
            head = text[head_start:i]
            if in_function:
                stack.append(("block", line))
            elif CONTAINER.search(head) or not BODY.search(head.rstrip()):
                stack.append(("container", line))
                head_start = i + 1
            else:
                first = line - text.count("\n", head_start + len(head) - len(head.lstrip()), i)
                stack.append(("function", first))
        elif c == "}" and stack:
            kind, first = stack.pop()
            if kind == "function":
                found.append((first, line))
            if not stack or stack[-1][0] == "container":
                head_start = i + 1
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--over", type=int, default=60)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("dirs", nargs="+")
    args = parser.parse_args()
    total = total_long = 0
    for d in args.dirs:
        count = long = 0
        for root, _, files in sorted(os.walk(d)):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, f)
                for first, last in functions(path):
                    count += 1
                    if last - first + 1 > args.over:
                        long += 1
                        if args.list:
                            print(f"  {path}:{first}: {last - first + 1} lines")
        print(f"{d}: {count} functions, {long} over {args.over} lines")
        total, total_long = total + count, total_long + long
    if len(args.dirs) > 1:
        print(f"all: {total} functions, {total_long} over {args.over} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())
