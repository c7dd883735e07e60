// The medal summon logic's own checks and purchases: random medal sets,
// medals bought with a set, the tier a set stands for, and summon points
// refused before any are spent.
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/equip_medals_fixture.h"

namespace {

using gameAPI::Medal;
using medal_logic::api::MedalSummonLogic;
using Type = gameAPI::resource::Type;

class MedalSummonTest : public game_test::MedalFeatureTest {
protected:
    static MedalSummonLogic& summons() { return *medal_logic::api::getMedalSummonLogic(); }
};

TEST_F(MedalSummonTest, RandomSetsAreCheckedForKindCountAndHolding) {
    using test_support::checkReport;
    setOwned(Type::CommonRandomMedalSet, 1000);
    test_support::logs().expectLog(checkReport("!\"count\" \" less than \" \"1\""));
    test_support::logs().expectLog(checkReport("!\"count\" \" greater than \" \"1000\""));
    test_support::logs().expectLog(checkReport("!\"Fail to \" \"resource::isRandomMedalSet(type)\"\" !!!\""));
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::CommonRandomMedalSet, 0), 3u);
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::CommonRandomMedalSet, 1001), 3u);
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::CommonMedalSet, 1), 3u);
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::CommonRandomMedalSet, 1000), 0u);
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::AscendedPlusRandomMedalSet, 1), 1u);

    game_test::Happenings happenings;
    EXPECT_FALSE(summons().summonFromRandomSet(Type::CommonRandomMedalSet, 1001, nullptr));
    EXPECT_FALSE(summons().summonFromRandomSet(Type::AscendedPlusRandomMedalSet, 1, nullptr));
    // Without a session the request would be dropped: nothing is spent.
    gameAPI::protocol::endSession();
    EXPECT_FALSE(summons().summonFromRandomSet(Type::CommonRandomMedalSet, 1, nullptr));
    EXPECT_EQ(owned(Type::CommonRandomMedalSet), 1000u);
    EXPECT_TRUE(happenings.log.empty());
}

TEST_F(MedalSummonTest, AMedalBoughtWithASetEntersAtOnce) {
    using test_support::checkReport;
    test_support::logs().expectLog(checkReport("!\"Unhandled medal tier type!\""));
    test_support::logs().expectLog(checkReport("!\"Invalid \" \"Medal::Tier\" \" enum value!!!\""));
    EXPECT_EQ(summons().checkSummonSet(Medal::Tier(11)), 3u);
    EXPECT_EQ(summons().checkSummonSet(Medal::Tier(109)), 3u);
    EXPECT_EQ(summons().checkSummonSet(Medal::Tier::Num), 3u);
    setOwned(Type::EpicMedalSet, 0);
    EXPECT_EQ(summons().checkSummonSet(Medal::Tier::Epic), 1u);

    setOwned(Type::EpicMedalSet, 2);
    game_test::Happenings happenings;
    // A type of 24 would enter the inventory as no medal.
    test_support::logs().expectLog(checkReport("!\"Invalid \" \"Medal::Type\" \" enum value!!!\""));
    EXPECT_FALSE(summons().summonSet(Medal::Type::Num, Medal::Tier::Epic));
    ASSERT_TRUE(summons().summonSet(Medal::Type(3), Medal::Tier::Epic));
    EXPECT_EQ(happenings.log,
              (std::vector<std::string>{"spend 190 1 MedalSummonSet", "quest 149 1", "event 245"}));
    const auto bought =
        PlayerProfile::getInventory().findMedalStack(Medal::Info(Medal::Type(3), Medal::Tier::Epic, 0, 0));
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->getGrade(), 0u);
    EXPECT_EQ(medal_logic::api::getMedalJournal()->takeNewOpened(), (std::vector<uint32_t>{3}));
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"12 5 resource_type: 191 medal_type: 4"}));
}

TEST_F(MedalSummonTest, EverySetResourceNamesItsTier) {
    const std::pair<Type, Medal::Tier> table[] = {
        {Type::MedalTokenCommon, Medal::Tier::Common},
        {Type::MedalTokenRare, Medal::Tier::Rare},
        {Type::CommonRandomMedalSet, Medal::Tier::Common},
        {Type::HeroicPlusRandomMedalSet, Medal::Tier::HeroicPlus},
        {Type::AscendedRandomMedalSet, Medal::Tier::Ascended},
        {Type::AscendedPlusRandomMedalSet, Medal::Tier::AscendedPlus},
        {Type::CommonMedalSet, Medal::Tier::Common},
        {Type::EpicMedalSet, Medal::Tier::Epic},
        {Type::AscendedPlusMedalSet, Medal::Tier::AscendedPlus},
    };
    for (const auto& [resource, tier] : table)
        EXPECT_EQ(medal_logic::api::getMedalSetTier(resource), tier) << static_cast<int>(resource);

    test_support::logs().expectLog(test_support::checkReport("!\"Unhandled medal set type!\""));
    EXPECT_EQ(medal_logic::api::getMedalSetTier(Type::FactionEmblemGermany), Medal::Tier::Num);
    EXPECT_TRUE(test_support::logs().contains("Value: '200'"));
    test_support::logs().expectLog(
        test_support::checkReport("!\"Invalid \" \"gameAPI::resource::Type\" \" enum value!!!\""));
    EXPECT_EQ(medal_logic::api::getMedalSetTier(Type::Num), Medal::Tier::Num);
}

TEST_F(MedalSummonTest, SummonPointsAreRefusedBeforeAnyAreSpent) {
    // Whatever the points, the medals' own check refuses.
    struct Probe : MedalSummonLogic {
        using MedalSummonLogic::_checkSummonByPoints;
    };
    EXPECT_EQ(Probe()._checkSummonByPoints(), MedalSummonLogic::kCheckNotOffered);

    gameAPI::SummonByPoints& points = summons().getSummonByPoints();
    points.addPoints(1000000);
    const uint32_t before = points.getPoints();
    EXPECT_NE(summons().checkSummonByPoints(), 0u);
    EXPECT_FALSE(summons().summonByPoints(nullptr));
    EXPECT_EQ(points.getPoints(), before);
}

TEST_F(MedalSummonTest, EachPaidOrFreeSummonAsksWithItsPaymentAndAddsTheAnswer) {
    constexpr const char* kPath = "/proto_gs_api/summon/summon_medals";
    using Pack = gameAPI::BaseSummonLogic::PackSize;
    setOwned(Type::Chevron, 10);
    setOwned(Type::MedalFactionFolders, 1);
    struct Case {
        const char* name;
        std::function<bool(gameAPI::BaseSummonLogic::Callback)> summon;
        const char* request;
    };
    const Case cases[] = {
        {"folders", [](auto callback) { return summons().summon(true, Pack::One, callback); },
         "count: 1 payment_type: 3"},
        {"faction folders", [](auto callback) { return summons().summonFaction(Pack::One, callback); },
         "count: 1 payment_type: 4"},
        {"free", [](auto callback) { return summons().summonFree(callback); }, "count: 1 payment_type: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Medal::Info> received;
        ASSERT_TRUE(
            c.summon([&](const gameAPI::BaseSummonLogic::ResultInfo& result) { received = result.medals; }));
        const GSProtocol::RequestHandle posted = started(kPath);
        ASSERT_NE(posted, GS_HANDLE_INVALID);
        proto_vantor::summon::SummonRequest request;
        ASSERT_TRUE(request.ParseFromString(messageOf(posted)));
        EXPECT_EQ(game_test::fieldsOf(request), c.request);

        proto_vantor::summon::SummonMedalsResponse reply;
        reply.add_medals()->set_medal_type(proto_vantor::ARTA_ORDEN_ATK_2);
        reply.mutable_medals(0)->set_tier(proto_vantor::LEGENDARY_MEDAL);
        reply.add_medals(); // no medal: skipped
        test_support::logs().expectLog(
            test_support::checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
        test_support::logs().expectLog(
            test_support::checkReport("!\"Invalid proto_vantor::MedalTier enum value!!!\""));
        answer(posted, reply);
        for (int i = 0; i < 10 && received.empty(); ++i)
            frame();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0], Medal::Info(Medal::Type(3), Medal::Tier::Legendary, 0, 0));
    }
    EXPECT_EQ(PlayerProfile::getInventory()
                  .findMedalStack(Medal::Info(Medal::Type(3), Medal::Tier::Legendary, 0, 0))
                  ->getCount(),
              3u);
}

} // namespace
