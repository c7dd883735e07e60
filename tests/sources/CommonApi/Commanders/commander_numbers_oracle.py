"""Expected commander numbers, computed apart from the game's code.

Reads the commander configs of tests/fixtures/configs with plistlib and works
in single precision (struct float32 after every operation), as the commander
model defines its coefficients. Prints one line per expected value:
  level <level> <bits>                      level coefficient (float bits)
  tier <tier> <bits>                        tier coefficient
  attr <name> <level> <tier> <attr> <bits>  attribute value
  power <name> <tier> <level> <power>       ceiling of power x level x tier
"""
import math
import plistlib
import struct
import sys

TIERS = (['common', 'rare', 'rare_plus', 'epic', 'epic_plus', 'legendary', 'legendary_plus', 'heroic',
          'heroic_plus', 'ascended'] + ['ascended_%d' % n for n in range(1, 6)] + ['ascended_plus'] +
         ['ascended_plus_%d' % n for n in range(1, 100)])
MAX_LEVEL = 2320
LEVELS = [0, 1, 2, 4, 5, 6, 320, 321, 322, 1000, 2319, 2320]
ATTRIBUTES = ['hp', 'dps', 'dps_secondary']


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def load(directory, name):
    with open('%s/%s.plist' % (directory, name), 'rb') as f:
        return plistlib.load(f)


def main():
    directory = sys.argv[1]
    stats = load(directory, 'commanders_stats')
    special_levels = set(load(directory, 'commanders_config')['special_levels'])

    coefs = stats['level_power_coefs']
    common, after320, special = (f32(1.0 + f32(coefs[k]) * 0.01)
                                 for k in ('common', 'common_after_320_lvl', 'special'))
    # The level-by-level product, ascending, as the coefficient is defined.
    table = [1.0, 1.0]
    product = 1.0
    for level in range(2, MAX_LEVEL + 1):
        product = f32(product * (special if level in special_levels else after320 if level > 320 else common))
        table.append(product)
    tier_coefs = [f32(f32(f32(stats['tier_power_coefs'].get(t, 0.0)) * 0.01) + 1.0) for t in TIERS]

    for level in LEVELS:
        print('level', level, bits(table[level]))
    for tier, coef in enumerate(tier_coefs):
        print('tier', tier, bits(coef))
    for name, kind in sorted(stats['stats'].items()):
        for level in (1, 5, 37, 322, 2320):
            for tier in (0, 1, 3, 7, 114):
                for attribute in ATTRIBUTES:
                    x = f32(f32(kind.get(attribute, 0.0)) * table[level])
                    print('attr', name, level, tier, attribute, bits(f32(x * tier_coefs[tier])))
                power = f32(f32(f32(kind.get('power', 1.0)) * table[level]) * tier_coefs[tier])
                print('power', name, tier, level, int(math.ceil(power)))


main()
