#include "sources/Features/Shop/Api/Shop.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Context/page_hooks.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace shop::api {
namespace {

constexpr float kForgottenPurchasesRetry = 0.1f;
constexpr float kForeignSubscriptionsAlertDelay = 0.5f;

// Outlive every Shop: foreign subscriptions seen since the last restore
// began, and the engine start for which forgotten purchases were collected.
std::vector<std::string> gForeignSubscriptions;
uint32_t gForgottenPurchasesStart = 0;

plist::Elem configRoot(int index) {
    return plist::Elem(config::getNum() > index ? config::get(index) : nullptr);
}

void markShopOutOfDate(const purchase::Response&) {
    if (Shop* shop = Shop::get())
        shop->_markAsOutOfDate();
}

} // namespace

void Shop::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        Type::Shop, registered ? +[]() -> gameAPI::Feature* { return new Shop; } : nullptr);
    gameAPI::Purchasable::setUnclaimedAnswerHandler(registered ? markShopOutOfDate : nullptr);
}

Shop* Shop::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<Shop*>(gameAPI::context::getFeatureByType(Type::Shop));
}

ShopProfitOffersLogic* ShopProfitOffersLogic::get() {
    Shop* shop = Shop::get();
    return shop ? &shop->getProfitOffers() : nullptr;
}

ShopGoldPacks* ShopGoldPacks::get() {
    Shop* shop = Shop::get();
    return shop ? &shop->getGoldPacks() : nullptr;
}

ShopInvestments* ShopInvestments::get() {
    Shop* shop = Shop::get();
    return shop ? &shop->getInvestments() : nullptr;
}

Shop::Shop() = default;

Shop::~Shop() = default;

bool Shop::_load(const proto_vantor::OwnerEnterResponse& response) {
    if (!mOffersLogic.load(response) || !mProfitOffers.load(response.dollar_shops()) ||
        !mGoldPacks.load(response) || !mInvestments.load(response.investments()) ||
        !mAccelerator.load(&response.profile()) || !mShopBySoft.load(response.shops()) ||
        !mProgressOffers.load(response.progress_offers()) || !mSubscriptions.load(response))
        return false;
    mOffersLogic.checkHqLevelOffers();
    _checkForgottenPurchases();
    regEvent<game_event::Id::BuildingLevelRose>(
        [this](war_base::api::Building*) { mOffersLogic.checkHqLevelOffers(); });
    return true;
}

void Shop::_onContextLoadFinished() {
    mOffersLogic.checkAllSeen();
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (!campaign || campaign->getCurrentCountry() != 0)
        return;
    const int mission = configRoot(kTutorialConfig).getElem("request_offers_after_mission_passed").getInt(0);
    if (mission <= 0 || campaign->getCurrentMissionIndex() >= mission)
        return;
    regEvent<game_event::Id::CampaignMissionPassed>([this, mission] {
        const campaign::api::CampaignFacts* moved = campaign::api::CampaignFacts::get();
        if (moved && moved->isMissionReached(0, static_cast<uint32_t>(mission)))
            _markAsOutOfDate();
    });
}

bool Shop::isTabVisible(const char* name) {
    // A tab the config does not name is shown.
    const config::OptionalKeys optional;
    return configRoot(kShopMainConfig).getElem("tabs_visibility").getElem(name).getBool(true);
}

bool Shop::tryToRestoreInAppPurchases(std::function<void(bool)> callback) {
    if (purchase::restorePurchases() != purchase::RESULT_OK)
        return false;
    gForeignSubscriptions.clear();
    regEvent<event::Id::PurchaseFinished>([](purchase::Response* response) {
        if (!response || response->kind != purchase::Response::KindFailed ||
            response->resultCode != purchase::RESULT_VALIDATION_OTHER_PLAYER)
            return;
        if (response->expiryTimestamp != 0 && api_tools::isTimeReached(response->expiryTimestamp))
            return;
        const std::string product = response->productId.data();
        if (std::find(gForeignSubscriptions.begin(), gForeignSubscriptions.end(), product) ==
            gForeignSubscriptions.end())
            gForeignSubscriptions.push_back(product);
    });
    mTypeBeforeRestore = mAccelerator.mActiveType;
    mRestoreCallback = std::move(callback);
    regEvent<event::Id::RestoreFinished>([this] { _onRestoreFinished(); });
    return true;
}

void Shop::_onRestoreFinished() {
    regEvent(event::number(event::Id::RestoreFinished), nullptr);
    if (!gForeignSubscriptions.empty()) {
        std::string text = "Subscriptions: ";
        for (size_t index = 0; index < gForeignSubscriptions.size(); ++index)
            text += (index ? ", " : "") + gForeignSubscriptions[index];
        mAlertTimer = VantorTimer::create(
            [text] { platform::showAlert("Other player's subscriptions detected", text.c_str(), nullptr); },
            false, "", kForeignSubscriptionsAlertDelay);
        gForeignSubscriptions.clear();
    }
    if (std::function<void(bool)> callback = std::exchange(mRestoreCallback, nullptr))
        callback(mAccelerator.mActiveType != mTypeBeforeRestore);
}

void Shop::refreshFromServer() {
    _markAsOutOfDate();
    // Many payments of earlier runs enter once, not once each.
    if (purchase::isCheckingForgotten())
        return;
    namespace context = gameAPI::context;
    if (context::getMode() == context::Mode::Owner && context::isReady() && !context::isRequesting())
        page_hooks::gotoPageAfterContext("", UniParam<1024u>());
}

void Shop::_checkForgottenPurchases() {
    if (!purchase::isProductInfoReceived()) {
        regEvent<event::Id::ProductInfoReceived>([this] {
            mForgottenPurchasesTimer = VantorTimer::create([this] { _checkForgottenPurchases(); }, false, "",
                                                           kForgottenPurchasesRetry);
        });
        return;
    }
    const uint32_t start = app::getInitCount();
    if (gForgottenPurchasesStart != start && purchase::collectForgottenPurchases() == purchase::RESULT_OK)
        gForgottenPurchasesStart = start;
}

} // namespace shop::api
