#include "sources/Profile/game_achievements.h"

#include "TolmarEngine/native/common/account.h"

#include <cstdint>

namespace game_achievements {
namespace {

struct State {
    int service = account::numServices;
    bool connected = false;
    uint64_t lastSubmitted[2] = {0, 0};
};
State _;

} // namespace

void init() {
    _ = State{};
}

void shutdown() {
    _ = State{};
}

} // namespace game_achievements
