// The mega force video as pages offer it: during battles, after the victory
// debriefing and when popups close, with the shop's no-ads offer before it
// when its rules ask. Main thread only; the callback stays the caller's and is
// held only weakly while the offer is open.
#pragma once

#include "TolmarEngine/native/ui/Page.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace video_ads::ui::lib {

// Called with whether the video was watched to its end.
using AdCallback = std::shared_ptr<std::function<void(bool)>>;

// Whether a mega force video is due now: what the ask below checks first,
// for callers that ask every frame.
bool isMegaForceAdDue(bool inBattle);

// False when no mega force video is due now; else true, with either the
// no-ads offer opened first or the video asked for.
bool tryShowMegaForceAd(bool inBattle, const AdCallback& callback, bool afterBattleResult);

// Hears the no-ads offer close and then shows the video, or tells the kept
// callback that none came (the player bought the offer).
class Listener : public PopupListener {
public:
    static Listener& get();
    void onPopupClosed(const std::string& name, const Page::Params& result) override;
};

namespace testing {
// The inBattle flag of every call, oldest first.
const std::vector<int>& megaForceAdPlaces();
// Whether every ask answers due and shown, without the logic; each shown
// ask keeps its callback.
void setMegaForceAdShown(bool shown);
const AdCallback& lastMegaForceAdCallback();
void reset();
} // namespace testing

} // namespace video_ads::ui::lib
