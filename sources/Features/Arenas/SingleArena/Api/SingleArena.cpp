#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/single_arena_protocol.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"

namespace single_arena::api {
namespace {

using gameAPI::resource::Type;

constexpr auto kAcceleratorBonus = shop::api::ShopAccelerator::BonusType::CampaignReward;
constexpr auto kVipAbility = vip::api::VipFacts::LevelAbility::CampaignStageReward;
constexpr uint32_t kGoldBattleRewardUnits = 5;

SingleArena::MainFormation& mainFormation() {
    static SingleArena::MainFormation formation;
    return formation;
}

bool isArenaResource(Type type) {
    return type == Type::SingleArenaCurrency || type == Type::SingleArenaLeaguePoint ||
           type == Type::SingleArenaPoint;
}

} // namespace

SingleArena* SingleArena::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<SingleArena*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void SingleArena::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new SingleArena; } : nullptr);
}

void SingleArena::setMainFormation(MainFormation formation) {
    mainFormation() = std::move(formation);
}

SingleArena::SingleArena()
    : mLeague({[this](int64_t timestamp, std::function<void()> fire) {
                   _createTimestampTimer("Season", timestamp, std::move(fire));
               },
               [this] { _removeTimer("Season"); }}),
      mSelf(std::make_shared<SingleArena*>(this)) {}

SingleArena::~SingleArena() = default;

void SingleArena::unlock() {
    protocol::action_unlockSingleArena();
    Feature::unlock();
}

void SingleArena::_onContextLoadFinished() {
    mTournament.applyOfflineChanges();
}

bool SingleArena::_load(const proto_vantor::OwnerEnterResponse& response) {
    _loadImpl(response.has_single_arena() ? response.single_arena()
                                          : proto_vantor::SingleArena::default_instance(),
              false);
    return true;
}

bool SingleArena::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (!response.has_single_arena())
        return false;
    _loadImpl(response.single_arena(), false);
    return true;
}

void SingleArena::_loadImpl(const proto_vantor::SingleArena& message, bool started) {
    mBattleReward = gameAPI::Reward();
    mIsGoldArena = false;
    _loadUnlockCondition(message.unlock_info());
    // Without the arena's message there is no season that could have ended
    // and no field to build.
    if (&message == &proto_vantor::SingleArena::default_instance())
        return;
    if (message.has_battle_reward())
        mBattleReward.load(message.battle_reward(), gameAPI::RewardedActivityType::Num, true);
    mLeague.load(&message, [this] {
        mTournament.cancel();
        _markAsOutOfDate();
        event::send<game_event::Id::SingleArenaSeasonEnded>();
    });
    mBattleRewardsCount = message.battle_rewards_count();
    mTournament.load(message, started);
}

bool SingleArena::startArena(std::function<void(bool)> callback) {
    if (mTournament.isLockedByArenaOfflineSimulator())
        return false;
    const ArenaType type = mIsGoldArena ? ArenaType::Gold : ArenaType::Common;
    VANTOR_CHECK(!getArenaTournament().getFormation().getUnits().empty());
    if (!VANTOR_CHECK(canStartArena(type)))
        return false;
    const std::weak_ptr<SingleArena*> self = mSelf;
    protocol::request_startSingleArena(
        static_cast<int>(type), mTournament.getFormation(),
        [self, type, callback = std::move(callback)](const proto_vantor::StartSingleArenaResponse* answer) {
            const std::shared_ptr<SingleArena*> alive = self.lock();
            if (!alive || !answer)
                return;
            (*alive)->_loadImpl(answer->single_arena(), true);
            PlayerProfile::get().spendResources(SingleArenaSettings::getTicketPrice(type), "ArenaStart");
            if (callback)
                callback(true);
        });
    return true;
}

bool SingleArena::canStartArena(ArenaType type) const {
    if (mTournament.isLockedByArenaOfflineSimulator())
        return false;
    return PlayerProfile::getResources().hasEnough(SingleArenaSettings::getTicketPrice(type), false);
}

void SingleArena::setGoldArena(bool gold) {
    if (!VANTOR_CHECK(!getArenaTournament().isLockedByArenaOfflineSimulator()))
        return;
    mIsGoldArena = gold;
}

bool SingleArena::hasBattleRewards() const {
    return static_cast<int64_t>(SingleArenaSettings::getBattleRewardsLimit()) >= int64_t(mBattleRewardsCount);
}

gameAPI::Reward SingleArena::_getBattleReward() const {
    if (hasBattleRewards()) {
        gameAPI::Reward reward = mBattleReward;
        if (rewards_logic::api::RewardsLogic* logic = rewards_logic::api::RewardsLogic::get())
            logic->addActivityPoints(reward, gameAPI::RewardedActivityType::SingleArenaBattleWin);
        return reward;
    }
    gameAPI::Reward arenaOnly;
    for (const gameAPI::RewardItem& item : mBattleReward.getItems())
        if (item.getType() == gameAPI::RewardItem::Type::Resource && isArenaResource(item.getResource().type))
            arenaOnly.addItem(item, true);
    return arenaOnly;
}

gameAPI::Reward SingleArena::_getBonusReward(bool preview) const {
    gameAPI::Reward bonus;
    const int percent = shop::api::ShopAccelerator::getBonus(kAcceleratorBonus);
    if (percent > 0)
        bonus.addReward(_getBattleReward().getPercentPart(static_cast<uint32_t>(percent), false), true);
    if (vip::api::Vip* vip = vip::api::Vip::get()) {
        gameAPI::Reward base = _getBattleReward();
        bonus.addReward(vip->getBonusReward(base, kVipAbility, preview, false), true);
    }
    return bonus;
}

void SingleArena::getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) {
    if (result != gameAPI::BattleResult::Win)
        return;
    if (hasBattleRewards()) {
        debriefing.reward = _getBattleReward();
        debriefing.bonusReward = _getBonusReward(true);
        debriefing.hasAccelerator = shop::api::ShopAccelerator::getBonus(kAcceleratorBonus) != 0;
    }
    debriefing.vipLevel = vip::api::VipFacts::getAbilityStartLevel(kVipAbility, 1);
    debriefing.questEventTypes.clear();
}

void SingleArena::saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>&,
                                const std::vector<std::pair<uint32_t, uint32_t>>&) {
    protocol::action_attackStart();
    if (!mLeague.isActive())
        _markAsOutOfDate();
}

void SingleArena::onBattleFinished(const battle::api::FinishInfo& info) {
    if (info.result == gameAPI::BattleResult::Win) {
        // Counted before pricing: the battle that passes the limit is already
        // paid only in arena resources.
        mBattleRewardsCount += mTournament.getArenaType() == ArenaType::Gold ? kGoldBattleRewardUnits : 1;
        gameAPI::Reward reward = _getBattleReward();
        reward.addReward(_getBonusReward(true), true);
        reward.collect();
        gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::WinSingleArenaBattle, 1, 0);
    }
    mTournament.onBattleFinished(info);
}

void SingleArena::fillBattleContext(battle::api::AttackContext& context) {
    const bool inProgress = mTournament.isTournamentActive();
    gameAPI::Formation formation = mTournament.getFormation();
    if (!inProgress && formation.getUnits().empty() && mainFormation())
        formation = mainFormation()();
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    context.ownerSquad.setUnits(PlayerProfile::getUnitsInventory().getUnits(), formation,
                                commanders ? commanders->getCommanders() : gameAPI::Squad::Commanders());
    context.ownerProfile.fillFromOwnProfile();
    const SingleArenaPlayer& enemy = mTournament.getEnemy();
    context.enemyProfile = enemy;
    if (inProgress) {
        const gameAPI::Squad squad = enemy.getSquad();
        if (!VANTOR_CHECK(!squad.equippedUnits().empty()))
            return;
        context.enemySquad = squad;
    }
    context.country = gameAPI::Country(mTournament.getCountry());
}

} // namespace single_arena::api
