// The VIP feature over a small "vip" config in an entered context: the level
// that follows the points with one level-up event, the progress inside a
// level, the ability values with their flags and start levels, and the
// modifiers that must not wrap.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

namespace {

using vip::api::Vip;
using Ability = Vip::LevelAbility;

constexpr unsigned kVipConfig = 68;

uint64_t& points() {
    static uint64_t value = 0;
    return value;
}

std::string integers(std::initializer_list<int64_t> values) {
    std::string text = "<array>";
    for (int64_t value : values)
        text += "<integer>" + std::to_string(value) + "</integer>";
    return text + "</array>";
}

std::string levels(std::initializer_list<int64_t> thresholds) {
    std::string text = "<key>levels</key><array>";
    for (int64_t threshold : thresholds)
        text += "<dict><key>exp_required</key><integer>" + std::to_string(threshold) + "</integer></dict>";
    return text + "</array>";
}

class VipTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        points() = 0;
        Vip::setPointsSource([] { return points(); });
        installVip(levels({0, 100, 300}));
        ASSERT_NO_FATAL_FAILURE(beginSession());
        mLevelUps.clear();
        mListener.regEvent<game_event::Id::VipLevelUp>(
            [this](unsigned level) { mLevelUps.push_back(level); });
    }
    void TearDown() override {
        Vip::setPointsSource(nullptr);
        ContextTest::TearDown();
    }
    // Enters the owner state with the server's VIP level.
    void enter(uint32_t level = 0) {
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_vip_level()->set_level(level);
        enterOwner(response);
    }
    static void installVip(const std::string& body) { game_test::installConfigText(kVipConfig, body); }
    static Vip& vip() { return *Vip::get(); }
    // The player's points become `amount`, as the profile tells it.
    static void setPoints(uint64_t amount, int type = 21) {
        points() = amount;
        event::send<game_event::Id::ResourceChanged>(type);
    }

    event::SmartListener mListener;
    std::vector<unsigned> mLevelUps;
};

TEST_F(VipTest, TheLevelFollowsThePointsWithOneEventForTheFinalLevel) {
    ASSERT_NO_FATAL_FAILURE(enter());
    setPoints(99);
    EXPECT_EQ(vip().getLevel(), 0u);
    setPoints(150, 20); // another resource changes nothing
    EXPECT_EQ(vip().getLevel(), 0u);
    setPoints(100);
    EXPECT_EQ(vip().getLevel(), 1u);
    EXPECT_EQ(mLevelUps, (std::vector<unsigned>{1}));

    mLevelUps.clear();
    vip().setLevel(0);
    setPoints(300);
    EXPECT_EQ(vip().getLevel(), 2u);
    EXPECT_EQ(mLevelUps, (std::vector<unsigned>{2}));
    // Points never take a level away.
    setPoints(0);
    EXPECT_EQ(vip().getLevel(), 2u);
}

TEST_F(VipTest, ProgressIsCountedFromThePassedThreshold) {
    ASSERT_NO_FATAL_FAILURE(enter());
    struct Case {
        std::initializer_list<int64_t> thresholds;
        uint64_t points;
        uint32_t level, inLevel, forNext;
    };
    const Case cases[] = {
        {{0, 100, 300}, 150, 1, 50, 200},
        {{0, 100, 300}, 300, 2, 0, 0},
        {{0, 100, 300}, 5000000000, 2, UINT32_MAX, 0},
        // The last threshold reached wins, even past one that is not.
        {{0, 300, 100}, 200, 2, 100, 0},
        // Points under every threshold count none, rather than a wrapped many.
        {{10, 20}, 5, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points);
        installVip(levels(c.thresholds));
        vip().setLevel(0);
        setPoints(c.points);
        EXPECT_EQ(vip().getLevel(), c.level);
        EXPECT_EQ(vip().getPointsInLevel(), c.inLevel);
        EXPECT_EQ(vip().getPointsForNextLevel(), c.forNext);
    }
}

TEST_F(VipTest, TheLoadedLevelStandsAndConfigReadersHaveTheirDefaults) {
    points() = 130;
    ASSERT_NO_FATAL_FAILURE(enter(1));
    EXPECT_EQ(vip().getLevel(), 1u);
    EXPECT_EQ(vip().getPointsInLevel(), 30u);
    EXPECT_EQ(Vip::getExpRequired(7), 300u);
    EXPECT_EQ(Vip::getFirstPurchaseBonusLevels(), 5u);
    installVip("<key>levels</key><array><dict/></array>");
    EXPECT_EQ(Vip::getExpRequired(0), 10u);
}

TEST_F(VipTest, ANextThresholdBelowThePassedOneGivesNoGap) {
    installVip(levels({0, 300, 100}));
    points() = 350;
    ASSERT_NO_FATAL_FAILURE(enter(1));
    EXPECT_EQ(vip().getPointsInLevel(), 50u);
    EXPECT_EQ(vip().getPointsForNextLevel(), 0u);
}

TEST_F(VipTest, AbilitiesGiveTheirValuesFlagsAndStartLevels) {
    ASSERT_NO_FATAL_FAILURE(enter());
    installVip(levels({0, 1, 2, 3, 4}) + "<key>abilities</key><dict><key>free_summon</key>" +
               integers({0, 0, 5, 5, 10}) + "</dict>");
    EXPECT_EQ(Vip::getAbilityStartLevel(Ability::FreeSummon, 1), 2u);
    EXPECT_EQ(Vip::getAbilityStartLevel(Ability::FreeSummon, 20), 6u);
    struct Case {
        uint32_t level;
        int32_t value;
        bool isNew, isImproved;
    };
    for (const Case& c : {Case{0, 0, false, false}, Case{1, 0, false, false}, Case{2, 5, true, false},
                          Case{3, 5, false, false}, Case{4, 10, false, true}, Case{9, 10, false, true}}) {
        bool isNew = true, isImproved = true;
        EXPECT_EQ(Vip::getAbilityValueAtLevel(Ability::FreeSummon, c.level, &isNew, &isImproved), c.value)
            << c.level;
        EXPECT_EQ(isNew, c.isNew) << c.level;
        EXPECT_EQ(isImproved, c.isImproved) << c.level;
    }
    vip().setLevel(2);
    EXPECT_TRUE(Vip::hasAbility(Ability::FreeSummon, 5));
    EXPECT_FALSE(Vip::hasAbility(Ability::FreeSummon, 6));
}

TEST_F(VipTest, ModifiersRoundAsTheirAbilityAsksAndDoNotWrap) {
    ASSERT_NO_FATAL_FAILURE(enter());
    struct Case {
        const char* ability;
        Ability kind;
        int32_t percent;
        uint32_t value, expected;
    };
    const Case cases[] = {
        {"generator_oil_speed_up", Ability::GeneratorOilSpeedUp, 10, 7, 8},
        {"building_upgrade_speed_up", Ability::BuildingUpgradeSpeedUp, 10, 7, 6},
        {"building_upgrade_price", Ability::BuildingUpgradePrice, 10, 7, 7},
        {"building_upgrade_price", Ability::BuildingUpgradePrice, 100, 7, 7},
        {"generator_capacity", Ability::GeneratorCapacity, 50, 100000000, 150000000},
        {"generator_capacity", Ability::GeneratorCapacity, 50, 4000000000, UINT32_MAX},
        {"fast_reward", Ability::FastReward, 3, 7, 10},
        {"event_reward", Ability::EventReward, 30, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ability);
        installVip(levels({0, 1}) + "<key>abilities</key><dict><key>" + c.ability + "</key>" +
                   integers({0, c.percent}) + "</dict>");
        vip().setLevel(1);
        uint32_t value = c.value;
        EXPECT_EQ(vip().applyAbility(c.kind, value), c.percent);
        EXPECT_EQ(value, c.expected);
    }
}

} // namespace
