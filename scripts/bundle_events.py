"""The periodic event's configs: its missions, their powers and rewards, and
the gains.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).
"""


def sections():
    return {}
