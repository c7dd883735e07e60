#include "sources/Features/Arenas/RatingArena/Api/rating_arena_players.h"

#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <array>

namespace rating_arena::api {
namespace {

constexpr uint32_t kOwnUnits = 7;
constexpr uint32_t kOwnCommanders = 4;
// Rewards of this source are previews the rewards logic never announces.
constexpr auto kPreviewSource = static_cast<gameAPI::RewardedActivityType>(13);

PlayerDifficulty difficultyFromProto(int value) {
    // "Not set" counts as easy.
    const int difficulty = std::max(value - 1, 0);
    if (!VANTOR_CHECK_ENUM(PlayerDifficulty, difficulty, PlayerDifficulty::Num))
        return PlayerDifficulty::Num;
    return static_cast<PlayerDifficulty>(difficulty);
}

// Units sorted by type (infantry, tanks, artillery) in slots 1.., the
// commanders in slots 1.. in the squad's order.
gameAPI::Formation defaultFormation(const gameAPI::Squad& squad) {
    gameAPI::Squad::Records units = squad.equippedUnits();
    std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
        return gameAPI::Unit::getTypeByName(a.getUnit().getName()) <
               gameAPI::Unit::getTypeByName(b.getUnit().getName());
    });
    gameAPI::Formation::Pairs unitSlots;
    for (const auto& unit : units)
        unitSlots.emplace_back(static_cast<uint32_t>(unitSlots.size() + 1), unit.getUnit().getUID());
    gameAPI::Formation::Pairs commanderSlots;
    for (const gameAPI::Squad::CommanderPtr& commander : squad.getCommanders())
        commanderSlots.emplace_back(static_cast<uint32_t>(commanderSlots.size() + 1), commander->getUID());
    return {std::move(unitSlots), std::move(commanderSlots)};
}

// The stored commanders behind the inventory's strongest picks, which are
// temporary copies: the stored one of the same name, tier and level.
gameAPI::Squad::Commanders strongestStoredCommanders() {
    gameAPI::Squad::Commanders found;
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    if (!inventory)
        return found;
    for (const gameAPI::Commander& pick : inventory->getStrongestCommanders(kOwnCommanders)) {
        for (const gameAPI::CommandersInventory::CommanderPtr& stored : inventory->getCommanders()) {
            if (stored->getName() == pick.getName() && stored->getTier() == pick.getTier() &&
                stored->getLevel() == pick.getLevel()) {
                found.push_back(stored);
                break;
            }
        }
    }
    return found;
}

} // namespace

std::string difficultyToString(PlayerDifficulty difficulty) {
    static constexpr std::array<const char*, 6> kNames = {"easy",  "normal",     "hard",
                                                          "elite", "impossible", "boss"};
    if (!VANTOR_CHECK_ENUM(PlayerDifficulty, difficulty, PlayerDifficulty::Num))
        return {};
    return kNames[static_cast<size_t>(difficulty)];
}

void Player::loadSelf() {
    mProfile.fillFromOwnProfile();
    mIsSelf = true;
}

bool AttackPlayer::load(const proto_vantor::rating_arena::Enemy& enemy) {
    mProfile.load(enemy.profile());
    mLeaguePoints = enemy.league_points();
    mSquad = gameAPI::Squad();
    mSquad.load(gameAPI::shownSquadOf(enemy.units()), "",
                gameAPI::UnitBonuses::createFromAlienProfile(enemy.profile()), true, true);
    if (mSquad.getFormation().getUnits().empty()) {
        const gameAPI::Formation formation = defaultFormation(mSquad);
        mSquad.setFormationPositions(formation.getUnits(), formation.getCommanders());
    }
    mIsAttacked = enemy.is_attacked();
    mDifficulty = difficultyFromProto(enemy.difficulty());
    mReward = gameAPI::Reward();
    mReward.load(enemy.reward(), kPreviewSource, true);
    return true;
}

void AttackPlayer::clear() {
    mLeaguePoints = 0;
    mSquad = gameAPI::Squad();
    mIsAttacked = false;
    mBattleResult = gameAPI::BattleResult::Num;
    mReward = gameAPI::Reward();
}

uint32_t AttackPlayer::getLeaguePoints() const {
    if (!mIsSelf)
        return mLeaguePoints;
    return static_cast<uint32_t>(std::min<uint64_t>(
        PlayerProfile::getResources().getAmount(gameAPI::resource::Type::RatingArenaLeaguePoint),
        UINT32_MAX));
}

gameAPI::Squad AttackPlayer::getSquad() const {
    if (!mIsSelf)
        return mSquad;
    std::vector<std::shared_ptr<gameAPI::Unit>> units;
    gameAPI::Formation::Pairs unitSlots;
    for (uint32_t uid : PlayerProfile::getUnitsInventory().getStrongestUnitUids(kOwnUnits)) {
        if (std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(uid, true)) {
            units.push_back(std::move(unit));
            unitSlots.emplace_back(static_cast<uint32_t>(unitSlots.size() + 1), uid);
        }
    }
    gameAPI::Squad::Commanders commanders = strongestStoredCommanders();
    gameAPI::Formation::Pairs commanderSlots;
    for (const gameAPI::Squad::CommanderPtr& commander : commanders)
        commanderSlots.emplace_back(static_cast<uint32_t>(commanderSlots.size() + 1), commander->getUID());
    gameAPI::Formation formation;
    formation.set(1, std::move(unitSlots), std::move(commanderSlots));
    gameAPI::Squad squad;
    squad.setUnits(units, std::move(formation), std::move(commanders));
    return squad;
}

void AttackPlayer::setBattleResult(gameAPI::BattleResult result) {
    if (!VANTOR_CHECK_ENUM(gameAPI::BattleResult, result, gameAPI::BattleResult::Num))
        return;
    mIsAttacked = true;
    mBattleResult = result;
}

bool RatingPlayer::load(const proto_vantor::rating_arena::RatingMember& member) {
    mPlace = 0;
    mFirstPlaceBadges = 0;
    clear();
    return _load(member);
}

bool RatingPlayer::_load(const proto_vantor::rating_arena::RatingMember& member) {
    AttackPlayer::load(member.enemy());
    mPlace = member.place();
    mFirstPlaceBadges = member.first_place_badges();
    return true;
}

} // namespace rating_arena::api
