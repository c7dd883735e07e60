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

#include "platform/metal/recorded_draws.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mtl::detail {

struct DrawPiece {
    uint64_t key;
    PixelRect bounds;
    bool operator==(const DrawPiece& other) const = default;
};

// Rectangles, not overlapping, covering the bounds of the pieces of `before`
// and `after` that the other lacks, matched in order.
std::vector<PixelRect> damageBetween(const std::vector<DrawPiece>& before, const std::vector<DrawPiece>& after);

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
    };
    // The rectangles `chain` must be drawn in, or false when it must be
    // drawn whole.
    bool damage(const Chain& chain, std::vector<PixelRect>& rects) const;
    // After `chain` was drawn without faults: its attachments are as it
    // left them (clears finished).
    void remember(Chain chain);
    void forget(const Texture* color);

private:
    struct Kept {
        uint64_t colorId = 0, colorChanges = 0;
        uint64_t stencilId = 0, stencilChanges = 0;
        uint32_t width = 0, height = 0;
        Chain chain;
    };
    std::vector<Kept> mKept;
};

} // namespace mtl::detail
