"""The bundle's store catalogue: the products the game sells for money.

One list makes the three places that name them agree: the engine's
"purchases" config (each item with the title and price the game shows before
the store answers), the premium shop's gold packs ("shop_gold" slots, each
selling one product) and the catalogue the platform's store stand-in answers
products requests from (data/store_catalog.txt: one product a line, its id,
its price in dollars and its title). The activity events' passes and level
packs and the activity reward's bonus are products here too; the events'
configs name them (bundle_activity.py).
"""

import bundle_offers

# The gold packs: product, price in dollars, gold, VIP points. The first is the
# pack the shop offers on its own.
GOLD_PACKS = [
    ("krugold099", 0.99, 80, 10),
    ("krugold499", 4.99, 450, 50),
    ("krugold999", 9.99, 950, 100),
    ("krugold1999", 19.99, 2000, 200),
    ("krugold4999", 49.99, 5200, 500),
    ("krugold9999", 99.99, 11000, 1000),
]

# Products other features sell: product, price in dollars, title, whether it
# renews (a subscription).
OTHER_PRODUCTS = [
    ("kru_ads_off", 2.99, "No ads", False),
    ("kru_safe", 1.99, "Safe", False),
    ("kru_booster_weekly099", 0.99, "Weekly booster", True),
    ("kru_booster_monthly299", 2.99, "Monthly booster", True),
    ("kru_activity_reward", 1.99, "Activity reward bonus", False),
    ("kru_activity_reward_with_discount", 0.99, "Activity reward bonus (discount)", False),
    ("general_pass_champions_tournament", 4.99, "Champions tournament pass", False),
    ("krubattlepass", 4.99, "Battle pass", False),
    ("kru_battlepass_gold_1", 9.99, "Gold battle pass", False),
    ("vozidireri", 4.99, "Oil battle pass", False),
    # What the server's offers, contracts and dollar shops sell.
    ("kru_contract", 4.99, "Investment contract", False),
    ("kru_pack", 4.99, "Offer pack", False),
    ("kru_profit", 0.99, "Daily gold", False),
] + [("kru_newbie_tournament_%d" % number, 1.99 * number, "Beginners tournament pass %d" % number, False)
     for number in range(1, 5)]

# The progress offer's packs (bundle_offers.py): kind, title.
PROGRESS_TITLES = {"campaign": "Campaign pack", "hq": "Headquarters pack", "unit": "Units pack"}

# The activity events' three passes: level, the plain pass's price, the price
# of the pass with levels and the former price that pass is shown struck out
# at (a product of its own, so the store tells its price).
ACTIVITY_PASSES = [(1, 4.99, 9.99, 14.99), (2, 9.99, 19.99, 29.99), (3, 19.99, 39.99, 59.99)]
# The level packs an event may sell for money: levels, price in dollars.
ACTIVITY_LEVEL_PACKS = [(1, 0.99), (5, 3.99), (12, 7.99), (30, 14.99)]


def level_pack(levels):
    return "ae_levels_%d" % levels


def pass_product(level, with_levels):
    return "ae_pass_%d%s" % (level, "_levels" if with_levels else "")


def old_price_item(level):
    return "ae_pass_%d_levels_full" % level


def activity_pass_products():
    """(product, dollars, title) of the passes, plain and with levels."""
    found = []
    for level, plain, with_levels, _ in ACTIVITY_PASSES:
        found.append((pass_product(level, False), plain, "Event pass %d" % level))
        found.append((pass_product(level, True), with_levels, "Event pass %d with levels" % level))
    return found


def activity_vip_points():
    """Ten VIP points a dollar of a pass or a level pack, as the gold packs give."""
    sold = [(product, dollars) for product, dollars, _ in activity_pass_products()]
    sold += [(level_pack(levels), dollars) for levels, dollars in ACTIVITY_LEVEL_PACKS]
    return {product: int(round(dollars * 10)) for product, dollars in sold}


def activity_products():
    passes = [(product, dollars, title, False) for product, dollars, title in activity_pass_products()]
    old = [(old_price_item(level), dollars, "Event pass %d with levels (former price)" % level, False)
           for level, _, _, dollars in ACTIVITY_PASSES]
    packs = [(level_pack(levels), dollars, "Event levels x%d" % levels, False)
             for levels, dollars in ACTIVITY_LEVEL_PACKS]
    return passes + old + packs


def progress_products():
    """Each progress pack at each of its prices: the former, the sale's and the new players'."""
    return [(bundle_offers.progress_product(kind, cents), int(cents) / 100, PROGRESS_TITLES[kind], False)
            for kind in bundle_offers.PROGRESS_KINDS for cents in ("999", "499", "299")]


def products():
    """(product, dollars, title, subscription) of every product, in catalogue order."""
    packs = [(product, dollars, "%d gold" % gold, False) for product, dollars, gold, _ in GOLD_PACKS]
    return packs + OTHER_PRODUCTS + progress_products() + activity_products()


def purchases_items():
    """The "items" of the purchases config: each product sold under its own
    name on every platform, and each one can be bought again; a pass with
    levels names the item of its former price."""
    items = {product: {"def_title": title, "def_price": "$%.2f" % dollars, "disabled": False,
                       "info": {"ios": {"disabled": False}}, "ios": {"product": product},
                       "default": {"product": product}, "non_consumable": False, "subscription": subscription}
             for product, dollars, title, subscription in products()}
    for level, _, _, _ in ACTIVITY_PASSES:
        items[pass_product(level, True)]["custom"] = {"old_price_item": old_price_item(level)}
    return items


def gold_slots():
    """The premium shop's gold packs, the pictures in order of size."""
    return [{"purchase_key": product, "gold": gold, "vip_points": vip, "visual_index": number, "hidden": False}
            for number, (product, _, gold, vip) in enumerate(GOLD_PACKS, 1)]


def catalog_text():
    lines = ["# The store's products: id, price in dollars, title. Written by scripts/gen_bundle_configs.py."]
    lines += ["%s %.2f %s" % (product, dollars, title) for product, dollars, title, _ in products()]
    return "\n".join(lines) + "\n"
