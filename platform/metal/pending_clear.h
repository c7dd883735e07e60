// A colour attachment's Clear load action, carried out row by row as the
// pass draws (internal). Pieces of a row that draws replace outright, side
// by side, are never filled; the rest of a row is filled before anything
// else draws on it, and every row still waiting when the pass ends. Owned by
// one encoder, on its thread; the texture is the encoder's attachment.
#pragma once

#include "platform/metal/resources.h"

#include <vector>

namespace mtl::detail {

class PendingClear {
public:
    // `texel` is one pixel of the clear colour in the texture's layout.
    void start(Texture& texture, uint32_t texel);
    // Before pixels [first, last) of `row` are drawn; `replaced`: each of
    // them is written without reading what it held.
    void beforeDraw(int32_t row, int32_t first, int32_t last, bool replaced) {
        if (texture_ && rows_[size_t(row)].waiting)
            noteDraw(size_t(row), first, last, replaced);
    }
    // Fills every pixel still waiting; nothing waits afterwards.
    void finish();

private:
    void noteDraw(size_t row, int32_t first, int32_t last, bool replaced);
    void settle(size_t row);

    Texture* texture_ = nullptr;
    uint32_t texel_ = 0;
    struct Row {
        bool waiting;
        // The replaced piece of a waiting row (empty when equal).
        int32_t first, last;
    };
    std::vector<Row> rows_;
};

} // namespace mtl::detail
