"""The bundle's battle configs: what the battles of every mode read.

The numbers are those the in-process battle runs fight with (the plists of
tests/fixtures/configs/ their set-up installs), composed the same way: the
unit, equipment and medal stats with the battle squads' fighting numbers over
them and every piece's faction bonuses, an ability for every medal type with
numbers at every medal tier, every ability's and commander order's numbers,
the auras, the battle
section with seven formation slots a side and the speed and auto-cast buttons
open from the first mission, the VYX and trench assault experiments and the
21x21 field's unit coefficients. `sections()` maps config names to what they
hold besides their name and version.
"""

import os
import plistlib
import re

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


UNIT_TYPES = ("infantry", "tank", "artillery")
# Degrees a second each unit type turns its gun, and the seconds it aims
# before its first shot at a new target: soldiers the quickest, guns the
# slowest.
TURN_SPEEDS = {"infantry": 360.0, "tank": 120.0, "artillery": 60.0}
AIM_TIMES = {"infantry": 0.2, "tank": 0.4, "artillery": 0.8}


def battle_section(unit_names):
    battle = fixture("battle")
    # Seven slots a side: the five of the fixture and two behind them.
    battle["slots_left"] += [{"x": 70, "y": 60}, {"x": 30, "y": 60}]
    for slot in battle["slots_left"]:
        slot.setdefault("y", 0)
    battle["battle_accelerate"] = dict(FIRST_MISSION)
    battle["campaign_requirement_for_accelerate"] = dict(FIRST_MISSION)
    battle["campaign_requirement_for_autocast"] = {"demo_ends": dict(FIRST_MISSION),
                                                   "unlock_from": dict(FIRST_MISSION)}
    battle.update({
        "angle_speed": TURN_SPEEDS,
        "attack_prepare_time": AIM_TIMES,
        # Health comes back at the full rate however long a unit fights.
        "hp_restore_decrease_time": 0.0,
        "hp_restore_decrease_coef": 1.0,
        "min_road_scale": 0.78,
        "battle_slot_scale": 0.85,
        "units_scales": {name: 1.0 for name in unit_names},
    })
    return battle


# A unit's dodge and accuracy against infantry and against vehicles, on top of
# its own; the squads have none.
CLASS_STATS = ("dodge_infantry", "dodge_vehicle", "accuracy_infantry", "accuracy_vehicle")
ABILITY_SLOTS = 3


def with_every_stat(stats):
    for entry in stats.values():
        if "hp" not in entry or "dps" not in entry:
            continue
        for key in CLASS_STATS:
            entry.setdefault(key, 0.0)
        abilities = entry.setdefault("abilities", [])
        abilities += [""] * (ABILITY_SLOTS - len(abilities))
    return stats


UNIT_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sources", "CommonApi", "Units",
                           "Unit.h")
# The squad whose numbers a kind without numbers of its own fights with, by type.
TYPE_TEMPLATES = {"Infantry": "ussr_infantry", "Tank": "kv_1", "Artillery": "su_76"}
# Kinds after these are no fighting units.
LAST_FIGHTING_KIND = "ferdinand"


def fighting_kinds():
    """(config name, type name) of every fighting unit kind, in the game's order."""
    with open(UNIT_HEADER) as f:
        rows = re.findall(r'X\(\w+, "(\w+)", (\w+), \w+\)', f.read())
    names = [name for name, _ in rows]
    return rows[:names.index(LAST_FIGHTING_KIND) + 1]


def with_every_kind(stats):
    """Every fighting kind gets numbers: the VYX mercenary may turn into any
    kind of its type whose pictures the device has. A kind without numbers of
    its own takes its type's template, without the template's abilities."""
    for name, kind_type in fighting_kinds():
        if name not in stats:
            template = dict(stats[TYPE_TEMPLATES[kind_type]])
            template.pop("abilities", None)
            stats[name] = template
    return stats


# What a piece of equipment or a medal can be: every unit type's slots, every
# medal type of the protocol, the tiers below the ascended ones' numbered
# steps, four grades each (the upgrade prices' arrays hold four entries).
EQUIP_SLOTS = ("head", "body", "track", "weapon")
PIECE_TIERS = ("crude", "common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus",
               "heroic", "heroic_plus", "ascended", "ascended_plus")
# Medals have no crude tier. Of their numbered steps, which the upgrade
# prices list to the ninety-ninth, the last has numbers too: the units'
# journal shows every medal kind at the highest tier priced.
MEDAL_TIERS = PIECE_TIERS[1:]
MEDAL_JOURNAL_TIER = "ascended_plus_99"
PIECE_GRADES = 4
INVENTORY_PROTO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sources", "Context", "Protocol",
                               "Proto", "inventory.proto")


def medal_types():
    """The medal type names as the game writes them: the protocol's, lower case."""
    with open(INVENTORY_PROTO) as f:
        text = f.read()
    body = re.search(r"enum MedalType \{(.*?)\}", text, re.S).group(1)
    return [name.lower() for name, number in re.findall(r"(\w+) = (\d+);", body) if number != "0"]


UNIT_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sources", "CommonApi", "Units",
                           "Unit.cpp")


def attribute_names():
    """The unit attributes of sources/CommonApi/Units/Unit.cpp, in enum order:
    the stats readers read each of them of every piece a unit wears."""
    with open(UNIT_SOURCE) as f:
        text = f.read()
    return re.findall(r'"(\w+)"', re.search(r"kAttributeNames\[\] = \{(.*?)\};", text, re.S).group(1))


PIECE_ATTRIBUTES = tuple(attribute_names())


def graded(tiers, attribute, base, tier_names=PIECE_TIERS):
    """`tiers` with every tier of `tier_names`: a missing one grows with its
    tier and grade in `attribute`, so a better piece always gives more, and
    gives nothing of the others. A tier of the squads' own pieces keeps its
    numbers, gives nothing of the attributes it leaves out, and its grades
    past its last grow from that one at the same rate."""
    for index, tier in enumerate(tier_names):
        levels = tiers.setdefault(tier, [dict({other: 0.0 for other in PIECE_ATTRIBUTES},
                                              **{attribute: float(base * (index + 1) * (grade + 1))})
                                         for grade in range(PIECE_GRADES)])
        last = len(levels)
        levels += [{key: value * (grade + 1) / last for key, value in levels[-1].items()}
                   for grade in range(last, PIECE_GRADES)]
        for level in levels:
            for other in PIECE_ATTRIBUTES:
                level.setdefault(other, 0.0)
    return tiers


# The factions a piece may be of, each raising one attribute of every piece:
# its main one by a tenth.
FACTIONS = ("ussr", "america", "united_kingdom", "germany")
FACTION_BONUS_SHARE = 0.1


def with_faction_bonuses(tiers):
    """Every grade of every tier raises, for each faction, the attribute the
    grade gives most of."""
    for levels in tiers.values():
        for level in levels:
            attribute = max(PIECE_ATTRIBUTES, key=lambda name: level.get(name, 0.0))
            bonus = round(level[attribute] * FACTION_BONUS_SHARE, 3)
            level.setdefault("faction_bonuses", {faction: {attribute: bonus} for faction in FACTIONS})
    return tiers


def with_every_piece(equipment, medals):
    """Numbers for every piece an owner may hold, beside the squads' own."""
    for kind in UNIT_TYPES:
        for slot in EQUIP_SLOTS:
            with_faction_bonuses(graded(equipment.setdefault(kind + "_" + slot, {}),
                                        "dps" if slot == "weapon" else "hp", 10))
    for name in medal_types():
        graded(medals.setdefault(name, {}), "armor" if "_def_" in name else "dps", 1,
               MEDAL_TIERS + (MEDAL_JOURNAL_TIER,))
    return equipment, medals


# The ability a medal gives, by the unit type and the slot its type name
# holds ("tank_orden_atk_2": a tank's attack medal): each one the abilities
# config gives numbers by medal tier.
MEDAL_ABILITIES = {("infantry", "atk"): "morale", ("infantry", "def"): "morale",
                   ("tank", "atk"): "pierce_armor", ("tank", "def"): "repair",
                   ("arta", "atk"): "air_strike", ("arta", "def"): "repair"}


def with_every_medal_ability(medals_config):
    """Every medal type gives an ability."""
    abilities = medals_config.setdefault("ability_by_type", {})
    for name in medal_types():
        unit, _, slot, _ = name.split("_")
        abilities.setdefault(name, MEDAL_ABILITIES[(unit, slot)])
    return medals_config


def with_every_medal_tier(abilities_stats, abilities):
    """The medals' abilities have numbers at every medal tier: nothing below
    the first tier they list, the tier before's above it."""
    for ability in sorted(set(abilities)):
        levels = abilities_stats[ability]["medal_levels"]
        first = next(levels[tier] for tier in MEDAL_TIERS if tier in levels)
        previous = {key: 0.0 for key in first}
        for tier in MEDAL_TIERS:
            previous = levels.setdefault(tier, dict(previous))
    return abilities_stats


def unit_stats():
    """The unit, equipment and medal stats with the battle squads' numbers and what they wear."""
    squads = fixture("battle_units_stats")
    equipment, medals = with_every_piece(squads["equipment"], squads["medals"])
    return {
        "units_stats": merge(fixture("units_stats"), {"stats": with_every_stat(with_every_kind(squads["stats"]))}),
        "units_equipment_stats": merge(fixture("units_equipment_stats"), {"equipment": equipment}),
        "units_medals_stats": merge(fixture("units_medals_stats"), {"medals": medals}),
        "units_medals": with_every_medal_ability(squads["medals_config"]),
    }


# The 21x21 field moves and aims every unit type by its own numbers.
FIELD_21X21 = {"unit_params_coefs": {kind: {"speed": 0.0, "attack_dist": 0.0} for kind in UNIT_TYPES}}


# The trench assault's health bars as long as the other modes', and its
# orders' energy as theirs.
TRENCH_ASSAULT = {"trench_assault": {"hp_bar_length": 168.0, "energy_coeff": 1.0}}


# The VYX spells' points: a spell is ready after ten points, a kill of any
# type and faction earning one.
VYX_SPELLS = ("vyx_ability_barricade", "vyx_ability_heal", "vyx_ability_morale", "vyx_ability_pierce_armor",
              "vyx_ability_propaganda", "vyx_ability_rocket_strike")
SPELL_POINTS = {"ability_points_required": 10.0,
                "ability_points_for_kills": {key: 1.0 for key in UNIT_TYPES + ("ussr", "america", "united_kingdom",
                                                                              "germany")}}


def commander_orders():
    orders = fixture("battle_commander_orders")
    for name in VYX_SPELLS:
        orders["abilities"].setdefault(name, {}).setdefault("base_stats", {}).update(SPELL_POINTS)
    return orders


def sections():
    result = unit_stats()
    result.update({
        "abilities_stats": with_every_medal_tier(merge(fixture("abilities_stats"), fixture("battle_abilities_stats")),
                                                 result["units_medals"]["ability_by_type"].values()),
        "auras_stats": fixture("battle_auras"),
        "battle": battle_section(sorted(result["units_stats"]["stats"])),
        "battle_21x21": FIELD_21X21,
        "commander_orders": commander_orders(),
        "commanders_config": merge(fixture("commanders_config"), fixture("battle_commanders_config")),
        "commanders_stats": fixture("commanders_stats"),
        "experiments": merge(merge(fixture("battle_experiments"), fixture("battle_trench_assault")),
                             TRENCH_ASSAULT),
    })
    return result
