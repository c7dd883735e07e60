#include "sources/Features/Battle/View/Effects/EffectStun/EffectStun.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

namespace battle::view {

namespace {

constexpr int kStars = 3;
// One turn every 2.5 s on an ellipse 80 wide and 40 high, whatever the view scale.
constexpr glm::vec2 kRadii{40.0f, 20.0f};
constexpr float kAngularSpeed = 2.51327f;
constexpr float kSparkInterval = 0.05f;

std::shared_ptr<Effect> makeStun(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<EffectStun>(record.getValue<EffectStun::Params>());
}

const EffectClassRegistrator gStun(Effect::Type::Stun, {&uniParamTypeId<EffectStun::Params>, &makeStun});

// The trail sparks' template, made on first use; its start scale and turn are
// drawn once, so every spark until the registry is emptied shares them.
GameSpriteTemplate* sparkTemplate(int layer) {
    if (GameSpriteTemplate* found = GameSpriteTemplate::find(EffectStun::kTemplateName))
        return found;
    GameSpriteTemplate* made = GameSpriteTemplate::create(EffectStun::kTemplateName, int16_t(layer),
                                                          GameSprite::FLAG_OWNS_SPRITE, Effect::kViewQueue);
    if (!made)
        return nullptr;
    if (Material* material = Material::get("stun_spark"))
        made->addMaterial(material);
    const float scale = math::randomFloat(0.3f, 0.5f);
    const float turn = math::randomFloat(0.0f, 6.28318f);
    made->addAffector(new ScaleAffector(0.0f, 0.5f, scale, 0.0f));
    made->addAffector(new RotateAffector(0.0f, 0.01f, turn, turn));
    made->addAffector(new ColorAffector(0.0f, 0.980392f, 0.72549f, 0.0196078f));
    made->setBlendMode(1);
    return made;
}

} // namespace

void effect_anchors::stun() {}

EffectStun::EffectStun(const Params& params) : SpriteListEffect(Type::Stun, true), mParams(params) {}

void EffectStun::onAction() {
    const DynamicParams& common = getDynamicParams();
    if (!TOLMAR_SOFT_ASSERT(getDynamicParams().target != nullptr))
        return;
    const unsigned storage = randomVariant(_holdAnim(0));
    if (storage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid explosion anim!");
        return;
    }
    const float d = common.time;
    for (int i = 0; i < kStars; ++i) {
        const float lag = 0.2f * float(i);
        GameSprite* star = makeGameSprite(
            storage, common.layer + 1, GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ORDERED_REMOVAL, this,
            kViewQueue, [&common](AnimSprite& sprite) {
                const float scale = math::randomFloat(0.65f, 0.75f) * common.scale;
                sprite.setScale({scale, scale});
                sprite.setRotation(common.rotation);
                sprite.setBlendMode(1);
            });
        if (!star)
            continue;
        star->addAffector(new AlphaAffector(0.0f, lag, 0.0f, 1.0f));
        star->addAffector(new AlphaAffector(d - (0.6f - lag), d, 1.0f, 0.0f));
        followSquad(star, common.target, {mParams.offset, 0.0f, d});
        star->addAffector(
            new OffsetRotatePosAffector(kRadii, 0.0f, d, float(i) * 3.14159265f / 1.5f, kAngularSpeed));
        mSprites.add(star);
        if (GameSpriteTemplate* sparks = sparkTemplate(common.layer))
            star->addAffector(
                new EmitterAffector(sparks, common.layer, false, lag, d, kSparkInterval, kSparkInterval));
    }
}

} // namespace battle::view
