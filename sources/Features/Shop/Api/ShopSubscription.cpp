#include "sources/Features/Shop/Api/ShopSubscription.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Shop/Api/ShopAccelerator.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"

#include <array>
#include <memory>

namespace shop::api {
namespace {

std::unique_ptr<ShopSubscription>& subscriptions() {
    static std::unique_ptr<ShopSubscription> instance;
    return instance;
}

std::unique_ptr<ShopProgressOffersLogic>& progressOffers() {
    static std::unique_ptr<ShopProgressOffersLogic> instance;
    return instance;
}

bool isValidType(int type) {
    if (type >= 0 && type < ShopSubscription::kNumTypes)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "SubscriptionType"
                            " enum value!!!",
                           "value '%d'", type);
    return false;
}

} // namespace

ShopSubscription* ShopSubscription::get() {
    return subscriptions().get();
}

uint32_t ShopSubscription::getActiveBuilders(int type) const {
    return isValidType(type) ? mActiveBuilders[static_cast<size_t>(type)] : 0;
}

void ShopSubscription::setActiveBuilders(int type, uint32_t builders) {
    if (isValidType(type))
        mActiveBuilders[static_cast<size_t>(type)] = builders;
}

ShopSubscription* ShopSubscription::testing::create() {
    subscriptions() = std::make_unique<ShopSubscription>();
    return subscriptions().get();
}

void ShopSubscription::testing::remove() {
    subscriptions().reset();
}

ShopProgressOffersLogic* ShopProgressOffersLogic::get() {
    return progressOffers().get();
}

ShopProgressOffersLogic* ShopProgressOffersLogic::testing::create() {
    progressOffers() = std::make_unique<ShopProgressOffersLogic>();
    return progressOffers().get();
}

void ShopProgressOffersLogic::testing::remove() {
    progressOffers().reset();
}

namespace {
std::array<int, static_cast<size_t>(ShopAccelerator::BonusType::Num)> gAcceleratorBonuses{};
} // namespace

int ShopAccelerator::getBonus(BonusType type) {
    if (static_cast<int>(type) < 0 || type >= BonusType::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "BonusType"
                                " enum value!!!",
                               "value '%d'", static_cast<int>(type));
        return 0;
    }
    return gAcceleratorBonuses[static_cast<size_t>(type)];
}

void ShopAccelerator::testing::setBonus(BonusType type, int percent) {
    if (static_cast<int>(type) >= 0 && type < BonusType::Num)
        gAcceleratorBonuses[static_cast<size_t>(type)] = percent;
}

void ShopAccelerator::testing::reset() {
    gAcceleratorBonuses.fill(0);
}

} // namespace shop::api
