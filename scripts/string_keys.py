#!/usr/bin/python3
"""Lists every string-table key the game can ask for, and checks a strings file against it.

Keys are the "IDS_..." literals of the game and engine sources, and the families
the code builds at run time (a prefix joined to an enum's name, a printf-style
format over a number), expanded over the names the sources define and the values
the bundle's configs give.

  string_keys.py               prints the keys, one a line
  string_keys.py --check FILE  exits 1 naming every key FILE gives no text, and every
                               run-time key start that no family here expands
"""

import functools
import os
import plistlib
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SOURCE_DIRS = ("sources", "VantorApp", "TolmarEngine")
SOURCE_EXTS = (".cpp", ".h", ".mm", ".hpp")
# A whole key: a prefix that code extends ends with "_" and is not one; a
# key may end with a space.
LITERAL = re.compile(r'"(IDS_[A-Z0-9_]*[A-Z0-9] ?)"')
# The start of a key built at run time: a prefix, or a printf-style format.
PREFIX = re.compile(r'"(IDS_[A-Z0-9_]*_)"|"(IDS_[A-Z0-9_]*)%')


def read(relative):
    with open(os.path.join(ROOT, relative)) as f:
        return f.read()


@functools.lru_cache(maxsize=None)
def source_texts():
    """(path, text) of every game and engine source file."""
    found = []
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_EXTS):
                    with open(os.path.join(folder, name), errors="replace") as f:
                        found.append((os.path.relpath(os.path.join(folder, name), ROOT), f.read()))
    return tuple(found)


def literal_keys():
    keys = set()
    for _, text in source_texts():
        keys.update(LITERAL.findall(text))
    return keys


def built_prefixes():
    """(file, prefix) for every key start the sources extend at run time."""
    return sorted({(path, prefix or format_start)
                   for path, text in source_texts() for prefix, format_start in PREFIX.findall(text)})


def c_array(relative, name):
    """The quoted texts of the array `name[] = {...}` in a source file."""
    text = read(relative)
    start = text.index(name + "[] = {")
    return re.findall(r'"([^"]*)"', text[start:text.index("};", start)])


def x_macro(relative, macro, position=0):
    """The `position`-th quoted text of every row of the X-macro list `macro`."""
    rows, inside = [], False
    for line in read(relative).splitlines():
        if line.startswith("#define " + macro + "("):
            inside = True
            continue
        if not inside:
            continue
        texts = re.findall(r'"([^"]*)"', line)
        if texts:
            rows.append(texts[position])
        if not line.rstrip().endswith("\\"):
            break
    return rows


def proto_enum(relative, enum):
    """The value names of a proto enum, number 0 left out."""
    names, inside = [], False
    for line in read(relative).splitlines():
        words = line.split()
        if words[:2] == ["enum", enum]:
            inside = True
        elif inside and words and words[0] == "}":
            break
        elif inside and len(words) >= 3 and words[1] == "=" and words[2].rstrip(";") != "0":
            names.append(words[0])
    return names


# The resource classes whose kinds share one class word in their keys, by their test's name.
RESOURCE_CLASSES = (
    ("isUnitSummonVolume", "unit_summon_volume"), ("isCommanderSummonVolume", "commander_summon_volume"),
    ("isEquipmentSet", "equipment_set"), ("isFactionEquipmentSet", "faction_equipment_set"),
    ("isRandomEquipmentSet", "random_equipment_set"), ("isMedalSet", "medal_set"), ("isMedalToken", "medal_token"),
    ("isRandomMedalSet", "random_medal_set"), ("isFactionBlueprint", "blueprint"),
    ("isFactionEmblem", "faction_emblem"), ("isFactionEmblemSet", "faction_emblem_set"),
    ("isRandomFactionEmblemSet", "random_faction_emblem_set"))


def resource_names():
    """(names of the kinds outside every class, class words): the words the resource keys end in.

    A class's kinds are read from its test in resource.cpp, which names them by number
    (inRange, isOneOf) or by enumerator.
    """
    header = "sources/CommonApi/Resources/resource.h"
    names = x_macro(header, "VANTOR_RESOURCE_TYPES")
    enumerators = re.findall(r"X\((\w+),", read(header)[read(header).index("#define VANTOR_RESOURCE_TYPES"):])
    source = read("sources/CommonApi/Resources/resource.cpp")
    in_class = set()
    for test, _ in RESOURCE_CLASSES:
        body = re.search(r"bool %s\(Type type\) \{(.*?)\n\}" % test, source, re.S).group(1)
        for first, last in re.findall(r"inRange\(type, (\d+), (\d+)\)", body):
            in_class.update(range(int(first), int(last) + 1))
        for values in re.findall(r"isOneOf\(type, \{([\d, ]+)\}\)", body):
            in_class.update(int(v) for v in values.split(","))
        in_class.update(enumerators.index(e) for e in re.findall(r"Type::(\w+)", body))
    # Per-minute kinds share the key of their kind without the suffix.
    own = {name[:-len("_per_minute")] if name.endswith("_per_minute") else name
           for number, name in enumerate(names) if number not in in_class}
    return sorted(own), [word for _, word in RESOURCE_CLASSES]


def fixture_owners():
    """The text of every fixture owner state the fixture server answers from."""
    folder = os.path.join("tests", "fixtures", "owner")
    return "".join(read(os.path.join(folder, name)) for name in sorted(os.listdir(os.path.join(ROOT, folder)))
                   if name.endswith(".textproto"))


def bundle_config(name):
    """A game config of the bundle, read with Python's own plist reader."""
    with open(os.path.join(ROOT, "data", "configs", "game", name + ".plist"), "rb") as f:
        return plistlib.load(f)


class Names:
    """The enum names the key families run over, read from where the sources define them."""

    def __init__(self):
        self.units = x_macro("sources/CommonApi/Units/Unit.h", "VANTOR_UNIT_NAMES")
        self.commanders = x_macro("sources/CommonApi/Commanders/Commander.h", "VANTOR_COMMANDER_NAMES")
        self.scientists = c_array("sources/CommonApi/Scientists/Scientist.cpp", "kNames")
        self.countries = c_array("sources/CommonApi/Battle/battle_records.cpp", "kCountryNames")
        self.quest_events = x_macro("sources/CommonApi/QuestEvent/QuestEvent.h", "VANTOR_QUEST_EVENT_TYPES")
        self.abilities = x_macro("sources/CommonApi/Units/AbilityCommon.h", "VANTOR_ABILITY_TYPES")
        self.orders = self.abilities[self.abilities.index("phosphorous_bomb_tanks"):]
        self.attributes = c_array("sources/CommonApi/Units/Unit.cpp", "kAttributeNames")
        self.auras = ["aura_%s_%s" % (kind, attribute) for kind in ("add", "dec") for attribute in self.attributes]
        self.factions = c_array("sources/CommonApi/Units/Unit.cpp", "kFactionNames")[:4]
        self.unit_types = c_array("sources/CommonApi/Units/Unit.cpp", "kTypeNames")
        self.equip_slots = c_array("sources/CommonApi/Units/Unit.cpp", "kEquipSlotNames")
        self.medals = proto_enum("sources/Context/Protocol/Proto/inventory.proto", "MedalType")
        self.buildings = c_array("sources/Features/WarBase/Api/Buildings/Building.cpp", "kTypeNames")
        self.resources, self.resource_classes = resource_names()
        self.vip_abilities = c_array("sources/Context/Features/neighbour_features.cpp", "kAbilityNames")
        self.operations = c_array("sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.cpp",
                                  "kNames")
        # The gold packs' pictures: the config's slots name them, 0 for a slot that does not.
        self.gold_pack_pictures = sorted({0} | {slot.get("visual_index", 0)
                                                for slot in bundle_config("shop_gold").get("slots", [])})
        owners = fixture_owners()
        # The quest events' numbers the fixture owners give, and 0 for an event that is absent.
        self.event_numbers = sorted({0} | {int(n) for n in re.findall(r"event_number: (\d+)", owners)})
        # Intelligence quests are titled by the owner state, the help's examples by the bundle; their key is
        # the title in capitals.
        examples = bundle_config("quests_idle").get("idle_quest_params", {}).values()
        self.idle_quest_titles = sorted(set(re.findall(r'quest_title: "([^"]*)"', owners)) |
                                        {example["quest_title"] for tier in examples for example in tier})
        # The tiers a name is shown with: the plus grades read as their base tier and a "+".
        self.tiers = ["crude", "common", "rare", "epic", "legendary", "heroic", "ascended"]
        # The accelerator's bonuses by key name, the first text of each row.
        self.accelerator_bonuses = [row[0] for row in re.findall(
            r'\{"(\w+)", "(\w+)"\}', read("sources/Features/Shop/Api/Logics/ShopAccelerator.cpp"))]
        # The leaderboards by their config names, in the kinds' order.
        tops = read("sources/Features/Tops/Api/Tops.cpp")
        start = tops.index("kTypeNames{")
        self.tops = re.findall(r'"([^"]*)"', tops[start:tops.index("};", start)])
        # The system mails' kinds as their text keys name them (the notifications carry their own texts).
        mail = read("sources/Features/Mail/Api/Mail.cpp")
        start = mail.index("kTypeKeyParts{")
        self.mail_kinds = [k for k in re.findall(r'"([^"]*)"', mail[start:mail.index("};", start)])
                           if k != "_not_used"]
        self.generating_buildings = [kind for kind, levels in bundle_config("war_base_buildings").items()
                                     if isinstance(levels, list) and any("rph" in level for level in levels)]


def up(name):
    return name.upper()


def families(n):
    """(key, ...) for every family the code builds, over the names it can be given."""
    keys = []
    keys += ["IDS_UNIT_NAME_" + up(u) for u in n.units]
    keys += ["IDS_COMMANDER_NAME_" + up(c) for c in n.commanders]
    keys += ["IDS_SCIENTIST_NAME_" + up(s) for s in n.scientists]
    keys += ["IDS_CAMPAIGN_NAME_" + up(c) for c in n.countries]
    keys += ["IDS_QUESTS_" + up(q) for q in n.quest_events]
    for a in n.abilities:
        keys += ["IDS_COMMON_ABILITY_" + up(a), "IDS_HINT_ABILITY_" + up(a), "IDS_HINT_ABILITY_%s_WITH_PARAMS" % up(a)]
    keys += ["IDS_HINT_ABILITY_%s_LEVEL_VALUE" % up(o) for o in n.orders]
    for a in n.attributes:
        keys += ["IDS_COMMON_ATTRIBUTE_" + up(a), "IDS_HINT_ATTRIBUTE_" + up(a)]
    for a in n.auras:
        keys += ["IDS_HINT_" + up(a), "IDS_HINT_%s_WITH_PARAMS" % up(a), "IDS_BATTLE_%s_NAME" % up(a)]
    for f in n.factions:
        keys += ["IDS_COMMON_FACTION_" + up(f), "IDS_COMMON_FACTION_COMMANDER_" + up(f),
                 "IDS_HINT_FACTION_" + up(f), "IDS_HINT_FACTION_COMMANDER_" + up(f)]
    for t in n.unit_types:
        keys += ["IDS_COMMON_UNIT_TYPE_" + up(t), "IDS_COMMON_UNIT_TYPE_COMMANDER_" + up(t),
                 "IDS_HINT_UNIT_TYPE_" + up(t), "IDS_HINT_UNIT_TYPE_ROLE_" + up(t),
                 "IDS_HINT_UNIT_TYPE_COMMANDER_" + up(t), "IDS_COMMANDERS_INFO_ATTRIBUTES_" + up(t)]
        keys += ["IDS_EQUIP_%s_%s_%s_RARE" % (part, up(s), up(t)) for s in n.equip_slots for part in ("NAME", "DESC")]
        keys += ["IDS_COMMANDERS_INFO_%s_%s" % (up(a), up(t)) for a in ("hp", "dps", "dps_secondary")]
    for r in n.resources + n.resource_classes:
        keys += ["IDS_COMMON_RESOURCE_" + up(r), "IDS_HINT_RESOURCE_" + up(r)]
    keys += ["IDS_NOT_ENOUGHT_RESOURCE_%s_%s" % (part, kind) for part in ("TITLE", "TEXT")
             for kind in ("GOLD", "RATING_ARENA_ATTACK_TOKEN")]
    keys += ["IDS_WAR_BASE_NOTIFICATION_%s_CAPACITY_FULL" % up(r) for r in ("money", "steel", "oil")]
    for m in n.medals:
        keys += ["IDS_MEDALS_NAME_" + m, "IDS_MEDALS_HINT_" + m]
    for t in n.tiers:
        keys += ["IDS_COMMON_TIER_" + up(t), "IDS_COMMON_TIER_%s_IE" % up(t)]
    for b in n.buildings:
        keys += ["IDS_BUILDING_NAME_" + up(b), "IDS_BUILDING_DESC_" + up(b), "IDS_BUILDING_DESC_SHORT_" + up(b)]
    keys += ["IDS_BUILDING_RPH_" + up(b) for b in n.generating_buildings]
    keys += ["IDS_BUILDING_CAPACITY_" + up(b) for b in n.generating_buildings + ["steel_warehouse"]]
    keys += ["IDS_BUILDING_RESEARCH_%s_RESEARCH_CENTER" % up(a)
             for a in ("hp", "dps", "dps_secondary", "armor", "dodge", "accuracy")]
    keys += ["IDS_SHOPS_SUBSCRIPTION_ITEM_" + up(b) for b in n.accelerator_bonuses]
    keys += ["IDS_CAMPAIGN_NEW_DIFFICULTY_DIFFICULTY_%d" % d for d in range(1, 5)]
    keys += ["IDS_IDLE_QUESTS_HELP_DESC_%d" % i for i in range(5)]
    keys += ["IDS_GDPR_INFO_CHECK_BOX_%d" % i for i in range(1, 4)]
    keys += ["IDS_INVITE_FRIENDS_MAIN_FRIEND_%d" % slot for slot in range(1, 4)]
    # Slot hints, level by level, of abilities and auras alike.
    for name in ["ABILITY_" + up(a) for a in n.abilities] + [up(a) for a in n.auras]:
        keys += ["IDS_HINT_%s_LEVEL_MAIN" % name, "IDS_HINT_%s_LEVEL_VALUE" % name]
    keys += ["IDS_BATTLE_%s_DESC" % up(a) for a in n.auras]
    keys += ["IDS_VIP_BONUS_" + up(v) for v in n.vip_abilities]
    keys += ["IDS_IRI_" + up(o) for o in n.operations]
    keys += ["IDS_SLIDES_COUNTRY_" + up(c) for c in n.countries]
    keys += ["IDS_ACTIVITY_EVENT_PASS_GENERAL_%d" % level for level in range(4)]
    keys += ["IDS_BATTLE_HELP_BATTLEFIELD_%d" % i for i in range(1, 5)]
    keys += ["IDS_COMMANDERS_BATTLE_HELP_DESC_%d" % i for i in range(1, 4)]
    keys += ["IDS_ARENA_SINGLE_LEAGUE_HINT_ATT_%d_%s" % (kind, part) for kind in (1, 2) for part in ("TITLE", "TEXT")]
    keys += ["IDS_RATING_ARENA_DEFFICULTIES_" + d.upper() for d in ("easy", "normal", "hard", "elite", "impossible", "boss")]
    keys += ["IDS_TOURNAMENTS_PASS_TEXT_%d%s" % (line, taken) for line in (1, 2) for taken in ("", "_COLLECTED")]
    keys += ["IDS_BEGINNERS_TOURNAMENT_%s_%d" % (part, number) for number in range(1, 5)
             for part in ("NAME", "MAIN_TITLE", "MAIN_DESC", "HELP_TEXT")]
    keys += ["IDS_BATTLE_VYX_HINT_%d_%d" % (hint, line) for hint in range(1, 4) for line in (1, 2)]
    keys += [pattern % up(f) for f in n.factions for pattern in (
        "IDS_UNITS_JOURNAL_%s", "IDS_MEDALS_JOURNAL_MEDALS_%s", "IDS_UNITS_JOURNAL_COMMANDERS_%s",
        "IDS_SCIENTISTS_JOURNAL_SCIENTISTS_%s")]
    keys += ["IDS_UNITS_JOURNAL_" + up(t) for t in n.unit_types]
    keys += ["IDS_TOPS_%s_%s" % (part, up(t)) for t in n.tops for part in ("NAME", "REWARD_DESC")]
    keys += ["IDS_MAIL_%s_%s" % (kind, part) for kind in n.mail_kinds for part in ("FROM_WHOM", "SUBJECT", "BODY")]
    keys += ["IDS_" + title.upper() for title in n.idle_quest_titles]
    keys += ["IDS_SHOPS_GOLD_PACK_%d" % picture for picture in n.gold_pack_pictures]
    keys += ["IDS_QUESTS_%s_TITLE_%d" % (kind, number) for kind in ("BOOTCAMP", "DAILY_LOGIN")
             for number in n.event_numbers]
    return keys


def all_keys():
    return sorted(literal_keys() | set(families(Names())))


# Families the game shows as one line, or as numbered lines (_1, _2 ...) when only those exist.
NUMBERED_FAMILIES = ("IDS_VIP_BONUS_",)


def has_text(key, given):
    """Whether a table with the keys `given` gives the game a text for `key`."""
    return key in given or (key.startswith(NUMBERED_FAMILIES) and key + "_1" in given)


def table_keys(path):
    """The ids of a strings file, read the way the game reads them (id up to the first ';')."""
    with open(path, encoding="utf-8") as f:
        return {line.split(";", 1)[0] for line in f.read().splitlines() if ";" in line}


def unexpanded_prefixes(keys):
    """The run-time key starts no expanded family begins with: a family this script does not know yet."""
    return [(path, prefix) for path, prefix in built_prefixes() if not any(k.startswith(prefix) for k in keys)]


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        keys = all_keys()
        faults = ["%s: no family expands %s" % entry for entry in unexpanded_prefixes(keys)]
        given = table_keys(argv[2])
        faults += ["no text for " + key for key in keys if not has_text(key, given)]
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    if len(argv) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    print("\n".join(all_keys()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
