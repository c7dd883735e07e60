// Rays on the virtual clock: ten live rays per start, replaced as they fade,
// twenty for two starts of one name, stopping by name and with the parent.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/Effects/rays_effect.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Tools/UI/ui_engine.h"

namespace rays_effect_test {

// A fixed walk through the 32-bit range, so the draws repeat run to run.
uint32_t steppedSource() {
    static uint32_t value = 0;
    value += 0x9E3779B9u;
    return value;
}

class RaysEffect : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
        screen(1024, 768);
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        math::setRandomSource(&steppedSource);
        Texture* texture = Texture::create(TF_RGBA8888, 4, 4, 0xFFFFFFFFu, "glow_2");
        glow = Material::create(texture, "glow_2");
        texture->release();
    }
    void TearDown() override {
        rays_effect::shutdown();
        UIAffectorsWrapper::shutdown();
        math::setRandomSource(nullptr);
        glow->release();
        UIEngine::TearDown();
    }
    void runFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += frames.step())
            frames.frame();
    }
    static int raysUnder(UIElement* parent) {
        int count = 0;
        for (UIElement* c = parent->getFirstChild(); c; c = c->getNext())
            count += c->getName() == "Ray" && !c->isDeleted();
        return count;
    }

    Material* glow = nullptr;
};

TEST_F(RaysEffect, EachStartKeepsTenRaysAliveUntilStopped) {
    rays_effect::start("Page", {512.0f, 384.0f}, 5, 1.0f, 0xFFFFED24u, nullptr);
    EXPECT_EQ(rays_effect::testing::rayCount("Page"), 10u);
    UIElement* first = UIElement::getScreen()->getChild("Ray");
    ASSERT_NE(first, nullptr);
    // The screen's centre puts the rays on the centre.
    EXPECT_EQ(first->getPos(), glm::vec2(0.0f, 0.0f));
    // Every ray has faded and been replaced by then.
    runFor(5.0f);
    EXPECT_EQ(rays_effect::testing::rayCount("Page"), 10u);
    EXPECT_EQ(raysUnder(UIElement::getScreen()), 10);

    rays_effect::start("Page", {512.0f, 384.0f}, 5, 1.0f, 0xFFFFED24u, nullptr);
    rays_effect::start("Other", {0.0f, 0.0f}, 5, 1.75f, 0xFFDD8125u, nullptr);
    EXPECT_EQ(rays_effect::testing::rayCount("Page"), 20u);
    EXPECT_EQ(rays_effect::testing::running(), (std::vector<std::string>{"Page", "Page", "Other"}));
    runFor(5.0f);
    EXPECT_EQ(rays_effect::testing::rayCount("Page"), 20u);

    rays_effect::stop("Nobody");
    rays_effect::stop("Page");
    EXPECT_EQ(rays_effect::testing::rayCount("Page"), 0u);
    EXPECT_EQ(rays_effect::testing::rayCount("Other"), 10u);
    runFor(5.0f);
    EXPECT_EQ(rays_effect::testing::rayCount("Other"), 10u);
    frames.frame();
    EXPECT_EQ(raysUnder(UIElement::getScreen()), 10);
}

TEST_F(RaysEffect, AGroupStopsWithItsParentAndDoesNotRespawn) {
    UIElement* parent = ui_tools::createElem("Prize", 0, UIElement::getScreen(), 0, 0);
    const unsigned freeBefore = UIAffectorsWrapper::getNumFree();
    // A group that moved away from the parent keeps running when it goes.
    rays_effect::start("Moved", {0.0f, 0.0f}, 1, 1.0f, 0xFFFFFFFFu, parent);
    rays_effect::stop("Moved");
    rays_effect::start("Moved", {512.0f, 384.0f}, 1, 1.0f, 0xFFFFFFFFu, nullptr);
    rays_effect::start("Popup", {10.0f, 20.0f}, 1, 1.0f, 0xFFFFFFFFu, parent);
    rays_effect::start("Glow", {10.0f, 20.0f}, 1, 1.0f, 0xFFFFFFFFu, parent);
    EXPECT_EQ(raysUnder(parent), 20);
    EXPECT_EQ(parent->getChild("Ray")->getPos(), glm::vec2(10.0f, 20.0f));
    runFor(1.0f);
    parent->destroy();
    frames.frame();
    // Every group under it stops, whatever its name.
    EXPECT_EQ(rays_effect::testing::rayCount("Popup"), 0u);
    EXPECT_EQ(rays_effect::testing::running(), std::vector<std::string>{"Moved"});
    runFor(5.0f);
    EXPECT_EQ(rays_effect::testing::rayCount("Moved"), 10u);
    rays_effect::stop("Moved");
    frames.frame();
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), freeBefore);
    // A later stop touches nothing given back.
    rays_effect::stop("Popup");
}

} // namespace rays_effect_test
