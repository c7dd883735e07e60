// 3D entities: placed instances of a model (position, orientation, scale,
// colour, bone pose) from one pool of 256 slots, released a chain at a time.
// Main thread only. The pool owns the slots; whoever obtains an entity
// releases its chain.
#pragma once

#include "TolmarEngine/native/graphics/3d/Model.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

class Shader;
struct Entity;

// The shader and uniform handles an entity draws with (-1 when absent).
struct SSIEntityDefault {
    Shader* shader = nullptr;
    int firstMatrix = -1;
    int secondMatrix = -1;
    int colour = -1;
    int textureUnit = -1;
    int boneMatrices = -1;

    // Binds the shader and sets the entity's matrices (projection, model-view),
    // colour and texture unit, each where its handle exists.
    void apply(const Entity& entity, const glm::mat4& projection, const glm::mat4& modelView) const;
};

struct Entity {
    static constexpr uint8_t kFlagHidden = 1;

    virtual ~Entity() = default;

    bool isHidden() const { return flags & kFlagHidden; }

    uint8_t flags = 0;
    Model* model = nullptr;
    glm::vec3 position{0.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    const JointPose* pose = nullptr; // the model's joint count of poses
    String name;
    SSIEntityDefault* shaderInfo = nullptr;
    glm::vec4 colour{1.0f};
    bool culling = false;
    bool depthWrite = false;
    Entity* next = nullptr; // entities released together
};

namespace entity {

constexpr unsigned kPoolSize = 256;

void init();
void shutdown();
// A fresh entity from the pool; null (reported) when all slots are taken.
Entity* obtain();
// Destroys the entity and every one chained behind it and frees their slots.
void releaseChain(Entity* first);
unsigned getNumActive();

} // namespace entity
