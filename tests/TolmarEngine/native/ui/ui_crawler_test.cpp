// The robot player on a small page tree: a home page whose buttons open a
// popup with two tabs and a deeper popup, do nothing, or log a fault, one
// button lying wholly under another. Every element a player can tap is
// tapped once, each screen is recorded with the way it was reached, the way
// back is found, and faults are counted on the screen they came from.
#include "TolmarEngine/native/ui/ui_crawler.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <utility>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::map<std::string, int> gTaps;
ui_crawler::Crawler* gCrawler = nullptr;

// A page of buttons laid out in a row under a root as big as the screen.
class ButtonsPage : public Page {
public:
    bool init(const Params& params) override {
        if (!Page::init(params))
            return false;
        mRoot = UIElement::createChild(getName().c_str(), UIElement::getScreen(), 0, true);
        mRoot->setSize({1024, 768});
        build();
        return true;
    }
    void release() override {
        UIElement::destroyElement(mRoot);
        mRoot = nullptr;
        Page::release();
    }
    void onTouch(InputEvent& touch) override { mRoot->dispatchTouch(touch); }
    std::vector<UIElement*> getTouchRoots() override { return {mRoot}; }

protected:
    virtual void build() = 0;
    UIElement* button(const char* name, glm::vec2 at, std::function<void()> onClick, UIElement* parent = nullptr) {
        UIElement* element = UIElement::createChild(name, parent ? parent : mRoot, 1, true);
        element->setPos(at);
        element->setSize({80, 40});
        element->getProp<UIPButton>()->setClickCallback([name = std::string(name), onClick] {
            ++gTaps[name];
            if (onClick)
                onClick();
        });
        return element;
    }

    UIElement* mRoot = nullptr;
};

class HomePage : public ButtonsPage {
    void build() override {
        button("Open", {10, 10}, [] { page_manager::showPopup("menu"); });
        button("Nothing", {110, 10}, {});
        // A line at each level: all but the information are faults.
        button("Fault", {210, 10}, [] {
            gCrawler->onLogLine(LOG_LEVEL_INFO, "Fault button tapped\n");
            gCrawler->onLogLine(LOG_LEVEL_WARNING, "Fault button warns");
            gCrawler->onLogLine(LOG_LEVEL_ERROR, "Fault button fails\n");
            gCrawler->onLogLine(LOG_LEVEL_ASSERT, "!!!!!assertion fault in file home.cpp at line 1\n");
            gCrawler->onLogLine(LOG_LEVEL_INFO, "Additional info:\nthe fault button\n");
            gCrawler->onLogLine(LOG_LEVEL_INFO, "Additional info: of nothing checked");
        });
        // Wholly under "Cover": no player can tap it.
        button("Hidden", {310, 10}, {});
        button("Cover", {300, 0}, {})->setSize({100, 60});
    }
};

class MenuPopup : public ButtonsPage {
public:
    bool isPopup() const override { return true; }

private:
    void build() override {
        UIElement* first = UIElement::createChild("First", mRoot, 0, true);
        UIElement* second = UIElement::createChild("Second", mRoot, 0, true);
        for (int i = 0; i < 3; ++i) {
            button(("A" + std::to_string(i)).c_str(), {10.0f + 100.0f * float(i), 200}, {}, first);
            button(("B" + std::to_string(i)).c_str(), {10.0f + 100.0f * float(i), 200}, {}, second);
        }
        second->setVisible(false);
        button("Second tab", {10, 100}, [first, second] {
            first->setVisible(false);
            second->setVisible(true);
        });
        button("Deeper", {110, 100}, [] { page_manager::showPopup("deep"); });
        button("Close", {900, 10}, [this] { page_manager::closePopup(this); });
    }
};

class DeepPopup : public ButtonsPage {
public:
    bool isPopup() const override { return true; }

private:
    void build() override {
        button("Inner", {10, 300}, {});
        button("Close", {900, 10}, [this] { page_manager::closePopup(this); });
    }
};

// A popup whose one button keeps it open.
class TrapPopup : public ButtonsPage {
public:
    bool isPopup() const override { return true; }

private:
    void build() override { button("Stay", {10, 300}, {}); }
};

class TrapHomePage : public ButtonsPage {
    void build() override { button("Trap", {10, 10}, [] { page_manager::showPopup("trap"); }); }
};

// A popup a lesson holds for its first frames: its close does nothing
// until the lesson lets go by itself.
long gFrame = 0;
long gLessonEnds = 0;
class LessonPopup : public ButtonsPage {
public:
    bool isPopup() const override { return true; }
    bool isGuided() override { return gFrame < gLessonEnds; }

private:
    void build() override {
        button("Close", {900, 10}, [this] {
            if (!isGuided())
                page_manager::closePopup(this);
        });
    }
};

class LessonHomePage : public ButtonsPage {
    void build() override { button("Lesson", {10, 10}, [] { page_manager::showPopup("lesson"); }); }
};

// A home page a lesson holds until its step is tapped three times, which
// then shows what else it offers.
int gSteps = 0;
class GuidedHomePage : public ButtonsPage {
public:
    bool isGuided() override { return gSteps < 3; }

private:
    void build() override {
        UIElement* later = button("Later", {110, 10}, {});
        later->setVisible(false);
        button("Step", {10, 10}, [later] {
            if (++gSteps == 3)
                later->setVisible(true);
        });
    }
};

// A popup whose Confirm, before its card, closes it only once the card is
// picked, which changes nothing else a player can touch.
class ChoicePopup : public ButtonsPage {
public:
    bool isPopup() const override { return true; }

private:
    void build() override {
        button("Confirm", {10, 300}, [this] {
            if (mPicked)
                page_manager::closePopup(this);
        });
        button("Card", {110, 300}, [this] { mPicked = true; });
    }
    bool mPicked = false;
};

class ChoiceHomePage : public ButtonsPage {
    void build() override { button("Choose", {10, 10}, [] { page_manager::showPopup("choice"); }); }
};

// A home page whose lesson asks for its card to be dragged onto the field
// three times, its hand showing the way the first time only, and waits a
// while after each drop; a tap on the card, or the popup its other button
// opens, moves nothing on.
int gDrops = 0;
long gLessonWaitsUntil = 0;
class DragLessonPage : public ButtonsPage {
public:
    bool isGuided() override { return gDrops < 3 || gFrame < gLessonWaitsUntil; }
    std::optional<Drag> guidedDrag() override {
        return gDrops == 0 ? std::optional<Drag>(Drag{{50, 320}, {600, 320}}) : std::nullopt;
    }

private:
    void build() override {
        UIElement* card = button("Card", {10, 300}, {});
        card->getProp<UIPButton>()->setDraggable(true);
        card->setEventHandler([this](unsigned, unsigned code, uint64_t param) {
            if (code == UIPButton::Click)
                ++gTaps["Card"];
            if (code == UIPButton::DragPosition)
                mDragX = int(int64_t(param) >> 16);
            if (code == UIPButton::DragEnded && mDragX > 500 && gDrops < 3) {
                ++gDrops;
                gLessonWaitsUntil = gFrame + 600;
            }
            return false;
        });
        button("Info", {110, 10}, [] { page_manager::showPopup("deep"); });
    }
    int mDragX = 0;
};

// A lesson that leads from its home page to a battle page, whose close goes
// back home; the lesson ends only once the battle is won there.
bool gRoadWon = false;
class RoadHomePage : public ButtonsPage {
public:
    bool isGuided() override { return !gRoadWon; }

private:
    void build() override { button("Go", {10, 10}, [] { page_manager::gotoPage("road_battle"); }); }
};

class RoadBattlePage : public ButtonsPage {
public:
    bool isGuided() override { return !gRoadWon; }

private:
    void build() override {
        button("Win", {10, 300}, [] { gRoadWon = true; });
        button("Close", {900, 10}, [] { page_manager::gotoPage("road_home"); });
    }
};

// A lesson on the first screen asks for its step four times; its other way
// opens a popup, a lesson's battle, that lasts longer than a lesson is played
// without moving on and closes by itself.
int gLongSteps = 0;
constexpr long kBattleFrames = 1000;
class LongLessonHomePage : public ButtonsPage {
public:
    bool isGuided() override { return gLongSteps < 4; }

private:
    void build() override {
        UIElement* later = button("Later", {210, 10}, {});
        later->setVisible(false);
        button("Step", {10, 10}, [later] {
            if (++gLongSteps == 4)
                later->setVisible(true);
        });
        button("Battle", {110, 10}, [] { page_manager::showPopup("battle"); });
    }
};

class BattlePopup : public ButtonsPage {
public:
    bool isPopup() const override { return true; }
    bool isGuided() override { return true; }

private:
    void build() override {
        mEnds = gFrame + kBattleFrames;
        button("Fire", {10, 300}, {});
    }
    void update(float dt) override {
        ButtonsPage::update(dt);
        if (gFrame >= mEnds)
            page_manager::closePopup(this);
    }
    long mEnds = 0;
};

// An event's map, with no way back, in its lesson's form and, once the
// lesson let go, its own: a mission's briefing leads to a battle whose close
// brings the map back in its own form.
class EventHomePage : public ButtonsPage {
    void build() override { button("Event", {10, 10}, [] { page_manager::gotoPage("map_Lesson"); }); }
};

class EventMapPage : public ButtonsPage {
    void build() override { button("Cell", {10, 10}, [] { page_manager::showPopup("briefing"); }); }
};

class BriefingPopup : public ButtonsPage {
public:
    bool isPopup() const override { return true; }

private:
    void build() override {
        button("Attack", {10, 300}, [] { page_manager::gotoPage("event_battle"); });
        button("Close", {900, 10}, [this] { page_manager::closePopup(this); });
    }
};

class EventBattlePage : public ButtonsPage {
    void build() override { button("Close", {900, 10}, [] { page_manager::gotoPage("map"); }); }
};

// A battle won leads to the base, a page with no way back whose shop is a
// popup with goods to buy.
class WinHomePage : public ButtonsPage {
    void build() override { button("Fight", {10, 10}, [] { page_manager::gotoPage("win_battle"); }); }
};

class WinBattlePage : public ButtonsPage {
    void build() override { button("Win", {10, 300}, [] { page_manager::gotoPage("base"); }); }
};

class BasePageOfWin : public ButtonsPage {
    void build() override { button("Shop", {10, 10}, [] { page_manager::showPopup("deep"); }); }
};

// The campaign's quests, closed the first time, make a lesson move on to the
// map, which offers the same quests and no way back.
bool gQuestsLedOn = false;
class QuestsHomePage : public ButtonsPage {
    void build() override { button("Campaign", {10, 10}, [] { page_manager::gotoPage("quests_campaign"); }); }
};

class QuestsPagePage : public ButtonsPage {
    void build() override { button("Quests", {10, 10}, [] { page_manager::showPopup("quests"); }); }
};

class QuestsPopup : public ButtonsPage {
public:
    bool isPopup() const override { return true; }

private:
    void build() override {
        button("Close", {900, 10}, [this] {
            page_manager::closePopup(this);
            if (!std::exchange(gQuestsLedOn, true))
                page_manager::gotoPage("quests_map");
        });
    }
};

// A dialog the home page opens, and opens again over a popup its other
// button shows: the popup is first seen once the dialog closes.
class DialogHomePage : public ButtonsPage {
    void build() override {
        button("Ask", {10, 10}, [] { page_manager::showPopup("dialog"); });
        button("Fetch", {110, 10}, [] {
            page_manager::showPopup("deep");
            page_manager::showPopup("dialog");
        });
    }
};

PageCreatorOf<HomePage> gHome("home");
PageCreatorOf<QuestsHomePage> gQuestsHome("quests_home");
PageCreatorOf<QuestsPagePage> gQuestsCampaign("quests_campaign");
PageCreatorOf<QuestsPagePage> gQuestsMap("quests_map");
PageCreatorOf<QuestsPopup> gQuests("quests");
PageCreatorOf<LongLessonHomePage> gLongLessonHome("long_lesson_home");
PageCreatorOf<BattlePopup> gBattle("battle");
PageCreatorOf<EventHomePage> gEventHome("event_home");
PageCreatorOf<EventMapPage> gEventMapLesson("map_Lesson");
PageCreatorOf<EventMapPage> gEventMap("map");
PageCreatorOf<BriefingPopup> gBriefing("briefing");
PageCreatorOf<EventBattlePage> gEventBattle("event_battle");
PageCreatorOf<WinHomePage> gWinHome("win_home");
PageCreatorOf<WinBattlePage> gWinBattle("win_battle");
PageCreatorOf<BasePageOfWin> gBaseOfWin("base");
PageCreatorOf<DialogHomePage> gDialogHome("dialog_home");
PageCreatorOf<DeepPopup> gDialog("dialog");
PageCreatorOf<RoadHomePage> gRoadHome("road_home");
PageCreatorOf<RoadBattlePage> gRoadBattle("road_battle");
PageCreatorOf<DragLessonPage> gDragLesson("drag_lesson");
PageCreatorOf<GuidedHomePage> gGuidedHome("guided_home");
PageCreatorOf<ChoiceHomePage> gChoiceHome("choice_home");
PageCreatorOf<ChoicePopup> gChoice("choice");
PageCreatorOf<LessonHomePage> gLessonHome("lesson_home");
PageCreatorOf<LessonPopup> gLesson("lesson");
PageCreatorOf<TrapHomePage> gTrapHome("trap_home");
PageCreatorOf<TrapPopup> gTrap("trap");
PageCreatorOf<MenuPopup> gMenu("menu");
PageCreatorOf<DeepPopup> gDeep("deep");

class Crawl : public ui_test::UIFixture {
protected:
    void SetUp() override {
        drawableWidth = 1024;
        drawableHeight = 768;
        mode = mtl::Device::Mode::Record;
        UIFixture::SetUp();
        screen->setSize({1024, 768});
        app::state::begin(app::InitParams{});
        page_manager::init();
        gTaps.clear();
        page_manager::gotoPage("home");
        vary::update(0.1f);
    }
    void TearDown() override {
        gCrawler = nullptr;
        page_manager::shutdown();
        app::state::end();
        UIFixture::TearDown();
    }

    // Plays the crawl to its end, a frame a turn.
    void play(ui_crawler::Crawler& crawler) {
        gCrawler = &crawler;
        for (int frame = 0; frame < 5000; ++frame, ++gFrame) {
            const ui_crawler::Turn turn = crawler.next(true);
            if (turn.done)
                return;
            if (turn.touch) {
                using Phase = ui_crawler::Touch::Phase;
                const Phase phase = turn.touch->phase;
                const glm::vec2 previous = phase == Phase::Began ? turn.touch->point : mLastPoint;
                InputEvent touch = ui_test::touchAt(phase == Phase::Began ? 0 : phase == Phase::Moved ? 1 : 2,
                                                    turn.touch->point, previous);
                mLastPoint = turn.touch->point;
                event::send<event::Id::Touches>(&touch);
            }
            vary::update(0.1f);
        }
        ADD_FAILURE() << "the crawl did not end";
    }

    glm::vec2 mLastPoint{0.0f};

    static ui_crawler::Options options() {
        ui_crawler::Options o;
        o.closers = {"Close"};
        return o;
    }
};

TEST_F(Crawl, TapsEverythingAPlayerCanTapOnceAndComesBackByTheClose) {
    ui_crawler::Crawler crawler(options());
    play(crawler);
    for (const char* name : {"Open", "Nothing", "Fault", "Cover", "A0", "A1", "A2", "Second tab", "B0", "B1",
                             "B2", "Deeper", "Inner"})
        EXPECT_EQ(gTaps[name], 1) << name;
    EXPECT_EQ(gTaps["Hidden"], 0) << "no player can tap a button wholly under another";
    EXPECT_EQ(gTaps["Close"], 2) << "each popup is left by its close";
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);

    std::vector<std::string> seen;
    for (const ui_crawler::Screen& screen : crawler.screens())
        seen.push_back(screen.name + "/" + screen.tab + " by " + screen.reachedBy);
    EXPECT_THAT(seen, ElementsAre("home/ by the start", "menu/ by the start > home.Open",
                                  "menu/menu.Second tab by the start > home.Open > menu.Second tab",
                                  "deep/ by the start > home.Open > menu.Second tab > menu.Deeper"));
}

// A screen recorded once names the way it was first reached; a screen
// opened from it when it was reached another way names that other way.
TEST_F(Crawl, AScreenNamesTheTapsThatLedToItThroughAScreenSeenBefore) {
    page_manager::gotoPage("dialog_home");
    vary::update(0.1f);
    ui_crawler::Crawler crawler(options());
    play(crawler);
    std::vector<std::string> seen;
    for (const ui_crawler::Screen& screen : crawler.screens())
        seen.push_back(screen.name + " by " + screen.reachedBy);
    EXPECT_THAT(seen, ElementsAre("dialog_home by the start", "dialog by the start > dialog_home.Ask",
                                  "deep by the start > dialog_home.Fetch > dialog.Close"));
}

TEST_F(Crawl, ALineAtErrorOrWarningLevelOrAReportCountsOnTheScreenItWasLoggedOn) {
    ui_crawler::Crawler crawler(options());
    crawler.onLogLine(LOG_LEVEL_INFO, "Loading the game");
    crawler.onLogLine(LOG_LEVEL_ERROR, "Loading failed");
    play(crawler);
    ASSERT_FALSE(crawler.screens().empty());
    EXPECT_THAT(crawler.screens().front().faults,
                ElementsAre("Loading failed", "Fault button warns", "Fault button fails",
                            "!!!!!assertion fault in file home.cpp at line 1 Additional info: the fault button"));
    EXPECT_EQ(crawler.faults(), 4u);
    const std::vector<std::string> report = crawler.report();
    EXPECT_EQ(report.back(), "crawl: 4 screens, 4 faults");
    EXPECT_THAT(report, testing::Contains("crawl: screen 1: home, by the start, 4 faults"));
    EXPECT_THAT(report, testing::Contains("crawl: back on the first screen, every screen within reach explored"));
}

TEST_F(Crawl, ACrawlThatEndsBeforeItsTapsOrScreensAreSpentSaysWhyAndCountsAFault) {
    ui_crawler::Crawler cut(options());
    gCrawler = &cut;
    for (int frame = 0; frame < 40; ++frame) {
        cut.next(true);
        vary::update(0.1f);
    }
    cut.onRunEnded();
    EXPECT_EQ(cut.faults(), 1u);
    EXPECT_THAT(cut.report(), testing::Contains("crawl: the run ended before the crawl did, on home"));

    page_manager::gotoPage("trap_home");
    vary::update(0.1f);
    ui_crawler::Crawler trapped(options());
    play(trapped);
    EXPECT_EQ(trapped.faults(), 1u);
    EXPECT_THAT(trapped.report(),
                testing::Contains("crawl: stuck on trap, reached by the start > trap_home.Trap: no way back"));
}

TEST_F(Crawl, AScreenALessonHeldIsLeftOnceTheLessonLetsGo) {
    page_manager::gotoPage("lesson_home");
    vary::update(0.1f);
    // The lesson outlasts every round of the ways back it lets the crawler try.
    gLessonEnds = gFrame + 400;
    ui_crawler::Options shallow = options();
    shallow.depth = 0;
    ui_crawler::Crawler crawler(shallow);
    play(crawler);
    EXPECT_EQ(crawler.faults(), 0u) << crawler.report().end()[-2];
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(Crawl, ALessonOnTheFirstScreenIsPlayedAndWhatItThenOffersExplored) {
    gSteps = 0;
    page_manager::gotoPage("guided_home");
    vary::update(0.1f);
    ui_crawler::Crawler crawler(options());
    play(crawler);
    EXPECT_EQ(gTaps["Step"], 3);
    EXPECT_EQ(gTaps["Later"], 1);
    EXPECT_EQ(crawler.faults(), 0u);
    EXPECT_EQ(crawler.report().end()[-2], "crawl: back on the first screen, every screen within reach explored");
}

// The drag the hand showed is played again once the hand is gone, the
// popup a lesson's rounds opened twice is not opened round after round, and the
// lesson's waits are watched without spending the crawl's taps.
TEST_F(Crawl, ALessonsDragIsPlayedAndItsWaitsWatchedWithoutSpendingTheTaps) {
    gDrops = 0;
    page_manager::gotoPage("drag_lesson");
    vary::update(0.1f);
    ui_crawler::Options few = options();
    few.taps = 40;
    ui_crawler::Crawler crawler(few);
    play(crawler);
    EXPECT_EQ(gDrops, 3);
    EXPECT_LE(gTaps["Info"], 3) << "the popup is opened to explore it and by two rounds at most";
    EXPECT_EQ(crawler.faults(), 0u) << crawler.report().end()[-2];
    EXPECT_EQ(crawler.report().end()[-2], "crawl: back on the first screen, every screen within reach explored");
}

// Explored once and left by its close, the battle page is opened again by
// the lesson's round: there the lesson goes on, and the close comes last.
// A page a round opens once is left by its close first.
TEST_F(Crawl, APageALessonsRoundOpensIsPlayedBeforeItsCloseIsTapped) {
    gRoadWon = false;
    gTaps.clear();
    page_manager::gotoPage("road_home");
    vary::update(0.1f);
    ui_crawler::Options shallow = options();
    shallow.depth = 0;
    ui_crawler::Crawler crawler(shallow);
    play(crawler);
    EXPECT_TRUE(gRoadWon);
    EXPECT_EQ(crawler.faults(), 0u) << crawler.report().end()[-2];
    EXPECT_EQ(crawler.report().end()[-2], "crawl: back on the first screen, every screen within reach explored");
}

// The frames the crawl spends on the screens a lesson's ways open do not
// count against the lesson: it is played on until it lets go.
TEST_F(Crawl, ALessonIsPlayedOnAfterTheScreensItsWaysOpen) {
    gLongSteps = 0;
    gTaps.clear();
    page_manager::gotoPage("long_lesson_home");
    vary::update(0.1f);
    ui_crawler::Crawler crawler(options());
    play(crawler);
    EXPECT_GE(gTaps["Battle"], 2) << "the battle is fought twice at least";
    EXPECT_EQ(gLongSteps, 4);
    EXPECT_EQ(gTaps["Later"], 1);
    EXPECT_EQ(crawler.faults(), 0u) << crawler.report().end()[-2];
}

// The map back in its own form is the screen its lesson's form was, where
// the crawl goes on, rather than a screen deeper than the battle, whose
// briefing leads round and round to a briefing whose map is gone.
TEST_F(Crawl, APageInItsLessonsFormAndInItsOwnIsOneScreen) {
    gTaps.clear();
    page_manager::gotoPage("event_home");
    vary::update(0.1f);
    ui_crawler::Options lessons = options();
    lessons.lessonSuffix = "_Lesson";
    ui_crawler::Crawler crawler(lessons);
    play(crawler);
    EXPECT_EQ(crawler.faults(), 0u) << crawler.report().end()[-2];
    std::vector<std::string> names;
    for (const ui_crawler::Screen& screen : crawler.screens())
        names.push_back(screen.name);
    EXPECT_THAT(names, ElementsAre("event_home", "map_Lesson", "briefing", "event_battle", "map"));
    EXPECT_EQ(crawler.screens().back().reachedBy, "the start > event_home.Event");
    EXPECT_EQ(crawler.report().end()[-2],
              "crawl: on map, the screen it came from gone, its ways leading round to screens explored");
}

// Past the depth, a page that took the place of every screen before it and
// offers no way back is where the crawl starts anew, exploring what it opens.
TEST_F(Crawl, APageWithNoScreenLeftBeforeItIsACrawlsNewStart) {
    gTaps.clear();
    page_manager::gotoPage("win_home");
    vary::update(0.1f);
    ui_crawler::Options shallow = options();
    shallow.depth = 1;
    ui_crawler::Crawler crawler(shallow);
    play(crawler);
    EXPECT_EQ(gTaps["Inner"], 1) << "the shop is explored from the base";
    EXPECT_EQ(crawler.faults(), 0u) << crawler.report().end()[-2];
    EXPECT_EQ(crawler.report().end()[-2], "crawl: back on the first screen, every screen within reach explored");
}

// The quests opened from the map are a screen of their own there, not the
// quests the campaign page opened, whose page is gone.
TEST_F(Crawl, APopupOpenedOverAnotherScreenIsAScreenOfItsOwn) {
    gQuestsLedOn = false;
    page_manager::gotoPage("quests_home");
    vary::update(0.1f);
    ui_crawler::Crawler crawler(options());
    play(crawler);
    EXPECT_TRUE(gQuestsLedOn);
    EXPECT_EQ(crawler.faults(), 0u) << crawler.report().end()[-2];
    EXPECT_EQ(crawler.report().end()[-2],
              "crawl: on quests_map, the screen it came from gone, its ways leading round to screens explored");
}

TEST_F(Crawl, AChoiceAScreensConfirmationNeedsIsMadeOnTheWayBack) {
    page_manager::gotoPage("choice_home");
    vary::update(0.1f);
    // Past the depth the popup is only left, never explored.
    ui_crawler::Options shallow = options();
    shallow.depth = 0;
    ui_crawler::Crawler crawler(shallow);
    play(crawler);
    EXPECT_EQ(crawler.faults(), 0u) << crawler.report().end()[-2];
    EXPECT_EQ(gTaps["Confirm"], 2 * gTaps["Choose"]);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(Crawl, ADepthAndATapBudgetBoundTheCrawl) {
    ui_crawler::Options shallow = options();
    shallow.depth = 0;
    ui_crawler::Crawler crawler(shallow);
    play(crawler);
    EXPECT_EQ(gTaps["A0"], 0) << "a screen past the depth is seen, not explored";
    EXPECT_EQ(gTaps["Open"], 1) << "nor opened again from where it lies past the depth";
    EXPECT_EQ(crawler.screens().size(), 2u);

    gTaps.clear();
    ui_crawler::Options few = options();
    few.taps = 2;
    ui_crawler::Crawler brief(few);
    play(brief);
    EXPECT_EQ(brief.report().end()[-2], "crawl: stopped after 2 taps");
}

TEST_F(Crawl, ASeedShufflesEachScreensOrderTheSameWayEveryTime) {
    const auto orderOf = [](const std::vector<ui_crawler::Touchable>& all) {
        std::vector<std::string> labels;
        for (const ui_crawler::Touchable& t : all)
            labels.push_back(t.label);
        return labels;
    };
    const std::vector<UIElement*> roots = page_manager::getTopPage()->getTouchRoots();
    const std::vector<ui_crawler::Touchable> all = ui_crawler::touchables(roots, {1024, 768}, {"Close"});
    EXPECT_THAT(orderOf(all), ElementsAre("home.Open", "home.Nothing", "home.Fault", "home.Cover"));

    ui_crawler::Options seeded = options();
    seeded.seed = 11;
    ui_crawler::Crawler first(seeded);
    play(first);
    const std::vector<std::string> firstTaps = first.screens().front().taps;
    // The crawl ends where it started, on the home page.
    ui_crawler::Crawler again(seeded);
    play(again);
    EXPECT_EQ(again.screens().front().taps, firstTaps);
    EXPECT_NE(firstTaps, orderOf(all)) << "seed 11 orders the home page otherwise than its tree";
}

} // namespace
