#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"

#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/NoAdsOfferPopupParams.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"

#include <utility>

namespace video_ads::ui::lib {
namespace {

struct State {
    bool pendingOffer = false;
    // A battle page that went while the offer was open is not called back.
    std::weak_ptr<std::function<void(bool)>> kept;
    std::vector<int> calls;
    // Tests of the pages script the answer instead of the logic.
    bool scriptedShown = false;
    AdCallback lastCallback;
};

State& state() {
    static State current;
    return current;
}

api::MegaForceAdsLogic* megaForce() {
    api::VideoAds* ads = api::VideoAds::get();
    return ads ? &ads->getMegaForceAdsLogic() : nullptr;
}

// The tutorial keeps the offer away from its own battles and steps.
bool tutorialAllowsOffer(bool afterBattleResult) {
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    if (!tutorial)
        return true;
    const int global = tutorial->getGlobalStep();
    const int local = tutorial->getLocalStep();
    if (afterBattleResult && (global == 1 || global == 2 || global == 3 || global == 8))
        return false;
    return !((global == 3 && local < 44) || (global == 8 && local == 3));
}

std::shared_ptr<shop::api::ShopOfferNoAds> noAdsOffer() {
    const shop::api::ShopOffersLogic* offers = shop::api::ShopOffersLogic::get();
    if (!offers)
        return nullptr;
    const std::vector<std::shared_ptr<shop::api::ShopOfferNoAds>> list = offers->getNoAdsOffers(false);
    return list.empty() ? nullptr : list.front();
}

} // namespace

bool isMegaForceAdDue(bool inBattle) {
    if (state().scriptedShown)
        return true;
    api::MegaForceAdsLogic* mega = megaForce();
    return mega && mega->isTimeToShow() && mega->getShowState(inBattle) == api::Error::Ok;
}

bool tryShowMegaForceAd(bool inBattle, const AdCallback& callback, bool afterBattleResult) {
    State& current = state();
    current.calls.push_back(inBattle ? 1 : 0);
    current.pendingOffer = false;
    if (current.scriptedShown) {
        current.lastCallback = callback;
        return true;
    }
    api::MegaForceAdsLogic* mega = megaForce();
    if (!mega || !mega->isTimeToShow() || mega->getShowState(inBattle) != api::Error::Ok)
        return false;
    if (mega->needNoAdsOffer() && tutorialAllowsOffer(afterBattleResult)) {
        if (std::shared_ptr<shop::api::ShopOfferNoAds> offer = noAdsOffer()) {
            current.kept = callback;
            current.pendingOffer = true;
            mega->resetNoAdsOfferCounter();
            const shop::ui::NoAdsOfferPopupParams::PopupParam param{std::move(offer), true};
            PopupPage::show(shop::ui::NoAdsOfferPopupParams::getPageName(), UniParam<1024u>(param),
                            &Listener::get());
            return true;
        }
    }
    mega->show(callback);
    return true;
}

Listener& Listener::get() {
    static Listener listener;
    return listener;
}

void Listener::onPopupClosed(const std::string& name, const Page::Params&) {
    State& current = state();
    if (name != shop::ui::NoAdsOfferPopupParams::getPageName() || !current.pendingOffer)
        return;
    current.pendingOffer = false;
    const AdCallback callback = std::exchange(current.kept, {}).lock();
    api::MegaForceAdsLogic* mega = megaForce();
    if (!mega || mega->getShowState(false) != api::Error::Ok) {
        if (callback && *callback)
            (*callback)(false);
        return;
    }
    mega->show(callback);
}

namespace testing {

const std::vector<int>& megaForceAdPlaces() {
    return state().calls;
}

void setMegaForceAdShown(bool shown) {
    state().scriptedShown = shown;
}

const AdCallback& lastMegaForceAdCallback() {
    return state().lastCallback;
}

void reset() {
    state() = State();
}

} // namespace testing

} // namespace video_ads::ui::lib
