// The burning flag over the bundle's placeholder pictures: the nation's flag
// rising and fading over the squad, the burning pass half a second in, an
// effect stopped before it burns and a modifier without a flag.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/EffectBurningFlag/EffectBurningFlag.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"

#include <algorithm>
#include <vector>

namespace battle_view_test {
namespace {

using battle::view::AnimDescription;
using battle::view::Effect;
using battle::view::EffectBurningFlag;
using test_support::logs;
using Type = Effect::Type;

class BurningFlag : public EffectView {
protected:
    std::shared_ptr<Effect> launchFor(int32_t modifier) const {
        Effect::DynamicParams common({0.0f, 0.0f}, 300);
        common.target = squad;
        return launchEffect(Type::BurningFlag, EffectBurningFlag::Params{modifier}, common);
    }
    static const std::vector<GameSprite*>& spritesOf(const std::shared_ptr<Effect>& effect) {
        return std::static_pointer_cast<EffectBurningFlag>(effect)->getGameSprites();
    }

    std::shared_ptr<battle::view::SquadAnchor> squad = squadAt({400.0f, 300.0f});
};

TEST_F(BurningFlag, TheFlagRisesAndFadesAndTheSquadBurnsForOnePassFromHalfASecond) {
    const std::shared_ptr<Effect> effect = launchFor(31);
    ASSERT_EQ(spritesOf(effect).size(), 1u);
    const GameSprite* flag = spritesOf(effect)[0];
    const std::shared_ptr<AnimDescription> flagUsa = AnimDescription::get("flag_usa");
    const auto& usa = flagUsa->getAnims();
    EXPECT_NE(std::find(usa.begin(), usa.end(),
                        unsigned(static_cast<const AnimSprite*>(flag->getSprite())->getAnim())),
              usa.end());
    step(kFineStep);
    EXPECT_NEAR(spriteCentre(flag).y, 240.0f, 0.02f) << "60 above the squad";
    runFor(0.49f);
    EXPECT_NEAR(spriteCentre(flag).y, 210.0f, 1e-3f) << "90 above at 0.5 s";
    runFor(0.02f);
    ASSERT_EQ(spritesOf(effect).size(), 2u) << "burning from 0.5 s";
    const GameSprite* burning = spritesOf(effect)[1];
    EXPECT_EQ(spriteCentre(burning), glm::vec2(400.0f, 195.0f)) << "105 above the squad";
    squad->position.x += 20.0f;
    step(kFineStep);
    EXPECT_EQ(spriteCentre(burning).x, 420.0f) << "the burning follows the squad";
    EXPECT_EQ(spriteCentre(flag).x, 400.0f) << "the flag stays where it rose";
    runFor(0.45f); // 0.99 s: one pass of 16 frames at 32 a second
    EXPECT_EQ(spritesOf(effect).size(), 2u);
    runFor(0.13f);
    EXPECT_FALSE(isRunning(effect)) << "the flag is gone at 1.1 s, the pass over";
}

TEST_F(BurningFlag, StoppedBeforeItBurnsWithNobodyHoldingItTheFlagPlaysOnAndNothingBurns) {
    std::shared_ptr<Effect> effect = launchFor(29);
    const std::weak_ptr<Effect> watched = effect;
    runFor(0.3f);
    effect->stop();
    effect.reset();
    runFor(kFineStep);
    EXPECT_TRUE(watched.expired());
    runFor(0.5f);
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 1u) << "only the flag";
    runFor(0.4f);
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 0u);
}

TEST_F(BurningFlag, AModifierWithoutAFlagIsReportedAndShowsNothing) {
    logs().expectLog("!\"Invalid anim flag!\"");
    const std::shared_ptr<Effect> effect = launchFor(28);
    EXPECT_EQ(logs().count("!\"Invalid anim flag!\""), 1u);
    runFor(1.0f);
    EXPECT_FALSE(isRunning(effect));
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 0u);
}

} // namespace
} // namespace battle_view_test
