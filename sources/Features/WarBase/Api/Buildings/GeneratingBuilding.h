// Buildings that produce a resource kind over time into their own store until
// collected, and the six kinds that do: headquarters, steel plant, airport,
// oil pump, shooting range and military academy (with its commander limits).
// Main thread only; the war base owns them.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Features/WarBase/Api/Buildings/StorageBuilding.h"

#include <cstdint>

namespace war_base::api {

class ProcessGenerate;

class GeneratingBuilding : public StorageBuilding, public event::SmartListener {
public:
    GeneratingBuilding();
    ~GeneratingBuilding() override;

    // "rph" of the level entry with the VIP and accelerator bonuses asked
    // for, saturated at the largest value.
    static unsigned int getProductionPerHour(Type type, unsigned int level, bool withVip,
                                             bool withAccelerator);
    unsigned int getResourcesPerHour() const { return mResourcesPerHour; }
    unsigned int getGeneratedAmount() const;
    // What was credited to the player; 0 when nothing was there or the
    // storage is full.
    uint64_t collect();
    const ProcessGenerate* getGenerateProcess() const { return mProcessGenerate; }
    // For the generation process: tells the listeners the whole amount.
    void _notifyGenerated(unsigned int id, unsigned int amount) const {
        _notifyListeners(
            [&](Building::Listener& listener) { listener.onGeneratedAmountChanged(id, amount); });
    }

    void onEvent(unsigned short id, void* param) override;

protected:
    bool _onLoad(const proto_vantor::Building& message) override;
    void _onLevelChanged() override;
    bool _startUpgradeProcess() override;

private:
    ProcessGenerate* mProcessGenerate = nullptr;
    unsigned int mResourcesPerHour = 0;
};

class Headquarters : public GeneratingBuilding {
public:
    Type getType() const override { return Type::Headquarters; }
    gameAPI::resource::Type getResourceType() const override { return gameAPI::resource::Type::PlayerExp; }
    bool occupiesPlace() const override { return false; }
};

class SteelPlantBuilding : public GeneratingBuilding {
public:
    Type getType() const override { return Type::SteelPlant; }
    gameAPI::resource::Type getResourceType() const override { return gameAPI::resource::Type::Steel; }
};

class AirportBuilding : public GeneratingBuilding {
public:
    Type getType() const override { return Type::Airport; }
    gameAPI::resource::Type getResourceType() const override { return gameAPI::resource::Type::Money; }
};

class OilPumpBuilding : public GeneratingBuilding {
public:
    Type getType() const override { return Type::OilPump; }
    gameAPI::resource::Type getResourceType() const override { return gameAPI::resource::Type::Oil; }
};

class ShootingRangeBuilding : public GeneratingBuilding {
public:
    Type getType() const override { return Type::ShootingRange; }
    gameAPI::resource::Type getResourceType() const override { return gameAPI::resource::Type::UnitExp; }
};

class MilitaryAcademyBuilding : public GeneratingBuilding {
public:
    Type getType() const override { return Type::MilitaryAcademy; }
    gameAPI::resource::Type getResourceType() const override { return gameAPI::resource::Type::CommanderExp; }

    // "commander_max_tier" ("common" when absent) and "commander_max_level".
    static gameAPI::Commander::Tier getCommanderMaxTier(unsigned int level);
    static unsigned int getCommanderMaxLevel(unsigned int level);
    // The first level whose limit reaches the argument; 0 when none does.
    static unsigned int getRequiredLevelForCommanderTier(gameAPI::Commander::Tier tier);
    static unsigned int getRequiredLevelForCommanderLevel(unsigned int level);

protected:
    void _onLevelChanged() override;
};

} // namespace war_base::api
