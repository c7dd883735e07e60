#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBatcher.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBuffer.h"
#include "TolmarEngine/native/graphics/render/Texture.h"

#include <algorithm>

namespace {

bool isPlainSprite(const RenderCommand& command) {
    return command.type == RenderCommand::tDrawSprite && !command.drawSprite.mask && !command.drawSprite.pass;
}

void stopBatching(RenderCommand* command) {
    command->drawSprite.batchable = false;
    command->drawSprite.texture->setBatchIndex(-1);
}

bool sameDrawState(const DrawSpriteCommand& a, const DrawSpriteCommand& b) {
    return a.blendMode == b.blendMode && a.filterMin == b.filterMin && a.filterMag == b.filterMag &&
           a.shaderInfo && b.shaderInfo && a.shaderInfo->isCompatible(b.shaderInfo) && a.wrapS == b.wrapS &&
           a.wrapT == b.wrapT;
}

} // namespace

void RenderCommandBatcher::prepareGrid(const glm::vec2& screen) {
    mGridWidth = std::max(0, int(screen.x) / kCellSize);
    mGridHeight = std::max(0, int(screen.y) / kCellSize);
    if (mAllocatedWidth < mGridWidth || mAllocatedHeight < mGridHeight) {
        mAllocatedWidth = mGridWidth;
        mAllocatedHeight = mGridHeight;
        mGrid.assign(size_t(mAllocatedWidth) * size_t(mAllocatedHeight), nullptr);
    } else {
        std::fill(mGrid.begin(), mGrid.end(), nullptr);
    }
}

RenderCommandBatcher::CellRect RenderCommandBatcher::cellsOf(const RenderCommand& command,
                                                             const glm::vec2& origin,
                                                             const glm::vec2& screen) const {
    const DrawSpriteCommand& ds = command.drawSprite;
    auto toCell = [](float value, float origin, float extent, int cells) {
        const int c = int((value - origin) / extent * float(cells - 1));
        return std::clamp(c, 0, cells - 1);
    };
    int x0 = toCell(ds.boundsMin.x, origin.x, screen.x, mGridWidth);
    int x1 = toCell(ds.boundsMin.x + ds.boundsSize.x - 1.0f, origin.x, screen.x, mGridWidth);
    int y0 = toCell(ds.boundsMin.y, origin.y, screen.y, mGridHeight);
    int y1 = toCell(ds.boundsMin.y + ds.boundsSize.y - 1.0f, origin.y, screen.y, mGridHeight);
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

bool RenderCommandBatcher::scanForBatch(RenderCommand* batch, const CellRect& cells) {
    for (int y = cells.y0; y <= cells.y1; ++y) {
        for (int x = cells.x0; x <= cells.x1; ++x) {
            RenderCommand*& holder = cell(x, y);
            if (holder && holder->index > batch->index)
                return false;
            if (holder && holder != batch && holder->drawSprite.batchable)
                stopBatching(holder);
            holder = batch;
        }
    }
    return true;
}

void RenderCommandBatcher::claimCells(RenderCommand* command, const CellRect& cells) {
    for (int y = cells.y0; y <= cells.y1; ++y) {
        for (int x = cells.x0; x <= cells.x1; ++x) {
            RenderCommand*& holder = cell(x, y);
            if (holder && holder != command && holder->drawSprite.batchable)
                stopBatching(holder);
            holder = command;
        }
    }
}

void RenderCommandBatcher::batchSprites(RenderCommandBuffer* buffer, const glm::vec2& origin,
                                        const glm::vec2& screen) {
    if (!mEnabled)
        return;
    prepareGrid(screen);
    if (mGridWidth <= 0 || mGridHeight <= 0)
        return;
    Texture::resetUseCounts();
    for (RenderCommand* command = buffer->begin(); command != buffer->end(); ++command)
        if (isPlainSprite(*command))
            command->drawSprite.texture->countUse();

    RenderCommand* runStart = buffer->begin();
    for (RenderCommand* command = buffer->begin(); command != buffer->end(); ++command) {
        const int type = command->type;
        if (type == RenderCommand::tNone || type == RenderCommand::tBatched ||
            type == RenderCommand::tSetTarget)
            continue;
        if (!isPlainSprite(*command)) {
            for (RenderCommand* ended = runStart; ended != command; ++ended)
                if (ended->type == RenderCommand::tDrawSprite && ended->drawSprite.batchable)
                    stopBatching(ended);
            runStart = command + 1;
            continue;
        }
        DrawSpriteCommand& newDS = command->drawSprite;
        Texture* texture = newDS.texture;
        newDS.batchable = texture->getUseCount() > 1;
        const CellRect cells = cellsOf(*command, origin, screen);

        if (texture->getBatchIndex() >= 0) {
            RenderCommand* batch = buffer->getCommand(unsigned(texture->getBatchIndex()));
            TOLMAR_ASSERT(batch && batch->type == RenderCommand::tDrawSprite && batch->drawSprite.batchable);
            DrawSpriteCommand& batchDS = batch->drawSprite;
            TOLMAR_ASSERT(batchDS.texture == newDS.texture);
            if (!sameDrawState(batchDS, newDS))
                batchDS.batchable = false;
            if (batchDS.batchable && !scanForBatch(batch, cells))
                batchDS.batchable = false;
            if (batchDS.batchable) {
                batchDS.vertsCapacity += 6;
                SpriteVertex quad[4];
                std::copy(std::begin(newDS.quad), std::end(newDS.quad), quad);
                command->type = RenderCommand::tBatched;
                std::copy(std::begin(quad), std::end(quad), command->batched.quad);
                command->batched.batch = unsigned(batch->index);
                continue;
            }
        }
        texture->setBatchIndex(newDS.batchable ? command->index : -1);
        claimCells(command, cells);
    }
}
