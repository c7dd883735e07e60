// Timed jobs of a building on the server's clock, stepped once a second in
// frame queue 16: the upgrade (or first construction), the resource
// generation of a generating building and the equipment orders of an
// arsenal. Main thread only; the owning building deletes its processes.
#pragma once

#include "TolmarEngine/native/core/Vary.h"

#include <cstdint>
#include <vector>

namespace proto_vantor {
class Building;
class BuildingProcess;
} // namespace proto_vantor

namespace war_base::api {

class Building;

class Process : public Vary {
public:
    // "VARY_GAME_API_QUEUE", 128 items.
    static constexpr int kQueue = 16;

    // Whether queue 16 has room for `count` more processes.
    static bool hasRoom(unsigned int count = 1);

    explicit Process(Building* owner);
    ~Process() override;

    bool update(float step) override;
    Building* getOwner() const { return mOwner; }
    virtual bool load(const proto_vantor::Building& message) = 0;
    virtual bool isInfinite() const { return false; }
    virtual unsigned int getTimeLeft() const;
    unsigned int getDuration() const { return isInfinite() ? 0 : mDuration; }
    // 0..100; the time left counts at most the whole duration.
    unsigned int getProgress() const;
    int64_t getFinishTime() const { return mFinishTime; }
    void start(int64_t finishTime, unsigned int duration);
    void speedUp(unsigned int seconds);

protected:
    virtual void _onTick() = 0;
    // May delete the process.
    virtual void _onFinished() = 0;
    bool _loadProcess(const proto_vantor::BuildingProcess* message);

private:
    Building* mOwner;
    int64_t mFinishTime = 0;
    unsigned int mDuration = 1;
};

class ProcessUpgrade : public Process {
public:
    using Process::Process;

    bool load(const proto_vantor::Building& message) override;
    void startUpgrade();
    void finishNow();

protected:
    void _onTick() override {}
    void _onFinished() override;
};

class ProcessGenerate : public Process {
public:
    using Process::Process;

    bool load(const proto_vantor::Building& message) override;
    bool isInfinite() const override { return true; }
    // Takes production and capacity from the owner.
    void refresh();
    void generate();
    void collect(unsigned int count);
    double getGeneratedResources() const { return mGeneratedResources; }
    uint32_t getLastMineTime() const { return mLastMineTime; }

protected:
    void _onTick() override;
    void _onFinished() override {}

private:
    uint32_t mLastMineTime = 0;
    double mGeneratedResources = 0;
    uint64_t mResourcePerHour = 0;
    uint64_t mCapacity = 0;
};

class ProcessEquipProduction : public Process {
public:
    struct Order {
        int64_t finishTime = 0;
        unsigned int duration = 0;
    };

    using Process::Process;

    bool update(float step) override;
    bool load(const proto_vantor::Building& message) override;
    unsigned int getTimeLeft() const override;
    bool addOrders(unsigned int equipsCount);
    bool collectProductedEquips();
    void finishAllOrders();
    unsigned int getOrdersCount() const { return static_cast<unsigned int>(mOrders.size()); }
    // {0, 0} without orders.
    Order getFirstOrder() const { return mOrders.empty() ? Order{} : mOrders.front(); }
    Order getLastOrder() const { return mOrders.empty() ? Order{} : mOrders.back(); }
    unsigned int getProductedCount() const { return mNumProductedEquips; }

protected:
    void _onTick() override;
    void _onFinished() override;

private:
    unsigned int mNumProductedEquips = 0;
    std::vector<Order> mOrders;
};

} // namespace war_base::api
