// Free summons, special offers and summon points of a summon kind, on the
// entered context with its configs edited per test.
#include "sources/CommonApi/Summon/SummonByPoints.h"
#include "sources/CommonApi/Summon/SummonFree.h"
#include "sources/CommonApi/Summon/SummonOffer.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/summon_context.h"

#include <gtest/gtest.h>

namespace summon_offers_test {

using gameAPI::Feature;
using gameAPI::SummonByPoints;
using gameAPI::SummonFree;
using gameAPI::SummonSpecialOffer;
using test_support::checkReport;
using test_support::logs;
using OfferType = SummonSpecialOffer::Type;

constexpr unsigned kUnitsSummon = 66;
constexpr unsigned kEquipmentsSummon = 21;
constexpr unsigned kSpecialOffers = 53;
constexpr unsigned kVip = 68;

proto_vantor::DailyCounter counter(uint32_t used, int64_t resetAt) {
    proto_vantor::DailyCounter message;
    message.set_count(used);
    message.set_update_at(static_cast<uint32_t>(resetAt));
    return message;
}

struct SummonEvents : event::SmartListener {
    std::vector<int64_t> resetsAt;
    std::vector<int> offersEnded;

    SummonEvents() {
        regEvent<game_event::Id::FreeSummonsReset>(
            [this] { resetsAt.push_back(api_tools::getServerTime()); });
        regEvent<game_event::Id::SummonSpecialOfferEnded>([this](int type) { offersEnded.push_back(type); });
    }
};

class FreeSummons : public game_test::SummonContextTest {};

TEST_F(FreeSummons, UnitsAddTheVipAbilityAndOtherKindsFollowTheirSwitch) {
    game_test::setConfigInt(kUnitsSummon, "", "daily_free_summons", 1);
    plist::Elem abilities = game_test::configDict(kVip, "abilities");
    abilities.removeElem("free_summon");
    plist::Elem perLevel = abilities.addArray("free_summon");
    perLevel.addInt(nullptr, 0);
    perLevel.addInt(nullptr, 2);
    vip::api::VipFacts::get()->setLevel(1);

    SummonFree units;
    units.init(Feature::Type::UnitsLogic, counter(1, kNow + 100));
    EXPECT_EQ(units.getAvailableCount(), 2u);
    EXPECT_EQ(units.getResetTimeLeft(), 100u);

    game_test::setConfigInt(kEquipmentsSummon, "", "daily_free_summons", 3);
    game_test::setConfigBool(kEquipmentsSummon, "", "free_summons_on", false);
    SummonFree equipment;
    equipment.init(Feature::Type::EquipLogic, counter(0, kNow + 100));
    EXPECT_FALSE(SummonFree::isOn(Feature::Type::EquipLogic));
    EXPECT_EQ(equipment.getAvailableCount(), 0u);

    // The switch is read once per kind for the run.
    game_test::setConfigBool(kEquipmentsSummon, "", "free_summons_on", true);
    EXPECT_EQ(equipment.getAvailableCount(), 0u);
    SummonFree::testing::resetSwitches();
    EXPECT_EQ(equipment.getAvailableCount(), 3u);
    // More used than allowed leaves none, not a wrapped count.
    equipment.load(counter(5, kNow + 100));
    EXPECT_EQ(equipment.getAvailableCount(), 0u);
}

TEST_F(FreeSummons, UseTakesOneToAvailableAndRefusesTheRest) {
    game_test::setConfigInt(kUnitsSummon, "", "daily_free_summons", 2);
    SummonFree free;
    free.init(Feature::Type::UnitsLogic, counter(0, kNow + 100));
    ASSERT_EQ(free.getAvailableCount(), 2u);

    const std::string report = checkReport("!\"Fail to \" \"getAvailableCount() > (count - 1)\"\" !!!\"");
    logs().expectLog(report);
    free.use(0);
    free.use(3);
    EXPECT_EQ(logs().count(report), 2u);
    EXPECT_EQ(free.getUsed(), 0u);
    free.use(2);
    EXPECT_EQ(free.getAvailableCount(), 0u);
}

TEST_F(FreeSummons, TheResetRearmsOneIntervalAfterItFires) {
    game_test::setConfigInt(kUnitsSummon, "", "daily_free_summons", 1);
    game_test::setConfigString(kUnitsSummon, "", "free_summon_timer", "1h");
    SummonEvents events;
    SummonFree free;
    free.init(Feature::Type::UnitsLogic, counter(1, kNow + 5));
    EXPECT_EQ(free.getAvailableCount(), 0u);

    runFor(20);
    ASSERT_EQ(events.resetsAt.size(), 1u);
    EXPECT_GE(events.resetsAt[0], kNow + 5);
    EXPECT_EQ(free.getUsed(), 0u);
    // From the moment it fired, not from the old reset time.
    EXPECT_EQ(free.getResetTime(), events.resetsAt[0] + 3600);
    EXPECT_GT(free.getResetTime(), kNow + 5 + 3600);

    runFor(3600);
    ASSERT_EQ(events.resetsAt.size(), 2u);
    EXPECT_EQ(free.getResetTime(), events.resetsAt[1] + 3600);
}

TEST_F(FreeSummons, AnEmptyIntervalResetsOnceAndStops) {
    game_test::setConfigString(kUnitsSummon, "", "free_summon_timer", "");
    SummonEvents events;
    SummonFree free;
    free.init(Feature::Type::UnitsLogic, counter(1, kNow + 2));
    runFor(10);
    EXPECT_EQ(events.resetsAt.size(), 1u);
    EXPECT_EQ(free.getUsed(), 0u);
    runFor(10);
    EXPECT_EQ(events.resetsAt.size(), 1u);
}

TEST_F(FreeSummons, InitAndLoadOutOfOrderAreReported) {
    SummonFree free;
    logs().expectLog(checkReport("!\"First needs to init from the config\""));
    free.load(counter(0, 0));
    logs().expectLog(checkReport("!\"Empty feature type\""));
    free.init(Feature::Type::Num);
    EXPECT_FALSE(free.isInited());
}

class SpecialOffer : public game_test::SummonContextTest {
protected:
    // Units' variants: newbies 25 items for 10 minutes at 30 %, old players
    // 10 items for 20 minutes.
    void SetUp() override {
        SummonContextTest::SetUp();
        setVariant("special_summon_for_newbies", "10m", 25, 30, 500, 700);
        setVariant("special_summon_for_oldplayers", "20m", 10, 20, 800, 1000);
    }
    static void setVariant(const char* section, const char* duration, int entities, int discount, int price,
                           int oldPrice) {
        const std::string path = std::string(section) + ".units";
        game_test::setConfigBool(kSpecialOffers, path, "is_enabled", true);
        game_test::setConfigString(kSpecialOffers, path, "duration", duration);
        game_test::setConfigInt(kSpecialOffers, path, "entity_count", entities);
        game_test::setConfigInt(kSpecialOffers, path, "discount", discount);
        game_test::setConfigInt(kSpecialOffers, path, "price", price);
        game_test::setConfigInt(kSpecialOffers, path, "old_price", oldPrice);
    }
    static proto_vantor::special_offers::SummonOffer offer(int type, int64_t startedAt,
                                                           uint32_t newbies = 0) {
        proto_vantor::special_offers::SummonOffer message;
        message.set_offer_type(static_cast<proto_vantor::special_offers::SummonOfferType>(type));
        message.set_started_at(static_cast<uint32_t>(startedAt));
        message.set_newbie_offer_counter(newbies);
        return message;
    }
};

TEST_F(SpecialOffer, LoadedOldPlayersOfferRunsItsDurationThenEnds) {
    SummonEvents events;
    SummonSpecialOffer special;
    special.init(Feature::Type::UnitsLogic, offer(2, kNow - 200));
    ASSERT_TRUE(special.isActive());
    EXPECT_EQ(special.getActiveType(), OfferType::ForOldPlayers);
    EXPECT_EQ(special.getFinishTime(), kNow - 200 + 1200);
    EXPECT_EQ(special.getTimeLeft(), 1000u);
    EXPECT_EQ(special.getEntityCount(), 10u);
    EXPECT_EQ(special.getPrice(), (gameAPI::Resources{{gameAPI::resource::Type::Gold, 800}}));
    EXPECT_EQ(special.getOldPrice(), (gameAPI::Resources{{gameAPI::resource::Type::Gold, 1000}}));

    runFor(990);
    EXPECT_TRUE(special.isActive());
    EXPECT_TRUE(events.offersEnded.empty());
    runFor(20);
    EXPECT_FALSE(special.isActive());
    EXPECT_EQ(events.offersEnded, (std::vector<int>{16}));
    EXPECT_EQ(special.getPrice().size(), 0u);
    EXPECT_EQ(special.getTimeLeft(), 0u);
}

TEST_F(SpecialOffer, NoOfferArmsNothingAndAnUnknownTypeIsReported) {
    SummonEvents events;
    SummonSpecialOffer special;
    special.init(Feature::Type::UnitsLogic, offer(0, kNow));
    EXPECT_FALSE(special.isActive());
    EXPECT_EQ(special.getFinishTime(), 0);
    runFor(3000);
    EXPECT_TRUE(events.offersEnded.empty());

    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    special.load(offer(7, kNow));
    EXPECT_FALSE(special.isActive());
    EXPECT_FALSE(special.tryStart(OfferType::None));
}

TEST_F(SpecialOffer, TheNewbiesOfferStartsOnceAndPricesFollowThePack) {
    SummonSpecialOffer special;
    special.init(Feature::Type::UnitsLogic);
    special.setPricesFromPack(1000);
    ASSERT_TRUE(special.tryStart(OfferType::ForNewbies));
    EXPECT_EQ(special.getOldPrice(), (gameAPI::Resources{{gameAPI::resource::Type::Gold, 2000}}));
    EXPECT_EQ(special.getPrice(), (gameAPI::Resources{{gameAPI::resource::Type::Gold, 1400}}));
    EXPECT_EQ(special.getDiscount(), 30u);
    EXPECT_FALSE(special.tryStart(OfferType::ForOldPlayers));

    EXPECT_TRUE(special.close());
    EXPECT_FALSE(special.close());
    EXPECT_FALSE(special.tryStart(OfferType::ForNewbies));
    EXPECT_TRUE(special.tryStart(OfferType::ForOldPlayers));

    // The server's counter says the newbies' offer was had already.
    SummonSpecialOffer seen;
    seen.init(Feature::Type::UnitsLogic, offer(0, 0, 1));
    EXPECT_FALSE(seen.tryStart(OfferType::ForNewbies));
}

TEST_F(SpecialOffer, ACampaignConditionWaitsForItsMission) {
    game_test::setConfigInt(kSpecialOffers, "special_summon_for_newbies.units.campaign_condition",
                            "campaign_stage", 2);
    game_test::setConfigInt(kSpecialOffers, "special_summon_for_newbies.units.campaign_condition",
                            "campaign_mission", 3);
    SummonSpecialOffer special;
    special.init(Feature::Type::UnitsLogic);
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    campaign->setProgress(1, 2);
    EXPECT_FALSE(special.tryStart(OfferType::ForNewbies));
    campaign->setProgress(1, 3);
    EXPECT_TRUE(special.tryStart(OfferType::ForNewbies));
}

TEST_F(SpecialOffer, MissingSectionsAreReported) {
    logs().expectLog(checkReport("!\"Invalid config by feature name\""));
    SummonSpecialOffer scientists;
    scientists.init(Feature::Type::ScientistsLogic);
    EXPECT_FALSE(scientists.isInited());
    game_test::configDict(kSpecialOffers, "").removeElem("special_summon_for_oldplayers");
    logs().expectLog(checkReport("!\"Invalid config by type\""));
    SummonSpecialOffer units;
    units.init(Feature::Type::UnitsLogic);
    EXPECT_FALSE(units.isInited());
}

class SummonPoints : public game_test::SummonContextTest {};

TEST_F(SummonPoints, WholeSummonsOfTheRequirement) {
    game_test::setConfigInt(kUnitsSummon, "", "summon_req", 100);
    game_test::setConfigString(kUnitsSummon, "", "summon_rarity", "epic");
    proto_vantor::Summon state;
    state.set_points(250);
    SummonByPoints points;
    points.load(Feature::Type::UnitsLogic, state);
    EXPECT_EQ(points.getRarity(), gameAPI::Unit::Tier::Epic);
    EXPECT_EQ(points.getAvailableSummons(), 2u);
    EXPECT_TRUE(points.canSummon(2));
    EXPECT_FALSE(points.canSummon(3));
    points.spend(3);
    EXPECT_EQ(points.getPoints(), 250u);
    points.spend(2);
    EXPECT_EQ(points.getPoints(), 50u);
    points.addPoints(10);
    EXPECT_EQ(points.getPoints(), 60u);
}

TEST_F(SummonPoints, NoRequirementOffersNoSummons) {
    proto_vantor::summon::CommandersSummon state;
    state.set_points(500);
    SummonByPoints commanders;
    commanders.load(Feature::Type::CommandersLogic, state);
    ASSERT_EQ(commanders.getRequiredPoints(), 0u);
    EXPECT_EQ(commanders.getAvailableSummons(), 0u);
    EXPECT_FALSE(commanders.canSummon(0));
    EXPECT_FALSE(commanders.canSummon(1));
    EXPECT_EQ(commanders.getRarity(), gameAPI::Unit::Tier::Num);
}

} // namespace summon_offers_test
