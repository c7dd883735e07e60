// The shared run-time description of a unit kind the battle shows: frame
// storages per animation kind, frame rates, muzzles, effects and sounds, and
// the resources a battle loads for the kind. Main thread only; a description
// is shared by its holders and released with the last of them (the cache
// only watches).
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitRegistrator.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <vector>

class AnimSprite;

namespace battle::view {

class UnitDescription {
public:
    // One animation kind: its loaded variants, the registry entry that set it
    // (null: the unit lacks the kind) and its rate in frames per second.
    struct Anim {
        SimpleArray<int, 8> frameStorages;
        const UnitRegistrator::AnimInfo* info = nullptr;
        float frameRate = 32.0f;
    };

    ~UnitDescription();
    UnitDescription(const UnitDescription&) = delete;
    UnitDescription& operator=(const UnitDescription&) = delete;

    // The live description of the name, built when none is held; only the
    // build takes `moveRateFactor` (times the move rate). Never null.
    static std::shared_ptr<UnitDescription> get(gameAPI::Unit::Name name, float moveRateFactor);
    // The packs a battle that shows the unit loads: the record's resources,
    // then the packs of its effects' and shot sets' animations.
    static std::vector<String> getResources(gameAPI::Unit::Name name, bool allPacks);
    // The record's preview offset; (0, 0) for an unregistered name.
    static glm::vec2 getPreviewOffset(gameAPI::Unit::Name name);

    // A loaded variant of the kind picked at random; -1 (reported) when none.
    int getFrameStorage(UnitAnimType type) const;
    bool hasAnim(UnitAnimType type) const;
    bool isLooped(UnitAnimType type) const;
    // 0 without the kind.
    float getFrameRate(UnitAnimType type) const;
    // Half the entry's muzzle; the view scales it and mirrors x with the sprite.
    glm::vec2 getShotPoint(UnitAnimType type, bool secondWeapon) const;
    // The first effect record of the slot, or null.
    const UnitRegistrator::EffectInfo* findEffect(UnitEffectSlot slot) const;
    // Puts a variant of the kind with its rate on the sprite, at a random
    // first frame where the entry asks; a kind the unit lacks changes nothing.
    void setupSprite(UnitAnimType type, AnimSprite* sprite) const;

    gameAPI::Unit::Name name;
    ShotKind shotKind = kUnregisteredShot;
    ShotKind secondShotKind = kUnregisteredShot;
    std::vector<UnitRegistrator::EffectInfo> effects;
    std::array<Anim, size_t(UnitAnimType::Num)> anims;
    UnitRegistrator::Sounds sounds;

private:
    UnitDescription(gameAPI::Unit::Name name, float moveRateFactor);
    // The kind's record, null after the enum report for a kind of 10 or more.
    const Anim* _anim(UnitAnimType type) const;
};

} // namespace battle::view
