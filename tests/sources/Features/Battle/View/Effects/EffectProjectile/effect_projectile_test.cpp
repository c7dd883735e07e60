// The projectiles over the bundle's placeholder pictures: the tracer's
// stretch, the trail templates' names and puffs, the arcs, flights to a
// moving squad, the flame and its glow, and the kinds' own pictures.
#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"
#include "tests/support/battle/test_squad.h"

#include <cmath>
#include <string>

namespace battle_view_test {
namespace {

using battle::view::Effect;
using battle::view::EffectDescription;
using battle::view::EffectProjectile;
namespace lists = battle::view::effects_testing;
namespace params = battle::view::params;
using test_support::logs;
using Type = Effect::Type;

constexpr float kDegrees = 3.14159f / 180.0f;

EffectProjectile::Params flight(int kind, bool big = false, float scale = 1.0f) {
    EffectProjectile::Params params;
    params.kind = kind;
    params.big = big;
    params.scale = scale;
    return params;
}

// From (100, 50) towards a point `length` away at `angle` degrees.
Effect::DynamicParams aim(float angle, float length, float time = 1.0f) {
    Effect::DynamicParams common({100.0f, 50.0f}, 300);
    common.scale = 1.0f;
    common.time = time;
    common.targetPosition =
        common.position + length * glm::vec2(std::cos(angle * kDegrees), std::sin(angle * kDegrees));
    return common;
}

class Projectiles : public EffectView {
protected:
    void SetUp() override {
        math::setRandomSource(&EffectView::scriptedRandom);
        EffectView::SetUp();
    }
    void TearDown() override {
        // As the battlefield view does when it goes, before the pictures do.
        GameSpriteTemplate::removeAll();
        EffectView::TearDown();
        params::init(params::kKRU);
        math::setRandomSource(nullptr);
    }
    static std::shared_ptr<EffectProjectile> launch(Type type, const EffectProjectile::Params& params,
                                                    const Effect::DynamicParams& common) {
        const EffectDescription description{type, UniParam<128u>(params)};
        return std::static_pointer_cast<EffectProjectile>(Effect::createAndStart(&description, common));
    }
    static const Sprite* flyingSprite(const std::shared_ptr<EffectProjectile>& projectile) {
        return projectile->getFlyingGameSprite()->getSprite();
    }
    static glm::vec2 centreOf(const Sprite* sprite) {
        return sprite->getPosition() + sprite->getSize() * 0.5f;
    }
};

TEST_F(Projectiles, ALongTracerIsDrawn105LongAndItsPuffsAtMost123) {
    const auto tracer =
        launch(Type::BigBulletProjectile, flight(EffectProjectile::kTracer), aim(0.0f, 300.0f));
    EXPECT_EQ(flyingSprite(tracer)->getSize(), glm::vec2(105.0f, 13.0f));
    EXPECT_EQ(tracer->getFlyingGameSprite()->getNumAffectors(), 4u) << "fades, path and emitter";
    GameSpriteTemplate* trail = GameSpriteTemplate::find("Trace Template 0");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getNumMaterials(), 9u);
    GameSprite* puff = trail->createSprite();
    ASSERT_NE(puff, nullptr);
    runFor(kFineStep);
    EXPECT_EQ(puff->getSprite()->getScale(), glm::vec2(123.0f / 64.0f, 8.0f / 64.0f));

    const auto shortOne =
        launch(Type::BigBulletProjectile, flight(EffectProjectile::kTracer), aim(0.0f, 60.0f));
    EXPECT_EQ(flyingSprite(shortOne)->getSize(), glm::vec2(60.0f, 13.0f));
}

TEST_F(Projectiles, TrailTemplatesAreNamedByAngleSizeHighlightAndScaleStep) {
    struct Case {
        float angle;
        bool big;
        float es;
        float pauseTime;
        const char* name;
    };
    for (const Case& c : {Case{10.2f, false, 1.0f, 0.0f, "Trace Template 10"},
                          Case{10.9f, false, 1.0f, 0.0f, "Trace Template 10"},
                          Case{10.5f, true, 1.0f, 0.0f, "Trace Template Big 10"},
                          Case{10.5f, false, 2.0f, 0.0f, "Trace Template 10"},
                          Case{10.5f, false, 3.0f, 0.0f, "Trace Template 1015"},
                          Case{10.5f, false, 1.0f, 5.0f, "Trace Template 10_p"}}) {
        SCOPED_TRACE(c.name);
        Effect::DynamicParams common = aim(c.angle, 200.0f);
        common.scale = c.es;
        common.pauseTime = c.pauseTime;
        const auto tracer =
            launch(Type::BigBulletProjectile, flight(EffectProjectile::kTracer, c.big), common);
        EXPECT_NE(GameSpriteTemplate::find(c.name), nullptr);
        EXPECT_EQ(std::string(tracer->getTrailTemplateName(c.angle).data()), c.name);
        tracer->stop();
    }
    EXPECT_EQ(GameSpriteTemplate::getNumTemplates(), 4u)
        << "small ones at 10.2 and 10.9 degrees and at double scale share one";
}

// A tracer is stretched over its flight: shot at its own muzzle it has none,
// so nothing flies and the effect is over; a shell's picture still flies.
TEST_F(Projectiles, APointBlankTracerDrawsNothingAndEndsAtOnce) {
    for (const auto& [kind, flies] : {std::pair{EffectProjectile::kTracer, false}, {EffectProjectile::kLowArc, false},
                                      {EffectProjectile::kHighArc, false}, {0, true}}) {
        const auto shot = launch(Type::BigBulletProjectile, flight(kind), aim(0.0f, 0.0f));
        EXPECT_EQ(shot->getFlyingGameSprite() != nullptr, flies) << kind;
        runFor(0.02f);
        EXPECT_EQ(isRunning(shot), flies) << kind;
        if (flies) {
            EXPECT_GE(flyingSprite(shot)->getSize().x * flyingSprite(shot)->getScale().x, 1.0f) << kind;
            shot->stop();
        }
    }
    // A tracer of a hair's length is drawn.
    const auto near = launch(Type::BigBulletProjectile, flight(EffectProjectile::kTracer), aim(0.0f, 2.0f));
    ASSERT_NE(near->getFlyingGameSprite(), nullptr);
    EXPECT_EQ(flyingSprite(near)->getSize(), glm::vec2(2.0f, 13.0f));
}

TEST_F(Projectiles, KindZeroAndTheZULModeNeverTrail) {
    const auto plain = launch(Type::RocketProjectile, flight(0), aim(0.0f, 200.0f));
    EXPECT_EQ(plain->getFlyingGameSprite()->getNumAffectors(), 3u);
    params::init(params::kZUL);
    const auto zul = launch(Type::RocketProjectile, flight(EffectProjectile::kTracer), aim(0.0f, 200.0f));
    EXPECT_EQ(zul->getFlyingGameSprite()->getNumAffectors(), 3u);
    EXPECT_EQ(GameSpriteTemplate::getNumTemplates(), 0u);
}

TEST_F(Projectiles, ArcsPassTheirHeightAboveTheChordsMiddleHalfway) {
    for (const auto& [kind, height] :
         {std::pair{EffectProjectile::kHighArc, 90.0f}, {EffectProjectile::kLowArc, 50.0f}}) {
        const auto shell = launch(Type::MortarRoundProjectile, flight(kind), aim(0.0f, 200.0f));
        runFor(0.5f);
        const glm::vec2 centre = centreOf(flyingSprite(shell));
        EXPECT_NEAR(centre.x, 200.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 50.0f - height, 1e-3f);
        shell->stop();
    }
}

TEST_F(Projectiles, AStraightFlightWithATargetEndsOnTheMovingSquad) {
    TestSquad squad({300.0f, 50.0f});
    Effect::DynamicParams common = aim(0.0f, 0.0f);
    common.target = squad.handle();
    common.targetOffset = {0.0f, -10.0f};
    const auto shot = launch(Type::SmallBulletProjectile, flight(0), common);
    runFor(0.5f);
    squad.moveTo({400.0f, 80.0f});
    runFor(0.48f);
    ASSERT_TRUE(isRunning(shot));
    const glm::vec2 nearEnd = centreOf(flyingSprite(shot));
    EXPECT_NEAR(nearEnd.x, 394.0f, 0.5f) << "98% of the way to the squad where it is now";
    EXPECT_NEAR(nearEnd.y, 69.6f, 0.5f);
    runFor(0.03f);
    EXPECT_FALSE(isRunning(shot));
    EXPECT_EQ(shot->getFlyingGameSprite(), nullptr);
}

TEST_F(Projectiles, StoppingAFlameRemovesFlameAndGlowAtOnce) {
    auto flame = launch(Type::FlameProjectile, flight(0), aim(0.0f, 200.0f, 2.0f));
    auto* asFlame = static_cast<battle::view::EffectFlameProjectile*>(flame.get());
    ASSERT_NE(asFlame->getGlow(), nullptr);
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 2u);
    runFor(0.5f);
    flame->stop();
    runFor(kFineStep);
    flame.reset();
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 0u);
    runFor(2.0f);
}

TEST_F(Projectiles, EachKindFliesItsOwnPictureAndOnlyKindsWithASecondKeyTrail) {
    const auto gas = launch(Type::ZarinProjectile, flight(0), aim(0.0f, 200.0f));
    EXPECT_EQ(gas->getType(), Type::ZarinProjectile);
    EXPECT_STREQ(flyingSprite(gas)->getMaterial()->getName().data(), "zarin_01");

    logs().expectLog("anims.size() > (uint)animType");
    logs().expectLog("!\"Invalid anim!\"");
    const auto bullet =
        launch(Type::SmallBulletProjectile, flight(EffectProjectile::kTracer), aim(0.0f, 200.0f));
    EXPECT_EQ(bullet->getFlyingGameSprite()->getNumAffectors(), 3u) << "no trail";
    EXPECT_EQ(GameSpriteTemplate::getNumTemplates(), 0u);
}

} // namespace
} // namespace battle_view_test
