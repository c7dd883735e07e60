"""The arenas' configs: the single arena's tournaments, search and leagues,
the gold arena's shop, and the rating arena's enemy pool, leagues and rewards.

The single arena ("modes_arena_single"): a tournament of ten, nine enemies
and the player, one to three of them premium; the search for them takes two
to four seconds and its counter starts at one to four players found. Each of
the five rounds gives thirty seconds (and the three of grace) to choose an
enemy: choosing at once is worth 30 points, each second spent choosing 1.5
fewer, down to 5; a victory adds up to 100 points over an enemy placed above
(at least 20) or 60 over one below (at least 10), half a point fewer a
second of battle time. The lowest of the field drops out after every round,
five reach the end. The other contestants' battles are drawn, not simulated:
each wins half of them, after 20 to 80 seconds, having chosen in 5 to 20.
The first ten victories of a season pay the whole battle reward. Five
leagues above the empty one (single_arena_section); the gold arena pays
three times.

The gold arena's shop ("shop_arena") sells what the server's shop state
lists; the bundle locks three goods until the shop building's levels 2 to 4.

The rating arena ("modes_arena_rating"): fifty leagues, ten groups of five
divisions (the leagues tab's groups); a league asks for 2000 battle power
and 500 more each league up, and pays its season's places 1, 2 to 3, 4 to 10
and 11 to 50 in gold and rating arena coins, more each league. Victories
bring 1 to 8 league points by the enemy's difficulty, in every league alike.
A refresh of the enemy pool costs 50 gold, or nothing once an hour; tokens
refill up to five; the last ten attacks and ten defences are kept. The
welcome reward is 100 gold and the league points of the tenth of the rating.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).
"""


def resource(kind, count):
    return {"reward_type": "resource", "resource_info": {"resource_type": kind, "count": count}}


def single_arena_round():
    return {"time_for_select_enemy": 30,
            "max_bonus_points": 30, "min_bonus_points": 5, "dec_bonus_points": 1.5,
            "max_points_above": 100, "min_points_above": 20, "max_points_below": 60, "min_points_below": 10,
            "dec_points": 0.5,
            "bot_select_top_player_percent": 50, "bot_win_percent": 50,
            "bot_min_battle_time": 20, "bot_max_battle_time": 80}


SINGLE_ARENA_ENEMIES = 9
PAID_PLACES = 3


def single_arena_place_reward(league, place):
    if place > PAID_PLACES:
        return []
    return [resource("single_arena_currency", 10 * league * (PAID_PLACES + 1 - place)),
            resource("single_arena_league_point", 5 * (PAID_PLACES + 1 - place))]


def single_arena_section():
    """Five leagues above the empty one: what each asks in league points and
    headquarters, its season reward and what each place of a tournament pays
    in the common arena, the first three something, the others nothing; the
    gold arena pays three times as much."""
    asks = [(0, 0), (0, 1), (100, 3), (250, 5), (500, 5), (900, 9)]
    leagues = [{"points": points, "required_hq_level": hq} for points, hq in asks]
    for league in range(1, len(asks)):
        leagues[league]["season_rewards"] = [resource("gold", 10 * league)]
        leagues[league]["arena_rewards_by_place"] = {
            str(place): single_arena_place_reward(league, place) for place in range(1, SINGLE_ARENA_ENEMIES + 2)}
    return {"leagues": leagues, "league_power_bonus_percent": 2.5,
            "rewards_multiplier_by_arena_type": {"common": 1, "gold": 3},
            "battles": [single_arena_round() for _ in range(5)],
            "enemies_count": SINGLE_ARENA_ENEMIES, "enemies_removed_by_round": 1,
            "enemies_premium_min": 1, "enemies_premium_max": 3,
            "bot_min_select_time": 5, "bot_max_select_time": 20,
            "enable_battle_simulation": False, "battle_rewards_limit": 10,
            "search_opponent": {"min_time": 2, "max_time": 4, "min_start_player": 1, "max_start_player": 4}}


def arena_shop_section():
    return {"locked_slots_info": [dict(resource("gold", 50 * level), shop_level=level) for level in (2, 3, 4)]}


RATING_LEAGUES = 50
# Places of a league's season rewards, and each bracket's gold at league 1.
RATING_PLACES = ((1, 1, 500), (2, 3, 300), (4, 10, 100), (11, 50, 40))


def rating_league(league):
    return {"battle_power_min": 2000 + 500 * (league - 1), "points_after_battle_coefficient_percent": 100,
            "season_rating_rewards": [{"place_since": since, "place_to": to,
                                       "rewards": [resource("gold", gold + gold * (league - 1) // 10),
                                                   resource("rating_arena_currency", gold // 5 + 2 * league)]}
                                      for since, to, gold in RATING_PLACES]}


def rating_arena_section():
    return {"attack_history_size": 10, "defense_history_size": 10, "attack_token_increment_limit": 5,
            "enemy_pool": {"free_refresh_cooldown": "1h", "refresh_price": 50},
            "points_after_battle": {"easy": 1, "normal": 2, "hard": 3, "elite": 5, "impossible": 8},
            "rating_instances": {str(league): rating_league(league) for league in range(1, RATING_LEAGUES + 1)},
            "welcome_rewards": [resource("gold", 100)],
            "welcome_rewards_enemy_place_to_get_league_points": 10}


def sections():
    return {"modes_arena_single": single_arena_section(), "shop_arena": arena_shop_section(),
            "modes_arena_rating": rating_arena_section()}
