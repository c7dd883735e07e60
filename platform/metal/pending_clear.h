// A colour attachment's Clear load action, carried out row by row as passes
// draw (internal). Pieces of a row that draws replace outright, side by
// side, are never filled; the rest of a row is filled before anything else
// draws on it, and a copy of the texture's texels takes the clear colour
// where its rows still wait. Anything else that reads or writes the texels
// finishes it first. Owned by its texture, on the drawing (main) thread.
#pragma once

#include "platform/metal/resources.h"

#include <vector>

namespace mtl::detail {

class PendingClear {
public:
    explicit PendingClear(Texture& texture) : texture_(texture) {}

    // `texel` is one pixel of the clear colour in the texture's layout. The
    // whole texture is cleared anew, whatever an earlier clear still waits for.
    void start(uint32_t texel);
    // Before pixels [first, last) of `row` are drawn; `replaced`: each of
    // them is written without reading what it held.
    void beforeDraw(int32_t row, int32_t first, int32_t last, bool replaced) {
        if (started_ && rows_[size_t(row)].waiting)
            noteDraw(size_t(row), first, last, replaced);
    }
    // Some row still waits.
    bool active() const { return started_; }
    bool waits(int32_t row) const { return started_ && rows_[size_t(row)].waiting; }
    // Texels [x, x + n) of a waiting `row` as they will be once filled: the
    // replaced piece from the texture, the clear colour elsewhere.
    void copyWaiting(int32_t row, int32_t x, uint32_t n, uint8_t* out) const;
    // Fills every pixel still waiting; nothing waits afterwards.
    void finish();
    // Nothing waits, and the texels stay as they are: for a pass whose
    // texels are already what it would leave.
    void cancel() { started_ = false; }

private:
    void noteDraw(size_t row, int32_t first, int32_t last, bool replaced);
    void settle(size_t row);

    Texture& texture_;
    bool started_ = false;
    uint32_t texel_ = 0;
    struct Row {
        bool waiting;
        // The replaced piece of a waiting row (empty when equal).
        int32_t first, last;
    };
    std::vector<Row> rows_;
};

} // namespace mtl::detail
