// The affectors that keep a sprite on a squad or fly it to one, with the
// squad moving and going away under them.
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "sources/Features/Battle/View/Effects/SquadViewAffectors.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"
#include "tests/support/battle/test_squad.h"

#include <limits>

namespace battle_view_test {
namespace {

using battle::view::FollowSquadViewAffector;
using battle::view::ReachSquadViewAffector;

// Steps of 1/32 s, within the queue's largest step and exact in binary, so
// ranges end on known updates.
constexpr float kStep = 0.03125f;

class SquadViewAffectors : public EffectView {
protected:
    // A 32 × 16 sprite on the battle view queue at (-500, -500), kept alive by
    // a long affector so the one under test can end.
    GameSprite* makeSprite(GameSprite::Affector* underTest) {
        Sprite* sprite = Sprite::create(testMaterial(), 0);
        sprite->setSize({32.0f, 16.0f});
        sprite->setPosition({-500.0f, -500.0f});
        GameSprite* gameSprite = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, nullptr,
                                                    battle::view::Effect::kViewQueue);
        gameSprite->addAffector(new AnimUpdateAffector(0.0f, 1e6f));
        gameSprite->addAffector(underTest);
        return gameSprite;
    }
    static glm::vec2 centre(const GameSprite* gameSprite) {
        const Sprite* sprite = gameSprite->getSprite();
        return sprite->getPosition() + sprite->getSize() * 0.5f;
    }
    // `sixteenths` of a second.
    static void steps(int sixteenths) {
        for (int i = 0; i < 2 * sixteenths; ++i)
            step(kStep);
    }
};

TEST_F(SquadViewAffectors, FollowWaitsForItsStartThenStaysOnTheSquadForEver) {
    TestSquad squad({100.0f, 40.0f});
    const float forever = std::numeric_limits<float>::infinity();
    GameSprite* sprite =
        makeSprite(new FollowSquadViewAffector(squad.handle(), {5.0f, -3.0f}, 0.25f, forever));
    steps(3);
    EXPECT_EQ(sprite->getSprite()->getPosition(), glm::vec2(-500.0f)) << "not moved before its start";
    steps(1);
    EXPECT_EQ(centre(sprite), glm::vec2(105.0f, 37.0f));
    for (int second = 1; second <= 20; ++second) {
        squad.moveTo({100.0f + float(second), 40.0f});
        steps(16);
    }
    EXPECT_EQ(centre(sprite), glm::vec2(125.0f, 37.0f));
    EXPECT_EQ(sprite->getNumAffectors(), 2u) << "an endless range never ends";
}

TEST_F(SquadViewAffectors, ReachTracksAMovingSquadAndEndsExactlyOnIt) {
    TestSquad squad({200.0f, 0.0f});
    GameSprite* sprite =
        makeSprite(new ReachSquadViewAffector({0.0f, 0.0f}, squad.handle(), {0.0f, 10.0f}, 0.0f, 1.0f));
    // The squad walks 100 units right over the flight.
    for (int i = 1; i <= 8; ++i) {
        squad.moveTo({200.0f + 100.0f * float(i) / 16.0f, 0.0f});
        steps(1);
    }
    EXPECT_EQ(centre(sprite), glm::vec2(250.0f, 10.0f) * 0.5f) << "halfway to where the squad is now";
    for (int i = 9; i <= 16; ++i) {
        squad.moveTo({200.0f + 100.0f * float(i) / 16.0f, 0.0f});
        steps(1);
    }
    EXPECT_EQ(centre(sprite), glm::vec2(300.0f, 10.0f));
    EXPECT_EQ(sprite->getNumAffectors(), 1u) << "removed on the update that ends it";
}

TEST_F(SquadViewAffectors, ReachLeavesTheSpriteUntilItsStartAndCentresItOnTheGoal) {
    TestSquad squad({90.0f, 45.0f});
    GameSprite* sprite =
        makeSprite(new ReachSquadViewAffector({0.0f, 0.0f}, squad.handle(), {10.0f, 5.0f}, 0.25f, 0.5f));
    steps(3);
    EXPECT_EQ(sprite->getSprite()->getPosition(), glm::vec2(-500.0f));
    steps(5);
    EXPECT_EQ(sprite->getSprite()->getPosition(), glm::vec2(84.0f, 42.0f));
}

TEST_F(SquadViewAffectors, ASquadThatGoesMidFlightLeavesBothAtItsLastPosition) {
    TestSquad squad({100.0f, 0.0f});
    const float forever = std::numeric_limits<float>::infinity();
    GameSprite* follower =
        makeSprite(new FollowSquadViewAffector(squad.handle(), {0.0f, 0.0f}, 0.0f, forever));
    GameSprite* flier =
        makeSprite(new ReachSquadViewAffector({0.0f, 0.0f}, squad.handle(), {0.0f, 0.0f}, 0.0f, 1.0f));
    steps(4);
    squad.moveTo({160.0f, 0.0f});
    steps(4);
    squad.vanish();
    steps(4);
    EXPECT_EQ(centre(follower), glm::vec2(160.0f, 0.0f));
    EXPECT_EQ(centre(flier), glm::vec2(160.0f * 12.0f / 16.0f, 0.0f)) << "the flight keeps its timing";
    steps(4);
    EXPECT_EQ(centre(flier), glm::vec2(160.0f, 0.0f));
    EXPECT_EQ(flier->getNumAffectors(), 1u);
    EXPECT_EQ(follower->getNumAffectors(), 2u);
}

} // namespace
} // namespace battle_view_test
