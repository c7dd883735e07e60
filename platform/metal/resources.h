// Device memory of the software device: buffers, textures and sampler states.
// Made by mtl::Device; shared by whoever holds them. A buffer or texture may
// be filled on any thread while no draw uses it; drawing is main-thread only.
#pragma once

#include "platform/metal/png_image.h"
#include "platform/metal/stats.h"
#include "platform/metal/types.h"
#include "platform/metal/zeroed_bytes.h"

#include <atomic>
#include <memory>
#include <vector>

namespace mtl {

namespace detail {
class PendingClear;
struct InkMap;
} // namespace detail

// Zero-filled at creation.
class Buffer {
public:
    explicit Buffer(size_t length) : bytes_(length, 0) {}
    // A copy of `length` bytes.
    Buffer(size_t length, const void* bytes);
    void* contents() { return bytes_.data(); }
    const void* contents() const { return bytes_.data(); }
    size_t length() const { return bytes_.size(); }

    // Stand-in extras for the device's reuse of released buffers.
    size_t capacity() const { return bytes_.capacity(); }
    // Becomes `length` bytes copied from `bytes`, or zeros without them.
    void refill(size_t length, const void* bytes);

private:
    std::vector<uint8_t> bytes_;
};

struct TextureDescriptor {
    PixelFormat pixelFormat = PixelFormat::RGBA8Unorm;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t usage = TextureUsageShaderRead;

    // Mipmapped descriptors ask for the full chain, which the device refuses.
    static TextureDescriptor texture2DDescriptor(PixelFormat format, uint32_t width, uint32_t height,
                                                 bool mipmapped);
};

// Storage keeps the format's own bytes, so uploads and read-backs are exact;
// packed and compressed formats also keep an RGBA8 copy that sampling reads.
// Zero-filled at creation.
class Texture {
public:
    Texture(const TextureDescriptor& descriptor, std::shared_ptr<detail::Counters> counters);
    ~Texture();
    // Its pending clear refers to it, so it stays where it was made.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    PixelFormat pixelFormat() const { return format_; }
    uint32_t usage() const { return usage_; }

    // Level 0 only. A compressed texture is replaced whole, from
    // pvrtc::dataSize bytes (bytesPerRow is ignored). A bad region is logged
    // and ignored.
    void replaceRegion(const Region& region, uint32_t mipmapLevel, const void* bytes, size_t bytesPerRow);
    // Uncompressed formats only.
    void getBytes(void* out, size_t bytesPerRow, const Region& region, uint32_t mipmapLevel) const;

    // Stand-in extras for hosts, tests and the rasterizer.
    // An RGBA copy; `opaque` forces alpha to 255 (a presented frame, whose
    // layer is opaque). A stencil texture shows its values as grey.
    png_io::Image toImage(bool opaque) const;
    // Every access that may write the texels counts as a change.
    uint8_t* storage() {
        noteChange();
        return storage_.data();
    }
    const uint8_t* storage() const { return storage_.data(); }
    size_t rowPitch() const { return size_t(width_) * bytesPerPixel(format_); }
    // The texels sampling reads: 4 bytes each in R, G, B, A order, or B, G,
    // R, A when `bgra`; null for a stencil texture.
    struct Texels {
        const uint8_t* bytes;
        bool bgra;
    };
    Texels sampleTexels() const;
    // The same bytes without carrying out a waiting clear first: rows the
    // clear still waits for hold what they held before it.
    Texels storedTexels() const;
    // The Clear load action of this render target, carried out as passes
    // draw or as a copy reads it (made on first use, then kept); the calls
    // above that read or write texels finish it first.
    detail::PendingClear& pendingClear();
    // The same for draws, which count the changes they make as they write.
    detail::PendingClear& pendingClearOfDraws();
    // Null when no clear was ever asked of this texture.
    const detail::PendingClear* existingPendingClear() const { return pendingClear_.get(); }
    void finishPendingClear() const;
    // Unique among the textures of the process.
    uint64_t id() const { return id_; }
    // Counts the calls that may have changed the texels: equal counts of
    // one texture mean equal texels.
    uint64_t changes() const { return changes_.load(std::memory_order_relaxed); }
    // Where its texels have alpha, made again after they changed; null
    // where the map is not made (drawing thread).
    std::shared_ptr<const detail::InkMap> ink() const;

private:
    void noteChange() const { changes_.fetch_add(1, std::memory_order_relaxed); }
    void refreshDecoded(const Region& region);

    uint32_t width_, height_;
    PixelFormat format_;
    uint32_t usage_;
    detail::ZeroedBytes storage_;
    detail::ZeroedBytes decoded_;
    std::shared_ptr<detail::Counters> counters_;
    std::unique_ptr<detail::PendingClear> pendingClear_;
    uint64_t id_;
    mutable std::atomic<uint64_t> changes_{0};
    mutable std::shared_ptr<const detail::InkMap> ink_;
    mutable uint64_t inkChanges_ = UINT64_MAX;
};

struct SamplerDescriptor {
    SamplerMinMagFilter minFilter = SamplerMinMagFilter::Nearest;
    SamplerMinMagFilter magFilter = SamplerMinMagFilter::Nearest;
    SamplerMipFilter mipFilter = SamplerMipFilter::NotMipmapped;
    SamplerAddressMode sAddressMode = SamplerAddressMode::ClampToEdge;
    SamplerAddressMode tAddressMode = SamplerAddressMode::ClampToEdge;
};

// Immutable snapshot of a descriptor. Without mipmaps the minification and
// magnification filters coincide at a 1:1 scale; the stand-in samples with the
// magnification filter when the footprint is at most one texel, else with the
// minification filter.
class SamplerState {
public:
    explicit SamplerState(const SamplerDescriptor& descriptor) : descriptor_(descriptor) {}
    const SamplerDescriptor& descriptor() const { return descriptor_; }

private:
    SamplerDescriptor descriptor_;
};

} // namespace mtl
