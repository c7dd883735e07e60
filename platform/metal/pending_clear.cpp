#include "platform/metal/pending_clear.h"

#include <algorithm>

namespace mtl::detail {

void PendingClear::start(Texture& texture, uint32_t texel) {
    finish();
    // Another pass's clear of the texture comes first.
    if (PendingClear* earlier = texture.pendingClear())
        earlier->finish();
    texture.setPendingClear(this);
    texture_ = &texture;
    texel_ = texel;
    rows_.assign(texture.height(), Row{true, 0, 0});
}

void PendingClear::noteDraw(size_t row, int32_t first, int32_t last, bool replaced) {
    int32_t& pieceFirst = rows_[row].first;
    int32_t& pieceLast = rows_[row].last;
    if (replaced && pieceFirst == pieceLast) {
        pieceFirst = first;
        pieceLast = last;
    } else if (replaced && first == pieceLast) {
        pieceLast = last;
    } else if (replaced && last == pieceFirst) {
        pieceFirst = first;
    } else {
        settle(row);
    }
}

void PendingClear::settle(size_t row) {
    auto* pixels = reinterpret_cast<uint32_t*>(texture_->storage() + row * texture_->rowPitch());
    // A local copy, which the stores cannot alias.
    const uint32_t texel = texel_;
    std::fill(pixels, pixels + rows_[row].first, texel);
    std::fill(pixels + rows_[row].last, pixels + texture_->width(), texel);
    rows_[row].waiting = false;
}

void PendingClear::finish() {
    if (!texture_)
        return;
    for (size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].waiting)
            settle(row);
    texture_->setPendingClear(nullptr);
    texture_ = nullptr;
}

} // namespace mtl::detail
