// The least of the shop's store subscriptions that the war base asks: the
// builders each active subscription type grants. Main thread only; the
// testing maker keeps the logic.
#pragma once

#include <array>
#include <cstdint>

namespace shop::api {

class ShopSubscription {
public:
    static constexpr int kNumTypes = 5;

    // The shop's subscription logic; null without the shop.
    static ShopSubscription* get();

    // The builder items of a type's reward while it is active, else 0; a
    // type outside 0..4 is reported and gives 0.
    uint32_t getActiveBuilders(int type) const;
    void setActiveBuilders(int type, uint32_t builders);

    struct testing {
        // Makes the logic (reset) or removes it.
        static ShopSubscription* create();
        static void remove();
    };

private:
    std::array<uint32_t, kNumTypes> mActiveBuilders{};
};

} // namespace shop::api
