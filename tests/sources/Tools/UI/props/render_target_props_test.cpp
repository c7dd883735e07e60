// The blur, opaque, screenshot and holed-fade props against the renderer:
// their materials, processing sprites and passes, the layer ranges they
// register, and when.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/render/MT/TextureMT.h"
#include "platform/metal/resources.h"
#include "sources/Tools/UI/props/UIPBlur.h"
#include "sources/Tools/UI/props/UIPHoledScreenFade.h"
#include "sources/Tools/UI/props/UIPOpaque.h"
#include "sources/Tools/UI/props/UIPScreenshot.h"
#include "tests/sources/Tools/UI/props/render_target_props_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <climits>
#include <string>
#include <vector>

namespace render_target_props_test {

using test_support::checkReport;
using test_support::logs;

struct PassShape {
    int source;
    int dest;
    int clearMode;
    int blendMode;
    bool operator==(const PassShape&) const = default;
};

std::vector<PassShape> passes(const Sprite* sprite) {
    std::vector<PassShape> out;
    for (const RenderPass* pass = sprite ? sprite->getPasses() : nullptr; pass; pass = pass->next)
        out.push_back({pass->source, pass->dest, pass->clearMode, pass->blendMode});
    return out;
}

std::vector<std::pair<int, int>> targets(const Sprite* sprite) {
    std::vector<std::pair<int, int>> out;
    for (const PassShape& pass : passes(sprite))
        out.emplace_back(pass.source, pass.dest);
    return out;
}

bool startsWith(const String& name, const char* prefix) {
    return std::string(name.data()).rfind(prefix, 0) == 0;
}

using Targets = std::vector<std::pair<int, int>>;
const Targets kFivePasses = {{0, 1}, {1, 2}, {2, 1}, {1, 2}, {2, 1}};

class Blur : public RenderTargetEngine {};

TEST_F(Blur, QualityZeroIsTwoAndAQualityPastFiveKeepsTheOldOneButTakesTheOffset) {
    UIElement* back = panel("Back", 10);
    UIPBlur* blur = back->getProp<UIPBlur>();
    blur->setQuality(UIPBlur::Same, -1, 0.7f);
    EXPECT_EQ(blur->getQuality(), UIPBlur::Once);
    ASSERT_NE(blur->getProcessingSprite(), nullptr);
    EXPECT_EQ(targets(blur->getProcessingSprite()), kFivePasses);
    EXPECT_EQ(blur->getProcessingSprite()->getLayer(), 9);
    EXPECT_TRUE(startsWith(blur->getFinalMaterial()->getName(), "_blured_mat_"));
    EXPECT_TRUE(blur->isCapturePending());

    logs().expectLog(checkReport("quality < Quality::Num"));
    blur->setQuality(UIPBlur::Quality(7), 5, 0.7f);
    EXPECT_EQ(blur->getQuality(), UIPBlur::Once);
    EXPECT_EQ(blur->getLayerOffset(), 5);
    EXPECT_EQ(blur->getProcessingSprite()->getLayer(), 15);
}

TEST_F(Blur, SwitchingToFadedSwapsTheMaterialAndToLightOnlyRebuilds) {
    UIElement* back = panel("Back", 10);
    UIPBlur* blur = back->getProp<UIPBlur>();
    blur->setQuality(UIPBlur::Once, -1, 0.7f);
    Material* captured = blur->getFinalMaterial();
    blur->setQuality(UIPBlur::Light, -1, 0.7f);
    EXPECT_EQ(blur->getFinalMaterial(), captured);
    EXPECT_EQ(targets(blur->getProcessingSprite()), (Targets{{0, 1}, {1, 2}, {2, 1}}));

    blur->setQuality(UIPBlur::Faded, -1, 0.7f);
    EXPECT_TRUE(startsWith(blur->getFinalMaterial()->getName(), "_blur_mat_faded_"));
    EXPECT_EQ(blur->getProcessingSprite(), nullptr);
    EXPECT_FALSE(blur->isCapturePending());
}

TEST_F(Blur, AFadedBlurIsBlackAtTheFadeAlpha) {
    struct Case {
        float fade;
        int alpha;
    };
    for (const Case& c : {Case{0.7f, 178}, Case{1.5f, 255}, Case{-1.0f, 0}}) {
        UIElement* back = panel("Back", 10);
        UIPBlur* blur = back->getProp<UIPBlur>();
        blur->setQuality(UIPBlur::Faded, 0, c.fade);
        auto* texture = static_cast<TextureMT*>(blur->getFinalMaterial()->getTexture());
        const png_io::Image image = texture->getMetalTexture()->toImage(false);
        EXPECT_EQ(int(image.pixel(5, 5)[3]), c.alpha) << c.fade;
        EXPECT_EQ(int(image.pixel(5, 5)[0]), 0);
        back->destroy();
    }
}

TEST_F(Blur, TheProgressiveQualityAddsTwoPassesAFrameThenLetsItsSpriteGo) {
    UIElement* back = panel("Back", 10);
    UIPBlur* blur = back->getProp<UIPBlur>();
    blur->setQuality(UIPBlur::Progressive, -1, 1.0f);
    EXPECT_EQ(targets(blur->getProcessingSprite()), (Targets{{0, 2}, {2, 1}}));
    blur->update(0.0f);
    EXPECT_EQ(targets(blur->getProcessingSprite()), (Targets{{1, 2}, {2, 1}}));
    blur->update(0.0f);
    EXPECT_NE(blur->getProcessingSprite(), nullptr);
    blur->update(0.0f);
    EXPECT_EQ(blur->getProcessingSprite(), nullptr);
}

TEST_F(Blur, ACaptureOnceDrawnLetsItsSpriteGoAndMovingCapturesAgain) {
    UIElement* back = panel("Back", 10);
    UIPBlur* blur = back->getProp<UIPBlur>();
    std::vector<int> sent;
    event::SmartListener listener;
    listener.regEvent(UIPBlur::kSpriteCreatedEvent, [&sent](void*) { sent.push_back(130); });
    listener.regEvent(UIPBlur::kSpriteReleasedEvent, [&sent](void*) { sent.push_back(131); });
    blur->setQuality(UIPBlur::Once, -1, 1.0f);
    // Props update with their page: here the test steps the prop after each frame.
    for (int frame = 0; frame < 4 && blur->getProcessingSprite(); ++frame) {
        frames.frame();
        blur->update(kFrame);
    }
    EXPECT_EQ(blur->getProcessingSprite(), nullptr);
    EXPECT_FALSE(blur->isCapturePending());
    back->setPos({1.0f, 0.0f});
    blur->update(kFrame);
    EXPECT_NE(blur->getProcessingSprite(), nullptr);
    EXPECT_TRUE(blur->isCapturePending());
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(std::vector<int>(sent.begin(), sent.begin() + 3), (std::vector<int>{130, 131, 130}));
    back->destroy();
}

class Opaque : public RenderTargetEngine {
protected:
    std::vector<Render::LayerRange> hidden() {
        render::get()->_mergeHiddenLayers();
        return render::get()->getMergedHiddenLayers();
    }
};

TEST_F(Opaque, AFullyOpaqueElementHidesEveryLayerBelowIt) {
    UIElement* cover = panel("Cover", 100);
    UIPOpaque* opaque = cover->getProp<UIPOpaque>();
    cover->setAlpha(0.9989f, false);
    opaque->setup();
    EXPECT_EQ(opaque->getRangeId(), -1);
    cover->setAlpha(0.999f, false);
    ASSERT_GE(opaque->getRangeId(), 0);
    ASSERT_EQ(hidden().size(), 1u);
    EXPECT_EQ(hidden()[0].minLayer, INT_MIN);
    EXPECT_EQ(hidden()[0].maxLayer, 99);

    cover->setZOrder(50);
    EXPECT_EQ(hidden()[0].maxLayer, 49);
    cover->setHidden(true, 3);
    cover->setAlpha(1.0f, false);
    EXPECT_EQ(opaque->getRangeId(), -1);
    cover->setHidden(false, 3);
    cover->setVisible(false);
    cover->setVisible(true);
    EXPECT_GE(opaque->getRangeId(), 0);
    cover->destroy();
    EXPECT_TRUE(hidden().empty());
}

TEST_F(Opaque, APendingBlurCaptureKeepsThePageDrawn) {
    UIElement* cover = panel("Cover", 100);
    cover->getProp<UIPBlur>()->setQuality(UIPBlur::Once, -1, 0.7f);
    UIPOpaque* opaque = cover->getProp<UIPOpaque>();
    opaque->setup();
    EXPECT_EQ(opaque->getRangeId(), -1);
    // The capture is drawn, the blur lets its sprite go: the page may stop.
    for (int frame = 0; frame < 4 && opaque->getRangeId() < 0; ++frame) {
        frames.frame();
        cover->getProp<UIPBlur>()->update(kFrame);
    }
    EXPECT_GE(opaque->getRangeId(), 0);
    cover->destroy();
}

class Screenshot : public RenderTargetEngine {
protected:
    void TearDown() override {
        UIPScreenshot::release();
        RenderTargetEngine::TearDown();
    }
};

TEST_F(Screenshot, TheSharedTargetNeedsTheTransparentEffectAndCapturesALayerRange) {
    SSISpriteTransparentRT::shutdown();
    logs().expectLog("Fail to obtain, because it's not initialized!");
    logs().expectLog(checkReport("!\"SSISpriteTransparentRT is not ready!\""));
    UIPScreenshot::init();
    EXPECT_FALSE(UIPScreenshot::isReady());
    ASSERT_TRUE(SSISpriteTransparentRT::init());
    UIPScreenshot::init();
    ASSERT_TRUE(UIPScreenshot::isReady());
    EXPECT_TRUE(UIPScreenshot::getMaterial()->getTexture()->isRT());

    UIElement* shot = panel("Shot", 3000);
    UIPScreenshot* screenshot = shot->getProp<UIPScreenshot>();
    screenshot->setup(2999, -3000);
    const int first = screenshot->getCaptureId();
    EXPECT_GE(first, 0);
    screenshot->setup(2999, -3000);
    EXPECT_NE(screenshot->getCaptureId(), first);
    // The renderer holds the material while it captures.
    const int refs = UIPScreenshot::getMaterial()->getRefCount();
    shot->destroy();
    EXPECT_EQ(UIPScreenshot::getMaterial()->getRefCount(), refs - 1);
}

class HoledFade : public RenderTargetEngine {};

// Hole ids count on across the program (every fade draws from one counter),
// so they are checked against the first one this test gets.
TEST_F(HoledFade, HolesAddUpInTheOffscreenTargetAndTheirIdsAreUnique) {
    UIElement* fade = panel("Fade", 20);
    UIPHoledScreenFade* holes = fade->getProp<UIPHoledScreenFade>();
    // Without holes the white layer clears the target itself.
    ASSERT_NE(holes->getWhiteSprite(), nullptr);
    EXPECT_EQ(passes(holes->getWhiteSprite()), (std::vector<PassShape>{{1, 2, 1, 9}}));
    EXPECT_EQ(passes(holes->getFinalSprite()), (std::vector<PassShape>{{2, 1, 0, 0}}));
    EXPECT_TRUE(holes->getFinalSprite()->hasFlag(SPRITE_FLAG_PASSES_ONCE));

    const unsigned first = holes->addHole(white, {10.0f, 10.0f}, {8.0f, 8.0f});
    EXPECT_NE(first, 0u);
    EXPECT_EQ(holes->addHole("_white_4x4_", {30.0f, 10.0f}, {8.0f, 8.0f}), first + 1);
    EXPECT_EQ(holes->addHole(static_cast<Material*>(nullptr), {0.0f, 0.0f}, {8.0f, 8.0f}), 0u);
    UIElement* other = panel("Other", 30);
    EXPECT_EQ(other->getProp<UIPHoledScreenFade>()->addHole(white, {0.0f, 0.0f}, {4.0f, 4.0f}), first + 2);
    EXPECT_FALSE(holes->getHoles()[0].second->isVisible());
    EXPECT_EQ(holes->getHoles()[0].second->getPosition(), glm::vec2(6.0f, 6.0f));

    EXPECT_TRUE(holes->isDirty());
    holes->update(0.0f);
    EXPECT_FALSE(holes->isDirty());
    EXPECT_EQ(passes(holes->getHoles()[0].second), (std::vector<PassShape>{{1, 2, 1, 1}}));
    EXPECT_EQ(passes(holes->getHoles()[1].second), (std::vector<PassShape>{{1, 2, 2, 1}}));
    EXPECT_EQ(holes->getHoles()[1].second->getLayer(), 17);
    EXPECT_EQ(passes(holes->getWhiteSprite()), (std::vector<PassShape>{{1, 2, 2, 9}}));
    holes->clearHoles();
    EXPECT_TRUE(holes->getHoles().empty());
    fade->destroy();
    other->destroy();
}

} // namespace render_target_props_test
