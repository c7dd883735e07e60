// The battle unit tooltip as drawn where it first shows, below an enemy
// squad's point, with the ability's side panel open; compared with its golden.
#include "tests/sources/Features/Battle/UI/unit_tooltip_fixture.h"
#include "tests/support/engine/golden.h"

namespace unit_tooltip_test {
namespace {

TEST_F(UnitTooltip, AnEnemyTankWithItsAbilityPanel) {
    battle::ui::BattleUnitTooltip::show(battle::Team::Right, tank, {560.0f, 250.0f});
    click(tooltip().getAbilityIcons()[0].icon);
    frame();
    test_support::expectMatchesGolden(view->lastPresented()->toImage(false), "battle_ui",
                                      "unit_tooltip_ability", 2);
}

} // namespace
} // namespace unit_tooltip_test
