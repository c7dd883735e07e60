// Squad views: the figure tree per unit kind, figures falling with health,
// the spinner until the packs arrive, timed actions, footprints, death, and
// effects that follow a squad that goes.
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "sources/Features/Battle/UI/SquadUI/SquadUI.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/game/unit_configs.h"

#include <algorithm>

namespace battle_view_test {
namespace {

using battle::BattleEvent;
using battle::Team;
using battle::view::BattleUnitView;
using battle::view::SquadView;
using battle_test::TestModeView;
using test_support::logs;
using Name = gameAPI::Unit::Name;
namespace params = battle::view::params;

uint32_t fixedSeed() {
    return 7u;
}

class SquadViews : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        battle::view::setShuffleSeedSource(fixedSeed);
    }
    void TearDown() override {
        battle::view::setShuffleSeedSource(nullptr);
        BattleScene::TearDown();
    }
    static BattleEvent health(unsigned uid, int percent, bool removed = false) {
        BattleEvent event(BattleEvent::UnitHealth, int32_t(uid), int32_t(uid), 1.0f);
        event.set<int32_t>(16, percent);
        event.set<uint8_t>(21, 1);
        event.set<uint8_t>(22, removed ? 1 : 0);
        return event;
    }
    static int living(const SquadView& squad) {
        const auto& figures = squad.getRootView()->getChildren();
        return int(std::count_if(figures.begin(), figures.end(), [](const auto& f) { return !f->isDead(); }));
    }
    // The figures under the root's one group, as (name, base position, crew).
    struct Figure {
        Name name;
        glm::vec2 at;
        bool crew;
        bool operator==(const Figure&) const = default;
    };
    static std::vector<Figure> groupOf(const SquadView& squad) {
        std::vector<Figure> figures;
        const auto& root = squad.getRootView()->getChildren();
        if (root.size() != 1u)
            return figures;
        for (const auto& figure : root.front()->getChildren())
            figures.push_back({figure->getName(), figure->getBasePosition(), figure->isCrew()});
        return figures;
    }
};

TEST_F(SquadViews, GunsStandWithTheirCrewAndTheHeadquartersHasNoFigure) {
    TestModeView& view = install();
    EXPECT_EQ(groupOf(view.addSquad(1, Name::Lefh18)),
              (std::vector<Figure>{{Name::Lefh18, {0.0f, 0.0f}, false},
                                   {Name::ArmoredTroops, {-20.0f, 30.0f}, true},
                                   {Name::ArmoredTroops, {-20.0f, -40.0f}, true}}));
    EXPECT_EQ(groupOf(view.addSquad(2, Name::HqSniper)),
              (std::vector<Figure>{{Name::HqSniper, {0.0f, 0.0f}, false},
                                   {Name::Snipers, {40.0f, 10.0f}, true},
                                   {Name::Snipers, {70.0f, -20.0f}, true},
                                   {Name::Snipers, {60.0f, 40.0f}, true}}));
    // The crew layout file moves zis_3's men from their defaults.
    EXPECT_EQ(groupOf(view.addSquad(3, Name::Zis3)),
              (std::vector<Figure>{{Name::Zis3, {0.0f, 0.0f}, false},
                                   {Name::ArmoredTroops, {-25.0f, 40.0f}, true},
                                   {Name::ArmoredTroops, {-45.0f, -50.0f}, true}}));
    const SquadView& headquarters = view.addSquad(4, Name::Headquarters);
    ASSERT_TRUE(headquarters.isLoaded());
    EXPECT_TRUE(headquarters.getRootView()->getChildren().empty());
    const SquadView& tank = view.addSquad(5, Name::T34);
    ASSERT_EQ(tank.getRootView()->getChildren().size(), 1u);
    EXPECT_FALSE(tank.getRootView()->getChildren().front()->isContainer());
}

TEST_F(SquadViews, SoldiersFallWithHealthExceptInTheGridMode) {
    TestModeView& view = install();
    SquadView& infantry = view.addSquad(1, Name::ArmoredTroops);
    ASSERT_EQ(infantry.getTotalUnits(), 10) << "the layout file's ten soldiers";
    EXPECT_EQ(living(infantry), 10);
    infantry.onBattleEvent(health(1, 55));
    EXPECT_EQ(living(infantry), 6) << "min(10 × 55 / 100 + 1, 10)";
    infantry.onBattleEvent(health(1, 250));
    EXPECT_EQ(living(infantry), 6) << "health above 100 counts as 100 and brings no one back";
    EXPECT_FALSE(infantry.isDead());
    infantry.onBattleEvent(health(1, -5));
    EXPECT_EQ(living(infantry), 0) << "below 0 counts as 0: the squad dies whole";
    EXPECT_TRUE(infantry.isDead());
    EXPECT_EQ(infantry.getSquadUI()->getRoot(), nullptr) << "the squad UI goes with the squad";

    SquadView& weak = view.addSquad(2, Name::ArmoredTroops, Team::Right, 15);
    EXPECT_EQ(living(weak), 2) << "built with what its health shows";
    battle::view::destroyBattlefieldView();

    TestModeView& grid = install(params::kZUL);
    SquadView& merged = grid.addSquad(3, Name::ArmoredTroops);
    merged.onBattleEvent(health(3, 10));
    EXPECT_EQ(living(merged), 10);
}

TEST_F(SquadViews, ASquadDiesOnceAndNamesItselfWhenToldTwice) {
    TestModeView& view = install();
    SquadView& tank = view.addSquad(7, Name::T34);
    EXPECT_EQ(tank.getDebugName(), String("Team: Left, UID: 7, name: t_34"));
    int ran = 0;
    tank.onBattleEvent(health(7, 0));
    tank.addAction([&ran] { ++ran; });
    logs().expectLog("!mIsDead");
    logs().expectLog("Team: Left, UID: 7, name: t_34");
    tank.onBattleEvent(health(7, 0));
    EXPECT_EQ(logs().count("!mIsDead"), 1u);
    step();
    EXPECT_EQ(ran, 0) << "no action is queued once dead";
    EXPECT_TRUE(tank.getRootView()->getChildren().front()->isDead());
}

TEST_F(SquadViews, ActionsRunOnTheNextUpdateThenASecondApart) {
    TestModeView& view = install();
    SquadView& squad = view.addSquad(1, Name::T34);
    std::vector<int> ran;
    squad.addAction([&ran] { ran.push_back(1); });
    squad.addAction([&ran] { ran.push_back(2); });
    squad.update(0.25f);
    EXPECT_EQ(ran, std::vector<int>{1});
    squad.update(0.5f);
    squad.update(0.25f);
    EXPECT_EQ(ran, std::vector<int>{1}) << "the first still holds the queue at exactly 1 s";
    squad.update(0.125f);
    squad.update(0.125f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(SquadViews, FootprintsByNameAndTheHeadquartersView) {
    TestModeView& view = install();
    const struct {
        Name name;
        glm::vec2 size;
    } cases[] = {{Name::ArmoredTroops, {120.0f, 60.0f}}, {Name::Barricade, {120.0f, 60.0f}},
                 {Name::Maus, {180.0f, 90.0f}},          {Name::HqMachinegun, {180.0f, 90.0f}},
                 {Name::T34, {160.0f, 80.0f}},           {Name::Lefh18, {160.0f, 80.0f}}};
    unsigned uid = 1;
    for (const auto& [name, size] : cases)
        EXPECT_EQ(view.addSquad(uid++, name).getSize(), size * params::getUnitScale(name)) << int(name);
    for (Name wrong : {Name::LewisSoldiers, Name::PtrdSoldiers, Name::Headquarters}) {
        logs().expectLog("Wrong unit name!");
        EXPECT_EQ(view.addSquad(uid++, wrong).getSize(), glm::vec2(0.0f)) << int(wrong);
    }
    battle::view::VYXHQView headquarters(90, Name::Headquarters, Team::Right, 0.0f);
    EXPECT_EQ(headquarters.getSize(), glm::vec2(80.0f, 40.0f));
    int ran = 0;
    headquarters.addAction([&ran] { ++ran; });
    headquarters.update(0.1f);
    EXPECT_EQ(ran, 0);
}

TEST_F(SquadViews, ASpinnerShowsUntilThePacksArriveThenTheFiguresTakeTheirPlace) {
    TestModeView& view = install();
    std::vector<String> packs = {"unit_t_34"};
    SquadView& squad = view.addSquad(1, Name::T34, Team::Left, 100, &packs);
    ASSERT_FALSE(squad.isLoaded());
    ASSERT_NE(squad.getPlaceholder(), nullptr);
    EXPECT_EQ(squad.getPlaceholder()->getSprite()->getSize(), glm::vec2(66.0f, 66.0f));
    EXPECT_FALSE(view.isLoaded());
    ASSERT_GE(frames.pumpUntilReal([&] { return squad.isLoaded(); }), 0);
    EXPECT_EQ(squad.getPlaceholder(), nullptr);
    const BattleUnitView& tank = *squad.getRootView()->getChildren().front();
    EXPECT_LT(std::abs(tank.getWorldPosition().x), 1000.0f)
        << "moved from off the field by the synthetic move";
    EXPECT_TRUE(view.isLoaded());
}

TEST_F(SquadViews, EventsWhileThePacksLoadPassWithoutAReportAndThePauseHoldsOnArrival) {
    TestModeView& view = install();
    std::vector<String> packs = {"unit_t_34"};
    SquadView& squad = view.addSquad(1, Name::T34, Team::Left, 100, &packs);
    ASSERT_FALSE(squad.isLoaded());
    for (BattleEvent::Type type : {BattleEvent::UnitAim, BattleEvent::UnitFire, BattleEvent::UnitRotate,
                                   BattleEvent::UnitStart, BattleEvent::UnitUpdate})
        squad.onBattleEvent(BattleEvent(type, 1, 1, 1.0f));
    squad.onChangeState(battle::api::BattleState::Running, battle::api::BattleState::Inited);
    squad.onChangeState(battle::api::BattleState::Paused, battle::api::BattleState::Running);
    ASSERT_GE(frames.pumpUntilReal([&] { return squad.isLoaded(); }), 0);
    EXPECT_TRUE(squad.getRootView()->isPaused()) << "built during the pause";
    squad.onChangeState(battle::api::BattleState::Running, battle::api::BattleState::Paused);
    EXPECT_FALSE(squad.getRootView()->isPaused());
}

TEST_F(SquadViews, EffectsFollowingADeletedSquadEndWhereItWasLast) {
    TestModeView& view = install();
    SquadView& squad = view.addSquad(1, Name::T34);
    BattleEvent move(BattleEvent::UnitMove, 1, 1, 0.5f);
    move.set<float>(16, 300.0f);
    move.set<float>(20, 50.0f);
    squad.onBattleEvent(move);
    const glm::vec2 last = squad.getPosition();
    battle::view::Effect::DynamicParams placement({0.0f, 0.0f}, 100);
    placement.target = squad.getHandle();
    const battle::view::EffectDescription glow{
        battle::view::Effect::Type::Glow, UniParam<128u>(battle::view::EffectGlow::Params{
                                              {20.0f, 20.0f}, 0xFFFFFFFFu, 0.2f, 1.0f, 0.5f, 0.5f, true})};
    const std::shared_ptr<battle::view::Effect> bound =
        battle::view::Effect::createAndStart(&glow, placement);
    const std::shared_ptr<battle::view::Effect> following =
        battle::view::Effect::createAndStart(&glow, placement);
    ASSERT_NE(bound, nullptr);
    ASSERT_NE(following, nullptr);
    squad.addEffect(bound);
    battle::view::Effect::DynamicParams flight({0.0f, 0.0f}, 100);
    flight.time = 1.0f;
    flight.target = squad.getHandle();
    const battle::view::EffectDescription bullet{battle::view::Effect::Type::SmallBulletProjectile,
                                                 UniParam<128u>(battle::view::EffectProjectile::Params{})};
    const auto projectile = std::static_pointer_cast<battle::view::EffectProjectile>(
        battle::view::Effect::createAndStart(&bullet, flight));
    ASSERT_NE(projectile, nullptr);
    step();
    // The mode view deletes the squad as its unit leaves.
    class Leaving : public battle::proxy::SquadTranslator {
    public:
        int getUid() const override { return 1; }
        Team getTeam() const override { return Team::Left; }
        Name getName() const override { return Name::T34; }
        gameAPI::Unit::Tier getTier() const override { return gameAPI::Unit::Tier(0); }
        int getLevel() const override { return 1; }
        int getModeValue() const override { return 0; }
        std::vector<gameAPI::AbilityType> getAbilityTypes() const override { return {}; }
    } leaving;
    view.onRemoveSquad(leaving);
    EXPECT_EQ(view.findSquadView(1), nullptr);
    EXPECT_TRUE(bound->isStopped()) << "deleting the squad stops what is bound to it";
    for (int i = 0; i < 4; ++i)
        step();
    const GameSprite* sprite = std::static_pointer_cast<battle::view::EffectGlow>(following)->getGameSprite();
    ASSERT_NE(sprite, nullptr);
    const glm::vec2 centre = sprite->getSprite()->getPosition() + sprite->getSprite()->getSize() * 0.5f;
    EXPECT_NEAR(centre.x, last.x, 0.01f);
    EXPECT_NEAR(centre.y, last.y, 0.01f);
    // 5 steps of 1/40 s flown; near its end the bullet is as near where the squad was.
    for (int i = 5; i < 39; ++i)
        step();
    ASSERT_NE(projectile->getFlyingGameSprite(), nullptr);
    const Sprite* flying = projectile->getFlyingGameSprite()->getSprite();
    const glm::vec2 nearEnd = flying->getPosition() + flying->getSize() * 0.5f;
    EXPECT_NEAR(nearEnd.x, 0.975f * last.x, 1.0f);
    EXPECT_NEAR(nearEnd.y, 0.975f * last.y, 1.0f);
}

// t_34 given a tank landing in slot 1 (unlocked at level 10) and the
// fixture's auras in slots 2 and 3.
class SquadPacks : public game_test::UnitConfigTest {
protected:
    void SetUp() override {
        UnitConfigTest::SetUp();
        plist::Elem tank = game_test::configDict(65, "stats.t_34");
        tank.removeElem("abilities");
        plist::Elem abilities = tank.addArray("abilities");
        for (const char* slot : {"tank_landing", "aura_dec_dodge", "aura_add_dps"})
            abilities.addString(nullptr, slot);
        gameAPI::Unit::initSystem(100);
    }
};

TEST_F(SquadPacks, UnlockedAbilitySlotsAddTheirViewsPacksAurasNever) {
    const std::vector<String> landing =
        battle::view::AbilityView::getPacks(gameAPI::AbilityType::TankLanding, Name::T34, false);
    ASSERT_FALSE(landing.empty());
    const std::vector<String> unit = SquadView::getPacks(Name::T34, 10, false, false, nullptr);
    std::vector<String> withLanding = unit;
    withLanding.insert(withLanding.end(), landing.begin(), landing.end());
    std::sort(withLanding.begin(), withLanding.end());
    withLanding.erase(std::unique(withLanding.begin(), withLanding.end()), withLanding.end());
    ASSERT_NE(withLanding, unit);
    EXPECT_EQ(SquadView::getPacks(Name::T34, 9, true, false, nullptr), unit) << "slot 1 still locked";
    EXPECT_EQ(SquadView::getPacks(Name::T34, 10, true, false, nullptr), withLanding);
    EXPECT_EQ(SquadView::getPacks(Name::T34, 2000, false, false, nullptr), unit) << "only when asked";
}

} // namespace
} // namespace battle_view_test
