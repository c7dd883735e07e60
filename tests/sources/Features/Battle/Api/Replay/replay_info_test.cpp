// Replay information: which infos are valid and playable, what the
// protocol message carries for each feature, and the last replay store.
#include "sources/Context/Protocol/Proto/replays.pb.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "tests/sources/Features/Battle/Api/Replay/replay_fixture.h"
#include "tests/sources/Features/Battle/Api/Replay/replay_info_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <functional>

namespace replay_test {
namespace {

using battle::api::ReplayInfo;
using FeatureType = gameAPI::Feature::Type;
using test_support::checkReport;
using test_support::logs;

using ReplayInformation = ReplayTest;

TEST_F(ReplayInformation, ValidityAndPlayability) {
    const struct {
        const char* name;
        std::function<void(ReplayInfo&)> change;
        bool valid;
        bool playable;
    } cases[] = {
        {"as made", [](ReplayInfo&) {}, true, true},
        {"rating arena", [](ReplayInfo& i) { i.featureType = FeatureType::RatingArena; }, true, true},
        {"version 3", [](ReplayInfo& i) { i.version = 3; }, true, false},
        {"version 0", [](ReplayInfo& i) { i.version = 0; }, false, false},
        {"no id", [](ReplayInfo& i) { i.replayId = ""; }, false, false},
        {"no feature", [](ReplayInfo& i) { i.featureType = FeatureType::Num; }, false, false},
        {"no battlefield", [](ReplayInfo& i) { i.battlefield = gameAPI::Country::Num; }, false, false},
        {"no result", [](ReplayInfo& i) { i.result = 2; }, false, false},
        {"squad power 0", [](ReplayInfo& i) { i.defensePlayer.power = 0; }, false, false},
        {"no equipped units", [](ReplayInfo& i) { i.attackPlayer.squad.equippedUnits().clear(); }, false,
         false},
        {"a bot without a name",
         [](ReplayInfo& i) {
             proto_vantor::AlienProfile bot;
             bot.set_is_bot(true);
             ASSERT_TRUE(i.attackPlayer.profile.load(bot));
         },
         true, true},
        {"a player without a level",
         [](ReplayInfo& i) {
             proto_vantor::AlienProfile player;
             player.set_account_id("acc");
             player.set_name("Wolf");
             ASSERT_TRUE(i.attackPlayer.profile.load(player));
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayInfo info = validInfo();
        c.change(info);
        EXPECT_EQ(info.isValid(), c.valid);
        EXPECT_EQ(info.isPlayable(), c.playable);
    }
}

TEST_F(ReplayInformation, EachFeatureSendsItsNumberAndWhereInItTheBattleWas) {
    const struct {
        FeatureType type;
        uint32_t battleId;
        std::string text;
    } cases[] = {
        {FeatureType::Campaign, 3005,
         "feature_id: CAMPAIGN\ncampaign {\n  stage: TUNISIA\n  mission: 5\n}\n"},
        {FeatureType::CampaignSecond, 41,
         "feature_id: SECOND_CAMPAIGN\nsecond_campaign {\n  mission: 41\n}\n"},
        {FeatureType::CampaignFaction, 2009, "feature_id: FACTION_CAMPAIGN\nfaction_campaign {\n  faction: "},
        {FeatureType::PeriodicEvent, 0, "feature_id: EVENT\n"},
        {FeatureType::Spies, 0, "feature_id: SPIES\n"},
        {FeatureType::SingleArena, 0, "feature_id: SINGLE_ARENA\n"},
        {FeatureType::RatingArena, 0, "feature_id: RATING_ARENA\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        ReplayInfo info = validInfo();
        info.featureType = c.type;
        info.battleId = c.battleId;
        proto_vantor::replays::ReplayInfo message;
        info.toProto(message);
        EXPECT_EQ(message.feature_info().DebugString().substr(0, c.text.size()), c.text);
    }

    logs().expectLog(checkReport("!\"Wrong feature type!\""));
    logs().expectLog(checkReport("!\"Invalid feature type: \""));
    ReplayInfo quests = validInfo();
    quests.featureType = FeatureType::Quests;
    proto_vantor::replays::ReplayInfo message;
    quests.toProto(message);
    EXPECT_EQ(message.feature_info().feature_id(), proto_vantor::FEATURE_NOT_SET);
    EXPECT_EQ(message.feature_info().info_case(), proto_vantor::replays::FeatureInfo::INFO_NOT_SET);

    logs().expectLog(checkReport("isValid()"));
    ReplayInfo invalid = validInfo();
    invalid.version = 0;
    proto_vantor::replays::ReplayInfo untouched;
    invalid.toProto(untouched);
    EXPECT_EQ(untouched.ByteSizeLong(), 0u);
}

TEST_F(ReplayInformation, TheLastReplayIsFoundOnlyByItsIdWhenValidWithABody) {
    ReplayInfo info = validInfo();
    EXPECT_EQ(battle::api::findLastReplay(info), nullptr);
    EXPECT_TRUE(battle::api::getLastReplayId().empty());

    battle::api::rememberLastReplay(info, "body", 4);
    ASSERT_NE(battle::api::findLastReplay(info), nullptr);
    EXPECT_EQ(battle::api::findLastReplay(info)->battleId, info.battleId);
    EXPECT_TRUE(battle::api::getLastReplayId() == info.replayId);
    EXPECT_EQ(battle::api::getLastReplayBody().size(), 4u);

    ReplayInfo other = info;
    other.replayId = "6f1c2b9e-0d4a-4c7e-9a51-3e2f8b7d6c1";
    EXPECT_EQ(battle::api::findLastReplay(other), nullptr);

    battle::api::rememberLastReplay(info, nullptr, 0);
    EXPECT_EQ(battle::api::findLastReplay(info), nullptr);
    EXPECT_TRUE(battle::api::getLastReplayId().empty());
}

} // namespace
} // namespace replay_test
