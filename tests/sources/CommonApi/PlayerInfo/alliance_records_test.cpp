// The alliance and membership records as the server's messages fill them:
// the join and member types one lower (unset kept, unknown replaced and
// reported), the instance type's leading number, the capacity from the
// "alliance" config, what a refresh takes over and the setters' change test.
#include "sources/CommonApi/PlayerInfo/alliance.h"
#include "sources/CommonApi/PlayerInfo/alliance_player.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace alliance_records_test {

using alliances::api::Alliance;
using alliances::api::AlliancePlayer;
using test_support::checkReport;
using test_support::logs;

template <class Message> Message parsed(const std::string& text) {
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

std::unique_ptr<Alliance> loaded(const std::string& text) {
    auto alliance = std::make_unique<Alliance>();
    EXPECT_TRUE(alliance->load(parsed<proto_vantor::alliance::Alliance>(text)));
    return alliance;
}

std::string enumReport(const char* name) {
    return checkReport(std::string("!\"Invalid ") + name + " enum value!!!\"");
}

class AllianceRecords : public game_test::ModelConfigTest {
protected:
    void SetUp() override {
        ModelConfigTest::SetUp();
        game_test::installConfigText(Alliance::kConfig, "");
        logs().clear();
    }
};

TEST_F(AllianceRecords, JoinAndMemberTypesArriveOneLowerAndUnknownOnesAreReplaced) {
    const struct {
        const char* field;
        int value;
        int expected;
        bool reported;
    } joins[] = {{"join_type: 3", 3, 2, false},
                 {"join_type: 1", 1, 0, false},
                 {"join_type: 7", 7, 4, true},
                 {"", 0, -1, false}};
    for (const auto& c : joins) {
        SCOPED_TRACE(c.value);
        if (c.reported)
            logs().expectLog(enumReport("JoinType"));
        EXPECT_EQ(loaded(c.field)->getJoinType(), c.expected);
    }
    EXPECT_EQ(logs().count("JoinType"), 1u);

    const struct {
        const char* field;
        int expected;
        bool reported;
    } members[] = {{"member_type: 1", 0, false},
                   {"member_type: 3", 2, false},
                   {"member_type: 4", 3, true},
                   {"", -1, false}};
    for (const auto& c : members) {
        SCOPED_TRACE(c.field);
        if (c.reported)
            logs().expectLog(enumReport("MemberType"));
        AlliancePlayer player;
        EXPECT_TRUE(player.load(parsed<proto_vantor::alliance::PlayerAllianceInfo>(c.field)));
        EXPECT_EQ(player.getMemberType(), c.expected);
    }
    EXPECT_EQ(logs().count("MemberType"), 1u);
}

TEST_F(AllianceRecords, TheInstanceTypeIsTheTextsLeadingNumberSaturated) {
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {{"12", 12},
                 {"7ab", 7},
                 {"ab", 0},
                 {"", 0},
                 {" -3", -3},
                 {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(loaded(std::string("instance_type: \"") + c.text + "\"")->getInstanceType(), c.expected);
    }
}

TEST_F(AllianceRecords, TheCapacityComesFromTheConfigOnlyWithALoad) {
    EXPECT_EQ(Alliance().getMaxMemberCount(), 0);
    EXPECT_EQ(loaded("title: \"Iron\"")->getMaxMemberCount(), 50);
    game_test::installConfigText(Alliance::kConfig, "<key>max_member_count</key><integer>30</integer>");
    EXPECT_EQ(loaded("title: \"Iron\"")->getMaxMemberCount(), 30);
}

TEST_F(AllianceRecords, ARefreshTakesOverOnlyWhatChangesWhileAnAllianceLives) {
    const std::unique_ptr<Alliance> owned =
        loaded("internal_alliance_id: \"a1\" external_alliance_id: \"X1\" title: \"Iron\" "
               "country: \"DE\" instance_type: \"2\" member_count: 4 war_points: 10");
    Alliance& alliance = *owned;
    alliance.refresh(parsed<proto_vantor::alliance::Alliance>(
        "internal_alliance_id: \"a2\" external_alliance_id: \"X2\" title: \"Steel\" country: \"FR\" "
        "instance_type: \"5\" member_count: 9 war_points: 70 power: 8 join_type: 2 required_power_for_join: "
        "6 "
        "description: \"d\" social_link: \"l\" rating_place: 3 first_place_badge_count: 1"));
    EXPECT_STREQ(alliance.getInternalId().data(), "a1");
    EXPECT_STREQ(alliance.getExternalId().data(), "X1");
    EXPECT_STREQ(alliance.getTitle().data(), "Iron");
    EXPECT_STREQ(alliance.getCountry().data(), "DE");
    EXPECT_EQ(alliance.getInstanceType(), 2);
    EXPECT_EQ(alliance.getMemberCount(), 9u);
    EXPECT_EQ(alliance.getWarPoints(), 70u);
    EXPECT_EQ(alliance.getPower(), 8u);
    EXPECT_EQ(alliance.getJoinType(), Alliance::Closed);
    EXPECT_EQ(alliance.getRequiredPower(), 6u);
    EXPECT_STREQ(alliance.getDescription().data(), "d");
    EXPECT_STREQ(alliance.getSocialLink().data(), "l");
    EXPECT_EQ(alliance.getRatingPlace(), 3u);
    EXPECT_EQ(alliance.getFirstPlaceBadgeCount(), 1u);
}

TEST_F(AllianceRecords, WarPointsStopAtZeroAndSettersTellWhetherTheyChanged) {
    const std::unique_ptr<Alliance> owned = loaded("war_points: 300 description: \"Hold\"");
    Alliance& alliance = *owned;
    alliance.removeWarPoints(500);
    EXPECT_EQ(alliance.getWarPoints(), 0u);
    alliance.addWarPoints(500);
    EXPECT_EQ(alliance.getWarPoints(), 500u);

    EXPECT_FALSE(alliance.setDescription(String("Hold")));
    EXPECT_TRUE(alliance.setDescription(String("Fold")));
    EXPECT_STREQ(alliance.getDescription().data(), "Fold");
    EXPECT_TRUE(alliance.setSocialLink(String("x")));
    EXPECT_FALSE(alliance.setSocialLink(String("x")));
    EXPECT_TRUE(alliance.setJoinType(Alliance::Stopped));
    EXPECT_FALSE(alliance.setJoinType(Alliance::Stopped));
    EXPECT_TRUE(alliance.setRequiredPower(7));
    EXPECT_FALSE(alliance.setRequiredPower(7));
}

TEST_F(AllianceRecords, AnotherPlayersMembershipKeepsItsAllianceWhenTheMessageCarriesNone) {
    AlliancePlayer player;
    player.load(parsed<proto_vantor::alliance::PlayerAllianceInfo>(
        "account_id: \"m1\" joined_at: 4000000000 war_points: 40 member_type: 2 power: 999 "
        "alliance { internal_alliance_id: \"a1\" war_points: 100 }"));
    ASSERT_NE(player.getAlliance(), nullptr);
    const std::shared_ptr<Alliance> first = player.getAlliance();
    EXPECT_STREQ(first->getInternalId().data(), "a1");
    EXPECT_EQ(player.getJoinedAt(), 4000000000u);
    EXPECT_EQ(player.getWarPoints(), 40u);

    player.load(parsed<proto_vantor::alliance::PlayerAllianceInfo>("account_id: \"m1\" war_points: 5"));
    EXPECT_EQ(player.getAlliance(), first);
    EXPECT_EQ(player.getWarPoints(), 5u);

    // A dismissed member's points leave the alliance, not the own record.
    player.removeAllianceWarPoints(30);
    EXPECT_EQ(first->getWarPoints(), 70u);
    EXPECT_EQ(player.getWarPoints(), 5u);

    // The own form takes the alliance the caller loaded, also none.
    player.load(parsed<proto_vantor::alliance::PlayerAllianceInfo>("account_id: \"me\""), nullptr);
    EXPECT_TRUE(player.isEmpty());
}

} // namespace alliance_records_test
