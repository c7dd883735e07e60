#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteColorMatrix.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/render/Shader.h"
#include "TolmarEngine/native/graphics/render/VertexDecl.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace {

// Slots of the sprite vertex function and the hue fragment function.
constexpr int kColorMatrixProjMatHandle = 1;
constexpr int kColorMatrixTextureHandle = 0;
constexpr int kColorMatrixHandle = 0;

// Luminance weights of the saturation matrix.
constexpr float kLumR = 0.3086f;
constexpr float kLumG = 0.6094f;
constexpr float kLumB = 0.0820f;

// The kind has no shared instance; only its shader is class-wide.
ssi_detail::SharedKind gColorMatrixKind;

// glm matrices are indexed [column][row].
glm::mat4 fromRows(const float rows[3][3]) {
    glm::mat4 m(1.0f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[c][r] = rows[r][c];
    return m;
}

glm::mat4 hueRotation(float hue) {
    const float c = std::cos(hue);
    const float n = std::sin(hue);
    const float rows[3][3] = {
        {0.213f + 0.787f * c - 0.213f * n, 0.715f - 0.715f * c - 0.715f * n,
         0.072f - 0.072f * c + 0.928f * n},
        {0.213f - 0.213f * c + 0.143f * n, 0.715f + 0.285f * c + 0.140f * n,
         0.072f - 0.072f * c - 0.283f * n},
        {0.213f - 0.213f * c - 0.787f * n, 0.715f - 0.715f * c + 0.715f * n,
         0.072f + 0.928f * c + 0.072f * n},
    };
    return fromRows(rows);
}

glm::mat4 saturation(float s) {
    const float r = kLumR * (1.0f - s);
    const float g = kLumG * (1.0f - s);
    const float b = kLumB * (1.0f - s);
    const float rows[3][3] = {{r + s, g, b}, {r, g + s, b}, {r, g, b + s}};
    return fromRows(rows);
}

glm::mat4 brightness(float b) {
    glm::mat4 m(1.0f);
    m[3][0] = b;
    m[3][1] = b;
    m[3][2] = b;
    return m;
}

} // namespace

bool SSISpriteColorMatrix::init() {
    static const char* const kAttribs[] = {"position", "texCoord", "color"};
    const VertexDecl decl = VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}, {VU_COLOR, 4}});
    return gColorMatrixKind.init("hue_sprite", "vertexSprite", "fragmentSpriteHUE", decl, kAttribs, 3,
                                 nullptr);
}

void SSISpriteColorMatrix::shutdown() {
    gColorMatrixKind.shutdown();
}

SpriteShaderInfo* SSISpriteColorMatrix::obtain() {
    if (!gColorMatrixKind.checkInitialised())
        return nullptr;
    return new SSISpriteColorMatrix();
}

SSISpriteColorMatrix* SSISpriteColorMatrix::attachTo(Sprite* sprite) {
    SpriteShaderInfo* current = sprite->getShaderInfo();
    if (current && current->getType() == SSIT_COLOR_MATRIX)
        return static_cast<SSISpriteColorMatrix*>(current);
    SpriteShaderInfo* made = obtain();
    if (!made)
        return nullptr;
    sprite->setShaderInfo(made);
    made->release();
    return static_cast<SSISpriteColorMatrix*>(made);
}

void SSISpriteColorMatrix::setHSB(float hue, float saturationValue, float brightnessValue) {
    mMatrix = glm::mat4(1.0f);
    if (hue != 0.0f)
        mMatrix = mMatrix * hueRotation(hue);
    if (saturationValue != -1.0f)
        mMatrix = mMatrix * saturation(saturationValue);
    if (brightnessValue != 0.0f)
        mMatrix = mMatrix * brightness(brightnessValue);
}

void SSISpriteColorMatrix::apply(Sprite*, const glm::mat4& projection, const void* vertexSource) {
    Shader* shader = gColorMatrixKind.shader;
    ssi_detail::bindWithProjection(shader, projection, vertexSource, kColorMatrixProjMatHandle, kColorMatrixTextureHandle);
    if (shader)
        shader->setUniform(kColorMatrixHandle, glm::value_ptr(mMatrix), SPT_MAT4, 1, true);
}

bool SSISpriteColorMatrix::isCompatible(const SpriteShaderInfo* other) const {
    return other->getType() == getType() &&
           static_cast<const SSISpriteColorMatrix*>(other)->mMatrix == mMatrix;
}
