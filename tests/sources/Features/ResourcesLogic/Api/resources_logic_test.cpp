// The resources logic in an entered context: the emblem set checks and both
// ways of opening sets with their spends, events and server traffic, the
// amplifier summon answer, the conversion tables, the amplifier set choice and
// the badges kept in the save.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/equip_medals_fixture.h"

namespace {

using gameAPI::Unit;
using resources_logic::api::ResourcesLogic;
using Type = gameAPI::resource::Type;

constexpr Type kRareSet = Type::RareFactionEmblemSet;                 // 113
constexpr Type kCommonRandomSet = Type::CommonRandomFactionEmblemSet; // 121

class ResourcesLogicTest : public game_test::EquipMedalsTest {
protected:
    void SetUp() override {
        EquipMedalsTest::SetUp();
        game_test::installConfigText(59, "<key>emblem_sets</key><dict>"
                                         "<key>rare_faction_emblem_set</key><dict><key>emblem_count</key>"
                                         "<integer>5</integer></dict>"
                                         "<key>epic_faction_emblem_set</key><dict/>"
                                         "</dict>");
    }
    void registerFeatures(bool registered) override { ResourcesLogic::registerFeature(registered); }
    static ResourcesLogic& logic() { return *ResourcesLogic::get(); }
    static void expectReport(const char* expression) {
        test_support::logs().expectLog(test_support::checkReport(expression));
    }
};

TEST_F(ResourcesLogicTest, EmblemSetChecksRefuseInvalidInputAndMissingSets) {
    setOwned(kCommonRandomSet, 2000);
    setOwned(kRareSet, 2);
    expectReport("!\"count\" \" greater than \" \"1000\"");
    expectReport("!\"count\" \" less than \" \"1\"");
    expectReport("resource::isRandomFactionEmblemSet(setType)");
    expectReport("resource::isFactionEmblemSet(setType)");
    expectReport("count > 0");
    EXPECT_EQ(logic().checkSummonFactionEmblemsFromRandomSet(kCommonRandomSet, 1001), 3u);
    EXPECT_EQ(logic().checkSummonFactionEmblemsFromRandomSet(kCommonRandomSet, 0), 3u);
    EXPECT_EQ(logic().checkSummonFactionEmblemsFromRandomSet(Type::CommonFactionEmblemSet, 1), 3u);
    EXPECT_EQ(logic().checkSummonFactionEmblemsFromRandomSet(kCommonRandomSet, 1000), 0u);
    EXPECT_EQ(logic().checkSummonFactionEmblemsFromSet(kCommonRandomSet, 1), 3u);
    EXPECT_EQ(logic().checkSummonFactionEmblemsFromSet(kRareSet, 0), 3u);
    EXPECT_EQ(logic().checkSummonFactionEmblemsFromSet(kRareSet, 3), 1u);
    EXPECT_EQ(logic().checkSummonFactionEmblemsFromSet(kRareSet, 2), 0u);
}

TEST_F(ResourcesLogicTest, SetsOfAChosenFactionGiveItsEmblemsHereAndRecordTheAction) {
    setOwned(kRareSet, 4);
    setOwned(Type::FactionEmblemUnitedKingdom, 0);
    takeActions();
    game_test::Happenings happenings;
    happenings.regEvent<game_event::Id::EmblemSetsApplied>([&] { happenings.add("event 249"); });

    ASSERT_TRUE(logic().summonFactionEmblemsFromSet(kRareSet, Unit::Faction::UnitedKingdom, 3));
    EXPECT_EQ(happenings.log, (std::vector<std::string>{"spend 113 3 SummonEmblemsSet", "add 201 15",
                                                        "quest 151 1", "event 249"}));
    EXPECT_EQ(owned(kRareSet), 1u);
    EXPECT_EQ(owned(Type::FactionEmblemUnitedKingdom), 15u);
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"3 18 emblem_set_type: 114 faction: 3 count: 3"}));
}

TEST_F(ResourcesLogicTest, SetsThatCouldGiveNoEmblemAreNotSpent) {
    setOwned(kRareSet, 4);
    setOwned(Type::EpicFactionEmblemSet, 4);
    takeActions();
    expectReport("isOneOfTheFactions(faction)");
    expectReport("perSet > 0");
    EXPECT_FALSE(logic().summonFactionEmblemsFromSet(kRareSet, Unit::Faction::None, 1));
    EXPECT_FALSE(logic().summonFactionEmblemsFromSet(Type::EpicFactionEmblemSet, Unit::Faction::Ussr, 1));
    EXPECT_EQ(owned(kRareSet), 4u);
    EXPECT_EQ(owned(Type::EpicFactionEmblemSet), 4u);
    EXPECT_TRUE(takeActions().empty());
}

TEST_F(ResourcesLogicTest, RandomSetsAreSpentThenOpenedByTheServerEntryByEntry) {
    setOwned(kCommonRandomSet, 5);
    setOwned(Type::FactionEmblemUssr, 0);
    game_test::Happenings happenings;
    happenings.regEvent<game_event::Id::RandomEmblemSetsOpened>([&] { happenings.add("event 248"); });
    gameAPI::Resources received;
    ASSERT_TRUE(logic().summonFactionEmblemsFromRandomSet(
        kCommonRandomSet, 2, [&](const gameAPI::BaseSummonLogic::ResultInfo& result) {
            happenings.add("callback");
            received = result.resources;
        }));
    EXPECT_EQ(happenings.log, (std::vector<std::string>{"spend 121 2 SummonEmblemsRandomSet "}));

    const GSProtocol::RequestHandle posted = started("/proto_gs_api/owner/open_random_faction_emblem_set");
    ASSERT_NE(posted, GS_HANDLE_INVALID);
    proto_vantor::OpenRandomFactionEmblemSetRequest request;
    ASSERT_TRUE(request.ParseFromString(messageOf(posted)));
    EXPECT_EQ(game_test::fieldsOf(request), "resource { resource_type: 122 amount: 2 }");

    proto_vantor::OpenRandomFactionEmblemSetResponse reply;
    for (int amount : {3, 4}) {
        proto_vantor::Resource* emblem = reply.add_emblems();
        emblem->set_resource_type(proto_vantor::ResourceType(199));
        emblem->set_amount(amount);
    }
    reply.add_emblems()->set_amount(9); // no kind: left out
    expectReport("!\"Invalid \" \"Type\" \" enum value!!!\"");
    answer(posted, reply);
    for (int i = 0; i < 10 && received.isEmpty(); ++i)
        frame();
    EXPECT_EQ(game_test::resourcesText(received), "198:3 198:4");
    EXPECT_EQ(owned(Type::FactionEmblemUssr), 7u);
    EXPECT_EQ(happenings.log,
              (std::vector<std::string>{"spend 121 2 SummonEmblemsRandomSet ", "add 198 3", "add 198 4",
                                        "quest 151 1", "quest 151 1", "callback", "event 248"}));
}

TEST_F(ResourcesLogicTest, AnAmplifierSummonAddsWithinLimitsAndReportsEachEntry) {
    game_test::installConfigText(28, "<key>resources_limit</key><dict><key>blueprint_rare_ussr</key>"
                                     "<integer>10</integer></dict>");
    setOwned(Type::BlueprintRareUssr, 8);
    setOwned(Type::FactionEmblemGermany, 0);
    game_test::Happenings happenings;
    gameAPI::Resources received;
    setOwned(Type::AmplifierFactionFolders, 1);
    ASSERT_TRUE(logic().summonFaction(
        gameAPI::BaseSummonLogic::PackSize::One,
        [&](const gameAPI::BaseSummonLogic::ResultInfo& result) { received = result.resources; }));
    const GSProtocol::RequestHandle posted = started("/proto_gs_api/summon/summon_amplifiers");
    ASSERT_NE(posted, GS_HANDLE_INVALID);
    proto_vantor::summon::SummonRequest request;
    ASSERT_TRUE(request.ParseFromString(messageOf(posted)));
    EXPECT_EQ(game_test::fieldsOf(request), "count: 1 payment_type: 4");

    proto_vantor::summon::SummonAmplifiersResponse reply;
    for (const auto& [type, amount] :
         {std::pair{Type::BlueprintRareUssr, 5}, std::pair{Type::FactionEmblemGermany, 2},
          std::pair{Type::FactionEmblemGermany, 1}}) {
        proto_vantor::Resource* entry = reply.add_resources();
        entry->set_resource_type(gameAPI::resource::typeToProto(type));
        entry->set_amount(amount);
    }
    happenings.log.clear();
    answer(posted, reply);
    for (int i = 0; i < 10 && received.isEmpty(); ++i)
        frame();
    const std::string blueprint = std::to_string(static_cast<int>(Type::BlueprintRareUssr));
    EXPECT_EQ(game_test::resourcesText(received), blueprint + ":5 200:2 200:1");
    EXPECT_EQ(owned(Type::BlueprintRareUssr), 10u);
    EXPECT_EQ(owned(Type::FactionEmblemGermany), 3u);
    EXPECT_EQ(happenings.log, (std::vector<std::string>{"add " + blueprint + " 2", "add 200 2", "add 200 1",
                                                        "quest 150 1", "quest 151 1", "quest 151 1"}));
}

TEST_F(ResourcesLogicTest, ConversionsFollowTheirTables) {
    EXPECT_EQ(ResourcesLogic::getEmblemTier(Type::CommonFactionEmblemSet), gameAPI::Equip::Tier(1));
    EXPECT_EQ(ResourcesLogic::getEmblemTier(Type::HeroicPlusRandomFactionEmblemSet), gameAPI::Equip::Tier(9));
    EXPECT_EQ(ResourcesLogic::getEmblemTier(Type(172)), gameAPI::Equip::Tier(10));
    EXPECT_EQ(ResourcesLogic::getEmblemTier(Type(175)), gameAPI::Equip::Tier(11));
    EXPECT_EQ(ResourcesLogic::getEmblemTier(Type::FactionEmblemGermany), gameAPI::Equip::Tier(2));
    EXPECT_EQ(ResourcesLogic::getFactionOfEmblem(Type::FactionEmblemGermany), Unit::Faction::Germany);
    EXPECT_EQ(ResourcesLogic::getFactionOfEmblem(Type::FactionEmblemUnitedKingdom),
              Unit::Faction::UnitedKingdom);
    EXPECT_EQ(ResourcesLogic::getEmblemOfFaction(Unit::Faction::Random), Type::Num);
    EXPECT_EQ(ResourcesLogic::getUnitTierOfSummonVolume(Type::RareSummonVolume), Unit::Tier::Rare);
    EXPECT_EQ(ResourcesLogic::getUnitTierOfSummonVolume(Type(207)), Unit::Tier(9));
    EXPECT_EQ(ResourcesLogic::getCommanderTierOfSummonVolume(Type(208)), gameAPI::Commander::Tier(3));
    EXPECT_EQ(ResourcesLogic::getUnitSummonVolume(Unit::Tier::Epic), Type::EpicSummonVolume);
    EXPECT_EQ(ResourcesLogic::getCommanderSummonVolume(gameAPI::Commander::Tier(9)), Type(214));
    EXPECT_EQ(ResourcesLogic::getRareBlueprint(Unit::Faction::UnitedKingdom),
              Type::BlueprintRareUnitedKingdom);
    EXPECT_EQ(ResourcesLogic::getRareBlueprint(Unit::Faction::None), Type::BlueprintRare);
    EXPECT_EQ(ResourcesLogic::getEmblemCount(kRareSet), 5u);

    expectReport("!\"Inavalid unit tier\"");
    expectReport("gameAPI::resource::isUnitSummonVolume(resType)");
    expectReport("isFactionEmblem(resType)");
    expectReport(
        "isFactionEmblem(resType) || isFactionEmblemSet(resType) || isRandomFactionEmblemSet(resType)");
    expectReport("plistElem.isValid()");
    EXPECT_EQ(ResourcesLogic::getUnitSummonVolume(Unit::Tier::RarePlus), Type::Num);
    EXPECT_EQ(ResourcesLogic::getUnitTierOfSummonVolume(Type::Gold), Unit::Tier::Num);
    EXPECT_EQ(ResourcesLogic::getFactionOfEmblem(Type::Gold), Unit::Faction::None);
    EXPECT_EQ(ResourcesLogic::getEmblemTier(Type::Gold), gameAPI::Equip::Tier(1));
    EXPECT_EQ(ResourcesLogic::getEmblemCount(Type::CommonFactionEmblemSet), 0u);
}

TEST_F(ResourcesLogicTest, LimitsComeOnlyFromTheGameConfig) {
    game_test::installConfigText(28, "<key>resources_limit</key><dict><key>gold</key>"
                                     "<integer>8000000000</integer></dict>");
    uint64_t limit = 0;
    ASSERT_TRUE(ResourcesLogic::getResourceLimit(Type::Gold, limit));
    EXPECT_EQ(limit, 8000000000u);
    EXPECT_FALSE(ResourcesLogic::getResourceLimit(Type::Money, limit));
}

TEST_F(ResourcesLogicTest, TheFirstAmplifierSetIsTakenWhenNoneQualifies) {
    game_test::installConfigText(8,
                                 "<key>amplifier_sets</key><array>"
                                 "<dict><key>summon_prices</key><dict><key>rating_arena_currency</key><dict>"
                                 "<key>1</key><integer>10</integer><key>10</key><integer>90</integer></dict>"
                                 "<key>gold</key><dict>"
                                 "<key>1</key><integer>100</integer><key>10</key><integer>900</integer>"
                                 "</dict></dict></dict>"
                                 "<dict><key>unlock_condition</key><dict><key>campaign_stage</key>"
                                 "<integer>40</integer><key>campaign_mission</key><integer>1</integer>"
                                 "</dict></dict></array>");
    EXPECT_FALSE(logic().getCurrentSet().isValid());
    logic().updateCurrentSet();
    EXPECT_EQ(logic().getCurrentSetIndex(), 0);
    ASSERT_TRUE(logic().getCurrentSet().isValid());
    const gameAPI::Resources price = logic().getPrice(false, gameAPI::BaseSummonLogic::PackSize::Ten);
    ASSERT_FALSE(price.isEmpty());
    EXPECT_EQ(price.entries()[0].amount, 900u);
}

TEST_F(ResourcesLogicTest, TheBundlesSecondAmplifierSetWaitsForItsStage) {
    ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(8, "amplifiers_summon"));
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    // Its fourth stage's first mission: one short of it, then reached.
    campaign->setProgress(3, 0);
    logic().updateCurrentSet();
    EXPECT_EQ(logic().getCurrentSetIndex(), 0);
    campaign->setProgress(3, 1);
    logic().updateCurrentSet();
    EXPECT_EQ(logic().getCurrentSetIndex(), 1);
    const gameAPI::Resources price = logic().getPrice(false, gameAPI::BaseSummonLogic::PackSize::Ten);
    ASSERT_FALSE(price.isEmpty());
    EXPECT_EQ(price.entries()[0].amount, 1800u);
}

TEST_F(ResourcesLogicTest, TheLoginBadgeCountsFromSevenDaysAndNewBadgesAreSavedAtOnce) {
    setOwned(Type::BadgeLoginDaysInRow, 6);
    logic().refreshBadges();
    EXPECT_FALSE(logic().hasNewBadges());
    setOwned(Type::BadgeLoginDaysInRow, 7);
    logic().refreshBadges();
    EXPECT_TRUE(logic().hasNewBadges());
    EXPECT_EQ(game_test::resourcesText(logic().getBadges()), "218:7");
    EXPECT_EQ(logic().getSavedArray("list", "profile_badges"), (std::vector<int64_t>{218}));
    EXPECT_TRUE(logic().getSavedData("new", "profile_badges").getBool(false));

    logic().clearNewBadges();
    EXPECT_FALSE(logic().hasNewBadges());
    EXPECT_FALSE(logic().getSavedData("new", "profile_badges").getBool(true));
    // A badge already known only follows its amount.
    setOwned(Type::BadgeLoginDaysInRow, 9);
    logic().refreshBadges();
    EXPECT_FALSE(logic().hasNewBadges());
    EXPECT_EQ(game_test::resourcesText(logic().getBadges()), "218:9");
}

} // namespace
