// The toasts at the top of the screen above every page: text messages that
// replace whatever shows, and quest-progress toasts whose bar runs from the
// old to the new progress, waiting their turn. One instance for the game's
// life, made by the UI library's set-up and destroyed at its shut-down;
// toasts stop while a full page is replaced. Main thread only; the toast
// element belongs to the UI tree, under the screen.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <vector>

struct InputEvent;
class UIElement;
class UIAffectorsWrapper;
namespace quests::api {
class Quest;
}

class InGameNotification : public event::SmartListener {
public:
    enum Type : int { Text = 0, Quest = 1 };
    enum State : int { Idle = 0, ShowNext = 1, Appearing = 2, Showing = 3, Disappearing = 4, Disabled = 5 };

    struct Item {
        Type type = Text;
        float duration = 0.0f;
        String text;
        String icon;
        int questId = 0;
        int current = 0;
        int target = 0;
        int actionValue = 0;
        int start = 0;
    };

    static constexpr int kZOrder = 20000001;
    static constexpr float kTextDuration = 2.0f;

    static void init();
    static void destroy();
    // Null outside the UI library's life.
    static InGameNotification* get();

    // Queues a text toast with an optional icon; nothing for a null or empty
    // text or without the instance.
    static void show(const char* text, const char* icon = nullptr);
    static void setPaused(Type type, bool paused);
    static void setPausedAll(bool paused);
    static bool isPaused(Type type);
    // False when a toast is on screen and its element tree took the touch.
    static bool canPassTouch(InputEvent& touch);

    State getState() const { return mState; }
    // The toast on screen ("Root"), or null.
    UIElement* getToast() const { return mToast; }
    const std::vector<Item>& getQueue() const { return mQueue; }
    float getQuestDuration() const { return mTtl; }
    // The item of the toast on screen; meaningful while getToast() is set.
    const Item& getCurrentItem() const { return mCurrent; }

    InGameNotification();
    ~InGameNotification() override;

private:
    void _enqueue(const Item& item);
    void _setState(State state);
    void _showNext();
    void _appear();
    void _show();
    void _disappear();
    void _createUI(const Item& item);
    void _createTextUI(const Item& item);
    void _createQuestUI(const Item& item);
    void _destroyToast();
    void _onWrapperFinished(UIAffectorsWrapper* wrapper, State next);
    void _onQuestProgress(const quests::api::Quest* quest);
    void _onPageEvent(void* param);
    void _runQuestAction(int questId, int actionValue);
    void _runCollectAction();

    UIElement* mToast = nullptr;
    UIAffectorsWrapper* mWrapper = nullptr;
    Timer::Owner mTimer;
    float mTextDuration = kTextDuration;
    float mTtl = 3.0f;
    float mAnimDelay = 1.0f;
    float mAnimTime = 1.0f;
    State mState = Disabled;
    bool mPaused[2] = {false, false};
    int mPageCounter = 0;
    std::vector<Item> mQueue;
    Item mCurrent;
};
