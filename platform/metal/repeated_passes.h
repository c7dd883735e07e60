// Passes drawn again exactly as before (internal). A pass that clears its
// attachments and then makes the same draws as the last pass into the same
// attachments, over textures unchanged since, leaves the same bytes. The
// device keeps, for the colour attachment of each such pass, what the pass
// drew with and the bytes it left; a later pass that matches them, into an
// attachment that still holds those bytes, is left undone: the attachments
// keep their bytes and the counters take the draws' work as if drawn.
// Any thread that encodes; owned by the device.
#pragma once

#include "platform/metal/recorded_draws.h"
#include "platform/metal/stats.h"
#include "platform/metal/types.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace mtl::detail {

class RepeatedPasses {
public:
    // What one pass is drawn with, taken before it is drawn.
    struct Pass {
        Texture* color = nullptr;
        Texture* stencil = nullptr;
        // False when the pass depends on more than its draws say.
        bool describable = false;
        std::vector<uint8_t> key;
        std::vector<std::shared_ptr<const void>> held;
    };

    // The pass into `color` (and `stencil`, or none), cleared to `clearTexel`
    // and `clearStencil`, making `draws`.
    Pass describe(Texture& color, Texture* stencil, uint32_t clearTexel, uint8_t clearStencil,
                  const RecordedDraws& draws) const;
    // Whether `pass` repeats the kept one and its attachments are left as
    // they are; its clear, already started, is then called off.
    bool skip(const Pass& pass, Counters& counters);
    // After `pass` was drawn without faults, with `totals`: kept for later
    // passes; when it repeated the kept one, with its attachments' bytes
    // (their clears finished).
    void remember(Pass pass, const DrawOutcome& totals);

private:
    struct Kept {
        uint64_t colorId = 0;
        Pass pass;
        std::vector<uint8_t> color, stencil;
        DrawOutcome totals;
    };
    Kept* find(uint64_t colorId);

    std::mutex mMutex;
    // The most recent few colour attachments.
    std::vector<Kept> mKept;
};

} // namespace mtl::detail
