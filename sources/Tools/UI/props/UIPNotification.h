// The attention marker (prop type 37): a small tree (the owner, its
// "Possibility" with the "attention" icon, an optional pulsing "AddIcon" and
// an optional "Timer" banner) whose icon shows while one of the marker's
// subscribed possibilities is active, refreshed on every pass of the
// notifications logic (engine event 256). The marker subscribes through the
// hooks the notifications logic installs; without them it is never active.
// Main thread only; the element owns the prop, the creators return elements
// without a parent, which the caller adds where the marker goes.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class UIAffectorsWrapper;

class UIPNotification : public UIProp, public event::SmartListener {
public:
    static constexpr unsigned kType = 37;
    // Possibilities of this number or more stand for none.
    static constexpr uint32_t kNoPossibility = 154;
    // The id of a possibility about no particular object.
    static constexpr int kNoId = -1;
    static constexpr float kDefaultScale = 0.5f;

    // (subscription handle, active)
    using Answer = std::function<void(unsigned handle, bool active)>;
    // How markers reach the notifications logic: subscribe answers a
    // handle (0 when refused) and calls the answer at once and on every
    // change; unsubscribe forgets a handle.
    struct Hooks {
        std::function<unsigned(uint32_t possibility, Answer answer, int id)> subscribe;
        std::function<void(unsigned handle)> unsubscribe;
    };
    // Empty hooks uninstall.
    static void setHooks(Hooks hooks);

    // Seconds of a count-down; 0 while it shows nothing.
    using TimerCallback = std::function<uint32_t()>;

    explicit UIPNotification(UIElement* owner) : UIProp(owner, false) {}
    ~UIPNotification() override;

    unsigned getType() const override { return kType; }
    // Ends every subscription and timer; later answers change nothing.
    void onRelease() override;

    // An idle marker, "Notification" unless named, driven by setVisible.
    static UIElement* create(const char* name, const glm::vec2& pos, float scale);
    static UIElement* create(const glm::vec2& pos, float scale);
    // Subscribed to the possibility with the id (kNoId for none).
    static UIElement* createForPossibility(uint32_t possibility, const glm::vec2& pos,
                                           float scale = kDefaultScale);
    static UIElement* createForPossibility(uint32_t possibility, int id, const glm::vec2& pos,
                                           float scale = kDefaultScale);
    static UIElement* createForPossibility(const char* name, uint32_t possibility, int id,
                                           const glm::vec2& pos, float scale = kDefaultScale);
    // One subscription per possibility, in order, all with the id; shows
    // while any is active.
    static UIElement* createForPossibilities(const glm::vec2& pos, const std::vector<uint32_t>& possibilities,
                                             int id, float scale = kDefaultScale);
    static UIElement* createForPossibilities(const char* name, const glm::vec2& pos,
                                             const std::vector<uint32_t>& possibilities, int id,
                                             float scale = kDefaultScale);

    // Once per marker: a pulsing copy of the icon while it shows.
    static void addExtraIcon(UIElement* marker);
    // Shows or hides a marker without subscriptions; reported and ignored
    // for a subscribed one.
    static void setVisible(UIElement* marker, bool visible);

    void subscribe(uint32_t possibility, int id);
    // Replaces the icon by `icon`, named "Icon" by the caller so the pulse
    // takes its size (the old one is destroyed).
    void setIcon(UIElement* icon);
    // A count-down banner at `pos` shown while nothing is active: the first
    // timer, by ascending priority and then value, with seconds left.
    void addTimer(TimerCallback callback, int priority, const glm::vec2& pos, float scale);
    void addTimer(TimerCallback callback, const glm::vec2& pos) {
        addTimer(std::move(callback), 0, pos, 1.0f);
    }

    // What the marker was subscribed to, in order; kNoPossibility for none.
    uint32_t getPossibility() const { return mPossibilities.empty() ? kNoPossibility : mPossibilities[0]; }
    const std::vector<uint32_t>& getPossibilities() const { return mPossibilities; }
    int getId() const { return mId; }
    bool hasExtraIcon() const { return mExtraIcon; }
    // Some subscription answered active.
    bool isActive() const;
    // The icon shows, by its subscriptions or by hand.
    bool isLit() const;
    bool isPulsing() const { return mAnimation != nullptr; }

private:
    struct Timer {
        TimerCallback callback;
        int priority = 0;
    };

    static UIElement* _createSubscribed(const char* name, const glm::vec2& pos,
                                        const std::vector<uint32_t>& possibilities, int id, float scale);
    UIElement* _possibility() const;
    void _addCallback();
    void _setVisibleByHand(bool visible);
    void _show(bool visible);
    void _update();
    void _startAnimation();
    void _stopAnimation();
    void _unsubscribeAll();

    std::map<unsigned, bool> mListeners;
    bool mExtraIcon = false;
    UIAffectorsWrapper* mAnimation = nullptr;
    std::vector<Timer> mTimers;
    bool mCallbackRegistered = false;
    std::vector<uint32_t> mPossibilities;
    int mId = kNoId;
};
