// The features' counts the toolkit's texts read: the commander summon's dog
// tags, the fuel cans a day's logins bring at most, an event multiplier's
// factor and the rating arena's attack tokens. The features link the toolkit, so their registrations hand the
// reads in; a read not handed in answers the plain value. Main thread only;
// plain values.
#pragma once

#include "sources/CommonApi/Resources/resource.h"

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
} // namespace neighbour_values
