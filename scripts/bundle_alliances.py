"""The alliances' configs: what opens the feature, its wars and their
rewards.

"alliance": alliances open once the fourth mission of France is reached
(campaign_stage counts countries from 1, campaign_mission is the mission's
0-based index), so a player meets them after a few battles past the
tutorial. Creating one costs 10000 gold; an alliance holds 50 members; who
joined one waits a day from that join before joining or creating another;
joining pays 100 gold; the confirm button of leaving or handing over the
lead waits 5 s. A member's online mark is yellow after 15 minutes away and
red after 7 days. The bundle names no chat channel ("discord_channel_url"
of "game"), so it names no "discord_unlock_condition" either: no chat button.

"alliance_war": two war instances of the rating arena, the alliance's
"instance_type" naming one. Instance 1 is open at any power (a
"battle_power_min" of 1); instance 2 takes alliances of 50000 battle power. Each pays its season's first place, places 2-3 and places
4-10 in gold, instance 2 twice what instance 1 pays.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).
"""


def gold(count):
    return {"reward_type": "resource", "resource_info": {"resource_type": "gold", "count": count}}


def season_rewards(scale):
    return [{"place_since": since, "place_to": to, "rewards": gold(scale * count)}
            for since, to, count in ((1, 1, 300), (2, 3, 200), (4, 10, 100))]


def sections():
    return {
        "alliance": {
            "feature_unlock_condition": {"campaign_stage": 3, "campaign_mission": 3},
            "creation_gold_count": 10000,
            "max_member_count": 50,
            "rejoin_cooldown": "1d",
            "join_rewards": gold(100),
            "alliance_leaving_button_delay": "5s",
            "online_indicator": {"yellow": "15m", "red": "7d"},
        },
        "alliance_war": {
            "rating_instances": {
                "1": {"battle_power_min": 1, "season_rating_rewards": season_rewards(1)},
                "2": {"battle_power_min": 50000, "season_rating_rewards": season_rewards(2)},
            },
        },
    }
