// The five soft-currency shops: each one's server-chosen slots sold for one
// resource, its paid refreshes, its locked slots from the remote configs and
// the timer that fetches the shops again at their update time. Main thread
// only; the Shop feature owns it, get() answers null without the Shop.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/protocol.h"

#include <array>
#include <cstdint>
#include <vector>

namespace proto_vantor {
class Shop;
class Shops;
enum ShopType : int;
} // namespace proto_vantor

namespace shop::api {

class ShopBySoft : public event::SmartListener {
public:
    enum class ShopType : int {
        Main = 0,
        Fabric = 1,
        Operations = 2,
        Arena = 3,
        FactionCampaign = 4,
        Num = 5
    };
    enum class CanBuyReturnCode : int {
        Ok = 0,
        UnitsInventoryFull = 1,
        CommandersInventoryFull = 2,
        NotEnoughResources = 3,
        LowLevel = 4,
        NotEnoughCount = 5,
        SoldOut = 6,
    };
    // What an invalid shop type opens from: a level no building reaches.
    static constexpr uint32_t kNeverOpen = 99;
    // The war base's "shop" building, whose level changes refetch the shops.
    static constexpr uint32_t kShopBuildingType = 7;

    struct Slot {
        // One item's price: one entry.
        gameAPI::Resources price;
        // Collected once sold out.
        gameAPI::Reward reward;
        uint32_t discount = 0;
        // The server's slot number, named in the purchase action.
        uint32_t index = 0;
        int32_t availableCount = 0;
    };
    struct LockedSlot {
        gameAPI::Reward reward;
        int shopLevel = 0;
    };

    // The logic a test made, else the Shop feature's member; null without
    // either.
    static ShopBySoft* get();
    // The protocol's value (type + 1); 0 after a report for an invalid type.
    static proto_vantor::ShopType shopTypeToProto(ShopType type);

    // Reads the locked slots from the remote configs and listens to 171.
    ShopBySoft();
    ~ShopBySoft() override;

    // Each shop in order; a shop type outside the protocol's 1..5 is
    // reported and skipped.
    bool load(const proto_vantor::Shops& shops);
    bool load(const proto_vantor::Shop& shop);

    // Every read reports an invalid type or index and answers the fallback
    // of its kind: 0, an empty list or the shared empty reward.
    int getSlotsCount(ShopType type) const;
    // The price of `amount` (1..9999) items, the accelerator's discount
    // rounded up per item.
    gameAPI::Resources getSlotPrice(ShopType type, int index, int amount) const;
    const gameAPI::Reward& getSlotReward(ShopType type, int index) const;
    uint32_t getSlotDiscount(ShopType type, int index) const;
    int32_t getSlotAvailableCount(ShopType type, int index) const;
    // As many as the player can pay for and the slot has left; 0 for a free
    // slot.
    int getMaxAmountToBuy(ShopType type, int index) const;
    uint32_t getUpdateTime(ShopType type) const;
    // The next refresh's gold; empty when the shop lists no refresh costs.
    gameAPI::Resources getRefreshPrice(ShopType type) const;
    // kNeverOpen for an invalid type.
    uint32_t getOpenFromLevel(ShopType type) const;
    void setOpenLevel(ShopType type, uint32_t level);
    int getLockedSlotsCount(ShopType type) const;
    const gameAPI::Reward& getLockedSlotReward(ShopType type, int index) const;
    int getLockedSlotShopLevel(ShopType type, int index) const;

    CanBuyReturnCode canBuySlot(ShopType type, int index, int amount) const;
    // Pays, collects the reward `amount` times and records the purchase; the
    // server is not waited for. False after a report when it cannot be bought.
    bool buySlot(ShopType type, int index, int amount);
    bool canRefreshShop(ShopType type) const;
    // Pays the refresh and asks the server for new slots, which replace the
    // shop's and send 187 when they come.
    bool refreshShop(ShopType type);

    struct testing {
        // Makes the logic (reset) or removes it.
        static ShopBySoft* create();
        static void remove();
        // The running get-shops request's id; 0 when none runs.
        static uint32_t getShopsRequest(const ShopBySoft& shops) { return shops.mGetShopsHandle.id(); }
    };

private:
    struct ShopData {
        std::vector<Slot> slots;
        std::vector<LockedSlot> lockedSlots;
        uint32_t updateAt = 0;
        uint32_t refreshersCount = 0;
        std::vector<uint32_t> refreshersCosts;
        uint32_t openFromLevel = 0;
        Timer::Owner timer;
        bool isRetryScheduled = false;
    };

    void _getShops(bool withIndicator);
    void _readLockedSlots();
    void _startUpdateTimer(ShopData& shop);
    const Slot* _findSlot(ShopType type, int index) const;
    const LockedSlot* _findLockedSlot(ShopType type, int index) const;
    bool _isOpen(const ShopData& shop) const;

    std::array<ShopData, static_cast<size_t>(ShopType::Num)> mShops;
    gameAPI::protocol::Handle mGetShopsHandle;
    gameAPI::protocol::Handle mRefreshHandles[static_cast<size_t>(ShopType::Num)];
};

} // namespace shop::api
