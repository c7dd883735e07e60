#include "platform/metal/damage.h"

#include "platform/metal/pending_clear.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace mtl::detail {
namespace {

// How far ahead an unmatched piece's equal is looked for.
constexpr size_t kLookAhead = 64;
// Attachments kept: the frame's targets, with room for a few render targets.
constexpr size_t kKeptChains = 8;
// Steps of damage kept for each: enough for the frames a few drawables
// take turns over.
constexpr size_t kKeptSteps = 8;
// Misses on end before chains go undescribed, and the most chains left so
// in a row (doubling from one with each further miss).
constexpr uint32_t kMissesBeforeSkipping = 2;
constexpr uint32_t kMostSkips = 4;
// Rectangles a step keeps of its damage; past them, their bounds.
constexpr size_t kStepRects = 4096;

int32_t within(double value, int32_t low, int32_t high) {
    return int32_t(std::clamp(value, double(low), double(high)));
}

// The tiles of the ink whose texels an axis-aligned map takes into the
// rectangle (with a tile more each way): [x0, x1) × [y0, y1). Texel
// coordinates past an edge read the edge's texels, as clamped samples do.
void tilesUnder(const DrawPiece& piece, const PixelRect& rect, int32_t& x0, int32_t& y0, int32_t& x1,
                int32_t& y1) {
    const InkMap& ink = *piece.ink;
    const double* m = piece.toWindow;
    auto range = [](double scale, double offset, int32_t low, int32_t high, int32_t side, int32_t tiles,
                    int32_t& from, int32_t& to) {
        const double a = std::clamp((double(low) - offset) / scale, 0.0, double(side));
        const double b = std::clamp((double(high) - offset) / scale, 0.0, double(side));
        from = int32_t(std::clamp(std::floor(std::min(a, b) / InkMap::kTile) - 1, 0.0, double(tiles)));
        to = int32_t(std::clamp(std::ceil(std::max(a, b) / InkMap::kTile) + 1, 0.0, double(tiles)));
    };
    range(m[0], m[2], rect.left, rect.right, ink.width, ink.tilesX, x0, x1);
    range(m[4], m[5], rect.top, rect.bottom, ink.height, ink.tilesY, y0, y1);
}

// The first bit at or after `from` that is set (clear, when `set` is false)
// in a row of `count` words; count × 64 when there is none.
size_t nextBit(const uint64_t* words, size_t count, size_t from, bool set) {
    for (size_t w = from / 64; w < count; ++w) {
        const uint64_t word =
            (set ? words[w] : ~words[w]) & (w == from / 64 ? ~uint64_t(0) << (from % 64) : ~uint64_t(0));
        if (word)
            return w * 64 + size_t(std::countr_zero(word));
    }
    return count * 64;
}

// Tiles [from, to) of one row of tiles.
struct TileRun {
    int32_t from, to;
};

// The tiles set in `bits` (one of the ink's maps) within columns [x0, x1)
// and rows [y0, y1) of tiles, in bands of rows alike: band(first, end, runs)
// for each band of rows [first, end) and the runs of tiles set in them, left
// to right.
template <class Band>
void forBands(const InkMap& ink, const std::vector<uint64_t>& bits, int32_t x0, int32_t y0, int32_t x1,
              int32_t y1, Band&& band) {
    if (x0 >= x1 || y0 >= y1)
        return;
    const size_t first = size_t(x0) / 64, count = size_t(x1 - 1) / 64 - first + 1;
    const uint64_t head = ~uint64_t(0) << (x0 % 64), tail = ~uint64_t(0) >> (63 - (x1 - 1) % 64);
    thread_local std::vector<uint64_t> words;
    thread_local std::vector<TileRun> runs;
    words.assign(2 * count, 0);
    uint64_t *rows = words.data(), *kept = words.data() + count;
    int32_t top = y0;
    auto flush = [&](int32_t end) {
        runs.clear();
        for (size_t x = nextBit(kept, count, 0, true); x < count * 64;) {
            const size_t to = nextBit(kept, count, x, false);
            runs.push_back({int32_t(first * 64 + x), int32_t(first * 64 + to)});
            x = to < count * 64 ? nextBit(kept, count, to, true) : to;
        }
        if (!runs.empty())
            band(top, end, std::span<const TileRun>(runs));
    };
    for (int32_t ty = y0; ty < y1; ++ty) {
        std::copy_n(bits.data() + size_t(ty) * ink.words + first, count, rows);
        rows[0] &= head;
        rows[count - 1] &= tail;
        if (ty > y0 && !std::equal(rows, rows + count, kept)) {
            flush(ty);
            top = ty;
        }
        std::swap(rows, kept);
    }
    flush(y1);
}

// Where `piece` reads the texel rectangles: their bounds through its map,
// widened by what filtering reads around a sample and by rounding, within
// the piece's bounds; all of them when it has no map.
void markMapped(const DrawPiece& piece, const std::vector<PixelRect>& texels, DamageRegion& region) {
    if (!piece.mapped) {
        region.add(piece.bounds);
        return;
    }
    const double* m = piece.toWindow;
    for (const PixelRect& texel : texels) {
        const double s[2] = {double(texel.left) - 1, double(texel.right) + 1};
        const double t[2] = {double(texel.top) - 1, double(texel.bottom) + 1};
        double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
        for (const double si : s)
            for (const double ti : t) {
                const double x = m[0] * si + m[1] * ti + m[2], y = m[3] * si + m[4] * ti + m[5];
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        const PixelRect& b = piece.bounds;
        region.add({within(std::floor(left) - 1, b.left, b.right), within(std::floor(top) - 1, b.top, b.bottom),
                    within(std::ceil(right) + 1, b.left, b.right), within(std::ceil(bottom) + 1, b.top, b.bottom)});
    }
}

// The rows of a convex polygon of `n` corners, in order: in each, the
// columns of the polygon within the row and half a row either side, a
// pixel wider each way, so that pixel centres the rasterizer takes inside
// it are all in. Each edge widens the rows it passes through.
void markPolygon(const double* xs, const double* ys, uint32_t n, const PixelRect& b, DamageRegion& region) {
    thread_local std::vector<double> lefts, rights;
    const size_t rows = size_t(b.bottom - b.top);
    lefts.assign(rows, INFINITY);
    rights.assign(rows, -INFINITY);
    for (uint32_t i = 0; i < n; ++i) {
        double x0 = xs[i], y0 = ys[i];
        double x1 = xs[(i + 1) % n], y1 = ys[(i + 1) % n];
        if (y1 < y0)
            std::swap(x0, x1), std::swap(y0, y1);
        const double slope = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0;
        // Rows whose slab [row - 0.5, row + 1.5] meets the edge.
        const int32_t first = std::max(b.top, int32_t(std::floor(y0 - 1.5)));
        const int32_t last = std::min(b.bottom - 1, int32_t(std::ceil(y1 + 0.5)));
        for (int32_t row = first; row <= last; ++row) {
            const double low = std::max(y0, double(row) - 0.5), high = std::min(y1, double(row) + 1.5);
            if (low > high)
                continue;
            const double xa = x0 + slope * (low - y0), xb = x0 + slope * (high - y0);
            double& left = lefts[size_t(row - b.top)];
            double& right = rights[size_t(row - b.top)];
            left = std::min({left, xa, xb});
            right = std::max({right, xa, xb});
        }
    }
    for (size_t r = 0; r < rows; ++r)
        if (lefts[r] <= rights[r])
            region.addRow(b.top + int32_t(r), within(std::floor(lefts[r]) - 1, b.left, b.right),
                          within(std::ceil(rights[r]) + 1, b.left, b.right));
}

// The rows of the piece's outline.
void markOutline(const DrawPiece& piece, DamageRegion& region) {
    double xs[DrawPiece::kMaxCorners], ys[DrawPiece::kMaxCorners];
    std::copy_n(piece.cornerX, piece.corners, xs);
    std::copy_n(piece.cornerY, piece.corners, ys);
    markPolygon(xs, ys, piece.corners, piece.bounds, region);
}

// The rows of a turned piece's outline as far as the ink it samples
// reaches them: in texels, the hull cut to the octagon round the ink
// (InkMap::octagon), which a pixel changes only if its centre's sample
// reads. Nothing is marked where no tile is inked.
void markTurnedInk(const DrawPiece& piece, DamageRegion& region) {
    const InkMap& ink = *piece.ink;
    const double* m = piece.toWindow;
    const double det = m[0] * m[4] - m[1] * m[3];
    // The hull in texels. Each of the eight cuts of a convex polygon adds
    // a corner at most.
    constexpr uint32_t kMost = DrawPiece::kMaxCorners + 8;
    double s[kMost], t[kMost];
    uint32_t n = piece.corners;
    double sLow = INFINITY, sHigh = -INFINITY, tLow = INFINITY, tHigh = -INFINITY;
    for (uint32_t i = 0; i < n; ++i) {
        const double x = double(piece.cornerX[i]) - m[2], y = double(piece.cornerY[i]) - m[5];
        s[i] = (m[4] * x - m[1] * y) / det;
        t[i] = (m[0] * y - m[3] * x) / det;
        sLow = std::min(sLow, s[i]), sHigh = std::max(sHigh, s[i]);
        tLow = std::min(tLow, t[i]), tHigh = std::max(tHigh, t[i]);
    }
    InkMap::Sides sides;
    if (!ink.octagon(sLow, sHigh, tLow, tHigh, sides))
        return;
    // Sutherland-Hodgman against each side.
    for (const auto& side : sides) {
        double keptS[2 * kMost], keptT[2 * kMost];
        uint32_t kept = 0;
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t j = (i + 1) % n;
            const double di = side[0] * s[i] + side[1] * t[i] - side[2];
            const double dj = side[0] * s[j] + side[1] * t[j] - side[2];
            if (di <= 0)
                keptS[kept] = s[i], keptT[kept++] = t[i];
            if ((di <= 0) != (dj <= 0)) {
                const double f = di / (di - dj);
                keptS[kept] = s[i] + f * (s[j] - s[i]), keptT[kept++] = t[i] + f * (t[j] - t[i]);
            }
        }
        // A hull rounded out of convex can gain more; its outline holds it.
        if (kept > kMost)
            return markOutline(piece, region);
        n = kept;
        std::copy_n(keptS, n, s);
        std::copy_n(keptT, n, t);
        if (n < 3)
            return;
    }
    double xs[kMost], ys[kMost];
    for (uint32_t i = 0; i < n; ++i) {
        xs[i] = m[0] * s[i] + m[1] * t[i] + m[2];
        ys[i] = m[3] * s[i] + m[4] * t[i] + m[5];
    }
    markPolygon(xs, ys, n, piece.bounds, region);
}

// The pixels of a piece's bounds a cover may set: those a few in from their
// edges, since the bounds hold the geometry two pixels wider.
PixelRect coverInside(const PixelRect& bounds) {
    return {bounds.left + 3, bounds.top + 3, bounds.right - 3, bounds.bottom - 3};
}

} // namespace

bool coversEnough(const PixelRect& bounds) {
    constexpr int32_t kSide = 8;
    const PixelRect inside = coverInside(bounds);
    return inside.right - inside.left >= kSide && inside.bottom - inside.top >= kSide;
}

void markCover(const DrawPiece& piece, const PixelRect& within, DamageRegion& region) {
    const PixelRect whole = coverInside(piece.bounds);
    const PixelRect inside{std::max(whole.left, within.left), std::max(whole.top, within.top),
                           std::min(whole.right, within.right), std::min(whole.bottom, within.bottom)};
    if (inside.empty())
        return;
    if (piece.cover == DrawPiece::kCoverAll) {
        region.add(inside);
        return;
    }
    if (piece.cover != DrawPiece::kCoverSolid || !piece.ink || !piece.mapped || piece.toWindow[1] != 0 ||
        piece.toWindow[3] != 0)
        return;
    // Pixels whose centres map into a core tile (see InkMap): a filtered
    // sample there reads opaque texels alone, with room for rounding. Runs
    // of core tiles along each row of tiles.
    const InkMap& ink = *piece.ink;
    const double* m = piece.toWindow;
    auto centres = [](double a, double b, int32_t low, int32_t high, int32_t& from, int32_t& to) {
        from = std::max(low, int32_t(std::ceil(std::min(a, b) - 0.5)));
        to = std::min(high, int32_t(std::ceil(std::max(a, b) - 0.5)));
    };
    int32_t firstX, firstY, endX, endY;
    tilesUnder(piece, inside, firstX, firstY, endX, endY);
    forBands(ink, ink.coreBits, firstX, firstY, endX, endY,
             [&](int32_t first, int32_t end, std::span<const TileRun> runs) {
                 int32_t top, bottom;
                 centres(m[4] * double(first * InkMap::kTile) + m[5],
                         m[4] * double(end * InkMap::kTile) + m[5], inside.top, inside.bottom, top, bottom);
                 if (top >= bottom)
                     return;
                 for (const TileRun& run : runs) {
                     int32_t left, right;
                     centres(m[0] * double(run.from * InkMap::kTile) + m[2],
                             m[0] * double(run.to * InkMap::kTile) + m[2], inside.left, inside.right, left,
                             right);
                     region.add({left, top, right, bottom});
                 }
             });
}

void markPiece(const DrawPiece& piece, DamageRegion& region) {
    if (piece.bounds.empty())
        return;
    // A sprite that is not turned is its rectangle, marked in one step: its
    // ink would cut little more than the margins round it. A turned one is
    // the rows of its outline, cut to the octagon round its ink.
    if (piece.ink && piece.mapped && piece.corners >= 3)
        markTurnedInk(piece, region);
    else if (piece.corners >= 3)
        markOutline(piece, region);
    else
        region.add(piece.bounds);
}

int64_t areaOf(const std::vector<PixelRect>& rects) {
    int64_t sum = 0;
    for (const PixelRect& rect : rects)
        sum += rect.area();
    return sum;
}

bool damageBetween(std::span<const DrawPiece> before, std::span<const DrawPiece> after, DamageRegion& region,
                   SampledDamage sampled, const void* context, int64_t limit, DamageRegion* covers) {
    bool over = false;
    // Pieces left unmatched are marked once the pieces covering them after
    // them are known, where any covers.
    auto covering = [](std::span<const DrawPiece> pieces) {
        return std::any_of(pieces.begin(), pieces.end(),
                           [](const DrawPiece& piece) { return piece.cover != DrawPiece::kCoverNone; });
    };
    const bool occludes = covers && (covering(before) || covering(after));
    std::vector<uint8_t> leftBefore(occludes ? before.size() : 0), leftAfter(occludes ? after.size() : 0);
    // Matched pieces that read a render target at different counts of its
    // changes are damaged where they read what changed.
    std::vector<PixelRect> texels;
    auto matched = [&](const DrawPiece& was, const DrawPiece& is) {
        if (is.sampledChanges == was.sampledChanges || is.bounds.empty())
            return;
        texels.clear();
        if (sampled && sampled(context, is.sampled, was.sampledChanges, is.sampledChanges, texels))
            markMapped(is, texels, region);
        else
            region.add(is.bounds);
        over = over || region.exceeds(limit);
    };
    auto add = [&](const DrawPiece& piece) {
        if (occludes) {
            const bool early = &piece >= before.data() && &piece < before.data() + before.size();
            (early ? leftBefore[size_t(&piece - before.data())] : leftAfter[size_t(&piece - after.data())]) = 1;
            return;
        }
        if (over)
            return;
        markPiece(piece, region);
        over = region.exceeds(limit);
    };
    size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
        matched(before[prefix], after[prefix]);
        ++prefix;
    }
    size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        matched(before[before.size() - 1 - suffix], after[after.size() - 1 - suffix]);
        ++suffix;
    }
    const size_t beforeEnd = before.size() - suffix, afterEnd = after.size() - suffix;
    // Middles of one length are matched piece by piece, as pieces that
    // change where they stand leave them; others in order, each unmatched
    // piece matched to the nearer of its next equal in the other middle.
    // Pieces matched in order leave the pixels that only they cover as they
    // were. Of the two ways, the one that changes fewer pieces is taken.
    auto next = [](std::span<const DrawPiece> pieces, size_t from, size_t end, const DrawPiece& piece) {
        const size_t last = std::min(end, from + kLookAhead);
        for (size_t k = from; k < last; ++k)
            if (pieces[k] == piece)
                return k - from;
        return kLookAhead;
    };
    // Calls `unmatched` on the pieces matching in order leaves, and `pair`
    // on those it matches.
    auto inOrder = [&](auto&& unmatched, auto&& pair) {
        size_t i = prefix, j = prefix;
        while (i < beforeEnd && j < afterEnd) {
            if (before[i] == after[j]) {
                pair(before[i++], after[j++]);
                continue;
            }
            const size_t inAfter = next(after, j, afterEnd, before[i]);
            const size_t inBefore = next(before, i, beforeEnd, after[j]);
            if (inAfter < kLookAhead && inAfter <= inBefore) {
                for (; !(after[j] == before[i]); ++j)
                    unmatched(after[j]);
            } else if (inBefore < kLookAhead) {
                for (; !(before[i] == after[j]); ++i)
                    unmatched(before[i]);
            } else {
                unmatched(before[i++]);
                unmatched(after[j++]);
            }
        }
        for (; i < beforeEnd; ++i)
            unmatched(before[i]);
        for (; j < afterEnd; ++j)
            unmatched(after[j]);
    };
    bool inPlace = beforeEnd - prefix == afterEnd - prefix;
    if (inPlace) {
        // Pieces changed in place, against those matching in order changes.
        int64_t changedInPlace = 0, changedInOrder = 0;
        for (size_t i = prefix; i < beforeEnd; ++i)
            if (!(before[i] == after[i]))
                changedInPlace += before[i].bounds.area() + after[i].bounds.area();
        if (changedInPlace > 0)
            inOrder([&changedInOrder](const DrawPiece& piece) { changedInOrder += piece.bounds.area(); },
                    [](const DrawPiece&, const DrawPiece&) {});
        inPlace = changedInPlace == 0 || changedInPlace <= changedInOrder;
    }
    if (inPlace) {
        for (size_t i = prefix; i < beforeEnd; ++i) {
            if (before[i] == after[i]) {
                matched(before[i], after[i]);
                continue;
            }
            add(before[i]);
            add(after[i]);
        }
    } else {
        inOrder(add, matched);
    }
    // Each sequence from its end: what matched pieces cover so far hides
    // the unmatched ones before them.
    for (const auto& [pieces, left] : {std::pair{before, &leftBefore}, std::pair{after, &leftAfter}}) {
        if (!occludes || over)
            break;
        // Covers matter after the first unmatched piece, and where unmatched
        // pieces lie.
        size_t first = pieces.size();
        PixelRect reach{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (size_t i = 0; i < pieces.size(); ++i)
            if ((*left)[i]) {
                first = std::min(first, i);
                const PixelRect& b = pieces[i].bounds;
                reach = {std::min(reach.left, b.left), std::min(reach.top, b.top), std::max(reach.right, b.right),
                         std::max(reach.bottom, b.bottom)};
            }
        covers->reset(region.width(), region.height());
        for (size_t i = pieces.size(); i-- > first && !over;) {
            if (!(*left)[i]) {
                if (pieces[i].cover != DrawPiece::kCoverNone)
                    markCover(pieces[i], reach, *covers);
                continue;
            }
            region.setMask(covers);
            markPiece(pieces[i], region);
            region.setMask(nullptr);
            over = region.exceeds(limit);
        }
    }
    if (over)
        return false;
    region.seal();
    return true;
}

bool DamagedChains::damage(const Chain& chain, size_t pieces, DamageRegion& region, int64_t limit,
                           bool* pastLimit) const {
    const Texture& color = *chain.color;
    const auto kept = std::find_if(mKept.begin(), mKept.end(),
                                   [&color](const Kept& k) { return k.colorId == color.id(); });
    if (kept == mKept.end() || kept->colorChanges != chain.colorChanges || kept->width != color.width() ||
        kept->height != color.height())
        return false;
    const PendingClear* clear = color.existingPendingClear();
    if (clear && clear->active())
        return false;
    const uint64_t stencilId = chain.stencil ? chain.stencil->id() : 0;
    if (kept->stencilId != stencilId || (chain.stencil && kept->stencilChanges != chain.stencil->changes()))
        return false;
    region.reset(int32_t(color.width()), int32_t(color.height()));
    // A chain that changes no stencil can let pieces hide those below them.
    const bool known =
        damageBetween(kept->chain.pieces, std::span<const DrawPiece>(chain.pieces).first(pieces), region,
                      &DamagedChains::sampledDamage, this, limit, chain.stencil ? nullptr : &mCovers);
    if (pastLimit)
        *pastLimit = !known;
    return known;
}

bool DamagedChains::hasDrawnBase(const Chain& chain) const {
    const size_t kept = keptFor(chain);
    const ChainBase* base = kept < mKept.size() ? mKept[kept].chain.base.get() : nullptr;
    return base && base->texels && base->pieces <= repeatedPieces(chain);
}

size_t DamagedChains::keptFor(const Chain& chain) const {
    const auto kept = std::find_if(mKept.begin(), mKept.end(),
                                   [&chain](const Kept& k) { return k.colorId == chain.color->id(); });
    return size_t(kept - mKept.begin());
}

size_t DamagedChains::repeatedPieces(const Chain& chain) const {
    const size_t kept = keptFor(chain);
    if (kept == mKept.size())
        return 0;
    const std::vector<DrawPiece>&before = mKept[kept].chain.pieces, &after = chain.pieces;
    size_t count = 0;
    while (count < before.size() && count < after.size() && before[count] == after[count] &&
           before[count].sampledChanges == after[count].sampledChanges)
        ++count;
    return count;
}

std::unique_ptr<ChainBase> DamagedChains::takeBase(const Chain& chain) {
    const size_t kept = keptFor(chain);
    if (kept == mKept.size())
        return nullptr;
    std::unique_ptr<ChainBase>& base = mKept[kept].chain.base;
    if (!base || base->pieces > chain.repeated)
        return nullptr;
    return std::move(base);
}

bool DamagedChains::repeatedBefore(const Chain& chain, size_t pieces) const {
    const size_t kept = keptFor(chain);
    return kept < mKept.size() && mKept[kept].chain.repeated >= pieces;
}

void DamagedChains::remember(Chain chain, const DamageRegion* drawn) {
    const uint64_t id = chain.color->id();
    std::vector<Step> steps;
    const auto kept = std::find_if(mKept.begin(), mKept.end(), [id](const Kept& k) { return k.colorId == id; });
    // Drawn only where it changed, so only from the count kept.
    if (drawn && kept != mKept.end() && kept->colorChanges == chain.colorChanges) {
        steps = std::move(kept->steps);
        if (steps.size() == kKeptSteps)
            steps.erase(steps.begin());
        Step& step = steps.emplace_back(Step{chain.colorChanges, chain.color->changes(), {}});
        if (drawn->rects().size() <= kStepRects)
            step.rects = drawn->rects();
        else if (!drawn->empty())
            step.rects.push_back(drawn->bounds());
    }
    forget(chain.color);
    if (mKept.size() == kKeptChains)
        mKept.erase(mKept.begin());
    Kept next;
    next.colorId = id;
    next.colorChanges = chain.color->changes();
    next.width = chain.color->width();
    next.height = chain.color->height();
    next.stencilId = chain.stencil ? chain.stencil->id() : 0;
    next.stencilChanges = chain.stencil ? chain.stencil->changes() : 0;
    next.chain = std::move(chain);
    next.steps = std::move(steps);
    mKept.push_back(std::move(next));
}

void DamagedChains::forget(const Texture* color) {
    std::erase_if(mKept, [color](const Kept& kept) { return kept.colorId == color->id(); });
}

bool DamagedChains::tracks(uint64_t texture) const {
    return std::any_of(mKept.begin(), mKept.end(), [texture](const Kept& k) { return k.colorId == texture; });
}

bool DamagedChains::skipsDescribing(const Texture& color) {
    const auto entry = std::find_if(mMisses.begin(), mMisses.end(),
                                    [&color](const Misses& m) { return m.colorId == color.id(); });
    if (entry == mMisses.end() || entry->skips == 0)
        return false;
    --entry->skips;
    return true;
}

void DamagedChains::noteCompared(const Texture& color, bool pastLimit) {
    auto entry = std::find_if(mMisses.begin(), mMisses.end(),
                              [&color](const Misses& m) { return m.colorId == color.id(); });
    if (!pastLimit) {
        if (entry != mMisses.end())
            mMisses.erase(entry);
        return;
    }
    if (entry == mMisses.end()) {
        if (mMisses.size() == kKeptChains)
            mMisses.erase(mMisses.begin());
        entry = mMisses.insert(mMisses.end(), Misses{color.id()});
    }
    ++entry->misses;
    if (entry->misses >= kMissesBeforeSkipping)
        entry->skips = std::min(kMostSkips, uint32_t(1) << std::min(entry->misses - kMissesBeforeSkipping, 31u));
}

bool DamagedChains::sampledDamage(const void* self, uint64_t texture, uint64_t from, uint64_t to,
                                  std::vector<PixelRect>& texels) {
    const auto& all = static_cast<const DamagedChains*>(self)->mKept;
    const auto kept =
        std::find_if(all.begin(), all.end(), [texture](const Kept& k) { return k.colorId == texture; });
    if (kept == all.end() || kept->colorChanges != to)
        return false;
    // The steps from `from` to `to`, newest first; a texel rectangle at an
    // edge reaches past it, where clamped samples read the edge texels.
    const int32_t width = int32_t(kept->width), height = int32_t(kept->height);
    for (auto step = kept->steps.rbegin(); step != kept->steps.rend() && to != from; ++step) {
        if (step->to != to)
            return false;
        for (PixelRect rect : step->rects) {
            if (rect.left <= 0)
                rect.left = -InkMap::kFarTexels;
            if (rect.top <= 0)
                rect.top = -InkMap::kFarTexels;
            if (rect.right >= width)
                rect.right = InkMap::kFarTexels;
            if (rect.bottom >= height)
                rect.bottom = InkMap::kFarTexels;
            texels.push_back(rect);
        }
        to = step->from;
    }
    return to == from;
}

} // namespace mtl::detail
