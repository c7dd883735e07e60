// The least of the quests feature's two timed lists that the events list
// reads: the bootcamp quests and the daily login quests, each with its set
// number, whether it runs and its deadlines in seconds. Main thread only; the
// quests feature owns the lists, get() answers null without one.
#pragma once

#include <cstdint>
#include <memory>

namespace quests::api {

// What the two lists share: a set number naming the card, and a flag.
template <class T> class TempQuestsList {
public:
    static T* get() { return instance().get(); }

    int getSetNumber() const { return mSetNumber; }
    bool isRunning() const { return mRunning; }
    void setSetNumber(int number) { mSetNumber = number; }
    void setRunning(bool running) { mRunning = running; }

    struct testing {
        static T* create() {
            instance() = std::make_unique<T>();
            return get();
        }
        static void remove() { instance().reset(); }
    };

private:
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> list;
        return list;
    }

    int mSetNumber = 1;
    bool mRunning = false;
};

// Tells with engine event 205 when its timer fires.
class BootcampQuestsLogic : public TempQuestsList<BootcampQuestsLogic> {
public:
    static constexpr unsigned short kChangedEvent = 205;

    bool isCompletionTimeReached() const { return mCompletionReached; }
    uint32_t getSecondsToCompletion() const { return mSecondsToCompletion; }
    uint32_t getSecondsToCollectDeadline() const { return mSecondsToCollect; }

    void setCompletionTimeReached(bool reached) { mCompletionReached = reached; }
    void setSecondsToCompletion(uint32_t seconds) { mSecondsToCompletion = seconds; }
    void setSecondsToCollectDeadline(uint32_t seconds) { mSecondsToCollect = seconds; }

private:
    bool mCompletionReached = false;
    uint32_t mSecondsToCompletion = 0;
    uint32_t mSecondsToCollect = 0;
};

// Tells with engine event 204 when its quests are all collected or its timer
// fires.
class DailyLoginQuestsLogic : public TempQuestsList<DailyLoginQuestsLogic> {
public:
    static constexpr unsigned short kChangedEvent = 204;

    // Its next reset in server seconds; 0 when unset.
    int64_t getResetTime() const { return mResetTime; }
    uint32_t getSecondsToReset() const { return mSecondsToReset; }

    void setResetTime(int64_t time) { mResetTime = time; }
    void setSecondsToReset(uint32_t seconds) { mSecondsToReset = seconds; }

private:
    int64_t mResetTime = 0;
    uint32_t mSecondsToReset = 0;
};

} // namespace quests::api
