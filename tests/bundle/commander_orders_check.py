#!/usr/bin/python3
"""Every commander of the bundle's stats leads with an order the orders config
describes: the battle fills and fires a commander's ability as an order, and
one the orders config does not hold can never be used."""
import plistlib
import sys


def main(stats_path, orders_path):
    with open(stats_path, "rb") as f:
        stats = plistlib.load(f)["stats"]
    with open(orders_path, "rb") as f:
        orders = set(plistlib.load(f)["abilities"])
    # An empty ability is the configs' own way to name none.
    wrong = sorted(f"{name}: {entry['ability']}" for name, entry in stats.items()
                   if entry.get("ability") and entry["ability"] not in orders)
    for line in wrong:
        print("not an order:", line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
