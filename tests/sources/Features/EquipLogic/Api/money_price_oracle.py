"""Expected money prices of applying grade points to equipment, computed apart
from the game's code, with single-precision steps rounded as IEEE floats.

Usage: money_price_oracle.py <units_equipment.plist>
Reads the config with plistlib and, for each line "<tier> <grade> <points>
<value>" on standard input, prints the line followed by the money of applying
<value> grade points from that state.
"""
import math
import plistlib
import struct
import sys

NAMES = ['crude', 'common', 'rare', 'rare_plus', 'epic', 'epic_plus', 'legendary', 'legendary_plus',
         'heroic', 'heroic_plus', 'ascended', 'ascended_plus'] + ['ascended_plus_%d' % n for n in range(1, 100)]
LAST = len(NAMES) - 1


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def entry(config, section, tier, index):
    values = config.get(section, {}).get(NAMES[tier], [])
    return max(values[index], 0) if index < len(values) else 0


def max_grade(config, tier):
    size = len(config['points_for_upgrade'].get(NAMES[tier], []))
    return size - 1 if 0 < size <= 10 else 0


def rise(config, section, tier):
    return entry(config, section, tier + 1, 0) if tier < LAST else 0


def max_tier(config, tier):
    for above in range(tier + 1, LAST + 1):
        if rise(config, 'points_for_upgrade', above - 1) == 0:
            return above - 1
    return LAST


def price(config, tier, grade, points, value):
    top = max_tier(config, tier)
    total = 0
    while value > 0:
        is_rise = grade >= max_grade(config, tier)
        if is_rise:
            step, money = rise(config, 'points_for_upgrade', tier), rise(config, 'money_for_upgrade', tier)
        else:
            step = entry(config, 'points_for_upgrade', tier, grade + 1)
            money = entry(config, 'money_for_upgrade', tier, grade + 1)
        if step == 0:
            break
        gap = max(step - points, 0)
        share = f32(f32(min(value, gap)) / f32(step))
        total += math.ceil(f32(share * f32(money)))
        before, value = value, value - gap if value > gap else 0
        if value == before:
            break
        if is_rise:
            if tier >= top:
                break
            tier, grade = tier + 1, 0
        else:
            grade += 1
        points = 0
    return total


def main():
    with open(sys.argv[1], 'rb') as f:
        config = plistlib.load(f)
    for line in sys.stdin:
        tier, grade, points, value = map(int, line.split())
        print(tier, grade, points, value, price(config, tier, grade, points, value))


main()
