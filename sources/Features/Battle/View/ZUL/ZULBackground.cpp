#include "sources/Features/Battle/View/ZUL/ZULBackground.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/View/background_strip.h"
#include "sources/Features/Battle/View/battle_view_params.h"

namespace battle::view {

namespace {

// Wide screens lift the picture so the ground keeps its place under the field.
constexpr float kWideScreenY = -34.0f;
constexpr float kTopOffsetY = 2.0f;
constexpr float kHQX = -760.0f;
constexpr float kBarricadesY = 30.0f;
constexpr float kBarricadeSpacing = 25.0f;

int gTopVariant = math::randomInt(1, 2);
int gBottomVariant = math::randomInt(1, 2);

} // namespace

ZULBackground::~ZULBackground() {
    for (Sprite* sprite : mSprites)
        Sprite::destroy(sprite);
}

void ZULBackground::build() {
    const float b = params::isWideScreen() ? kWideScreenY : 0.0f;
    const struct {
        const char* format;
        int variant;
        bool strip;
        float y;
        int layer;
    } layers[] = {{"battle_bkg_top_%d_%d", gTopVariant, true, b + kTopOffsetY, kGroundLayer},
                  {"battle_bkg_bottom_%d_%d", gBottomVariant, true, b, kGroundLayer},
                  {"battle_bkg_bottom_%d_mask_%d", gBottomVariant, false, b, kMaskLayer}};
    for (const auto& layer : layers) {
        // The first piece missing.
        const int i = 1 + layBackgroundPieces(layer.format, layer.variant, layer.strip, {0.0f, layer.y},
                                              layer.layer, mSprites);
        TOLMAR_SOFT_ASSERT(i > 1 && "Fail to load any battle background sprite!");
    }
    _addImage("zul_hq", kHQX, b);
    for (int i = 1; i <= kBarricades; ++i) {
        const float x =
            params::toView({float(zul_getLeftSlotsLength()), (float(i) - 0.5f) * kBarricadeSpacing}).x;
        _addImage(String("zul_barricades_%d", i).data(), x, b + kBarricadesY);
    }
}

std::vector<String> ZULBackground::getPacks() {
    return {"base_defense", "battlefield_tunisia"};
}

int ZULBackground::getTopVariant() {
    return gTopVariant;
}

int ZULBackground::getBottomVariant() {
    return gBottomVariant;
}

void ZULBackground::_addImage(const char* material, float x, float y) {
    Material* found = Material::get(material);
    Sprite* sprite = found ? Sprite::create(found, kPropsLayer) : nullptr;
    if (!sprite)
        return;
    sprite->setPosition(glm::vec2(x, y) - sprite->getSize() * 0.5f);
    mSprites.push_back(sprite);
}

namespace zul_background_testing {
void setVariants(int top, int bottom) {
    gTopVariant = top;
    gBottomVariant = bottom;
}
} // namespace zul_background_testing

} // namespace battle::view
