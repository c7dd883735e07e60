#!/usr/bin/python3
"""Every sound event and picture the game asks for by name is in the bundle.

Sounds: each event name the sources pass as a literal to
`tolmar_fmod::playEvent`, `playEventOwner` or `playEventDelayed`, or return
from a page's `_getOpenSound` or `_getPageSound`, is an event of the bundle's
sound banks (by its last path component, in any case, as the sound system
looks names up). Pictures: each family of names a builder makes from a kind
of the game (a scientist's, commander's or unit's card, a unit's
presentation, a random set's picture) has a frame for every kind the sources
list, in an atlas of the bundle read with plistlib.

  ui_names_check.py ROOT   exits 1 naming every name the bundle lacks
"""

import os
import plistlib
import re
import sys

# The product's source files, as the config key check reads them.
from config_keys_check import sources

PLAY = re.compile(r"\bplayEvent(?:Owner|Delayed)?\(")
PAGE_SOUND = re.compile(r'\b_get(?:Open|Page)Sound\(\)[^{;]*\{\s*return\s+String\("([^"]+)"\)')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
# What a page names for no sound at all.
SILENT = "none"


def first_argument(text, start):
    """The text of the call's first argument, from just after its "("."""
    depth = 0
    at = start
    while at < len(text):
        char = text[at]
        if char == '"':
            at = LITERAL.match(text, at).end()
            continue
        if char in "([{":
            depth += 1
        elif char in ")]}" and depth > 0:
            depth -= 1
        elif char in ")]}," and depth == 0:
            return text[start:at]
        at += 1
    return text[start:]


def played_events(root):
    """{event name: first place it is played}."""
    events = {}
    for path, text in sources(root):
        if path.startswith("TolmarEngine/native/media/fmod/"):
            continue  # the sound system itself, whose names are its callers'
        for call in PLAY.finditer(text):
            line = text.count("\n", 0, call.start()) + 1
            for name in LITERAL.findall(first_argument(text, call.end())):
                events.setdefault(name, "%s:%d" % (path, line))
        for found in PAGE_SOUND.finditer(text):
            if found.group(1) != SILENT:
                events.setdefault(found.group(1), "%s:%d" % (path, text.count("\n", 0, found.start()) + 1))
    return events


def bank_events(root):
    """The events of the bundle's banks, by lower-cased last path component."""
    media = os.path.join(root, "data/packs/features/sounds/media")
    names = set()
    for bank in sorted(os.listdir(media)):
        with open(os.path.join(media, bank), errors="replace") as f:
            for line in f.read().splitlines()[1:]:
                if line.startswith("event:/"):
                    names.add(line.rsplit("/", 1)[1].lower())
    return names


def atlas_frames(root):
    """Every frame of the bundle's atlases."""
    frames = set()
    for top in ("data/packs", "data/textures"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith(".plist"):
                    continue
                try:
                    with open(os.path.join(folder, name), "rb") as f:
                        description = plistlib.load(f)
                except Exception:
                    continue
                if isinstance(description, dict) and isinstance(description.get("frames"), dict):
                    frames.update(description["frames"])
    return frames


def read(root, path):
    with open(os.path.join(root, path)) as f:
        return f.read()


def x_names(root, path, pattern=r'X\(\w+,\s*"(\w+)"'):
    return re.findall(pattern, read(root, path))


def scientists(root):
    table = read(root, "sources/CommonApi/Scientists/Scientist.cpp").split("kNames[] = {", 1)[1].split("};", 1)[0]
    return re.findall(r'"(\w+)"', table)


def commanders(root):
    return x_names(root, "sources/CommonApi/Commanders/Commander.h")


def units(root):
    """The playable kinds: the placeholders after them have no faction."""
    kinds = re.findall(r'X\(\w+,\s*"(\w+)",\s*\w+,\s*(\w+)\)', read(root, "sources/CommonApi/Units/Unit.h"))
    return [name for name, faction in kinds if faction != "None"]


def random_sets(root):
    return [name for name in x_names(root, "sources/CommonApi/Resources/resource.h")
            if re.search(r"_random_(equipment|medal)_set$", name)]


CARD = ("icon_card_%s", "icon_card_%s_05x")
# (builder, the text the builder makes the names from, kinds, name forms).
FAMILIES = [
    ("sources/Features/ScientistsLogic/UI/scientists_logic_ui_library.cpp", '"icon_card_"', scientists, CARD),
    ("sources/Features/CommandersLogic/UI/commanders_logic_ui_library.cpp", '"icon_card_"', commanders, CARD),
    ("sources/Features/UnitsLogic/UI/units_logic_ui_library_card.cpp", '"icon_card_"', units, CARD),
    ("sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.cpp", '"unit_presentation_"', units,
     ("unit_presentation_%s",)),
    ("sources/Tools/UI/library/ui_library_resources.cpp", '"icon_"', random_sets, ("icon_%s",)),
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    faults = []
    known = bank_events(root)
    for name, place in sorted(played_events(root).items(), key=lambda item: item[1]):
        if name.rsplit("/", 1)[-1].lower() not in known:
            faults.append('%s: no sound bank has the event "%s"' % (place, name))
    frames = atlas_frames(root)
    for builder, made_from, kinds, forms in FAMILIES:
        if made_from not in read(root, builder):
            faults.append("%s: no longer makes its names from %s" % (builder, made_from))
        for kind in kinds(root):
            for form in forms:
                if form % kind not in frames:
                    faults.append('%s: no atlas has "%s"' % (builder, form % kind))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
