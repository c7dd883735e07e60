#include "sources/Tools/UI/library/neighbour_values.h"

namespace {

int (*gDogTagsForSummonRead)() = nullptr;
constexpr int kDefaultDogTagsForSummon = 60;
int (*gFuelDailyLoginLimitRead)() = nullptr;
unsigned (*gEventMultiplierRead)(gameAPI::resource::Type) = nullptr;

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
