"""The arenas' configs: the single arena's opponents and leagues, the gold
arena's shop and the rating arena's enemy pool, leagues and rewards.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).
"""


def sections():
    return {}
