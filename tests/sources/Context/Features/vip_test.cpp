// What the layers below read of the VIP level over a small "vip" config in an
// entered context: the config readers' defaults, the ability values with
// their flags and start levels, and the modifiers that must not wrap.
#include "sources/Context/Features/neighbour_features.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

namespace {

using Vip = vip::api::VipFacts;
using Ability = Vip::LevelAbility;

constexpr unsigned kVipConfig = 68;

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
        installVip(levels({0, 100, 300}));
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    // Enters the owner state with the server's VIP level.
    void enter(uint32_t level = 0) {
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_vip_level()->set_level(level);
        enterOwner(response);
    }
    static void installVip(const std::string& body) { game_test::installConfigText(kVipConfig, body); }
    static Vip& vip() { return *Vip::get(); }
};

TEST_F(VipTest, ConfigReadersHaveTheirDefaults) {
    ASSERT_NO_FATAL_FAILURE(enter(1));
    EXPECT_EQ(Vip::getExpRequired(7), 300u);
    EXPECT_EQ(Vip::getFirstPurchaseBonusLevels(), 5u);
    EXPECT_EQ(Vip::getMaxLevel(), 2u);
    installVip("<key>levels</key><array><dict/></array>");
    EXPECT_EQ(Vip::getExpRequired(0), 10u);
    EXPECT_EQ(Vip::getMaxLevel(), 0u);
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

TEST_F(VipTest, AbilityValuesFollowTheConfigAndASnapshotsScope) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const auto freeSummon = [](int64_t value) {
        installVip(levels({0, 1}) + "<key>abilities</key><dict><key>free_summon</key>" + integers({0, value}) +
                   "</dict>");
    };
    freeSummon(5);
    EXPECT_EQ(Vip::getAbilityValueAtLevel(Ability::FreeSummon, 1), 5);
    const config::Snapshot snapshot;
    freeSummon(7);
    EXPECT_EQ(Vip::getAbilityValueAtLevel(Ability::FreeSummon, 1), 7);
    {
        const config::Snapshot::Scope scope(snapshot);
        EXPECT_EQ(Vip::getAbilityValueAtLevel(Ability::FreeSummon, 1), 5);
        EXPECT_EQ(Vip::getAbilityStartLevel(Ability::FreeSummon, 6), 3u);
    }
    EXPECT_EQ(Vip::getAbilityValueAtLevel(Ability::FreeSummon, 1), 7);
    EXPECT_EQ(Vip::getAbilityStartLevel(Ability::FreeSummon, 6), 1u);
    // The player's values follow the level and the config alike.
    vip().setLevel(1);
    EXPECT_EQ(vip().getAbilityValue(Ability::FreeSummon), 7);
    vip().setLevel(0);
    EXPECT_EQ(vip().getAbilityValue(Ability::FreeSummon), 0);
    vip().setLevel(1);
    freeSummon(9);
    EXPECT_EQ(vip().getAbilityValue(Ability::FreeSummon), 9);
    EXPECT_TRUE(Vip::hasAbility(Ability::FreeSummon, 9));
}

} // namespace
