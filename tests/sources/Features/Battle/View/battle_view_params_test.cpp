#include "TolmarEngine/native/graphics/Render.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <cmath>
#include <limits>

namespace battle_view_params_test {
namespace {

namespace params = battle::view::params;
namespace vyx = battle::api::vyx_current_battle_context;
using gameAPI::Unit;
using test_support::logs;

constexpr unsigned kBattleConfig = 10;
constexpr unsigned kBattle21Config = 11;
constexpr unsigned kExperimentsConfig = 27;

// A tablet screen (4:3); the battle view's caches and the VYX layout fresh.
class BattleViewParams : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        render::get()->setScreenSize(screen().x, screen().y);
        vyx::testing::reset();
        params::testing::forgetWideScreen();
        params::reset();
    }
    void TearDown() override {
        params::init(params::kKRU);
        params::reset();
        params::testing::forgetWideScreen();
        vyx::testing::reset();
        ContextTest::TearDown();
    }
    virtual glm::ivec2 screen() const { return {1024, 768}; }
    void enterWithBattleScale(float scale) {
        proto_vantor::OwnerEnterResponse response;
        response.mutable_ab_testing_params()->set_battle_scale(scale);
        beginSession();
        enterOwner(response);
    }
};

// A screen wider than 16:9.
class BattleViewParamsWide : public BattleViewParams {
protected:
    glm::ivec2 screen() const override { return {2436, 1125}; }
};

struct Layout {
    const char* name;
    int gameplayType;
    bool threeRoads;
    bool defenseBuildings;
};

constexpr Layout kLayouts[] = {
    {"KRU", params::kKRU, false, false},
    {"QOR", params::kQOR, false, false},
    {"ZUL", params::kZUL, false, false},
    {"VYX", params::kVYX, false, false},
    {"VYX three roads", params::kVYX, true, false},
    {"VYX defense", params::kVYX, false, true},
};

void apply(const Layout& layout) {
    vyx::testing::setLayout(layout.threeRoads, layout.defenseBuildings);
    params::init(layout.gameplayType);
}

TEST_F(BattleViewParams, TheModeTableGivesFieldPerspectiveAndDepthOffset) {
    struct Case {
        Layout layout;
        int width, depth;
        float k, d, roadLength;
    };
    const Case cases[] = {
        {kLayouts[0], 1150, 380, 0.2f, 12.0f, 200.0f},
        {kLayouts[1], 1000, 380, 0.35f, -40.0f, 200.0f},
        {kLayouts[2], 1180, 380, 0.2f, 0.0f, 200.0f},
        {kLayouts[3], 1070, 380, 0.1f, -70.0f, 200.0f},
        {kLayouts[4], 1070, 435, 0.1f, -60.0f, 200.0f},
        {kLayouts[5], 7 * 600, 380, 0.06f, -70.0f, 600.0f},
        {{"unknown mode", 7, false, false}, 1150, 380, 0.2f, 12.0f, 200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        apply(c.layout);
        EXPECT_EQ(params::getFieldWidth(), c.width);
        EXPECT_EQ(params::getFieldDepth(), c.depth);
        // The road's middle at the far edge lies on the centre line at d - H/2;
        // its near end spreads by 1 + k.
        EXPECT_NEAR(params::toView({c.roadLength / 2, 0}).x, 0.0f, 1e-4f);
        EXPECT_NEAR(params::toView({c.roadLength / 2, 50}).y, c.d, 1e-4f);
        EXPECT_NEAR(params::toView({c.roadLength, 100}).x, (1 + c.k) * 0.5f * float(c.width), 1e-3f);
        EXPECT_NEAR(params::toView({0, 0}).x, -0.5f * float(c.width), 1e-3f);
    }
    EXPECT_EQ(params::getGameplayType(), params::kKRU) << "an unknown mode behaves as KRU";
}

TEST_F(BattleViewParams, AVYXRoadTooLongForSevenTimesItsLengthGivesTheWidestField) {
    game_test::installConfigText(kExperimentsConfig, "<key>vyx</key><dict><key>defense_buildings</key><dict>"
                                                     "<key>road_length</key><integer>400000000</integer>"
                                                     "</dict></dict>");
    apply(kLayouts[5]);
    EXPECT_EQ(params::getFieldWidth(), std::numeric_limits<int>::max());
}

TEST_F(BattleViewParamsWide, KRUMovesItsFieldUpOnAScreenWiderThanSixteenByNine) {
    EXPECT_TRUE(params::isWideScreen());
    apply(kLayouts[0]);
    EXPECT_NEAR(params::toView({100, 50}).y, -35.0f, 1e-4f);
}

TEST_F(BattleViewParams, BattlePositionsComeBackFromTheViewInEveryModeAndLayout) {
    EXPECT_FALSE(params::isWideScreen());
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        apply(layout);
        const float length = float(vyx::getRoadLength());
        for (float x = -0.25f; x <= 1.25f; x += 0.125f)
            for (float y = -20.0f; y <= 120.0f; y += 17.5f) {
                const glm::vec2 battle{x * length, y};
                const glm::vec2 back = params::toBattle(params::toView(battle));
                EXPECT_NEAR(back.x, battle.x, 1e-4f) << x << " " << y;
                EXPECT_NEAR(back.y, battle.y, 1e-4f) << x << " " << y;
            }
    }
}

TEST_F(BattleViewParams, LayersRoundDepthAndStayWithinTheirRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float y;
        int base;
        int layer;
    };
    const Case cases[] = {{0.05f, 0, 4496},     {-0.05f, 0, 4494}, {0.0f, 0, 4495},   {1e6f, 0, 9000},
                          {-1e6f, 0, 10},       {nan, 0, 4495},    {nan, 2000, 6495}, {0.26f, 2000, 6498},
                          {1e30f, -5000, 9000}, {-449.0f, 0, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(params::getLayer({0.0f, c.y}, c.base), c.layer) << c.y << " base " << c.base;
}

TEST_F(BattleViewParams, RoadScaleRunsFromTheMinimumAtTheFarEdgeToTheBaseAtTheNearEdge) {
    apply(kLayouts[1]);
    EXPECT_FLOAT_EQ(params::getRoadScale(true, -190.0f), 0.9f) << "QOR's own minimum";
    EXPECT_FLOAT_EQ(params::getRoadScale(true, 190.0f), 1.0f);
    apply(kLayouts[0]);
    EXPECT_FLOAT_EQ(params::getRoadScale(true, -190.0f), 0.78f) << "the config's default";
    EXPECT_FLOAT_EQ(params::getRoadScale(false, 0.0f, 2.0f), 2.0f * 0.89f);
    game_test::installConfigText(kBattleConfig, "<key>min_road_scale</key><real>0.5</real>");
    EXPECT_FLOAT_EQ(params::getRoadScale(true, -190.0f), 0.78f) << "cached for the battle";
    params::reset();
    EXPECT_FLOAT_EQ(params::getRoadScale(true, -190.0f), 0.5f);
    EXPECT_FLOAT_EQ(params::getRoadScale(true, 190.0f), 1.0f);
}

TEST_F(BattleViewParams, TheBattleScaleIsTheABTestScaleOnlyStrictlyBetweenItsBounds) {
    enterWithBattleScale(2.0f);
    EXPECT_FLOAT_EQ(params::getScale(), 1.0f) << "2 is refused";
}

TEST_F(BattleViewParams, ARefusedABTestScaleKeepsTheOneTakenBefore) {
    enterWithBattleScale(1.5f);
    EXPECT_FLOAT_EQ(params::getScale(), 1.5f);
    proto_vantor::OwnerEnterResponse lower;
    lower.mutable_ab_testing_params()->set_battle_scale(0.2f);
    PlayerABTest::get()->load(&lower);
    params::reset();
    EXPECT_FLOAT_EQ(params::getScale(), 1.5f);
    EXPECT_FLOAT_EQ(params::getBattleSlotScale(), 0.85f);
}

TEST_F(BattleViewParams, UnitScalesMultiplyTheConfigsIntoTheBattleScale) {
    enterWithBattleScale(1.5f);
    apply(kLayouts[3]);
    EXPECT_FLOAT_EQ(params::getUnitScale(Unit::Name::T34), 1.5f) << "no configs";
    EXPECT_FLOAT_EQ(params::getUnitScale(Unit::Name::Num), 1.5f);
    game_test::installConfigText(kBattleConfig, "<key>units_scales</key><dict><key>t_34</key><real>2</real>"
                                                "<key>panther</key><real>0.5</real></dict>");
    game_test::installConfigText(
        kExperimentsConfig, "<key>vyx</key><dict><key>units_scales</key><dict><key>t_34</key><real>3</real>"
                            "</dict><key>units_scale</key><real>0.25</real></dict>");
    EXPECT_FLOAT_EQ(params::getUnitScale(Unit::Name::T34), 1.5f) << "cached until init";
    apply(kLayouts[3]);
    EXPECT_FLOAT_EQ(params::getUnitScale(Unit::Name::T34), 2.0f * 3.0f * 1.5f);
    EXPECT_FLOAT_EQ(params::getUnitScale(Unit::Name::Panther), 0.5f * 0.25f * 1.5f);
    EXPECT_FLOAT_EQ(params::getUnitScale(Unit::Name::Tiger), 0.25f * 1.5f);
    EXPECT_FLOAT_EQ(params::getUnitRoadScale(Unit::Name::T34, false, 190.0f), 9.0f);
    apply(kLayouts[0]);
    EXPECT_FLOAT_EQ(params::getUnitScale(Unit::Name::T34), 2.0f * 1.5f) << "the experiments are VYX's";
}

TEST_F(BattleViewParams, InitTakesTheUnitTypeCoefficientsFromTheConfigAndZeroWhereMissing) {
    const auto& coefs = battle::api::ParamsLogic::getTypeCoefs();
    game_test::installConfigText(kBattle21Config,
                                 "<key>unit_params_coefs</key><dict>"
                                 "<key>infantry</key><dict><key>speed</key><real>1.5</real></dict>"
                                 "<key>tank</key><dict><key>speed</key><real>0.5</real>"
                                 "<key>attack_dist</key><integer>2</integer></dict>"
                                 "<key>artillery</key><dict><key>attack_dist</key><real>1e999</real></dict>"
                                 "</dict>");
    params::init(params::kZUL);
    EXPECT_FLOAT_EQ(coefs[size_t(Unit::Type::Infantry)].speed, 1.5f);
    EXPECT_EQ(coefs[size_t(Unit::Type::Infantry)].dist, 0.0f);
    EXPECT_FLOAT_EQ(coefs[size_t(Unit::Type::Tank)].speed, 0.5f);
    EXPECT_FLOAT_EQ(coefs[size_t(Unit::Type::Tank)].dist, 2.0f);
    EXPECT_EQ(coefs[size_t(Unit::Type::Artillery)].speed, 0.0f);
    EXPECT_EQ(coefs[size_t(Unit::Type::Artillery)].dist, 0.0f) << "a factor out of range counts as missing";

    game_test::installConfigText(kBattle21Config, "");
    params::init(params::kKRU);
    for (const auto& coef : coefs) {
        EXPECT_EQ(coef.speed, 0.0f);
        EXPECT_EQ(coef.dist, 0.0f);
    }
}

TEST_F(BattleViewParams, ImpactClassesKeepTheirTableAndRefuseNamesOutOfRange) {
    const std::pair<int, int> cases[] = {{0, 3},  {1, 1},  {4, 0},  {6, 2},  {59, 3}, {60, 2},
                                         {61, 0}, {67, 3}, {68, 0}, {70, 0}, {72, 1}, {77, 3}};
    for (const auto& [name, impact] : cases)
        EXPECT_EQ(params::getImpactClass(Unit::Name(name)), impact) << name;
    logs().expectLog("Invalid \" \"gameAPI::Unit::Name\" \" enum value!!!");
    EXPECT_EQ(params::getImpactClass(Unit::Name(78)), 4);
    EXPECT_TRUE(logs().contains("value '78'"));
}

TEST_F(BattleViewParams, AnimationKindsAreFoundByNameAndUnknownNamesGiveNum) {
    using battle::view::UnitAnimType;
    EXPECT_EQ(params::unitAnimTypeFromString("move"), UnitAnimType::Move);
    EXPECT_EQ(params::unitAnimTypeFromString("attack_7"), UnitAnimType::Attack7);
    EXPECT_EQ(params::unitAnimTypeFromString("idle"), UnitAnimType::Idle);
    logs().expectLog("!\"Invalid \" \"UnitAnimType\" \" name!\"");
    for (const char* name : {static_cast<const char*>(nullptr), "", "foo"})
        EXPECT_EQ(params::unitAnimTypeFromString(name), UnitAnimType::Num) << (name ? name : "null");
    EXPECT_EQ(logs().count("Invalid \" \"UnitAnimType\" \" name!"), 3u);
    EXPECT_TRUE(logs().contains("null"));
}

TEST_F(BattleViewParams, ScreenAndFieldConvertBothWaysAtTheLayoutWidth) {
    glm::vec2 point{512.0f, 384.0f};
    EXPECT_EQ(params::screenToField(point), glm::vec2(0.0f));
    glm::vec2 corner{1024.0f, 768.0f};
    const glm::vec2 field = params::screenToField(corner);
    EXPECT_NEAR(field.x, 512.0f * 1463.0f / 1024.0f, 1e-3f);
    EXPECT_NEAR(params::fieldToScreen(corner).y, 768.0f, 1e-3f);
    EXPECT_EQ(params::getFormation(Unit::Name::T34, battle::Team::Right),
              std::vector<glm::vec2>{glm::vec2(0.0f)});
}

} // namespace
} // namespace battle_view_params_test
