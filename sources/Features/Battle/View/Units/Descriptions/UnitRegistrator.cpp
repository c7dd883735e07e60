// Index: the registry; effect presets; muzzle patterns; sounds; the table of
// the 76 unit kinds and the records built from it at static initialisation.
#include "sources/Features/Battle/View/Units/Descriptions/UnitRegistrator.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectSmoke.h"
#include "sources/Features/Battle/View/Effects/EffectDecals/EffectDecals.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "sources/Features/Battle/View/Effects/EffectWaves/EffectWaves.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace battle::view {

using gameAPI::Unit;

namespace {

std::vector<UnitRegistrator>& registry() {
    static std::vector<UnitRegistrator> records;
    return records;
}

} // namespace

UnitRegistrator::UnitRegistrator(Unit::Name name, ShotKind shotKind, ShotKind secondShotKind,
                                 glm::vec2 previewOffset, std::vector<String> resourceNames,
                                 std::vector<EffectInfo> effects, std::vector<AnimInfo> anims, Sounds sounds)
    : name(name), shotKind(shotKind), secondShotKind(secondShotKind), previewOffset(previewOffset),
      resourceNames(std::move(resourceNames)), effects(std::move(effects)), anims(std::move(anims)),
      sounds(std::move(sounds)) {
    if (find(name)) {
        TOLMAR_SOFT_ASSERT(!"Anim already registered!");
        return;
    }
    if (this->anims.empty()) {
        TOLMAR_SOFT_ASSERT(!"Anim is empty!");
        return;
    }
    const char* text = Unit::nameToString(name);
    if (!*text) {
        TOLMAR_SOFT_ASSERT(!"Invalid unit name!");
        return;
    }
    this->resourceNames.insert(this->resourceNames.begin(), String("unit_%s", text));
    registry().push_back(*this);
}

const UnitRegistrator* UnitRegistrator::find(Unit::Name name) {
    for (const UnitRegistrator& record : registry())
        if (record.name == name)
            return &record;
    return nullptr;
}

const std::vector<UnitRegistrator>& UnitRegistrator::getAll() {
    return registry();
}

SimpleArray<int, 32> UnitRegistrator::getEffectTypes() const {
    SimpleArray<int, 32> kinds;
    for (const EffectInfo& effect : effects)
        kinds.add(int(effect.type));
    return kinds;
}

namespace {

using Slot = UnitEffectSlot;
using Kind = Effect::Type;
using AnimInfo = UnitRegistrator::AnimInfo;
using EffectInfo = UnitRegistrator::EffectInfo;

// The float nearest to the largest signed 32-bit integer: decals that never
// fade during a battle.
constexpr float kDecalForever = 2147483648.0f;
constexpr uint32_t kSmokeColour = 0xff0a0a0a;
constexpr float kSmokeAlpha = 150.0f / 255.0f;

template <class Params> EffectInfo effect(Slot slot, Kind kind, const Params& params) {
    return EffectInfo(slot, kind, UniParam<128u>(params));
}

EffectSimple::Params simple(float scale, bool looped) {
    return {scale, looped, {0.0f, 0.0f}, false, 1.0f};
}
EffectGlow::Params deathFlash(glm::vec2 size) {
    return {size, 0xffffbb00, 0.0f, 1.0f, 0.0f, 0.5f, false, {0.0f, 0.0f}};
}
EffectSmoke::Params smoke(float scaleTo, glm::vec2 offset) {
    return {5.0f, 35.0f, 0.25f, scaleTo, kSmokeAlpha, kSmokeColour, -160.0f, -140.0f, offset};
}

// The wreck's three records that end both presets.
void addWreck(std::vector<EffectInfo>& effects) {
    effects.push_back(effect(Slot::WreckFire, Kind::Fire, simple(1.0f, true)));
    effects.push_back(effect(
        Slot::WreckGlow, Kind::Glow,
        EffectGlow::Params{{150.0f, 150.0f}, 0xffff9600, 0.11f, 0.19f, 0.7f, 0.0f, true, {0.0f, 0.0f}}));
    effects.push_back(effect(Slot::WreckSmoke, Kind::Smoke, smoke(1.25f, {0.0f, 0.0f})));
}

// Light vehicles, towed guns and the barricade.
std::vector<EffectInfo> lightPreset(size_t count) {
    std::vector<EffectInfo> effects;
    effects.push_back(
        effect(Slot::DeathDecal, Kind::DecalsQOR, EffectDecalsBase::Params{1.1f, kDecalForever}));
    effects.push_back(effect(Slot::DeathWave, Kind::ExplosionWave,
                             EffectExplosionWave::Params{2.7f, 3.7f, 1.0f, 0.6f, 0.2f, 0.0f, 0.5f}));
    effects.push_back(effect(Slot::DeathExplosion, Kind::ExplosionMediumGround, simple(2.415f, false)));
    effects.push_back(effect(Slot::DeathFlash, Kind::Glow, deathFlash({390.0f, 292.0f})));
    effects.push_back(effect(Slot::DeathSecondExplosion, Kind::ExplosionMedium, simple(2.494f, false)));
    addWreck(effects);
    effects.erase(effects.begin() + std::ptrdiff_t(count), effects.end());
    return effects;
}

// Tanks, self-propelled and rocket artillery and the headquarters' posts.
std::vector<EffectInfo> heavyPreset(size_t count) {
    std::vector<EffectInfo> effects;
    effects.push_back(
        effect(Slot::DeathDecal, Kind::DecalsQOR, EffectDecalsBase::Params{2.7f, kDecalForever}));
    effects.push_back(
        effect(Slot::SecondDeathDecal, Kind::Decals, EffectDecalsBase::Params{0.9f, kDecalForever}));
    effects.push_back(effect(Slot::DeathWave, Kind::ExplosionWave,
                             EffectExplosionWave::Params{3.95f, 4.95f, 1.0f, 0.6f, 0.2f, 0.0f, 0.5f}));
    effects.push_back(effect(Slot::DeathExplosion, Kind::ExplosionFinal, simple(1.36f, false)));
    effects.push_back(effect(Slot::DeathFlash, Kind::Glow, deathFlash({634.0f, 475.0f})));
    addWreck(effects);
    effects.erase(effects.begin() + std::ptrdiff_t(count), effects.end());
    return effects;
}

enum class Preset { None, Light, Light6, Heavy, Heavy5 };

std::vector<EffectInfo> presetEffects(Preset preset) {
    switch (preset) {
    case Preset::Light:
        return lightPreset(8);
    case Preset::Light6:
        return lightPreset(6);
    case Preset::Heavy:
        return heavyPreset(8);
    case Preset::Heavy5:
        return heavyPreset(5);
    case Preset::None:
        break;
    }
    return {};
}

// Muzzles of the seven aiming directions, from the telling units' art: the
// others follow these sweeps at their own size.
using Sweep = std::array<glm::vec2, 7>;
constexpr Sweep kInfantrySweep = {
    {{-9, 4}, {-23, 0}, {-36, -9}, {-43, -19}, {-47, -32}, {-39, -39}, {-27, -48}}};
constexpr Sweep kTankSweep = {
    {{-57, 64}, {-107, 43}, {-143, 12}, {-153, -27}, {-143, -64}, {-107, -96}, {-61, -119}}};
constexpr Sweep kTankSecondSweep = {
    {{-4, 14}, {-30, 8}, {-47, -3}, {-59, -18}, {-61, -33}, {-50, -50}, {-39, -65}}};
constexpr Sweep kGunSweep = {
    {{-86, 22}, {-128, 0}, {-158, -31}, {-161, -66}, {-145, -94}, {-113, -121}, {-63, -135}}};

enum class Family { I, L, T, A, F };

enum class SoundSet {
    Smg,
    AssaultRifle,
    RocketLauncher,
    Lmg,
    Sniper,
    Shotgun,
    Flamethrower,
    Hmg,
    Bike,
    TankHeavy,
    TankMedium,
    TankLight,
    ArmouredCar,
    ArtillerySmall,
    ArtilleryLarge,
    ArtilleryRocket,
    Fortification,
};

UnitRegistrator::Sounds soundsOf(SoundSet set, Family family, const char* name) {
    struct Row {
        const char* move;
        const char* destroyed;
        const char* fire;
        bool fireLooped;
    };
    static constexpr Row kRows[] = {
        {"Battle_Infantry_Movement", "Battle_Infantry_Destroyed", "Battle_Infantry_Fire_SMG", true},
        {"Battle_Infantry_Movement", "Battle_Infantry_Destroyed", "Battle_Infantry_Fire_Assault_Rifle", true},
        {"Battle_Infantry_Movement", "Battle_Infantry_Destroyed", "Battle_Infantry_Fire_Rocket_Launcher",
         false},
        {"Battle_Infantry_Movement", "Battle_Infantry_Destroyed", "Battle_Infantry_Fire_LMG", true},
        {"Battle_Infantry_Movement", "Battle_Infantry_Destroyed", "Battle_Infantry_Fire_Sniper", false},
        {"Battle_Infantry_Movement", "Battle_Infantry_Destroyed", "Battle_Infantry_Fire_Shotgun", false},
        {"Battle_Infantry_Movement", "Battle_Infantry_Destroyed", "Battle_Infantry_Fire_Flamethrower_Body",
         true},
        {"Battle_HMG_Movement", "Battle_Infantry_Destroyed", "Battle_Infantry_Fire_HMG", true},
        {"Battle_Bike_Movement", "Battle_Tank_Destroyed", "Battle_Infantry_Fire_SMG", true},
        {"Battle_Tank_Movement_Heavy", "Battle_Tank_Destroyed", "Battle_Tank_Fire_Cannon", false},
        {"Battle_Tank_Movement_Medium", "Battle_Tank_Destroyed", "Battle_Tank_Fire_Cannon", false},
        {"Battle_Tank_Movement_Light", "Battle_Tank_Destroyed", "Battle_Tank_Fire_Cannon", false},
        {"Battle_Armoured_Car_Movement", "Battle_Tank_Destroyed", "Battle_Tank_Fire_Cannon", false},
        {"", "Battle_Tank_Destroyed", "Battle_Artillery_Fire_Small", false},
        {"", "Battle_Tank_Destroyed", "Battle_Artillery_Fire_Large", false},
        {"", "Battle_Tank_Destroyed", "Battle_Artillery_Fire_Rocket", false},
        {"", "Ability_Barricade_Destroyed", "", false},
    };
    const Row& row = kRows[size_t(set)];
    UnitRegistrator::Sounds sounds;
    sounds.moveEvent = row.move;
    sounds.moveParameter = *row.move ? "Battle_Unit_Movement" : "";
    sounds.destroyedSound = row.destroyed;
    sounds.fireSound = row.fire;
    sounds.fireLooped = row.fireLooped;
    if (family == Family::T) {
        const bool single = std::string_view(name) == "m3_lee";
        sounds.secondFireSound = single ? "Battle_Tank_Fire_MG_Single" : "Battle_Tank_Fire_MG";
        sounds.secondFireLooped = !single;
    }
    return sounds;
}

// One unit kind as the table gives it.
struct UnitRow {
    const char* name;
    Family family;
    ShotKind shotKind;
    ShotKind secondShotKind;
    glm::vec2 previewOffset;
    SoundSet sounds;
    Preset preset;
    // Infantry and light vehicles: the attack animations repeat.
    bool attacksLooped = false;
    int deathVariants = 0;
    // Size of the muzzle sweep against the family's telling unit, in percent.
    int muzzlePercent = 100;
    // Attack directions (bit k for Attack k+1) whose muzzles lie ahead of the
    // unmirrored frame: rockets fired from rear rails, a sponson gun.
    unsigned forwardMuzzles = 0;
    // The exhaust pipes of vehicles that smoke while moving.
    std::array<glm::vec2, 2> exhausts{};
    int exhaustCount = 0;
    bool twoDigitFrames = false;
};

UnitRow infantry(const char* name, ShotKind shot, float previewY, SoundSet sounds, bool looped, int deaths,
                 int muzzlePercent, bool twoDigits = false) {
    UnitRow row{name, Family::I, shot, kNoShot, {-1.7f, previewY}, sounds, Preset::None};
    row.attacksLooped = looped;
    row.deathVariants = deaths;
    row.muzzlePercent = muzzlePercent;
    row.twoDigitFrames = twoDigits;
    return row;
}

UnitRow vehicle(const char* name, Family family, ShotKind shot, ShotKind second, glm::vec2 preview,
                SoundSet sounds, Preset preset, int muzzlePercent,
                std::initializer_list<glm::vec2> exhausts = {}, bool twoDigits = false,
                unsigned forwardMuzzles = 0) {
    UnitRow row{name, family, shot, second, preview, sounds, preset};
    row.muzzlePercent = muzzlePercent;
    for (const glm::vec2& offset : exhausts)
        row.exhausts[size_t(row.exhaustCount++)] = offset;
    row.twoDigitFrames = twoDigits;
    row.forwardMuzzles = forwardMuzzles;
    return row;
}

UnitRow lightVehicle(const char* name, glm::vec2 preview, SoundSet sounds, bool looped, int muzzlePercent,
                     unsigned forwardMuzzles, std::initializer_list<glm::vec2> exhausts = {},
                     bool twoDigits = false) {
    UnitRow row = vehicle(name, Family::L, 5, kNoShot, preview, sounds, Preset::Light, muzzlePercent,
                          exhausts, twoDigits, forwardMuzzles);
    row.attacksLooped = looped;
    return row;
}

UnitRow tank(const char* name, ShotKind second, glm::vec2 preview, SoundSet sounds, int muzzlePercent,
             std::initializer_list<glm::vec2> exhausts, bool twoDigits = false, unsigned forwardMuzzles = 0) {
    return vehicle(name, Family::T, 0, second, preview, sounds, Preset::Heavy, muzzlePercent, exhausts,
                   twoDigits, forwardMuzzles);
}

UnitRow gun(const char* name, ShotKind shot, ShotKind second, glm::vec2 preview, SoundSet sounds, bool towed,
            int muzzlePercent, bool twoDigits = false, unsigned forwardMuzzles = 0) {
    return vehicle(name, Family::A, shot, second, preview, sounds, towed ? Preset::Light : Preset::Heavy,
                   muzzlePercent, {}, twoDigits, forwardMuzzles);
}

UnitRow fortification(const char* name, ShotKind shot, glm::vec2 preview, Preset preset) {
    return vehicle(name, Family::F, shot, kNoShot, preview, SoundSet::Fortification, preset, 100);
}

constexpr unsigned kAllForward = 0x7f;
using S = SoundSet;

// The table, in registration order.
const std::vector<UnitRow>& unitRows() {
    static const std::vector<UnitRow> rows = {
        infantry("armored_troops", 5, -42.5f, S::Smg, true, 4, 100),
        infantry("stg_44_soldiers", 5, -42.5f, S::AssaultRifle, true, 4, 100),
        infantry("anti_tank_rifleman", 4, -42.5f, S::RocketLauncher, false, 3, 110),
        infantry("panzerfaust", 7, -42.5f, S::RocketLauncher, false, 3, 105),
        lightVehicle("bmw_r75", {-1.7f, -34.0f}, S::Bike, true, 120, 0),
        infantry("commandos", 5, -38.25f, S::AssaultRifle, true, 3, 95),
        infantry("machine_gunners", 5, -34.0f, S::Lmg, true, 4, 90),
        infantry("assault_soldiers", 7, -34.0f, S::AssaultRifle, true, 3, 90),
        lightVehicle("renault_chenillette", {-1.7f, -38.25f}, S::AssaultRifle, true, 130, 0x03),
        infantry("elite_snipers", 4, -38.25f, S::Sniper, false, 4, 115),
        infantry("springfield_m1903a4", 4, -42.5f, S::Sniper, false, 3, 115),
        infantry("rocket_launchers", 7, -29.75f, S::RocketLauncher, false, 3, 85),
        infantry("marine_troops", 5, -42.5f, S::Smg, true, 3, 100),
        infantry("shotgun_squad", 8, -29.75f, S::Shotgun, false, 3, 85),
        infantry("paratroopers", 5, -42.5f, S::Smg, true, 3, 100),
        infantry("soldiers_maxim_m1910", 5, -34.0f, S::Hmg, true, 2, 90),
        infantry("soldiers_dp28", 5, -29.75f, S::Lmg, true, 7, 85),
        infantry("snipers", 4, -42.5f, S::Sniper, false, 3, 115),
        infantry("soldiers_ppsh", 5, -42.5f, S::Smg, true, 3, 100),
        infantry("ussr_infantry", 4, -38.25f, S::AssaultRifle, false, 3, 95),
        infantry("flamethrower_squad", 9, -38.25f, S::Flamethrower, false, 1, 95),
        infantry("lewis_soldiers", 5, -38.25f, S::Smg, false, 1, 95, true),
        infantry("ptrd_soldiers", 4, -38.25f, S::AssaultRifle, false, 1, 110, true),
        lightVehicle("wyllis", {3.4f, -42.5f}, S::Bike, false, 125, 0, {{45, 0}}, true),
        tank("panther", 5, {-17.0f, -46.75f}, S::TankMedium, 105, {{62, -25}, {62, 0}}),
        tank("panzer_iv", 5, {-4.25f, -38.25f}, S::TankMedium, 95, {{62, -25}, {62, 0}}),
        tank("puma", 5, {4.25f, -42.5f}, S::ArmouredCar, 80, {{62, 20}}),
        tank("tiger", 5, {-0.425f, -38.25f}, S::TankHeavy, 105, {{62, -14}, {62, -4}}),
        tank("fiat_m13", 5, {-4.25f, -42.5f}, S::TankLight, 85, {{68, 7}}),
        tank("centurion", 5, {-17.0f, -51.0f}, S::TankHeavy, 115, {{115, 11}}),
        tank("comet_i", 5, {-4.25f, -59.5f}, S::TankMedium, 110, {{80, 15}}),
        tank("cromwell_iii", 5, {0.0f, -55.25f}, S::TankHeavy, 105, {{85, 10}}),
        tank("mk_iii_valentine", 5, {-4.25f, -42.5f}, S::TankHeavy, 85, {{50, 6}}),
        tank("mk_iv_churchill", 5, {0.0f, -55.25f}, S::TankHeavy, 110, {{101, 0}, {101, 30}}),
        tank("m4_sherman", 5, {2.125f, -46.75f}, S::TankMedium, 100, {{69, 2}}),
        tank("m3_lee", 4, {2.125f, -51.0f}, S::TankMedium, 95, {{74, 7}}, false, 0x01),
        tank("m10", 5, {0.0f, -59.5f}, S::TankMedium, 105, {{84, 32}}),
        tank("m26", 5, {-10.625f, -63.75f}, S::TankHeavy, 115, {{102, 15}, {102, 30}}),
        tank("m24", 5, {0.0f, -55.25f}, S::TankLight, 95, {{69, 20}}),
        tank("js_2", 5, {-6.375f, -59.5f}, S::TankLight, 110, {{80, 37}}),
        tank("kv_1", 5, {-2.125f, -51.0f}, S::TankMedium, 105, {{95, 31}, {95, 11}}),
        tank("t_34", 5, {-8.5f, -44.625f}, S::TankHeavy, 100, {{90, 13}, {90, -4}}),
        tank("bt_5", 5, {-4.25f, -46.75f}, S::TankLight, 90, {{80, 16}, {80, -2}}),
        tank("t_26", 5, {0.0f, -40.375f}, S::TankLight, 85, {{67, 12}}),
        tank("maus", 5, {0.425f, -42.5f}, S::TankHeavy, 125, {{-30, 23}, {-30, -35}}),
        tank("e_100", 5, {0.425f, -46.75f}, S::TankHeavy, 120, {{85, 20}, {85, -15}}),
        tank("fv_215", 5, {3.4f, -53.55f}, S::TankHeavy, 120, {{75, 23}, {75, -35}}, true),
        tank("t_100", 5, {5.1f, -30.6f}, S::TankHeavy, 115, {{55, -20}, {55, -10}}, true),
        tank("m103", 5, {-11.9f, -56.95f}, S::TankHeavy, 120, {{95, -10}, {95, 20}}, true),
        gun("lefh_18", 1, kNoShot, {0.0f, -25.5f}, S::ArtillerySmall, true, 100),
        gun("bison_ii", 1, 5, {0.0f, -40.375f}, S::ArtilleryLarge, false, 90),
        gun("marder_i", 0, 5, {-12.75f, -34.0f}, S::ArtilleryLarge, false, 95),
        gun("pak_40", 0, kNoShot, {17.0f, -25.5f}, S::ArtillerySmall, true, 85),
        gun("sturmtiger_1000", 0, 5, {0.0f, -51.0f}, S::ArtilleryLarge, false, 105),
        gun("ferdinand", 0, 5, {0.0f, -34.0f}, S::ArtilleryLarge, false, 110, true),
        gun("sexton_25pdr_sp", 0, 5, {0.0f, -25.5f}, S::ArtillerySmall, false, 90),
        gun("mk_1_bishop", 0, 5, {-4.25f, -38.25f}, S::ArtillerySmall, false, 90),
        gun("m_12_gun_motor_carriage", 0, kNoShot, {0.0f, -55.25f}, S::ArtilleryLarge, false, 115),
        gun("qf_25", 2, kNoShot, {0.0f, -38.25f}, S::ArtillerySmall, true, 95),
        gun("bl_8_howitzer", 2, kNoShot, {8.5f, -42.5f}, S::ArtilleryLarge, true, 110),
        gun("fv_217", 0, 5, {0.0f, -59.5f}, S::ArtilleryLarge, false, 120, true),
        gun("m_30", 1, kNoShot, {0.0f, -51.0f}, S::ArtillerySmall, true, 100),
        gun("m4_calliope", 3, 0, {0.0f, -59.5f}, S::ArtilleryRocket, false, 80, false, kAllForward),
        gun("m40", 2, kNoShot, {4.25f, -85.0f}, S::ArtilleryLarge, true, 125),
        gun("m7_priest", 0, 5, {0.0f, -59.5f}, S::ArtillerySmall, false, 100),
        gun("t8_gun", 0, kNoShot, {-12.75f, -51.0f}, S::ArtillerySmall, true, 90),
        gun("zis_3", 2, kNoShot, {2.125f, -51.0f}, S::ArtillerySmall, true, 90),
        gun("katyusha", 3, kNoShot, {4.25f, -51.0f}, S::ArtilleryRocket, false, 75, false, kAllForward),
        gun("su_85", 0, 5, {-4.25f, -44.625f}, S::ArtillerySmall, false, 95),
        gun("su_76", 0, kNoShot, {2.125f, -57.375f}, S::ArtillerySmall, false, 95),
        gun("su_152", 0, 5, {-10.625f, -53.125f}, S::ArtilleryLarge, false, 110),
        gun("t95", 0, 5, {2.0f, -53.0f}, S::ArtilleryLarge, false, 115),
        gun("b_4", 2, kNoShot, {2.0f, -53.0f}, S::ArtilleryLarge, false, 120, true),
        fortification("barricade", kNoShot, {0.0f, -8.5f}, Preset::Light6),
        fortification("hq_sniper", kNoShot, {0.0f, -8.5f}, Preset::Heavy5),
        fortification("hq_machinegun", 6, {0.0f, -29.75f}, Preset::Heavy5),
    };
    return rows;
}

// The muzzle of direction `k` on a sweep at the row's size, turned ahead
// where the row says so.
glm::vec2 muzzle(const Sweep& sweep, const UnitRow& row, size_t k) {
    glm::vec2 point = sweep[k] * (float(row.muzzlePercent) / 100.0f);
    if (row.forwardMuzzles & (1u << k))
        point.x = -point.x;
    return point;
}

const Sweep& firstSweep(Family family) {
    switch (family) {
    case Family::T:
        return kTankSweep;
    case Family::A:
        return kGunSweep;
    default:
        return kInfantrySweep;
    }
}

std::vector<AnimInfo> animsOf(const UnitRow& row) {
    const char* digits = row.twoDigitFrames ? "%02d" : "%03d";
    const String move("%s_move_1_%s", row.name, digits);
    const bool fort = row.family == Family::F;
    const int last = fort ? 0 : -1;
    const bool hasSecond =
        row.family == Family::T || (row.family == Family::A && row.secondShotKind != kNoShot);
    const bool infantryLike = row.family == Family::I || row.family == Family::L;

    std::vector<AnimInfo> anims;
    anims.push_back({UnitAnimType::Move, move, 0, last, true, {}, {}, infantryLike ? 255 : 0});
    for (size_t k = 0; k < 7; ++k) {
        AnimInfo attack{UnitAnimType(int(UnitAnimType::Attack1) + int(k)),
                        fort ? move : String("%s_attack_%d_%s", row.name, int(k + 1), digits), 0, last,
                        row.attacksLooped};
        if (!fort)
            attack.shotPoint = muzzle(firstSweep(row.family), row, k);
        if (hasSecond)
            attack.secondShotPoint = kTankSecondSweep[k] * (float(row.muzzlePercent) / 100.0f);
        anims.push_back(attack);
    }
    for (int variant = 1; variant <= row.deathVariants; ++variant)
        anims.push_back(
            {UnitAnimType::Dead, String("%s_death_%d_%s", row.name, variant, digits), 0, -1, false});
    anims.push_back({UnitAnimType::Idle, move, 0, 0, true});
    return anims;
}

std::vector<EffectInfo> effectsOf(const UnitRow& row) {
    std::vector<EffectInfo> effects = presetEffects(row.preset);
    const Slot exhaustSlots[] = {Slot::ExhaustSmoke, Slot::SecondExhaustSmoke};
    for (int i = 0; i < row.exhaustCount; ++i)
        effects.push_back(effect(exhaustSlots[i], Kind::Smoke, smoke(0.75f, row.exhausts[size_t(i)])));
    return effects;
}

UnitRegistrator makeRecord(const UnitRow& row) {
    return UnitRegistrator(Unit::nameFromString(row.name), row.shotKind, row.secondShotKind,
                           row.previewOffset, {}, effectsOf(row), animsOf(row),
                           soundsOf(row.sounds, row.family, row.name));
}

std::vector<UnitRegistrator> registerUnits() {
    std::vector<UnitRegistrator> units;
    for (const UnitRow& row : unitRows())
        units.push_back(makeRecord(row));
    return units;
}

// Constructed, and so registered, before main in table order.
const std::vector<UnitRegistrator> gUnits = registerUnits();

} // namespace

} // namespace battle::view
