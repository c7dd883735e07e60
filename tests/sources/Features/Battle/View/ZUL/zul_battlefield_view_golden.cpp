// A frame of the base defence's field during a drag: two pairs lit in their
// merge groups' colours, the dragged cell and the empty target cell under
// the finger glowing, over the field, headquarters and barricades; compared
// with a committed golden.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/Battle/View/ZUL/zul_view_scene.h"
#include "tests/support/engine/golden.h"

namespace zul_view_frames {

using namespace zul_view_test;

class ZULViewFrames : public ZULViewScene {
protected:
    // The scene's own view is replaced before the first frame draws.
    void SetUp() override {
        ZULViewScene::SetUp();
        frames.setFrameBracket([this](const auto& updateAndDraw) { fieldView.frame(updateAndDraw); });
        frames.frame();
        // As the battle pages do: the field's centre in the middle of the screen.
        render::get()->getCamera2D().setPosition({0.0f, 0.0f});
    }

    OffscreenMetalView fieldView{std::make_shared<mtl::Device>(), 480, 300};
};

TEST_F(ZULViewFrames, TheGridDuringADragShowsTwoMergeColoursAndAGlowingTarget) {
    ASSERT_NO_FATAL_FAILURE(begin());
    view->updateScale();
    placeIn(0, Name::UssrInfantry, 0);
    placeIn(1, Name::UssrInfantry, 0);
    placeIn(6, Name::T34, 0);
    placeIn(7, Name::T34, 0);
    std::vector<battle::api::ZULGridSlot>& slots = zul->field->getSlots();
    slots[0].kind = 1;
    slots[1].kind = 2;
    slots[4].kind = 3;
    view->refreshSlots(true);
    for (int i = 0; i < 2; ++i)
        frames.frame();
    test_support::expectMatchesGolden(fieldView.lastPresented()->toImage(false), "battle", "zul_grid_drag",
                                      1);
}

} // namespace zul_view_frames
