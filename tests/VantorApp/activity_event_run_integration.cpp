// The activity event as `vantor` shows it, through the real host and game
// root, against the loopback fixture server with the running event of
// "ae_run": on the mode map the player opens the events chooser (as the
// map's events building does) and taps the event's card; the event's main
// popup opens on its rewards tab with the reward road's columns, and once its
// entrance has let go of the input its rating tab lists the standings the
// server answers. Every fifth frame is saved as a PNG.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>

namespace activity_event_run {

using run_screens::currentPageNamed;
using run_stages::kSecond;

constexpr int64_t kNow = 1700000000;

enum class Stage { ToModeMap, ToChooser, ToRewards, ToRating, Done };

struct RunRecord : run_stages::Progress<Stage> {
    bool tappedCard = false;
    int tab = -1;
    size_t roadColumns = 0;
    bool tappedRating = false;
    int ratingTab = -1;
    size_t ratingRows = 0;
    std::string lastScreen;
};
RunRecord gRun;

size_t childrenOf(const UIElement* root, const char* path) {
    const UIElement* parent = root ? root->getChildByPath(path) : nullptr;
    size_t count = 0;
    for (const UIElement* child = parent ? parent->getFirstChild() : nullptr; child; child = child->getNext())
        ++count;
    return count;
}

void watchFrame(float) {
    if (!run_stages::ownerFrame(gRun))
        return;
    BasePage* top = run_screens::topPopup();
    switch (gRun.stage) {
    case Stage::ToModeMap:
        if (currentPageNamed("ModeMapPage") && gRun.framesInStage > kSecond) {
            PopupPage::show("ChooseEventPopup", nullptr);
            gRun.moveTo(Stage::ToChooser);
        }
        break;
    case Stage::ToChooser:
        if (gRun.framesInStage == kSecond) {
            if (top && top->getName() == "ChooseEventPopup")
                if (UIElement* card = top->getRoot()->getChildByPath("Screen.Scroller._container.0.Button")) {
                    test_support::tapOnScreen(card);
                    gRun.tappedCard = true;
                }
            gRun.moveTo(Stage::ToRewards);
        }
        break;
    case Stage::ToRewards:
        if (top && top->getName() == "ActivityEventMainPopup" && gRun.framesInStage > 3 * kSecond) {
            if (const auto* popup = dynamic_cast<const activity_event::ui::ActivityEventMainPopup*>(top))
                gRun.tab = int(popup->getTabType());
            gRun.roadColumns = childrenOf(top->getRoot(), "Screen.Content.Layer_1.Scroller._container");
            if (UIElement* tabs = top->getRoot()->getChildByPath("Screen.Header.EventTabs"))
                if (UIElement* rating = tabs->getFirstChild() ? tabs->getFirstChild()->getNext() : nullptr)
                    if ((rating = rating->getNext()) && (rating = rating->getNext())) {
                        test_support::tapOnScreen(rating);
                        gRun.tappedRating = true;
                    }
            gRun.moveTo(Stage::ToRating);
        }
        break;
    case Stage::ToRating:
        // The standings come in the background, behind the visit's actions.
        if (top) {
            if (const auto* popup = dynamic_cast<const activity_event::ui::ActivityEventMainPopup*>(top))
                gRun.ratingTab = int(popup->getTabType());
            gRun.ratingRows =
                childrenOf(top->getRoot(), "Screen.Content.Layer_1.Container.Scroller._container");
            if ((gRun.ratingRows > 0 && gRun.framesInStage > kSecond) || gRun.framesInStage > 10 * kSecond) {
                gRun.finish(Stage::Done);
            }
        }
        break;
    case Stage::Done:
        break;
    }
}

using ActivityEventRun = game_run::WatchedRun<watchFrame, gRun>;

TEST_F(ActivityEventRun, TheEventsChooserOpensTheEventOnItsRewardsRoadAndItsRatingListsTheStandings) {
    ASSERT_TRUE(enterOwner("ae_run.textproto", kNow));
    proto_vantor::activity_event::GetActivityEventRatingResponse standings;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "player { place: 2 points: 250 } "
        "players { profile { name: \"Anna\" } place: 1 points: 900 } "
        "players { profile { name: \"Sailor\" } place: 2 points: 250 } "
        "players { profile { name: \"Boris\" } place: 3 points: 10 }",
        &standings));
    ASSERT_TRUE(server.script({{"path", "/proto_gs_api/activity_event/get_rating"},
                               {"result_b64", test_support::encodeBase64(standings.SerializeAsString())}}));
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Done)
        << "stopped at stage " << int(gRun.stage) << ", on screen: " << gRun.lastScreen;
    EXPECT_TRUE(gRun.tappedCard);
    EXPECT_EQ(gRun.tab, int(activity_event::ui::ActivityEventMainPopup::TabType::Rewards));
    EXPECT_GT(gRun.roadColumns, 0u);
    EXPECT_TRUE(gRun.tappedRating);
    EXPECT_EQ(gRun.ratingTab, int(activity_event::ui::ActivityEventMainPopup::TabType::Rating));
    EXPECT_EQ(gRun.ratingRows, 3u) << recordsOf("/proto_gs_api/activity_event/get_rating").size()
                                   << " standings requests";

    expectLastFramePng();
}

} // namespace activity_event_run
