#include "sources/Features/Battle/View/QOR/QORBackground.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"

namespace battle::view {

namespace {

constexpr float kHQX = 319.25f;
constexpr float kHQY = -19.5f;
constexpr unsigned kHQParts = 3;

} // namespace

QORBackground::~QORBackground() {
    for (Sprite* sprite : mSprites)
        Sprite::destroy(sprite);
}

void QORBackground::init() {
    _addSprite("map", 0.0f, 0.0f, kMapLayer);
    for (const auto& [name, x] : {std::pair{"hq_left", -kHQX}, std::pair{"hq_right", kHQX}}) {
        _addSprite(name, x, kHQY, kHQLayer);
        for (unsigned part = 1; part <= kHQParts; ++part)
            _addSprite(String("%s_part%u", name, part).data(), x, kHQY, kHQPartsLayer);
    }
}

std::vector<String> QORBackground::getPacks() {
    return {"trench"};
}

void QORBackground::_addSprite(const char* material, float x, float y, int layer) {
    Material* found = Material::get(material);
    if (!found)
        return;
    Sprite* sprite = Sprite::create(found, layer);
    if (!sprite)
        return;
    sprite->setPosition(glm::vec2(x, y) * kScale - sprite->getSize() * 0.5f);
    sprite->setScale(glm::vec2(kScale));
    mSprites.push_back(sprite);
}

} // namespace battle::view
