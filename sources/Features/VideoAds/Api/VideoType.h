// The kinds of rewarded and forced videos, their names and the player-save
// keys of their saved starts. Any thread; the names are static texts.
#pragma once

namespace video_ads::api {

enum class VideoType : int {
    SpeedupBuilding = 0,
    AfterBattle = 1,
    AdSet = 2,
    AdQuests = 3,
    ChainAdOffers = 4,
    AdOffers = 5,
    SummonUnit = 6,
    AfterWin = 7,
    VYXAds = 8,
    ForceAds = 9,
    Count = 10,
};

// "speedup_building" ... "force_ads"; "" (with a report) outside the table.
const char* getVideoTypeName(VideoType type);

} // namespace video_ads::api
