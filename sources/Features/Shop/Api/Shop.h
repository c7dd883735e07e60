// The Shop feature (type 14): owns every shop logic and loads them from the
// owner state, re-checks the offers when a building upgrade finishes, fetches
// the owner state again at a mission early in the campaign, restores the
// store account's purchases and asks the store once per engine start for
// payments that were never finished. Main thread only; the context owns the
// feature, the feature its logics, and get() answers null without it.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Shop/Api/Logics/ShopGoldPacks.h"
#include "sources/Features/Shop/Api/Logics/ShopInvestments.h"
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"

#include <functional>

namespace shop::api {

class Shop : public gameAPI::Feature, public event::SmartListener {
public:
    static constexpr Type kFeatureType = Type::Shop;
    // Remote configs "shop_main" and "tutorial".
    static constexpr int kShopMainConfig = 50;
    static constexpr int kTutorialConfig = 55;

    // The context makes this class for slot 14 from now on, and a store
    // payment no seller claims marks the Shop out of date; called by the game
    // root at start-up, undone with false.
    static void registerFeature(bool registered = true);
    static Shop* get();

    Shop();
    ~Shop() override;

    Type getType() const override { return Type::Shop; }
    // The offers' seen check, then the early-campaign mission gate.
    void _onContextLoadFinished() override;

    // False when the store refused to start; else the callback is called once
    // the restore ended, with whether the accelerator's type changed.
    bool tryToRestoreInAppPurchases(std::function<void(bool)> callback);
    // "tabs_visibility" of "shop_main" at `name`; true when missing.
    static bool isTabVisible(const char* name);
    // What the server granted outside a purchase of this run is shown as the
    // server holds it: the owner state is asked again at once on the owner's
    // screens, else by the next context request; while earlier payments are
    // still checked, once after the last of them.
    void refreshFromServer();

    ShopProfitOffersLogic& getProfitOffers() { return mProfitOffers; }
    ShopProgressOffersLogic& getProgressOffers() { return mProgressOffers; }
    ShopGoldPacks& getGoldPacks() { return mGoldPacks; }
    ShopInvestments& getInvestments() { return mInvestments; }
    ShopAccelerator& getAccelerator() { return mAccelerator; }
    ShopBySoft& getShopBySoft() { return mShopBySoft; }
    ShopSubscription& getSubscriptions() { return mSubscriptions; }
    ShopOffersLogic& getOffersLogic() { return mOffersLogic; }

protected:
    // The members in order; the first refusal stops the load.
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    // Asks the store once per engine start for unfinished payments, once its
    // product information is there.
    void _checkForgottenPurchases();
    void _onRestoreFinished();

    ShopProfitOffersLogic mProfitOffers;
    ShopProgressOffersLogic mProgressOffers;
    ShopGoldPacks mGoldPacks;
    ShopInvestments mInvestments;
    ShopAccelerator mAccelerator;
    ShopBySoft mShopBySoft;
    ShopSubscription mSubscriptions;
    ShopOffersLogic mOffersLogic;

    Timer::Owner mForgottenPurchasesTimer;
    Timer::Owner mAlertTimer;
    std::function<void(bool)> mRestoreCallback;
    ShopAccelerator::SubscriptionType mTypeBeforeRestore = ShopAccelerator::SubscriptionType::None;
};

} // namespace shop::api
