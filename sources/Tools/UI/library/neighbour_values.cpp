#include "sources/Tools/UI/library/neighbour_values.h"

#include "sources/CommonApi/Commanders/Commander.h"

#include <algorithm>

namespace {

int (*gDogTagsForSummonRead)() = nullptr;
constexpr int kDefaultDogTagsForSummon = 60;

unsigned nonNegative(int value) {
    return static_cast<unsigned>(std::max(0, value));
}

} // namespace

int commanders_logic::api::getDogTagsForSummon() {
    return gDogTagsForSummonRead ? gDogTagsForSummonRead() : kDefaultDogTagsForSummon;
}
void commanders_logic::api::setDogTagsForSummonRead(int (*read)()) {
    gDogTagsForSummonRead = read;
}
unsigned commanders_logic::api::getFactionBonus() {
    return nonNegative(gameAPI::Commander::getFactionBonus());
}
unsigned commanders_logic::api::getTypeBonus() {
    return nonNegative(gameAPI::Commander::getTypeBonus());
}
