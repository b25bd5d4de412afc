#!/usr/bin/env python3
"""Prints the size of the web build's site, file by file, as served and gzipped, and the two
figures the build is held to: the program, its data and the page together, and the font subset
on its own. With --check it fails when the first is over the budget.

    site_size.py SITE_DIR [--check] [--budget BYTES]
"""

import argparse
import gzip
import os
import sys

BUDGET = 2 * 1024 * 1024  # gzipped bytes for everything but the font
FONT_SUFFIXES = (".ttf", ".otf")


def GzippedSize(path):
    with open(path, "rb") as data:
        return len(gzip.compress(data.read(), compresslevel=9, mtime=0))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--budget", type=int, default=BUDGET)
    args = parser.parse_args()

    names = sorted(n for n in os.listdir(args.site) if os.path.isfile(os.path.join(args.site, n)))
    if not names:
        sys.exit(f"site_size: nothing in {args.site}")
    total = 0
    font = 0
    print(f"{'web site file':<24}{'bytes':>12}{'gzipped':>12}")
    for name in names:
        path = os.path.join(args.site, name)
        raw = os.path.getsize(path)
        packed = GzippedSize(path)
        print(f"{name:<24}{raw:>12}{packed:>12}")
        if name.endswith(FONT_SUFFIXES):
            font += packed
        else:
            total += packed
    print(f"program, data and page: {total} bytes gzipped ({total / 1048576:.2f} MB; budget {args.budget / 1048576:.2f} MB)")
    print(f"font subset: {font} bytes gzipped")
    if args.check and total > args.budget:
        print(f"site_size: {total} bytes gzipped is over the budget of {args.budget}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
