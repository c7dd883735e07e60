#include "sources/Features/Battle/View/Effects/Effect.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/Effects/Internal/run_list.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace battle::view {

namespace {

constexpr size_t kNumKinds = size_t(Effect::Type::Num);

// The animation keys of every kind, by kind number (row 0: no kind).
const std::initializer_list<const char*> kAnimKeys[kNumKinds] = {
    {},
    {},
    {"decals"},
    {"decals_qor"},
    {"smoke"},
    {"mazzle_big"},
    {"mazzle_gun"},
    {"mazzle_machinegun"},
    {"bullet_ground_hit"},
    {"bullet_metal_hit"},
    {"propaganda_back"},
    // The centre kind plays the front picture and the front kind the centre one.
    {"propaganda_front"},
    {"propaganda_center"},
    {"propaganda_ground"},
    {"heal"},
    {"rocket", "smoke"},
    {"zarin_01"},
    {"tracer_big", "smoke"},
    {"tracer_small"},
    {"medic"},
    {"flame", "smoke"},
    {"fire"},
    {"idle_fire"},
    {"idle_leaves"},
    {"repair"},
    {"stun_spark"},
    {"explosion_ground"},
    {"explosion_final"},
    {"explosion_medium"},
    {"explosion_medium_ground"},
    {"explosion_small"},
    {"explosion_small_ground"},
    {"explosion_wave"},
    {"generic_fire", "smoke"},
    {"morale_anim", "battle_spark"},
    {"demoralization_anim", "demoralization_arrow"},
    {"reload_anim"},
    {"pierce_armor_anim_full", "pierce_armor_anim_left", "pierce_armor_anim_right"},
    {"damage_weapon_anim_full", "damage_weapon_anim_up", "damage_weapon_anim_down", "damage_weapon_spark"},
    {"fog", "zarin_02", "dust"},
    {"injury_commander_anim_full", "injury_commander_anim_left", "injury_commander_anim_right"},
    {"damage_sight_anim_full", "damage_sight_anim_left", "damage_sight_anim_right"},
    {"contusion_anim", "battle_spark"},
    {"dust"},
    {"assist_anim_left", "assist_anim_right", "disorientation_anim_full"},
    {"disorientation_anim_full", "disorientation_anim_left", "disorientation_anim_right"},
    {"phosphorous_bomb"},
    {"bomber"},
    {"bomber_bomb"},
    {"frenzy"},
    {"frenzy_buff"},
    {"burning", "flag_gb", "flag_germany", "flag_usa", "flag_ussr"},
    {"stun_shell"},
    {"flashing_wave"},
    {"mortar_round", "smoke"},
    {"sharpshooting", "sharpshooting_start", "battle_spark"},
    {"fortification"},
    {"radio_interference_dmg"},
    {"radio_interference_hit"},
    {"radio_interference"},
    {"flashing_wave"},
    {"mine_projectile"},
    {"mine"},
    // The mine decal shares the QOR decal pictures.
    {"decals_qor"},
    {"mine_circle"},
    {"restoration", "restoration_start", "battle_spark"},
    {"zul_merge"},
    {"zul_spawn_shadow_units", "zul_spawn_particles"},
};

// The class of each kind, filled as the classes join.
std::array<Effect::KindClass, kNumKinds>& kindClasses() {
    static std::array<Effect::KindClass, kNumKinds> classes;
    return classes;
}

bool isKind(Effect::Type type) {
    return type > Effect::Type::None && type < Effect::Type::Num;
}

} // namespace

// The two run lists and their per-frame updates.
struct EffectRunLists {
    using List = std::vector<std::shared_ptr<Effect>>;

    static List& normal() {
        static List list;
        return list;
    }
    static List& pause() {
        static List list;
        return list;
    }
    static List& of(bool pauseList) { return pauseList ? pause() : normal(); }

    static void walk(List& list, float dt) {
        run_list::update(list, [dt](const std::shared_ptr<Effect>& effect) { return effect->_update(dt); });
    }
    static void updateNormal(float dt) { walk(normal(), dt); }
    static void updatePause(float dt) { walk(pause(), dt); }

    static VaryManager::HandlerFunction handlerOf(bool pauseList) {
        return pauseList ? &updatePause : &updateNormal;
    }
    static void drop(List& list) {
        while (!list.empty()) {
            std::shared_ptr<Effect> last = std::move(list.back());
            list.pop_back();
        }
    }
};

Effect::DynamicParams::DynamicParams(const glm::vec2& position, int layer)
    : position(position), layer(layer), scale(params::getScale()) {}

// Every common field zero but the scale until the factory copies the creator's in.
Effect::Effect(Type type) : mType(Type::Num), mDynamicParams({0.0f, 0.0f}, 0) {
    mDynamicParams.time = 0.0f;
    TOLMAR_ASSERT(type < Type::Num);
    mType = type;
}

Effect::~Effect() = default;

std::shared_ptr<Effect> Effect::create(const EffectDescription* description, const DynamicParams& params) {
    if (!description)
        return {};
    std::shared_ptr<Effect> effect = _createByType(description->type, description->params);
    if (effect) {
        effect->mDynamicParams = params;
        effect->mRecord = description->params;
    }
    return effect;
}

std::shared_ptr<Effect> Effect::createAndStart(const EffectDescription* description,
                                               const DynamicParams& params) {
    std::shared_ptr<Effect> effect = create(description, params);
    if (effect)
        start(effect);
    return effect;
}

std::shared_ptr<Effect> Effect::_createByType(Type type, const UniParam<128u>& record) {
    std::shared_ptr<Effect> made;
    if (!isKind(type)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid effect type!", "type %u", unsigned(type));
    } else {
        const KindClass& kindClass = kindClasses()[size_t(type)];
        if (kindClass.make && kindClass.recordTypeId && record.getTypeId() == kindClass.recordTypeId())
            made = kindClass.make(record, type);
    }
    if (!made)
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to create effect!", "type %u", unsigned(type));
    return made;
}

void Effect::start(std::shared_ptr<Effect>& effect) {
    if (!effect || effect->mStarted)
        return;
    effect->mStarted = true;
    if (!(effect->mDynamicParams.delayLeft > 0.0f))
        effect->onAction();
    EffectRunLists::of(effect->mDynamicParams.pauseTime > 0.0f).push_back(effect);
}

void Effect::stop() {
    if (!TOLMAR_SOFT_ASSERT(mStarted))
        return;
    mStopped = true;
}

bool Effect::_update(float dt) {
    onUpdate(dt);
    if (mDynamicParams.delayLeft > 0.0f) {
        mDynamicParams.delayLeft -= dt;
        if (mDynamicParams.delayLeft <= 0.0f)
            onAction();
        return true;
    }
    return !isFinished();
}

void Effect::initEffects() {
    for (void (*anchor)() :
         {&effect_anchors::simple, &effect_anchors::glow, &effect_anchors::zarin, &effect_anchors::smoke,
          &effect_anchors::barricadeDust, &effect_anchors::projectiles, &effect_anchors::waves,
          &effect_anchors::decals, &effect_anchors::markers, &effect_anchors::statusIcons,
          &effect_anchors::stun, &effect_anchors::genericFire, &effect_anchors::burningFlag,
          &effect_anchors::zulSpawn})
        anchor();
    for (bool pauseList : {false, true}) {
        const VaryManager::HandlerFunction handler = EffectRunLists::handlerOf(pauseList);
        if (!vary::hasHandler(handler))
            vary::addHandler(handler, pauseList ? kPauseQueue : kEffectsQueue);
    }
}

void Effect::clearEffects() {
    for (bool pauseList : {false, true})
        vary::removeHandler(EffectRunLists::handlerOf(pauseList));
    EffectRunLists::drop(EffectRunLists::normal());
    EffectRunLists::drop(EffectRunLists::pause());
}

SimpleArray<String, 128> Effect::getAnimKeys(Type type) {
    SimpleArray<String, 128> keys;
    if (!isKind(type)) {
        TOLMAR_SOFT_ASSERT_MSG(false, "type %u", unsigned(type));
        return keys;
    }
    for (const char* key : kAnimKeys[size_t(type)])
        keys.add(String(key));
    return keys;
}

Effect::KindClass Effect::joinKind(Type type, KindClass kindClass) {
    if (!TOLMAR_SOFT_ASSERT_MSG(isKind(type), "type %u", unsigned(type)))
        return {};
    return std::exchange(kindClasses()[size_t(type)], kindClass);
}

std::shared_ptr<AnimDescription> Effect::_getAnim(unsigned animType) const {
    const SimpleArray<String, 128> anims = getAnimKeys(mType);
    if (!TOLMAR_SOFT_ASSERT_MSG(anims.size() > (uint)animType, "index %u", animType))
        return {};
    return AnimDescription::get(anims[animType]);
}

unsigned Effect::_getRandomAnim(unsigned index) const {
    const std::shared_ptr<AnimDescription> anim = _getAnim(index);
    return anim ? anim->getRandomAnim() : AnimDescription::kNoAnim;
}

bool Effect::_isStartedInPause() const {
    return mDynamicParams.pauseTime > 0.0f && mDynamicParams.pauseTime > mDynamicParams.delay;
}

int Effect::_getQueue() const {
    return _isStartedInPause() ? kPauseQueue : kViewQueue;
}

void Effect::_applyPauseLayer(GameSprite* gameSprite, float animLength) const {
    if (!gameSprite)
        return;
    const DynamicParams& p = mDynamicParams;
    const int normalLayer =
        uint32_t(p.layer) >= uint32_t(kPauseLayerRaise) ? p.layer - kPauseLayerRaise : p.layer;
    if (_isStartedInPause()) {
        const float end = p.delay + std::max(p.time, animLength);
        if (p.pauseTime < end)
            gameSprite->addAffector(new ChangeQueueAffector(kViewQueue, normalLayer, p.pauseTime - p.delay));
        return;
    }
    if (Sprite* sprite = gameSprite->getSprite())
        sprite->setLayer(normalLayer);
}

namespace effects_testing {

std::vector<LiveEffect> runList(bool pauseList) {
    std::vector<LiveEffect> live;
    for (const std::shared_ptr<Effect>& effect : EffectRunLists::of(pauseList))
        if (effect) // slots an update pass is walking are empty
            live.push_back(
                {effect.get(), effect->getType(), &effect->getRecord(), effect->getDynamicParams()});
    return live;
}

bool isRegistered(bool pauseList) {
    return vary::hasHandler(EffectRunLists::handlerOf(pauseList));
}

} // namespace effects_testing

} // namespace battle::view
