// The tournament's pyramid over the placeholder art and the game fonts: ten
// of twelve participants in round 2 while the round finishes, the premium,
// marked, beaten and own items, and one enemy still fighting under its
// spinner. Compared with its golden.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaMainPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_tournament_fixture.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/game/popup_frame.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace single_arena_ui_test {
namespace {

using PyramidFrame = game_test::PopupFrameTest<TournamentScreensTest>;

TEST_F(PyramidFrame, ThePyramidWithOneWaitPanel) {
    tournament->setState(TournamentState::WaitEnemies);
    participant(3).setEndTimestamp(api_tools::getServerTime() + 60);
    ASSERT_TRUE(PopupPage::show(single_arena::ui::SingleArenaMainPopup::getPageName(), nullptr));
    expectGolden(90, "single_arena_ui", "main_pyramid", 2);
}

// The player out: his item's texts are drawn in their lighter red and the
// layout audit, over the drawn frame, finds nothing on the item (the skull
// leaves his level in sight, the texts read on the item's dark red).
TEST_F(PyramidFrame, TheOwnItemOutReadsOnItsDarkRed) {
    participant(own()).setOut();
    ASSERT_TRUE(PopupPage::show(single_arena::ui::SingleArenaMainPopup::getPageName(), nullptr));
    test_support::runShadingLast(*mView.device(), 90, [this] { frame(); });
    png_io::Image shot = mView.lastPresented()->toImage(true);
    for (size_t i = 0; i < shot.rgba.size(); i += 4)
        std::swap(shot.rgba[i], shot.rgba[i + 2]);
    const float scale = float(shot.width) / UIElement::getScreen()->getSize().x;
    const ui_layout_audit::Frame drawn{shot.rgba.data(), int(shot.width), int(shot.height),
                                       size_t(shot.width) * 4, scale};

    const std::string ownItem = item(own());
    for (const std::string& finding :
         ui_layout_audit::audit(ui_layout_audit::snapshot(UIElement::getScreen()), &drawn))
        if (finding.find(ownItem + ".") != std::string::npos)
            ADD_FAILURE() << finding;
    const UIElement* name = UIElement::getScreen()
                                ->findChild("SingleArenaMainPopup")
                                ->getChildByPath((ownItem + ".Content.Name").c_str());
    ASSERT_NE(name, nullptr);
    const Rect<float> box = name->getScreenRect();
    bool red = false;
    for (int y = int(box.y * scale); y < int((box.y + box.h) * scale) && !red; ++y)
        for (int x = int(box.x * scale); x < int((box.x + box.w) * scale) && !red; ++x) {
            const uint8_t* px = shot.pixel(uint32_t(x), uint32_t(y));
            red = px[2] > 0xF0 && std::abs(px[1] - 0x6B) < 12 && std::abs(px[0] - 0x6B) < 12;
        }
    EXPECT_TRUE(red) << "the name drawn in its red";
}

} // namespace
} // namespace single_arena_ui_test
