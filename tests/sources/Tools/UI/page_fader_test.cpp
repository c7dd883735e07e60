// The page fader stepped on the virtual clock: alpha curves, replacing a
// running fade, completion one update after the end, the overlay and resizes.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/ui_audit.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Tools/UI/PageFader.h"
#include "tests/sources/Tools/UI/ui_engine.h"

#include <memory>
#include <vector>

namespace page_fader_steps {

struct Recorder : PageFader::Listener {
    void onPageFaderEvent(int status) override { told.push_back(status); }
    std::vector<int> told;
};

class PageFaderTest : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
        screen(320, 200);
    }
    void TearDown() override {
        fader.reset();
        UIEngine::TearDown();
    }
    float alpha() const { return fader->getSprite()->getColor().a; }
    // One update of the root queue by `seconds`.
    void step(float seconds) { fader->update(seconds); }

    Recorder listener;
    std::unique_ptr<PageFader> fader = std::make_unique<PageFader>(&listener);
};

TEST_F(PageFaderTest, TheOverlayIsMadeOnFirstUseAboveEverything) {
    EXPECT_EQ(fader->getSprite(), nullptr);
    EXPECT_EQ(Material::findLoaded(PageFader::kMaterialName), nullptr);
    fader->fadeIn(1.0f);
    Sprite* sprite = fader->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getLayer(), 0x7FFFFFF5);
    EXPECT_EQ(sprite->getFlags(), 6u);
    EXPECT_EQ(sprite->getSize(), glm::vec2(320.0f, 200.0f));
    EXPECT_TRUE(sprite->isVisible());
    Material* material = Material::findLoaded(PageFader::kMaterialName);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(sprite->getMaterial(), material);
    // Only the sprites hold it.
    EXPECT_EQ(material->getRefCount(), 1);
    EXPECT_EQ(vary::getNumObjects(ui_test::kRootQueue), 1u);

    // A second fader shares the material.
    PageFader other(nullptr);
    other.fadeOut(1.0f);
    EXPECT_EQ(other.getSprite()->getMaterial(), material);
    EXPECT_EQ(material->getRefCount(), 2);
}

TEST_F(PageFaderTest, AlphaFollowsTheSquareOfTheProgress) {
    struct Case {
        bool in;
        float elapsed, alpha;
    };
    for (const Case& c : {Case{true, 0.0f, 0.0f}, Case{true, 0.5f, 0.25f}, Case{true, 1.0f, 1.0f},
                          Case{false, 0.0f, 1.0f}, Case{false, 0.5f, 0.75f}, Case{false, 0.25f, 0.9375f}}) {
        SCOPED_TRACE(std::to_string(c.in) + " " + std::to_string(c.elapsed));
        PageFader probe(nullptr);
        c.in ? probe.fadeIn(1.0f) : probe.fadeOut(1.0f);
        probe.update(c.elapsed);
        EXPECT_FLOAT_EQ(probe.getSprite()->getColor().a, c.alpha);
    }
}

TEST_F(PageFaderTest, AFadeCompletesOnTheUpdateAfterItsEnd) {
    fader->fadeOut(0.5f);
    frames.frame(); // 0.125
    frames.frame();
    frames.frame();
    frames.frame(); // 0.5: alpha 0, not yet told
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(listener.told.empty());
    EXPECT_TRUE(fader->isFading());
    frames.frame();
    EXPECT_EQ(listener.told, std::vector<int>{PageFader::sFadeOut});
    EXPECT_FALSE(fader->isFading());
    EXPECT_FALSE(fader->getSprite()->isVisible());
    EXPECT_EQ(vary::getNumObjects(ui_test::kRootQueue), 0u);

    // After a fade in the black overlay stays.
    fader->fadeIn(0.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(listener.told.size() == 1);
    frames.frame();
    EXPECT_EQ(listener.told, (std::vector<int>{PageFader::sFadeOut, PageFader::sFadeIn}));
    EXPECT_TRUE(fader->getSprite()->isVisible());
}

TEST_F(PageFaderTest, ANewFadeKeepsOrMirrorsTheProgressOfTheRunningOne) {
    // Fade in at half time, restarted for 2 s: 1 s of 2 s.
    fader->fadeIn(1.0f);
    step(0.5f);
    fader->fadeIn(2.0f);
    step(0.0f);
    EXPECT_FLOAT_EQ(alpha(), 0.25f);
    step(1.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);

    // A fade out over a fade in at progress 0.25 keeps the fraction.
    PageFader outOverIn(nullptr);
    outOverIn.fadeIn(1.0f);
    outOverIn.update(0.25f);
    outOverIn.fadeOut(1.0f);
    EXPECT_FLOAT_EQ(outOverIn.getSprite()->getColor().a, 1.0f - 0.0625f);

    // A fade in over a fade out at progress 0.25 mirrors it: 0.75.
    PageFader inOverOut(nullptr);
    inOverOut.fadeOut(1.0f);
    inOverOut.update(0.25f);
    inOverOut.fadeIn(1.0f);
    EXPECT_FLOAT_EQ(inOverOut.getSprite()->getColor().a, 0.75f * 0.75f);
}

TEST_F(PageFaderTest, AListenerMayStartTheNextFade) {
    struct Chaining : PageFader::Listener {
        void onPageFaderEvent(int status) override {
            told.push_back(status);
            if (status == PageFader::sFadeIn)
                fader->fadeOut(0.25f);
        }
        PageFader* fader = nullptr;
        std::vector<int> told;
    } chaining;
    PageFader chained(&chaining);
    chaining.fader = &chained;
    chained.fadeIn(0.125f);
    for (int i = 0; i < 6; ++i)
        frames.frame();
    EXPECT_EQ(chaining.told, (std::vector<int>{PageFader::sFadeIn, PageFader::sFadeOut}));
    EXPECT_FALSE(chained.isFading());
}

TEST_F(PageFaderTest, AListenerMayDeleteTheFader) {
    struct Deleting : PageFader::Listener {
        void onPageFaderEvent(int status) override {
            told.push_back(status);
            owned.reset();
        }
        std::unique_ptr<PageFader> owned;
        std::vector<int> told;
    } deleting;
    // Completed by the root queue's update.
    deleting.owned = std::make_unique<PageFader>(&deleting);
    deleting.owned->fadeIn(0.125f);
    for (int i = 0; i < 3; ++i)
        frames.frame();
    EXPECT_EQ(deleting.told, std::vector<int>{PageFader::sFadeIn});
    EXPECT_EQ(vary::getNumObjects(ui_test::kRootQueue), 0u);
    // Completed by tick.
    deleting.owned = std::make_unique<PageFader>(&deleting);
    deleting.owned->fadeOut(0.0f);
    deleting.owned->tick(0.1f);
    EXPECT_EQ(deleting.told, (std::vector<int>{PageFader::sFadeIn, PageFader::sFadeOut}));
    EXPECT_EQ(vary::getNumObjects(ui_test::kRootQueue), 0u);
}

TEST_F(PageFaderTest, AResizeResizesTheOverlayAndKeepsTheFade) {
    fader->fadeIn(1.0f);
    frames.frame();
    screen(400, 300);
    EXPECT_EQ(fader->getSprite()->getSize(), glm::vec2(400.0f, 300.0f));
    EXPECT_TRUE(fader->isFading());
    frames.frame(); // 0.25 s in
    EXPECT_FLOAT_EQ(alpha(), 0.0625f);
}

// The layout audit reads no frame the overlay dims: from the fade in until
// the fade out has ended, or the fader is gone.
TEST_F(PageFaderTest, TheLayoutAuditWaitsWhileTheOverlayIsShown) {
    ui_audit::setEnabled(true);
    ui_layout_audit::reset();
    const auto audits = [] {
        const bool wanted = ui_layout_audit::wantsFramePixels();
        ui_layout_audit::onFrameDrawn(nullptr);
        return wanted;
    };
    fader->fadeIn(0.2f);
    step(0.2f);
    step(0.0f);
    EXPECT_FALSE(audits());
    EXPECT_FALSE(audits()) << "the screen stays black after the fade in";
    fader->fadeOut(0.2f);
    step(0.2f);
    EXPECT_FALSE(audits()) << "fading out";
    step(0.0f);
    EXPECT_FALSE(fader->getSprite()->isVisible());
    EXPECT_TRUE(audits()) << "the overlay hidden: the still tree is audited";

    auto shown = std::make_unique<PageFader>(nullptr);
    shown->fadeIn(0.2f);
    UIElement* page = UIElement::createChild("page", UIElement::getScreen(), 0, true);
    page->setSize({100.0f, 50.0f});
    EXPECT_FALSE(audits());
    EXPECT_FALSE(audits()) << "a new tree held still, under another fader's overlay";
    shown.reset();
    EXPECT_TRUE(audits()) << "the fader gone, its overlay with it";
    page->destroy();
    ui_audit::setEnabled(false);
    ui_layout_audit::reset();
}

TEST_F(PageFaderTest, TickRunsAFadeAheadAndDoesNothingWithoutOne) {
    fader->tick(2.0f);
    EXPECT_EQ(fader->getSprite(), nullptr);
    EXPECT_EQ(vary::getNumObjects(ui_test::kRootQueue), 0u);

    fader->fadeOut(0.3f);
    fader->tick(2.0f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(listener.told.empty());
    fader->tick(2.0f);
    EXPECT_EQ(listener.told, std::vector<int>{PageFader::sFadeOut});
    EXPECT_EQ(vary::getNumObjects(ui_test::kRootQueue), 0u);
    fader->tick(2.0f);
    EXPECT_EQ(listener.told.size(), 1u);
}

} // namespace page_fader_steps
