#!/usr/bin/python3
"""Writes tests/fixtures/unicode/case_mappings.txt from Python's unicodedata:
every code point whose str.upper() or str.lower() differs from itself.

Each line: code point, upper, lower, in hex; "=" where the code point maps to
itself, "*" where Python's mapping is more than one character (a full mapping
that a one-to-one table cannot hold, so nothing to compare).
Usage: scripts/gen_case_oracle.py > tests/fixtures/unicode/case_mappings.txt
"""
import sys
import unicodedata


def field(c, mapped):
    if mapped == c:
        return "="
    if len(mapped) != 1:
        return "*"
    return "%04X" % ord(mapped)


def main():
    out = sys.stdout
    out.write("# unicodedata %s: code point, upper, lower\n" % unicodedata.unidata_version)
    for cp in range(0x110000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        c = chr(cp)
        upper, lower = c.upper(), c.lower()
        if upper != c or lower != c:
            out.write("%04X %s %s\n" % (cp, field(c, upper), field(c, lower)))


if __name__ == "__main__":
    main()
