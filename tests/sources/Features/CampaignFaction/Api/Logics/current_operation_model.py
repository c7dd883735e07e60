"""A faction's current military operation, one line per case: the type
number, 20 for none.

Input: {"cases": [{"level": L, "operations": [[type, [missions...]], ...],
                   "collected": [types...], "viewed": [types...]}]}
The operations are one faction's, each with its missions; they are walked in
the order of their lowest mission (ties keep their order).
"""
import json
import sys

NONE = 20


def current(case):
    level = case["level"]
    collected = set(case["collected"])
    viewed = set(case["viewed"])
    operations = sorted(case["operations"], key=lambda op: min(op[1]))
    candidate, distance = NONE, 0
    for kind, missions in operations:
        last = max(missions)
        if last >= level:
            if candidate != NONE:
                break
            return kind
        if kind not in collected:
            return kind
        candidate = NONE
        if kind not in viewed:
            candidate, distance = kind, level - last
    return NONE if distance > 20 and candidate != NONE else candidate


def main():
    with open(sys.argv[1]) as f:
        cases = json.load(f)["cases"]
    for case in cases:
        print(current(case))


if __name__ == "__main__":
    main()
