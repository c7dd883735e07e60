#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferPersonal.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/Proto/personal_offers.pb.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/Api/shop_protocol.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace shop::api {
namespace {

ShopOfferPersonal::CompanionType companionTypeOf(const std::string& text, ShopOfferPersonal::CompanionType kept) {
    using Type = ShopOfferPersonal::CompanionType;
    if (text == "companion_or")
        return Type::Or;
    if (text == "companion_and")
        return Type::And;
    if (text == "companion_after")
        return Type::After;
    return kept;
}

// "#" and hexadecimal digits; 0 for any other text or a value beyond 32 bits.
uint32_t fontColorOf(const std::string& text) {
    if (text.size() < 2 || text[0] != '#' || !std::isxdigit(static_cast<unsigned char>(text[1])))
        return 0;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str() + 1, &end, 16);
    if (errno == ERANGE || value > 0xFFFFFFFFull)
        return 0;
    return static_cast<uint32_t>(value);
}

std::shared_ptr<ShopOfferPersonal> findPersonal(const String& offerId) {
    ShopOffersLogic* logic = ShopOffersLogic::get();
    return logic ? std::dynamic_pointer_cast<ShopOfferPersonal>(logic->findOffer(offerId)) : nullptr;
}

} // namespace

bool ShopOfferPersonal::load(const proto_vantor::PersonalOffer& info) {
    const proto_vantor::Offer& offer = info.offer();
    if (!loadOffer(offer, String(), false, true))
        return false;
    for (const proto_vantor::rewards::RewardItem& entry : offer.reward().reward_items()) {
        gameAPI::RewardItem item;
        if (!item.load(entry) || !item.isValid())
            continue;
        const bool merge = item.getType() == gameAPI::RewardItem::Type::Equipment ||
                           item.getType() == gameAPI::RewardItem::Type::Medal;
        if (!mReward.addItem(item, merge))
            TOLMAR_SOFT_ASSERT(!"Invalid RewardItem");
    }
    // The card shows the first content like any offer's.
    if (offer.has_content())
        _addContent(offer, offer.content(), 0);
    mCompanionType = companionTypeOf(info.companion_type(), mCompanionType);
    mIsActive = info.is_active();
    mBenefit = info.benefit();
    mFontColor = fontColorOf(info.font_color());
    mCompanionOfferId = String(info.companion_offer_id().c_str());
    if (!mCompanionOfferId.empty())
        mHasCompanion = true;
    return true;
}

bool ShopOfferPersonal::isAvailableAt(bool check, bool, int*, int64_t now) {
    bool available = _isAvailable(check, mCompanionType != CompanionType::And, true, now);
    if (!mIsActive)
        available = false;
    if (mCompanionOfferId.empty())
        return available;
    ShopOffersLogic* logic = ShopOffersLogic::get();
    const std::shared_ptr<ShopOffer> companion = logic ? logic->findOffer(mCompanionOfferId) : nullptr;
    if (!SHOP_CHECK(companion))
        return available;
    return available && companion->isContentReady() && companion->hasIcon();
}

void ShopOfferPersonal::_onBought() {
    ShopOffer::_onBought();
    if (mCompanionOfferId.empty())
        return;
    const bool after = mCompanionType == CompanionType::After && mHasCompanion;
    if (mCompanionType != CompanionType::Or && !after)
        return;
    if (const std::shared_ptr<ShopOfferPersonal> companion = findPersonal(mCompanionOfferId))
        companion->mIsActive = after;
}

void ShopOfferPersonal::_startBuyImpl(std::function<void()> done) {
    // Each step runs only while this offer lives: the list is fetched, and
    // its new offers added, for a live offer alone.
    auto received = std::make_shared<google::protobuf::RepeatedPtrField<proto_vantor::PersonalOffer>>();
    std::function<void()> list = _whileAlive([received, done = std::move(done)] {
        if (ShopOffersLogic* logic = ShopOffersLogic::get())
            logic->loadPersonalOffers(*received);
        done();
    });
    std::function<void()> fetch = _whileAlive([received, list = std::move(list)] {
        protocol::request_getPersonalOffers([received, list](const proto_vantor::GetPersonalOffersResponse* answer) {
            if (answer)
                *received = answer->personal_offers();
            list();
        });
    });
    protocol::request_startBuyPersonalOffer(
        mId.data(), mProductId.data(),
        [fetch = std::move(fetch)](const proto_vantor::StartBuyPersonalOfferResponse*) { fetch(); });
}

void ShopOfferPersonal::_cancelBuyImpl(const char* reason, const String& productId, std::function<void()> done) {
    protocol::request_cancelBuyPersonalOffer(
        reason, mId.data(), productId.data(),
        [done = std::move(done)](const proto_vantor::CancelBuyPersonalOfferResponse*) { done(); });
}

} // namespace shop::api
