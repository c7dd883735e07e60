#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"

#include <memory>

namespace player_info::api {
namespace rate_us_logic {
std::unique_ptr<RateUsLogic> gLogic;
} // namespace rate_us_logic

RateUsLogic* RateUsLogic::get() {
    return rate_us_logic::gLogic.get();
}

RateUsLogic* RateUsLogic::testing::create() {
    rate_us_logic::gLogic = std::make_unique<RateUsLogic>();
    return get();
}

void RateUsLogic::testing::remove() {
    rate_us_logic::gLogic.reset();
}

} // namespace player_info::api
