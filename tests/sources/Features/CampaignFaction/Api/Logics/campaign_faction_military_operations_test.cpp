#include "tests/sources/Features/CampaignFaction/Api/campaign_faction_fixture.h"

#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace campaign_faction_test {
namespace {

using Operations = campaign_faction::api::CampaignFactionMilitaryOperations;
using Type = Operations::Type;
using gameAPI::Unit;

// The fixture config: ussr kurskaya 3, 5, 8; stalingrad 9, 12, 14; bagration
// 16, 18; america husky 1, 2; torch 4, 6.
class MilitaryOperationsTest : public CampaignFactionTest {
protected:
    void SetUp() override {
        CampaignFactionTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enter(proto_vantor::OwnerEnterResponse()));
    }

    // A session enters once: each position loads into a feature of its own,
    // over the same player save.
    std::unique_ptr<CampaignFaction> ussrFeature(uint32_t level, std::vector<int> collectedTypes = {}) {
        proto_vantor::OwnerEnterResponse owner = ussrAt(level, 1, 30);
        for (int type : collectedTypes)
            owner.mutable_faction_campaign()->add_collected_military_operations(
                static_cast<proto_vantor::faction_campaign::MilitaryOperationType>(type + 1));
        auto loaded = std::make_unique<CampaignFaction>();
        EXPECT_TRUE(loaded->load(owner));
        return loaded;
    }
};

TEST_F(MilitaryOperationsTest, TwoFactionsSortTogetherByTheirFirstMissions) {
    const auto loaded = ussrFeature(1);
    const Operations& operations = loaded->getMilitaryOperations();
    std::vector<Type> all;
    for (const Operations::Operation& operation : operations.getAllOperations())
        all.push_back(operation.type);
    EXPECT_EQ(all, (std::vector<Type>{Type::Husky, Type::Kurskaya, Type::Torch, Type::Stalingrad,
                                      Type::Bagration}));
    EXPECT_EQ(operations.getOperations(Unit::Faction::Ussr),
              (std::vector<Type>{Type::Kurskaya, Type::Stalingrad, Type::Bagration}));
    EXPECT_EQ(operations.getOperations(Unit::Faction::America),
              (std::vector<Type>{Type::Husky, Type::Torch}));
    // Stalingrad's missions are kept ascending.
    EXPECT_EQ(operations.getAllOperations()[3].missions[0], 9u);
    EXPECT_EQ(operations.getAllOperations()[3].missions[2], 14u);
}

TEST_F(MilitaryOperationsTest, SlidesOpenAsTheFactionPassesTheirMissions) {
    const struct {
        uint32_t level, opened;
        bool completed, slideOpen;
    } cases[] = {{6, 2, false, false}, {8, 2, false, false}, {9, 3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const auto loaded = ussrFeature(c.level);
        const Operations& operations = loaded->getMilitaryOperations();
        uint32_t opened = 0, total = 0;
        ASSERT_TRUE(operations.getProgress(Type::Kurskaya, opened, total));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(total, 3u);
        EXPECT_EQ(operations.isCompleted(Type::Kurskaya), c.completed);
        EXPECT_EQ(operations.canCollect(Type::Kurskaya), c.completed);
        Unit::Faction faction = Unit::Faction::Num;
        uint32_t mission = 0;
        EXPECT_EQ(operations.getSlideMission(Type::Kurskaya, 2, faction, mission), c.slideOpen);
        EXPECT_EQ(faction, Unit::Faction::Ussr);
        EXPECT_EQ(mission, 8u);
        EXPECT_FALSE(operations.getSlideMission(Type::Kurskaya, 3, faction, mission));
        EXPECT_FALSE(operations.getProgress(Type::Weiss, opened, total));
    }
}

TEST_F(MilitaryOperationsTest, ACollectedOperationStaysCurrentUntilViewed) {
    const auto loaded = ussrFeature(9);
    Operations& operations = loaded->getMilitaryOperations();
    EXPECT_EQ(operations.getCurrentOperation(Unit::Faction::Ussr), Type::Kurskaya);
    // Not collected yet: nothing is viewed or saved.
    EXPECT_FALSE(operations.markViewed(Type::Kurskaya));
    EXPECT_FALSE(loaded->getSavedData("viewed_operations_types").isValid());

    ASSERT_TRUE(operations.collect(Type::Kurskaya, Unit::Faction::Ussr));
    EXPECT_EQ(takeCollectedGold(), 500u);
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"14.6 operation: 3 faction: 1"});
    EXPECT_FALSE(operations.canCollect(Type::Kurskaya));
    EXPECT_EQ(operations.getCurrentOperation(Unit::Faction::Ussr), Type::Kurskaya);

    EXPECT_TRUE(operations.markViewed(Type::Kurskaya));
    EXPECT_TRUE(operations.isViewed(Type::Kurskaya));
    EXPECT_EQ(operations.getCurrentOperation(Unit::Faction::Ussr), Type::Stalingrad);
    EXPECT_FALSE(operations.markViewed(Type::Kurskaya));
    EXPECT_EQ(loaded->getSavedArray("viewed_operations_types"), std::vector<int64_t>{2});

    const std::string check = checkReport("!\"Fail to \" \"canCollect(type)\"\" !!!\"");
    logs().expectLog(check);
    EXPECT_FALSE(operations.collect(Type::Kurskaya, Unit::Faction::Ussr));
    EXPECT_EQ(logs().count(check), 1u);
}

TEST_F(MilitaryOperationsTest, AnUnviewedOperationMoreThanTwentyLevelsBehindIsNoLongerCurrent) {
    game_test::installConfigText(
        kModesConfig, "<key>military_operations</key><dict><key>ussr</key><array>"
                      "<dict><key>operation</key><string>kurskaya</string><key>missions</key><array>"
                      "<integer>3</integer><integer>8</integer></array></dict>"
                      "<dict><key>operation</key><string>stalingrad</string><key>missions</key><array>"
                      "<integer>29</integer><integer>31</integer></array></dict></array></dict>");
    const std::pair<uint32_t, Type> cases[] = {{28, Type::Kurskaya}, {29, Type::Num}};
    for (const auto& [level, current] : cases) {
        const auto loaded = ussrFeature(level, {int(Type::Kurskaya)});
        EXPECT_EQ(loaded->getMilitaryOperations().getCurrentOperation(Unit::Faction::Ussr), current) << level;
    }
}

TEST_F(MilitaryOperationsTest, SeenSlidesCountsSurviveAReloadThroughTheSave) {
    {
        const auto loaded = ussrFeature(6);
        Operations& operations = loaded->getMilitaryOperations();
        EXPECT_TRUE(operations.hasNewSlides(Type::Num));
        EXPECT_TRUE(operations.hasNewSlides(Type::Kurskaya));
        EXPECT_FALSE(operations.hasNewSlides(Type::Stalingrad));
        operations.saveSeenSlides({Type::Kurskaya});
        EXPECT_FALSE(operations.hasNewSlides(Type::Num));
        std::vector<int64_t> saved(20, 0);
        saved[size_t(Type::Kurskaya)] = 2;
        EXPECT_EQ(loaded->getSavedArray("last_index_by_operations_type"), saved);
    }
    EXPECT_FALSE(ussrFeature(8)->getMilitaryOperations().hasNewSlides(Type::Num));
    const auto later = ussrFeature(9);
    EXPECT_TRUE(later->getMilitaryOperations().hasNewSlides(Type::Kurskaya));
    // Mission 9 is stalingrad's first, still to be won.
    EXPECT_FALSE(later->getMilitaryOperations().hasNewSlides(Type::Stalingrad));
}

TEST_F(MilitaryOperationsTest, EachPassedMissionOfAnOperationAddsASlideToItsReward) {
    const auto loaded = ussrFeature(1);
    const Operations& operations = loaded->getMilitaryOperations();
    const auto slides = [&](Unit::Faction faction, uint32_t mission) {
        const auto items = operations.getMissionReward(faction, mission)
                               .getItemsByType(gameAPI::RewardItem::Type::MilitaryOperationSlide);
        return items.empty() ? 0u : uint64_t(items[0].getCount());
    };
    EXPECT_EQ(slides(Unit::Faction::Ussr, 12), 1u);
    EXPECT_EQ(slides(Unit::Faction::Ussr, 4), 0u);
    EXPECT_EQ(slides(Unit::Faction::America, 4), 1u);
}

TEST_F(MilitaryOperationsTest, AConfigBeyondTheLimitsIsCutWithItsChecksReported) {
    // One operation of 16 missions, one without missions, then 20 more.
    std::string entries = "<dict><key>operation</key><string>weiss</string><key>missions</key><array>";
    for (int m = 16; m >= 1; --m)
        entries += "<integer>" + std::to_string(m) + "</integer>";
    entries +=
        "</array></dict><dict><key>operation</key><string>weser</string><key>missions</key><array/></dict>";
    for (int i = 0; i < 20; ++i)
        entries += "<dict><key>operation</key><string>" + std::string(Operations::typeToString(Type(i))) +
                   "</string><key>missions</key><array><integer>" + std::to_string(100 + i) +
                   "</integer></array></dict>";
    game_test::installConfigText(kModesConfig,
                                 "<key>military_operations</key><dict><key>germany</key><array>" + entries +
                                     "</array></dict>");
    const std::string tooMany = checkReport("missionsElem.getNumElems() <= operation.missions.CAPACITY");
    const std::string empty = checkReport("index < mNumElems");
    const std::string full = checkReport("canAdd()");
    for (const std::string& check : {tooMany, empty, full})
        logs().expectLog(check);
    const auto loaded = ussrFeature(1);
    const Operations& operations = loaded->getMilitaryOperations();
    ASSERT_EQ(operations.getAllOperations().size(), 20u);
    // The first 15 missions as configured (16 down to 2), ascending.
    EXPECT_EQ(operations.getAllOperations()[0].missions.size(), 15u);
    EXPECT_EQ(operations.getAllOperations()[0].missions[0], 2u);
    EXPECT_EQ(operations.getAllOperations()[19].missions[0], 118u);
    for (const std::string& check : {tooMany, empty, full})
        EXPECT_EQ(logs().count(check), 1u) << check;
    EXPECT_TRUE(logs().contains("Too many missions in 'germany' military operation. Max count: 15"));
}

TEST_F(MilitaryOperationsTest, TheCurrentOperationAgreesWithAModelOfTheWalk) {
    std::mt19937 random(2024);
    std::string casesJson;
    std::vector<int> currents;
    for (int c = 0; c < 200; ++c) {
        std::vector<int> types(20);
        std::iota(types.begin(), types.end(), 0);
        std::shuffle(types.begin(), types.end(), random);
        const int count = 1 + int(random() % 5);
        std::string config = "<key>military_operations</key><dict><key>ussr</key><array>";
        std::string operationsJson, collectedJson, viewedJson;
        proto_vantor::OwnerEnterResponse owner;
        std::vector<int64_t> viewed;
        for (int i = 0; i < count; ++i) {
            config += "<dict><key>operation</key><string>" +
                      std::string(Operations::typeToString(Type(types[i]))) +
                      "</string><key>missions</key><array>";
            std::string missionsJson;
            for (int m = 1 + int(random() % 3); m > 0; --m) {
                const int mission = 1 + int(random() % 60);
                config += "<integer>" + std::to_string(mission) + "</integer>";
                missionsJson += (missionsJson.empty() ? "" : ",") + std::to_string(mission);
            }
            config += "</array></dict>";
            operationsJson +=
                std::string(i ? "," : "") + "[" + std::to_string(types[i]) + ",[" + missionsJson + "]]";
            if (random() % 2) {
                owner.mutable_faction_campaign()->add_collected_military_operations(
                    static_cast<proto_vantor::faction_campaign::MilitaryOperationType>(types[i] + 1));
                collectedJson += (collectedJson.empty() ? "" : ",") + std::to_string(types[i]);
            }
            if (random() % 2) {
                viewed.push_back(types[i]);
                viewedJson += (viewedJson.empty() ? "" : ",") + std::to_string(types[i]);
            }
        }
        game_test::installConfigText(kModesConfig, config + "</array></dict>");
        const uint32_t level = 1 + random() % 90;
        auto* progress = owner.mutable_faction_campaign()->add_faction_progresses();
        progress->set_faction(proto_vantor::USSR);
        progress->set_level(level);
        CampaignFaction loaded;
        loaded.setSavedArray(viewed, "viewed_operations_types");
        ASSERT_TRUE(loaded.load(owner));
        currents.push_back(int(loaded.getMilitaryOperations().getCurrentOperation(Unit::Faction::Ussr)));
        casesJson += std::string(c ? "," : "") + "{\"level\":" + std::to_string(level) + ",\"operations\":[" +
                     operationsJson + "],\"collected\":[" + collectedJson + "],\"viewed\":[" + viewedJson +
                     "]}";
    }
    oracle::TempDir dir;
    std::ofstream(dir.file("cases.json")) << "{\"cases\":[" << casesJson << "]}";
    const oracle::Result model =
        oracle::run(oracle::python() + " " + test_support::sourceDir() +
                    "/tests/sources/Features/CampaignFaction/Api/Logics/current_operation_model.py " +
                    dir.file("cases.json"));
    ASSERT_EQ(model.status, 0);
    std::istringstream lines(model.out);
    std::set<int> seen;
    for (size_t i = 0; i < currents.size(); ++i) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << "case " << i;
        EXPECT_EQ(std::to_string(currents[i]), line) << "case " << i;
        seen.insert(currents[i]);
    }
    // The cases reach both a current operation and none.
    EXPECT_TRUE(seen.count(20));
    EXPECT_GT(seen.size(), 2u);
}

TEST(MilitaryOperationTypes, NamesAndProtocolNumbersRoundTrip) {
    for (uint32_t t = 0; t < uint32_t(Type::Num); ++t) {
        EXPECT_EQ(Operations::typeFromString(Operations::typeToString(Type(t))), Type(t));
        EXPECT_EQ(int(Operations::toProtoType(Type(t))), int(t) + 1);
    }
    const std::string check = checkReport("!\"Invalid \" \"Type\" \" name!\"");
    logs().expectLog(check);
    EXPECT_EQ(Operations::typeFromString(nullptr), Type::Num);
    EXPECT_EQ(Operations::typeFromString("neptune"), Type::Num);
    EXPECT_EQ(logs().count(check), 2u);
}

} // namespace
} // namespace campaign_faction_test
