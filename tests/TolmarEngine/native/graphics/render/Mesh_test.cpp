#include "TolmarEngine/native/graphics/render/Mesh.h"

#include "TolmarEngine/native/graphics/render/MT/MeshMT.h"
#include "TolmarEngine/native/graphics/render/Shader.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

const VertexDecl k2D = VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}});
const VertexDecl k3D = VertexDecl::make({{VU_POSITION, 3}, {VU_TEXCOORD, 2}, {VU_NORMAL, 3}});

// The base rules alone, including the kinds the Metal back end cannot draw.
class CountingMesh : public Mesh {
public:
    explicit CountingMesh(unsigned vertices, unsigned indices = 0) {
        mVertexCount = vertices;
        mIndexCount = indices;
    }
    void bind() override {}
    void draw() override {}
    void unbind() override {}
    void createImpl(const void*, unsigned, int, const VertexDecl&) override {}
    void createImpl(const void*, unsigned, int, const VertexDecl&, const void*, unsigned, int) override {}
};

TEST(MeshRules, PrimitiveCounts) {
    struct Case {
        int kind;
        unsigned vertices, indices;
        int primitives; // -1: refused with error 1
    };
    const Case cases[] = {
        {PK_TRIANGLES, 3, 0, 1},       {PK_TRIANGLES, 4, 0, -1},     {PK_TRIANGLES, 4, 6, 2},
        {PK_TRIANGLE_STRIP, 2, 0, -1}, {PK_TRIANGLE_STRIP, 5, 0, 3}, {PK_TRIANGLE_FAN, 3, 0, 1},
        {PK_LINES, 3, 0, -1},          {PK_LINES, 4, 0, 2},          {PK_LINE_STRIP, 0, 0, -1},
        {PK_LINE_STRIP, 4, 0, 3},      {PK_LINE_LOOP, 5, 0, 5},      {PK_POINTS, 5, 0, 5},
        {PK_NONE, 3, 0, -1},
    };
    logs().expectLog(checkReport("0"));
    for (const Case& c : cases) {
        CountingMesh mesh(c.vertices, c.indices);
        EXPECT_EQ(mesh.computePrimitiveCount(c.kind), c.primitives >= 0) << c.kind << "/" << c.vertices;
        if (c.primitives >= 0)
            EXPECT_EQ(mesh.getPrimitiveCount(), unsigned(c.primitives));
        else
            EXPECT_EQ(mesh.getError(), ME_INVALID_PARAM);
    }
}

TEST(MeshRules, BoundsOfTwoAndThreeComponentPositions) {
    const float flat[] = {10, 20, 0, 0, 40, 5, 0, 0, 25, 60, 0, 0};
    CountingMesh mesh(3);
    EXPECT_TRUE(mesh.computeBounds(flat, 3, k2D));
    EXPECT_EQ(mesh.getBoundsSize(), glm::vec3(30, 55, 0));
    EXPECT_EQ(mesh.getBoundsOffset(), glm::vec3(10, 5, 0));

    const float solid[] = {1, 2, 3, 0, 0, 0, 0, 0, -1, 5, 9, 0, 0, 0, 0, 0};
    EXPECT_TRUE(mesh.computeBounds(solid, 2, k3D));
    EXPECT_EQ(mesh.getBoundsSize(), glm::vec3(2, 3, 6));
    EXPECT_EQ(mesh.getBoundsOffset(), glm::vec3(-1, 2, 3));

    logs().expectLog(checkReport("!\"Fail to find position attribute in mesh vertices!\""));
    EXPECT_FALSE(mesh.computeBounds(solid, 2, VertexDecl::make({{VU_TEXCOORD, 2}})));
    EXPECT_EQ(mesh.getBoundsSize(), glm::vec3(0));
    logs().expectLog(checkReport("!\"Position attribute has invalid components count!\""));
    EXPECT_FALSE(mesh.computeBounds(solid, 2, VertexDecl::make({{VU_POSITION, 1}})));
}

class Meshes : public graphics_test::RenderFixture {};

TEST_F(Meshes, RegistryHoldsAtMost128) {
    const float tri[] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    std::vector<Mesh*> meshes;
    for (int i = 0; i < 128; ++i)
        meshes.push_back(mesh::create(tri, 3, PK_TRIANGLES, k2D));
    EXPECT_EQ(mesh::getNumMeshes(), 128u);
    logs().expectLog("Fail to create mesh! Max number of meshes reached!\n");
    EXPECT_EQ(mesh::createMesh(), nullptr);
    meshes[5]->release();
    meshes.erase(meshes.begin() + 5);
    Mesh* again = mesh::create(tri, 3, PK_TRIANGLES, k2D);
    EXPECT_NE(again, nullptr) << "removal frees its place";
    meshes.push_back(again);
    meshes.back()->release();
    meshes.pop_back();

    logs().expectLog("Not all meshes released while shutdown: 127\n");
    render::shutdown();
    EXPECT_TRUE(logs().contains("Not all meshes released while shutdown: 127\n"));
    logs().expectLog("Fail to create mesh! Mesh subsystem not initialized!\n");
    EXPECT_EQ(mesh::createMesh(), nullptr);
}

TEST_F(Meshes, MetalCreationErrorsAndIndexWidening) {
    const float quad[] = {0, 0, 0, 0, 8, 0, 1, 0, 0, 8, 0, 1, 8, 8, 1, 1};
    logs().expectLog(checkReport("0"));
    for (int kind : {PK_TRIANGLE_FAN, PK_LINE_LOOP}) {
        Mesh* m = mesh::create(quad, 4, kind, k2D);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->getError(), ME_UNSUPPORTED_PRIMITIVE);
        m->release();
    }
    Mesh* odd = mesh::create(quad, 4, PK_TRIANGLES, k2D);
    EXPECT_EQ(odd->getError(), ME_INVALID_PARAM);
    odd->release();

    const uint8_t narrow[] = {0, 1, 2, 2, 1, 3};
    Mesh* indexed = mesh::create(quad, 4, PK_TRIANGLES, k2D, narrow, 6, IT_UINT8);
    ASSERT_EQ(indexed->getError(), ME_OK);
    EXPECT_EQ(indexed->getPrimitiveCount(), 2u);
    const auto& indices = static_cast<MeshMT*>(indexed)->getIndexBuffer();
    ASSERT_EQ(indices->length(), 12u);
    const auto* wide = static_cast<const uint16_t*>(indices->contents());
    EXPECT_EQ(std::vector<uint16_t>(wide, wide + 6), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));

    logs().expectLog("Create mesh index buffer fail, because its already exists!\n");
    indexed->createImpl(quad, 4, PK_TRIANGLES, k2D, narrow, 6, IT_UINT8);
    EXPECT_EQ(indexed->getError(), ME_INDEX_BUFFER_EXISTS);
    indexed->release();

    Mesh* badType = mesh::create(quad, 4, PK_TRIANGLES, k2D, narrow, 6, 2);
    EXPECT_EQ(badType->getError(), ME_INVALID_PARAM);
    badType->release();
}

TEST_F(Meshes, DrawsAndImmediateDrawsReachTheEncoder) {
    const float quad[] = {0, 0, 0, 0, 8, 0, 1, 0, 0, 8, 0, 1, 8, 8, 1, 1};
    const uint16_t order[] = {0, 1, 2, 2, 1, 3};
    Mesh* m = mesh::create(quad, 4, PK_TRIANGLES, k2D, order, 6, IT_UINT16);
    Shader* meshShader =
        shader::createFromFunctions("mesh", "vertexSpriteMesh", 0, "fragmentSpriteMesh", 0, k2D, nullptr, 0);
    engineFrame([&] {
        EXPECT_FALSE(mesh::drawVertices(quad, 3, PK_TRIANGLES)) << "no shader bound";
        const SpriteVertex tri[3] = {};
        r->_drawUserVertices(r->getDefaultSSI(), glm::mat4(1.0f), tri, 3, PK_TRIANGLES);
        const uint64_t draws = count(mtl::Stat::DrawCalls);
        EXPECT_TRUE(mesh::drawVertices(tri, 3, PK_TRIANGLES));
        EXPECT_FALSE(mesh::drawVertices(tri, 3, PK_TRIANGLE_FAN));
        EXPECT_FALSE(mesh::drawRange(0, 3, PK_LINE_LOOP));
        EXPECT_EQ(count(mtl::Stat::DrawCalls), draws + 1);

        const glm::mat4 mvp(1.0f);
        const glm::vec4 colour(1.0f);
        r->bindShader(meshShader, nullptr);
        meshShader->setUniform(2, &mvp, SPT_MAT4, 1, false);
        meshShader->setUniform(1, &colour, SPT_VEC4, 1, true);
        EXPECT_TRUE(r->bindMesh(m));
        EXPECT_FALSE(r->bindMesh(m));
        m->draw();
        EXPECT_EQ(count(mtl::Stat::DrawCalls), draws + 2);
    });
    EXPECT_EQ(count(mtl::Stat::Faults), 0u);
    meshShader->release();
    m->release();
}

} // namespace
