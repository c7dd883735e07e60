#include "TolmarEngine/native/graphics/render/Shader.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/render/MT/ShaderMT.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

const VertexDecl kSpriteDecl = VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}, {VU_COLOR, 4}});

Shader* make(const char* name, const char* vertex = "vertexSprite", const char* fragment = "fragmentSprite") {
    return shader::createFromFunctions(name, vertex, 0, fragment, 0, kSpriteDecl, nullptr, 0);
}

class Shaders : public graphics_test::RenderFixture {};

TEST_F(Shaders, RegistryHoldsThirtyTwoSortedByName) {
    // The renderer's own five sprite shaders are among them.
    std::vector<Shader*> made;
    for (const char* name : {"b", "a", "c"})
        made.push_back(make(name));
    for (const char* name :
         {"a", "b", "c", "sprite", "hue_sprite", "mesh_sprite", "sprite_batching", "stencil"})
        EXPECT_TRUE(shader::findShader(name)) << name;
    EXPECT_EQ(shader::findShader("d"), nullptr);
    EXPECT_EQ(shader::findShader(nullptr), nullptr);
    while (made.size() < 27)
        made.push_back(make(("s" + std::to_string(made.size())).c_str()));

    logs().expectLog("Fail to create shader! Max number of  shaders reached!\n");
    EXPECT_EQ(make("one_too_many"), nullptr);
    EXPECT_TRUE(logs().contains("Fail to create shader! Max number of  shaders reached!\n"));
    for (Shader* s : made)
        EXPECT_EQ(shader::findShader(s->getName().data()), s);

    logs().expectLog("Fail to create shader! Shader with name 'sprite' already exist!\n");
    made.back()->release();
    made.pop_back();
    EXPECT_EQ(make("sprite"), nullptr);
    logs().expectLog("Fail to create shader! Shader name is invalid!\n");
    EXPECT_EQ(make(""), nullptr);

    made[0]->addRef();
    made[0]->release();
    EXPECT_EQ(shader::findShader("b"), made[0]) << "still referenced";
    for (Shader* s : made)
        s->release();
    EXPECT_EQ(shader::findShader("b"), nullptr);
}

TEST_F(Shaders, ShutdownRemovesForgottenShadersAndStopsCreation) {
    make("left1");
    make("left2");
    logs().expectLog("Not all shaders released while shutdown: 2\n");
    render::shutdown();
    EXPECT_TRUE(logs().contains("Not all shaders released while shutdown: 2\n"));
    logs().expectLog("Fail to create shader! Shader subsystem not initialized!\n");
    EXPECT_EQ(make("late"), nullptr);
    EXPECT_TRUE(logs().contains("Fail to create shader! Shader subsystem not initialized!\n"));
}

TEST_F(Shaders, MissingFunctionsFailAtTheFirstBind) {
    logs().expectLog(
        "Failed create shader 'broken', mVertextFunction(vertexSprite), mFragmentFunction((null))");
    Shader* broken = make("broken", "vertexSprite", "fragmentNowhere");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->getState(), SS_OK) << "made all the same";
    logs().expectLog("Failed to create pipeline state, error");
    logs().expectLog(checkReport("!\"Metal API error!\""));
    engineFrame([&] {
        r->bindShader(broken, nullptr);
        const SpriteVertex triangle[3] = {};
        EXPECT_FALSE(mesh::drawVertices(triangle, 3, PK_TRIANGLES)) << "nothing is drawn with it";
        EXPECT_FALSE(mesh::drawRange(0, 3, PK_TRIANGLES));
    });
    EXPECT_EQ(broken->getState(), SS_PIPELINE_FAILED);
    EXPECT_EQ(count(mtl::Stat::DrawCalls), 0u);
    broken->release();
}

TEST_F(Shaders, ParametersGoToTheCommonBufferAtTheirIndex) {
    Shader* sprite = shader::findShader("sprite");
    const float values[16] = {1, 2, 3, 4};
    engineFrame([&] {
        const uint64_t vertex = count(mtl::Stat::SetVertexBuffer);
        const uint64_t fragment = count(mtl::Stat::SetFragmentBuffer);
        sprite->setUniform(-1, values, SPT_VEC4, 1, true);
        sprite->setUniform(0, values, SPT_TEXTURE, 1, true);
        EXPECT_EQ(count(mtl::Stat::SetFragmentBuffer), fragment)
            << "type 7 and negative handles upload nothing";
        sprite->setUniform(1, values, SPT_VEC4, 1, true);
        sprite->setUniform(2, values, SPT_MAT4, 1, false);
        EXPECT_EQ(count(mtl::Stat::SetFragmentBuffer), fragment + 1);
        EXPECT_EQ(count(mtl::Stat::SetVertexBuffer), vertex + 1);
        const float* written = static_cast<const float*>(view->storedCommonBuffer()->contents());
        EXPECT_EQ(written[0], 1.0f);
        EXPECT_EQ(written[3], 4.0f);
    });
    const unsigned sizes[][2] = {{0, 4},  {1, 8}, {2, 12},  {3, 16},  {4, 16}, {5, 36},
                                 {6, 64}, {9, 8}, {10, 12}, {11, 16}, {8, 0},  {12, 0}};
    for (const auto& [type, size] : sizes)
        EXPECT_EQ(ShaderMT::paramElementSize(int(type)), size) << type;
}

TEST_F(Shaders, FromFilesReadsBothSourcesOrMarksThemMissing) {
    // With Metal the "sources" name library functions.
    const std::filesystem::path root = std::filesystem::path(test_support::binaryDir()) / "shader_files";
    std::filesystem::create_directories(root);
    std::ofstream(root / "vertex.txt") << "vertexSprite";
    std::ofstream(root / "fragment.txt") << "fragmentSprite";
    file::setStorageRoot(file::stCache, root.c_str());

    Shader* loaded = shader::createFromFiles("from_files", "vertex.txt", "fragment.txt", file::stCache,
                                             kSpriteDecl, nullptr, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getState(), SS_OK);
    engineFrame([&] { r->bindShader(loaded, nullptr); });
    EXPECT_EQ(loaded->getState(), SS_OK) << "its functions were found";

    Shader* missing = shader::createFromFiles("no_fragment", "vertex.txt", "nowhere.txt", file::stCache,
                                              kSpriteDecl, nullptr, 0);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getState(), SS_FILES_MISSING);
    EXPECT_EQ(shader::findShader("no_fragment"), missing);
    loaded->release();
    missing->release();
}

} // namespace
