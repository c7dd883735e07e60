#include "TolmarEngine/native/graphics/3d/Entity.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/pool.h"

#include <memory>
#include <new>

namespace entity {
namespace {

struct EntityPool {
    std::unique_ptr<Pool<sizeof(Entity)>> pool;
    unsigned active = 0;
};

EntityPool gEntities;

} // namespace

void init() {
    gEntities.pool = std::make_unique<Pool<sizeof(Entity)>>("entity_3d");
    gEntities.pool->create(kPoolSize);
    gEntities.active = 0;
}

void shutdown() {
    gEntities.pool.reset();
    gEntities.active = 0;
}

Entity* obtain() {
    if (!TOLMAR_SOFT_ASSERT(gEntities.pool && gEntities.pool->canObtain()))
        return nullptr;
    ++gEntities.active;
    return new (gEntities.pool->obtain()) Entity();
}

void releaseChain(Entity* first) {
    for (Entity* e = first; e;) {
        Entity* next = e->next;
        e->~Entity();
        gEntities.pool->remove(e);
        --gEntities.active;
        e = next;
    }
}

unsigned getNumActive() {
    return gEntities.active;
}

} // namespace entity
