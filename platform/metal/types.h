// Value types of the Metal-shaped software device: pixel formats, blend and
// stencil enumerations, viewport, regions. Plain data; any thread.
// Numbers a caller can observe (blend factors, write-mask bits) keep the
// values the renderer folds into its pipeline keys.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mtl {

enum class PixelFormat : uint8_t {
    Invalid,
    RGBA8Unorm,
    BGRA8Unorm,
    ABGR4Unorm,  // 16 bits, from the least significant: A 0-3, B 4-7, G 8-11, R 12-15
    B5G6R5Unorm, // 16 bits, from the least significant: B 0-4, G 5-10, R 11-15
    PVRTC_RGBA_2BPP,
    PVRTC_RGBA_4BPP,
    Stencil8,
};

// Bytes per texel of an uncompressed format, 0 for compressed and invalid ones.
uint32_t bytesPerPixel(PixelFormat format);
bool isCompressed(PixelFormat format);

enum class BlendFactor : uint8_t {
    Zero = 0,
    One = 1,
    SourceColor = 2,
    OneMinusSourceColor = 3,
    SourceAlpha = 4,
    OneMinusSourceAlpha = 5,
    DestinationColor = 6,
    OneMinusDestinationColor = 7,
    DestinationAlpha = 8,
    OneMinusDestinationAlpha = 9,
};
enum class BlendOperation : uint8_t { Add };

enum ColorWriteMask : uint8_t {
    ColorWriteMaskNone = 0,
    ColorWriteMaskAlpha = 1,
    ColorWriteMaskBlue = 2,
    ColorWriteMaskGreen = 4,
    ColorWriteMaskRed = 8,
    ColorWriteMaskAll = 15,
};

enum class CompareFunction : uint8_t { Always, Equal };
enum class StencilOperation : uint8_t { Keep, IncrementClamp, DecrementClamp };

enum class SamplerMinMagFilter : uint8_t { Nearest, Linear };
enum class SamplerMipFilter : uint8_t { NotMipmapped };
enum class SamplerAddressMode : uint8_t { ClampToEdge, Repeat, MirrorRepeat };

enum class PrimitiveType : uint8_t { Point, Line, LineStrip, Triangle, TriangleStrip };
enum class IndexType : uint8_t { UInt16 };
enum class CullMode : uint8_t { None, Front, Back };

enum class LoadAction : uint8_t { DontCare, Load, Clear };
enum class StoreAction : uint8_t { DontCare, Store };

enum TextureUsage : uint32_t {
    TextureUsageShaderRead = 1,
    TextureUsageRenderTarget = 4,
};
enum ResourceOptions : uint32_t {
    ResourceOptionsDefault = 0,
    ResourceCPUCacheModeWriteCombined = 1,
};

struct ClearColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
};

struct Viewport {
    double originX = 0, originY = 0, width = 0, height = 0, znear = 0, zfar = 1;
};

struct Region {
    uint32_t x = 0, y = 0, width = 0, height = 0;
};

} // namespace mtl
