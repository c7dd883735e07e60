// A frame of a popup's background half-way through "OpenPopupBack" over a
// white page, compared with a committed golden; pixels worked out by hand
// keep the golden honest.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/engine/golden.h"

namespace ui_effect_frames {

class UIEffectFrames : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        ui_effects::init();
        // The view gives the render its size on the first frame.
        frames.frame();
    }
    void TearDown() override {
        ui_effects::shutdown();
        UIAffectorsWrapper::shutdown();
        UIEngine::TearDown();
    }
    png_io::Image lastFrame() { return metalView.lastPresented()->toImage(false); }

    // A screen-sized element filled with one colour.
    UIElement* filled(const char* name, UIElement* parent, uint32_t colour) {
        Texture* texture = Texture::create(TF_RGBA8888, 1, 1, colour, name);
        Material* material = Material::create(texture, name);
        texture->release();
        UIElement* elem = ui_tools::createElem(name, 1, parent, 0, 0);
        elem->setSize(render::get()->getScreenSize());
        elem->getProp<UIPImage>()->setMaterial(material);
        material->release();
        return elem;
    }
};

TEST_F(UIEffectFrames, APopupBackgroundHalfWayThroughItsOpening) {
    UIElement* page = filled("Page", UIElement::getScreen(), 0xFFFFFFFFu);
    UIElement* popup = ui_tools::createElem("Popup", 2, UIElement::getScreen(), 0, 0);
    // Blue at full alpha, faded by its fade alpha.
    filled("_popup_back", popup, 0xFFFF0000u);
    ASSERT_TRUE(
        ui_effects::start(popup, "PopupBack", "", "OpenPopupBack", ui_effects::getEmptyParams(), nullptr));
    frames.frame(); // 0.125 s of 0.25 s
    const png_io::Image image = lastFrame();
    const uint8_t* pixel = image.pixel(image.width / 2, image.height / 2);
    EXPECT_NEAR(pixel[0], test_support::unorm8(0.5), 1);
    EXPECT_NEAR(pixel[1], test_support::unorm8(0.5), 1);
    EXPECT_EQ(pixel[2], 255);
    test_support::expectMatchesGolden(image, "tools", "popup_back_opening_half_way", 1);
    page->destroy();
    popup->destroy();
}

} // namespace ui_effect_frames
