#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteBatching.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteColorMatrix.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteDefault.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteMesh.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteStencil.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

using test_support::logs;

namespace {

// Row r of the colour's red, green and blue outputs (glm is column-major).
glm::vec3 row(const glm::mat4& m, int r) {
    return {m[0][r], m[1][r], m[2][r]};
}

void expectNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "row " << r << " column " << c;
}

class ShaderInfos : public graphics_test::RenderFixture {};

TEST(ShaderInfosBeforeInit, ObtainLogsAndGivesNull) {
    for (auto obtain : {&SSISpriteDefault::obtain, &SSISpriteColorMatrix::obtain, &SSISpriteMesh::obtain,
                        &SSISpriteBatching::obtain, &SSISpriteStencil::obtain}) {
        logs().expectLog("Fail to obtain, because it's not initialized!\n");
        EXPECT_EQ(obtain(), nullptr);
    }
}

TEST_F(ShaderInfos, EveryKindIsReadyWithItsType) {
    const std::pair<SpriteShaderInfo* (*)(), int> kinds[] = {{&SSISpriteDefault::obtain, 1},
                                                             {&SSISpriteColorMatrix::obtain, 2},
                                                             {&SSISpriteMesh::obtain, 3},
                                                             {&SSISpriteBatching::obtain, 4},
                                                             {&SSISpriteStencil::obtain, 6}};
    for (const auto& [obtain, type] : kinds) {
        SpriteShaderInfo* info = obtain();
        ASSERT_NE(info, nullptr) << type;
        EXPECT_EQ(info->getType(), type);
        info->release();
    }
}

TEST_F(ShaderInfos, SetHsbBuildsHueSaturationAndBrightness) {
    auto* info = static_cast<SSISpriteColorMatrix*>(SSISpriteColorMatrix::obtain());
    EXPECT_EQ(info->getMatrix(), glm::mat4(1.0f));

    info->setHSB(0.0f, -1.0f, 0.0f);
    EXPECT_EQ(info->getMatrix(), glm::mat4(1.0f));

    info->setHSB(0.0f, 0.0f, 0.0f);
    for (int r = 0; r < 3; ++r) {
        const glm::vec3 grey = row(info->getMatrix(), r);
        EXPECT_NEAR(grey.x, 0.3086f, 1e-6f);
        EXPECT_NEAR(grey.y, 0.6094f, 1e-6f);
        EXPECT_NEAR(grey.z, 0.0820f, 1e-6f);
    }

    // c = −1, n ≈ 0.
    info->setHSB(glm::pi<float>(), -1.0f, 0.0f);
    glm::mat4 hue(1.0f);
    const float rows[3][3] = {{-0.574f, 1.430f, 0.144f}, {0.426f, 0.430f, 0.144f}, {0.426f, 1.430f, -0.856f}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            hue[c][r] = rows[r][c];
    expectNear(info->getMatrix(), hue);

    // Brightness sits in the column applied to the colour's fourth component.
    info->setHSB(0.0f, -1.0f, 0.25f);
    const glm::vec4 shifted = info->getMatrix() * glm::vec4(0.5f, 0.25f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(shifted.r, 0.75f);
    EXPECT_FLOAT_EQ(shifted.g, 0.5f);
    EXPECT_FLOAT_EQ(shifted.b, 0.25f);
    info->release();
}

TEST_F(ShaderInfos, CompatibilityFollowsKindAndMatrix) {
    auto* a = static_cast<SSISpriteColorMatrix*>(SSISpriteColorMatrix::obtain());
    auto* b = static_cast<SSISpriteColorMatrix*>(SSISpriteColorMatrix::obtain());
    a->setHSB(0.5f, 0.2f, 0.1f);
    b->setHSB(0.5f, 0.2f, 0.1f);
    EXPECT_TRUE(a->isCompatible(b));
    b->setHSB(0.5f, 0.2f, 0.0f);
    EXPECT_FALSE(a->isCompatible(b));

    SpriteShaderInfo* mesh = SSISpriteMesh::obtain();
    SpriteShaderInfo* batching = SSISpriteBatching::obtain();
    SpriteShaderInfo* otherBatching = SSISpriteBatching::obtain();
    EXPECT_FALSE(mesh->isCompatible(mesh));
    EXPECT_TRUE(batching->isCompatible(otherBatching));
    EXPECT_FALSE(batching->isCompatible(a));
    EXPECT_FALSE(a->isCompatible(render::get()->getDefaultSSI()));
    for (SpriteShaderInfo* info : {static_cast<SpriteShaderInfo*>(a), static_cast<SpriteShaderInfo*>(b), mesh,
                                   batching, otherBatching})
        info->release();
}

TEST_F(ShaderInfos, AttachToMakesOneColorMatrixPerSprite) {
    Texture* texture = Texture::create(TF_RGBA8888, 4, 4, 0u, "white");
    Material* material = Material::create(texture, "white");
    Sprite* sprite = Sprite::create(material, 0);
    ASSERT_EQ(sprite->getShaderInfo()->getType(), SSIT_DEFAULT);

    SSISpriteColorMatrix* attached = SSISpriteColorMatrix::attachTo(sprite);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(sprite->getShaderInfo(), attached);
    EXPECT_EQ(SSISpriteColorMatrix::attachTo(sprite), attached);
    // The sprite holds the only reference: its end frees the instance (the
    // sanitizer reports a leak otherwise).
    Sprite::destroy(sprite);
    material->release();
    texture->release();
}

} // namespace
