// A summon kind whose every way adds its items to one of the player's
// inventories (units, commanders): its name and price resources are fixed at
// construction, and each way's check is whether what it brings fits and a
// request can leave. Main thread only.
#pragma once

#include "sources/CommonApi/Summon/BaseSummonLogic.h"

#include <cstdint>

namespace gameAPI {

class InventorySummonLogic : public BaseSummonLogic {
public:
    enum class ResultCode : uint32_t {
        Ok = kCheckOk,
        NotEnoughResources = kCheckNotEnough,
        InventoryFull = 2,
        NoSpecialOffer = kCheckNoOffer,
        InvalidRequest = kCheckInvalid,
    };

    InventorySummonLogic(const char* name, resource::Type priceResource, resource::Type factionPriceResource)
        : mName(name), mPriceResource(priceResource), mFactionPriceResource(factionPriceResource) {}

    const char* getName() const override { return mName; }
    resource::Type getPriceResource() const override { return mPriceResource; }
    resource::Type getFactionPriceResource() const override { return mFactionPriceResource; }

protected:
    // Whether `count` more items fit in the kind's inventory.
    virtual bool _hasRoom(uint32_t count) const = 0;
    // InventoryFull without room for `count`, InvalidRequest while no request
    // can be posted (so nothing is spent for a summon that never leaves).
    uint32_t _checkRoom(uint32_t count) const;

    uint32_t _checkSummon(bool byPriceResource, PackSize pack) override;
    uint32_t _checkFactionSummon(PackSize pack) override;
    uint32_t _checkFreeSummon(uint32_t count) override;
    uint32_t _checkSummonByPoints() override;
    uint32_t _checkSpecialOfferSummon() override;

private:
    const char* mName;
    resource::Type mPriceResource;
    resource::Type mFactionPriceResource;
};

} // namespace gameAPI
