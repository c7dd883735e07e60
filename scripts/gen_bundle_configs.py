#!/usr/bin/python3
"""Writes the bundle's default remote configs and English strings into data/.

The configs are small placeholder dictionaries in the engine's XML property-list
form (keys ascending, strings verbatim), one file per config:
data/configs/<name>.plist for the engine configs, data/configs/game/<name>.plist
for the game's. The strings are this file's lists followed by the texts of
bundle_texts.py for every other key; the battle configs are bundle_battle.py's;
the store's products, and data/store_catalog.txt that lists them for the
platform's store, are bundle_store.py's. Run from anywhere; the output is committed.
"""

import os
import re

import bundle_activity
import bundle_alliances
import bundle_arenas
import bundle_battle
import bundle_events
import bundle_offers
import bundle_store
import bundle_texts
import bundle_tournaments
import string_keys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

ENGINE = ["config", "content", "purchases"]
GAME = """abilities_stats activity_reward ad_disabled_offer alliance alliance_war amplifiers_summon
auras_stats battle battle_21x21 beginner_tournament beginner_tournament_bonus commanders_config
commander_orders commanders_stats commanders_summon contract_subscriptions champions_tournament
champions_tournament_bonus equipments_summon extra_builder_offer events_activity_event
events_activity_event_main_prize events_activity_event_summon events_summon_event experiments game
invited_players medals_summon modes_arena_single modes_arena_rating modes_event modes_faction_campaign
modes_gains modes_rewards_hint modes_spies player_levels personal_offers progress_offer quests
quests_battle_pass quests_idle science_journal shop_accelerator shop_arena shop_fabric
shop_faction_campaign shop_gold shop_main shop_operations simplified_onboarding special_offers
top_milestone_rewards tutorial units units_equipment units_equipment_stats units_faction_emblems
units_formations units_formations_artillery units_medals units_medals_stats units_researches units_stats
units_summon video vip war_base_buildings war_base_buildings_limits""".split()

CONFIG = {
    "game": {"network": {"request_queue_size": 16, "request_retry_count": 0, "timeout": 15}},
    "languages": {"english": True},
    "screen_rate_with_eyebrow": 2.0,
}
CONTENT = {"contents": []}

# The war base's placeholder buildings: the number of levels of each kind.
WAR_BASE_KINDS = {
    "headquarters": 10,
    "steel_plant": 10,
    "steel_warehouse": 10,
    "airport": 10,
    "oil_pump": 10,
    "arsenal": 10,
    "shooting_range": 10,
    "shop": 5,
    "scouting_hq": 1,
    "research_center": 10,
    "military_academy": 10,
}


def war_base_level(kind, level):
    entry = {"upgrade_info": {"required_hq_level": 0 if kind == "headquarters" else max(1, level - 1),
                              "upgrade_duration": "%dm" % (5 * level * level),
                              "resources": {"money": 100 * level * level}},
             "building_power": 10 * level}
    if kind == "headquarters":
        # A stage of 0 asks for no campaign progress: the first level's.
        entry["upgrade_info"]["required_campaign"] = {"from_stage": level - 1, "from_mission": 1 if level > 1 else 0}
    if kind not in ("shop", "scouting_hq", "research_center", "arsenal", "steel_warehouse"):
        entry["rph"] = 60 * level
        entry["capacity"] = 600 * level
    if kind == "steel_warehouse":
        entry["capacity"] = 5000 * level
    if kind == "arsenal":
        entry.update({"max_amount": 10 + level, "generating_duration": "%dm" % max(1, 11 - level),
                      "equipment_tier_drop_chances": {"common": 3, "rare": 1}})
    if kind == "military_academy":
        entry.update({"commander_max_tier": "common", "commander_max_level": 10 * level})
    return entry


WAR_BASE_BUILDINGS = {kind: [{}] + [war_base_level(kind, level) for level in range(1, levels + 1)]
                      for kind, levels in WAR_BASE_KINDS.items()}
WAR_BASE_LIMITS = {
    "free_upgrade_duration": "5m",
    "building_unlock_by_hq_level": {"military_academy": 6, "research_center": 3, "oil_pump": 2},
    "building_limits_by_hq_level": {kind: [1] * 11 if kind in ("headquarters", "scouting_hq", "shop")
                                    else [0] + [1 + level // 4 for level in range(1, 11)]
                                    for kind in WAR_BASE_KINDS},
    "available_places_by_hq": {"1": list(range(0, 9)), "5": list(range(9, 15)), "7": list(range(15, 24))},
}


# Sections some game configs hold besides their name and version.
GAME_SECTIONS = {
    "player_levels": {
        "required_exp": [1, 1] + [level * level * 100 for level in range(2, 31)],
        "rewards": [{"reward_type": "resource", "resource_info": {"resource_type": "gold", "count": 50}}],
    },
    "game": {"fast_reward": {"costs": [{}, {}, {"gold": 50}, {"gold": 100}], "duration": "8h"}},
    "war_base_buildings": WAR_BASE_BUILDINGS,
    "war_base_buildings_limits": WAR_BASE_LIMITS,
    "extra_builder_offer": {"max_builders_count": 4, "builder_gold_price": 300},
    "ad_disabled_offer": {"vip_points": 100, "gold": 500},
    "special_offers": {section: {kind: {"is_enabled": False}
                                 for kind in ("amplifiers", "commanders", "equipments", "medals", "units")}
                       for section in ("special_summon_for_newbies", "special_summon_for_oldplayers")},
    "science_journal": {"new_journal_item_rewards": [
        {"reward_type": "resource", "resource_info": {"resource_type": "gold", "count": 10}}]},
    # Medals open at the last unit tier: the placeholder units wear none.
    "units_medals": {"new_medal_rewards": [
        {"reward_type": "resource", "resource_info": {"resource_type": "gold", "count": 10}}],
        "unlock_unit_tier": "ascended_plus_99"},
    "quests": {
        "notification": {"ttl": "3s", "anim_delay": "1s", "anim_time": "1s"},
        "routine_quests_hand_hiding_condition": {"campaign_stage": "france", "campaign_mission": 5},
    },
}

# The accelerator's seven bonuses while one runs: percents, and idle quests added.
GAME_SECTIONS["shop_accelerator"] = {
    "generator_speed_up": 20,
    "campaign_stage_reward": 20,
    "second_campaign_reward": 20,
    "event_reward": 20,
    "idle_quests": 1,
    "summon_discount": 10,
    "shops_discount": 10,
}
PURCHASES = {"products": []}


# The home screens. Stage numbers count the campaign's stages from 1 over its
# difficulty levels ("game"); the mode map's buildings and the events' entries
# open at a campaign mission (52), every HUD button is shown; the war base's rewards
# hint shows between two missions (36); the tour of new buildings keeps the
# default timings (53).
def opened_at(stage, mission, order=None):
    record = {"stage": stage, "mission": mission}
    if order is not None:
        record["order"] = order
    return record


GAME_SECTIONS["game"]["campaign_difficulty_levels"] = [
    {}, {"start_from": {"country": "tutorial_1"}, "stage_count": 20},
    {"start_from": {"country": "france"}, "stage_count": 18}]
# No automatic push permission request: the game asks only when the player
# turns notifications on.
GAME_SECTIONS["game"]["push_notifications"] = {"request_attempts": []}
# No rating points: the game never asks for a rating by itself.
GAME_SECTIONS["game"]["rate"] = {"triggers": []}
GAME_SECTIONS["simplified_onboarding"] = {
    "yellow_mark_tasks_button_cooldown": "3h",
    "main_screen_buildings_unlock": {"base": opened_at(1, 2), "recruiting": opened_at(1, 3),
                                     "promotion": opened_at(3, 1), "events": opened_at(3, 1),
                                     "intelligence": opened_at(3, 6)},
    "missions_for_show_events_buttons": {"summon_event": opened_at(3, 1, 1), "activity_event": opened_at(3, 8, 2)},
}
GAME_SECTIONS["modes_rewards_hint"] = {
    "campaign_requirement_hint_min": {"stage": "tutorial_1", "mission": 0},
    "campaign_requirement_hint_max": {"stage": "france", "mission": 2},
    "WarBase": {"rewards": [{"reward_type": "resource", "resource_info": {"resource_type": "gold", "count": 50}}]},
}
# The research center's researches: ten levels of each, one a center level, each dearer.
GAME_SECTIONS["units_researches"] = {"researches": {
    faction: {attribute: {kind: [{"gain": 0}] + [{"gain": 10 * level, "required_research_center_level": level,
                                                  "price": {"money": 500 * level * level}}
                                                 for level in range(1, 11)]
                          for kind in ("infantry", "tank", "artillery")}
              for attribute in ("hp", "dps", "dps_secondary", "armor", "dodge", "accuracy")}
    for faction in ("ussr", "america", "united_kingdom", "germany")}}
GAME_SECTIONS["special_offers"]["hq_offer"] = {"showcase": {
    "start_delay": "250l", "move_time": "1s", "time_until_next": "3s 500l", "change_building_level_delay": "1s 500l"}}

# A new wave of spies every four hours.
GAME_SECTIONS["modes_spies"] = {"spy_spawn_delay": "4h"}
# The unit summon's faction changes once a day.
GAME_SECTIONS["units_summon"] = {"faction_summon_timer": "1d"}
# A VYX victory in the third country's fifth mission gives one of its rare units.
GAME_SECTIONS["units_summon"]["rare_unit_for_mission_win"] = {"vyx": {
    "missions": [{"campaign_stage": 3, "campaign_mission": 5}], "units": ["kv_1", "t_34"]}}

# The VYX battle: the mercenary hero behind a rewarded video with a short roll,
# the headquarters and energy upgrades, one wave of one squad and a weak enemy
# headquarters; the video placement, its ad unit and its unlock for every player.
GAME_SECTIONS["experiments"] = {"vyx": {
    "additional_hero": {"is_enabled": True, "is_enabled_for_payers": False,
                        "hero_selection": {"roll_time": "3s"}, "visibility_for_ai_waves": 0},
    "bonus": {"base_hp_coeff": [{"base_hp_coeff": 10000}, {"base_hp_coeff": 15000, "gears_cost": 5}],
              "energy_production": [{"energy_production": 100}, {"energy_production": 150, "gears_cost": 3}],
              "enemy_hq_health_coef": 0.05},
    "cd": {"first_wave_delay": "2s", "next_unit_group_delay": "2s"},
    "initial_energy": {"0-0": 50.0},
    "level_presets": [[[{"infantry": 1, "tank": 0, "artillery": 0, "delay": 0, "forced_ai_wave": False}]]],
    "time_to_kill_enemy_hq": 1.0,
    "units_spawn_cost": {"infantry": 10, "tank": 30, "artillery": 50},
}}
# The rest of the VYX battle at the numbers it plays with by default: every
# unit at the plain speed, health, damage, scale and reward; no spells,
# defence buildings, limits, tutorial waves or AI waves; the tables by
# campaign position list none.
GAME_SECTIONS["experiments"]["vyx"].update({
    "2+_units_of_the_same_type_in_battle": False,
    "abilities_enabled": False,
    "adaptive_power_per_mission": {"missions_gap_between_power_increase_and_mission_adaptation": 0},
    "ai_wawes": {"energy_power_diff": 0, "generation_by_units_true_power": False,
                 "ai_wave_power_icludes_energy_on_hands": False, "ai_waves_unlocked": {}},
    "choose_units_before_start": False,
    "default_battle_speed": 1.0,
    "defense_buildings": {"buildings": [], "buildings_infantry_dmg_coef": 1.0, "spawn_offset": 0,
                          "road_length": 600},
    "disable_hints_in_battle": False,
    "explosions_bullet_scale": 0.7,
    "explosions_scale": 0.7,
    "gears_reward": {"infantry": 1, "tank": 1, "artillery": 1, "1%_base_hp": 1},
    "hp_bar_length": 168.0,
    "infantry_summon_number_by_1_click": {},
    "initial_gears": {},
    "location": {"road_count": 5, "corpse_wipe_delay": 7.0, "crater_wipe_delay": 10.0},
    "smart_army": False,
    "smart_infantry": False,
    "speedup_locked": {},
    "spells": {"abilities_diameter": 10.0, "abilities_diameter_coef_for_ui": 1.0,
               "clear_energy_for_all_spells": True},
    "tutorial_level_presets": [],
    "units_limits": {"enabled": False},
    "units_scale": 1.0,
    "units_spawn_cost_by_name": {},
    "units_spawn_offset_range": {kind: {"min": 0, "max": 0} for kind in ("infantry", "tank", "artillery")},
    "units_type_icons_amount": {name: 1 for name, _ in bundle_battle.fighting_kinds()},
    "units_unlocked": {},
})
# The mercenary is drawn with no weights, so it is always of the infantry and
# of the lower grade, whose numbers are its own; the higher grades are
# stronger.
GAME_SECTIONS["experiments"]["vyx"]["additional_hero"].update({
    "summon_energy": {"infantry": 1, "tank": 1, "artillery": 1},
    "energy_coef_for_units_spawn_cost_by_name": 1.0,
    "additional_hero_stat_modifiers": {"additional_hero_bonus_lvl1": 1.0, "additional_hero_bonus_lvl2": 1.25,
                                       "additional_hero_bonus_lvl3": 1.5}})
GAME_SECTIONS["experiments"]["vyx"]["additional_hero"]["hero_selection"]["hero_selection_type_weights"] = {
    "%s_with_%s_power" % (kind, grade): 0 for kind in ("infantry", "tank", "artillery")
    for grade in ("lower", "same", "higher")}
GAME_SECTIONS["experiments"]["vyx"]["bonus"].update({
    "artillery_unlock_gears_cost": 0, "tank_unlock_gears_cost": 0,
    "damage_coeffs": {"infantry": 1.0, "tank": 1.0, "artillery": 1.0},
    "hp_coeffs": {"infantry": 1.0, "tank": 1.0, "artillery": 1.0},
    "infantry_anim_speed": 1.0, "units_speed": 9.0})
GAME_SECTIONS["experiments"]["vyx"]["cd"]["next_wave_delay"] = "5s"
# The base defence battle: a three by three grid, two waves of one enemy
# each that pay for summons, and summons that grow dearer.
GAME_SECTIONS["experiments"]["base_defense"] = {
    "grid_format": {"x": 3, "y": 3},
    "start_resources": 50,
    "summon_cost": [10, 20, 30],
    "hq_health_coef": 1.0,
    # The placement hint helps up to the second stage's first mission.
    "tutorial": {"tutorial_hint": {"hint_disable_condition": {"campaign_stage": 2, "campaign_mission": 1}}},
    "waves_config": [{"units_amount": 0, "resource_amount": 0},
                     {"units_amount": 1, "resource_amount": 10, "hp_coef": 0.5, "dps_coef": 0.5,
                      "spawn_only_not_empty_line": False},
                     {"units_amount": 1, "resource_amount": 10, "hp_coef": 0.5, "dps_coef": 0.5,
                      "spawn_only_not_empty_line": False}],
}
# The rest of its numbers as it plays them by default: seven units on a grid
# 80 wide, one enemy of a type a line, enemies stopping at 140 and each
# coming two seconds after the last, merges up to three stars that keep a
# unit's numbers, every type's damage on every other at its plain value.
ZUL_TYPES = ("infantry", "tank", "artillery")
GAME_SECTIONS["experiments"]["base_defense"].update({
    "autofill_before_country": "tunisia",
    "damage_coefs": {attacker: {target: 1.0 for target in ZUL_TYPES} for attacker in ZUL_TYPES},
    "dead_units_hide_time": 7.0,
    "deactivation_time_after_move": 1.0,
    "enemies_in_line_position_offset_rand": {kind: {"x": 10, "y": 10.0} for kind in ZUL_TYPES},
    "enemy_power_coef": 1.0,
    "latency_damage_base": 1.0,
    "latency_for_enemy_heroes": 2.0,
    "latency_for_enemy_wave": 2.0,
    "left_slots_length": 80,
    "line_limit": {kind: 1 for kind in ZUL_TYPES},
    "max_stars_count": 3,
    "merge_params": [{"star_hp_coef": 1.0, "star_dps_coef": 1.0, "star_atk_speed_coef": 1.0}
                     for _ in range(4)],
    "merge_result_hero": "",
    "num_units_for_battle": 7,
    "position_for_enemy_stop": {kind: 140 for kind in ZUL_TYPES},
    "skill_proc_chance_coef": 1.0,
    "spawn_new_wave_before_destroy_wave": False,
    "time_for_spawn_any_line": 3.0,
    "unit_line_priority": True,
    "unit_summon_random_place": True,
    "without_camera_shake": False,
})
GAME_SECTIONS["experiments"]["base_defense"]["tutorial"]["tutorial_hint"]["player_inactive_time"] = 3.0
# The base defence lesson's battle places a new player's squad of three and
# sends three waves of one weakened enemy (the first entry stands for none);
# it forces no summon, the player summons at will.
LESSON_WAVE = {"resource_amount": 10, "units_amount": 1, "hp_coef": 0.5, "dps_coef": 0.5,
               "spawn_only_not_empty_line": False}
GAME_SECTIONS["experiments"]["base_defense"]["tutorial"].update({
    "units": ["ussr_infantry", "t_34", "su_76"], "waves": [{}] + [dict(LESSON_WAVE) for _ in range(3)],
    "summons": []})
GAME_SECTIONS["video"] = {
    # The rewarded placement of the advertising network a deployment's
    # settings name; a build naming none serves no ads.
    "services": {"ios": {"rewarded": {"provider": "AppLovin", "placement_id": "vyx-rw", "enabled": True,
                                      "interstitial": False}}},
    "segments": {"seg": {"force_videos": {"disabled": True}, "force_videos_missions": {"disabled": True},
                         "rewarded_videos": {"placement_name": "rewarded"}}},
    "rewarded_features_settings": {"vyx_battle_videos_settings": {
        "available_for_payers": True, "ingame_energy_bonus": 1.5,
        # The other videos an hour after install, the faster speeds from the first try.
        "vyx_battle_videos_unlock_condition": {"ads_additional_hero_time_from_install": "0s",
                                               "ads_energy_boost_time_from_install": "1h",
                                               "ads_reward_x2_time_from_install": "1h",
                                               "ads_speed_up_time_from_install": "1h",
                                               "x2_speed_up_try_count_to_unlock": 1,
                                               "x4_speed_up_try_count_to_unlock": 1}}},
}


def shop_main_tabs():
    """The premium shop's column of tabs by place, smaller first; a tab whose
    offers the owner lacks is left out by the shop itself."""
    return {"tabs": {"discount": 1, "gold": 2, "progress": 3, "contracts": 4, "subscriptions": 5,
                     "contract_subscriptions": 6}}


GAME_SECTIONS["shop_main"] = shop_main_tabs()


# Resource kinds by config name: the name shown and its hint.
RESOURCE_TEXTS = [
    ("gold", "Gold", "The premium currency: speeds things up and buys offers."),
    ("money", "Money", "Pays for buildings, research and training."),
    ("steel", "Steel", "Builds and upgrades the war base."),
    ("oil", "Oil", "Fuels the campaign's battles."),
    ("unit_token", "Unit tokens", "Recruit units."),
    ("unit_exp", "Unit experience", "Raises the level of a unit."),
    ("player_exp", "Experience", "Raises your level."),
    ("radio", "Radio messages", "Call in recruits by radio."),
    ("vip_points", "VIP points", "Raise your VIP level."),
    ("folders", "Folders", "Secret files that open new knowledge."),
    ("faction_folders", "Faction folders", "Secret files of one faction."),
    ("common_upgrade_token", "Upgrade tokens", "Upgrade common equipment."),
    ("rare_upgrade_token", "Rare upgrade tokens", "Upgrade rare equipment."),
    ("rare_dog_tags", "Rare dog tags", "Trade them for rare units."),
    ("epic_dog_tags", "Epic dog tags", "Trade them for epic units."),
    ("event_points", "Event points", "Earned in events; they raise your event rank."),
    ("activity_event_points", "Activity points", "Earned by playing during the activity event."),
    ("oil_battle_pass_point", "Supply points", "Move the supply pass on."),
    ("dog_tags_battle_pass_point", "Honour points", "Move the honour pass on."),
    ("single_arena_point", "Arena points", "Your score in the arena."),
    ("single_arena_league_point", "League points", "Your place in the arena's leagues."),
    ("single_arena_currency", "Arena coins", "Spend them in the arena's shop."),
    ("common_single_arena_ticket", "Arena ticket", "One attack in the arena."),
    ("gold_single_arena_ticket", "Gold arena ticket", "One attack in the arena, with a better reward."),
    ("random_equipment_set", "Random equipment", "Gives one piece of equipment of its tier."),
]

STRINGS = [
    ("IDS_OK", "OK"),
    ("IDS_CANCEL", "Cancel"),
    ("IDS_RETRY", "Retry"),
    ("IDS_LOADING", "Loading..."),
    ("IDS_NO_STORAGE_SPACE_TITLE", "Not enough space"),
    ("IDS_NO_STORAGE_SPACE_TEXT", "The download needs %d MB, %d MB are free.\\nFree some space and retry."),
    ("IDS_COMMON_BUTTON_OK", "OK"),
    ("IDS_COMMON_BUTTON_CANCEL", "Cancel"),
    ("IDS_COMMON_BUTTON_CONTINUE", "Continue"),
    ("IDS_DOWNLOAD_POPUP_TITLE", "Download"),
    ("IDS_DOWNLOAD_POPUP_DESC", "More game content is needed to go on."),
    ("IDS_DOWNLOAD_POPUP_SPEED", "Speed:"),
    ("IDS_DOWNLOAD_POPUP_NET_INFO", "Network:"),
    ("IDS_DOWNLOAD_POPUP_SIZE_UNKNOWN", "Not offered by the server"),
    ("IDS_DOWNLOAD_POPUP_SPEED_WAITING", "Waiting for the server"),
    ("IDS_DOWNLOAD_POPUP_SPEED_STALLED", "No data for two seconds"),
    ("IDS_DOWNLOAD_NET_TYPE_NO_NET", "No network"),
    ("IDS_DOWNLOAD_NET_TYPE_WIFI", "Wi-Fi"),
    ("IDS_DOWNLOAD_NET_TYPE_CELLULAR", "Cellular"),
    ("IDS_DOWNLOAD_NET_TYPE_UNKNOWN", "Unknown"),
    ("IDS_DOWNLOAD_NET_TYPE_LAN", "LAN"),
    ("IDS_DOWNLOAD_SIZE_KB", "KB"),
    ("IDS_DOWNLOAD_SIZE_MB", "MB"),
    ("IDS_DOWNLOAD_SPEED_PER_SECOND", "/s"),
    ("IDS_DOWNLOAD_BUTTON_DOWNLOAD", "Download"),
    ("IDS_DOWNLOAD_NOT_ENOUGH_SPACE_TITLE", "Not enough space"),
    ("IDS_DOWNLOAD_NOT_ENOUGH_SPACE_DESC", "The download needs &need_size, but only &has_size is free."),
    ("IDS_DOWNLOAD_ERROR_TITLE", "Download failed"),
    ("IDS_DOWNLOAD_ERROR_DESC", "The content could not be downloaded. Check the connection and try again."),
    ("IDS_COMMON_ATTENTION", "Attention"),
    ("IDS_COMMON_BUTTON_CONFIRM", "Confirm"),
    ("IDS_COMMON_BUTTON_NO", "No"),
    ("IDS_TUTORIAL_NOTIFICATION_LOCKED_BY_CAMPAIGN", "Opens after mission &value"),
    ("IDS_TUTORIAL_PERIODIC_EVENT_HELPER_1", "Each mission of the event is a field of battles. Your squad moves from cell to cell."),
    ("IDS_TUTORIAL_PERIODIC_EVENT_HELPER_2", "This is where your squad stands. Attack a neighbouring cell to move on."),
    ("IDS_SUPPORT_MAIL_SUBJECT", "Support request"),
    ("IDS_SUPPORT_DESCRIPTION", "Please describe your problem:"),
    ("IDS_SUPPORT_BODY", "Device and game details for our support team:"),
    ("IDS_SUPPORT_NO_MAIL", "No mail account is set up. Please write to &email."),
    ("IDS_COMMON_RECRUIT", "Recruit"),
    ("IDS_COMMON_BUTTON_LOOK", "Look"),
    ("IDS_COMMON_BUTTON_OPEN", "Open"),
    ("IDS_UNITS_SUMMON_ANYHERO_INFO_DESC", "Recruits one unit of the volume's tier."),
    ("IDS_UNITS_SUMMON_ANYHERO_INFO_LINK", "Which units can it give?"),
    ("IDS_COMMANDERS_SUMMON_ANYCOMMANDER_INFO_DESC", "Recruits one commander of the volume's tier."),
    ("IDS_COMMANDERS_SUMMON_ANYCOMMANDER_INFO_LINK", "Which commanders can it give?"),
    ("IDS_UNITS_SUMMON_SUMMON_UP", "Recruit"),
    ("IDS_CAMPAIGN_FACTION_NAME", "Faction campaign"),
    ("IDS_CAMPAIGN_FACTION_HELP_TEXT", "Win the missions of a faction to open the slides of its operations."),
    ("IDS_CAMPAIGN_FACTION_SLIDE_HINT_TITLE", "Operation slide"),
    ("IDS_CAMPAIGN_FACTION_SLIDE_HINT_DESC", "Opens one slide of a military operation."),
    ("IDS_GDPR_INFO_ACCEPT_DATE", "Accepted on &date"),
    ("IDS_GDPR_INFO_WARNING", "Please accept the updated terms within &time"),
    ("IDS_GDPR_INFO_CHECK_BOX_1", "I accept the &term3"),
    ("IDS_GDPR_INFO_CHECK_BOX_2", "I accept the &term1 and the &term3"),
    ("IDS_GDPR_INFO_CHECK_BOX_3", "I accept the &term1, the &term2 and the &term3"),
    ("IDS_GDPR_INFO_NOT_NOW", "Not now"),
    ("IDS_GDPR_INFO_EXIT_GAME", "Exit game"),
    ("IDS_GDPR_INFO_ACCEPT_ALL", "Accept all"),
    ("IDS_APP_UPDATE_AVAILABLE_TITLE", "Update available"),
    ("IDS_APP_UPDATE_AVAILABLE_TEXT", "A new version of the game is out. Please update to go on playing."),
    ("IDS_COMMON_BUTTON_UPDATE", "Update"),
    ("IDS_COMMON_ALL", "All"),
    ("IDS_COMMON_EQUIP", "Equipment"),
    ("IDS_COMMON_MISC", "Other"),
    ("IDS_COMMON_SUMMON", "Recruiting"),
    ("IDS_COMMON_TIME_DAY_SHORT", "d"),
    ("IDS_COMMON_TIME_HOUR_SHORT", "h"),
    ("IDS_COMMON_TIME_MINUTE_SHORT", "m"),
    ("IDS_COMMON_TIME_SECOND_SHORT", "s"),
] + [("IDS_COMMON_TIER_" + tier.upper(), tier.capitalize())
     for tier in ("crude", "common", "rare", "epic", "legendary", "heroic", "ascended")] + [
    entry
    for key, name, hint in RESOURCE_TEXTS
    for entry in (("IDS_COMMON_RESOURCE_" + key.upper(), name), ("IDS_HINT_RESOURCE_" + key.upper(), hint))
]

# The war base's UI library and HUD. The HUD's captions are short enough for
# the text banners under them.
WAR_BASE_UI_STRINGS = [
    ("IDS_COMMON_BUTTON_FREE", "Free"),
    ("IDS_COMMON_BUTTON_YES", "Yes"),
    ("IDS_COMMON_BUTTON_COLLECT", "Collect"),
    ("IDS_COMMON_BUTTON_ATTACK", "Attack"),
    ("IDS_BUILDINGS_FINISH_NOW_TITLE", "Finish now"),
    ("IDS_BUILDINGS_FINISH_NOW_DESC", "Finish the upgrade at once?"),
    ("IDS_BUILDINGS_SHOP_MAX_AMOUNT_NOTIF", "You have the most buildings of this kind."),
    ("IDS_CAMPAIGN_NEW_DIFFICULTY_PASSED", "Difficulties passed"),
    ("IDS_CAMPAIGN_NEW_DIFFICULTY_CURRENT", "Difficulty: &cur"),
    ("IDS_CAMPAIGN_NEW_DIFFICULTY_NEXT", "Next difficulty"),
    ("IDS_APP_EXIT_TITLE", "Exit"),
    ("IDS_APP_EXIT_TEXT", "Leave the game?"),
    ("IDS_HUD_BUTTON_FAST_REWARD", "Fast reward"),
    ("IDS_HUD_BUTTON_MAIL", "Mail"),
    ("IDS_HUD_BUTTON_INVENTORY", "Inventory"),
    ("IDS_HUD_BUTTON_QUESTS", "Quests"),
    ("IDS_HUD_BUTTON_SHOP", "Shop"),
    ("IDS_HUD_BUTTON_UNITS", "Units"),
    ("IDS_HUD_BUTTON_BATTLE", "Battle"),
    ("IDS_HUD_BUTTON_ALLIANCE", "Alliance"),
    ("IDS_HUD_BUTTON_MODES", "Modes"),
    ("IDS_HUD_BUTTON_CAMPAIGN_MAP", "Map"),
    ("IDS_HUD_ALLIANCE_NOTIF", "Join an alliance!"),
] + [("IDS_CAMPAIGN_DIFFICULTY_%d" % level, name) for level, name in ((1, "Normal"), (2, "Hard"), (3, "Elite"))]
STRINGS += WAR_BASE_UI_STRINGS


# The commander and scientist cards and their new-item popups.
FACTION_TEXTS = (("ussr", "USSR"), ("america", "USA"), ("united_kingdom", "UK"), ("germany", "Germany"))
UNIT_TYPE_TEXTS = (("infantry", "Infantry"), ("tank", "Tanks"), ("artillery", "Artillery"))
COMMANDER_CARD_STRINGS = [
    ("IDS_COMMON_LEVEL", "Lv. &level"),
    ("IDS_COMMANDERS_SPECIAL_BADGE", "Special commander"),
    ("IDS_UNITS_SPECIAL_BADGE_HINT", "Stronger than others of the tier."),
    ("IDS_UNITS_NEW_COMMANDER_TITLE", "New commander"),
    ("IDS_SCIENTISTS_NEW_SCIENTIST_TITLE", "New scientist"),
] + [
    entry
    for key, name in FACTION_TEXTS
    for entry in (("IDS_COMMON_FACTION_COMMANDER_" + key.upper(), name + " commander"),
                  ("IDS_HINT_FACTION_COMMANDER_" + key.upper(), "Leads " + name + " units."))
] + [
    entry
    for key, name in UNIT_TYPE_TEXTS
    for entry in (("IDS_COMMON_UNIT_TYPE_COMMANDER_" + key.upper(), name + " commander"),
                  ("IDS_HINT_UNIT_TYPE_COMMANDER_" + key.upper(), "Leads " + name.lower() + "."))
]
STRINGS += COMMANDER_CARD_STRINGS


# Commander and scientist names, the commander's order and attribute blocks.
COMMANDER_KEYS = """g_zhukov a_vasilevsky k_rokossovsky i_konev s_budyonny k_voroshilov s_timoshenko r_malinovsky
w_keitel a_jodl k_donitz e_rommel g_kluge w_model a_kesselring h_guderian d_eisenhower g_marshall_jr d_macarthur
o_bradley c_nimitz h_arnold g_patton m_clark b_montgomery a_brooke c_portal a_cunningham a_wavell a_harris
h_alexander l_mountbatten a_eremenko i_bagramyan f_bock g_rundsted w_leahy w_halsey j_vereker a_tedder""".split()
SCIENTIST_KEYS = """oshepkov kurchevsky langemak ermolieva larionov skinner browning christie maxim tuve turing
turpin stokes hobart whittle kramer fiedler gerlich""".split()


def ability_names():
    """The ability names of sources/CommonApi/Units/AbilityCommon.h, in enum order."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sources", "CommonApi", "Units",
                        "AbilityCommon.h")
    with open(path) as f:
        return re.findall(r'X\(\w+, "(\w+)", "', f.read())


ABILITY_KEYS = ability_names()
# Commander orders run from the first phosphorous bomb to the end.
ORDER_KEYS = ABILITY_KEYS[ABILITY_KEYS.index("phosphorous_bomb_tanks"):]
COMMANDER_ATTRIBUTES = (("hp", "Health"), ("dps", "Damage"), ("dps_secondary", "Second attack"))


def placeholder_name(key):
    """'g_marshall_jr' reads 'G. Marshall Jr'; a key without initial reads capitalised."""
    parts = key.split("_")
    if len(parts) > 1 and len(parts[0]) == 1:
        return parts[0].upper() + ". " + " ".join(p.capitalize() for p in parts[1:])
    return " ".join(p.capitalize() for p in parts)


COMMANDER_BLOCK_STRINGS = [
    ("IDS_COMMANDERS_INFO_ORDER", "Order"),
    ("IDS_COMMON_COMMANDER_POWER", "Commander power"),
    ("IDS_HINT_COMMON_COMMANDER_POWER", "Grows with the commander's tier and level."),
    ("IDS_HINT_ABILITY_LEVEL_BY_COMMANDER_LEVEL", "Order level &a_lvl at commander level &u_lvl:"),
    ("IDS_HINT_ABILITY_WRONG_TYPE_ALERT", "Only for units of the commander's type."),
] + [("IDS_COMMANDER_NAME_" + key.upper(), placeholder_name(key)) for key in COMMANDER_KEYS] + [
    ("IDS_SCIENTIST_NAME_" + key.upper(), placeholder_name(key)) for key in SCIENTIST_KEYS
] + [
    entry
    for key in ABILITY_KEYS
    for entry in (("IDS_COMMON_ABILITY_" + key.upper(), placeholder_name(key)),
                  ("IDS_HINT_ABILITY_" + key.upper(), placeholder_name(key) + " helps the squad."),
                  ("IDS_HINT_ABILITY_" + key.upper() + "_WITH_PARAMS",
                   placeholder_name(key) + ": &param for &duration s, every &cooldown s."))
] + [("IDS_HINT_ABILITY_" + key.upper() + "_LEVEL_VALUE", "&param") for key in ORDER_KEYS] + [
    ("IDS_COMMANDERS_INFO_ATTRIBUTES_" + key.upper(), name + " commander")
    for key, name in (("infantry", "Infantry"), ("tank", "Tank"), ("artillery", "Artillery"))
] + [
    ("IDS_COMMANDERS_INFO_%s_%s" % (attribute.upper(), unit.upper()), "%s of the %s units led." % (text, unit))
    for attribute, text in COMMANDER_ATTRIBUTES
    for unit in ("infantry", "tank", "artillery")
]
STRINGS += COMMANDER_BLOCK_STRINGS


# The medal cards, lists and popups.
def proto_enum_names(proto, enum):
    """The value names of `enum` in sources/Context/Protocol/Proto/<proto>, in number order, 0 left out."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sources", "Context", "Protocol",
                        "Proto", proto)
    names, inside = [], False
    with open(path) as f:
        for line in f:
            words = line.split()
            if words[:2] == ["enum", enum]:
                inside = True
            elif inside and words and words[0] == "}":
                break
            elif inside and len(words) >= 3 and words[1] == "=":
                names.append((int(words[2].rstrip(";")), words[0]))
    return [name for number, name in sorted(names) if number > 0]


MEDAL_TYPES = proto_enum_names("inventory.proto", "MedalType")
MEDAL_STRINGS = [
    ("IDS_COMMON_BUTTON_GET", "Get"),
    ("IDS_COMMON_BUTTON_USE", "Use"),
    ("IDS_COMMON_BUTTON_UPGRADE", "Upgrade"),
    ("IDS_EQUIPS_INFO_DROP", "Take off"),
    ("IDS_EQUIPS_SELECT_EQUIPED", "Worn"),
    ("IDS_EQUIPS_SELECT_PICK_UP", "Pick"),
    ("IDS_HINT_MEDAL_CLASS_ATTACK", "An attack medal."),
    ("IDS_HINT_MEDAL_CLASS_DEFENSE", "A defence medal."),
    ("IDS_MEDALS_ABILITY_LOCKED", "&name opens at tier &tier."),
    ("IDS_MEDALS_MAIN_POWER", "Medal power"),
    ("IDS_MEDALS_HINT_POWER", "Grows with the medal's tier and grade."),
    ("IDS_MEDALS_SELECT_TITLE", "Choose a medal"),
    ("IDS_MEDALS_SELECT_EMPTY_DESC", "Pick a medal for this slot."),
    ("IDS_MEDALS_SELECT_GOTO_SUMMON", "No medal fits. Summon medals?"),
    ("IDS_MEDALS_UPGRADE_GET_MEDALS", "Get medals"),
    ("IDS_MEDALS_SUMMON_BY_SET_CONFIRM", "Take &name from the set?"),
    ("IDS_UNITS_SUMMON_ANYHERO_CONFIRM_TITLE", "Confirm"),
] + [
    entry
    for name in MEDAL_TYPES
    for entry in (("IDS_MEDALS_NAME_" + name, placeholder_name(name.lower())),
                  ("IDS_MEDALS_HINT_" + name, "Worn by " + name.split("_")[0].lower() + " units."))
]
STRINGS += MEDAL_STRINGS


# The unit cards' badge hints and the units and commanders tabs.
UNITS_UI_STRINGS = [
    ("IDS_UNITS_SPECIAL_BADGE", "Special unit"),
    ("IDS_UNITS_SUMMON_TAB_UNITS", "Units"),
    ("IDS_UNITS_SUMMON_TAB_COMMANDERS", "Commanders"),
] + [
    entry
    for key, name in FACTION_TEXTS
    for entry in (("IDS_COMMON_FACTION_" + key.upper(), name), ("IDS_HINT_FACTION_" + key.upper(), name + " army."))
] + [
    entry
    for key, name in UNIT_TYPE_TEXTS
    for entry in (("IDS_COMMON_UNIT_TYPE_" + key.upper(), name),
                  ("IDS_HINT_UNIT_TYPE_" + key.upper(), name + " fight in the line."))
]
STRINGS += UNITS_UI_STRINGS

# The battle UI's texts echo their key and parameters.
BATTLE_UI_STRINGS = [
    ("IDS_BATTLE_AURA_DEC_SPEED_NAME", "IDS_BATTLE_AURA_DEC_SPEED_NAME"),
    ("IDS_BATTLE_SPEEDUP_WARNING", "IDS_BATTLE_SPEEDUP_WARNING"),
    ("IDS_BATTLE_ORDER_AUTOCAST_WARNING", "IDS_BATTLE_ORDER_AUTOCAST_WARNING"),
]
STRINGS += BATTLE_UI_STRINGS
# The units slots panel and the slot purchase.
UNITS_SLOTS_STRINGS = [
    ("IDS_UNITS_INVENTORY_SLOT_HINT", "Units held against the slots of the inventory."),
    ("IDS_UNITS_INVENTORY_SLOT_TITLE", "Unit slots"),
    ("IDS_UNITS_INVENTORY_SLOT_WARNING", "No room for new units! "),
    ("IDS_UNITS_INVENTORY_SLOT_TEXT_1", "&amount slots, &gold gold first"),
    ("IDS_UNITS_INVENTORY_SLOT_TEXT_2", "Total &gold gold"),
    ("IDS_UNITS_INVENTORY_SLOT_MAX_SLOTS_NUM", "All slots bought"),
]
STRINGS += UNITS_SLOTS_STRINGS
# Battle rage's kill-streak titles.
KILL_STREAK_STRINGS = [
    ("IDS_BATTLE_FIRST_BLOOD", "First blood!"), ("IDS_BATTLE_DOUBLE_KILL", "Double kill!"),
    ("IDS_BATTLE_TRIPLE_KILL", "Triple kill!"), ("IDS_BATTLE_QUAD_KILL", "Quad kill!"),
    ("IDS_BATTLE_PENTA_KILL", "Penta kill!"), ("IDS_BATTLE_RAMPAGE", "Rampage!"),
    ("IDS_BATTLE_ANNIHILATION", "Annihilation!"),
]
STRINGS += KILL_STREAK_STRINGS
# Texts first written into the strings file itself: the reference cards' field
# labels, the premium shop's tabs and the unit reset, level-up and VIP rows.
FILE_STRINGS = [
    ('IDS_IRI_INFANTRY_CONSTRUCTOR', 'Designer'),
    ('IDS_IRI_INFANTRY_DATES', 'Years'),
    ('IDS_IRI_INFANTRY_COUNT', 'Produced'),
    ('IDS_IRI_INFANTRY_WEIGHT', 'Weight'),
    ('IDS_IRI_INFANTRY_FIRE_RATE', 'Rate of fire'),
    ('IDS_IRI_INFANTRY_RANGE', 'Range'),
    ('IDS_IRI_TANK_WEIGHT', 'Weight'),
    ('IDS_IRI_TANK_CREW', 'Crew'),
    ('IDS_IRI_TANK_WEAPON', 'Armament'),
    ('IDS_IRI_TANK_ARMOR', 'Armour'),
    ('IDS_IRI_TANK_SPEED', 'Speed'),
    ('IDS_IRI_TANK_RANGE', 'Range'),
    ('IDS_IRI_TANK_YEARS', 'Years'),
    ('IDS_IRI_TANK_COUNT', 'Produced'),
    ('IDS_IRI_ARTILLERY_WEIGHT', 'Weight'),
    ('IDS_IRI_ARTILLERY_CREW', 'Crew'),
    ('IDS_IRI_ARTILLERY_RANGE', 'Range'),
    ('IDS_IRI_ARTILLERY_FIRING_ANGLE', 'Elevation'),
    ('IDS_IRI_ARTILLERY_ARMOR_PIERCING', 'Penetration'),
    ('IDS_IRI_ARTILLERY_AMMUNITION', 'Ammunition'),
    ('IDS_IRI_ARTILLERY_ADOPTED', 'Adopted'),
    ('IDS_IRI_ARTILLERY_COUNT', 'Produced'),
    ('IDS_IRI_MEDAL_DATE', 'Established'),
    ('IDS_IRI_MEDAL_TO_WHOM', 'Awarded to'),
    ('IDS_IRI_COMMANDER_ARMY_TYPE', 'Service'),
    ('IDS_IRI_COMMANDER_RANK', 'Rank'),
    ('IDS_IRI_COMMANDER_BATTLES', 'Battles'),
    ('IDS_IRI_SCIENTIST_ACHIEVEMENTS', 'Achievements'),
    ('IDS_IRI_SCIENTIST_INVENTION', 'Invention'),
    ('IDS_SHOPS_SUBSCRIPTION_ITEM_GENERATORS_SPEED', 'Generators work &value% faster'),
    ('IDS_SHOPS_SUBSCRIPTION_ITEM_CAMPAIGN_REWARD', '+&value% campaign rewards'),
    ('IDS_SHOPS_SUBSCRIPTION_ITEM_SECOND_CAMPAIGN_REWARD', '+&value% second campaign rewards'),
    ('IDS_SHOPS_SUBSCRIPTION_ITEM_EVENT_REWARD', '+&value% event rewards'),
    ('IDS_SHOPS_SUBSCRIPTION_ITEM_IDLE_QUEST_ADD_COUNT', '+&value idle quests'),
    ('IDS_SHOPS_SUBSCRIPTION_ITEM_UNIT_SUMMON_PRICE', 'Unit summons &value% cheaper'),
    ('IDS_SHOPS_SUBSCRIPTION_ITEM_SHOP_BY_SOFT_PRICE', 'Shop goods &value% cheaper'),
    ('IDS_SHOPS_SUBSCRIPTION_INFO_DESC', 'The accelerator gives:\\n&specs_list\\nWeekly:\\n&weekly_price\\nMonthly:\\n&monthly_price'),
    ('IDS_SHOPS_CONTRACT_SUBSCRIPTION_HINT', "Contract subscriptions come with the accelerator's bonuses:\\n&specs_list\\nWeekly:\\n&weekly_price\\nMonthly:\\n&monthly_price"),
    ('IDS_SHOPS_BUY_CONFIRM_GOLD_TITLE', 'Buy gold'),
    ('IDS_SHOPS_BUY_CONFIRM_GOLD_TITLE_WITH_BONUS', 'Buy &base gold and get &bonus more'),
    ('IDS_SHOPS_BUY_CONFIRM_GOLD_DESC', '&base gold and a bonus of &bonus gold'),
    ('IDS_SHOPS_CONTRACT_SUBSCRIPTION_NAME', 'Contract &num'),
    ('IDS_SHOPS_CONTRACT_SUBSCRIPTION_ACTIVE', 'Subscription active'),
    ('IDS_SHOPS_CONTRACT_SUBSCRIPTION_SUSPENDED', 'Subscription paused'),
    ('IDS_UNITS_LEVEL_UP_NEXT_LEVEL', 'Next level'),
    ('IDS_UNITS_LEVEL_UP_MAX_LEVEL', 'Up to level &level'),
    ('IDS_UNITS_RESET_TITLE', 'Reset'),
    ('IDS_UNITS_RESET_DESC', 'The unit goes back to level 1. What its levels cost, and what it wears, comes back.'),
    ('IDS_UNITS_FIRE_TITLE', 'Dismiss'),
    ('IDS_UNITS_FIRE_DESC', 'The unit leaves the army. What its levels cost, and what it wears, comes back with unit tokens.'),
    ('IDS_UNITS_FIRE_BUTTON_FIRE', 'Dismiss'),
    ('IDS_UNITS_RESET_FIRE_RESULT_DESC', 'You get back'),
    ('IDS_VIP_BONUS_FAST_REWARD_1', '+&value fast rewards a day'),
    ('IDS_VIP_BONUS_FAST_REWARD_2', '<clr:&hex_color>&value</clr> more claims'),
    ('IDS_VIP_BONUS_FREE_SUMMON', '+&value free summons'),
]
STRINGS += FILE_STRINGS



# --- The data the game reads: every section and key its readers ask for ------------
# Units and commanders stats for every kind the game knows, their summons,
# tiers and prices, the shops, videos, VIP levels, trench assault and the
# engine configs' lists, with values that agree with each other.

def unit_kinds():
    """(name, type, faction) of sources/CommonApi/Units/Unit.h, in enum order,
    the placeholders after the playable kinds left out."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sources", "CommonApi", "Units",
                        "Unit.h")
    with open(path) as f:
        kinds = re.findall(r'X\(\w+, "(\w+)", (\w+), (\w+)\)', f.read())
    return [(name, kind.lower(), faction) for name, kind, faction in kinds if faction != "None"]


def commander_names():
    """The names of sources/CommonApi/Commanders/Commander.h, in enum order."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sources", "CommonApi", "Commanders",
                        "Commander.h")
    with open(path) as f:
        return re.findall(r'X\(\w+, "(\w+)"\)', f.read())


TIER_NAMES = (["common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus", "heroic",
               "heroic_plus", "ascended"] + ["ascended_%d" % n for n in range(1, 6)] + ["ascended_plus"]
              + ["ascended_plus_%d" % n for n in range(1, 100)])

# A battle kind of each unit type; each kind of a type differs a little from the next.
UNIT_TYPE_STATS = {
    "infantry": {"hp": 400.0, "dps": 30.0, "dps_secondary": 0.0, "armor": 2.0, "dodge": 12.0, "speed": 20.0,
                 "dist_min": 40.0, "dist_max": 60.0, "fire_rate": 1.5, "fire_rate_2": 0.0, "bullet_speed": 600.0,
                 "attack_distance_secondary": 0.0},
    "tank": {"hp": 1000.0, "dps": 50.0, "dps_secondary": 3.0, "armor": 12.0, "dodge": 4.0, "speed": 15.0,
             "dist_min": 90.0, "dist_max": 110.0, "fire_rate": 0.8, "fire_rate_2": 2.0, "bullet_speed": 500.0,
             "attack_distance_secondary": 30.0},
    "artillery": {"hp": 650.0, "dps": 65.0, "dps_secondary": 0.0, "armor": 5.0, "dodge": 2.0, "speed": 9.0,
                  "dist_min": 155.0, "dist_max": 185.0, "fire_rate": 0.45, "fire_rate_2": 0.0,
                  "bullet_speed": 400.0, "attack_distance_secondary": 0.0},
}
SHARED_UNIT_STATS = {"accuracy": 10.0, "crit_chance": 10.0, "crit_coef": 1.5, "hp_restore": 1.0, "acc_time": 0.5,
                     "dec_time": 0.3}
# The headquarters' own defenders and the barricade.
FIXED_UNIT_STATS = {
    "barricade": dict(SHARED_UNIT_STATS, hp=1500.0, dps=0.0, dps_secondary=0.0, armor=30.0, dodge=0.0, speed=0.0,
                      dist_min=0.0, dist_max=0.0, fire_rate=1.0, fire_rate_2=0.0, bullet_speed=300.0,
                      attack_distance_secondary=0.0),
    "hq_sniper": dict(SHARED_UNIT_STATS, hp=800.0, dps=40.0, dps_secondary=0.0, armor=10.0, dodge=0.0, speed=0.0,
                      dist_min=150.0, dist_max=200.0, fire_rate=0.5, fire_rate_2=0.0, bullet_speed=800.0,
                      attack_distance_secondary=0.0),
    "headquarters": {"hp": 5000.0},
}
for fixed in ("barricade", "hq_sniper"):
    FIXED_UNIT_STATS[fixed]["abilities"] = ["", "", ""]
FIXED_UNIT_STATS["hq_machinegun"] = dict(FIXED_UNIT_STATS["hq_sniper"])
# Kinds that grow past the others' highest tier, as the unit system's defaults say.
SPECIAL_UNITS = ("t_34", "kv_1")
# The summons' chances of each tier, in percent, as their info squares show them.
SUMMON_RARITY_CHANCES = {"common": 70, "rare": 24, "epic": 5, "legendary": 1}


def unit_stats(index, kind):
    """Stats of the index-th kind of its type: up to a sixth stronger, the
    health and damage rising together so no kind is strictly best."""
    step = 1.0 + (index % 7) / 36.0
    stats = dict(SHARED_UNIT_STATS, **UNIT_TYPE_STATS[kind])
    for key in ("hp", "dps", "dps_secondary"):
        stats[key] = round(stats[key] * step, 1)
    stats["abilities"] = ["", "", ""]
    return stats


def tier_percents(per_tier):
    return {tier: per_tier * index for index, tier in enumerate(TIER_NAMES)}


def units_sections():
    kinds = unit_kinds()
    stats = {name: unit_stats(index, kind) for index, (name, kind, _) in enumerate(kinds)}
    stats.update(FIXED_UNIT_STATS)
    # Each kind's highest tier: the unit system's default, the special kinds higher.
    max_tiers = {name: "ascended_5" for name, _, _ in kinds}
    max_tiers.update({name: "ascended_plus_5" for name in SPECIAL_UNITS})
    # Level l costs money and unit experience rising with l, all 400 levels priced.
    upgrade = [{}] + [{"money": 100 * level, "unit_exp": 10 * level} for level in range(1, 401)]
    return {
        "units_stats": {"faction_bonus": 20.0, "tier_power_coefs": tier_percents(10),
                        "level_power_coefs": {"common": 5.0, "common_after_320_lvl": 1.5, "special": 10.0},
                        "stats": stats},
        "units": {"special_levels": [10, 20, 30, 40, 60, 100, 150, 200, 330, 500, 1000, 2000],
                  "special_units": list(SPECIAL_UNITS),
                  "additional_unit_slots": [{"slots_count": 10, "cost": 100}, {"slots_count": 20, "cost": 250}],
                  "new_unit_rewards": [gold_reward(30)],
                  "unit_upgrade_info": upgrade,
                  "unit_level_limit": {"20": 1, "40": 3, "60": 5, "100": 10}},
        "units_summon": {"units_max_tier": max_tiers,
                         "summon_price_by_count": {"1": 30, "2": 55, "7": 190, "10": 250},
                         "changing_faction_summon_resource": "gold", "changing_faction_summon_price": 500,
                         "dog_tags_count_for_summon": 60, "faction_summon_timer": "1d",
                         "summon_req": 100, "summon_rarity": "epic", "daily_free_summons": 1,
                         "free_summon_timer": "1d",
                         "summon_rarity_chances": SUMMON_RARITY_CHANCES,
                         # An epic summon volume offers each kind but the special ones.
                         "epic_summon_volume_available_units":
                             [name for name, _, _ in kinds if name not in SPECIAL_UNITS],
                         "units_fuse_settings": fuse_settings("is_same_units")},
    }


def fuse_settings(same_key):
    """Rising to a tier takes copies of the tier below: the same kind from rare plus on."""
    settings = {"common": {"tier": "common", "count": 2, same_key: False, "is_same_faction": True,
                           "auto_fuse_max_level": 10}}
    for index, tier in enumerate(TIER_NAMES[1:], 1):
        settings[tier] = {"tier": TIER_NAMES[index - 1], "count": 2 if index < 3 else 3,
                          same_key: index >= 2, "is_same_faction": True,
                          "auto_fuse_max_level": min(10 * index, 400)}
    return settings


SPECIAL_COMMANDERS = ("e_rommel", "w_leahy")

# Each commander's order and the unit type it leads, the types in turn.
COMMANDER_ORDERS = ("bomber", "restoration", "frenzy_artillery")
COMMANDER_TYPES = ("tank", "infantry", "artillery")


def commanders_sections():
    names = commander_names()
    stats = {name: {"hp": 150.0 + 5 * (index % 8), "dps": 40.0 + 2 * (index % 8), "dps_secondary": 5.0,
                    "armor": 20.0, "power": 10.0 + (index % 5) * 0.5,
                    "ability": COMMANDER_ORDERS[index % 3], "specialization": COMMANDER_TYPES[index % 3]}
             for index, name in enumerate(names)}
    upgrade = [{}] + [{"money": 100 * level, "commander_exp": level} for level in range(1, 401)]
    return {
        "commanders_stats": {"faction_bonus": 15, "type_bonus": 10, "tier_power_coefs": tier_percents(10),
                             "level_power_coefs": {"common": 1.0, "common_after_320_lvl": 0.5, "special": 10.0},
                             "stats": stats},
        "commanders_config": {"special_levels": [5, 50, 100], "orders_lvl_up_on_levels": [10, 30, 60],
                              "special_commanders": list(SPECIAL_COMMANDERS),
                              "additional_slots": [{"slots_count": 5, "cost": 100}, {"slots_count": 5, "cost": 200}],
                              "upgrade_info": upgrade, "reset_cost": 50,
                              "new_commander_rewards": [gold_reward(25)],
                              "type_modificators": {kind: {"dmg_modificator": 1.0, "time_modificator": 1.0,
                                                           "buff_modificator": 1.0, "heal_modificator": 1.0}
                                                    for kind in ("infantry", "tank", "artillery")},
                              # A commander's energy in battle: per action, and by the unit type hit.
                              "commanders": {
                                  "actions": {"ability_use": 4.0, "income_hit": 1.0, "kill": 10.0,
                                              "outcome_hit": 3.0, "unit_death": 5.0},
                                  "unit_type_energy_coef": {
                                      "income_hit": {"artillery": 1.2, "infantry": 1.0, "tank": 0.8},
                                      "outcome_hit": {"artillery": 0.5, "infantry": 1.5, "tank": 1.0}}}},
        "commanders_summon": {"commanders_max_tier": {name: "ascended_5" for name in names},
                              "summon_prices": {"event_points": {"1": 60, "10": 540},
                                                "gold": {"1": 100, "10": 900}},
                              "dog_tags_count_for_summon": 60, "daily_free_summons": 1, "free_summon_timer": "1d",
                              "free_summons_on": False,
                              "summon_rarity_chances": SUMMON_RARITY_CHANCES,
                              # A summon volume offers each commander but the special ones.
                              "summon_volume_available_commanders":
                                  [name for name in names if name not in SPECIAL_COMMANDERS],
                              "commanders_fuse_settings": fuse_settings("is_same_commanders")},
    }


# VIP abilities by level: percents that grow with the level, counts that grow slower.
VIP_COUNTED_ABILITIES = ("event_restart_battle", "free_summon", "fast_reward", "battle_speed_up", "idle_quests_autofill",
                         "battle_autocast", "subscription_gold")


def vip_abilities():
    names = ("campaign_stage_reward second_campaign_reward event_reward event_point_reward event_restart_battle "
             "generator_steel_speed_up generator_money_speed_up generator_oil_speed_up generator_unit_exp_speed_up "
             "generator_commander_exp_speed_up building_upgrade_speed_up building_upgrade_price "
             "daily_quest_vip_reward weekly_quest_vip_reward campaign_quest_vip_reward bootcamp_vip_reward "
             "daily_login_vip_reward idle_quest_vip_reward battle_pass_reward oil_battle_pass_reward "
             "subscription_gold free_summon fast_reward generator_capacity battle_speed_up idle_quests_autofill "
             "battle_autocast").split()
    return {name: [level // 3 if name in VIP_COUNTED_ABILITIES else 5 * level for level in range(16)]
            for name in names}


def gold_reward(count):
    return {"reward_type": "resource", "resource_info": {"resource_type": "gold", "count": count}}


# Special summon offers: off, each its kind's pack at its price.
def special_summon_offer():
    return {"is_enabled": False, "duration": "3d"}


def data_sections():
    sections = {}
    sections.update(units_sections())
    sections.update(commanders_sections())
    # Only the units' summon is free once a day: the others keep their daily
    # count behind a switch that is off.
    free_summons = {"daily_free_summons": 1, "free_summon_timer": "1d", "free_summons_on": False}
    for name in ("equipments_summon", "medals_summon", "amplifiers_summon"):
        sections[name] = dict(free_summons)
    sections["medals_summon"]["summon_prices"] = {"chevron": {"1": 50, "10": 450}, "gold": {"1": 100, "10": 900}}
    sections["medals_summon"]["medal_tier_chances"] = SUMMON_RARITY_CHANCES
    # Two sets of each: the first open to every player, the second, dearer,
    # from the first mission of the campaign's fourth stage on.
    for name, key in (("amplifiers_summon", "amplifier_sets"), ("equipments_summon", "equipment_sets")):
        sections[name][key] = [{"unlock_condition": {"campaign_stage": stage, "campaign_mission": mission},
                                "summon_prices": {"gold": {"1": 100 * dearer, "10": 900 * dearer},
                                                  "rating_arena_currency": {"1": 50 * dearer, "10": 450 * dearer},
                                                  "single_arena_currency": {"1": 50 * dearer, "10": 450 * dearer}}}
                               for stage, mission, dearer in ((1, 0, 1), (4, 1, 2))]
    # What a summon of each set may give: the dearer set's tiers a step up;
    # an amplifier is an emblem or a blueprint alike.
    for set_config, tiers in zip(sections["equipments_summon"]["equipment_sets"],
                                 (("common", "rare", "epic"), ("rare", "epic", "legendary"))):
        set_config["equipment_tier_chances"] = dict(zip(tiers, (60, 30, 10)))
    for set_config, tiers in zip(sections["amplifiers_summon"]["amplifier_sets"], (("rare", "epic"), ("epic", "legendary"))):
        set_config.update({"amplifier_type_chances": {"emblem": 50, "blueprint": 50}, "emblem_set": {"count": 10},
                           "blueprint_sets": [{"blueprint_tier": tiers[0], "chance": 3, "count": 5},
                                              {"blueprint_tier": tiers[1], "chance": 1, "count": 2}]})
    # Each upgrade token is worth its grade points: a common one 1, a rare one 10.
    # A grade's points are worth as many upgrade points, paid a money a point.
    sections["units_medals"] = {
        "points_for_upgrade": {tier: [0, 10, 20, 30] for tier in TIER_NAMES},
        "upgrade_points_equivalent": {tier: [0, 10, 20, 30] for tier in TIER_NAMES},
        "money_for_upgrade": {tier: [0, 10, 20, 30] for tier in TIER_NAMES},
        "grade_points_convert_coefficient": 1.0,
        "upgrade_token_multipliers": {"medal_token_common": 1, "medal_token_rare": 10}}
    sections["modes_faction_campaign"] = {
        "fuel_rewards": {"daily_login_limit": 3},
        "fuel_can_price": {"10": 90, "20": 170, "50": 450, "100": 800},
        "military_operations": {"ussr": [{"operation": "stalingrad", "missions": [3, 5, 8]},
                                         {"operation": "bagration", "missions": [12, 14]}],
                                "america": [{"operation": "torch", "missions": [4, 6]}],
                                "united_kingdom": [{"operation": "husky", "missions": [1, 2]}],
                                "germany": [{"operation": "kurskaya", "missions": [9, 11]}]},
        "military_operation_rewards": [gold_reward(500)]}
    sections["experiments"] = {"vyx": {"resource_collect_cooldown": "8h"}, "trench_assault": {
        "battle_time": 180, "commanders_enabled": False, "energy_coeff": 1.0,
        "damage_coefs": {"artillery": 1.5, "infantry": 1.0, "tank": 1.25}, "hq_health_coef": 2.0,
        "lines": [5.0, 15.0, 25.0, 35.0, 45.0, 55.0, 70.0, 80.0, 90.0], "spawn_cooldown": 6.0,
        "spawn_pos": {"artillery": 4.0, "infantry": 12.0, "tank": 8.0}}}
    sections["vip"] = {
        "first_purchase_bonus_levels": 5,
        # Each level's contracts pay gold a day, the super contract twice the common one's.
        "levels": [{"exp_required": 100 * level * level, "common_contract": [gold_reward(10 * (level + 1))],
                    "super_contract": [gold_reward(20 * (level + 1))]} for level in range(16)],
        "abilities": vip_abilities(),
        "vip_safes": {"sale": {kind: [{"available": False, "duration": "3d", "percent": 0}]
                               for kind in ("daily_quests", "weekly_quests", "campaign_quests", "idle_quests")}}}
    sections["shop_gold"] = {"slots": bundle_store.gold_slots()}
    for name in ("shop_main", "shop_fabric", "shop_operations", "shop_arena"):
        sections[name] = {"locked_slots_info": []}
    # The bundle sells no contract; the server's config names those on sale.
    sections["contract_subscriptions"] = {"popup_priority": 0, "contract_subscriptions": {}}
    # Rewarded videos: every feature's placement, none shown to payers only.
    rewarded = {name: {"available_for_payers": True, "disabled": False}
                for name in ("ad_quests", "ad_set_video", "ad_summon_hero", "airborne_missions_reinforcements",
                             "base_construction_acceleration_video", "vyx_pre_fight_screen_ads", "win_banner")}
    for name in ("ad_quests", "ad_summon_hero"):
        rewarded[name]["marker_show_period"] = "1d"
    rewarded["vyx_pre_fight_screen_ads"]["is_enabled"] = False
    rewarded["ad_summon_hero"]["enabled"] = True
    rewarded["win_banner"].update({"cooldown": "10m",
                                   "feature_unlock_condition": {"campaign_stage": 3, "campaign_mission": 1}})
    # The forced videos of the one segment: off, their terms still whole.
    forced = {"disabled": True, "disabled_in_battle": True, "placement_name": "forced", "banner_is_active": False,
              "delay_before_first_force_video": "10m", "delay_between_force_videos": "10m",
              "required_campaign": {"from_stage": 3, "from_mission": 1}}
    sections["video"] = {"services": {"ios": {}}, "rewarded_features_settings": rewarded,
                         "segments": {"seg": {"force_videos": forced,
                                              "force_videos_missions": dict(forced, campaign_missions=[]),
                                              "old_force_videos": {"disabled": True, "show_trigger": "0s",
                                                                   "required_campaign":
                                                                   forced["required_campaign"]}}}}
    sections["special_offers"] = {section: {kind: special_summon_offer()
                                            for kind in ("amplifiers", "commanders", "equipments", "medals", "units")}
                                  for section in ("special_summon_for_newbies", "special_summon_for_oldplayers")}
    for name, key in (("units_medals", "new_medal_rewards"), ("science_journal", "new_journal_item_rewards")):
        sections.setdefault(name, {})[key] = [gold_reward(10)]
    equipment_tiers = ["crude"] + TIER_NAMES
    sections["units_equipment"] = {"points_for_upgrade": {tier: [0, 10, 20, 30] for tier in equipment_tiers},
                                   "upgrade_points_equivalent": {tier: [0, 10, 20, 30] for tier in equipment_tiers},
                                   "money_for_upgrade": {tier: [0, 10, 20, 30] for tier in equipment_tiers},
                                   "grade_points_convert_coefficient": 1.0,
                                   "upgrade_token_multipliers": {"common_token": 1, "rare_token": 10}}
    # Modifying a worn piece with its faction's emblem: ten emblems and a
    # hundred money a tier up.
    sections.setdefault("units_faction_emblems", {})["equipment_modification_price"] = {
        tier: {"emblem_count": 10 * (index + 1), "money": 100 * (index + 1)}
        for index, tier in enumerate(equipment_tiers)}
    sections["quests_idle"] = {"points_for_level": [0] + [100 * level * level for level in range(1, 21)]}
    # Friends can be invited from the second country on; each of the three
    # friends' slots pays gold.
    sections["invited_players"] = {"invited_players_enabled": True,
                                   "feature_unlock_condition": {"campaign_stage": 2, "campaign_mission": 0},
                                   "rewards": [gold_reward(100), gold_reward(200), gold_reward(300)]}
    # The tutorial's opening battles are fought with the player's own units
    # and a lost one stays lost; their pages hide the speed-up button. No
    # units are recommended for levelling up; the tutorial runs unskipped.
    sections["tutorial"] = {"request_offers_after_mission_passed": 3, "tutorial_force_skip": False,
                            "wins_in_first_battles": False, "hide_battle_speed_up_button": True,
                            "recommendations_for_lvl_up": {"enabled": False, "slots": []},
                            **{battle: {"additional_units": [], "orders": {}}
                               for battle in ("first_battle", "second_battle", "third_battle")}}
    # Waiting costs a gold a minute for the first hour, less per minute after.
    sections["game"] = {"ultrashort_retention_settings": {"ret_by_sec_step": "10s", "ret_by_sec_time": "3m",
                                                          "ret_by_min_step": "1m", "ret_by_min_time": "20m"},
                        "gold_per_minute": [{"minutes": 60, "gold_per_minute": 1.0},
                                            {"minutes": 1440, "gold_per_minute": 0.5},
                                            {"minutes": 10080, "gold_per_minute": 0.25}]}
    sections["simplified_onboarding"] = {"battle_hint_enabled": True}
    sections["war_base_buildings_limits"] = {"building_unlock_by_hq_level": {
        kind: 0 for kind in ("headquarters", "steel_plant", "airport", "shooting_range", "arsenal", "shop")}}
    for name, extra in reader_sections().items():
        bundle_battle.merge(sections.setdefault(name, {}), extra)
    return sections


# The intelligence's help: six example quests a tier, each longer and richer
# than the one before and a tier above the tier below; the titles' texts are
# the strings' "IDS_" + the title in capitals.
IDLE_QUEST_TIERS = ("common", "rare", "epic", "legendary", "heroic", "ascended")
IDLE_QUEST_EXAMPLES = [("idle_quest_scout_the_bridge", "money"), ("idle_quest_guard_the_depot", "steel"),
                       ("idle_quest_escort_the_convoy", "oil"), ("idle_quest_clear_the_minefield", "unit_exp"),
                       ("idle_quest_hold_the_crossroads", "unit_token"), ("idle_quest_take_the_hill", "gold")]
# The idle quests' levels (1 to 20) at which quests of each tier come, and
# their weights among the level's quests.
IDLE_QUEST_TIER_LEVELS = {"common": (1, 10, 50), "rare": (1, 14, 30), "epic": (4, 17, 15),
                          "legendary": (8, 20, 8), "heroic": (12, 20, 4), "ascended": (16, 20, 2)}


def hours_and_minutes(minutes):
    return "".join(text for text, shown in (("%dh" % (minutes // 60), minutes >= 60),
                                            ("%dm" % (minutes % 60), minutes % 60)) if shown)


def idle_quest_params():
    """Half an hour a step of tier and example: at most 18 hours, within a
    quest's longest."""
    params = {}
    for tier_index, tier in enumerate(IDLE_QUEST_TIERS):
        params[tier] = [{"duration": hours_and_minutes(30 * (tier_index + 1) * (index + 1)), "resource_type": resource,
                         "resource_count": (tier_index + 1) * (index + 1) * (5 if resource == "gold" else 100),
                         "quest_title": title}
                        for index, (title, resource) in enumerate(IDLE_QUEST_EXAMPLES)]
    return params


def idle_quest_tiers_by_level():
    return [{}] + [{tier: weight for tier, (first, last, weight) in IDLE_QUEST_TIER_LEVELS.items()
                    if first <= level <= last} for level in range(1, 21)]


# What each role bar of a unit type's cards shows, in percent; a kind of a
# type shows its type's.
UNIT_ROLES = {"infantry": {"damage": 50.0, "range": 40.0, "movespeed": 70.0, "debuff": 20.0, "survive": 40.0},
              "tank": {"damage": 60.0, "range": 50.0, "movespeed": 40.0, "debuff": 30.0, "survive": 80.0},
              "artillery": {"damage": 80.0, "range": 90.0, "movespeed": 20.0, "debuff": 40.0, "survive": 30.0}}
# The campaign countries by number from 1, as the tables by country name them.
COUNTRY_NUMBERS = [str(number) for number in range(1, 49)]


def reader_sections():
    """Keys the readers ask for beyond the sections above, at the values the
    game plays by without them or plain ones beside them."""
    emblem_sets = ["%s_%sfaction_emblem_set" % (tier, random) for random in ("", "random_")
                   for tier in ("common", "rare", "rare_plus", "epic", "epic_plus", "legendary", "legendary_plus",
                                "heroic", "heroic_plus", "ascended", "ascended_plus")]
    return {
        # The help's examples; autofill open to every player before and from
        # the first mission of France.
        "quests_idle": {"idle_quest_params": idle_quest_params(),
                        "quest_tiers_for_level_with_chances": idle_quest_tiers_by_level(),
                        "campaign_requirement_for_autofill": {"stage": "france", "mission": 1},
                        "demo_requirement_for_autofill": {"stage": "france", "mission": 1}},
        # No offer after a defeat; where it would open, from the third
        # country's first mission.
        "game": {"offer_after_defeat_enabled": False,
                 "offer_defeated_unlock_condition": {"stage": 3, "mission": 1},
                 "forced_offer": {"delay": "5m"},
                 # No resource limited but by the base; no community channel and
                 # no store page a build names.
                 "resources_limit": {}, "discord_channel_url": "", "rate": {"links": {}}},
        "shop_main": {"time_for_show_offer_in_hud": 5.0},
        # Every quest kind shows the plain quest icon; the daily list
        # recommends none.
        "quests": {"icons": {"quest": string_keys.x_macro("sources/CommonApi/QuestEvent/QuestEvent.h",
                                                       "VANTOR_QUEST_EVENT_TYPES")},
                   "daily_routine_quests": []},
        "simplified_onboarding": {"units_roles": dict(
            {"_default": UNIT_ROLES["infantry"]},
            **{name: UNIT_ROLES[kind.lower()] for name, kind in bundle_battle.fighting_kinds()})},
        # A reset costs 50 gold; a dismissed unit gives back 10 unit tokens.
        "units": {"reset_unit_cost": 50, "unit_tokens_for_firing": 10},
        "units_faction_emblems": {"emblem_sets": {name: {"emblem_count": 10 * (1 + index % 11)}
                                                  for index, name in enumerate(emblem_sets)}},
        # A medal set offers every medal of its tier.
        "medals_summon": {"summon_set": bundle_battle.medal_types()},
        # Ten research points a research level.
        "science_journal": {"points_by_research_level": [10 * level for level in range(11)]},
        "tutorial": {"read_battle_help_reward": [gold_reward(50)]},
        "video": video_reader_sections(),
        # No VYX kind is of a subtype of its own, none prefers a target, each
        # type spots its enemies at the plain radius; no country's missions
        # offer the no-ads pack or the headquarters' hint. The base's first
        # construction takes a day; a wave's power all goes down the main
        # road; the battle page shows its "VS" header.
        "experiments": {"vyx": {
            "warbase_build_time": "24h", "wave_power_road_split_proportions": {"main_road": 100},
            "disable_2_12_43": False,
            "subtype_priority": {"light_tank_units": [], "gun_units": [], "debuff_units": [],
                                 "priority_target": {key: "" for key in ("light_tank", "tank", "gun", "artillery")},
                                 "detection_radius": {kind: 100.0 for kind in ("infantry", "tank", "artillery")}},
            "no_ads_offer_missions": {number: [] for number in COUNTRY_NUMBERS},
            "defense_buildings": {"help_bubble_missions": {number: [] for number in COUNTRY_NUMBERS}}}},
    }


def video_reader_sections():
    """The rewarded videos' terms: no offerwall; a watched video's reward
    after ten seconds; quest videos every ten minutes, then half an hour and
    an hour; an ad set of three milestones an hour apart and its crate; the
    win banner's list of videos empty; the mercenary rolled once; the defeat
    video's gears as earned; a quadruple speed bought by video for a minute,
    offered again half a minute after; no packs loaded before a fight's
    video; the no-ads offer before every forced video."""
    forced = {"need_noads_offer": True, "force_ad_watch_count_before_pop_up": 1}
    return {
        "tapjoy_enabled": False,
        "rewarded_features_settings": {
            "min_time_after_start_video_for_apply_reward": 10,
            "additional_hero_max_reroll_num": 0,
            "ad_quests": {"cooldowns": ["10m", "30m", "1h"]},
            "ad_set_video": {"milestones": [{"reward": [gold_reward(10 * step)], "cooldown": "1h"}
                                            for step in (1, 2, 3)],
                             "max_num_accumulated_milestones": 2,
                             "main_prize": {"guaranteed_reward": [gold_reward(100)],
                                            "possible_reward": [{"reward": [gold_reward(count)]}
                                                                for count in (200, 500)]}},
            "win_banner": {"video": []},
            "vyx_battle_videos_settings": {"campaign_mission_debriefing_ads_bonus": 1.0,
                                           "campaign_mission_debriefing_ads_min_bonus": 1,
                                           "x4_speed_button_duration_time": "1m",
                                           "time_before_x4_speed_button_becomes_available_for_unlock": "30s"},
            "vyx_pre_fight_screen_ads": {"preload_packs_for_units": []}},
        "segments": {"seg": {"force_videos": dict(forced), "force_videos_missions": dict(forced)}},
    }


def engine_sections():
    """The engine configs' lists: every language named (English on), the image
    loader's platforms, the content lists of this version and the purchasable
    items of the store catalogue."""
    languages = ("english russian german french italian spanish portuguese japanese korean chinese_simplified "
                 "malaysian indonesian czech iran polish thailand dutch turkish").split()
    return ({"languages": {name: name == "english" for name in languages},
             "image_optimization": {"platforms": {"ios": True}}},
            {"content_2.12.72": [], "content_ios_2.12.72": []},
            {"items": bundle_store.purchases_items()})


def absent_from(mine, theirs):
    """mine's keys that theirs lacks, dictionaries compared key by key: the
    battle configs' own values stand, but for an empty text, a gap their test
    fixtures leave on purpose (a commander who leads no unit type)."""
    return {key: absent_from(value, theirs[key]) if isinstance(value, dict) and isinstance(theirs.get(key), dict)
            else value for key, value in mine.items()
            if key not in theirs or theirs[key] == ""
            or (isinstance(value, dict) and isinstance(theirs[key], dict))}


bundle_battle.merge(GAME_SECTIONS, absent_from(data_sections(), bundle_battle.sections()))
# Each feature group's configs come from a module of its own.
for feature in (bundle_arenas, bundle_events, bundle_activity, bundle_tournaments, bundle_alliances, bundle_offers):
    bundle_battle.merge(GAME_SECTIONS, feature.sections())
# The academy's level 0 (not built yet) still names the commanders it allows.
WAR_BASE_BUILDINGS["military_academy"][0].update({"commander_max_level": 0, "commander_max_tier": "common"})
for engine_config, extra in zip((CONFIG, CONTENT, PURCHASES), engine_sections()):
    bundle_battle.merge(engine_config, extra)

def element(value):
    if isinstance(value, bool):
        return "<true/>" if value else "<false/>"
    if isinstance(value, int):
        return "<integer>%d</integer>" % value
    if isinstance(value, float):
        return "<real>%r</real>" % value
    if isinstance(value, dict):
        return "<dict>" + "".join("<key>%s</key>%s" % (k, element(value[k])) for k in sorted(value)) + "</dict>"
    if isinstance(value, list):
        return "<array>" + "".join(element(v) for v in value) + "</array>"
    return "<string>%s</string>" % value


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="") as f:
        f.write(text)


def plist(value):
    return '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n' + element(value) + "\n</plist>\n"


def main():
    for name, value in zip(ENGINE, [CONFIG, CONTENT, PURCHASES]):
        write(os.path.join(ROOT, "configs", name + ".plist"), plist(value))
    battle = bundle_battle.sections()
    for name in GAME:
        value = {"name": name, "version": 1}
        bundle_battle.merge(value, battle.get(name, {}))
        bundle_battle.merge(value, GAME_SECTIONS.get(name, {}))
        write(os.path.join(ROOT, "configs", "game", name + ".plist"), plist(value))
    # The texts of every other key the game asks for live in a module of their own.
    given = {key for key, _ in STRINGS}
    strings = STRINGS + bundle_texts.texts(given)
    write(os.path.join(ROOT, "strings", "strings_eng.txt"), "".join("%s;%s\n" % s for s in strings))
    write(os.path.join(ROOT, "store_catalog.txt"), bundle_store.catalog_text())


if __name__ == "__main__":
    main()
