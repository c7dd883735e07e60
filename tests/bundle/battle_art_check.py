"""The bundle's battle art against what the battle views ask of it: every
unit kind the unit registry names has the first frame of each animation its
record plays, and the figures, the KRU field and the trench map are as large
as a person needs to see them. The registry is read from its source, the
atlases with plistlib and the pictures with zlib, so the check shares no code
with the generator.

    battle_art_check.py CHECKOUT
"""

import os
import plistlib
import re
import struct
import sys
import unittest
import zlib

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
REGISTRY = os.path.join(ROOT, "sources/Features/Battle/View/Units/Descriptions/UnitRegistrator.cpp")
PACKS = os.path.join(ROOT, "data/packs")
# The view is laid out for a screen this wide; the tablet profile is 1024 wide.
LAYOUT_WIDTH, TABLET = 1463.0, (1024, 768)
# The road scale's range from the field's far edge to its near one.
ROAD_SCALES = (0.78, 1.0)


# The table's makers: (family, index of the death variants, index of the
# two-digit flag) among their arguments; None where the maker has none.
MAKERS = {"infantry": ("I", 5, 7), "lightVehicle": ("L", None, 7), "tank": ("T", None, 6),
          "gun": ("A", None, 7), "fortification": ("F", None, None)}


def split_arguments(args):
    """The top-level arguments: commas inside braces belong to a point or a list of points."""
    values, depth, start = [], 0, 0
    for at, char in enumerate(args + ","):
        depth += {"{": 1, "}": -1}.get(char, 0)
        if char == "," and depth == 0:
            values.append(args[start:at].strip())
            start = at + 1
    return values


def registry_rows():
    """[(name, family, death variants, two-digit frames)] of the registry's table."""
    with open(REGISTRY) as source:
        text = source.read()
    table = text[text.index("const std::vector<UnitRow>& unitRows()"):]
    rows = []
    for maker, args in re.findall(r"\b(%s)\((.*?)\),?\n" % "|".join(MAKERS), table):
        values = split_arguments(args)
        family, deaths, digits = MAKERS[maker]
        rows.append((values[0].strip('"'), family, int(values[deaths]) if deaths else 0,
                     digits is not None and len(values) > digits and values[digits] == "true"))
    return rows


def first_frames(name, family, deaths, two_digits):
    """The frame 0 of every animation the record plays."""
    digits = "%02d" if two_digits else "%03d"
    parts = ["move_1"]
    if family != "F":
        parts += ["attack_%d" % k for k in range(1, 8)] + ["death_%d" % v for v in range(1, deaths + 1)]
    return [("%s_%s_" + digits) % (name, part, 0) for part in parts]


def read_png(path):
    """(width, height, alpha of (x, y)) of an RGBA or palette PNG without filters
    other than none (what the bundle's placeholders use)."""
    with open(path, "rb") as source:
        data = source.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat, alphas = 8, b"", b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"tRNS":
            alphas = body
        elif kind == b"IDAT":
            idat += body
    assert depth == 8 and colour in (3, 6), path
    pixel = 1 if colour == 3 else 4
    raw = zlib.decompress(idat)
    stride = width * pixel + 1
    rows = [raw[y * stride:(y + 1) * stride] for y in range(height)]
    assert all(row[0] == 0 for row in rows), path

    def alpha(x, y):
        if colour == 6:
            return rows[y][1 + 4 * x + 3]
        index = rows[y][1 + x]
        return alphas[index] if index < len(alphas) else 255
    return width, height, alpha


def load_atlas(folder, name):
    with open(os.path.join(folder, name + ".plist"), "rb") as source:
        frames = plistlib.load(source)["frames"]
    return frames, read_png(os.path.join(folder, name + ".png"))


def opaque_box(frame, picture):
    """(width, height) of the frame's opaque pixels."""
    _, _, alpha = picture
    xs, ys = [], []
    for y in range(frame["height"]):
        for x in range(frame["width"]):
            if alpha(frame["x"] + x, frame["y"] + y) > 128:
                xs.append(x)
                ys.append(y)
    return (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if xs else (0, 0)


class UnitFigures(unittest.TestCase):
    rows = registry_rows()

    def test_the_registry_is_read_whole(self):
        self.assertEqual(len(self.rows), 76)
        self.assertEqual(len({row[0] for row in self.rows}), 76)

    def test_every_kind_has_the_frames_its_record_plays(self):
        for name, family, deaths, two_digits in self.rows:
            with self.subTest(name):
                frames, _ = load_atlas(os.path.join(PACKS, "battle_units", "unit_" + name), "unit_" + name)
                missing = [frame for frame in first_frames(name, family, deaths, two_digits) if frame not in frames]
                self.assertEqual(missing, [])

    def test_figures_are_as_large_as_a_person_sees_them(self):
        # Points on the tablet of a figure's opaque height, at the road's far and near edges.
        points = TABLET[0] / LAYOUT_WIDTH
        heights = {"I": (24, 48), "L": (24, 60), "T": (30, 80), "A": (30, 80), "F": (20, 60)}
        lengths = {"I": (8, 40), "L": (40, 90), "T": (60, 130), "A": (60, 130), "F": (40, 90)}
        for name, family, deaths, two_digits in self.rows:
            with self.subTest(name):
                frames, picture = load_atlas(os.path.join(PACKS, "battle_units", "unit_" + name), "unit_" + name)
                width, height = opaque_box(frames[first_frames(name, family, deaths, two_digits)[0]], picture)
                low, high = heights[family]
                self.assertGreaterEqual(height * points * ROAD_SCALES[0], low)
                self.assertLessEqual(height * points * ROAD_SCALES[1], high)
                low, high = lengths[family]
                self.assertGreaterEqual(width * points * ROAD_SCALES[0], low)
                self.assertLessEqual(width * points * ROAD_SCALES[1], high)

    def test_a_kind_aiming_its_seven_ways_shows_seven_pictures(self):
        frames, _ = load_atlas(os.path.join(PACKS, "battle_units", "unit_t_34"), "unit_t_34")
        rects = {tuple(frames["t_34_attack_%d_001" % k].values()) for k in range(1, 8)}
        self.assertEqual(len(rects), 7)


class Fields(unittest.TestCase):
    def test_the_kru_strips_cover_the_screen_above_and_below_the_road(self):
        # The pieces are centred on the view's origin: a strip reaches the
        # screen's edges when it is as wide and as tall as the screen in view units.
        view = (LAYOUT_WIDTH, TABLET[1] * LAYOUT_WIDTH / TABLET[0])
        folder = os.path.join(PACKS, "features")
        countries = [name[len("battlefield_"):] for name in os.listdir(folder) if name.startswith("battlefield_")]
        self.assertEqual(len(countries), 12)
        for country in countries:
            frames, picture = load_atlas(os.path.join(folder, "battlefield_" + country), "battlefield_" + country)
            for variant in (1, 2):
                for strip in ("top", "bottom"):
                    with self.subTest(country=country, variant=variant, strip=strip):
                        pieces = [frames[name] for name in sorted(frames)
                                  if re.fullmatch("battle_bkg_%s_%d_\\d+" % (strip, variant), name)]
                        self.assertGreaterEqual(sum(piece["width"] for piece in pieces), view[0])
                        self.assertGreaterEqual(min(piece["height"] for piece in pieces), view[1])
                        # Together the two strips leave no hole down the first piece's middle column.
                        top = frames["battle_bkg_top_%d_1" % variant]
                        bottom = frames["battle_bkg_bottom_%d_1" % variant]
                        _, _, alpha = picture
                        x = top["width"] // 2
                        skip = (top["height"] - view[1]) / 2
                        holes = [y for y in range(int(skip), int(top["height"] - skip))
                                 if alpha(top["x"] + x, top["y"] + y) < 255 and
                                 alpha(bottom["x"] + x, bottom["y"] + y) < 255]
                        self.assertEqual(holes, [])

    def test_the_kru_mask_spans_the_screen_and_leaves_the_road_clear(self):
        # The mask is centred on the view's origin as the ground's pieces
        # are, whose road runs from 60 above to 90 below their middle.
        road = (-60, 90)
        folder = os.path.join(PACKS, "features")
        for country in ("france", "norway"):
            frames, (_, _, alpha) = load_atlas(os.path.join(folder, "battlefield_" + country),
                                               "battlefield_" + country)
            for variant in (1, 2):
                with self.subTest(country=country, variant=variant):
                    mask = frames["battle_bkg_bottom_%d_mask_1" % variant]
                    self.assertGreaterEqual(mask["width"], LAYOUT_WIDTH)
                    middle = mask["height"] // 2
                    rows = range(max(0, middle + road[0]), min(mask["height"], middle + road[1]))
                    shaded = [(x, y) for y in rows for x in range(0, mask["width"], 16)
                              if alpha(mask["x"] + x, mask["y"] + y) > 0]
                    self.assertEqual(shaded, [])
                    self.assertGreater(alpha(mask["x"] + mask["width"] // 2, mask["y"]), 0, "the far ground is hazed")

    def test_the_trench_map_fills_the_screen_at_its_scale(self):
        frames, _ = load_atlas(os.path.join(PACKS, "features", "trench"), "trench")
        scale = 2.3
        self.assertGreaterEqual(frames["map"]["width"] * scale, LAYOUT_WIDTH)
        self.assertGreaterEqual(frames["map"]["height"] * scale, TABLET[1] * LAYOUT_WIDTH / TABLET[0])


class Effects(unittest.TestCase):
    def test_the_glow_effects_glow_is_round_and_soft(self):
        # The battle's glow effects show the screens' "glow".
        frames, (_, _, alpha) = load_atlas(os.path.join(PACKS, "features", "summon"), "summon")
        glow = frames["glow"]
        size = glow["width"]
        self.assertEqual(glow["height"], size)

        def at(x, y):
            return alpha(glow["x"] + x, glow["y"] + y)
        c = size // 2
        self.assertEqual([at(x, y) for x in (0, size - 1) for y in (0, size - 1)], [0, 0, 0, 0], "clear corners")
        self.assertGreater(at(c, c), 200, "a bright middle")
        # From the middle out the light only falls, through many levels,
        # alike in every direction.
        rightwards = [at(c + d, c) for d in range(c)]
        self.assertEqual(rightwards, sorted(rightwards, reverse=True))
        self.assertGreaterEqual(len(set(rightwards)), 8)
        for d in range(c):
            with self.subTest(distance=d):
                self.assertEqual({at(c - 1 - d, c), at(c, c + d), at(c, c - 1 - d)}, {at(c + d, c)})


if __name__ == "__main__":
    unittest.main()
