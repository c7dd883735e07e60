// Frame update queues: everything that changes over time lives in a numbered
// queue of a VaryManager and is advanced by the queue's step rule once per frame.
// Main thread in practice; every operation takes the manager's recursive lock.
// Queued objects stay owned by their creators (see Vary::onRemoveFromVary).
#pragma once

#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <vector>

class VaryManager;

// The base of every object that lives in a frame queue.
class Vary {
public:
    Vary() = default;
    // A copy is a new object: it is in no queue.
    Vary(const Vary&) : Vary() {}
    Vary& operator=(const Vary&) { return *this; }
    // Leaves its queue without onRemoveFromVary.
    virtual ~Vary();

    // Advances by `step` seconds; false asks to leave the queue.
    virtual bool update(float step) = 0;
    // Called once the object has left its queue by returning false or because
    // the queue was cleared or removed; the object may delete itself here.
    virtual void onRemoveFromVary() {}

    int _getQueue() const { return mQueue; }

protected:
    VaryManager* mVaryManager = nullptr;

private:
    friend class VaryManager;
    int mQueue = -1;
};

class VaryManager {
public:
    static constexpr int kNumQueues = 32;
    static constexpr int kMaxHandlers = 32;

    struct QueueDesc {
        int capacity;
        float minStep;
        float maxStep;
        String name;
    };

    using HandlerFunction = void (*)(float step);

    // Wraps a plain per-frame function as a queue object.
    class VaryHandler : public Vary {
    public:
        VaryHandler(HandlerFunction function, VaryManager* owner) : mFunction(function), mOwner(owner) {}
        bool update(float step) override;
        void onRemoveFromVary() override;
        HandlerFunction function() const { return mFunction; }

    private:
        HandlerFunction mFunction;
        VaryManager* mOwner;
    };

    VaryManager();
    ~VaryManager();
    VaryManager(const VaryManager&) = delete;
    VaryManager& operator=(const VaryManager&) = delete;

    static VaryManager* getDefaultManager();

    bool createQueue(int id, const QueueDesc& desc);
    void removeQueue(int id);
    void clearQueue(int id);
    bool hasQueue(int id) const;
    unsigned getNumObjects(int id) const;
    unsigned getCapacity(int id) const;
    void setQueuePaused(int id, bool paused);
    // False for a missing queue.
    bool isQueuePaused(int id) const;
    void setQueueSpeed(int id, float speed);
    float getQueueSpeed(int id) const;

    // True without change when `v` is already in some queue.
    bool add(Vary* v, int id);
    // Takes `v` out of its queue without onRemoveFromVary.
    void remove(Vary* v);
    bool addHandler(HandlerFunction function, int id);
    void removeHandler(HandlerFunction function);
    bool hasHandler(HandlerFunction function) const;

    void update(float dt);

private:
    struct Queue;

    Queue* queueAt(int id) const;
    void removeAt(Queue& q, int position);
    bool _removeVaryHandler(VaryHandler* handler);
    void freeRetiredQueues();

    Queue* mQueues[kNumQueues] = {};
    CriticalSection mLock;
    SimpleArray<VaryHandler*, kMaxHandlers> mHandlers;
    // Queues removed during their own update, freed once the pass is over.
    std::vector<Queue*> mRetired;
};

// The same operations on the default manager, which init creates and shutdown destroys.
namespace vary {
void init();
void shutdown();
bool createQueue(int id, const VaryManager::QueueDesc& desc);
void removeQueue(int id);
void clearQueue(int id);
bool hasQueue(int id);
unsigned getNumObjects(int id);
unsigned getCapacity(int id);
void setQueuePaused(int id, bool paused);
bool isQueuePaused(int id);
void setQueueSpeed(int id, float speed);
float getQueueSpeed(int id);
bool add(Vary* v, int id);
void remove(Vary* v);
bool addHandler(VaryManager::HandlerFunction function, int id);
void removeHandler(VaryManager::HandlerFunction function);
bool hasHandler(VaryManager::HandlerFunction function);
void update(float dt);
} // namespace vary
