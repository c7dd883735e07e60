// Frames of the render-target props on the software device: a quality-2 blur
// over a checkerboard, and a holed fade with two soft holes over a blue page;
// compared with committed goldens, with pixels worked out from the scenes.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/props/UIPBlur.h"
#include "sources/Tools/UI/props/UIPHoledScreenFade.h"
#include "tests/sources/Tools/UI/props/render_target_props_engine.h"
#include "tests/support/engine/golden.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace render_target_props_frames {

constexpr int kSide = 128;

class PropFrames : public render_target_props_test::RenderTargetEngine {
protected:
    void SetUp() override {
        RenderTargetEngine::SetUp();
        frames.setFrameBracket([this](const auto& updateAndDraw) { view.frame(updateAndDraw); });
        frames.frame();
    }
    void TearDown() override {
        for (Material* m : made)
            m->release();
        RenderTargetEngine::TearDown();
    }
    Material* material(const char* name, int side, const std::vector<uint32_t>& texels) {
        Texture* texture =
            Texture::create(TF_RGBA8888, unsigned(side), unsigned(side), texels.data(), unsigned(texels.size() * 4), name);
        Material* m = Material::create(texture, name);
        texture->release();
        made.push_back(m);
        return m;
    }
    UIElement* picture(const char* name, int z, Material* m) {
        UIElement* e = panel(name, z);
        e->getProp<UIPImage>()->setMaterial(m);
        return e;
    }
    png_io::Image lastFrame() { return view.lastPresented()->toImage(false); }

    OffscreenMetalView view{std::make_shared<mtl::Device>(), kSide, kSide};
    std::vector<Material*> made;
};

TEST_F(PropFrames, AQualityTwoBlurOverACheckerboard) {
    // 4 × 4 squares of black and white, one texel each, stretched to the screen.
    std::vector<uint32_t> checker(16);
    for (int i = 0; i < 16; ++i)
        checker[size_t(i)] = ((i % 4) + (i / 4)) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    UIElement* page = picture("Page", 0, material("checker", 4, checker));
    page->getProp<UIPImage>()->setNearestFilter(true);
    UIElement* back = panel("Back", 10);
    UIPBlur* blur = back->getProp<UIPBlur>();
    blur->setQuality(UIPBlur::Once, -1, 0.7f);
    back->getProp<UIPImage>()->setMaterial(blur->getFinalMaterial());
    // Props update with their page: here the test steps the blur.
    for (int frame = 0; frame < 3; ++frame) {
        frames.frame();
        blur->update(kFrame);
    }
    EXPECT_EQ(blur->getProcessingSprite(), nullptr);
    frames.frame();
    const png_io::Image image = lastFrame();
    // Squares are 32 pixels: their middles stay dark and light, their edges
    // turn to greys.
    EXPECT_LT(int(image.pixel(16, 16)[0]) + 60, int(image.pixel(48, 16)[0]));
    int greys = 0;
    for (uint32_t x = 24; x < 40; ++x) {
        const int v = image.pixel(x, 16)[0];
        greys += v > 20 && v < 235;
    }
    EXPECT_EQ(greys, 16);
    test_support::expectMatchesGolden(image, "ui_props", "blur_quality_2_checker");
    back->destroy();
    page->destroy();
}

TEST_F(PropFrames, AHoledFadeWithTwoSoftHoles) {
    UIElement* page = picture("Page", 0, material("blue", 1, {0xFFE05020u}));
    // A soft disc: opaque in the middle, clear at the rim.
    std::vector<uint32_t> disc(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float d = std::hypot(float(x) - 7.5f, float(y) - 7.5f) / 8.0f;
            const uint32_t a = d >= 1.0f ? 0u : uint32_t(std::lround((1.0f - d * d) * 255.0f));
            disc[size_t(y * 16 + x)] = (a << 24) | (a << 16) | (a << 8) | a;
        }
    Material* hole = material("soft_hole", 16, disc);
    UIElement* fade = panel("Fade", 20);
    UIPHoledScreenFade* holes = fade->getProp<UIPHoledScreenFade>();
    holes->addHole(hole, {32.0f, 64.0f}, {48.0f, 48.0f});
    holes->addHole(hole, {88.0f, 40.0f}, {32.0f, 32.0f});
    fade->getProp<UIPImage>()->setMaterial(holes->getFinalMaterial());
    holes->update(0.0f);
    for (int frame = 0; frame < 2; ++frame)
        frames.frame();
    const png_io::Image image = lastFrame();
    // White away from the holes; the page shows through their middles.
    const uint8_t* corner = image.pixel(120, 120);
    EXPECT_GT(int(corner[0]) + corner[1] + corner[2], 3 * 240);
    for (const auto& [x, y] : {std::pair{32u, 64u}, std::pair{88u, 40u}}) {
        const uint8_t* middle = image.pixel(x, y);
        EXPECT_GT(int(middle[2]), int(middle[0]) + 60) << x;
    }
    test_support::expectMatchesGolden(image, "ui_props", "holed_fade_two_holes");
    fade->destroy();
    page->destroy();
}

} // namespace render_target_props_frames
