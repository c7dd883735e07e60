"""The offers', shops' and formations' configs the other modules leave out:
progress and personal offers, the faction campaign's shop, the saved
formations and the game's background time.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).
"""


def sections():
    return {}
