// The main popup's rating tab over the in-process transport: the empty list,
// the own row of a player outside the list, pinning the own row as the list
// scrolls, the Get button's one place, and an answer after a silent close.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace activity_event_ui_test {
namespace {

namespace messages = proto_vantor::activity_event;
using Tab = ActivityEventMainPopup::TabType;

constexpr const char* kContainer = "Screen.Content.Layer_1.Container";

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
    static std::vector<std::string> rows(const ActivityEventMainPopup* popup) {
        const UIElement* scroller = find(popup, "Screen.Content.Layer_1.Container.Scroller");
        return scroller ? childNames(scroller->findProp<UIPScroller>()->getContainer())
                        : std::vector<std::string>{};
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
    ActivityEventMainPopup* popup = openRating("player { place: 7 points: 250 } " + players(3));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(rows(popup), (std::vector<std::string>{"1", "2", "3", "7"}));
    const UIElement* scroller = find(popup, "Screen.Content.Layer_1.Container.Scroller");
    ASSERT_NE(scroller, nullptr);
    const UIElement* own = scroller->findProp<UIPScroller>()->getContainer()->getChild("7");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(textColor(own->getChildByPath("Item.Text")), 0xFFFFE950u);
    EXPECT_EQ(text(own->getChildByPath("Item.Text")), "7");
    EXPECT_EQ(find(popup, "Screen.Content.Layer_1.Container.Pin"), nullptr) << "the short list pins nothing";
}

TEST_F(RatingTabTest, TheOwnRowPinsAboveTheListAndBackShiftingTheOffsetByItsHeightAndTen) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openRating("player { place: 1 points: 999 } " + players(30));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(find(popup, "Screen.Content.Layer_1.Container.Scroller"), nullptr);
    UIPScroller* scroller = find(popup, "Screen.Content.Layer_1.Container.Scroller")->getProp<UIPScroller>();
    EXPECT_EQ(find(popup, "Screen.Content.Layer_1.Container.Pin"), nullptr) << "the first row is in sight";
    scroller->scrollTo({0.0f, 500.0f});
    run(2);
    ASSERT_NE(find(popup, "Screen.Content.Layer_1.Container.Pin"), nullptr);
    EXPECT_FLOAT_EQ(scroller->getOffset().y, 600.0f);
    scroller->scrollTo({0.0f, 0.0f});
    run(2);
    EXPECT_EQ(find(popup, "Screen.Content.Layer_1.Container.Pin"), nullptr);
    EXPECT_FLOAT_EQ(scroller->getOffset().y, 0.0f);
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
        ASSERT_NE(find(popup, "Screen.Content.Layer_1.Container.Scroller"), nullptr);
        if (c.collect) {
            UIElement* get = find(popup, "Screen.Content.Layer_1.Container.Scroller")
                                 ->findProp<UIPScroller>()
                                 ->getContainer()
                                 ->getChildByPath("2.Item.Button");
            ASSERT_NE(get, nullptr);
            get->sendEvent(get, UIPButton::kType, UIPButton::Click, 0);
            run(5);
            EXPECT_TRUE(event->getRatings().isRewardCollected());
        }
        const UIElement* list =
            find(popup, "Screen.Content.Layer_1.Container.Scroller")->findProp<UIPScroller>()->getContainer();
        for (const char* place : {"1", "2", "3"})
            EXPECT_EQ(list->getChildByPath((std::string(place) + ".Item.Button").c_str()) != nullptr,
                      c.ended && !c.collect && std::string(place) == "2")
                << place;
        popup->closeImmediately();
        run(2);
        game_test::takePendingBatch();
    }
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
