#include "sources/Features/Arenas/SingleArena/Api/SingleArenaPlayer.h"

#include "TolmarEngine/native/tools/tools.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/alien_profile.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>

namespace single_arena::api {
namespace {

constexpr uint32_t kAvatarCount = 16;

uint32_t avatarOf(const String& id) {
    return (tools::crc32(id.data(), id.length()) & (kAvatarCount - 1)) + 1;
}

} // namespace

bool SingleArenaPlayer::load(const proto_vantor::ArenaEnemy& info, bool reportNoLevel) {
    mId = String(info.player_id());
    mName = info.name();
    mLevel = std::max(info.level(), 1u);
    if (reportNoLevel)
        VANTOR_CHECK(info.level() != 0u);
    mAvatarId = avatarOf(mId);
    const proto_vantor::AttackUnitsInfo squad = gameAPI::shownSquadOf(info.units());
    mSquad.load(squad);
    mSquadPower = mSquad.getPower();
    mArenaPoints = info.arena_points();

    proto_vantor::AlienProfile profile;
    profile.set_account_id(info.player_id());
    profile.set_name(mName);
    profile.set_language(info.language());
    profile.set_server(info.server());
    profile.set_level(mLevel);
    profile.mutable_avatar()->set_avatar_type(proto_vantor::PRE_INSTALLED);
    profile.mutable_avatar()->set_pre_installed_avatar_num(mAvatarId);
    profile.set_all_units_power(info.all_units_power());
    profile.set_war_base_power(info.war_base_power());
    profile.mutable_campaign_info()->set_current_stage(
        static_cast<proto_vantor::campaign::CampaignStageType>(info.campaign_stage()));
    profile.mutable_campaign_info()->set_current_mission(info.campaign_mission());
    for (const proto_vantor::EquippedUnitWithState& unit : squad.equipped_units())
        *profile.add_equipped_units() = unit.equipped_unit();
    *profile.mutable_commanders() = squad.commanders();
    AlienProfile::load(profile);
    return true;
}

void SingleArenaPlayer::loadFromOwnProfile(uint32_t points, bool premium) {
    PlayerProfile& own = PlayerProfile::get();
    mId = own.getAccount().getAccountId();
    mName = own.getAccount().getDisplayName();
    mAvatarId = static_cast<uint32_t>(own.getAccount().getAvatarNum());
    mLevel = own.getPlayerLevel().getLevel();
    mArenaPoints = points;
    mIsPremium = premium;
    fillFromOwnProfile();
    mIsOwn = true;
}

gameAPI::Squad SingleArenaPlayer::getSquad() const {
    if (!mIsOwn)
        return mSquad;
    const SingleArenaTournament* tournament = SingleArenaTournament::get();
    const gameAPI::Formation formation = tournament ? tournament->getFormation() : gameAPI::Formation();
    std::vector<std::shared_ptr<gameAPI::Unit>> units;
    for (const gameAPI::Formation::Pair& entry : formation.getUnits())
        if (std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnitsInventory().getUnit(entry.second))
            units.push_back(std::move(unit));
    gameAPI::Squad::Commanders commanders;
    if (const std::shared_ptr<gameAPI::CommandersInventory> inventory =
            PlayerProfile::getCommandersInventory())
        for (const gameAPI::Formation::Pair& entry : formation.getCommanders())
            if (gameAPI::Squad::CommanderPtr commander = inventory->getCommander(entry.second))
                commanders.push_back(std::move(commander));
    gameAPI::Squad squad;
    squad.setUnits(units, formation, commanders);
    return squad;
}

uint32_t SingleArenaPlayer::getPower() const {
    return mIsOwn ? getSquad().getPower() : mSquadPower;
}

bool SingleArenaPlayer::setMark(uint8_t mark) {
    if (mark == mMark)
        return false;
    mMark = mark;
    return true;
}

void SingleArenaPlayer::setFinishRoundInfo(uint32_t points, uint32_t selectTime, uint32_t battleTime,
                                           const std::string& enemyName, bool isWin) {
    const uint32_t arenaPointsForCurrentRound = points;
    VANTOR_CHECK(mFinishRoundInfo.arenaPointsForRound == 0);
    VANTOR_CHECK(arenaPointsForCurrentRound < 1000u);
    mFinishRoundInfo.arenaPointsForRound = points;
    mFinishRoundInfo.selectTime = selectTime;
    mFinishRoundInfo.battleTime = battleTime;
    mFinishRoundInfo.enemyName = enemyName;
    mFinishRoundInfo.isWin = isWin;
    mHasRoundResult = true;
}

void SingleArenaPlayer::applyRoundPoints() {
    mArenaPoints += mFinishRoundInfo.arenaPointsForRound;
    mFinishRoundInfo.arenaPointsForRound = 0;
    mFinishRoundInfo.selectTime = 0;
    mFinishRoundInfo.battleTime = 0;
    mFinishRoundInfo.isWin = false;
    mHasRoundResult = false;
}

void SingleArenaPlayer::addBattledEnemy(const String& id) {
    const bool find = mBattledEnemies.find(id) >= 0;
    if (!VANTOR_CHECK(!find))
        return;
    if (!VANTOR_CHECK(mBattledEnemies.canAdd()))
        return;
    mBattledEnemies.add(id);
}

} // namespace single_arena::api
