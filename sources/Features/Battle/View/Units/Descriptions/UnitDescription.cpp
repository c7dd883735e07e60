#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/shot_effects.h"
#include "sources/Tools/game_tools.h"

#include <algorithm>
#include <cmath>

namespace battle::view {

using gameAPI::Unit;

namespace {

constexpr size_t kNumNames = size_t(Unit::Name::Num);
constexpr float kDefaultFrameRate = 32.0f;
// Larger multipliers would make the frame clock spin (a server-set value).
constexpr float kMaxMultiplier = 16.0f;

std::array<std::weak_ptr<UnitDescription>, kNumNames>& cache() {
    static std::array<std::weak_ptr<UnitDescription>, kNumNames> descriptions;
    return descriptions;
}

// A multiplier the frame clock can run at: finite and in (0, 16]; 0 otherwise.
float boundedMultiplier(float value) {
    return std::isfinite(value) && value <= kMaxMultiplier ? value : 0.0f;
}

// The unit's entry of "anim_framerate_multiplier" in the "units" config;
// most units play their animations at the plain rate and have none.
plist::Elem multipliersOf(Unit::Name name) {
    const int index = config::getIndex("units");
    const plist::Elem root(index >= 0 && index < config::getNum() ? config::get(unsigned(index)) : nullptr);
    const config::OptionalKeys optional;
    const plist::Elem all = root.isValid() ? root.getElem("anim_framerate_multiplier") : plist::Elem();
    return all.isValid() ? all.getElem(Unit::nameToString(name)) : plist::Elem();
}

bool isNumber(const plist::Elem& value) {
    const unsigned type = value.getType();
    return type == plist::tInt || type == plist::tFloat || type == plist::tInt64;
}

bool isKind(UnitAnimType type) {
    return VANTOR_CHECK_ENUM(UnitAnimType, type, UnitAnimType::Num);
}

} // namespace

UnitDescription::UnitDescription(Unit::Name name, float moveRateFactor) : name(name) {
    if (const UnitRegistrator* record = UnitRegistrator::find(name)) {
        shotKind = record->shotKind;
        secondShotKind = record->secondShotKind;
        effects = record->effects;
        sounds = record->sounds;
        for (const UnitRegistrator::AnimInfo& info : record->anims) {
            if (info.framesFormat.empty())
                continue;
            // The table holds kinds 0..9 only; anything else is left out.
            if (!isKind(info.type))
                continue;
            Anim& anim = anims[size_t(info.type)];
            const int frameStorageId =
                game_tools::_loadAnimFrames(info.framesFormat.data(), info.first, info.last, false, false);
            if (TOLMAR_SOFT_ASSERT(frameStorageId != -1))
                anim.frameStorages.add(frameStorageId);
            anim.info = &info;
        }
    }

    const plist::Elem multipliers = multipliersOf(name);
    for (unsigned i = 0, n = multipliers.isValid() ? multipliers.getNumElems() : 0; i < n; ++i) {
        const plist::Elem child = multipliers.getElemAt(i);
        const UnitAnimType animType = params::unitAnimTypeFromString(child.getName());
        if (!TOLMAR_SOFT_ASSERT(animType < UnitAnimType::Num))
            continue;
        const float value = isNumber(child) ? child.getFloat() : 0.0f;
        const float multiplier = boundedMultiplier(value);
        if (TOLMAR_SOFT_ASSERT_MSG(multiplier > 0.f, "unit '%s', anim '%s', value %g",
                                   Unit::nameToString(name), child.getName(), double(value)))
            anims[size_t(animType)].frameRate = kDefaultFrameRate * multiplier;
    }

    const float factor = boundedMultiplier(moveRateFactor);
    if (TOLMAR_SOFT_ASSERT_MSG(factor > 0.f, "move rate factor %g", double(moveRateFactor)))
        anims[size_t(UnitAnimType::Move)].frameRate *= factor;
}

UnitDescription::~UnitDescription() {
    for (Anim& anim : anims)
        for (int id : anim.frameStorages)
            AnimSprite::removeFramesStorage(id);
}

std::shared_ptr<UnitDescription> UnitDescription::get(Unit::Name name, float moveRateFactor) {
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Name, name, Unit::Name::Num))
        return std::shared_ptr<UnitDescription>(new UnitDescription(name, moveRateFactor));
    std::weak_ptr<UnitDescription>& entry = cache()[size_t(name)];
    if (std::shared_ptr<UnitDescription> live = entry.lock())
        return live;
    std::shared_ptr<UnitDescription> built(new UnitDescription(name, moveRateFactor));
    entry = built;
    return built;
}

const UnitDescription::Anim* UnitDescription::_anim(UnitAnimType type) const {
    return isKind(type) ? &anims[size_t(type)] : nullptr;
}

int UnitDescription::getFrameStorage(UnitAnimType type) const {
    const Anim* anim = _anim(type);
    if (!anim)
        return -1;
    if (anim->frameStorages.empty()) {
        TOLMAR_SOFT_ASSERT_MSG(!"Unit anim is invalid!", "Unit: '%s', anim type: %d",
                               Unit::nameToString(name), int(type));
        return -1;
    }
    return anim->frameStorages[unsigned(math::randomInt(0, int(anim->frameStorages.size()) - 1))];
}

bool UnitDescription::hasAnim(UnitAnimType type) const {
    const Anim* anim = _anim(type);
    return anim && anim->info;
}

bool UnitDescription::isLooped(UnitAnimType type) const {
    const Anim* anim = _anim(type);
    return anim && anim->info && anim->info->looped;
}

float UnitDescription::getFrameRate(UnitAnimType type) const {
    const Anim* anim = _anim(type);
    return anim && anim->info ? anim->frameRate : 0.0f;
}

glm::vec2 UnitDescription::getShotPoint(UnitAnimType type, bool secondWeapon) const {
    const Anim* anim = _anim(type);
    if (!anim || !anim->info)
        return {0.0f, 0.0f};
    return (secondWeapon ? anim->info->secondShotPoint : anim->info->shotPoint) * 0.5f;
}

const UnitRegistrator::EffectInfo* UnitDescription::findEffect(UnitEffectSlot slot) const {
    const auto found =
        std::find_if(effects.begin(), effects.end(),
                     [slot](const UnitRegistrator::EffectInfo& effect) { return effect.slot == slot; });
    return found == effects.end() ? nullptr : &*found;
}

void UnitDescription::setupSprite(UnitAnimType type, AnimSprite* sprite) const {
    const Anim* anim = _anim(type);
    if (!anim || !anim->info || !sprite)
        return;
    sprite->setAnim(getFrameStorage(type), true);
    sprite->setFPS(anim->frameRate);
    const int bound = anim->info->randomStartBound;
    const int frames = sprite->getNumFrames();
    if (bound >= 1 && frames >= 1)
        sprite->setFrame(math::randomInt(0, std::min(bound, frames - 1)));
}

std::vector<String> UnitDescription::getResources(Unit::Name name, bool allPacks) {
    std::vector<String> resources;
    if (name == Unit::Name::Headquarters)
        return resources;
    const UnitRegistrator* record = UnitRegistrator::find(name);
    if (!record) {
        TOLMAR_SOFT_ASSERT_MSG(!"Unit registrator doesnt exist!", "Unit name: '%d'", int(name));
        return resources;
    }
    resources = record->resourceNames;

    SimpleArray<int, 32> kinds = record->getEffectTypes();
    for (ShotKind shot : {record->secondShotKind, record->shotKind})
        for (int kind : shot_effects::getEffectTypes(shot))
            kinds.add(kind);

    SimpleArray<String, 128> animNames;
    for (int kind : kinds)
        for (const String& key : Effect::getAnimKeys(Effect::Type(kind)))
            animNames.add(key);

    for (const String& animName : animNames)
        for (String& pack : AnimDescription::getPacks(animName, allPacks))
            resources.push_back(std::move(pack));
    return resources;
}

glm::vec2 UnitDescription::getPreviewOffset(Unit::Name name) {
    const UnitRegistrator* record = UnitRegistrator::find(name);
    return record ? record->previewOffset : glm::vec2(0.0f);
}

} // namespace battle::view
