"""The power the client gives another player's units and commanders, so that
the figures the server sends are the ones its lists compute.

A unit's power weighs its attributes (of the "units_stats" config, the main
ones at its level's and tier's coefficients) by its class's coefficients,
raised by the player's league bonus, and adds what it wears: each piece of
equipment and each medal weighed alike from its grade's stats. A commander's
power is his kind's "power" at his level's and tier's coefficients. A
profile counts its units and its four strongest commanders of distinct
kinds, an arena squad its units and all its commanders. Values are read in
the client's precisions (configs' reals in single precision, sums in
double, commanders in single), sums saturate at 2^32 - 1.

Researches are not counted: other players carry none, and no owner state
gives its player any.

    squad_power.py --python-modules DIR [--configs DIR] PROFILE...

prints, for each file holding a serialized AlienProfile, its power as a
profile and as a squad of its units and commanders."""

import argparse
import math
import os
import plistlib
import re
import struct
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUNDLE_CONFIGS = os.path.join(ROOT, "data", "configs", "game")

# The attributes power weighs, in the client's order; the first three are
# the main ones, which level, tier and league raise.
ATTRIBUTES = ("hp", "dps", "dps_secondary", "armor", "crit_chance", "crit_coef", "hp_restore", "dodge", "accuracy")
MAIN_ATTRIBUTES = 3
HP, CRIT_CHANCE, HP_RESTORE = 0, 4, 6
CLASSES = ("infantry", "tank", "artillery")
FACTIONS = ("ussr", "america", "united_kingdom", "germany")
EQUIP_SLOTS = ("head", "body", "track", "weapon")
MAX_COEF_LEVEL = 2320
PROFILE_COMMANDERS = 4
POWER_LIMIT = 2 ** 32 - 1
UID_LIMIT = 2 ** 31 - 1

UNIT_TIERS = (["common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus", "heroic",
               "heroic_plus", "ascended"] + ["ascended_%d" % n for n in range(1, 6)] + ["ascended_plus"]
              + ["ascended_plus_%d" % n for n in range(1, 100)])
EQUIP_TIERS = (["crude", "common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus",
                "heroic", "heroic_plus", "ascended", "ascended_plus"] + ["ascended_plus_%d" % n for n in range(1, 100)])
MEDAL_TIERS = (["common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus", "heroic",
                "heroic_plus", "ascended", "ascended_plus"] + ["ascended_plus_%d" % n for n in range(1, 100)])
# The protocol's medal tiers 1..10 as tiers of the table above; later ones
# are the protocol's number less one.
MEDAL_TIERS_OF_PROTOCOL = (0, 1, 3, 5, 7, 2, 4, 6, 8, 9)


def f32(value):
    """The value in single precision, as the client's property lists and
    commander sums hold it."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def to_power(value):
    """Rounded half away from zero into 0..2^32 - 1."""
    if not value > 0:
        return 0
    whole = math.floor(value)
    whole += 1 if value - whole >= 0.5 else 0
    return min(int(whole), POWER_LIMIT)


def source_rows(relative, pattern):
    with open(os.path.join(ROOT, relative)) as f:
        return re.findall(pattern, f.read())


def snake(name):
    return re.sub(r"(?<=[a-z])(?=[A-Z])", "_", name).lower()


# The client's tables, read from its sources: each unit kind's config name,
# class and faction by its protocol number less one, each commander kind's
# name, each medal kind's class and whether it is worn in the attack slot.
UNIT_KINDS = [(name, snake(kind), snake(faction)) for name, kind, faction in
              source_rows("sources/CommonApi/Units/Unit.h", r'X\(\w+, "(\w+)", (\w+), (\w+)\)')]
COMMANDER_KINDS = source_rows("sources/CommonApi/Commanders/Commander.h", r'X\(\w+, "(\w+)"\)')
MEDAL_CLASSES = [(snake(kind), attack == "true") for kind, _, attack in
                 source_rows("sources/CommonApi/Medal/Medal.cpp", r"\{UT::(\w+), UF::(\w+), (true|false)\}")]


def loaded_id(uid):
    return 1 <= uid <= UID_LIMIT


def bundle_config(name):
    with open(os.path.join(BUNDLE_CONFIGS, name + ".plist"), "rb") as f:
        return plistlib.load(f)


def number(value, default=0.0):
    """A config value as the client's float reader gives it."""
    return f32(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else default


def whole(value, default=0):
    """A config value as the client's integer reader gives it."""
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return default
    if isinstance(value, float):
        value = f32(value)
        return int(value) if -2147483649.0 < value < 2147483648.0 else default
    return value


def max_grade(config, tier_name):
    """The highest grade of a tier by its upgrade points, as the client reads it."""
    size = len(config.get("points_for_upgrade", {}).get(tier_name, []))
    return size - 1 if 0 < size <= 10 else 0


class Powers:
    """The configs power is read from, each read once: config(name) gives a
    config's tree (the bundle's by default)."""

    def __init__(self, config=bundle_config):
        stats = config("units_stats")
        self.unit_stats = stats.get("stats", {})
        self.tier_percents = stats.get("tier_power_coefs", {})
        self.class_weights = []
        for kind in CLASSES:
            coefs = stats.get("attr_power_coefs_by_class", {}).get(kind, {})
            weights = [number(coefs.get(name)) for name in ATTRIBUTES]
            weights[CRIT_CHANCE] *= 0.01
            self.class_weights.append(weights)
        self.unit_level_coefs = self.level_table(stats.get("level_power_coefs", {}),
                                                 config("units").get("special_levels", []),
                                                 lambda coef: 1.0 + coef / 100.0, lambda a, b: a * b)
        equipment = config("units_equipment_stats")
        self.equipment_stats = equipment.get("equipment", {})
        bonus = whole(equipment.get("faction_bonus"), None)
        self.equipment_faction_bonus = f32(f32(bonus) * f32(0.01)) if bonus is not None and 0 <= bonus <= 1000 else 0.0
        self.equipment_upgrades = config("units_equipment")
        self.medal_stats = config("units_medals_stats").get("medals", {})
        self.medal_upgrades = config("units_medals")
        commanders = config("commanders_stats")
        self.commander_stats = commanders.get("stats", {})
        self.commander_tier_coefs = [f32(f32(number(commanders.get("tier_power_coefs", {}).get(name)) * 0.01) + 1.0)
                                     for name in UNIT_TIERS]
        self.commander_level_coefs = self.level_table(commanders.get("level_power_coefs", {}),
                                                      config("commanders_config").get("special_levels", []),
                                                      lambda coef: f32(1.0 + coef * 0.01), lambda a, b: f32(a * b))

    @staticmethod
    def level_table(coefs, special_levels, coef_of, times):
        """Each level's coefficient: the product of those of levels 2 up to
        it, a special level's, a common one's or, past 320, the later one's."""
        common, later, special = (coef_of(number(coefs.get(key)))
                                  for key in ("common", "common_after_320_lvl", "special"))
        special_levels = {whole(level, -1) for level in special_levels}
        table = [1.0, 1.0]
        for level in range(2, MAX_COEF_LEVEL + 1):
            table.append(times(table[-1], special if level in special_levels else later if level > 320 else common))
        return table

    def weight(self, kind, attribute, league_factor):
        weight = self.class_weights[kind][attribute]
        return weight + weight * league_factor if attribute < MAIN_ATTRIBUTES else weight

    # --- units and what they wear ---

    def unit(self, equipped, league):
        """The power of an EquippedUnit with what it wears, at the league
        bonus (percent); None for one the client does not load."""
        info = equipped.unit.unit_info
        kind, tier = info.unit_type - 1, info.unit_tier - 1
        if not (0 <= kind < len(UNIT_KINDS) and 0 <= tier < len(UNIT_TIERS) and loaded_id(equipped.unit.unit_id)):
            return None
        name, kind_class, _ = UNIT_KINDS[kind]
        if kind_class not in CLASSES:
            return 0
        kind_class = CLASSES.index(kind_class)
        stats = self.unit_stats.get(name, {})
        level_coef = self.unit_level_coefs[min(info.level, MAX_COEF_LEVEL)]
        tier_coef = 1.0 + whole(self.tier_percents.get(UNIT_TIERS[tier])) / 100.0
        league_factor = league * 0.01
        values = []
        for attribute, key in enumerate(ATTRIBUTES):
            value = number(stats.get(key))
            if attribute < MAIN_ATTRIBUTES:
                value = value * level_coef * tier_coef
            values.append(value)
        total = 0.0
        for attribute, value in enumerate(values):
            if attribute == HP_RESTORE:
                value = value * values[HP] * 0.01
            total += value * self.weight(kind_class, attribute, league_factor)
        power = to_power(total)
        # Of pieces for one slot, the last is the one worn.
        worn = {}
        for piece in equipped.equipments:
            piece_power = self.equipment(piece.equipment_info, league) if loaded_id(piece.equipment_id) else None
            if piece_power is not None:
                worn[("equipment", (piece.equipment_info.equip_type - 1) % 4)] = piece_power
        for medal in equipped.medals:
            medal_power = self.medal(medal.medal_info, league) if medal.count >= 1 and loaded_id(medal.medal_id) \
                else None
            if medal_power is not None:
                worn[("medal", MEDAL_CLASSES[medal.medal_info.medal_type - 1][1])] = medal_power
        for piece_power in worn.values():
            power = min(power + piece_power, POWER_LIMIT)
        return power

    def equipment(self, info, league):
        """A piece's power; None for one the client does not load."""
        kind, slot, tier = (info.equip_type - 1) // 4, (info.equip_type - 1) % 4, info.tier - 1
        if not (1 <= info.equip_type <= 12 and 0 <= tier < len(EQUIP_TIERS)):
            return None
        faction = info.faction - 1 if info.is_modified_with_emblem else None
        playable = faction is not None and 0 <= faction < len(FACTIONS)
        grades = self.equipment_stats.get("%s_%s" % (CLASSES[kind], EQUIP_SLOTS[slot]), {}).get(EQUIP_TIERS[tier], [])
        grade = grades[info.grade] if info.grade <= max_grade(self.equipment_upgrades, EQUIP_TIERS[tier]) \
            and info.grade < len(grades) else {}
        bonus = self.equipment_faction_bonus if playable else 0.0
        league_factor = league * 0.01
        total = 0.0
        for attribute, key in enumerate(ATTRIBUTES):
            value = number(grade.get(key))
            if attribute < MAIN_ATTRIBUTES:
                value += value * bonus
            total += value * self.weight(kind, attribute, league_factor)
        if playable:
            bonuses = list(grade.get("faction_bonuses", {}).get(FACTIONS[faction], {}).items())
            if bonuses and bonuses[0][0] in ATTRIBUTES:
                total += number(bonuses[0][1]) * self.weight(kind, ATTRIBUTES.index(bonuses[0][0]), league_factor)
        return to_power(total)

    def medal(self, info, league):
        """A medal's power; None for one the client does not load."""
        import inventory_pb2
        kind = info.medal_type - 1
        tier = MEDAL_TIERS_OF_PROTOCOL[info.tier - 1] if 1 <= info.tier <= 10 else info.tier - 1
        if not (0 <= kind < len(MEDAL_CLASSES) and 0 <= tier < len(MEDAL_TIERS)):
            return None
        grades = self.medal_stats.get(inventory_pb2.MedalType.Name(info.medal_type).lower(), {}) \
            .get(MEDAL_TIERS[tier], [])
        index = min(info.grade, max_grade(self.medal_upgrades, MEDAL_TIERS[tier]))
        grade = grades[index] if index < len(grades) else {}
        league_factor = league * 0.01
        kind_class = CLASSES.index(MEDAL_CLASSES[kind][0])
        return to_power(sum(number(grade.get(key)) * self.weight(kind_class, attribute, league_factor)
                            for attribute, key in enumerate(ATTRIBUTES)))

    # --- commanders ---

    def commander(self, commander):
        """A Commander's power; None for one the client does not load."""
        kind, tier = commander.info.type - 1, commander.info.tier - 1
        if not (0 <= kind < len(COMMANDER_KINDS) and 0 <= tier < len(UNIT_TIERS) and loaded_id(commander.commander_id)):
            return None
        power = number(self.commander_stats.get(COMMANDER_KINDS[kind], {}).get("power"), 1.0)
        level_coef = self.commander_level_coefs[min(commander.info.level, MAX_COEF_LEVEL)]
        return to_power(math.ceil(f32(f32(power * level_coef) * self.commander_tier_coefs[tier])))

    def strongest_commanders(self, commanders, count=PROFILE_COMMANDERS):
        """The powers of the strongest commander of each kind, strongest
        first, at most count."""
        best = {}
        for commander in commanders:
            power = self.commander(commander)
            if power is not None:
                best[commander.info.type] = max(best.get(commander.info.type, 0), power)
        return sorted(best.values(), reverse=True)[:count]

    # --- profiles and squads ---

    @staticmethod
    def league_of(profile):
        """A profile's league bonus in percent, from its league factor."""
        factor = profile.single_arena_league_bonus
        return f32(to_power((factor - 1) * 100)) if factor > 1 else 0.0

    def units_power(self, equipped_units, league):
        power = 0
        for equipped in equipped_units:
            power = min(power + (self.unit(equipped, league) or 0), POWER_LIMIT)
        return power

    def profile(self, profile):
        """An AlienProfile's power as its list rows show it: its units and
        its four strongest commanders of distinct kinds."""
        return min(self.units_power(profile.equipped_units, self.league_of(profile))
                   + sum(self.strongest_commanders(profile.commanders)), POWER_LIMIT)

    def own(self, equipped_units, commanders):
        """The power the game gives its own player: the strongest unit of
        each kind and the strongest commander of each kind (his researches
        and league bonus left out)."""
        best = {}
        for equipped in equipped_units:
            power = self.unit(equipped, 0.0)
            if power is not None:
                kind = equipped.unit.unit_info.unit_type
                best[kind] = max(best.get(kind, 0), power)
        return sum(best.values()) + sum(self.strongest_commanders(commanders, len(COMMANDER_KINDS)))

    def squad(self, units, profile):
        """An AttackUnitsInfo's power as an arena's rows show it: its units
        at the league of their player's profile and all its commanders."""
        power = self.units_power([entry.equipped_unit for entry in units.equipped_units], self.league_of(profile))
        for commander in units.commanders:
            power = min(power + (self.commander(commander) or 0), POWER_LIMIT)
        return power


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--python-modules", required=True)
    parser.add_argument("--configs", default=BUNDLE_CONFIGS)
    parser.add_argument("profiles", nargs="*")
    args = parser.parse_args()
    sys.path.insert(0, args.python_modules)
    import alien_profile_pb2
    import attack_pb2

    def config(name):
        with open(os.path.join(args.configs, name + ".plist"), "rb") as f:
            return plistlib.load(f)

    powers = Powers(config)
    for path in args.profiles:
        profile = alien_profile_pb2.AlienProfile()
        with open(path, "rb") as f:
            profile.ParseFromString(f.read())
        units = attack_pb2.AttackUnitsInfo(commanders=profile.commanders)
        for equipped in profile.equipped_units:
            units.equipped_units.add().equipped_unit.CopyFrom(equipped)
        print(powers.profile(profile), powers.squad(units, profile))


if __name__ == "__main__":
    main()
