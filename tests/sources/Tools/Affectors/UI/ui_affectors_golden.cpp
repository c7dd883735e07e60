// A frame of a UI element halfway through a fade and a move, compared with a
// committed golden; two pixels worked out by hand keep the golden honest.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "tests/sources/Tools/tools_engine.h"
#include "tests/support/engine/golden.h"

namespace ui_affectors_frames {

class UIAffectorFrames : public tools_test::ToolsEngine {
protected:
    void SetUp() override {
        ToolsEngine::SetUp();
        startEngine();
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
    }
    void TearDown() override {
        UIAffectorsWrapper::shutdown();
        ToolsEngine::TearDown();
    }
    png_io::Image lastFrame() { return metalView.lastPresented()->toImage(false); }
};

TEST_F(UIAffectorFrames, AnElementHalfwayThroughAFadeAndAMove) {
    Texture* texture = Texture::create(TF_RGBA8888, 1, 1, 0xFF0000FFu, "golden_red");
    Material* red = Material::create(texture, "golden_red");
    texture->release();
    UIElement* box = UIElement::createChild("box", UIElement::getScreen(), 0, true);
    box->setSize({16.0f, 16.0f});
    box->getProp<UIPImage>()->setMaterial(red);
    red->release();

    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(box, -1);
    wrapper->addAffector(new AlphaUIAffector(true, false, 0, 0.0f, 1.0f, 1.0f, 0.0f));
    wrapper->addAffector(new PositionUIAffector({0.0f, 0.0f}, {32.0f, 8.0f}, true, 0, 0.0f, 1.0f));
    for (int i = 0; i < 4; ++i) // 0.5 s
        frames.frame();
    ASSERT_EQ(box->getPos(), glm::vec2(16.0f, 4.0f));
    const png_io::Image image = lastFrame();
    const uint8_t* inside = image.pixel(24, 12);
    const uint8_t* outside = image.pixel(8, 12);
    // Red at half alpha over the clear colour; green and blue untouched.
    EXPECT_NEAR(inside[0], (outside[0] + 255) / 2, 1);
    EXPECT_EQ(inside[1], outside[1]);
    EXPECT_EQ(inside[2], outside[2]);
    test_support::expectMatchesGolden(image, "tools", "ui_fade_and_move_halfway", 1);
}

} // namespace ui_affectors_frames
