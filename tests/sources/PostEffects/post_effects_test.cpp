// The game's sprite post effects on a renderer that answers back end 2 (HLSL)
// or 0 (GLSL) with shader files as test data, and on the Metal stand-in.
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteHeatwave.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/sources/PostEffects/fake_backend.h"
#include "tests/support/base/check_text.h"

#include <glm/gtc/matrix_transform.hpp>

namespace post_effects_test {
namespace {

using test_support::checkReport;
using test_support::logs;

constexpr const char* kVertex = "uniform mat4 projMat;\n";
constexpr const char* kTexture = "uniform sampler2D texture;\n";

// One effect as the tests drive it, with its files and the end of its messages.
struct Effect {
    const char* name;
    bool (*init)();
    void (*shutdown)();
    const char* glslPixel;
    const char* hlslPixel;
    const char* ownUniforms;
    const char* lineFeed;
};

const Effect kEffects[] = {
    {"heatwave", SSISpriteHeatwave::init, SSISpriteHeatwave::shutdown, "shaders/glsl/sprite_heatwave.ps",
     "shaders/hlsl/sprite_heatwave_ps.hlsl", "uniform float timeParam;\n", "\n"},
    {"alpha clamp", SSISpriteAlphaClamp::init, SSISpriteAlphaClamp::shutdown, "shaders/glsl/clamp_alpha.ps",
     "shaders/hlsl/clamp_alpha_ps.hlsl", "uniform float maxalpha;\nuniform float minalpha;\n", "\n"},
    {"blur", SSISpriteBlur::init, SSISpriteBlur::shutdown, "shaders/glsl/sprite_blur.ps",
     "shaders/hlsl/sprite_blur_ps.hlsl", "uniform vec2 texCoordOffsets[4];\n", "\n"},
    {"transparent render target", SSISpriteTransparentRT::init, SSISpriteTransparentRT::shutdown,
     "shaders/glsl/sprite_transparent_rt.ps", "shaders/hlsl/sprite_ps.hlsl", "", ""},
};

class PostEffects : public FakeBackendTest {
protected:
    void TearDown() override {
        for (const Effect& effect : kEffects)
            effect.shutdown();
        FakeBackendTest::TearDown();
    }

    // The vertex file and the effect's pixel file for the back end.
    void writeFiles(int backend, const Effect& effect, const std::string& pixel) {
        write(backend == 2 ? "shaders/hlsl/sprite_vs.hlsl" : "shaders/glsl/sprite.vs", kVertex);
        write(backend == 2 ? effect.hlslPixel : effect.glslPixel, pixel);
    }
    static std::string full(const Effect& effect) { return std::string(kTexture) + effect.ownUniforms; }

    // The error lines logged by `function`, exactly.
    static std::vector<std::string> errors(const char* function) {
        std::vector<std::string> out;
        for (const auto& line : logs().lines())
            if (line.level == LOG_LEVEL_ERROR && line.function == function)
                out.push_back(line.text);
        return out;
    }
};

TEST_F(PostEffects, FileBuiltProgramsLoadOnceAndFailWithTheirExactMessages) {
    for (const int backend : {2, 0})
        for (const Effect& effect : kEffects) {
            SCOPED_TRACE(std::string(effect.name) + " on back end " + std::to_string(backend));
            start(backend);
            const std::string lf = effect.lineFeed;
            logs().expectLog("Couldn't load shader");

            logs().clear();
            EXPECT_FALSE(effect.init()) << "no files";
            EXPECT_EQ(errors("init"),
                      std::vector<std::string>{"Couldn't load shader, because files do not exist!" + lf});
            EXPECT_EQ(record().shadersMade, 0);

            logs().clear();
            writeFiles(backend, effect, "#error\n" + full(effect));
            EXPECT_FALSE(effect.init()) << "a failed program";
            EXPECT_EQ(errors("init"), std::vector<std::string>{"Couldn't load shader!" + lf});

            logs().clear();
            writeFiles(backend, effect, kTexture);
            EXPECT_EQ(effect.init(), std::string(effect.ownUniforms).empty()) << "own uniforms missing";
            if (!std::string(effect.ownUniforms).empty()) {
                EXPECT_EQ(errors("init"), std::vector<std::string>{
                                              "Couldn't load shader! Fail to get uniform handles!" + lf});
            }
            effect.shutdown();

            // Back end 2 takes texture unit 0 without asking for it.
            logs().clear();
            record().lookups.clear();
            writeFiles(backend, effect, effect.ownUniforms);
            EXPECT_EQ(effect.init(), backend == 2);
            EXPECT_EQ(std::count(record().lookups.begin(), record().lookups.end(), "texture"),
                      backend == 2 ? 0 : 1);
            effect.shutdown();

            writeFiles(backend, effect, full(effect));
            const int made = record().shadersMade;
            EXPECT_TRUE(effect.init());
            EXPECT_TRUE(effect.init()) << "a second init";
            EXPECT_EQ(record().shadersMade, made + 1);
            effect.shutdown();
            EXPECT_TRUE(effect.init()) << "loaded again after a shutdown";
            EXPECT_EQ(record().shadersMade, made + 2);
            effect.shutdown();
            TearDown();
        }
}

TEST_F(PostEffects, ObtainFailsBeforeInitAndAfterShutdownWithItsMessage) {
    start(0);
    logs().expectLog("Fail to obtain, because it's not initialized!");
    EXPECT_EQ(SSISpriteAlphaClamp::obtain(), nullptr);
    EXPECT_EQ(SSISpriteBlur::obtain(), nullptr);
    EXPECT_EQ(errors("obtain"),
              (std::vector<std::string>{"Fail to obtain, because it's not initialized!\n",
                                        "Fail to obtain, because it's not initialized!\n"}));
    for (const Effect& effect : kEffects) {
        writeFiles(0, effect, full(effect));
        ASSERT_TRUE(effect.init()) << effect.name;
    }
    SSISpriteAlphaClamp* clamp = SSISpriteAlphaClamp::obtain();
    ASSERT_NE(clamp, nullptr);
    EXPECT_EQ(clamp->mMaxAlpha, 1.0f);
    EXPECT_EQ(clamp->mMinAlpha, 0.0f);
    for (const Effect& effect : kEffects)
        effect.shutdown();

    logs().clear();
    EXPECT_EQ(SSISpriteAlphaClamp::obtain(), nullptr);
    EXPECT_EQ(SSISpriteTransparentRT::obtain(), nullptr);
    EXPECT_EQ(errors("obtain"), (std::vector<std::string>{"Fail to obtain, because it's not initialized!\n",
                                                          "Fail to obtain, because it's not initialized!"}));
    // An object that outlived its program no longer draws.
    logs().expectLog(checkReport("msShader"));
    clamp->apply(nullptr, glm::mat4(1.0f), nullptr);
    EXPECT_TRUE(record().uploads.empty());
    EXPECT_EQ(render->getRenderState().shader, nullptr);
    clamp->release();
}

TEST_F(PostEffects, TheMatrixGoesOnlyWithAProgramSwitchTheBoundsAndOffsetsWithEveryDraw) {
    start(0);
    for (const Effect& effect : kEffects) {
        writeFiles(0, effect, full(effect));
        ASSERT_TRUE(effect.init()) << effect.name;
    }
    const glm::mat4 projection = glm::ortho(0.0f, 64.0f, 64.0f, 0.0f, -1.0f, 1.0f);
    SSISpriteAlphaClamp* first = SSISpriteAlphaClamp::obtain();
    SSISpriteAlphaClamp* second = SSISpriteAlphaClamp::obtain();
    second->mMaxAlpha = 0.5f;
    first->apply(nullptr, projection, nullptr);
    second->apply(nullptr, projection, nullptr);
    auto kinds = [] {
        std::vector<std::string> out;
        for (const Upload& u : record().uploads)
            out.push_back(u.shader + ":" + std::to_string(u.handle) + ":" + std::to_string(u.type) +
                          (u.values.size() == 1 ? "=" + std::to_string(u.values[0]).substr(0, 4) : ""));
        return out;
    };
    // Handles are the uniforms' places in the test files: projMat 0, texture 1, then the effect's own.
    EXPECT_EQ(kinds(),
              (std::vector<std::string>{"clamp_alpha_sprite:0:6", "clamp_alpha_sprite:1:7=0.00",
                                        "clamp_alpha_sprite:2:0=1.00", "clamp_alpha_sprite:3:0=0.00",
                                        "clamp_alpha_sprite:2:0=0.50", "clamp_alpha_sprite:3:0=0.00"}));
    EXPECT_EQ(record().uploads[0].values[0], projection[0][0]);

    // Blur: offsets of 1024 × 512 texels at step (2.5, 0), on every draw.
    record().uploads.clear();
    FakeTexture texture(1024, 512);
    render->bindTexture(&texture, 0);
    SSISpriteBlur* blur = SSISpriteBlur::obtain();
    SSISpriteBlur* other = SSISpriteBlur::obtain();
    blur->setStep(2.5f, 0.0f);
    blur->apply(nullptr, projection, nullptr);
    other->apply(nullptr, projection, nullptr);
    ASSERT_EQ(record().uploads.size(), 4u);
    EXPECT_EQ(record().uploads[0].type, SPT_MAT4);
    const Upload& offsets = record().uploads[2];
    EXPECT_EQ(offsets.type, SPT_VEC2);
    EXPECT_EQ(offsets.count, 4u);
    EXPECT_TRUE(offsets.fragment);
    EXPECT_EQ(offsets.values,
              (std::vector<float>{2.5f / 1024, 0, 5.0f / 1024, 0, 7.5f / 1024, 0, 10.0f / 1024, 0}));
    EXPECT_EQ(record().uploads[3].values,
              (std::vector<float>{1.0f / 1024, 0, 2.0f / 1024, 0, 3.0f / 1024, 0, 4.0f / 1024, 0}));

    // Without a texture (or one without a size) a texel is 0.001.
    render->bindTexture(nullptr, 0);
    other->setStep(1.0f, 2.0f);
    glm::vec2 computed[SSISpriteBlur::kNumOffsets];
    other->computeOffsets(computed);
    for (unsigned i = 0; i < SSISpriteBlur::kNumOffsets; ++i)
        EXPECT_EQ(computed[i], glm::vec2(float(i + 1) * 0.001f * 1.0f, float(i + 1) * 0.001f * 2.0f));
    FakeTexture empty(0, 512);
    render->bindTexture(&empty, 0);
    other->computeOffsets(computed);
    EXPECT_EQ(computed[0], glm::vec2(0.001f, 0.002f));
    render->bindTexture(nullptr, 0);

    first->release();
    second->release();
    blur->release();
    other->release();
}

TEST_F(PostEffects, EqualityBatchesClampsWithinAThousandthAndAnyTwoBlurs) {
    start(0);
    for (const Effect& effect : kEffects) {
        writeFiles(0, effect, full(effect));
        ASSERT_TRUE(effect.init()) << effect.name;
    }
    SSISpriteAlphaClamp* a = SSISpriteAlphaClamp::obtain();
    SSISpriteAlphaClamp* b = SSISpriteAlphaClamp::obtain();
    SSISpriteBlur* blurA = SSISpriteBlur::obtain();
    SSISpriteBlur* blurB = SSISpriteBlur::obtain();
    SSISpriteTransparentRT* rt = SSISpriteTransparentRT::obtain();
    a->mMaxAlpha = 0.5f;
    struct Case {
        float max, min;
        bool equal;
    };
    for (const Case c : {Case{0.5004f, 0.0f, true}, Case{0.502f, 0.0f, false}, Case{0.5f, 0.0009f, true},
                         Case{0.5f, 0.0011f, false}}) {
        b->mMaxAlpha = c.max;
        b->mMinAlpha = c.min;
        EXPECT_EQ(a->isCompatible(b), c.equal) << c.max << " " << c.min;
    }
    blurB->setStep(0.0f, 3.0f);
    EXPECT_TRUE(blurA->isCompatible(blurB));
    EXPECT_FALSE(blurA->isCompatible(a));
    EXPECT_FALSE(a->isCompatible(blurA));
    EXPECT_FALSE(rt->isCompatible(a));
    EXPECT_TRUE(rt->isCompatible(rt));
    EXPECT_EQ(a->getType(), 101);
    EXPECT_EQ(blurA->getType(), 102);
    EXPECT_EQ(rt->getType(), 104);
    for (SpriteShaderInfo* info : std::initializer_list<SpriteShaderInfo*>{a, b, blurA, blurB, rt})
        info->release();
}

TEST_F(PostEffects, TheTransparentRenderTargetIsOneSharedObject) {
    start(2);
    writeFiles(2, kEffects[3], "");
    ASSERT_TRUE(SSISpriteTransparentRT::init());
    SSISpriteTransparentRT* first = SSISpriteTransparentRT::obtain();
    const int base = first->getRefCount();
    SSISpriteTransparentRT* second = SSISpriteTransparentRT::obtain();
    SSISpriteTransparentRT* third = SSISpriteTransparentRT::obtain();
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, first);
    EXPECT_EQ(first->getRefCount(), base + 2);
    // It outlives a shutdown, and a new init hands out the same object.
    SSISpriteTransparentRT::shutdown();
    ASSERT_TRUE(SSISpriteTransparentRT::init());
    SSISpriteTransparentRT* again = SSISpriteTransparentRT::obtain();
    EXPECT_EQ(again, first);
    for (SSISpriteTransparentRT* info : {first, second, third, again})
        info->release();
}

// On the Metal stand-in the programs come from the library with fixed handles.
class PostEffectsOnMetal : public graphics_test::RenderFixture {
protected:
    void TearDown() override {
        for (const Effect& effect : kEffects)
            effect.shutdown();
        RenderFixture::TearDown();
    }
};

TEST_F(PostEffectsOnMetal, LibraryProgramsLoadWithoutFilesAndObjectsBindThem) {
    for (const Effect& effect : kEffects)
        EXPECT_TRUE(effect.init()) << effect.name;
    for (const char* name : {"sprite_heatwave", "clamp_alpha_sprite", "sprite_blur", "sprite_transparent_rt"})
        ASSERT_NE(shader::findShader(name), nullptr) << name;
    SSISpriteAlphaClamp* clamp = SSISpriteAlphaClamp::obtain();
    ASSERT_NE(clamp, nullptr);
    engineFrame([&] {
        clamp->apply(nullptr, glm::mat4(1.0f), nullptr);
        EXPECT_EQ(r->getRenderState().shader, shader::findShader("clamp_alpha_sprite"));
    });
    clamp->release();
    EXPECT_EQ(count(mtl::Stat::Faults), 0u);
}

} // namespace
} // namespace post_effects_test
