#!/usr/bin/python3
"""The pieces units wear, as the bundle describes them: every medal type of
the protocol gives an ability (a medal without one breaks its info popup and
the battle's ability views) that the abilities config numbers at every named
medal tier, and every grade of every piece of equipment raises an attribute
for each faction (the equipment cards and the power read that bonus).

Each piece's stats are whole: every medal type and every unit type's slot
(the names the stats readers build) has a record at every tier a piece of
its family can be in (one the stats give any piece of the family, one an
owner holds, one a summon or the arsenal drops, one an upgrade leads to), at
every grade the upgrade config gives that tier, and each record holds every
unit attribute the readers ask for; the stats name no tier the protocol
lacks, and no owner holds a piece past its tier's highest grade.

  pieces_check.py ROOT   exits 1 naming every medal type and piece that falls short
"""

import os
import plistlib
import re
import sys

MEDAL_TIERS = ("common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus", "heroic",
               "heroic_plus", "ascended", "ascended_plus")
FACTIONS = ("ussr", "america", "united_kingdom", "germany")
UNIT_SOURCE = os.path.join("sources", "CommonApi", "Units", "Unit.cpp")
INVENTORY_PROTO = os.path.join("sources", "Context", "Protocol", "Proto", "inventory.proto")
OWNERS = os.path.join("tests", "fixtures", "owner")
# A highest grade past this reads as 0.
MAX_GRADES = 10


def config(root, name):
    with open(os.path.join(root, "data", "configs", "game", name + ".plist"), "rb") as f:
        return plistlib.load(f)


def proto_enum(root, enum):
    """The value names of an enum of the inventory protocol, 0 left out."""
    with open(os.path.join(root, INVENTORY_PROTO)) as f:
        body = re.search(r"enum %s \{(.*?)\}" % enum, f.read(), re.S).group(1)
    return [name for name, number in re.findall(r"(\w+) = (\d+);", body) if number != "0"]


def medal_types(root):
    return [name.lower() for name in proto_enum(root, "MedalType")]


def source_names(root, array):
    """The texts of a name table of the unit source."""
    with open(os.path.join(root, UNIT_SOURCE)) as f:
        return re.findall(r'"(\w+)"', re.search(r"\b%s\[\] = \{(.*?)\};" % array, f.read(), re.S).group(1))


def medal_faults(root):
    by_type = config(root, "units_medals").get("ability_by_type", {})
    abilities = config(root, "abilities_stats")
    for medal in medal_types(root):
        ability = by_type.get(medal)
        if not ability:
            yield "medal %s gives no ability" % medal
            continue
        levels = abilities.get(ability, {}).get("medal_levels", {})
        for tier in MEDAL_TIERS:
            if not levels.get(tier):
                yield "medal %s: %s has no numbers at tier %s" % (medal, ability, tier)


def equipment_faults(root):
    for piece, tiers in sorted(config(root, "units_equipment_stats").get("equipment", {}).items()):
        for tier, grades in sorted(tiers.items()):
            for grade, level in enumerate(grades):
                bonuses = level.get("faction_bonuses", {})
                for faction in FACTIONS:
                    if not bonuses.get(faction):
                        yield "equipment %s %s grade %d raises nothing for %s" % (piece, tier, grade, faction)


def held_pieces(root, block, kind_field, suffix):
    """(owner file, kind, tier, grade) of every piece of `block` ("medal_info"
    or "equipment_info") the owner files hold, in the stats' names."""
    folder = os.path.join(root, OWNERS)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".textproto"):
            continue
        with open(os.path.join(folder, name)) as f:
            text = f.read()
        for fields in re.findall(r"\b%s \{([^{}]*)\}" % block, text):
            values = dict(re.findall(r"(\w+): (\w+)", fields))
            if kind_field in values and "tier" in values:
                yield (name, values[kind_field].lower(), values["tier"].lower().removesuffix(suffix),
                       int(values.get("grade", 0)))


def grade_count(upgrade, tier):
    """The grades a tier has: its upgrade prices' entries, as the readers count them."""
    entries = len(upgrade.get("points_for_upgrade", {}).get(tier, []))
    return entries if 1 <= entries <= MAX_GRADES else 1


def record_faults(family, kinds, known_tiers, records, upgrade, more_tiers, held, attributes):
    """What a family's stats lack: `records` maps each kind to its tiers'
    grade lists; every kind needs every tier any kind has, every tier of
    `more_tiers` and every tier an owner holds."""
    for kind in sorted(records):
        for tier in sorted(set(records[kind]) - set(known_tiers)):
            yield "%s: %s names tier %s, which the protocol lacks" % (family, kind, tier)
    tiers = {tier for kind_tiers in records.values() for tier in kind_tiers} | set(more_tiers)
    tiers |= {tier for _, _, tier, _ in held}
    for kind in kinds:
        for tier in sorted(tiers, key=lambda name: known_tiers.index(name) if name in known_tiers else -1):
            grades = records.get(kind, {}).get(tier, [])
            if len(grades) < grade_count(upgrade, tier):
                yield "%s: %s %s has %d of its %d grades" % (family, kind, tier, len(grades),
                                                             grade_count(upgrade, tier))
            for grade, level in enumerate(grades):
                absent = [name for name in attributes if name not in level]
                if absent:
                    yield "%s: %s %s[%d] lacks %s" % (family, kind, tier, grade, " ".join(absent))
    for owner, kind, tier, grade in held:
        if grade >= grade_count(upgrade, tier):
            yield "%s: %s holds %s %s at grade %d, past the tier's highest" % (family, owner, kind, tier, grade)


def upgraded_tiers(upgrade):
    """The tiers a piece rises to: those whose first upgrade price is one."""
    return [tier for tier, prices in upgrade.get("points_for_upgrade", {}).items() if prices and prices[0] > 0]


def stats_faults(root):
    attributes = source_names(root, "kAttributeNames")
    medals_upgrade = config(root, "units_medals")
    yield from record_faults(
        "units_medals_stats", medal_types(root),
        [name.lower().removesuffix("_medal") for name in proto_enum(root, "MedalTier")],
        config(root, "units_medals_stats").get("medals", {}), medals_upgrade, upgraded_tiers(medals_upgrade),
        list(held_pieces(root, "medal_info", "medal_type", "_medal")), attributes)
    equipment_upgrade = config(root, "units_equipment")
    dropped = [tier for chances in (config(root, "equipments_summon").get("equipment_sets", []))
               for tier in chances.get("equipment_tier_chances", {})]
    dropped += [tier for level in config(root, "war_base_buildings").get("arsenal", [])
                for tier in level.get("equipment_tier_drop_chances", {})]
    yield from record_faults(
        "units_equipment_stats",
        ["%s_%s" % (kind, slot) for kind in source_names(root, "kTypeNames")
         for slot in source_names(root, "kEquipSlotNames")],
        [name.lower().removesuffix("_equipment") for name in proto_enum(root, "EquipmentTier")],
        config(root, "units_equipment_stats").get("equipment", {}), equipment_upgrade,
        dropped + upgraded_tiers(equipment_upgrade),
        list(held_pieces(root, "equipment_info", "equip_type", "_equipment")), attributes)


def main(root):
    faults = list(medal_faults(root)) + list(equipment_faults(root)) + list(stats_faults(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
