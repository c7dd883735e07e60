"""The activity events' configs: the activity event's passes, rating rewards
and main prize, the summon event and the activity reward.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py). The passes and
level packs sold for money are bundle_store.py's products.
"""

import bundle_store


def resource(kind, count):
    return {"reward_type": "resource", "resource_info": {"resource_type": kind, "count": count}}


def unit(name, tier):
    return {"reward_type": "unit", "unit_info": {"unit_type": name, "unit_tier": tier}}


def commander(name, tier):
    return {"reward_type": "commander", "commander_info": {"type": name, "tier": tier}}


# The points each rewarded activity brings, in the order of the activities:
# a battle won brings most, a daily quest more than an idle one, a weekly
# quest most of all.
ACTIVITY_POINTS = {
    "campaign_battle_win": 10,
    "second_campaign_battle_win": 12,
    "event_battle_win": 15,
    "spies_battle_win": 8,
    "idle_quest": 5,
    "fast_reward": 3,
    "single_arena_battle_win": 10,
    "activity_reward": 4,
    "event_safe1": 20,
    "event_safe2": 40,
    "event_safe3": 80,
    "daily_quest": 20,
    "weekly_quest": 60,
}

# The rating's place rewards by headquarters level: a low base (levels 1 to
# 5), a middle one (6 to 10) and a strong one (11 to 30), each paying the
# first, the next two, the rest of the first ten and the first hundred; a
# stronger base wins more gold.
RATING_PLACES = [(1, 1, 6), (2, 3, 3), (4, 10, 2), (11, 100, 1)]
RATING_LEVELS = [(1, 5, 200), (6, 10, 400), (11, 30, 800)]


def rating_rewards():
    return [{"hq_level_from": low, "hq_level_to": high,
             "rewards_by_place": [{"place_from": first, "place_to": last,
                                   "rewards": [resource("gold", gold * share), resource("money", 5000 * share)]}
                                  for first, last, share in RATING_PLACES]}
            for low, high, gold in RATING_LEVELS]


# The gold price of each level pack of the shop tab, by its levels: the
# bigger the pack, the cheaper a level.
LEVEL_PACK_GOLD = {1: 100, 5: 450, 12: 1000, 30: 2300}


def shop():
    """The packs, each also a store product for an event that sells levels for money."""
    return [{"gold": LEVEL_PACK_GOLD[levels], "levels": levels, "product_key": bundle_store.level_pack(levels)}
            for levels, _ in bundle_store.ACTIVITY_LEVEL_PACKS]


def event_section():
    """An activity event's config: points, shop, the store products' VIP points,
    rating rewards and the limited rewards' chances the main prize popup
    names. Both events sell the same passes and packs."""
    return {
        "activity_points": ACTIVITY_POINTS,
        "shop": shop(),
        "buy_levels_by_iap": False,
        # A pass with levels adds ten levels at once.
        "gold_general_pass_levels": 10,
        "vip_points_by_product_key": bundle_store.activity_vip_points(),
        "rating_rewards": rating_rewards(),
        # No general pass bonus on the quests' points.
        "general_pass_bonus": 0,
        "limited_unit_chance": "1%",
        "limited_commander_chance": "0.5%",
    }


# The main prizes' loot tables, by the namespace the server names each prize
# type with: three rewards a chest, drawn from a limited group (one unit or
# commander, at most once), a unique group and the common groups; a better
# chest holds more of everything.
def chest(scale, limited):
    return {
        "rewards_count": 3,
        "loot_groups": [loot_group(chance, rewards, limited=is_limited, unique=is_unique)
                        for chance, rewards, is_limited, is_unique in (
                            (1.0, [limited], True, False),
                            (9.0, [resource("gold", 100 * scale)], False, True),
                            (30.0, [resource("gold", 20 * scale), resource("oil", 10 * scale)], False, False),
                            (60.0, [resource("money", 2000 * scale), resource("steel", 500 * scale)], False, False))],
    }


def loot_group(chance, rewards, limited, unique):
    return {"chance": chance, "is_limited": limited, "is_unique": unique, "rewards": rewards}


MAIN_PRIZES = {
    "chest_1": chest(1, unit("t_34", "epic")),
    "chest_2": chest(2, commander("g_zhukov", "rare")),
    "chest_3": chest(4, unit("panther", "legendary")),
}

# The summon event's points per summoned unit, by tier: a rarer unit brings
# many more.
SUMMON_POINTS = {"common": 1, "rare": 5, "rare_plus": 8, "epic": 20, "epic_plus": 30, "legendary": 100,
                 "legendary_plus": 150, "heroic": 300, "heroic_plus": 400, "ascended": 500}

# The activity reward's bonus: VIP points with its purchase, the promotion
# its popup shows, and a half-price discount for a day once the supply is
# collected.
ACTIVITY_REWARD = {
    "vip_points": 50,
    "promo": [resource("gold", 300), resource("money", 20000), resource("steel", 2000), resource("oil", 100)],
    "discount": {"timer": "1d", "value": 50},
}


def sections():
    return {
        "events_activity_event": event_section(),
        "events_activity_event_summon": event_section(),
        "events_activity_event_main_prize": {"events": MAIN_PRIZES},
        "events_summon_event": {"points": SUMMON_POINTS},
        "activity_reward": ACTIVITY_REWARD,
    }
