#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"

#include <memory>

namespace single_arena::api {
namespace {

std::unique_ptr<SingleArenaTournament>& instance() {
    static std::unique_ptr<SingleArenaTournament> tournament;
    return tournament;
}

} // namespace

SingleArenaTournament* SingleArenaTournament::get() {
    return instance().get();
}

SingleArenaTournament* SingleArenaTournament::testing::create() {
    instance() = std::make_unique<SingleArenaTournament>();
    return get();
}

void SingleArenaTournament::testing::remove() {
    instance().reset();
}

} // namespace single_arena::api
