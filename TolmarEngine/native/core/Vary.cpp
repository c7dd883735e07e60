#include "TolmarEngine/native/core/Vary.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>

namespace {
// Below this the remaining repeat of a frame counts as used up.
constexpr float kRepeatEpsilon = 0.001f;

VaryManager* gDefaultManager = nullptr;
} // namespace

struct VaryManager::Queue {
    int capacity = 0;
    float minStep = 0.0f;
    float maxStep = 0.0f;
    String name;
    Vary** objects = nullptr;
    int numObjects = 0;
    bool paused = false;
    float speed = 1.0f;
    float accumulated = 0.0f;
    int updateIndex = -1;
    bool inUpdate = false;
    // What is left of this frame's speed; one unit per pass.
    float repeatLeft = 0.0f;
    // The object being updated when the queue was cleared under it: it has
    // already been told it left, so its `false` must not tell it again.
    Vary* clearedInUpdate = nullptr;
};

Vary::~Vary() {
    if (mQueue < 0)
        return;
    if (!TOLMAR_SOFT_ASSERT(mVaryManager))
        return;
    mVaryManager->remove(this);
}

bool VaryManager::VaryHandler::update(float step) {
    mFunction(step);
    return true;
}

void VaryManager::VaryHandler::onRemoveFromVary() {
    mOwner->_removeVaryHandler(this);
    delete this;
}

VaryManager::VaryManager() : mLock(createCriticalSection()) {}

VaryManager::~VaryManager() {
    for (int id = 0; id < kNumQueues; ++id)
        removeQueue(id);
    freeRetiredQueues();
    mHandlers.clear();
    destroyCriticalSection(mLock);
}

VaryManager* VaryManager::getDefaultManager() {
    TOLMAR_ASSERT(gDefaultManager);
    return gDefaultManager;
}

VaryManager::Queue* VaryManager::queueAt(int id) const {
    return id >= 0 && id < kNumQueues ? mQueues[id] : nullptr;
}

bool VaryManager::createQueue(int queue, const QueueDesc& desc) {
    CriticalSectionLock lock(mLock);
    if (!TOLMAR_SOFT_ASSERT(!hasQueue(queue)))
        return false;
    if (queue < 0 || queue >= kNumQueues || desc.capacity <= 0)
        return false;
    auto** objects = static_cast<Vary**>(tolmar_malloc(static_cast<unsigned>(desc.capacity * sizeof(Vary*))));
    if (!objects)
        return false;
    auto* q = new Queue;
    q->capacity = desc.capacity;
    q->minStep = desc.minStep;
    q->maxStep = desc.maxStep;
    q->name = desc.name;
    q->objects = objects;
    mQueues[queue] = q;
    return true;
}

void VaryManager::removeQueue(int queue) {
    CriticalSectionLock lock(mLock);
    auto& gQueues = mQueues;
    Queue* q = queueAt(queue);
    if (!q)
        return;
    TOLMAR_SOFT_ASSERT(!gQueues[queue]->inUpdate);
    clearQueue(queue);
    mQueues[queue] = nullptr;
    if (q->inUpdate) {
        // The running pass still walks this queue; it is freed when the pass is over.
        mRetired.push_back(q);
        return;
    }
    tolmar_free(q->objects);
    delete q;
}

void VaryManager::freeRetiredQueues() {
    for (Queue* q : mRetired) {
        tolmar_free(q->objects);
        delete q;
    }
    mRetired.clear();
}

void VaryManager::clearQueue(int id) {
    CriticalSectionLock lock(mLock);
    Queue* q = queueAt(id);
    if (!q)
        return;
    if (q->inUpdate && q->updateIndex >= 0 && q->updateIndex < q->numObjects)
        q->clearedInUpdate = q->objects[q->updateIndex];
    // Taken out first, so objects that delete themselves find nothing to remove.
    std::vector<Vary*> removed(q->objects, q->objects + q->numObjects);
    q->numObjects = 0;
    for (Vary* v : removed) {
        v->mQueue = -1;
        v->mVaryManager = this;
    }
    for (Vary* v : removed)
        v->onRemoveFromVary();
}

bool VaryManager::hasQueue(int id) const {
    return queueAt(id) != nullptr;
}

unsigned VaryManager::getNumObjects(int id) const {
    CriticalSectionLock lock(mLock);
    const Queue* q = queueAt(id);
    return q ? static_cast<unsigned>(q->numObjects) : 0;
}

unsigned VaryManager::getCapacity(int id) const {
    CriticalSectionLock lock(mLock);
    const Queue* q = queueAt(id);
    return q ? static_cast<unsigned>(q->capacity) : 0;
}

void VaryManager::setQueuePaused(int id, bool paused) {
    CriticalSectionLock lock(mLock);
    if (Queue* q = queueAt(id))
        q->paused = paused;
}

bool VaryManager::isQueuePaused(int id) const {
    CriticalSectionLock lock(mLock);
    const Queue* q = queueAt(id);
    return q && q->paused;
}

void VaryManager::setQueueSpeed(int id, float speed) {
    CriticalSectionLock lock(mLock);
    if (Queue* q = queueAt(id))
        q->speed = speed;
}

float VaryManager::getQueueSpeed(int id) const {
    CriticalSectionLock lock(mLock);
    const Queue* q = queueAt(id);
    return q ? q->speed : 0.0f;
}

bool VaryManager::add(Vary* v, int id) {
    CriticalSectionLock lock(mLock);
    Queue* q = queueAt(id);
    if (!v || !q || q->numObjects == q->capacity)
        return false;
    if (v->mQueue >= 0)
        return true;
    q->objects[q->numObjects++] = v;
    v->mQueue = id;
    v->mVaryManager = this;
    return true;
}

void VaryManager::removeAt(Queue& q, int position) {
    Vary* v = q.objects[position];
    std::copy(q.objects + position + 1, q.objects + q.numObjects, q.objects + position);
    --q.numObjects;
    if (q.updateIndex >= position)
        --q.updateIndex;
    v->mQueue = -1;
}

void VaryManager::remove(Vary* v) {
    CriticalSectionLock lock(mLock);
    if (v->_getQueue() < 0)
        return;
    auto& gQueues = mQueues;
    TOLMAR_ASSERT(v->_getQueue() < kNumQueues && gQueues[v->_getQueue()] != NULL &&
                  gQueues[v->_getQueue()]->numObjects > 0);
    Queue& q = *gQueues[v->_getQueue()];
    Vary** it = std::find(q.objects, q.objects + q.numObjects, v);
    TOLMAR_ASSERT(it != q.objects + q.numObjects);
    removeAt(q, static_cast<int>(it - q.objects));
}

bool VaryManager::addHandler(HandlerFunction function, int id) {
    CriticalSectionLock lock(mLock);
    if (!function) {
        TOLMAR_SOFT_ASSERT(!"Invalid handler!");
        return false;
    }
    for (VaryHandler* handler : mHandlers) {
        if (handler->function() == function) {
            TOLMAR_SOFT_ASSERT(!"Attempt to add duplicate handler to vary queue!");
            return true;
        }
    }
    if (!mHandlers.canAdd())
        return false;
    auto* handler = new VaryHandler(function, this);
    mHandlers.add(handler);
    if (!add(handler, id)) {
        mHandlers.popBack();
        delete handler;
        return false;
    }
    return true;
}

void VaryManager::removeHandler(HandlerFunction function) {
    CriticalSectionLock lock(mLock);
    auto it = std::find_if(mHandlers.begin(), mHandlers.end(),
                           [function](VaryHandler* handler) { return handler->function() == function; });
    VaryHandler* handler = it == mHandlers.end() ? nullptr : *it;
    if (handler)
        remove(handler);
    if (_removeVaryHandler(handler))
        delete handler;
}

bool VaryManager::hasHandler(HandlerFunction function) const {
    CriticalSectionLock lock(mLock);
    return std::any_of(mHandlers.begin(), mHandlers.end(),
                       [function](const VaryHandler* handler) { return handler->function() == function; });
}

bool VaryManager::_removeVaryHandler(VaryHandler* handler) {
    auto it = std::find(mHandlers.begin(), mHandlers.end(), handler);
    const int index = handler && it != mHandlers.end() ? static_cast<int>(it - mHandlers.begin()) : -1;
    if (!TOLMAR_SOFT_ASSERT(index >= 0)) {
        LOG_ERROR("Fail to remove VaryHandler!");
        return false;
    }
    mHandlers.removeAt(static_cast<unsigned>(index), false);
    return true;
}

void VaryManager::update(float dt) {
    CriticalSectionLock lock(mLock);
    bool running = false;
    for (Queue* q : mQueues) {
        if (!q || q->paused)
            continue;
        q->repeatLeft = q->speed;
        q->accumulated += dt;
        running = true;
    }
    if (!running)
        return;

    bool anotherPass = true;
    while (anotherPass) {
        anotherPass = false;
        for (int id = 0; id < kNumQueues; ++id) {
            Queue* q = mQueues[id];
            if (!q || q->paused)
                continue;
            q->inUpdate = true;
            if (q->accumulated > 0.0f && q->accumulated >= q->minStep) {
                if (q->repeatLeft > kRepeatEpsilon) {
                    const float step = std::min(q->repeatLeft, 1.0f) * std::min(q->accumulated, q->maxStep);
                    for (q->updateIndex = 0; q->updateIndex < q->numObjects; ++q->updateIndex) {
                        Vary* v = q->objects[q->updateIndex];
                        q->clearedInUpdate = nullptr;
                        if (v->update(step))
                            continue;
                        if (q->clearedInUpdate == v)
                            continue;
                        if (v->mQueue == id && q->objects[q->updateIndex] == v)
                            removeAt(*q, q->updateIndex);
                        else
                            remove(v);
                        v->onRemoveFromVary();
                    }
                    q->updateIndex = -1;
                    q->clearedInUpdate = nullptr;
                    q->repeatLeft -= 1.0f;
                }
                if (q->repeatLeft > kRepeatEpsilon)
                    anotherPass = true;
                else
                    q->accumulated = 0.0f;
            }
            q->inUpdate = false;
        }
        freeRetiredQueues();
    }
}

namespace vary {

void init() {
    if (!TOLMAR_SOFT_ASSERT(!gDefaultManager))
        return;
    gDefaultManager = new VaryManager;
}

void shutdown() {
    delete gDefaultManager;
    gDefaultManager = nullptr;
}

bool createQueue(int id, const VaryManager::QueueDesc& desc) {
    return VaryManager::getDefaultManager()->createQueue(id, desc);
}
void removeQueue(int id) {
    VaryManager::getDefaultManager()->removeQueue(id);
}
void clearQueue(int id) {
    VaryManager::getDefaultManager()->clearQueue(id);
}
bool hasQueue(int id) {
    return VaryManager::getDefaultManager()->hasQueue(id);
}
unsigned getNumObjects(int id) {
    return VaryManager::getDefaultManager()->getNumObjects(id);
}
unsigned getCapacity(int id) {
    return VaryManager::getDefaultManager()->getCapacity(id);
}
void setQueuePaused(int id, bool paused) {
    VaryManager::getDefaultManager()->setQueuePaused(id, paused);
}
bool isQueuePaused(int id) {
    return VaryManager::getDefaultManager()->isQueuePaused(id);
}
void setQueueSpeed(int id, float speed) {
    VaryManager::getDefaultManager()->setQueueSpeed(id, speed);
}
float getQueueSpeed(int id) {
    return VaryManager::getDefaultManager()->getQueueSpeed(id);
}
bool add(Vary* v, int id) {
    return VaryManager::getDefaultManager()->add(v, id);
}
void remove(Vary* v) {
    VaryManager::getDefaultManager()->remove(v);
}
bool addHandler(VaryManager::HandlerFunction function, int id) {
    return VaryManager::getDefaultManager()->addHandler(function, id);
}
void removeHandler(VaryManager::HandlerFunction function) {
    VaryManager::getDefaultManager()->removeHandler(function);
}
bool hasHandler(VaryManager::HandlerFunction function) {
    return VaryManager::getDefaultManager()->hasHandler(function);
}
void update(float dt) {
    VaryManager::getDefaultManager()->update(dt);
}

} // namespace vary
