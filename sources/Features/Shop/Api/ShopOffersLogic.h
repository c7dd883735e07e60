// The least of the shop's offers logic that the popup queue reads: which
// offer, if any, is forced on the player when the mode map shows, and the
// mark that one was. Main thread only; offers are shared with their holders.
#pragma once

#include <memory>

namespace shop::api {

class ShopOffer {
public:
    virtual ~ShopOffer() = default;
};

// An offer presented through its own popup, "LimitedByPopupOfferPopup".
class ShopOfferLimitedByPopup : public ShopOffer {};

class ShopOffersLogic {
public:
    // The shop's offers part; null without the shop.
    static ShopOffersLogic* get();

    // True with an offer, or with `openContracts` set (when given) to open
    // the contract subscriptions instead. With the delay check, false while
    // the last forced offer of this session is too recent.
    bool getForcedOffer(std::shared_ptr<ShopOffer>& offer, bool* openContracts, bool limitedByPopupOnly,
                        bool checkDelay);
    void markForcedOfferShown() { ++mShownCount; }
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
    };

private:
    Answer mLimitedByPopup;
    Answer mGeneral;
    int mShownCount = 0;
};

} // namespace shop::api
