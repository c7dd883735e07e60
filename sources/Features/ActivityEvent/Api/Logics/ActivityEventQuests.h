// The activity events' quests: the daily and weekly lists loaded from the
// event's message, counting the player's quest events towards them while
// the event runs, collecting their points (by hand, or at once in the
// summon variant, which repeats its quests), and asking the server for a
// list whose update time has come. Main thread only; the owning event owns
// its quests and outlives them.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Protocol/protocol.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace google::protobuf {
template <class T> class RepeatedPtrField;
} // namespace google::protobuf

namespace proto_vantor::activity_event {
enum ActivityEventQuestAggregatorType : int;
class ActivityEventQuest;
class ActivityEventQuests;
class GetActivityEventQuestsResponse;
} // namespace proto_vantor::activity_event

namespace activity_event::api {

class ActivityEvent;

class ActivityEventQuests : public gameAPI::QuestEvent::Listener {
public:
    // Sent after a collected quest paid its points.
    static constexpr unsigned short kPointsAddedEvent = 299;
    // Sent when a list was renewed, with the list's index (int).
    static constexpr unsigned short kQuestsReloadedEvent = 197;
    // A list renewing further ahead than this arms no timer; the next load does.
    static constexpr int64_t kTimerWindow = 10800;

    enum class AggregatorType : int {
        Daily = 0,
        Weekly = 1,
        Num = 2,
    };

    struct QuestInfo {
        std::string uid;
        AggregatorType aggregatorType = AggregatorType::Num;
        gameAPI::QuestEvent::Type type = gameAPI::QuestEvent::Type::Num;
        uint32_t counter = 0;
        uint32_t condition = 0;
        // What a quest event must carry to count; 0 for these quests.
        int32_t extra = 0;
        uint32_t points = 0;
        // Paid with the points, or into the premium points box, per completion.
        uint32_t bonusPoints = 0;
        bool isCompleted = false;
        bool isCollected = false;
    };

    ActivityEventQuests() = default;
    explicit ActivityEventQuests(ActivityEvent* owner) : mActivityEvent(owner) {}
    ActivityEventQuests(const ActivityEventQuests&) = delete;
    ActivityEventQuests& operator=(const ActivityEventQuests&) = delete;
    // Leaves the quest-event bus; an answer still on its way is ignored.
    virtual ~ActivityEventQuests();

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::activity_event::ActivityEventQuestAggregatorType
    aggregatorTypeToProto(AggregatorType type);

    // The daily and weekly lists, then the renewal timer; always true.
    bool load(const proto_vantor::activity_event::ActivityEventQuests& message);
    // The summon variant's quests as the daily list, never renewed; always true.
    bool loadList(
        const google::protobuf::RepeatedPtrField<proto_vantor::activity_event::ActivityEventQuest>& quests);
    // Counting runs while enabled.
    void setEnabled(bool enabled);
    void setRepeatable(bool repeatable) { mIsRepeatable = repeatable; }
    void setAutoCollect(bool autoCollect) { mIsAutoCollect = autoCollect; }
    bool isEnabled() const { return mIsEnabled; }
    bool isRepeatable() const { return mIsRepeatable; }
    bool isAutoCollect() const { return mIsAutoCollect; }

    std::vector<QuestInfo> getQuests(AggregatorType type) const;
    uint32_t getQuestsCount(AggregatorType type) const;
    int64_t getUpdateTimestamp(AggregatorType type) const;
    // The first quest of that uid, the daily list first; the empty record
    // (empty uid) when none.
    QuestInfo getQuest(const std::string& uid) const;
    // Num or above asks both lists.
    bool hasQuestsToCollect(AggregatorType type) const;
    bool canCollectQuest(const std::string& uidStr) const;
    bool collectQuest(const std::string& uidStr);
    // "general_pass_bonus" of the event's config, in percent; 0 when absent.
    static int getGeneralPassBonus(gameAPI::Feature::Type type);

    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t extra) override;

    struct testing {
        static void setQuests(ActivityEventQuests& quests, AggregatorType type, std::vector<QuestInfo> list,
                              int64_t updateTimestamp);
        // The outstanding quests request, 0 when none.
        static uint32_t requestId(const ActivityEventQuests& quests) { return quests.mRequest.id(); }
    };

private:
    struct List {
        std::vector<QuestInfo> quests;
        int64_t updateTime = 0;
    };

    bool _loadQuests(
        AggregatorType type,
        const google::protobuf::RepeatedPtrField<proto_vantor::activity_event::ActivityEventQuest>& quests,
        int64_t updateTime);
    void _collect(const QuestInfo& quest, uint32_t count);
    void _setupTimer();
    void _requestOutDatedQuests();
    void _onQuestsAnswer(const proto_vantor::activity_event::GetActivityEventQuestsResponse* response);
    // The list of the type; null (reported) for Num and above.
    List* _list(AggregatorType type);
    const List* _list(AggregatorType type) const;
    const QuestInfo* _findQuest(const std::string& uid) const;

    ActivityEvent* mActivityEvent = nullptr;
    bool mIsEnabled = false;
    bool mIsRepeatable = false;
    bool mIsAutoCollect = false;
    std::array<List, size_t(AggregatorType::Num)> mLists;
    gameAPI::protocol::Handle mRequest;
    // The changed quests of one quest event, kept so counting allocates
    // nothing once grown.
    std::vector<QuestInfo> mChanged;
};

namespace quests_testing {
// The activity event's (feature type 30) list of the type and the time it
// renews, in place of a load.
void setQuests(ActivityEventQuests::AggregatorType type, std::vector<ActivityEventQuests::QuestInfo> quests,
               int64_t updateTimestamp);
} // namespace quests_testing

} // namespace activity_event::api
