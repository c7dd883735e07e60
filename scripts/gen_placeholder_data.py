#!/usr/bin/python3
"""Writes the game's placeholder packs: a directory pack "packs/features/common"
with one atlas, a zip pack "packs/battle_units/tank.zip" with an "@2x" pair and
a lone property list, and a pack "packs/features/sounds" whose "media" folder
holds the sound banks in the sound kit stand-in's text format; and the
bundle atlases the page bases load ("textures/"), with a split atlas "x_0",
"x_1" and the popups' back image "background". Deterministic:
the same bytes on every run. Usage: gen_placeholder_data.py [--out DIR]
(default: the repository's data folder)."""

import argparse
import os
import struct
import zipfile
import zlib

BANK_MAGIC = "TOLMAR-FMOD-BANK"
STRINGS_BANK_MAGIC = "TOLMAR-FMOD-STRINGS-BANK"

# Every sound event the common pages, affectors, toolkit and sound manager play.
EVENTS = {
    "UI": ["Global_Popup_Open", "Global_Popup_Close", "Global_Transition", "Global_Exit", "Global_Confirm",
           "Global_Select", "Global_Hover", "Global_Attack_Confirm", "Open_Equipment"],
    "Ambience": ["Amb_Background"],
    "Music": ["Music_Base", "Music_Battle"],
    "Resources": ["Resource_Spend_Gold", "Resource_Spend_Money"],
    "Battle": ["Battle_Victory_Popup", "Battle_VS_Popup", "Battle_Objective_Appear", "Battle_Objective_Complete"],
    "Recruit": ["Recruit_Card_Reveal_Common", "Recruit_Card_Reveal_Rare", "Recruit_Card_Reveal_Epic",
                "Recruit_Reinforcement_Notify"]
               + ["Recruit_%s_%s" % (kind, tag) for kind in ("Infantry", "Tank", "Artillery")
                  for tag in ("Common", "Rare", "Epic", "USSR", "US", "UK", "GER")],
}
VCAS = ["vca:/Settings_SFX_Volume", "vca:/Settings_Music_Volume"]

# The atlases the page and popup bases name: both standard sets, the
# commanders' pair, the popups' common ones and the two parts of "x".
PAGE_ATLASES = ["common_32bit", "popup_bg", "units_icons_05x", "backgrounds", "abilities_icons_05x",
                "res_icons_05x", "hud", "player_info", "equips_icons_05x", "battle", "commanders_icons_05x",
                "commander_orders", "popups", "popups_32bit", "tutorial_32bit", "x_0", "x_1"]

# A fixed time for zip entries, so archives do not change between runs.
ZIP_TIME = (2020, 1, 1, 0, 0, 0)


def png(width, height, rgba):
    """A flat-coloured RGBA PNG with a one-pixel black border."""
    rows = b""
    for y in range(height):
        row = b"\x00"
        for x in range(width):
            border = x in (0, width - 1) or y in (0, height - 1)
            row += bytes((0, 0, 0, 255)) if border else bytes(rgba)
        rows += row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def plist(body):
    """A property list in the engine's XML form (tab indented)."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n' + body + '</plist>\n').encode()


def atlas_plist(frames, width, height):
    """Frames as {name: (x, y, w, h)} on a texture of width × height."""
    text = "<dict>\n\t<key>frames</key>\n\t<dict>\n"
    for name, (x, y, w, h) in sorted(frames.items()):
        text += "\t\t<key>%s</key>\n\t\t<dict>\n" % name
        for key, value in (("height", h), ("width", w), ("x", x), ("y", y)):
            text += "\t\t\t<key>%s</key>\n\t\t\t<integer>%d</integer>\n" % (key, value)
        text += "\t\t</dict>\n"
    text += "\t</dict>\n\t<key>texture</key>\n\t<dict>\n"
    text += "\t\t<key>height</key>\n\t\t<integer>%d</integer>\n" % height
    text += "\t\t<key>width</key>\n\t\t<integer>%d</integer>\n" % width
    text += "\t</dict>\n</dict>\n"
    return plist(text)


def bank(strings, paths):
    return ("\n".join([STRINGS_BANK_MAGIC if strings else BANK_MAGIC] + paths) + "\n").encode()


def write(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


def write_zip(root, path, entries):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with zipfile.ZipFile(full, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)


def write_page_atlases(root):
    """One flat-coloured atlas per name, its one frame named after it; the
    popup backgrounds' atlas also holds "background"."""
    for index, name in enumerate(PAGE_ATLASES):
        colour = (40 + 11 * index % 200, 90 + 7 * index % 160, 160 - 5 * index % 150, 255)
        frames = {name: (0, 0, 16, 16)}
        if name == "popup_bg":
            frames["background"] = (16, 0, 16, 16)
        write(root, "textures/%s.png" % name, png(32, 16, colour))
        write(root, "textures/%s.plist" % name, atlas_plist(frames, 32, 16))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
    root = parser.parse_args().out

    # One atlas of two frames side by side.
    write(root, "packs/features/common/common.png", png(32, 16, (200, 60, 60, 255)))
    write(root, "packs/features/common/common.plist",
          atlas_plist({"common_left": (0, 0, 16, 16), "common_right": (16, 0, 16, 16)}, 32, 16))

    write_zip(root, "packs/battle_units/tank.zip", [
        ("tank/tank.png", png(8, 8, (60, 140, 60, 255))),
        ("tank/tank@2x.png", png(16, 16, (60, 140, 60, 255))),
        ("tank/tank_stats.plist", plist("<dict>\n\t<key>speed</key>\n\t<integer>3</integer>\n</dict>\n")),
    ])

    paths = ["event:/%s/%s" % (group, name) for group in sorted(EVENTS) for name in EVENTS[group]] + VCAS
    write(root, "packs/features/sounds/media/Master.bank", bank(False, paths))
    write(root, "packs/features/sounds/media/Master.strings.bank", bank(True, []))

    write_page_atlases(root)


if __name__ == "__main__":
    main()
