// The replayed KRU field as the software device draws it: compared with a
// committed golden, the first frame from 1 s on where a squad's muzzle flash
// and a shot in flight show over the location's background; probed, the
// commanders' fade of an order's pause with its holes and a lifted explosion.
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "tests/sources/Features/Battle/View/KRU/kru_replay_scene.h"
#include "tests/support/battle/line_battlefield.h"
#include "tests/support/engine/golden.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <initializer_list>

namespace kru_field_frames {
namespace {

using namespace kru_replay_test;
using battle::view::Effect;
using Type = Effect::Type;
using Points = battle::proxy::BattlefieldTranslator::Points;
using battle::view::EffectDescription;

bool runs(std::initializer_list<Type> types) {
    const auto live = battle::view::effects_testing::runList(false);
    return std::any_of(live.begin(), live.end(), [&](const battle::view::effects_testing::LiveEffect& entry) {
        return std::find(types.begin(), types.end(), entry.type) != types.end();
    });
}

using KRUFieldFrames = KRUReplayScene;

TEST_F(KRUFieldFrames, TheFieldFromOneSecondWithAMuzzleFlashAndAShotInFlight) {
    const Recording live = record(7);
    bool drawn = false;
    const Replayed shown = replay(live, [&](float clock, KRUBattlefieldView&) {
        const bool draw = !drawn && clock >= 1.0f &&
                          runs({Type::MazzleBig, Type::MazzleGun, Type::MazzleMachinegun}) &&
                          runs({Type::BigBulletProjectile, Type::SmallBulletProjectile});
        drawn = drawn || draw;
        return draw;
    });
    ASSERT_EQ(shown.frames.size(), 1u);
    test_support::expectMatchesGolden(shown.frames[0], "battle_view", "kru_field_shots");
}

// Where a view point shows on the screen: the field's centre is the
// screen's, zoomed by the view's scale.
glm::ivec2 onScreen(glm::vec2 view, float scale) {
    return {int(float(kWidth) * 0.5f + view.x * scale), int(float(kHeight) * 0.5f + view.y * scale)};
}

glm::ivec3 rgb(const png_io::Image& image, glm::ivec2 at) {
    const uint8_t* pixel = image.pixel(uint32_t(at.x), uint32_t(at.y));
    return {pixel[0], pixel[1], pixel[2]};
}

// An order's pause as the replay translator passes it, with two targets, and
// an explosion staged as order views stage theirs, lifted above the fade:
// probed against the frame just before the pause.
TEST_F(KRUFieldFrames, AnOrderPauseDarkensTheFieldButItsTwoHolesAndTheLiftedExplosion) {
    const Recording live = record(7);
    Points targets;
    targets.add({30.0f, 30.0f});
    targets.add({70.0f, 30.0f});
    const glm::vec2 blast = params::toView({50.0f, 60.0f});
    const EffectDescription explosion = battle::view::staging::describe(
        Type::ExplosionMedium, battle::view::EffectSimple::Params{8.0f, true});
    // The fade asks the current battle for its speed; a replay has none.
    battle::api::Battlefield::setDefaultInstance(new battle_test::LineBattlefield());
    DrawWhen before = atSeconds({1.9f});
    bool paused = false;
    bool drawnPaused = false;
    float scale = 0.0f;
    const Replayed shown =
        replay(live,
               [&](float clock, KRUBattlefieldView& view) {
                   if (!paused && clock >= 2.0f) {
                       paused = true;
                       scale = view.getScale();
                       view.onSetPausedByOrder(true, 3.0f, targets);
                       Effect::DynamicParams lifted(blast, 9023 + Effect::kPauseLayerRaise);
                       lifted.pauseTime = 3.0f;
                       lifted.scale = scale;
                       Effect::createAndStart(&explosion, lifted);
                   }
                   // Once the fade has come in over 0.2 s.
                   const bool drawPaused = !drawnPaused && clock >= 2.3f;
                   drawnPaused = drawnPaused || drawPaused;
                   return before(clock, view) || drawPaused;
               },
               {"effect_explosion_medium"});
    battle::api::Battlefield::destroyDefaultInstance();
    ASSERT_EQ(shown.frames.size(), 2u);
    const png_io::Image& open = shown.frames[0];
    const png_io::Image& dimmed = shown.frames[1];

    // The ground strip, left of every hole, is dimmed to 40 %.
    const int ground = 140;
    const glm::ivec3 lit = rgb(open, {20, ground});
    ASSERT_GT(lit.r, 60);
    const glm::ivec3 dark = rgb(dimmed, {20, ground});
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(dark[channel], lit[channel] * 0.4f, 2.0f) << channel;
    // Each target's hole shows the ground as it was.
    for (const battle::EventPoint& target : targets) {
        const glm::ivec2 hole{onScreen(params::toView({target.x, target.y}), scale).x, ground};
        EXPECT_EQ(rgb(dimmed, hole), rgb(open, hole)) << hole.x;
        EXPECT_GT(rgb(open, hole).r, 60) << hole.x;
    }
    // The explosion keeps its art's bright orange (red 165 and more): under
    // the fade it would show at 40 %.
    const glm::ivec3 blastPixel = rgb(dimmed, onScreen(blast, scale));
    EXPECT_GE(blastPixel.r, 150);
}

} // namespace
} // namespace kru_field_frames
