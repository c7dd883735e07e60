// The VYX battle parameters the view reads, from the "experiments" config.
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

namespace vyx_battle_params_test {
namespace {

constexpr unsigned kExperimentsConfig = 27;

using VyxBattleParams = game_test::ContextTest;

TEST_F(VyxBattleParams, ViewParametersComeFromExperimentsWithTheirDefaults) {
    game_test::installConfigText(kExperimentsConfig, "");
    EXPECT_FLOAT_EQ(battle::vyx_getCraterWipeDelay(), 10.0f);
    EXPECT_FLOAT_EQ(battle::vyx_getExplosionsBulletScale(), 0.7f);

    game_test::installConfigText(kExperimentsConfig,
                                 "<key>vyx</key><dict><key>explosions_bullet_scale</key><real>0.25</real>"
                                 "<key>location</key><dict><key>crater_wipe_delay</key><integer>4</integer>"
                                 "</dict></dict>");
    EXPECT_FLOAT_EQ(battle::vyx_getCraterWipeDelay(), 4.0f);
    EXPECT_FLOAT_EQ(battle::vyx_getExplosionsBulletScale(), 0.25f);
}

} // namespace
} // namespace vyx_battle_params_test
