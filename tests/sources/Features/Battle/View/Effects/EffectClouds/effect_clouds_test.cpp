// The ground clouds over the bundle's placeholder pictures, with the random
// source seeded: how many pictures and puffs they make and when, where the
// smoke goes when flipped, and the puffs that outlive their effect.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectBarricadeDust.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectSmoke.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectZarin.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"
#include "tests/support/base/paths.h"

#include <filesystem>
#include <vector>

namespace battle_view_test {
namespace {

using battle::view::Effect;
using battle::view::EffectBarricadeDust;
using battle::view::EffectDescription;
using battle::view::EffectSmoke;
using battle::view::EffectZarin;
namespace lists = battle::view::effects_testing;
using test_support::logs;
using Type = Effect::Type;

template <class Record>
std::shared_ptr<Effect> start(Type type, const Record& record, float time, bool flipped = false) {
    Effect::DynamicParams common({100.0f, 50.0f}, 300);
    common.time = time;
    common.flipped = flipped;
    const EffectDescription description{type, UniParam<128u>(record)};
    return Effect::createAndStart(&description, common);
}

class Clouds : public EffectView {
protected:
    void SetUp() override {
        math::setRandomSource(&EffectView::scriptedRandom);
        EffectView::SetUp();
    }
    void TearDown() override {
        EffectView::TearDown();
        math::setRandomSource(nullptr);
    }
    static unsigned viewSprites() { return vary::getNumObjects(Effect::kViewQueue); }
};

TEST_F(Clouds, AGasCloudMakesTwoPicturesSixPuffsAndOneMorePuffEveryThirdOfASecond) {
    for (const auto& [time, sprites] : {std::pair{0.25f, 8u}, {0.65f, 10u}}) {
        const std::shared_ptr<Effect> cloud = start(Type::Zarin, EffectZarin::Params{}, time);
        const auto& made = std::static_pointer_cast<EffectZarin>(cloud)->getGameSprites();
        EXPECT_EQ(made.size(), sprites) << time;
        EXPECT_EQ(made[0]->getSprite()->getRotation(), 90.0f);
        EXPECT_EQ(made[1]->getSprite()->getSize(), glm::vec2(200.0f));
        cloud->stop();
    }
}

TEST_F(Clouds, SmokePuffsOnItsFirstUpdateThenEveryFourTenthsForItsTime) {
    EffectSmoke::Params params;
    params.lifetime = 5.0f;
    const std::shared_ptr<Effect> smoke = start(Type::Smoke, params, 1.0f);
    const auto& puffs = std::static_pointer_cast<EffectSmoke>(smoke)->getGameSprites();
    EXPECT_TRUE(puffs.empty());
    std::vector<size_t> counts;
    for (float at : {0.01f, 0.39f, 0.05f, 0.35f, 0.05f, 1.0f})
        runFor(at), counts.push_back(puffs.size());
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 2, 2, 3, 3}));

    const std::shared_ptr<Effect> none = start(Type::Smoke, params, 0.0f);
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(none));
}

TEST_F(Clouds, FlippedSmokeMirrorsOnlyTheHorizontalOffset) {
    EffectSmoke::Params params;
    params.offset = {10.0f, 5.0f};
    for (const auto& [flipped, centre] :
         {std::pair{false, glm::vec2(110.0f, 55.0f)}, {true, glm::vec2(90.0f, 55.0f)}}) {
        Effect::DynamicParams common({100.0f, 50.0f}, 300);
        common.time = 0.5f;
        common.scale = 1.0f;
        common.flipped = flipped;
        const EffectDescription description{Type::Smoke, UniParam<128u>(params)};
        const std::shared_ptr<Effect> smoke = Effect::createAndStart(&description, common);
        runFor(kFineStep);
        const Sprite* puff =
            std::static_pointer_cast<EffectSmoke>(smoke)->getGameSprites().at(0)->getSprite();
        EXPECT_EQ(puff->getPosition() + puff->getSize() * 0.5f, centre) << flipped;
        EXPECT_EQ(puff->getFlags() & SPRITE_FLAG_FLIP_X, 0u) << "the picture itself is not mirrored";
        smoke->stop();
    }
}

TEST_F(Clouds, GasAndDustDestroyedEarlyLeaveTheirPuffsDriftingToTheirEnd) {
    std::shared_ptr<Effect> gas = start(Type::Zarin, EffectZarin::Params{}, 0.1f);
    std::shared_ptr<Effect> dust = start(Type::BarricadeDust, EffectBarricadeDust::Params{0xFF806040u}, 0.0f);
    EXPECT_EQ(std::static_pointer_cast<EffectBarricadeDust>(dust)->getGameSprites().size(), 12u);
    EXPECT_EQ(viewSprites(), 20u);
    const glm::vec2 before =
        std::static_pointer_cast<EffectBarricadeDust>(dust)->getGameSprites()[0]->getSprite()->getPosition();
    const Sprite* drifting =
        std::static_pointer_cast<EffectBarricadeDust>(dust)->getGameSprites()[0]->getSprite();
    gas->stop();
    dust->stop();
    runFor(kFineStep);
    gas.reset();
    dust.reset();
    runFor(1.0f);
    EXPECT_GT(viewSprites(), 12u) << "the puffs play on";
    EXPECT_NE(drifting->getPosition(), before);
    runFor(12.0f);
    EXPECT_EQ(viewSprites(), 0u);
}

// The bundle without the gas pictures.
class CloudsWithoutGas : public Clouds {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::copyPlaceholderData(data.path()));
        std::filesystem::remove_all(data.path() + "/packs/features/effect_poison_cloud");
        dataPath = data.path();
        Clouds::SetUp();
    }

    tools_test::DataFolder data;
};

TEST_F(CloudsWithoutGas, AGasCloudWithoutItsCustomPictureDrawsNothingAndEndsAtItsNextUpdate) {
    expectMissingPack("effect_poison_cloud");
    logs().expectLog("!\"Invalid custom anim!\"");
    const std::shared_ptr<Effect> cloud = start(Type::Zarin, EffectZarin::Params{}, 5.0f);
    EXPECT_EQ(viewSprites(), 0u);
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(cloud));
}

} // namespace
} // namespace battle_view_test
