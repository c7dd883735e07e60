// The VIP safe boxes' kinds and their protocol numbers, and a box's offer
// (discount, price text, end by the server's clock) and opened mark. Main thread for the
// offer; plain values.
#pragma once

#include <cstdint>
#include <string>

namespace proto_vantor::rewards {
enum VipSafeTypes : int;
} // namespace proto_vantor::rewards

namespace rewards_logic::api {

class SafeBox {
public:
    // The quest list or the idle quests a safe rewards.
    enum class Type : int {
        DailyQuests = 0,
        WeeklyQuests = 1,
        CampaignQuests = 2,
        IdleQuests = 3,
        Num = 4,
    };

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::rewards::VipSafeTypes typeToProto(Type type);

    // The current offer: a discount in percent (0: none), the discounted
    // price as shown, and its end in server seconds.
    void setOffer(uint32_t discount, std::string priceText, int64_t endsAt);
    bool isDiscounted() const { return mDiscount != 0; }
    uint32_t getDiscount() const { return mDiscount; }
    const std::string& getPriceText() const { return mPriceText; }
    // Seconds from `now` (server seconds) until the offer ends, 0 once it has.
    uint32_t getSecondsLeft(int64_t now) const;
    // Set once the player opened the safe.
    bool isOpened() const { return mOpened; }
    void setOpened(bool opened) { mOpened = opened; }

private:
    uint32_t mDiscount = 0;
    std::string mPriceText;
    int64_t mEndsAt = 0;
    bool mOpened = false;
};

} // namespace rewards_logic::api
