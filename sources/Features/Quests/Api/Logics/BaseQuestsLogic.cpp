#include "sources/Features/Quests/Api/Logics/BaseQuestsLogic.h"

#include "TolmarEngine/native/platform.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/Api/quests_protocol.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <vector>

namespace quests::api {
namespace base_quests {

using Type = gameAPI::QuestEvent::Type;

constexpr int kAnalyticsService = 0;
constexpr size_t kTypeSlots = static_cast<size_t>(Type::Num);

bool isAdType(Type type) {
    return type == Type::ViewAdVideo || type == Type::CompleteAnyAdQuest;
}

bool adQuestsWithheld() {
    const video_ads::api::AdQuestsLogic* ads = video_ads::api::AdQuestsLogic::get();
    return ads && ads->isClosedToPayer();
}

void reportDuplicate(const char* reason, const Quest& quest) {
    char params[160];
    std::snprintf(params, sizeof(params), "feature|quests|reason|%s|quest_type|%d|quest_cond|%d", reason,
                  static_cast<int>(quest.getType()), static_cast<int>(quest.getCondition()));
    platform::logAnalyticsEvent(kAnalyticsService, "game_logic_error", params);
}

uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The keys met so far, by open addressing in a table at least twice as large
// as the keys it will take, so an insert neither allocates nor walks far.
template <class Key> class SeenKeys {
public:
    explicit SeenKeys(size_t capacity) : mSlots(std::bit_ceil(std::max<size_t>(2 * capacity, 16))) {}

    // False when the key was met before.
    bool insert(const Key& key) {
        const size_t mask = mSlots.size() - 1;
        for (size_t i = key.hash() & mask;; i = (i + 1) & mask) {
            Slot& slot = mSlots[i];
            if (!slot.used) {
                slot = {key, true};
                return true;
            }
            if (slot.key == key)
                return false;
        }
    }

private:
    struct Slot {
        Key key{};
        bool used = false;
    };
    std::vector<Slot> mSlots;
};

struct UidKey {
    uint32_t uid;
    bool operator==(const UidKey&) const = default;
    uint64_t hash() const { return mix(uid); }
};

struct ConditionKey {
    Type type;
    uint32_t condition;
    uint32_t param;
    bool operator==(const ConditionKey&) const = default;
    uint64_t hash() const { return mix((uint64_t(condition) << 32 | param) ^ mix(uint64_t(type))); }
};

// The quests of one load seen so far, by id and by what they count, so each
// new one is checked against all before it without a walk of the list.
class DuplicateFinder {
public:
    explicit DuplicateFinder(size_t quests) : mUids(quests), mConditions(quests) {}

    void report(const Quest& quest) {
        if (!mUids.insert({quest.getUid()})) {
            reportDuplicate("duplicate_uid", quest);
            TOLMAR_SOFT_ASSERT(!"Duplicated quest found!");
        }
        if (!mConditions.insert({quest.getType(), quest.getCondition(), quest.getParam()})) {
            reportDuplicate("duplicate_condition", quest);
            TOLMAR_SOFT_ASSERT(!"Duplicated quest condition!");
        }
    }

private:
    SeenKeys<UidKey> mUids;
    SeenKeys<ConditionKey> mConditions;
};

// In 64 bits: spend counters pass the point where counter x 100 wraps.
uint64_t progress(const Quest& quest) {
    return quest.getCondition() == 0 ? 0 : uint64_t(quest.getCounter()) * 100 / quest.getCondition();
}

bool isCompleteAny(Type type) {
    return type == Type::CompleteAnyDailyQuest || type == Type::CompleteAnyWeeklyQuest ||
           type == Type::CompleteAnyQuest;
}

uint32_t unitItems(const gameAPI::Reward& reward) {
    return static_cast<uint32_t>(reward.getUnits().size());
}

bool unitsFit(const gameAPI::Reward& reward) {
    return PlayerProfile::getUnitsInventory().canAddUnits(unitItems(reward));
}

bool commandersFit(const gameAPI::Reward& reward) {
    const auto count = static_cast<uint32_t>(reward.getCommanders().size());
    if (count == 0)
        return true;
    const auto commanders = PlayerProfile::getCommandersInventory();
    return commanders && commanders->canAdd(count);
}

} // namespace base_quests

using namespace base_quests;

BaseQuestsLogic::BaseQuestsLogic(AggregatorType type) : mAggregatorType(type) {
    gameAPI::QuestEvent::addListener(this);
}

BaseQuestsLogic::~BaseQuestsLogic() {
    gameAPI::QuestEvent::removeListener(this);
    clear();
}

bool BaseQuestsLogic::load(const google::protobuf::RepeatedPtrField<proto_vantor::Quest>& quests,
                           const proto_vantor::rewards::VipSafe* safe) {
    clear();
    DuplicateFinder duplicates(static_cast<size_t>(quests.size()));
    for (const proto_vantor::Quest& message : quests) {
        auto quest = std::make_unique<Quest>(mAggregatorType);
        if (!quest->load(message))
            continue;
        duplicates.report(*quest);
        mQuests.push_back(std::move(quest));
    }
    if (safe) {
        mSafeBox = std::make_unique<rewards_logic::api::SafeBox>();
        if (!mSafeBox->load(*safe)) {
            TOLMAR_SOFT_ASSERT(!"Fail to load quest reward safe box!");
            mSafeBox.reset();
        }
    }
    _onQuestsChanged();
    return true;
}

void BaseQuestsLogic::clear() {
    mQuests.clear();
    mSafeBox.reset();
    _onQuestsChanged();
}

void BaseQuestsLogic::refreshQuests() {
    // A recount sends quest events that reach this list while it walks.
    std::vector<Quest*> quests;
    for (const auto& quest : mQuests)
        quests.push_back(quest.get());
    for (Quest* quest : quests) {
        quest->refreshUnitsQuest();
        quest->refreshMedalsQuest();
    }
}

std::vector<Quest*> BaseQuestsLogic::getQuests(int filter, bool byConfigIndex) const {
    std::array<Quest*, kTypeSlots> byType{};
    const bool withheld = adQuestsWithheld();
    for (const auto& quest : mQuests) {
        const Type type = quest->getType();
        if (isAdType(type) && withheld)
            continue;
        const auto index = static_cast<size_t>(type);
        if (index >= kTypeSlots) {
            VANTOR_REPORT_GREATER("index", "ARR_SZ(questsByType)-1", static_cast<int>(index));
            continue;
        }
        if (filter != kFilterNone && !QuestsLogic::isQuestTypeAvailable(type, filter == kFilterStrict))
            continue;
        if (!byType[index] || byType[index]->getReward().isCollected())
            byType[index] = quest.get();
    }
    std::vector<Quest*> shown;
    for (Quest* quest : byType)
        if (quest)
            shown.push_back(quest);
    const bool priorities = filter != kFilterNone;
    std::sort(shown.begin(), shown.end(), [priorities, byConfigIndex](const Quest* a, const Quest* b) {
        const bool aCollected = a->getReward().isCollected();
        const bool bCollected = b->getReward().isCollected();
        if (aCollected != bCollected)
            return !aCollected;
        if (priorities) {
            if (isCompleteAny(a->getType()) != isCompleteAny(b->getType()))
                return isCompleteAny(a->getType());
            for (Type adType : {Type::ViewAdVideo, Type::CompleteAnyAdQuest}) {
                const bool aFirst = a->getType() == adType && !aCollected;
                const bool bFirst = b->getType() == adType && !bCollected;
                if (aFirst != bFirst)
                    return aFirst;
            }
        }
        if (a->isFinished() != b->isFinished())
            return a->isFinished();
        if (byConfigIndex) {
            if (a->getConfigIndex() != b->getConfigIndex())
                return a->getConfigIndex() < b->getConfigIndex();
        } else if (progress(*a) != progress(*b)) {
            return progress(*a) > progress(*b);
        }
        return a->getUid() < b->getUid();
    });
    return shown;
}

Quest* BaseQuestsLogic::findQuest(uint32_t uid) const {
    for (const auto& quest : mQuests)
        if (quest->getUid() == uid)
            return quest.get();
    return nullptr;
}

gameAPI::Reward BaseQuestsLogic::getReward(uint32_t uid, bool isVip) const {
    Quest* quest = findQuest(uid);
    if (!quest)
        return gameAPI::Reward();
    return isVip ? quest->getRewardVip() : quest->getReward();
}

gameAPI::Reward BaseQuestsLogic::getQuestReward(uint32_t uid) const {
    Quest* quest = findQuest(uid);
    if (!quest)
        return gameAPI::Reward::emptyReward();
    gameAPI::Reward reward = quest->getReward();
    if (!mSafeBox || mSafeBox->isOpened())
        reward.addReward(quest->getRewardVip(), true);
    return reward;
}

CollectRewardResult BaseQuestsLogic::_canCollectRewardImpl(uint32_t uid, bool isVip) const {
    Quest* quest = findQuest(uid);
    if (!quest) {
        TOLMAR_SOFT_ASSERT(!"Cant find quest with uid.");
        return CollectRewardResult::NotFound;
    }
    if (!quest->isFinished())
        return CollectRewardResult::NotFinished;
    const gameAPI::Reward& reward = isVip ? quest->getRewardVip() : quest->getReward();
    if (reward.isCollected())
        return CollectRewardResult::AlreadyCollected;
    // A closed safe box takes the VIP reward, so it needs no room.
    if (isVip && mSafeBox && !mSafeBox->isOpened())
        return CollectRewardResult::Ok;
    return unitsFit(reward) ? CollectRewardResult::Ok : CollectRewardResult::NoUnitSlots;
}

CollectRewardResult BaseQuestsLogic::canCollectQuestReward(uint32_t uid, bool) {
    const CollectRewardResult result = _canCollectRewardImpl(uid, false);
    return result == CollectRewardResult::Ok ? _canCollectRewardImpl(uid, true) : result;
}

bool BaseQuestsLogic::_collectRewardImpl(uint32_t uid, bool isVip, bool silent) {
    if (!VANTOR_CHECK((_canCollectRewardImpl(uid, isVip) == CollectRewardResult::Ok)))
        return false;
    Quest* quest = findQuest(uid);
    if (!quest) {
        TOLMAR_SOFT_ASSERT(!"Cant find quest with uid.");
        return false;
    }
    if (!VANTOR_CHECK(quest->isFinished()))
        return false;
    const gameAPI::Reward reward = isVip ? quest->getRewardVip() : quest->getReward();
    if (!VANTOR_CHECK(!reward.isCollected()))
        return false;
    _onQuestsChanged();
    if (isVip && mSafeBox && !mSafeBox->isOpened()) {
        mSafeBox->addReward(reward);
        quest->markVipRewardCollected();
        if (!silent && !reward.isEmpty())
            protocol::action_collectQuestReward(mAggregatorType, uid, true);
        return true;
    }
    if (!unitsFit(reward) || !commandersFit(reward))
        return false;
    if (!VANTOR_CHECK(quest->collectReward(isVip)))
        return false;
    if (!silent && !reward.isEmpty())
        protocol::action_collectQuestReward(mAggregatorType, uid, isVip);
    return true;
}

bool BaseQuestsLogic::openSafeBox(bool sendAction) {
    if (!VANTOR_CHECK(mSafeBox && mSafeBox->canOpen()))
        return false;
    return mSafeBox->open(sendAction);
}

bool BaseQuestsLogic::_collectBothRewards(uint32_t uid) {
    const bool reward = _collectRewardImpl(uid, false, false);
    const bool vipReward = _collectRewardImpl(uid, true, true);
    return reward && vipReward;
}

const proto_vantor::rewards::VipSafe*
BaseQuestsLogic::findSafe(const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& safes,
                          rewards_logic::api::SafeBox::Type type) {
    const int wanted = static_cast<int>(rewards_logic::api::SafeBox::typeToProto(type));
    for (const proto_vantor::rewards::VipSafe& safe : safes)
        if (static_cast<int>(safe.vip_safe_type()) == wanted)
            return &safe;
    return nullptr;
}

const std::vector<ListedQuest>& BaseQuestsLogic::getListedQuests() const {
    if (mListedStale) {
        mListed.clear();
        for (const auto& quest : mQuests)
            mListed.push_back({static_cast<int32_t>(quest->getType()), quest->getReward().isCollected(),
                               quest->getCounter(), quest->getCondition()});
        mListedStale = false;
    }
    return mListed;
}

void BaseQuestsLogic::setListedQuests(std::vector<ListedQuest> quests) {
    mListed = std::move(quests);
    mListedStale = false;
}

} // namespace quests::api
