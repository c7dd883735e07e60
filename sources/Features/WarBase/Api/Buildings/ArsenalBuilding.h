// The arsenal: equipment orders that finish one after another on the
// server's clock, the refill after a collection, the tier chances of its
// levels and the shared handler of the server's collection answer. Main
// thread only; the war base owns the arsenal, the arsenal its production.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace proto_vantor {
class Building;
class CollectEquipmentFromArsenalResponse;
} // namespace proto_vantor

namespace war_base::api {

class ProcessEquipProduction;

class ArsenalBuilding : public Building {
public:
    using EquipmentCallback = std::function<void(const std::vector<gameAPI::Equip::Info>&)>;

    ArsenalBuilding();
    ~ArsenalBuilding() override;

    Type getType() const override { return Type::Arsenal; }

    // Code 5 when the orders would exceed the max amount, else Ok.
    ReturnInfo canStartProduction(unsigned int count) const;
    gameAPI::Resources getProductionCost(unsigned int) const { return {}; }
    // False, telling no listener, when the orders are refused.
    bool startProduction(unsigned int count);
    // Not supported: false after the report "Unused".
    bool cancelProduction();
    void collectProduction();
    bool hasOrders() const { return getOrdersCount() > 0; }
    unsigned int getOrdersCount() const;
    unsigned int getProductedCount() const;
    void getCurrentOrder(int64_t& finishTime, int64_t& duration) const;
    void getLastOrder(int64_t& finishTime, int64_t& duration) const;
    unsigned int getMaxAmount() const { return mMaxAmount; }
    const ProcessEquipProduction* getProduction() const { return mProcessProduction; }

    // 10 when the level has no "max_amount".
    static unsigned int getMaxAmount(unsigned int level);
    static unsigned int getProductionDuration(unsigned int level);
    // Hundredths of a percent.
    static unsigned int getTierDropChance(unsigned int level, gameAPI::Equip::Tier tier);

    // Puts the answer's readable equipment into the inventory and hands
    // their descriptions to `callback`.
    static void handleCollectResponse(const proto_vantor::CollectEquipmentFromArsenalResponse& response,
                                      const EquipmentCallback& callback);

    // For the production process.
    void _notifyProductionChanged() const;
    void _notifyProducted(unsigned int count) const;

protected:
    bool _onLoad(const proto_vantor::Building& message) override;
    void _onLevelSet(SetLevelReason reason) override;

private:
    ProcessEquipProduction* mProcessProduction;
    unsigned int mMaxAmount = 10;
};

} // namespace war_base::api
