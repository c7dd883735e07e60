// Frames drawn only where they changed (internal). The passes into one
// colour attachment that run together, from one that clears it, are a chain;
// each primitive of their draws (a sprite's two triangles, or a draw that is
// not a triangle list) is a piece with a key of everything its pixels depend
// on and the pixels it may touch. Each pixel's bytes follow from the pieces
// that cover it, in order, so a chain that matches the last one piece by
// piece, in order, outside some rectangles, into attachments left as that
// chain left them, needs drawing only inside those rectangles. Drawing
// thread only; owned by the device.
#pragma once

#include "platform/metal/damage_region.h"
#include "platform/metal/ink_map.h"
#include "platform/metal/recorded_draws.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace mtl::detail {

// A piece may sample a render target whose chains are kept: its key then
// leaves out the target's count of changes, which the piece holds instead,
// so that pieces alike but for what changed in the target match, damaged
// only where they read it. The pixels a piece may change lie within its
// bounds, within its outline where it has one, and within its ink where it
// has that.
struct DrawPiece {
    uint64_t key;
    PixelRect bounds;
    uint64_t sampled = 0, sampledChanges = 0;
    // Window = texel coordinates of the texture sampled (`sampled`, or the
    // ink's) through this affine map (x = m[0] s + m[1] t + m[2],
    // y = m[3] s + m[4] t + m[5]), where each pixel reads only texels around
    // where the map takes its centre.
    bool mapped = false;
    double toWindow[6] = {};
    // The convex hull of its vertices in window coordinates, in order; 0
    // corners when only its bounds are known.
    static constexpr uint32_t kMaxCorners = 6;
    uint8_t corners = 0;
    float cornerX[kMaxCorners] = {}, cornerY[kMaxCorners] = {};
    // The ink of its texture as it sampled it, through toWindow.
    std::shared_ptr<const InkMap> ink = nullptr;
    // Pixels whose colour it sets whatever they held, without a stencil:
    // kCoverSolid, those under the ink's solid tiles through toWindow;
    // kCoverAll, all it covers.
    enum Cover : uint8_t { kCoverNone, kCoverSolid, kCoverAll };
    uint8_t cover = kCoverNone;
    bool operator==(const DrawPiece& other) const { return key == other.key && bounds == other.bounds; }
};

// Marks the pixels `piece` may change.
void markPiece(const DrawPiece& piece, DamageRegion& region);
// Whether a cover of the bounds may hide enough to be worth its ink: its
// solid tiles lie a tile in from the texels it samples, so a smaller one
// hides a few pixels at most.
bool coversEnough(const PixelRect& bounds);
// Marks pixels (some, never more) of `within` whose colour `piece` sets
// whatever they held.
void markCover(const DrawPiece& piece, const PixelRect& within, DamageRegion& region);

// The texel rectangles of render target `texture` whose texels may differ
// between its counts of changes `from` and `to`; false when that is not
// known.
using SampledDamage = bool (*)(const void* context, uint64_t texture, uint64_t from, uint64_t to,
                               std::vector<PixelRect>& texels);

// The sum of the rectangles' areas (overlaps counted again).
int64_t areaOf(const std::vector<PixelRect>& rects);

// Marks in `region` (reset by the caller) the pixels the pieces of `before`
// and `after` that the other lacks, matched in order, may change, and where
// matched pieces read texels of their render target that changed between
// them; then seals it. False, the region left unsealed, once more than
// `limit` pixels are marked. With `covers` (of the region's size, pieces
// that change no stencil), a piece's pixels that a matched piece after it
// covers (see DrawPiece::cover) are not damage: they end as that one and
// those after it leave them.
bool damageBetween(std::span<const DrawPiece> before, std::span<const DrawPiece> after, DamageRegion& region,
                   SampledDamage sampled = nullptr, const void* context = nullptr, int64_t limit = INT64_MAX,
                   DamageRegion* covers = nullptr);

// The colour attachment (and the stencil, where the chain has one) as the
// first pieces of a chain leave it: chains that repeat those pieces copy
// their pixels from here instead of drawing them again. The pieces end
// where a draw does.
struct ChainBase {
    size_t pieces = 0;
    // Null until drawn.
    std::unique_ptr<Texture> texels;
    std::unique_ptr<Texture> stencil;
};

class DamagedChains {
public:
    // One chain: its attachments and pieces, described before it is drawn.
    struct Chain {
        Texture* color = nullptr;
        Texture* stencil = nullptr;
        // The colour attachment's count of changes before the chain.
        uint64_t colorChanges = 0;
        std::vector<DrawPiece> pieces;
        std::vector<std::shared_ptr<const void>> held;
        // The first pieces, as those of the chain kept before.
        size_t repeated = 0;
        std::unique_ptr<ChainBase> base;
    };
    // Where (in `region`, reset here) the attachments differ from what the
    // chain kept for them left, once the first `pieces` pieces of `chain`
    // are drawn: false when that is not known, or more than `limit` pixels
    // (then `pastLimit` is set).
    bool damage(const Chain& chain, size_t pieces, DamageRegion& region, int64_t limit = INT64_MAX,
                bool* pastLimit = nullptr) const;
    // Whether the chain kept for the attachment of `chain` holds a drawn
    // base of pieces that `chain` starts with too.
    bool hasDrawnBase(const Chain& chain) const;
    // After `chain` was drawn without faults, whole or only in `drawn`: its
    // attachments are as it left them (clears finished).
    void remember(Chain chain, const DamageRegion* drawn);
    void forget(const Texture* color);
    // How many first pieces `chain` has as the chain kept for its attachment
    // has them, where damage() is true.
    size_t repeatedPieces(const Chain& chain) const;
    // The base kept for the attachment of `chain` when the chain repeats
    // the pieces it holds, else null.
    std::unique_ptr<ChainBase> takeBase(const Chain& chain);
    // Whether the chain kept for the attachment of `chain` repeated its
    // first `pieces` pieces too.
    bool repeatedBefore(const Chain& chain, size_t pieces) const;
    // Whether chains into the texture are kept, so pieces sampling it
    // leave its changes out of their keys.
    bool tracks(uint64_t texture) const;
    // Whether the next chain into `color` is drawn whole without being
    // described, counted as taken: after chains into it changed past their
    // limit frames on end, describing them would not pay for a few frames,
    // more with each further miss.
    bool skipsDescribing(const Texture& color);
    // After a chain into `color` was compared with the one kept: whether
    // it changed past its limit.
    void noteCompared(const Texture& color, bool pastLimit);

private:
    // What a chain drawn only in some rectangles changed of its attachment.
    struct Step {
        uint64_t from, to;
        std::vector<PixelRect> rects;
    };
    struct Kept {
        uint64_t colorId = 0, colorChanges = 0;
        uint64_t stencilId = 0, stencilChanges = 0;
        uint32_t width = 0, height = 0;
        Chain chain;
        // Oldest first, the last ending at colorChanges.
        std::vector<Step> steps;
    };
    static bool sampledDamage(const void* self, uint64_t texture, uint64_t from, uint64_t to,
                              std::vector<PixelRect>& texels);
    // Where mKept holds the attachment of `chain`; its size when nowhere.
    size_t keptFor(const Chain& chain) const;
    std::vector<Kept> mKept;
    // By attachment: comparisons past the limit on end, and the chains
    // left to draw whole undescribed.
    struct Misses {
        uint64_t colorId = 0;
        uint32_t misses = 0, skips = 0;
    };
    std::vector<Misses> mMisses;
    // What matched pieces cover while damage is marked, kept for its capacity.
    mutable DamageRegion mCovers;
};

} // namespace mtl::detail
