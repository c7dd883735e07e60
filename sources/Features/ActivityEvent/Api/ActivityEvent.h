// The least of the two activity events (context slots 30 and 31) that the
// events list reads: whether one runs, its collection phase, the seconds to
// its end and to its collection deadline, and its banner. Main thread only;
// the module owns the events, get() answers null without one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace activity_event::api {

class ActivityEvent {
public:
    virtual ~ActivityEvent() = default;

    static ActivityEvent* get() { return instance<ActivityEvent>().get(); }

    bool isRunning() const { return mRunning; }
    // The end has passed while the collection deadline lies ahead.
    bool isCollectionPhase() const { return mCollectionPhase; }
    uint32_t getSecondsToEnd() const { return mSecondsToEnd; }
    uint32_t getSecondsToCollectDeadline() const { return mSecondsToCollect; }
    // The name of the banner's material; empty before it is downloaded.
    const std::string& getBanner() const { return mBanner; }

    void setRunning(bool running) { mRunning = running; }
    void setCollectionPhase(bool collecting) { mCollectionPhase = collecting; }
    void setSecondsToEnd(uint32_t seconds) { mSecondsToEnd = seconds; }
    void setSecondsToCollectDeadline(uint32_t seconds) { mSecondsToCollect = seconds; }
    void setBanner(std::string banner) { mBanner = std::move(banner); }

    template <class T> struct testing {
        static T* create() {
            instance<T>() = std::make_unique<T>();
            return static_cast<T*>(instance<T>().get());
        }
        static void remove() { instance<T>().reset(); }
    };

protected:
    template <class T> static std::unique_ptr<ActivityEvent>& instance() {
        static std::unique_ptr<ActivityEvent> event;
        return event;
    }

private:
    bool mRunning = false;
    bool mCollectionPhase = false;
    uint32_t mSecondsToEnd = 0;
    uint32_t mSecondsToCollect = 0;
    std::string mBanner;
};

class ActivityEventSummon : public ActivityEvent {
public:
    static ActivityEventSummon* get() {
        return static_cast<ActivityEventSummon*>(instance<ActivityEventSummon>().get());
    }
};

} // namespace activity_event::api
