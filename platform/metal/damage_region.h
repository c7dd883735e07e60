// The pixels of one attachment that a chain of passes draws again
// (internal): marked as rectangles and as runs of columns of single rows,
// then read as runs of columns by row, which draws are clipped to, and as
// rectangles that cover exactly the same pixels. Marking costs a bit a
// pixel, so any number of marks keeps the region exact. Drawing thread;
// owned by whoever draws the chain.
#pragma once

#include "platform/metal/rasterizer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace mtl::detail {

// Columns [left, right) of one row.
struct ColumnRun {
    int32_t left, right;
};

class DamageRegion {
public:
    // Empty, over an attachment of the size; the marks of before are gone.
    void reset(int32_t width, int32_t height);
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // Marks the pixels of the rectangle that lie in the attachment.
    void add(const PixelRect& rect);
    // Marks columns [left, right) of `row`, within the attachment.
    void addRow(int32_t row, int32_t left, int32_t right);
    // Whether more than `limit` pixels are marked so far, before sealing
    // too: counted only once the areas marked since the last count could
    // pass it, and taken as passed after a few counts that found it did not,
    // where marks keep falling on marks near the limit.
    bool exceeds(int64_t limit);
    // While set, marks leave out the pixels `mask` (of this size, marked,
    // not necessarily sealed) holds.
    void setMask(const DamageRegion* mask) { mask_ = mask; }
    // Ends marking: what follows reads the region until the next reset.
    void seal();

    bool empty() const { return area_ == 0; }
    int64_t area() const { return area_; }
    // The rows [top, bottom) and columns [left, right) that hold every
    // marked pixel; empty for an empty region.
    const PixelRect& bounds() const { return bounds_; }
    // The runs of `row`, left to right, apart from each other.
    std::span<const ColumnRun> runs(int32_t row) const {
        if (row < bounds_.top || row >= bounds_.bottom)
            return {};
        const size_t at = size_t(row - firstMarked_);
        return {runs_.data() + rowStarts_[at], runs_.data() + rowStarts_[at + 1]};
    }
    // Whether a pixel near the rectangle (in a tile of kTile × kTile
    // pixels it reaches) is marked: false when none of it is.
    bool touches(const PixelRect& rect) const;
    static constexpr int32_t kTile = 16;
    // Rectangles that cover the region exactly without overlapping, top to
    // bottom: rows whose runs are the same share theirs.
    const std::vector<PixelRect>& rects() const { return rects_; }

private:
    int32_t width_ = 0, height_ = 0;
    size_t words_ = 0;
    std::vector<uint64_t> bits_;
    // Rows [firstMarked_, endMarked_) may hold marks.
    int32_t firstMarked_ = 0, endMarked_ = 0;
    std::vector<ColumnRun> runs_;
    // By row from firstMarked_: where its runs start in runs_, and one past
    // the last row's.
    std::vector<uint32_t> rowStarts_;
    std::vector<PixelRect> rects_;
    // A bit a tile holding some marked pixel, by rows of tiles.
    size_t tileWords_ = 0;
    std::vector<uint64_t> tiles_;
    PixelRect bounds_;
    int64_t area_ = 0;
    // The pixels marked at the last count, the areas marked since, and the
    // counts made since the reset.
    int64_t counted_ = 0, since_ = 0;
    uint32_t counts_ = 0;
    const DamageRegion* mask_ = nullptr;
};

} // namespace mtl::detail
