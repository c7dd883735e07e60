"""The activity events' configs: the activity event's passes, rating rewards
and main prize, the summon event and the activity reward.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).
"""


def sections():
    return {}
