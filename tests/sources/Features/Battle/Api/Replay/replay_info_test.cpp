// Replay information: which infos are valid and playable, what the
// protocol message carries for each feature, and the last replay store.
#include "sources/Context/Protocol/Proto/replays.pb.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "tests/sources/Features/Battle/Api/Replay/replay_fixture.h"
#include "tests/sources/Features/Battle/Api/Replay/replay_info_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <algorithm>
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

// A finished harness battle's information: the owner's USSR squad against
// the enemy squad, with the profiles of the attack.
class ReplayInfoOfABattle : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        battle::api::AttackContext context = attack("ussr_squad.textproto", "squad.textproto");
        context.country = gameAPI::Country(5);
        proto_vantor::AlienProfile player;
        player.set_account_id("acc-1");
        player.set_name("Owl");
        player.set_level(12);
        ASSERT_TRUE(context.ownerProfile.load(player));
        player.set_is_bot(true);
        ASSERT_TRUE(context.enemyProfile.load(player));
        ASSERT_TRUE(battle->context.load(&feature, context));
        ASSERT_TRUE(battle->begin(90));
    }
    ReplayInfo create() { return ReplayInfo::create(59, *battle->field, 1, &battle->context); }
    std::vector<uint32_t> battleUids(battle::Team team) const {
        std::vector<uint32_t> uids;
        for (const battle::api::BattleUnit* unit : battle->field->getBattleUnitList())
            if (unit->getTeam() == team && !unit->isRemoved())
                uids.push_back(uint32_t(unit->getUID()));
        return uids;
    }
};

TEST_F(ReplayInfoOfABattle, SquadsAreRebuiltFromTheUnitsOnTheFieldUnderTheirBattleUids) {
    const std::vector<uint32_t> owners = battleUids(battle::Team::Left);
    ASSERT_EQ(owners.size(), 3u);
    battle->field->getBattleUnitList().front()->markRemoved();

    const ReplayInfo info = create();
    EXPECT_EQ(info.replayId.length(), 36u);
    EXPECT_EQ(info.version, 4u);
    EXPECT_EQ(info.featureType, FeatureType::Campaign);
    EXPECT_EQ(info.battlefield, gameAPI::Country(5));
    EXPECT_EQ(info.duration, 59u);
    EXPECT_EQ(info.result, 1u);

    std::vector<uint32_t> kept;
    for (const auto& record : info.attackPlayer.squad.equippedUnits()) {
        kept.push_back(record.getUnit().getUID());
        EXPECT_EQ(record.getState().uid, record.getUnit().getUID());
    }
    EXPECT_EQ(kept, std::vector<uint32_t>(owners.begin() + 1, owners.end()))
        << "a unit off the field is left out";
    for (const auto& [position, uid] : info.attackPlayer.squad.getFormation().getUnits())
        EXPECT_NE(std::find(kept.begin(), kept.end(), uid), kept.end()) << position;
    EXPECT_EQ(info.attackPlayer.squad.getFormation().getUnits().size(), 2u);
    uint32_t power = 0;
    for (const battle::api::BattleUnit* unit : battle->field->getBattleUnitList())
        if (unit->getTeam() == battle::Team::Left && !unit->isRemoved())
            power += unit->getUnit().getPower();
    EXPECT_EQ(info.attackPlayer.power, power);
    EXPECT_EQ(info.attackPlayer.profile.getName(), "Owl");
    EXPECT_TRUE(info.defensePlayer.profile.isBot());
    EXPECT_EQ(info.defensePlayer.squad.equippedUnits().size(), battleUids(battle::Team::Right).size());

    const auto& slots = battle->field->getUnitSlots()->getSlots(battle::Team::Right);
    ASSERT_EQ(info.defenseSlots.size(), slots.size());
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(info.defenseSlots[0].x, slots[0].x);
    EXPECT_EQ(info.defenseSlots[0].getState(), battle::api::BattleUnitSlot::State::Empty);
    EXPECT_EQ(info.attackSlots.size(), battle->field->getUnitSlots()->getSlots(battle::Team::Left).size());
}

TEST_F(ReplayInfoOfABattle, FeaturesWithoutReplaysAreReported) {
    struct Kind : battle_test::RecordingFeature {
        explicit Kind(Type type) : type(type) {}
        Type getType() const override { return type; }
        Type type;
    };
    const struct {
        FeatureType type;
        const char* report;
        bool squadsBuilt;
    } cases[] = {
        {FeatureType::CampaignFaction, "!\"Dont use replay!\"", true},
        {FeatureType::CampaignSecond, "!\"!logic->getNextMissions().empty()\"", false},
        {FeatureType::Quests, "!\"Invalid feature type for replay!\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        logs().expectLog(checkReport(c.report));
        Kind kind(c.type);
        battle::api::BattleContext context;
        ASSERT_TRUE(context.load(&kind, attack("ussr_squad.textproto", "squad.textproto")));
        const ReplayInfo info = ReplayInfo::create(1, *battle->field, 0, &context);
        EXPECT_EQ(logs().count(checkReport(c.report)), 1u);
        EXPECT_EQ(info.featureType, c.type);
        EXPECT_EQ(info.attackPlayer.squad.equippedUnits().empty(), !c.squadsBuilt);
        logs().clear();
    }
    logs().expectLog(checkReport("bc != nullptr && bc->getFeature() != nullptr"));
    EXPECT_TRUE(ReplayInfo::create(1, *battle->field, 0, nullptr).replayId.empty());
}

} // namespace
} // namespace replay_test
