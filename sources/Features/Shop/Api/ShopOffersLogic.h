// The least of the shop's offers logic that the popup queue and the HUD read:
// which offer, if any, is forced on the player when the mode map shows, the
// mark that one was, the offers in the logic's order with their goods, and
// how long the HUD shows one offer, and the no-ads offers of the forced ads.
// Main thread only; offers and goods are shared with their holders.
#pragma once

#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferLimitedByPopup.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferNoAds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace proto_vantor {
class OwnerEnterResponse;
}

namespace shop::api {

// An offer of a chain: one step of several bought in turn.
class ShopOfferChain : public ShopOffer {
public:
    explicit ShopOfferChain(uint32_t chainId) : mChainId(chainId) {}
    uint32_t getChainId() const { return mChainId; }

private:
    uint32_t mChainId;
};

class ShopOffersLogic {
public:
    // The logic a test made, else the Shop feature's member; null without
    // either.
    static ShopOffersLogic* get();

    // Takes the owner state; false when a test set the refusal.
    bool load(const proto_vantor::OwnerEnterResponse& response);
    // Ends the offers whose headquarters-level reward every building already
    // reaches; after loading and after each finished upgrade.
    void checkHqLevelOffers() { ++mHqLevelChecks; }
    int getHqLevelChecks() const { return mHqLevelChecks; }
    // Reports the offers shown since the last check as seen.
    void checkAllSeen() { ++mAllSeenChecks; }
    int getAllSeenChecks() const { return mAllSeenChecks; }

    // True with an offer, or with `openContracts` set (when given) to open
    // the contract subscriptions instead. With the delay check, false while
    // the last forced offer of this session is too recent.
    bool getForcedOffer(std::shared_ptr<ShopOffer>& offer, bool* openContracts, bool limitedByPopupOnly,
                        bool checkDelay);
    void markForcedOfferShown() { ++mShownCount; }
    // The offer to show at once: the first of the logic's offers; the delay
    // check refuses while the last forced offer of this session is recent.
    bool findForcedOffer(std::shared_ptr<ShopOffer>& offer, bool checkDelay) const;
    // Null for an id none of the offers has.
    std::shared_ptr<ShopOffer> getOfferById(const String& id) const;
    // The offers popup shown last: its offers and its popup id.
    struct OffersPopupInfo {
        std::vector<std::shared_ptr<ShopOffer>> offers;
        String popupId;
    };
    const OffersPopupInfo& getOffersPopupInfo() const { return mOffersPopupInfo; }
    void setOffersPopupInfo(OffersPopupInfo info) { mOffersPopupInfo = std::move(info); }

    // The offers in the logic's order; the filter and the two flags choose
    // among kinds this least logic does not tell apart.
    std::vector<std::shared_ptr<ShopOffer>> getOffers(const std::string& filter, bool withChains,
                                                      bool withLimited) const;
    const std::vector<std::shared_ptr<ShopGoods>>& getGoods(const ShopOffer& offer) const {
        return offer.getGoods();
    }
    static constexpr int kShopMainConfig = 50;
    // Config 50's "time_for_show_offer_in_hud", 5 seconds without it.
    static float getHudOfferTime();
    void setOffers(std::vector<std::shared_ptr<ShopOffer>> offers) { mOffers = std::move(offers); }
    // The no-ads offers that may show (those allowed in battles with
    // `forBattle`); none while forced ads are off or the player paid.
    std::vector<std::shared_ptr<ShopOfferNoAds>> getNoAdsOffers(bool /*forBattle*/) const {
        return mNoAdsOffers;
    }
    void setNoAdsOffers(std::vector<std::shared_ptr<ShopOfferNoAds>> offers) {
        mNoAdsOffers = std::move(offers);
    }
    int getShownCount() const { return mShownCount; }

    // What the next asks answer, per list.
    struct Answer {
        std::shared_ptr<ShopOffer> offer;
        bool openContracts = false;
    };
    void setLimitedByPopupAnswer(Answer answer) { mLimitedByPopup = std::move(answer); }
    void setGeneralAnswer(Answer answer) { mGeneral = std::move(answer); }

    struct testing {
        // Makes the logic (reset) or removes it.
        static ShopOffersLogic* create();
        static void remove();
        // What every later load answers; true at start.
        static void setLoadResult(bool loaded);
    };

private:
    int mHqLevelChecks = 0;
    int mAllSeenChecks = 0;
    std::vector<std::shared_ptr<ShopOffer>> mOffers;
    std::vector<std::shared_ptr<ShopOfferNoAds>> mNoAdsOffers;
    Answer mLimitedByPopup;
    Answer mGeneral;
    int mShownCount = 0;
    OffersPopupInfo mOffersPopupInfo;
};

} // namespace shop::api
