#!/usr/bin/python3
"""Writes the game's placeholder font files into the bundle's fonts folder.

gen_fonts.py [--out DIR] [--faces DIR] (defaults: the repository's data/fonts
and Debian's DejaVu folder of fonts-dejavu-core).

Each of the game's font files gets the bytes of one DejaVu face; FreeType reads
them by content, so the ".otf" names hold TrueType faces as well. A file is
written only when its bytes differ, through a temporary name and a rename, so
parallel builds and unchanged runs leave it alone.
"""
import argparse
import os
import sys

# (file under the fonts folder, DejaVu face); the game loads them in this order.
FONT_FILES = [
    ("default.ttf", "DejaVuSans.ttf"),
    ("Bender.otf", "DejaVuSans-Bold.ttf"),
    ("B52.ttf", "DejaVuSerif-Bold.ttf"),
    ("Courier-New-Bold.ttf", "DejaVuSansMono-Bold.ttf"),
    ("Tahoma-Regular.ttf", "DejaVuSans.ttf"),
    ("Tahoma-Bold.ttf", "DejaVuSans-Bold.ttf"),
    ("Pobeda-Regular.ttf", "DejaVuSerif.ttf"),
    ("Pobeda-Bold.ttf", "DejaVuSerif-Bold.ttf"),
    ("JMH-Typewriter.otf", "DejaVuSansMono.ttf"),
]


def write_if_changed(path, data):
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except FileNotFoundError:
        pass
    temporary = "%s.%d.tmp" % (path, os.getpid())
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "fonts"))
    parser.add_argument("--faces", default="/usr/share/fonts/truetype/dejavu")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, face in FONT_FILES:
        source = os.path.join(args.faces, face)
        try:
            with open(source, "rb") as f:
                data = f.read()
        except OSError as error:
            sys.exit("gen_fonts: %s (install fonts-dejavu-core)" % error)
        write_if_changed(os.path.join(args.out, name), data)


if __name__ == "__main__":
    main()
