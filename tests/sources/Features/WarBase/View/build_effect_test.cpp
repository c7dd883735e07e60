#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Features/WarBase/View/Effects/BuildEffect.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Affectors/VisibleAffector.h"
#include "tests/sources/Features/WarBase/View/map_fixture.h"
#include "tests/sources/Features/WarBase/View/view_popups.h"

namespace war_base_view_test {
namespace {

using war_base::view::BuildEffect;

class BuildEffectTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        enterBase(baseWith("buildings { id: 3 level: 1 place: 2 building_type: AIRPORT }\n"
                           "buildings { id: 4 level: 1 place: 3 building_type: OIL_PUMP }\n"
                           "buildings { id: 5 level: 1 place: 4 building_type: ARSENAL }\n"));
        showMap();
    }
    BuildEffect& effect() { return *view(2)->getBuildEffect(); }
    static unsigned liveGameSprites() { return vary::getNumObjects(kSpritesQueue); }
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f)); }
};

TEST_F(BuildEffectTest, StartingTheLoopTwiceMakesOneTrickle) {
    const unsigned before = liveGameSprites();
    effect().startLooped();
    EXPECT_TRUE(effect().isLooping());
    EXPECT_EQ(liveGameSprites(), before + 20);
    effect().startLooped();
    EXPECT_EQ(liveGameSprites(), before + 20);
    // One timer: four puffs every 0.15 s.
    runSeconds(0.35f);
    EXPECT_EQ(liveGameSprites(), before + 20 + 4 * 2);
    effect().stopLoop();
    EXPECT_FALSE(effect().isLooping());
    EXPECT_TRUE(effect().getScaffolding()->isVisible());
}

TEST_F(BuildEffectTest, ABurstRestartsTheFadeAndShowCancelsIt) {
    effect().show();
    effect().playFinish();
    EXPECT_TRUE(effect().isFading());
    runSeconds(1.5f);
    Sprite* scaffolding = effect().getScaffolding();
    EXPECT_NEAR(scaffolding->getColor().a, 0.5f, 0.02f);
    effect().playFinish();
    EXPECT_FLOAT_EQ(scaffolding->getColor().a, 1.0f);
    EXPECT_TRUE(scaffolding->isVisible());
    runSeconds(0.5f);
    effect().show();
    EXPECT_FALSE(effect().isFading());
    runSeconds(3.0f);
    EXPECT_FLOAT_EQ(scaffolding->getColor().a, 1.0f);
    EXPECT_TRUE(scaffolding->isVisible());
    // A fade that runs out hides the scaffolding and is forgotten.
    effect().playFinish();
    runSeconds(3.2f);
    EXPECT_FALSE(effect().isFading());
    EXPECT_FALSE(scaffolding->isVisible());
}

TEST_F(BuildEffectTest, ScaffoldingsFollowTheBuildingId) {
    for (const auto& [id, name] :
         {std::pair{3u, "scaffolding_1"}, {4u, "scaffolding_2"}, {5u, "scaffolding_3"}}) {
        view(id)->showBuildEffect();
        const Sprite* scaffolding = view(id)->getBuildEffect()->getScaffolding();
        ASSERT_NE(scaffolding, nullptr) << id;
        EXPECT_STREQ(scaffolding->getMaterial()->getName().data(), name);
    }
    // The arsenal's scaffolding is 0.7 of its picture, the airport's 0.6.
    EXPECT_EQ(view(5)->getBuildEffect()->getScaffolding()->getSize(), glm::vec2(220.0f, 180.0f) * 0.7f);
    EXPECT_EQ(view(3)->getBuildEffect()->getScaffolding()->getSize(), glm::vec2(220.0f, 180.0f) * 0.6f);
}

TEST_F(BuildEffectTest, FadesEndCleanlyWhenTheirOwnerOrQueueGoes) {
    effect().playFinish();
    runSeconds(1.0f);
    // The map and its views go while the fade and the burst's puffs run; the
    // smoke's pack goes under the live puffs, which the engine reports (the
    // war base page empties the sprites' queue first).
    logs().expectLog("Forgotten materials found!");
    mMap->release();
    runSeconds(6.0f);

    mMap->show();
    effect().playFinish();
    // The game's sprites are emptied under the fade.
    vary::clearQueue(kSpritesQueue);
    EXPECT_FALSE(effect().isFading());
    effect().show();
    EXPECT_TRUE(effect().getScaffolding()->isVisible());
}

TEST_F(BuildEffectTest, TheVisibleAffectorActsAfterItsDelay) {
    Sprite* sprite = Sprite::create(Material::get("smoke_01"), 5);
    GameSprite* gameSprite = GameSprite::create(sprite, 0, nullptr, kSpritesQueue);
    ASSERT_NE(gameSprite, nullptr);
    gameSprite->addAffector(new AlphaAffector(0.0f, 100.0f, 1.0f, 1.0f));
    gameSprite->addAffector(new war_base::view::VisibleAffector(false, 0.5f));
    gameSprite->addAffector(new war_base::view::VisibleAffector(true, 1.0f));
    runSeconds(0.4f);
    EXPECT_TRUE(sprite->isVisible());
    runSeconds(0.2f);
    EXPECT_FALSE(sprite->isVisible());
    runSeconds(0.5f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(gameSprite->getNumAffectors(), 1u);
    GameSprite::destroy(gameSprite);
    Sprite::destroy(sprite);
}

} // namespace
} // namespace war_base_view_test
