#!/usr/bin/env python3
"""Makes the web build's font: the subset of a TrueType font (or the first face of a collection)
with the characters the game can show. Those are every character of the content folder's files,
every character of the string literals in the program's sources (the Chinese texts among them),
and printable ASCII, which numbers and formatted values are made of.

    font_subset.py --font FONT --output OUT.ttf --content DIR --sources DIR... [--pyftsubset PATH]

Prints how many characters the subset holds and its size.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
SOURCE_SUFFIXES = (".cpp", ".h")


def ContentCharacters(folder):
    characters = set()
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".json"):
                with open(os.path.join(root, name), encoding="utf-8") as text:
                    characters |= set(text.read())
    return characters


def SourceCharacters(folder):
    characters = set()
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            with open(os.path.join(root, name), encoding="utf-8") as text:
                for literal in STRING_LITERAL.findall(text.read()):
                    characters |= set(literal)
    return characters


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--pyftsubset", default="pyftsubset")
    args = parser.parse_args()

    characters = {chr(c) for c in range(0x20, 0x7F)}
    characters |= ContentCharacters(args.content)
    for folder in args.sources:
        characters |= SourceCharacters(folder)
    characters = sorted(c for c in characters if c.isprintable() or c == " ")

    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as text:
        text.write("".join(characters))
        text_file = text.name
    try:
        # No hinting and no layout tables: the game rasterises outlines itself, one glyph per
        # code point.
        result = subprocess.run([args.pyftsubset, args.font, "--font-number=0", f"--text-file={text_file}",
                                 f"--output-file={args.output}", "--no-hinting", "--layout-features=",
                                 "--notdef-outline", "--name-IDs=*"],
                                capture_output=True, text=True)
    finally:
        os.unlink(text_file)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        sys.exit(f"font_subset: pyftsubset failed on {args.font}")
    print(f"font subset: {len(characters)} characters, {os.path.getsize(args.output)} bytes -> {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
