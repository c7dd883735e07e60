// A frame of the page fader half-way through a fade in over a small test
// page, compared with a committed golden; pixels worked out by hand keep the
// golden honest.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/PageFader.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/engine/golden.h"

namespace page_fader_frames {

class PageFaderFrames : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
        // The view gives the render its size on the first frame.
        frames.frame();
    }
    png_io::Image lastFrame() { return metalView.lastPresented()->toImage(false); }

    // A screen-sized page with a red panel on its left half and a white one
    // on its right. (The 64 × 32 frame is an eyebrow screen's ratio, whose
    // page roots would be narrower than the frame.)
    UIElement* testPage() {
        ui_tools::AlignScope topLeft(0, 0);
        UIElement* root = ui_tools::createElem("TestPage", 1, UIElement::getScreen(), 0, 0);
        root->setSize(render::get()->getScreenSize());
        const glm::vec2 size = root->getSize();
        addPanel(root, "Red", 0xFF0000FFu, {0.0f, 0.0f}, {size.x / 2.0f, size.y});
        addPanel(root, "White", 0xFFFFFFFFu, {size.x / 2.0f, 0.0f}, {size.x / 2.0f, size.y});
        return root;
    }

    void addPanel(UIElement* root, const char* name, uint32_t colour, const glm::vec2& pos,
                  const glm::vec2& size) {
        Texture* texture = Texture::create(TF_RGBA8888, 1, 1, colour, name);
        Material* material = Material::create(texture, name);
        texture->release();
        UIElement* panel = ui_tools::createElem(name, 1, root, 0, 0);
        panel->setPos(pos);
        panel->setSize(size);
        panel->getProp<UIPImage>()->setMaterial(material);
        material->release();
    }
};

TEST_F(PageFaderFrames, HalfWayThroughAFadeInTheScreenIsAQuarterBlack) {
    UIElement* page = testPage();
    PageFader fader(nullptr);
    fader.fadeIn(1.0f);
    for (int i = 0; i < 4; ++i) // 0.5 s: alpha 0.25
        frames.frame();
    ASSERT_FLOAT_EQ(fader.getSprite()->getColor().a, 0.25f);
    const png_io::Image image = lastFrame();
    const glm::vec2 size = page->getSize();
    const uint8_t* red = image.pixel(uint32_t(size.x / 4), uint32_t(size.y / 2));
    const uint8_t* white = image.pixel(uint32_t(size.x * 3 / 4), uint32_t(size.y / 2));
    // Each channel keeps three quarters of the page.
    EXPECT_NEAR(red[0], test_support::unorm8(0.75), 1);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(white[c], test_support::unorm8(0.75), 1);
    test_support::expectMatchesGolden(image, "tools", "page_fader_half_way", 1);
    page->destroy();
}

} // namespace page_fader_frames
