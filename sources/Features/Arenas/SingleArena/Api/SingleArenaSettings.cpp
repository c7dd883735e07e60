#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"

namespace single_arena::api {
namespace {

using gameAPI::resource::Type;

plist::Elem root() {
    return plist::Elem(config::getNum() > int(SingleArenaSettings::kConfig)
                           ? config::get(SingleArenaSettings::kConfig)
                           : nullptr);
}

plist::Elem roundElem(uint32_t round, const char* key) {
    const plist::Elem battles = root().getElem("battles");
    if (round >= battles.getNumElems())
        return plist::Elem(nullptr);
    return battles.getElemAt(round).getElem(key);
}

int roundInt(uint32_t round, const char* key, int def = 0) {
    return roundElem(round, key).getInt(def);
}

float roundFloat(uint32_t round, const char* key) {
    return roundElem(round, key).getFloat(0);
}

int rootInt(const char* path, int def = 0) {
    return root().getElemByPath(path).getInt(def);
}

} // namespace

ArenaType SingleArenaSettings::toArenaType(int value) {
    return VANTOR_CHECK_ENUM(ArenaType, value, 3) ? static_cast<ArenaType>(value) : ArenaType::None;
}

proto_vantor::SingleArenaType SingleArenaSettings::toProtoArenaType(ArenaType type) {
    return VANTOR_CHECK_ENUM(ArenaType, type, 3) ? static_cast<proto_vantor::SingleArenaType>(type)
                                                 : proto_vantor::SINGLE_ARENA_TYPE_UNDEFINED;
}

gameAPI::Resources SingleArenaSettings::getTicketPrice(ArenaType type) {
    return {{type == ArenaType::Common ? Type::CommonSingleArenaTicket : Type::GoldSingleArenaTicket, 1}};
}

int SingleArenaSettings::getMinPoints(uint32_t round, bool above) {
    return roundInt(round, above ? "min_points_above" : "min_points_below");
}

int SingleArenaSettings::getMaxPoints(uint32_t round, bool above) {
    return roundInt(round, above ? "max_points_above" : "max_points_below");
}

float SingleArenaSettings::getDecPoints(uint32_t round) {
    return roundFloat(round, "dec_points");
}

int SingleArenaSettings::getMinBonusPoints(uint32_t round) {
    return roundInt(round, "min_bonus_points");
}

int SingleArenaSettings::getMaxBonusPoints(uint32_t round) {
    return roundInt(round, "max_bonus_points");
}

float SingleArenaSettings::getDecBonusPoints(uint32_t round) {
    return roundFloat(round, "dec_bonus_points");
}

int SingleArenaSettings::getTimeForSelectEnemy(uint32_t round) {
    return roundInt(round, "time_for_select_enemy");
}

int SingleArenaSettings::getBotSelectTopPlayerPercent(uint32_t round) {
    return roundInt(round, "bot_select_top_player_percent", 50);
}

int SingleArenaSettings::getBotWinPercent(uint32_t round) {
    return roundInt(round, "bot_win_percent", 50);
}

int SingleArenaSettings::getBotMinBattleTime(uint32_t round) {
    return roundInt(round, "bot_min_battle_time");
}

int SingleArenaSettings::getBotMaxBattleTime(uint32_t round) {
    return roundInt(round, "bot_max_battle_time");
}

int SingleArenaSettings::getBotMinSelectTime() {
    return rootInt("bot_min_select_time");
}

int SingleArenaSettings::getBotMaxSelectTime() {
    return rootInt("bot_max_select_time");
}

int SingleArenaSettings::getParticipantsCount() {
    return rootInt("enemies_count") + 1;
}

SingleArenaSettings::SearchOpponent SingleArenaSettings::getSearchOpponent() {
    const SearchOpponent defaults;
    return {rootInt("search_opponent.min_time", defaults.minTime),
            rootInt("search_opponent.max_time", defaults.maxTime),
            rootInt("search_opponent.min_start_player", defaults.minStartPlayer),
            rootInt("search_opponent.max_start_player", defaults.maxStartPlayer)};
}

int SingleArenaSettings::getEnemiesRemovedByRound() {
    return rootInt("enemies_removed_by_round");
}

int SingleArenaSettings::getEnemiesPremiumMin() {
    return rootInt("enemies_premium_min");
}

int SingleArenaSettings::getEnemiesPremiumMax() {
    return rootInt("enemies_premium_max");
}

bool SingleArenaSettings::isBattleSimulationEnabled() {
    return root().getElem("enable_battle_simulation").getBool(true);
}

int SingleArenaSettings::getBattleRewardsLimit() {
    return rootInt("battle_rewards_limit");
}

int SingleArenaSettings::getRewardsMultiplier(ArenaType type) {
    return rootInt(type == ArenaType::Gold ? "rewards_multiplier_by_arena_type.gold"
                                           : "rewards_multiplier_by_arena_type.common",
                   1);
}

int SingleArenaSettings::getMaxLeaguePoints() {
    const plist::Elem leagues = root().getElemByPath("leagues");
    const unsigned count = leagues.getNumElems();
    return count == 0 ? 0 : leagues.getElemAt(count - 1).getElem("points").getInt(0);
}

} // namespace single_arena::api
