"""The alliances' configs: what opens the feature, its wars and their
rewards.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).
"""


def sections():
    return {}
