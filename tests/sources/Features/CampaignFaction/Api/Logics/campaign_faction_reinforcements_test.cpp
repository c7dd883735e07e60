#include "tests/sources/Features/CampaignFaction/Api/campaign_faction_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace campaign_faction_test {
namespace {

using Reinforcements = CampaignFactionReinforcements;
using Record = game_test::EventSink::Record;
using gameAPI::Unit;

std::vector<uint32_t> uidsOf(const Reinforcements::List& list) {
    std::vector<uint32_t> uids;
    for (const Reinforcements::Reinforcement* record : list)
        uids.push_back(record->getUid());
    return uids;
}

proto_vantor::faction_campaign::FactionProgress& progressOf(proto_vantor::OwnerEnterResponse& owner,
                                                            int faction) {
    return *owner.mutable_faction_campaign()->mutable_faction_progresses(faction);
}

void addReinforcement(proto_vantor::faction_campaign::FactionProgress& progress, uint32_t level,
                      proto_vantor::UnitType type, uint32_t uid) {
    auto* unit = progress.add_reinforcements();
    unit->set_required_campaign_level(level);
    auto* info = unit->mutable_equipped_unit()->mutable_unit();
    info->set_unit_id(uid);
    info->mutable_unit_info()->set_unit_type(type);
    info->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
    info->mutable_unit_info()->set_level(5);
}

// The fixture owner: ussr holds t_34 at 1 and 5 (rented until now + 1800),
// a german panzer_iv at 5 and kv_1 at 9.
class ReinforcementsTest : public CampaignFactionTest {
protected:
    static Reinforcements& ussr() { return missions(0).getReinforcements(); }
};

TEST_F(ReinforcementsTest, TheAvailableLevelIsTheHighestStoredAtOrBelowTheFactionsLevel) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const std::pair<uint32_t, uint32_t> cases[] = {{7, 5}, {4, 1}, {12, 9}, {0, 0}};
    for (const auto& [level, available] : cases) {
        proto_vantor::OwnerEnterResponse owner = factionOwner();
        progressOf(owner, 0).set_level(level);
        // A session enters once: each level loads into a feature of its own.
        CampaignFaction loaded;
        ASSERT_TRUE(loaded.load(owner));
        EXPECT_EQ(loaded.getMissionsLogic(0)->getReinforcements().getAvailableLevel(), available) << level;
    }
    // The german panzer_iv is not offered with the ussr's.
    EXPECT_EQ(uidsOf(ussr().getReinforcements(5)), std::vector<uint32_t>{1105});
    EXPECT_TRUE(ussr().getReinforcements(6).empty());
    // Looking at america, whose level is 3, none of the ussr's units count.
    CampaignFaction::setCurrentFaction(1);
    EXPECT_EQ(ussr().getAvailableLevel(), 0u);
    EXPECT_EQ(Reinforcements::get(Reinforcements::kCurrentFaction), &missions(1).getReinforcements());
}

TEST_F(ReinforcementsTest, AnOfferHoldsAtMostFourOfTheAvailableLevelShuffled) {
    proto_vantor::OwnerEnterResponse owner = factionOwner();
    auto& progress = progressOf(owner, 0);
    progress.clear_reinforcements();
    for (uint32_t uid = 1; uid <= 6; ++uid)
        addReinforcement(progress, 9, proto_vantor::T_34, 600 + uid);
    for (uint32_t uid = 1; uid <= 3; ++uid)
        addReinforcement(progress, 2, proto_vantor::KV_1, 700 + uid);
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    std::set<std::vector<uint32_t>> orders;
    for (uint32_t seed = 0; seed < 8; ++seed) {
        Reinforcements::setSeedSource([seed] { return seed; });
        const std::vector<uint32_t> offered = uidsOf(ussr().getOfferedReinforcements());
        ASSERT_EQ(offered.size(), 4u);
        EXPECT_EQ(std::set<uint32_t>(offered.begin(), offered.end()).size(), 4u);
        EXPECT_TRUE(std::all_of(offered.begin(), offered.end(),
                                [](uint32_t uid) { return uid > 600 && uid <= 606; }));
        EXPECT_EQ(uidsOf(ussr().getOfferedReinforcements()), offered) << "the same seed, the same offer";
        orders.insert(offered);
    }
    EXPECT_GT(orders.size(), 1u);
    progress.set_level(5);
    CampaignFaction three;
    ASSERT_TRUE(three.load(owner));
    std::vector<uint32_t> offered =
        uidsOf(three.getMissionsLogic(0)->getReinforcements().getOfferedReinforcements());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<uint32_t>{701, 702, 703}));
}

TEST_F(ReinforcementsTest, RentingRentsEveryRecordUntilTheFactionsPeriodEnds) {
    proto_vantor::OwnerEnterResponse owner = factionOwner();
    auto& america = progressOf(owner, 1);
    america.set_faction_end_timestamp(static_cast<uint32_t>(kNow + 600));
    addReinforcement(america, 1, proto_vantor::M4_SHERMAN, 2101);
    addReinforcement(america, 2, proto_vantor::M4_SHERMAN, 2102);
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    Reinforcements& rented = missions(1).getReinforcements();
    EXPECT_FALSE(rented.hasRentedReinforcements());
    rented.rent("video_x");
    EXPECT_EQ(uidsOf(rented.getRentedReinforcements()), (std::vector<uint32_t>{2101, 2102}));
    for (const Reinforcements::Reinforcement* record : rented.getRentedReinforcements())
        EXPECT_EQ(record->getRentEnd(), kNow + 600);
    EXPECT_EQ(sink->takeEngine(), (std::vector<Record>{{228, 0}}));
    EXPECT_EQ(game_test::takeActionTexts(),
              std::vector<std::string>{"14.1 video_id: \"video_x\" faction: 2"});
    runFor(597);
    EXPECT_TRUE(sink->takeEngine().empty());
    runFor(2);
    // Both ends are the same: one 229, for the first in level order.
    EXPECT_EQ(sink->takeEngine(), (std::vector<Record>{{229, uint64_t(Unit::Name::M4Sherman)}}));
    EXPECT_FALSE(rented.hasRentedReinforcements());
    runFor(10);
    EXPECT_TRUE(sink->takeEngine().empty());
}

TEST_F(ReinforcementsTest, RentEndsOfTwoFactionsFireOneEventEachInTheirOrder) {
    proto_vantor::OwnerEnterResponse owner = factionOwner();
    progressOf(owner, 0).mutable_reinforcements(3)->set_rent_end_timestamp(
        static_cast<uint32_t>(kNow + 1200));
    progressOf(owner, 3).mutable_reinforcements(1)->set_rent_end_timestamp(static_cast<uint32_t>(kNow + 900));
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    // The unit name that is rented at two levels finds the running one.
    ASSERT_NE(ussr().getRentedReinforcement(Unit::Name::T34), nullptr);
    EXPECT_EQ(ussr().getRentedReinforcement(Unit::Name::T34)->getUid(), 1105u);
    EXPECT_EQ(ussr().getRentedReinforcement(Unit::Name::M4Sherman), nullptr);
    // Each step runs about 1.2 s longer than it says: the ends come just
    // after a step that stops a second short of them, and nothing follows.
    const struct {
        double seconds;
        std::vector<Record> events;
    } steps[] = {
        {898, {}},
        {1, {{229, uint64_t(Unit::Name::PanzerIv)}}},
        {0, {}},
        {296, {}},
        {1, {{229, uint64_t(Unit::Name::Kv1)}}},
        {596, {}},
        {1, {{229, uint64_t(Unit::Name::T34)}}},
        {1000, {}},
    };
    for (const auto& step : steps) {
        runFor(step.seconds);
        EXPECT_EQ(sink->takeEngine(), step.events) << api_tools::getServerTime() - kNow;
    }
    EXPECT_EQ(sink->takeEngine(), std::vector<Record>{});
}

TEST_F(ReinforcementsTest, EndingTheRentsSendsNoRentEnd) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(ussr().hasRentedReinforcements());
    ussr().endRents();
    EXPECT_FALSE(ussr().hasRentedReinforcements());
    EXPECT_EQ(ussr().getRentedReinforcement(Unit::Name::T34), nullptr);
    runFor(1800);
    EXPECT_TRUE(sink->takeEngine().empty());
}

} // namespace
} // namespace campaign_faction_test
