#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"

namespace rating_arena::api {

namespace {
uint32_t gCheckUnlockCalls = 0;
} // namespace

void RatingArena::checkUnlock() {
    ++gCheckUnlockCalls;
}

uint32_t RatingArena::testing::checkUnlockCalls() {
    return gCheckUnlockCalls;
}

void RatingArena::testing::reset() {
    gCheckUnlockCalls = 0;
}

} // namespace rating_arena::api
