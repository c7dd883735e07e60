// The rating arena window's alliance members tab: the members' order, rows
// and profile popup, the cached list, the empty list, and the member
// request cancelled by a second selection or a tab change.
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAllianceMembersTab.h"

#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_alliance_tabs_fixture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rating_arena_ui_test {
namespace {

using game_test::RecordingPopup;
using rating_arena::ui::RatingArenaMainAllianceMembersTab;

constexpr const char* kMembersPath = "/proto_gs_api/owner/get_alliance_info";

proto_vantor::GetAllianceInfoResponse membersOf(const std::string& text) {
    proto_vantor::GetAllianceInfoResponse response;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response)) << text;
    return response;
}

class AllianceMembersTabTest : public AllianceTabsTest {
protected:
    // Through the war's first tab, whose rating request the switch cancels.
    RatingArenaMainPopup* openMembers() {
        RatingArenaMainPopup* popup = openWar();
        if (!popup || !test_support::tapElement(find(popup, "Screen.Tabs.Tab_6")))
            return nullptr;
        run(60);
        return popup->getTabType() == Tab::AllianceMembers ? popup : nullptr;
    }
    void answerMembers(const std::string& text) {
        const GSProtocol::RequestHandle request = started(kMembersPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        answer(request, membersOf(text));
        run(5);
    }
    static std::vector<std::string> names(const Page* popup) {
        std::vector<std::string> out;
        UIPDynamicScroller* rows = list(popup);
        for (int index = 0; rows && rows->findItem(index); ++index)
            out.push_back(text(rows->findItem(index)->getChildByPath("Bkg.Name")));
        return out;
    }
};

// Ties on war points go to the stronger, then to the earlier joiner; the
// largest war points stay first (an unsigned comparison).
const char* const kMembers = R"(
    alliance { internal_alliance_id: "own" }
    members { account_id: "a" name: "Weak" all_units_power: 5
              alliance_info { joined_at: 300 war_points: 10 member_type: REGULAR_MEMBER } }
    members { account_id: "b" name: "StrongLate" all_units_power: 9
              alliance_info { joined_at: 400 war_points: 10 member_type: VICE_LEADER } }
    members { account_id: "c" name: "StrongEarly" all_units_power: 9
              alliance_info { joined_at: 200 war_points: 10 member_type: REGULAR_MEMBER } }
    members { account_id: "d" name: "<clr:red>Top" all_units_power: 1
              alliance_info { joined_at: 500 war_points: 4294967295 member_type: LEADER } }
    members { account_id: "e" name: "Idle" all_units_power: 100
              alliance_info { joined_at: 100 war_points: 0 member_type: REGULAR_MEMBER } })";

TEST_F(AllianceMembersTabTest, MembersAreOrderedStripedAndRankedAndACachedListAsksNothing) {
    RatingArenaMainPopup* popup = openMembers();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(requests_ui_indicator::isShown());
    EXPECT_NE(RatingArenaMainAllianceMembersTab::testing::requestHandle(), 0u);
    ASSERT_NO_FATAL_FAILURE(answerMembers(kMembers));
    EXPECT_FALSE(requests_ui_indicator::isShown());
    EXPECT_EQ(RatingArenaMainAllianceMembersTab::testing::requestHandle(), 0u);
    EXPECT_EQ(names(popup), (std::vector<std::string>{textRenderer::escapeMarkup("<clr:red>Top"),
                                                      "StrongEarly", "StrongLate", "Weak", "Idle"}));
    const struct {
        int index;
        float alpha;
        const char* banner;
    } rows[] = {{0, 0.3f, "alliance_banner_rank_1"},
                {1, 0.1f, "alliance_banner_rank_3"},
                {2, 0.3f, "alliance_banner_rank_2"}};
    for (const auto& row : rows) {
        const UIElement* elem = item(popup, row.index);
        EXPECT_FLOAT_EQ(elem->getChild("Bkg")->getAlpha(), row.alpha) << row.index;
        EXPECT_EQ(imageNameOf(elem->getChildByPath("Bkg.Rank")), row.banner) << row.index;
    }

    ASSERT_TRUE(test_support::tapElement(item(popup, 1)->getChildByPath("Bkg.Avatar")));
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].first, "AnotherPlayerInfoPopup");
    const auto info = RecordingPopup::opened()[0].second.getValue<player_info::ui::lib::ProfileInfo>();
    EXPECT_EQ(info.displayName, "StrongEarly");
    EXPECT_FALSE(info.canVisitAlliance);

    // Selected again: answered from the cache, nothing is asked.
    closeTopPopup();
    test_support::tap(find(popup, "Screen.Tabs.Tab_6"));
    run(5);
    EXPECT_FALSE(isRunning(kMembersPath));
    EXPECT_EQ(RatingArenaMainAllianceMembersTab::testing::requestHandle(), 0u);
    EXPECT_EQ(names(popup).size(), 5u);
}

TEST_F(AllianceMembersTabTest, AnEmptyListSaysSoInItsBox) {
    RatingArenaMainPopup* popup = openMembers();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerMembers("alliance { internal_alliance_id: \"own\" }"));
    const UIElement* box = find(popup, "Screen.Content.TextArea");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getSize(), glm::vec2(811.0f, 470.0f));
    EXPECT_EQ(key(box->getChild("Text")), "IDS_ALLIANCES_WAR_RATING_ARENA_MEMBERS_EMPTY_LIST");
    EXPECT_EQ(list(popup), nullptr);
}

TEST_F(AllianceMembersTabTest, ATabChangeOrASecondSelectionCancelsTheOutstandingRequest) {
    RatingArenaMainPopup* popup = openMembers();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(started(kMembersPath), GS_HANDLE_INVALID);
    const uint32_t first = RatingArenaMainAllianceMembersTab::testing::requestHandle();
    const int cancels = transport().cancels;
    // Selected again before the answer (the busy indicator keeps fingers
    // off the tabs meanwhile): the first request gives way.
    popup->_allianceMembersContent(true);
    run(2);
    const uint32_t second = RatingArenaMainAllianceMembersTab::testing::requestHandle();
    EXPECT_NE(second, first);
    EXPECT_FALSE(gameAPI::protocol::isRequestActive(first));
    EXPECT_TRUE(gameAPI::protocol::isRequestActive(second));

    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_7")));
    run(60);
    ASSERT_EQ(popup->getTabType(), Tab::AllianceLeagues);
    EXPECT_FALSE(gameAPI::protocol::isRequestActive(second));
    EXPECT_EQ(transport().cancels, cancels + 2) << "both stopped on the wire";
    EXPECT_EQ(RatingArenaMainAllianceMembersTab::testing::requestHandle(), 0u);
    EXPECT_EQ(find(popup, "Screen.Content.TextArea"), nullptr);
}

} // namespace
} // namespace rating_arena_ui_test
