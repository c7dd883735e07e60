// The video ads' rows: the ad set and the free unit summon a video may
// stand in for.
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"

#include <cstdint>

namespace notifications_logic::api::possibility_rows {
namespace {

// A free unit summon is left, and either no summon video is offered in its
// place or the marker's seen period has passed since the summon tab showed it.
bool unitFreeSummon(uint32_t) {
    units_logic::api::UnitSummonLogic* summon = units_logic::api::getUnitSummonLogic();
    if (!summon || summon->getSummonFree().getAvailableCount() == 0)
        return false;
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    return !ads || !ads->getSummonUnitLogic().canShow() || summon->isMarkerActive();
}

// The ad set runs and a milestone video can show, or its main prize waits.
bool adSetReady(uint32_t) {
    const video_ads::api::AdSetLogic* adSet = video_ads::api::AdSetLogic::get();
    return adSet && adSet->isEnabled() &&
           ((!adSet->isClosedToPayer() && adSet->canShowMilestoneAd(nullptr)) ||
            adSet->canCollectMainPrize());
}

} // namespace

void setVideoAdRows(Table& rows) {
    rows[AdSetReady] = &adSetReady;
    rows[UnitFreeSummon] = &unitFreeSummon;
}

} // namespace notifications_logic::api::possibility_rows
