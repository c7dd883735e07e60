#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "tests/sources/Tools/tools_engine.h"

#include <cmath>
#include <limits>
#include <vector>

namespace sprite_affectors_test {

using test_support::logs;
using tools_test::kSpritesQueue;

// A queue the emitted sprites wait in, paused so they stay to be looked at.
constexpr int kEmittedQueue = 13;
constexpr int kEmittedLayer = 77;

class SpriteAffectors : public tools_test::ToolsEngine {
protected:
    void SetUp() override {
        ToolsEngine::SetUp();
        startEngine();
        ASSERT_TRUE(vary::createQueue(kEmittedQueue, {256, 0.001f, 10.0f, "EMITTED"}));
        vary::setQueuePaused(kEmittedQueue, true);
    }
    void TearDown() override {
        EmitterAffector::setRandomSource(nullptr);
        GameSpriteTemplate::removeAll();
        ToolsEngine::TearDown();
    }

    // A 20 × 10 sprite centred at the origin, kept alive by a long affector so
    // the one under test can end without ending the game sprite.
    GameSprite* makeSprite() {
        Sprite* sprite = Sprite::create(testMaterial(), 0);
        sprite->setSize({20.0f, 10.0f});
        sprite->setPosition({-10.0f, -5.0f});
        GameSprite* gameSprite =
            GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, nullptr, kSpritesQueue);
        gameSprite->addAffector(new AnimUpdateAffector(0.0f, 1e6f));
        return gameSprite;
    }
    static glm::vec2 centre(const GameSprite* gameSprite) {
        const Sprite* sprite = gameSprite->getSprite();
        return sprite->getPosition() + sprite->getSize() * 0.5f;
    }
    static std::vector<glm::vec2> emittedCentres() {
        std::vector<glm::vec2> centres;
        for (Sprite* sprite = Sprite::getRoot(); sprite; sprite = sprite->getNext())
            if (sprite->getLayer() == kEmittedLayer)
                centres.push_back(sprite->getPosition() + sprite->getSize() * 0.5f);
        return centres;
    }
    GameSpriteTemplate* emittedTemplate() {
        GameSpriteTemplate* spriteTemplate =
            GameSpriteTemplate::create("spark", 0, GameSprite::FLAG_OWNS_SPRITE, kEmittedQueue);
        spriteTemplate->addMaterial(testMaterial());
        return spriteTemplate;
    }
};

TEST_F(SpriteAffectors, AnEmptyRangeAppliesItsFinalValueWhenAddedAndIsReleased) {
    struct Case {
        const char* name;
        GameSprite::Affector* affector;
        bool (*applied)(const Sprite&);
    };
    const Case cases[] = {
        {"scale", new ScaleAffector(0.0f, 0.0f, 1.0f, 3.0f),
         [](const Sprite& s) { return s.getScale() == glm::vec2(3.0f); }},
        {"alpha", new AlphaAffector(0.0f, 0.0f, 1.0f, 0.25f),
         [](const Sprite& s) { return s.getColor().a == 0.25f; }},
        {"rotate", new RotateAffector(0.0f, 0.0f, 10.0f, 90.0f),
         [](const Sprite& s) { return s.getRotation() == 90.0f; }},
        {"colour", new ColorAffector(0.0f, 0.5f, 0.25f, 0.125f),
         [](const Sprite& s) { return s.getColor() == glm::vec4(0.5f, 0.25f, 0.125f, 1.0f); }},
        {"queue", new ChangeQueueAffector(kEmittedQueue, 5, 0.0f),
         [](const Sprite& s) { return s.getLayer() == 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSprite* gameSprite = makeSprite();
        EXPECT_TRUE(gameSprite->addAffector(c.affector));
        EXPECT_EQ(gameSprite->getNumAffectors(), 1u); // only the keeper
        EXPECT_TRUE(c.applied(*gameSprite->getSprite()));
    }
}

TEST_F(SpriteAffectors, PositionLandsExactlyOnItsTargetAfterAnOvershootingStep) {
    GameSprite* gameSprite = makeSprite();
    gameSprite->addAffector(new PositionAffector({0.0f, 0.0f}, {100.0f, 40.0f}, 0.0f, 0.1f));
    frames.frame(); // 0.125 s, past the end
    EXPECT_EQ(centre(gameSprite), glm::vec2(100.0f, 40.0f));
    EXPECT_EQ(gameSprite->getNumAffectors(), 1u);
}

TEST_F(SpriteAffectors, TurnBaseRotateTurnsOncePerUpdateWhateverTheStep) {
    GameSprite* gameSprite = makeSprite();
    gameSprite->addAffector(new TurnBaseRotateAffector(0.0f, 10.0f, 0.05f, 15.0f));
    frames.frame(); // 2.5 intervals
    EXPECT_EQ(gameSprite->getSprite()->getRotation(), 15.0f);
    frames.frame();
    EXPECT_EQ(gameSprite->getSprite()->getRotation(), 30.0f);
}

TEST_F(SpriteAffectors, PulseWithAnInfiniteEndNeverFadesAndNeverGoesNegative) {
    GameSprite* gameSprite = makeSprite();
    gameSprite->addAffector(
        new PulseAffector(0.0f, std::numeric_limits<float>::infinity(), 0.5f, 1.0f, -0.5f, 0.0f));
    float lowest = 1.0f, highestLate = 0.0f;
    for (int frame = 0; frame < 160; ++frame) {
        frames.frame();
        const float alpha = gameSprite->getSprite()->getColor().a;
        lowest = std::min(lowest, alpha);
        if (frame >= 120) // 15 s in: a finite end this close would have faded it
            highestLate = std::max(highestLate, alpha);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_GT(highestLate, 1.0f); // |-0.5 - 1| at the trough of the sine
}

TEST_F(SpriteAffectors, EmitterSpreadsTheSpritesOfALongStepFromTheLastPointToTheCentre) {
    EmitterAffector::setRandomSource([] { return 0; });
    GameSprite* gameSprite = makeSprite();
    gameSprite->addAffector(
        new EmitterAffector(emittedTemplate(), kEmittedLayer, false, 0.0f, 10.0f, 0.125f, 1.0f));
    gameSprite->setPosition({60.0f, 30.0f});
    app::update(0.375f); // three intervals in one step
    const std::vector<glm::vec2> centres = emittedCentres();
    ASSERT_EQ(centres.size(), 3u);
    // Each emission point divides the way by its interval over the time left.
    EXPECT_EQ(centres[0], glm::vec2(20.0f, 10.0f));
    EXPECT_EQ(centres[1], glm::vec2(30.0f, 15.0f));
    EXPECT_EQ(centres[2], glm::vec2(60.0f, 30.0f));
}

TEST_F(SpriteAffectors, EmitterRefusesIntervalsThatCanReachZeroAndCapsOneUpdate) {
    GameSprite* gameSprite = makeSprite();
    logs().expectLog("shortest > 0.0f");
    gameSprite->addAffector(
        new EmitterAffector(emittedTemplate(), kEmittedLayer, false, 0.0f, 10.0f, 0.5f, -0.5f));
    EXPECT_EQ(gameSprite->getNumAffectors(), 1u);

    EmitterAffector::setRandomSource([] { return 0; });
    gameSprite->addAffector(new EmitterAffector(GameSpriteTemplate::find("spark"), kEmittedLayer, false, 0.0f,
                                                10.0f, 0.001f, 0.0f));
    frames.frame(); // 125 intervals
    EXPECT_EQ(emittedCentres().size(), size_t(EmitterAffector::kMaxEmitsPerUpdate));
}

TEST_F(SpriteAffectors, LoopAnotherNeverEndsAndKeepsAddingItsAffector) {
    GameSprite* gameSprite = makeSprite();
    gameSprite->addAffector(new LoopAnotherAffector(new RotateAffector(0.0f, 0.0f, 0.0f, 5.0f), 0.25f, 0.5f));
    // Clones come at 0.25 s and then every 0.5 s; the last frame (24.75 s) ends a period.
    for (int frame = 0; frame < 198; ++frame) {
        gameSprite->getSprite()->setRotation(0.0f);
        frames.frame();
    }
    EXPECT_EQ(gameSprite->getNumAffectors(), 2u);
    EXPECT_EQ(gameSprite->getSprite()->getRotation(), 5.0f);
}

TEST_F(SpriteAffectors, ChangeQueueGoesBackToTheOldQueueWhenTheNewOneIsFull) {
    constexpr int kFullQueue = 14;
    ASSERT_TRUE(vary::createQueue(kFullQueue, {1, 0.001f, 10.0f, "FULL"}));
    GameSprite* occupant = makeSprite();
    vary::remove(occupant);
    ASSERT_TRUE(vary::add(occupant, kFullQueue));

    GameSprite* gameSprite = makeSprite();
    gameSprite->addAffector(new ChangeQueueAffector(kFullQueue, 9, 0.1f));
    frames.frame();
    EXPECT_EQ(gameSprite->_getQueue(), kSpritesQueue);
    EXPECT_EQ(gameSprite->getSprite()->getLayer(), 0);

    gameSprite->addAffector(new ChangeQueueAffector(kEmittedQueue, 9, 0.1f));
    frames.frame();
    EXPECT_EQ(gameSprite->_getQueue(), kEmittedQueue);
    EXPECT_EQ(gameSprite->getSprite()->getLayer(), 9);
}

TEST_F(SpriteAffectors, GravitationFollowsTheParabolaAndTurnsAlongIt) {
    GameSprite* gameSprite = makeSprite();
    auto* flight = new PositionWithGravitationAffector({0.0f, 0.0f}, {100.0f, 0.0f}, 0.0f, 1.0f, 20.0f);
    gameSprite->addAffector(flight);
    frames.frame();
    frames.frame(); // p = 0.25
    // The probes 0.02 before and after p = 0.25 on y(p) = -20 (1 - (2p - 1)^2).
    auto y = [](double p) { return -20.0 * (1.0 - (2.0 * p - 1.0) * (2.0 * p - 1.0)); };
    const double rise = y(0.27) - y(0.23);
    EXPECT_NEAR(gameSprite->getSprite()->getRotation(), std::atan2(rise, 4.0) * 180.0 / 3.14159, 1e-3);
    frames.frame();
    frames.frame(); // p = 0.5: the chord's middle, `height` above it
    EXPECT_EQ(centre(gameSprite), glm::vec2(50.0f, -20.0f));
    EXPECT_NEAR(gameSprite->getSprite()->getRotation(), 0.0f, 1e-3);
}

TEST_F(SpriteAffectors, FollowAndGlowEndOnceTheirTargetIsUntracked) {
    Sprite* targetSprite = Sprite::create(testMaterial(), 3);
    targetSprite->setSize({20.0f, 10.0f});
    targetSprite->setPosition({100.0f, 50.0f});
    const affector_targets::TargetHandle target = affector_targets::track(targetSprite);

    GameSprite* follower = makeSprite();
    follower->addAffector(new FollowPositionAffector(target, {1.0f, 2.0f}, 0.0f, 100.0f));
    GameSprite* glow = makeSprite();
    glow->addAffector(new OrderGlowAffector(target));
    frames.frame();
    EXPECT_EQ(follower->getSprite()->getPosition(), glm::vec2(101.0f, 52.0f));
    EXPECT_EQ(glow->getSprite()->getLayer(), 4);
    EXPECT_EQ(centre(glow), glm::vec2(110.0f, 55.0f));

    affector_targets::untrack(target);
    Sprite::destroy(targetSprite);
    frames.frame();
    EXPECT_EQ(follower->getNumAffectors(), 1u);
    EXPECT_EQ(glow->getNumAffectors(), 1u);
}

} // namespace sprite_affectors_test
