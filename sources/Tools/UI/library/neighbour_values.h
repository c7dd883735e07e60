// The features' facts the toolkit's texts read: the summons' dog tags, the
// fuel cans a day's logins bring at most, an event multiplier's factor, the
// rating arena's attack tokens, the tiers and worths of the kinds the
// resources and equipment logics own, and the units' rarity colours. The
// features link the toolkit, so their registrations hand the reads in; a read
// not handed in answers the plain value. Main thread only; plain values.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>

namespace commanders_logic::api {
// Dog tags a commander summon of kind 1 or 3 needs: the commander summon
// logic's count once the commanders group installed it, else the config's
// default 60.
int getDogTagsForSummon();
// The commander summon logic links this library, so it hands its count in
// at registration (null takes it back).
void setDogTagsForSummonRead(int (*read)());
} // namespace commanders_logic::api

namespace neighbour_values {
// The faction campaign's daily login limit of fuel cans, installed by its
// screens' registration; else 0.
int getFuelDailyLoginLimit();
void setFuelDailyLoginLimitRead(int (*read)());
// The periodic event's factor of a multiplier kind, installed by its
// popups' registration; else 1.
unsigned getEventMultiplier(gameAPI::resource::Type kind);
void setEventMultiplierRead(unsigned (*read)(gameAPI::resource::Type kind));
// The rating arena's attack tokens: how many accrue at most and the seconds
// until the next one, installed by its popups' registration; else 0.
struct AttackTokenReads {
    uint32_t (*limit)() = nullptr;
    uint32_t (*secondsUntilNext)() = nullptr;
};
uint32_t getAttackTokenLimit();
uint32_t getSecondsUntilNextAttackToken();
void setAttackTokenReads(AttackTokenReads reads);

// Dog tags one unit summoned by dog tags costs, installed by the units
// logic's toolkit hooks; else the config's default 60.
int getUnitDogTagsForSummon();
void setUnitDogTagsForSummonRead(int (*read)());

// The resources logic's kinds: the unit or commander tier of a summon volume,
// the equipment tier of an emblem or emblem set, an emblem's faction and an
// emblem set's count. Else tier 0, faction None and count 0.
struct ResourceKindReads {
    unsigned (*summonVolumeTier)(gameAPI::resource::Type kind) = nullptr;
    gameAPI::Equip::Tier (*emblemTier)(gameAPI::resource::Type kind) = nullptr;
    gameAPI::Unit::Faction (*emblemFaction)(gameAPI::resource::Type kind) = nullptr;
    unsigned (*emblemCount)(gameAPI::resource::Type kind) = nullptr;
};
unsigned getSummonVolumeTier(gameAPI::resource::Type kind);
gameAPI::Equip::Tier getEmblemTier(gameAPI::resource::Type kind);
gameAPI::Unit::Faction getEmblemFaction(gameAPI::resource::Type kind);
unsigned getEmblemCount(gameAPI::resource::Type kind);
void setResourceKindReads(ResourceKindReads reads);

// The equipment logic's kinds: the tier index of an equipment or medal set
// or medal token, the units' tier whose colours an equipment tier shows in,
// an upgrade token's grade points and a medal token's multiplier. Else tier
// 0, colour tier 0, and 1 point.
struct EquipKindReads {
    unsigned (*setTier)(gameAPI::resource::Type kind) = nullptr;
    unsigned (*colorTier)(gameAPI::Equip::Tier tier) = nullptr;
    int (*tokenGradePoints)(gameAPI::resource::Type token) = nullptr;
    int (*medalTokenMultiplier)(gameAPI::resource::Type token) = nullptr;
};
unsigned getSetTier(gameAPI::resource::Type kind);
unsigned getColorTier(gameAPI::Equip::Tier tier);
int getTokenGradePoints(gameAPI::resource::Type token);
int getMedalTokenMultiplier(gameAPI::resource::Type token);
void setEquipKindReads(EquipKindReads reads);

// The units' rarity colours of a tier: bright and dark (0xAARRGGBB) and the
// bright one's "#rrggbb" for colour tags. Else white, black and "#ffffff".
struct RarityColourReads {
    uint32_t (*bright)(unsigned tier) = nullptr;
    uint32_t (*dark)(unsigned tier) = nullptr;
    const char* (*tag)(unsigned tier) = nullptr;
};
uint32_t getRarityBrightColor(unsigned tier);
uint32_t getRarityDarkColor(unsigned tier);
const char* getRarityColorTag(unsigned tier);
void setRarityColourReads(RarityColourReads reads);
} // namespace neighbour_values
