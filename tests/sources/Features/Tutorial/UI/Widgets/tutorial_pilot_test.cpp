// The tutorial pilot on the real layer over a real page: it taps a helper
// that takes taps and the step moves on, taps the target under a hand and the
// page's button runs, drags along a drag hand so the page sees the whole way,
// fails a step that stands still with a dump, and its record, read back by
// the headless host's scenario reader, plays the same run again.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/host/scenario.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Tutorial/UI/Widgets/tutorial_widgets_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/popup_frame.h"
#include "tests/support/game/tutorial_pilot.h"
#include "tests/support/game/ui_dump.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tutorial_widgets_test {
namespace {

using tutorial_logic::api::TutorialLogic;
namespace scripts = tutorial_logic::ui::scripts;

struct SeenTouch {
    uint32_t kind;
    glm::vec2 at;
    bool operator==(const SeenTouch&) const = default;
};

void PrintTo(const SeenTouch& touch, std::ostream* out) {
    *out << touch.kind << "@(" << touch.at.x << ", " << touch.at.y << ")";
}

// The same touches within a thousandth of a point, as the record writes them.
::testing::AssertionResult sameTouches(const std::vector<SeenTouch>& seen,
                                       const std::vector<SeenTouch>& expected) {
    const bool same =
        seen.size() == expected.size() &&
        std::equal(seen.begin(), seen.end(), expected.begin(), [](const auto& a, const auto& b) {
            return a.kind == b.kind && glm::distance(a.at, b.at) < 0.01f;
        });
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(seen) << "\n  instead of " << ::testing::PrintToString(expected);
}

// A page with one button, which keeps every touch that reaches its elements.
class PilotPage : public BasePage {
public:
    int _getAtlasesSet() override { return 0; }
    gameAPI::context::Mode getContextMode() override { return gameAPI::context::Mode::Owner; }
    UIElement* _createRootElem(const Params&) override {
        UIElement* root = ui_tools::createElem("PilotPage", 0, nullptr, UIElement::Align::TopLeft,
                                               UIElement::Anchor::TopLeft);
        UIElement* go =
            ui_tools::createElem("Go", 1, root, UIElement::Align::Center, UIElement::Anchor::Center);
        go->setSize({120.0f, 60.0f});
        go->setPos({-250.0f, 100.0f}, true);
        go->getProp<UIPButton>()->setClickCallback([this] {
            ++goClicks;
            if (onGo)
                onGo();
        });
        return root;
    }
    bool _processInputEvent(InputEvent& touch) override {
        seen.push_back({touch.kind, touch.changed.positions[0]});
        return BasePage::_processInputEvent(touch);
    }

    int goClicks = 0;
    std::function<void()> onGo;
    std::vector<SeenTouch> seen;
};

PageCreatorWithPacks<PilotPage> gPilotPageCreator{"PilotPage"};

// A popup that a tap anywhere closes.
class TapAnywherePopup : public PopupPage {
public:
    void _onShow() override {
        PopupPage::_onShow();
        _createScreenBtn(true, nullptr);
    }
};

PopupCreator<TapAnywherePopup> gKeptPopupCreator{"KeptPopup"};
// The tutorial's variant opens while the layer exists.
PopupCreator<TapAnywherePopup> gDismissedPopupCreator{"DismissedPopup_Tutorial"};

// Each moment of the second battle's lesson runs the test's own show.
class Moments : public scripts::Performer {
public:
    bool perform(const scripts::Operation& operation) override {
        const auto show = shows.find(operation.target);
        if (show != shows.end())
            show->second();
        return true;
    }
    std::map<std::string, std::function<void()>> shows;
};

// On a tablet's screen, so the speaker's bubble is on it.
class TutorialPilot : public game_test::PopupFrameTest<TutorialWidgets> {
protected:
    void SetUp() override {
        PopupFrameTest::SetUp();
        std::vector<scripts::Row> rows;
        for (uint32_t local = 1; local < 20; ++local) {
            scripts::Operation moment;
            moment.kind = scripts::OpKind::Action;
            moment.target = std::to_string(local);
            rows.push_back({1, std::nullopt, local, {moment}});
        }
        scripts::setRows(std::move(rows));
        scripts::setPerformer(&moments);
        ASSERT_NO_FATAL_FAILURE(openPage());
    }
    void TearDown() override {
        scripts::setPerformer(nullptr);
        scripts::setRows({});
        PopupFrameTest::TearDown();
    }

    static TutorialLogic& tutorial() { return *TutorialLogic::get(); }

    // A new page, in place of the one before.
    void openPage() {
        const Page* before = page_manager::getCurrentPage();
        page_manager::gotoPage("PilotPage");
        for (int i = 0; i < 30 && page_manager::getCurrentPage() == before; ++i)
            frame();
        page = dynamic_cast<PilotPage*>(page_manager::getCurrentPage());
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page, before);
        run(30);
    }

    // The lesson at (1, 4): the helper asks for a tap that leads to (1, 5).
    void startAtTheHelper() {
        tutorial().setLocalStep(4);
        step([] {
            lib::showHelper("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 0, {1, 5}, lib::BoyAlign::Left, true);
        });
    }
    // The hand over the page's button (or moved off it by `offset`), raised
    // and taking input while the page blocks the rest, below a helper that
    // takes no taps.
    void pointAtGo(const glm::vec2& offset = {0.0f, 0.0f}) {
        UIElement* go = page->getRoot()->getChild("Go");
        lib::showText("IDS_TUTORIAL_FIRST_BATTLE_HELPER_2", 1, lib::BoyAlign::Right, false);
        lib::highlight(go, true);
        lib::allowInput(page, go);
        lib::addHand(go, offset, 1, true, -1);
    }

    // Pilot frames, each before a frame of the game, until `done` holds;
    // false when `limit` frames were not enough.
    bool fly(tutorial_pilot::Pilot& pilot, const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            pilot.frame(frames.step());
            frame();
        }
        return done();
    }

    glm::vec2 goCentre() const { return page->getRoot()->getChild("Go")->getAbsCenter(); }

    Moments moments;
    PilotPage* page = nullptr;
};

TEST_F(TutorialPilot, TapsAHelperThatTakesTapsOnceItSettledAndTheStepMovesOn) {
    bool fifthRan = false;
    moments.shows["5"] = [&] { fifthRan = true; };
    startAtTheHelper();
    tutorial_pilot::Pilot pilot;
    ASSERT_TRUE(fly(pilot, [] { return tutorial().getLocalStep() == 5; }))
        << pilot.scenario(0, 1) << ui_test::dump(lib::testing::root());
    EXPECT_TRUE(fifthRan);
    ASSERT_EQ(pilot.touches().size(), 2u);
    // The bubble slides in until 0.6 s; the pilot reads it for half a second more.
    EXPECT_GE(pilot.touches()[0].frame, 36 + 30 - 2);
    EXPECT_EQ(pilot.touches()[0].kind, 0u);
    EXPECT_EQ(pilot.touches()[1].kind, 2u);
    EXPECT_EQ(pilot.touches()[0].at, pilot.touches()[1].at);
    // The layer took the tap: the page's elements saw none of it.
    EXPECT_TRUE(page->seen.empty());
    EXPECT_EQ(page->goClicks, 0);
}

// A hand moved off its button still has the tap go to the button.
TEST_F(TutorialPilot, TapsTheCentreOfTheHandsTargetAndThePagesButtonRuns) {
    for (const glm::vec2 offset : {glm::vec2(0.0f, 0.0f), glm::vec2(150.0f, -60.0f)}) {
        SCOPED_TRACE(offset.x);
        ASSERT_NO_FATAL_FAILURE(openPage());
        tutorial().setLocalStep(5);
        step([&] { pointAtGo(offset); });
        tutorial_pilot::Pilot pilot;
        ASSERT_TRUE(fly(pilot, [&] { return page->goClicks > 0; })) << pilot.failure();
        run(60);
        EXPECT_EQ(page->goClicks, 1) << "one tap for as long as the hand stays";
        const std::vector<SeenTouch> tap{{0, goCentre()}, {2, goCentre()}};
        EXPECT_EQ(page->seen, tap);
    }
}

TEST_F(TutorialPilot, DragsAlongADragHandOverTwelveFramesAndThePageSeesTheWholeWay) {
    const glm::vec2 from{200.0f, 500.0f};
    const glm::vec2 to{800.0f, 260.0f};
    tutorial().setLocalStep(6);
    step([&] { lib::addDragHand(from, to, false); });
    tutorial_pilot::Pilot pilot;
    ASSERT_TRUE(fly(pilot, [&] { return !page->seen.empty() && page->seen.back().kind == 2; }))
        << pilot.failure();
    ASSERT_EQ(page->seen.size(), 14u);
    EXPECT_EQ(page->seen.front(), (SeenTouch{0, from}));
    EXPECT_EQ(page->seen.back(), (SeenTouch{2, to}));
    for (size_t i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page->seen[i].kind, 1u);
        const glm::vec2 expected = from + (to - from) * (float(i) / 12.0f);
        EXPECT_NEAR(page->seen[i].at.x, expected.x, 0.01f);
        EXPECT_NEAR(page->seen[i].at.y, expected.y, 0.01f);
    }
    // One move a frame from the press to the lift.
    const std::vector<tutorial_pilot::Touch>& sent = pilot.touches();
    EXPECT_EQ(sent.back().frame - sent.front().frame, 12);
}

// A hand the page shows of its own, beside the layer, points into its
// button; only a pilot told to follow such hands taps where it points.
TEST_F(TutorialPilot, FollowsAPagesOwnHandOnlyWhenToldTo) {
    const glm::vec2 point = goCentre() + glm::vec2(20.0f, 10.0f);
    page->getRoot()->addChild(lib::createHand(point, 2, 20, true));
    tutorial_pilot::Pilot looking;
    EXPECT_FALSE(fly(
        looking, [&] { return page->goClicks > 0; }, 120));
    EXPECT_TRUE(looking.touches().empty());

    tutorial_pilot::Pilot following(tutorial_pilot::Options{.followsPageHands = true});
    ASSERT_TRUE(fly(following, [&] { return page->goClicks > 0; })) << following.failure();
    const std::vector<SeenTouch> tap{{0, point}, {2, point}};
    EXPECT_EQ(page->seen, tap);
}

TEST_F(TutorialPilot, DismissesOnlyThePopupsOfItsAllowListEvenAsTheirVariants) {
    tutorial_pilot::Options options;
    options.dismissals = {{"DismissedPopup", ""}};
    tutorial_pilot::Pilot pilot(options);
    ASSERT_TRUE(PopupPage::show("KeptPopup", nullptr));
    EXPECT_FALSE(fly(
        pilot, [] { return page_manager::getPopupsCount() == 0; }, 300));
    EXPECT_TRUE(pilot.touches().empty());

    page_manager::closePopups(true, true);
    run(2);
    ASSERT_TRUE(PopupPage::show("DismissedPopup", nullptr));
    run(2);
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    ASSERT_EQ(page_manager::getPopup(0, true)->getName(), "DismissedPopup_Tutorial");
    ASSERT_TRUE(fly(pilot, [] { return page_manager::getPopupsCount() == 0; })) << pilot.failure();
    ASSERT_EQ(pilot.touches().size(), 2u);
    EXPECT_EQ(pilot.touches()[0].at, UIElement::getScreen()->getSize() * 0.5f);
}

TEST_F(TutorialPilot, AStepThatStandsStillFailsWithTheStepThePagesAndTheLayer) {
    tutorial().setLocalStep(5);
    step([] { lib::showText("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 0, lib::BoyAlign::Left, true); });
    tutorial_pilot::Pilot pilot;
    // Virtual time only: nothing on the screen moves while the pilot waits.
    for (int second = 0; second < 119; ++second)
        pilot.frame(1.0f);
    EXPECT_FALSE(pilot.failed());
    pilot.frame(1.0f);
    ASSERT_TRUE(pilot.failed());
    const std::string& dump = pilot.failure();
    EXPECT_NE(dump.find("step (1, 5) SecondBattle / "), std::string::npos) << dump;
    EXPECT_NE(dump.find("did not move on for 120 s"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Pages: PilotPage"), std::string::npos) << dump;
    EXPECT_NE(dump.find("TutorialLayer._content.Helper "), std::string::npos) << dump;
    EXPECT_TRUE(pilot.touches().empty());
}

TEST_F(TutorialPilot, ItsRecordReadByTheHostsScenarioReaderPlaysTheSameRunAgain) {
    // Helper, then a hand on the button, whose tap shows a drag hand.
    moments.shows["5"] = [&] { pointAtGo(); };
    const glm::vec2 from{300.0f, 300.0f};
    const glm::vec2 to{700.0f, 600.0f};
    page->onGo = [&] { tutorial_logic::ui::steps::step({1, 6}); };
    moments.shows["6"] = [&] { lib::addDragHand(from, to, true); };
    startAtTheHelper();
    tutorial_pilot::Pilot pilot;
    ASSERT_TRUE(fly(
        pilot, [&] { return page->seen.size() >= 16; }, 1200))
        << pilot.failure();
    const long flown = pilot.frames();
    const std::vector<SeenTouch> played = page->seen;
    ASSERT_EQ(tutorial().getLocalStep(), 6u);
    ASSERT_EQ(page->goClicks, 1);

    const double unitsPerPoint = tutorial_pilot::unitsPerViewPoint();
    const std::string record = pilot.scenario(0, unitsPerPoint);
    std::string error;
    const auto scenario = host::parseScenario(record, frames.step(), error);
    ASSERT_TRUE(scenario) << error << "\n" << record;
    ASSERT_EQ(scenario->commands.size(), pilot.touches().size());

    lib::clearAll();
    ASSERT_NO_FATAL_FAILURE(openPage());
    page->onGo = [&] { tutorial_logic::ui::steps::step({1, 6}); };
    startAtTheHelper();
    const std::map<kit::TouchPhase, uint32_t> kinds{
        {kit::TouchPhase::Began, 0}, {kit::TouchPhase::Moved, 1}, {kit::TouchPhase::Ended, 2}};
    size_t next = 0;
    for (long frameNumber = 0; frameNumber < flown; ++frameNumber) {
        for (; next < scenario->commands.size() && scenario->commands[next].frame <= frameNumber; ++next) {
            const host::ScenarioCommand& command = scenario->commands[next];
            const kit::Point at = command.points.front();
            test_support::touchAt(glm::vec2(float(at.x * unitsPerPoint), float(at.y * unitsPerPoint)),
                                  kinds.at(command.phase));
        }
        frame();
    }
    EXPECT_EQ(tutorial().getLocalStep(), 6u);
    EXPECT_EQ(page->goClicks, 1);
    EXPECT_TRUE(sameTouches(page->seen, played));
}

} // namespace
} // namespace tutorial_widgets_test
