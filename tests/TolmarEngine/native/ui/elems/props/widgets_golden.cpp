// Whole frames of the widget props on the software device, compared with
// committed goldens: a nine-slice panel, a bar at 50 %, a slider, a list
// scrolled by a drag and clipped to its view, a masked image and a hint
// bubble above its element. A few pixels worked out by hand keep each golden
// from pinning a wrong result.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPSlider.h"
#include "tests/TolmarEngine/native/graphics/sprite_scene.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui_widgets_golden {

using graphics_test::Pixel;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kYellow{255, 255, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// Colours as texel words (bytes R, G, B, A from the least significant).
constexpr uint32_t kRedTexel = 0xFF0000FFu;
constexpr uint32_t kGreenTexel = 0xFF00FF00u;
constexpr uint32_t kBlueTexel = 0xFFFF0000u;
constexpr uint32_t kYellowTexel = 0xFF00FFFFu;
constexpr uint32_t kWhiteTexel = 0xFFFFFFFFu;

class WidgetGoldens : public graphics_test::SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        UIElement::init();
        backdrop();
        page = UIElement::createChild("page", UIElement::getScreen(), 0, true);
        page->setSize({64, 64});
    }
    void TearDown() override {
        UIElement::shutdown();
        SpriteScene::TearDown();
    }

    // A material over a new w × h texture of one colour.
    Material* block(const char* name, unsigned w, unsigned h, uint32_t texel) {
        Texture* texture = Texture::create(TF_RGBA8888, w, h, texel, name);
        Material* material = Material::create(texture, name);
        texture->release();
        materials.push_back(material);
        return material;
    }
    // An 8 × 8 texture, its left half `left` and its right half `right`.
    Material* halves(const char* name, uint32_t left, uint32_t right) {
        std::vector<uint32_t> texels(64);
        for (int i = 0; i < 64; ++i)
            texels[i] = i % 8 < 4 ? left : right;
        Texture* texture = Texture::create(TF_RGBA8888, 8, 8, texels.data(), 256, name);
        Material* material = Material::create(texture, name);
        texture->release();
        materials.push_back(material);
        return material;
    }
    UIElement* element(const char* name, glm::vec2 pos, glm::vec2 size, int z = 1) {
        UIElement* e = UIElement::createChild(name, page, z, true);
        e->setPos(pos);
        e->setSize(size);
        return e;
    }

    UIElement* page = nullptr;
};

TEST_F(WidgetGoldens, NineSlicePanel) {
    Material* corner = block("g9_corner", 8, 8, kRedTexel);
    Material* across = block("g9_across", 8, 8, kGreenTexel);
    Material* down = block("g9_down", 8, 8, kBlueTexel);
    Material* centre = block("g9_centre", 8, 8, kYellowTexel);
    UIElement* panel = element("panel", {4, 4}, {56, 40});
    panel->getProp<UIPScaledBg>()->setup(corner, across, corner, down, centre, down, corner, across, corner,
                                         UIPScaledBg::kNearest);
    const auto image = settledFrame();
    expectNear(at(image, 6, 6), kRed, "top-left corner");
    expectNear(at(image, 57, 41), kRed, "bottom-right corner");
    expectNear(at(image, 30, 6), kGreen, "top edge");
    expectNear(at(image, 6, 24), kBlue, "left edge");
    expectNear(at(image, 30, 24), kYellow, "centre");
    expectNear(at(image, 30, 46), kGrey, "below the panel");
    test_support::expectMatchesGolden(image, "ui", "nine_slice");
}

TEST_F(WidgetGoldens, BarAtHalf) {
    Material* cap = block("gbar_cap", 4, 8, kRedTexel);
    Material* middle = halves("gbar_middle", kGreenTexel, kBlueTexel);
    UIElement* barElement = element("bar", {4, 28}, {56, 8});
    auto* bar = barElement->getProp<UIPBar>();
    bar->setup(cap, middle, cap, UIPBar::LeftToRight, true, 0.0f);
    bar->setValue(50);
    // Caps 4 wide, the middle 48: half the bar is the cap and 24 of the
    // middle, whose texture is cropped to its green half.
    const auto image = settledFrame();
    expectNear(at(image, 5, 30), kRed, "start cap");
    expectNear(at(image, 20, 30), kGreen, "the middle's first half");
    expectNear(at(image, 31, 30), kGreen, "the fill's end");
    expectNear(at(image, 33, 30), kGrey, "beyond the fill");
    expectNear(at(image, 58, 30), kGrey, "the empty end cap");
    test_support::expectMatchesGolden(image, "ui", "bar_half");
}

TEST_F(WidgetGoldens, Slider) {
    Material* thumb = block("gs_thumb", 8, 8, kWhiteTexel);
    Material* before = block("gs_before", 8, 4, kGreenTexel);
    Material* after = block("gs_after", 8, 4, kBlueTexel);
    UIElement* sliderElement = element("slider", {4, 28}, {56, 8});
    auto* slider = sliderElement->getProp<UIPSlider>();
    slider->setup(UIPSlider::Horizontal, thumb, thumb, before, after, true);
    slider->setValue(50);
    // The thumb's centre at 4 + int(0.5 × 48 + 4) = 32.
    const auto image = settledFrame();
    expectNear(at(image, 10, 31), kGreen, "track before");
    expectNear(at(image, 50, 31), kBlue, "track after");
    expectNear(at(image, 31, 29), kWhite, "thumb");
    expectNear(at(image, 10, 28), kGrey, "the track is 4 high, centred");
    test_support::expectMatchesGolden(image, "ui", "slider");
}

TEST_F(WidgetGoldens, ScrolledListClippedToItsView) {
    const uint32_t colours[] = {kRedTexel, kGreenTexel, kBlueTexel, kYellowTexel};
    UIElement* view = element("list", {8, 8}, {48, 32});
    auto* scroller = view->getProp<UIPScroller>();
    scroller->setup(UIPScroller::Vert, UIPScroller::kDefaultLayerSpan);
    int index = 0;
    for (uint32_t colour : colours) {
        const std::string name = "gl_item" + std::to_string(index++);
        block(name.c_str(), 1, 1, colour);
        UIElement* item = UIElement::createChild(name.c_str(), scroller->getContainer(), 1, true);
        item->setSize({48, 12});
        item->getProp<UIPImage>()->setMaterial(name.c_str());
    }
    scroller->arrangeItems({0, 4}, false);
    // Items at 0, 16, 32, 48 in the list; a drag of 10 up moves them to 8 - 10.
    InputEvent began = ui_test::touchAt(0, {30, 20});
    page->dispatchTouch(began);
    InputEvent moved = ui_test::touchAt(1, {30, 10}, {30, 20});
    page->dispatchTouch(moved);
    InputEvent ended = ui_test::touchAt(2, {30, 10}, {30, 10});
    page->dispatchTouch(ended);
    ASSERT_EQ(scroller->getOffset().y, 10.0f);
    scroller->resetInertia();
    const auto image = settledFrame();
    expectNear(at(image, 30, 6), kGrey, "the first item's top is clipped");
    expectNear(at(image, 30, 9), kRed, "the first item's rest");
    expectNear(at(image, 30, 15), kGreen, "the second item");
    expectNear(at(image, 30, 39), kBlue, "the third item at the view's bottom row");
    expectNear(at(image, 30, 41), kGrey, "the third item below the view is clipped");
    expectNear(at(image, 4, 20), kGrey, "left of the view");
    test_support::expectMatchesGolden(image, "ui", "scrolled_list");
}

TEST_F(WidgetGoldens, MaskedImage) {
    block("gm_image", 1, 1, kBlueTexel);
    block("gm_mask", 1, 1, kWhiteTexel);
    UIElement* picture = element("picture", {8, 8}, {48, 48});
    picture->getProp<UIPImage>()->setMaterial("gm_image");
    UIElement* maskElement = element("mask", {16, 20}, {32, 24}, 0);
    maskElement->getProp<UIPMask>()->setMaterial("gm_mask", false);
    picture->setMask(maskElement, false);
    const auto image = settledFrame();
    expectNear(at(image, 30, 30), kBlue, "inside the mask");
    expectNear(at(image, 10, 10), kGrey, "outside the mask");
    expectNear(at(image, 30, 46), kGrey, "below the mask");
    test_support::expectMatchesGolden(image, "ui", "masked_image");
}

TEST_F(WidgetGoldens, HintBubbleAboveItsElement) {
    r->setScreenSize(64, 64);
    block("gh_arrow", 8, 4, kRedTexel);
    block("gh_bubble", 1, 1, kYellowTexel);
    UIPHint::Settings settings;
    settings.closeMode = UIPHint::CloseByPage;
    settings.bubbleMaterial = "gh_bubble";
    settings.arrowMaterial = "gh_arrow";
    settings.defaultWidth = 40;
    settings.screenMargin = 2;
    settings.fadeSpeed = 10.0f;
    UIPHint::init(settings);
    UIElement* owner = element("owner", {22, 50}, {20, 10});
    auto* hint = owner->getProp<UIPHint>();
    hint->setContent(
        [] {
            UIElement* content = UIElement::create("custom", true);
            content->setSize({20, 8});
            return content;
        },
        UIPHint::Below, {0, -5}, {0, 0});
    InputEvent tap = ui_test::touchAt(0, {30, 55});
    ASSERT_TRUE(page->dispatchTouch(tap));
    for (int i = 0; i < 10; ++i)
        page->updateProps(0.02f);
    ASSERT_EQ(hint->getFadeState(), 0);
    // Below does not fit a 64-high screen: the 40 × 18 bubble sits above,
    // x 12..52, y 23..41, the arrow under it at x 28..36, y 41..45.
    const auto image = settledFrame();
    expectNear(at(image, 20, 30), kYellow, "the bubble");
    expectNear(at(image, 32, 43), kRed, "the arrow");
    expectNear(at(image, 20, 43), kGrey, "beside the arrow");
    expectNear(at(image, 32, 20), kGrey, "above the bubble");
    test_support::expectMatchesGolden(image, "ui", "hint_above");
}

} // namespace ui_widgets_golden
