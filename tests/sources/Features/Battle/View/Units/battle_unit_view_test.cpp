// Figures: aiming sectors from directions, sprites and facing, the shots of
// an attack and their timers, the fire sounds, deaths with their wrecks and
// explosions, highlights, and crafted event values.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"

#include <algorithm>
#include <limits>

namespace battle_view_test {
namespace {

using battle::BattleEvent;
using battle::Team;
using battle::view::aimSectorOf;
using battle::view::BattleUnitView;
using battle::view::Effect;
using battle::view::SquadView;
using battle::view::UnitAnimType;
using test_support::logs;
using Name = gameAPI::Unit::Name;
namespace kit = audio::testing;
namespace params = battle::view::params;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(AimSectors, DirectionsPickSectorMirrorAndAttackAnimation) {
    const struct {
        float degrees;
        int sector;
        bool mirrored;
        UnitAnimType anim;
    } cases[] = {
        {0.0f, 1, false, UnitAnimType::Attack1},   {180.0f, 7, false, UnitAnimType::Attack7},
        {181.0f, 8, true, UnitAnimType::Attack7},  {270.0f, 11, true, UnitAnimType::Attack4},
        {359.0f, 14, true, UnitAnimType::Attack1}, {720.0f, 1, false, UnitAnimType::Attack1},
        {-90.0f, 11, true, UnitAnimType::Attack4},
    };
    for (const auto& c : cases) {
        const battle::view::AimSector aim = aimSectorOf(c.degrees);
        EXPECT_EQ(aim.sector, c.sector) << c.degrees;
        EXPECT_EQ(aim.mirrored, c.mirrored) << c.degrees;
        EXPECT_EQ(aim.anim, c.anim) << c.degrees;
    }
}

uint32_t figureSeed() {
    return 7u;
}

int gFigureBanksLoaded = 0;
void onFigureBanksLoaded() {
    ++gFigureBanksLoaded;
}

class Figures : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        battle::view::setShuffleSeedSource(figureSeed);
    }
    void TearDown() override {
        battle::view::setShuffleSeedSource(nullptr);
        BattleScene::TearDown();
    }

    static BattleEvent turn(float angle, float crewAngle) {
        BattleEvent event(BattleEvent::UnitRotate, 1, 1, 1.0f);
        event.set<float>(16, angle);
        event.set<float>(20, crewAngle);
        return event;
    }
    static BattleEvent move(float x, float y, bool started = true) {
        BattleEvent event(BattleEvent::UnitMove, 1, 1, 1.0f);
        event.set<float>(16, x);
        event.set<float>(20, y);
        event.set<uint8_t>(24, 1);
        event.set<uint8_t>(25, started ? 1 : 0);
        event.set<float>(28, 0.1f);
        return event;
    }
    static BattleEvent fire(int target, bool secondary, float duration, float flight = 0.2f) {
        BattleEvent event(BattleEvent::UnitFire, 1, 1, 1.0f);
        battle::ShotRecord shot;
        shot.shooterId = 1;
        shot.targetId = target;
        shot.secondWeapon = secondary ? 1 : 0;
        shot.flightDuration = flight;
        event.set(16, shot);
        event.set<float>(104, duration);
        return event;
    }
    static BattleEvent health(int percent, bool first, bool second) {
        BattleEvent event(BattleEvent::UnitHealth, 1, 1, 1.0f);
        event.set<int32_t>(16, percent);
        event.set<uint8_t>(20, first ? 1 : 0);
        event.set<uint8_t>(21, second ? 1 : 0);
        return event;
    }
    static BattleEvent flash(bool additive) {
        BattleEvent event(BattleEvent::UnitStart, 1, 1, 1.0f);
        event.set<int32_t>(16, 2);
        event.set<uint8_t>(20, additive ? 1 : 0);
        return event;
    }
    static BattleEvent highlight(bool show, bool green) {
        BattleEvent event(BattleEvent::UnitFlags, 1, 1, 1.0f);
        event.set<uint8_t>(16, show ? 1 : 0);
        event.set<uint8_t>(17, green ? 1 : 0);
        return event;
    }

    // The squad of uid 1 with a target of uid 2 on the other side, both on the field.
    SquadView& shooter(battle_test::TestModeView& view, Name name) {
        SquadView& squad = view.addSquad(1, name);
        view.addSquad(2, Name::T34, Team::Right).onBattleEvent(move(150.0f, 50.0f));
        squad.onBattleEvent(move(80.0f, 50.0f));
        return squad;
    }
    static void runFor(float seconds) {
        for (float left = seconds; left > 0.0f; left -= 0.05f)
            step(0.05f);
    }
    static const BattleUnitView& first(const SquadView& squad) {
        return *squad.getRootView()->getChildren().front();
    }
    static size_t launched(Effect::Type type) {
        const auto all = battle::view::effects_testing::runList(false);
        return size_t(
            std::count_if(all.begin(), all.end(), [type](const auto& live) { return live.type == type; }));
    }
    void loadSounds() {
        gFigureBanksLoaded = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onFigureBanksLoaded>();
        const String folder("packs/features/sounds/media");
        ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
        ASSERT_GE(frames.pumpUntilReal([] { return gFigureBanksLoaded == 1; }), 0);
        event::unregHandler<event::Id::SoundBanksLoaded, onFigureBanksLoaded>();
    }
    static size_t played(const std::string& name) {
        size_t count = 0;
        for (const kit::InstanceRecord& record : kit::instances())
            count += record.path.ends_with("/" + name) && record.starts > 0;
        return count;
    }
};

TEST_F(Figures, TheGunAimsByItsAngleItsCrewByTheSecondAndNaNChangesNothing) {
    battle_test::TestModeView& view = install();
    SquadView& squad = view.addSquad(1, Name::Lefh18);
    squad.onBattleEvent(turn(270.0f, 0.0f));
    const auto& group = squad.getRootView()->getChildren().front()->getChildren();
    const BattleUnitView& gun = *group[0];
    const BattleUnitView& crew = *group[1];
    EXPECT_EQ(gun.getAnim(), UnitAnimType::Attack4);
    EXPECT_TRUE(gun.isMirrored());
    EXPECT_TRUE(gun.getSprite()->hasFlag(SPRITE_FLAG_FLIP_X));
    EXPECT_EQ(crew.getAnim(), UnitAnimType::Attack1);
    EXPECT_FALSE(crew.isMirrored());
    squad.onBattleEvent(turn(kNaN, kNaN));
    EXPECT_EQ(gun.getAnim(), UnitAnimType::Attack4);
    EXPECT_EQ(squad.getAngle(), 270.0f) << "a NaN angle is ignored";
    squad.onBattleEvent(turn(720.0f, 720.0f));
    EXPECT_EQ(gun.getAnim(), UnitAnimType::Attack1) << "720 is brought into [0, 360)";
    EXPECT_FALSE(gun.isMirrored());
}

TEST_F(Figures, AFigureDrawsItsUnitFacesItsWayAndSmokesOnlyWhileMoving) {
    battle_test::TestModeView& view = install();
    SquadView& squad = view.addSquad(1, Name::T34, Team::Right);
    EXPECT_EQ(squad.getRootView()->getSprite(), nullptr) << "the root is a container";
    const BattleUnitView& tank = first(squad);
    ASSERT_NE(tank.getSprite(), nullptr);
    EXPECT_EQ(tank.getAnim(), UnitAnimType::Idle);
    EXPECT_FALSE(tank.getSprite()->hasFlag(SPRITE_FLAG_FLIP_X)) << "the right team faces left";
    EXPECT_TRUE(tank.getSprite()->hasFlag(SPRITE_FLAG_ANIM_LOOP));
    ASSERT_EQ(tank.getBoundEffects().size(), 2u) << "t_34's two exhausts";
    EXPECT_TRUE(tank.getBoundEffects()[0]->isHidden());

    squad.onBattleEvent(move(80.0f, 50.0f));
    EXPECT_EQ(tank.getAnim(), UnitAnimType::Move);
    EXPECT_FALSE(tank.isMirrored()) << "coming from the right, it moves left";
    EXPECT_FALSE(tank.getBoundEffects()[0]->isHidden());
    squad.onBattleEvent(move(120.0f, 50.0f));
    EXPECT_TRUE(tank.isMirrored());
    EXPECT_TRUE(tank.getSprite()->hasFlag(SPRITE_FLAG_FLIP_X));
    squad.onBattleEvent(move(kNaN, 50.0f));
    EXPECT_LT(std::abs(tank.getWorldPosition().x), 1000.0f) << "a NaN position is ignored";

    squad.onBattleEvent(turn(90.0f, 90.0f));
    EXPECT_EQ(tank.getAnim(), UnitAnimType::Attack4);
    EXPECT_TRUE(tank.getBoundEffects()[0]->isHidden());
}

TEST_F(Figures, ACrewMemberOnAPrimaryAttackHoldsAndFiresNothing) {
    battle_test::TestModeView& view = install();
    SquadView& squad = shooter(view, Name::Lefh18);
    squad.onBattleEvent(turn(90.0f, 90.0f));
    squad.onBattleEvent(fire(2, false, 0.0f));
    const auto& group = first(squad).getChildren();
    ASSERT_EQ(group.size(), 3u);
    EXPECT_FALSE(group[0]->isWeaponHeld());
    EXPECT_TRUE(group[1]->isWeaponHeld());
    EXPECT_TRUE(group[2]->isWeaponHeld());
    EXPECT_EQ(launched(Effect::Type::MazzleBig), 1u) << "only the gun's muzzle flashes";
}

TEST_F(Figures, AVolleyLeavesOnFiveTimersWithItsMuzzleRisingToFalling) {
    battle_test::TestModeView& view = install();
    SquadView& squad = shooter(view, Name::M4Calliope);
    squad.onBattleEvent(turn(90.0f, 90.0f));
    // Long flights keep every projectile in the run list while the test reads it.
    squad.onBattleEvent(fire(2, false, 0.0f, 5.0f));
    const BattleUnitView& launcher = first(squad);
    EXPECT_EQ(launcher.getPendingShots(), 5u);
    EXPECT_EQ(launched(Effect::Type::BigBulletProjectile), 0u) << "nothing leaves at once";
    vary::setQueuePaused(kLogicQueue, false);
    for (int i = 0; i < 25; ++i)
        step(0.025f);
    EXPECT_EQ(launcher.getPendingShots(), 0u);
    std::vector<float> heights;
    for (const auto& live : battle::view::effects_testing::runList(false))
        if (live.type == Effect::Type::BigBulletProjectile)
            heights.push_back(live.placement.position.y);
    ASSERT_EQ(heights.size(), 5u);
    for (size_t i = 1; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i - 1] - heights[i], 10.0f, 1e-3f) << i;
}

TEST_F(Figures, BurstsScheduleTheirShotsBoundedAndAMoveCancelsThem) {
    battle_test::TestModeView& view = install();
    SquadView& squad = shooter(view, Name::FlamethrowerSquad);
    squad.onBattleEvent(turn(90.0f, 90.0f));
    const BattleUnitView& soldier = first(squad);
    const struct {
        float duration;
        size_t pending;
    } cases[] = {{0.3f, 9u}, {1e9f, size_t(BattleUnitView::kMaxBurstShots - 1)}, {kNaN, 0u}, {-1.0f, 0u}};
    for (const auto& c : cases) {
        squad.onBattleEvent(fire(2, false, c.duration));
        EXPECT_EQ(soldier.getPendingShots(), c.pending) << c.duration;
    }
    squad.onBattleEvent(fire(2, false, 0.3f));
    squad.onBattleEvent(move(85.0f, 50.0f));
    EXPECT_EQ(soldier.getPendingShots(), 0u) << "a move drops the burst";
}

TEST_F(Figures, TheFlamethrowerStartSoundsOnlyFromANonAttackAnimation) {
    loadSounds();
    battle_test::TestModeView& view = install();
    SquadView& squad = view.addSquad(1, Name::FlamethrowerSquad);
    const size_t figures = squad.getRootView()->getChildren().size();
    const std::string start = "Battle_Infantry_Fire_Flamethrower_Start";
    squad.onBattleEvent(turn(90.0f, 90.0f));
    EXPECT_EQ(played(start), figures);
    squad.onBattleEvent(turn(30.0f, 30.0f));
    EXPECT_EQ(played(start), figures) << "between two directions: no start";
    squad.onBattleEvent(move(80.0f, 50.0f));
    squad.onBattleEvent(turn(90.0f, 90.0f));
    EXPECT_EQ(played(start), 2 * figures);
}

TEST_F(Figures, LoopedFireSoundsAreHeldAndRestartedOthersPlayPerShot) {
    loadSounds();
    battle_test::TestModeView& view = install();
    SquadView& rifles = shooter(view, Name::ArmoredTroops);
    const size_t soldiers = rifles.getRootView()->getChildren().size();
    rifles.onBattleEvent(turn(90.0f, 90.0f));
    rifles.onBattleEvent(fire(2, false, 0.0f));
    rifles.onBattleEvent(fire(2, false, 0.0f));
    size_t held = 0;
    for (const kit::InstanceRecord& record : kit::instances())
        if (record.path.ends_with("/Battle_Infantry_Fire_SMG")) {
            ++held;
            EXPECT_EQ(record.starts, 2);
        }
    EXPECT_EQ(held, soldiers) << "one held loop per soldier";
    BattleEvent stun(BattleEvent::UnitUpdate, 1, 1, 1.0f);
    stun.set<uint8_t>(16, 1);
    rifles.onBattleEvent(stun);
    for (const kit::InstanceRecord& record : kit::instances())
        if (record.path.ends_with("/Battle_Infantry_Fire_SMG")) {
            EXPECT_TRUE(record.paused) << "a stun pauses the loop";
        }
    EXPECT_TRUE(first(rifles).isStunned());

    SquadView& tank = view.addSquad(3, Name::T34);
    tank.onBattleEvent(turn(90.0f, 90.0f));
    const size_t before = played("Battle_Tank_Fire_Cannon");
    tank.onBattleEvent(fire(2, false, 0.0f));
    tank.onBattleEvent(fire(2, false, 0.0f));
    EXPECT_EQ(played("Battle_Tank_Fire_Cannon") - before, 2u);
    tank.onBattleEvent(health(0, false, false));
    EXPECT_EQ(played("Battle_Tank_Destroyed"), 1u);
}

TEST_F(Figures, DeathsLeaveWrecksOrVanishByModeKindAndFlag) {
    const struct {
        int mode;
        Name name;
        bool secondFlag;
        bool wreck;
    } cases[] = {
        {params::kKRU, Name::T34, false, true},
        {params::kKRU, Name::T34, true, false},
        {params::kKRU, Name::M4Calliope, true, true},
        {params::kQOR, Name::T34, false, false},
    };
    for (const auto& c : cases) {
        battle_test::TestModeView& view = install(c.mode);
        SquadView& squad = view.addSquad(1, c.name);
        squad.onBattleEvent(move(80.0f, 50.0f));
        squad.onBattleEvent(health(0, false, c.secondFlag));
        const BattleUnitView& figure = first(squad);
        EXPECT_TRUE(figure.isDead());
        EXPECT_GE(launched(Effect::Type::ExplosionFinal), 1u) << int(c.name) << " explodes";
        const Sprite* wreck = figure.getWreck();
        EXPECT_EQ(wreck != nullptr, c.wreck) << int(c.name) << " " << c.mode;
        if (wreck) {
            const glm::vec4 tint = figure.getSprite()->getColor();
            EXPECT_NEAR(tint.r, 171.0f / 255.0f, 1e-4f);
            EXPECT_NEAR(tint.b, 171.0f / 255.0f, 1e-4f);
            EXPECT_EQ(tint.a, 1.0f);
            EXPECT_EQ(wreck->getMaterial(), Material::findLoaded("dead_texture"));
            ASSERT_NE(wreck->getMask(), nullptr);
            EXPECT_TRUE(wreck->getMask()->hasFlag(SPRITE_FLAG_IS_MASK));
            EXPECT_EQ(wreck->getSize(), wreck->getMask()->getSize());
        } else {
            EXPECT_EQ(figure.getSprite()->getColor().a, 0.0f) << "it vanishes after its explosion";
        }
        battle::view::destroyBattlefieldView();
    }
}

TEST_F(Figures, AGridDeathMakesAGroundExplosionUnderAGlow) {
    battle_test::TestModeView& view = install(params::kZUL);
    SquadView& squad = view.addSquad(1, Name::T34);
    squad.onBattleEvent(move(80.0f, 50.0f));
    squad.onBattleEvent(health(0, false, false));
    EXPECT_EQ(launched(Effect::Type::ExplosionGround), 1u);
    EXPECT_EQ(launched(Effect::Type::Glow), 1u);
    EXPECT_EQ(launched(Effect::Type::ExplosionFinal), 0u) << "not the description's own";
    EXPECT_EQ(first(squad).getWreck(), nullptr);
}

TEST_F(Figures, AHighlightShowsOnceInItsColourUntilHidden) {
    battle_test::TestModeView& view = install();
    SquadView& squad = view.addSquad(1, Name::T34);
    squad.onBattleEvent(move(80.0f, 50.0f));
    const BattleUnitView& tank = first(squad);
    squad.onBattleEvent(highlight(true, true));
    GameSprite* shown = tank.getHighlight();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getSprite()->getColor(), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(shown->getSprite()->getBlendMode(), 1);
    squad.onBattleEvent(highlight(true, false));
    EXPECT_EQ(tank.getHighlight(), shown) << "made once";
    step();
    EXPECT_EQ(shown->getSprite()->getLayer(), tank.getSprite()->getLayer() + 1);
    squad.onBattleEvent(highlight(false, false));
    EXPECT_EQ(tank.getHighlight(), nullptr);
}

TEST_F(Figures, SoldiersWithADeathAnimationLieDownAndFadeOnlyWhereTheModeWipesCorpses) {
    const struct {
        int mode;
        const char* wipeSetting;
    } cases[] = {{params::kKRU, nullptr},
                 {params::kVYX, "vyx.location.corpse_wipe_delay"},
                 {params::kZUL, "base_defense.dead_units_hide_time"}};
    for (const auto& c : cases) {
        battle_test::TestModeView& view = install(c.mode);
        SquadView& squad = view.addSquad(1, Name::ArmoredTroops);
        squad.onBattleEvent(move(80.0f, 50.0f));
        squad.onBattleEvent(health(0, false, false));
        const BattleUnitView& soldier = first(squad);
        EXPECT_EQ(soldier.getAnim(), UnitAnimType::Dead) << c.mode;
        EXPECT_EQ(soldier.getSprite()->getLayer(), 13) << "under everything standing";
        EXPECT_EQ(soldier.getWreck(), nullptr);
        const float wipe = c.wipeSetting ? params::getModeSetting(c.wipeSetting, 7.0f) : 7.0f;
        runFor(wipe - 0.6f);
        EXPECT_EQ(soldier.getSprite()->getColor().a, 1.0f) << c.mode;
        runFor(0.7f);
        EXPECT_EQ(soldier.getSprite()->getColor().a, c.wipeSetting ? 0.0f : 1.0f) << c.mode;
        battle::view::destroyBattlefieldView();
    }
}

TEST_F(Figures, AFlashLaysAFadingCopyOverTheFigureWhiteOrAdditive) {
    battle_test::TestModeView& view = install();
    // Standing, so no exhaust puffs come and go meanwhile.
    SquadView& squad = view.addSquad(1, Name::T34);
    const Sprite& tank = *first(squad).getSprite();
    for (const bool additive : {true, false}) {
        const int before = Sprite::getNumObtained();
        squad.onBattleEvent(flash(additive));
        ASSERT_EQ(Sprite::getNumObtained(), before + 1) << additive;
        const Sprite* copy = nullptr;
        for (const Sprite* sprite = Sprite::getRoot(); sprite; sprite = sprite->getNext())
            if (sprite != &tank && sprite->getLayer() == tank.getLayer() + 1 &&
                sprite->getMaterial() == tank.getMaterial())
                copy = sprite;
        ASSERT_NE(copy, nullptr) << additive;
        EXPECT_EQ(copy->getPosition(), tank.getPosition());
        if (additive) {
            EXPECT_EQ(copy->getBlendMode(), 1);
        } else {
            ASSERT_NE(copy->getShaderInfo(), nullptr);
            EXPECT_EQ(copy->getShaderInfo()->getType(), SSIT_COLOR_MATRIX) << "a white silhouette";
        }
        runFor(1.1f);
        EXPECT_EQ(Sprite::getNumObtained(), before) << "it ends with its fade";
    }
}

} // namespace
} // namespace battle_view_test
