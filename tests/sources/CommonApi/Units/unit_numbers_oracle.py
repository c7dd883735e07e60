"""Expected unit numbers, computed apart from the game's code.

Reads the unit configs of tests/fixtures/configs with plistlib, keeps their
reals in single precision as the game's property lists do, and prints one
line per expected value:
  level <level> <bits>                       level coefficient (double bits)
  tier <tier> <bits>                         tier coefficient
  attr <kind> <level> <tier> <attr> <m> <bits>  attribute value, multiplier m
  power <kind> <tier> <level> <league> <researches> <power>
where <researches> is "-" or attribute:level pairs joined by ",".
"""
import math
import plistlib
import struct
import sys

ATTRIBUTES = ['hp', 'dps', 'dps_secondary', 'armor', 'crit_chance', 'crit_coef', 'hp_restore', 'dodge',
              'accuracy']
TYPES = ['infantry', 'tank', 'artillery']
FACTIONS = ['ussr', 'america', 'united_kingdom', 'germany']
KINDS = {'t_34': (1, 0), 'kv_1': (1, 0), 'panzer_iv': (1, 3), 'ussr_infantry': (0, 0), 'su_76': (2, 0)}
TIERS = (['common', 'rare', 'rare_plus', 'epic', 'epic_plus', 'legendary', 'legendary_plus', 'heroic',
          'heroic_plus', 'ascended'] + ['ascended_%d' % n for n in range(1, 6)] + ['ascended_plus'] +
         ['ascended_plus_%d' % n for n in range(1, 100)])
MAX_LEVEL = 2320


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def bits(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


def load(directory, name):
    with open('%s/%s.plist' % (directory, name), 'rb') as f:
        return plistlib.load(f)


def round_half_away(x):
    r = math.floor(x)
    return r + 1 if x - r >= 0.5 else r


def main():
    directory = sys.argv[1]
    stats = load(directory, 'units_stats')
    special_levels = load(directory, 'units')['special_levels']
    researches = load(directory, 'units_researches')['researches']

    level_coefs = stats['level_power_coefs']
    common, after320, special = (1.0 + f32(level_coefs[k]) / 100.0
                                 for k in ('common', 'common_after_320_lvl', 'special'))
    # The level-by-level product, ascending, as the coefficient is defined.
    table = [1.0, 1.0]
    product = 1.0
    for level in range(2, MAX_LEVEL + 1):
        product *= special if level in special_levels else after320 if level > 320 else common
        table.append(product)

    def level_coef(level):
        return table[min(level, MAX_LEVEL)]

    def tier_coef(tier):
        return 1.0 + stats['tier_power_coefs'].get(TIERS[tier], 0) / 100.0

    def attr_value(kind, level, tier, attribute, m):
        value = f32(stats['stats'][kind].get(ATTRIBUTES[attribute], 0.0))
        if attribute > 2:
            return value
        scaled = value * level_coef(level) * tier_coef(tier)
        return scaled + scaled * m

    coefs = [[f32(stats['attr_power_coefs_by_class'][t].get(a, 0.0)) for a in ATTRIBUTES] for t in TYPES]
    for row in coefs:
        row[4] *= 0.01

    def gain(kind, attribute, levels):
        type_, faction = KINDS[kind]
        if attribute not in levels:
            return 0
        entries = (researches.get(FACTIONS[faction], {}).get(ATTRIBUTES[attribute], {})
                   .get(TYPES[type_], []))
        level = levels[attribute]
        return entries[level].get('gain', 0) if level < len(entries) else 0

    def power(kind, tier, level, league, levels):
        type_ = KINDS[kind][0]
        u = f32(league) * 0.01
        total = 0.0
        for a in range(9):
            value = attr_value(kind, level, tier, a, 0.0) + gain(kind, a, levels)
            if a == 6:
                hp = attr_value(kind, level, tier, 0, 0.0) + gain(kind, 0, levels)
                value = value * hp * 0.01
            g = coefs[type_][a]
            if a <= 2:
                g = g + g * u
            total += value * g
        return min(max(round_half_away(total), 0), 4294967295)

    out = []
    for level in range(0, MAX_LEVEL + 1):
        out.append('level %d %d' % (level, bits(level_coef(level))))
    for tier in range(len(TIERS)):
        out.append('tier %d %d' % (tier, bits(tier_coef(tier))))
    levels_probe = [1, 2, 9, 10, 11, 99, 320, 321, 330, 1000, 2319, 2320]
    for kind in sorted(KINDS):
        for level in levels_probe:
            for tier in (0, 1, 3, 5, 114):
                for attribute in range(9):
                    for m in (0.0, 0.5, 0.3):
                        out.append('attr %s %d %d %d %r %d' % (kind, level, tier, attribute, m,
                                                               bits(attr_value(kind, level, tier, attribute,
                                                                               f32(m)))))
    research_sets = [{}, {0: 2, 1: 1}, {0: 3, 1: 3, 3: 2, 6: 2}, {0: 1}]
    for kind in sorted(KINDS):
        for level in (1, 7, 10, 45, 100, 321, 2320):
            for tier in (0, 3, 5, 114):
                for league in (0.0, 2.5, 7.3, 10.0):
                    for levels in research_sets:
                        text = ','.join('%d:%d' % item for item in sorted(levels.items())) or '-'
                        out.append('power %s %d %d %r %s %d' % (kind, tier, level, league, text,
                                                                power(kind, tier, level, league, levels)))
    sys.stdout.write('\n'.join(out) + '\n')


main()
