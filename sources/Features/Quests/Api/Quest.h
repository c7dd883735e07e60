// A quest's list kinds and their protocol numbers, and the progress record a
// quest sends with its progress event. Any thread; plain values.
#pragma once

#include <cstdint>

namespace proto_vantor {
enum QuestAggregatorType : int;
} // namespace proto_vantor

namespace quests::api {

class Quest {
public:
    // The server-defined quest lists a quest belongs to.
    enum class AggregatorType : int {
        Daily = 0,
        Weekly = 1,
        Campaign = 2,
        Bootcamp = 3,
        DailyLogin = 4,
        Story = 5,
        Num = 6,
    };

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::QuestAggregatorType aggregatorTypeToProto(AggregatorType type);

    // What the progress event (264) tells of the quest.
    struct Progress {
        int32_t id = 0;
        int32_t current = 0;
        int32_t target = 0;
        // Handed to the quest's go-to action.
        int32_t actionValue = 0;
        // The progress before the change.
        int32_t start = 0;
        // The quest raises no progress toast.
        bool hideNotification = false;
    };
    const Progress& getProgress() const { return mProgress; }
    void setProgress(const Progress& progress) { mProgress = progress; }
    // Its progress has reached the target.
    bool isCompleted() const { return mProgress.target > 0 && mProgress.current >= mProgress.target; }

private:
    Progress mProgress;
};

} // namespace quests::api
