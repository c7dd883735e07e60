#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kSuffixes[UIPScaledBg::NumPieces] = {"lt", "ct", "rt", "lc", "c",
                                                           "rc", "lb", "cb", "rb"};

// The pattern with its first "%s" replaced: a game-made pattern is never used
// as a format string.
std::string nameFor(const char* pattern, const char* suffix) {
    std::string name(pattern);
    const size_t at = name.find("%s");
    if (at != std::string::npos)
        name.replace(at, 2, suffix);
    return name;
}

glm::vec2 sizeOf(const Sprite* sprite) {
    return sprite ? sprite->getSize() : glm::vec2(0.0f);
}

// The texture repeats once per texel along the edge's length.
void tileEdge(Sprite* sprite, bool alongX) {
    if (!sprite)
        return;
    const unsigned flag = alongX ? SPRITE_FLAG_REPEAT_X : SPRITE_FLAG_REPEAT_Y;
    Material* material = sprite->getMaterial();
    if (!sprite->hasFlag(flag) || !material->getTexture())
        return;
    const float length = alongX ? sprite->getSize().x : sprite->getSize().y;
    const float texels =
        float(alongX ? material->getTexture()->getWidth() : material->getTexture()->getHeight());
    if (length <= 0.0f || texels <= 0.0f)
        return;
    glm::vec4 rect = material->getRect();
    (alongX ? rect.z : rect.w) = length / texels;
    material->setRect(rect);
}

} // namespace

UIPScaledBg::~UIPScaledBg() {
    _deleteSprites();
}

void UIPScaledBg::_deleteSprites() {
    ui_props::destroy(mSprites);
}

void UIPScaledBg::setup(Material* lt, Material* ct, Material* rt, Material* lc, Material* c, Material* rc,
                        Material* lb, Material* cb, Material* rb, uint16_t options) {
    if (!mOwner)
        return;
    _deleteSprites();
    TOLMAR_SOFT_ASSERT(lt && ct && rt);
    Material* const materials[NumPieces] = {lt, ct, rt, lc, c, rc, lb, cb, rb};
    const bool tiled = (options >> 8) != 0;
    for (int i = 0; i < NumPieces; ++i) {
        if (!materials[i])
            continue;
        const bool edge = i == CT || i == LC || i == RC || i == CB;
        if (tiled && edge) {
            Material* copy = Material::clone(materials[i], nullptr);
            mSprites[i] = copy ? createSprite(copy, 0) : nullptr;
            if (copy)
                copy->release(); // the sprite holds it
            if (mSprites[i])
                mSprites[i]->addFlag(i == CT || i == CB ? SPRITE_FLAG_REPEAT_X : SPRITE_FLAG_REPEAT_Y);
        } else {
            mSprites[i] = createSprite(materials[i], 0);
        }
        if (mSprites[i] && (options & 0xFF) != 0)
            mSprites[i]->addFlag(SPRITE_FLAG_NEAREST);
    }
    _layout();
}

void UIPScaledBg::setMaterials(const char* pattern, bool nearest, bool tiled) {
    if (!TOLMAR_SOFT_ASSERT(pattern))
        return;
    Material* materials[NumPieces];
    for (int i = 0; i < NumPieces; ++i)
        materials[i] = Material::get(nameFor(pattern, kSuffixes[i]).c_str());
    setup(materials[LT], materials[CT], materials[RT], materials[LC], materials[C], materials[RC],
          materials[LB], materials[CB], materials[RB],
          uint16_t((nearest ? kNearest : 0) | (tiled ? kTiled : 0)));
}

void UIPScaledBg::setColor(uint32_t argb) {
    if (mOwner)
        ui_props::setColor(mSprites, argb, mOwner->getAlpha());
}

void UIPScaledBg::_layout() {
    if (!mOwner)
        return;
    const glm::vec2 pos = mOwner->getAbsPos();
    const glm::vec2 size = mOwner->getSize();
    const float x = pos.x, y = pos.y, w = size.x, h = size.y;
    const glm::vec2 lt = sizeOf(mSprites[LT]), ct = sizeOf(mSprites[CT]), rt = sizeOf(mSprites[RT]);
    const glm::vec2 lc = sizeOf(mSprites[LC]), rc = sizeOf(mSprites[RC]);
    const glm::vec2 lb = sizeOf(mSprites[LB]), cb = sizeOf(mSprites[CB]), rb = sizeOf(mSprites[RB]);
    const auto place = [&](int piece, glm::vec2 at, glm::vec2 extent) {
        if (Sprite* sprite = mSprites[piece]) {
            sprite->setPosition(at);
            sprite->setSize(extent);
        }
    };
    place(LT, {x, y}, lt);
    place(RT, {x + w - rt.x, y}, rt);
    place(LB, {x, y + h - lb.y}, lb);
    place(RB, {x + w - rb.x, y + h - rb.y}, rb);
    place(CT, {x + lt.x, y}, {w - lt.x - rt.x, ct.y});
    place(CB, {x + lb.x, y + h - cb.y}, {w - lb.x - rb.x, cb.y});
    const float top = mSprites[LT] ? lt.y : ct.y;
    const float bottom = mSprites[LB] ? lb.y : cb.y;
    place(LC, {x, y + top}, {lc.x, h - top - bottom});
    const float topRight = mSprites[RT] ? rt.y : ct.y;
    const float bottomRight = mSprites[RB] ? rb.y : cb.y;
    place(RC, {x + w - rc.x, y + topRight}, {rc.x, h - topRight - bottomRight});
    tileEdge(mSprites[CT], true);
    tileEdge(mSprites[CB], true);
    tileEdge(mSprites[LC], false);
    tileEdge(mSprites[RC], false);

    Sprite* topEdge = mSprites[CT];
    Sprite* bottomEdge = mSprites[CB];
    Sprite* leftEdge = mSprites[LC];
    Sprite* rightEdge = mSprites[RC];
    if (topEdge && bottomEdge) {
        const float centreTop = topEdge->getPosition().y + topEdge->getSize().y;
        place(C, {std::min(topEdge->getPosition().x, bottomEdge->getPosition().x), centreTop},
              {std::max(topEdge->getSize().x, bottomEdge->getSize().x),
               bottomEdge->getPosition().y - centreTop});
    } else if (leftEdge && rightEdge) {
        const float centreLeft = leftEdge->getPosition().x + leftEdge->getSize().x;
        place(C, {centreLeft, std::min(leftEdge->getPosition().y, rightEdge->getPosition().y)},
              {rightEdge->getPosition().x - centreLeft,
               std::max(leftEdge->getSize().y, rightEdge->getSize().y)});
    }
}

void UIPScaledBg::onPosChanged(const glm::vec2&) {
    _layout();
}

void UIPScaledBg::onSizeChanged(const glm::vec2&) {
    _layout();
}

void UIPScaledBg::onSizeScaled(const glm::vec2& ratio) {
    for (Sprite* sprite : mSprites)
        if (sprite)
            sprite->setSize(sprite->getSize() * ratio);
    _layout();
}

void UIPScaledBg::onVisibleChanged(bool visible) {
    ui_props::setVisible(mSprites, visible);
}

void UIPScaledBg::onZOrderChanged(int globalZ) {
    ui_props::setLayer(mSprites, globalZ);
}

void UIPScaledBg::onAlphaChanged(float alpha) {
    ui_props::setAlpha(mSprites, alpha);
}

void UIPScaledBg::onColorMatrixChanged(float hue, float saturation, float brightness) {
    ui_props::setColorMatrix(mSprites, hue, saturation, brightness);
}

void UIPScaledBg::onMaskChanged(const UIMaskData& mask) {
    ui_props::setMask(mSprites, mask);
}

void UIPScaledBg::onRelease() {
    _deleteSprites();
}
