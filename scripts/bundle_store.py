"""The bundle's store catalogue: the products the game sells for money.

One list makes the three places that name them agree: the engine's
"purchases" config (each item with the title and price the game shows before
the store answers), the premium shop's gold packs ("shop_gold" slots, each
selling one product) and the catalogue the platform's store stand-in answers
products requests from (data/store_catalog.txt: one product a line, its id,
its price in dollars and its title).
"""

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
    ("kru_booster_weekly099", 0.99, "Weekly booster", True),
    ("kru_booster_monthly299", 2.99, "Monthly booster", True),
]


def products():
    """(product, dollars, title, subscription) of every product, in catalogue order."""
    packs = [(product, dollars, "%d gold" % gold, False) for product, dollars, gold, _ in GOLD_PACKS]
    return packs + OTHER_PRODUCTS


def purchases_items():
    """The "items" of the purchases config: each product sold under its own
    name on every platform, and each one can be bought again."""
    return {product: {"def_title": title, "def_price": "$%.2f" % dollars, "disabled": False,
                      "info": {"ios": {"disabled": False}}, "ios": {"product": product},
                      "default": {"product": product}, "non_consumable": False, "subscription": subscription}
            for product, dollars, title, subscription in products()}


def gold_slots():
    """The premium shop's gold packs, the pictures in order of size."""
    return [{"purchase_key": product, "gold": gold, "vip_points": vip, "visual_index": number, "hidden": False}
            for number, (product, _, gold, vip) in enumerate(GOLD_PACKS, 1)]


def catalog_text():
    lines = ["# The store's products: id, price in dollars, title. Written by scripts/gen_bundle_configs.py."]
    lines += ["%s %.2f %s" % (product, dollars, title) for product, dollars, title, _ in products()]
    return "\n".join(lines) + "\n"
