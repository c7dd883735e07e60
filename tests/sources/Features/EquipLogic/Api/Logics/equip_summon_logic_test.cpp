// The equipment summon logic in an entered context: the current set and the
// special offer's prices, the five summon ways as they reach the transport,
// the answer applied piece by piece, random sets and applied sets with their
// checks, spends, events and owner actions, and the tier of a set.
#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/summon_context.h"

namespace {

using equip_logic::api::EquipLogic;
using equip_logic::api::EquipSummonLogic;
using gameAPI::Equip;
using gameAPI::Unit;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using ResultInfo = gameAPI::BaseSummonLogic::ResultInfo;
using Type = gameAPI::resource::Type;

constexpr unsigned kEquipmentsSummonConfig = 21;
constexpr const char* kSummonPath = "/proto_gs_api/summon/summon_equipments";
constexpr const char* kPrices = "<key>summon_prices</key><dict><key>single_arena_currency</key><dict>"
                                "<key>1</key><integer>10</integer><key>10</key><integer>90</integer></dict>"
                                "<key>gold</key><dict><key>1</key><integer>100</integer><key>10</key>"
                                "<integer>900</integer></dict></dict>";
constexpr const char* kUnreached =
    "<key>unlock_condition</key><dict><key>campaign_stage</key>"
    "<integer>40</integer><key>campaign_mission</key><integer>1</integer></dict>";

class EquipSummonLogicTest : public game_test::EquipMedalsTest {
protected:
    void SetUp() override {
        EquipMedalsTest::SetUp();
        happenings.regEvent<game_event::Id::EquipSummoned>([this] { happenings.add("event 244"); });
    }
    void TearDown() override {
        gameAPI::SummonFree::testing::resetSwitches();
        math::setRandomSource(nullptr);
        EquipMedalsTest::TearDown();
    }
    void registerFeatures(bool registered) override { EquipLogic::registerFeature(registered); }
    static EquipSummonLogic& logic() { return *equip_logic::api::getEquipSummonLogic(); }
    static void setSets(const std::string& sets) {
        game_test::installConfigText(kEquipmentsSummonConfig, "<key>free_summons_on</key><true/>"
                                                              "<key>equipment_sets</key><array>" +
                                                                  sets + "</array>");
    }
    static void expectReport(const char* expression) {
        test_support::logs().expectLog(test_support::checkReport(expression));
    }
    // The request the last summon posted, as "count: n payment_type: p",
    // answered with nothing so the next one starts alone.
    std::string takeSummonRequest() {
        const GSProtocol::RequestHandle posted = started(kSummonPath);
        if (posted == GS_HANDLE_INVALID)
            return "none";
        proto_vantor::summon::SummonRequest request;
        EXPECT_TRUE(request.ParseFromString(messageOf(posted)));
        answer(posted, proto_vantor::summon::SummonEquipmentsResponse());
        frame();
        return game_test::fieldsOf(request);
    }
    static size_t heldCount() { return PlayerProfile::getInventory().getEquips().size(); }

    game_test::Happenings happenings;
};

TEST_F(EquipSummonLogicTest, TheCurrentSetIsTheLastOfTheLeadingReachedRun) {
    // Entry 0 has no condition and is skipped; entry 1 is tested and ends the walk.
    setSets(std::string("<dict>") + kPrices + "</dict><dict>" + kUnreached + kPrices + "</dict>");
    logic().updateCurrentSet();
    EXPECT_FALSE(logic().getCurrentSet().isValid());
    EXPECT_EQ(logic().getCurrentSetIndex(), 0);
    expectReport("!\"Fail to \" \"pricesElem.isValid()\"\" !!!\"");
    EXPECT_TRUE(logic().getPrice(false, PackSize::Ten).isEmpty());

    // Entry 0 is never tested against the campaign.
    setSets(std::string("<dict>") + kUnreached + kPrices + "</dict><dict>" + kUnreached + "</dict>");
    logic().updateCurrentSet();
    ASSERT_TRUE(logic().getCurrentSet().isValid());
    EXPECT_EQ(logic().getCurrentSetIndex(), 0);
    EXPECT_EQ(game_test::resourcesText(logic().getPrice(false, PackSize::Ten)), "0:900");
}

TEST_F(EquipSummonLogicTest, TheBundlesSecondSetWaitsForItsStage) {
    ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(kEquipmentsSummonConfig, "equipments_summon"));
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    // The typical base's France (stage 3) has not reached the second set's fourth stage.
    campaign->setProgress(2, 3);
    logic().updateCurrentSet();
    EXPECT_EQ(logic().getCurrentSetIndex(), 0);
    EXPECT_EQ(game_test::resourcesText(logic().getPrice(false, PackSize::Ten)), "0:900");
    campaign->setProgress(3, 1);
    logic().updateCurrentSet();
    EXPECT_EQ(logic().getCurrentSetIndex(), 1);
    EXPECT_EQ(game_test::resourcesText(logic().getPrice(false, PackSize::Ten)), "0:1800");
}

TEST_F(EquipSummonLogicTest, TheSpecialOfferIsPricedFromTheTenPackInGold) {
    setSets(std::string("<dict><key>unlock_condition</key><dict/>") + kPrices + "</dict>");
    game_test::offerOldPlayersSummon("equipments", 20, 1);
    game_test::setConfigInt(kSpecialOffersConfig, "special_summon_for_oldplayers.equipments", "discount", 25);
    logic().getSpecialOffer().init(gameAPI::Feature::Type::EquipLogic);
    ASSERT_TRUE(logic().getSpecialOffer().tryStart(gameAPI::SummonSpecialOffer::Type::ForOldPlayers));
    logic().updateCurrentSet();
    EXPECT_EQ(game_test::resourcesText(logic().getSpecialOffer().getOldPrice()), "0:1800");
    EXPECT_EQ(game_test::resourcesText(logic().getSpecialOffer().getPrice()), "0:1350");
}

TEST_F(EquipSummonLogicTest, EachSummonWayPostsItsCountAndPayment) {
    setSets(std::string("<dict><key>unlock_condition</key><dict/>") + kPrices + "</dict>");
    gameAPI::SummonFree::testing::resetSwitches();
    logic().getSummonFree().init(gameAPI::Feature::Type::EquipLogic, proto_vantor::DailyCounter());
    game_test::offerOldPlayersSummon("equipments", 10, 300);
    logic().getSpecialOffer().init(gameAPI::Feature::Type::EquipLogic);
    logic().updateCurrentSet();
    setOwned(Type::SingleArenaCurrency, 1000);
    setOwned(Type::Gold, 10000);
    setOwned(Type::EquipmentFactionFolders, 5);
    const auto ignore = [](const ResultInfo&) {};

    ASSERT_TRUE(logic().summon(true, PackSize::Ten, ignore));
    EXPECT_EQ(takeSummonRequest(), "count: 10 payment_type: 3");
    ASSERT_TRUE(logic().summon(false, PackSize::One, ignore));
    EXPECT_EQ(takeSummonRequest(), "count: 1 payment_type: 2");
    ASSERT_TRUE(logic().summonFaction(PackSize::Ten, ignore));
    EXPECT_EQ(takeSummonRequest(), "count: 5 payment_type: 4");
    ASSERT_TRUE(logic().summonFree(ignore));
    EXPECT_EQ(takeSummonRequest(), "count: 1 payment_type: 1");
    ASSERT_TRUE(logic().getSpecialOffer().tryStart(gameAPI::SummonSpecialOffer::Type::ForOldPlayers));
    ASSERT_TRUE(logic().summonSpecialOffer(ignore));
    // The offer is closed before the request is built: the count read is 0.
    EXPECT_EQ(takeSummonRequest(), "payment_type: 5");
    EXPECT_EQ(owned(Type::SingleArenaCurrency), 910u);
    // The offer's price follows the ten-pack: 900.
    EXPECT_EQ(owned(Type::Gold), 10000u - 100u - 900u);
    EXPECT_EQ(owned(Type::EquipmentFactionFolders), 0u);
}

TEST_F(EquipSummonLogicTest, AnAnswerAddsItsValidPiecesInOrderThenTellsEveryone) {
    setSets(std::string("<dict><key>unlock_condition</key><dict/>") + kPrices + "</dict>");
    logic().updateCurrentSet();
    setOwned(Type::Gold, 1000);
    std::vector<std::vector<Equip::Info>> results;
    const auto keep = [&](const ResultInfo& result) {
        happenings.add("callback");
        results.push_back(result.equips);
    };
    const size_t held = heldCount();

    ASSERT_TRUE(logic().summon(false, PackSize::One, keep));
    GSProtocol::RequestHandle posted = started(kSummonPath);
    ASSERT_NE(posted, GS_HANDLE_INVALID);
    happenings.log.clear();
    answer(posted, proto_vantor::summon::SummonEquipmentsResponse());
    frame();
    EXPECT_EQ(happenings.log, (std::vector<std::string>{"callback", "quest 76 0", "event 244"}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].empty());

    ASSERT_TRUE(logic().summon(false, PackSize::One, keep));
    posted = started(kSummonPath);
    ASSERT_NE(posted, GS_HANDLE_INVALID);
    proto_vantor::summon::SummonEquipmentsResponse reply;
    for (int equipType : {8, 1}) {
        proto_vantor::EquipmentInfo* piece = reply.add_equipments();
        piece->set_equip_type(proto_vantor::EquipType(equipType));
        piece->set_tier(proto_vantor::EquipmentTier(3));
        piece->set_faction(proto_vantor::Faction(2));
    }
    happenings.log.clear();
    answer(posted, reply);
    frame();
    EXPECT_EQ(happenings.log, (std::vector<std::string>{"callback", "quest 76 2", "event 244"}));
    ASSERT_EQ(results.size(), 2u);
    ASSERT_EQ(results[1].size(), 2u);
    EXPECT_EQ(results[1][0].type, Unit::Type::Tank);
    EXPECT_EQ(results[1][0].slot, Unit::EquipSlot::Weapon);
    EXPECT_EQ(results[1][0].tier, Equip::Tier::Rare);
    EXPECT_EQ(results[1][0].faction, Unit::Faction::America);
    EXPECT_EQ(results[1][1].type, Unit::Type::Infantry);
    EXPECT_EQ(heldCount(), held + 2);
}

TEST_F(EquipSummonLogicTest, ADestroyedLogicIgnoresTheAnswerOfItsRequest) {
    setSets(std::string("<dict><key>unlock_condition</key><dict/>") + kPrices + "</dict>");
    setOwned(Type::Gold, 1000);
    bool called = false;
    GSProtocol::RequestHandle posted = GS_HANDLE_INVALID;
    {
        // Features are made anew on every full owner enter.
        EquipSummonLogic gone;
        gone.updateCurrentSet();
        ASSERT_TRUE(gone.summon(false, PackSize::One, [&](const ResultInfo&) { called = true; }));
        posted = started(kSummonPath);
        ASSERT_NE(posted, GS_HANDLE_INVALID);
    }
    answer(posted, proto_vantor::summon::SummonEquipmentsResponse());
    frame();
    EXPECT_FALSE(called);
}

TEST_F(EquipSummonLogicTest, RandomSetChecksRefuseBadInputAndCountHeldSets) {
    setOwned(Type::CommonRandomEquipmentSet, 1000);
    setOwned(Type::RareRandomEquipmentSet, 0);
    expectReport("!\"count\" \" less than \" \"1\"");
    expectReport("!\"count\" \" greater than \" \"1000\"");
    expectReport("!\"Invalid \" \"Equip::Tier\" \" enum value!!!\"");
    expectReport("!\"Unhandled equip tier type!\"");
    expectReport("!\"Invalid \" \"resource::Type\" \" enum value!!!\"");
    EXPECT_EQ(logic().checkSummonFromRandomSet(Equip::Tier(1), 0), 3u);
    EXPECT_EQ(logic().checkSummonFromRandomSet(Equip::Tier(1), 1001), 3u);
    EXPECT_EQ(logic().checkSummonFromRandomSet(Equip::Tier(111), 1), 3u);
    EXPECT_EQ(logic().checkSummonFromRandomSet(Equip::Tier(12), 1), 3u);
    EXPECT_EQ(logic().checkSummonFromRandomSet(Equip::Tier(1), 1000), 0u);
    EXPECT_EQ(logic().checkSummonFromRandomSet(Equip::Tier(2), 1), 1u);
}

TEST_F(EquipSummonLogicTest, RandomSetsAreSpentThenOpenedByTheServer) {
    setOwned(Type::EpicRandomEquipmentSet, 3);
    happenings.log.clear();
    size_t received = 0;
    ASSERT_TRUE(logic().summonFromRandomSet(
        Equip::Tier::Epic, 2, [&](const ResultInfo& result) { received = result.equips.size(); }));
    EXPECT_EQ(owned(Type::EpicRandomEquipmentSet), 1u);
    EXPECT_EQ(happenings.log, (std::vector<std::string>{"spend 33 2 EquipSummonRandomSet"}));
    const GSProtocol::RequestHandle posted = started("/proto_gs_api/owner/open_random_equipment_set");
    ASSERT_NE(posted, GS_HANDLE_INVALID);
    proto_vantor::OpenRandomEquipmentSetRequest request;
    ASSERT_TRUE(request.ParseFromString(messageOf(posted)));
    EXPECT_EQ(game_test::fieldsOf(request), "resource { resource_type: 34 amount: 2 }");
    proto_vantor::OpenRandomEquipmentSetResponse reply;
    proto_vantor::EquipmentInfo* piece = reply.add_equipment();
    piece->set_equip_type(proto_vantor::EquipType(5));
    piece->set_tier(proto_vantor::EquipmentTier(5));
    piece->set_faction(proto_vantor::Faction(4));
    answer(posted, reply);
    frame();
    EXPECT_EQ(received, 1u);
    EXPECT_EQ(happenings.log.back(), "event 244");
}

TEST_F(EquipSummonLogicTest, ASetOfANationIsAFactionSetAndAnyOtherAPlainOne) {
    setOwned(Type::EpicFactionEquipmentSet, 1);
    setOwned(Type::EpicEquipmentSet, 1);
    happenings.log.clear();
    takeActions();
    const size_t held = heldCount();
    const Equip::Info taken = logic().summonFromSet(Equip::Tier::Epic, Unit::Type::Tank,
                                                    Unit::EquipSlot::Track, Unit::Faction::UnitedKingdom);
    EXPECT_EQ(taken.faction, Unit::Faction::UnitedKingdom);
    EXPECT_EQ(taken.grade, 0u);
    EXPECT_EQ(happenings.log,
              (std::vector<std::string>{"spend 179 1 EquipSummonSet", "quest 76 1", "event 244"}));
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"5 5 resource_type: 180 equip_type: 7 faction: 3"}));

    // A random faction is drawn from the nations.
    math::setRandomSource(+[]() -> uint32_t { return 0x80000000u; });
    happenings.log.clear();
    const Equip::Info drawn = logic().summonFromSet(Equip::Tier::Epic, Unit::Type::Tank,
                                                    Unit::EquipSlot::Track, Unit::Faction::Random);
    EXPECT_GE(static_cast<int>(drawn.faction), 0);
    EXPECT_LE(static_cast<int>(drawn.faction), 3);
    EXPECT_EQ(happenings.log.front(), "spend 42 1 EquipSummonFactionSet");
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"5 5 resource_type: 43 equip_type: 7 faction: " +
                                                       std::to_string(static_cast<int>(drawn.faction) + 1)}));
    EXPECT_EQ(heldCount(), held + 2);
    EXPECT_EQ(owned(Type::EpicFactionEquipmentSet), 0u);
    EXPECT_EQ(owned(Type::EpicEquipmentSet), 0u);

    // Nothing left: refused, nothing changes.
    const Equip::Info refused = logic().summonFromSet(Equip::Tier::Epic, Unit::Type::Tank,
                                                      Unit::EquipSlot::Track, Unit::Faction::Ussr);
    EXPECT_EQ(refused.tier, Equip::Tier::Num);
    EXPECT_EQ(refused.type, Unit::Type::Num);
    EXPECT_TRUE(takeActions().empty());
    EXPECT_EQ(logic().checkSummonFromSet(Equip::Tier::Crude, Unit::Faction::Ussr), 3u);
}

TEST_F(EquipSummonLogicTest, EverySetResourceNamesItsTier) {
    const struct {
        Type type;
        int tier;
    } cases[] = {{Type::CrudeRandomEquipmentSet, 0},       {Type::CommonEquipmentSet, 1},
                 {Type::CommonFactionEquipmentSet, 1},     {Type::HeroicPlusRandomEquipmentSet, 9},
                 {Type::HeroicPlusFactionEquipmentSet, 9}, {Type::AscendedRandomEquipmentSet, 10},
                 {Type::AscendedEquipmentSet, 10},         {Type::AscendedPlusFactionEquipmentSet, 11}};
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(EquipSummonLogic::getTierOfSet(c.type)), c.tier)
            << static_cast<int>(c.type);
        EXPECT_EQ(EquipSummonLogic::getRandomSetResource(Equip::Tier(c.tier)).amount, 1u);
    }
    expectReport("!\"Invalid equipment set type!\"");
    EXPECT_EQ(EquipSummonLogic::getTierOfSet(Type::Gold), Equip::Tier::Num);
    expectReport("!\"Fail to \" \"equipTier >= gameAPI::Equip::Tier::Common\"\" !!!\"");
    EXPECT_EQ(EquipSummonLogic::getSetResource(Equip::Tier::Crude, Unit::Faction::Ussr).type, Type::Num);
    EXPECT_EQ(EquipSummonLogic::getSetResource(Equip::Tier::Rare, Unit::Faction::None).type,
              Type::RareEquipmentSet);
}

} // namespace
