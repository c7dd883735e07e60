#!/usr/bin/python3
"""Writes the game's placeholder packs: a directory pack "packs/features/common"
with one atlas, a zip pack "packs/battle_units/tank.zip" with an "@2x" pair and
a lone property list, a pack "packs/features/sounds" whose "media" folder
holds the sound banks in the sound kit stand-in's text format, the UI
library's atlas "packs/features/ui_library" (nine-slices, buttons, tabs,
icons, glows at the sizes the layouts rely on), the summon screens' atlas
"packs/features/summon", the economy widgets' atlas "packs/features/economy"
(resource icons and cards, ribbons), the war base HUD's atlas
"packs/features/warbase_hud", the medal cards' atlas
"packs/features/medal_cards", the tap flash's image, the skin's wrap
textures, the game fonts' mapping to the DejaVu faces, the bundle atlases the page bases
load ("textures/", with a split atlas "x_0", "x_1" and the popups' back image
"background"), the UI's frame animation atlases, the base map's packs
"packs/features/warbase" (map tiles, buildings, marks, the idle units' walks)
and "packs/features/effect_smoke" (dust puffs), and (under --fixtures) the
UI toolkit's test strings in English and Russian and an explosion atlas
without its first frame. Deterministic: the same bytes on every run. Usage:
gen_placeholder_data.py [--out DIR] [--fixtures DIR] (defaults: the
repository's data folder and tests/fixtures)."""

import argparse
import json
import math
import os
import re
import struct
import sys
import zipfile
import zlib

import binary_plist
import periodic_event_coords
import placeholder_battle_art as battle_art

BANK_MAGIC = "TOLMAR-FMOD-BANK"
STRINGS_BANK_MAGIC = "TOLMAR-FMOD-STRINGS-BANK"

# Every sound event the common pages, affectors, toolkit and sound manager play.
EVENTS = {
    "UI": ["Global_Popup_Open", "Global_Popup_Close", "Global_Transition", "Global_Exit", "Global_Confirm",
           "Global_Select", "Global_Hover", "Global_Attack_Confirm", "Open_Equipment", "Open_Recruitment",
           "Global_VIP_Levelup"],
    "Ambience": ["Amb_Background"],
    "Music": ["Music_Base", "Music_Battle"],
    "Resources": ["Resource_Spend_Gold", "Resource_Spend_Money"]
                 + ["Resource_Insufficient_%s" % kind for kind in ("Gold", "Money", "Steel", "Oil", "Combat_Exp")],
    "Battle": ["Battle_Victory_Popup", "Battle_VS_Popup", "Battle_Objective_Appear", "Battle_Objective_Complete",
               "Battle_Loading_Complete"],
    "Recruit": ["Recruit_Card_Reveal_Common", "Recruit_Card_Reveal_Rare", "Recruit_Card_Reveal_Epic",
                "Recruit_Reinforcement_Notify", "Recruit_Card_Appear"]
               + ["Recruit_%s_%s" % (kind, tag) for kind in ("Infantry", "Tank", "Artillery")
                  for tag in ("Common", "Rare", "Epic", "USSR", "US", "UK", "GER")],
}
VCAS = ["vca:/Settings_SFX_Volume", "vca:/Settings_Music_Volume"]

# The base map's sounds: the buildings' construction, upgrade and selection by
# each kind's sound name, the idle vehicles' engine and the arsenal's orders.
BUILDING_SOUND_NAMES = ["HQ", "Steel_Factory", "Steel_Warehouse", "Airfield", "Oil_Pump", "Arsenal", "Shooting_Range",
                        "Shop", "ScoutingHQ", "Research_Center", "Military_Academy"]
EVENTS["Base"] = (["Amb_Truck", "Construction_Started", "Upgrade_Started", "Select_Building_Move",
                   "Construction_Speed_Up"]
                  + ["%s_%s" % (kind, name) for kind in ("Construction", "Upgrade", "Select")
                     for name in BUILDING_SOUND_NAMES]
                  + ["Equipment_Collect_%s" % tier for tier in ("Common", "Rare", "Epic", "Legendary", "Heroic")]
                  + ["Arsenal_Order_%s" % state for state in ("Production_Update", "Started", "Complete")])
# The home screens' ambience.
EVENTS["Ambience"] += ["Amb_Base_Loop", "Amb_Modes_Loop"]
# The battle pages' ambience.
EVENTS["Ambience"] += ["Amb_Battle_Loop"]
# The HUD's collect sounds: a reward popup's continue, the gathered resources
# and a bought builder.
EVENTS["Collect"] = ["Global_Collect_Continue", "Resource_Collect_Global", "Purchase_Builder"]
# The reward popup's cards landing where they belong.
EVENTS["Collect"] += ["Resource_Collect_Other"]
# Medals put on and taken off units.
EVENTS["Equipment"] = (["Equipment_Unequip_Infantry", "Equipment_Unequip_Vehicle"]
                       + ["Equipment_Equip_%s_weapon" % kind for kind in ("infantry", "tank", "artillery")])
# A unit's level-up, by one level or by the most affordable, and its best
# equipment put on at once.
EVENTS["Level_Up"] = ["Unit_Level_Up", "Unit_Level_Up_Max"]
EVENTS["Equipment"] += ["Equipment_Equip_Auto_Select"]
# The battle effects' sounds: the crackle of a fire on the ground.
EVENTS["Ambience"] += ["Amb_Fire_Ground"]
# The before-battle army panel's choices.
EVENTS["UI"] += ["Global_Unit_Select", "Global_Unit_Deselect"]
# The story chapter reward popup opens with its own sound.
EVENTS["UI"] += ["Open_Quests"]
# The promote popup and the game-mode and event choosers open with their own;
# the research center's, the activity event's and the soft shop's slide in.
EVENTS["UI"] += ["Open_Academy", "Open_Events_Tab", "Top_Bottom_UI_Appear"]

# The atlases the page and popup bases name: both standard sets, the
# commanders' pair, the popups' common ones and the two parts of "x".
PAGE_ATLASES = ["common_32bit", "popup_bg", "units_icons_05x", "backgrounds", "abilities_icons_05x",
                "res_icons_05x", "hud", "player_info", "equips_icons_05x", "battle", "commanders_icons_05x",
                "commander_orders", "popups", "popups_32bit", "tutorial_32bit", "x_0", "x_1"]

# A fixed time for zip entries, so archives do not change between runs.
ZIP_TIME = (2020, 1, 1, 0, 0, 0)


def png(width, height, rgba):
    """A flat-coloured PNG with a one-pixel black border."""
    pixels = [[(0, 0, 0, 255) if x in (0, width - 1) or y in (0, height - 1) else tuple(rgba)
               for x in range(width)] for y in range(height)]
    return png_rows(width, height, pixels)


def png_rows(width, height, pixels):
    """A PNG of rows of (r, g, b, a) pixels."""
    return encode_png(width, height, [b"".join(bytes(p) for p in row) for row in pixels])


def encode_png(width, height, rows):
    """A PNG of `rows`, each a row's RGBA bytes. A picture of at most 256
    colours (placeholders mostly are) is stored indexed, with every entry's
    alpha, so it decodes to the same RGBA texels while inflating a quarter of
    the bytes; any other is stored as RGBA."""
    palette = {}
    indexed = {}
    for row in rows:
        if row in indexed:
            continue
        pixels = memoryview(row).cast("I")
        for pixel in dict.fromkeys(pixels):
            palette.setdefault(pixel, len(palette))
        if len(palette) > 256:
            break
        indexed[row] = bytes(map(palette.__getitem__, pixels))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    if len(palette) > 256:
        header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
        extra = b""
        lines = rows
    else:
        header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
        colours = [pixel.to_bytes(4, sys.byteorder) for pixel in palette]
        extra = (chunk(b"PLTE", b"".join(colour[:3] for colour in colours))
                 + chunk(b"tRNS", bytes(colour[3] for colour in colours)))
        lines = [indexed[row] for row in rows]
    raw = b"".join(b"\x00" + line for line in lines)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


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


# The UI library's images by name: (width, height, RGBA). Nine-slices have
# nine parts; the skin's four edges are loose wrap textures instead.
NINE_SLICE_PARTS = ("lt", "ct", "rt", "lc", "c", "rc", "lb", "cb", "rb")
SKIN_WRAP_PARTS = ("ct", "lc", "rc", "cb")


def nine_slice(pattern, corner, colour, centre):
    """The nine parts of a pattern: corners `corner` × `corner`, edges and
    centre that size too; the centre in its own colour. The parts are
    borderless: a stretched part would smear a border into a dark band over
    what lies on it (the first letters of a paper's lines)."""
    return {pattern % part: (corner, corner, centre if part == "c" else colour, False)
            for part in NINE_SLICE_PARTS}


def close_cross(size):
    """A white cross edged in dark grey over nothing, corner to corner of a
    `size` square: a close button that reads as one on any ground."""
    def pixel(px, py):
        centre = (size - 1) / 2
        off_diagonal = min(abs(px - py), abs(px + py - (size - 1)))
        inside = max(abs(px - centre), abs(py - centre)) <= centre - 4
        if inside and off_diagonal <= 3:
            return (250, 250, 250, 255)
        if max(abs(px - centre), abs(py - centre)) <= centre - 1 and off_diagonal <= 6:
            return (40, 40, 40, 255)
        return (0, 0, 0, 0)
    return pixel


def light_rays(size, count):
    """`count` faint white rays from the centre of a `size` square over
    nothing, fading out towards its edge: the glow behind a medal, which leaves
    the card's texts over it readable."""
    def pixel(px, py):
        centre = (size - 1) / 2
        reach = math.hypot(px - centre, py - centre) / centre
        turn = (math.atan2(py - centre, px - centre) + math.pi) / (2 * math.pi)
        if reach >= 1 or int(turn * 2 * count) % 2:
            return (0, 0, 0, 0)
        return (255, 255, 255, int(120 * (1 - reach) ** 2))
    return pixel


def soft_glow(size):
    """A white glow over nothing that fades from the centre of a `size` square
    to its edge: a glow stretched past the element it lights leaves its
    neighbours showing through."""
    def pixel(px, py):
        centre = (size - 1) / 2
        reach = math.hypot(px - centre, py - centre) / centre
        return (255, 255, 255, int(255 * (1 - reach) ** 2)) if reach < 1 else (0, 0, 0, 0)
    return pixel


def shine_streak(size):
    """A warm white streak down the middle of a `size` square, fading to
    nothing at its sides: a shine swept across a button lights a band of it,
    not a block."""
    def pixel(px, py):
        centre = (size - 1) / 2
        reach = abs(px - centre) / centre
        return (255, 255, 240, int(255 * (1 - reach) ** 3)) if reach < 1 else (0, 0, 0, 0)
    return pixel


def fading_down(height):
    """White that grows from nothing at the top of the image to solid at its
    bottom: a light or a shade laid over what it tints, which shows through
    its upper part."""
    def pixel(px, py):
        return (255, 255, 255, int(round(255 * (py / (height - 1)) ** 2)))
    return pixel


def chevron(width, height, across):
    """A white chevron edged in dark grey on a dark see-through plate,
    pointing down (or right, across): a list's scroll sign, which reads on any
    row, a bright picture's too."""
    long_side, short_side = (height, width) if across else (width, height)

    def pixel(px, py):
        # u runs across the way it points, v along it.
        u, v = (py, px) if across else (px, py)
        tip = (long_side - 1) / 2
        # The distance to the arm on its side, from its outer end to the tip.
        ax, ay = (0.0, 2.0) if u <= tip else (long_side - 1.0, 2.0)
        bx, by = tip, short_side - 3.0
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
        distance = math.hypot(u - (ax + t * dx), v - (ay + t * dy))
        if distance <= 1.6:
            return (250, 250, 250, 255)
        if distance <= 3.0:
            return (40, 40, 40, 255)
        return (20, 20, 20, 170)
    return pixel


def ui_images():
    images = {}
    # The skin's slices are power-of-two squares: its edges repeat from whole textures.
    images.update({name: size for name, size in nine_slice("skin_%s", 32, (90, 70, 50, 255),
                                                         (150, 120, 90, 255)).items()
                   if name[len("skin_"):] not in SKIN_WRAP_PARTS})
    images.update(nine_slice("paper_%s", 16, (230, 215, 180, 255), (245, 235, 205, 255)))
    images.update(nine_slice("header_%s", 12, (255, 255, 255, 255), (235, 235, 235, 255)))
    # Text areas, list rows and toasts print the paper's dark text on these;
    # the plain area's fill is light enough for a count's red at zero too.
    images.update(nine_slice("text_area_%s", 8, (185, 180, 170, 255), (240, 237, 230, 255)))
    # Near white: a half-faded row's grey state text (0x7E786D) reads on it
    # over the paper under a faint black tint, as a list row's blue 0x5B8197 does.
    images.update(nine_slice("text_area_2_%s", 8, (190, 175, 145, 255), (255, 252, 240, 255)))
    images.update(nine_slice("text_area_3_%s", 4, (255, 255, 255, 255), (255, 255, 255, 255)))
    images.update(nine_slice("rounded_panel_%s", 10, (40, 40, 40, 255), (55, 55, 55, 255)))
    images.update(nine_slice("rounded_panel_small_%s", 6, (40, 40, 40, 255), (55, 55, 55, 255)))
    # The campaign page's attack button (long wide) stands between the round
    # buttons 200 either side of it, whose captions' banners reach 75 in. The
    # ZUL start button ("453x109", its picture's pixels at twice the points)
    # stands right of the squad's title, which reaches 187 either side of the
    # screen's middle on the same row. A normal button stands 40 below the
    # middle of its caption in the settings, clear of the caption's plate.
    # The "256x126" button (its picture's pixels at twice the points too)
    # stands in a faction's operation block right of its divider.
    buttons = {"normal": (200, 56), "small": (140, 44), "short": (120, 70), "long": (260, 70),
               "long_wide": (240, 70), "square": (80, 80), "square_big": (110, 110), "circle": (90, 90),
               "256x126": (128, 63), "453x109": (226, 54)}
    # A face is tinted by its button's colour under a white label: mid grey
    # keeps every tint dark enough for the label to read.
    for kind, (w, h) in buttons.items():
        images["button_%s_panel" % kind] = (w, h, (110, 110, 110, 255))
        images["button_%s_bkg" % kind] = (w, h + 4, (40, 40, 40, 255))
    images["button_switcher"] = (120, 50, (110, 110, 110, 255))
    images["switcher_tumbler"] = (60, 50, (200, 200, 200, 255))
    # A side tab's icon sits 71 from its centre, so the close cross's tab is
    # wide enough to hold it in the part that sticks out of the paper.
    for tab, (w, h) in {"button_tab_hor": (184, 60), "button_tab_ver": (60, 120), "button_tab_hor_2": (140, 56),
                        "shop_tab": (150, 64)}.items():
        images[tab + "_on"] = (w, h, (220, 200, 160, 255))
        images[tab + "_off"] = (w, h, (160, 140, 110, 255))
    # The premium shop's long tabs print white labels.
    # A long shop tab's label starts 150 from its left edge, 130 wide.
    images["shop_tab_long_on"] = (300, 64, (90, 110, 140, 255))
    images["shop_tab_long_off"] = (300, 64, (60, 70, 90, 255))
    for icon in ("button_icon_minimize", "button_icon_help"):
        images[icon] = (40, 40, (250, 250, 250, 255))
    for icon in ("button_icon_close", "button_icon_close_2"):
        images[icon] = (40, 40, close_cross(40), False)
    for info in ("button_info", "button_info_2", "button_info_3", "button_info_4", "button_look"):
        images[info] = (36, 36, (80, 160, 240, 255))
    images["icon_gold"] = (80, 80, (250, 200, 40, 255))
    images["icon_small"] = (30, 30, (250, 200, 40, 255))
    images["glow_2"] = (64, 64, soft_glow(64), False)
    images["glow_rays"] = (128, 128, light_rays(128, 12), False)
    images["hint_bkg"] = (32, 32, (30, 30, 30, 255))
    images["hint_arrow"] = (16, 16, (30, 30, 30, 255))
    # Bar fills are white, tinted by the bar's colour, and borderless so that
    # a stretched centre stays one colour; their backings are nine-slices.
    # The labelled bar's fill is a mid grey: its white label must read on
    # every colour's fill, the bright green and yellow too.
    for base, (end_width, height, grey) in {"bar": (6, 23, 150), "bar_2": (4, 10, 255),
                                            "bar_3": (6, 16, 255)}.items():
        fill = (grey, grey, grey, 255)
        images[base + "_left"] = (end_width, height, fill, False)
        images[base + "_center"] = (4, height, fill, False)
        images[base + "_right"] = (end_width, height, fill, False)
    images["bar_146x8_white"] = (146, 8, (255, 255, 255, 255), False)
    images.update(nine_slice("bar_bkg_%s", 4, (20, 20, 20, 255), (45, 45, 45, 255)))
    images.update(nine_slice("bar_2_bkg_%s", 2, (20, 20, 20, 255), (45, 45, 45, 255)))
    images.update(nine_slice("bar_3_bkg_%s", 2, (20, 20, 20, 255), (45, 45, 45, 255)))
    images["slider_bar_bkg"] = (333, 15, (70, 70, 70, 255))
    images["slider_green"] = (54, 54, (40, 170, 40, 255))
    images["slider_swamp"] = (54, 54, (72, 165, 134, 255))
    images["button_icon_minus"] = (40, 40, (250, 250, 250, 255))
    images["button_icon_plus"] = (40, 40, (250, 250, 250, 255))
    images["requests_indicator_ring"] = (60, 60, (255, 255, 255, 255))
    images["check_box_2_frame"] = (40, 40, (250, 245, 230, 255))
    images["check_box_2_marker"] = (36, 36, (40, 150, 40, 255))
    images["gradient"] = (16, 64, fading_down(64), False)
    images["scroll_sign_down"] = (32, 16, chevron(32, 16, False), False)
    images["scroll_sign_right"] = (16, 32, chevron(16, 32, True), False)
    return images


def economy_images():
    """The economy widgets' atlas: resource icons, cards and their marks, the
    ribbons and the wreath's rays (the wreath itself and the offers' banner and
    cross are the summon screens'). "res_card_money" exists only at half size,
    so a full-size money card falls back to the gold card."""
    images = {}
    images.update(nine_slice("ribbon_%s", 16, (150, 40, 30, 255), (180, 50, 40, 255)))
    images.update(nine_slice("torn_ribbon_%s", 16, (120, 30, 25, 255), (160, 45, 35, 255)))
    for index, kind in enumerate(
        ("steel", "oil", "money", "commander_exp", "time", "unit_exp", "radio", "single_arena_currency")
    ):
        images["icon_" + kind] = (80, 80, (60 + 25 * index, 200 - 20 * index, 90 + 15 * index, 255))
    # The clock stands at its own size in rows of 20-point text (build times).
    images["icon_time"] = (30, 30, images["icon_time"][2])
    images["icon_lock"] = (24, 28, (200, 200, 210, 255))
    # Cards fill their 256 × 256 (128 × 128 at half size); the pictures on
    # them leave a thin rim of their rarity backgrounds, so that a count laid
    # on a card's corner lies wholly on the picture.
    for index, kind in enumerate(("gold", "steel", "oil", "unit_exp")):
        colour = (220 - 40 * index, 120 + 30 * index, 40 + 50 * index, 255)
        images["res_card_" + kind] = (240, 240, colour)
        images["res_card_%s_05x" % kind] = (120, 120, colour)
    images["res_card_money_05x"] = (120, 120, (90, 170, 60, 255))
    for index, tier in enumerate(("crude", "common", "rare", "epic", "legendary", "heroic", "ascended")):
        images["icon_equip_card_bkg_" + tier] = (256, 256, (50 + 25 * index, 60 + 10 * index, 160 - 15 * index, 255))
    images["resource_time_bg"] = (120, 30, (255, 255, 255, 255), False)
    images["btn_plus"] = (22, 23, plus_sign(22, 23, (60, 200, 60, 255)))
    # A mid grey: the storage bars' tints leave the white amount over them readable.
    images["res_bar"] = (83, 23, (150, 150, 150, 255), False)
    # Rays out of a wreath's middle, tinted by its colour: what lies over
    # them stays to be read.
    images["icon_wreath_rays"] = (128, 128, light_rays(128, 16), False)
    images["academy_marker_donor"] = (24, 24, (200, 160, 40, 255))
    images["notification_new"] = (40, 40, (220, 40, 40, 255))
    images["sale_offer_bkg"] = (160, 60, (220, 60, 60, 255))
    images["time_icon"] = (24, 24, (40, 40, 40, 255))
    images["icon_text_star"] = (30, 30, (250, 220, 60, 255))
    images["requests_indicator_back"] = (80, 80, (30, 30, 30, 255))
    return images


def summon_images():
    """The summon screens' atlas: wreath and glow are white, tinted by rarity."""
    images = {}
    images["icon_wreath"] = (128, 128, (255, 255, 255, 255), False)
    # Soft, as a glow is: one stretched behind a row or a badge leaves the
    # texts beside it on their own ground.
    images["glow"] = (64, 64, soft_glow(64), False)
    for icon in ("icon_folders", "icon_faction_folders", "icon_rare_random_equipment_set"):
        images[icon] = (80, 80, (120, 90, 200, 255))
    for badge in ("badge_ussr", "badge_america", "badge_united_kingdom", "badge_germany"):
        images[badge] = (120, 120, (150, 60, 40, 255))
    images["summon_level_back"] = (160, 36, (60, 60, 60, 255))
    images["profit_banner"] = (120, 40, (220, 40, 40, 255))
    # A thin strike through a former price, which leaves its figures to read.
    images["offer_cross"] = (100, 4, (220, 40, 40, 255))
    images["icon_clock_red"] = (30, 30, (220, 40, 40, 255))
    images["btn_refresh"] = (22, 23, (250, 250, 250, 255))
    images["icon_video"] = (40, 40, (250, 250, 250, 255))
    return images


def summon_sets_images():
    """The atlas "packs/features/summon_sets" of the random medal set that the
    random-set popup shows."""
    return {"icon_rare_random_medal_set": (80, 80, (200, 150, 60, 255))}


def attribute_images():
    """The atlas "packs/features/ui_library_extras" of the attribute and power
    rows' own icons, the faction campaign's slide card at both sizes, and the
    half-size cards of the sets and summon volumes that the set-content and
    summon-volume dialogs show."""
    images = {
        "icon_power": (64, 64, (200, 60, 40, 255)),
        "change_param_arrow": (20, 24, (255, 255, 255, 255), False),
        "res_card_slide": (128, 128, (150, 130, 100, 255)),
        "res_card_slide_05x": (64, 64, (150, 130, 100, 255)),
    }
    for index, kind in enumerate(("equipment_set", "faction_equipment_set", "medal_set", "unit_summon_volume",
                                  "commander_summon_volume")):
        images["res_card_%s_05x" % kind] = (64, 64, (90 + 30 * index, 140, 200 - 30 * index, 255))
    return images


def warbase_hud_images():
    """The war base HUD's atlas "packs/features/warbase_hud": its panel and
    flat buttons, their icons and text banner, the builders panel, the offer
    icon, the research items' parts and the page shadow. Panels, banners and
    research parts are white, tinted by their colour."""
    white = (255, 255, 255, 255)
    images = {}
    for word, side in (("small", 70), ("middle", 84), ("large", 110)):
        # Round, as their name says: neighbours in the HUD's row stand apart.
        images["hud_circle_%s_button_panel" % word] = (side, side, disc(side, side, white), False)
        images["hud_circle_%s_button_bkg" % word] = (side, side + 4, disc(side, side + 4, (40, 40, 40, 255)), False)
        images["hud_%s_button_panel" % word] = (side + 20, side - 20, white)
        images["hud_%s_button_bkg" % word] = (side + 20, side - 16, (40, 40, 40, 255))
    images["hud_circle_flat_button"] = (64, 64, (70, 80, 90, 255))
    # Under a flat button's caption of up to two lines and a building
    # button's, 80 wide as their captions' boxes; it shows only 70 of them,
    # narrower than the 79 between the top row's flat buttons. Enlarged by 1.5
    # under a round button's, its ends fade out over as much as the row's
    # middle buttons, 84 apart, lay over each other, so their two banners
    # blend into one.
    images["hud_button_text_banner"] = (80, 32, fading_ends(80, 14, 5), False)
    for icon in ("fast_reward", "download", "mail", "inventory", "quests", "shop", "summon", "battle",
                 "alliance", "discord", "story_quests", "campaign_map", "offer"):
        images["hud_button_icon_" + icon] = (32, 32, (230, 230, 230, 255))
    images["hud_button_disable_ads"] = (32, 32, (230, 60, 60, 255))
    images["hud_buildings_upgrade_icon_offer"] = (60, 60, (240, 180, 40, 255))
    images["res_panel"] = (120, 32, (30, 30, 30, 255))
    images["icon_builders"] = (64, 64, (200, 140, 60, 255))
    images["page_shadow"] = (32, 32, vignette(32, 0.15, 128), False)
    images["square_card_flare"] = (64, 64, shine_streak(64), False)
    images["check_box_2_marker_yellow"] = (36, 36, (250, 210, 40, 255))
    images["upgrade_arrow_green"] = (20, 24, (40, 200, 40, 255))
    images["research_item"] = (100, 130, white)
    images["research_item_gradient"] = (96, 40, white, False)
    # A pale band along the picture's top, where the level stands in its dark
    # colour of the unit type.
    for index, kind in enumerate(("infantry", "tank", "artillery")):
        colour = (90 + 40 * index, 110, 90, 255)
        images["research_item_" + kind] = (
            90, 110, lambda px, py, colour=colour: (235, 230, 215, 255) if py < 14 else colour)
    for attribute in ("hp", "dps", "armor", "accuracy", "dodge"):
        images["research_icon_" + attribute] = (40, 40, (220, 220, 220, 255))
    return images


MEDAL_TYPES = ["%s_orden_%s_%d" % (unit, kind, n) for unit, kind, n in (
    ("arta", "def", 1), ("arta", "def", 2), ("arta", "atk", 1), ("arta", "atk", 2),
    ("tank", "def", 1), ("tank", "def", 2), ("tank", "atk", 1), ("tank", "atk", 2),
    ("infantry", "def", 1), ("infantry", "def", 2), ("infantry", "atk", 1), ("infantry", "atk", 2),
    ("tank", "def", 3), ("tank", "def", 4), ("tank", "atk", 3), ("tank", "atk", 4),
    ("infantry", "def", 3), ("infantry", "atk", 3), ("arta", "def", 3), ("arta", "atk", 3),
    ("arta", "def", 4), ("arta", "atk", 4), ("infantry", "atk", 4), ("infantry", "def", 4))]

UNIT_ATTRIBUTES = ["hp", "dps", "dps_secondary", "armor", "crit_chance", "crit_coef", "hp_restore", "dodge",
                   "accuracy", "fire_rate", "fire_rate_2", "speed", "dist_min", "dist_max",
                   "attack_distance_secondary", "bullet_speed", "acc_time", "dec_time", "luck", "debuff_time",
                   "DPSCoefGB", "DPSCoefGermany", "DPSCoefUSA", "DPSCoefUSSR", "dodge_infantry", "dodge_vehicle",
                   "accuracy_infantry", "accuracy_vehicle"]


def medal_card_images():
    """The medal cards' atlas "packs/features/medal_cards": the medal pictures
    (full and half size), the card back and shirt, class badges, grade
    and numbered stars, the flare's mask, the ability icons, frame and tier
    badges, and the info popup's tab icons. The faction and unit type badges
    are the commanders' atlas's, the attribute icons the units UI's."""
    images = {}
    for index, kind in enumerate(MEDAL_TYPES):
        # Half transparent, so the tier's background shows through.
        colour = (60 + 8 * index, 200 - 6 * index, 90 + 5 * index, 140)
        images["icon_medal_" + kind] = (256, 256, colour)
        images["icon_medal_%s_05x" % kind] = (128, 128, colour)
    images["icon_medal_card_back"] = (256, 256, (90, 60, 40, 255))
    images["card_medal_shirt"] = (90, 120, (255, 255, 255, 255), False)
    images["order_class_attack"] = (40, 40, (210, 60, 50, 255))
    images["order_class_defense"] = (40, 40, (50, 90, 210, 255))
    images["star_level_grade"] = (36, 36, (250, 210, 40, 255))
    images["star_level_green"] = (36, 36, (60, 220, 60, 255))
    # Wide enough for a three-digit count of stars at 35 points on it.
    images["star_rate_us"] = (90, 90, (250, 200, 30, 255))
    images["star_rate_us_green"] = (90, 90, (60, 220, 60, 255))
    images["square_card_mask"] = (128, 128, (255, 255, 255, 255), False)
    images["medal_ability_bkg"] = (120, 120, (255, 255, 255, 255), False)
    # Half-size ability icons, drawn twice their size in a unit's abilities
    # row, whose icons stand 85 to 108 points apart.
    for index, ability in enumerate(("combat_experience", "battle_rage", "precise_shot", "medical_help",
                                     "air_strike", "morale")):
        images["icon_ability_%s_05x" % ability] = (40, 40, (200 - 20 * index, 90 + 20 * index, 120, 255))
    # legendary_plus is left out: a tier without its badge draws none.
    for index, tier in enumerate(("common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "heroic",
                                  "heroic_plus", "ascended", "ascended_plus")):
        images["medal_ability_badge_" + tier] = (48, 24, (240, 200 - 12 * index, 60 + 15 * index, 255))
    # The info popup's tabs.
    images["button_icon_unit"] = (40, 40, (230, 220, 200, 255))
    images["button_icon_history"] = (40, 40, (200, 220, 230, 255))
    return images


# A 3 × 5 pixel capital font, rows top to bottom, for the labels that tell
# placeholder icons apart.
GLYPHS = {
    "A": ("111", "101", "111", "101", "101"), "B": ("110", "101", "110", "101", "110"),
    "C": ("111", "100", "100", "100", "111"), "D": ("110", "101", "101", "101", "110"),
    "E": ("111", "100", "110", "100", "111"), "F": ("111", "100", "110", "100", "100"),
    "G": ("111", "100", "101", "101", "111"), "H": ("101", "101", "111", "101", "101"),
    "I": ("111", "010", "010", "010", "111"), "J": ("001", "001", "001", "101", "111"),
    "K": ("101", "101", "110", "101", "101"), "L": ("100", "100", "100", "100", "111"),
    "M": ("101", "111", "111", "101", "101"), "N": ("110", "101", "101", "101", "101"),
    "O": ("111", "101", "101", "101", "111"), "P": ("111", "101", "111", "100", "100"),
    "Q": ("111", "101", "101", "111", "001"), "R": ("110", "101", "110", "101", "101"),
    "S": ("111", "100", "111", "001", "111"), "T": ("111", "010", "010", "010", "010"),
    "U": ("101", "101", "101", "101", "111"), "V": ("101", "101", "101", "101", "010"),
    "W": ("101", "101", "111", "111", "101"), "X": ("101", "101", "010", "101", "101"),
    "Y": ("101", "101", "010", "010", "010"), "Z": ("111", "001", "010", "100", "111"),
}

# Labels drawn on placeholder icons, by frame name: the home screen's buttons
# and the premium shop's tabs would otherwise be alike squares.
ICON_LABELS = {
    "hud_button_icon_fast_reward": "FAST", "hud_button_icon_download": "DL", "hud_button_icon_mail": "MAIL",
    "hud_button_icon_inventory": "INV", "hud_button_icon_quests": "QST", "hud_button_icon_shop": "SHOP",
    "hud_button_icon_summon": "ARMY", "hud_button_icon_battle": "WAR", "hud_button_icon_alliance": "ALLY",
    "hud_button_icon_discord": "CHAT", "hud_button_icon_story_quests": "STRY",
    "hud_button_icon_campaign_map": "MAP", "hud_button_icon_offer": "OFFR", "hud_button_disable_ads": "ADS",
    "shop_icon_discount": "SALE", "shop_icon_contracts": "CTR", "shop_icon_booster": "BST",
    "shop_icon_progress": "PRG", "shop_icon_temp": "TEMP",
}
LABEL_COLOUR = (30, 30, 30, 255)


def stamp_label(pixels, fx, fy, w, h, text):
    """Draws `text` in the glyph font, each font pixel 2 × 2, centred in the
    frame at (fx, fy) of size w × h."""
    scale = 2
    text_w = (len(text) * 4 - 1) * scale
    x0 = fx + (w - text_w) // 2
    y0 = fy + (h - 5 * scale) // 2
    for index, char in enumerate(text):
        for row, bits in enumerate(GLYPHS[char]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            pixels[y0 + row * scale + dy][x0 + (index * 4 + col) * scale + dx] = LABEL_COLOUR


def hatched(colour, period):
    """Diagonal bands of `colour` over nothing, `period` pixels apart: the look
    of a decoration, which no one takes for a button's face."""
    return lambda px, py: colour if (px + py) % period < period // 2 else (0, 0, 0, 0)


def ring(colour, size, width, height=None):
    """A `size` square's (or `size` × `height` box's) edge `width` pixels wide
    in `colour` over nothing: a frame that leaves what it frames to be seen."""
    tall = size if height is None else height
    return lambda px, py: colour if min(px, py, size - 1 - px, tall - 1 - py) < width else (0, 0, 0, 0)


def atlas(images, width, gutters=True):
    """Shelf-packs images of {name: (w, h, rgba[, bordered])} into one texture of the given
    (power-of-two) width: returns the frames {name: (x, y, w, h)}, the height
    and the PNG. The rgba may be a function of the frame's pixel (x, y). A frame
    named in ICON_LABELS carries its label. Without gutters the frames touch,
    for tiles drawn at their size side by side, each edge on its neighbour's."""
    frames = {}
    x = y = shelf = 0
    for name, (w, h, *_) in sorted(images.items(), key=lambda item: (-item[1][1], item[0])):
        pad = 1 if gutters and w + 2 <= width else 0
        if x + w + 2 * pad > width:
            x, y, shelf = 0, y + shelf, 0
        frames[name] = (x + pad, y + pad, w, h)
        x += w + 2 * pad
        shelf = max(shelf, h + 2 * pad)
    # Textures are power-of-two sized, so the frames' rectangles keep their pixels.
    height = 1
    while height < y + shelf:
        height *= 2
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for name, (fx, fy, w, h) in frames.items():
        colour = images[name][2]
        bordered = len(images[name]) < 4 or images[name][3]
        for py in range(h):
            for px in range(w):
                border = bordered and (px in (0, w - 1) or py in (0, h - 1))
                pixels[fy + py][fx + px] = (0, 0, 0, 255) if border else colour(px, py) if callable(colour) else colour
        if name in ICON_LABELS:
            stamp_label(pixels, fx, fy, w, h, ICON_LABELS[name])
        # Each frame's edge is repeated into its gutter, so a sampler blending
        # past the edge (a stretched slice) reads the frame, not its neighbour.
        for py in range(-1, h + 1) if gutters and w + 2 <= width else ():
            for px in range(-1, w + 1):
                if 0 <= px < w and 0 <= py < h or not (0 <= fx + px < width and 0 <= fy + py < height):
                    continue
                pixels[fy + py][fx + px] = pixels[fy + min(max(py, 0), h - 1)][fx + min(max(px, 0), w - 1)]
    return frames, height, png_rows(width, height, pixels)


def plus_sign(width, height, colour):
    """A face of the colour with a white cross in its middle, its arms two
    thirds of the side long."""
    def pixel(px, py):
        arm, thick = min(width, height) // 3, max(2, min(width, height) // 5)
        cx, cy = (width - 1) / 2, (height - 1) / 2
        across = abs(py - cy) <= thick / 2 and abs(px - cx) <= arm
        down = abs(px - cx) <= thick / 2 and abs(py - cy) <= arm
        return (255, 255, 255, 255) if across or down else colour
    return pixel


def fading_ends(width, fade, margin=0):
    """White that fades out over `fade` pixels at either end, clear for
    `margin` pixels past them: a band two of which may meet end to end and
    blend."""
    def pixel(px, py):
        reach = (min(px + 0.5, width - px - 0.5) - margin) / fade
        return (255, 255, 255, int(round(255 * min(1.0, max(0.0, reach)))))
    return pixel


def vignette(side, reach, darkest):
    """Black that darkens a square toward its edges, up to `darkest`, from
    `reach` (a fraction of the side) in: it frames a page and leaves its middle,
    where the page's labels stand, as it is."""
    def pixel(px, py):
        inset = min(px + 0.5, side - px - 0.5, py + 0.5, side - py - 0.5) / side
        return (0, 0, 0, int(round(darkest * max(0.0, 1 - inset / reach))))
    return pixel


def disc(width, height, colour):
    """An ellipse of the colour filling a `width` × `height` box, edged in
    black, over nothing: a round button's face."""
    def pixel(px, py):
        rx, ry = width / 2, height / 2
        reach = ((px + 0.5 - rx) / rx) ** 2 + ((py + 0.5 - ry) / ry) ** 2
        if reach > 1:
            return (0, 0, 0, 0)
        return colour if reach < (1 - 2 / min(width, height)) ** 2 else (0, 0, 0, 255)
    return pixel


def flat_png(width, height, rgba):
    """A flat-coloured PNG of any size, made of one row so large map tiles
    stay quick."""
    return encode_png(width, height, [bytes(rgba) * width] * height)


# The base map's buildings by picture, each in a colour of its own.
BUILDING_PICTURES = ["building_hq", "building_steel_plant", "building_airport", "building_oil_pump",
                     "building_arsenal", "building_shooting_range", "building_shop", "building_research_center",
                     "building_military_academy"]
# The idle units' walking animations: 8 headings each, two frames a heading.
UNIT_ANIMS = ["car1", "car2", "tank", "soldier1", "moto1"]


def round_icon(size, diameter, colour):
    """A disc of the colour in the middle of a `size` square of nothing: an
    icon whose picture leaves room around it, as one laid just over the end
    of a label's box needs."""
    def pixel(px, py):
        centre = (size - 1) / 2
        return colour if math.hypot(px - centre, py - centre) <= diameter / 2 else (0, 0, 0, 0)
    return pixel


def attention_badge(size, colour):
    """A round badge of the colour with a white exclamation mark, nothing
    around it: an attention mark laid on a button's corner."""
    def pixel(px, py):
        centre = (size - 1) / 2
        if math.hypot(px - centre, py - centre) > size / 2 - 0.5:
            return (0, 0, 0, 0)
        mark = abs(px - centre) < size / 12 + 0.5 and (size * 0.2 <= py <= size * 0.6 or size * 0.7 <= py <= size * 0.8)
        return (255, 255, 255, 255) if mark else colour
    return pixel


def warbase_map_images():
    """The base map's atlas: building pictures, scaffoldings, the buildings'
    marks, hint and button icons, and the oil pump's two frames."""
    images = {}
    for index, name in enumerate(BUILDING_PICTURES):
        size = (220, 180) if name == "building_hq" else (150, 120)
        images[name] = size + ((70 + 20 * index, 120 + 9 * index, 60 + 13 * index, 255),)
    for number in (1, 2, 3):
        images["scaffolding_%d" % number] = (220, 180, (150 - 20 * number, 110, 60, 255))
    for name, colour in (("icon_build", (230, 160, 40, 255)),
                         ("icon_building_info", (80, 160, 240, 255)), ("icon_clock_blue", (60, 120, 250, 255)),
                         ("icon_building_research", (160, 90, 220, 255)), ("icon_equip_cards", (200, 120, 60, 255)),
                         ("icon_player_exp", (120, 200, 230, 255)), ("locked_zone_new", (70, 70, 80, 255))):
        images[name] = (64, 64, colour)
    images["attention"] = (36, 36, attention_badge(36, (230, 40, 40, 255)), False)
    images["button_circle_zone"] = (82, 83, (50, 50, 50, 255))
    images["building_hint_new"] = (60, 60, (255, 255, 255, 255), False)
    images["building_hint_top"] = (54, 54, (255, 255, 255, 255), False)
    images["building_hint_bottom"] = (54, 54, (255, 255, 255, 255), False)
    for frame in range(2):
        images["oilanim_000%02d" % frame] = (20, 30, (40 + 60 * frame, 40, 40, 255))
    return images


def warbase_units_images():
    images = {}
    for index, name in enumerate(UNIT_ANIMS):
        size = 16 if name == "soldier1" else 32
        for heading in range(1, 9):
            for frame in range(2):
                images["%s_move_%d_%03d" % (name, heading, frame)] = (
                    size, size, (60 + 35 * index, 80 + 15 * heading, 100 + 60 * frame, 255))
    return images


def puff(size, peak):
    """A round puff of white, densest at its middle and thinning out to clear
    well inside its square, so that it reads as dust at any turn; transparent
    black outside it."""
    centre, rim = (size - 1) / 2, size * 7 / 16

    def texel(px, py):
        fall = max(0.0, 1 - ((px - centre) ** 2 + (py - centre) ** 2) / rim ** 2) ** 1.5
        alpha = round(peak * fall)
        return (255, 255, 255, alpha) if alpha > 0 else (0, 0, 0, 0)
    return texel


def write_warbase_map(root):
    """The base map's packs: "warbase" with the map tiles (each its own
    texture, drawn at half size), the map atlas and the units' atlas, and
    "effect_smoke" with the dust puffs."""
    for number, colour in ((1, (90, 110, 70, 255)), (2, (100, 115, 75, 255))):
        name = "map_tile_%02d" % number
        write_atlas(root, "packs/features/warbase", name, {name: (0, 0, 1344, 2044)}, 2048, 2048,
                    flat_png(2048, 2048, colour))
    frames, height, texture = atlas(warbase_map_images(), 1024)
    write_atlas(root, "packs/features/warbase", "warbase_map", frames, 1024, height, texture)
    frames, height, texture = atlas(warbase_units_images(), 512)
    write_atlas(root, "packs/features/warbase", "warbase_units", frames, 512, height, texture)
    smoke = {"smoke_%02d" % number: (64, 64, puff(64, 230 - 10 * number), False) for number in range(1, 10)}
    frames, height, texture = atlas(smoke, 256)
    write_atlas(root, "packs/features/effect_smoke", "effect_smoke", frames, 256, height, texture)


# The mode map's pictures, by building, each in a colour of its own.
MODE_MAP_BUILDINGS = ["mode_map_warbase", "mode_map_recruiting", "mode_map_promotion", "mode_map_events",
                      "mode_map_intelligence"]


def mode_map_images():
    """The mode map's atlas: the five buildings, the base's reason icons and
    the banners' info button."""
    images = {}
    for index, name in enumerate(MODE_MAP_BUILDINGS):
        images[name] = (180, 140, (150 - 18 * index, 90 + 25 * index, 70 + 30 * index, 255))
    for name, colour in (("mode_map_resources", (240, 190, 40, 255)), ("mode_map_builders", (40, 170, 240, 255)),
                         ("mode_map_researches", (180, 40, 210, 255))):
        images[name] = (64, 64, colour)
    images["button_info_5"] = (21, 21, (60, 120, 220, 255))
    return images


def write_mode_map(root):
    """The mode map's packs: "campaign_second" with the nine map tiles (each
    its own flat texture) and the mode map's atlas; "common_0" and "arena",
    which the home screens also wish for, with a small atlas each."""
    for number in range(1, 10):
        name = "mode_map_%02d" % number
        colour = (70 + 8 * number, 95 + 5 * number, 60 + 3 * number, 255)
        write_atlas(root, "packs/features/campaign_second", name, {name: (0, 0, 448, 313)}, 512, 512,
                    flat_png(512, 512, colour))
    frames, height, texture = atlas(mode_map_images(), 512)
    write_atlas(root, "packs/features/campaign_second", "mode_map", frames, 512, height, texture)
    for pack, colour in (("common_0", (90, 90, 120, 255)), ("arena", (120, 60, 60, 255))):
        write_atlas(root, "packs/features/%s" % pack, pack, {pack + "_mark": (0, 0, 16, 16)}, 16, 16,
                    png(16, 16, colour))


# The war base's offer, first-construction and equipment popups: the
# character and back pictures, the offers' art, the star beside a title, the
# grey panel's slices, the modification's arrow and the marks of the equipment
# cards, and the modification result's sounds.
EVENTS["Promote"] = ["Promote_%s" % tier for tier in ("Common", "Rare", "Epic", "Legendary", "Heroic")]


def warbase_popups_images():
    images = {}
    for index, name in enumerate(("new_girl", "happy_girl", "additional_builder", "disable_ads_emblem",
                                  "disable_ads_gold")):
        images[name] = (128, 160, (200 - 25 * index, 120 + 20 * index, 90 + 15 * index, 255))
    # The no-ads offer's pictures stand above their captions.
    for name in ("disable_ads_emblem", "disable_ads_gold"):
        images[name] = (128, 100) + images[name][2:]
    # The extra builder fills the window of the builders' offer card, set off
    # to its right, and is the dark ground of the card's yellow title.
    images["additional_builder"] = (410, 370, (70, 64, 84, 255))
    # "background", "icon_text_star" and "change_param_arrow" are the popup
    # backgrounds', economy's and UI library's.
    images["sky_bkg"] = (64, 64, (60, 110, 170, 255))
    images["icon_equip_emblem"] = (48, 48, (210, 170, 60, 255))
    images["icon_equip_card_selected"] = (64, 64, (255, 255, 255, 255), False)
    for index, unit in enumerate(("infantry", "tank", "artillery")):
        images["icon_unit_type_" + unit] = (40, 40, (90 + 50 * index, 140, 90, 255))
    images.update(nine_slice("gray_panel_%s", 16, (90, 90, 100, 255), (70, 70, 80, 255)))
    # The emblems a modification costs, in the holdings panel.
    for index, faction in enumerate(("ussr", "america", "united_kingdom", "germany")):
        images["icon_faction_emblem_" + faction] = (64, 64, (180 - 30 * index, 60 + 40 * index, 70, 255))
    return images


def write_warbase_popups(root):
    frames, height, texture = atlas(warbase_popups_images(), 512)
    write_atlas(root, "packs/features/warbase_popups", "warbase_popups", frames, 512, height, texture)


# The game's fonts by name and the DejaVu face each maps to.
GAME_FONTS = [("Tahoma-Regular", "DejaVuSans.ttf"), ("Tahoma-Bold", "DejaVuSans-Bold.ttf"),
              ("Pobeda-Regular", "DejaVuSansCondensed.ttf"), ("Pobeda-Bold", "DejaVuSansCondensed-Bold.ttf"),
              ("Courier-New", "DejaVuSansMono.ttf"), ("Courier-New-Bold", "DejaVuSansMono-Bold.ttf"),
              ("B52", "DejaVuSerif-Bold.ttf"), ("JMH-Typewriter", "DejaVuSerif.ttf")]

# The UI toolkit's test strings: (key, English, Russian); some values carry markup.
UI_STRINGS = [
    ("IDS_COMMON_TIME_DAY_SHORT", "d", "д"), ("IDS_COMMON_TIME_HOUR_SHORT", "h", "ч"),
    ("IDS_COMMON_TIME_MINUTE_SHORT", "m", "м"), ("IDS_COMMON_TIME_SECOND_SHORT", "s", "с"),
    ("IDS_COMMON_TIME_AGO", "&time ago", "&time назад"), ("IDS_COMMON_TIME_JUST", "just now", "только что"),
    ("IDS_COMMON_DATE_JANUARY", "January", "Январь"), ("IDS_COMMON_DATE_MARCH", "March", "Март"),
    ("IDS_COMMON_DATE_DECEMBER", "December", "Декабрь"),
    ("IDS_COMMON_TIER_CRUDE", "Crude", "Грубый"), ("IDS_COMMON_TIER_COMMON", "Common", "Обычный"),
    ("IDS_COMMON_TIER_RARE", "Rare", "Редкий"), ("IDS_COMMON_TIER_EPIC", "Epic", "Эпический"),
    ("IDS_COMMON_TIER_LEGENDARY", "Legendary", "Легендарный"), ("IDS_COMMON_TIER_HEROIC", "Heroic", "Героический"),
    ("IDS_COMMON_TIER_ASCENDED", "Ascended", "Вознесённый"),
    ("IDS_UNIT_NAME_T_34", "T-34", "Т-34"), ("IDS_COMMON_FACTION_USSR", "USSR", "СССР"),
    ("IDS_COMMON_FACTION_COMMANDER_USSR", "Soviet commander", "Советский командир"),
    ("IDS_HINT_FACTION_COMMANDER_USSR", "+&value% to Soviet units", "+&value% советским войскам"),
    ("IDS_COMMON_RESOURCE_OIL", "Oil", "Нефть"), ("IDS_HINT_RESOURCE_OIL", "Fuel for the army", "Топливо армии"),
    ("IDS_COMMON_RESOURCE_UNIT_SUMMON_VOLUME", "&tier summon", "Призыв: &tier"),
    ("IDS_COMMON_RESOURCE_FACTION_EMBLEM", "&faction emblem", "Эмблема: &faction"),
    ("IDS_HINT_RESOURCE_RARE_DOG_TAGS", "Collect <clr:#ffcc00>&amount</clr> to summon",
     "Соберите <clr:#ffcc00>&amount</clr> для призыва"),
    ("IDS_HINT_RESOURCE_MEDAL_SET", "A &tier medal", "Медаль: &tier"),
    ("IDS_HINT_RESOURCE_FUEL_CAN", "Next in &time, at most &amount", "Следующая через &time, не больше &amount"),
    ("IDS_COMMON_BUTTON_OK", "OK", "ОК"), ("IDS_COMMON_BUTTON_NO", "No", "Нет"),
    ("IDS_COMMON_BUTTON_CONFIRM", "Confirm", "Подтвердить"), ("IDS_COMMON_BUTTON_CANCEL", "Cancel", "Отмена"),
    ("IDS_POPUP_REWARD_TITLE", "Reward", "Награда"),
    ("IDS_PLAYER_GREETING", "Hello, <clr:#00ff00>&name</clr>!", "Привет, <clr:#00ff00>&name</clr>!"),
    ("IDS_HINT_TEST_TEXT", "Guard &name", "Страж &name"),
]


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


# The bundle's atlases by name: (folder, frames {name: (x, y, w, h)}), listed in
# "textures/atlasses_info.plist" so the materials auto-loader finds the atlas
# of a material that is not loaded yet.
BUNDLE_ATLASES = {}


def write_atlas(root, folder, name, frames, width, height, texture):
    write(root, "%s/%s.png" % (folder, name), texture)
    write(root, "%s/%s.plist" % (folder, name), atlas_plist(frames, width, height))
    BUNDLE_ATLASES[name] = (folder, frames)


# Atlases that come with downloadable content, not with the bundle: the list
# names their frames so that a material of one is found, and the packs, once
# downloaded, give the folder it loads from. Each country's region pack holds
# its campaign slides (below, with the countries).
CONTENT_ATLASES = {}


def atlases_info():
    """{atlas: {"i": resource type (0, an atlas), "p": folder, "f": [{"n", "w", "h"}]}}. A frame name
    is found through this list, so each belongs to one atlas."""
    atlases = {**BUNDLE_ATLASES, **CONTENT_ATLASES}
    owners = {}
    for name, (_, frames) in atlases.items():
        for frame in frames:
            owners.setdefault(frame, []).append(name)
    shared = {frame: sorted(names) for frame, names in owners.items() if len(names) > 1}
    if shared:
        raise SystemExit("frames in more than one atlas: %s" % shared)
    # Binary: every engine start reads this list of all frames, in about half
    # the time the XML form takes.
    return binary_plist.encode({
        name: {"f": [{"h": h, "n": frame, "w": w} for frame, (_, _, w, h) in sorted(frames.items())],
               "i": 0, "p": folder}
        for name, (folder, frames) in atlases.items()})


def write_page_atlases(root):
    """One flat-coloured atlas per name, its one frame named after it; the
    popup backgrounds' atlas also holds "background", the popups' one the
    download popup's "download_bg"."""
    for index, name in enumerate(PAGE_ATLASES):
        colour = (40 + 11 * index % 200, 90 + 7 * index % 160, 160 - 5 * index % 150, 255)
        frames = {name: (0, 0, 16, 16)}
        if name == "popup_bg":
            frames["background"] = (16, 0, 16, 16)
        if name == "popups":
            frames["download_bg"] = (16, 0, 16, 16)
        write_atlas(root, "textures", name, frames, 32, 16, png(32, 16, colour))


# The UI's frame animations: (atlas, frame names), the dust wave split over two
# atlases; frames are 16 × 16 in colours of their own.
ANIM_ATLASES = [("faction_fire_anim_0", ["faction_fire_anim_%02d" % i for i in range(6)]),
                ("dust_wave_anim_0", ["dust_wave_anim_%02d" % i for i in range(4)]),
                ("dust_wave_anim_1", ["dust_wave_anim_%02d" % i for i in range(4, 8)]),
                ("big_explosion_anim_0", ["big_explosion_anim_%03d" % i for i in range(4)])]


def write_frame_atlas(root, folder, name, frame_names):
    images = {frame: (16, 16, (30 + 37 * i % 220, 200 - 23 * i % 180, 60 + 51 * i % 190, 255))
              for i, frame in enumerate(frame_names)}
    frames, height, texture = atlas(images, 128)
    write_atlas(root, folder, name, frames, 128, height, texture)


# The commander and scientist cards' atlas "packs/features/commanders":
# portraits at full and half size for a few kinds, the rarity backgrounds at
# card size, badges, stars, plates, order cards and chevrons. Chevrons and
# tinted parts are white.
CARD_PORTRAITS = ["g_zhukov", "e_rommel", "oshepkov", "turing"]
ORDER_ABILITIES = """phosphorous_bomb_tanks phosphorous_bomb_infantry phosphorous_bomb_artillery bomber
inspiration_artillery inspiration_infantry inspiration_tanks restoration frenzy_artillery frenzy_infantry
frenzy_tanks battle_excellence_gb battle_excellence_germany battle_excellence_usa battle_excellence_ussr
stunning_blow_artillery stunning_blow_infantry stunning_blow_tanks aimed_fire_artillery aimed_fire_infantry
aimed_fire_tanks mortar_round deadly_strike sharpshooting fortify supressive_fire radio_interference
mines_deployment assist""".split()


def commanders_images():
    white = (255, 255, 255, 255)
    images = {}
    for index, key in enumerate(CARD_PORTRAITS):
        colour = (90 + 40 * index, 120, 200 - 40 * index, 255)
        images["icon_card_%s" % key] = (240, 358, colour)
        images["icon_card_%s_05x" % key] = (120, 179, colour)
    for index, tier in enumerate(("common", "rare", "epic", "legendary", "heroic", "ascended", "crude")):
        images["icon_card_bkg_%s" % tier] = (240, 358, (60 + 25 * index, 70, 90 + 20 * index, 255))
    images["icon_commander_card_back_blue"] = (240, 358, (40, 80, 180, 255))
    images["icon_scientist_card_back"] = (240, 358, (40, 120, 120, 255))
    images["commander_card_shirt"] = (240, 358, white, False)
    for tier in ("rare", "epic", "legendary", "heroic", "ascended"):
        images["badge_%s_plus" % tier] = (36, 36, (230, 200, 60, 255))
    for index, faction in enumerate(("ussr", "america", "united_kingdom", "germany", "none", "random")):
        images["badge_unit_faction_%s" % faction] = (48, 48, (180, 40 + 30 * index, 40, 255))
    for index, kind in enumerate(("infantry", "tank", "artillery")):
        images["badge_unit_type_%s" % kind] = (48, 48, (40, 140 + 30 * index, 60, 255))
    images["badge_special_unit"] = (60, 60, (200, 60, 200, 255))
    images["star_level_yellow"] = (40, 40, white, False)
    images["card_level_bkg"] = (140, 44, (30, 30, 30, 255))
    for ability in ORDER_ABILITIES:
        images["icon_order_%s_05x" % ability] = (64, 64, (220, 220, 180, 255))
    # Small in its corner of the card: the level plate's text beside it, left
    # of it, keeps clear of it.
    images["commander_order_card_back"] = (50, 50, white, False)
    images["commander_order_back_green"] = (141, 141, (0, 200, 110, 255))
    images["commander_order_back_red"] = (141, 141, (200, 30, 30, 255))
    images["chevron_tier"] = (40, 24, white, False)
    images["chevron_tier_plus"] = (40, 30, white, False)
    images["stripe_commanders_white"] = (160, 160, white, False)
    # The size of every other ability's icon, which its background fits.
    for ability in ("pierce_armor", "double_attack"):
        images["icon_ability_%s_05x" % ability] = (40, 40, (200, 180, 120, 255))
    images["icon_star_white"] = (40, 40, white, False)
    images["small_paper"] = (160, 48, (230, 220, 190, 255))
    # The commander widgets: the slots panel's icon and plus, the summon
    # points' cards and the promotion rows' level icon.
    images["icon_commanders"] = (64, 64, (200, 170, 90, 255))
    images["btn_plus_blue"] = (44, 46, (60, 120, 220, 255))
    images["summon_commanders_cards"] = (60, 60, (150, 60, 200, 255))
    # Round, as its name says: the summon points' pulse.
    images["circle"] = (60, 60, disc(60, 60, (255, 255, 255, 255)), False)
    # The commander info popup: the portrait of the commander its tests level
    # up, the lock and reset tabs' icons and the level-up arrows.
    images["icon_card_s_budyonny"] = (240, 358, (170, 110, 90, 255))
    images["icon_card_s_budyonny_05x"] = (120, 179, (170, 110, 90, 255))
    for icon in ("button_icon_reset", "button_icon_lock", "button_icon_unlock"):
        images[icon] = (48, 48, (240, 240, 240, 255))
    images["upgrade_arrow_yellow"] = (40, 48, (250, 220, 40, 255))
    return images


def write_commanders_atlas(root):
    frames, height, texture = atlas(commanders_images(), 1024)
    write_atlas(root, "packs/features/commanders", "commanders", frames, 1024, height, texture)


# The art of a chosen header tab, which its tint makes bright.
TAB_ON_GREY = (150, 150, 150, 255)


# The unit cards' atlas "packs/features/units_ui": card art of six kinds at
# full and half size (panther only at half size, so its card falls back), the
# card back and the tinted card shirt; the units and commanders tabs, the
# arrow buttons and the attribute icons. The backgrounds, badges, stars and the
# level plate they share with the commander cards come from that atlas.
UNIT_CARD_ART = ["t_34", "stg_44_soldiers", "bison_ii", "maus", "m7_priest", "panther"]


def units_ui_images():
    white = (255, 255, 255, 255)
    images = {}
    for index, key in enumerate(UNIT_CARD_ART):
        colour = (70 + 30 * index, 160 - 15 * index, 110, 255)
        if key != "panther":
            images["icon_card_%s" % key] = (240, 358, colour)
        images["icon_card_%s_05x" % key] = (120, 179, colour)
    images["icon_card_back_blue"] = (240, 358, (40, 80, 180, 255))
    # A card's size over 6: a reward's pile draws two shirts at 2.5 and 2.83 in
    # its 100 x 100 box above the count, tier rows and the idle quest's tier draw
    # one at 0.25 to 0.5 beside their text. Mid grey, as the tier's tint must
    # leave the pile's white count readable.
    images["card_shirt"] = (40, 60, (120, 120, 120, 255), False)
    # The chosen tab's art is tinted bright cyan: a mid grey keeps its white
    # label readable.
    for side in ("left", "right"):
        images["header_tabs_2_%s_off" % side] = (240, 50, white, False)
        images["header_tabs_2_%s_on" % side] = (240, 50, TAB_ON_GREY, False)
    for part in ("lt", "ct", "rt", "lc", "c", "rc", "lb", "cb", "rb"):
        images["header_tabs_2_panel_%s" % part] = (16, 16, (50, 60, 70, 255))
    # The tabs' stripes lie over their inner ends, side by side in the middle
    # of the header: solid, they would read as a third tab. Drawn at 0.4, as
    # tall as a tab and narrow enough to end short of its label.
    for stripe in ("stripe_units", "stripe_commanders"):
        images[stripe] = (80, 125, hatched((255, 255, 255, 140), 40), False)
    images["arrow_button_panel"] = (80, 120, (200, 170, 90, 255))
    images["arrow_button_triangle_bkg"] = (60, 90, (60, 50, 40, 255))
    # Every attribute's icon, which the medal cards' rows show too.
    for attribute in ["level"] + UNIT_ATTRIBUTES:
        images["icon_att_%s" % attribute] = (40, 40, (120, 90, 60, 255))
    # The units slots panel's icon.
    images["icon_recruits"] = (64, 64, (190, 160, 90, 255))
    return images


def write_units_ui_atlas(root):
    frames, height, texture = atlas(units_ui_images(), 1024)
    write_atlas(root, "packs/features/units_ui", "units_ui", frames, 1024, height, texture)
    frames, height, texture = atlas(unit_cards_images(), 2048)
    write_atlas(root, "packs/features/units_ui", "unit_cards", frames, 2048, height, texture)


# The card art of every other fighting kind, full and half size, in an atlas
# of its own beside the unit cards' in "packs/features/units_ui": the VYX
# mercenary and its roll's look-alikes may turn into any kind of a type.
def unit_cards_images():
    drawn = set(UNIT_CARD_ART) | set(INVENTORY_CARD_ART) | set(QOR_CARD_ART)
    drawn |= {frame[len("icon_card_"):] for frame in idle_quests_images() if frame.startswith("icon_card_")}
    kinds = [name for name, family, *_ in UNIT_KINDS if family != "F" and name not in drawn]
    images = {}
    for index, key in enumerate(kinds):
        colour = (40 + 3 * index, 200 - 2 * index, 90 + index, 255)
        images["icon_card_%s" % key] = (240, 358, colour)
        images["icon_card_%s_05x" % key] = (120, 179, colour)
    return images


# The units summon screens' atlas "packs/features/units_summon": the summon
# popup's tab art, back layer and offer badges and the points bar's cards
# icon.
def units_summon_images():
    white = (255, 255, 255, 255)
    images = {}
    for art in ("left", "center", "right"):
        images["header_tabs_3_%s_off" % art] = (186, 50, white, False)
        images["header_tabs_3_%s_on" % art] = (186, 50, TAB_ON_GREY, False)
    images["journal_bkg"] = (64, 64, (40, 36, 30, 255))
    images["summon_cards"] = (56, 56, (200, 170, 90, 255))
    images["badge_cards_units"] = (120, 120, (90, 120, 60, 255))
    images["badge_offer_units"] = (120, 120, (220, 170, 40, 255))
    return images


def write_units_summon_atlas(root):
    frames, height, texture = atlas(units_summon_images(), 512)
    write_atlas(root, "packs/features/units_summon", "units_summon", frames, 512, height, texture)


# The equipment and amplifier summon tabs' atlas "packs/features/items_summon":
# their offer badges, their faction folders' icons and the amplifier cards'
# backs.
def write_items_summon_atlas(root):
    images = {"badge_cards_equips": (120, 120, (70, 110, 140, 255)), "badge_offer_equips": (120, 120, (200, 150, 50, 255)),
              "badge_cards_bonuses": (120, 120, (120, 80, 140, 255)),
              "badge_offer_bonuses": (120, 120, (210, 120, 60, 255)),
              "icon_equipment_faction_folders": (100, 100, (80, 130, 150, 255)),
              "icon_amplifier_faction_folders": (100, 100, (140, 90, 150, 255)),
              "icon_blueprint_rare": (100, 100, (70, 120, 200, 255)),
              "icon_misc_card_back": (240, 358, (80, 70, 90, 255)), "card_misc_shirt": (240, 358, (255, 255, 255, 255), False)}
    frames, height, texture = atlas(images, 512)
    write_atlas(root, "packs/features/items_summon", "items_summon", frames, 512, height, texture)


# The commander, medal and amplifier summon tabs' atlas
# "packs/features/collections_summon": their offer badges and the icons of the
# resources they are paid with.
def write_collections_summon_atlas(root):
    images = {"badge_cards_commanders": (120, 120, (150, 60, 50, 255)),
              "badge_offer_commanders": (120, 120, (230, 140, 40, 255)),
              "badge_cards_medals": (120, 120, (170, 140, 60, 255)),
              "badge_offer_medals": (120, 120, (200, 110, 150, 255)),
              "icon_event_points": (100, 100, (210, 90, 70, 255)),
              "icon_commander_faction_folders": (100, 100, (120, 70, 60, 255)),
              "icon_chevron": (100, 100, (190, 170, 80, 255)),
              "icon_medal_faction_folders": (100, 100, (150, 120, 60, 255)),
              # The amplifier tab's price.
              "icon_rating_arena_currency": (100, 100, (90, 150, 190, 255))}
    frames, height, texture = atlas(images, 512)
    write_atlas(root, "packs/features/collections_summon", "collections_summon", frames, 512, height, texture)


# The resource search popup's atlas "packs/features/resources_search": one
# picture for each place where a resource can be found.
def write_resources_search_atlas(root):
    places = ("premium", "briefing", "quests", "shop", "airport", "military_academy", "oil_pump",
              "shooting_range", "steel_factory", "faction_campaign", "periodic_event", "rating_arena",
              "single_arena")
    images = {"search_resources_" + place: (96, 96, (90 + 10 * i, 110, 150 - 5 * i, 255))
              for i, place in enumerate(places)}
    frames, height, texture = atlas(images, 512)
    write_atlas(root, "packs/features/resources_search", "resources_search", frames, 512, height, texture)


# The faction emblem set popups' atlas "packs/features/emblem_sets": the
# picture of each emblem set kind on the amount chooser.
def write_emblem_sets_atlas(root):
    tiers = ("common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus", "heroic",
             "heroic_plus", "ascended", "ascended_plus")
    images = {}
    for i, tier in enumerate(tiers):
        images["icon_%s_faction_emblem_set" % tier] = (96, 96, (100 + 12 * i, 90, 60 + 8 * i, 255))
        images["icon_%s_random_faction_emblem_set" % tier] = (96, 96, (90, 100 + 12 * i, 60 + 8 * i, 255))
    frames, height, texture = atlas(images, 512)
    write_atlas(root, "packs/features/emblem_sets", "emblem_sets", frames, 512, height, texture)


# The battle UI's shared images (the hold-state button's panel and backing are
# the UI library's): the button's glow, the overlay's circle, the speed and auto-cast icons and the toasts'
# shop icon.
def battle_ui_images():
    images = {
        "button_fx": (80, 80, (255, 230, 120, 255), False),
        "circle_mask": (64, 64, (0, 0, 0, 255), False),
        "button_icon_shop_common": (32, 32, (220, 180, 60, 255), False),
    }
    for step, colour in ((1, (90, 200, 90, 255)), (2, (200, 200, 90, 255)), (4, (200, 90, 90, 255))):
        images["button_icon_%dx" % step] = (40, 40, colour, False)
    for language in ("eng", "rus"):
        images["button_icon_auto_%s" % language] = (40, 40, (90, 140, 220, 255), False)
    return images


def write_battle_ui_atlas(root):
    frames, height, texture = atlas(battle_ui_images(), 256)
    write_atlas(root, "packs/features/battle_ui", "battle_ui", frames, 256, height, texture)


# The before-battle army panel's and the unit tooltip's images: the panel's
# bands and tab buttons, the VYX banner and counter, and the aura icons at
# half size, one per attribute and direction.
AURA_ATTRIBUTES = ["hp", "dps", "dps_secondary", "armor", "crit_chance", "crit_coef", "hp_restore", "dodge",
                   "accuracy", "fire_rate", "fire_rate_2", "speed", "dist_min", "dist_max",
                   "attack_distance_secondary", "bullet_speed", "acc_time", "dec_time", "luck", "debuff_time",
                   "DPSCoefGB", "DPSCoefGermany", "DPSCoefUSA", "DPSCoefUSSR", "dodge_infantry", "dodge_vehicle",
                   "accuracy_infantry", "accuracy_vehicle"]


def battle_panel_images():
    white = (255, 255, 255, 255)
    images = {
        "gradient_2": (32, 164, white, False),
        "tabs_gradient": (64, 64, white, False),
        # Wide enough for the units and commanders tabs' labels, which lie
        # left of their middle.
        "button_battle_panel": (220, 60, white, False),
        "button_battle_panel_checked": (220, 60, white, False),
        "button_battle_bkg": (220, 60, (40, 48, 56, 255)),
        "vyx_text_banner": (220, 40, white, False),
        "battle_counter": (96, 96, (200, 190, 160, 255)),
    }
    for index, attribute in enumerate(AURA_ATTRIBUTES):
        for direction, base in (("add", (60, 170, 80)), ("dec", (190, 70, 60))):
            colour = (base[0], (base[1] + 3 * index) % 256, (base[2] + 5 * index) % 256, 255)
            name = "icon_aura_%s_%s_05x" % (direction, attribute)
            # The units info popup's atlas draws these three.
            if name not in ("icon_aura_add_armor_05x", "icon_aura_add_dps_05x", "icon_aura_dec_dodge_05x"):
                images[name] = (32, 32, colour)
    return images


# The replay page's and the squad UI's images, in the pack "battle_replay":
# flat colours, each status icon its own.
SQUAD_STATUS_ICONS = (
    "assist_icon", "demoralization_icon", "morale_icon", "repair_icon", "medical_help_icon",
    "propaganda_icon", "pierce_armor_icon", "damage_sight_icon", "damage_weapon_icon", "frenzy_icon",
    "contusion_icon", "injury_commander_icon", "stun_icon", "incendiary_shell_icon",
    "disorientation_icon", "battle_excellence_gb_icon", "battle_excellence_germany_icon",
    "battle_excellence_usa_icon", "battle_excellence_ussr_icon", "sharpshooting_icon", "fortify_icon",
    "radio_interference_icon",
)


def battle_replay_images():
    images = {
        "button_icon_stop": (40, 40, (220, 60, 60, 255)),
        "hp_bar_glow": (64, 16, (255, 255, 255, 255)),
        "battle_attention_green": (20, 20, (40, 220, 90, 255)),
        "battle_attention_red": (20, 20, (230, 40, 40, 255)),
        "unit_merge_star": (30, 30, (250, 210, 40, 255)),
        "commander_energy": (16, 16, (255, 234, 0, 255)),
    }
    for index, name in enumerate(SQUAD_STATUS_ICONS):
        images[name] = (32, 32, (40 + 9 * index, 200 - 7 * index, 60 + 8 * index, 255))
    # The hero abilities' icons no other atlas holds, at the half size the
    # others are drawn at.
    for index, ability in enumerate(("demoralization", "propaganda", "damage_weapon", "contusion", "repair",
                                     "injury_commander", "stun", "damage_sight", "assist", "disorientation",
                                     "incendiary_shell", "poison_cloud")):
        images["icon_ability_%s_05x" % ability] = (40, 40, (90 + 12 * index, 200 - 10 * index, 160, 255))
    return images


def write_battle_replay_atlas(root):
    frames, height, texture = atlas(battle_replay_images(), 256)
    write_atlas(root, "packs/features/battle_replay", "battle_replay", frames, 256, height, texture)


def write_battle_panel_atlas(root):
    frames, height, texture = atlas(battle_panel_images(), 512)
    write_atlas(root, "packs/features/battle_panel", "battle_panel", frames, 512, height, texture)


# The KRU battle page's HUD images, in the page's own pack "battle": flat
# colours, so a frame's pixels tell which image shows where.
def battle_hud_images():
    return {
        "button_icon_formation": (40, 40, (70, 160, 90, 255), False),
        "button_icon_aura": (40, 40, (150, 80, 200, 255), False),
        "button_icon_info": (40, 40, (60, 150, 210, 255), False),
        "button_icon_pause": (40, 40, (230, 200, 40, 255), False),
        "icon_versus": (96, 64, (210, 50, 40, 255), False),
        "aura_amount_bkg": (24, 24, (30, 30, 90, 255), False),
        "icon_unit_power": (24, 24, (240, 170, 30, 255), False),
    }


def write_battle_hud_atlas(root, fixtures):
    """The atlas, and beside the fixtures a manifest of each image's colour
    (r, g, b, a) and natural size (w, h) that tests probe frames with."""
    images = battle_hud_images()
    frames, height, texture = atlas(images, 256)
    write_atlas(root, "packs/features/battle", "battle_hud", frames, 256, height, texture)
    manifest = {name: {"colour": list(colour), "size": [w, h]} for name, (w, h, colour, _) in images.items()}
    write(fixtures, "battle_hud/manifest.json", json.dumps(manifest, indent=1, sort_keys=True).encode())


def pointer_up(side):
    """A white triangle over nothing, its tip at the top of a `side` square:
    a hint's pointer, tinted and turned where it is drawn."""
    def pixel(px, py):
        half_width = (py + 1) / side * side / 2
        return (255, 255, 255, 255) if abs(px + 0.5 - side / 2) <= half_width else (0, 0, 0, 0)
    return pixel


# The VYX battle page's own HUD images, in their own pack folder.
def battle_vyx_hud_images():
    return {
        "icon_gears": (32, 32, (160, 160, 170, 255)),
        "icon_energy": (32, 32, (250, 220, 40, 255)),
        "vyx_icon_ads": (40, 32, (90, 200, 240, 255)),
        "hint_arrow_white": (20, 20, pointer_up(20), False),
    }


def write_battle_vyx_hud_atlas(root):
    frames, height, texture = atlas(battle_vyx_hud_images(), 128)
    write_atlas(root, "packs/features/battle_vyx_hud", "battle_vyx_hud", frames, 128, height, texture)


# The base defence battle page's HUD and help popup images, beside the
# mode's other images in its pack "base_defense": flat colours, so a frame's
# pixels tell which image shows where.
def write_battle_zul_hud_atlas(root):
    images = {
        "icon_unit_types": (160, 120, (90, 120, 170, 255), False),
        "icon_zul_waves": (40, 40, (70, 130, 200, 255), False),
        "frame_damage": (64, 64, (255, 255, 255, 255), False),
        "icon_zul_base_health": (36, 36, (200, 60, 60, 255), False),
        "hud_button_icon_units": (44, 44, (120, 170, 80, 255), False),
        "btn_arrow_open": (22, 23, (230, 230, 120, 255), False),
        "btn_arrow_close": (22, 23, (120, 230, 230, 255), False),
        "help_image_spawn": (300, 120, (150, 190, 120, 255), False),
        "help_image_merge": (300, 140, (190, 150, 120, 255), False),
        "help_image_unit_type": (300, 160, (120, 150, 190, 255), False),
        "help_image_unit_faction": (300, 180, (170, 120, 170, 255), False),
    }
    frames, height, texture = atlas(images, 512)
    write_atlas(root, "packs/features/base_defense", "battle_zul_hud", frames, 512, height, texture)


def debriefing_item_pixel(x, y):
    return (70, 50, 32, 255) if y < 48 else (120, 90, 60, 255)


# The battle popups' and the commanders strip's images, in their own pack
# folder: the defeat debriefing's back and suggestions, the ready
# card's shine and bar pulse, the formations' delete mark, the victory
# debriefing's and the help popup's pictures.
def battle_popups_images():
    images = {
        "defeat_bkg": (128, 96, (60, 20, 20, 255), False),
        # Tall enough to hold its caption 159 above its middle on its top band.
        "debriefing_item_bkg": (200, 340, debriefing_item_pixel, False),
        "debriefing_item_level_up": (120, 120, (90, 180, 90, 255), False),
        "debriefing_item_rise_up": (120, 120, (90, 120, 200, 255), False),
        "debriefing_item_summon": (120, 120, (200, 160, 60, 255), False),
        "shop_preview_mask": (64, 32, (255, 255, 255, 255), False),
        "bar_415x46_white": (104, 12, (255, 255, 255, 255), False),
        "btn_delete": (32, 32, (200, 40, 40, 255), False),
        # The victory debriefing's video gradient and no-ads picture.
        "win_reward_gradient": (360, 220, (255, 255, 255, 255), False),
        "debriefing_disable_ads": (48, 48, (230, 70, 70, 255), False),
        # The help popup's reward icon and its three commanders' portraits,
        # and the portrait of the auto-select's second Soviet commander.
        "button_icon_reward": (40, 40, (240, 200, 60, 255), False),
    }
    for index, key in enumerate(("k_voroshilov", "a_jodl", "m_clark", "k_rokossovsky")):
        colour = (90 + 40 * index, 120, 200 - 40 * index, 255)
        images["icon_card_%s" % key] = (240, 358, colour)
        images["icon_card_%s_05x" % key] = (120, 179, colour)
    return images


# The VYX battle controls' images: the speed-up video button's mark, the
# mercenary card's and its power marks, the spells' round ready mark and the two
# VYX-only spell icons.
def battle_vyx_controls_images():
    return {
        "vyx_icon_speedup": (40, 32, (240, 160, 40, 255)),
        "vyx_icon_ads_army": (64, 48, (90, 160, 240, 255)),
        "vyx_icon_power": (24, 24, (240, 80, 40, 255)),
        "white_circle": (44, 44, disc(44, 44, (255, 255, 255, 255)), False),
        "icon_ability_barricade_vyx_05x": (60, 60, (150, 120, 90, 255)),
        "icon_ability_propaganda_vyx_05x": (60, 60, (200, 60, 60, 255)),
    }


def write_battle_vyx_controls_atlas(root):
    frames, height, texture = atlas(battle_vyx_controls_images(), 256)
    write_atlas(root, "packs/features/battle_vyx_controls", "battle_vyx_controls", frames, 256, height, texture)


# The battle hints' pictures, each as large as its texts' places on it need:
# a line near its top, one near its bottom and, on the third, two labels
# across its middle, all white or yellow, so the pictures are dark.
VYX_HINT_PICTURE = (700, 500)


# The VYX upgrades panel's and popups' images: the base and army cards, the
# new unit roll's arrow, the battle hints' pictures and their presenter.
def battle_vyx_upgrades_images():
    images = {
        "vyx_icon_energy_production": (64, 64, (60, 150, 240, 255)),
        "vyx_icon_shop_offer": (64, 64, (240, 180, 40, 255)),
        "vyx_icon_no_ads": (64, 64, (240, 120, 40, 255)),
        "vyx_roll_arrow": (40, 24, (255, 255, 255, 255)),
    }
    # Tall enough for the type's name near its bottom, descenders and all.
    for kind in range(3):
        images["vyx_icon_army_%d" % kind] = (120, 144, (80 + 50 * kind, 120, 90, 255))
    for number in range(1, 4):
        images["hint_%d" % number] = VYX_HINT_PICTURE + ((30, 50 + 20 * number, 80, 255),)
    return images


def write_battle_vyx_upgrades_atlas(root):
    frames, height, texture = atlas(battle_vyx_upgrades_images(), 1024)
    write_atlas(root, "packs/features/battle_vyx_upgrades", "battle_vyx_upgrades", frames, 1024, height, texture)


# The instructor who speaks the tutorial's dialogs, at the size the dialog
# draws her (the bubble starts 292 points from her side of the screen), and
# the bubble's tail, which points from the bubble's top corner at her: a
# standing figure in uniform and cap, drawn from shapes so that she reads as a
# person and the frame is the same on every run.
def instructor_images():
    width, height = 240, 440
    skin, hair, uniform = (236, 196, 160, 255), (92, 58, 36, 255), (96, 112, 70, 255)
    belt, boots, cap = (60, 44, 30, 255), (40, 34, 30, 255), (70, 84, 52, 255)
    mouth, eyes = (170, 70, 70, 255), (30, 30, 40, 255)
    centre = width / 2

    def ellipse(px, py, cx, cy, rx, ry):
        return ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0

    def girl(px, py):
        if ellipse(px, py, centre - 22, 95, 6, 6) or ellipse(px, py, centre + 22, 95, 6, 6):
            return eyes
        if ellipse(px, py, centre, 122, 14, 5) and py > 121:
            return mouth
        if py < 72 and ellipse(px, py, centre, 70, 62, 30):
            return cap
        if ellipse(px, py, centre, 100, 50, 56):
            return skin
        # Hair down to the shoulders, behind the face.
        if 70 <= py <= 170 and ellipse(px, py, centre, 115, 64, 60):
            return hair
        if 150 <= py <= 172 and abs(px - centre) <= 16:
            return skin
        shoulders = 172 <= py <= 310
        half = 78 - max(0, py - 190) * 0.15
        if shoulders and abs(px - centre) <= half:
            return belt if 290 <= py <= 304 else uniform
        # The arms hang beside the body, hands at the hips.
        if 180 <= py <= 300 and half + 4 <= abs(px - centre) <= half + 30:
            return uniform
        if 300 < py <= 326 and half + 6 <= abs(px - centre) <= half + 28:
            return skin
        # Two legs with a gap between them, boots below.
        if 310 < py < height and 10 <= abs(px - centre) <= 58:
            return boots if py >= 396 else uniform
        return (0, 0, 0, 0)

    def tail(px, py):
        # Its straight side against the bubble, its point at the speaker.
        return (255, 255, 255, 255) if px >= 23 * abs(py - 11.5) / 11.5 else (0, 0, 0, 0)

    return {"tutorial_girl": (width, height, girl, False), "tutorial_bubble_tail": (24, 24, tail, False)}


def pointing_hand(width, height):
    """A hand pointing its forefinger at the image's top-left corner, where
    the lessons put the point it shows: skin in a dark outline and a light
    rim, which read on any ground, over a sleeve's cuff."""
    skin, cuff = (246, 204, 160, 255), (70, 110, 170, 255)
    outline, rim = (40, 28, 20, 255), (255, 255, 255, 255)

    def capsule(px, py, ax, ay, bx, by, radius):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) - radius

    def blob(px, py, cx, cy, rx, ry):
        return (math.hypot((px - cx) / rx, (py - cy) / ry) - 1.0) * min(rx, ry)

    def pixel(px, py):
        px, py = px + 0.5, py + 0.5
        hand = min(capsule(px, py, 9, 9, 21, 46, 7),       # the forefinger, its tip at the corner
                   blob(px, py, 34, 58, 21, 17),            # the fist
                   capsule(px, py, 28, 44, 50, 50, 7),      # the curled fingers' knuckles
                   capsule(px, py, 16, 66, 8, 54, 6))       # the thumb
        sleeve = capsule(px, py, 26, 86, 46, 86, 9)
        d = min(hand, sleeve)
        if d < 0:
            # The cuff behind the wrist; the curled fingers' creases.
            if hand >= 0:
                return cuff
            creases = min(capsule(px, py, 28, 51, 50, 56, 0), capsule(px, py, 36, 44, 36, 52, 0),
                          capsule(px, py, 44, 45, 44, 54, 0))
            return outline if creases < 1.0 else skin
        if d < 2.5:
            return outline
        if d < 4.0:
            return rim
        return (0, 0, 0, 0)
    return pixel


# The tutorial layer's own images: the pointing hand, the enemy commanders,
# the side and bottom fades and the instructor with her bubble's tail.
def tutorial_images():
    images = {"aiming_hand": (64, 96, pointing_hand(64, 96), False)}
    images.update(instructor_images())
    for index, mood in enumerate(("angry", "happy", "surprised")):
        images["tutorial_enemy_" + mood] = (96, 160, (150 + 30 * index, 70, 60, 255))
    images["tutorial_fade_ver"] = (64, 128, (0, 0, 0, 200))
    images["tutorial_fade_hor"] = (128, 64, (0, 0, 0, 200))
    return images


def write_tutorial_atlas(root):
    frames, height, texture = atlas(tutorial_images(), 256)
    write_atlas(root, "packs/features/tutorial", "tutorial", frames, 256, height, texture)


def write_battle_popups_atlas(root):
    frames, height, texture = atlas(battle_popups_images(), 512)
    write_atlas(root, "packs/features/battle_popups", "battle_popups", frames, 512, height, texture)


# The battle effects' animations: (name, pack, optional pack, frame sets),
# each set (pattern, first, last, optional) as the battle view registers it.
BATTLE_ANIMS = [
    ('bullet_ground_hit', 'effect_bullet_hits', '', [('bullet_ground_hit_1_%02d', 0, -1, False), ('bullet_ground_hit_2_%02d', 0, -1, False), ('bullet_ground_hit_3_%02d', 0, -1, False)]),
    ('mazzle_big', 'effect_mazzles', '', [('mazzle_big_1_%03d', 0, -1, False), ('mazzle_big_2_%03d', 0, -1, False), ('mazzle_big_3_%03d', 0, -1, False), ('mazzle_big_4_%03d', 0, -1, False)]),
    ('mazzle_machinegun', 'effect_mazzles', '', [('mazzle_machinegun_1_%03d', 0, -1, False), ('mazzle_machinegun_2_%03d', 0, -1, False), ('mazzle_machinegun_3_%03d', 0, -1, False)]),
    ('mazzle_gun', 'effect_mazzles', '', [('mazzle_machinegun_1_%03d', 0, 2, False)]),
    ('bullet_metal_hit', 'effect_bullet_hits', '', [('metal_hit_1_%03d', 0, -1, False)]),
    ('propaganda_back', 'effect_propaganda', '', [('back/back%04d', 0, -1, False)]),
    ('propaganda_front', 'effect_propaganda', '', [('front/frontl%04d', 0, -1, False)]),
    ('propaganda_center', 'effect_propaganda', '', [('center/center%04d', 0, -1, False)]),
    ('propaganda_ground', 'effect_propaganda', '', [('ground/ground%04d', 0, -1, False)]),
    ('smoke', 'effect_smoke', '', [('smoke_%02d', 1, 1, False), ('smoke_%02d', 2, 2, False), ('smoke_%02d', 3, 3, False), ('smoke_%02d', 4, 4, False), ('smoke_%02d', 5, 5, False), ('smoke_%02d', 6, 6, False), ('smoke_%02d', 7, 7, False), ('smoke_%02d', 8, 8, False), ('smoke_%02d', 9, 9, False)]),
    ('decals', 'effect_decals', '', [('decals_%01d', 1, 1, False), ('decals_%01d', 2, 2, False), ('decals_%01d', 3, 3, False), ('decals_%01d', 4, 4, False), ('decals_%01d', 5, 5, False), ('decals_%01d', 6, 6, False), ('decals_%01d', 7, 7, False), ('decals_%01d', 8, 8, False)]),
    ('decals_qor', 'effect_decals', '', [('decals_qor_%01d', 1, 1, False), ('decals_qor_%01d', 2, 2, False), ('decals_qor_%01d', 3, 3, False), ('decals_qor_%01d', 4, 4, False)]),
    ('heal', 'effect_battle_common', '', [('heal', 1, 1, False)]),
    ('rocket', 'effect_battle_common', '', [('rocket', 1, 1, False)]),
    ('tracer_big', 'effect_battle_common', '', [('tracer_big', 1, 1, False)]),
    ('tracer_small', 'effect_battle_common', '', [('tracer_small', 1, 1, False)]),
    ('fire', 'effect_fire', '', [('fire_1_%03d', 0, -1, False), ('fire_2_%03d', 0, -1, False), ('fire_3_%03d', 0, -1, False)]),
    ('flame', 'effect_flame', '', [('flame_%03d', 0, -1, False)]),
    ('idle_fire', 'effect_idle_fire', '', [('idle_fire_1_%03d', 0, -1, False), ('idle_fire_2_%03d', 0, -1, False), ('idle_fire_3_%03d', 0, -1, False), ('idle_fire_4_%03d', 0, -1, False), ('idle_fire_5_%03d', 0, -1, False)]),
    ('idle_leaves', 'effect_idle_leaves', '', [('idle_leaves_1_%03d', 0, -1, False), ('idle_leaves_2_%03d', 0, -1, False), ('idle_leaves_3_%03d', 0, -1, False), ('idle_leaves_4_%03d', 0, -1, False), ('idle_leaves_5_%03d', 0, -1, False)]),
    ('medic', 'effect_medic', '', [('medic_%03d', 0, -1, False)]),
    ('demoralization_anim', 'effect_demoralization', '', [('demoralization_anim', 1, 1, False)]),
    ('demoralization_arrow', 'effect_demoralization', '', [('demoralization_arrow', 1, 1, False)]),
    ('morale_anim', 'effect_morale', '', [('morale_anim', 1, 1, False)]),
    ('reload_anim', 'effect_battle_common', '', [('reload_anim', 1, 1, False)]),
    ('pierce_armor_anim_full', 'effect_pierce_armor', '', [('pierce_armor_anim_full', 1, 1, False)]),
    ('pierce_armor_anim_left', 'effect_pierce_armor', '', [('pierce_armor_anim_left', 1, 1, False)]),
    ('pierce_armor_anim_right', 'effect_pierce_armor', '', [('pierce_armor_anim_right', 1, 1, False)]),
    ('damage_weapon_anim_full', 'effect_damage_weapon', '', [('damage_weapon_anim_full', 1, 1, False)]),
    ('damage_weapon_anim_up', 'effect_damage_weapon', '', [('damage_weapon_anim_up', 1, 1, False)]),
    ('damage_weapon_anim_down', 'effect_damage_weapon', '', [('damage_weapon_anim_down', 1, 1, False)]),
    ('damage_weapon_spark', 'effect_damage_weapon', '', [('damage_weapon_spark', 1, 1, False)]),
    ('zarin_01', 'effect_poison_cloud', '', [('zarin_01', 1, 1, False)]),
    ('zarin_02', 'effect_poison_cloud', '', [('zarin_02', 1, 1, False)]),
    ('fog', 'effect_poison_cloud', '', [('fog_%02d', 0, -1, False)]),
    ('dust', 'effect_dust', '', [('dust_%02d', 0, 0, False), ('dust_%02d', 1, 1, False), ('dust_%02d', 2, 2, False), ('dust_%02d', 3, 3, False)]),
    ('injury_commander_anim_full', 'effect_injury_commander', '', [('injury_commander_anim_full', 1, 1, False)]),
    ('injury_commander_anim_left', 'effect_injury_commander', '', [('injury_commander_anim_left', 1, 1, False)]),
    ('injury_commander_anim_right', 'effect_injury_commander', '', [('injury_commander_anim_right', 1, 1, False)]),
    ('contusion_anim', 'effect_contusion', '', [('contusion_anim', 1, 1, False)]),
    ('battle_spark', 'effect_battle_common', '', [('battle_spark', 1, 1, False)]),
    ('repair', 'effect_repair', '', [('repair_%02d', 0, -1, False)]),
    ('assist_anim_left', 'effect_assist', '', [('assist_anim_left', 1, 1, False)]),
    ('assist_anim_right', 'effect_assist', '', [('assist_anim_right', 1, 1, False)]),
    ('disorientation_anim_full', 'effect_disorientation', '', [('disorientation_anim_full', 1, 1, False)]),
    ('disorientation_anim_left', 'effect_disorientation', '', [('disorientation_anim_left', 1, 1, False)]),
    ('disorientation_anim_right', 'effect_disorientation', '', [('disorientation_anim_right', 1, 1, False)]),
    ('explosion_final', 'effect_explosion_final', 'effect_explosion_final_optional', [('explosion_final_1_%03d', 0, -1, False), ('explosion_final_2_%03d', 0, -1, True), ('explosion_final_3_%03d', 0, -1, True)]),
    ('explosion_ground', 'effect_explosion_ground', 'effect_explosion_ground_optional', [('explosion_ground_1_%03d', 0, -1, False), ('explosion_ground_2_%03d', 0, -1, True), ('explosion_ground_3_%03d', 0, -1, True)]),
    ('explosion_medium', 'effect_explosion_medium', '', [('explosion_medium_1_%03d', 0, -1, False), ('explosion_medium_2_%03d', 0, -1, False), ('explosion_medium_3_%03d', 0, -1, False), ('explosion_medium_4_%03d', 0, -1, False), ('explosion_medium_5_%03d', 0, -1, False)]),
    ('explosion_medium_ground', 'effect_explosion_medium_ground', '', [('explosion_medium_ground_1_%03d', 0, -1, False)]),
    ('explosion_small', 'effect_explosion_small', '', [('explosion_small_1_%03d', 0, -1, False), ('explosion_small_2_%03d', 0, -1, False), ('explosion_small_3_%03d', 0, -1, False)]),
    ('explosion_small_ground', 'effect_explosion_small_ground', '', [('explosion_small_ground_1_%03d', 0, -1, False)]),
    ('damage_sight_anim_full', 'effect_damage_sight', '', [('damage_sight_anim_full', 1, 1, False)]),
    ('damage_sight_anim_left', 'effect_damage_sight', '', [('damage_sight_anim_left', 1, 1, False)]),
    ('damage_sight_anim_right', 'effect_damage_sight', '', [('damage_sight_anim_right', 1, 1, False)]),
    ('stun_spark', 'effect_battle_common', '', [('stun_spark', 1, 1, False)]),
    ('explosion_wave', 'effect_battle_common', '', [('explosion_wave', 1, 1, False)]),
    ('generic_fire', 'effect_generic_fire', '', [('generic_fire_%03d', 0, -1, False)]),
    ('paintstroke_anim', 'effect_finishing', '', [('paintstroke_anim_%01d', 0, -1, False)]),
    ('finishing_bkg', 'effect_finishing', '', [('finishing_bkg', 0, 0, False)]),
    ('finishing_skull', 'effect_finishing', '', [('finishing_skull', 0, 0, False)]),
    ('phosphorous_bomb', 'effect_phosphorous_bomb', '', [('phosphorous_bomb_%03d', 0, -1, False)]),
    ('bomber', 'effect_bomber', '', [('bomber', 0, 0, False)]),
    ('bomber_bomb', 'effect_bomber', '', [('bomber_bomb', 0, 0, False)]),
    ('frenzy', 'effect_frenzy', '', [('frenzy_%02d', 0, -1, False)]),
    ('frenzy_buff', 'effect_frenzy_buff', '', [('frenzy_buff_%02d', 0, -1, False)]),
    ('burning', 'effect_burning', '', [('burning_%02d', 0, -1, False)]),
    ('flag_gb', 'effect_battle_common', '', [('flag_gb', 0, 0, False)]),
    ('flag_germany', 'effect_battle_common', '', [('flag_germany', 0, 0, False)]),
    ('flag_usa', 'effect_battle_common', '', [('flag_usa', 0, 0, False)]),
    ('flag_ussr', 'effect_battle_common', '', [('flag_ussr', 0, 0, False)]),
    ('stun_shell', 'effect_stun_shell', '', [('stun_shell_%02d', 0, -1, False)]),
    ('flashing_wave', 'effect_battle_common', '', [('flashing_wave', 0, 0, False)]),
    ('mortar_round', 'effect_battle_common', '', [('mortar_round', 0, 0, False)]),
    ('sharpshooting', 'effect_sharpshooting', '', [('sharpshooting_%02d', 0, -1, False)]),
    ('sharpshooting_start', 'effect_sharpshooting', '', [('sharpshooting_start', 0, 0, False)]),
    ('restoration', 'effect_restoration', '', [('restoration_%02d', 0, -1, False)]),
    ('restoration_start', 'effect_restoration', '', [('restoration_start', 0, 0, False)]),
    ('fortification', 'effect_fortification', '', [('fortification_%02d', 0, -1, False)]),
    ('radio_interference_dmg', 'effect_radio_interference', '', [('radio_interference_dmg_%02d', 0, -1, False)]),
    ('radio_interference_hit', 'effect_radio_interference', '', [('radio_interference_hit_%02d', 0, -1, False)]),
    ('radio_interference', 'effect_radio_interference', '', [('radio_interference', 0, 0, False)]),
    ('mine', 'effect_battle_common', '', [('mine', 0, 0, False)]),
    ('mine_projectile', 'effect_battle_common', '', [('mine_projectile', 0, 0, False)]),
    ('mine_circle', 'effect_battle_common', '', [('mine_circle', 0, 0, False)]),
    ('zul_merge', 'base_defense', '', [('zul_merge_%02d', 0, -1, False)]),
    ('zul_spawn_shadow_units', 'base_defense', '', [('zul_shadow_unit_%02d', 0, -1, False)]),
    ('zul_spawn_particles', 'base_defense', '', [('zul_spawn_%02d', 0, -1, False)]),
]
# Optional packs left out of the bundle, as on a device that did not fetch them.
ABSENT_BATTLE_PACKS = {"effect_explosion_final_optional"}
# Packs another group writes.
OTHER_GROUPS_BATTLE_PACKS = {"effect_smoke"}


def battle_frame_count(pattern, variant):
    """Pictures of an open-ended set: five for the first machine-gun flash (so
    the gun flash's three are a strict part of it), the squad markers' own
    counts, else 3 to 5 by variant."""
    if pattern == "mazzle_machinegun_1_%03d":
        return 5
    if pattern in MARKER_FRAME_COUNTS:
        return MARKER_FRAME_COUNTS[pattern]
    return 3 + variant % 3


def battle_anim_images():
    """{pack: {frame name: Picture}}: each frame drawn by the look of its
    animation, in the colour of the animation's number for the abilities'
    marks."""
    packs = {}
    for key, (name, pack, optional_pack, sets) in enumerate(BATTLE_ANIMS, start=1):
        tint = (80 + 37 * key % 170, 120 + 53 * key % 130, 255 - 29 * key % 150, 210)
        for variant, (pattern, first, last, optional) in enumerate(sets):
            target = optional_pack if optional else pack
            if target in ABSENT_BATTLE_PACKS | OTHER_GROUPS_BATTLE_PACKS:
                continue
            start = 1 if first < 0 else first
            if "%" not in pattern:
                numbers = [start]
            elif last < 0:
                numbers = range(start, start + battle_frame_count(pattern, variant))
            else:
                numbers = range(start, last + 1)
            for index, number in enumerate(numbers):
                frame = pattern % number if "%" in pattern else pattern
                packs.setdefault(target, {})[frame] = battle_art.effect_picture(name, index, len(numbers), tint)
    return packs


# The open-ended sets of the squad markers, stun, fire, flag and ZUL spawn
# pictures, each of its own length so a test can tell a set by its frames;
# the flames reach frame 20 when they start part-way through.
MARKER_FRAME_COUNTS = {
    "generic_fire_%03d": 25,
    "burning_%02d": 16,
    "sharpshooting_%02d": 11,
    "restoration_%02d": 13,
    "zul_shadow_unit_%02d": 6,
    "zul_spawn_%02d": 9,
}


def write_zul_battle_effects(root):
    """The ZUL spawn's slot glow, in an atlas of its own."""
    images = {"zul_battle_slot_glow": (100, 60, (255, 240, 180, 255), False)}
    frames, height, texture = atlas(images, 128)
    write_atlas(root, "packs/features/zul_battle_effects", "zul_battle_effects", frames, 128, height, texture)


def warbase_modes_images():
    """The game-mode and event choosers' atlas "packs/features/warbase_modes":
    the card backs, each mode's and event's picture, the lock, the modes'
    hints; the events' clock icon is the economy atlas's. The cards are at
    their full size: a mode card's name, marker, countdown and lock plate,
    and an event card's picture button (up to 256 x 512), name, countdown and
    marker, are placed on them at theirs."""
    images = {"game_modes_item": (236, 480, (70, 60, 50, 255)), "events_item_bkg": (240, 430, (60, 50, 70, 255)),
              "game_modes_lock": (80, 96, (200, 200, 200, 255))}
    for index, mode in enumerate(("campaign", "idle_quests", "periodic_event", "single_arena", "rating_arena",
                                  "battle_of_alliances", "campaign_faction", "campaign_second")):
        # Below a card's name of two lines, which it would otherwise cut.
        images["game_modes_" + mode] = (216, 376, (60 + 20 * index, 120, 160 - 10 * index, 255))
    for mode in ("periodic_event", "rating_arena", "campaign_faction"):
        images["hint_" + mode] = (60, 30, (220, 200, 120, 255))
    for index, event in enumerate(("bootcamp_1", "daily_login_1", "battle_pass", "battle_pass_oil",
                                   "battle_pass_vip")):
        images["events_" + event] = (128, 256, (90, 60 + 30 * index, 120, 255))
    return images


def write_warbase_modes_atlas(root):
    frames, height, texture = atlas(warbase_modes_images(), 1024)
    write_atlas(root, "packs/features/warbase_modes", "warbase_modes", frames, 1024, height, texture)


def warbase_research_images():
    """The research popups' atlas "packs/features/warbase_research": the
    blueprint icons of every tier and faction and the researched attributes'
    badges."""
    images = {}
    for tier_index, tier in enumerate(("common", "rare", "epic")):
        for faction_index, faction in enumerate(("ussr", "america", "germany", "united_kingdom")):
            images["icon_blueprint_%s_%s" % (tier, faction)] = (
                64, 64, (70 + 50 * tier_index, 90 + 30 * faction_index, 200 - 40 * tier_index, 255))
    for index, attribute in enumerate(("hp", "dps", "accuracy", "dodge", "armor")):
        images["research_badge_" + attribute] = (80, 80, (200, 170 - 20 * index, 90 + 25 * index, 255))
    return images


def write_warbase_research_atlas(root):
    frames, height, texture = atlas(warbase_research_images(), 512)
    write_atlas(root, "packs/features/warbase_research", "warbase_research", frames, 512, height, texture)


def write_battle_anims(root):
    """One atlas per battle effect pack, apart from every other group's."""
    for pack, pictures in sorted(battle_anim_images().items()):
        write_pictures_atlas(root, "packs/features/%s" % pack, pack, pictures, 512)


def write_pictures_atlas(root, folder, name, pictures, width):
    """An atlas of battle-art pictures {frame name: Picture}."""
    frames, height, rows = battle_art.pack(pictures, width)
    write_atlas(root, folder, name, frames, width, height, encode_png(width, height, rows))


# The battle's unit kinds in registration order: (name, family, death
# variants, two-digit frame numbers). Families: I infantry, L light vehicles,
# T tanks, A guns, F fortifications.
UNIT_KINDS = [
    ("armored_troops", "I", 4, False), ("stg_44_soldiers", "I", 4, False), ("anti_tank_rifleman", "I", 3, False),
    ("panzerfaust", "I", 3, False), ("bmw_r75", "L", 0, False), ("commandos", "I", 3, False),
    ("machine_gunners", "I", 4, False), ("assault_soldiers", "I", 3, False), ("renault_chenillette", "L", 0, False),
    ("elite_snipers", "I", 4, False), ("springfield_m1903a4", "I", 3, False), ("rocket_launchers", "I", 3, False),
    ("marine_troops", "I", 3, False), ("shotgun_squad", "I", 3, False), ("paratroopers", "I", 3, False),
    ("soldiers_maxim_m1910", "I", 2, False), ("soldiers_dp28", "I", 7, False), ("snipers", "I", 3, False),
    ("soldiers_ppsh", "I", 3, False), ("ussr_infantry", "I", 3, False), ("flamethrower_squad", "I", 1, False),
    ("lewis_soldiers", "I", 1, True), ("ptrd_soldiers", "I", 1, True), ("wyllis", "L", 0, True)]
UNIT_KINDS += [(name, "T", 0, name in ("fv_215", "t_100", "m103")) for name in """panther panzer_iv puma tiger
fiat_m13 centurion comet_i cromwell_iii mk_iii_valentine mk_iv_churchill m4_sherman m3_lee m10 m26 m24 js_2 kv_1
t_34 bt_5 t_26 maus e_100 fv_215 t_100 m103""".split()]
UNIT_KINDS += [(name, "A", 0, name in ("ferdinand", "fv_217", "b_4")) for name in """lefh_18 bison_ii marder_i
pak_40 sturmtiger_1000 ferdinand sexton_25pdr_sp mk_1_bishop m_12_gun_motor_carriage qf_25 bl_8_howitzer fv_217 m_30
m4_calliope m40 m7_priest t8_gun zis_3 katyusha su_85 su_76 su_152 t95 b_4""".split()]
UNIT_KINDS += [(name, "F", 0, False) for name in ("barricade", "hq_sniper", "hq_machinegun")]

# What the units sound like: moving, dying, firing, and the shots' impacts.
EVENTS["Units"] = (["Battle_Unit_Movement"]
                   + ["Battle_%s_Movement" % kind for kind in ("Infantry", "HMG", "Bike", "Armoured_Car")]
                   + ["Battle_Tank_Movement_%s" % kind for kind in ("Heavy", "Medium", "Light")]
                   + ["Battle_Infantry_Destroyed", "Battle_Tank_Destroyed", "Ability_Barricade_Destroyed"]
                   + ["Battle_Infantry_Fire_%s" % kind for kind in ("SMG", "Assault_Rifle", "Rocket_Launcher", "LMG",
                                                                    "Sniper", "Shotgun", "Flamethrower_Body", "HMG")]
                   + ["Battle_Tank_Fire_Cannon", "Battle_Tank_Fire_MG", "Battle_Tank_Fire_MG_Single"]
                   + ["Battle_Artillery_Fire_%s" % kind for kind in ("Small", "Large", "Rocket")]
                   + ["Impact_Metal_Light", "Impact_Metal_Medium", "Impact_Metal_Heavy", "Impact_Cannon_Miss",
                      "Impact_Bullets_Flesh", "Impact_Bullets_Metal", "Impact_Rocket_Launcher_Infantry",
                      "Impact_Rocket_Launcher_Armour"])


def unit_anim_frames(index, name, family, deaths, two_digits):
    """The frame names of one unit kind: the infantry's first and every fourth
    kind walk in 20 frames, the others in 4 to 8; attacks take 2 to 4 frames,
    deaths 3 or 4; a fortification has frame 0 only."""
    digits = "%02d" if two_digits else "%03d"
    if family == "F":
        counts = {"move_1": 1}
    else:
        counts = {"move_1": 20 if family == "I" and index % 4 == 0 else 4 + index % 5}
        counts.update({"attack_%d" % k: 2 + (k + index) % 3 for k in range(1, 8)})
        counts.update({"death_%d" % v: 3 + v % 2 for v in range(1, deaths + 1)})
    return [("%s_%s_" + digits) % (name, part, frame) for part, count in counts.items() for frame in range(count)]


def write_unit_atlases(root):
    """One atlas "unit_<name>" per unit kind, in its own battle-units pack."""
    for index, (name, family, deaths, two_digits) in enumerate(UNIT_KINDS):
        pictures = battle_art.unit_pictures(name, family, unit_anim_frames(index, name, family, deaths, two_digits))
        pack = "unit_" + name
        write_pictures_atlas(root, "packs/battle_units/" + pack, pack, pictures, 512)


# The war base's main-loop popups' atlas "packs/features/warbase_main_popups":
# the building pictures of every kind, the shop cards' mask and shadow, the
# under-construction plate, the base power icon and the info picture's mask
# (the builder offer's picture is in "warbase_popups", the time icon in
# "economy").
WARBASE_BUILDING_KINDS = ["headquarters", "steel_plant", "steel_warehouse", "airport", "oil_pump", "arsenal",
                          "shooting_range", "shop", "scouting_hq", "research_center", "military_academy"]


def warbase_main_popups_images():
    white = (255, 255, 255, 255)
    images = {}
    for index, kind in enumerate(WARBASE_BUILDING_KINDS):
        images["icon_building_" + kind] = (160, 160, (60 + 17 * index, 150 - 9 * index, 90 + 13 * index, 255))
    # The cards' window: as a mask only its alpha counts; drawn, it is the
    # dark ground of the white names and times over it.
    images["buildings_shop_mask"] = (203, 334, (52, 46, 40, 255), False)
    images["buildings_shop_item_shadow"] = (40, 203, (0, 0, 0, 160), False)
    images["buildings_shop_under_construct"] = (180, 50, (230, 170, 40, 255))
    images["icon_building_info_mask"] = (160, 160, white, False)
    images["icon_power_base"] = (48, 48, round_icon(48, 24, (240, 120, 40, 255)), False)
    return images


def write_warbase_main_popups_atlas(root):
    frames, height, texture = atlas(warbase_main_popups_images(), 1024)
    write_atlas(root, "packs/features/warbase_main_popups", "warbase_main_popups", frames, 1024, height,
                texture)
# The battle view's own: its markers and wreck texture in the atlas
# "battle_view", the figures' layout files, and what the battle and its
# figures play beyond the shots.
EVENTS["Battle"] += ["Battle_Notify_Time"]
EVENTS["Units"] += ["Battle_Infantry_Fire_Flamethrower_Start", "Amb_Fire_Tank", "Ability_Barricade_Spawn",
                    "Ability_Barricade_Damage"]
# Soldier positions of the infantry kinds (ten for the line infantry) and the
# crew positions of a few guns.
INFANTRY_LAYOUTS = {"armored_troops": [(-40 + 20 * (i % 5), -15 + 30 * (i // 5)) for i in range(10)],
                    "snipers": [(-20, 0), (20, 0)], "machine_gunners": [(-30, -10), (0, 10), (30, -10)]}
CREW_LAYOUTS = {"zis_3": [(-25, 40), (-45, -50)]}


def layout_plist(layouts):
    text = "<dict>\n"
    for name, points in sorted(layouts.items()):
        text += "\t<key>%s</key>\n\t<array>\n" % name
        for x, y in points:
            text += ("\t\t<dict><key>x</key><real>%g</real><key>y</key><real>%g</real></dict>\n" % (x, y))
        text += "\t</array>\n"
    return plist(text + "</dict>\n")


# The trench assault page's own images: the cooldown sector's mask texture,
# the two hint pictures and the card art of the trench rosters' one kind that
# no other atlas draws. Its help popup's unit pictures are the base defence
# atlas's.
QOR_CARD_ART = ["armored_troops"]


def battle_qor_hud_images():
    images = {
        "unit_bg_mask_40": (64, 64, (20, 20, 30, 170), False),
        "battle_hint_1": (160, 120, (200, 120, 60, 255), False),
        "battle_hint_2": (160, 120, (60, 120, 200, 255), False),
    }
    for index, key in enumerate(QOR_CARD_ART):
        colour = (80 + 25 * index, 140, 170 - 20 * index, 255)
        images["icon_card_%s" % key] = (240, 358, colour)
        images["icon_card_%s_05x" % key] = (120, 179, colour)
    return images


def write_battle_qor_hud_atlas(root):
    frames, height, texture = atlas(battle_qor_hud_images(), 1024)
    write_atlas(root, "packs/features/battle_qor_hud", "battle_qor_hud", frames, 1024, height, texture)


def write_battle_view(root):
    # The squad slot's plate is dark under its rarity tint: an empty one
    # shows its grey number on it.
    images = {"battle_unit_slot": (48, 24, (80, 80, 80, 255), False),
              "unit_load": (32, 32, (230, 230, 230, 255), False),
              "dead_texture": (32, 32, (60, 50, 40, 255), False)}
    frames, height, texture = atlas(images, 128)
    write_atlas(root, "packs/features/battle_view", "battle_view", frames, 128, height, texture)
    write(root, "configs/battle/infantry_layout.plist", layout_plist(INFANTRY_LAYOUTS))
    write(root, "configs/battle/crew_layout.plist", layout_plist(CREW_LAYOUTS))

# What the commander orders' views play: starts, explosions and the sweeps of
# the air raids.
EVENTS["Orders"] = ["Order_%s" % name for name in (
    "Aimed_Fire_Start", "Aimed_Fire_Explosion", "Phosphorous_Bomb_Start", "Deadly_Strike_Start",
    "Deadly_Strike_Explosion", "Mortar_Round", "Battle_Excellence", "Restoration", "Radio_Interference",
    "Suppressive_Fire")]


# What the support and hostile ability views play.
EVENTS["Battle"] += ["Ability_Morale_Boost", "Battle_Navy_Unit_Heal", "Ability_Repair", "Ability_Double_Shot",
                     "Ability_Annihilation", "Ability_Stun", "Ability_Propaganda",
                     "Ability_Damage_Weapon", "Ability_Poison_Cloud", "Ability_Damage_Sight",
                     "Ability_Injuired_Commander", "Ability_Pierce_Armour"]

# Battle rage's kill-streak sounds, row by row (the last row's is already
# there).
KILL_STREAKS = ["FIRST_BLOOD", "DOUBLE_KILL", "TRIPLE_KILL", "QUAD_KILL", "PENTA_KILL", "RAMPAGE", "ANNIHILATION"]
EVENTS["Battle"] += ["Ability_" + "_".join(word.capitalize() for word in streak.split("_"))
                     for streak in KILL_STREAKS[:-1]]


# The KRU battle's ground: per location with art of its own a pack
# "battlefield_<country>" of sky and ground strips of screen-tall pieces in
# two variants (the second of two pieces only) and one mask each; the commanders'
# fade cuts its holes with "order_highlight"; the battle's end sounds.
KRU_LOCATIONS = ["france", "tunisia", "sicily", "italy", "belgium", "netherlands", "norway", "denmark",
                 "germany", "austria", "yugoslavia", "albania"]
EVENTS["Battle"] += ["Battle_Notify_Victory", "Battle_Notify_Loss"]


def shaded(rgba, amount):
    return tuple(channel - amount for channel in rgba[:3]) + (rgba[3],)


def write_kru_battlefields(root):
    for index, country in enumerate(KRU_LOCATIONS):
        sky = (90 + 9 * index % 100, 140 + 5 * index % 80, 200, 255)
        ground = (90 + 7 * index % 60, 118 + 3 * index % 40, 62, 255)
        # The strips' pieces stand side by side: their edges repeat round them.
        frames, height, rows = battle_art.pack(battle_art.kru_field_pictures(sky, ground), 2048, edge=1)
        # Loaded with the pack only, as each location names its pieces alike.
        folder = "packs/features/battlefield_%s" % country
        write(root, "%s/battlefield_%s.png" % (folder, country), encode_png(2048, height, rows))
        write(root, "%s/battlefield_%s.plist" % (folder, country), atlas_plist(frames, 2048, height))
    frames, height, texture = atlas({"order_highlight": (64, 32, (255, 255, 255, 255), False)}, 64)
    write_atlas(root, "textures", "order_highlight", frames, 64, height, texture)


def strike_and_mark_sounds():
    """What the mines, air strike, squad mark and several-target order views
    play: {group: names}."""
    return {"Orders": ["Order_Mines_Deployment_Deploy", "Order_Mines_Deployment_Explosion", "Order_Sharpshooting"],
            "Battle": ["Ability_Airstrike", "Ability_Demoralised", "Ability_Medic_Dogs_Heal",
                       "Ability_Medic_Dogs_Run"]}


for _group, _names in strike_and_mark_sounds().items():
    EVENTS[_group] += _names


# The trench assault's still picture, pack "trench" (loaded with the pack
# only, its names being plain): the map, both headquarters with three parts
# each and the lanes' front marker; and the base defence's grid cell, its
# glow, the headquarters, four barricades and the battle-points icon, in an
# atlas of their own in the "base_defense" pack.
def write_qor_zul_battlefields(root):
    frames, height, rows = battle_art.pack(battle_art.qor_pictures(), 1024)
    write(root, "packs/features/trench/trench.png", encode_png(1024, height, rows))
    write(root, "packs/features/trench/trench.plist", atlas_plist(frames, 1024, height))
    images = {"zul_slot": (64, 40, (255, 255, 255, 255), False),
              "zul_slot_glow": (64, 24, (255, 255, 255, 160), False),
              "zul_hq": (96, 96, (90, 110, 70, 255)),
              "icon_zul_battle_points": (24, 24, (250, 210, 60, 255), False)}
    for index in range(1, 5):
        images["zul_barricades_%d" % index] = (20, 40, shaded((140, 120, 90, 255), 10 * index))
    frames, height, texture = atlas(images, 256)
    write_atlas(root, "packs/features/base_defense", "base_defense_zul", frames, 256, height, texture)


def runs_png(width, height, runs_of_row):
    """A PNG, transparent but for runs of colour: `runs_of_row(y)` gives
    the row's (x0, x1, rgba) runs, x1 excluded. Rows alike are made once."""
    made = {}
    rows = []
    for y in range(height):
        runs = tuple(runs_of_row(y))
        if runs not in made:
            row = bytearray(width * 4)
            for x0, x1, rgba in runs:
                row[4 * x0:4 * x1] = bytes(rgba) * (x1 - x0)
            made[runs] = bytes(row)
        rows.append(made[runs])
    return encode_png(width, height, rows)


# The VYX battlefield's still picture, pack "vyx" (loaded with the pack only,
# its names being plain): the road tiles of one and of three roads, the row of
# trees under them, each headquarters as a field-wide overlay with the
# building at its end (the "_full" one its whole footprint, under the units)
# and the front marker. One texture per picture, each frame at the texture's
# top left.
VYX_TILE = (1020, 512)
VYX_HQ = (832, 256)


def vyx_pictures():
    """{name: (frame width, frame height, texture width, texture height, runs_of_row)}."""
    ground, road = (110, 130, 80, 255), (150, 140, 110, 255)
    width, height = VYX_TILE

    def tile(bands):
        return lambda y: [(0, width, road if any(a <= y < b for a, b in bands) else ground)]
    pictures = {"map_1_road": (width, height, 1024, 512, tile([(200, 312)])),
                "map_3_roads": (width, height, 1024, 512, tile([(44, 133), (181, 230), (276, 376)])),
                "trees": (width, 162, 1024, 256, lambda y: [(0, width, (50, 90, 50, 255))]),
                "front": (8, 32, 8, 32, lambda y: [(0, 8, (230, 60, 40, 200))])}
    hq_width, hq_height = VYX_HQ
    for side, colour, footprint in (("hq_left", (70, 90, 160, 255), (40, 50, 100, 255)),
                                    ("hq_right", (160, 70, 70, 255), (100, 40, 40, 255))):
        x0, x1 = (16, 112) if side == "hq_left" else (hq_width - 112, hq_width - 16)
        pictures[side] = (hq_width, hq_height, 1024, 256,
                          lambda y, x0=x0, x1=x1, c=colour: [(x0, x1, c)] if 24 <= y < hq_height - 24 else [])
        pictures[side + "_full"] = (hq_width, hq_height, 1024, 256,
                                    lambda y, x0=x0, x1=x1, c=footprint: [(x0 - 12, x1 + 12, c)])
    return pictures


def write_vyx_battlefield(root):
    for name, (w, h, texture_w, texture_h, runs_of_row) in vyx_pictures().items():
        write(root, "packs/features/vyx/%s.png" % name, runs_png(texture_w, texture_h, runs_of_row))
        write(root, "packs/features/vyx/%s.plist" % name, atlas_plist({name: (0, 0, w, h)}, texture_w, texture_h))


# The units inventory's atlas "packs/features/units_inventory": card art of
# the kinds its owner fixture holds that the unit cards' atlas leaves out,
# the recommendations switch, the filter tabs' faction icons, the info button
# and the icons of the recommendation slots' unit types.
INVENTORY_CARD_ART = ["kv_1", "ussr_infantry", "su_76", "panzer_iv", "lefh_18", "m4_sherman", "paratroopers",
                      "cromwell_iii", "machine_gunners"]


def units_inventory_images():
    images = {}
    for index, key in enumerate(INVENTORY_CARD_ART):
        colour = (60 + 20 * index, 90, 170 - 12 * index, 255)
        images["icon_card_%s" % key] = (240, 358, colour)
        images["icon_card_%s_05x" % key] = (120, 179, colour)
    images["icon_card_d_eisenhower"] = (240, 358, (150, 150, 90, 255))
    images["icon_card_d_eisenhower_05x"] = (120, 179, (150, 150, 90, 255))
    images["switcher_bkg"] = (120, 50, (70, 70, 70, 255))
    images["btn_info"] = (30, 30, (60, 120, 200, 255))
    for index, faction in enumerate(("ussr", "usa", "uk", "ger")):
        images["icon_unit_faction_%s" % faction] = (40, 40, (200 - 30 * index, 60 + 30 * index, 60, 255))
    for index, kind in enumerate(("infantry", "tank", "artillery")):
        images["icon_%s" % kind] = (100, 100, (90, 110 + 40 * index, 90, 255))
    return images


def write_units_inventory_atlas(root):
    frames, height, texture = atlas(units_inventory_images(), 1024)
    write_atlas(root, "packs/features/units_inventory", "units_inventory", frames, 1024, height, texture)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "data"))
    parser.add_argument("--fixtures", default=os.path.join(here, "..", "tests", "fixtures"))
    args = parser.parse_args()
    root = args.out

    # One atlas of two frames side by side.
    write_atlas(root, "packs/features/common", "common",
                {"common_left": (0, 0, 16, 16), "common_right": (16, 0, 16, 16)}, 32, 16,
                png(32, 16, (200, 60, 60, 255)))

    write_zip(root, "packs/battle_units/tank.zip", [
        ("tank/tank.png", png(8, 8, (60, 140, 60, 255))),
        ("tank/tank@2x.png", png(16, 16, (60, 140, 60, 255))),
        ("tank/tank_stats.plist", plist("<dict>\n\t<key>speed</key>\n\t<integer>3</integer>\n</dict>\n")),
    ])

    paths = ["event:/%s/%s" % (group, name) for group in sorted(EVENTS) for name in EVENTS[group]] + VCAS
    write(root, "packs/features/sounds/media/Master.bank", bank(False, paths))
    write(root, "packs/features/sounds/media/Master.strings.bank", bank(True, []))

    frames, height, texture = atlas(ui_images(), 1024)
    write_atlas(root, "packs/features/ui_library", "ui_library", frames, 1024, height, texture)
    frames, height, texture = atlas(summon_images(), 512)
    write_atlas(root, "packs/features/summon", "summon", frames, 512, height, texture)
    frames, height, texture = atlas(summon_sets_images(), 128)
    write_atlas(root, "packs/features/summon_sets", "summon_sets", frames, 128, height, texture)
    frames, height, texture = atlas(economy_images(), 1024)
    write_atlas(root, "packs/features/economy", "economy", frames, 1024, height, texture)
    # The tap flash is a loose image, loaded by itself at start-up: a soft
    # glow that the screen under it shows through.
    glow = soft_glow(64)
    write(root, "textures/ui/icons/tap_fx.png",
          png_rows(64, 64, [[glow(x, y)[:3] + (glow(x, y)[3] * 3 // 5,) for x in range(64)] for y in range(64)]))
    for part, (w, h, colour) in {"ct": (32, 32, (120, 95, 70, 255)), "cb": (32, 32, (120, 95, 70, 255)),
                                 "lc": (32, 32, (110, 85, 60, 255)), "rc": (32, 32, (110, 85, 60, 255))}.items():
        write(root, "textures/ui/wrap_textures/skin_%s.png" % part, png(w, h, colour))
    write(root, "fonts/game_fonts.txt", "".join("%s;%s\n" % pair for pair in GAME_FONTS).encode())
    for column, language in ((1, "eng"), (2, "rus")):
        write(args.fixtures, "ui_library/strings_%s.txt" % language,
              "".join("%s;%s\n" % (row[0], row[column]) for row in UI_STRINGS).encode())
    write_page_atlases(root)
    frames, height, texture = atlas(attribute_images(), 256)
    write_atlas(root, "packs/features/ui_library_extras", "ui_library_extras", frames, 256, height, texture)
    for name, frame_names in ANIM_ATLASES:
        write_frame_atlas(root, "textures", name, frame_names)
    write_warbase_map(root)
    frames, height, texture = atlas(warbase_hud_images(), 512)
    write_atlas(root, "packs/features/warbase_hud", "warbase_hud", frames, 512, height, texture)
    write_commanders_atlas(root)
    frames, height, texture = atlas(medal_card_images(), 1024)
    write_atlas(root, "packs/features/medal_cards", "medal_cards", frames, 1024, height, texture)
    write_mode_map(root)
    write_battle_anims(root)
    write_units_ui_atlas(root)
    write_units_summon_atlas(root)
    write_items_summon_atlas(root)
    write_collections_summon_atlas(root)
    write_resources_search_atlas(root)
    write_emblem_sets_atlas(root)
    write_unit_atlases(root)
    write_zul_battle_effects(root)
    write_warbase_popups(root)
    write_warbase_main_popups_atlas(root)
    write_battle_view(root)
    write_battle_ui_atlas(root)
    write_battle_hud_atlas(root, args.fixtures)
    write_battle_vyx_hud_atlas(root)
    write_battle_zul_hud_atlas(root)
    write_battle_qor_hud_atlas(root)
    write_battle_vyx_controls_atlas(root)
    write_battle_vyx_upgrades_atlas(root)
    write_tutorial_atlas(root)
    write_battle_panel_atlas(root)
    write_battle_replay_atlas(root)
    write_battle_popups_atlas(root)
    write_warbase_modes_atlas(root)
    write_warbase_research_atlas(root)
    write_kru_battlefields(root)
    write_qor_zul_battlefields(root)
    write_vyx_battlefield(root)
    write_units_inventory_atlas(root)
    write_upgrade_popups_atlas(root)
    write_units_info_atlas(root)
    write_units_level_up_atlas(root)
    write_units_promote_atlas(root)
    write_units_gains_atlas(root)
    write_units_presentation_atlas(root)
    write_campaign_ui(root)
    write_campaign_faction(root)
    write_campaign_faction_screens(root)
    write_campaign_second(root)
    write_content_packs(root, args.fixtures)
    write_equip_cards_atlas(root)
    write_vip_ui_atlas(root)
    write_idle_quests_atlas(root)
    write_quests_popups_atlas(root)
    write_periodic_event_atlas(root)
    write_premium_shop_atlas(root)
    write_ui_marks_atlas(root)
    write_premium_shop_tabs_atlas(root)
    write_premium_shop_gold_atlas(root)
    write_offer_cards_atlas(root)
    write_personal_offer_cards_atlas(root)
    write_periodic_event_popups_atlas(root)
    write_periodic_event_map_atlas(root)
    write_periodic_event_coords(root)
    write_soft_shop_atlas(root)
    write_activity_event_atlas(root)
    write_rating_arena_atlas(root)
    write_player_info_atlas(root)
    write_player_popups_atlas(root)
    write_tops_atlas(root)
    write_mail_atlas(root)
    write_alliances_atlas(root)
    write_tournaments_atlas(root)
    write_vip_battle_pass_atlas(root)
    write_battle_pass_atlas(root)
    write_summon_event_atlas(root)
    write_single_arena_atlas(root)
    write_single_arena_search_atlas(root)
    write_card_families(root)
    # Last, so it lists every atlas of the bundle written above.
    write(root, "textures/atlasses_info.plist", atlases_info())
    # A frame pattern without its frame 0, in place of the explosion's atlas.
    write_frame_atlas(args.fixtures, "ui_anim", "big_explosion_anim_0",
                      ["big_explosion_anim_%03d" % i for i in range(1, 4)])


# The upgrade popups' bar sounds: a tap, "Auto" and a removal.
EVENTS["Equipment"] += ["Equipment_Upgrade_Progress_%s" % kind for kind in ("Add", "Add_Auto", "Remove")]


def upgrade_popups_images():
    """The upgrade popups' atlas "packs/features/upgrade_popups": the points
    bar's plain arrow (the rising and full ones are the HUD's and the
    commanders') and the emblem's flame."""
    images = {}
    images["upgrade_arrow_blue"] = (24, 24, (60, 200, 230, 255))
    images["icon_equip_emblem_fire"] = (48, 48, (240, 120, 30, 255))
    return images


def vip_ui_images():
    """The VIP and video-ads screens' atlas "packs/features/vip_ui": the VIP
    badges, the HUD badge and the ribbon, the shop's icon, and the ad set's
    crates (the bar ends are the UI library's)."""
    # Dark bronze: level 0 dims it to grey at 0.7 alpha, and its light grey
    # number must read on it over the black shop and the light paper alike.
    # Near black: a greyed level's grey number, dimmed with it over the
    # paper, still reads on it.
    return {"icon_vip_with_level": (120, 120, (10, 7, 2, 255)),
            "icon_vip_without_level": (160, 160, (230, 180, 40, 255)),
            # Dark gold: the HUD badge's level is white on it.
            "hud_vip_icon": (70, 70, (150, 100, 20, 255)),
            "icon_ribbon": (300, 70, (190, 40, 40, 255)),
            "button_icon_shop": (40, 40, (250, 220, 90, 255)),
            "video_ads_crate": (200, 160, (140, 100, 50, 255)),
            "video_ads_crate_rewards": (150, 150, (150, 110, 60, 255)),
            "video_ads_crate_rewards_glow": (150, 150, (250, 210, 90, 255))}


def idle_quests_images():
    """The idle quests popups' atlas "packs/features/idle_quests": the safe
    panel's safe and its magnifier, and a British kind's card art."""
    return {"quests_safe_idle_quest": (200, 200, (120, 110, 100, 255)),
            "quests_magnifier": (60, 60, (200, 200, 210, 255)),
            "icon_card_centurion": (240, 358, (60, 90, 150, 255)),
            "icon_card_centurion_05x": (120, 179, (60, 90, 150, 255))}


def vip_battle_pass_images():
    """The VIP battle pass popup's atlas "packs/features/vip_battle_pass": the
    banner over its track."""
    return {"vip_battle_pass_banner": (901, 150, (120, 40, 150, 255))}


def write_vip_battle_pass_atlas(root):
    frames, height, texture = atlas(vip_battle_pass_images(), 1024)
    write_atlas(root, "packs/features/vip_battle_pass", "vip_battle_pass", frames, 1024, height, texture)


def battle_pass_images():
    """The battle pass tabs' atlas "packs/features/battle_pass": the free,
    premium and points icons of the dog-tags (and gold) pass and of the oil
    pass."""
    images = {}
    for index, kind in enumerate(("battle_pass", "oil_battle_pass")):
        shade = 60 * index
        images["quests_%s_icon" % kind] = (120, 120, (90 + shade, 120, 150 - shade, 255))
        images["quests_%s_premium_icon" % kind] = (120, 120, (230, 180 - shade, 40, 255))
        images["quests_%s_points_icon" % kind] = (40, 40, (200, 200 - shade, 210 - 2 * shade, 255))
    return images


def summon_event_images():
    """The summon event popup's atlas "packs/features/summon_event": its
    three banners' slices, the cells' gradient and the points icon."""
    images = {}
    for index, corner in enumerate(("tl", "tr", "bl")):
        images.update(nine_slice("summon_event_%s_banner_%%s" % corner, 8, (40, 60 + 30 * index, 90, 255),
                                 (50, 80 + 30 * index, 120, 255)))
    images["summon_event_gradient"] = (16, 16, (255, 255, 255, 200), False)
    images["summon_event_icon_points"] = (32, 32, (240, 200, 60, 255))
    return images


def write_summon_event_atlas(root):
    frames, height, texture = atlas(summon_event_images(), 256)
    write_atlas(root, "packs/features/summon_event", "summon_event", frames, 256, height, texture)


def write_battle_pass_atlas(root):
    frames, height, texture = atlas(battle_pass_images(), 512)
    write_atlas(root, "packs/features/battle_pass", "battle_pass", frames, 512, height, texture)


def write_idle_quests_atlas(root):
    frames, height, texture = atlas(idle_quests_images(), 512)
    write_atlas(root, "packs/features/idle_quests", "idle_quests", frames, 512, height, texture)


def quests_popups_images():
    """The quest list popups' atlas "packs/features/quests_popups": the rows'
    reward crates and VIP points, the three quest safes, the tab buttons, the
    story quests' icon, and the chapter button's flare and the yellow
    reminder."""
    images = {"quests_reward_crate": (80, 70, (160, 120, 60, 255)),
              "quests_vip_reward_crate": (80, 70, (200, 160, 40, 255)),
              "icon_vip_points": (60, 60, (230, 180, 40, 255)),
              "story_quests_quest_icon": (70, 70, (90, 120, 160, 255)),
              "common_flare": (40, 200, (255, 255, 230, 255), False),
              "attention_yellow": (30, 30, (250, 220, 40, 255))}
    for word, shade in (("daily", 100), ("weekly", 130), ("campaign", 160)):
        images["quests_safe_%s" % word] = (200, 200, (shade, 110, 100, 255))
    for side in ("left", "center", "right"):
        images["header_tabs_%s_on" % side] = (200, 48, (60, 160, 220, 255))
        images["header_tabs_%s_off" % side] = (200, 48, (90, 100, 110, 255))
    return images


def write_quests_popups_atlas(root):
    frames, height, texture = atlas(quests_popups_images(), 512)
    write_atlas(root, "packs/features/quests_popups", "quests_popups", frames, 512, height, texture)


def write_vip_ui_atlas(root):
    frames, height, texture = atlas(vip_ui_images(), 512)
    write_atlas(root, "packs/features/vip_ui", "vip_ui", frames, 512, height, texture)


def field_hexagon(width, height, colour):
    """A hexagon pointed left and right over nothing, a quarter of its width
    each point: the field's columns, a quarter apart less, interlock."""
    def pixel(px, py):
        point = width / 4
        reach = min(1.0, (px + 0.5) / point, (width - px - 0.5) / point)
        return colour if abs(py + 0.5 - height / 2) <= reach * height / 2 else (0, 0, 0, 0)
    return pixel


def periodic_event_images():
    """The periodic event page's atlas "packs/features/periodic_event": the
    cell polygon at its real 131 x 74 px (the field's geometry reads it), the
    first map's two tiles without trees and the second's with two, the
    marker's arrows, the objects on the cells, the power plate, the safe, the
    HUD buttons' icons and the multiplier items' icons."""
    images = {"field_poligon": (131, 74, field_hexagon(131, 74, (90, 120, 70, 255)), False),
              "field_poligon_color": (131, 74, field_hexagon(131, 74, (255, 255, 255, 160)), False),
              "event_map_1_tile_1": (256, 192, (70, 95, 60, 255), False),
              "event_map_1_tile_2": (256, 192, (80, 105, 65, 255), False),
              "event_map_2_tile_1": (256, 192, (95, 85, 60, 255), False),
              "event_map_2_tile_2": (256, 192, (105, 95, 65, 255), False),
              "event_map_2_tree_1": (48, 64, (40, 80, 40, 255)),
              "event_map_2_tree_2": (48, 64, (45, 90, 45, 255)),
              "pe_arrow_top": (20, 16, (250, 230, 90, 255)),
              "pe_arrow_bottom": (20, 16, (250, 230, 90, 255)),
              "object_landing_area": (40, 40, (60, 90, 200, 255)),
              "object_hospital": (40, 40, (230, 230, 230, 255)),
              "object_repair_shop": (40, 40, (150, 150, 160, 255)),
              "object_boss": (60, 70, (160, 30, 30, 255)),
              "bg_force": (100, 26, (30, 30, 30, 220)),
              "icon_force": (20, 20, (240, 200, 60, 255)),
              "icon_skull": (18, 18, (240, 240, 240, 255)),
              "object_safe": (60, 60, (110, 110, 120, 255)),
              "object_safe_bkg": (70, 30, (60, 60, 60, 255)),
              "object_safe_bkg_2": (70, 30, (200, 160, 40, 255)),
              "pe_main_reward": (50, 50, (240, 190, 40, 255)),
              "btn_icon_units": (36, 36, (200, 200, 80, 255)),
              "btn_icon_gains": (36, 36, (80, 200, 200, 255)),
              "btn_icon_reinforcement": (36, 36, (200, 80, 200, 255)),
              "btn_icon_cancel": (36, 36, (220, 60, 60, 255)),
              "icon_event_multiplier_common": (48, 48, (230, 140, 40, 255)),
              "icon_event_multiplier_rare": (48, 48, (120, 220, 250, 255)),
              "icon_event_multiplier_epic": (48, 48, (250, 190, 20, 255))}
    return images


def write_periodic_event_atlas(root):
    frames, height, texture = atlas(periodic_event_images(), 1024)
    write_atlas(root, "packs/features/periodic_event", "periodic_event", frames, 1024, height, texture)


# The premium shop's sounds: its opening and a purchase.
EVENTS["Shop"] = ["Open_Premium_Shop", "Premium_Shop_Open", "Premium_Shop_Purchase"]


def premium_shop_images():
    """The premium shop's atlas "packs/features/premium_shop": the attention
    icon, the tab badge, the tab icons and the card panels' masks and
    gradient."""
    white = (255, 255, 255, 255)
    images = {"attention_green": (40, 40, (40, 220, 90, 255)),
              "timer_banner": (110, 36, (200, 50, 40, 255)),
              "shop_mask": (64, 64, white, False),
              "shop_mask_big": (128, 128, white, False),
              # Dark at the top, where the cards print their white titles and
              # yellow amounts, fading down.
              "shop_gradient": (64, 64, lambda px, py: (20, 30, 50, 210 - 2 * py), False)}
    for icon in ("discount", "contracts", "booster", "progress", "temp"):
        images["shop_icon_" + icon] = (48, 48, (90, 170, 220, 255))
    return images


def ui_marks_images():
    """The UI library's marks that no other atlas holds, in an atlas of their
    own "packs/features/ui_marks": the attack briefing's enemy skull (drawn at
    0.4) and the back of a badge on its card (drawn at 2.5652 to fill it)."""
    return {"icon_big_skull": (64, 64, (240, 240, 240, 255)),
            "icon_achievement_back": (100, 100, (120, 90, 160, 255))}


def write_ui_marks_atlas(root):
    frames, height, texture = atlas(ui_marks_images(), 256)
    write_atlas(root, "packs/features/ui_marks", "ui_marks", frames, 256, height, texture)


def write_premium_shop_atlas(root):
    frames, height, texture = atlas(premium_shop_images(), 256)
    write_atlas(root, "packs/features/premium_shop", "premium_shop", frames, 256, height, texture)


def premium_shop_tabs_images():
    """The premium shop tabs' atlas "packs/features/premium_shop_tabs": the
    sub-tab buttons and their panel, the discount cards' resource pictures,
    the contract cards and the progress offer's resource card."""
    images = {}
    for side in ("left", "center", "right"):
        images["shop_tab_%s_off" % side] = (230, 44, (70, 80, 90, 255))
        images["shop_tab_%s_on" % side] = (230, 44, (40, 150, 210, 255))
    images.update(nine_slice("shop_tabs_panel_%s", 8, (30, 40, 50, 255), (40, 50, 60, 255)))
    for kind, colour in (("gold_3", (240, 190, 40, 255)), ("gold_4", (250, 205, 60, 255)),
                         ("gold_5", (250, 215, 80, 255)), ("oil", (60, 60, 60, 255)),
                         ("steel", (150, 160, 170, 255)), ("money", (90, 180, 80, 255)),
                         ("unit_exp", (80, 140, 230, 255)), ("commander_exp", (170, 90, 220, 255)),
                         ("folder", (210, 170, 110, 255)), ("dog_tag", (200, 60, 60, 255))):
        images["shop_construct_" + kind] = (80, 80, colour)
    images["shop_contract_common"] = (120, 60, (150, 150, 150, 255))
    images["shop_contract_super"] = (120, 60, (250, 210, 75, 255))
    images["shop_contract_status"] = (150, 24, (20, 20, 20, 255))
    images["shop_progress_item"] = (130, 150, (235, 220, 190, 255))
    return images


def write_premium_shop_tabs_atlas(root):
    frames, height, texture = atlas(premium_shop_tabs_images(), 512)
    write_atlas(root, "packs/features/premium_shop_tabs", "premium_shop_tabs", frames, 512, height, texture)


def premium_shop_gold_images():
    """The premium shop's gold, accelerator and contract-subscription tabs'
    atlas "packs/features/premium_shop_gold": the gold pack pictures the
    tabs' atlas lacks, the bonus banner and the cards' info button."""
    images = {"shop_banner_discount": (150, 50, (200, 60, 40, 255)),
              "button_info_8": (32, 32, (240, 240, 240, 255))}
    for number in (1, 2, 6):
        images["shop_construct_gold_%d" % number] = (150, 150, (230, 190, 40 + 30 * number, 255))
    return images


def write_premium_shop_gold_atlas(root):
    frames, height, texture = atlas(premium_shop_gold_images(), 512)
    write_atlas(root, "packs/features/premium_shop_gold", "premium_shop_gold", frames, 512, height, texture)


def write_offer_cards_atlas(root):
    """The offer cards' atlas "packs/features/offer_cards": the arrow joining
    a chain's steps."""
    frames, height, texture = atlas({"chain_arrow": (40, 60, (238, 220, 185, 255))}, 64)
    write_atlas(root, "packs/features/offer_cards", "offer_cards", frames, 64, height, texture)


def periodic_event_map_images():
    """The periodic event's operations screens' atlas
    "packs/features/periodic_event_map": the operation markers, the multiplier
    cards' blur, gradient and medal, the power icon and the victory's mode
    icon. The flare that sweeps the current operation is the quests popups'
    "common_flare"."""
    return {"operation_object_red": (64, 56, (200, 50, 40, 255)),
            # Dark enough for the white country name that may lie over it.
            "operation_object_green": (64, 56, (45, 140, 55, 255)),
            "periodic_event_item_blur": (300, 380, (40, 40, 50, 200)),
            "periodic_event_item_gradient": (300, 380, (255, 255, 255, 60), False),
            "periodic_event_medal": (90, 110, (235, 235, 235, 255)),
            "icon_unit_power_red": (28, 28, (220, 60, 50, 255)),
            "icon_mode_1": (120, 120, (200, 160, 60, 255))}


def write_periodic_event_map_atlas(root):
    frames, height, texture = atlas(periodic_event_map_images(), 1024)
    write_atlas(root, "packs/features/periodic_event_map", "periodic_event_map", frames, 1024, height, texture)


def write_periodic_event_coords(root):
    """The operations map's marker and route places (periodic_event_coords.py)."""
    for name, data in periodic_event_coords.documents().items():
        write(root, name, data)


# The periodic event page's sounds: the marker's moves and landing, a level won.
EVENTS["Battle"] += ["Navy_Pin_Drop", "Navy_Pin_Move", "Battle_Navy_Victory"]


def write_personal_offer_cards_atlas(root):
    """The personal offer cards' atlas "packs/features/personal_offer_cards":
    the badge telling that a personal offer is the alternative to its
    companion."""
    frames, height, texture = atlas({"or_bkg": (90, 50, (120, 40, 20, 255))}, 128)
    write_atlas(root, "packs/features/personal_offer_cards", "personal_offer_cards", frames, 128, height, texture)


def write_periodic_event_popups_atlas(root):
    """The periodic event popups' atlas "packs/features/periodic_event_popups":
    the heal particle of the treatment popup."""
    frames, height, texture = atlas({"particle_heal": (16, 16, (120, 250, 140, 255))}, 64)
    write_atlas(root, "packs/features/periodic_event_popups", "periodic_event_popups", frames, 64, height, texture)


def league_lock_pixel(x, y):
    # The lock stands in the gap between the bonus percentages and the case.
    if 86 <= x < 114 and 219 <= y < 247:
        return (150, 150, 160, 255)
    return (35, 40, 55, 255) if y < 80 else (0, 0, 0, 110)


def league_ribbon_pixel(x, y):
    """A league card's ribbon: a band edged dark over its upper 48 rows, where
    the league's numeral stands above the image's middle, and clear below,
    where the card's own first line begins. Mid grey: tinted by the league's
    state it stays dark under the white numeral."""
    if y >= 48:
        return (0, 0, 0, 0)
    return (0, 0, 0, 255) if x in (0, 179) or y in (0, 47) else (110, 110, 110, 255)


def single_arena_images():
    """The single arena screens' atlas "packs/features/single_arena": the
    league cards' blur, gradient, ribbon, star, lock and the fifty league
    cases, the power bonus icons, the place cups, the arena markers, the
    multiplier cards' pieces, the arena's resource icons, the tournament's
    participant items, place badges, browse points, battle backs and result
    icons, and the players' avatars."""
    # Opaque, so the current card's glow lies around the card, not behind its texts.
    images = {"arena_league_item_blur": (200, 365, (30, 40, 60, 255)),
              "arena_league_item_gradient": (200, 365, (255, 255, 255, 20), False),
              "arena_league_ribbon": (180, 60, league_ribbon_pixel, False),
              "arena_ribbon_star": (16, 16, (255, 255, 255, 255), False),
              # A locked card's cover: an opaque plate over its points row, where the
              # headquarters requirement is written, a dim over the rest and the lock.
              "arena_league_item_lock": (200, 365, league_lock_pixel, False),
              "arena_icon_att_1": (56, 56, (220, 90, 60, 255)),
              "arena_icon_att_2": (56, 56, (80, 200, 110, 255)),
              # Pale under the places' dark numbers, the other cup dark under the
              # light blue one: a small number needs 4.5:1.
              "arena_icon_gold_cup": (40, 40, (255, 228, 130, 255)),
              "arena_icon_silver_cup": (40, 40, (200, 210, 220, 255)),
              "arena_icon_bronze_cup": (40, 40, (245, 185, 140, 255)),
              "arena_premium_marker": (24, 24, (255, 200, 60, 255)),
              "arena_common_marker": (24, 24, (170, 230, 255, 255)),
              "arena_multiplier_item_blur": (280, 470, (30, 40, 60, 200)),
              "arena_multiplier_item_gradient": (280, 470, (255, 255, 255, 40), False),
              "arena_multiplier_emblem_premium": (120, 120, (230, 170, 40, 255)),
              "arena_multiplier_emblem_common": (120, 120, (120, 170, 210, 255)),
              "arena_multiplier_banner_premium": (240, 56, (150, 90, 20, 255)),
              "arena_multiplier_banner_common": (240, 56, (40, 80, 120, 255)),
              "icon_single_arena_league_point": (64, 64, (250, 200, 60, 255)),
              "icon_single_arena_point": (64, 64, (120, 220, 250, 255)),
              "icon_common_single_arena_ticket": (64, 64, (150, 190, 220, 255)),
              "icon_gold_single_arena_ticket": (64, 64, (240, 190, 50, 255)),
              "arena_player_item_blur": (225, 125, (30, 40, 60, 200)),
              "arena_player_item_gradient": (225, 125, (255, 255, 255, 60), False),
              "arena_player_item_bg": (227, 127, (255, 255, 255, 120), False),
              "arena_icon_other_cup": (40, 40, (20, 50, 90, 255)),
              "arena_icon_skull": (40, 40, (255, 255, 255, 255), False),
              "arena_button_reward_icon": (40, 40, (250, 210, 70, 255)),
              "arena_point_green": (14, 14, (80, 220, 90, 255)),
              "arena_point_gray": (14, 14, (130, 130, 140, 255)),
              "battle_back_left": (420, 260, (60, 80, 60, 255)),
              "battle_back_right": (420, 260, (80, 60, 60, 255)),
              "mark_enemy": (24, 24, (240, 60, 60, 255)),
              "icon_wing": (120, 60, (255, 255, 255, 255), False)}
    for league in range(1, 51):
        images["arena_case_%02d" % league] = (120, 96, (90 + 3 * league, 120, 200 - 3 * league, 255))
    return images


def write_single_arena_atlas(root):
    frames, height, texture = atlas(single_arena_images(), 1024)
    write_atlas(root, "packs/features/single_arena", "single_arena", frames, 1024, height, texture)


def write_single_arena_search_atlas(root):
    """The single arena battle's atlas "packs/features/single_arena_search":
    the opponent search's radar, its sweep and points, and the shade behind
    the formation page's girl."""
    images = {"radar_screen": (220, 220, (40, 90, 60, 255)),
              "radar_wave": (64, 128, (120, 255, 150, 160), False),
              "radar_point": (12, 12, (200, 255, 200, 255), False),
              "arena_girl_fade": (64, 64, (0, 0, 0, 255), False)}
    frames, height, texture = atlas(images, 512)
    write_atlas(root, "packs/features/single_arena_search", "single_arena_search", frames, 512, height, texture)


def soft_shop_images():
    """The soft shop's atlas "packs/features/soft_shop": the slot card and
    its bottom strip, the discount corner and the compatible units' search
    icon."""
    white = (255, 255, 255, 255)
    return {"soft_shop_item": (140, 175, white),
            "soft_shop_bottom_part": (140, 40, (30, 30, 30, 255)),
            "shop_benefit_corner": (120, 120, (200, 40, 40, 255)),
            "button_icon_search": (40, 40, (250, 250, 250, 255))}


def write_soft_shop_atlas(root):
    frames, height, texture = atlas(soft_shop_images(), 512)
    write_atlas(root, "packs/features/soft_shop", "soft_shop", frames, 512, height, texture)


def activity_event_images():
    """The activity event popups' atlas "packs/features/activity_event": tab
    buttons, points and level plates, chest glows and rays, the task and pass
    card art, the reward road's column gradients and markers, the rating row,
    the free track's and the general passes' pictures in English and the tab
    row's panel."""
    images = {}
    for side in ("left", "center", "right"):
        images["activity_event_tab_%s_enabled" % side] = (156, 48, (180, 100, 20, 255))
        images["activity_event_tab_%s_disabled" % side] = (156, 48, (90, 90, 110, 255))
    images["activity_event_big_tab_enabled"] = (210, 64, (180, 100, 20, 255))
    images["activity_event_big_tab_disabled"] = (210, 64, (90, 90, 110, 255))
    images["activity_event_big_tab_back"] = (214, 68, (40, 40, 50, 255))
    images["activity_event_points"] = (40, 40, (250, 210, 70, 255))
    # Dim, so the additive glows add up visibly rather than to white.
    images["activity_event_glow"] = (64, 64, (70, 50, 20, 255), False)
    images["activity_event_rays"] = (128, 128, (255, 230, 150, 255), False)
    images["activity_event_safe_icon"] = (56, 56, (120, 200, 250, 255))
    images["activity_event_safe_image"] = (160, 140, (90, 170, 230, 255))
    # Grey: the tint the rows give it stays dark under their white and yellow texts.
    images["activity_event_task_gradient"] = (563, 97, (100, 100, 100, 255), False)
    # The shop cards and rating rows are tinted by rarity and place: grey, so
    # the tint stays dark under their white and coloured texts.
    images["activity_event_shop_item"] = (190, 290, (90, 90, 90, 255))
    images["activity_event_shop_info"] = (28, 28, (200, 200, 255, 255))
    # A dark haze under a card, which shows through the plain pass's
    # see-through card, and a fade out from the edge it is anchored to: the
    # white title of that card reads over both.
    images["activity_event_pass_item_blur"] = (280, 200, (20, 20, 30, 170), False)
    images["activity_event_pass_item_gradient"] = (280, 200, lambda px, py: (255, 255, 255, 50 - py // 4), False)
    # A strip across the middle that holds the sale's two texts: the card's
    # second title line shows through above it.
    images["activity_event_banner_offer"] = (120, 120, lambda px, py: (210, 40, 40, 255) if 32 <= py < 80
                                             else (0, 0, 0, 0), False)
    # Dark enough that the white level number and the small caption read on it.
    images["activity_event_level_bg_enabled"] = (96, 96, (140, 85, 10, 255))
    images["activity_event_level_bg_disabled"] = (96, 96, (120, 120, 130, 255))
    # Just holds the level plate at (0, 4) and the label under it: the pass
    # card's crossed-out former price below the badges stays clear.
    images["activity_event_level_bg_back"] = (104, 104, (60, 50, 50, 255))
    images["activity_event_rating_item"] = (600, 80, (90, 90, 90, 255))
    images["activity_event_item_wide_gradient"] = (160, 96, (255, 255, 255, 160), False)
    images["activity_event_item_tight_gradient"] = (134, 96, (255, 255, 255, 160), False)
    images["activity_event_reward_marker"] = (64, 64, (230, 80, 40, 255))
    for index in range(4):
        images["activity_event_shop_icon_%d" % index] = (96, 96, (80 + 40 * index, 150, 200 - 30 * index, 255))
    images["activity_event_general_pass_0_eng"] = (200, 160, (110, 170, 230, 255))
    for level in (1, 2, 3):
        images["activity_event_general_pass_%d_eng" % level] = (200, 160, (150 + 30 * level, 100, 220 - 40 * level, 255))
    images.update(nine_slice("header_tabs_panel_%s", 16, (40, 45, 60, 255), (30, 35, 50, 255)))
    return images


def write_activity_event_atlas(root):
    frames, height, texture = atlas(activity_event_images(), 1024)
    write_atlas(root, "packs/features/activity_event", "activity_event", frames, 1024, height, texture)


def rating_arena_images():
    """The rating arena window's atlas "packs/features/rating_arena": the ten
    league group icons and five division marks, the tab icons, the place
    background, result ribbons, the eye and the army backing, the global tab
    icons, the league point and alliance icons, the other players' avatars
    with their frames and level plate, the ratings and leagues tabs' rows,
    buttons and badges, and the battle result block's stars and arrows."""
    images = {}
    groups = ("crude", "common", "rare", "epic", "legendary", "heroic", "ascended", "gold", "platinum", "diamond")
    for index, group in enumerate(groups):
        images["rating_arena_league_" + group] = (120, 120, (90 + 15 * index, 140, 210 - 14 * index, 255))
    for division in range(1, 6):
        images["rating_arena_league_%d" % division] = (48, 24, (250, 230, 150, 255))
    for tab in ("attack", "ratings", "defence", "history", "leagues"):
        images["ratings_arena_tab_icon_" + tab] = (48, 48, (220, 220, 220, 255))
    # A small dark plate: the choice popup sets it below the avatar with the
    # premium badge 49 to its side; this size covers neither.
    images["arena_player_place_bg"] = (44, 44, (40, 40, 50, 255))
    # Dark enough for the white result text on it, and low enough to leave
    # the time below it on the row's ground.
    images["arena_ribbon_gold"] = (220, 36, (170, 110, 20, 255))
    images["arena_ribbon_red"] = (220, 36, (200, 50, 40, 255))
    images["ratings_arena_eye"] = (28, 20, (200, 220, 255, 255))
    images["ratings_arena_army_back"] = (660, 380, (40, 50, 60, 255))
    images["badge_rating_arena_first_place"] = (100, 100, (240, 200, 60, 255))
    images["alliance_icon_wars"] = (100, 100, (200, 80, 60, 255))
    images["alliance_icon_members"] = (48, 48, (160, 200, 240, 255))
    images["alliance_icon_power"] = (40, 40, (230, 90, 60, 255))
    images["alliance_icon_warpoints"] = (40, 40, (240, 190, 80, 255))
    images["alliance_icon_wins"] = (40, 40, (250, 220, 110, 255))
    images["icon_rating_arena_league_point"] = (40, 40, (120, 220, 255, 255))
    images["icon_rating_arena_attack_token"] = (40, 40, (230, 120, 60, 255))
    # The window's backdrop behind its blur.
    images["background_light"] = (64, 64, (60, 70, 80, 255))
    images["player_icon_power"] = (32, 32, (230, 90, 60, 255))
    for avatar in range(16):
        images["icon_avatar_%02d" % avatar] = (80, 80, (80 + 11 * avatar, 120, 200 - 9 * avatar, 255))
    # Dark, as the level plate the frame's edge crosses: the level reads on both.
    images["avatar_frame_default"] = (88, 88, ring((70, 70, 85, 255), 88, 6), False)
    images["avatar_frame_gold"] = (88, 88, ring((150, 110, 20, 255), 88, 6), False)
    images["player_level_bg"] = (36, 24, (30, 30, 40, 255))
    # The ratings and leagues tabs: the tinted top rows, the banner's
    # nuggets, the expand buttons and the achievement badges. A top row's
    # tint is faint enough that the own row's green under it stays dark for
    # its white texts.
    images["ratings_arena_row"] = (64, 64, (255, 255, 255, 80), False)
    images["ratings_arena_gold_niggets_1"] = (60, 34, (250, 210, 70, 255))
    images["ratings_arena_gold_niggets_2"] = (60, 34, (240, 190, 60, 255))
    images["ratings_arena_btn_down"] = (44, 44, (90, 160, 220, 255))
    images["ratings_arena_btn_up"] = (44, 44, (120, 220, 140, 255))
    for badge in ("badge_campaign_diff_1", "badge_campaign_diff_2", "rating_arena_first_place_badge",
                  "badge_ascended_plus_5_units"):
        images["icon_" + badge] = (96, 96, (220, 180, 90, 255))
    # The battle result block; the defence arrangement's instructor stands on
    # the single arena's shade ("arena_girl_fade").
    images["debriefing_star"] = (28, 28, (255, 255, 255, 255))
    images["arrow_place"] = (36, 24, (230, 230, 230, 255))
    images["upgrade_arrow_red"] = (24, 28, (230, 60, 50, 255))
    return images


def alliances_images():
    """The alliance screens' atlas "packs/features/alliances": the edit mark
    beside the fields a leader changes, the info popup's rating panel,
    online circle, rank banners and rating stars."""
    images = {"player_edit_name_btn_2": (32, 32, (255, 255, 255, 255))}
    # Dark under the rating panel's pale title and values.
    images["alliance_panel_arena"] = (320, 110, (62, 52, 38, 255))
    images["alliance_circle"] = (14, 14, (255, 255, 255, 255))
    images["alliance_star"] = (20, 20, (255, 255, 255, 255))
    for rank, color in ((1, (230, 180, 60, 255)), (2, (180, 180, 200, 255)), (3, (150, 110, 80, 255))):
        images["alliance_banner_rank_%d" % rank] = (40, 52, color)
    return images


def write_alliances_atlas(root):
    frames, height, texture = atlas(alliances_images(), 512)
    write_atlas(root, "packs/features/alliances", "alliances", frames, 512, height, texture)


def write_rating_arena_atlas(root):
    frames, height, texture = atlas(rating_arena_images(), 1024)
    write_atlas(root, "packs/features/rating_arena", "rating_arena", frames, 1024, height, texture)


def player_info_images():
    """The profile screens' atlas "packs/features/player_profile": the avatars
    the rating arena's atlas does not hold, the empty avatar and the
    chooser's marker, the badges with their number plate (the commanders'
    atlas holds the fallback badge), the on/off switch,
    the alliance panel of a profile and the name editor's pencil."""
    images = {}
    for avatar in range(16, 28):
        images["icon_avatar_%02d" % avatar] = (80, 80, (80 + 11 * (avatar - 16), 200 - 9 * (avatar - 16), 120, 255))
    images["icon_avatar_empty_tops"] = (80, 80, (90, 90, 100, 255))
    images["icon_avatar_selector"] = (96, 96, (250, 220, 90, 255), False)
    for badge in ("ascended_plus_5_units", "ascended_plus_5_commanders", "login_days_in_row"):
        images["badge_" + badge] = (90, 90, (200, 140 + len(badge), 90, 255))
    for difficulty in range(1, 6):
        images["badge_campaign_diff_%d" % difficulty] = (90, 90, (120 + 25 * difficulty, 170, 110, 255))
    images["badge_numbers_bkg"] = (40, 24, (40, 40, 50, 255))
    images["switch_rect_bg_406x111"] = (203, 56, (70, 60, 50, 255))
    images["alliance_profile_panel"] = (420, 110, (70, 80, 100, 255))
    images["player_edit_name_btn"] = (23, 24, (240, 230, 200, 255))
    return images


def write_player_info_atlas(root):
    frames, height, texture = atlas(player_info_images(), 1024)
    write_atlas(root, "packs/features/player_profile", "player_profile", frames, 1024, height, texture)
    frames, height, texture = atlas(profile_portraits_images(), 1024)
    write_atlas(root, "packs/features/player_profile", "profile_portraits", frames, 1024, height, texture)


def profile_portraits_images():
    """Another player's squad on a profile: the half-size card portrait of
    every commander kind that no other atlas draws."""
    import gen_bundle_configs
    drawn = set(commanders_images()) | set(battle_popups_images()) | set(units_inventory_images())
    images = {}
    for index, key in enumerate(gen_bundle_configs.commander_names()):
        name = "icon_card_%s_05x" % key
        if name not in drawn:
            images[name] = (120, 179, (100 + 3 * index, 90 + 2 * index, 150 - 2 * index, 255))
    return images


def player_popups_images():
    """The player's own popups' atlas "packs/features/player_popups": the
    avatar buttons of the main menu's block and the profile tab, the
    level-up medal, the push reminder's picture, the settings tab's button
    icons and the invite-friends tab's slots and link icons."""
    # The block's button lies over the avatar: half transparent, so the avatar shows.
    images = {"avatar_settings_btn": (50, 50, (240, 220, 150, 90)),
              "avatar_change_btn": (32, 32, (120, 200, 240, 255)),
              "icon_profile_medal": (180, 180, (230, 180, 60, 255)),
              "push_remainder": (260, 260, (90, 150, 220, 255)),
              "icon_game_center": (40, 40, (120, 220, 130, 255)),
              "icon_language": (40, 40, (110, 160, 240, 255)),
              "profile_button_support": (40, 40, (240, 170, 90, 255)),
              "profile_button_refund": (40, 40, (200, 120, 220, 255)),
              "invite_friends_icon_copy": (40, 40, (230, 230, 230, 255)),
              "invite_friends_icon_share": (40, 40, (150, 230, 200, 255)),
              "icon_avatar_empty": (80, 80, (110, 110, 120, 255))}
    for slot in range(1, 4):
        images["invite_friends_image_%d" % slot] = (290, 330, (70 + 30 * slot, 90, 140 - 20 * slot, 255))
    return images


def write_player_popups_atlas(root):
    frames, height, texture = atlas(player_popups_images(), 1024)
    write_atlas(root, "packs/features/player_popups", "player_popups", frames, 1024, height, texture)


TOP_KINDS = ("campaign_progress", "second_campaign_progress", "total_units_power", "america_units_power",
             "united_kingdom_units_power", "ussr_units_power", "germany_units_power", "war_base_power",
             "infantry_power", "tanks_power", "artillery_power", "equipment_power", "best_unit_power",
             "all_friends_power", "total_commanders_power", "america_commanders_power",
             "united_kingdom_commanders_power", "ussr_commanders_power", "germany_commanders_power")


def tops_images():
    """The leaderboards' atlas "packs/features/tops": a kind icon each, the
    tab faces, the score and place marks, the podium's wreath and the
    leader's badge, the own row's arrows, the pinned rows' panels, and the
    milestone rows' winner and lock icons."""
    images = {}
    for index, kind in enumerate(TOP_KINDS):
        images["icon_top_" + kind] = (40, 40, (70 + 9 * index, 160 - 4 * index, 90 + 7 * index, 255))
    # Light enough for a tab's dark name to read on it.
    images["button_tab_hor_top_off"] = (225, 70, (195, 165, 125, 255))
    images["button_tab_hor_top_on"] = (225, 70, (220, 180, 120, 255))
    images["icon_score"] = (32, 32, (240, 200, 70, 255))
    images["icon_text_star_white"] = (14, 14, (255, 255, 255, 255))
    images["tops_badge"] = (60, 40, (200, 60, 50, 255))
    images["wreath"] = (200, 200, (255, 255, 255, 200), False)
    images["wreath_bkg"] = (180, 180, (255, 255, 255, 255), False)
    images["icon_arrow_up"] = (20, 24, (60, 200, 60, 255))
    images["icon_arrow_down"] = (20, 24, (200, 60, 60, 255))
    # Paper-light: the own row's place prints dark on them.
    images["panel_top"] = (668, 72, (225, 212, 180, 255))
    images["panel_bottom"] = (668, 88, (225, 212, 180, 255))
    # Low, so they pack after the others and move none; the winner icon is a
    # button, tall enough to touch.
    images["icon_winner"] = (32, 24, (230, 170, 40, 255))
    images["icon_tops_lock"] = (10, 12, (120, 110, 100, 255))
    return images


def mail_images():
    """The mailbox's atlas "packs/features/mail": the closed and open
    envelopes of the rows and the season winner's badge."""
    return {
        "mail_close": (56, 44, (200, 150, 60, 255)),
        "mail_open": (56, 44, (150, 140, 120, 255)),
        "icon_rating_arena_first_place_badge_big": (160, 160, (230, 190, 60, 255)),
    }


def write_mail_atlas(root):
    frames, height, texture = atlas(mail_images(), 256)
    write_atlas(root, "packs/features/mail", "mail", frames, 256, height, texture)


def write_tops_atlas(root):
    frames, height, texture = atlas(tops_images(), 1024)
    write_atlas(root, "packs/features/tops", "tops", frames, 1024, height, texture)


def tournaments_images():
    """The tournament screens' atlas "packs/features/tournaments": the result
    icons, the ratings cup, the points and own-row badges and the marker's
    arrow; the pass panel and wings are the faction campaign screens', the
    girl the war base popups' and the empty prize card economy's."""
    return {"result_icon_win": (160, 160, (230, 180, 60, 255)),
            "result_icon_lose": (160, 160, (140, 60, 50, 255)),
            "icon_ratings": (64, 64, (240, 200, 80, 255)),
            "button_icon_back": (48, 48, (255, 255, 255, 255), False),
            "tournament_beginner_points": (48, 48, (255, 220, 70, 255)),
            "player_badge": (40, 40, (90, 200, 110, 255))}


def write_tournaments_atlas(root):
    frames, height, texture = atlas(tournaments_images(), 512)
    write_atlas(root, "packs/features/tournaments", "tournaments", frames, 512, height, texture)


def write_upgrade_popups_atlas(root):
    frames, height, texture = atlas(upgrade_popups_images(), 256)
    write_atlas(root, "packs/features/upgrade_popups", "upgrade_popups", frames, 256, height, texture)


def units_info_images():
    """The unit info popups' atlas "packs/features/units_info": the battle
    ratings' frame with its corners and edges, the slots' tinted frames and
    icons, the ability level badge, the fire tab's icon, and the icons of the
    auras and the bomber the test units carry."""
    white = (255, 255, 255, 255)
    images = {}
    for aura in ("aura_add_dps", "aura_dec_dodge", "aura_add_armor"):
        images["icon_%s_05x" % aura] = (40, 40, (90, 170, 220, 255))
    images["icon_ability_bomber_05x"] = (40, 40, (200, 120, 90, 255))
    for icon in ("medal", "plus", "defense", "attack"):
        images["slot_icon_%s" % icon] = (85, 85, white, False)
    images["pentagram_frame"] = (313, 297, (60, 70, 60, 255))
    images["pentagram_circle"] = (20, 20, white, False)
    images["pentagram_line"] = (16, 23, white, False)
    images["ability_level_bkg"] = (36, 24, (40, 40, 40, 255))
    images["button_icon_trash"] = (48, 48, (240, 240, 240, 255))
    return images


def write_units_info_atlas(root):
    frames, height, texture = atlas(units_info_images(), 512)
    write_atlas(root, "packs/features/units_info", "units_info", frames, 512, height, texture)


def units_level_up_images():
    """The unit level-up bar's atlas "packs/features/units_level_up": the war
    base's icon of the row that names the base level a level needs, and the
    icon of the ability the tests raise."""
    return {"player_icon_power_base": (40, 40, (210, 160, 60, 255)),
            "icon_ability_mines_deployment_05x": (40, 40, (150, 110, 80, 255))}


def write_units_level_up_atlas(root):
    frames, height, texture = atlas(units_level_up_images(), 64)
    write_atlas(root, "packs/features/units_level_up", "units_level_up", frames, 64, height, texture)


def units_promote_images():
    """The promote popup's atlas "packs/features/units_promote": the lines
    from the master card to its donors and the card markers. A candidate's
    marker frames its card, whose level and name show through."""
    return {"academy_lines": (200, 40, (215, 196, 163, 255)),
            "academy_marker_master": (24, 24, (240, 200, 40, 255)),
            "academy_marker_variant": (100, 140, ring((120, 200, 90, 255), 100, 5, 140), False)}


def write_units_promote_atlas(root):
    frames, height, texture = atlas(units_promote_images(), 256)
    write_atlas(root, "packs/features/units_promote", "units_promote", frames, 256, height, texture)


def units_gains_images():
    """The gain cards' atlas "packs/features/units_gains": the icon's
    background, the badge of a gain for all units and the attribute icons,
    white where the card tints them."""
    images = {"gain_bkg_icon": (80, 80, (255, 255, 255, 255)),
              "badge_unit_all": (48, 48, (90, 90, 90, 255))}
    for index, attribute in enumerate(AURA_ATTRIBUTES):
        images["icon_attribute_%s" % attribute] = (64, 64, (60 + 6 * index, 120, 200 - 5 * index, 255))
    return images


def write_units_gains_atlas(root):
    frames, height, texture = atlas(units_gains_images(), 512)
    write_atlas(root, "packs/features/units_gains", "units_gains", frames, 512, height, texture)


# The unit presentation's backdrop and portraits, for the kinds the tests
# show, and the squad preview's soldier figures, for every kind: another
# player's squad may show any.
UNIT_PREVIEW_ART = ["t_34", "kv_1", "maus", "panther", "stg_44_soldiers", "m4_sherman", "machine_gunners",
                    "ussr_infantry", "panzer_iv"]


def units_presentation_images():
    images = {}
    for index, key in enumerate(UNIT_PREVIEW_ART):
        colour = (70 + 20 * index, 120, 160 - 15 * index, 255)
        images["preview_%s" % key] = (24, 32, colour)
        images["unit_presentation_%s" % key] = (260, 300, colour)
    for index, (key, _, _, _) in enumerate(UNIT_KINDS):
        images.setdefault("preview_%s" % key, (24, 32, (90, 110 + index % 8 * 10, 140, 255)))
    # One backdrop in three parts, borderless and of one colour: the
    # pentagram's labels lie across the joins, and the unit's name over the
    # popup's presentation lies on its top.
    for part, width in (("center", 420), ("left", 120), ("right", 120)):
        images["unit_presentation_back_" + part] = (width, 500, (60, 50, 40, 255), False)
    return images


def write_units_presentation_atlas(root):
    frames, height, texture = atlas(units_presentation_images(), 1024)
    write_atlas(root, "packs/features/units_presentation", "units_presentation", frames, 1024, height, texture)


# The main campaign's screens: the world map's six tiles (each a flat
# texture of its own), the countries' territory pictures, the pins, icons and
# arrows, the slides menu's lock, and the tutorial and France country maps
# in four tiles each; the sounds the page and the map play.
CAMPAIGN_COUNTRIES = ["tutorial_1", "tutorial_2", "france", "tunisia", "sicily", "italy", "belgium", "netherlands",
                      "norway", "denmark", "germany", "austria", "yugoslavia", "albania", "greece", "bulgaria",
                      "romania", "hungary", "czechoslovakia", "poland", "estonia", "latvia", "lithuania", "belarus",
                      "ukraine", "ussr", "caucasus", "turkey", "mesopotamia", "egypt", "saudi_arabia", "iran",
                      "turan_lowland", "kazakhstan", "mongolia", "western_china", "india", "myanmar", "indo_china",
                      "eastern_china", "korea", "japan", "taiwan", "philippines", "malaysia", "indonesia",
                      "new_guinea", "australia"]
CAMPAIGN_MAP_COUNTRIES = ["tutorial_1", "tutorial_2", "france"]
# A country's three campaign slides, one under the other in an atlas of the
# country's region pack.
SLIDE_SIZE = (320, 200)
SLIDES_TEXTURE = (512, 1024)


def slide_frames(country):
    width, height = SLIDE_SIZE
    return {"slide_%s_%02d" % (country, slide): (0, height * (slide - 1), width, height) for slide in (1, 2, 3)}


CONTENT_ATLASES.update({"slides_" + country: ("packs/region_" + country, slide_frames(country))
                        for country in CAMPAIGN_COUNTRIES})


def slides_png(index):
    """The slides of the index-th country: a sky over a field, framed in
    black, each slide's sky and field a shade lighter than the one before."""
    width, height = SLIDES_TEXTURE
    slide_width, slide_height = SLIDE_SIZE
    black, clear = bytes((0, 0, 0, 255)), bytes(4)
    rows = []
    for y in range(height):
        slide, inside = divmod(y, slide_height)
        if slide >= 3:
            rows.append(clear * width)
            continue
        sky = bytes((90 + 3 * index, 130 + 30 * slide, 190 - 2 * index, 255))
        field = bytes((70 + 20 * slide, 110 - index, 50 + 2 * index, 255))
        inner = black if inside in (0, slide_height - 1) else sky if inside < slide_height * 3 // 5 else field
        rows.append(black + inner * (slide_width - 2) + black + clear * (width - slide_width))
    return encode_png(width, height, rows)
EVENTS["Campaign"] = ["Campaign_Chapter_Complete", "Campaign_Pin_Update", "Amb_Campaign_Loop", "Open_Campaign",
                      "Open_Inbox"]


def slides_mask_frame(width, height, border):
    """A dark frame `border` wide round a clear inside."""
    def pixel(px, py):
        inside = border <= px < width - border and border <= py < height - border
        return (0, 0, 0, 0) if inside else (30, 30, 30, 255)
    return pixel


def campaign_ui_images():
    white = (255, 255, 255, 255)
    images = {}
    # Dark territories: the names over them are white. Each is wide enough
    # for its name across its middle, at the current country's size too;
    # France's, which the two tutorial countries share, holds the names of
    # all three, as wide and tall as an imageless country's element.
    for index, country in enumerate(CAMPAIGN_COUNTRIES[2:]):
        colour = (40 + 2 * index, 100 - index, 60 + index, 255)
        if country == "ussr":
            images["campaign_ussr_01"] = (140, 140, colour)
            images["campaign_ussr_02"] = (110, 140, shaded(colour, 20))
        elif country == "france":
            images["campaign_france"] = (211, 302, colour)
        else:
            images["campaign_" + country] = (140, 140, colour)
    images["campaign_mission_pin"] = (40, 40, (220, 60, 40, 255))
    images["campaign_waves"] = (80, 40, (250, 250, 200, 255), False)
    images["campaign_icon_complete"] = (60, 80, (60, 170, 60, 255))
    images["campaign_icon_shadow"] = (60, 20, (0, 0, 0, 120), False)
    images["campaign_flag"] = (30, 40, (40, 90, 200, 255))
    images["campaign_icon_active"] = (60, 80, (240, 200, 40, 255))
    images["campaign_arrow_big"] = (120, 40, white)
    images["campaign_arrow_small"] = (80, 30, white)
    images["slide_icon_lock"] = (40, 48, (150, 150, 150, 255))
    images["button_icon_next"] = (32, 32, (230, 230, 230, 255))
    images["button_icon_slides"] = (40, 40, (230, 230, 230, 255))
    # The slides' backdrop and tap hint; their mask has an atlas of its own.
    images["slides_bg_color"] = (16, 16, (20, 20, 30, 255))
    images["slide_hand"] = (40, 40, (240, 220, 200, 255))
    for index, country in enumerate(CAMPAIGN_COUNTRIES):
        images["countries/icon_slide_" + country] = (48, 48, (120 + 2 * index, 90, 160 - 2 * index, 255))
    return images


def write_campaign_ui(root):
    folder = "packs/features/campaign_ui"
    for number in range(1, 7):
        name = "campaign_global_map_%02d" % number
        colour = (40 + 10 * number, 80 + 6 * number, 130 - 8 * number, 255)
        write_atlas(root, folder, name, {name: (0, 0, 500, 500)}, 512, 512, flat_png(512, 512, colour))
    frames, height, texture = atlas(campaign_ui_images(), 512)
    write_atlas(root, folder, "campaign_ui", frames, 512, height, texture)
    # The slides' mask, drawn at twice its size over the slide, fills the
    # 1024 x 768 screen: a thin dark frame whose inside lets the slide
    # through, the tap hint in its corner.
    frames, height, texture = atlas({"slides_mask": (512, 384, slides_mask_frame(512, 384, 8), False)}, 512)
    write_atlas(root, folder, "campaign_slides", frames, 512, height, texture)
    # A country's map, three tiles by two, is as tall as the screen and wider,
    # so that it scrolls across and its missions' labels fit. The tiles, drawn
    # at their size edge to edge, need no gutters.
    images = {}
    for index, country in enumerate(CAMPAIGN_MAP_COUNTRIES):
        for tile in range(6):
            images["map_%s_%d" % (country, tile)] = (384, 384, (60 + 30 * index, 110 + 15 * tile, 70, 255))
    frames, height, texture = atlas(images, 1024, gutters=False)
    write_atlas(root, folder, "campaign_maps", frames, 1024, height, texture)



# The faction campaign's screens: the reinforcements button's icon, the four
# factions' cards, the opponents' level and power icons, the row highlight,
# the fuel can and the chevron.
CAMPAIGN_FACTION_FACTIONS = ["ussr", "america", "united_kingdom", "germany"]


def campaign_faction_images():
    # The size of the slides button's icon beside it, above both buttons' captions.
    images = {"campaign_faction_button_reinf_icon": (40, 40, (230, 210, 160, 255)),
              "campaign_faction_level_icon": (40, 40, (200, 170, 90, 255)),
              "campaign_faction_power_icon": (40, 40, (200, 90, 70, 255)),
              "campaign_faction_item_gradient": (600, 80, (255, 255, 255, 160), False),
              "icon_fuel_can": (40, 40, (200, 60, 50, 255))}
    # A faction's banner: its card on the faction campaign's page, between
    # its name above and its countdown below, and the head of its operations
    # in the slides list, above its name.
    for index, faction in enumerate(CAMPAIGN_FACTION_FACTIONS):
        images["campaign_faction_item_" + faction] = (400, 80, (70 + 40 * index, 110, 170 - 30 * index, 255))
    return images


def write_campaign_faction(root):
    frames, height, texture = atlas(campaign_faction_images(), 1024)
    write_atlas(root, "packs/features/campaign_faction", "campaign_faction", frames, 1024, height, texture)
# The faction campaign's further popups: the contract's panel and title wing,
# the fuel-can shop's item gradient, the slides' background and lock, one
# operation's slide pictures and the operations' list pictures.
CAMPAIGN_FACTION_OPERATIONS = ["elninskaya", "stalingrad", "kurskaya", "bagration", "vislo_oderskaya", "weiss",
                               "weser", "belgian", "massacre", "mercury", "torch", "husky", "omaha_beach",
                               "dragoon", "veritable", "compass", "crusader", "lightfoot", "epsom", "plunder"]


def campaign_faction_screens_images():
    images = {"tournament_pass_panel": (600, 420, (70, 60, 50, 255)),
              "wing": (60, 24, (255, 255, 255, 255), False),
              "campaign_faction_shop_gradient": (174, 120, (255, 255, 255, 140), False),
              "icon_lock_big": (64, 64, (200, 190, 170, 255)),
              # The slides' paper, drawn at twice its size under the dark texts.
              "slides_bg": (512, 384, (236, 226, 200, 255))}
    for n in range(2, 13):
        if n != 9:
            images["kurskaya_image_%d" % n] = (96, 64, (100 + 10 * n, 90, 70, 255))
    for index, operation in enumerate(CAMPAIGN_FACTION_OPERATIONS):
        images["cf_slides_" + operation] = (80, 60, (90 + 7 * index, 80, 150 - 5 * index, 255))
    return images


def write_campaign_faction_screens(root):
    frames, height, texture = atlas(campaign_faction_screens_images(), 1024)
    write_atlas(root, "packs/features/campaign_faction_screens", "campaign_faction_screens", frames, 1024, height,
                texture)


# The second campaign's mission pictures, one per country of its chain.
CAMPAIGN_SECOND_COUNTRIES = ["france", "tunisia", "sicily", "italy", "belgium", "netherlands", "norway", "denmark",
                             "germany", "austria", "yugoslavia", "albania"]


def write_campaign_second(root):
    images = {"campaign_second_item_" + country: (160, 150, (80 + 10 * index, 120, 160 - 8 * index, 255))
              for index, country in enumerate(CAMPAIGN_SECOND_COUNTRIES)}
    frames, height, texture = atlas(images, 1024)
    write_atlas(root, "packs/features/campaign_second", "campaign_second", frames, 1024, height, texture)


# The downloadable content packs, as zips under the fixtures' "content"
# folder for tests to put where downloads land:
# - the historical reference packs "iri_<kind>", one string table per
#   language, in the strings files' format (a "\\n" in a value is a line
#   break): a few subjects written out, and every other unit, medal,
#   commander and scientist of the game with the facts and a paragraph its
#   kind tells, but the light utility car, whose table gives its weight
#   alone; the reference images of every subject are in the bundle's atlas
#   "iri", the tank T-34's at a size above and one below the largest the
#   content shows, the others' parts of one plain picture;
# - "campaign": each country's mission coordinates "coord_<c>" and spy
#   coordinates "spies_coord_<c>", along rows of the country map, the spies'
#   between the missions' so that no spy stands on a mission's banner (the
#   second tutorial country has places for three spies only, fewer than a
#   wave);
# - "region_<c>": the country's three slide texts in English and German and
#   the slides' pictures "slide_<c>_01".."03"; the openings' two countries
#   tell in English the story their lessons tell;
# - "common_optional": the optional common assets (in a deployment, fonts of
#   other scripts); the placeholder bundle needs none, so it holds a note.
# The historical slides of one military operation: a date, eleven short
# texts and one of 2,000 characters with a space every few words.
IRI_SLIDES_ROWS = ([("KURSKAYA_DATE", "July 1943")] +
                   [("KURSKAYA_TEXT_%d" % n, "Slide %d of the battle." % n) for n in range(1, 13) if n != 2] +
                   [("KURSKAYA_TEXT_2", ("word%03d " % 0 + "".join("w%03d " % i for i in range(1, 400)))[:2000])])

# The English slides of the tutorial's countries, one a slide, as the lessons
# go: the boot camp's first battles, its arms and the boss who holds its last
# position; then the final training's harder battles and the way on to France.
OPENING_SLIDES = {
    "tutorial_1": [
        "Boot camp. The enemy stands at the gates of our training ground, and the recruits go into their "
        "first battle.",
        "Tanks break the enemy's infantry, the guns strike from behind our lines, and the bombers come at "
        "the commander's order.",
        "Position after position falls, until the enemy's strongest commander alone holds the road out of "
        "the camp."],
    "tutorial_2": [
        "Final training. The boot camp is ours, and the front moves on to where the enemy waits with "
        "stronger squads.",
        "Raise your units' levels and fill every slot of the squad: the battles here are harder than the "
        "drills.",
        "Beat the commander who holds this ground, and the road to France lies open."],
}

IRI_TABLES = {
    ("iri_slides", "strings_eng"): IRI_SLIDES_ROWS,
    ("iri_tank", "tank_eng"): [
        ("T_34_NAME", "T-34"), ("T_34_WEIGHT", "26.5 t"), ("T_34_CREW", "4"), ("T_34_WEAPON", "76 mm gun"),
        ("T_34_ARMOR", "45 mm"),
        ("T_34_SPEED", "54 km/h"), ("T_34_RANGE", "300 km"), ("T_34_YEARS", "1940-1958"), ("T_34_COUNT", "84000"),
        ("T_34_TEXT_1", "A medium tank.\r\\n\r\\nIt was built in great numbers."),
        ("T_34_TEXT_2", "It served on every front."),
        ("T_34_IMAGE_TEXT_1", "On the march"),
        ("WYLLIS_NAME", "Light utility car"), ("WYLLIS_WEIGHT", "1.1 t"), ("WYLLIS_TEXT_1", "A four-wheel drive car.")],
    ("iri_tank", "tank_ger"): [("T_34_NAME", "T-34 (Panzer)"), ("T_34_TEXT_1", "Ein mittlerer Panzer.")],
    ("iri_infantry", "infantry_eng"): [("ARMORED_TROOPS_NAME", "Armoured troops"),
                                       ("ARMORED_TROOPS_TEXT_1", "Infantry carried by armour.")],
    ("iri_artillery", "artillery_eng"): [("BISON_II_NAME", "Bison II"),
                                         ("BISON_II_TEXT_1", "A self-propelled gun.")],
    ("iri_commander", "commander_eng"): [("G_ZHUKOV_NAME", "G. Zhukov"), ("G_ZHUKOV_RANK", "Marshal"),
                                         ("G_ZHUKOV_TEXT_1", "A commander of fronts."),
                                         ("G_ZHUKOV_MEDALS", "Four times decorated.")],
    ("iri_scientists", "scientists_eng"): [("OSHEPKOV_NAME_YEARS", "P. Oshepkov (1908-1992)"),
                                           ("OSHEPKOV_TEXT_1", "An engineer of early radar.")],
    ("iri_medal", "medal_eng"): [("ARTA_ORDEN_DEF_1_DATE", "1942"),
                                 ("ARTA_ORDEN_DEF_1_TO_WHOM", "Gun crews"),
                                 ("ARTA_ORDEN_DEF_1_INFO", "An order for steadfast batteries."),
                                 ("ARTA_ORDEN_DEF_1_PERSONS_1", "Awarded to the crews of the line."),
                                 ("ARTA_ORDEN_DEF_1_IMAGE_TEXT_1", "The order")],
}
IRI_IMAGES = {"t_34_image_1": (0, 0, 600, 300), "t_34_image_2": (0, 300, 100, 50),
              "t_34_image_3": (100, 300, 200, 150)}
# What every other subject's reference tells, by its pack and table: each
# fact and paragraph suffix the game reads for its kind, with a plain value.
IRI_KIND_ROWS = {
    ("iri_infantry", "infantry_eng"): {"CONSTRUCTOR": "State arsenal", "YEARS": "1939-1945", "COUNT": "10000",
                                       "WEIGHT": "4 kg", "FIRE_RATE": "600 rounds a minute", "RANGE": "400 m",
                                       "TEXT_1": "Infantry of the war."},
    ("iri_tank", "tank_eng"): {"WEIGHT": "30 t", "CREW": "5", "WEAPON": "75 mm gun", "ARMOR": "50 mm",
                               "SPEED": "40 km/h", "RANGE": "200 km", "YEARS": "1940-1945", "COUNT": "1000",
                               "TEXT_1": "An armoured vehicle of the war."},
    ("iri_artillery", "artillery_eng"): {"WEIGHT": "3 t", "CREW": "6", "RANGE": "12 km",
                                         "FIRING_ANGLE": "45 degrees", "ARMOR_PIERCING": "80 mm",
                                         "AMMUNITION": "High explosive and armour-piercing shells",
                                         "YEARS": "1939", "COUNT": "2000", "TEXT_1": "A gun of the war."},
    ("iri_medal", "medal_eng"): {"DATE": "1943", "TO_WHOM": "Soldiers of the line", "INFO": "An award of the war."},
    ("iri_commander", "commander_eng"): {"ARMY_TYPE": "Ground forces", "RANK": "General",
                                         "BATTLES": "The battles of his front", "TEXT_1": "A commander of the war."},
    ("iri_scientists", "scientists_eng"): {"ACHIEVEMENTS": "Works for the front",
                                           "INVENTION": "An invention of the war",
                                           "TEXT_1": "A scientist of the war."},
}
# The reference images each kind shows, and the kinds that read another
# type's texts (as the reference library reads them).
IRI_IMAGE_COUNTS = {"iri_infantry": 3, "iri_tank": 3, "iri_artillery": 3, "iri_medal": 3, "iri_commander": 2,
                    "iri_scientists": 3}
IRI_TEXTS_TYPES = {"bmw_r75": "tank", "renault_chenillette": "tank", "wyllis": "tank", "m10": "artillery"}
# The subject whose facts the table leaves out, as a missing value shows.
IRI_LEFT_OUT = "wyllis"
IRI_PLAIN_IMAGES = ((0, 0, 600, 300), (0, 300, 100, 50), (100, 300, 200, 150))


def iri_subjects():
    """(pack and table, subject key, its name) of every subject the game
    can show a reference of."""
    import bundle_texts
    import string_keys
    names = string_keys.Names()
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sources", "CommonApi", "Units",
                           "Unit.h")) as f:
        types = dict(re.findall(r'X\(\w+, "(\w+)", (\w+), \w+\)', f.read()))
    subjects = []
    for unit in names.units:
        kind = IRI_TEXTS_TYPES.get(unit, types[unit].lower())
        # A kind of no unit type (a battle's structure) has no reference.
        if "iri_" + kind in IRI_IMAGE_COUNTS:
            name = bundle_texts.UNIT_NAMES.get(unit, bundle_texts.worded(unit))
            subjects.append((("iri_" + kind, kind + "_eng"), unit, name))
    subjects += [(("iri_medal", "medal_eng"), medal.lower(), None) for medal in names.medals]
    subjects += [(("iri_commander", "commander_eng"), name, bundle_texts.titled(name)) for name in names.commanders]
    subjects += [(("iri_scientists", "scientists_eng"), name, bundle_texts.titled(name)) for name in names.scientists]
    return subjects


def iri_tables_and_images():
    """The written tables completed with every subject's rows, and the
    images of every subject."""
    tables = {key: list(rows) for key, rows in IRI_TABLES.items()}
    images = dict(IRI_IMAGES)
    for table, key, name in iri_subjects():
        prefix = key.upper()
        rows = tables.setdefault(table, [])
        written = {row[0] for row in rows}
        if key != IRI_LEFT_OUT:
            given = dict(IRI_KIND_ROWS[table])
            if name and table[0] == "iri_scientists":
                given["NAME_YEARS"] = name + " (1900-1970)"
            elif name:
                given["NAME"] = name
            rows += [(prefix + "_" + suffix, value) for suffix, value in sorted(given.items())
                     if prefix + "_" + suffix not in written]
        for n in range(1, IRI_IMAGE_COUNTS[table[0]] + 1):
            images.setdefault("%s_image_%d" % (key, n), IRI_PLAIN_IMAGES[n - 1])
    return tables, images


CAMPAIGN_COORDS = 200
CAMPAIGN_SPY_COORDS = 12
CAMPAIGN_FEW_SPY_COORDS = {"tutorial_2": 3}


# Where a spy's row stands from the missions' row of its number.
CAMPAIGN_SPY_OFFSET = (20, 60)


def coords_plist(count, offset=(0, 0)):
    """Places on a country's map at twice their size from its middle: rows of
    twenty across its middle and upward of it, clear of the page's buttons
    along the screen's edges."""
    entries = "".join("\t\t<dict>\n\t\t\t<key>x</key>\n\t\t\t<integer>%d</integer>\n"
                      "\t\t\t<key>y</key>\n\t\t\t<integer>%d</integer>\n\t\t</dict>\n"
                      % (-400 + offset[0] + 40 * (entry % 20), -240 + offset[1] + 80 * (entry // 20))
                      for entry in range(count))
    return plist("<dict>\n\t<key>coords</key>\n\t<array>\n" + entries + "\t</array>\n</dict>\n")


def write_content_packs(root, fixtures):
    iri_tables, iri_images = iri_tables_and_images()
    write_atlas(root, "packs/features/iri", "iri", iri_images, 1024, 512, flat_png(1024, 512, (120, 110, 90, 255)))
    tables = {}
    for (pack, table), rows in sorted(iri_tables.items()):
        tables.setdefault(pack, []).append((table + ".txt", "".join("%s;%s\n" % row for row in rows).encode()))
    for pack, entries in tables.items():
        write_zip(fixtures, "content/%s.zip" % pack, entries)
    write_zip(fixtures, "content/campaign.zip",
              [(name % country + ".plist", coords_plist(count, offset)) for country in CAMPAIGN_COUNTRIES
               for name, count, offset in (
                   ("coord_%s", CAMPAIGN_COORDS, (0, 0)),
                   ("spies_coord_%s", CAMPAIGN_FEW_SPY_COORDS.get(country, CAMPAIGN_SPY_COORDS),
                    CAMPAIGN_SPY_OFFSET))])
    write_zip(fixtures, "content/common_optional.zip",
              [("common_optional.txt", b"The optional common assets: none in the placeholder bundle.\n")])
    for index, country in enumerate(CAMPAIGN_COUNTRIES):
        write_zip(fixtures, "content/region_%s.zip" % country, [
            ("slides_eng.txt", "".join("%s\n" % text for text in OPENING_SLIDES.get(
                country, ["%s slide %d" % (country, n) for n in (1, 2, 3)])).encode()),
            ("slides_ger.txt", "".join("%s Dia %d\n" % (country, n) for n in (1, 2, 3)).encode()),
            ("slides_%s.plist" % country, atlas_plist(slide_frames(country), *SLIDES_TEXTURE)),
            ("slides_%s.png" % country, slides_png(index))])


# The equipment put on a unit: one sound per unit type and slot, and the
# faction's bonus when the piece's faction is the unit's.
EVENTS["Equipment"] += (["Equipment_Equip_%s_%s" % (kind, slot) for kind in ("infantry", "tank", "artillery")
                         for slot in ("head", "body", "track")] + ["Equipment_Equip_Faction_Bonus"])


def equip_cards_images():
    """The equipment cards' atlas "packs/features/equip_cards": each piece's art
    at full and half size in a colour of its type and slot, the face-down card
    and its back, and the nations' emblems of the faction bonus rows."""
    images = {}
    # Like the resource cards, the art leaves a thin rim of its tier's background.
    for type_index, kind in enumerate(("infantry", "tank", "artillery")):
        for slot_index, slot in enumerate(("head", "body", "track", "weapon")):
            colour = (70 + 60 * type_index, 60 + 40 * slot_index, 200 - 50 * type_index, 255)
            images["icon_%s_%s_rare" % (kind, slot)] = (240, 240, colour)
            images["icon_%s_%s_rare_05x" % (kind, slot)] = (120, 120, colour)
    images["card_equip_shirt"] = (240, 358, (255, 255, 255, 255), False)
    images["icon_equip_card_back"] = (240, 358, (90, 70, 50, 255))
    for index, faction in enumerate(("ussr", "america", "united_kingdom", "germany")):
        images["icon_att_%s" % faction] = (40, 40, (200 - 30 * index, 70, 40 + 40 * index, 255))
    return images


def write_equip_cards_atlas(root):
    frames, height, texture = atlas(equip_cards_images(), 512)
    write_atlas(root, "packs/features/equip_cards", "equip_cards", frames, 512, height, texture)


# The units' and commanders' screens' sounds: the journal's opening, a lock
# toggled, promote's target chosen; the player's new level, the premium pass
# unlocked and an idle quest's squad sent.
EVENTS["UI"] += ["Open_Journal", "Unit_Lock", "Unit_Unlock", "Player_Levelup", "Premium_Battle_Pass_Unlock",
                 "Guerilla_Raid_Dispatch_Confirm"]
EVENTS["Promote"] += ["Promote_Target_Select"]


# The card and portrait families of every kind the game knows. The atlases
# above draw a few of each for their tests; the atlases below draw the rest,
# each family in an atlas of its own, so that no picture of the others moves.
def scientist_names():
    """The names of sources/CommonApi/Scientists/Scientist.cpp, in enum order."""
    import re
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sources", "CommonApi", "Scientists",
                        "Scientist.cpp")
    with open(path) as f:
        table = f.read().split("kNames[] = {", 1)[1].split("};", 1)[0]
    return re.findall(r'"(\w+)"', table)


SET_TIERS = ["common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus", "heroic",
             "heroic_plus", "ascended", "ascended_plus"]


def undrawn(images):
    """The images of no atlas written so far."""
    drawn = {frame for _, frames in list(BUNDLE_ATLASES.values()) + list(CONTENT_ATLASES.values())
             for frame in frames}
    return {name: image for name, image in images.items() if name not in drawn}


def card_portraits(keys, tint):
    """Each kind's card portrait at full and half size, in a shade of `tint`."""
    images = {}
    for index, key in enumerate(keys):
        colour = tuple(min(255, channel + 9 * index % 90) for channel in tint) + (255,)
        images["icon_card_%s" % key] = (240, 358, colour)
        images["icon_card_%s_05x" % key] = (120, 179, colour)
    return images


def write_family_atlas(root, name, images, width):
    frames, height, texture = atlas(undrawn(images), width)
    write_atlas(root, "packs/features/" + name, name, frames, width, height, texture)


def write_card_families(root):
    """The card portraits of every scientist, commander and unit kind, the
    unit presentation's portrait of every kind and the random equipment and
    medal sets' icons. Written after every other atlas."""
    import gen_bundle_configs
    write_family_atlas(root, "scientist_cards", card_portraits(scientist_names(), (40, 110, 110)), 1024)
    write_family_atlas(root, "commander_cards", card_portraits(gen_bundle_configs.commander_names(), (120, 70, 50)),
                       2048)
    unit_names = [name for name, *_ in gen_bundle_configs.unit_kinds()]
    write_family_atlas(root, "unit_card_portraits", card_portraits(unit_names, (60, 150, 90)), 256)
    presentations = {"unit_presentation_%s" % name: (260, 300, (70 + 2 * index, 110 + index % 40, 150, 255))
                     for index, name in enumerate(unit_names)}
    write_family_atlas(root, "unit_presentations", presentations, 2048)
    sets = {}
    for index, tier in enumerate(["crude"] + SET_TIERS):
        sets["icon_%s_random_equipment_set" % tier] = (96, 96, (70, 100 + 12 * index, 140, 255))
        if tier != "crude":
            sets["icon_%s_random_medal_set" % tier] = (96, 96, (150, 100 + 12 * index, 60, 255))
    write_family_atlas(root, "random_sets", sets, 512)


if __name__ == "__main__":
    main()
