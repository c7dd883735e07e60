// The gold packs of the premium shop: store products from the remote config
// "shop_gold" that give gold and VIP points, with the server's bonus on a
// pack's next purchase. Main thread only; the Shop feature owns it, get()
// answers null without the Shop.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace proto_vantor {
class OwnerEnterResponse;
}

namespace shop::api {

class ShopGoldPacks : public gameAPI::Purchasable {
public:
    // Remote config "shop_gold".
    static constexpr int kConfig = 49;
    // The purchase kind of a gold pack.
    static constexpr int kPurchaseKind = 2;

    struct Pack {
        String itemId;
        int gold = 0;
        // What the next purchase gives.
        uint32_t goldWithBonus = 0;
        int visualIndex = 0;
        int vipPoints = 0;
        bool isHidden = false;
    };
    using Callback = std::function<void(bool, const gameAPI::Reward&)>;

    // The Shop feature's member; null without the Shop.
    static ShopGoldPacks* get();

    // Appends the config's packs with the owner's bonuses; an entry without
    // product id or repeating one is reported and left out.
    bool load(const proto_vantor::OwnerEnterResponse& response);

    // Each reports an index outside the packs and answers 0, false or empty.
    int getPacksCount() const { return static_cast<int>(mPacks.size()); }
    int getGold(int index) const;
    int getVipPoints(int index) const;
    uint32_t getGoldWithBonus(int index) const;
    int getVisualIndex(int index) const;
    bool isHidden(int index) const;
    const String& getItemId(int index) const;
    String getPriceText(int index) const;
    // -1 when no pack sells it; an empty id is reported.
    int findPackIndex(const String& item) const;

    PurchaseError checkPurchase(int index);
    // Starts the store purchase; the callback gets (true, the granted reward)
    // or (false, an empty one). False, with nothing started and the callback
    // dropped, while a purchase runs or when the store refused to start.
    bool buy(int index, Callback callback);

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

private:
    const Pack* _findPack(int index) const;

    std::vector<Pack> mPacks;
    // The product of the purchase under way; empty when none.
    String mPurchasingItem;
    Callback mCallback;
};

} // namespace shop::api
