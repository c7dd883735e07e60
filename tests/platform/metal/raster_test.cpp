// Rasterization rules of the software device: coverage and the top-left
// fill rule, viewport, stencil, faces, write masks, blending against the
// blend formulas, draw paths.
#include "tests/platform/metal/scene.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using metal_test::Rgba;
using metal_test::Scene;

size_t countValue(const std::vector<uint8_t>& values, uint8_t value) {
    return size_t(std::count(values.begin(), values.end(), value));
}

// Counts every covered pixel in the stencil: a pixel hit twice reads 2.
struct CoverageScene : Scene {
    CoverageScene() : Scene(64, 64, true) {
        begin({0, 0, 0, 0});
        enableStencil();
        setFunctions("vertexStencil", "fragmentStencil");
        setWriteMask(mtl::ColorWriteMaskNone);
        setStencil(0, 1, 0);
    }
};

TEST(MetalRasterTest, SharedEdgesCoverEachPixelExactlyOnce) {
    // Each shape is a fan around a pixel centre, so its inner edges run
    // through pixel centres in every direction; alternate triangles are
    // given counter-clockwise. The outer boundaries avoid pixel centres, so
    // the expected coverage is unambiguous.
    struct Shape {
        const char* name;
        glm::vec2 centre;
        std::vector<glm::vec2> rim;
        std::function<bool(double, double)> inside;
    };
    const std::vector<Shape> shapes = {
        {"square fan",
         {20.5f, 30.5f},
         {{31.25f, 30.5f},
          {31.25f, 41.25f},
          {20.5f, 41.25f},
          {9.75f, 41.25f},
          {9.75f, 30.5f},
          {9.75f, 19.75f},
          {20.5f, 19.75f},
          {31.25f, 19.75f}},
         [](double x, double y) { return x > 9.75 && x < 31.25 && y > 19.75 && y < 41.25; }},
        {"diamond",
         {45.5f, 15.5f},
         {{45.5f, 3.25f}, {57.75f, 15.5f}, {45.5f, 27.75f}, {33.25f, 15.5f}},
         [](double x, double y) { return std::abs(x - 45.5) + std::abs(y - 15.5) < 12.25; }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        CoverageScene scene;
        std::vector<glm::vec2> points;
        for (size_t i = 0; i < shape.rim.size(); ++i) {
            const glm::vec2 a = shape.rim[i], b = shape.rim[(i + 1) % shape.rim.size()];
            if (i % 2)
                points.insert(points.end(), {shape.centre, b, a});
            else
                points.insert(points.end(), {shape.centre, a, b});
        }
        scene.stencilTriangles(points);
        scene.finish();

        const auto values = scene.stencilValues();
        size_t expected = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool in = shape.inside(x + 0.5, y + 0.5);
                expected += in;
                EXPECT_EQ(values[size_t(y) * 64 + x], in ? 1 : 0) << "pixel " << x << "," << y;
            }
        EXPECT_EQ(countValue(values, 1), expected);
    }
}

TEST(MetalRasterTest, QuadCoversPixelsWhoseCentresItContainsByTheTopLeftRule) {
    // Centres on the left and top edges are in, on the right and bottom out.
    CoverageScene scene;
    scene.stencilTriangles(
        {{0.5f, 0.5f}, {2.5f, 0.5f}, {0.5f, 2.5f}, {0.5f, 2.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}});
    scene.finish();
    const auto values = scene.stencilValues();
    EXPECT_EQ(countValue(values, 1), 4u);
    for (int i : {0, 1, 64, 65})
        EXPECT_EQ(values[i], 1) << i;
}

TEST(MetalRasterTest, ViewportConfinesDrawingAndClearCoversTheWholeAttachment) {
    // A 300 × 200 render target lives in a 512 × 256 texture.
    Scene scene(8, 8);
    auto target = scene.makeTarget(512, 256);
    scene.begin({0.2, 0.2, 0.2, 1}, target);
    scene.encoder->setViewport({0, 0, 300, 200, 0, 1});
    scene.setFunctions("vertexStencil", "fragmentStencil");
    const glm::mat4 identity(1.0f);
    scene.encoder->setVertexBuffer(scene.device->newBuffer(&identity, sizeof identity, 0), 0, 1);
    scene.stencilTriangles({{-1, 1}, {1, 1}, {-1, -1}, {-1, -1}, {1, 1}, {1, -1}});
    scene.finish();

    const auto image = target->toImage(false);
    size_t white = 0, grey = 0;
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 512; ++x) {
            const uint8_t r = image.pixel(x, y)[0];
            const bool inside = x < 300 && y < 200;
            white += r == 255 && inside;
            grey += r == 51 && !inside;
        }
    EXPECT_EQ(white, 300u * 200u);
    EXPECT_EQ(grey, 512u * 256u - 300u * 200u);
}

TEST(MetalRasterTest, StencilOperationsClampAndEqualPassesOnlyWhereEqual) {
    Scene scene(16, 16, true);
    scene.begin({0, 0, 0, 1});
    scene.enableStencil();
    scene.setFunctions("vertexStencil", "fragmentStencil");
    scene.setWriteMask(mtl::ColorWriteMaskNone);
    const std::vector<glm::vec2> left = {{0, 0}, {8, 0}, {0, 16}, {0, 16}, {8, 0}, {8, 16}};
    const std::vector<glm::vec2> all = {{0, 0}, {16, 0}, {0, 16}, {0, 16}, {16, 0}, {16, 16}};

    scene.setStencil(0, 2, 0); // decrement at 0 stays 0
    scene.stencilTriangles(all);
    scene.setStencil(0, 1, 0); // left half: 3, right half: 1
    scene.stencilTriangles(left);
    scene.stencilTriangles(all);
    scene.stencilTriangles(left);
    EXPECT_EQ(scene.stencilValues()[0], 3);
    EXPECT_EQ(scene.stencilValues()[15], 1);

    scene.setStencil(1, 0, 1); // colour only where the stencil is 1
    scene.setWriteMask(mtl::ColorWriteMaskAll);
    scene.setFunctions("vertexSprite", "fragmentSprite");
    scene.quad(0, 0, 16, 16, {1, 1, 1, 1});
    scene.finish();
    EXPECT_EQ(scene.pixel(3, 3)[0], 0);
    EXPECT_EQ(scene.pixel(12, 3)[0], 255);

    // Increments saturate at 255.
    Scene full(4, 4, true);
    full.begin();
    full.pass.stencilAttachment.clearStencil = 254;
    full.enableStencil();
    full.setFunctions("vertexStencil", "fragmentStencil");
    full.setStencil(0, 1, 0);
    for (int i = 0; i < 3; ++i)
        full.stencilTriangles({{0, 0}, {4, 0}, {0, 4}, {0, 4}, {4, 0}, {4, 4}});
    full.finish();
    EXPECT_EQ(countValue(full.stencilValues(), 255), 16u);
}

// Every stored value 0..255 under each rule: the value each pixel keeps or
// takes and whether its colour is drawn, against the rule written out here.
TEST(MetalRasterTest, StencilRulesHoldForEveryStoredValueAndMask) {
    using Op = mtl::StencilOperation;
    struct Case {
        const char* name;
        mtl::CompareFunction compare;
        Op fail, pass;
        uint8_t readMask, writeMask, reference;
    };
    const Case cases[] = {
        {"always up", mtl::CompareFunction::Always, Op::Keep, Op::IncrementClamp, 0xFF, 0xFF, 0},
        {"always down", mtl::CompareFunction::Always, Op::Keep, Op::DecrementClamp, 0xFF, 0xFF, 0},
        {"always up, low bits written", mtl::CompareFunction::Always, Op::Keep, Op::IncrementClamp, 0xFF, 0x0F, 0},
        {"always down, high bits written", mtl::CompareFunction::Always, Op::Keep, Op::DecrementClamp, 0xFF, 0xF0,
         0},
        {"always keep", mtl::CompareFunction::Always, Op::DecrementClamp, Op::Keep, 0xFF, 0xFF, 0},
        {"equal, keep", mtl::CompareFunction::Equal, Op::Keep, Op::Keep, 0xFF, 0xFF, 7},
        {"equal on low bits", mtl::CompareFunction::Equal, Op::Keep, Op::Keep, 0x0F, 0xFF, 0x37},
        {"equal, up on pass, down on fail", mtl::CompareFunction::Equal, Op::DecrementClamp, Op::IncrementClamp,
         0xF0, 0x3F, 0x20},
    };
    const auto apply = [](Op op, int value) {
        return op == Op::IncrementClamp ? std::min(value + 1, 255)
               : op == Op::DecrementClamp ? std::max(value - 1, 0)
                                          : value;
    };
    std::vector<uint8_t> stored(256);
    for (int v = 0; v < 256; ++v)
        stored[size_t(v)] = uint8_t(v);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(16, 16, true);
        scene.stencil->replaceRegion({0, 0, 16, 16}, 0, stored.data(), 16);
        scene.begin({0, 0, 0, 1});
        scene.switchTo(scene.target, true, false);
        mtl::StencilDescriptor rule;
        rule.stencilCompareFunction = c.compare;
        rule.stencilFailureOperation = c.fail;
        rule.depthStencilPassOperation = c.pass;
        rule.readMask = c.readMask;
        rule.writeMask = c.writeMask;
        mtl::DepthStencilDescriptor descriptor;
        descriptor.frontFaceStencil = rule;
        scene.encoder->setDepthStencilState(scene.device->newDepthStencilState(descriptor));
        scene.encoder->setStencilReferenceValue(c.reference);
        scene.setTexture(scene.white);
        scene.setPixelProjection(16, 16);
        scene.quad(0, 0, 16, 16, {1, 1, 1, 1});
        scene.finish();
        const std::vector<uint8_t> values = scene.stencilValues();
        for (int v = 0; v < 256; ++v) {
            const bool passes =
                c.compare == mtl::CompareFunction::Always || (c.reference & c.readMask) == (v & c.readMask);
            const int updated = apply(passes ? c.pass : c.fail, v);
            const int expected = (v & ~c.writeMask & 0xFF) | (updated & c.writeMask);
            ASSERT_EQ(values[size_t(v)], expected) << "stored " << v;
            ASSERT_EQ(scene.pixel(uint32_t(v % 16), uint32_t(v / 16))[0], passes ? 255 : 0) << "stored " << v;
        }
    }
}

TEST(MetalRasterTest, BackFacesFollowTheFrontStencilRuleUnlessTheirOwnIsGiven) {
    // A clip rectangle of stencil 1 in the middle, then a mirrored (counter-
    // clockwise) full quad drawn where the stencil equals 1.
    for (bool ownBackRule : {false, true}) {
        SCOPED_TRACE(ownBackRule ? "back faces: always" : "back faces: front rule");
        Scene scene(16, 16, true);
        scene.begin({0, 0, 0, 1});
        scene.enableStencil();
        scene.setFunctions("vertexStencil", "fragmentStencil");
        scene.setWriteMask(mtl::ColorWriteMaskNone);
        scene.setStencil(0, 1, 0);
        scene.stencilTriangles({{4, 4}, {12, 4}, {4, 12}, {4, 12}, {12, 4}, {12, 12}});

        mtl::StencilDescriptor equal;
        equal.stencilCompareFunction = mtl::CompareFunction::Equal;
        mtl::DepthStencilDescriptor descriptor;
        descriptor.frontFaceStencil = equal;
        if (ownBackRule)
            descriptor.backFaceStencil = mtl::StencilDescriptor{};
        scene.encoder->setDepthStencilState(scene.device->newDepthStencilState(descriptor));
        scene.encoder->setStencilReferenceValue(1);
        scene.setWriteMask(mtl::ColorWriteMaskAll);
        scene.setFunctions("vertexSprite", "fragmentSprite");
        scene.quad(16, 0, 0, 16, {1, 1, 1, 1}); // x mirrored
        scene.finish();
        EXPECT_EQ(scene.pixel(8, 8)[0], 255);
        EXPECT_EQ(scene.pixel(1, 1)[0], ownBackRule ? 255 : 0);
    }
}

TEST(MetalRasterTest, CullModeDropsTheNamedFaces) {
    struct Case {
        mtl::CullMode mode;
        bool frontDrawn, backDrawn;
    };
    for (const Case& c : {Case{mtl::CullMode::None, true, true}, Case{mtl::CullMode::Back, true, false},
                          Case{mtl::CullMode::Front, false, true}}) {
        Scene scene(8, 4);
        scene.begin();
        scene.encoder->setCullMode(c.mode);
        scene.quad(0, 0, 4, 4, {1, 1, 1, 1}); // clockwise on screen: front
        scene.quad(8, 0, 4, 4, {1, 1, 1, 1}); // mirrored: back
        scene.finish();
        EXPECT_EQ(scene.pixel(1, 1)[0] == 255, c.frontDrawn) << int(c.mode);
        EXPECT_EQ(scene.pixel(6, 1)[0] == 255, c.backDrawn) << int(c.mode);
    }
}

TEST(MetalRasterTest, WriteMaskKeepsUnwrittenChannelsAndNoneStillRunsTheStencil) {
    Scene scene(4, 4, true);
    scene.begin({0.2, 0.4, 0.6, 0.8});
    scene.enableStencil();
    scene.setWriteMask(mtl::ColorWriteMaskAlpha);
    scene.quad(0, 0, 2, 4, {1, 1, 1, 0.5f});
    scene.setWriteMask(mtl::ColorWriteMaskNone);
    scene.setStencil(0, 1, 0);
    scene.quad(2, 0, 4, 4, {1, 1, 1, 1});
    scene.finish();
    EXPECT_EQ(scene.pixel(0, 0), (std::array<int, 4>{51, 102, 153, 128}));
    EXPECT_EQ(scene.pixel(3, 0), (std::array<int, 4>{51, 102, 153, 204}));
    EXPECT_EQ(scene.stencilValues()[3], 1);
    EXPECT_EQ(scene.stencilValues()[0], 0);
}

TEST(MetalRasterTest, BlendModesMatchTheirFormulas) {
    // Each mode's result written out from its factors (Cs, As the fragment,
    // Cd, Ad the target), in doubles, clamped and rounded as a unorm8 target.
    using Formula = std::function<double(double s, double sa, double d, double da)>;
    struct Mode {
        Formula rgb, alpha;
    };
    const Mode modes[12] = {
        {[](double s, double sa, double d, double) { return s * sa + d * (1 - sa); },
         [](double, double sa, double, double da) { return sa + da; }},
        {[](double s, double sa, double d, double) { return s * sa + d; },
         [](double, double sa, double, double da) { return sa + da; }},
        {[](double s, double, double d, double) { return s * d; },
         [](double, double sa, double, double da) { return sa * da; }},
        {[](double s, double, double d, double) { return s * (1 - d) + d; },
         [](double, double sa, double, double da) { return sa * (1 - da) + da; }},
        {[](double s, double, double d, double) { return s * d + d; },
         [](double, double sa, double, double da) { return sa * da + da; }},
        {[](double s, double sa, double d, double) { return s * d + d * sa; },
         [](double, double sa, double, double da) { return sa * da + da * sa; }},
        {[](double s, double, double, double) { return s; },
         [](double, double sa, double, double) { return sa; }},
        {[](double, double, double, double) { return 0.0; },
         [](double, double sa, double, double) { return sa; }},
        {[](double, double, double, double) { return 0.0; },
         [](double, double sa, double, double da) { return sa * da; }},
        {[](double s, double, double, double da) { return s * (1 - da); },
         [](double, double sa, double, double da) { return sa * (1 - da); }},
        {[](double s, double, double d, double da) { return s * da + d * (1 - da); },
         [](double, double sa, double, double da) { return sa * da + da * (1 - da); }},
        {[](double s, double, double d, double da) { return s * da + d; },
         [](double, double sa, double, double da) { return sa * da + da; }},
    };
    const Rgba sources[] = {{0.8f, 0.4f, 0.2f, 0.6f}, {0.1f, 0.9f, 0.5f, 0.75f}};
    const mtl::ClearColor targets[] = {{0.2, 0.4, 0.8, 0.5}, {0.95, 0.1, 0.3, 0.75}, {0.5, 0.5, 0.5, 0.0}};
    auto unorm = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (int mode = 0; mode < 12; ++mode)
        for (const Rgba& s : sources)
            for (const mtl::ClearColor& t : targets) {
                Scene scene(2, 2);
                scene.begin(t);
                scene.setBlendMode(mode);
                scene.quad(0, 0, 2, 2, s);
                scene.finish();
                // The target holds the clear colour as unorm8.
                const double d[4] = {unorm(t.red) / 255.0, unorm(t.green) / 255.0, unorm(t.blue) / 255.0,
                                     unorm(t.alpha) / 255.0};
                const double src[3] = {s.r, s.g, s.b};
                const auto actual = scene.pixel(1, 1);
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(actual[c], unorm(modes[mode].rgb(src[c], s.a, d[c], d[3])), 1)
                        << "mode " << mode << " channel " << c;
                EXPECT_NEAR(actual[3], unorm(modes[mode].alpha(0, s.a, 0, d[3])), 1)
                    << "mode " << mode << " alpha";
            }
}

TEST(MetalRasterTest, OrdinaryBlendSaturatesDestinationAlpha) {
    Scene scene(2, 2);
    scene.begin({0, 0, 0, 0.75});
    scene.setBlendMode(0);
    scene.quad(0, 0, 2, 2, {1, 0, 0, 0.75f});
    scene.finish();
    EXPECT_EQ(scene.pixel(0, 0), (std::array<int, 4>{191, 0, 0, 255}));
}

TEST(MetalRasterTest, DrawPathsReachTheSameVertices) {
    // Each path draws the 4 × 4 square at (2, 2) with vertexStencil.
    const std::vector<glm::vec2> square = {{2, 2}, {6, 2}, {2, 6}, {2, 6}, {6, 2}, {6, 6}};
    const std::vector<glm::vec2> corners = {{2, 2}, {6, 2}, {2, 6}, {6, 6}};
    struct Path {
        const char* name;
        std::function<void(Scene&)> draw;
        size_t pixels;
    };
    auto buffer = [](Scene& scene, const std::vector<glm::vec2>& points) {
        return scene.device->newBuffer(points.data(), points.size() * sizeof(glm::vec2), 0);
    };
    const std::vector<Path> paths = {
        {"vertex start",
         [&](Scene& s) {
             std::vector<glm::vec2> both(6, glm::vec2(40, 40));
             both.insert(both.end(), square.begin(), square.end());
             s.encoder->setVertexBuffer(buffer(s, both), 0, 0);
             s.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 6, 6);
         },
         16},
        {"buffer offset",
         [&](Scene& s) {
             std::vector<glm::vec2> both(3, glm::vec2(40, 40));
             both.insert(both.end(), square.begin(), square.end());
             s.encoder->setVertexBuffer(buffer(s, both), 3 * sizeof(glm::vec2), 0);
             s.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, 6);
         },
         16},
        {"16-bit indices",
         [&](Scene& s) {
             const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
             s.encoder->setVertexBuffer(buffer(s, corners), 0, 0);
             s.encoder->drawIndexedPrimitives(mtl::PrimitiveType::Triangle, 6, mtl::IndexType::UInt16,
                                              s.device->newBuffer(indices, sizeof indices, 0), 0);
         },
         16},
        {"triangle strip",
         [&](Scene& s) {
             s.encoder->setVertexBuffer(buffer(s, corners), 0, 0);
             s.encoder->drawPrimitives(mtl::PrimitiveType::TriangleStrip, 0, 4);
         },
         16},
        {"line", // one pixel wide along y = 5.5, from x = 2 to 10
         [&](Scene& s) {
             s.encoder->setVertexBuffer(buffer(s, {{2, 5.5f}, {10, 5.5f}}), 0, 0);
             s.encoder->drawPrimitives(mtl::PrimitiveType::Line, 0, 2);
         },
         8},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        CoverageScene scene;
        scene.bindPipeline();
        path.draw(scene);
        scene.finish();
        EXPECT_EQ(countValue(scene.stencilValues(), 1), path.pixels);
        EXPECT_EQ(countValue(scene.stencilValues(), 2), 0u);
    }
}

TEST(MetalRasterTest, PointsAreSquaresOfThePointSize) {
    Scene scene(32, 32);
    scene.begin({0, 0, 0, 1});
    scene.setFunctions("vertexDebugDraw", "fragmentDebugDraw");
    scene.bindPipeline();
    const float size = 3;
    scene.encoder->setVertexBuffer(scene.device->newBuffer(&size, sizeof size, 0), 0, 3);
    const glm::vec4 vertex[2] = {{20.5f, 20.5f, 0, 1}, {0, 1, 0, 1}};
    scene.encoder->setVertexBuffer(scene.device->newBuffer(vertex, sizeof vertex, 0), 0, 0);
    scene.encoder->drawPrimitives(mtl::PrimitiveType::Point, 0, 1);
    scene.finish();
    int green = 0;
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            green += scene.pixel(x, y)[1] == 255;
    EXPECT_EQ(green, 9);
    EXPECT_EQ(scene.pixel(19, 19)[1], 255);
    EXPECT_EQ(scene.pixel(21, 21)[1], 255);
}

TEST(MetalRasterTest, PrimitivesCrossingTheNearPlaneAreClipped) {
    // Half of the quad lies at z < 0 and is cut away.
    Scene scene(8, 8);
    scene.begin({0, 0, 0, 1});
    scene.setFunctions("vertexSpriteMesh", "fragmentSpriteMesh");
    scene.bindPipeline();
    // Maps x in [0, 8] to clip x and makes z = x / 4 - 1, negative left of 4.
    glm::mat4 mvp = glm::ortho(0.0f, 8.0f, 8.0f, 0.0f, -1.0f, 1.0f);
    mvp[0][2] = 0.25f;
    mvp[3][2] = -1.0f;
    scene.encoder->setVertexBuffer(scene.device->newBuffer(&mvp, sizeof mvp, 0), 0, 2);
    const glm::vec4 white(1);
    scene.encoder->setFragmentBuffer(scene.device->newBuffer(&white, sizeof white, 0), 0, 1);
    const float vertices[] = {0, 0, 0, 0, 8, 0, 1, 0, 0, 8, 0, 1, 0, 8, 0, 1, 8, 0, 1, 0, 8, 8, 1, 1};
    scene.encoder->setVertexBuffer(scene.device->newBuffer(vertices, sizeof vertices, 0), 0, 0);
    scene.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, 6);
    scene.finish();
    EXPECT_EQ(scene.pixel(2, 4)[0], 0);
    EXPECT_EQ(scene.pixel(5, 4)[0], 255);
}

// A disabled button is a white face tinted by its vertex colour: greying it
// must grey the tint too, not only the white picture under it.
TEST(MetalRasterTest, TheColourMatrixGreysTheTintedColour) {
    Scene scene(4, 4);
    scene.begin({0, 0, 0, 1});
    scene.setFunctions("vertexSprite", "fragmentSpriteHUE");
    scene.setBlendMode(0);
    glm::mat4 grey(0.0f);
    grey[0] = glm::vec4(glm::vec3(0.3086f), 0.0f);
    grey[1] = glm::vec4(glm::vec3(0.6094f), 0.0f);
    grey[2] = glm::vec4(glm::vec3(0.0820f), 0.0f);
    grey[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    scene.encoder->setFragmentBuffer(scene.device->newBuffer(&grey, sizeof grey, 0), 0, 0);
    scene.quad(0, 0, 4, 4, {0, 1, 0, 1});
    scene.finish();
    const std::array<int, 4> pixel = scene.pixel(1, 1);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(pixel[size_t(channel)], 155, 1) << "channel " << channel;
    EXPECT_EQ(pixel[3], 255);
}

TEST(MetalRasterTest, SameSceneGivesTheSameBytes) {
    auto render = [] {
        Scene scene(48, 48);
        scene.begin({0.1, 0.2, 0.3, 1});
        auto texture =
            scene.makeTexture(2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 0, 64});
        scene.setTexture(texture);
        scene.setSampler(mtl::SamplerMinMagFilter::Linear, mtl::SamplerAddressMode::Repeat);
        scene.setBlendMode(0);
        for (int i = 0; i < 5; ++i)
            scene.quad(3.3f * i, 2.1f * i, 20.7f + 4.1f * i, 30.2f + 1.7f * i, {1, 0.9f, 0.8f, 0.7f}, -0.3f,
                       0.1f, 1.7f, 2.2f);
        scene.finish();
        return scene.target->toImage(false).rgba;
    };
    EXPECT_EQ(render(), render());
}

} // namespace
