#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBuffer.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/render/Texture.h"

#include <cstring>

namespace {

constexpr unsigned kReservedCommands = 1024;
// Headroom so that steady frames allocate nothing.
constexpr unsigned kVertexHeadroom = 100;

// Two triangles: top left, top right, bottom left; bottom left, top right,
// bottom right.
void writeQuad(SpriteVertex* out, const SpriteVertex quad[4]) {
    static constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i)
        out[i] = quad[kOrder[i]];
}

} // namespace

RenderCommand::RenderCommand(int32_t position) {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    index = position;
}

RenderCommandBuffer::RenderCommandBuffer() {
    mCommands.reserve(kReservedCommands);
}

RenderCommandBuffer::~RenderCommandBuffer() = default;

void RenderCommandBuffer::resetCounters() {
    std::fill(std::begin(mCounters), std::end(mCounters), 0u);
}

void RenderCommandBuffer::setMode(int mode) {
    if (!TOLMAR_SOFT_ASSERT(mode < numModes) || mode == mMode)
        return;
    mMode = mode;
    switch (mode) {
    case modeIdle:
        resetCounters();
        mCommands.clear();
        break;
    case modeCommandCreation:
        mCommands.clear();
        break;
    case modeCommandExecution:
        resetCounters();
        _fillVertexBuffer();
        break;
    default:
        break;
    }
}

RenderCommand& RenderCommandBuffer::_obtainCommand(int type) {
    TOLMAR_ASSERT(mMode == modeCommandCreation);
    RenderCommand& command = mCommands.emplace_back(int32_t(mCommands.size()));
    command.type = type;
    return command;
}

DrawSpriteCommand& RenderCommandBuffer::addDrawSprite() {
    return _obtainCommand(RenderCommand::tDrawSprite).drawSprite;
}

DrawMeshSpriteCommand& RenderCommandBuffer::addDrawMeshSprite() {
    return _obtainCommand(RenderCommand::tDrawMeshSprite).drawMeshSprite;
}

DrawEntitiesCommand& RenderCommandBuffer::addDrawEntities() {
    return _obtainCommand(RenderCommand::tDrawEntities).drawEntities;
}

ClipRectCommand& RenderCommandBuffer::addClipRect() {
    return _obtainCommand(RenderCommand::tClipRect).clipRect;
}

SetTargetCommand& RenderCommandBuffer::addSetTarget() {
    return _obtainCommand(RenderCommand::tSetTarget).setTarget;
}

RenderCommand* RenderCommandBuffer::begin() {
    TOLMAR_ASSERT(mMode == modeCommandExecution || mMode == modeCommandCreation);
    return mCommands.data();
}

RenderCommand* RenderCommandBuffer::end() {
    TOLMAR_ASSERT(mMode == modeCommandExecution || mMode == modeCommandCreation);
    return mCommands.data() + mCommands.size();
}

RenderCommand* RenderCommandBuffer::getCommand(unsigned index) {
    if (index < mCommands.size())
        return &mCommands[index];
    TOLMAR_SOFT_ASSERT(!"Invalid command index!");
    return nullptr;
}

const SpriteVertex* RenderCommandBuffer::getVertexBuffer(unsigned* byteCount) const {
    TOLMAR_ASSERT(mMode == modeCommandExecution);
    if (byteCount)
        *byteCount = mSpriteVerticesCount * unsigned(sizeof(SpriteVertex));
    return mSpriteVertices.data();
}

unsigned RenderCommandBuffer::getCommandCount(int type) const {
    return type >= 0 && type < RenderCommand::numTypes ? mCounters[type] : 0;
}

void RenderCommandBuffer::_fillVertexBuffer() {
    TOLMAR_ASSERT(mMode == modeCommandExecution);
    mSpriteVerticesCount = 0;
    if (mCommands.empty())
        return;
    unsigned total = 0;
    for (const RenderCommand& command : mCommands) {
        ++mCounters[command.type];
        if (command.type == RenderCommand::tDrawSprite)
            total += command.drawSprite.vertsCapacity;
    }
    if (mSpriteVertices.size() < total)
        mSpriteVertices.assign(total + kVertexHeadroom, SpriteVertex{});
    for (RenderCommand& command : mCommands) {
        if (command.type == RenderCommand::tDrawSprite) {
            DrawSpriteCommand& ds = command.drawSprite;
            ds.vertices = mSpriteVertices.data() + mSpriteVerticesCount;
            ds.firstVertex = mSpriteVerticesCount;
            mSpriteVerticesCount += ds.vertsCapacity;
            TOLMAR_ASSERT(mSpriteVerticesCount <= mSpriteVertices.size() && ds.vertsCount == 0);
            TOLMAR_ASSERT(ds.vertsCount + 6 <= ds.vertsCapacity);
            writeQuad(ds.vertices, ds.quad);
            ds.vertsCount = 6;
        } else if (command.type == RenderCommand::tBatched) {
            DrawSpriteCommand& ds = mCommands[command.batched.batch].drawSprite;
            TOLMAR_ASSERT(ds.vertsCount > 0 && ds.vertsCount + 6 <= ds.vertsCapacity);
            writeQuad(ds.vertices + ds.vertsCount, command.batched.quad);
            ds.vertsCount += 6;
            command.type = RenderCommand::tNone;
        }
    }
}

uint8_t spriteWrapMode(const Sprite& sprite, unsigned repeatFlag, unsigned mirrorFlag) {
    return sprite.hasFlag(repeatFlag) ? 1 : sprite.hasFlag(mirrorFlag) ? 2 : 0;
}

bool capturesAtOwnSize(const Texture* own, const RenderPass* first) {
    return own && first && own->isRT() && own->getRTSizePolicy() == RTSP_SCREEN_RELATIVE &&
           first->source == RenderPass::Main;
}
