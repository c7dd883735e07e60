// An offer made for this player alone: active or not, optionally paired with
// a companion offer (bought both together, either one, or one after the
// other), with a benefit figure and a font colour for its card, bought
// through the personal requests, whose start also fetches the personal
// offers the server opened meanwhile. Main thread only; offers are shared as
// their base.
#pragma once

#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include <cstdint>

namespace proto_vantor {
class PersonalOffer;
}

namespace shop::api {

class ShopOfferPersonal : public ShopOffer {
public:
    enum class CompanionType : int { And = 0, Or = 1, After = 2, None = 3 };

    // The basic fields, the reward (equal equipment and medals merged), its
    // first content, the companion and the card's figures.
    bool load(const proto_vantor::PersonalOffer& info);
    using ShopOffer::load;

    void setCompanionType(CompanionType type) { mCompanionType = type; }
    void setCompanionOfferId(const String& offerId) { mCompanionOfferId = offerId; }

    bool isAvailableAt(bool check, bool second, int* counter, int64_t now) override;

    bool mIsActive = false;
    CompanionType mCompanionType = CompanionType::None;
    String mCompanionOfferId;
    bool mHasCompanion = false;
    int32_t mBenefit = 0;
    uint32_t mFontColor = 0;

protected:
    void _onBought() override;
    void _cancelBuyImpl(const char* reason, const String& productId, std::function<void()> done) override;
    void _startBuyImpl(std::function<void()> done) override;
};

} // namespace shop::api
