// The main popup's rating tab over the in-process transport: the empty list,
// the own row of a player outside the list, pinning the own row as the list
// scrolls, the Get button's one place and its tap, a row's avatar, and an
// answer after a silent close.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace activity_event_ui_test {
namespace {

namespace messages = proto_vantor::activity_event;
using Tab = ActivityEventMainPopup::TabType;

constexpr const char* kContainer = "Screen.Content.Layer_1.Container";
constexpr const char* kScroller = "Screen.Content.Layer_1.Container.Scroller";
constexpr float kRowHeight = 90.0f;

class RatingTabTest : public ActivityEventUITest {
protected:
    // The popup on its rating tab, the standings request answered with `text`.
    ActivityEventMainPopup* openRating(const std::string& text) {
        ActivityEventMainPopup* popup = openMain();
        if (!popup)
            return nullptr;
        test_support::tap(tabButton(popup, "IDS_ACTIVITY_EVENT_MAIN_TAB_RATING"));
        run(5);
        EXPECT_EQ(popup->getTabType(), Tab::Rating);
        const GSProtocol::RequestHandle request = startedBehindActions(kRatingPath);
        EXPECT_NE(request, GS_HANDLE_INVALID);
        messages::GetActivityEventRatingResponse answer;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &answer));
        this->answer(request, answer);
        run(5);
        return popup;
    }
    // "players { ... }" of `count` named players from place 1.
    static std::string players(uint32_t count) {
        std::string text;
        for (uint32_t place = 1; place <= count; ++place)
            text += "players { profile { name: \"P" + std::to_string(place) +
                    "\" } place: " + std::to_string(place) + " points: " + std::to_string(1000 - place) +
                    " } ";
        return text;
    }
    static UIPDynamicScroller* list(const ActivityEventMainPopup* popup) {
        const UIElement* scroller = find(popup, kScroller);
        return scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    }
    static UIElement* listed(const ActivityEventMainPopup* popup, const char* path) {
        const UIPDynamicScroller* rows = list(popup);
        return rows ? rows->getContainer()->getChildByPath(path) : nullptr;
    }
    // The rows in view, top first.
    static std::vector<std::string> rows(const ActivityEventMainPopup* popup) {
        const UIPDynamicScroller* rows = list(popup);
        return rows ? childNames(rows->getContainer()) : std::vector<std::string>{};
    }
    // How far the view lies below the first row of the standings.
    static float viewTop(const ActivityEventMainPopup* popup) {
        const UIPDynamicScroller* rows = list(popup);
        const UIElement* first = rows ? rows->findItem(rows->getFirstIndex()) : nullptr;
        return first ? float(rows->getFirstIndex()) * kRowHeight - first->getPos().y : -1.0f;
    }

};

TEST_F(RatingTabTest, AnEmptyListShowsItsTextAlone) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openRating("player { place: 0 points: 250 }");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(childNames(find(popup, kContainer)), std::vector<std::string>{"Text"});
    EXPECT_EQ(key(find(popup, "Screen.Content.Layer_1.Container.Text")),
              "IDS_ACTIVITY_EVENT_MAIN_RATINGS_EMPTY_LIST");
}

TEST_F(RatingTabTest, APlayerOutsideTheListGetsALastRowOfHisOwn) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openRating("player { place: 7 points: 250 } " + players(1));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(rows(popup), (std::vector<std::string>{"1", "7"}));
    const UIElement* own = listed(popup, "7");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(textColor(own->getChildByPath("Item.Text")), 0xFFFFE950u);
    EXPECT_EQ(text(own->getChildByPath("Item.Text")), "7");
    EXPECT_EQ(find(popup, "Screen.Content.Layer_1.Container.Pin"), nullptr) << "the short list pins nothing";
}

// The own row is centred in the list at its final size: nothing pinned, the
// row's middle at the list's middle.
TEST_F(RatingTabTest, TheOwnRowOpensInTheMiddleOfTheList) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openRating("player { place: 40 points: 250 } " + players(80));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(popup, "Screen.Content.Layer_1.Container.Pin"), nullptr);
    const UIElement* scroller = find(popup, kScroller);
    const UIElement* own = listed(popup, "40");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->getChild("Item")->isVisible());
    EXPECT_EQ(scroller->getSize().y, find(popup, kContainer)->getSize().y);
    EXPECT_NEAR(own->getAbsPos().y + kRowHeight * 0.5f, scroller->getAbsPos().y + scroller->getSize().y * 0.5f,
                0.5f);
}

TEST_F(RatingTabTest, TheOwnRowPinsAboveTheListAndBackShiftingTheOffsetByItsHeightAndTen) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openRating("player { place: 1 points: 999 } " + players(30));
    ASSERT_NE(popup, nullptr);
    UIPDynamicScroller* scroller = list(popup);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(find(popup, "Screen.Content.Layer_1.Container.Pin"), nullptr) << "the first row is in sight";
    EXPECT_EQ(viewTop(popup), 0.0f);
    // The tab answers the list's own report of each step.
    scroller->scrollForced({0.0f, 500.0f});
    ASSERT_NE(find(popup, "Screen.Content.Layer_1.Container.Pin"), nullptr);
    EXPECT_FLOAT_EQ(viewTop(popup), 600.0f);
    EXPECT_EQ(text(find(popup, "Screen.Content.Layer_1.Container.Pin.Item.Text")), "1");
    run(2);
    scroller->scrollForced({0.0f, -600.0f});
    EXPECT_EQ(find(popup, "Screen.Content.Layer_1.Container.Pin"), nullptr);
    EXPECT_FLOAT_EQ(viewTop(popup), 0.0f);
    EXPECT_TRUE(listed(popup, "1.Item")->isVisible());
}

TEST_F(RatingTabTest, GetStandsOnTheOwnRowAfterTheEndUntilCollected) {
    struct Case {
        const char* name;
        bool ended;
        bool collect;
    };
    for (const Case& c :
         {Case{"running", false, false}, Case{"ended", true, false}, Case{"collected", true, true}}) {
        SCOPED_TRACE(c.name);
        ActivityEvent* event = enter([&](messages::ActivityEvent& message) {
            if (c.ended)
                message.set_end_timestamp(static_cast<uint32_t>(kNow - 60));
        });
        ASSERT_NE(event, nullptr);
        ActivityEventMainPopup* popup = openRating("player { place: 2 points: 250 } " + players(3));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(list(popup), nullptr);
        if (c.collect) {
            UIElement* get = listed(popup, "2.Item.Button");
            ASSERT_NE(get, nullptr);
            get->sendEvent(get, UIPButton::kType, UIPButton::Click, 0);
            run(5);
            EXPECT_TRUE(event->getRatings().isRewardCollected());
        }
        for (const char* place : {"1", "2", "3"})
            EXPECT_EQ(listed(popup, (std::string(place) + ".Item.Button").c_str()) != nullptr,
                      c.ended && !c.collect && std::string(place) == "2")
                << place;
        popup->closeImmediately();
        run(2);
        game_test::takePendingBatch();
    }
}

TEST_F(RatingTabTest, ATapOnGetCollectsTheRatingRewardAndTheRowShowsItTaken) {
    ActivityEvent* event =
        enter([](messages::ActivityEvent& message) { message.set_end_timestamp(uint32_t(kNow - 60)); });
    ASSERT_NE(event, nullptr);
    ActivityEventMainPopup* popup = openRating("player { place: 2 points: 250 } " + players(3));
    ASSERT_NE(popup, nullptr);
    UIElement* get = listed(popup, "2.Item.Button");
    ASSERT_NE(get, nullptr);
    test_support::tap(get);
    run(5);
    EXPECT_TRUE(event->getRatings().isRewardCollected());
    ASSERT_FALSE(RecordingPopup::opened().empty());
    EXPECT_EQ(RecordingPopup::opened().back().name, "RewardPopup");
    EXPECT_TRUE(RecordingPopup::opened().back().params.holds<gameAPI::Reward>());
    EXPECT_EQ(listed(popup, "2.Item.Button"), nullptr);
}

TEST_F(RatingTabTest, ARowsAvatarShowsThePlayersLevelAndOpensHisInfo) {
    ASSERT_NE(enter(), nullptr);
    player_info::ui::registerPopups();
    ActivityEventMainPopup* popup =
        openRating("player { place: 2 points: 250 } "
                   "players { profile { account_id: \"ae-1\" name: \"Anna\" level: 7 } place: 1 } "
                   "players { profile { name: \"Sailor\" } place: 2 points: 250 }");
    ASSERT_NE(popup, nullptr);
    UIElement* avatar = listed(popup, "1.Item.Image.Avatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getPos(), glm::vec2(-251.0f, 0.0f));
    EXPECT_EQ(text(avatar->getChildByPath("LevelBg.Value")), "7");
    EXPECT_NE(listed(popup, "2.Item.Image.Avatar"), nullptr) << "the own row has one too";
    test_support::tap(avatar);
    run(30);
    EXPECT_NE(page_manager::findPopup(player_info::ui::AnotherPlayerInfoPopup::getPageName()), nullptr);
}

TEST_F(RatingTabTest, AnAnswerAfterASilentCloseFindsNoPopup) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    test_support::tap(tabButton(popup, "IDS_ACTIVITY_EVENT_MAIN_TAB_RATING"));
    run(5);
    const GSProtocol::RequestHandle request = startedBehindActions(kRatingPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    popup->closeImmediately();
    run(5);
    messages::GetActivityEventRatingResponse answer;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString("player { place: 1 } " + players(2), &answer));
    if (GSProtocol::impl::findRequest(request))
        this->answer(request, answer);
    run(10);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace activity_event_ui_test
