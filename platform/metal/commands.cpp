#include "platform/metal/commands.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/metal/band_workers.h"
#include "platform/metal/damage.h"
#include "platform/metal/damage_region.h"
#include "platform/metal/device.h"
#include "platform/metal/recycling.h"
#include "platform/metal/repeated_passes.h"
#include "platform/metal/shortcuts.h"
#include "platform/metal/unorm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace mtl {
namespace {

void fault(Device& device, const char* text) {
    LOG_ERROR("mtl: %s\n", text);
    device.counters()->add(Stat::Faults);
}

// One pixel of the colour as a little-endian word of a BGRA8 or RGBA8 texture.
uint32_t clearTexel(PixelFormat format, const ClearColor& color) {
    const bool bgra = format == PixelFormat::BGRA8Unorm;
    const uint32_t red = detail::toUnorm8(float(color.red)), blue = detail::toUnorm8(float(color.blue));
    return (bgra ? blue : red) | detail::toUnorm8(float(color.green)) << 8 | (bgra ? red : blue) << 16 |
           detail::toUnorm8(float(color.alpha)) << 24;
}

// Viewports stay within these bounds, so that window coordinates (after the
// guard band) fit the rasterizer's fixed-point arithmetic.
constexpr double kMaxViewportExtent = 32768;
// A larger draw is taken for a corrupt count.
constexpr uint32_t kMaxDrawVertices = 1u << 24;

bool renderable(PixelFormat format) {
    return format == PixelFormat::BGRA8Unorm || format == PixelFormat::RGBA8Unorm;
}

uint64_t primitiveCount(PrimitiveType type, uint64_t vertices) {
    switch (type) {
    case PrimitiveType::Point:
        return vertices;
    case PrimitiveType::Line:
        return vertices / 2;
    case PrimitiveType::LineStrip:
        return vertices > 1 ? vertices - 1 : 0;
    case PrimitiveType::Triangle:
        return vertices / 3;
    case PrimitiveType::TriangleStrip:
        return vertices > 2 ? vertices - 2 : 0;
    }
    return 0;
}

// The encoder of this thread that keeps draws not yet rasterized, unless
// they wait.
thread_local RenderCommandEncoder* tRecording = nullptr;

// A chain's base is made only under damage of at least this share (its
// inverse) of the attachment: copying it there each frame instead of
// drawing its pieces repays drawing them whole once within a few dozen
// frames.
constexpr int64_t kBaseShare = 32;

void runOpenEncoder() {
    if (tRecording)
        tRecording->runRecordedDraws();
}

bool clearsColor(const RenderPassDescriptor& pass) {
    const auto& color = pass.colorAttachments[0];
    return color.texture && color.loadAction == LoadAction::Clear && renderable(color.texture->pixelFormat());
}

bool clearsStencil(const RenderPassDescriptor& pass) {
    const auto& stencil = pass.stencilAttachment;
    return stencil.texture && stencil.loadAction == LoadAction::Clear &&
           stencil.texture->pixelFormat() == PixelFormat::Stencil8;
}

bool holds(const std::vector<const Texture*>& textures, const Texture* texture) {
    return texture && std::find(textures.begin(), textures.end(), texture) != textures.end();
}

void note(std::vector<const Texture*>& textures, const Texture* texture) {
    if (texture && !holds(textures, texture))
        textures.push_back(texture);
}

} // namespace

// The passes of this thread whose clears and draws wait, oldest first: the
// ended ones and the open one, with every texture they write and sample.
// Whatever writes what they sample, or reads or writes what they write, has
// them drawn first.
struct WaitingPasses {
    // The ended passes into one colour attachment run together, from one
    // that clears it.
    struct Chain {
        Device* device;
        detail::DamagedChains::Chain kept;
        bool describable = true;
        // Drawn whole, or only in `region`.
        bool whole = false;
        std::unique_ptr<detail::DamageRegion> region;
        size_t firstPass = 0, lastPass = 0;
        // A pass between its passes samples its attachments: its passes from
        // `split` on are drawn whole over what those before left, which is
        // what `partPieces` of its pieces draw.
        size_t split = SIZE_MAX;
        size_t partPieces = 0;
        // Of each of its passes from the first, the draws that kept.base
        // holds, or kOutsideBase when it holds not even the pass's start.
        std::vector<uint32_t> baseDraws;
        static constexpr uint32_t kOutsideBase = UINT32_MAX;
        // Its attachment is cleared again before anything reads it: its
        // passes are never drawn.
        bool dead = false;
        // Its attachment is the open pass's, which runs after the others.
        bool holdsOpen = false;

        // A chain that cannot be described is drawn whole, clears and all.
        void drawWhole() { describable = false, whole = true; }

        void countPixels() const {
            const int64_t area = int64_t(kept.color->width()) * kept.color->height();
            const int64_t drawn = whole ? area : region->area();
            detail::Counters& counters = *device->counters();
            counters.add(Stat::ChainPixels, uint64_t(area));
            counters.add(Stat::RedrawnChainPixels, uint64_t(drawn));
        }
    };
    static bool overwritten(const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                            const std::vector<int>& chainOf, const Chain& chain, int c, size_t clearing);
    // The chain of each pass of `passes`, or -1.
    static std::vector<int> planChains(const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                                       std::vector<Chain>& chains);
    // The pieces of chain `c`, and where it is to be drawn, before its
    // first pass runs; what the passes yet to run (and `open`) write among
    // `written` may still change.
    static void describe(Chain& chain, const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                         const std::vector<int>& chainOf, int c, const std::vector<const Texture*>& written,
                         const RenderCommandEncoder* open);
    // A chain drawn only where it changed whose passes start with the
    // pieces of the chains before it takes what they drew from a base.
    static void findBase(Chain& chain, const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                         const std::vector<int>& chainOf, int c);
    // Whether the chain's first `pieces` pieces end where a draw does (and
    // within the passes before its split); then the draws of each pass they
    // hold, as Chain::baseDraws.
    static bool planBase(const Chain& chain, const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                         const std::vector<int>& chainOf, int c, size_t pieces, std::vector<uint32_t>& draws);
    // What the chain's passes before its split left: its base from now on.
    static void snapshot(Chain& chain);

    std::vector<std::shared_ptr<RenderCommandEncoder>> ended;
    RenderCommandEncoder* open = nullptr;
    std::vector<const Texture*> written, sampled;
    // Regions of chains drawn before, kept with their capacity.
    std::vector<std::unique_ptr<detail::DamageRegion>> spareRegions;

    std::unique_ptr<detail::DamageRegion> takeRegion() {
        if (spareRegions.empty())
            return std::make_unique<detail::DamageRegion>();
        std::unique_ptr<detail::DamageRegion> region = std::move(spareRegions.back());
        spareRegions.pop_back();
        return region;
    }

    bool empty() const { return ended.empty() && !open; }
    // Before a pass of its own writes these, or a draw samples `sampledTexture`.
    void runBefore(const Texture* color, const Texture* stencil, const Texture* sampledTexture) {
        if (empty())
            return;
        if (holds(written, color) || holds(sampled, color) || holds(written, stencil) ||
            holds(sampled, stencil) || holds(written, sampledTexture))
            run();
    }
    // Whether a pass into `color` waits, so a pass loading it continues the chain.
    bool writes(const Texture* color) const { return holds(written, color); }
    void run() {
        auto passes = std::move(ended);
        RenderCommandEncoder* last = open;
        const std::vector<const Texture*> rewritten = std::move(written);
        ended.clear();
        open = nullptr;
        written.clear();
        sampled.clear();
        std::vector<Chain> chains;
        std::vector<int> chainOf = planChains(passes, chains);
        // The open pass is not whole: its chain is drawn whole.
        if (last)
            for (Chain& chain : chains)
                if (chain.kept.color == last->pass_.colorAttachments[0].texture.get())
                    chain.whole = true, chain.describable = false, chain.holdsOpen = true;
        std::vector<uint64_t> faults(chains.size());
        // A chain is kept as soon as its last pass ran, so that the chains
        // after it that sample its attachment learn what it changed.
        auto keep = [&faults](Chain& chain, size_t c) {
            detail::DamagedChains& damaged = chain.device->damagedChains();
            if (!chain.describable || chain.device->counters()->get(Stat::Faults) != faults[c]) {
                damaged.forget(chain.kept.color);
                return;
            }
            chain.kept.color->finishPendingClear();
            // The passes drawn whole after a split may change any pixel.
            const bool whole = chain.whole || chain.split != SIZE_MAX;
            damaged.remember(std::move(chain.kept), whole ? nullptr : chain.region.get());
        };
        for (size_t i = 0; i < passes.size(); ++i) {
            const int c = chainOf[i];
            if (c >= 0 && chains[size_t(c)].dead) {
                passes[i]->dropDraws();
                continue;
            }
            // A chain is compared when its first pass runs, after the passes
            // before it drew what it samples.
            if (c >= 0 && chains[size_t(c)].firstPass == i) {
                Chain& chain = chains[size_t(c)];
                faults[size_t(c)] = chain.device->counters()->get(Stat::Faults);
                describe(chain, passes, chainOf, c, rewritten, last);
                chain.countPixels();
            }
            if (c >= 0 && chains[size_t(c)].split == i)
                snapshot(chains[size_t(c)]);
            if (c < 0 || chains[size_t(c)].whole || i >= chains[size_t(c)].split) {
                passes[i]->stopWaiting(nullptr);
            } else {
                Chain& chain = chains[size_t(c)];
                const uint32_t held = chain.baseDraws.empty() ? Chain::kOutsideBase
                                                                : chain.baseDraws[i - chain.firstPass];
                if (held != Chain::kOutsideBase && chain.firstPass != i &&
                    held == passes[i]->workspace_->recorded.size()) {
                    // The base holds all this pass drew.
                    passes[i]->dropDraws();
                } else {
                    // What the base holds is copied in place of the first
                    // pass's start and the draws it holds.
                    if (chain.firstPass == i && chain.kept.base && held != Chain::kOutsideBase) {
                        detail::ChainBase& base = *chain.kept.base;
                        if (!base.texels)
                            passes[i]->drawBase(base, held);
                        passes[i]->copyBase(*chain.region, base, chain.kept.stencil);
                    }
                    passes[i]->stopWaiting(chain.region.get(), held == Chain::kOutsideBase ? 0 : held,
                                           held != Chain::kOutsideBase);
                }
            }
            if (c >= 0 && chains[size_t(c)].lastPass == i && !chains[size_t(c)].holdsOpen)
                keep(chains[size_t(c)], size_t(c));
        }
        if (last)
            last->stopWaiting(nullptr);
        for (size_t c = 0; c < chains.size(); ++c)
            if (chains[c].holdsOpen)
                keep(chains[c], c);
        for (Chain& chain : chains)
            if (chain.region)
                spareRegions.push_back(std::move(chain.region));
    }
    // Runs every pass but those into what `buffer` discards that no later
    // pass reads.
    void runKept(const CommandBuffer* buffer) {
        std::vector<RenderCommandEncoder*> passes;
        for (const auto& pass : ended)
            passes.push_back(pass.get());
        if (open)
            passes.push_back(open);
        std::vector<const Texture*> needed;
        std::vector<RenderCommandEncoder*> dropped;
        for (auto it = passes.rbegin(); it != passes.rend(); ++it) {
            RenderCommandEncoder& pass = **it;
            const Texture* color = pass.pass_.colorAttachments[0].texture.get();
            const Texture* stencil = pass.pass_.stencilAttachment.texture.get();
            if (pass.commandBuffer_.get() == buffer && buffer->discards(color) && !holds(needed, color) &&
                !holds(needed, stencil)) {
                dropped.push_back(&pass);
                continue;
            }
            pass.workspace_->recorded.noteSampled(needed);
            note(needed, stencil);
            if (!clearsColor(pass.pass_))
                note(needed, color);
        }
        for (RenderCommandEncoder* pass : dropped)
            pass->dropDraws();
        std::erase_if(ended, [&dropped](const auto& pass) {
            return std::find(dropped.begin(), dropped.end(), pass.get()) != dropped.end();
        });
        if (open && std::find(dropped.begin(), dropped.end(), open) != dropped.end())
            open = nullptr;
        run();
    }
    // At the commit of `buffer`: its passes are never drawn, unless one
    // draws into what the buffer keeps.
    void drop(const CommandBuffer* buffer) {
        auto kept = [buffer](const RenderCommandEncoder* pass) {
            return pass->commandBuffer_.get() == buffer &&
                   !buffer->discards(pass->pass_.colorAttachments[0].texture.get());
        };
        if ((open && kept(open)) || std::any_of(ended.begin(), ended.end(), [&kept](const auto& pass) {
                return kept(pass.get());
            }))
            return runKept(buffer);
        std::erase_if(ended, [buffer](const std::shared_ptr<RenderCommandEncoder>& pass) {
            if (pass->commandBuffer_.get() != buffer)
                return false;
            pass->dropDraws();
            return true;
        });
        if (open && open->commandBuffer_.get() == buffer) {
            open->dropDraws();
            open = nullptr;
        }
        if (empty()) {
            written.clear();
            sampled.clear();
        }
    }
};

namespace {
thread_local WaitingPasses tWaiting;

template <class T> void mixInto(uint64_t& key, T value) {
    uint64_t word = 0;
    std::memcpy(&word, &value, std::min(sizeof value, sizeof word));
    key = (key ^ word) * 0x100000001b3ull;
    key ^= key >> 29;
}

} // namespace

// Whether chain `c`, ended before pass `clearing` clears its colour
// attachment again, drew only what that clear overwrites: no stencil, and
// no pass in between samples the attachment.
bool WaitingPasses::overwritten(const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                                const std::vector<int>& chainOf, const Chain& chain, int c, size_t clearing) {
    if (!detail::shortcutsEnabled())
        return false;
    std::vector<const Texture*> sampledTextures;
    for (size_t i = chain.firstPass; i < clearing; ++i) {
        const RenderCommandEncoder& pass = *passes[i];
        if (chainOf[i] == c &&
            (pass.pass_.stencilAttachment.texture || !pass.ended_ || pass.drawnInPart_))
            return false;
        pass.workspace_->recorded.noteSampled(sampledTextures);
    }
    return !holds(sampledTextures, chain.kept.color);
}

std::vector<int> WaitingPasses::planChains(const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                                           std::vector<Chain>& chains) {
    std::vector<int> chainOf(passes.size(), -1);
    // The open chain of each colour attachment.
    std::vector<std::pair<const Texture*, int>> current;
    for (size_t i = 0; i < passes.size(); ++i) {
        RenderCommandEncoder& pass = *passes[i];
        const auto& color = pass.pass_.colorAttachments[0];
        const auto& stencil = pass.pass_.stencilAttachment;
        if (!color.texture || !renderable(color.texture->pixelFormat()))
            continue;
        auto open = std::find_if(current.begin(), current.end(),
                                 [&color](const auto& entry) { return entry.first == color.texture.get(); });
        if (clearsColor(pass.pass_)) {
            // A later chain into the attachment starts from what the first
            // left, not from what was kept, unless nothing can see what the
            // first drew.
            bool again = open != current.end();
            if (again && overwritten(passes, chainOf, chains[size_t(open->second)], open->second, i)) {
                chains[size_t(open->second)].dead = true;
                again = false;
            }
            if (open == current.end())
                open = current.insert(current.end(), {color.texture.get(), -1});
            open->second = int(chains.size());
            Chain& chain = chains.emplace_back();
            chain.device = pass.device_.get();
            chain.kept.color = color.texture.get();
            chain.kept.colorChanges = pass.colorChangesAtStart_;
            chain.whole = again;
            chain.firstPass = i;
        } else if (open == current.end()) {
            continue;
        }
        chainOf[i] = open->second;
        Chain& chain = chains[size_t(open->second)];
        chain.lastPass = i;
        // The stencil outside the damage keeps what the chain left last time
        // only if the chain clears it before it reads it, and nothing else
        // uses it.
        Texture* stencilTexture = stencil.texture.get();
        if (stencilTexture && (stencilTexture->pixelFormat() != PixelFormat::Stencil8 ||
                               (chain.kept.stencil && chain.kept.stencil != stencilTexture) ||
                               (!chain.kept.stencil && !clearsStencil(pass.pass_))))
            chain.drawWhole();
        // Chains that share a stencil change it under each other: neither
        // finds it as it left it.
        if (stencilTexture && !chain.kept.stencil) {
            chain.kept.stencil = stencilTexture;
            for (Chain& other : chains)
                if (&other != &chain && other.kept.stencil == stencilTexture)
                    other.drawWhole(), chain.drawWhole();
        }
        if (!pass.ended_ || pass.drawnInPart_ || !detail::shortcutsEnabled())
            chain.drawWhole();
    }
    // A pass between a chain's passes that samples its attachments reads
    // what the chain drew so far, which outside the damage is what it drew
    // last time, up to its end: the passes before it are compared with that
    // alone, and those after it drawn whole.
    std::vector<const Texture*> sampled;
    for (size_t c = 0; c < chains.size(); ++c) {
        Chain& chain = chains[c];
        if (!chain.describable)
            continue;
        for (size_t i = chain.firstPass + 1; i < chain.lastPass && chain.split == SIZE_MAX; ++i) {
            if (chainOf[i] == int(c))
                continue;
            sampled.clear();
            passes[i]->workspace_->recorded.noteSampled(sampled);
            if (!holds(sampled, chain.kept.color) && !holds(sampled, chain.kept.stencil))
                continue;
            for (size_t j = i + 1; j <= chain.lastPass && chain.split == SIZE_MAX; ++j)
                if (chainOf[j] == int(c))
                    chain.split = j;
        }
    }
    return chainOf;
}

void WaitingPasses::describe(Chain& chain, const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                             const std::vector<int>& chainOf, int c, const std::vector<const Texture*>& written,
                             const RenderCommandEncoder* open) {
    if (!chain.describable)
        return;
    detail::DamagedChains& damaged = chain.device->damagedChains();
    if (damaged.skipsDescribing(*chain.kept.color)) {
        chain.drawWhole();
        return;
    }
    // Textures the passes from this one on write: their texels are not yet
    // those the chain samples.
    std::vector<const Texture*> rewritten;
    auto noteWrites = [&rewritten, &written](const RenderCommandEncoder& pass) {
        for (const Texture* texture :
             {static_cast<const Texture*>(pass.pass_.colorAttachments[0].texture.get()),
              static_cast<const Texture*>(pass.pass_.stencilAttachment.texture.get())})
            if (holds(written, texture))
                note(rewritten, texture);
    };
    for (size_t i = chain.firstPass; i < passes.size(); ++i)
        noteWrites(*passes[i]);
    if (open)
        noteWrites(*open);
    for (size_t i = chain.firstPass; i < passes.size(); ++i) {
        if (chainOf[i] != c)
            continue;
        if (i == chain.split)
            chain.partPieces = chain.kept.pieces.size();
        RenderCommandEncoder& pass = *passes[i];
        const auto& color = pass.pass_.colorAttachments[0];
        const auto& stencil = pass.pass_.stencilAttachment;
        const Texture* stencilTexture = stencil.texture.get();
        // The pass's start, which touches every pixel when it clears.
        uint64_t key = 0xcbf29ce484222325ull;
        mixInto(key, color.texture->id());
        mixInto(key, stencilTexture ? stencilTexture->id() : uint64_t(0));
        mixInto(key, clearsColor(pass.pass_) ? uint64_t(clearTexel(color.texture->pixelFormat(), color.clearColor))
                                             : uint64_t(1) << 40);
        mixInto(key, clearsStencil(pass.pass_) ? uint64_t(stencil.clearStencil) : uint64_t(1) << 40);
        detail::PixelRect bounds;
        if (clearsColor(pass.pass_) || clearsStencil(pass.pass_))
            bounds = {0, 0, int32_t(color.texture->width()), int32_t(color.texture->height())};
        chain.kept.pieces.push_back({key, bounds});
        if (!pass.workspace_->recorded.appendPieces(chain.kept.pieces, chain.kept.held, rewritten,
                                                    chain.device->damagedChains())) {
            chain.describable = false;
            chain.whole = true;
            return;
        }
    }
    if (chain.split == SIZE_MAX)
        chain.partPieces = chain.kept.pieces.size();
    if (chain.whole)
        return;
    chain.region = tWaiting.takeRegion();
    // Past half the attachment the chain is drawn whole, unless a base
    // holds what it starts with: marking further would not pay.
    const Texture& color = *chain.kept.color;
    const int64_t half = int64_t(color.width()) * color.height() / 2;
    const int64_t limit = damaged.hasDrawnBase(chain.kept) ? INT64_MAX : half;
    bool pastLimit = false;
    if (!damaged.damage(chain.kept, chain.partPieces, *chain.region, limit, &pastLimit)) {
        chain.whole = true;
        if (pastLimit)
            damaged.noteCompared(color, true);
        return;
    }
    findBase(chain, passes, chainOf, c);
    // Most of the attachment changed: drawn whole, clears and all, unless a
    // base holds most of what it draws.
    const bool most = chain.region->area() > half && !(chain.kept.base && chain.kept.base->texels);
    damaged.noteCompared(color, most);
    if (most) {
        chain.whole = true;
        chain.baseDraws.clear();
        if (chain.kept.base && !chain.kept.base->texels)
            chain.kept.base.reset();
    }
}

bool WaitingPasses::planBase(const Chain& chain, const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                             const std::vector<int>& chainOf, int c, size_t pieces, std::vector<uint32_t>& draws) {
    if (pieces > chain.partPieces)
        return false;
    draws.clear();
    size_t left = pieces;
    for (size_t i = chain.firstPass; i <= chain.lastPass; ++i) {
        if (i > chain.firstPass && chainOf[i] != c) {
            draws.push_back(Chain::kOutsideBase);
            continue;
        }
        if (left == 0) {
            draws.push_back(Chain::kOutsideBase);
            continue;
        }
        // The pass's start, then its draws' pieces.
        --left;
        size_t theirs = 0;
        draws.push_back(passes[i]->workspace_->recorded.leadingDraws(left, theirs));
        left -= theirs;
        if (left > 0 && draws.back() < passes[i]->workspace_->recorded.size())
            return false;
    }
    return left == 0;
}

void WaitingPasses::snapshot(Chain& chain) {
    // Only a chain that repeats what was kept, drawn where it changed, is
    // likely to repeat it again.
    if (chain.partPieces < 2 || chain.whole)
        return;
    Texture& color = *chain.kept.color;
    color.finishPendingClear();
    std::unique_ptr<detail::ChainBase> base = std::move(chain.kept.base);
    if (!base)
        base = std::make_unique<detail::ChainBase>();
    auto copy = [&chain](std::unique_ptr<Texture>& into, const Texture& from) {
        if (!into || into->width() != from.width() || into->height() != from.height() ||
            into->pixelFormat() != from.pixelFormat()) {
            TextureDescriptor descriptor = TextureDescriptor::texture2DDescriptor(from.pixelFormat(), from.width(),
                                                                                  from.height(), false);
            descriptor.usage = from.usage();
            into = std::make_unique<Texture>(descriptor, chain.device->counters());
        }
        std::memcpy(into->storage(), from.storage(), size_t(from.height()) * from.rowPitch());
    };
    copy(base->texels, color);
    if (chain.kept.stencil)
        copy(base->stencil, *chain.kept.stencil);
    else
        base->stencil.reset();
    base->pieces = chain.partPieces;
    chain.kept.base = std::move(base);
}

void WaitingPasses::findBase(Chain& chain, const std::vector<std::shared_ptr<RenderCommandEncoder>>& passes,
                             const std::vector<int>& chainOf, int c) {
    detail::DamagedChains& damaged = chain.device->damagedChains();
    chain.baseDraws.clear();
    chain.kept.repeated = std::min(damaged.repeatedPieces(chain.kept), chain.partPieces);
    // The pass's start is its first piece.
    if (chain.kept.repeated < 2)
        return;
    const RenderCommandEncoder& first = *passes[chain.firstPass];
    std::unique_ptr<detail::ChainBase> base = damaged.takeBase(chain.kept);
    // A base without the stencil holds no pass that has one.
    if (base && !planBase(chain, passes, chainOf, c, base->pieces, chain.baseDraws))
        base.reset();
    if (base && !base->stencil)
        for (size_t i = chain.firstPass; i <= chain.lastPass && base; ++i)
            if (chain.baseDraws[i - chain.firstPass] != Chain::kOutsideBase &&
                passes[i]->pass_.stencilAttachment.texture)
                base.reset();
    if (!base)
        chain.baseDraws.clear();
    // A new base of the first pass's draws is drawn whole, without the
    // stencil: it pays once the pieces it holds keep repeating under damage
    // of a fair share of the attachment. It takes the place of a base that
    // holds under half as many, as one made while the chain's first frames
    // still changed.
    size_t drawPieces = 0;
    const uint32_t draws = first.workspace_->recorded.leadingDraws(chain.kept.repeated - 1, drawPieces);
    if (first.pass_.stencilAttachment.texture || (base && base->pieces * 2 > 1 + drawPieces)) {
        chain.kept.base = std::move(base);
        return;
    }
    const Texture& color = *chain.kept.color;
    std::vector<uint32_t> baseDraws;
    if (draws > 0 && damaged.repeatedBefore(chain.kept, 1 + drawPieces) &&
        chain.region->area() * kBaseShare >= int64_t(color.width()) * color.height() &&
        planBase(chain, passes, chainOf, c, 1 + drawPieces, baseDraws)) {
        base = std::make_unique<detail::ChainBase>();
        base->pieces = 1 + drawPieces;
        chain.baseDraws = std::move(baseDraws);
    }
    chain.kept.base = std::move(base);
}

namespace detail {
void runRecordedDraws() {
    tWaiting.run();
    runOpenEncoder();
}
} // namespace detail

void Drawable::present() {
    if (presented_)
        return;
    presented_ = true;
    if (present_)
        present_(texture_);
}

// ---- RenderCommandEncoder ----

RenderCommandEncoder::RenderCommandEncoder(std::shared_ptr<Device> device,
                                           std::shared_ptr<CommandBuffer> commandBuffer,
                                           const RenderPassDescriptor& pass)
    : device_(std::move(device)), commandBuffer_(std::move(commandBuffer)), pass_(pass),
      workspace_(device_->recycling()->takeWorkspace()) {
    device_->counters()->add(Stat::RenderEncoders);
    const auto& color = pass_.colorAttachments[0];
    const auto& stencil = pass_.stencilAttachment;
    if (!color.texture)
        fault(*device_, "render pass without a colour attachment");
    else if (!renderable(color.texture->pixelFormat()) ||
             !(color.texture->usage() & TextureUsageRenderTarget))
        fault(*device_, "colour attachment is not a BGRA8 or RGBA8 render target");
    if (stencil.texture && stencil.texture->pixelFormat() != PixelFormat::Stencil8)
        fault(*device_, "stencil attachment is not Stencil8");

    const Texture* extent = color.texture ? color.texture.get() : stencil.texture.get();
    if (extent)
        viewport_ = Viewport{0, 0, double(extent->width()), double(extent->height()), 0, 1};

    device_->counters()->add(Stat::AttachmentClears,
                             uint64_t(clearsColor(pass_)) + uint64_t(clearsStencil(pass_)));
    if (device_->mode() != Device::Mode::Rasterize)
        return;
    // A chain of passes into a colour attachment waits from the pass that
    // clears it, so that it can be drawn only where it changed.
    waits_ = color.texture && commandBuffer_ &&
             (commandBuffer_->discards(color.texture.get()) ||
              (device_->drawsDamageOnly() && detail::shortcutsEnabled() && renderable(color.texture->pixelFormat()) &&
               (clearsColor(pass_) || tWaiting.writes(color.texture.get()))));
    if (waits_) {
        colorChangesAtStart_ = color.texture->changes();
        if (tWaiting.open)
            tWaiting.run();
        tWaiting.open = this;
        note(tWaiting.written, color.texture.get());
        note(tWaiting.written, stencil.texture.get());
        return;
    }
    tWaiting.runBefore(color.texture.get(), stencil.texture.get(), nullptr);
    startClears();
}

RenderCommandEncoder::~RenderCommandEncoder() {
    runRecordedDraws();
    device_->recycling()->giveWorkspace(std::move(workspace_));
}

void RenderCommandEncoder::startClears() {
    const auto& color = pass_.colorAttachments[0];
    const auto& stencil = pass_.stencilAttachment;
    if (clearsColor(pass_))
        color.texture->pendingClear().start(clearTexel(color.texture->pixelFormat(), color.clearColor));
    if (clearsStencil(pass_))
        std::fill_n(stencil.texture->storage(), size_t(stencil.texture->width()) * stencil.texture->height(),
                    uint8_t(stencil.clearStencil));
}

void RenderCommandEncoder::stopWaiting(const detail::DamageRegion* damage, uint32_t firstDraw, bool startDone) {
    waits_ = false;
    if (!damage) {
        startClears();
        runRecordedDraws();
        return;
    }
    // The attachments hold what the chain's last drawing left; only the
    // damage is cleared and drawn again.
    const auto& color = pass_.colorAttachments[0];
    const auto& stencil = pass_.stencilAttachment;
    detail::RecordedDraws& recorded = workspace_->recorded;
    const bool clears = !startDone && (clearsColor(pass_) || clearsStencil(pass_));
    for (const detail::PixelRect& rect : clears ? damage->rects() : std::span<const detail::PixelRect>()) {
        if (clearsColor(pass_)) {
            const uint32_t texel = clearTexel(color.texture->pixelFormat(), color.clearColor);
            uint8_t* pixels = color.texture->storage();
            for (int32_t row = rect.top; row < rect.bottom; ++row) {
                auto* words = reinterpret_cast<uint32_t*>(pixels + size_t(row) * color.texture->rowPitch());
                std::fill(words + rect.left, words + rect.right, texel);
            }
        }
        if (clearsStencil(pass_)) {
            Texture& values = *stencil.texture;
            uint8_t* bytes = values.storage();
            for (int32_t row = rect.top; row < std::min<int32_t>(rect.bottom, int32_t(values.height())); ++row) {
                const int32_t right = std::min<int32_t>(rect.right, int32_t(values.width()));
                if (rect.left < right)
                    std::fill(bytes + size_t(row) * values.width() + rect.left,
                              bytes + size_t(row) * values.width() + right, uint8_t(stencil.clearStencil));
            }
        }
    }
    detail::Counters& counters = *device_->counters();
    counters.add(Stat::DamagedPasses);
    if (firstDraw < recorded.size() && !damage->empty()) {
        recorded.execute(device_->bandWorkers(), device_->rasterThreads() * 2, workspace_->rasterizer,
                         {.region = damage, .first = firstDraw});
        reportRecorded();
    }
    recorded.clear();
    stateChanged_ = true;
}

void RenderCommandEncoder::copyBase(const detail::DamageRegion& damage, const detail::ChainBase& base,
                                    Texture* stencil) {
    Texture& color = *pass_.colorAttachments[0].texture;
    for (const detail::PixelRect& rect : damage.rects()) {
        const size_t pitch = color.rowPitch(), bytes = size_t(rect.right - rect.left) * 4;
        const uint8_t* from = std::as_const(*base.texels).storage() + size_t(rect.left) * 4;
        uint8_t* to = color.storage() + size_t(rect.left) * 4;
        for (int32_t row = rect.top; row < rect.bottom; ++row)
            std::memcpy(to + size_t(row) * pitch, from + size_t(row) * pitch, bytes);
        device_->counters()->add(Stat::BasePixels, uint64_t(rect.area()));
        if (!base.stencil || !stencil)
            continue;
        const int32_t width = int32_t(stencil->width()), right = std::min(rect.right, width);
        const uint8_t* values = std::as_const(*base.stencil).storage();
        uint8_t* into = stencil->storage();
        for (int32_t row = rect.top; row < std::min(rect.bottom, int32_t(stencil->height())) && rect.left < right;
             ++row)
            std::memcpy(into + size_t(row) * size_t(width) + size_t(rect.left),
                        values + size_t(row) * size_t(width) + size_t(rect.left), size_t(right - rect.left));
    }
}

void RenderCommandEncoder::drawBase(detail::ChainBase& base, uint32_t draws) {
    const Texture& color = *pass_.colorAttachments[0].texture;
    TextureDescriptor descriptor =
        TextureDescriptor::texture2DDescriptor(color.pixelFormat(), color.width(), color.height(), false);
    descriptor.usage = color.usage();
    base.texels = std::make_unique<Texture>(descriptor, device_->counters());
    auto* words = reinterpret_cast<uint32_t*>(base.texels->storage());
    std::fill_n(words, size_t(color.width()) * color.height(),
                clearTexel(color.pixelFormat(), pass_.colorAttachments[0].clearColor));
    workspace_->recorded.execute(device_->bandWorkers(), device_->rasterThreads() * 2, workspace_->rasterizer,
                                 {.last = draws, .into = base.texels.get()});
    reportRecorded();
}

void RenderCommandEncoder::dropDraws() {
    waits_ = false;
    workspace_->recorded.clear();
    stateChanged_ = true;
}

bool RenderCommandEncoder::usable(const char* call) {
    if (!ended_)
        return true;
    LOG_ERROR("mtl: %s after endEncoding\n", call);
    device_->counters()->add(Stat::Faults);
    return false;
}

void RenderCommandEncoder::setRenderPipelineState(std::shared_ptr<RenderPipelineState> state) {
    if (!usable("setRenderPipelineState"))
        return;
    stateChanged_ = true;
    device_->counters()->add(Stat::SetPipelineState);
    pipeline_ = std::move(state);
}

void RenderCommandEncoder::setViewport(const Viewport& viewport) {
    if (!usable("setViewport"))
        return;
    stateChanged_ = true;
    device_->counters()->add(Stat::SetViewport);
    viewport_ = viewport;
}

void RenderCommandEncoder::setCullMode(CullMode mode) {
    if (!usable("setCullMode"))
        return;
    stateChanged_ = true;
    device_->counters()->add(Stat::SetCullMode);
    cullMode_ = mode;
}

void RenderCommandEncoder::setDepthStencilState(std::shared_ptr<DepthStencilState> state) {
    if (!usable("setDepthStencilState"))
        return;
    stateChanged_ = true;
    device_->counters()->add(Stat::SetDepthStencilState);
    depthStencil_ = std::move(state);
}

void RenderCommandEncoder::setStencilReferenceValue(uint32_t value) {
    if (!usable("setStencilReferenceValue"))
        return;
    stateChanged_ = true;
    device_->counters()->add(Stat::SetStencilReference);
    stencilReference_ = value;
}

void RenderCommandEncoder::setVertexBuffer(std::shared_ptr<Buffer> buffer, size_t offset, uint32_t index) {
    if (!usable("setVertexBuffer"))
        return;
    device_->counters()->add(Stat::SetVertexBuffer);
    if (index >= kMaxBufferBindings)
        return fault(*device_, "vertex buffer index out of range");
    vertexBuffers_.bindings[index] = {std::move(buffer), offset};
}

void RenderCommandEncoder::setFragmentBuffer(std::shared_ptr<Buffer> buffer, size_t offset, uint32_t index) {
    if (!usable("setFragmentBuffer"))
        return;
    stateChanged_ = true;
    device_->counters()->add(Stat::SetFragmentBuffer);
    if (index >= kMaxBufferBindings)
        return fault(*device_, "fragment buffer index out of range");
    fragmentBuffers_.bindings[index] = {std::move(buffer), offset};
}

void RenderCommandEncoder::setFragmentTexture(std::shared_ptr<Texture> texture, uint32_t index) {
    if (!usable("setFragmentTexture"))
        return;
    stateChanged_ = true;
    device_->counters()->add(Stat::SetFragmentTexture);
    if (index >= kMaxTextureBindings)
        return fault(*device_, "fragment texture index out of range");
    fragmentTextures_[index] = std::move(texture);
}

void RenderCommandEncoder::setFragmentSamplerState(std::shared_ptr<SamplerState> sampler, uint32_t index) {
    if (!usable("setFragmentSamplerState"))
        return;
    stateChanged_ = true;
    device_->counters()->add(Stat::SetFragmentSampler);
    if (index >= kMaxTextureBindings)
        return fault(*device_, "fragment sampler index out of range");
    fragmentSamplers_[index] = std::move(sampler);
}

void RenderCommandEncoder::drawPrimitives(PrimitiveType type, uint32_t vertexStart, uint32_t vertexCount) {
    if (!usable("drawPrimitives"))
        return;
    // A count past the limit keeps one id more than the limit, so the draw
    // is refused without allocating for it.
    std::vector<uint32_t>& vertexIds = workspace_->vertexIds;
    vertexIds.resize(std::min(vertexCount, kMaxDrawVertices + 1));
    for (uint32_t i = 0; i < vertexIds.size(); ++i)
        vertexIds[i] = vertexStart + i;
    draw(type, vertexIds);
}

void RenderCommandEncoder::drawIndexedPrimitives(PrimitiveType type, uint32_t indexCount, IndexType,
                                                 const std::shared_ptr<Buffer>& indexBuffer,
                                                 size_t indexBufferOffset) {
    if (!usable("drawIndexedPrimitives"))
        return;
    const size_t bytes = size_t(indexCount) * sizeof(uint16_t);
    if (!indexBuffer || indexBufferOffset > indexBuffer->length() ||
        bytes > indexBuffer->length() - indexBufferOffset)
        return fault(*device_, "index buffer missing or too short for the draw");
    std::vector<uint32_t>& vertexIds = workspace_->vertexIds;
    vertexIds.resize(indexCount);
    const auto* source = static_cast<const uint8_t*>(indexBuffer->contents()) + indexBufferOffset;
    for (uint32_t i = 0; i < indexCount; ++i) {
        uint16_t index;
        std::memcpy(&index, source + i * sizeof(uint16_t), sizeof index);
        vertexIds[i] = index;
    }
    draw(type, vertexIds);
}

bool RenderCommandEncoder::canDraw(uint32_t vertices, const char*& problem) const {
    const Texture* color = pass_.colorAttachments[0].texture.get();
    const Texture* stencil = pass_.stencilAttachment.texture.get();
    if (!pipeline_)
        problem = "draw without a render pipeline state";
    else if (!color || !renderable(color->pixelFormat()))
        problem = "draw without a usable colour attachment";
    else if (pipeline_->colorAttachment().pixelFormat != color->pixelFormat())
        problem = "pipeline colour format differs from the colour attachment";
    else if ((pipeline_->descriptor().stencilAttachmentPixelFormat == PixelFormat::Stencil8) !=
             (stencil && stencil->pixelFormat() == PixelFormat::Stencil8))
        problem = "pipeline stencil format differs from the stencil attachment";
    else if (!(viewport_.width > 0 && viewport_.height > 0 && viewport_.width <= kMaxViewportExtent &&
               viewport_.height <= kMaxViewportExtent && std::abs(viewport_.originX) <= kMaxViewportExtent &&
               std::abs(viewport_.originY) <= kMaxViewportExtent))
        problem = "viewport without area or beyond 32768 pixels";
    else if (vertices > kMaxDrawVertices)
        problem = "draw of more than 16777216 vertices";
    return problem == nullptr;
}

void RenderCommandEncoder::draw(PrimitiveType type, const std::vector<uint32_t>& vertexIds) {
    detail::Counters& counters = *device_->counters();
    counters.add(Stat::DrawCalls);
    counters.add(Stat::Vertices, vertexIds.size());
    counters.add(Stat::Primitives, primitiveCount(type, vertexIds.size()));
    const char* problem = nullptr;
    if (!canDraw(uint32_t(vertexIds.size()), problem))
        return fault(*device_, problem);
    if (device_->mode() == Device::Mode::Record || vertexIds.empty())
        return;
    const Texture* sampled = fragmentTextures_[0].get();
    if (waits_)
        note(tWaiting.sampled, sampled);
    else
        tWaiting.runBefore(pass_.colorAttachments[0].texture.get(), pass_.stencilAttachment.texture.get(),
                           sampled);

    Texture* color = pass_.colorAttachments[0].texture.get();
    detail::RasterTarget target;
    target.color = color;
    target.pendingClear = &color->pendingClearOfDraws();
    target.stencil = pass_.stencilAttachment.texture.get();
    target.viewport = viewport_;
    // Pixels whose centres lie inside the viewport.
    auto edge = [](double v, uint32_t size) {
        return int32_t(std::clamp(std::ceil(v - 0.5), 0.0, double(size)));
    };
    target.left = edge(viewport_.originX, color->width());
    target.right = edge(viewport_.originX + viewport_.width, color->width());
    target.top = edge(viewport_.originY, color->height());
    target.bottom = edge(viewport_.originY + viewport_.height, color->height());

    detail::RasterState state;
    state.pipeline = pipeline_.get();
    state.depthStencil = depthStencil_.get();
    state.stencilReference = uint8_t(stencilReference_);
    state.cullMode = cullMode_;
    state.vertexBuffers = &vertexBuffers_;
    state.fragmentBuffers = &fragmentBuffers_;
    state.texture0 = fragmentTextures_[0].get();
    state.sampler0 = fragmentSamplers_[0].get();

    // One raster thread draws as the draws come, unless the pass may turn
    // out to repeat the last one: its draws are kept until it ends.
    if (waits_ || device_->rasterThreads() > 1 || (clearsColor(pass_) && detail::shortcutsEnabled()))
        return record(type, vertexIds, target, state);
    drawnInPart_ = true;
    vertexBuffers_.faulted = fragmentBuffers_.faulted = false;
    const detail::DrawOutcome outcome = workspace_->rasterizer.draw(target, state, type, vertexIds);
    counters.add(Stat::Fragments, outcome.fragments);
    counters.add(Stat::CopiedFragments, outcome.copiedFragments);
    counters.add(Stat::BlendedTexelFragments, outcome.blendedTexelFragments);
    if (vertexBuffers_.faulted)
        reportFaults(nullptr, false, 0, false, nullptr);
    reportFaults(pipeline_->descriptor().fragmentFunction->name().c_str(), fragmentBuffers_.faulted,
                 fragmentBuffers_.faultIndex, outcome.outsideStencil, target.stencil);
}

void RenderCommandEncoder::record(PrimitiveType type, const std::vector<uint32_t>& vertexIds,
                                  const detail::RasterTarget& target, const detail::RasterState& state) {
    if (!waits_ && tRecording != this) {
        runOpenEncoder();
        tRecording = this;
    }
    detail::RecordedDraws& recorded = workspace_->recorded;
    if (stateChanged_ || !recorded.hasState()) {
        detail::RecordedState& kept = recorded.newState();
        kept.pipeline = pipeline_;
        kept.depthStencil = depthStencil_;
        kept.texture0 = fragmentTextures_[0];
        kept.sampler0 = fragmentSamplers_[0];
        kept.fragmentBuffers.bindings = fragmentBuffers_.bindings;
        kept.stencilReference = state.stencilReference;
        kept.cullMode = state.cullMode;
        kept.target = target;
        stateChanged_ = false;
    }
    vertexBuffers_.faulted = false;
    detail::shadeVertices(state, vertexIds, recorded.addDraw(type, vertexIds.size()));
    recorded.finishDraw();
    if (vertexBuffers_.faulted)
        reportFaults(nullptr, false, 0, false, nullptr);
}

void RenderCommandEncoder::runRecordedDraws() {
    if (waits_)
        return tWaiting.run();
    if (tRecording == this)
        tRecording = nullptr;
    detail::RecordedDraws& recorded = workspace_->recorded;
    if (recorded.empty())
        return;
    detail::Counters& counters = *device_->counters();
    detail::RepeatedPasses& repeated = device_->repeatedPasses();
    const bool whole = repeatable();
    drawnInPart_ = drawnInPart_ || !ended_;
    detail::RepeatedPasses::Pass pass;
    if (whole) {
        const auto& color = pass_.colorAttachments[0];
        pass = repeated.describe(*color.texture, pass_.stencilAttachment.texture.get(),
                                 clearTexel(color.texture->pixelFormat(), color.clearColor),
                                 uint8_t(pass_.stencilAttachment.clearStencil), recorded);
        if (repeated.skip(pass, counters)) {
            recorded.clear();
            stateChanged_ = true;
            return;
        }
    }
    // Two bands a thread: threads the system runs late leave theirs to the others.
    recorded.execute(device_->bandWorkers(), device_->rasterThreads() * 2, workspace_->rasterizer);
    reportRecorded();
    if (whole && recorded.faults().empty())
        repeated.remember(std::move(pass), recorded.totals());
    recorded.clear();
    stateChanged_ = true;
}

void RenderCommandEncoder::reportRecorded() {
    const detail::RecordedDraws& recorded = workspace_->recorded;
    detail::Counters& counters = *device_->counters();
    counters.add(Stat::Fragments, recorded.totals().fragments);
    counters.add(Stat::CopiedFragments, recorded.totals().copiedFragments);
    counters.add(Stat::BlendedTexelFragments, recorded.totals().blendedTexelFragments);
    for (const detail::RecordedFault& fault : recorded.faults()) {
        const detail::RecordedState& state = recorded.stateOf(fault.draw);
        reportFaults(state.pipeline->descriptor().fragmentFunction->name().c_str(), fault.fragmentBuffers,
                     fault.fragmentBufferIndex, fault.outsideStencil, state.target.stencil);
    }
}

bool RenderCommandEncoder::repeatable() const {
    const auto& stencil = pass_.stencilAttachment;
    return ended_ && !drawnInPart_ && detail::shortcutsEnabled() && clearsColor(pass_) &&
           (!stencil.texture || clearsStencil(pass_));
}

// Without a fragment function: the vertex buffers' fault of the draw just
// shaded. Fragments beyond a smaller stencil attachment were drawn untested.
void RenderCommandEncoder::reportFaults(const char* fragmentFunction, bool fragmentBuffers,
                                        uint32_t fragmentBufferIndex, bool outsideStencil,
                                        const Texture* stencil) {
    detail::Counters& counters = *device_->counters();
    if (!fragmentFunction) {
        LOG_ERROR("mtl: '%s' read past the end of vertex buffer %u (or it is unbound)\n",
                  pipeline_->descriptor().vertexFunction->name().c_str(), vertexBuffers_.faultIndex);
        counters.add(Stat::Faults);
        return;
    }
    if (fragmentBuffers) {
        LOG_ERROR("mtl: '%s' read past the end of fragment buffer %u (or it is unbound)\n", fragmentFunction,
                  fragmentBufferIndex);
        counters.add(Stat::Faults);
    }
    if (outsideStencil) {
        if (!warnedOutsideStencil_)
            LOG_WARNING(
                "mtl: fragments outside the %ux%u stencil attachment drawn without the stencil test\n",
                stencil->width(), stencil->height());
        warnedOutsideStencil_ = true;
        counters.add(Stat::Faults);
    }
}

void RenderCommandEncoder::endEncoding() {
    if (!usable("endEncoding"))
        return;
    ended_ = true;
    device_->counters()->add(Stat::EndEncodings);
    if (!waits_)
        return runRecordedDraws();
    if (tWaiting.open == this)
        tWaiting.open = nullptr;
    tWaiting.ended.push_back(shared_from_this());
}

// ---- CommandBuffer, CommandQueue ----

CommandBuffer::CommandBuffer(std::shared_ptr<Device> device)
    : device_(std::move(device)), drawables_(device_->recycling()->allocator<std::shared_ptr<Drawable>>()),
      discarded_(device_->recycling()->allocator<std::shared_ptr<Texture>>()),
      handlers_(device_->recycling()->allocator<Handler>()) {}

std::shared_ptr<RenderCommandEncoder> CommandBuffer::renderCommandEncoder(const RenderPassDescriptor& pass) {
    if (status_ != CommandBufferStatus::NotEnqueued) {
        fault(*device_, "render encoder requested from a committed command buffer");
        return nullptr;
    }
    if (auto previous = activeEncoder_.lock(); previous && !previous->ended()) {
        fault(*device_, "render encoder requested before the previous one ended");
    }
    // Its clears come after the draws made so far.
    runOpenEncoder();
    auto encoder = std::allocate_shared<RenderCommandEncoder>(
        device_->recycling()->allocator<RenderCommandEncoder>(), device_, shared_from_this(), pass);
    activeEncoder_ = encoder;
    return encoder;
}

void CommandBuffer::presentDrawable(std::shared_ptr<Drawable> drawable) {
    if (status_ != CommandBufferStatus::NotEnqueued || !drawable)
        return fault(*device_, "presentDrawable needs a drawable and an uncommitted buffer");
    drawables_.push_back(std::move(drawable));
}

void CommandBuffer::discardAtCommit(std::shared_ptr<Texture> texture) {
    if (status_ != CommandBufferStatus::NotEnqueued || !texture)
        return fault(*device_, "discardAtCommit needs a texture and an uncommitted buffer");
    discarded_.push_back(std::move(texture));
}

bool CommandBuffer::discards(const Texture* texture) const {
    return std::any_of(discarded_.begin(), discarded_.end(),
                       [texture](const std::shared_ptr<Texture>& held) { return held.get() == texture; });
}

void CommandBuffer::addCompletedHandler(std::function<void()> handler) {
    if (status_ != CommandBufferStatus::NotEnqueued)
        return fault(*device_, "completion handler added after commit");
    handlers_.push_back(std::move(handler));
}

void CommandBuffer::commit() {
    if (status_ != CommandBufferStatus::NotEnqueued)
        return fault(*device_, "command buffer committed twice");
    if (auto encoder = activeEncoder_.lock(); encoder && !encoder->ended())
        fault(*device_, "command buffer committed while an encoder is open");
    tWaiting.drop(this);
    discarded_.clear();
    runOpenEncoder();
    status_ = CommandBufferStatus::Committed;
    device_->counters()->add(Stat::Commits);
    for (auto& drawable : drawables_) {
        device_->counters()->add(Stat::Presents);
        drawable->present();
    }
    drawables_.clear();
    status_ = CommandBufferStatus::Completed;
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& handler : handlers)
        if (handler)
            handler();
}

std::shared_ptr<CommandBuffer> CommandQueue::commandBuffer() {
    device_->counters()->add(Stat::CommandBuffers);
    return std::allocate_shared<CommandBuffer>(device_->recycling()->allocator<CommandBuffer>(), device_);
}

} // namespace mtl
