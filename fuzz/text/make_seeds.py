"""Writes the seeds of the text renderer's fuzz targets into fuzz/corpus/:
font: the fonts the text tests craft and the first 4 KB of a bundle face
(its table directory); text_markup: lines of the bundle's string table and
markup the text tests use, each after six bytes of text element settings.

Run from anywhere: /usr/bin/python3 fuzz/text/make_seeds.py
"""
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CORPUS = ROOT / "fuzz" / "corpus"
DEJAVU = Path("/usr/share/fonts/truetype/dejavu")

MARKUP = [
    "<clr:(255,0,0)>red</clr> plain",
    "x<clr:#00FF00>green to the end",
    "<sz:20>a<sz:30>b</sz>c</sz>d",
    "<fnt:Courier-New>mono</fnt> <fnt:B52>serif",
    "ab<rct:(24,24,4)>c <rct:(-5,99999,77)>",
    "Hello \u05e9\u05dc\u05d5\u05dd world (1) [x]",
    "\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645 42\n<sz:12>\u0645\u0631\u062d\u0628\u0627</sz>",
    "one two three four five six seven eight nine ten",
    "\u4e00\u0489\u2312 \u20ac\u00e9",
]
# Font, size, width / 8, height / 8, lines-alignment-ellipsis-break bits, spacing.
SETTINGS = [bytes([0, 20, 0, 0, 0, 0]), bytes([4, 30, 12, 8, 0x22, 50]), bytes([6, 90, 6, 0, 0x49, 0])]


def main():
    fonts = CORPUS / "font"
    subprocess.run([sys.executable, str(ROOT / "tests/TolmarEngine/native/graphics/text/crafted_fonts.py"),
                    str(fonts)], check=True, stdout=subprocess.DEVNULL)
    (fonts / "DejaVuSansMono-head.ttf").write_bytes((DEJAVU / "DejaVuSansMono.ttf").read_bytes()[:4096])

    markup = CORPUS / "text_markup"
    markup.mkdir(parents=True, exist_ok=True)
    table = (ROOT / "data/strings/strings_eng.txt").read_text().splitlines()
    lines = [line.split(";", 1)[1] for line in table if ";" in line and ("\\n" in line or "&" in line or "%" in line)]
    texts = MARKUP + lines[:6]
    for index, text in enumerate(texts):
        settings = SETTINGS[index % len(SETTINGS)]
        (markup / ("seed%02d" % index)).write_bytes(settings + text.replace("\\n", "\n").encode())


if __name__ == "__main__":
    main()
