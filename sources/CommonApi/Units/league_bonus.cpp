#include "sources/CommonApi/Units/league_bonus.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Units/power_revision.h"
#include "sources/CommonApi/model_check.h"

#include <atomic>

namespace single_arena::api {
namespace {

constexpr unsigned kArenaSingleConfig = 31;
std::atomic<uint32_t> gLeague{0};

} // namespace

uint32_t getLeague() {
    return gLeague.load();
}

void setLeague(uint32_t league) {
    if (gLeague.exchange(league) != league)
        gameAPI::power_revision::advance();
}

float getLeaguePowerBonus(uint32_t league) {
    if (league == 0)
        return 0;
    const float powerDiff =
        plist::Elem(config::get(kArenaSingleConfig)).getElem("league_power_bonus_percent").getFloat(0);
    if (!VANTOR_CHECK(powerDiff < 500))
        return 0;
    return static_cast<float>(league) * powerDiff;
}

float getLeaguePowerBonus() {
    return getLeaguePowerBonus(getLeague());
}

} // namespace single_arena::api
