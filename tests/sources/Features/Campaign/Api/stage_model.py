"""The main campaign's mission numbering over level configurations, one line
per case: for every stage n of the walk and every mission m below its count,
"n:m=number>stage,mission" where number is the running mission number of
(n, m) and (stage, mission) what the number + 1 maps back to.

Input: {"cases": [{"levels": [[start_country, stage_count], ...],
                   "counts": [missions of stage type 0, 1, ..., 48]}]}
The levels are those from 1 on; a level covers stage_count countries from its
start, and a country's mission count is counts[country + 1].
"""
import json
import sys


def walk(case):
    """Mission counts of the stages in the map's order over every level."""
    counts = case["counts"]
    for start, stage_count in case["levels"]:
        for country in range(start, start + stage_count):
            type_index = country + 1
            yield counts[type_index] if type_index < len(counts) else 0


def mission_number(case, stage_count, mission):
    total = 0
    for walked, missions in enumerate(walk(case)):
        if walked >= stage_count:
            return total + mission
        total += missions
    return None


def stage_of(case, number):
    left = number
    for walked, missions in enumerate(walk(case)):
        if left <= missions:
            return walked, left - 1
        left -= missions
    return None


def main():
    with open(sys.argv[1]) as source:
        cases = json.load(source)["cases"]
    for case in cases:
        parts = []
        for n, missions in enumerate(walk(case)):
            for m in range(missions):
                number = mission_number(case, n, m)
                stage, mission = stage_of(case, number + 1)
                parts.append(f"{n}:{m}={number}>{stage},{mission}")
        print(" ".join(parts))


if __name__ == "__main__":
    main()
