#include "sources/Features/RewardsLogic/Api/SafeBox.h"

#include "sources/CommonApi/proto_enum.h"

#include <algorithm>

namespace rewards_logic::api {

proto_vantor::rewards::VipSafeTypes SafeBox::typeToProto(Type type) {
    return static_cast<proto_vantor::rewards::VipSafeTypes>(
        VANTOR_ENUM_TO_PROTO(SafeBox::Type, type, Type::Num));
}

void SafeBox::setOffer(uint32_t discount, std::string priceText, int64_t endsAt) {
    mDiscount = discount;
    mPriceText = std::move(priceText);
    mEndsAt = endsAt;
}

uint32_t SafeBox::getSecondsLeft(int64_t now) const {
    return mEndsAt > now ? uint32_t(std::min<int64_t>(mEndsAt - now, UINT32_MAX)) : 0;
}

} // namespace rewards_logic::api
