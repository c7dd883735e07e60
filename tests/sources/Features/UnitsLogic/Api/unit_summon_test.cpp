// The unit summons on the in-process transport: prices and their discount
// against a single-precision model in Python, the priced ways, dog tags and
// summon volumes, what an answer brings in which order, the summon faction's
// rotation and paid change, and the summon marker.
#include "sources/Profile/PlayerSave.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace units_test {
namespace {

using Summon = api::UnitSummonLogic::ResultCode;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using ResultInfo = gameAPI::BaseSummonLogic::ResultInfo;
using Record = game_test::EventSink::Record;

class UnitSummonTest : public UnitsTest {
protected:
    static api::UnitSummonLogic& logic() { return *api::getUnitSummonLogic(); }

    // The running request to `path` with its message's fields; "none" when
    // no such request runs.
    std::string posted(const std::string& path, GSProtocol::RequestHandle& request) {
        request = started(path);
        if (request == GS_HANDLE_INVALID)
            return "none";
        const std::string bytes = messageOf(request);
        if (path.find("dog_tags") != std::string::npos) {
            proto_vantor::SummonUnitsByDogTagsRequest message;
            EXPECT_TRUE(message.ParseFromString(bytes));
            return game_test::fieldsOf(message);
        }
        proto_vantor::SummonUnitsRequest message;
        EXPECT_TRUE(message.ParseFromString(bytes));
        return game_test::fieldsOf(message);
    }
    void answerWith(GSProtocol::RequestHandle request, const google::protobuf::MessageLite& response,
                    const bool& done) {
        answer(request, response);
        for (int i = 0; i < 30 && !done; ++i)
            frame();
    }
    // A summon message of the owner's state with `faction` changing at `at`.
    static proto_vantor::Summon summonState(int faction, int64_t at) {
        proto_vantor::Summon message = unitsOwner().summon();
        message.set_current_faction(static_cast<proto_vantor::Faction>(faction));
        message.set_faction_update_timestamp(static_cast<uint32_t>(at));
        return message;
    }
    static int64_t now() { return GSProtocol::getServerTimeCurrent(); }
};

TEST_F(UnitSummonTest, TheTenPackFollowsTheFoldersAndThePriceItsCount) {
    const std::pair<uint64_t, uint32_t> cases[] = {{0, 10}, {1, 10}, {2, 2}, {7, 7}, {10, 10}, {11, 10}};
    for (const auto& [folders, count] : cases) {
        SCOPED_TRACE(folders);
        setOwned(Resource::Folders, folders);
        EXPECT_EQ(logic().getPackCount(PackSize::Ten), count);
        EXPECT_EQ(logic().getPrice(true, PackSize::Ten), (gameAPI::Resources{{Resource::Folders, count}}));
    }
    setOwned(Resource::Folders, 7);
    EXPECT_EQ(logic().getPrice(false, PackSize::Ten), (gameAPI::Resources{{Resource::Gold, 190}}));
    EXPECT_EQ(logic().getPrice(false, PackSize::One), (gameAPI::Resources{{Resource::Gold, 30}}));
    setOwned(Resource::Folders, 3);
    EXPECT_EQ(logic().getPrice(false, PackSize::Ten).size(), 0u) << "no price listed for 3";
    EXPECT_EQ(logic().checkSummon(false, PackSize::Ten), 1u);
}

TEST_F(UnitSummonTest, GoldPricesMatchASinglePrecisionModel) {
    plist::Elem prices = game_test::configDict(kUnitsSummonConfig, "summon_price_by_count");
    prices.removeElem("10");
    std::ostringstream input;
    std::vector<std::pair<int, int>> cases;
    for (int price : {100, 250, 999, 1000})
        for (int bonus : {0, 1, 5, 7, 10, 16, 30, 33, 99})
            cases.emplace_back(price, bonus);
    for (const auto& [price, bonus] : cases)
        input << price << " " << bonus << "\n";
    oracle::TempDir dir;
    oracle::writeFile(dir.file("cases"), input.str());
    const oracle::Result model = oracle::run(oracle::python() +
                                             " -c \"import math, struct, sys\n"
                                             "f32 = lambda x: struct.unpack('f', struct.pack('f', x))[0]\n"
                                             "for line in sys.stdin:\n"
                                             "    p, b = map(int, line.split())\n"
                                             "    print(math.ceil(p * f32(f32(100 - b) * f32(0.01))))\" < " +
                                             dir.file("cases"));
    ASSERT_EQ(model.status, 0);
    std::istringstream expected(model.out);
    setOwned(Resource::Folders, 0);
    for (const auto& [price, bonus] : cases) {
        SCOPED_TRACE(std::to_string(price) + " at " + std::to_string(bonus));
        uint64_t amount = 0;
        ASSERT_TRUE(expected >> amount);
        prices.removeElem("10");
        prices.addInt("10", price);
        shop::api::ShopAccelerator::testing::setBonus(shop::api::ShopAccelerator::BonusType::UnitSummonPrice,
                                                      bonus);
        EXPECT_EQ(logic().getPrice(false, PackSize::Ten), (gameAPI::Resources{{Resource::Gold, amount}}));
        EXPECT_EQ(logic().getPrice(true, PackSize::Ten), (gameAPI::Resources{{Resource::Folders, 10}}))
            << "folders are never discounted";
    }
    prices.removeElem("10");
    prices.addInt("10", 100);
    shop::api::ShopAccelerator::testing::setBonus(shop::api::ShopAccelerator::BonusType::UnitSummonPrice, 7);
    EXPECT_EQ(logic().getPrice(false, PackSize::Ten), (gameAPI::Resources{{Resource::Gold, 94}}));
}

struct WayCase {
    const char* name;
    std::function<bool(api::UnitSummonLogic&)> summon;
    const char* path;
    const char* fields;
    std::vector<std::string> spends;
    uint32_t pointsAfter;
};

// In order from the owner's 25 points, with 7 folders and 20 faction folders
// owned at each.
TEST_F(UnitSummonTest, EachWaySpendsWithItsReasonAndPostsItsCount) {
    const WayCase cases[] = {
        {"25 points at 10 a unit",
         [](auto& l) { return l.summonByPoints(nullptr); },
         "/proto_gs_api/owner/summon_units_by_points",
         "count: 2",
         {},
         5},
        {"gold ten with 7 folders",
         [](auto& l) { return l.summon(false, PackSize::Ten, nullptr); },
         "/proto_gs_api/owner/summon_units_by_gold",
         "count: 7",
         {"0 190 UnitsSummon"},
         12},
        {"folders one",
         [](auto& l) { return l.summon(true, PackSize::One, nullptr); },
         "/proto_gs_api/owner/summon_units_by_folders",
         "count: 1",
         {"6 1 UnitsSummon"},
         13},
        {"faction ten with 20 faction folders",
         [](auto& l) { return l.summonFaction(PackSize::Ten, nullptr); },
         "/proto_gs_api/owner/summon_units_by_faction_folders",
         "count: 10",
         {"7 10 UnitsSummonFaction"},
         23},
    };
    setSlots(100);
    for (const WayCase& c : cases) {
        SCOPED_TRACE(c.name);
        setOwned(Resource::Folders, 7);
        setOwned(Resource::FactionFolders, 20);
        spends->spends.clear();
        ASSERT_TRUE(c.summon(logic()));
        GSProtocol::RequestHandle request;
        EXPECT_EQ(posted(c.path, request), c.fields);
        EXPECT_EQ(spends->spends, c.spends);
        EXPECT_EQ(logic().getSummonByPoints().getPoints(), c.pointsAfter);
        bool done = false;
        answerWith(request, proto_vantor::SummonUnitsResponse(), done);
    }
}

TEST_F(UnitSummonTest, AFreeSummonTakesWhatFitsAndNothingWithoutRoom) {
    proto_vantor::DailyCounter unused;
    unused.set_update_at(static_cast<uint32_t>(kNow + 86400));
    logic().getSummonFree().load(unused);
    ASSERT_EQ(logic().getSummonFree().getAvailableCount(), 3u);
    setSlots(5);
    EXPECT_FALSE(logic().summonFree(nullptr));
    EXPECT_EQ(logic().getSummonFree().getAvailableCount(), 3u);
    setSlots(7);
    ASSERT_TRUE(logic().summonFree(nullptr));
    GSProtocol::RequestHandle request;
    EXPECT_EQ(posted("/proto_gs_api/owner/summon_free", request), "count: 2");
    EXPECT_EQ(logic().getSummonFree().getAvailableCount(), 1u);
    EXPECT_TRUE(spends->spends.empty());
}

struct DogTagCase {
    const char* name;
    int tier;
    uint32_t count;
    uint32_t slots;
    Summon result;
    std::vector<std::string> reports;
};

TEST_F(UnitSummonTest, DogTagChecksTable) {
    const DogTagCase cases[] = {
        {"2 rare for 120 tags", 1, 2, 10, Summon::Ok, {}},
        {"3 rare: 180 tags", 1, 3, 10, Summon::NotEnoughResources, {}},
        {"no room for 2", 1, 2, 6, Summon::InventoryFull, {}},
        {"none", 1, 0, 10, Summon::InvalidRequest, {"!\"count\" \" less than \" \"1\""}},
        {"1001", 1, 1001, 10, Summon::InvalidRequest, {"!\"count\" \" greater than \" \"1000\""}},
        {"legendary has no dog tags",
         5,
         1,
         10,
         Summon::InvalidRequest,
         {"!\"Invalid dog tag type!\"", "!\"Invalid \" \"gameAPI::resource::Type\" \" enum value!!!\""}},
        {"no such tier",
         115,
         1,
         10,
         Summon::InvalidRequest,
         {"!\"Invalid \" \"gameAPI::Unit::Tier\" \" enum value!!!\""}},
    };
    for (const DogTagCase& c : cases) {
        SCOPED_TRACE(c.name);
        setSlots(c.slots);
        for (const std::string& report : c.reports)
            logs().expectLog(checkReport(report));
        EXPECT_EQ(logic().checkSummonByDogTags(Tier(c.tier), c.count), c.result);
        for (const std::string& report : c.reports)
            EXPECT_EQ(logs().count(checkReport(report)), 1u) << report;
        logs().clear();
    }
}

TEST_F(UnitSummonTest, ADogTagSummonSendsTheTagsPaid) {
    setSlots(10);
    ASSERT_TRUE(logic().summonByDogTags(Tier::Rare, 2, nullptr));
    GSProtocol::RequestHandle request;
    EXPECT_EQ(posted("/proto_gs_api/owner/summon_units_by_dog_tags", request),
              "resource { resource_type: 12 amount: 120 }");
    EXPECT_EQ(spends->spends, std::vector<std::string>{"11 120 UnitSummonDogTags"});
    EXPECT_EQ(owned(Resource::RareDogTags), 0u);
    EXPECT_EQ(logic().getSummonByPoints().getPoints(), 25u) << "dog tags add no points";
    game_test::setConfigInt(kUnitsSummonConfig, "", "dog_tags_count_for_summon", 45);
    EXPECT_EQ(api::getDogTagsForSummon(), 45) << "what the texts show";
}

TEST_F(UnitSummonTest, SummonVolumes) {
    setSlots(10);
    const std::string tierReport = checkReport("!\"Inavalid unit tier\"");
    logs().expectLog(tierReport);
    EXPECT_EQ(logic().checkSummonVolume(Name::Kv1, Tier::RarePlus), Summon::InvalidRequest);
    EXPECT_EQ(logs().count(tierReport), 1u);
    EXPECT_EQ(logic().checkSummonVolume(Name::Kv1, Tier::Legendary), Summon::NotEnoughResources);

    std::vector<std::vector<uint32_t>> called;
    const auto keep = [&](const ResultInfo& result) {
        called.emplace_back();
        for (const auto& unit : result.units)
            called.back().push_back(unit->getUID());
        EXPECT_TRUE(api::areUnitsChanged()) << "a volume counts the unit before it calls back";
    };
    ASSERT_TRUE(logic().applySummonVolume(Name::Kv1, Tier::Rare, keep));
    EXPECT_EQ(takeActions(), std::vector<std::string>{"6.12 unit_type: 21"});
    EXPECT_TRUE(spends->spends.empty()) << "the rare volume costs nothing";
    api::applyUnitsChanges();

    ASSERT_TRUE(logic().applySummonVolume(Name::PanzerIv, Tier::Epic, keep));
    EXPECT_EQ(takeActions(), std::vector<std::string>{"6.11 resource_type: 24 unit_type: 6"});
    EXPECT_EQ(spends->spends, std::vector<std::string>{"23 1 UnitSummonVolume"});
    EXPECT_EQ(called, (std::vector<std::vector<uint32_t>>{{100}, {101}})) << "new uids from base_uid";
    EXPECT_EQ(inventory().getUnit(101)->getTier(), Tier::Epic);
    EXPECT_EQ(inventory().getUnit(101)->getLevel(), 1u);
    EXPECT_EQ(sink->takeQuests(), (std::vector<Record>{{17, 1}, {72, 1}, {6, 1}, {18, 1}, {75, 1}, {6, 1}}));
    EXPECT_EQ(api::getUnitsJournal()->takeNewOpened(), (std::vector<Name>{Name::Kv1}))
        << "panzer_iv was open";
    EXPECT_EQ(logic().checkSummonVolume(Name::Kv1, Tier::Epic), Summon::NotEnoughResources);
}

TEST_F(UnitSummonTest, AnAnswerCallsBackFirstThenCountsEachUnit) {
    setSlots(6);
    std::vector<std::string> order;
    bool done = false;
    ASSERT_TRUE(logic().summon(true, PackSize::One, [&](const ResultInfo& result) {
        for (const auto& unit : result.units)
            order.push_back(std::to_string(unit->getUID()) +
                            (inventory().getUnit(unit->getUID()) ? " held" : " out"));
        EXPECT_TRUE(sink->quests.empty());
        done = true;
    }));
    GSProtocol::RequestHandle request;
    ASSERT_EQ(posted("/proto_gs_api/owner/summon_units_by_folders", request), "count: 1");
    proto_vantor::SummonUnitsResponse response;
    for (const auto& [uid, type, tier] : {std::tuple{201u, proto_vantor::PANZER_IV, proto_vantor::EPIC_UNIT},
                                          std::tuple{202u, proto_vantor::KV_1, proto_vantor::LEGENDARY_UNIT},
                                          std::tuple{0u, proto_vantor::KV_1, proto_vantor::RARE_UNIT}}) {
        proto_vantor::Unit* unit = response.add_units();
        unit->set_unit_id(uid);
        unit->mutable_unit_info()->set_unit_type(type);
        unit->mutable_unit_info()->set_unit_tier(tier);
        unit->mutable_unit_info()->set_level(1);
    }
    logs().expectLog(checkReport("!\"uid\" \" less than \" \"UID_MIN\""));
    logs().expectLog(checkReport("!\"Attempt to add unit to full inventory!\""));
    answerWith(request, response, done);
    ASSERT_TRUE(done);
    EXPECT_EQ(order, (std::vector<std::string>{"201 held", "202 out"}))
        << "a full inventory refuses, uid 0 fails";
    EXPECT_EQ(sink->takeQuests(), (std::vector<Record>{{18, 1}, {75, 1}, {19, 1}, {72, 1}, {6, 2}}));
    EXPECT_TRUE(api::areUnitsChanged());
}

TEST_F(UnitSummonTest, AnEmptyAnswerCallsBackWithNothingAndCountsZero) {
    setSlots(6);
    bool done = false;
    size_t received = 99;
    ASSERT_TRUE(logic().summonByPoints([&](const ResultInfo& result) {
        received = result.units.size();
        done = true;
    }));
    GSProtocol::RequestHandle request;
    ASSERT_EQ(posted("/proto_gs_api/owner/summon_units_by_points", request), "count: 2");
    answerWith(request, proto_vantor::SummonUnitsResponse(), done);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(sink->takeQuests(), (std::vector<Record>{{6, 0}}));
}

TEST_F(UnitSummonTest, TheFactionRotatesThroughThePlayableFour) {
    const std::pair<int, Faction> cycle[] = {{3, Faction::America}, // united_kingdom
                                             {2, Faction::Ussr},    // america
                                             {1, Faction::Germany}, // ussr
                                             {4, Faction::UnitedKingdom}};
    for (const auto& [loaded, next] : cycle) {
        SCOPED_TRACE(loaded);
        ASSERT_TRUE(logic().load(summonState(loaded, now() + 3)));
        runFor(3);
        EXPECT_EQ(logic().getCurrentFaction(), next);
        EXPECT_EQ(sink->takeEngine(), (std::vector<Record>{{182, 0}}));
    }
}

TEST_F(UnitSummonTest, TheRotationTimerFiresAtItsTimeAndThenEveryPeriod) {
    const int64_t at = now() + 10;
    ASSERT_TRUE(logic().load(summonState(1, at)));
    runFor(8); // T - 1 after the second of frames
    EXPECT_EQ(sink->count(game_event::Id::UnitSummonFactionChanged), 0u);
    EXPECT_EQ(logic().getChangeFactionTimeLeft(), 1u);
    runFor(0); // T
    EXPECT_EQ(sink->count(game_event::Id::UnitSummonFactionChanged), 1u);
    EXPECT_EQ(logic().getFactionChangeTime(), at + 86400);
    runFor(1); // T + 1
    EXPECT_EQ(sink->count(game_event::Id::UnitSummonFactionChanged), 1u);
}

TEST_F(UnitSummonTest, APastChangeTimeRotatesOnceAtTheNextUpdate) {
    ASSERT_TRUE(logic().load(summonState(4, kNow - 1000)));
    runFor(0);
    EXPECT_EQ(logic().getCurrentFaction(), Faction::UnitedKingdom);
    EXPECT_EQ(sink->takeEngine(), (std::vector<Record>{{182, 0}}));
    EXPECT_GT(logic().getChangeFactionTimeLeft(), 86000u);
    runFor(100);
    EXPECT_TRUE(sink->takeEngine().empty());
}

TEST_F(UnitSummonTest, ALoadWithoutFactionFailsAndRunsNoTimer) {
    const std::string report = checkReport("!\"Invalid \" \"gameAPI::Unit::Faction\" \" enum value!!!\"");
    logs().expectLog(report);
    EXPECT_FALSE(logic().load(summonState(0, kNow - 1000)));
    EXPECT_EQ(logs().count(report), 1u);
    EXPECT_EQ(logic().getCurrentFaction(), Faction::Num);
    runFor(5);
    EXPECT_TRUE(sink->takeEngine().empty());
}

TEST_F(UnitSummonTest, ALoadedNonPlayableFactionRotatesToTheUnitedKingdomWithAReport) {
    ASSERT_TRUE(logic().load(summonState(5, now() + 2)));
    EXPECT_EQ(logic().getCurrentFaction(), Faction::None);
    const std::string report = checkReport("!\"Summon faction out of the rotation\"");
    logs().expectLog(report);
    runFor(2);
    EXPECT_EQ(logs().count(report), 1u);
    EXPECT_EQ(logic().getCurrentFaction(), Faction::UnitedKingdom);
}

TEST_F(UnitSummonTest, ChangingTheFaction) {
    ASSERT_TRUE(logic().load(summonState(4, now() + 5000)));
    const int64_t changeTime = logic().getFactionChangeTime();
    EXPECT_FALSE(logic().canChangeFactionalSummonCurrentFaction(Faction::Germany)) << "the current one";
    EXPECT_FALSE(logic().canChangeFactionalSummonCurrentFaction(Faction::None));
    EXPECT_FALSE(logic().canChangeFactionalSummonCurrentFaction(Faction::Random));
    const std::string refused =
        checkReport("!\"Fail to \" \"canChangeFactionalSummonCurrentFaction(faction)\"\" !!!\"");
    logs().expectLog(refused);
    EXPECT_FALSE(logic().changeFactionalSummonCurrentFaction(Faction::Germany));
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_TRUE(sink->takeEngine().empty());

    ASSERT_TRUE(logic().changeFactionalSummonCurrentFaction(Faction::Ussr));
    EXPECT_EQ(logic().getCurrentFaction(), Faction::Ussr);
    EXPECT_EQ(sink->takeEngine(), (std::vector<Record>{{182, 0}}));
    EXPECT_EQ(spends->spends, std::vector<std::string>{"0 500 UnitSummonChangeFaction"});
    EXPECT_EQ(takeActions(), std::vector<std::string>{"6.7 faction: 1"});
    EXPECT_EQ(logic().getFactionChangeTime(), changeTime);

    setOwned(Resource::Gold, 499);
    EXPECT_FALSE(logic().canChangeFactionalSummonCurrentFaction(Faction::America));
}

TEST_F(UnitSummonTest, TheMarkerStaysHiddenForADayAfterItWasSeen) {
    logic().setMarkerSeen();
    const int64_t seen = now();
    EXPECT_EQ(
        gameAPI::context::getPlayerSave()->getElement("unit_summon_marker_seen_ts", nullptr).getInt64(0),
        seen);
    frames.advance(86399.0 - static_cast<double>(now() - seen));
    EXPECT_FALSE(logic().isMarkerActive());
    frames.advance(1.0);
    EXPECT_TRUE(logic().isMarkerActive());

    ASSERT_TRUE(logic().load(summonState(1, now() + 5000)));
    EXPECT_TRUE(logic().isMarkerActive()) << "a load reads the seen time back";
}

} // namespace
} // namespace units_test
