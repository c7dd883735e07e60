// The summon event popup over an event loaded with its pictures: the
// checkpoint rows, the points shown against the main prize, the cells of
// collected checkpoints, collecting the main prize from its cell, the
// summon events 217 and 218, and events without checkpoints or with a main
// prize at 0 points.
#include "sources/Features/SummonEvent/UI/SummonEventPopup.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "tests/sources/Features/SummonEvent/Api/summon_event_script.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/wrapper_harness.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace summon_event_ui_test {
namespace {

using summon_event::api::SummonEvent;
using summon_event::ui::SummonEventPopup;
using summon_event_test::SummonEventScript;

constexpr int64_t kNow = 1000000;

// Records the reward popups the event opens.
class RecordingPopup : public PopupPage {
public:
    static int& opened() {
        static int count = 0;
        return count;
    }
    bool _validateCreationParam(Params&) override {
        ++opened();
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>> gRewardPopup{
    "RewardPopup"};

std::string paramOf(const UIElement* elem, const std::string& tag) {
    const UIPLocalizable* key = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    if (key)
        for (const UIPLocalizable::FormatParam& param : key->getParams())
            if (param.tag == tag)
                return param.value;
    return "";
}
float fill(const UIElement* bar) {
    const UIPBar* prop = bar ? bar->findProp<UIPBar>() : nullptr;
    return prop ? prop->getValue() : -1.0f;
}
size_t childrenNamed(const UIElement* elem, const char* name) {
    size_t count = 0;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += child->getName() == name;
    return count;
}
void tap(UIElement* elem) {
    ASSERT_NE(elem, nullptr);
    elem->sendEvent(elem, UIPButton::kType, UIPButton::Click, 0);
}

class SummonEventPopupTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        SummonEvent::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(26, "events_summon_event"));
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(startStage({"summon_event", "economy", "ui_library_extras", "summon"}));
        summon_event::ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        mScript = std::make_unique<SummonEventScript>(frames);
        RecordingPopup::opened() = 0;
    }
    void TearDown() override {
        stopStage();
        gameAPI::context::stop();
        mScript.reset();
        SummonEvent::registerFeature(false);
        PopupStageTest::TearDown();
    }
    // Checkpoints of 5 gold at these conditions, the first `collected` of
    // them taken.
    void load(std::initializer_list<uint32_t> conditions, uint32_t points, int collected = 0) {
        proto_vantor::SummonEvent message = SummonEventScript::running(3600);
        const proto_vantor::SummonEventCheckpoint first = message.checkpoints(0);
        message.clear_checkpoints();
        for (uint32_t condition : conditions) {
            proto_vantor::SummonEventCheckpoint* checkpoint = message.add_checkpoints();
            *checkpoint = first;
            checkpoint->set_condition(condition);
            checkpoint->mutable_reward()->set_is_collected(message.checkpoints_size() <= collected);
        }
        message.set_points(points);
        ASSERT_NO_FATAL_FAILURE(mScript->load(message));
    }
    SummonEventPopup* open() { return showFor<SummonEventPopup>(Page::Params(), 90); }
    static UIElement* body(SummonEventPopup* popup) {
        return popup->getRoot()->getChildByPath("Skin.Scroller._container.Body");
    }
    static UIElement* item(SummonEventPopup* popup, size_t index) {
        return popup->getItems().at(index)->getChild("Item");
    }

    std::unique_ptr<SummonEventScript> mScript;
};

TEST_F(SummonEventPopupTest, SevenCheckpointsFillARowOfSixAndOneAboveTheRules) {
    ASSERT_NO_FATAL_FAILURE(load({10, 20, 30, 40, 50, 60, 70}, 25));
    SummonEventPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getItems().size(), 7u);
    const UIElement* rewards = body(popup)->findChild("Rewards");
    ASSERT_NE(rewards, nullptr);
    std::vector<const UIElement*> rows;
    for (const UIElement* child = rewards->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "CheckpointsRow")
            rows.push_back(child);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0]->getPos().y, 147.0f);
    EXPECT_FLOAT_EQ(rows[1]->getPos().y, 422.0f);
    EXPECT_EQ(childrenNamed(rows[0], "Cell"), 6u);
    EXPECT_EQ(childrenNamed(rows[0], "Separator"), 5u);
    EXPECT_EQ(childrenNamed(rows[1], "Cell"), 1u);
    EXPECT_EQ(childrenNamed(rows[1], "Separator"), 0u);
    // The rules' header is moved down below the rows by 147 + 2 × 275 − 50
    // from where the rewards' header stands.
    std::vector<const UIElement*> headers;
    for (const UIElement* child = rewards->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "Header")
            headers.push_back(child);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_FLOAT_EQ(headers[1]->getPos().y - headers[0]->getPos().y, 647.0f);
    // Points 25: the third cell's bar is half full, the second's full.
    EXPECT_FLOAT_EQ(fill(popup->getItems()[1]->getChild("Bar")), 100.0f);
    EXPECT_NEAR(fill(popup->getItems()[2]->getChild("Bar")), 50.0f, 0.01f);
    EXPECT_FLOAT_EQ(fill(popup->getItems()[3]->getChild("Bar")), 0.0f);
}

TEST_F(SummonEventPopupTest, TheRulesShowTheConfigsPointsOfTheCommonRareAndEpicTiers) {
    ASSERT_NO_FATAL_FAILURE(load({10}, 0));
    SummonEventPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> points;
    for (const UIElement* child = body(popup)->findChild("Rewards")->getFirstChild(); child;
         child = child->getNext())
        if (child->getName() == "RuleItem")
            points.push_back(paramOf(child->findChild("Points"), "&value"));
    EXPECT_EQ(points, (std::vector<std::string>{"1", "5", "20"}));
}

TEST_F(SummonEventPopupTest, PointsPastTheMainPrizeShowItsConditionOverItself) {
    ASSERT_NO_FATAL_FAILURE(load({10, 20}, 100));
    SummonEventPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(paramOf(body(popup)->getChild("MainPrizeBanner")->findChild("Earned"), "&value"), "20/20");
    EXPECT_FLOAT_EQ(fill(body(popup)->getChild("MainPrizeBar")), 100.0f);
}

TEST_F(SummonEventPopupTest, ACheckpointCollectedEarlierShowsOnlyItsMarkerAtHalfAlpha) {
    ASSERT_NO_FATAL_FAILURE(load({10, 20, 30}, 25, 1));
    SummonEventPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const UIElement* collected = item(popup, 0);
    EXPECT_EQ(collected->getChild("Button"), nullptr);
    EXPECT_EQ(collected->getChild("Gradient"), nullptr);
    ASSERT_NE(collected->getChild("CompleteMarker"), nullptr);
    EXPECT_TRUE(collected->getChild("CompleteMarker")->isVisible());
    EXPECT_FLOAT_EQ(collected->getAlpha(), 0.5f);
    // Reached and waiting: a button, the gradient, the marker hidden.
    const UIElement* waiting = item(popup, 1);
    EXPECT_NE(waiting->getChild("Button"), nullptr);
    EXPECT_NE(waiting->getChild("Gradient"), nullptr);
    EXPECT_FALSE(waiting->getChild("CompleteMarker")->isVisible());
    EXPECT_EQ(item(popup, 2)->getChild("CompleteMarker"), nullptr);
}

TEST_F(SummonEventPopupTest, CollectingTheMainPrizeFromItsCellClosesItsPanel) {
    ASSERT_NO_FATAL_FAILURE(load({10, 20}, 30));
    SummonEventPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(item(popup, 1)->getChild("Button")));
    EXPECT_FALSE(SummonEvent::get()->canCollectReward(1));
    EXPECT_TRUE(SummonEvent::get()->getCheckpointReward(1).isCollected());
    EXPECT_EQ(RecordingPopup::opened(), 1);
    EXPECT_TRUE(item(popup, 1)->getChild("CompleteMarker")->isVisible());
    UIElement* panel = body(popup)->getChildByPath("MainPrizeBar.IconPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getChild("Marker"), nullptr);
    // The panel's button does nothing any more.
    ASSERT_NO_FATAL_FAILURE(tap(panel));
    EXPECT_EQ(RecordingPopup::opened(), 1);
}

TEST_F(SummonEventPopupTest, ASummonCollectsTheMainPrizeSilentlyAndItsEndShowsIt) {
    ASSERT_NO_FATAL_FAILURE(load({10, 20}, 30));
    SummonEventPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    event::sendEvent(SummonEventPopup::kSummonStartingEvent);
    EXPECT_TRUE(SummonEvent::get()->getCheckpointReward(1).isCollected());
    EXPECT_EQ(RecordingPopup::opened(), 0);
    EXPECT_FALSE(item(popup, 1)->getChild("CompleteMarker")->isVisible());
    event::sendEvent(SummonEventPopup::kSummonStartedEvent);
    EXPECT_TRUE(item(popup, 1)->getChild("CompleteMarker")->isVisible());
    EXPECT_FALSE(item(popup, 1)->getChild("Button")->isVisible());
    EXPECT_EQ(RecordingPopup::opened(), 0);
}

TEST_F(SummonEventPopupTest, EventsWithoutCheckpointsOrWithAMainPrizeAtZeroOpen) {
    ASSERT_NO_FATAL_FAILURE(mScript->end());
    SummonEventPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getItems().empty());
    EXPECT_EQ(body(popup)->getChildByPath("MainPrizeBar.IconPanel")->getFirstChild(), nullptr);
    popup->closeImmediately();
    run(2);

    ASSERT_NO_FATAL_FAILURE(load({0}, 0));
    popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getItems().size(), 1u);
    EXPECT_FLOAT_EQ(fill(body(popup)->getChild("MainPrizeBar")), 0.0f);
}

} // namespace
} // namespace summon_event_ui_test
