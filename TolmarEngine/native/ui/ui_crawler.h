// The robot player of a crawl. From the screen it is started on, it taps
// every touchable element of the top page or popup once (visible, enabled,
// not covered, inside the screen) in a fixed order, records each screen a tap
// opens (its page or popup name, and a tab when a tap on the same page
// changes most of what can be touched), goes back by the screen's drawn close
// or back button or a tap beside a popup, and counts the faults logged on
// each screen. It plays one frame at a time: the host asks it for the frame's
// touch and delivers it. A lesson is played its own way round: what it
// lets a player tap, and the drag its hand shows. Main thread only.
#pragma once

#include "TolmarEngine/native/ui/Page.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class UIElement;

namespace ui_crawler {

struct Options {
    // How many screens deep below the first one it opens screens.
    int depth = 3;
    // The taps it makes in all, the ways back included.
    int taps = 300;
    // 0: each screen's elements in tree order; otherwise in an order this
    // seed shuffles, the same for the same seed.
    uint64_t seed = 0;
    // The ways back, tried in this order: an element whose name, or whose
    // parent's and own name joined by a dot, is one of these is never tapped
    // to explore, only to leave its screen.
    std::vector<std::string> closers;
    // A shown text that starts with this still shows its text key.
    std::string textKeyPrefix;
    // A page or popup named as another with this after it is a lesson's form
    // of that screen: the crawl takes the two for one screen, which a lesson
    // takes and lets go.
    std::string lessonSuffix;
};

// A touch the host delivers, in the UI's screen units.
struct Touch {
    enum class Phase { Began, Moved, Ended };
    Phase phase = Phase::Began;
    glm::vec2 point{0.0f};
};

// What the crawler asks of one frame.
struct Turn {
    std::optional<Touch> touch;
    // A screen's frame to keep, by this name; empty: none.
    std::string keepFrameAs;
    bool done = false;
};

struct Screen {
    std::string name; // the page's or popup's
    std::string tab;  // what the tab's button reads; empty on a screen without tabs
    std::string reachedBy;
    // What was tapped there to explore it, by what each reads.
    std::vector<std::string> taps;
    std::vector<std::string> faults;
};

// The elements of a page's trees (in the order touches are offered to them)
// that a tap can reach: visible, enabled, inside the screen and not under
// another that takes the touch first, in tree order.
struct Touchable {
    UIElement* element = nullptr;
    std::string path;
    std::string label; // what it reads, or its name
    glm::vec2 point{0.0f};
    bool closer = false;
};
std::vector<Touchable> touchables(const std::vector<UIElement*>& roots, const glm::vec2& screenSize,
                                  const std::vector<std::string>& closers);

class Crawler {
public:
    explicit Crawler(Options options);

    // Once a frame, before the frame is played; `ready` says whether the
    // game has come to its first screen, so nothing is tapped before it.
    Turn next(bool ready);
    // Every record the run logs, at its level: one at error or warning
    // level, or a check's report, tells of a fault.
    void onLogLine(int level, const char* text);
    // An alert of the platform's is up over the game, taking the touches:
    // a screen of its own, which the caller plays.
    void onAlert(const std::string& title);
    // The run is over: a crawl not done by then ended early.
    void onRunEnded();
    // Whether a touch of its own (a tap, a drag) is under way.
    bool holding() const { return !mGesture.empty(); }

    const std::vector<Screen>& screens() const { return mScreens; }
    size_t faults() const;
    // One line a screen (its name, how it was reached, its faults) and the
    // last "crawl: N screens, M faults".
    std::vector<std::string> report() const;

private:
    struct Level {
        const Page* page = nullptr;
        std::string name;
        int depth = 0;
        std::string reachedBy;
        // The taps that brought the crawl to what the level shows: how it
        // was reached, and the tab a tap there then showed. A screen seen
        // before by another way is recorded once, so its record's way is
        // not this one.
        std::string path;
        size_t screen = 0;
        bool leaving = false;
        // Opened again by a lesson's round, as the same tap opened it before:
        // the lesson goes on here.
        bool byLesson = false;
        size_t waysTried = 0;
        // What could be touched, and whether a lesson held the screen, as
        // those ways were tried.
        std::set<std::string> waysWhenTried;
        bool guidedWhenTried = false;
        // The frame since which no way back is left to try; -1: not yet.
        long stuckSince = -1;
        // The frame a screen it opened came over it; -1: on top. Its clocks
        // stand still while it is away.
        long awaySince = -1;
        // Ways back that opened another screen instead, by path: the screen
        // and how often in a row. One that opened the same one twice is left
        // out until what can be touched changes (a lesson's attack may open
        // a popup once, then the battle).
        std::map<std::string, std::pair<std::string, int>> waysAway;
        bool ledAway(const std::string& path) const {
            const auto found = waysAway.find(path);
            return found != waysAway.end() && found->second.second >= 2;
        }
        // A lesson's round that moved nothing on is followed by a rest
        // until this frame.
        long restUntil = -1;
        // The last drag a lesson's hand showed here, played again in the
        // lesson's rounds once the hand is gone: the battle it taught is
        // fought with it.
        std::optional<Page::Drag> taughtDrag;

        // Back on top: the frames it was away do not count.
        void comeBack(long frame) {
            if (awaySince < 0)
                return;
            const long away = frame - std::exchange(awaySince, -1);
            if (stuckSince >= 0)
                stuckSince += away;
            if (restUntil >= 0)
                restUntil += away;
        }
        // The ways back are tried afresh.
        void retry() {
            waysTried = 0;
            stuckSince = -1;
            restUntil = -1;
            waysAway.clear();
        }
    };
    struct Tap {
        const Page* page = nullptr;
        std::string level;
        std::string path;
        std::string label;
        std::set<std::string> before;
        bool back = false;
        bool guided = false;
    };

    Turn _act();
    bool _sync(Page* top);
    // Whether two names are of one screen, or of its lesson's form.
    bool _sameScreen(const std::string& a, const std::string& b) const;
    // Whether the level's screen is still up: its page is shown and is that
    // screen, not another that took its place in memory.
    bool _stands(const Level& level) const;
    Turn _tap(const Touchable& target, bool back);
    Turn _drag(const glm::vec2& from, const glm::vec2& to);
    // Notes a touch begun at `at` and its label, as made from the top page.
    Turn _begin(const glm::vec2& at, std::string path, std::string label, bool back);
    Turn _leave(Level& level, const std::vector<Touchable>& all);
    // Ends the crawl before its taps or screens are spent, a fault.
    void _endEarly(const std::string& why);
    size_t _record(const std::string& name, const std::string& tab, const std::string& reachedBy);
    void _checkTextKeys(UIElement* root);
    void _fault(std::string line);
    void _attribute();
    uint64_t _settleSignature() const;
    bool _topTakesTouches() const;
    std::vector<Touchable> _ordered(std::vector<Touchable> all) const;

    Options mOptions;
    std::vector<Screen> mScreens;
    std::vector<Level> mStack;
    // The elements tapped on each screen, by path: a screen come back to goes
    // on with the ones left.
    std::map<std::string, std::set<std::string>> mTapped;
    // What each screen's elements opened, by screen and path, and the
    // screens explored to their end: a tap that opens one left half done (a
    // game mode's button that leads off the war base) is made again.
    std::map<std::string, std::map<std::string, std::string>> mOpened;
    std::set<std::string> mFinished;
    // The screen each tap of each screen last opened, by screen and path.
    std::map<std::string, std::map<std::string, std::string>> mLedTo;
    std::map<std::string, int> mReopened;
    std::set<std::string> mKeyTexts;
    std::optional<Tap> mLastTap;
    size_t mCurrent = 0;
    std::vector<std::string> mEarlyFaults;
    // Faults logged since the last screen was seen, for the screen seen next.
    std::vector<std::string> mPending;
    int mLastLevel = 0;
    int mTapsLeft = 0;
    // The rest of the touch under way, a frame each: none while a finger
    // rests.
    std::deque<std::optional<Touch>> mGesture;
    uint64_t mLastSignature = 0;
    int mStableFrames = 0;
    int mSettleFrames = 0;
    long mFrame = 0;
    bool mDone = false;
    std::string mEnd;
};

} // namespace ui_crawler
