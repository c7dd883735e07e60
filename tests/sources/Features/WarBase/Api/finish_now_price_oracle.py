"""Expected finish-now gold of running war base upgrades, computed apart from
the game's code.

Usage: finish_now_price_oracle.py <configs dir> <kind> <level> [<kind> <level> ...]
Reads the building, limits and game configs of <configs dir> with plistlib and,
for each remaining duration in seconds on standard input (one a line), prints
one line: the seconds, then the gold of finishing each upgrade of <kind> to
<level> now.
"""
import math
import os
import plistlib
import re
import sys

UNITS = {'w': 7 * 86400, 'd': 86400, 'h': 3600, 'm': 60, 's': 1}


def seconds_of(text):
    parts = re.findall(r'(\d+)([wdhms])', text)
    assert parts and ''.join(n + u for n, u in parts) == text, text
    return sum(int(n) * UNITS[u] for n, u in parts)


def gold_for(seconds, table):
    # Segments of minutes, each with its own rate; time past the last is free.
    minutes = seconds / 60
    total, previous = 0.0, 0
    for segment in table:
        bound = max(segment['minutes'], previous)
        if minutes <= bound:
            return math.ceil(total + segment['gold_per_minute'] * (minutes - previous))
        total += segment['gold_per_minute'] * (bound - previous)
        previous = bound
    return math.ceil(total)


def main():
    configs, pairs = sys.argv[1], sys.argv[2:]

    def load(name):
        with open(os.path.join(configs, name + '.plist'), 'rb') as f:
            return plistlib.load(f)

    buildings = load('war_base_buildings')
    free = seconds_of(load('war_base_buildings_limits')['free_upgrade_duration'])
    table = load('game')['gold_per_minute']
    wholes = [seconds_of(buildings[kind][int(level)]['upgrade_info']['upgrade_duration'])
              for kind, level in zip(pairs[0::2], pairs[1::2])]
    for line in sys.stdin:
        left = int(line)
        prices = [gold_for(left, table) if whole > free else 0 for whole in wholes]
        print(left, *prices)


main()
