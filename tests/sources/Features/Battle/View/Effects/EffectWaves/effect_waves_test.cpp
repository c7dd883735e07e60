// The waves and ground marks over the bundle's placeholder pictures: when the
// radio interference flashes, how the flashing wave pulses, how a mark fades
// and where a wave with a squad sits.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "sources/Features/Battle/View/Effects/EffectDecals/EffectDecals.h"
#include "sources/Features/Battle/View/Effects/EffectWaves/EffectWaves.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"
#include "tests/support/battle/test_squad.h"

#include <vector>

namespace battle_view_test {
namespace {

using battle::view::Effect;
using battle::view::EffectDecalsBase;
using battle::view::EffectDescription;
using battle::view::EffectExplosionWave;
using battle::view::EffectFlashingWave;
using battle::view::EffectFlashingWaveRadioInterference;
using battle::view::EffectWaveBase;
namespace lists = battle::view::effects_testing;
using test_support::logs;
using Type = Effect::Type;

class Waves : public EffectView {
protected:
    template <class Record>
    static std::shared_ptr<Effect> start(Type type, const Record& record, float time,
                                         battle::view::SquadHandle target = {}) {
        Effect::DynamicParams common({100.0f, 50.0f}, 300);
        common.scale = 1.0f;
        common.time = time;
        common.target = std::move(target);
        const EffectDescription description{type, UniParam<128u>(record)};
        return Effect::createAndStart(&description, common);
    }
    static const std::vector<GameSprite*>& wavesOf(const std::shared_ptr<Effect>& effect) {
        return std::static_pointer_cast<EffectWaveBase>(effect)->getGameSprites();
    }
    static glm::vec2 centreOf(const Sprite* sprite) {
        return sprite->getPosition() + sprite->getSize() * 0.5f;
    }
};

TEST_F(Waves, RadioInterferenceFlashesFromPointEightSecondsInItsStepPattern) {
    TestSquad squad({200.0f, 100.0f});
    struct Case {
        float time;
        std::vector<float> starts;
    };
    for (const Case& c :
         {Case{0.8f, {}}, Case{1.0f, {0.8f}}, Case{2.5f, {0.8f, 1.0f, 1.2f, 1.6f, 1.9f, 2.2f}}}) {
        SCOPED_TRACE(c.time);
        const std::shared_ptr<Effect> effect =
            start(Type::FlashingWaveRadioInterference, EffectFlashingWaveRadioInterference::Params{}, c.time,
                  squad.handle());
        EXPECT_EQ(effect->getType(), Type::FlashingWaveRadioInterference) << "it reports its own kind";
        const std::vector<GameSprite*> flashes = wavesOf(effect);
        ASSERT_EQ(flashes.size(), c.starts.size());
        float at = 0.0f;
        for (size_t i = 0; i < flashes.size(); ++i) {
            runFor(c.starts[i] - 0.05f - at);
            EXPECT_EQ(flashes[i]->getSprite()->getColor().a, 0.0f) << i;
            runFor(0.1f);
            at = c.starts[i] + 0.05f;
            EXPECT_NEAR(flashes[i]->getSprite()->getColor().a, 0.15f, 1e-3f) << i;
            EXPECT_EQ(centreOf(flashes[i]->getSprite()), glm::vec2(200.0f, 100.0f));
        }
        effect->stop();
        runFor(kFineStep);
    }
}

TEST_F(Waves, RadioInterferenceWithoutTimeIsReported) {
    logs().expectLog("!\"Fail to \" \"!F_EQUAL(getDynamicParams().time, .0f)\"\" !!!\"");
    TestSquad squad({200.0f, 100.0f});
    const std::shared_ptr<Effect> effect =
        start(Type::FlashingWaveRadioInterference, EffectFlashingWaveRadioInterference::Params{}, 0.0f,
              squad.handle());
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(effect));
}

TEST_F(Waves, AFlashingWavePulsesThreeTimesBetweenItsFirstSecondAndItsFadeOut) {
    for (const auto& [total, pulses] : {std::pair{1.25f, 0}, {3.25f, 3}}) {
        const std::shared_ptr<Effect> effect =
            start(Type::FlashingWave, EffectFlashingWave::Params{total}, 0.0f);
        const Sprite* sprite = wavesOf(effect).at(0)->getSprite();
        EXPECT_EQ(glm::vec3(sprite->getColor()), glm::vec3(1.0f, 0.0f, 0.0f));
        // From the pulse's first step on, each pulse ends in a fall to the next.
        runFor(1.01f);
        int falls = 0;
        float before = sprite->getColor().a;
        for (int i = 0; i < 194; ++i) { // to 2.95 s, before the pulse's end
            runFor(kFineStep);
            if (!isRunning(effect))
                break;
            const float now = sprite->getColor().a;
            falls += before - now > 0.3f;
            before = now;
        }
        EXPECT_EQ(falls, pulses) << total;
        effect->stop();
    }
}

TEST_F(Waves, ADecalWithoutTimeFadesOverItsWholeShortDefault) {
    const std::shared_ptr<Effect> decal = start(Type::Decals, EffectDecalsBase::Params{1.0f, 0.3f}, 0.0f);
    const Sprite* sprite = std::static_pointer_cast<EffectDecalsBase>(decal)->getGameSprite()->getSprite();
    EXPECT_EQ(sprite->getColor().a, 1.0f);
    runFor(0.15f);
    EXPECT_NEAR(sprite->getColor().a, 0.5f, 1e-3f);
    runFor(0.16f);
    EXPECT_FALSE(isRunning(decal));
}

TEST_F(Waves, AWaveWithATargetSitsOnTheSquadsPoint) {
    TestSquad squad({200.0f, 100.0f});
    const EffectExplosionWave::Params params{1.0f, 2.0f, 0.5f, 1.0f, 0.1f, 0.2f, 0.3f};
    const std::shared_ptr<Effect> onSquad = start(Type::ExplosionWave, params, 0.0f, squad.handle());
    const std::shared_ptr<Effect> onPoint = start(Type::ExplosionWave, params, 0.0f);
    EXPECT_EQ(centreOf(wavesOf(onSquad).at(0)->getSprite()), glm::vec2(200.0f, 100.0f));
    EXPECT_EQ(centreOf(wavesOf(onPoint).at(0)->getSprite()), glm::vec2(100.0f, 50.0f));
    EXPECT_EQ(wavesOf(onPoint).at(0)->getSprite()->getBlendMode(), 1);
    runFor(0.61f);
    EXPECT_FALSE(isRunning(onPoint)) << "over after its fades and its growth";
}

} // namespace
} // namespace battle_view_test
