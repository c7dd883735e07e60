// The tutorial's KRU page on a tablet screen (1024 × 768), compared with its
// committed goldens: the second battle's before-battle HUD, where the army
// panel stays and start, close, help, formations and the auras are hidden;
// and the arrangement hint's drag over the player's slots.
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/kru_hint_scripts.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_widgets.h"
#include "tests/sources/Features/Tutorial/UI/Battle/kru_battle_page_tutorial_fixture.h"
#include "tests/support/engine/golden.h"
#include "tests/support/engine/tablet_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace tutorial_battle_test {
namespace {

using TutorialKRUFrame = test_support::TabletFrame<TutorialKRUPage>;

TEST_F(TutorialKRUFrame, TheSecondBattlesBeforeBattleHUDWithItsControlsHidden) {
    // Only the compared frame is drawn.
    tabletView.device()->setMode(mtl::Device::Mode::Record);
    at(1, 19);
    ASSERT_NE(openTutorial(), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    // The show effect's last row ends within three seconds.
    test_support::runShadingLast(*tabletView.device(), 180, [this] { frame(); });
    test_support::expectMatchesGolden(tabletView.lastPresented()->toImage(false), "tutorial_ui",
                                      "kru_before_battle_second_battle", 2);
}

// The arrangement hint's drag from the front artillery (slot 1) to the first
// other unit behind it (slot 4), over the circled slots, with the helper's
// words.
TEST_F(TutorialKRUFrame, TheArrangementHintsDragHandOverTheCircledSlots) {
    tabletView.device()->setMode(mtl::Device::Mode::Record);
    // The hand, the instructor and the bubble's tail.
    const char* const layerAtlases[] = {"tutorial", "battle_vyx_upgrades", "warbase_popups"};
    for (const char* atlas : layerAtlases)
        ASSERT_TRUE(
            Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
    tutorial_logic::ui::widgets::install(tutorial_logic::ui::widgets::Pages::Own);
    at(16, 19);
    KRUBattlePage_Tutorial* page = openTutorial("attack/six_ussr_squad.textproto");
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    battle::api::BattleUnitSlotsBase& slots = *battlefield()->getUnitSlots();
    slots.setUnit(Team::Left, slot(3), nullptr);
    slots.setUnit(Team::Left, slot(1), &record(53)->getUnit());
    at(16, 4);
    tutorial_logic::ui::lib::beginStep();
    ASSERT_TRUE(tutorial_logic::ui::kru_hints::showDragHint(16));
    tutorial_logic::ui::lib::endStep();
    // Half a second in: the hand has faded in at the artillery's slot.
    test_support::runShadingLast(*tabletView.device(), 30, [this] { frame(); });
    test_support::expectMatchesGolden(tabletView.lastPresented()->toImage(false), "tutorial_ui",
                                      "kru_arrangement_drag_hint", 2);
    tutorial_logic::ui::lib::clearAll();
    tutorial_logic::ui::widgets::uninstall();
    for (const char* atlas : layerAtlases)
        Material::unloadAtlas(atlas);
}

} // namespace
} // namespace tutorial_battle_test
