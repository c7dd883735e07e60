// The VYX battle page's leave, pause, restart, finish and forced videos.
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/BattleUIContext_CampaignFaction.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_ads.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <string>

namespace battle::ui {

namespace {

using api::Battlefield;
using api::BattleState;
using api::VYXBattlefield;

constexpr auto kRatingArena = gameAPI::Feature::Type::RatingArena;

void hideBanner() {
    if (video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get())
        ads->hideBanner();
}

} // namespace

void VYXBattlePage::_leave(bool toModeMap) {
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->surrender();
    page_context::goBackFromBattle(0, toModeMap);
}

void VYXBattlePage::_onCloseButton(bool toModeMap) {
    if (mUIContext)
        mUIContext->closeBeforeBattle([this, toModeMap] { _leave(toModeMap); });
}

void VYXBattlePage::_openPausePopup() {
    uint32_t neededVipLevel = 0;
    gameAPI::AttackingFeature* feature = api::BattleContext::get()->getFeature();
    const bool allowed = feature && feature->canRestartBattle(&neededVipLevel);
    if (!feature)
        neededVipLevel = 0;
    BattlePausePopup::PopupBattleParam param;
    param.quit = [this] { _leave(false); };
    param.restart = [this, allowed, neededVipLevel] { _onRestartFromPause(allowed, neededVipLevel); };
    param.restartDisabled = !allowed;
    _showPausingPopup(BattlePausePopup::kPageName, Params(param));
}

void VYXBattlePage::_onRestartFromPause(bool allowed, uint32_t neededVipLevel) {
    if (allowed) {
        PopupPage::show("VYXDebriefingDefeatPopup", Params(this), nullptr);
        return;
    }
    if (neededVipLevel != 0)
        InGameNotification::show(
            ui_tools::localizeWithParams("IDS_BATTLE_DEBRIEFING_NECESSARY_VIP_LEVEL",
                                         {{"&level", std::to_string(neededVipLevel), nullptr}})
                .c_str());
}

void VYXBattlePage::_restartBattle() {
    hideBanner();
    _reopenForRestart(int(mMode));
}

void VYXBattlePage::onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) {
    hideBanner();
    if (view::BattlefieldView* battleView = view::getBattlefieldView())
        battleView->freezeSquadViews();
    // The context's defeat debriefing opens over this page.
    if (auto* context = dynamic_cast<BattleUIContext_VYX*>(mUIContext))
        context->setPage(this);
    else if (auto* factionContext = dynamic_cast<BattleUIContext_CampaignFaction_VYX*>(mUIContext))
        factionContext->setPage(this);
    if (_handOverFinish(info, rewards))
        _destroyHelpHand();
}

void VYXBattlePage::_checkAds(VYXBattlefield& battlefield, float dt) {
    // Only a running battle is interrupted; a paused or finished one is not.
    if (battlefield.getState() != BattleState::Running)
        return;
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    const std::function<void(bool)> resumer = _adResumer();
    if (mForceAdTrigger != 0 && std::max(battlefield.getBattleTime(), 0.0f) > float(mForceAdTrigger)) {
        mForceAdTrigger = 0;
        if (!ads)
            return;
        if (vyx_ads::recordForcedAdStart(*ads) == video_ads::api::Error::Ok) {
            mForceAdCallback = std::make_shared<std::function<void(bool)>>(resumer);
            _pauseForAd(battlefield, [&] { return ads->getForceAdsLogic().show(mForceAdCallback); });
        }
        return;
    }
    if (!video_ads::ui::lib::isMegaForceAdDue(true))
        return;
    mMegaAdTimer -= dt;
    const api::BattleContext* context = battlefield.getContext();
    const bool ratingArena = context ? context->getFeatureType() == kRatingArena
                                     : api::BattleContext::get()->getFeatureType() == kRatingArena;
    if (mMegaAdTimer > 0.0f || ratingArena)
        return;
    mMegaAdCallback = std::make_shared<std::function<void(bool)>>(resumer);
    if (_pauseForAd(battlefield,
                    [&] { return video_ads::ui::lib::tryShowMegaForceAd(true, mMegaAdCallback, false); })) {
        _destroyHelpHand();
        const uint32_t delay = ads ? ads->getMegaForceAdsLogic().getDelayBetweenVideos() : 0;
        mMegaAdTimer = float(delay) - 1.0f;
    }
}

bool VYXBattlePage::_pauseForAd(Battlefield& battlefield, const std::function<bool()>& show) {
    // Paused before the show, so that an answer given at once finds the pause
    // to end; a show that fails ends it here.
    battlefield.setPaused(true);
    mPausedByAd = true;
    const bool shown = show();
    if (!shown && std::exchange(mPausedByAd, false))
        battlefield.setPaused(false);
    return shown;
}

} // namespace battle::ui
