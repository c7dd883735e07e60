#!/usr/bin/python3
"""Every product the game can sell is in the bundle's purchases config and in
the store stand-in's catalogue (data/store_catalog.txt), so its price shows and
a tap on it reaches the store: the products the sources name by a literal
(a battle pass's, a feature's `kProductId`), the purchase ids and keys of the
game configs, and those the owner files' server state sells.

  products_check.py ROOT   exits 1 naming every product either lacks
"""

import os
import plistlib
import re
import sys

SOURCE_PRODUCTS = re.compile(r'BattlePass\(String\("(\w+)"\)\)|\bk\w*ProductId(?:\("| = ")(\w+)"')
CONFIG_KEY = re.compile(r"purchase_(?:id|key)$")
OWNER_PRODUCT = re.compile(r'\bpurchase_(?:key|key_levels|product_id): "(\w+)"')


def source_products(root):
    for folder, _, names in os.walk(os.path.join(root, "sources")):
        for name in names:
            if name.endswith(".cpp"):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    for match in SOURCE_PRODUCTS.finditer(f.read()):
                        yield match.group(1) or match.group(2), os.path.relpath(os.path.join(folder, name), root)


def config_products(value, where):
    if isinstance(value, dict):
        for key, entry in value.items():
            if CONFIG_KEY.search(key) and isinstance(entry, str) and entry:
                yield entry, where
            else:
                yield from config_products(entry, where)
    elif isinstance(value, list):
        for entry in value:
            yield from config_products(entry, where)


def named_products(root):
    yield from source_products(root)
    folder = os.path.join(root, "data", "configs", "game")
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            yield from config_products(plistlib.load(f), "data/configs/game/" + name)
    owners = os.path.join(root, "tests", "fixtures", "owner")
    for name in sorted(name for name in os.listdir(owners) if name.endswith(".textproto")):
        with open(os.path.join(owners, name)) as f:
            for product in OWNER_PRODUCT.findall(f.read()):
                yield product, "tests/fixtures/owner/" + name


def main():
    root = sys.argv[1]
    with open(os.path.join(root, "data", "configs", "purchases.plist"), "rb") as f:
        items = plistlib.load(f)["items"]
    with open(os.path.join(root, "data", "store_catalog.txt")) as f:
        catalogue = {line.split()[0] for line in f if line.strip() and not line.startswith("#")}
    faults = sorted({"%s: %s is not in the %s" % (where, product, place)
                     for product, where in named_products(root)
                     for place, known in (("purchases config", items), ("store catalogue", catalogue))
                     if product not in known})
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
