#include "platform/metal/repeated_passes.h"

#include "platform/metal/pending_clear.h"

#include <algorithm>
#include <cstring>

namespace mtl::detail {
namespace {

// Attachments kept: the main target and the screen, with room for a
// pass or two of effects.
constexpr size_t kKeptAttachments = 4;

size_t bytesOf(const Texture& texture) {
    return texture.rowPitch() * texture.height();
}

} // namespace

RepeatedPasses::Pass RepeatedPasses::describe(Texture& color, Texture* stencil, uint32_t clearTexel,
                                              uint8_t clearStencil, const RecordedDraws& draws) const {
    Pass pass;
    pass.color = &color;
    pass.stencil = stencil;
    const uint64_t stencilId = stencil ? stencil->id() : 0;
    for (uint64_t value : {color.id(), stencilId, uint64_t(clearTexel), uint64_t(clearStencil)}) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        pass.key.insert(pass.key.end(), bytes, bytes + sizeof value);
    }
    pass.describable = draws.appendKey(pass.key, pass.held);
    return pass;
}

RepeatedPasses::Kept* RepeatedPasses::find(uint64_t colorId) {
    const auto it = std::find_if(mKept.begin(), mKept.end(),
                                 [colorId](const Kept& kept) { return kept.colorId == colorId; });
    return it == mKept.end() ? nullptr : &*it;
}

bool RepeatedPasses::skip(const Pass& pass, Counters& counters) {
    if (!pass.describable)
        return false;
    const std::lock_guard lock(mMutex);
    const Kept* kept = find(pass.color->id());
    if (!kept || kept->color.empty() || kept->pass.key != pass.key)
        return false;
    // The clear has started but waits for draws, so the stored texels are
    // still those the kept pass left, unless something else wrote them.
    const Texture& color = *pass.color;
    if (kept->color.size() != bytesOf(color) ||
        std::memcmp(color.storage(), kept->color.data(), kept->color.size()) != 0)
        return false;
    pass.color->pendingClear().cancel();
    if (pass.stencil)
        std::memcpy(pass.stencil->storage(), kept->stencil.data(), kept->stencil.size());
    counters.add(Stat::Fragments, kept->totals.fragments);
    counters.add(Stat::CopiedFragments, kept->totals.copiedFragments);
    counters.add(Stat::BlendedTexelFragments, kept->totals.blendedTexelFragments);
    counters.add(Stat::RepeatedPasses);
    return true;
}

void RepeatedPasses::remember(Pass pass, const DrawOutcome& totals) {
    if (!pass.describable)
        return;
    const std::lock_guard lock(mMutex);
    const uint64_t colorId = pass.color->id();
    Kept* kept = find(colorId);
    if (!kept) {
        if (mKept.size() == kKeptAttachments)
            mKept.erase(mKept.begin());
        kept = &mKept.emplace_back();
        kept->colorId = colorId;
    }
    // The bytes are kept from the second of two equal passes on: a pass
    // that changes every time costs no copies.
    const bool repeats = kept->pass.key == pass.key;
    kept->color.clear();
    kept->stencil.clear();
    if (repeats) {
        pass.color->finishPendingClear();
        const Texture& color = *pass.color;
        kept->color.assign(color.storage(), color.storage() + bytesOf(color));
        if (pass.stencil) {
            const Texture& stencil = *pass.stencil;
            kept->stencil.assign(stencil.storage(), stencil.storage() + bytesOf(stencil));
        }
    }
    kept->totals = totals;
    kept->pass = std::move(pass);
}

} // namespace mtl::detail
