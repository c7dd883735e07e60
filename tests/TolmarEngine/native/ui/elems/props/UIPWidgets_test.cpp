// Layout, bar, slider, nine-slice and the small props: the worked cases of
// their geometry, value rules, touches and releases.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPCallbacks.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPSlider.h"
#include "TolmarEngine/native/ui/elems/props/UIPTouchWall.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace ui_widgets_test {

using test_support::checkReport;
using test_support::logs;
using ui_test::touchAt;

class WidgetsTest : public ui_test::UIFixture {};

// ---- Layout

TEST_F(WidgetsTest, ParentModeCentresWithMargins) {
    UIElement* parent = box("parent", screen, {50, 50}, {300, 200});
    UIElement* element = UIElement::create("panel", true);
    element->setSize({100, 40});
    auto* layout = element->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Parent);
    layout->setMargins(0, 0, 10, 0);
    parent->addChild(element);
    EXPECT_EQ(element->getAbsPos(), glm::vec2(160, 130));

    logs().expectLog(checkReport("mode < PanelMode::Num"));
    layout->setMode(7);
    EXPECT_EQ(layout->getMode(), uint32_t(UIPLayout::Parent));
}

TEST_F(WidgetsTest, AFittedRowPacksAndCentresAcross) {
    UIElement* row = box("row", screen, {0, 0}, {1, 1});
    auto* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    for (glm::vec2 size : {glm::vec2(30, 20), glm::vec2(40, 50), glm::vec2(10, 10)})
        box("cell", row, {0, 0}, size);
    EXPECT_EQ(row->getSize(), glm::vec2(80, 50));
    std::vector<glm::vec2> places;
    for (UIElement* child = row->getFirstChild(); child; child = child->getNext())
        places.push_back(child->getPos());
    EXPECT_EQ(places, (std::vector<glm::vec2>{{0, 15}, {30, 0}, {70, 20}}));
}

TEST_F(WidgetsTest, ARowWithoutFittingGivesEqualCells) {
    UIElement* row = box("row", screen, {0, 0}, {300, 60});
    auto* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    box("a", row, {0, 0}, {20, 20});
    UIElement* second = box("b", row, {0, 0}, {20, 20});
    UIElement* third = UIElement::create("c", true);
    third->setSize({20, 20});
    third->getProp<UIPLayout>()->setMargins(0, 0, 5, 5);
    row->addChild(third);
    EXPECT_EQ(second->getPos(), glm::vec2(140, 20));
    EXPECT_EQ(third->getPos(), glm::vec2(240, 20)) << "equal left and right margins cancel";
}

// ---- Bar

class BarTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        materials.push_back(frame("bar_cap", 10, 8));
        materials.push_back(frame("bar_mid", 64, 8));
        element = box("bar", screen, {0, 0}, {200, 20});
        bar = element->getProp<UIPBar>();
    }
    UIElement* element = nullptr;
    UIPBar* bar = nullptr;
};

TEST_F(BarTest, PiecesFillInOrderAndCropTheirTextures) {
    bar->setup("bar_cap", "bar_mid", "bar_cap", UIPBar::LeftToRight, false, 0.0f);
    EXPECT_FLOAT_EQ(bar->getPieceShare(0), 0.05f);
    EXPECT_FLOAT_EQ(bar->getPieceShare(1), 0.9f);
    EXPECT_FLOAT_EQ(bar->getPieceShare(2), 0.05f);
    bar->setValue(50);
    EXPECT_EQ(bar->getPieceSprite(0)->getSize(), glm::vec2(10, 20));
    EXPECT_EQ(bar->getPieceSprite(1)->getSize(), glm::vec2(90, 20));
    EXPECT_EQ(bar->getPieceSprite(1)->getPosition().x, 10.0f);
    const glm::vec4 middle = bar->getPieceSprite(1)->getMaterial()->getRect();
    EXPECT_FLOAT_EQ(middle.z, 0.25f) << "the first half of 64 of 128 texels";
    EXPECT_EQ(bar->getPieceSprite(2)->getSize().x, 0.0f);
    EXPECT_EQ(bar->getBarElement()->getSize(), glm::vec2(100, 20));
    EXPECT_EQ(Material::get("bar_mid")->getRect().z, 0.5f) << "the shared material is untouched";

    bar->setValue(150);
    EXPECT_EQ(bar->getValue(), 100.0f);
    bar->setValue(50);
    bar->setValue(50.0004f);
    EXPECT_EQ(bar->getValue(), 50.0f);
}

TEST_F(BarTest, StepsRoundDownWithAnAllowance) {
    bar->setup("bar_cap", "bar_mid", "bar_cap", UIPBar::LeftToRight, false, 0.25f);
    bar->setValue(49);
    EXPECT_EQ(bar->getBarElement()->getSize().x, 50.0f);
    bar->setValue(50);
    EXPECT_EQ(bar->getBarElement()->getSize().x, 100.0f);
}

TEST_F(BarTest, RightToLeftShowsTheRightHandPart) {
    bar->setup("bar_cap", "bar_mid", nullptr, UIPBar::RightToLeft, false, 0.0f);
    bar->setValue(30);
    Sprite* cap = bar->getPieceSprite(0);
    Sprite* middle = bar->getPieceSprite(1);
    EXPECT_EQ(cap->getPosition().x, 190.0f);
    EXPECT_FLOAT_EQ(middle->getPosition().x, 140.0f);
    EXPECT_FLOAT_EQ(middle->getPosition().x + middle->getSize().x, 190.0f);
    const glm::vec4 rect = middle->getMaterial()->getRect();
    EXPECT_FLOAT_EQ(rect.z, 0.5f) << "the texture's right-hand end is kept";
    EXPECT_FLOAT_EQ(rect.x, 0.5f - 0.5f * 50.0f / 190.0f);
    EXPECT_FLOAT_EQ(bar->getBarElement()->getAbsPos().x, 140.0f);
    EXPECT_FLOAT_EQ(bar->getBarElement()->getSize().x, 60.0f);
}

TEST_F(BarTest, ALoneMiddlePieceStretchesOverTheBarAndABarWhoseImagesAreAllMissingIsReported) {
    bar->setup(nullptr, "bar_mid", nullptr, UIPBar::LeftToRight, false, 0.0f);
    bar->setValue(25);
    EXPECT_FLOAT_EQ(bar->getPieceShare(1), 1.0f);
    EXPECT_EQ(bar->getPieceSprite(1)->getSize(), glm::vec2(50, 20));
    const std::string report = checkReport("main || middle || end");
    EXPECT_EQ(logs().count(report), 0u);

    logs().expectLog(report);
    bar->setup("no_such_frame", "no_such_frame", nullptr, UIPBar::LeftToRight, false, 0.0f);
    EXPECT_EQ(logs().count(report), 1u);
    EXPECT_EQ(bar->getPieceSprite(1), nullptr);
}

// ---- Slider

class SliderTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        materials.push_back(frame("thumb", 20, 20));
        materials.push_back(frame("thumb_down", 20, 20));
        element = box("slider", screen, {50, 10}, {300, 30});
        element->addListener(&listener);
        slider = element->getProp<UIPSlider>();
        slider->setup(UIPSlider::Horizontal, "thumb", "thumb_down", nullptr, nullptr, false);
    }
    float thumbCentre() const { return slider->getThumb()->getPosition().x + 10.0f; }

    UIElement* element = nullptr;
    UIPSlider* slider = nullptr;
    ui_test::RecordingListener listener;
};

TEST_F(SliderTest, TheThumbTravelsInsideTheSlider) {
    const std::pair<float, float> cases[] = {{0, 60}, {50, 200}, {100, 340}};
    for (auto [value, centre] : cases) {
        slider->setValue(value);
        EXPECT_EQ(thumbCentre(), centre) << value;
    }
}

TEST_F(SliderTest, APressSetsTheValueAndAReleaseOutsideEndsIt) {
    InputEvent press = touchAt(0, {210, 20});
    EXPECT_TRUE(screen->dispatchTouch(press));
    EXPECT_EQ(slider->getThumb()->getMaterial()->getName(), "thumb_down");
    EXPECT_NEAR(slider->getValue(), 53.57f, 0.01f);
    InputEvent release = touchAt(2, {500, 300}, {210, 20});
    screen->dispatchTouch(release);
    EXPECT_FALSE(slider->isPressed());
    EXPECT_EQ(slider->getThumb()->getMaterial()->getName(), "thumb");
    EXPECT_EQ(listener.codes, (std::vector<unsigned>{1, 3, 3, 2}));
    EXPECT_EQ(listener.events[1], "6.3.53@screen.slider");
}

TEST_F(SliderTest, ASliderNoLongerThanItsThumbGivesZero) {
    element->setSize({20, 30});
    logs().expectLog(checkReport("length > thumb"));
    EXPECT_FALSE(slider->setValueAtPos(15));
    EXPECT_EQ(slider->getValue(), 0.0f);
}

// ---- Nine-slice and small props

TEST_F(WidgetsTest, NineSliceCornersKeepTheirSizeAndEdgesStretch) {
    const char* names[] = {"nine_lt", "nine_ct", "nine_rt", "nine_lc", "nine_c",
                           "nine_rc", "nine_lb", "nine_cb", "nine_rb"};
    for (const char* name : names)
        materials.push_back(frame(name, 20, 20));
    UIElement* panel = box("panel", screen, {5, 7}, {300, 100});
    auto* nine = panel->getProp<UIPScaledBg>();
    nine->setMaterials("nine_%s", false, false);
    const auto rectOf = [&](int piece) {
        Sprite* sprite = nine->getSprite(piece);
        return glm::vec4(sprite->getPosition(), sprite->getSize());
    };
    EXPECT_EQ(rectOf(UIPScaledBg::CT), glm::vec4(25, 7, 260, 20));
    EXPECT_EQ(rectOf(UIPScaledBg::LC), glm::vec4(5, 27, 20, 60));
    EXPECT_EQ(rectOf(UIPScaledBg::C), glm::vec4(25, 27, 260, 60));
    EXPECT_EQ(rectOf(UIPScaledBg::RB), glm::vec4(285, 87, 20, 20));
    EXPECT_EQ(nine->getSprite(UIPScaledBg::C)->getMaterial()->getName(), "nine_c");
}

TEST_F(WidgetsTest, ATiledEdgeRepeatsOncePerTexel) {
    Texture* texture = Texture::create(TF_RGBA8888, 16, 16, 0xFFFFFFFFu, "tile16");
    Material* edge = Material::create(texture, "tile16");
    texture->release();
    materials.push_back(edge);
    UIElement* panel = box("panel", screen, {0, 0}, {300, 100});
    auto* nine = panel->getProp<UIPScaledBg>();
    nine->setup(materials[0], edge, materials[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                UIPScaledBg::kTiled);
    Sprite* top = nine->getSprite(UIPScaledBg::CT);
    EXPECT_EQ(top->getSize().x, 220.0f);
    panel->setSize({340, 100});
    EXPECT_FLOAT_EQ(top->getMaterial()->getRect().z, 16.25f);
    EXPECT_NE(top->getMaterial(), edge) << "a tiled edge works on its own copy";
    EXPECT_EQ(edge->getRect().z, 1.0f);
}

TEST_F(WidgetsTest, ATouchWallHidesTheButtonBelow) {
    UIElement* buttonElement = box("button", screen, {0, 0}, {50, 50}, 1);
    auto* button = buttonElement->getProp<UIPButton>();
    button->setStateInfo(UIPButton::State::Normal, "ui_normal");
    UIElement* wall = box("wall", screen, {0, 0}, {100, 100}, 2);
    wall->getProp<UIPTouchWall>();
    InputEvent press = touchAt(0, {10, 10});
    EXPECT_TRUE(screen->dispatchTouch(press));
    EXPECT_EQ(button->getState(), UIPButton::State::Normal);
}

TEST_F(WidgetsTest, ScreenResizableFollowsTheScreenWidth) {
    UIElement* element = box("panel", screen, {0, 0}, {200, 100});
    auto* resizable = element->getProp<UIPScreenResizable>();
    int calls = 0;
    resizable->setCallback([&](UIElement* owner) { calls += owner == element; }, false);
    resizable->setMode(UIPScreenResizable::FitWidth, false);
    render::get()->setScreenSize(1000, 600);
    ASSERT_EQ(render::get()->getScreenSize(), glm::vec2(1000, 600));
    EXPECT_EQ(element->getSize(), glm::vec2(1000, 500));
    EXPECT_EQ(calls, 1);
    element->destroy();
    frameStep();
    event::send<event::Id::ScreenSizeChanged>();
    EXPECT_EQ(calls, 1);
}

// Each first callback reads its capture (on the heap) after setting its
// successor, which replaces the stored callable while it runs.
TEST_F(WidgetsTest, ElementCallbacksMaySetTheirSuccessorWhileTheyRun) {
    const std::string first(64, 'a');
    std::vector<std::string> heard;
    const auto second = [&heard](UIElement*) { heard.push_back("second"); };

    auto* resizable = box("resizable", screen, {0, 0}, {200, 100})->getProp<UIPScreenResizable>();
    resizable->setCallback(
        [&, first](UIElement*) {
            resizable->setCallback(second, false);
            heard.push_back(first);
        },
        true);
    resizable->apply();
    EXPECT_EQ(heard, (std::vector<std::string>{first, "second"})) << "screen-resizable";

    heard.clear();
    auto* localizable = box("localizable", screen, {0, 0}, {10, 10})->getProp<UIPLocalizable>();
    localizable->setCallback([&, first](UIElement*) {
        localizable->setCallback(second);
        heard.push_back(first);
    });
    EXPECT_EQ(heard, (std::vector<std::string>{"second", first})) << "localizable, run at once";
}

TEST_F(WidgetsTest, ReleasingAMaskClearsTheMaskOfEveryMaskedElement) {
    UIElement* maskElement = box("mask", screen, {0, 0}, {50, 50});
    maskElement->getProp<UIPMask>()->setMaterial("ui_normal", false);
    UIElement* a = box("a", screen, {0, 0}, {10, 10});
    UIElement* b = box("b", screen, {0, 0}, {10, 10});
    a->getProp<UIPImage>()->setMaterial("ui_normal");
    a->setMask(maskElement, false);
    b->setMask(maskElement, false);
    EXPECT_EQ(a->getProp<UIPImage>()->getSprite()->getMask(), maskElement->getProp<UIPMask>()->getMaskData());
    EXPECT_EQ(maskElement->getProp<UIPMask>()->getDependedElements().size(), 2u);
    maskElement->destroy();
    EXPECT_EQ(a->getMask(), nullptr);
    EXPECT_EQ(b->getMask(), nullptr);
    EXPECT_EQ(a->getProp<UIPImage>()->getSprite()->getMask(), nullptr);
}

TEST_F(WidgetsTest, AnimatedImageIgnoresFramesPastTheEnd) {
    Material* const frames[] = {materials[0], materials[1], materials[2]};
    const int slot = AnimSprite::addFramesStorage(frames, 3);
    UIElement* element = box("anim", screen, {0, 0}, {40, 20});
    auto* anim = element->getProp<UIPImageAnim>();
    anim->play(slot, false);
    ASSERT_NE(anim->getAnimSprite(), nullptr);
    anim->gotoFrame(2);
    anim->gotoFrame(3);
    EXPECT_EQ(anim->getFrame(), 2);
    logs().expectLog("Fail to set material to ImageAnim prop!");
    anim->setMaterial(materials[0]);
    EXPECT_EQ(anim->getFrame(), 2);
    element->destroy();
    frameStep();
    AnimSprite::removeFramesStorage(slot);
}

TEST_F(WidgetsTest, TheReleaseCallbackRunsOnceWithTheOwner) {
    UIElement* element = box("owner", screen, {0, 0}, {10, 10});
    std::vector<UIElement*> seen;
    element->getProp<UIPCallbacks>()->setCallback(UIPCallbacks::OnRelease,
                                                  [&](UIElement* e) { seen.push_back(e); });
    logs().expectLog(checkReport("type < Type::Num"));
    element->getProp<UIPCallbacks>()->setCallback(1, nullptr);
    element->destroy();
    element->destroy();
    EXPECT_EQ(seen, (std::vector<UIElement*>{element}));
}

} // namespace ui_widgets_test
