// A frame of the VYX field while the player drags a card: the three roads'
// tiles and trees, both headquarters, and the front line at the start of
// each road; compared with a committed golden.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/Battle/View/VYX/vyx_view_scene.h"
#include "tests/support/engine/golden.h"

namespace vyx_view_frames {

using namespace vyx_view_test;

class VYXViewFrames : public VYXViewScene {
protected:
    void SetUp() override {
        VYXViewScene::SetUp();
        frames.setFrameBracket([this](const auto& updateAndDraw) { fieldView.frame(updateAndDraw); });
        frames.frame();
        // As the battle pages do: the field's centre in the middle of the screen.
        render::get()->getCamera2D().setPosition({0.0f, 0.0f});
    }

    battle_test::RecordingFeature feature;
    OffscreenMetalView fieldView{std::make_shared<mtl::Device>(), 480, 300};
};

TEST_F(VYXViewFrames, TheRoadsWithBothHeadquartersAndTheFrontLinesShown) {
    // A loaded battle: only then does the view want the packs its field is in.
    ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, battle::api::AttackContext()));
    install();
    view->updateScale();
    view->onInited();
    ASSERT_EQ(view->getBackground().getSprites().size(), 10u);
    view->hideSquadInfoPanels();
    view->showFrontLines(true);
    for (int i = 0; i < 2; ++i)
        frames.frame();
    test_support::expectMatchesGolden(fieldView.lastPresented()->toImage(false), "battle", "vyx_field", 1);
}

} // namespace vyx_view_frames
