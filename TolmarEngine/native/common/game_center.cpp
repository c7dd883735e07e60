#include "TolmarEngine/native/common/game_center.h"

#include "TolmarEngine/native/core/standin.h"

namespace game_center {

void init() {
    standin::note("game_center::init");
}

void shutdown() {
    standin::note("game_center::shutdown");
}

} // namespace game_center
