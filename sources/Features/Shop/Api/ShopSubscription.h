// The least of the shop's store subscriptions that the war base asks: the
// builders each active subscription type grants. Main thread only; the
// testing maker keeps the logic.
#pragma once

#include <array>
#include <cstdint>

namespace proto_vantor {
class OwnerEnterResponse;
}

namespace shop::api {

class ShopSubscription {
public:
    static constexpr int kNumTypes = 5;

    // The logic a test made, else the Shop feature's member; null without
    // either.
    static ShopSubscription* get();

    // Takes the owner state; this least logic keeps nothing of it.
    bool load(const proto_vantor::OwnerEnterResponse&) { return true; }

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
