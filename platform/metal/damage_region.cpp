#include "platform/metal/damage_region.h"

#include <algorithm>
#include <bit>

namespace mtl::detail {

void DamageRegion::reset(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const size_t words = (size_t(width) + 63) / 64;
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        words_ = words;
        bits_.assign(words_ * size_t(height_), 0);
    } else if (firstMarked_ < endMarked_) {
        std::fill(bits_.begin() + std::ptrdiff_t(size_t(firstMarked_) * words_),
                  bits_.begin() + std::ptrdiff_t(size_t(endMarked_) * words_), 0);
    }
    firstMarked_ = height_;
    endMarked_ = 0;
    marked_ = 0;
    runs_.clear();
    rowStarts_.clear();
    rects_.clear();
    bounds_ = {};
    area_ = 0;
}

void DamageRegion::markRow(int32_t row, int32_t left, int32_t right) {
    uint64_t* words = bits_.data() + size_t(row) * words_;
    const uint64_t* masked = mask_ ? mask_->bits_.data() + size_t(row) * words_ : nullptr;
    const size_t first = size_t(left) / 64, last = size_t(right - 1) / 64;
    const uint64_t head = ~uint64_t(0) << (left % 64);
    const uint64_t tail = ~uint64_t(0) >> (63 - (right - 1) % 64);
    auto set = [this, words, masked](uint64_t& word, uint64_t bits) {
        if (masked)
            bits &= ~masked[&word - words];
        marked_ += std::popcount(bits & ~word);
        word |= bits;
    };
    if (first == last) {
        set(words[first], head & tail);
        return;
    }
    set(words[first], head);
    for (size_t w = first + 1; w < last; ++w)
        set(words[w], ~uint64_t(0));
    set(words[last], tail);
}

void DamageRegion::add(const PixelRect& rect) {
    const int32_t left = std::max(rect.left, 0), right = std::min(rect.right, width_);
    const int32_t top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height_);
    if (left >= right || top >= bottom)
        return;
    firstMarked_ = std::min(firstMarked_, top);
    endMarked_ = std::max(endMarked_, bottom);
    for (int32_t row = top; row < bottom; ++row)
        markRow(row, left, right);
}

void DamageRegion::addRow(int32_t row, int32_t left, int32_t right) {
    add({left, row, right, row + 1});
}

namespace {

// The first bit at or after `from` that is set (clear, when `set` is false)
// in a row of `count` words; count × 64 when there is none.
size_t nextBit(const uint64_t* words, size_t count, size_t from, bool set) {
    for (size_t w = from / 64; w < count; ++w) {
        const uint64_t word = (set ? words[w] : ~words[w]) & (w == from / 64 ? ~uint64_t(0) << (from % 64) : ~uint64_t(0));
        if (word)
            return w * 64 + size_t(std::countr_zero(word));
    }
    return count * 64;
}

} // namespace

void DamageRegion::seal() {
    runs_.clear();
    rowStarts_.clear();
    rects_.clear();
    bounds_ = {};
    area_ = 0;
    int32_t top = INT32_MAX, bottom = INT32_MIN, left = INT32_MAX, right = INT32_MIN;
    for (int32_t row = firstMarked_; row < endMarked_; ++row) {
        rowStarts_.push_back(uint32_t(runs_.size()));
        const uint64_t* words = bits_.data() + size_t(row) * words_;
        // Bits past the width are never set, so every run ends within it.
        for (size_t x = nextBit(words, words_, 0, true); x < size_t(width_);) {
            const size_t end = nextBit(words, words_, x, false);
            runs_.push_back({int32_t(x), int32_t(end)});
            area_ += int64_t(end - x);
            x = end < size_t(width_) ? nextBit(words, words_, end, true) : end;
        }
        const size_t first = rowStarts_.back();
        if (first == runs_.size())
            continue;
        top = std::min(top, row);
        bottom = row + 1;
        left = std::min(left, runs_[first].left);
        right = std::max(right, runs_.back().right);
    }
    rowStarts_.push_back(uint32_t(runs_.size()));
    if (runs_.empty())
        return;
    bounds_ = {left, top, right, bottom};
    tileWords_ = (size_t((width_ + kTile - 1) / kTile) + 63) / 64;
    tiles_.assign(tileWords_ * size_t((height_ + kTile - 1) / kTile), 0);
    for (int32_t row = top; row < bottom; ++row) {
        uint64_t* words = tiles_.data() + size_t(row / kTile) * tileWords_;
        for (const ColumnRun& run : runs(row))
            for (int32_t tile = run.left / kTile; tile <= (run.right - 1) / kTile; ++tile)
                words[size_t(tile) / 64] |= uint64_t(1) << (tile % 64);
    }
    // Rows of the same runs as the row above extend its rectangles.
    size_t band = 0;
    for (int32_t row = top; row < bottom; ++row) {
        const std::span<const ColumnRun> here = runs(row);
        const std::span<const ColumnRun> above = row > top ? runs(row - 1) : std::span<const ColumnRun>();
        const bool same = !here.empty() && here.size() == above.size() &&
                          std::equal(here.begin(), here.end(), above.begin(), [](const auto& a, const auto& b) {
                              return a.left == b.left && a.right == b.right;
                          });
        if (same) {
            for (size_t i = band; i < rects_.size(); ++i)
                rects_[i].bottom = row + 1;
            continue;
        }
        band = rects_.size();
        for (const ColumnRun& run : here)
            rects_.push_back({run.left, row, run.right, row + 1});
    }
}

bool DamageRegion::touches(const PixelRect& rect) const {
    const int32_t left = std::max(rect.left, bounds_.left), right = std::min(rect.right, bounds_.right);
    const int32_t top = std::max(rect.top, bounds_.top), bottom = std::min(rect.bottom, bounds_.bottom);
    if (left >= right || top >= bottom)
        return false;
    const size_t first = size_t(left / kTile), last = size_t((right - 1) / kTile);
    for (int32_t ty = top / kTile; ty <= (bottom - 1) / kTile; ++ty) {
        const uint64_t* words = tiles_.data() + size_t(ty) * tileWords_;
        for (size_t w = first / 64; w <= last / 64; ++w) {
            uint64_t mask = ~uint64_t(0);
            if (w == first / 64)
                mask &= ~uint64_t(0) << (first % 64);
            if (w == last / 64)
                mask &= ~uint64_t(0) >> (63 - last % 64);
            if (words[w] & mask)
                return true;
        }
    }
    return false;
}

} // namespace mtl::detail
