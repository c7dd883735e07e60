#include "TolmarEngine/native/graphics/3d/Entity.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Shader.h"
#include "TolmarEngine/native/tools/pool.h"

#include <glm/gtc/type_ptr.hpp>

#include <memory>
#include <new>

void SSIEntityDefault::apply(const Entity& entity, const glm::mat4& projection,
                             const glm::mat4& modelView) const {
    Render* render = render::get();
    if (!TOLMAR_SOFT_ASSERT(shader && render))
        return;
    render->bindShader(shader, nullptr);
    if (firstMatrix >= 0)
        shader->setUniform(firstMatrix, glm::value_ptr(projection), SPT_MAT4, 1, false);
    if (secondMatrix >= 0)
        shader->setUniform(secondMatrix, glm::value_ptr(modelView), SPT_MAT4, 1, false);
    if (colour >= 0)
        shader->setUniform(colour, glm::value_ptr(entity.colour), SPT_VEC4, 1, true);
    if (textureUnit >= 0) {
        const int unit = 0;
        shader->setUniform(textureUnit, &unit, SPT_TEXTURE, 1, true);
    }
}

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
