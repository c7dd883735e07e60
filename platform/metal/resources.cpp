#include "platform/metal/resources.h"

#include "platform/metal/commands.h"
#include "platform/metal/ink_map.h"
#include "platform/metal/pending_clear.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/metal/pvrtc.h"

#include <cstring>

namespace mtl {

uint32_t bytesPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA8Unorm:
    case PixelFormat::BGRA8Unorm:
        return 4;
    case PixelFormat::ABGR4Unorm:
    case PixelFormat::B5G6R5Unorm:
        return 2;
    case PixelFormat::Stencil8:
        return 1;
    default:
        return 0;
    }
}

bool isCompressed(PixelFormat format) {
    return format == PixelFormat::PVRTC_RGBA_2BPP || format == PixelFormat::PVRTC_RGBA_4BPP;
}

TextureDescriptor TextureDescriptor::texture2DDescriptor(PixelFormat format, uint32_t width, uint32_t height,
                                                         bool mipmapped) {
    TextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = width;
    descriptor.height = height;
    if (mipmapped) {
        uint32_t side = std::max(width, height);
        while (side > 1) {
            side >>= 1;
            ++descriptor.mipmapLevelCount;
        }
    }
    return descriptor;
}

namespace {

bool keepsDecodedCopy(PixelFormat format) {
    return format == PixelFormat::ABGR4Unorm || format == PixelFormat::B5G6R5Unorm || isCompressed(format);
}

size_t storageSize(PixelFormat format, uint32_t width, uint32_t height) {
    if (isCompressed(format))
        return pvrtc::dataSize(width, height, format == PixelFormat::PVRTC_RGBA_2BPP);
    return size_t(width) * height * bytesPerPixel(format);
}

uint8_t expand4(uint32_t v) {
    return uint8_t((v << 4) | v);
}
uint8_t expand5(uint32_t v) {
    return uint8_t((v << 3) | (v >> 2));
}
uint8_t expand6(uint32_t v) {
    return uint8_t((v << 2) | (v >> 4));
}

std::atomic<uint64_t> gLastTextureId{0};

bool regionInside(const Region& region, uint32_t width, uint32_t height) {
    return uint64_t(region.x) + region.width <= width && uint64_t(region.y) + region.height <= height;
}

} // namespace

Buffer::Buffer(size_t length, const void* bytes)
    : bytes_(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length) {}

void Buffer::refill(size_t length, const void* bytes) {
    if (!bytes) {
        bytes_.assign(length, 0);
        return;
    }
    // Assigned rather than resized and copied: growth would be zeroed first.
    const auto* first = static_cast<const uint8_t*>(bytes);
    bytes_.assign(first, first + length);
}

Texture::Texture(const TextureDescriptor& descriptor, std::shared_ptr<detail::Counters> counters)
    : width_(descriptor.width), height_(descriptor.height), format_(descriptor.pixelFormat),
      usage_(descriptor.usage), storage_(storageSize(format_, width_, height_)),
      decoded_(keepsDecodedCopy(format_) ? size_t(width_) * height_ * 4 : 0), counters_(std::move(counters)),
      id_(gLastTextureId.fetch_add(1, std::memory_order_relaxed) + 1) {}

Texture::~Texture() = default;

detail::PendingClear& Texture::pendingClear() {
    noteChange();
    return pendingClearOfDraws();
}

detail::PendingClear& Texture::pendingClearOfDraws() {
    if (!pendingClear_)
        pendingClear_ = std::make_unique<detail::PendingClear>(*this);
    return *pendingClear_;
}

void Texture::finishPendingClear() const {
    if (!pendingClear_ || !pendingClear_->active())
        return;
    noteChange();
    pendingClear_->finish();
}

void Texture::replaceRegion(const Region& region, uint32_t mipmapLevel, const void* bytes,
                            size_t bytesPerRow) {
    detail::runRecordedDraws();
    finishPendingClear();
    noteChange();
    if (mipmapLevel != 0 || !bytes) {
        LOG_ERROR("mtl: texture upload needs level 0 and texels (level %u)\n", mipmapLevel);
        counters_->add(Stat::Faults);
        return;
    }
    if (isCompressed(format_)) {
        if (region.x != 0 || region.y != 0 || region.width != width_ || region.height != height_) {
            LOG_ERROR("mtl: a compressed texture is replaced whole (%ux%u), not %u,%u %ux%u\n", width_,
                      height_, region.x, region.y, region.width, region.height);
            counters_->add(Stat::Faults);
            return;
        }
        std::memcpy(storage_.data(), bytes, storage_.size());
        pvrtc::decode(storage_.data(), width_, height_, format_ == PixelFormat::PVRTC_RGBA_2BPP,
                      decoded_.data());
        counters_->add(Stat::TextureUploads);
        counters_->add(Stat::TextureUploadBytes, storage_.size());
        return;
    }
    const size_t rowBytes = size_t(region.width) * bytesPerPixel(format_);
    if (!regionInside(region, width_, height_) || bytesPerRow < rowBytes) {
        LOG_ERROR("mtl: texture region %u,%u %ux%u (%zu bytes per row) does not fit the %ux%u texture\n",
                  region.x, region.y, region.width, region.height, bytesPerRow, width_, height_);
        counters_->add(Stat::Faults);
        return;
    }
    const auto* source = static_cast<const uint8_t*>(bytes);
    for (uint32_t row = 0; row < region.height; ++row)
        std::memcpy(storage_.data() + (size_t(region.y) + row) * rowPitch() +
                        size_t(region.x) * bytesPerPixel(format_),
                    source + row * bytesPerRow, rowBytes);
    if (keepsDecodedCopy(format_))
        refreshDecoded(region);
    counters_->add(Stat::TextureUploads);
    counters_->add(Stat::TextureUploadBytes, rowBytes * region.height);
}

void Texture::getBytes(void* out, size_t bytesPerRow, const Region& region, uint32_t mipmapLevel) const {
    detail::runRecordedDraws();
    finishPendingClear();
    const size_t rowBytes = size_t(region.width) * bytesPerPixel(format_);
    if (mipmapLevel != 0 || !out || isCompressed(format_) || !regionInside(region, width_, height_) ||
        bytesPerRow < rowBytes) {
        LOG_ERROR("mtl: cannot read region %u,%u %ux%u of the %ux%u texture\n", region.x, region.y,
                  region.width, region.height, width_, height_);
        counters_->add(Stat::Faults);
        return;
    }
    auto* target = static_cast<uint8_t*>(out);
    for (uint32_t row = 0; row < region.height; ++row)
        std::memcpy(target + row * bytesPerRow,
                    storage_.data() + (size_t(region.y) + row) * rowPitch() +
                        size_t(region.x) * bytesPerPixel(format_),
                    rowBytes);
}

void Texture::refreshDecoded(const Region& region) {
    for (uint32_t y = region.y; y < region.y + region.height; ++y)
        for (uint32_t x = region.x; x < region.x + region.width; ++x) {
            const uint8_t* p = storage_.data() + (size_t(y) * width_ + x) * 2;
            const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
            uint8_t* out = decoded_.data() + (size_t(y) * width_ + x) * 4;
            if (format_ == PixelFormat::ABGR4Unorm) {
                out[0] = expand4((v >> 12) & 0xF);
                out[1] = expand4((v >> 8) & 0xF);
                out[2] = expand4((v >> 4) & 0xF);
                out[3] = expand4(v & 0xF);
            } else {
                out[0] = expand5((v >> 11) & 0x1F);
                out[1] = expand6((v >> 5) & 0x3F);
                out[2] = expand5(v & 0x1F);
                out[3] = 255;
            }
        }
}

std::shared_ptr<const detail::InkMap> Texture::ink() const {
    finishPendingClear();
    if (inkChanges_ != changes())
        ink_ = detail::InkMap::of(*this), inkChanges_ = changes();
    return ink_;
}

Texture::Texels Texture::sampleTexels() const {
    finishPendingClear();
    return storedTexels();
}

Texture::Texels Texture::storedTexels() const {
    switch (format_) {
    case PixelFormat::RGBA8Unorm:
        return {storage_.data(), false};
    case PixelFormat::BGRA8Unorm:
        return {storage_.data(), true};
    case PixelFormat::Stencil8:
    case PixelFormat::Invalid:
        return {nullptr, false};
    default:
        return {decoded_.data(), false};
    }
}

png_io::Image Texture::toImage(bool opaque) const {
    detail::runRecordedDraws();
    finishPendingClear();
    png_io::Image image(width_, height_);
    const Texels texels = sampleTexels();
    for (size_t i = 0; i < size_t(width_) * height_; ++i) {
        uint8_t* out = image.rgba.data() + i * 4;
        if (!texels.bytes) {
            const uint8_t value = format_ == PixelFormat::Stencil8 ? storage_[i] : 0;
            out[0] = out[1] = out[2] = value;
            out[3] = 255;
            continue;
        }
        const uint8_t* in = texels.bytes + i * 4;
        out[0] = in[texels.bgra ? 2 : 0];
        out[1] = in[1];
        out[2] = in[texels.bgra ? 0 : 2];
        out[3] = opaque ? 255 : in[3];
    }
    return image;
}

} // namespace mtl
