"""The tournaments' configs: the beginners' and champions' tiers and bonuses,
the leaderboards' milestone rewards and the battle passes.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).
"""


def sections():
    return {}
