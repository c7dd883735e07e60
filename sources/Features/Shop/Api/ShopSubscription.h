// The least of the shop's store subscriptions: the builders each active
// subscription type grants, which types are offered and active, their store
// prices, and the announcement (engine event 297) when one becomes active.
// Main thread only; the testing maker keeps the logic.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace proto_vantor {
class OwnerEnterResponse;
}

namespace shop::api {

class ShopSubscription {
public:
    static constexpr int kNumTypes = 5;

    // One subscription type as the store offers it.
    struct Info {
        bool isAvailable = false;
        bool isActive = false;
        float price = 0.0f;
        std::string priceText;
    };

    // The logic a test made, else the Shop feature's member; null without
    // either.
    static ShopSubscription* get();

    // Takes the owner state; this least logic keeps nothing of it.
    bool load(const proto_vantor::OwnerEnterResponse&) { return true; }

    // The builder items of a type's reward while it is active, else 0; a
    // type outside 0..4 is reported and gives 0.
    uint32_t getActiveBuilders(int type) const;
    void setActiveBuilders(int type, uint32_t builders);

    // Whether the subscriptions may be offered: they are unlocked and every
    // offered type has its store price.
    bool canShowOffer() const;
    void setOfferUnlocked(bool unlocked) { mOfferUnlocked = unlocked; }
    // A type outside 0..4 is reported and reads as not offered, price 0.
    bool isAvailable(int type) const;
    bool isActive(int type) const;
    float getPrice(int type) const;
    std::string getPriceText(int type) const;
    // Offers a type at a store price (an empty text: no price yet).
    void setOffer(int type, float price, const std::string& priceText);
    // Marks a type active; becoming active sends event 297.
    void setActive(int type, bool active);

    struct testing {
        // Makes the logic (reset) or removes it.
        static ShopSubscription* create();
        static void remove();
    };

    std::array<Info, kNumTypes> mSubscriptionInfos{};

private:
    std::array<uint32_t, kNumTypes> mActiveBuilders{};
    bool mOfferUnlocked = false;
};

} // namespace shop::api
