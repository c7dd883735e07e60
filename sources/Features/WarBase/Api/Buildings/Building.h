// One building of the war base: kind, id, level and place, its running
// construction or upgrade, the checks and prices of upgrading, finishing at
// once and building instantly, the level tables of remote configs 69 and 70,
// and the listeners views attach. Main thread only; the war base owns every
// building, listeners stay their owners'.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include "TolmarEngine/native/core/plist/elements.h"

#include <cstdint>
#include <vector>

namespace proto_vantor {
class Building;
enum BuildingType : int;
} // namespace proto_vantor

namespace war_base::api {

class WarBase;
class ProcessUpgrade;

class Building {
public:
    // The 11 kinds, headquarters first; Num is no kind.
    enum class Type : int {
        Headquarters = 0,
        SteelPlant = 1,
        SteelWarehouse = 2,
        Airport = 3,
        OilPump = 4,
        Arsenal = 5,
        ShootingRange = 6,
        Shop = 7,
        ScoutingHQ = 8,
        ResearchCenter = 9,
        MilitaryAcademy = 10,
        Num = 11,
    };

    // The answer of every check: a code, a value by code (the needed HQ
    // level for 4, stage x 65536 + mission for 7) and the cost for 2.
    struct ReturnInfo {
        enum class Code : int {
            Ok = 0,
            MaxLevel = 1,
            NotEnoughResources = 2,
            NoFreeBuilder = 3,
            LowHQLevel = 4,
            LimitReached = 5,
            WrongUpgradeState = 6,
            CampaignProgressRequired = 7,
            Unavailable = 8,
        };
        Code code = Code::Ok;
        uint32_t value = 0;
        gameAPI::Resources resources;
    };

    // Told of a building's changes, each with the building id first.
    class Listener {
    public:
        virtual void onGeneratedAmountChanged(unsigned int id, unsigned int amount) = 0;
        virtual void onProductionChanged(unsigned int id) = 0;
        virtual void onBuildingUpgraded(unsigned int id) = 0;
        virtual void onBuildingStateChanged(unsigned int id) = 0;
        virtual void onBuildingChanged(unsigned int id) = 0;
        virtual void onUpgradeSpedUp(unsigned int id, unsigned int seconds) = 0;

    protected:
        ~Listener() = default;
    };

    enum class SetLevelReason : int { Server = 0, Num = 1 };

    // The remote configs "war_base_buildings" and "war_base_buildings_limits".
    static constexpr int kBuildingsConfig = 69;
    static constexpr int kLimitsConfig = 70;

    Building();
    virtual ~Building();
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

    virtual Type getType() const = 0;
    // The level is above 0 or a process exists.
    virtual bool occupiesPlace() const;

    // Configuration; a kind outside 0..10 is reported and reads an empty key.
    static const char* getTypeName(Type type);
    // 11 after a report for a null, empty or unknown name.
    static Type typeFromString(const char* name);
    // The kind + 1; a kind above 10 is reported and gives 0.
    static proto_vantor::BuildingType toProto(Type type);
    // The wire value - 1; outside 1..11 reported, 11.
    static Type fromProto(unsigned int value);
    // The level entry, or the element at `path` inside it; a missing one is
    // reported as "elem.isValid()".
    static plist::Elem getLevelConfig(Type type, unsigned int level, const char* path = nullptr);
    static unsigned int getMaxLevel(Type type);
    static unsigned int getRequiredHQLevel(Type type, unsigned int level);
    // The headquarters entry's campaign need; false without one.
    static bool getRequiredCampaign(unsigned int level, unsigned int& stage, unsigned int& mission);
    // VIP-shortened seconds.
    static unsigned int getUpgradeDuration(Type type, unsigned int level);
    // VIP-discounted amounts, one entry per kind.
    static gameAPI::Resources getUpgradeCost(Type type, unsigned int level);
    // 900 seconds after a report when the config has none.
    static unsigned int getFreeUpgradeDuration();
    static unsigned int getLimitByHQLevel(Type type, unsigned int hqLevel);
    static unsigned int getPower(Type type, unsigned int level);

    unsigned int getId() const { return mId; }
    unsigned int getLevel() const { return mLevel; }
    unsigned int getPlace() const { return mPlace; }
    unsigned int getPreviousLevel() const { return mPreviousLevel; }
    bool isLevelSetByServer() const { return mIsLevelSetByServer; }
    bool isUpgrading() const { return mProcessUpgrade != nullptr; }
    unsigned int getUpgradeTimeLeft() const;
    // The running upgrade, null without one.
    const ProcessUpgrade* getUpgradeProcess() const { return mProcessUpgrade; }
    unsigned int getPower() const;
    gameAPI::Resources getNextLevelCost() const;
    unsigned int getNextLevelUpgradeDuration() const;
    gameAPI::Resources getInstantUpgradeCost() const;
    gameAPI::Resources getFinishNowPrice() const;
    bool isLockedByHQLevel(unsigned int* required) const;

    ReturnInfo canUpgrade() const;
    ReturnInfo canInstantUpgrade() const;
    ReturnInfo canFinishNow() const;
    bool isUpgradeAvailable() const { return canUpgrade().code == ReturnInfo::Code::Ok; }
    bool startUpgrade();
    bool instantUpgrade();
    void finishNow();
    void speedUpUpgrade(unsigned int seconds);

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // For the war base only.
    bool load(const proto_vantor::Building& message);
    bool build(unsigned int place, bool instantly);
    void setLevel(unsigned int level, SetLevelReason reason);
    void _notifyBuildingsCount() const;
    // For the upgrade process: drops it and raises the level.
    void _completeUpgrade();

protected:
    virtual bool _onLoad(const proto_vantor::Building&) { return true; }
    virtual void _onLevelChanged();
    virtual void _onLevelSet(SetLevelReason) {}
    virtual bool _startUpgradeProcess();

    template <class Call> void _notifyListeners(Call call) const {
        for (Listener* listener : mListeners)
            call(*listener);
    }

    WarBase* mWarBase;
    unsigned int mLevel = 0;

private:
    void _onUpgradeComplete();
    void _dropUpgradeProcess();

    unsigned int mId = 0;
    unsigned int mPlace = 0;
    std::vector<Listener*> mListeners;
    ProcessUpgrade* mProcessUpgrade = nullptr;
    bool mIsLevelSetByServer = false;
    unsigned int mPreviousLevel = 0;
};

class ShopBuilding : public Building {
public:
    Type getType() const override { return Type::Shop; }
};

class ScoutingHQBuilding : public Building {
public:
    Type getType() const override { return Type::ScoutingHQ; }
};

} // namespace war_base::api
