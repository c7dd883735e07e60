#!/usr/bin/python3
"""Writes the names of the pages and popups the game's sources open, one a
line and sorted: the names page classes declare (a `getPageName()` that
returns a literal, a `kPageName` literal) and the literals passed to the calls
that open a page or popup by name. The game root's registration test checks
each against the page table.

    opened_page_names.py --sources DIR --out FILE
"""

import argparse
import os
import re

DECLARED = [
    re.compile(r'getPageName\(\)\s*(?:const\s*)?\{\s*return\s+"(\w+)"'),
    re.compile(r'\bkPageName\s*(?:\[\])?\s*=\s*"(\w+)"'),
]
OPENED = re.compile(r'\b(?:PopupPage::show|showPopup|changePage|changeBasePage)\(\s*"(\w+)"')


def names_in(text):
    found = set()
    for pattern in DECLARED + [OPENED]:
        found.update(pattern.findall(text))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sources", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    names = set()
    for folder, _, files in os.walk(args.sources):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(folder, name), encoding="utf-8") as source:
                    names |= names_in(source.read())
    with open(args.out, "w", encoding="utf-8") as out:
        out.write("".join(name + "\n" for name in sorted(names)))


if __name__ == "__main__":
    main()
