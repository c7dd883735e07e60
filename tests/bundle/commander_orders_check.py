#!/usr/bin/python3
"""Every commander of the bundle's stats leads with an order the orders config
describes, with its number at every order level the commanders config lets it
reach: the battle fills and fires a commander's ability as an order, one the
orders config does not hold can never be used, and one without the number of
an order level stops growing below it or, at order level 0 (its base stats,
below the first level of "orders_lvl_up_on_levels"), does nothing."""
import plistlib
import sys


def missing_levels(order, reached):
    """The order levels up to `reached` whose main number is absent or 0; the
    main number is what the levels hold, as only it grows with the level."""
    levels = order.get("levels", [])
    names = {name for level in levels[1:] for name in level}
    if not names:
        return list(range(reached + 1))
    configs = [order.get("base_stats", {})] + levels[1:reached + 1]
    configs += [{}] * (reached + 1 - len(configs))
    return [level for level, config in enumerate(configs) if not all(config.get(name) for name in names)]


def main(stats_path, orders_path, config_path):
    with open(stats_path, "rb") as f:
        stats = plistlib.load(f)["stats"]
    with open(orders_path, "rb") as f:
        orders = plistlib.load(f)["abilities"]
    with open(config_path, "rb") as f:
        reached = len(plistlib.load(f)["orders_lvl_up_on_levels"])
    # An empty ability is the configs' own way to name none.
    used = {entry["ability"] for entry in stats.values() if entry.get("ability")}
    wrong = sorted(f"{name}: {entry['ability']}" for name, entry in stats.items()
                   if entry.get("ability") and entry["ability"] not in orders)
    for line in wrong:
        print("not an order:", line)
    short = sorted((order, missing_levels(orders[order], reached)) for order in used & set(orders))
    short = [(order, levels) for order, levels in short if levels]
    for order, levels in short:
        print(f"order levels without a number: {order}: {levels} of 0..{reached}")
    return 1 if wrong or short else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
