#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"

#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaHistoryLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaLeagueLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_protocol.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>

namespace rating_arena::api {
namespace {

using gameAPI::resource::Type;

constexpr int64_t kDay = 86400;
constexpr const char* kTokensTimer = "AddTokens";
constexpr const char* kEnemiesTimer = "UpdateEnemies";
// The backgrounds a rating battle may be fought on, and the defence's own.
constexpr int kFirstBackground = 2;
constexpr int kLastBackground = 47;
constexpr gameAPI::Country kDefenceBackground = gameAPI::Country(10);

std::unique_ptr<RatingArenaBattleLogic>& testingLogic() {
    static std::unique_ptr<RatingArenaBattleLogic> logic;
    return logic;
}

RatingArenaBattleLogic::MainFormation& mainFormation() {
    static RatingArenaBattleLogic::MainFormation formation;
    return formation;
}

int gLastHookHandle = 0;
std::vector<std::pair<int, RatingArenaBattleLogic::DefenceChangedHook>>& defenceHooks() {
    static std::vector<std::pair<int, RatingArenaBattleLogic::DefenceChangedHook>> hooks;
    return hooks;
}

const AttackPlayer& emptyPlayer() {
    static const AttackPlayer player;
    return player;
}

uint32_t leagueOfPlayer() {
    const RatingArenaLeagueLogic* league = RatingArenaLeagueLogic::get();
    return league ? league->getLeague() : 0;
}

void fillOwnSide(battle::api::AttackContext& context, const gameAPI::Formation& formation) {
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    context.ownerSquad.setUnits(PlayerProfile::getUnitsInventory().getUnits(), formation,
                                commanders ? commanders->getCommanders() : gameAPI::Squad::Commanders());
    context.ownerProfile.fillFromOwnProfile();
}

// The player's alliance record; null outside an alliance.
alliances::api::AlliancePlayer* ownAllianceMember() {
    alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    return alliances && alliances->hasAlliance() ? alliances->getPlayer() : nullptr;
}

} // namespace

RatingArenaBattleLogic* RatingArenaBattleLogic::get() {
    RatingArena* arena = RatingArena::get();
    return arena ? &arena->getBattleLogic() : testingLogic().get();
}

void RatingArenaBattleLogic::setMainFormation(MainFormation formation) {
    mainFormation() = std::move(formation);
}

bool RatingArenaBattleLogic::load(const proto_vantor::rating_arena::RatingArena& message) {
    mPlayers.clear();
    mNextFreeRefreshTime = 0;
    _loadEnemyPool(message.enemy_pool());
    mAttackFormation.load(message.attack_formation());
    mDefenceFormation.load(message.defense_formation());
    mNextTokenTime = message.attack_tokens_next_collect_timestamp();
    _updateTokensTimer();
    return true;
}

void RatingArenaBattleLogic::clear() {
    mPlayers.clear();
    mNextFreeRefreshTime = 0;
}

bool RatingArenaBattleLogic::_loadEnemyPool(const proto_vantor::rating_arena::EnemyPool& pool) {
    if (pool.enemies().empty())
        return false;
    mPlayers.clear();
    mMaxDifficulty = 0;
    VANTOR_CHECK_NOT_ABOVE(pool.enemies_size(), kMaxEnemies);
    for (const proto_vantor::rating_arena::Enemy& enemy : pool.enemies()) {
        if (mPlayers.size() == static_cast<size_t>(kMaxEnemies))
            break;
        auto player = std::make_unique<AttackPlayer>();
        player->load(enemy);
        mMaxDifficulty = std::max(mMaxDifficulty, static_cast<uint32_t>(player->getDifficulty()));
        mPlayers.push_back(std::move(player));
    }
    mNextFreeRefreshTime =
        int64_t(pool.free_refresh_timestamp()) + RatingArenaSettings::getEnemyPoolFreeRefreshCooldown();
    _updateEnemiesTimer();
    return !api_tools::isTimeReached(mNextFreeRefreshTime);
}

const AttackPlayer& RatingArenaBattleLogic::getPlayer(uint32_t index) const {
    if (!VANTOR_CHECK(index < mPlayers.size()))
        return emptyPlayer();
    return *mPlayers[index];
}

uint32_t RatingArenaBattleLogic::getPlayerIndex(const std::string& accountId) const {
    for (size_t i = 0; i < mPlayers.size(); ++i)
        if (accountId == mPlayers[i]->getProfile().getAccountId().data())
            return static_cast<uint32_t>(i);
    TOLMAR_SOFT_ASSERT(!"Unknown accountId");
    return 0;
}

bool RatingArenaBattleLogic::canAttack(uint32_t index) const {
    return index < mPlayers.size() && !mPlayers[index]->isAttacked() &&
           PlayerProfile::getResources().hasEnough(RatingArenaSettings::getAttackPrice(), false);
}

void RatingArenaBattleLogic::setOpponent(uint32_t index) {
    if (!VANTOR_CHECK(index < mPlayers.size()))
        return;
    mOpponentPlayerIndex = index;
    mPointsBeforeBattle = RatingArenaLeagueLogic::getLeaguePoints();
}

const AttackPlayer& RatingArenaBattleLogic::getOpponent() const {
    if (!VANTOR_CHECK(mOpponentPlayerIndex < mPlayers.size()))
        return emptyPlayer();
    return *mPlayers[mOpponentPlayerIndex];
}

uint32_t RatingArenaBattleLogic::pointsFor(const AttackPlayer& player) const {
    return RatingArenaSettings::getPointsAfterBattle(player.getDifficulty(), leagueOfPlayer());
}

gameAPI::Reward RatingArenaBattleLogic::getReward(uint32_t index, bool withPoints) const {
    const AttackPlayer& player = getPlayer(index);
    gameAPI::Reward reward;
    const uint32_t points = withPoints ? pointsFor(player) : 0;
    if (points > 0)
        reward.addItem(gameAPI::RewardItem(Type::RatingArenaLeaguePoint, points), true);
    reward.addReward(player.getReward(), true);
    return reward;
}

bool RatingArenaBattleLogic::canUpdateEnemiesForFree() const {
    return api_tools::isTimeReached(mNextFreeRefreshTime);
}

bool RatingArenaBattleLogic::canUpdateEnemiesForGold() const {
    return PlayerProfile::getResources().hasEnough(RatingArenaSettings::getEnemyPoolRefreshPrice(), false);
}

bool RatingArenaBattleLogic::updateEnemiesForFree(RefreshCallback callback) {
    if (!TOLMAR_SOFT_ASSERT(canUpdateEnemiesForFree()))
        return false;
    _updateEnemiesImpl(std::move(callback), false);
    return true;
}

bool RatingArenaBattleLogic::updateEnemiesForGold(RefreshCallback callback) {
    if (!TOLMAR_SOFT_ASSERT(canUpdateEnemiesForGold()))
        return false;
    _updateEnemiesImpl(std::move(callback), true);
    return true;
}

void RatingArenaBattleLogic::_updateEnemiesImpl(RefreshCallback callback, bool forGold) {
    if (!forGold && !canUpdateEnemiesForFree()) {
        if (callback)
            callback(false);
        return;
    }
    mRefreshRequest = protocol::ratingArenaRefreshEnemyPool(
        !forGold, [this, forGold, callback = std::move(callback)](
                      const proto_vantor::rating_arena::RefreshEnemyPoolResponse* response) {
            mRefreshRequest.reset();
            if (!response)
                return;
            // The pool had enemies: only then did the refresh replace it.
            const bool replaced = !response->enemy_pool().enemies().empty();
            _loadEnemyPool(response->enemy_pool());
            if (forGold && replaced)
                PlayerProfile::get().spendResources(RatingArenaSettings::getEnemyPoolRefreshPrice(),
                                                    "UpdateRatingArenaEnemies");
            if (callback)
                callback(replaced);
        });
}

uint32_t RatingArenaBattleLogic::getSecondsUntilFreeRefresh() const {
    return api_tools::getSecondsUntil(mNextFreeRefreshTime);
}

uint32_t RatingArenaBattleLogic::getSecondsUntilNextToken() const {
    return api_tools::getSecondsUntil(mNextTokenTime);
}

void RatingArenaBattleLogic::_updateTokensTimer() {
    RatingArena* arena = RatingArena::get();
    if (!arena)
        return;
    arena->removeTimer(kTokensTimer);
    if (api_tools::isTimeReached(mNextTokenTime))
        return;
    arena->createTimestampTimer(kTokensTimer, mNextTokenTime, [this] {
        const uint64_t held = PlayerProfile::get().getResourceAmount(Type::RatingArenaAttackToken);
        if (held < RatingArenaSettings::getAttackTokenIncrementLimit())
            PlayerProfile::get().addResourceWithLimit({Type::RatingArenaAttackToken, 1});
        mNextTokenTime += kDay;
        _updateTokensTimer();
    });
}

void RatingArenaBattleLogic::_updateEnemiesTimer() {
    RatingArena* arena = RatingArena::get();
    if (!arena)
        return;
    arena->removeTimer(kEnemiesTimer);
    if (api_tools::isTimeReached(mNextFreeRefreshTime))
        return;
    arena->createTimestampTimer(kEnemiesTimer, mNextFreeRefreshTime,
                                [] { event::send<game_event::Id::RatingArenaFreeRefreshAvailable>(); });
}

void RatingArenaBattleLogic::saveDefenceFormation(const gameAPI::Formation& formation) {
    mDefenceFormation = gameAPI::Formation(formation.getUnits(), formation.getCommanders());
    // A hook may add or remove hooks; run the ones present now.
    const auto hooks = defenceHooks();
    for (const auto& hook : hooks)
        hook.second();
    protocol::ratingArenaSaveDefenseFormation(formation.getUnits(), formation.getCommanders());
}

int RatingArenaBattleLogic::addDefenceChangedHook(DefenceChangedHook hook) {
    defenceHooks().emplace_back(++gLastHookHandle, std::move(hook));
    return gLastHookHandle;
}

void RatingArenaBattleLogic::removeDefenceChangedHook(int handle) {
    std::erase_if(defenceHooks(), [handle](const auto& hook) { return hook.first == handle; });
}

bool RatingArenaBattleLogic::canConsumeUnit(uint32_t uid) const {
    const auto& units = mDefenceFormation.getUnits();
    const auto owned = [](const gameAPI::Formation::Pair& entry) {
        VANTOR_CHECK(entry.second != 0);
        return PlayerProfile::getInstance() && PlayerProfile::getUnit(entry.second, false) != nullptr;
    };
    if (std::count_if(units.begin(), units.end(), owned) >= 2)
        return true;
    return std::none_of(units.begin(), units.end(), [uid](const auto& entry) { return entry.second == uid; });
}

void RatingArenaBattleLogic::fillBattleContext(battle::api::AttackContext& context) {
    gameAPI::Formation formation = mAttackFormation;
    if (formation.getUnits().empty() && mainFormation())
        formation = mainFormation()();
    fillOwnSide(context, formation);
    const AttackPlayer& opponent = getOpponent();
    context.enemyProfile = opponent.getProfile();
    const gameAPI::Squad squad = opponent.getSquad();
    if (!squad.equippedUnits().empty())
        context.enemySquad = squad;
    else
        context.enemySquad.setFromAlienProfile(opponent.getProfile());
    context.country = gameAPI::Country(math::randomInt(kFirstBackground, kLastBackground));
    context.writeReplay = true;
}

void RatingArenaBattleLogic::fillDefenceBattleContext(battle::api::AttackContext& context) {
    fillOwnSide(context, mDefenceFormation);
    context.country = kDefenceBackground;
}

void RatingArenaBattleLogic::getBattleReward(gameAPI::BattleResult result, gameAPI::Reward& reward) const {
    if (result == gameAPI::BattleResult::Win)
        reward = getReward(mOpponentPlayerIndex, false);
}

void RatingArenaBattleLogic::saveFormation(const gameAPI::Formation::Pairs& units,
                                           const gameAPI::Formation::Pairs& commanders) {
    protocol::ratingArenaAttackStart(units, commanders, getOpponent().getProfile().getAccountId().data());
    mAttackFormation = gameAPI::Formation(units, commanders);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::BeginRatingArenaBattle, 1, 0);
}

void RatingArenaBattleLogic::_prepareBattleResult(bool won) {
    mOwnResult = BattleResultSide();
    mEnemyResult = BattleResultSide();
    gameAPI::AlienProfile own;
    own.fillFromOwnProfile();
    mOwnResult.name = own.getName();
    mOwnResult.avatar = own.getAvatar();
    mOwnResult.level = own.getLevel();
    mOwnResult.campaignProgress = own.getStageIndex();
    mOwnResult.pointsBefore = mPointsBeforeBattle;
    const uint32_t delta = won ? pointsFor(getOpponent()) : 0;
    mOwnResult.pointsAfter = mPointsBeforeBattle + delta;
    mOwnResult.pointsDelta = delta;
    mOwnResult.isWinner = won;
    if (const alliances::api::AlliancePlayer* member = ownAllianceMember()) {
        mOwnResult.inAlliance = true;
        mOwnResult.alliancePointsBefore = member->getAlliance()->getWarPoints();
        mOwnResult.alliancePointsDelta = delta;
        mOwnResult.alliancePointsAfter = mOwnResult.alliancePointsBefore + (won ? delta : 0);
    }
    const gameAPI::AlienProfile& enemy = getOpponent().getProfile();
    mEnemyResult.name = enemy.getName();
    mEnemyResult.avatar = enemy.getAvatar();
    mEnemyResult.level = enemy.getLevel();
    mEnemyResult.campaignProgress = enemy.getStageIndex();
    mEnemyResult.isWinner = !won;
}

void RatingArenaBattleLogic::onBattleFinished(const battle::api::FinishInfo& finish) {
    const bool won = finish.result == gameAPI::BattleResult::Win;
    const AttackPlayer opponent = getOpponent();
    const std::string accountId = opponent.getProfile().getAccountId().data();
    protocol::ratingArenaAttackFinish(finish.result, accountId, finish.replayId.data());
    _prepareBattleResult(won);
    if (RatingArenaRatingLogic* rating = RatingArenaRatingLogic::get()) {
        const RatingArenaRatingLogic::BattlePlaces places =
            rating->applyBattleResult(mOwnResult.pointsAfter, accountId);
        mOwnPlaceBefore = places.ownBefore;
        mOwnPlaceAfter = places.ownAfter;
        mEnemyPlaceBefore = places.enemyBefore;
        mEnemyPlaceAfter = places.enemyAfter;
    }
    gameAPI::Reward collected;
    if (won) {
        collected = getReward(mOpponentPlayerIndex, false);
        collected.collect();
        const uint32_t delta = mOwnResult.pointsDelta;
        PlayerProfile::get().addResourceWithLimit({Type::RatingArenaLeaguePoint, delta});
        if (alliances::api::AlliancePlayer* member = ownAllianceMember()) {
            member->addArenaPoints(delta);
            if (AlliancesWarRatingLogic* warRating = AlliancesWarRatingLogic::get())
                warRating->sortRatings();
        }
        gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::WinRatingArenaBattle, 1, 0);
        if (opponent.getDifficulty() == PlayerDifficulty::Boss) {
            if (RatingArena* arena = RatingArena::get()) {
                arena->setEarlyPromotionMarker();
                arena->markAsOutOfDate();
            }
        }
    }
    PlayerProfile::get().spendResources(RatingArenaSettings::getAttackPrice(), "StartRatingArena");
    if (VANTOR_CHECK(mOpponentPlayerIndex < mPlayers.size()))
        mPlayers[mOpponentPlayerIndex]->setBattleResult(finish.result);
    const String replayId = battle::api::getLastReplayId();
    battle::api::ReplayInfo wanted;
    wanted.replayId = replayId;
    const battle::api::ReplayInfo* replay = battle::api::findLastReplay(wanted);
    const uint64_t time = replay ? replay->endTime : static_cast<uint64_t>(api_tools::getServerTime());
    if (RatingArenaHistoryLogic* history = RatingArenaHistoryLogic::get())
        history->addAttackLog(time, opponent, won, mOwnResult.pointsDelta, collected, replayId.data());
}

RatingArenaBattleLogic* RatingArenaBattleLogic::testing::create() {
    testingLogic() = std::make_unique<RatingArenaBattleLogic>();
    return testingLogic().get();
}

void RatingArenaBattleLogic::testing::remove() {
    testingLogic().reset();
}

void RatingArenaBattleLogic::testing::setNextTokenTime(int64_t time) {
    if (RatingArenaBattleLogic* logic = get())
        logic->mNextTokenTime = time;
}

void RatingArenaBattleLogic::testing::setLastBattle(const BattleResultSide& own,
                                                    const BattleResultSide& enemy, uint32_t ownPlaceBefore,
                                                    uint32_t ownPlaceAfter) {
    if (RatingArenaBattleLogic* logic = get()) {
        logic->mOwnResult = own;
        logic->mEnemyResult = enemy;
        logic->mOwnPlaceBefore = ownPlaceBefore;
        logic->mOwnPlaceAfter = ownPlaceAfter;
    }
}

} // namespace rating_arena::api
