#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Features/IdleQuests/Api/idle_quests_protocol.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdint>

namespace idle_quests::api {
namespace {

// The remote config "quests_idle".
constexpr unsigned kConfig = 43;
constexpr const char* kTimerTag = "Quests";

plist::Elem configRoot() {
    return plist::Elem(config::getNum() > 0 ? config::get(kConfig) : nullptr);
}

void sendChanged(uint32_t uid) {
    event::sendEvent(IdleQuestsLogic::kChangedEvent, reinterpret_cast<void*>(static_cast<uintptr_t>(uid)));
}

} // namespace

IdleQuestsLogic* IdleQuestsLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<IdleQuestsLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void IdleQuestsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new IdleQuestsLogic; } : nullptr);
}

IdleQuestsLogic::IdleQuestsLogic() = default;
IdleQuestsLogic::~IdleQuestsLogic() = default;

void IdleQuestsLogic::unlock() {
    protocol::action_unlockIdleQuests();
    Feature::unlock();
}

bool IdleQuestsLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    return _loadQuests(response.idle_quests(), response.vip_safes());
}

bool IdleQuestsLogic::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    return response.has_idle_quests() && _loadQuests(response.idle_quests(), response.vip_safes());
}

bool IdleQuestsLogic::_loadQuests(
    const proto_vantor::IdleQuests& message,
    const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& vipSafes) {
    if (&message != &proto_vantor::IdleQuests::default_instance() && message.has_unlock_info())
        _loadUnlockCondition(message.unlock_info());
    const proto_vantor::rewards::VipSafe* safeBoxInfo = nullptr;
    for (const proto_vantor::rewards::VipSafe& safe : vipSafes) {
        if (safe.vip_safe_type() == proto_vantor::rewards::IDLE_QUESTS_VIP_SAFE) {
            safeBoxInfo = &safe;
            break;
        }
    }
    if (!VANTOR_CHECK(safeBoxInfo != nullptr))
        return false;
    mLevel = message.level();
    mPoints = message.points();
    // A renewal's answer replaces the whole list.
    mQuests.clear();
    for (const proto_vantor::IdleQuest& questMessage : message.idle_quests()) {
        auto quest = std::make_unique<IdleQuest>();
        if (quest->load(questMessage))
            mQuests.push_back(std::move(quest));
    }
    mSafeBox = std::make_unique<rewards_logic::api::SafeBox>();
    mSafeBox->load(*safeBoxInfo);
    mUpdateTimestamp = static_cast<int64_t>(message.update_at());
    _createTimer();
    return true;
}

std::vector<IdleQuest*> IdleQuestsLogic::getQuests() const {
    const bool cycleOver = getUpdateTimeLeft() == 0;
    std::vector<IdleQuest*> shown;
    for (const auto& quest : mQuests)
        if (quest->isActive() && !quest->getReward().isCollected() && (!cycleOver || quest->isStarted()))
            shown.push_back(quest.get());
    return shown;
}

IdleQuest* IdleQuestsLogic::getQuest(uint32_t uid) const {
    for (const auto& quest : mQuests)
        if (static_cast<uint32_t>(quest->getUID()) == uid)
            return quest.get();
    return nullptr;
}

uint32_t IdleQuestsLogic::getUpdateTimeLeft() const {
    return api_tools::getSecondsUntil(mUpdateTimestamp);
}

uint32_t IdleQuestsLogic::getMaxLevel() const {
    const plist::Elem elem = configRoot().getElem("points_for_level");
    if (!VANTOR_CHECK(elem.getNumElems() > 1))
        return 0;
    return elem.getNumElems() - 1;
}

uint32_t IdleQuestsLogic::getPointsForLevel(uint32_t level) const {
    const plist::Elem elem = configRoot().getElem("points_for_level").getElemAt(level);
    if (!VANTOR_CHECK(elem.isValid()))
        return 0;
    return static_cast<uint32_t>(std::max<int64_t>(elem.getInt64(0), 0));
}

bool IdleQuestsLogic::canStartQuest(uint32_t uid, const std::vector<uint32_t>& units) const {
    const IdleQuest* quest = getQuest(uid);
    return quest && !quest->isStarted() && quest->validateUnits(units) && getUpdateTimeLeft() != 0;
}

bool IdleQuestsLogic::canCollectReward(uint32_t uid) const {
    const IdleQuest* quest = getQuest(uid);
    return quest && quest->isCompleted() && !quest->getReward().isCollected();
}

std::vector<uint32_t> IdleQuestsLogic::getCompletedQuests() const {
    std::vector<uint32_t> uids;
    for (const auto& quest : mQuests)
        if (quest->isCompleted() && !quest->getReward().isCollected())
            uids.push_back(static_cast<uint32_t>(quest->getUID()));
    return uids;
}

bool IdleQuestsLogic::hasCompletedQuests() const {
    return std::any_of(mQuests.begin(), mQuests.end(), [](const auto& quest) {
        return quest->isCompleted() && !quest->getReward().isCollected();
    });
}

void IdleQuestsLogic::_createTimer() {
    _removeTimer(kTimerTag);
    uint32_t questLeft = 0;
    uint32_t questUid = 0;
    bool found = false;
    for (const auto& quest : mQuests) {
        if (!quest->isStarted())
            continue;
        const uint32_t left = quest->getSecondsLeft();
        if (!found || left < questLeft) {
            questLeft = left;
            questUid = static_cast<uint32_t>(quest->getUID());
            found = true;
        }
    }
    const uint32_t updateLeft = getUpdateTimeLeft();
    // A completed quest waiting for collection counts 0, so the timer then
    // goes to the cycle's end.
    const bool toQuest = questLeft >= 1 && questLeft <= updateLeft;
    const uint32_t interval = toQuest ? questLeft : updateLeft;
    const uint32_t param = toQuest ? questUid : 0;
    if (interval == 0) {
        _markAsOutOfDate();
        sendChanged(0);
        return;
    }
    // On the server's clock, as the quests' finish times are.
    _createTimestampTimer(kTimerTag, api_tools::getServerTimeAfter(interval), [this, param] {
        sendChanged(param);
        _createTimer();
    });
}

bool IdleQuestsLogic::startQuest(uint32_t uid, const std::vector<uint32_t>& units, bool silent) {
    if (!VANTOR_CHECK(canStartQuest(uid, units)))
        return false;
    getQuest(uid)->start(units);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::BeginIdleQuest, 1, 0);
    protocol::action_startIdleQuest(uid, units);
    if (!silent) {
        _createTimer();
        sendChanged(uid);
    }
    return true;
}

bool IdleQuestsLogic::startQuests(const std::vector<QuestStart>& starts) {
    for (const QuestStart& start : starts)
        if (!canStartQuest(start.uid, start.units))
            return false;
    for (const QuestStart& start : starts)
        startQuest(start.uid, start.units, true);
    _createTimer();
    sendChanged(0);
    return true;
}

bool IdleQuestsLogic::requestRenewal() {
    if (getUpdateTimeLeft() != 0 || mRenewalAsked == mUpdateTimestamp)
        return false;
    mRenewalAsked = mUpdateTimestamp;
    return gameAPI::protocol::requestPartialUpdate(
        this,
        [](const proto_vantor::PartialUpdateResponse* response) {
            // The feature may have been replaced by an enter meanwhile.
            IdleQuestsLogic* feature = get();
            if (!response || !feature || !feature->partialUpdate(*response))
                return;
            sendChanged(0);
        },
        gameAPI::protocol::InputPolicy::Background);
}

bool IdleQuestsLogic::_isSafeClosed() const {
    return mSafeBox && !mSafeBox->isOpened();
}

void IdleQuestsLogic::_collect(IdleQuest& quest, bool vipIntoSafe) {
    if (vipIntoSafe)
        mSafeBox->addReward(quest.getVipReward(true));
    quest.collect(!vipIntoSafe);
    _addPoints(quest.getPoints());
    protocol::action_collectIdleQuest(static_cast<uint32_t>(quest.getUID()));
    _activateNextQuest();
}

bool IdleQuestsLogic::collectReward(uint32_t uid) {
    if (!VANTOR_CHECK(canCollectReward(uid)))
        return false;
    _collect(*getQuest(uid), _isSafeClosed());
    sendChanged(uid);
    return true;
}

bool IdleQuestsLogic::collectRewards(const std::vector<uint32_t>& uids) {
    if (uids.empty())
        return false;
    const bool vipIntoSafe = _isSafeClosed();
    for (uint32_t uid : uids)
        if (canCollectReward(uid))
            _collect(*getQuest(uid), vipIntoSafe);
    sendChanged(0);
    return true;
}

void IdleQuestsLogic::_addPoints(uint32_t points) {
    mPoints = points > UINT32_MAX - mPoints ? UINT32_MAX : mPoints + points;
    const uint32_t maxLevel = getMaxLevel();
    if (mLevel < maxLevel) {
        const uint32_t need = getPointsForLevel(mLevel + 1);
        if (mPoints >= need) {
            ++mLevel;
            mPoints -= need;
        }
    } else {
        mPoints = getPointsForLevel(mLevel);
    }
}

void IdleQuestsLogic::_activateNextQuest() {
    IdleQuest* next = nullptr;
    for (const auto& quest : mQuests)
        if (!quest->isActive() && (!next || quest->getUID() < next->getUID()))
            next = quest.get();
    if (next) {
        next->activate();
        return;
    }
    if (std::all_of(mQuests.begin(), mQuests.end(),
                    [](const auto& quest) { return quest->getReward().isCollected(); }))
        _markAsOutOfDate();
}

bool IdleQuestsLogic::isAutoFillAvailable() const {
    const vip::api::VipFacts* vip = vip::api::VipFacts::get();
    const uint32_t vipLevel = vip ? vip->getLevel() : 0;
    if (vipLevel >=
        vip::api::VipFacts::getAbilityStartLevel(vip::api::VipFacts::LevelAbility::IdleQuestsAutofill, 1))
        return true;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (!campaign)
        return false;
    gameAPI::Country stage = gameAPI::Country::France;
    uint32_t missionIndex = 0;
    getDemoRequirementForAutofill(stage, missionIndex);
    if (!campaign->isMissionReached(stage, missionIndex))
        return true;
    getCampaignRequirementForAutofill(stage, missionIndex);
    return campaign->isMissionReached(stage, missionIndex);
}

void IdleQuestsLogic::getCampaignRequirementForAutofill(gameAPI::Country& stage,
                                                        uint32_t& missionIndex) const {
    _getRequirement("campaign_requirement_for_autofill", stage, missionIndex);
}

void IdleQuestsLogic::getDemoRequirementForAutofill(gameAPI::Country& stage, uint32_t& missionIndex) const {
    _getRequirement("demo_requirement_for_autofill", stage, missionIndex);
}

void IdleQuestsLogic::_getRequirement(const char* key, gameAPI::Country& stage, uint32_t& index) const {
    const plist::Elem elem = configRoot().getElem(key);
    TOLMAR_SOFT_ASSERT(elem.getElem("stage").isValid());
    stage = gameAPI::countryFromString(elem.getElem("stage").getString("france"));
    // The config counts missions from 1.
    const int64_t missionIndex = elem.getElem("mission").getInt64(1);
    index = TOLMAR_SOFT_ASSERT(missionIndex > 0)
                ? static_cast<uint32_t>(std::min<int64_t>(missionIndex, UINT32_MAX)) - 1
                : 0;
}

std::vector<gameAPI::UnitsInventory::UnitPtr> IdleQuestsLogic::getFreeUnits() const {
    std::vector<uint32_t> away;
    for (const IdleQuest* quest : getQuests())
        if (quest->isStarted() && !quest->isCompleted())
            away.insert(away.end(), quest->getUnitUids().begin(), quest->getUnitUids().end());
    return PlayerProfile::getUnitsInventory().getUnitsIf(
        [&away](const gameAPI::UnitsInventory::UnitPtr& unit) {
            return std::find(away.begin(), away.end(), unit->getUID()) == away.end();
        });
}

std::vector<uint32_t> IdleQuestsLogic::autoFill(uint32_t uid,
                                                const std::vector<uint32_t>& excludedUnits) const {
    const IdleQuest* quest = getQuest(uid);
    if (!quest || quest->isStarted())
        return {};
    std::vector<gameAPI::UnitsInventory::UnitPtr> candidates = getFreeUnits();
    for (uint32_t excluded : excludedUnits) {
        const auto it = std::find_if(candidates.begin(), candidates.end(),
                                     [excluded](const auto& unit) { return unit->getUID() == excluded; });
        if (it != candidates.end())
            candidates.erase(it);
    }
    // Stable, so that units of one tier keep the inventory's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->getTier() < b->getTier(); });
    std::vector<gameAPI::Unit::Faction> factionsLeft = quest->getRequiredFactions();
    uint32_t needTier = quest->getNumRequiredUnitsWithTier();
    uint32_t freeSlots = quest->getNumRequiredUnitsTotal() - static_cast<uint32_t>(factionsLeft.size());
    const gameAPI::Unit::Tier minTier = quest->getRequiredTier();
    if (candidates.empty() || candidates.back()->getTier() < minTier)
        return {};
    std::vector<uint32_t> chosen;
    std::vector<gameAPI::Unit::Name> chosenKinds;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& unit : candidates) {
            if (needTier > 0 && unit->getTier() < minTier)
                continue;
            const gameAPI::Unit::Faction faction = gameAPI::Unit::getFactionByName(unit->getName());
            const auto factionSlot = std::find(factionsLeft.begin(), factionsLeft.end(), faction);
            if (factionSlot == factionsLeft.end() && freeSlots == 0)
                continue;
            if (std::find(chosenKinds.begin(), chosenKinds.end(), unit->getName()) != chosenKinds.end())
                continue;
            const bool tierBound = needTier > 0;
            if (tierBound)
                --needTier;
            if (factionSlot != factionsLeft.end())
                factionsLeft.erase(factionSlot);
            else
                --freeSlots;
            chosen.push_back(unit->getUID());
            chosenKinds.push_back(unit->getName());
            if (tierBound && needTier == 0)
                break;
        }
    }
    if (!factionsLeft.empty() || needTier > 0 || freeSlots > 0)
        return {};
    return chosen;
}

bool IdleQuestsLogic::openSafeBox(bool recordAction) {
    if (!VANTOR_CHECK(mSafeBox && mSafeBox->canOpen()))
        return false;
    return mSafeBox->open(recordAction);
}

} // namespace idle_quests::api
