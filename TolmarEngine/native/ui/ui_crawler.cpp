#include "TolmarEngine/native/ui/ui_crawler.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPClipRect.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ui_crawler {
namespace {

// An element this faint is not there for a player.
constexpr float kMinAlpha = 0.05f;
// Less of a button than this on the screen is not something to tap.
constexpr float kMinVisible = 4.0f;
// Frames a tap is held, as a finger rests on the glass, and the frames a
// drag moves over.
constexpr int kHoldFrames = 2;
constexpr int kDragFrames = 10;
// Frames what can be touched must stand still before the next tap: a popup
// scaling in, a page fading, a list sliding moves its buttons. A tap's
// answer may come a few frames late (a popup shown once its page faded, a
// request's answer), so it is waited for at least the shortest wait.
constexpr int kStableFrames = 3;
constexpr int kShortestWait = 8;
// A screen that never stands still (a battle, a pulsing button) is played on
// after this many frames.
constexpr int kMaxSettleFrames = 80;
// Frames a screen with no way back is watched for leaving by itself (a
// battle that ends) before the crawl ends there, and a lesson is played
// without moving on.
constexpr int kStuckFrames = 900;
constexpr int kLessonFrames = 1500;
constexpr int kLessonRest = 150;
// A tap that changes this share of a page's touchable elements or more
// showed another of its tabs.
constexpr double kTabShare = 0.5;
constexpr size_t kTapsPerCloser = 2;
// Rounds of a screen's ways back: a choice its confirmation needs first (a
// card to pick, then Confirm) takes a second.
constexpr size_t kLeaveRounds = 2;
// How often a screen left half done is opened again.
constexpr int kReopenings = 2;
constexpr size_t kLabelLength = 32;
constexpr uint64_t kNothingToTouch = 0;
// What the information line after a check's report starts with.
constexpr std::string_view kReportDetail = "Additional info:";

struct Area {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Area of(const Rect<float>& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
    Area intersect(const Area& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool contains(const glm::vec2& p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
    glm::vec2 at(float fx, float fy) const { return {x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy}; }
};

// What takes a touch at a point before the elements below it.
struct Cover {
    Area area;
    int z = 0;
    int order = 0;
    size_t root = 0;
};

struct Candidate {
    Touchable touchable;
    Area visible;
    int z = 0;
    int order = 0;
    size_t root = 0;
};

std::string oneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The first shown text of an element's subtree.
std::string textOf(UIElement* element) {
    if (const UIPText* text = element->findProp<UIPText>()) {
        std::string read = oneLine(text->getText());
        if (!read.empty())
            return read.size() > kLabelLength ? read.substr(0, kLabelLength) + "…" : read;
    }
    for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
        if (child->isShown() && !child->isDeleted())
            if (std::string read = textOf(child); !read.empty())
                return read;
    return {};
}

// An element's name, and its parent's before it.
std::string nameWithParent(const UIElement* element) {
    const std::string name = element->getName().data();
    return element->getParent() ? std::string(element->getParent()->getName().data()) + "." + name : name;
}

// What an element reads, or its names.
std::string labelOf(UIElement* element) {
    std::string text = textOf(element);
    return text.empty() ? nameWithParent(element) : text;
}

// The element's place in the list of closers given: the way back first
// tried first; the list's size when it is none.
size_t closerRank(const UIElement* element, const std::vector<std::string>& closers) {
    const std::string name = element->getName().data();
    const std::string joined = nameWithParent(element);
    for (size_t i = 0; i < closers.size(); ++i)
        if (closers[i] == joined || closers[i] == name)
            return i;
    return closers.size();
}

struct Walk {
    const std::vector<std::string>& closers;
    std::vector<Cover> covers;
    std::vector<Candidate> candidates;
    size_t root = 0;
};

// What a player sees to tap: shown and not faded out.
void walk(UIElement* element, Area clip, Walk& w) {
    if (element->isDeleted() || !element->isShown() || element->getAlpha() * element->getFadeAlpha() < kMinAlpha)
        return;
    if (element->hasProp<UIPClipRect>() || element->hasProp<UIPScroller>())
        clip = clip.intersect(Area::of(element->getScreenRect()));
    if (const UIPButton* button = element->isDisabled() ? nullptr : element->findProp<UIPButton>()) {
        const Area visible = Area::of(button->getTouchRect()).intersect(clip);
        if (visible.x1 - visible.x0 >= kMinVisible && visible.y1 - visible.y0 >= kMinVisible) {
            String path;
            element->getPath(path, UIElement::getScreen());
            Candidate candidate;
            candidate.touchable.element = element;
            candidate.touchable.path = path.data();
            candidate.touchable.label = labelOf(element);
            candidate.touchable.closer = closerRank(element, w.closers) < w.closers.size();
            candidate.visible = visible;
            candidate.z = element->getGlobalZOrder();
            candidate.root = w.root;
            w.candidates.push_back(std::move(candidate));
        }
    }
    for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
        walk(child, clip, w);
}

// What takes a touch as the touch's dispatch offers it: every element of its
// own that is visible and enabled, faded out or under a hidden parent alike.
void walkCovers(UIElement* element, Area clip, Walk& w, int& order,
                const std::unordered_map<const UIElement*, size_t>& candidates) {
    if (element->isDeleted())
        return;
    const int at = order++;
    const Area rect = Area::of(element->getScreenRect());
    if (element->hasProp<UIPClipRect>() || element->hasProp<UIPScroller>())
        clip = clip.intersect(rect);
    if (element->isShown() && !element->isDisabled()) {
        if (const UIPButton* button = element->findProp<UIPButton>())
            w.covers.push_back(
                {Area::of(button->getTouchRect()).intersect(clip), element->getGlobalZOrder(), at, w.root});
        else if (element->hasTouchProps())
            // A wall takes every touch, a list one to scroll, a hint one to show.
            w.covers.push_back({rect.intersect(clip), element->getGlobalZOrder(), at, w.root});
    }
    // The dispatch's order ranks elements of one z: the later is above.
    if (const auto found = candidates.find(element); found != candidates.end())
        w.candidates[found->second].order = at;
    for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
        walkCovers(child, clip, w, order, candidates);
}

// Whether something that takes touches before the candidate lies at the
// point: above it in its tree, or anywhere in a tree offered the touch first.
bool covered(const Candidate& c, const glm::vec2& point, const std::vector<Cover>& covers) {
    return std::any_of(covers.begin(), covers.end(), [&](const Cover& cover) {
        const bool first = cover.root != c.root
                               ? cover.root < c.root
                               : cover.order != c.order && (cover.z != c.z ? cover.z > c.z : cover.order > c.order);
        return first && cover.area.contains(point);
    });
}

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t hashOf(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// The order a seed gives: a splitmix of the seed and the path, so each
// element's place does not depend on what else the screen shows.
uint64_t shuffled(uint64_t seed, const std::string& path) {
    uint64_t z = seed ^ hashOf(path);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool alive(const Page* page) {
    return page && (page == page_manager::getCurrentPage() || page_manager::isPopupShown(page));
}

std::set<std::string> pathsOf(const std::vector<Touchable>& all) {
    std::set<std::string> paths;
    for (const Touchable& t : all)
        paths.insert(t.path);
    return paths;
}

// Whether most of what can be touched changed.
bool changedMostly(const std::set<std::string>& before, const std::set<std::string>& after) {
    size_t kept = 0;
    for (const std::string& path : after)
        kept += before.count(path);
    const size_t all = before.size() + after.size() - kept;
    return all > 0 && double(all - kept) >= kTabShare * double(all);
}

} // namespace

std::vector<Touchable> touchables(const std::vector<UIElement*>& roots, const glm::vec2& screenSize,
                                  const std::vector<std::string>& closers) {
    Walk w{closers, {}, {}, 0};
    const Area screen{0.0f, 0.0f, screenSize.x, screenSize.y};
    for (w.root = 0; w.root < roots.size(); ++w.root) {
        const size_t first = w.candidates.size();
        walk(roots[w.root], screen, w);
        std::unordered_map<const UIElement*, size_t> byElement;
        for (size_t i = first; i < w.candidates.size(); ++i)
            byElement[w.candidates[i].touchable.element] = i;
        int order = 0;
        walkCovers(roots[w.root], screen, w, order, byElement);
    }
    std::vector<Touchable> out;
    for (Candidate& c : w.candidates) {
        // The middle first, then the middles of its quarters, then near its
        // corners (a button behind a whole popup shows only at its edges).
        for (const glm::vec2& point :
             {c.visible.at(0.5f, 0.5f), c.visible.at(0.25f, 0.25f), c.visible.at(0.75f, 0.25f),
              c.visible.at(0.25f, 0.75f), c.visible.at(0.75f, 0.75f), c.visible.at(0.03f, 0.03f),
              c.visible.at(0.97f, 0.03f), c.visible.at(0.03f, 0.97f), c.visible.at(0.97f, 0.97f)})
            if (!covered(c, point, w.covers)) {
                c.touchable.point = point;
                out.push_back(std::move(c.touchable));
                break;
            }
    }
    return out;
}

Crawler::Crawler(Options options) : mOptions(std::move(options)), mTapsLeft(mOptions.taps) {}

Turn Crawler::next(bool ready) {
    ++mFrame;
    Turn turn;
    if (mDone) {
        turn.done = true;
        return turn;
    }
    if (!mGesture.empty()) {
        turn.touch = mGesture.front();
        mGesture.pop_front();
        if (mGesture.empty())
            mStableFrames = mSettleFrames = 0;
        return turn;
    }
    if (!ready)
        return turn;
    const uint64_t signature = _settleSignature();
    mStableFrames = signature == mLastSignature ? mStableFrames + 1 : 0;
    mLastSignature = signature;
    ++mSettleFrames;
    // A screen with nothing to touch yet is still coming in.
    const bool settled = (mStableFrames >= kStableFrames && mSettleFrames >= kShortestWait &&
                          !page_manager::isChangingPage() && !page_manager::isInputBlocked() &&
                          signature != kNothingToTouch && _topTakesTouches()) ||
                         mSettleFrames >= kMaxSettleFrames;
    if (!settled)
        return turn;
    turn = _act();
    if (turn.touch)
        mStableFrames = mSettleFrames = 0;
    return turn;
}

void Crawler::onLogLine(int level, const char* text) {
    const int previous = std::exchange(mLastLevel, level);
    if (!text)
        return;
    // A check's report says what it found on an information line of its own.
    if (level == LOG_LEVEL_INFO && previous == LOG_LEVEL_ASSERT && !mPending.empty() &&
        std::string_view(text).starts_with(kReportDetail)) {
        mPending.back() += " " + oneLine(text);
        return;
    }
    if (level == LOG_LEVEL_ERROR || level == LOG_LEVEL_WARNING || level == LOG_LEVEL_ASSERT)
        _fault(oneLine(text));
}

void Crawler::onAlert(const std::string& title) {
    const std::string by =
        mStack.empty() ? "the start" : mStack.back().path + (mLastTap ? " > " + mLastTap->label : "");
    mCurrent = _record("alert", title, by);
    _attribute();
}

size_t Crawler::faults() const {
    size_t count = mEarlyFaults.size() + mPending.size();
    for (const Screen& screen : mScreens)
        count += screen.faults.size();
    return count;
}

std::vector<std::string> Crawler::report() const {
    std::vector<std::string> lines;
    char head[64];
    for (size_t i = 0; i < mScreens.size(); ++i) {
        const Screen& screen = mScreens[i];
        std::snprintf(head, sizeof head, "crawl: screen %zu: ", i + 1);
        std::string line = head + screen.name;
        if (!screen.tab.empty())
            line += " (tab " + screen.tab + ")";
        line += ", by " + screen.reachedBy + ", " + std::to_string(screen.faults.size()) +
                (screen.faults.size() == 1 ? " fault" : " faults");
        lines.push_back(line);
        if (!screen.taps.empty()) {
            std::string taps = "crawl:     tapped:";
            for (const std::string& tap : screen.taps)
                taps += (&tap == &screen.taps.front() ? " " : ", ") + tap;
            lines.push_back(taps);
        }
        // A fault logged again and again is listed once, with its count.
        std::map<std::string, int> counts;
        std::vector<std::string> order;
        for (const std::string& fault : screen.faults)
            if (counts[fault]++ == 0)
                order.push_back(fault);
        for (const std::string& fault : order)
            lines.push_back("crawl:     " + fault +
                            (counts[fault] > 1 ? " (" + std::to_string(counts[fault]) + " times)" : ""));
    }
    for (const std::string& fault : mEarlyFaults)
        lines.push_back("crawl:     before the first screen: " + fault);
    for (const std::string& fault : mPending)
        lines.push_back("crawl:     after the last screen: " + fault);
    if (!mEnd.empty())
        lines.push_back("crawl: " + mEnd);
    lines.push_back("crawl: " + std::to_string(mScreens.size()) + " screens, " + std::to_string(faults()) +
                    " faults");
    return lines;
}

// ---- Playing

Turn Crawler::_act() {
    Page* top = page_manager::getTopPage();
    const std::vector<UIElement*> roots = top ? top->getTouchRoots() : std::vector<UIElement*>{};
    if (roots.empty())
        return {};
    const size_t screensBefore = mScreens.size();
    const bool opened = _sync(top);
    Level& level = mStack.back();
    const std::vector<Touchable> all = touchables(roots, UIElement::getScreen()->getSize(), mOptions.closers);
    if (!opened && mLastTap && !mLastTap->back && mLastTap->page == top &&
        changedMostly(mLastTap->before, pathsOf(all))) {
        level.path = level.reachedBy + " > " + mLastTap->label;
        mCurrent = _record(level.name, mLastTap->label, level.path);
    }
    mLastTap.reset();
    // What was logged since the last tap belongs to the screen it led to.
    _attribute();
    for (UIElement* root : roots)
        _checkTextKeys(root);
    _attribute();

    Turn turn;
    if (mTapsLeft <= 0) {
        mEnd = "stopped after " + std::to_string(mOptions.taps) + " taps";
        mDone = true;
    } else if (level.leaving || level.depth > mOptions.depth) {
        turn = _leave(level, all);
    } else {
        std::set<std::string>& tapped = mTapped[level.name];
        const std::vector<Touchable> ordered = _ordered(all);
        auto next = std::find_if(ordered.begin(), ordered.end(), [&](const Touchable& t) {
            return !t.closer && !tapped.count(t.path);
        });
        // What a screen at the depth opens lies past it: a screen left half
        // done is opened again only from nearer the start.
        if (next == ordered.end() && level.depth < mOptions.depth)
            next = std::find_if(ordered.begin(), ordered.end(), [&](const Touchable& t) {
                const auto opened = mOpened[level.name].find(t.path);
                return opened != mOpened[level.name].end() && !mFinished.count(opened->second) &&
                       mReopened[opened->second] < kReopenings;
            });
        if (next != ordered.end() && tapped.count(next->path)) {
            ++mReopened[mOpened[level.name][next->path]];
            turn = _tap(*next, false);
        } else if (next != ordered.end()) {
            tapped.insert(next->path);
            mScreens[mCurrent].taps.push_back(next->label);
            turn = _tap(*next, false);
        } else {
            turn = _leave(level, all);
        }
    }
    if (mScreens.size() > screensBefore) {
        char name[32];
        std::snprintf(name, sizeof name, "screen_%03zu", mScreens.size());
        turn.keepFrameAs = name;
    }
    turn.done = mDone;
    return turn;
}

bool Crawler::_sync(Page* top) {
    const std::string& name = top->getName();
    auto found = std::find_if(mStack.rbegin(), mStack.rend(),
                              [&](const Level& level) { return level.page == top && level.name == name; });
    // A page made again (the mode map after the war base, an event's map
    // after its lesson) is the level it was; a popup made again only over
    // the screen it was opened from (not the idle quests opened from the
    // mode map once from the campaign page).
    if (found == mStack.rend())
        found = std::find_if(mStack.rbegin(), mStack.rend(), [&](const Level& level) {
            const bool over = !top->isPopup() || &level == &mStack.front() || _stands(*(&level - 1));
            return _sameScreen(level.name, name) && (level.page == top || !alive(level.page)) && over;
        });
    if (found != mStack.rend()) {
        found->comeBack(mFrame);
        // A screen made again has its ways back tried afresh.
        if (found->page != top) {
            found->waysWhenTried.clear();
            found->retry();
            found->path = found->reachedBy;
        }
        // Its lesson took it or let go: what it offers now is to explore.
        if (found->name != name) {
            found->name = name;
            found->screen = _record(name, "", found->reachedBy);
        }
        found->page = top;
        mStack.erase(found.base(), mStack.end());
        mCurrent = mStack.back().screen;
        return false;
    }
    Level level;
    level.page = top;
    level.name = name;
    if (mStack.empty()) {
        level.reachedBy = "the start";
    } else {
        level.depth = mStack.back().depth + 1;
        level.reachedBy = mStack.back().path + " > " + (mLastTap ? mLastTap->label : "itself");
    }
    level.path = level.reachedBy;
    if (mLastTap && !mStack.empty()) {
        std::string& led = mLedTo[mLastTap->level][mLastTap->path];
        level.byLesson = mLastTap->back && mLastTap->guided && led == level.name;
        led = level.name;
    }
    level.screen = _record(level.name, "", level.reachedBy);
    mCurrent = level.screen;
    if (mLastTap && !mLastTap->back && !mStack.empty())
        mOpened[mLastTap->level][mLastTap->path] = level.name;
    if (mLastTap && mLastTap->back && !mStack.empty() && mLastTap->level == mStack.back().name) {
        std::pair<std::string, int>& away = mStack.back().waysAway[mLastTap->path];
        away = {name, away.first == name ? away.second + 1 : 1};
    }
    if (!mStack.empty())
        mStack.back().awaySince = mFrame;
    mStack.push_back(std::move(level));
    return true;
}

bool Crawler::_stands(const Level& level) const {
    return alive(level.page) && _sameScreen(level.page->getName(), level.name);
}

bool Crawler::_sameScreen(const std::string& a, const std::string& b) const {
    const std::string& suffix = mOptions.lessonSuffix;
    return a == b || (!suffix.empty() && (a == b + suffix || b == a + suffix));
}

Turn Crawler::_tap(const Touchable& target, bool back) {
    mGesture.assign(kHoldFrames - 1, std::nullopt);
    mGesture.push_back(Touch{Touch::Phase::Ended, target.point});
    return _begin(target.point, target.path, target.label, back);
}

Turn Crawler::_drag(const glm::vec2& from, const glm::vec2& to) {
    mGesture.assign(kHoldFrames - 1, std::nullopt);
    for (int frame = 1; frame <= kDragFrames; ++frame)
        mGesture.push_back(Touch{Touch::Phase::Moved, from + (to - from) * (float(frame) / float(kDragFrames))});
    mGesture.push_back(Touch{Touch::Phase::Ended, to});
    return _begin(from, "drag", "the lesson's drag", true);
}

Turn Crawler::_begin(const glm::vec2& at, std::string path, std::string label, bool back) {
    --mTapsLeft;
    Page* top = page_manager::getTopPage();
    mLastTap = Tap{top, mStack.back().name, std::move(path), std::move(label), {}, back, top && top->isGuided()};
    if (top)
        mLastTap->before =
            pathsOf(touchables(top->getTouchRoots(), UIElement::getScreen()->getSize(), mOptions.closers));
    Turn turn;
    turn.touch = Touch{Touch::Phase::Began, at};
    return turn;
}

Turn Crawler::_leave(Level& level, const std::vector<Touchable>& all) {
    Page* top = page_manager::getTopPage();
    const bool guided = top && top->isGuided();
    // The first screen is where the crawl ends, but a lesson that holds it is
    // played first: what the screen offers once the lesson lets go is still
    // to explore.
    const bool first = mStack.size() == 1;
    if (first && !guided) {
        mDone = true;
        mEnd = "back on the first screen, every screen within reach explored";
        return {};
    }
    // A screen opened too deep was only looked at: from nearer the start it
    // is still to explore.
    if (!first && !level.leaving && level.depth <= mOptions.depth)
        mFinished.insert(level.name);
    level.leaving = !first;
    // The ways are tried again once the screen offers others (a battle that
    // ended on its page, a lesson's next step) or a lesson that kept them
    // closed lets go.
    if (std::set<std::string> paths = pathsOf(all); guided != level.guidedWhenTried || paths != level.waysWhenTried) {
        level.guidedWhenTried = guided;
        level.waysWhenTried = std::move(paths);
        level.retry();
    }
    // The closers, each twice (one may miss while its popup still plays
    // in), and any other button (a dialog that only its OK closes): the
    // closers first, but last on a page a lesson's round opened again, where
    // the lesson goes on in the others (the battle it leads to once more); a
    // popup is left first all the same.
    std::vector<const Touchable*> closers;
    std::vector<const Touchable*> others;
    for (const Touchable& t : all)
        if (!level.ledAway(t.path))
            (t.closer ? closers : others).push_back(&t);
    std::stable_sort(closers.begin(), closers.end(), [this](const Touchable* a, const Touchable* b) {
        return closerRank(a->element, mOptions.closers) < closerRank(b->element, mOptions.closers);
    });
    std::vector<const Touchable*> ways;
    const auto addClosers = [&] {
        for (const Touchable* closer : closers)
            ways.insert(ways.end(), kTapsPerCloser, closer);
    };
    const bool closersLast = guided && level.byLesson && !top->isPopup();
    if (!closersLast)
        addClosers();
    ways.insert(ways.end(), others.begin(), others.end());
    if (closersLast)
        addClosers();
    // A drag the lesson's hand shows, or showed on this screen, opens each
    // of its rounds.
    const std::optional<Page::Drag> shown = guided ? top->guidedDrag() : std::nullopt;
    if (shown)
        level.taughtDrag = shown;
    const std::optional<Page::Drag> drag = guided ? level.taughtDrag : std::nullopt;
    const size_t drags = drag ? 1 : 0;
    const size_t round = drags + ways.size();
    const auto play = [&](size_t at) {
        return at < drags ? _drag(drag->from, drag->to) : _tap(*ways[at - drags], true);
    };
    if (level.stuckSince < 0)
        level.stuckSince = mFrame;
    // A lesson is played its own way round: what it lets a player touch,
    // round after round (the cards of a battle it plays to its end), until
    // it moves on. A rest after each round watches a lesson that waits for
    // the game (a battle to be won) rather than tapping through the taps;
    // the rest does not count against the lesson.
    if (guided && round > 0 && mFrame - level.stuckSince < kLessonFrames) {
        if (mFrame < level.restUntil)
            return {};
        const size_t at = level.waysTried++ % round;
        if (at + 1 == round) {
            level.restUntil = mFrame + kLessonRest;
            level.stuckSince += kLessonRest;
        }
        return play(at);
    }
    if (!guided && level.waysTried < round * kLeaveRounds) {
        level.stuckSince = mFrame;
        return play(level.waysTried++ % round);
    }
    // No way back that works: a screen may still leave by itself (a battle
    // that ends, a lesson whose next step comes on its own).
    if (mFrame - level.stuckSince < (guided ? kLessonFrames : kStuckFrames))
        return {};
    if (guided) {
        // A lesson that asks for more than taps (a drag, a wait).
        _endEarly("stopped in a lesson it cannot play on " + level.name + ", reached by " + level.reachedBy);
    } else if (const Level& from = mStack[mStack.size() - 2]; !_stands(from)) {
        // The screen it came from is gone for good: nothing to go back to.
        // Ways that only led round to screens already explored (a close
        // that lands on a page the screen is opened from again) leave
        // nothing within reach unexplored.
        const bool explored =
            !level.waysAway.empty() && std::all_of(level.waysAway.begin(), level.waysAway.end(), [&](const auto& way) {
                return mFinished.count(way.second.first) > 0;
            });
        if (explored) {
            mDone = true;
            mEnd = "on " + level.name + ", the screen it came from gone, its ways leading round to screens explored";
        } else if (!top->isPopup()) {
            // A page that took the place of every screen before it (the mode
            // map a lesson's last battle leads to) is where a player goes on
            // from: the crawl starts there anew, with what it opens still to
            // explore.
            Level start = std::move(level);
            start.depth = 0;
            start.leaving = false;
            start.waysWhenTried.clear();
            start.retry();
            mStack.assign(1, std::move(start));
        } else {
            _endEarly("ended on " + level.name + ", the screen it came from gone");
        }
    } else {
        _endEarly("stuck on " + level.name + ", reached by " + level.reachedBy + ": no way back" +
                  (page_manager::isInputBlocked() ? ", its input blocked" : ""));
    }
    return {};
}

void Crawler::_endEarly(const std::string& why) {
    mDone = true;
    mEnd = why;
    _fault("the crawl ended early: " + why);
    _attribute();
}

void Crawler::onRunEnded() {
    if (!mDone)
        _endEarly("the run ended before the crawl did" +
                  (mScreens.empty() ? std::string(", before the first screen") : ", on " + mScreens[mCurrent].name));
}

size_t Crawler::_record(const std::string& name, const std::string& tab, const std::string& reachedBy) {
    for (size_t i = 0; i < mScreens.size(); ++i)
        if (mScreens[i].name == name && mScreens[i].tab == tab)
            return i;
    mScreens.push_back({name, tab, reachedBy, {}, {}});
    if (mScreens.size() == 1)
        std::swap(mScreens.front().faults, mEarlyFaults);
    return mScreens.size() - 1;
}

void Crawler::_checkTextKeys(UIElement* root) {
    if (mOptions.textKeyPrefix.empty())
        return;
    const std::function<void(UIElement*)> look = [&](UIElement* element) {
        if (element->isDeleted() || !element->isShown())
            return;
        if (const UIPText* text = element->findProp<UIPText>();
            text && text->getText().find(mOptions.textKeyPrefix) != std::string::npos) {
            String path;
            element->getPath(path, UIElement::getScreen());
            const std::string fault = "text shows its key: " + std::string(path.data()) + " '" +
                                      oneLine(text->getText()) + "'";
            if (mKeyTexts.insert(fault).second)
                _fault(fault);
        }
        for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
            look(child);
    };
    look(root);
}

void Crawler::_fault(std::string line) {
    mPending.push_back(std::move(line));
}

void Crawler::_attribute() {
    std::vector<std::string>& to = mScreens.empty() ? mEarlyFaults : mScreens[mCurrent].faults;
    std::move(mPending.begin(), mPending.end(), std::back_inserter(to));
    mPending.clear();
}

bool Crawler::_topTakesTouches() const {
    Page* top = page_manager::getTopPage();
    return top && top->takesTouches();
}

uint64_t Crawler::_settleSignature() const {
    Page* top = page_manager::getTopPage();
    const std::vector<Touchable> all =
        top ? touchables(top->getTouchRoots(), UIElement::getScreen()->getSize(), mOptions.closers)
            : std::vector<Touchable>{};
    if (all.empty())
        return kNothingToTouch;
    uint64_t h = mix(0, page_manager::getPopupsCount());
    h = mix(h, reinterpret_cast<uintptr_t>(top));
    for (const Touchable& t : all) {
        h = mix(h, hashOf(t.path));
        h = mix(h, uint64_t(int64_t(t.point.x)) << 32 | uint32_t(int32_t(t.point.y)));
        // Tenths of its alpha: a button fading in has not come yet.
        h = mix(h, uint64_t(t.element->getAlpha() * t.element->getFadeAlpha() * 10.0f));
    }
    return h;
}

std::vector<Touchable> Crawler::_ordered(std::vector<Touchable> all) const {
    if (mOptions.seed != 0)
        std::stable_sort(all.begin(), all.end(), [this](const Touchable& a, const Touchable& b) {
            return shuffled(mOptions.seed, a.path) < shuffled(mOptions.seed, b.path);
        });
    return all;
}

} // namespace ui_crawler
