#include "sources/Features/Battle/Api/BattleContext.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

namespace battle::api {

BattleContext* BattleContext::get() {
    static BattleContext* context = new BattleContext();
    return context;
}

bool BattleContext::load(gameAPI::AttackingFeature* feature, const AttackContext& attackContext) {
    if (!BATTLE_FAIL_TO(feature != nullptr))
        return false;
    mFeature = feature;
    mAttackContext = attackContext;
    mMode = Mode::Loaded;
    _takeMainThreadState();
    gameAPI::Squad& enemy = mAttackContext.enemySquad;
    if (enemy.getFormation().getUnits().empty()) {
        gameAPI::Formation::Pairs positions;
        uint32_t position = 0;
        for (const gameAPI::EquippedUnitWithState& unit : enemy.equippedUnits())
            positions.emplace_back(++position, unit.getUnit().getUID());
        enemy.setFormationPositions(std::move(positions), {});
    }
    return true;
}

bool BattleContext::loadReplay(const ReplayInfo& replayInfo) {
    if (!BATTLE_FAIL_TO(replayInfo.isPlayable()) ||
        !BATTLE_FAIL_TO(mAttackContext.ownerSquad.equippedUnits().empty()) ||
        !BATTLE_FAIL_TO(mAttackContext.enemySquad.equippedUnits().empty()))
        return false;
    mMode = Mode::Loaded;
    mAttackContext.ownerSquad = replayInfo.attackPlayer.squad;
    mAttackContext.enemySquad = replayInfo.defensePlayer.squad;
    mAttackContext.country = replayInfo.battlefield;
    mAttackContext.ownerProfile = replayInfo.attackPlayer.profile;
    mAttackContext.enemyProfile = replayInfo.defensePlayer.profile;
    mReplayInfo = replayInfo;
    _takeMainThreadState();
    return true;
}

void BattleContext::loadAsync(const AsyncBattleInfo& battleInfo) {
    mMode = Mode::TestAttack;
    mIsAsync = true;
    mAttackContext.ownerSquad = battleInfo.ownerSquad;
    mAttackContext.enemySquad = battleInfo.enemySquad;
    mAttackContext.country = kAsyncCountry;
    _takeMainThreadState();
}

void BattleContext::_takeMainThreadState() {
    mRoadLength = vyx_current_battle_context::getRoadLength();
    mTypeCoefs = ParamsLogic::getTypeCoefs();
}

void BattleContext::reset() {
    mFeature = nullptr;
    mAttackContext = AttackContext();
    mMode = Mode::NotLoaded;
    mReplayInfo = ReplayInfo();
    mIsAsync = false;
}

gameAPI::Squad& BattleContext::getSquad(Team team) {
    if (team == Team::Left)
        return mAttackContext.ownerSquad;
    if (team == Team::Right)
        return mAttackContext.enemySquad;
    BATTLE_CHECK_TEAM(team);
    static gameAPI::Squad empty;
    empty = gameAPI::Squad();
    return empty;
}

void BattleContext::setOwnerFormation(gameAPI::Formation::Pairs units, gameAPI::Formation::Pairs commanders) {
    mAttackContext.ownerSquad.setFormationPositions(std::move(units), std::move(commanders));
}

gameAPI::Feature::Type BattleContext::getFeatureType() const {
    if (mFeature)
        return mFeature->getType();
    if (mReplayInfo.isValid())
        return mReplayInfo.featureType;
    return gameAPI::Feature::Type::Num;
}

} // namespace battle::api
