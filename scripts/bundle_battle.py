"""The bundle's battle configs: what the battles of every mode read.

The numbers are those the in-process battle runs fight with (the plists of
tests/fixtures/configs/ their set-up installs), composed the same way: the
unit, equipment and medal stats with the battle squads' fighting numbers over
them, every ability's and commander order's numbers, the auras, the battle
section with seven formation slots a side and the speed and auto-cast buttons
open from the first mission, the VYX and trench assault experiments and the
21x21 field's unit coefficients. `sections()` maps config names to what they
hold besides their name and version.
"""

import os
import plistlib

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "configs")


def fixture(name):
    with open(os.path.join(FIXTURES, name + ".plist"), "rb") as f:
        return plistlib.load(f)


def merge(target, source):
    """Dictionaries of `source` merge into those of `target`; any other entry replaces the one of its name."""
    for key, value in source.items():
        if isinstance(value, dict) and isinstance(target.get(key), dict):
            merge(target[key], value)
        else:
            target[key] = value
    return target


# Where a mission gate opens from the start of the campaign.
FIRST_MISSION = {"stage": "tutorial_1", "mission": 0}


def battle_section():
    battle = fixture("battle")
    # Seven slots a side: the five of the fixture and two behind them.
    battle["slots_left"] += [{"x": 70, "y": 60}, {"x": 30, "y": 60}]
    battle["battle_accelerate"] = dict(FIRST_MISSION)
    battle["campaign_requirement_for_autocast"] = {"demo_ends": dict(FIRST_MISSION),
                                                   "unlock_from": dict(FIRST_MISSION)}
    return battle


def unit_stats():
    """The unit, equipment and medal stats with the battle squads' numbers and what they wear."""
    squads = fixture("battle_units_stats")
    return {
        "units_stats": merge(fixture("units_stats"), {"stats": squads["stats"]}),
        "units_equipment_stats": merge(fixture("units_equipment_stats"), {"equipment": squads["equipment"]}),
        "units_medals_stats": merge(fixture("units_medals_stats"), {"medals": squads["medals"]}),
        "units_medals": squads["medals_config"],
    }


# The 21x21 field moves and aims every unit type by its own numbers.
FIELD_21X21 = {"unit_params_coefs": {kind: {"speed": 0.0, "attack_dist": 0.0}
                                     for kind in ("infantry", "tank", "artillery")}}


def sections():
    result = {
        "abilities_stats": merge(fixture("abilities_stats"), fixture("battle_abilities_stats")),
        "auras_stats": fixture("battle_auras"),
        "battle": battle_section(),
        "battle_21x21": FIELD_21X21,
        "commander_orders": fixture("battle_commander_orders"),
        "commanders_config": merge(fixture("commanders_config"), fixture("battle_commanders_config")),
        "commanders_stats": fixture("commanders_stats"),
        "experiments": merge(fixture("battle_experiments"), fixture("battle_trench_assault")),
    }
    result.update(unit_stats())
    return result
