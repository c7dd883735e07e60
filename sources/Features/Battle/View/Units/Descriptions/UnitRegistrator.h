// The registry of unit kinds as the battle draws them: the animation kinds and
// effect slots, and one record per kind with its animations, muzzle points,
// effects, sounds and shot effect sets, registered at static initialisation
// in table order. Registration runs
// before main; reads on the main thread. The registry owns its records and
// never changes after start-up, so pointers into them stay valid.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/View/Effects/Effect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace battle::view {

enum class UnitAnimType : int {
    Move = 0,
    Attack1,
    Attack2,
    Attack3,
    Attack4,
    Attack5,
    Attack6,
    Attack7,
    Dead,
    Idle,
    Num,
};

// The keys of a unit's effect records, by the moment the unit view makes them.
enum class UnitEffectSlot : int {
    DeathExplosion = 0,
    DeathFlash,
    DeathSecondExplosion,
    WreckFire,
    WreckGlow,
    WreckSmoke,
    ExhaustSmoke,
    SecondExhaustSmoke,
    DeathDecal,
    SecondDeathDecal,
    DeathWave,
};

// A shot effect set 0..9; kNoShot: none; kUnregisteredShot: the kind has no record.
using ShotKind = int32_t;
inline constexpr ShotKind kNoShot = 10;
inline constexpr ShotKind kUnregisteredShot = 11;

class UnitRegistrator {
public:
    struct AnimInfo {
        UnitAnimType type = UnitAnimType::Num;
        // printf format of the frame names with one integer; empty: ignored.
        String framesFormat;
        int32_t first = 0;
        // Negative: every frame that exists from `first` on.
        int32_t last = -1;
        bool looped = false;
        // Muzzles in source pixels of the unmirrored frame; (0, 0): no weapon.
        glm::vec2 shotPoint{0.0f};
        glm::vec2 secondShotPoint{0.0f};
        // Above 0: start on a random frame up to this bound.
        int32_t randomStartBound = 0;
    };

    // One effect of the unit: its kind and parameter record, and the slot the
    // unit view makes it for.
    struct EffectInfo : EffectDescription {
        EffectInfo(UnitEffectSlot slot, Effect::Type kind, UniParam<128u> params)
            : EffectDescription{kind, std::move(params)}, slot(slot) {}
        UnitEffectSlot slot;
    };

    // Empty texts: no sound.
    struct Sounds {
        String moveEvent;
        String moveParameter;
        String destroyedSound;
        String fireSound;
        bool fireLooped = false;
        String secondFireSound;
        bool secondFireLooped = false;
    };

    // Copies the values and registers a copy: a name registered before, no
    // animation or a name without text is reported and left out.
    UnitRegistrator(gameAPI::Unit::Name name, ShotKind shotKind, ShotKind secondShotKind,
                    glm::vec2 previewOffset, std::vector<String> resourceNames,
                    std::vector<EffectInfo> effects, std::vector<AnimInfo> anims, Sounds sounds);

    // The record of the name, null for an unregistered name.
    static const UnitRegistrator* find(gameAPI::Unit::Name name);
    // Every record in registration order.
    static const std::vector<UnitRegistrator>& getAll();

    // The kind of every effect record, in order.
    SimpleArray<int, 32> getEffectTypes() const;

    gameAPI::Unit::Name name;
    ShotKind shotKind;
    ShotKind secondShotKind;
    // x is subtracted in the unit preview (mirrored with the image), y added.
    glm::vec2 previewOffset;
    // "unit_" and the name first, once registered.
    std::vector<String> resourceNames;
    std::vector<EffectInfo> effects;
    std::vector<AnimInfo> anims;
    Sounds sounds;
};

} // namespace battle::view
