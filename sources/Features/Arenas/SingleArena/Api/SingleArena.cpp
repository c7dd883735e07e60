#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"

#include <memory>

namespace single_arena::api {
namespace single_arena_feature {

std::unique_ptr<SingleArena>& instance() {
    static std::unique_ptr<SingleArena> arena;
    return arena;
}

} // namespace single_arena_feature

SingleArena* SingleArena::get() {
    return single_arena_feature::instance().get();
}

SingleArena* SingleArena::testing::create() {
    single_arena_feature::instance() = std::make_unique<SingleArena>();
    return get();
}

void SingleArena::testing::remove() {
    single_arena_feature::instance().reset();
}

} // namespace single_arena::api
