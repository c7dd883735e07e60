#include "sources/Features/Battle/UI/QOR/QORUnitCooldown.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteMesh.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace battle::ui {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr unsigned kCentre = 4;
constexpr int kCooldownZ = 7;

float radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Where the ray at `degrees` clockwise from 12 o'clock leaves a w × h
// rectangle centred on the origin.
glm::vec2 edgePoint(const glm::vec2& size, float degrees) {
    const glm::vec2 direction{std::sin(radians(degrees)), -std::cos(radians(degrees))};
    const glm::vec2 half = size * 0.5f;
    float reach = std::numeric_limits<float>::max();
    if (std::abs(direction.x) > 1e-6f)
        reach = std::min(reach, half.x / std::abs(direction.x));
    if (std::abs(direction.y) > 1e-6f)
        reach = std::min(reach, half.y / std::abs(direction.y));
    return direction * reach;
}

} // namespace

QORUnitCooldown::QORUnitCooldown(UIElement* owner) : mOwner(owner) {
    Material* m = Material::get(kMaskMaterial);
    if (!TOLMAR_SOFT_ASSERT(m != nullptr))
        return;
    mTexture = m->getTexture();
    if (mTexture)
        mTexture->addRef();
    const glm::vec4& rect = m->getRect();
    mUVMin = {rect.x, rect.y};
    mUVMax = {rect.z, rect.w};
    // The sector shades the whole card, its texts included, while the
    // spawn cooldown runs.
    mElem = ui_lib::markOverlay(ui_lib::empty::create("Cooldown", getOwnerSize(), glm::vec2(0.0f)));
    mElem->setAlignAndAnchor(kCentre, kCentre);
    mElem->setZOrder(kCooldownZ);
    if (mOwner)
        mOwner->addChild(mElem);
}

QORUnitCooldown::~QORUnitCooldown() {
    if (mElem)
        mElem->destroy();
    if (mTexture)
        mTexture->release();
}

glm::vec2 QORUnitCooldown::getOwnerSize() const {
    return mOwner ? mOwner->getSize() : glm::vec2(0.0f);
}

void QORUnitCooldown::setSize(const glm::vec2& size) {
    if (mElem && mElem->getSize() != size) {
        mElem->setSize(size);
        // The sector follows the new size at the next update.
        mAngle = 0;
    }
}

void QORUnitCooldown::update(float fraction) {
    if (!mElem || !mTexture)
        return;
    const unsigned angle = fraction < 0.0f ? 0u : unsigned(std::min(fraction, 1.0f) * 360.0f);
    if (angle == mAngle)
        return;
    MeshSprite* sprite = nullptr;
    if (angle > 0) {
        sprite = createSectorSprite(mElem->getSize(), angle, mTexture, mUVMin, mUVMax);
        if (sprite)
            mAngle = angle;
    } else {
        mAngle = 0;
    }
    mElem->getProp<UIPImage>()->setSprite(sprite);
}

std::vector<glm::vec2> QORUnitCooldown::sectorTriangles(const glm::vec2& size, unsigned angle) {
    Fan fan;
    const unsigned count = _fillFan(size, angle, fan);
    return std::vector<glm::vec2>(fan.begin(), fan.begin() + count);
}

unsigned QORUnitCooldown::_fillFan(const glm::vec2& size, unsigned angle, Fan& fan) {
    if (angle == 0)
        return 0;
    const float c = std::atan(size.x / size.y) * 180.0f / kPi;
    const glm::vec2 half = size * 0.5f;
    // Counter-clockwise from the top centre, by their clockwise angles.
    const std::pair<float, glm::vec2> outline[] = {
        {360.0f - c, {-half.x, -half.y}}, {180.0f + c, {-half.x, half.y}}, {180.0f - c, {half.x, half.y}},
        {c, {half.x, -half.y}},           {0.0f, {0.0f, -half.y}},
    };
    const float x = 360.0f - float(std::min(angle, 360u));
    unsigned count = 0;
    glm::vec2 previous{0.0f, -half.y};
    const auto addTriangle = [&](const glm::vec2& to) {
        fan[count++] = half;
        fan[count++] = previous + half;
        fan[count++] = to + half;
        previous = to;
    };
    for (const auto& [pointAngle, point] : outline) {
        if (!(x < pointAngle))
            break;
        addTriangle(point);
    }
    addTriangle(edgePoint(size, x));
    return count;
}

MeshSprite* QORUnitCooldown::createSectorSprite(const glm::vec2& size, unsigned angle, Texture* texture,
                                                const glm::vec2& uvMin, const glm::vec2& uvMax) {
    if (!app::isActive())
        return nullptr;
    if (!TOLMAR_SOFT_ASSERT(size.x > 1.f && size.y > 1.f))
        return nullptr;
    // On the stack: the cooldown rebuilds a card's sector most frames.
    Fan points;
    const unsigned count = _fillFan(size, angle, points);
    if (count == 0)
        return nullptr;
    struct Vertex {
        glm::vec2 position;
        glm::vec2 texCoord;
    };
    std::array<Vertex, kFanPoints> vertices;
    for (unsigned i = 0; i < count; ++i)
        vertices[i] = {points[i], uvMin + (uvMax - uvMin) * (points[i] / size)};
    static const VertexDecl kDecl = VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}});
    Mesh* mesh = mesh::create(vertices.data(), count, PK_TRIANGLES, kDecl);
    if (!mesh)
        return nullptr;
    if (mesh->getError() != ME_OK) {
        mesh->release();
        return nullptr;
    }
    MeshSprite* sprite = MeshSprite::create(mesh, texture, 0);
    mesh->release();
    if (SpriteShaderInfo* shader = SSISpriteMesh::obtain()) {
        sprite->setShaderInfo(shader);
        shader->release();
    }
    return sprite;
}

} // namespace battle::ui
