#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventQuests.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/ActivityEvent/Api/activity_event_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <cmath>
#include <limits>

namespace activity_event::api {
namespace {

using proto_vantor::activity_event::ActivityEventQuest;
using QuestList = google::protobuf::RepeatedPtrField<ActivityEventQuest>;

constexpr const char* kTimerTag = "Quests";

// Truncated, in single precision as the server computes it (30 % of 10 is 2).
uint32_t bonusPointsOf(int percent, uint32_t points) {
    const float bonus = (float(percent) * 0.01f) * float(points);
    return bonus > 0.0f ? uint32_t(bonus) : 0u;
}

} // namespace

ActivityEventQuests::~ActivityEventQuests() {
    setEnabled(false);
}

proto_vantor::activity_event::ActivityEventQuestAggregatorType
ActivityEventQuests::aggregatorTypeToProto(AggregatorType type) {
    return static_cast<proto_vantor::activity_event::ActivityEventQuestAggregatorType>(
        VANTOR_ENUM_TO_PROTO(AggregatorType, type, AggregatorType::Num));
}

ActivityEventQuests::List* ActivityEventQuests::_list(AggregatorType type) {
    if (!VANTOR_CHECK_ENUM(AggregatorType, type, AggregatorType::Num))
        return nullptr;
    return &mLists[size_t(type)];
}

const ActivityEventQuests::List* ActivityEventQuests::_list(AggregatorType type) const {
    return const_cast<ActivityEventQuests*>(this)->_list(type);
}

// ---- Loading

bool ActivityEventQuests::load(const proto_vantor::activity_event::ActivityEventQuests& message) {
    _loadQuests(AggregatorType::Daily, message.daily_quests().quests(),
                message.update_daily_quests_timestamp());
    _loadQuests(AggregatorType::Weekly, message.weekly_quests().quests(),
                message.update_weekly_quests_timestamp());
    _setupTimer();
    return true;
}

bool ActivityEventQuests::loadList(const QuestList& quests) {
    _loadQuests(AggregatorType::Daily, quests, 0);
    return true;
}

bool ActivityEventQuests::_loadQuests(AggregatorType type, const QuestList& quests, int64_t updateTime) {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return false;
    List* list = _list(type);
    if (!list)
        return false;
    const int bonus = getGeneralPassBonus(mActivityEvent->getType());
    list->quests.clear();
    for (const ActivityEventQuest& message : quests) {
        const gameAPI::QuestEvent::Type questType = gameAPI::QuestEvent::typeFromProto(message.quest_type());
        if (!VANTOR_CHECK_ENUM(gameAPI::QuestEvent::Type, questType, gameAPI::QuestEvent::Type::Num))
            continue;
        QuestInfo quest;
        quest.uid = message.quest_id();
        quest.aggregatorType = type;
        quest.type = questType;
        quest.counter = message.counter();
        quest.condition = message.condition();
        quest.points = message.points();
        quest.bonusPoints = bonusPointsOf(bonus, message.points());
        quest.isCompleted = quest.counter >= quest.condition;
        quest.isCollected = message.is_collected();
        list->quests.push_back(std::move(quest));
    }
    list->updateTime = updateTime;
    return true;
}

int ActivityEventQuests::getGeneralPassBonus(gameAPI::Feature::Type type) {
    return ActivityEvent::getRemoteConfig(type).getElem("general_pass_bonus").getInt(0);
}

void ActivityEventQuests::setEnabled(bool enabled) {
    if (enabled == mIsEnabled)
        return;
    mIsEnabled = enabled;
    if (enabled)
        gameAPI::QuestEvent::addListener(this);
    else
        gameAPI::QuestEvent::removeListener(this);
}

// ---- Reading

std::vector<ActivityEventQuests::QuestInfo> ActivityEventQuests::getQuests(AggregatorType type) const {
    const List* list = _list(type);
    return list ? list->quests : std::vector<QuestInfo>{};
}

uint32_t ActivityEventQuests::getQuestsCount(AggregatorType type) const {
    const List* list = _list(type);
    return list ? uint32_t(list->quests.size()) : 0;
}

int64_t ActivityEventQuests::getUpdateTimestamp(AggregatorType type) const {
    const List* list = _list(type);
    return list ? list->updateTime : 0;
}

const ActivityEventQuests::QuestInfo* ActivityEventQuests::_findQuest(const std::string& uid) const {
    for (const List& list : mLists)
        for (const QuestInfo& quest : list.quests)
            if (quest.uid == uid)
                return &quest;
    return nullptr;
}

ActivityEventQuests::QuestInfo ActivityEventQuests::getQuest(const std::string& uid) const {
    const QuestInfo* quest = _findQuest(uid);
    return quest ? *quest : QuestInfo{};
}

// ---- Collecting

bool ActivityEventQuests::canCollectQuest(const std::string& uidStr) const {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return false;
    if (!mActivityEvent->isActive() || mIsAutoCollect)
        return false;
    const QuestInfo* quest = _findQuest(uidStr);
    if (!quest)
        return false;
    return mIsRepeatable ? quest->isCompleted : quest->isCompleted && !quest->isCollected;
}

bool ActivityEventQuests::hasQuestsToCollect(AggregatorType type) const {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return false;
    if (!mActivityEvent->isActive() || mActivityEvent->isFinished() || mIsAutoCollect)
        return false;
    for (size_t index = 0; index < mLists.size(); ++index) {
        if (type < AggregatorType::Num && size_t(type) != index)
            continue;
        for (const QuestInfo& quest : mLists[index].quests)
            if (canCollectQuest(quest.uid))
                return true;
    }
    return false;
}

bool ActivityEventQuests::collectQuest(const std::string& uidStr) {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return false;
    if (!VANTOR_CHECK(canCollectQuest(uidStr)))
        return false;
    QuestInfo& quest = const_cast<QuestInfo&>(*_findQuest(uidStr));
    if (!mIsRepeatable)
        quest.isCollected = true;
    _collect(quest, 1);
    return true;
}

void ActivityEventQuests::_collect(const QuestInfo& quest, uint32_t count) {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return;
    if (!VANTOR_CHECK(count > 0))
        return;
    const gameAPI::Feature::Type featureType = mActivityEvent->getType();
    const gameAPI::resource::Type resource = ActivityEvent::getPointsResourceType(featureType);
    PlayerProfile::get().addResourceWithLimit({resource, uint64_t(quest.points) * count});
    if (quest.bonusPoints != 0 && mActivityEvent->isPremiumPointsBoxActive()) {
        const uint64_t bonus = uint64_t(quest.bonusPoints) * count;
        if (mActivityEvent->getShop().hasAnyGeneralPass())
            PlayerProfile::get().addResourceWithLimit({resource, bonus});
        else
            mActivityEvent->addToPremiumPointsBox(
                uint32_t(std::min<uint64_t>(bonus, std::numeric_limits<uint32_t>::max())));
    }
    protocol::action_collectQuestPoints(featureType, quest.aggregatorType, quest.uid, count);
    event::sendEvent(kPointsAddedEvent);
}

// ---- Counting

void ActivityEventQuests::onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t extra) {
    if (!VANTOR_CHECK(mActivityEvent != nullptr) || value == 0)
        return;
    const gameAPI::Feature::Type featureType = mActivityEvent->getType();
    mChanged.clear();
    for (List& list : mLists)
        for (QuestInfo& quest : list.quests) {
            if (quest.type != type || quest.extra != extra || quest.isCompleted)
                continue;
            quest.counter += value;
            if (quest.counter < quest.condition) {
                mChanged.push_back(quest);
                continue;
            }
            if (!mIsAutoCollect) {
                quest.isCompleted = true;
                mChanged.push_back(quest);
                continue;
            }
            protocol::action_setQuestsProgress(featureType, {quest});
            uint32_t completions = 1;
            if (mIsRepeatable) {
                completions = quest.condition > 0 ? quest.counter / quest.condition : 1;
                quest.counter = quest.condition > 0 ? quest.counter % quest.condition : 0;
            } else {
                quest.isCompleted = quest.isCollected = true;
                quest.counter = quest.condition;
            }
            _collect(quest, completions);
            mChanged.push_back(quest);
        }
    if (!mChanged.empty())
        protocol::action_setQuestsProgress(featureType, mChanged);
}

// ---- Renewal

void ActivityEventQuests::_setupTimer() {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return;
    mActivityEvent->_removeTimer(kTimerTag);
    int64_t next = 0;
    for (const List& list : mLists)
        if (list.updateTime != 0 && api_tools::getSecondsUntil(list.updateTime) > 0 &&
            (next == 0 || list.updateTime < next))
            next = list.updateTime;
    if (next == 0 || api_tools::getSecondsUntil(next) > kTimerWindow)
        return;
    mActivityEvent->_createTimestampTimer(kTimerTag, next, [this] { _requestOutDatedQuests(); });
}

void ActivityEventQuests::_requestOutDatedQuests() {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return;
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner) {
        mActivityEvent->_markAsOutOfDate();
        return;
    }
    // A request a session end dropped is no longer outstanding.
    if (mRequest.id() != 0) {
        if (gameAPI::protocol::isRequestActive(mRequest.id()))
            return;
        mRequest.reset();
    }
    std::vector<AggregatorType> due;
    for (size_t index = 0; index < mLists.size(); ++index)
        if (mLists[index].updateTime != 0 && api_tools::getSecondsUntil(mLists[index].updateTime) == 0)
            due.push_back(AggregatorType(index));
    if (due.empty())
        return;
    mRequest = protocol::request_getQuests(
        mActivityEvent->getType(), due,
        [this](const proto_vantor::activity_event::GetActivityEventQuestsResponse* response) {
            _onQuestsAnswer(response);
        });
}

void ActivityEventQuests::_onQuestsAnswer(
    const proto_vantor::activity_event::GetActivityEventQuestsResponse* response) {
    bool success = true;
    if (response && response->has_quests()) {
        const proto_vantor::activity_event::ActivityEventQuests& quests = response->quests();
        if (quests.has_daily_quests()) {
            success = _loadQuests(AggregatorType::Daily, quests.daily_quests().quests(),
                                  quests.update_daily_quests_timestamp()) &&
                      success;
            event::sendEvent(kQuestsReloadedEvent, reinterpret_cast<void*>(intptr_t(AggregatorType::Daily)));
        }
        if (quests.has_weekly_quests()) {
            success = _loadQuests(AggregatorType::Weekly, quests.weekly_quests().quests(),
                                  quests.update_weekly_quests_timestamp()) &&
                      success;
            event::sendEvent(kQuestsReloadedEvent, reinterpret_cast<void*>(intptr_t(AggregatorType::Weekly)));
        }
    }
    mRequest.reset();
    if (VANTOR_CHECK(success))
        _setupTimer();
}

// ---- Testing

void ActivityEventQuests::testing::setQuests(ActivityEventQuests& quests, AggregatorType type,
                                             std::vector<QuestInfo> list, int64_t updateTimestamp) {
    quests.mLists.at(size_t(type)) = {std::move(list), updateTimestamp};
}

void quests_testing::setQuests(ActivityEventQuests::AggregatorType type,
                               std::vector<ActivityEventQuests::QuestInfo> quests, int64_t updateTimestamp) {
    if (ActivityEvent* event = ActivityEvent::get())
        ActivityEventQuests::testing::setQuests(event->getQuests(), type, std::move(quests), updateTimestamp);
}

} // namespace activity_event::api
