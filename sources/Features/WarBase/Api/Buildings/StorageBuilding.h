// Buildings that hold a resource kind: the storage part (capacity by level)
// and the steel warehouse, which only stores. Main thread only; the war base
// owns them.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <cstdint>

namespace war_base::api {

class StorageBuilding : public Building {
public:
    virtual gameAPI::resource::Type getResourceType() const = 0;
    uint64_t getCapacity() const { return mCapacity; }
    // "capacity" of the level entry, raised by VIP ability 23 for every kind
    // but the steel warehouse.
    static uint64_t getCapacity(Type type, unsigned int level);

protected:
    void _onLevelChanged() override;

private:
    uint64_t mCapacity = 0;
};

class SteelWarehouseBuilding : public StorageBuilding {
public:
    Type getType() const override { return Type::SteelWarehouse; }
    gameAPI::resource::Type getResourceType() const override { return gameAPI::resource::Type::Steel; }
};

} // namespace war_base::api
