"""The tournaments' configs: the beginners' and champions' tiers and bonuses,
the leaderboards' milestone rewards and the battle passes.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).

The values, as a player meets them:
- Both tournaments pay by the same place ranges: 1st to 3rd, 4th to 10th and
  11th to 50th; a place past 50 wins nothing. Each range pays a common prize
  and, with the pass, two premium ones (none for places 11 to 50). The
  beginners' four tournaments (rookies, officers, commanders, veterans, each
  a notch richer) last three days and leave a day to collect; forty players
  race in each chain.
- The beginners' points: every tournament counts passed missions (10 each);
  from the officers' on, units power (2 a point) and base power (1 a point),
  from the commanders' on the second campaign's missions (20 each).
- Bonus prizes: five steps of points in each beginners' tournament, four
  steps of champions points.
- The champions' points: 100 for a single arena tournament's 1st place down
  to 10 for its 10th.
- The leaderboards: a milestone pays 50 gold; every board but the friends'
  (which is off) holds three milestones, the first open at once, the others
  as the campaign goes on and the scouting headquarters grows. Ten missions
  in each stage of every country.
- The battle passes: points cost a gold each (two for the gold pass) in their
  last three days.
"""

NUMBERS = ("rookies", "officers", "commanders", "veterans")
FACTIONS = ("america", "united_kingdom", "ussr", "germany")
# Each shown board's three milestones by value, as far apart as its scores.
TOP_MILESTONES = dict(
    {"campaign_progress": (10, 20, 40), "second_campaign_progress": (5, 10, 20),
     "total_units_power": (1000, 5000, 20000), "war_base_power": (100, 500, 2000),
     "infantry_power": (500, 2500, 10000), "tanks_power": (500, 2500, 10000),
     "artillery_power": (500, 2500, 10000), "equipment_power": (200, 1000, 5000),
     "best_unit_power": (100, 500, 2000), "total_commanders_power": (500, 2500, 10000)},
    **{faction + "_units_power": (500, 2500, 10000) for faction in FACTIONS},
    **{faction + "_commanders_power": (200, 1000, 5000) for faction in FACTIONS})


def resource(kind, count):
    return {"reward_type": "resource", "resource_info": {"resource_type": kind, "count": count}}


def prize_ranges(scale):
    """The three place ranges, their prizes `scale` times the rookies'."""
    def scaled(kind, count):
        return resource(kind, count * scale)
    return [
        {"place_since": 1, "place_to": 3, "common_rewards": [scaled("gold", 300)],
         "premium_rewards": [scaled("gold", 300), scaled("unit_token", 10)]},
        {"place_since": 4, "place_to": 10, "common_rewards": [scaled("gold", 100)],
         "premium_rewards": [scaled("gold", 100), scaled("unit_token", 3)]},
        {"place_since": 11, "place_to": 50, "common_rewards": [scaled("gold", 10)], "premium_rewards": []},
    ]


def beginners_points(index):
    """Every source's weight, 0 where the tournament does not count it."""
    return {"campaign_mission": 10, "units_power": 2 if index >= 1 else 0, "base_power": 1 if index >= 1 else 0,
            "second_campaign_mission": 20 if index >= 2 else 0}


def bonus_steps(required, scale):
    """Bonus prizes at the points of `required`: gold, the second one with money."""
    steps = []
    for index, points in enumerate(required):
        prize = resource("gold", 20 * (index + 1) * scale)
        if index == 1:
            prize = [prize, resource("money", 1000 * scale)]
        steps.append({"required_points": points, "prize": prize})
    return steps


def milestones(kind):
    """A board's three milestones by value: open at once, at the third
    stage, and at the fifth with the scouting headquarters at level 2."""
    values = TOP_MILESTONES[kind]
    return {str(value): {"campaign_stage": stage, "campaign_mission": 0, "scouting_hq_level": level}
            for value, stage, level in zip(values, (1, 3, 5), (0, 1, 2))}


def sections():
    beginners = {"regular_refresh_enabled": True, "players_in_chain": 40}
    for index, number in enumerate(NUMBERS):
        beginners[number] = {"tournament_duration": "3d", "rewards_collection_duration": "1d",
                             "points": beginners_points(index), "prizes": prize_ranges(index + 1)}
    return {
        "beginner_tournament": beginners,
        "beginner_tournament_bonus": {number: bonus_steps((100, 300, 1000, 3000, 10000), index + 1)
                                      for index, number in enumerate(NUMBERS)},
        "champions_tournament": {"prizes": prize_ranges(2),
                                 "points_by_place": {str(place): 10 * (11 - place) for place in range(1, 11)},
                                 "points": {"arena_point": 100}},
        "champions_tournament_bonus": {"champions_bonus": bonus_steps((500, 1500, 3000, 5000), 2)},
        "top_milestone_rewards": {"campaign_missions_count": [10] * 50, "reward_resource_type": "gold",
                                  "reward_count": 50, "days_to_show_badge": 30,
                                  "disabled_tops": ["all_friends_power"],
                                  "tops": {kind: milestones(kind) for kind in TOP_MILESTONES}},
        "quests_battle_pass": {section: {"gold_per_battle_pass_point": 2.0 if section == "gold_battle_pass" else 1.0,
                                         "num_hours_to_buy_points": 72}
                               for section in ("battle_pass", "oil_battle_pass", "gold_battle_pass")},
    }
