// The renderer's command list and the frame's sprite vertex array: the sprite
// walk records commands (creation mode), execution replays them (execution
// mode). Main thread only, inside Render::draw; the buffer owns the commands
// and the vertex array it hands out.
#pragma once

#include "TolmarEngine/native/graphics/Render.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

class Sprite;
struct RenderPass;
class Texture;

struct DrawSpriteCommand {
    bool batchable;
    // Top left, top right, bottom left, bottom right.
    SpriteVertex quad[4];
    glm::vec2 boundsMin;
    glm::vec2 boundsSize;
    // Set by the fill: where the command's vertices lie in the vertex array.
    SpriteVertex* vertices;
    // 6 per sprite, plus 6 for each sprite merged into the command.
    unsigned vertsCapacity;
    unsigned vertsCount;
    unsigned firstVertex;
    Texture* texture;
    SpriteShaderInfo* shaderInfo;
    uint8_t filterMin;
    uint8_t filterMag;
    uint8_t blendMode;
    uint8_t wrapS;
    uint8_t wrapT;
    Sprite* mask;
    RenderPass* pass;
};

// A sprite merged into the draw-sprite command at `batch`.
struct BatchedCommand {
    SpriteVertex quad[4];
    unsigned batch;
};

struct DrawMeshSpriteCommand {
    Sprite* sprite;
    glm::vec2 boundsMin;
    glm::vec2 boundsSize;
    Texture* texture;
    SpriteShaderInfo* shaderInfo;
    uint8_t filterMin;
    uint8_t filterMag;
    uint8_t blendMode;
    uint8_t wrapS;
    uint8_t wrapT;
};

struct DrawEntitiesCommand {
    Entity* first;
};

struct ClipRectCommand {
    bool on;
    float rect[4];
};

struct SetTargetCommand {
    Texture* texture;
    bool clear;
};

struct RenderCommand {
    enum Type : int32_t {
        tNone = 0,
        tDrawSprite = 1,
        tBatched = 2,
        tDrawMeshSprite = 3,
        tDrawEntities = 4,
        tClipRect = 5,
        tSetTarget = 6,
        numTypes = 7,
    };

    // All zeros but the index.
    explicit RenderCommand(int32_t position);

    int32_t type;
    int32_t index;
    union {
        DrawSpriteCommand drawSprite;
        BatchedCommand batched;
        DrawMeshSpriteCommand drawMeshSprite;
        DrawEntitiesCommand drawEntities;
        ClipRectCommand clipRect;
        SetTargetCommand setTarget;
    };
};

// The wrap byte of a command for one axis of a sprite: 1 repeat, 2 mirror,
// 0 clamp.
uint8_t spriteWrapMode(const Sprite& sprite, unsigned repeatFlag, unsigned mirrorFlag);

// Whether passes starting with `first` capture what lies below their sprite
// into its own target `own`, which asks for a share of the screen (a
// blur's): they then work at that target's size, not the sprite's.
bool capturesAtOwnSize(const Texture* own, const RenderPass* first);

class RenderCommandBuffer {
public:
    enum Mode : int { modeIdle = 0, modeCommandCreation = 1, modeCommandExecution = 2, numModes = 3 };

    RenderCommandBuffer();
    ~RenderCommandBuffer();
    RenderCommandBuffer(const RenderCommandBuffer&) = delete;
    RenderCommandBuffer& operator=(const RenderCommandBuffer&) = delete;

    // Execution mode lays the commands' vertices out in the array.
    void setMode(int mode);
    int getMode() const { return mMode; }

    // Creation mode only; each returns the new command's payload to fill.
    DrawSpriteCommand& addDrawSprite();
    DrawMeshSpriteCommand& addDrawMeshSprite();
    DrawEntitiesCommand& addDrawEntities();
    ClipRectCommand& addClipRect();
    SetTargetCommand& addSetTarget();

    RenderCommand* begin();
    RenderCommand* end();
    unsigned size() const { return unsigned(mCommands.size()); }
    // Null (reported) for an index out of range.
    RenderCommand* getCommand(unsigned index);
    // Execution mode only.
    const SpriteVertex* getVertexBuffer(unsigned* byteCount) const;
    // 0 for an unknown type.
    unsigned getCommandCount(int type) const;

private:
    RenderCommand& _obtainCommand(int type);
    void _fillVertexBuffer();
    void resetCounters();

    int mMode = numModes;
    std::vector<RenderCommand> mCommands;
    std::vector<SpriteVertex> mSpriteVertices;
    unsigned mSpriteVerticesCount = 0;
    unsigned mCounters[RenderCommand::numTypes] = {};
};
