#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"

#include <memory>

namespace rating_arena::api {

namespace {
uint32_t gCheckUnlockCalls = 0;

std::unique_ptr<RatingArena>& instance() {
    static std::unique_ptr<RatingArena> arena;
    return arena;
}
} // namespace

RatingArena* RatingArena::get() {
    return instance().get();
}

void RatingArena::checkUnlock() {
    ++gCheckUnlockCalls;
}

uint32_t RatingArena::testing::checkUnlockCalls() {
    return gCheckUnlockCalls;
}

void RatingArena::testing::reset() {
    gCheckUnlockCalls = 0;
}

RatingArena* RatingArena::testing::create() {
    instance() = std::make_unique<RatingArena>();
    return get();
}

void RatingArena::testing::remove() {
    instance().reset();
}

} // namespace rating_arena::api
