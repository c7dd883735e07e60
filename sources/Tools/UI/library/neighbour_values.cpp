#include "sources/Tools/UI/library/neighbour_values.h"

namespace {

int (*gDogTagsForSummonRead)() = nullptr;
constexpr int kDefaultDogTagsForSummon = 60;

} // namespace

int commanders_logic::api::getDogTagsForSummon() {
    return gDogTagsForSummonRead ? gDogTagsForSummonRead() : kDefaultDogTagsForSummon;
}
void commanders_logic::api::setDogTagsForSummonRead(int (*read)()) {
    gDogTagsForSummonRead = read;
}
