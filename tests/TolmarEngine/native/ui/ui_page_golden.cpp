// Whole frames of a page's UI tree: an image and a button in its normal,
// pressed and disabled looks, compared with committed goldens. A few pixels
// worked out by hand keep a golden from pinning a wrong result.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "tests/TolmarEngine/native/graphics/sprite_scene.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using graphics_test::Pixel;

class PageGoldens : public graphics_test::SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        UIElement::init();
        // 4 × 4 texels, red and blue squares; texel (0, 0) is red.
        std::vector<uint32_t> texels(16);
        for (int i = 0; i < 16; ++i)
            texels[i] = ((i % 4) + (i / 4)) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
        Texture* texture =
            Texture::create(TF_RGBA8888, 4, 4, texels.data(), unsigned(texels.size() * 4), "gold_checker");
        materials.push_back(Material::create(texture, "gold_checker"));
        texture->release();
        solidMaterial("gold_normal", 0xFF00C000u);
        solidMaterial("gold_pressed", 0xFF006000u);
        solidMaterial("gold_disabled", 0xFF808080u);

        backdrop();
        page = UIElement::createChild("page", UIElement::getScreen(), 0, true);
        page->setSize({64, 64});
        UIElement* picture = UIElement::createChild("picture", page, 1, true);
        picture->setPos({4, 4});
        picture->setSize({24, 24});
        auto* image = picture->getProp<UIPImage>();
        image->setNearestFilter(true);
        image->setMaterial("gold_checker");
        buttonElement = UIElement::createChild("button", page, 2, true);
        buttonElement->setAlignAndAnchor(UIElement::Align::BottomRight, UIElement::Anchor::BottomRight);
        buttonElement->setPos({4, 8});
        buttonElement->setSize({28, 16});
        button = buttonElement->getProp<UIPButton>();
        button->setStateInfo(UIPButton::State::Normal, "gold_normal");
        button->setStateInfo(UIPButton::State::Pressed, "gold_pressed", {0, 1});
        button->setStateInfo(UIPButton::State::Disabled, "gold_disabled");
    }
    void TearDown() override {
        UIElement::shutdown();
        SpriteScene::TearDown();
    }

    UIElement* page = nullptr;
    UIElement* buttonElement = nullptr;
    UIPButton* button = nullptr;
};

TEST_F(PageGoldens, ImageAndButtonInTheirLooks) {
    // The button spans x 32..59, y 40..55; pressed, its offset (0, 1) moves it
    // one point away from the bottom edge it is aligned to.
    const auto normal = settledFrame();
    expectNear(at(normal, 5, 5), {255, 0, 0, 255}, "the image's first square");
    expectNear(at(normal, 11, 5), {0, 0, 255, 255}, "the image's second square");
    expectNear(at(normal, 45, 40), {0, 192, 0, 255}, "normal look, top row");
    expectNear(at(normal, 45, 56), kGrey, "below the button");
    test_support::expectMatchesGolden(normal, "ui", "page_normal");

    InputEvent press = ui_test::touchAt(0, {45, 47});
    ASSERT_TRUE(page->dispatchTouch(press));
    const auto pressed = settledFrame();
    expectNear(at(pressed, 45, 55), kGrey, "moved up by its offset");
    expectNear(at(pressed, 45, 39), {0, 96, 0, 255}, "pressed look, top row");
    test_support::expectMatchesGolden(pressed, "ui", "page_pressed");

    buttonElement->setDisabled(true, false);
    const auto disabled = settledFrame();
    expectNear(at(disabled, 45, 40), {128, 128, 128, 255}, "disabled look, back in place");
    test_support::expectMatchesGolden(disabled, "ui", "page_disabled");
}

} // namespace
