// The premium shop's offers: builds the tabs and the offers of every kind
// from the owner state, answers which tabs and offers to show and in which
// order, which no-ads offers fit a battle, whether something is unseen or
// collectable, picks the offer pushed at the player, and keeps the seen marks
// (saved per device, and told to the server). Main thread only; the Shop
// feature owns the logic, the logic shares its tabs and offers with pages.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferChain.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferLimitedByPopup.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferNoAds.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace proto_vantor {
class OwnerEnterResponse;
class PersonalOffer;
} // namespace proto_vantor

namespace shop::api {

class ShopOffersLogic {
public:
    using OfferList = std::vector<std::shared_ptr<ShopOffer>>;
    using TabList = std::vector<std::shared_ptr<ShopOffersTab>>;

    // Config 28 ("game") and config 50 ("shop_main").
    static constexpr int kGameConfig = 28;
    static constexpr int kShopMainConfig = 50;

    // The logic a test made, else the Shop feature's member; null without
    // either.
    static ShopOffersLogic* get();

    ShopOffersLogic() = default;
    ShopOffersLogic(const ShopOffersLogic&) = delete;
    ShopOffersLogic& operator=(const ShopOffersLogic&) = delete;
    // Pages may still hold offers: once the logic is gone they sell nothing
    // and claim no store answer.
    ~ShopOffersLogic();

    // Tabs, offers, personal offers, chains, then the seen marks; offers that
    // fail their load or name no known tab are dropped. Always true.
    bool load(const proto_vantor::OwnerEnterResponse& response);
    // Creates and lists the personal offers not known yet, then links
    // companions.
    void loadPersonalOffers(const google::protobuf::RepeatedPtrField<proto_vantor::PersonalOffer>& offers);
    // Once every offer and the subscriptions' popup were seen, the offers of
    // the undisplayed "advertising_offer" tab are told seen to the server and
    // all become unseen again.
    void checkAllSeen();
    // Ends the offers whose headquarters-level reward every building already
    // reaches.
    void checkHqLevelOffers();

    // The offers to show, of `tab` or (null) of every tab, by priority;
    // nothing while any listed offer's pictures are still on their way.
    // `check` and `second` go to each offer's availability test.
    OfferList getOffers(const std::shared_ptr<ShopOffersTab>& tab, bool check, bool second);
    // The distinct chains of the offers to show (`check` as for getOffers),
    // in the logic's order; and the steps of one of them to show, by
    // priority.
    std::vector<std::shared_ptr<ShopOfferChain::ChainInfo>> getOfferChains(int check);
    OfferList getChainOffers(const std::shared_ptr<ShopOfferChain::ChainInfo>& chain, int check, int second);
    // The tabs of the offers to show, by tab priority.
    TabList getTabs(bool check);
    std::vector<std::shared_ptr<ShopOfferLimitedByPopup>> getLimitedByPopupOffers() const;
    // None while the forced ads are off for this player or the player paid.
    std::vector<std::shared_ptr<ShopOfferNoAds>> getNoAdsOffers(bool forBattle) const;

    // Only offers in tabs; empty when unknown.
    std::shared_ptr<ShopOffer> findOffer(const String& offerId) const;

    // Empty for UID_INVALID and (reported) for an unknown id.
    std::shared_ptr<ShopOffersTab> findTab(uint32_t tabUID) const;
    // Empty, reported, for an unknown id.
    std::shared_ptr<ShopOffersTab> findTabById(const String& tabId) const;

    // Marks the offers seen (a chain step: its whole chain, ending the walk),
    // saves their local marks and, with `record`, tells the server.
    void markOffersSeen(bool record, bool isTabChangeFromPopup, const OfferList& offers, const String& popupId,
                        gameAPI::Feature::Type source);
    // The offers marked seen since the popup `getCurrentPopupId` opened.
    const OfferList& getSeenInPopup() const { return mSeenInPopup; }
    const String& getCurrentPopupId() const { return mCurrentPopupId; }

    // Whether a listed offer of the tab (every tab for UID_INVALID) is not
    // seen on this device.
    bool hasUnseenOffers(uint32_t tabUID);
    // Whether a retention offer of the tab has a step to collect today.
    bool hasRetentionRewardReady(uint32_t tabUID);

    // Appends at most one offer to push to `out`, or sets *showSubscription
    // to open the subscriptions' popup instead; false for neither. With
    // `respectDelay`, false while this game session pushed one too recently.
    bool selectForcedOffer(OfferList& out, bool* showSubscription, bool limitedByPopup, bool,
                           bool respectDelay);
    // The caller showed what `selectForcedOffer` gave.
    void rememberForcedOffer();

    // Frees the listed offers' background pictures.
    void releaseBackgrounds();
    // Config 50's "time_for_show_offer_in_hud", 5 seconds without it.
    static float getTimeForShowOfferInHud();

    struct testing {
        // Makes the logic (reset) or removes it; either forgets the game
        // session of the last push.
        static ShopOffersLogic* create();
        static void remove();
    };

private:
    void _addOffer(const proto_vantor::Offer& offer);
    void _linkCompanions(const google::protobuf::RepeatedPtrField<proto_vantor::PersonalOffer>& offers);
    void _loadChains(const proto_vantor::OwnerEnterResponse& response);
    // False, the offer dropped, when its tab is unknown; an offer of the
    // "advertising_offer" tab is never shown and only its id is kept.
    bool _hangInTab(const std::shared_ptr<ShopOffer>& offer);
    bool _isAdvertisingIdKept(const String& offerId) const;
    void _reportAdvertisingOffers() const;
    void _loadSeenMarks();
    void _saveSeenMarks(const OfferList& offers);
    // What one listing reads once for all the offers it weighs.
    struct Listing;
    // A tab's listed offers appended to `out`.
    void _collectTabOffers(const std::shared_ptr<ShopOffersTab>& tab, bool check, bool second,
                           const Listing& listing, OfferList& out);
    bool _areContentsReady(const Listing& listing) const;
    // getOffers' list in the tabs' order, not yet sorted.
    OfferList _listOffers(const std::shared_ptr<ShopOffersTab>& tab, bool check, bool second);

    // The last answer of _areContentsReady and what it depended on.
    struct Readiness {
        uint64_t contents = 0;
        uint64_t offers = 0;
        int language = 0;
        int withholding = -1;
        bool ready = false;
    };
    mutable Readiness mReadiness;
    // Moves on as offers join their tabs.
    uint64_t mOffersRevision = 0;
    std::vector<std::shared_ptr<ShopOfferLimitedByPopup>> mLimitedOffers;
    std::vector<std::shared_ptr<ShopOfferNoAds>> mNoAdsOffers;
    TabList mOffersTabs;
    // The ids kept of the "advertising_offer" tab's single offers, and of its
    // chains' steps under their chain's id.
    struct AdvertisingChain {
        String chainId;
        std::vector<String> offerIds;
    };
    std::vector<String> mAdvertisingOfferIds;
    std::vector<AdvertisingChain> mAdvertisingChains;
    int64_t mLastForcedOfferTime = 0;
    OfferList mSeenInPopup;
    String mCurrentPopupId;
};

} // namespace shop::api
