// The forced video advertisement that pages offer once shown. Least
// neighbour: the forced ad is off, so nothing is ever shown; it records the
// places it was asked for. Main thread only; the callback stays the caller's.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace video_ads::ui::lib {

// Called with whether the ad was watched to its end.
using AdCallback = std::shared_ptr<std::function<void(bool)>>;

// Whether an ad, or the no-ads offer before it, was shown at `place`.
bool tryShowMegaForceAd(int place, const AdCallback& callback, bool flag);

namespace testing {
// The places asked for, oldest first.
const std::vector<int>& megaForceAdPlaces();
// Whether the next asks answer shown; each shown ask keeps its callback.
void setMegaForceAdShown(bool shown);
const AdCallback& lastMegaForceAdCallback();
void reset();
} // namespace testing

} // namespace video_ads::ui::lib
