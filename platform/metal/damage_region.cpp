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
    counted_ = since_ = 0;
    counts_ = 0;
    runs_.clear();
    rowStarts_.clear();
    rects_.clear();
    bounds_ = {};
    area_ = 0;
}

void DamageRegion::add(const PixelRect& rect) {
    const int32_t left = std::max(rect.left, 0), right = std::min(rect.right, width_);
    const int32_t top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height_);
    if (left >= right || top >= bottom)
        return;
    firstMarked_ = std::min(firstMarked_, top);
    endMarked_ = std::max(endMarked_, bottom);
    since_ += int64_t(right - left) * (bottom - top);
    // Each row's span of words, its first and last cut to the columns.
    const size_t first = size_t(left) / 64, last = size_t(right - 1) / 64;
    const uint64_t head = ~uint64_t(0) << (left % 64);
    const uint64_t tail = ~uint64_t(0) >> (63 - (right - 1) % 64);
    for (int32_t row = top; row < bottom; ++row) {
        uint64_t* words = bits_.data() + size_t(row) * words_;
        if (mask_) {
            const uint64_t* masked = mask_->bits_.data() + size_t(row) * words_;
            for (size_t w = first; w <= last; ++w)
                words[w] |=
                    (w == first ? head : ~uint64_t(0)) & (w == last ? tail : ~uint64_t(0)) & ~masked[w];
        } else if (first == last) {
            words[first] |= head & tail;
        } else {
            words[first] |= head;
            for (size_t w = first + 1; w < last; ++w)
                words[w] = ~uint64_t(0);
            words[last] |= tail;
        }
    }
}

bool DamageRegion::exceeds(int64_t limit) {
    constexpr uint32_t kMostCounts = 8;
    if (counted_ + since_ <= limit)
        return false;
    if (++counts_ > kMostCounts)
        return true;
    counted_ = 0;
    for (int32_t row = firstMarked_; row < endMarked_; ++row) {
        const uint64_t* words = bits_.data() + size_t(row) * words_;
        for (size_t w = 0; w < words_; ++w)
            counted_ += std::popcount(words[w]);
    }
    since_ = 0;
    return counted_ > limit;
}

void DamageRegion::addRow(int32_t row, int32_t left, int32_t right) {
    add({left, row, right, row + 1});
}

void DamageRegion::seal() {
    runs_.clear();
    rowStarts_.clear();
    rects_.clear();
    bounds_ = {};
    area_ = 0;
    tileWords_ = (size_t((width_ + kTile - 1) / kTile) + 63) / 64;
    tiles_.assign(tileWords_ * size_t((height_ + kTile - 1) / kTile), 0);
    int32_t top = INT32_MAX, bottom = INT32_MIN, left = INT32_MAX, right = INT32_MIN;
    // The runs of the row above, and the first rectangle of the band it
    // ends: a row of the same runs extends that band's rectangles.
    size_t aboveFirst = 0, aboveEnd = 0, band = 0;
    for (int32_t row = firstMarked_; row < endMarked_; ++row) {
        const size_t first = runs_.size();
        rowStarts_.push_back(uint32_t(first));
        // Each run from the set bit that starts it to the clear one that
        // ends it; bits past the width are never set, so every run ends
        // within it.
        const uint64_t* words = bits_.data() + size_t(row) * words_;
        bool inRun = false;
        size_t start = 0;
        for (size_t w = 0; w < words_; ++w) {
            // The bits of the word past those looked at: a clear one ends
            // the run in progress, a set one starts the next.
            for (uint64_t rest = ~uint64_t(0);;) {
                const uint64_t wanted = (inRun ? ~words[w] : words[w]) & rest;
                if (!wanted)
                    break;
                const size_t bit = size_t(std::countr_zero(wanted));
                if (inRun)
                    runs_.push_back({int32_t(start), int32_t(w * 64 + bit)});
                else
                    start = w * 64 + bit;
                inRun = !inRun;
                if (bit == 63)
                    break;
                rest = ~uint64_t(0) << (bit + 1);
            }
        }
        if (inRun)
            runs_.push_back({int32_t(start), width_});
        if (first == runs_.size()) {
            aboveFirst = aboveEnd = first;
            continue;
        }
        top = std::min(top, row);
        bottom = row + 1;
        left = std::min(left, runs_[first].left);
        right = std::max(right, runs_.back().right);
        uint64_t* tiles = tiles_.data() + size_t(row / kTile) * tileWords_;
        for (size_t i = first; i < runs_.size(); ++i) {
            const ColumnRun& run = runs_[i];
            area_ += run.right - run.left;
            // Tiles [from, to] of the run, a word at a time.
            const size_t from = size_t(run.left / kTile), to = size_t((run.right - 1) / kTile);
            for (size_t w = from / 64; w <= to / 64; ++w)
                tiles[w] |= (w == from / 64 ? ~uint64_t(0) << (from % 64) : ~uint64_t(0)) &
                            (w == to / 64 ? ~uint64_t(0) >> (63 - to % 64) : ~uint64_t(0));
        }
        const bool same = aboveEnd - aboveFirst == runs_.size() - first &&
                          std::equal(runs_.begin() + std::ptrdiff_t(first), runs_.end(),
                                     runs_.begin() + std::ptrdiff_t(aboveFirst),
                                     [](const ColumnRun& a, const ColumnRun& b) {
                                         return a.left == b.left && a.right == b.right;
                                     });
        if (same) {
            for (size_t i = band; i < rects_.size(); ++i)
                rects_[i].bottom = row + 1;
        } else {
            band = rects_.size();
            for (size_t i = first; i < runs_.size(); ++i)
                rects_.push_back({runs_[i].left, row, runs_[i].right, row + 1});
        }
        aboveFirst = first;
        aboveEnd = runs_.size();
    }
    rowStarts_.push_back(uint32_t(runs_.size()));
    if (!runs_.empty())
        bounds_ = {left, top, right, bottom};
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
