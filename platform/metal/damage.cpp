#include "platform/metal/damage.h"

#include "platform/metal/pending_clear.h"

#include <algorithm>
#include <cmath>

namespace mtl::detail {
namespace {

// Past this many rectangles, or changed pieces, their bounds are drawn:
// each rectangle costs a walk of every draw, so chains of few pieces may
// take more rectangles, as many as this many walks of a piece allow.
constexpr size_t kMaxRects = 24;
constexpr size_t kMaxMerged = 256;
constexpr size_t kPieceWalks = kMaxRects * 64;
// How far ahead an unmatched piece's equal is looked for.
constexpr size_t kLookAhead = 64;
// Attachments kept: the frame's targets, with room for a few render targets.
constexpr size_t kKeptChains = 8;
// Steps of damage kept for each: enough for the frames a few drawables
// take turns over.
constexpr size_t kKeptSteps = 8;
// Past the edge of any texture.
constexpr int32_t kFarTexels = 1 << 24;

PixelRect bounding(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The union of the rectangles as rectangles that do not overlap: the
// covered pieces of each band of rows between their edges, a band joined to
// the one above where their pieces match.
std::vector<PixelRect> exactUnion(const std::vector<PixelRect>& rects) {
    std::vector<int32_t> edges;
    for (const PixelRect& rect : rects) {
        edges.push_back(rect.top);
        edges.push_back(rect.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // By their left edges once, so that each band's pieces come in order:
    // how pieces with one left edge are ordered leaves their union as it is.
    std::vector<PixelRect> byLeft = rects;
    std::sort(byLeft.begin(), byLeft.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.left < b.left; });
    std::vector<PixelRect> out;
    // Those of the band above, which a band may extend.
    size_t above = 0, aboveEnd = 0;
    std::vector<std::pair<int32_t, int32_t>> pieces;
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const int32_t top = edges[e], bottom = edges[e + 1];
        pieces.clear();
        for (const PixelRect& rect : byLeft)
            if (rect.top <= top && rect.bottom >= bottom)
                pieces.emplace_back(rect.left, rect.right);
        size_t kept = 0;
        for (const auto& piece : pieces) {
            if (kept > 0 && piece.first <= pieces[kept - 1].second)
                pieces[kept - 1].second = std::max(pieces[kept - 1].second, piece.second);
            else
                pieces[kept++] = piece;
        }
        pieces.resize(kept);
        const bool extends =
            aboveEnd - above == pieces.size() && above < aboveEnd && out[above].bottom == top &&
            std::equal(pieces.begin(), pieces.end(), out.begin() + std::ptrdiff_t(above),
                       [](const auto& piece, const PixelRect& rect) {
                           return piece.first == rect.left && piece.second == rect.right;
                       });
        if (extends) {
            for (size_t i = above; i < aboveEnd; ++i)
                out[i].bottom = bottom;
            continue;
        }
        above = out.size();
        for (const auto& piece : pieces)
            out.push_back({piece.first, top, piece.second, bottom});
        aboveEnd = out.size();
    }
    return out;
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// At most `maxRects` boxes that do not overlap, covering the rectangles:
// overlapping boxes joined, and while too many, the two whose box adds
// least.
std::vector<PixelRect> clustered(std::vector<PixelRect> boxes, size_t maxRects) {
    for (;;) {
        // A grown box may reach those before it: again until none overlap.
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    if (overlap(boxes[i], boxes[j])) {
                        boxes[i] = bounding(boxes[i], boxes[j]);
                        boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                        joined = true;
                        j = i;
                    }
        }
        if (boxes.size() <= maxRects)
            return boxes;
        size_t bestI = 0, bestJ = 1;
        int64_t added = INT64_MAX;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const int64_t cost = bounding(boxes[i], boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (cost < added)
                    added = cost, bestI = i, bestJ = j;
            }
        boxes[bestI] = bounding(boxes[bestI], boxes[bestJ]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(bestJ));
    }
}

// The union of the rectangles in few that do not overlap: exact; past too
// many, neighbours in row order merged where that adds least, then made
// exact again; where that splits into too many, boxes of clusters; else
// their bounds.
std::vector<PixelRect> disjoint(const std::vector<PixelRect>& rects, size_t maxRects) {
    if (rects.empty())
        return {};
    if (rects.size() <= kMaxMerged) {
        std::vector<PixelRect> exact = exactUnion(rects);
        // Merged boxes may overlap and split again: fewer of them until
        // their union fits, or the clusters' boxes where they cover less.
        for (size_t target = maxRects; target > 1; target /= 2) {
            while (exact.size() > target) {
                size_t best = 0;
                int64_t added = INT64_MAX;
                for (size_t i = 0; i + 1 < exact.size(); ++i) {
                    const int64_t cost =
                        bounding(exact[i], exact[i + 1]).area() - exact[i].area() - exact[i + 1].area();
                    if (cost < added) {
                        added = cost;
                        best = i;
                    }
                }
                exact[best] = bounding(exact[best], exact[best + 1]);
                exact.erase(exact.begin() + std::ptrdiff_t(best) + 1);
            }
            exact = exactUnion(exact);
            if (exact.size() > maxRects)
                continue;
            if (target == maxRects)
                return exact;
            std::vector<PixelRect> boxes = clustered(rects, maxRects);
            return areaOf(boxes) < areaOf(exact) ? boxes : exact;
        }
        return clustered(rects, maxRects);
    }
    PixelRect all = rects.front();
    for (const PixelRect& rect : rects)
        all = bounding(all, rect);
    return {all};
}

// Where `piece` reads the texel rectangles: their bounds through its map,
// widened by what filtering reads around a sample and by rounding, within
// the piece's bounds; all of them when it has no map.
void addMapped(const DrawPiece& piece, const std::vector<PixelRect>& texels, std::vector<PixelRect>& rects) {
    if (!piece.mapped) {
        rects.push_back(piece.bounds);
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
        auto within = [](double value, int32_t low, int32_t high) {
            return int32_t(std::clamp(value, double(low), double(high)));
        };
        const PixelRect rect{within(std::floor(left) - 1, b.left, b.right),
                             within(std::floor(top) - 1, b.top, b.bottom), within(std::ceil(right) + 1, b.left, b.right),
                             within(std::ceil(bottom) + 1, b.top, b.bottom)};
        if (!rect.empty())
            rects.push_back(rect);
    }
}

} // namespace

int64_t areaOf(const std::vector<PixelRect>& rects) {
    int64_t sum = 0;
    for (const PixelRect& rect : rects)
        sum += rect.area();
    return sum;
}

std::vector<PixelRect> damageBetween(const std::vector<DrawPiece>& before, const std::vector<DrawPiece>& after,
                                     SampledDamage sampled, const void* context) {
    const size_t maxRects =
        std::clamp(kPieceWalks / std::max<size_t>(after.size(), 1), kMaxRects, kMaxMerged);
    auto add = [](std::vector<PixelRect>& rects, const PixelRect& rect) {
        if (!rect.empty())
            rects.push_back(rect);
    };
    // Matched pieces that read a render target at different counts of its
    // changes are damaged where they read what changed.
    std::vector<PixelRect> texels;
    auto matched = [&](std::vector<PixelRect>& rects, const DrawPiece& was, const DrawPiece& is) {
        if (is.sampledChanges == was.sampledChanges || is.bounds.empty())
            return;
        texels.clear();
        if (sampled && sampled(context, is.sampled, was.sampledChanges, is.sampledChanges, texels))
            addMapped(is, texels, rects);
        else
            add(rects, is.bounds);
    };
    std::vector<PixelRect> rects;
    size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
        matched(rects, before[prefix], after[prefix]);
        ++prefix;
    }
    size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        matched(rects, before[before.size() - 1 - suffix], after[after.size() - 1 - suffix]);
        ++suffix;
    }
    const size_t beforeEnd = before.size() - suffix, afterEnd = after.size() - suffix;
    // The middles in order, each unmatched piece matched to the nearer of
    // its next equal in the other middle. Pieces matched in order leave the
    // pixels that only they cover as they were.
    auto inOrder = [&](std::vector<PixelRect>& out) {
        auto next = [](const std::vector<DrawPiece>& pieces, size_t from, size_t end,
                       const DrawPiece& piece) {
            const size_t last = std::min(end, from + kLookAhead);
            for (size_t k = from; k < last; ++k)
                if (pieces[k] == piece)
                    return k - from;
            return kLookAhead;
        };
        size_t i = prefix, j = prefix;
        while (i < beforeEnd && j < afterEnd) {
            if (before[i] == after[j]) {
                matched(out, before[i++], after[j++]);
                continue;
            }
            const size_t inAfter = next(after, j, afterEnd, before[i]);
            const size_t inBefore = next(before, i, beforeEnd, after[j]);
            if (inAfter < kLookAhead && inAfter <= inBefore) {
                for (; !(after[j] == before[i]); ++j)
                    add(out, after[j].bounds);
            } else if (inBefore < kLookAhead) {
                for (; !(before[i] == after[j]); ++i)
                    add(out, before[i].bounds);
            } else {
                add(out, before[i++].bounds);
                add(out, after[j++].bounds);
            }
        }
        for (; i < beforeEnd; ++i)
            add(out, before[i].bounds);
        for (; j < afterEnd; ++j)
            add(out, after[j].bounds);
    };
    if (beforeEnd - prefix != afterEnd - prefix) {
        inOrder(rects);
        return disjoint(rects, maxRects);
    }
    // Middles of one length are matched piece by piece, as pieces that
    // change where they stand leave them; matched in order instead where
    // that damages less, as when one piece went and another came.
    std::vector<PixelRect> inPlace = rects;
    bool moved = false;
    for (size_t i = prefix; i < beforeEnd; ++i) {
        if (before[i] == after[i]) {
            matched(inPlace, before[i], after[i]);
            continue;
        }
        moved = true;
        add(inPlace, before[i].bounds);
        add(inPlace, after[i].bounds);
    }
    if (!moved)
        return disjoint(inPlace, maxRects);
    inOrder(rects);
    return disjoint(areaOf(rects) < areaOf(inPlace) ? rects : inPlace, maxRects);
}

bool DamagedChains::damage(const Chain& chain, std::vector<PixelRect>& rects) const {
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
    rects = damageBetween(kept->chain.pieces, chain.pieces, &DamagedChains::sampledDamage, this);
    // Most of the attachment changed: drawn whole, clears and all.
    return areaOf(rects) * 2 <= int64_t(color.width()) * color.height();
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

void DamagedChains::remember(Chain chain, const std::vector<PixelRect>* drawn) {
    const uint64_t id = chain.color->id();
    std::vector<Step> steps;
    const auto kept = std::find_if(mKept.begin(), mKept.end(), [id](const Kept& k) { return k.colorId == id; });
    // Drawn only where it changed, so only from the count kept.
    if (drawn && kept != mKept.end() && kept->colorChanges == chain.colorChanges) {
        steps = std::move(kept->steps);
        if (steps.size() == kKeptSteps)
            steps.erase(steps.begin());
        steps.push_back({chain.colorChanges, chain.color->changes(), *drawn});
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
                rect.left = -kFarTexels;
            if (rect.top <= 0)
                rect.top = -kFarTexels;
            if (rect.right >= width)
                rect.right = kFarTexels;
            if (rect.bottom >= height)
                rect.bottom = kFarTexels;
            texels.push_back(rect);
        }
        to = step->from;
    }
    return to == from;
}

} // namespace mtl::detail
