// The tap flash on the virtual clock: nothing without the material, then a
// flash per beginning touch that fades in, grows, fades out and goes.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/ui_tap_fx.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/log_capture.h"

namespace ui_tap_fx_test {

class TapFx : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        ui_tools::testing::resetTapEffects();
    }
    void TearDown() override {
        ui_tools::releaseTapFx();
        UIAffectorsWrapper::shutdown();
        UILibraryEngine::TearDown();
    }
    static InputEvent touch(uint32_t kind, uint32_t count, const glm::vec2& at) {
        InputEvent event{};
        event.kind = kind;
        event.all.count = count;
        event.changed.count = 1;
        event.changed.positions[0] = at;
        return event;
    }
    static std::vector<UIElement*> flashes() {
        std::vector<UIElement*> out;
        for (UIElement* c = UIElement::getScreen()->getFirstChild(); c; c = c->getNext())
            if (c->getName() == "TapFX" && !c->isDeleted())
                out.push_back(c);
        return out;
    }
    void runTo(float seconds) {
        while (elapsed + frames.step() / 2.0f < seconds) {
            frames.frame();
            elapsed += frames.step();
        }
    }
    float elapsed = 0.0f;
};

TEST_F(TapFx, WithoutItsImageNothingIsDrawnOrReported) {
    ui_tools::initTapFx();
    ui_tools::onPageTouch(touch(0, 1, {100.0f, 100.0f}));
    EXPECT_TRUE(flashes().empty());
    EXPECT_EQ(ui_tools::testing::tapEffects(), 1);
    EXPECT_EQ(Material::findLoaded("tap_fx"), nullptr);
}

TEST_F(TapFx, AFlashPerBeginningTouchThatEndsAfterSixTenths) {
    data.copy(test_support::sourceDir() + "/data/textures/ui/icons/tap_fx.png",
              "textures/ui/icons/tap_fx.png");
    // Before the helper holds its material nothing is drawn.
    ui_tools::onPageTouch(touch(0, 1, {100.0f, 100.0f}));
    EXPECT_TRUE(flashes().empty());
    EXPECT_EQ(ui_tools::testing::tapEffects(), 1);

    ui_tools::initTapFx();
    ASSERT_NE(Material::findLoaded("tap_fx"), nullptr);
    ui_tools::initTapFx();
    ui_tools::onPageTouch(touch(1, 1, {100.0f, 100.0f}));
    ui_tools::onPageTouch(touch(0, 2, {100.0f, 100.0f}));
    EXPECT_TRUE(flashes().empty());
    ui_tools::onPageTouch(touch(0, 1, {200.0f, 150.0f}));
    ASSERT_EQ(flashes().size(), 1u);
    UIElement* flash = flashes()[0];
    const glm::vec2 natural = flash->getSize();
    // Fully shown between 0.3 and 0.4 s (the queue steps from the next frame).
    runTo(0.37f);
    EXPECT_NEAR(flash->getAlpha(), 1.0f, 0.001f);
    ui_tools::onPageTouch(touch(0, 1, {300.0f, 150.0f}));
    EXPECT_EQ(flashes().size(), 2u);
    runTo(0.6f);
    EXPECT_LT(flash->getAlpha(), 0.5f);
    EXPECT_GT(flash->getSize().x, natural.x * 1.8f);
    runTo(0.75f);
    EXPECT_EQ(flashes().size(), 1u);
    runTo(1.0f);
    EXPECT_TRUE(flashes().empty());

    ui_tools::releaseTapFx();
    EXPECT_EQ(Material::findLoaded("tap_fx"), nullptr);
    ui_tools::onPageTouch(touch(0, 1, {100.0f, 100.0f}));
    EXPECT_TRUE(flashes().empty());
}

} // namespace ui_tap_fx_test
