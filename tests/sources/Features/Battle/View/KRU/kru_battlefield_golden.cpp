// The replayed KRU field as the software device draws it, compared with a
// committed golden: the first frame from 1 s on where a squad's muzzle flash
// and a shot in flight show over the location's background.
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "tests/sources/Features/Battle/View/KRU/kru_replay_scene.h"
#include "tests/support/engine/golden.h"

#include <algorithm>
#include <initializer_list>

namespace kru_field_frames {
namespace {

using namespace kru_replay_test;
using battle::view::Effect;
using Type = Effect::Type;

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

} // namespace
} // namespace kru_field_frames
