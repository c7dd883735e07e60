// The activity events' shop: the three general passes (plain or with extra
// levels) bought through the store, and packs of levels bought with gold or
// through the store. Main thread only; the owning event owns its shop, which
// keeps the caller's callback until the store purchase under way ends.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Resources/Resources.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace proto_vantor::activity_event {
class ActivityEvent;
} // namespace proto_vantor::activity_event

namespace activity_event::api {

class ActivityEvent;

class ActivityEventShop : public gameAPI::Purchasable {
public:
    // The free track and the three general passes; None where a level is
    // returned and nothing fits.
    enum class GeneralPassLevel : uint32_t {
        Free = 0,
        General1 = 1,
        General2 = 2,
        General3 = 3,
        None = 4,
    };
    static constexpr size_t kNumLevels = 4;
    // The purchase kinds of a pass and of a pack of levels.
    static constexpr int kPassPurchaseKind = 11;
    static constexpr int kItemPurchaseKind = 12;

    // One pack of levels.
    struct Item {
        gameAPI::ResourceInfo price;
        uint32_t checkpoints = 0;
        String productKey;
    };

    using FinishCallback = std::function<void(bool)>;

    explicit ActivityEventShop(ActivityEvent* owner) : mActivityEvent(owner) {}
    ~ActivityEventShop() override;

    void load(const proto_vantor::activity_event::ActivityEvent& message);

    const std::vector<Item>& getItems() const { return mItems; }
    bool isBuyLevelsByIap() const { return mBuyLevelsByIap; }
    PurchaseError getItemPurchaseError(uint32_t index);
    // The callback gets the outcome; at once for gold, after the store's
    // answer otherwise.
    void buyItem(uint32_t index, FinishCallback finishCallback);

    bool hasGeneralPass(GeneralPassLevel level) const;
    bool hasAnyGeneralPass() const;
    uint32_t getGeneralPassesCount() const;
    GeneralPassLevel getCheapestGeneralPass() const;
    String getGeneralPassItemId(GeneralPassLevel level, bool withLevels) const;
    PurchaseError checkGeneralPassPurchase(GeneralPassLevel level);
    void buyGeneralPass(GeneralPassLevel level, bool withLevels, FinishCallback finishCallback);
    String getGeneralPassPriceText(GeneralPassLevel level, bool withLevels) const;

    static String getOldPriceText(const String& itemId);
    static int getGoldGeneralPassLevels(gameAPI::Feature::Type type);
    static uint32_t getVipPoints(gameAPI::Feature::Type type, const String& itemId);

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

private:
    bool _isOwnerActive() const;
    GeneralPassLevel _findGeneralPass(const String& itemId, bool& withLevels) const;
    int _findItem(const String& itemId) const;
    void _applyItemPurchase(uint32_t index, bool byStore);
    void _applyGeneralPassPurchase(GeneralPassLevel level, bool withLevels);
    void _grantVipPoints(const String& itemId);

    ActivityEvent* mActivityEvent;
    std::array<bool, kNumLevels> mHasGeneralPass{};
    // [level][0] the plain pass, [level][1] the pass with levels.
    std::array<std::array<String, 2>, kNumLevels> mGeneralPassItemIds;
    bool mBuyLevelsByIap = false;
    std::vector<Item> mItems;
    FinishCallback mFinishCallback;
};

} // namespace activity_event::api
