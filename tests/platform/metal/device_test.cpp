// State objects, the default library, encoder and command-buffer rules, the
// hosted view, the counters of the recording mode, and the passes that wait
// because their target is discarded at commit.
#include "tests/platform/metal/scene.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sched.h>

namespace {

using metal_test::Scene;
using test_support::logs;

TEST(MetalDeviceTest, BlendFactorAndWriteMaskNumbersAreTheOnesPipelineKeysUse) {
    using F = mtl::BlendFactor;
    const std::pair<F, int> factors[] = {
        {F::Zero, 0},
        {F::One, 1},
        {F::SourceColor, 2},
        {F::OneMinusSourceColor, 3},
        {F::SourceAlpha, 4},
        {F::OneMinusSourceAlpha, 5},
        {F::DestinationColor, 6},
        {F::OneMinusDestinationColor, 7},
        {F::DestinationAlpha, 8},
        {F::OneMinusDestinationAlpha, 9},
    };
    for (const auto& [factor, number] : factors)
        EXPECT_EQ(int(factor), number);
    EXPECT_EQ(mtl::ColorWriteMaskRed | mtl::ColorWriteMaskGreen | mtl::ColorWriteMaskBlue |
                  mtl::ColorWriteMaskAlpha,
              mtl::ColorWriteMaskAll);
    EXPECT_EQ((std::array<int, 4>{mtl::ColorWriteMaskRed, mtl::ColorWriteMaskGreen, mtl::ColorWriteMaskBlue,
                                  mtl::ColorWriteMaskAlpha}),
              (std::array<int, 4>{8, 4, 2, 1}));
}

TEST(MetalDeviceTest, DefaultLibraryHoldsTheEngineFunctionsAndTakesNewOnes) {
    mtl::Device device;
    auto library = device.newDefaultLibrary();
    for (const char* name :
         {"vertexSprite", "fragmentSprite", "fragmentSpriteHUE", "vertexSpriteMesh", "fragmentSpriteMesh",
          "fragmentSpriteColor", "vertexStencil", "fragmentStencil", "vertexDebugDraw", "fragmentDebugDraw"})
        EXPECT_TRUE(library->newFunctionWithName(name)) << name;
    // The library lives as long as the process: each run of this test adds a
    // name of its own.
    static int runs = 0;
    const std::string added = "fragmentSpriteBlurTest" + std::to_string(++runs);
    EXPECT_FALSE(library->newFunctionWithName(added));

    auto blur = [](const mtl::FragmentSpan& span, const mtl::FragmentResources&, mtl::ColorSpan& out) {
        std::fill_n(out.r, span.count, 0.5f);
    };
    EXPECT_TRUE(mtl::registerFragmentFunction(added, blur, 2));
    EXPECT_EQ(library->newFunctionWithName(added)->functionType(), mtl::FunctionType::Fragment);
    logs().expectLog("shader function 'fragmentSprite' is already registered");
    EXPECT_FALSE(mtl::registerFragmentFunction("fragmentSprite", blur, 2));
}

TEST(MetalDeviceTest, PipelineStateIsASnapshotAndCreationChecksTheDescriptor) {
    Scene scene(2, 2);
    scene.begin();
    scene.setBlendMode(6);
    std::string error;
    auto replace = scene.device->newRenderPipelineState(scene.pipeline, &error);
    ASSERT_TRUE(replace);
    scene.setBlendMode(7); // edits after creation do not reach the state
    scene.encoder->setRenderPipelineState(replace);
    const metal_test::SpriteVertex quad[6] = {{0, 0, 0, 0, 1, 0, 0, 1}, {2, 0, 0, 0, 1, 0, 0, 1},
                                              {0, 2, 0, 0, 1, 0, 0, 1}, {0, 2, 0, 0, 1, 0, 0, 1},
                                              {2, 0, 0, 0, 1, 0, 0, 1}, {2, 2, 0, 0, 1, 0, 0, 1}};
    scene.encoder->setVertexBuffer(scene.device->newBuffer(quad, sizeof quad, 0), 0, 0);
    scene.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, 6);
    scene.finish();
    EXPECT_EQ(scene.pixel(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(replace->colorAttachment().sourceRGBBlendFactor, mtl::BlendFactor::One);

    struct Case {
        const char* vertex;
        const char* fragment;
        mtl::PixelFormat stencil;
        const char* error;
    };
    const Case cases[] = {
        {nullptr, "fragmentSprite", mtl::PixelFormat::Invalid, "vertex function is missing"},
        {"fragmentSprite", "fragmentSprite", mtl::PixelFormat::Invalid, "not a vertex function"},
        {"vertexSprite", nullptr, mtl::PixelFormat::Invalid, "fragment function is missing"},
        {"vertexStencil", "fragmentSprite", mtl::PixelFormat::Invalid,
         "fragment function 'fragmentSprite' reads more varyings than 'vertexStencil' writes"},
        {"vertexSprite", "fragmentSprite", mtl::PixelFormat::RGBA8Unorm, "stencil attachment format"},
    };
    for (const Case& c : cases) {
        mtl::RenderPipelineDescriptor descriptor = scene.pipeline;
        descriptor.vertexFunction = c.vertex ? scene.library->newFunctionWithName(c.vertex) : nullptr;
        descriptor.fragmentFunction = c.fragment ? scene.library->newFunctionWithName(c.fragment) : nullptr;
        descriptor.stencilAttachmentPixelFormat = c.stencil;
        EXPECT_FALSE(scene.device->newRenderPipelineState(descriptor, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(MetalDeviceTest, NewEncoderStartsWithoutStateAndMisuseIsReported) {
    Scene scene(4, 4, true);
    scene.begin({0, 0, 0, 1});
    scene.enableStencil();
    scene.setStencil(1, 0, 7); // would hide everything: the stencil is 0
    scene.bindPipeline();
    // A new encoder: no pipeline and no depth-stencil state.
    scene.switchTo(scene.target, true);
    logs().expectLog("mtl: draw without a render pipeline state");
    scene.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, 3);
    scene.quad(0, 0, 4, 4, {0, 1, 0, 1});
    EXPECT_EQ(scene.pixel(2, 2)[1], 255) << "the stencil test did not carry over";

    logs().expectLog("mtl: pipeline stencil format differs from the stencil attachment");
    scene.pipeline.stencilAttachmentPixelFormat = mtl::PixelFormat::Invalid;
    scene.quad(0, 0, 4, 4, {0, 0, 1, 1});
    EXPECT_EQ(scene.pixel(2, 2)[2], 0);

    logs().expectLog("mtl: viewport without area or beyond 32768 pixels");
    scene.pipeline.stencilAttachmentPixelFormat = mtl::PixelFormat::Stencil8;
    scene.encoder->setViewport({0, 0, 1e12, 4, 0, 1});
    scene.quad(0, 0, 4, 4, {0, 0, 1, 1});
    logs().expectLog("mtl: draw of more than 16777216 vertices");
    scene.encoder->setViewport({0, 0, 4, 4, 0, 1});
    scene.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, 0xFFFFFFFFu);
    EXPECT_EQ(scene.pixel(2, 2)[2], 0);

    scene.finish();
    logs().expectLog("mtl: setViewport after endEncoding");
    scene.encoder->setViewport({0, 0, 1, 1, 0, 1});
    logs().expectLog("mtl: command buffer committed twice");
    scene.commands->commit();
    EXPECT_EQ(scene.device->count(mtl::Stat::Faults), 6u);
}

TEST(MetalDeviceTest, FragmentsBeyondASmallerStencilAreDrawnUntested) {
    Scene scene(8, 8);
    auto descriptor = mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::Stencil8, 4, 4, false);
    descriptor.usage = mtl::TextureUsageRenderTarget;
    scene.stencil = scene.device->newTexture(descriptor);
    scene.begin();
    scene.enableStencil();
    scene.setStencil(1, 0, 1); // the stencil holds 0: nothing passes inside it
    scene.quad(0, 0, 8, 8, {1, 1, 1, 1});
    scene.quad(0, 0, 8, 8, {1, 1, 1, 1});
    scene.finish();
    EXPECT_EQ(scene.pixel(2, 2)[0], 0);
    EXPECT_EQ(scene.pixel(6, 6)[0], 255);
    EXPECT_EQ(scene.pixel(6, 1)[0], 255);
    EXPECT_EQ(logs().count("drawn without the stencil test"), 1u);
    EXPECT_EQ(scene.device->count(mtl::Stat::Faults), 2u);
}

// A process kept to one core rasterizes on that core alone; else on the
// cores it may use, at most 8.
TEST(MetalDeviceTest, DefaultRasterThreadsAreTheCoresTheProcessMayRunOn) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    mtl::setDefaultRasterThreads(0);
    const uint32_t pinned = mtl::defaultRasterThreads();
    const uint32_t pinnedDevice = mtl::Device().rasterThreads();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    const uint32_t unpinned = mtl::defaultRasterThreads();
    const char* configured = std::getenv("TOLMAR_RASTER_THREADS");
    mtl::setDefaultRasterThreads(configured ? uint32_t(std::strtoul(configured, nullptr, 10)) : 0);
    EXPECT_EQ(pinned, 1u);
    EXPECT_EQ(pinnedDevice, 1u);
    EXPECT_EQ(unpinned, std::min<uint32_t>(uint32_t(CPU_COUNT(&all)), 8));
}

// Kept draws see texels as they were when they were made: a texture
// replaced between two draws of one encoder, a read of the target before
// it ends, and a draw that samples its own target, as one thread draws them.
TEST(MetalDeviceTest, BandThreadsKeepTheOrderOfDrawsAndTexelChanges) {
    std::vector<std::vector<uint8_t>> frames;
    for (uint32_t threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        Scene scene(64, 64);
        scene.device->setRasterThreads(threads);
        auto red = scene.makeTexture(1, 1, {255, 0, 0, 255});
        scene.begin();
        scene.setPixelProjection(64, 64);
        scene.setTexture(red);
        scene.quad(0, 0, 64, 32, {1, 1, 1, 1});
        const uint8_t green[4] = {0, 255, 0, 255};
        red->replaceRegion({0, 0, 1, 1}, 0, green, 4);
        scene.quad(0, 32, 64, 64, {1, 1, 1, 1});
        EXPECT_EQ(scene.pixel(10, 40), (std::array<int, 4>{0, 255, 0, 255}));
        // The target's top half drawn again over its bottom right quarter.
        scene.setTexture(scene.target);
        scene.setBlendMode(0);
        scene.quad(32, 32, 64, 64, {1, 1, 1, 0.5f}, 0, 0, 0.5f, 0.5f);
        scene.quad(0, 0, 64, 64, {1, 1, 1, 0.25f}, 0, 0, 1, 1);
        scene.finish();
        EXPECT_EQ(scene.pixel(10, 10)[0], 255);
        EXPECT_EQ(scene.device->count(mtl::Stat::Faults), 0u);
        frames.emplace_back(size_t(64) * 64 * 4);
        scene.target->getBytes(frames.back().data(), 64 * 4, {0, 0, 64, 64}, 0);
    }
    EXPECT_TRUE(frames[0] == frames[1]);
}

TEST(MetalDeviceTest, ShaderReadsOutsideTheirBuffersAreReported) {
    Scene scene(4, 4);
    scene.begin();
    scene.bindPipeline();
    scene.encoder->setVertexBuffer(scene.device->newBuffer(32 * 2, 0), 0, 0);
    logs().expectLog("mtl: 'vertexSprite' read past the end of vertex buffer 0");
    scene.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, 3);
    scene.setFunctions("vertexSpriteMesh", "fragmentSpriteMesh");
    logs().expectLog("mtl: 'fragmentSpriteMesh' read past the end of fragment buffer 1");
    const float mesh[] = {0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0};
    scene.bindPipeline();
    scene.encoder->setVertexBuffer(scene.device->newBuffer(mesh, sizeof mesh, 0), 0, 0);
    scene.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, 3);
    scene.finish();
    EXPECT_EQ(scene.device->count(mtl::Stat::Faults), 2u);
}

TEST(MetalDeviceTest, CommitPresentsOnceThenRunsCompletionHandlers) {
    auto device = mtl::createSystemDefaultDevice();
    ASSERT_TRUE(device);
    auto queue = device->newCommandQueue();
    mtk::View view(device, 32, 16);
    std::vector<std::string> events;
    view.setPresentHandler([&](const mtl::Texture& frame) {
        events.push_back("present " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()));
    });

    struct Delegate : mtk::ViewDelegate {
        std::shared_ptr<mtl::CommandQueue> queue;
        std::vector<std::string>* events;
        void drawInMTKView(mtk::View& view) override {
            auto drawable = view.currentDrawable();
            EXPECT_EQ(drawable, view.currentDrawable()) << "one drawable per frame";
            auto commands = queue->commandBuffer();
            mtl::RenderPassDescriptor pass;
            pass.colorAttachments[0].texture = drawable->texture();
            pass.colorAttachments[0].loadAction = mtl::LoadAction::Clear;
            pass.colorAttachments[0].clearColor = {1, 0, 0, 1};
            commands->renderCommandEncoder(pass)->endEncoding();
            commands->presentDrawable(drawable);
            commands->addCompletedHandler([this] { events->push_back("completed"); });
            commands->commit();
        }
    } delegate;
    delegate.queue = queue;
    delegate.events = &events;
    view.setDelegate(&delegate);
    view.draw();
    view.draw();

    EXPECT_EQ(events, (std::vector<std::string>{"present 32x16", "completed", "present 32x16", "completed"}));
    EXPECT_EQ(view.presentedFrames(), 2u);
    const auto frame = view.lastPresentedTexture()->toImage(true);
    EXPECT_EQ(frame.pixel(31, 15)[0], 255);
    EXPECT_EQ(device->count(mtl::Stat::Presents), 2u);
    EXPECT_EQ(device->count(mtl::Stat::Textures), 0u) << "drawables are not the app's textures";
}

// Frames take their textures from a ring: one is used again once nobody
// holds it, and one still held (a kept frame) is replaced by a new one.
TEST(MetalDeviceTest, DrawablesComeFromARingOfTextures) {
    auto device = mtl::createSystemDefaultDevice();
    mtk::View view(device, 8, 4);
    std::vector<const mtl::Texture*> used;
    std::shared_ptr<mtl::Texture> kept;
    for (int frame = 0; frame < 8; ++frame) {
        auto texture = view.currentDrawable()->texture();
        used.push_back(texture.get());
        if (frame == 4)
            kept = texture;
        view.draw();
    }
    EXPECT_NE(used[0], used[1]);
    EXPECT_NE(used[1], used[2]);
    EXPECT_EQ(used[3], used[0]);
    EXPECT_EQ(used[5], used[2]);
    EXPECT_EQ(used[6], used[3]);
    EXPECT_NE(used[7], used[4]) << "a frame still held is not drawn over";
    view.setDrawableSize(16, 4);
    EXPECT_EQ(view.currentDrawable()->texture()->width(), 16u);
}

// A drawable handed out again shows its next frame too, and one somebody
// still holds is not handed out again.
TEST(MetalDeviceTest, DrawablesUsedAgainPresentAgain) {
    auto device = mtl::createSystemDefaultDevice();
    mtk::View view(device, 8, 4);
    std::shared_ptr<mtl::Drawable> held;
    std::vector<const mtl::Drawable*> used;
    for (int frame = 0; frame < 7; ++frame) {
        auto drawable = view.currentDrawable();
        EXPECT_FALSE(drawable->presented()) << frame;
        used.push_back(drawable.get());
        if (frame == 1)
            held = drawable;
        auto buffer = device->newCommandQueue()->commandBuffer();
        buffer->presentDrawable(drawable);
        buffer->commit();
        view.draw();
    }
    EXPECT_EQ(view.presentedFrames(), 7u);
    EXPECT_EQ(used[3], used[0]);
    EXPECT_NE(used[4], used[1]) << "a held drawable is not handed out again";
}

// Released buffers are used again; whatever they held before is gone.
TEST(MetalDeviceTest, ReleasedBuffersComeBackZeroedOrWithTheNewBytes) {
    auto device = mtl::createSystemDefaultDevice();
    const std::vector<uint8_t> bytes(100, 0xAB);
    struct Case {
        size_t length;
        bool withBytes;
    };
    for (const Case& c : {Case{100, false}, Case{60, false}, Case{80, true}, Case{100, true}, Case{30, false},
                          Case{400, false}}) {
        {
            auto dirty = device->newBuffer(100, 0);
            std::memset(dirty->contents(), 0x5C, dirty->length());
        }
        std::vector<uint8_t> filler(c.length, 0x11);
        auto buffer =
            c.withBytes ? device->newBuffer(filler.data(), c.length, 0) : device->newBuffer(c.length, 0);
        ASSERT_TRUE(buffer);
        ASSERT_EQ(buffer->length(), c.length);
        const auto* contents = static_cast<const uint8_t*>(buffer->contents());
        EXPECT_EQ(std::vector<uint8_t>(contents, contents + c.length),
                  std::vector<uint8_t>(c.length, c.withBytes ? 0x11 : 0))
            << c.length << (c.withBytes ? " with bytes" : "");
    }
    EXPECT_FALSE(device->newBuffer(bytes.data(), 0, 0));
    logs().expectLog("mtl: buffers need a length above 0");
    // A buffer outliving its device still goes back somewhere valid.
    auto survivor = device->newBuffer(16, 0);
    device.reset();
    survivor.reset();
}

TEST(MetalDeviceTest, DeviceCreationCanBeMadeToFail) {
    mtl::testing::failDeviceCreation(true);
    EXPECT_FALSE(mtl::createSystemDefaultDevice());
    mtl::testing::reset();
    EXPECT_TRUE(mtl::createSystemDefaultDevice());
}

// What a frame leaves in `texture`.
std::vector<uint8_t> bytesOf(const mtl::Texture& texture) {
    std::vector<uint8_t> bytes(size_t(texture.width()) * texture.height() * 4);
    texture.getBytes(bytes.data(), size_t(texture.width()) * 4, {0, 0, texture.width(), texture.height()}, 0);
    return bytes;
}

// Each script draws a pass into the scene's target that may wait (its
// contents discarded at commit), then reads or overwrites what that pass
// reads or writes. What the script observes must not depend on the waiting.
TEST(MetalDeviceTest, PassesIntoDiscardedTargetsAreDrawnAsSoonAsSomethingDependsOnThem) {
    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>(Scene&, const std::shared_ptr<mtl::Texture>& source)> afterPass;
    };
    const std::vector<uint8_t> green = {0, 255, 0, 255};
    const Case cases[] = {
        {"read back before the commit",
         [](Scene& scene, const auto&) {
             auto bytes = bytesOf(*scene.target);
             scene.finish();
             return bytes;
         }},
        {"sampled by a pass into another target",
         [](Scene& scene, const auto&) {
             auto other = scene.makeTarget(16, 16);
             scene.switchTo(other, false, false, mtl::ClearColor{0, 0, 1, 1});
             scene.setTexture(scene.target);
             scene.quad(0, 0, 16, 16, {1, 1, 1, 1});
             scene.finish();
             return bytesOf(*other);
         }},
        {"what it samples is drawn over",
         [](Scene& scene, const std::shared_ptr<mtl::Texture>& source) {
             scene.switchTo(source, false, false, mtl::ClearColor{0, 1, 0, 1});
             scene.quad(0, 0, 4, 4, {1, 1, 1, 1});
             auto bytes = bytesOf(*scene.target);
             scene.finish();
             return bytes;
         }},
        {"what it samples is uploaded anew",
         [&green](Scene& scene, const std::shared_ptr<mtl::Texture>& source) {
             for (uint32_t y = 0; y < 4; ++y)
                 for (uint32_t x = 0; x < 4; ++x)
                     source->replaceRegion({x, y, 1, 1}, 0, green.data(), 4);
             auto bytes = bytesOf(*scene.target);
             scene.finish();
             return bytes;
         }},
        {"the next pass on it loads it",
         [](Scene& scene, const auto&) {
             scene.switchTo(scene.target, false);
             scene.quad(4, 4, 12, 12, {0, 0, 1, 1});
             scene.encoder->endEncoding();
             auto bytes = bytesOf(*scene.target);
             scene.commands->commit();
             return bytes;
         }},
    };
    for (uint32_t threads : {1u, 4u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << threads << " raster threads");
            std::vector<uint8_t> observed[2];
            for (bool discard : {false, true}) {
                Scene scene(16, 16);
                scene.device->setRasterThreads(threads);
                // A render target too, for the case that draws over it.
                auto source = scene.makeTarget(4, 4);
                const std::vector<uint8_t> grey(4 * 4 * 4, 200);
                source->replaceRegion({0, 0, 4, 4}, 0, grey.data(), 4 * 4);
                scene.begin({1, 0, 0, 1}, nullptr, discard);
                scene.setTexture(source);
                scene.setBlendMode(0);
                scene.quad(2, 2, 14, 14, {1, 1, 1, 0.5f});
                observed[discard] = c.afterPass(scene, source);
                EXPECT_EQ(scene.device->count(mtl::Stat::Faults), 0u);
            }
            EXPECT_TRUE(observed[0] == observed[1]);
        }
    }
}

TEST(MetalDeviceTest, APassNothingDependsOnBeforeItsTargetIsDiscardedIsNeverDrawn) {
    Scene scene(16, 16);
    auto kept = scene.makeTarget(16, 16);
    scene.begin({1, 1, 1, 1}, nullptr, true);
    scene.quad(0, 0, 16, 16, {1, 0, 0, 1});
    // A pass into a target that is kept, between, is drawn as usual.
    scene.switchTo(kept, false, false, mtl::ClearColor{0, 0, 1, 1});
    scene.quad(0, 0, 8, 8, {0, 1, 0, 1});
    scene.finish();
    EXPECT_EQ(scene.device->count(mtl::Stat::Fragments), 64u);
    EXPECT_EQ(scene.pixel(3, 3), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Scene::pixel(*kept, 3, 3), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Scene::pixel(*kept, 12, 12), (std::array<int, 4>{0, 0, 255, 255}));

    // The next frame, not discarded, draws as ever.
    scene.begin({1, 1, 1, 1});
    scene.quad(0, 0, 8, 16, {1, 0, 0, 1});
    scene.finish();
    EXPECT_EQ(scene.pixel(3, 3), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(scene.pixel(12, 3), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(MetalDeviceTest, RecordModeCountsCallsAndLeavesPixelsAlone) {
    Scene scene(8, 8);
    scene.device->setMode(mtl::Device::Mode::Record);
    scene.device->resetStats();
    scene.begin({1, 1, 1, 1});
    scene.setBlendMode(6);
    scene.quad(0, 0, 8, 8, {1, 0, 0, 1});
    scene.setBlendMode(0);
    scene.quad(0, 0, 8, 8, {1, 0, 0, 1});
    scene.setTexture(scene.white);
    scene.finish();

    EXPECT_EQ(scene.pixel(3, 3), (std::array<int, 4>{0, 0, 0, 0}));
    const std::pair<mtl::Stat, uint64_t> expected[] = {
        {mtl::Stat::CommandBuffers, 1},   {mtl::Stat::RenderEncoders, 1},
        {mtl::Stat::AttachmentClears, 1}, {mtl::Stat::PipelineStates, 2},
        {mtl::Stat::SetPipelineState, 2}, {mtl::Stat::SetFragmentTexture, 2},
        {mtl::Stat::DrawCalls, 2},        {mtl::Stat::Vertices, 12},
        {mtl::Stat::Primitives, 4},       {mtl::Stat::Fragments, 0},
        {mtl::Stat::EndEncodings, 1},     {mtl::Stat::Commits, 1},
        {mtl::Stat::Faults, 0},           {mtl::Stat::SetFragmentSampler, 1},
    };
    for (const auto& [stat, count] : expected)
        EXPECT_EQ(scene.device->count(stat), count) << mtl::statName(stat);

    scene.device->setMode(mtl::Device::Mode::Rasterize);
    scene.begin({1, 1, 1, 1});
    scene.quad(0, 0, 8, 8, {1, 0, 0, 1});
    scene.finish();
    EXPECT_EQ(scene.device->count(mtl::Stat::Fragments), 64u);
    EXPECT_EQ(scene.pixel(3, 3), (std::array<int, 4>{255, 0, 0, 255}));
}

} // namespace
