// A frame of the trench assault's field as its view draws it when the
// battle is set up: the map and both headquarters with their parts; compared
// with a committed golden.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/View/QOR/QORBattlefieldView.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/engine/golden.h"

namespace qor_background_frames {

class QORBackgroundFrames : public battle_test::BattleScene {
protected:
    // The scene's own view is replaced before the first frame draws.
    void SetUp() override {
        BattleScene::SetUp();
        frames.setFrameBracket([this](const auto& updateAndDraw) { fieldView.frame(updateAndDraw); });
        frames.frame();
        // As the battle pages do: the field's centre in the middle of the screen.
        render::get()->getCamera2D().setPosition({0.0f, 0.0f});
    }

    void TearDown() override {
        BattleScene::TearDown();
        battle::api::BattleContext::get()->reset();
    }

    battle_test::RecordingFeature feature;
    OffscreenMetalView fieldView{std::make_shared<mtl::Device>(), 480, 300};
};

TEST_F(QORBackgroundFrames, TheTrenchMapWithBothHeadquarters) {
    // A loaded battle, whatever an earlier case left: only then does the view
    // want the trench pack its pictures are in.
    ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, battle::api::AttackContext()));
    battle::view::params::init(battle::view::params::kQOR);
    auto* view = new battle::view::QORBattlefieldView(UIElement::getScreen());
    battle::view::setBattlefieldView(view);
    view->onInited();
    ASSERT_EQ(view->getBackground().getSprites().size(), 9u);
    for (int i = 0; i < 2; ++i)
        frames.frame();
    test_support::expectMatchesGolden(fieldView.lastPresented()->toImage(false), "battle", "qor_background",
                                      1);
}

} // namespace qor_background_frames
