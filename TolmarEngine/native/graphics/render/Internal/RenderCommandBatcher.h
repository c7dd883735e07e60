// Merges recorded sprite draws that share a texture into one draw, keeping the
// drawing order with a coarse screen grid. Main thread only, inside
// Render::draw; it changes the buffer's commands in place.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

class RenderCommandBuffer;
struct RenderCommand;

class RenderCommandBatcher {
public:
    static constexpr int kCellSize = 15;

    // Off in the engine; tests switch it on to prove the merge.
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

    // `origin` and `screen` in logical units. Does nothing while off.
    void batchSprites(RenderCommandBuffer* buffer, const glm::vec2& origin, const glm::vec2& screen);

private:
    struct CellRect {
        int x0, y0, x1, y1;
    };

    void prepareGrid(const glm::vec2& screen);
    CellRect cellsOf(const RenderCommand& command, const glm::vec2& origin, const glm::vec2& screen) const;
    RenderCommand*& cell(int x, int y) { return mGrid[size_t(y) * size_t(mAllocatedWidth) + size_t(x)]; }
    // True when the batch may take `command`; clears cells' earlier batchable
    // commands on the way and sets every scanned cell to the batch.
    bool scanForBatch(RenderCommand* batch, const CellRect& cells);
    void claimCells(RenderCommand* command, const CellRect& cells);

    bool mEnabled = false;
    std::vector<RenderCommand*> mGrid;
    int mGridWidth = 0;
    int mGridHeight = 0;
    int mAllocatedWidth = 0;
    int mAllocatedHeight = 0;
};
