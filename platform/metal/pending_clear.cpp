#include "platform/metal/pending_clear.h"

#include <algorithm>
#include <cstring>

namespace mtl::detail {

void PendingClear::start(uint32_t texel) {
    started_ = true;
    texel_ = texel;
    rows_.assign(texture_.height(), Row{true, 0, 0});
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

void PendingClear::copyWaiting(int32_t row, int32_t x, uint32_t n, uint8_t* out) const {
    const Row& waiting = rows_[size_t(row)];
    const int32_t end = x + int32_t(n);
    const int32_t pieceFirst = std::clamp(waiting.first, x, end);
    const int32_t pieceLast = std::clamp(waiting.last, pieceFirst, end);
    auto* words = reinterpret_cast<uint32_t*>(out);
    const uint32_t texel = texel_;
    std::fill(words, words + (pieceFirst - x), texel);
    std::memcpy(out + size_t(pieceFirst - x) * 4,
                texture_.storage() + size_t(row) * texture_.rowPitch() + size_t(pieceFirst) * 4,
                size_t(pieceLast - pieceFirst) * 4);
    std::fill(words + (pieceLast - x), words + n, texel);
}

void PendingClear::settle(size_t row) {
    auto* pixels = reinterpret_cast<uint32_t*>(texture_.storage() + row * texture_.rowPitch());
    // A local copy, which the stores cannot alias.
    const uint32_t texel = texel_;
    std::fill(pixels, pixels + rows_[row].first, texel);
    std::fill(pixels + rows_[row].last, pixels + texture_.width(), texel);
    rows_[row].waiting = false;
}

void PendingClear::finish() {
    if (!started_)
        return;
    for (size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].waiting)
            settle(row);
    started_ = false;
}

} // namespace mtl::detail
