// The leaderboards popup: the tabs, the podium, the list with the pinned own
// rows, the own row's arrow, the leader's badge, the campaign progress text
// and the failed state with its retry.
#include "tests/sources/Features/Tops/UI/tops_popup_fixture.h"

#include "sources/Features/Tops/UI/tops_ui_library.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <vector>

namespace tops_ui_test {
namespace {

TEST_F(TopsPopupTest, EnabledKindsStandInOneColumnSeventySevenApart) {
    TopsPopup* popup = openTops();
    ASSERT_NE(popup, nullptr);
    UIElement* tabs = popup->getRoot()->getChildByPath("Screen.Skin.TabScroller");
    ASSERT_NE(tabs, nullptr);
    std::vector<const UIElement*> shown;
    for (int kind = 0; kind < int(TopType::Num); ++kind)
        if (const UIElement* tab = tabs->findChild(TopsPopup::_getTabName(TopType(kind))))
            shown.push_back(tab);
    EXPECT_EQ(shown.size(), 18u);
    EXPECT_EQ(tabs->findChild(TopsPopup::_getTabName(TopType::TanksPower)), nullptr);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->getPos().y, 77.0f * float(i)) << i;
    EXPECT_EQ(keyOf(named(shown[0], "Name")), "IDS_TOPS_NAME_CAMPAIGN_PROGRESS");
    EXPECT_EQ(materialOf(named(shown[0], "Icon")), "icon_top_campaign_progress");
}

TEST_F(TopsPopupTest, OwnSecondPlaceIsOnThePodiumWithoutPinnedRows) {
    TopsPopup* popup = openTops();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerTop(top(4, 2)));
    UIElement* podium = content(popup)->getChild("Top");
    ASSERT_NE(podium, nullptr);
    std::vector<const UIElement*> places;
    for (const UIElement* item = podium->getFirstChild(); item; item = item->getNext())
        places.push_back(item);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[1]->getPos(), glm::vec2(-180.0f, -117.0f));
    EXPECT_NE(named(places[1], "player_badge"), nullptr);
    EXPECT_EQ(named(places[0], "player_badge"), nullptr);
    // The own level, not the profile's.
    EXPECT_EQ(textOf(named(places[1], "Value")), "12");
    EXPECT_EQ(content(popup)->getChild("PanelTop"), nullptr);
    EXPECT_EQ(content(popup)->getChild("PanelBottom"), nullptr);
    // The first build already knows no own row is appended: the fourth member only.
    UIElement* list = content(popup)->getChild("Scroller");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->findProp<UIPDynamicScroller>()->getNumItems(), 1u);
    EXPECT_EQ(listRows(list), 1u);
}

// 97 listed players and the appended own row; the panels follow the own row
// however far the list scrolled.
TEST_F(TopsPopupTest, FarOwnPlaceAppendsItsRowAndPinsBothPanels) {
    TopsPopup* popup = openTops();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerTop(top(100, 150)));
    UIElement* list = content(popup)->getChild("Scroller");
    ASSERT_NE(list, nullptr);
    UIElement* panelTop = content(popup)->getChild("PanelTop");
    UIElement* panelBottom = content(popup)->getChild("PanelBottom");
    ASSERT_NE(panelTop, nullptr);
    ASSERT_NE(panelBottom, nullptr);
    EXPECT_FALSE(panelTop->isVisible());
    EXPECT_TRUE(panelBottom->isVisible());
    // The list ends where the bottom panel begins: no row scrolls under it.
    EXPECT_NEAR(list->getScreenRect().y + list->getScreenRect().h, panelBottom->getScreenRect().y, 0.5f);
    EXPECT_EQ(listRows(list), 98u);
    // The appended row is an ordinary one: no badge, no arrow.
    UIElement* last = list->findProp<UIPDynamicScroller>()->findItem(97);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(named(last, "player_badge"), nullptr);
    EXPECT_EQ(named(last, "Arrow"), nullptr);
    EXPECT_EQ(textOf(named(last, "Place")), "150");
}

// With row 0 scrolled out, the own row in view still hides the bottom panel.
TEST_F(TopsPopupTest, OwnListedRowLeadsThePanelsPastTheFirstRows) {
    TopsPopup* popup = openTops();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerTop(top(100, 60)));
    UIElement* list = content(popup)->getChild("Scroller");
    UIElement* panelBottom = content(popup)->getChild("PanelBottom");
    ASSERT_TRUE(list && panelBottom);
    EXPECT_TRUE(panelBottom->isVisible());
    UIPDynamicScroller* dynamic = list->findProp<UIPDynamicScroller>();
    // Place 60 is row 56.
    dynamic->scrollToItem(56);
    run(2);
    ASSERT_EQ(dynamic->findItem(0), nullptr);
    ASSERT_NE(dynamic->findItem(56), nullptr);
    list->sendEvent(list, UIPDynamicScroller::kType, UIPDynamicScroller::Scrolled, 0);
    EXPECT_FALSE(panelBottom->isVisible());
}

TEST_F(TopsPopupTest, OwnRowArrowFollowsYesterdaysPlace) {
    const struct {
        uint32_t yesterday;
        const char* arrow;
    } cases[] = {{9, "icon_arrow_up"}, {5, "icon_arrow_down"}, {0, ""}, {7, ""}};
    for (const auto& c : cases) {
        TopsPopup* popup = openTops();
        ASSERT_NE(popup, nullptr);
        auto response = top(20, 7);
        response.mutable_top()->set_own_yesterday_place(c.yesterday);
        ASSERT_NO_FATAL_FAILURE(answerTop(response));
        UIElement* list = content(popup)->getChild("Scroller");
        ASSERT_NE(list, nullptr);
        // Place 7 is the fourth row, below the pinned list's first view.
        list->findProp<UIPDynamicScroller>()->scrollToItem(3);
        run(2);
        const UIElement* own = list->findProp<UIPDynamicScroller>()->findItem(3);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->getTag(), 126);
        EXPECT_EQ(materialOf(named(own, "Arrow")), c.arrow) << c.yesterday;
        EXPECT_NE(named(own, "player_badge"), nullptr);
        EXPECT_EQ(textOf(named(named(own, "LevelBg"), "Value")), "12") << "the own level, not the listed 16";
        PopupPage::closeAllPopups();
        run(30);
    }
}

// A leader without a first-place time has no days on the first place.
TEST_F(TopsPopupTest, LeaderBadgeFromThirtyDaysOnTheFirstPlace) {
    for (const int64_t days : {29, 30, -1}) {
        TopsPopup* popup = openTops();
        ASSERT_NE(popup, nullptr);
        auto response = top(5, 150);
        response.mutable_top()->set_first_place_since(days < 0 ? 0 : uint64_t(kNow - days * 86400));
        ASSERT_NO_FATAL_FAILURE(answerTop(response));
        const UIElement* leader = content(popup)->getChild("Top")->getFirstChild();
        const UIElement* badge = named(leader, "tops_badge");
        EXPECT_EQ(badge != nullptr, days >= 30) << days;
        if (badge)
            EXPECT_NE(textOf(named(badge, "Days")).find("30"), std::string::npos)
                << textOf(named(badge, "Days"));
        PopupPage::closeAllPopups();
        run(30);
    }
}

TEST_F(TopsPopupTest, CampaignProgressSplitsOverTheListedStages) {
    using tops::ui::lib::getValueText;
    EXPECT_EQ(std::string(getValueText(15, TopType::CampaignProgress).data()), "4-4");
    EXPECT_EQ(std::string(getValueText(5, TopType::CampaignProgress).data()), "3-6");
    EXPECT_EQ(std::string(getValueText(24, TopType::CampaignProgress).data()), "4-13");
    // Past the listed stages.
    EXPECT_EQ(std::string(getValueText(500, TopType::CampaignProgress).data()), "3-1");
    EXPECT_EQ(std::string(getValueText(15, TopType::WarBasePower).data()), "15");
    EXPECT_STREQ(tops::ui::lib::getNameKey(TopType::TanksPower), "IDS_TOPS_NAME_TANKS_POWER");
    EXPECT_STREQ(tops::ui::lib::getRewardDescKey(TopType::WarBasePower),
                 "IDS_TOPS_REWARD_DESC_WAR_BASE_POWER");
}

TEST_F(TopsPopupTest, FailedKindOffersARetryThatAsksAgain) {
    TopsPopup* popup = openTops();
    ASSERT_NE(popup, nullptr);
    const GSProtocol::RequestHandle request = started(kTopInfoPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    transport().finish(request, NetworkAPI::RESULT_OK, 500, "");
    ASSERT_GE(
        frames.pumpUntil(
            [] { return Tops::get()->getTopState(TopType::CampaignProgress) == Tops::TopState::Failed; },
            120),
        0);
    run(2);
    const UIElement* message = named(content(popup), "Message");
    EXPECT_EQ(keyOf(message), "IDS_TOPS_MAIN_REQUEST_FAILED");
    UIElement* retry =
        const_cast<UIElement*>(named(content(popup), "Failed"))->getFirstChild()->getNext()->getNext();
    ASSERT_NE(retry, nullptr);
    test_support::tapOnScreen(retry);
    run(2);
    EXPECT_NE(started(kTopInfoPath), GS_HANDLE_INVALID);
    EXPECT_EQ(named(content(popup), "Failed"), nullptr);
}

} // namespace
} // namespace tops_ui_test
