#!/usr/bin/python3
"""The pieces units wear, as the bundle describes them: every medal type of
the protocol gives an ability (a medal without one breaks its info popup and
the battle's ability views) that the abilities config numbers at every named
medal tier, and every grade of every piece of equipment raises an attribute
for each faction (the equipment cards and the power read that bonus).

  pieces_check.py ROOT   exits 1 naming every medal type and piece that falls short
"""

import os
import plistlib
import re
import sys

MEDAL_TIERS = ("common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus", "heroic",
               "heroic_plus", "ascended", "ascended_plus")
FACTIONS = ("ussr", "america", "united_kingdom", "germany")


def config(root, name):
    with open(os.path.join(root, "data", "configs", "game", name + ".plist"), "rb") as f:
        return plistlib.load(f)


def medal_types(root):
    with open(os.path.join(root, "sources", "Context", "Protocol", "Proto", "inventory.proto")) as f:
        body = re.search(r"enum MedalType \{(.*?)\}", f.read(), re.S).group(1)
    return [name.lower() for name, number in re.findall(r"(\w+) = (\d+);", body) if number != "0"]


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


def main(root):
    faults = list(medal_faults(root)) + list(equipment_faults(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
