#include "sources/Features/Spies/Api/Spies.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/spies.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/Api/campaign_battles.h"
#include "sources/Features/Spies/Api/spies_protocol.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <string>

namespace spies::api {

namespace {

constexpr unsigned kModesSpiesConfig = 37;
constexpr campaign::api::battles::BonusKind kBonusKind{shop::api::ShopAccelerator::BonusType::CampaignReward,
                                                       vip::api::VipFacts::LevelAbility::CampaignStageReward};

uint32_t spawnDelay() {
    const plist::Elem modes(config::getNum() > int(kModesSpiesConfig) ? config::get(kModesSpiesConfig)
                                                                      : nullptr);
    return tools::parseTimeIntervalSec(modes.getElem("spy_spawn_delay").getString(""));
}

// The main campaign, whose formation and country spy battles use; null after
// a report without it.
campaign::api::Campaign* mainCampaign() {
    campaign::api::Campaign* campaign = campaign::api::Campaign::get();
    TOLMAR_SOFT_ASSERT(campaign != nullptr);
    return campaign;
}

} // namespace

Spies::Spy::Spy(const proto_vantor::Spy& message, uint32_t index)
    : mIndex(index), mIsDefeated(message.is_defeated()), mAvailableUntil(message.available_until()) {
    mReward.load(message.reward(), gameAPI::RewardedActivityType::SpiesBattleWin, true);
    mTimer = VantorTimer::createTimestamp(
        mAvailableUntil, [] { event::send<game_event::Id::SpiesChanged>(); }, "");
    mSquad.load(message.units(), "", gameAPI::UnitBonuses::create(), true, true);
}

gameAPI::Reward Spies::Spy::getBonusReward(bool preview) const {
    return campaign::api::battles::getBonusReward(mReward, kBonusKind, preview);
}

void Spies::Spy::collectReward() {
    campaign::api::battles::collectReward(mReward, kBonusKind);
    mIsDefeated = true;
}

uint32_t Spies::Spy::getSecondsLeft() const {
    return api_tools::getSecondsUntil(mAvailableUntil);
}

Spies* Spies::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<Spies*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void Spies::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new Spies; } : nullptr);
}

Spies::Spies() : mSelf(std::make_shared<Spies*>(this)) {}

Spies::~Spies() {
    mSpies.clear();
    mUpdateTimer.reset();
    mRequest = 0;
}

bool Spies::hasAvailableSpy() const {
    for (const SpyPtr& spy : mSpies)
        if (!spy->isDefeated() && spy->getSecondsLeft() != 0)
            return true;
    return false;
}

void Spies::reload() {
    if (mRequest != 0)
        return;
    mSpies.clear();
    event::send<game_event::Id::SpiesChanged>();
    const std::weak_ptr<Spies*> self = mSelf;
    mRequest = protocol::request_getSpies([self](const proto_vantor::Spies* answer) {
        const std::shared_ptr<Spies*> alive = self.lock();
        if (!alive || !answer)
            return;
        Spies* spies = *alive;
        spies->_loadData(*answer);
        spies->mRequest = 0;
    });
}

bool Spies::_load(const proto_vantor::OwnerEnterResponse& response) {
    _loadData(response.spies());
    return true;
}

void Spies::_loadData(const proto_vantor::Spies& message) {
    for (int i = 0; i < message.spies_size(); ++i)
        mSpies.push_back(std::make_unique<Spy>(message.spies(i), static_cast<uint32_t>(mSpies.size())));
    mNextSpawnTime = message.available_since();
    _updateTimer();
    event::send<game_event::Id::SpiesLoaded>();
}

void Spies::_updateTimer() {
    const int64_t time = spawnDelay();
    if (!TOLMAR_SOFT_ASSERT(time > 0))
        return;
    mNextSpawnTime += time;
    if (api_tools::isTimeReached(mNextSpawnTime))
        return;
    mUpdateTimer.reset();
    mUpdateTimer = VantorTimer::createTimestamp(
        mNextSpawnTime, [this] { reload(); }, "");
}

Spies::Spy* Spies::_currentSpy() const {
    if (!TOLMAR_SOFT_ASSERT(mCurrentSpyIndex < mSpies.size()))
        return nullptr;
    return mSpies[mCurrentSpyIndex].get();
}

void Spies::fillBattleContext(battle::api::AttackContext& context) {
    campaign::api::Campaign* campaign = mainCampaign();
    if (!campaign)
        return;
    campaign::api::battles::fillOwnerSide(context, campaign->getFormation());
    if (const Spy* spy = _currentSpy())
        campaign::api::battles::fillEnemySide(context, spy->getSquad(),
                                              gameAPI::Country(campaign->getCurrentCountry()));
}

void Spies::getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) {
    if (result != gameAPI::BattleResult::Win)
        return;
    if (const Spy* spy = _currentSpy())
        campaign::api::battles::fillDebriefing(debriefing, spy->getReward(), kBonusKind, getSpecialIds());
}

void Spies::saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>&,
                          const std::vector<std::pair<uint32_t, uint32_t>>&) {
    protocol::action_attackStart(mCurrentSpyIndex);
    const Spy* spy = _currentSpy();
    if (!spy)
        return;
    const std::string group = "SPY_SAVE_ATTACKED_" + std::to_string(spy->getAvailableUntil()) + "_" +
                              std::to_string(spy->getIndex());
    setSavedData(true, "", group.c_str());
}

void Spies::onBattleFinished(const battle::api::FinishInfo& info) {
    protocol::action_attackFinish(info.result, campaign::api::battles::toUnitStates(info.ownerUnitStates),
                                  campaign::api::battles::toUnitStates(info.enemyUnitStates));
    if (info.result != gameAPI::BattleResult::Win)
        return;
    Spy* spy = _currentSpy();
    if (!spy)
        return;
    spy->collectReward();
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::WinSpies, 1, 0);
}

std::vector<int32_t> Spies::getSpecialIds() const {
    return {7, 14, 15, 60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61, 66, 143};
}

} // namespace spies::api
