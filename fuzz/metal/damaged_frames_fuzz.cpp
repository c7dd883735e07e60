// Sequences of frames drawn on two software devices, one drawing each chain
// of passes only where it changed and one drawing every frame whole: after
// every frame, every attachment must hold the same bytes on both. The input
// is a scene (textures, passes and what they draw) and one change of it a
// frame: sprites rotated and scaled, their texture coordinates inside the
// texture or past its edges on clamping and repeating samplers, sprites cut
// by each edge of the screen and of the render targets, rows of glyphs,
// every blend mode, render targets drawn and sampled, stencil marks and
// tests, targets cleared twice a frame, textures uploaded again, one or
// several raster threads.
#include "fuzz/fuzz_support.h"
#include "platform/metal/mtl.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using mtl::BlendFactor;

constexpr uint32_t kWidth = 64, kHeight = 48;
constexpr size_t kScreens = 3, kTextures = 3, kMaxPasses = 5, kMaxItems = 24, kMaxFrames = 24;
// Render targets: A (BGRA8) and B (RGBA8).
constexpr uint32_t kTargetSides[2][2] = {{16, 16}, {24, 12}};
// The glyph atlas: 8 glyphs of 4 × 6 texels in a row.
constexpr uint32_t kGlyphW = 4, kGlyphH = 6, kGlyphs = 8;

// Factors per blend mode, as the renderer's table: source RGB, source alpha,
// destination RGB, destination alpha.
constexpr std::array<std::array<BlendFactor, 4>, 12> kBlendModes = {{
    {BlendFactor::SourceAlpha, BlendFactor::One, BlendFactor::OneMinusSourceAlpha, BlendFactor::One},
    {BlendFactor::SourceAlpha, BlendFactor::One, BlendFactor::One, BlendFactor::One},
    {BlendFactor::DestinationColor, BlendFactor::DestinationColor, BlendFactor::Zero, BlendFactor::Zero},
    {BlendFactor::OneMinusDestinationColor, BlendFactor::OneMinusDestinationColor, BlendFactor::One,
     BlendFactor::One},
    {BlendFactor::DestinationColor, BlendFactor::DestinationColor, BlendFactor::One, BlendFactor::One},
    {BlendFactor::DestinationColor, BlendFactor::DestinationColor, BlendFactor::SourceAlpha,
     BlendFactor::SourceAlpha},
    {BlendFactor::One, BlendFactor::One, BlendFactor::Zero, BlendFactor::Zero},
    {BlendFactor::Zero, BlendFactor::One, BlendFactor::Zero, BlendFactor::Zero},
    {BlendFactor::Zero, BlendFactor::DestinationColor, BlendFactor::Zero, BlendFactor::Zero},
    {BlendFactor::OneMinusDestinationAlpha, BlendFactor::OneMinusDestinationAlpha, BlendFactor::Zero,
     BlendFactor::Zero},
    {BlendFactor::DestinationAlpha, BlendFactor::DestinationAlpha, BlendFactor::OneMinusDestinationAlpha,
     BlendFactor::OneMinusDestinationAlpha},
    {BlendFactor::DestinationAlpha, BlendFactor::DestinationAlpha, BlendFactor::One, BlendFactor::One},
}};

constexpr float kAlphas[8] = {1, 1, 1, 0.5f, 0.25f, 0.75f, 0, 0.9f};
constexpr std::array<float, 3> kTints[4] = {{1, 1, 1}, {1, 0.5f, 0.25f}, {0.2f, 0.9f, 0.6f}, {0, 0, 0}};
constexpr float kAngles[8] = {0, 0, 0, 90, 15, 30, 45, 200};
// A sprite's texture coordinates along an axis, from its left or top edge
// to its right or bottom one: the whole texture (twice where the sampler
// repeats), past its far edge, its near edge or both, wholly past one,
// reversed, and half of it to half a texture past it.
constexpr float kSpans[8][2] = {{0, 1},      {0, 2.5f},       {-1.5f, 1}, {1.25f, 2.5f},
                                {-2, -0.5f}, {-0.75f, 1.75f}, {2.5f, 0},  {0.5f, 1.5f}};
// Where a sprite stands against the edges of the target it is drawn into:
// where its position puts it, or across an edge, the first 1 to 16 pixels
// of it inside.
enum Edge : uint8_t { kFree, kLowEdge, kHighEdge };
constexpr mtl::ClearColor kClears[4] = {{0, 0, 0, 1}, {0, 0, 0, 0}, {0.2, 0.4, 0.6, 1}, {1, 0.5, 0.25, 0.5}};

// The input read byte by byte; past its end every byte is 0.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    uint8_t byte() { return mAt < mSize ? mData[mAt++] : 0; }
    bool atEnd() const { return mAt >= mSize; }

private:
    const uint8_t* mData;
    size_t mSize, mAt = 0;
};

enum class Kind : uint8_t { Sprite, Text, Mark, Unmark };
enum class Source : uint8_t { Texture0, Texture1, Texture2, Atlas, TargetA, TargetB, Frame };
enum class Shading : uint8_t { Sprite, Color, Hue };

struct Item {
    // Into which pass; kMaxPasses is the screen's.
    uint8_t pass = 0;
    Kind kind = Kind::Sprite;
    float x = 0, y = 0, w = 4, h = 4, angle = 0;
    Source source = Source::Texture0;
    uint8_t blend = 0, alpha = 0, tint = 0;
    bool linear = false, repeat = false, visible = true, tested = false;
    uint8_t reference = 0, writeMask = mtl::ColorWriteMaskAll;
    Shading shading = Shading::Sprite;
    // Glyphs of a text.
    uint8_t glyphs = 3, firstGlyph = 0;
    // Of a sprite: its spans along u and v (kSpans), and the edges it
    // stands across along x and y (Edge).
    uint8_t uSpan = 0, vSpan = 0;
    Edge xEdge = kFree, yEdge = kFree;
};

struct Pass {
    // 0 the frame, 1 render target A, 2 render target B.
    uint8_t target = 0;
    bool clear = true;
    uint8_t clearColor = 0;
    // 0 none, 1 cleared, 2 loaded.
    uint8_t stencil = 0;
};

struct World {
    uint32_t threads = 1;
    std::vector<std::vector<uint8_t>> texels;
    std::vector<Pass> passes;
    std::vector<Item> items;
    // The frame's target is discarded at commit, with the screen.
    bool hidden = false;
    // Written between frames by something else: target (0 frame, 1 A, 2 B,
    // 3 the next screen) and pixel.
    bool scribble = false;
    uint8_t scribbleTarget = 0, scribbleX = 0, scribbleY = 0;
};

std::vector<uint8_t> texelsOf(uint32_t side, uint8_t seed) {
    std::vector<uint8_t> texels(size_t(side) * side * 4);
    uint32_t state = 0x9e3779b9u * (seed + 1u);
    for (uint8_t& texel : texels) {
        state = state * 1664525u + 1013904223u;
        const uint32_t value = state >> 24;
        texel = uint8_t(value % 4 == 0 ? 255 : value % 5 == 0 ? 0 : value);
    }
    return texels;
}

constexpr uint32_t kTextureSides[kTextures] = {4, 8, 4};

// The spans and edges a sprite's coordinates and place bytes give.
void setPlace(Item& item, uint8_t coordinates, uint8_t place) {
    item.uSpan = coordinates % 8;
    item.vSpan = coordinates / 8 % 8;
    item.xEdge = Edge(place % 4 % 3);
    item.yEdge = Edge(place / 4 % 4 % 3);
}

Item readItem(Reader& in, size_t passes) {
    Item item;
    item.pass = uint8_t(in.byte() % (passes + 1));
    if (item.pass == passes)
        item.pass = kMaxPasses;
    const uint8_t kind = in.byte() % 10;
    item.kind = kind < 7 ? Kind::Sprite : kind == 7 ? Kind::Text : kind == 8 ? Kind::Mark : Kind::Unmark;
    const uint8_t x = in.byte(), y = in.byte(), w = in.byte(), h = in.byte();
    item.x = float(int(x % 80) - 8) + (x & 0x80 ? 0.25f : 0.0f);
    item.y = float(int(y % 60) - 6) + (y & 0x80 ? 0.5f : 0.0f);
    // Some one texel a pixel.
    item.w = w & 0x80 ? 4 : float(1 + w % 32);
    item.h = w & 0x80 ? 4 : float(1 + h % 24);
    item.angle = kAngles[in.byte() % 8];
    item.source = Source(in.byte() % 7);
    item.blend = uint8_t(in.byte() % 12);
    const uint8_t colour = in.byte();
    item.alpha = colour % 8;
    item.tint = uint8_t(colour / 8 % 4);
    const uint8_t flags = in.byte();
    item.linear = flags & 1;
    item.repeat = flags & 2;
    item.tested = flags & 4;
    item.visible = !(flags & 8);
    item.writeMask = flags & 16 ? uint8_t(flags / 32 % 16) : uint8_t(mtl::ColorWriteMaskAll);
    item.shading = Shading(flags / 64 % 3);
    const uint8_t extra = in.byte();
    item.reference = extra % 3;
    item.glyphs = uint8_t(1 + extra / 4 % 8);
    item.firstGlyph = uint8_t(extra / 32);
    setPlace(item, in.byte(), in.byte());
    return item;
}

World readWorld(Reader& in) {
    World world;
    const uint8_t header = in.byte();
    world.threads = 1 + header % 3;
    for (size_t t = 0; t < kTextures; ++t)
        world.texels.push_back(texelsOf(kTextureSides[t], uint8_t(header / 4 + t)));
    // The left half of texture 1 without alpha, texels that change nothing
    // where they are drawn, and the right half opaque, texels that hide
    // what lies under them, over tiles of their own.
    for (uint32_t y = 0; y < kTextureSides[1]; ++y)
        for (uint32_t x = 0; x < kTextureSides[1]; ++x)
            world.texels[1][(size_t(y) * kTextureSides[1] + x) * 4 + 3] = x < kTextureSides[1] / 2 ? 0 : 255;
    const size_t passes = 1 + in.byte() % kMaxPasses;
    for (size_t p = 0; p < passes; ++p) {
        Pass pass;
        pass.target = in.byte() % 3;
        const uint8_t load = in.byte();
        pass.clear = p == 0 || load % 3 != 0;
        pass.clearColor = load / 3 % 4;
        pass.stencil = in.byte() % 3;
        world.passes.push_back(pass);
    }
    const size_t items = in.byte() % (kMaxItems + 1);
    for (size_t i = 0; i < items; ++i)
        world.items.push_back(readItem(in, passes));
    return world;
}

// The kinds of change, by the first byte of a frame's change (modulo 16):
// those of an item, then those of the world; the rest change nothing.
enum Change : uint8_t {
    Move,
    MoveByAFraction,
    AppearOrVanish,
    Colour,
    Blend,
    Turn,
    Order,
    Scale,
    StencilTest,
    Sampler,
    Place,
    kItemChanges,
    Texels = kItemChanges,
    PassChange,
    Scribble,
    HiddenFrame,
    kChangeKinds = 16
};
constexpr const char* kChangeNames[kChangeKinds] = {"move",
                                                    "move by a fraction",
                                                    "appear or vanish",
                                                    "colour",
                                                    "blend",
                                                    "turn",
                                                    "order",
                                                    "scale",
                                                    "stencil test",
                                                    "sampler",
                                                    "place",
                                                    "texels",
                                                    "pass",
                                                    "scribble",
                                                    "hidden frame",
                                                    "nothing"};

void changeItem(World& world, Item& item, uint8_t what, uint8_t a, uint8_t b) {
    switch (what) {
    case Move:
        item.x += float(int(a % 7) - 3);
        item.y += float(int(b % 5) - 2);
        break;
    case MoveByAFraction:
        item.x += a & 1 ? 0.5f : 0.25f;
        break;
    case AppearOrVanish:
        item.visible = !item.visible;
        break;
    case Colour:
        item.alpha = a % 8;
        item.tint = b % 4;
        break;
    case Blend:
        item.blend = a % 12;
        break;
    case Turn:
        item.angle = kAngles[a % 8];
        break;
    case Order:
        std::swap(item, world.items[a % world.items.size()]);
        break;
    case Scale:
        item.w = std::max(1.0f, item.w + float(int(a % 5) - 2));
        item.h = std::max(1.0f, item.h + float(int(b % 5) - 2));
        break;
    case StencilTest:
        item.tested = !item.tested;
        item.reference = a % 3;
        break;
    case Sampler:
        item.linear = !item.linear;
        item.firstGlyph = a % kGlyphs;
        break;
    case Place:
        setPlace(item, a, b);
        if (b & 16)
            item.repeat = !item.repeat;
        break;
    default:
        break;
    }
}

// One change of the world, as a game's frames make them; what it was.
std::string change(World& world, Reader& in) {
    const uint8_t what = in.byte() % kChangeKinds, which = in.byte(), a = in.byte(), b = in.byte();
    world.hidden = false;
    world.scribble = false;
    const std::string text = std::string(kChangeNames[what]) + " " + std::to_string(which) + " " +
                             std::to_string(a) + " " + std::to_string(b);
    if (what < kItemChanges) {
        if (!world.items.empty())
            changeItem(world, world.items[which % world.items.size()], what, a, b);
        return text;
    }
    switch (what) {
    case Texels: {
        std::vector<uint8_t>& texels = world.texels[which % kTextures];
        texels[a % texels.size()] ^= uint8_t(b | 1);
        break;
    }
    case PassChange: {
        Pass& pass = world.passes[which % world.passes.size()];
        if (a % 3 == 0)
            pass.clearColor = b % 4;
        else if (a % 3 == 1)
            pass.stencil = b % 3;
        else if (&pass != &world.passes.front())
            pass.clear = !pass.clear;
        break;
    }
    case Scribble:
        world.scribble = true;
        world.scribbleTarget = which % 4;
        world.scribbleX = a;
        world.scribbleY = b;
        break;
    case HiddenFrame:
        world.hidden = true;
        break;
    default:
        break;
    }
    return text;
}

struct SpriteVertex {
    float x, y, u, v, r, g, b, a;
};

// The world's frames on one device.
class Painter {
public:
    Painter(bool damageOnly, uint32_t threads)
        : mDevice(std::make_shared<mtl::Device>()), mQueue(mDevice->newCommandQueue()),
          mLibrary(mDevice->newDefaultLibrary()) {
        mDevice->setDrawsDamageOnly(damageOnly);
        mDevice->setRasterThreads(threads);
        mFrame = makeTarget(kWidth, kHeight, mtl::PixelFormat::BGRA8Unorm);
        for (auto& screen : mScreens)
            screen = makeTarget(kWidth, kHeight, mtl::PixelFormat::BGRA8Unorm);
        mTargets[0] = makeTarget(kTargetSides[0][0], kTargetSides[0][1], mtl::PixelFormat::BGRA8Unorm);
        mTargets[1] = makeTarget(kTargetSides[1][0], kTargetSides[1][1], mtl::PixelFormat::RGBA8Unorm);
        auto stencil =
            mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::Stencil8, kWidth, kHeight, false);
        stencil.usage = mtl::TextureUsageShaderRead | mtl::TextureUsageRenderTarget;
        mStencil = mDevice->newTexture(stencil);
        std::vector<uint8_t> atlas(size_t(kGlyphW) * kGlyphs * kGlyphH * 4);
        for (size_t i = 0; i < atlas.size() / 4; ++i) {
            const size_t x = i % (kGlyphW * kGlyphs), y = i / (kGlyphW * kGlyphs);
            atlas[i * 4] = atlas[i * 4 + 1] = atlas[i * 4 + 2] = 255;
            // The top rows of every other glyph are bare, a tile of texels wide.
            const bool bare = x / kGlyphW % 2 == 1 && y < 4;
            atlas[i * 4 + 3] = bare ? 0 : uint8_t((x * 7 + y * 13 + x * y) % 5 * 63);
        }
        mAtlas = makeTexture(kGlyphW * kGlyphs, kGlyphH, mtl::PixelFormat::RGBA8Unorm, atlas);
        const glm::vec4 colour(0.5f, 1.0f, 0.75f, 1.0f);
        mColorBuffer = mDevice->newBuffer(&colour, sizeof colour, 0);
        const glm::mat4 hue(0.3f, 0.6f, 0.1f, 0, 0.2f, 0.7f, 0.1f, 0, 0.1f, 0.2f, 0.7f, 0, 0.05f, 0, 0.1f, 1);
        mHueBuffer = mDevice->newBuffer(&hue, sizeof hue, 0);
    }

    void draw(const World& world, size_t frame) {
        upload(world);
        const size_t screen = frame % kScreens;
        if (world.scribble) {
            const uint8_t texel[4] = {1, 2, 3, 4};
            mtl::Texture& target = world.scribbleTarget == 0   ? *mFrame
                                   : world.scribbleTarget == 3 ? *mScreens[screen]
                                                               : *mTargets[world.scribbleTarget - 1];
            target.replaceRegion({world.scribbleX % target.width(), world.scribbleY % target.height(), 1, 1},
                                 0, texel, 4);
        }
        mCommands = mQueue->commandBuffer();
        if (world.hidden) {
            mCommands->discardAtCommit(mFrame);
            mCommands->discardAtCommit(mScreens[screen]);
        }
        for (size_t p = 0; p < world.passes.size(); ++p) {
            const Pass& pass = world.passes[p];
            start(targetOf(pass.target), pass.clear ? &kClears[pass.clearColor] : nullptr, pass.stencil);
            drawItems(world, uint8_t(p), pass.stencil != 0, *targetOf(pass.target));
            mEncoder->endEncoding();
        }
        // The frame at one texel a pixel, and what the screen draws over it.
        start(mScreens[screen], &kClears[0], 0);
        mEncoder->setFragmentTexture(mFrame, 0);
        mEncoder->setFragmentSamplerState(sampler(false, false), 0);
        const float w = float(kWidth), h = float(kHeight);
        bindPipeline("vertexSprite", "fragmentSprite", 6, mtl::ColorWriteMaskAll, false);
        drawVertices({{0, 0, 0, 0, 1, 1, 1, 1},
                      {w, 0, 1, 0, 1, 1, 1, 1},
                      {0, h, 0, 1, 1, 1, 1, 1},
                      {0, h, 0, 1, 1, 1, 1, 1},
                      {w, 0, 1, 0, 1, 1, 1, 1},
                      {w, h, 1, 1, 1, 1, 1, 1}});
        drawItems(world, uint8_t(kMaxPasses), false, *mScreens[screen]);
        mEncoder->endEncoding();
        mCommands->commit();
        mEncoder.reset();
        mCommands.reset();
    }

    // Every attachment's bytes, in the order of kAttachmentNames.
    std::vector<std::vector<uint8_t>> attachments() const {
        std::vector<std::vector<uint8_t>> all;
        for (const auto& texture : attachmentTextures()) {
            const uint32_t texel = texture == mStencil ? 1 : 4;
            std::vector<uint8_t> bytes(size_t(texture->width()) * texture->height() * texel);
            texture->getBytes(bytes.data(), texture->width() * texel,
                              {0, 0, texture->width(), texture->height()}, 0);
            all.push_back(std::move(bytes));
        }
        return all;
    }
    void overwrite(size_t attachment, const std::vector<uint8_t>& bytes) {
        const auto texture = attachmentTextures()[attachment];
        texture->replaceRegion({0, 0, texture->width(), texture->height()}, 0, bytes.data(),
                               bytes.size() / texture->height());
    }

    uint64_t damagedPasses() const { return mDevice->count(mtl::Stat::DamagedPasses); }

private:
    std::shared_ptr<mtl::Texture> makeTarget(uint32_t width, uint32_t height, mtl::PixelFormat format) {
        auto descriptor = mtl::TextureDescriptor::texture2DDescriptor(format, width, height, false);
        descriptor.usage = mtl::TextureUsageShaderRead | mtl::TextureUsageRenderTarget;
        return mDevice->newTexture(descriptor);
    }
    std::shared_ptr<mtl::Texture> makeTexture(uint32_t width, uint32_t height, mtl::PixelFormat format,
                                              const std::vector<uint8_t>& texels) {
        auto texture =
            mDevice->newTexture(mtl::TextureDescriptor::texture2DDescriptor(format, width, height, false));
        texture->replaceRegion({0, 0, width, height}, 0, texels.data(), size_t(width) * 4);
        return texture;
    }
    std::array<std::shared_ptr<mtl::Texture>, 7> attachmentTextures() const {
        return {mFrame, mTargets[0], mTargets[1], mScreens[0], mScreens[1], mScreens[2], mStencil};
    }
    const std::shared_ptr<mtl::Texture>& targetOf(uint8_t target) const {
        return target == 0 ? mFrame : mTargets[target - 1];
    }

    void upload(const World& world) {
        for (size_t t = 0; t < kTextures; ++t) {
            const mtl::PixelFormat format =
                t == 2 ? mtl::PixelFormat::BGRA8Unorm : mtl::PixelFormat::RGBA8Unorm;
            if (!mTextures[t]) {
                mTextures[t] = makeTexture(kTextureSides[t], kTextureSides[t], format, world.texels[t]);
            } else if (mUploaded[t] != world.texels[t]) {
                mTextures[t]->replaceRegion({0, 0, kTextureSides[t], kTextureSides[t]}, 0,
                                            world.texels[t].data(), kTextureSides[t] * 4);
            }
            mUploaded[t] = world.texels[t];
        }
    }

    void start(const std::shared_ptr<mtl::Texture>& target, const mtl::ClearColor* clear, uint8_t stencil) {
        mtl::RenderPassDescriptor pass;
        auto& color = pass.colorAttachments[0];
        color.texture = target;
        color.loadAction = clear ? mtl::LoadAction::Clear : mtl::LoadAction::Load;
        color.storeAction = mtl::StoreAction::Store;
        if (clear)
            color.clearColor = *clear;
        if (stencil) {
            pass.stencilAttachment.texture = mStencil;
            pass.stencilAttachment.loadAction = stencil == 1 ? mtl::LoadAction::Clear : mtl::LoadAction::Load;
            pass.stencilAttachment.storeAction = mtl::StoreAction::Store;
        }
        mEncoder = mCommands->renderCommandEncoder(pass);
        mTargetFormat = target->pixelFormat();
        const glm::mat4 projection =
            glm::ortho(0.0f, float(target->width()), float(target->height()), 0.0f, -1.0f, 1.0f);
        auto buffer = mDevice->newBuffer(&projection, sizeof projection, 0);
        mEncoder->setVertexBuffer(buffer, 0, 1);
    }

    std::shared_ptr<mtl::SamplerState> sampler(bool linear, bool repeat) {
        auto& state = mSamplers[size_t(linear) * 2 + size_t(repeat)];
        if (!state) {
            mtl::SamplerDescriptor descriptor;
            descriptor.minFilter = descriptor.magFilter =
                linear ? mtl::SamplerMinMagFilter::Linear : mtl::SamplerMinMagFilter::Nearest;
            descriptor.sAddressMode = descriptor.tAddressMode =
                repeat ? mtl::SamplerAddressMode::Repeat : mtl::SamplerAddressMode::ClampToEdge;
            state = mDevice->newSamplerState(descriptor);
        }
        return state;
    }

    // Always/keep, equal/keep, always/increment, always/decrement.
    std::shared_ptr<mtl::DepthStencilState> stencilState(int rule) {
        auto& state = mStencilStates[size_t(rule)];
        if (!state) {
            mtl::StencilDescriptor stencil;
            stencil.stencilCompareFunction =
                rule == 1 ? mtl::CompareFunction::Equal : mtl::CompareFunction::Always;
            stencil.depthStencilPassOperation = rule == 2   ? mtl::StencilOperation::IncrementClamp
                                                : rule == 3 ? mtl::StencilOperation::DecrementClamp
                                                            : mtl::StencilOperation::Keep;
            mtl::DepthStencilDescriptor descriptor;
            descriptor.frontFaceStencil = descriptor.backFaceStencil = stencil;
            state = mDevice->newDepthStencilState(descriptor);
        }
        return state;
    }

    void bindPipeline(const char* vertex, const char* fragment, int blend, uint8_t writeMask, bool stencil) {
        auto key = std::make_tuple(std::string(fragment), blend, writeMask, stencil, mTargetFormat);
        auto& state = mPipelines[key];
        if (!state) {
            mtl::RenderPipelineDescriptor descriptor;
            descriptor.vertexFunction = mLibrary->newFunctionWithName(vertex);
            descriptor.fragmentFunction = mLibrary->newFunctionWithName(fragment);
            auto& color = descriptor.colorAttachments[0];
            color.pixelFormat = mTargetFormat;
            color.blendingEnabled = true;
            color.sourceRGBBlendFactor = kBlendModes[size_t(blend)][0];
            color.sourceAlphaBlendFactor = kBlendModes[size_t(blend)][1];
            color.destinationRGBBlendFactor = kBlendModes[size_t(blend)][2];
            color.destinationAlphaBlendFactor = kBlendModes[size_t(blend)][3];
            color.writeMask = writeMask;
            descriptor.stencilAttachmentPixelFormat =
                stencil ? mtl::PixelFormat::Stencil8 : mtl::PixelFormat::Invalid;
            std::string error;
            state = mDevice->newRenderPipelineState(descriptor, &error);
            fuzz_support::require(state != nullptr);
        }
        mEncoder->setRenderPipelineState(state);
    }

    void drawVertices(const std::vector<SpriteVertex>& vertices) {
        mEncoder->setVertexBuffer(
            mDevice->newBuffer(vertices.data(), vertices.size() * sizeof(SpriteVertex), 0), 0, 0);
        mEncoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, uint32_t(vertices.size()));
    }

    const std::shared_ptr<mtl::Texture>& textureOf(Source source) const {
        switch (source) {
        case Source::Atlas:
            return mAtlas;
        case Source::TargetA:
            return mTargets[0];
        case Source::TargetB:
            return mTargets[1];
        case Source::Frame:
            return mFrame;
        default:
            return mTextures[size_t(source)];
        }
    }

    // The corners of an item's quad (TL, TR, BL, BR), turned about its centre.
    static std::array<glm::vec2, 4> corners(float x, float y, float w, float h, float angle) {
        const float radians = angle * 3.14159265f / 180.0f, c = std::cos(radians), s = std::sin(radians);
        const glm::vec2 centre(x + w / 2, y + h / 2);
        std::array<glm::vec2, 4> out;
        const glm::vec2 offsets[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
        for (size_t i = 0; i < 4; ++i) {
            const glm::vec2 o = offsets[i];
            out[i] = angle == 0 ? glm::vec2(x, y) + o + glm::vec2(w / 2, h / 2)
                                : centre + glm::vec2(o.x * c - o.y * s, o.x * s + o.y * c);
        }
        return out;
    }

    static void addQuad(std::vector<SpriteVertex>& out, const std::array<glm::vec2, 4>& p, float u0, float v0,
                        float u1, float v1, const float* rgba) {
        const SpriteVertex tl{p[0].x, p[0].y, u0, v0, rgba[0], rgba[1], rgba[2], rgba[3]};
        const SpriteVertex tr{p[1].x, p[1].y, u1, v0, rgba[0], rgba[1], rgba[2], rgba[3]};
        const SpriteVertex bl{p[2].x, p[2].y, u0, v1, rgba[0], rgba[1], rgba[2], rgba[3]};
        const SpriteVertex br{p[3].x, p[3].y, u1, v1, rgba[0], rgba[1], rgba[2], rgba[3]};
        out.insert(out.end(), {tl, tr, bl, bl, tr, br});
    }

    // A sprite's left or top edge on an axis of the target of `side` pixels:
    // where `at` puts it, or across an edge, 1 to 16 pixels of its `extent`
    // inside as `at` has them.
    static float along(Edge edge, float at, float extent, float side) {
        if (edge == kFree)
            return at;
        const float inside = 1 + std::fmod(std::fmod(at, 16.0f) + 16.0f, 16.0f);
        return edge == kLowEdge ? inside - extent : side - inside;
    }

    // The visible items of the pass into `target`, consecutive sprites of
    // one state in one draw.
    void drawItems(const World& world, uint8_t pass, bool stencil, const mtl::Texture& target) {
        std::vector<SpriteVertex> batch;
        const Item* batched = nullptr;
        auto sameState = [](const Item& a, const Item& b) {
            return a.kind == b.kind && a.source == b.source && a.blend == b.blend && a.linear == b.linear &&
                   a.repeat == b.repeat && a.tested == b.tested && a.reference == b.reference &&
                   a.writeMask == b.writeMask && a.shading == b.shading;
        };
        auto flush = [&] {
            if (batch.empty())
                return;
            const Item& item = *batched;
            const char* fragment = item.shading == Shading::Color ? "fragmentSpriteColor"
                                   : item.shading == Shading::Hue ? "fragmentSpriteHUE"
                                                                  : "fragmentSprite";
            bindPipeline("vertexSprite", fragment, item.blend, item.writeMask, stencil);
            mEncoder->setFragmentTexture(textureOf(item.source), 0);
            mEncoder->setFragmentSamplerState(sampler(item.linear, item.repeat), 0);
            mEncoder->setFragmentBuffer(item.shading == Shading::Hue ? mHueBuffer : nullptr, 0, 0);
            mEncoder->setFragmentBuffer(item.shading == Shading::Color ? mColorBuffer : nullptr, 0, 1);
            if (stencil) {
                mEncoder->setDepthStencilState(stencilState(item.tested ? 1 : 0));
                mEncoder->setStencilReferenceValue(item.reference);
            }
            drawVertices(batch);
            batch.clear();
        };
        for (const Item& item : world.items) {
            if (!item.visible || item.pass != pass)
                continue;
            if (item.kind == Kind::Mark || item.kind == Kind::Unmark) {
                flush();
                batched = nullptr;
                if (stencil)
                    mark(item);
                continue;
            }
            if (batched && !sameState(*batched, item))
                flush();
            batched = &item;
            const auto& tint = kTints[item.tint];
            const float rgba[4] = {tint[0], tint[1], tint[2], kAlphas[item.alpha]};
            if (item.kind == Kind::Sprite) {
                const float x = along(item.xEdge, item.x, item.w, float(target.width()));
                const float y = along(item.yEdge, item.y, item.h, float(target.height()));
                const float* u = kSpans[item.uSpan];
                const float* v = kSpans[item.vSpan];
                const float whole = item.repeat ? 2.0f : 1.0f;
                addQuad(batch, corners(x, y, item.w, item.h, item.angle), u[0], v[0],
                        item.uSpan ? u[1] : whole, item.vSpan ? v[1] : whole, rgba);
                continue;
            }
            // A row of glyphs, each at its own advance, drawn at their size
            // when not scaled.
            const float scale = std::max(1.0f, item.h / float(kGlyphH));
            for (uint32_t g = 0; g < item.glyphs; ++g) {
                const uint32_t glyph = (item.firstGlyph + g * 3u) % kGlyphs;
                const float u0 = float(glyph) / kGlyphs, u1 = float(glyph + 1) / kGlyphs;
                const float advance = (float(kGlyphW) + 0.5f) * scale;
                addQuad(batch,
                        corners(item.x + float(g) * advance, item.y, float(kGlyphW) * scale,
                                float(kGlyphH) * scale, item.angle),
                        u0, 0, u1, 1, rgba);
            }
        }
        flush();
    }

    // A stencil mark or unmark as clips make them: no colour written.
    void mark(const Item& item) {
        bindPipeline("vertexStencil", "fragmentStencil", 6,
                     item.writeMask == mtl::ColorWriteMaskAll ? 0 : item.writeMask, true);
        mEncoder->setDepthStencilState(stencilState(item.kind == Kind::Mark ? 2 : 3));
        mEncoder->setStencilReferenceValue(item.reference);
        const auto p = corners(item.x, item.y, item.w, item.h, item.angle);
        const glm::vec2 points[6] = {p[0], p[1], p[2], p[2], p[1], p[3]};
        mEncoder->setVertexBuffer(mDevice->newBuffer(points, sizeof points, 0), 0, 0);
        mEncoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, 6);
    }

    std::shared_ptr<mtl::Device> mDevice;
    std::shared_ptr<mtl::CommandQueue> mQueue;
    std::shared_ptr<mtl::Library> mLibrary;
    std::shared_ptr<mtl::Texture> mFrame, mStencil, mAtlas;
    std::array<std::shared_ptr<mtl::Texture>, 2> mTargets;
    std::array<std::shared_ptr<mtl::Texture>, kScreens> mScreens;
    std::array<std::shared_ptr<mtl::Texture>, kTextures> mTextures;
    std::array<std::vector<uint8_t>, kTextures> mUploaded;
    std::array<std::shared_ptr<mtl::SamplerState>, 4> mSamplers;
    std::array<std::shared_ptr<mtl::DepthStencilState>, 4> mStencilStates;
    std::map<std::tuple<std::string, int, uint8_t, bool, mtl::PixelFormat>,
             std::shared_ptr<mtl::RenderPipelineState>>
        mPipelines;
    std::shared_ptr<mtl::Buffer> mColorBuffer, mHueBuffer;
    std::shared_ptr<mtl::CommandBuffer> mCommands;
    std::shared_ptr<mtl::RenderCommandEncoder> mEncoder;
    mtl::PixelFormat mTargetFormat = mtl::PixelFormat::BGRA8Unorm;
};

// The world as text, for the report of a difference.
void print(const World& world) {
    std::fprintf(stderr, "damaged_frames: %u raster threads%s%s\n", world.threads,
                 world.hidden ? ", hidden" : "", world.scribble ? ", scribbled" : "");
    for (const Pass& pass : world.passes)
        std::fprintf(stderr, "  pass into %s, %s %d, stencil %s\n",
                     pass.target == 0   ? "the frame"
                     : pass.target == 1 ? "target A"
                                        : "target B",
                     pass.clear ? "clear" : "load", pass.clearColor,
                     pass.stencil == 0   ? "none"
                     : pass.stencil == 1 ? "cleared"
                                         : "loaded");
    constexpr const char* kKinds[] = {"sprite", "text", "mark", "unmark"};
    for (const Item& item : world.items)
        std::fprintf(
            stderr,
            "  pass %d %s%s: (%g, %g) %g x %g at %g deg, source %d, blend %d, alpha %d, tint %d%s%s%s, "
            "reference %d, mask %d, shading %d, glyphs %d from %d, spans %d %d, edges %d %d\n",
            item.pass, kKinds[int(item.kind)], item.visible ? "" : " (hidden)", item.x, item.y, item.w,
            item.h, item.angle, int(item.source), item.blend, item.alpha, item.tint,
            item.linear ? ", linear" : "", item.repeat ? ", repeat" : "", item.tested ? ", tested" : "",
            item.reference, item.writeMask, int(item.shading), item.glyphs, item.firstGlyph, item.uSpan,
            item.vSpan, int(item.xEdge), int(item.yEdge));
}

constexpr const char* kAttachmentNames[] = {"frame",    "target A", "target B", "screen 0",
                                            "screen 1", "screen 2", "stencil"};
constexpr size_t kFrameAttachment = 0, kFirstScreenAttachment = 3, kStencilAttachment = 6;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    World world = readWorld(in);
    Painter damaged(true, world.threads), whole(false, world.threads);
    std::vector<std::string> changes;
    for (size_t frame = 0; frame < kMaxFrames; ++frame) {
        if (frame > 0) {
            if (in.atEnd())
                break;
            changes.push_back(change(world, in));
        }
        damaged.draw(world, frame);
        whole.draw(world, frame);
        const auto expected = whole.attachments(), drawn = damaged.attachments();
        for (size_t a = 0; a < expected.size(); ++a) {
            if (drawn[a] == expected[a])
                continue;
            // What a discarded attachment holds is the device's to choose,
            // and so is the stencil that passes into it, drawn or left out,
            // write: the next frames start from the same bytes on both.
            if (world.hidden && (a == kFrameAttachment || a == kFirstScreenAttachment + frame % kScreens ||
                                 a == kStencilAttachment)) {
                damaged.overwrite(a, expected[a]);
                continue;
            }
            const size_t at =
                size_t(std::mismatch(drawn[a].begin(), drawn[a].end(), expected[a].begin()).first -
                       drawn[a].begin());
            const size_t texel = a == kStencilAttachment ? 1 : 4;
            const size_t width = expected[a].size() / texel /
                                 (a == 1   ? kTargetSides[0][1]
                                  : a == 2 ? kTargetSides[1][1]
                                           : kHeight);
            std::fprintf(
                stderr,
                "damaged_frames: frame %zu, %s differs first at (%zu, %zu), byte %zu: %u drawn, %u whole\n",
                frame, kAttachmentNames[a], at / texel % width, at / texel / width, at % texel,
                unsigned(drawn[a][at]), unsigned(expected[a][at]));
            print(world);
            for (size_t c = 0; c < changes.size(); ++c)
                std::fprintf(stderr, "  before frame %zu: %s\n", c + 1, changes[c].c_str());
            std::abort();
        }
    }
    return 0;
}
