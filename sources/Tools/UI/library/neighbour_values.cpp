#include "sources/Tools/UI/library/neighbour_values.h"

namespace {

int (*gDogTagsForSummonRead)() = nullptr;
constexpr int kDefaultDogTagsForSummon = 60;
int (*gFuelDailyLoginLimitRead)() = nullptr;
unsigned (*gEventMultiplierRead)(gameAPI::resource::Type) = nullptr;
neighbour_values::AttackTokenReads gAttackTokenReads;

} // namespace

int commanders_logic::api::getDogTagsForSummon() {
    return gDogTagsForSummonRead ? gDogTagsForSummonRead() : kDefaultDogTagsForSummon;
}
void commanders_logic::api::setDogTagsForSummonRead(int (*read)()) {
    gDogTagsForSummonRead = read;
}

int neighbour_values::getFuelDailyLoginLimit() {
    return gFuelDailyLoginLimitRead ? gFuelDailyLoginLimitRead() : 0;
}
void neighbour_values::setFuelDailyLoginLimitRead(int (*read)()) {
    gFuelDailyLoginLimitRead = read;
}

unsigned neighbour_values::getEventMultiplier(gameAPI::resource::Type kind) {
    return gEventMultiplierRead ? gEventMultiplierRead(kind) : 1;
}
void neighbour_values::setEventMultiplierRead(unsigned (*read)(gameAPI::resource::Type kind)) {
    gEventMultiplierRead = read;
}

uint32_t neighbour_values::getAttackTokenLimit() {
    return gAttackTokenReads.limit ? gAttackTokenReads.limit() : 0;
}
uint32_t neighbour_values::getSecondsUntilNextAttackToken() {
    return gAttackTokenReads.secondsUntilNext ? gAttackTokenReads.secondsUntilNext() : 0;
}
void neighbour_values::setAttackTokenReads(AttackTokenReads reads) {
    gAttackTokenReads = reads;
}
