#include "sources/Tools/UI/props/UIPHoledScreenFade.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/tools/tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <cstdint>
#include <utility>

namespace holed_fade {

constexpr int kTargetPercent = 35;
unsigned gNextHoleId = 1;

// One pass that runs on the next draw only; the kept result is drawn after.
void setSinglePass(Sprite* sprite, int source, int dest, int clearMode, int blendMode) {
    sprite->clearPasses();
    auto* pass = new RenderPass;
    pass->source = uint8_t(source);
    pass->dest = uint8_t(dest);
    pass->clearMode = uint8_t(clearMode);
    pass->blendMode = blendMode;
    sprite->addPass(pass);
    sprite->removeFlag(SPRITE_FLAG_PASSES_DONE);
    sprite->addFlag(SPRITE_FLAG_PASSES_ONCE);
}

} // namespace holed_fade

UIPHoledScreenFade::UIPHoledScreenFade(UIElement* owner) : UIProp(owner, false) {
    if (Texture* texture = Texture::createRT(tools::makeUniqueName("_holed_tex_").data())) {
        texture->setRTSizePolicy(RTSP_SCREEN_RELATIVE, holed_fade::kTargetPercent, holed_fade::kTargetPercent);
        mFinalMaterial = Material::create(texture, tools::makeUniqueName("_holed_mat_").data());
        texture->release();
    }
    TOLMAR_SOFT_ASSERT(mFinalMaterial);
    if (mOwner)
        _rebuild();
}

UIPHoledScreenFade::~UIPHoledScreenFade() {
    if (mOwner)
        onRelease();
}

unsigned UIPHoledScreenFade::addHole(Material* material, const glm::vec2& centre, const glm::vec2& size) {
    if (!material)
        return 0;
    const unsigned id = holed_fade::gNextHoleId++;
    Sprite* sprite = Sprite::create(material, 0);
    sprite->addFlag(SPRITE_FLAG_CAMERA);
    sprite->setSize(size);
    sprite->setPosition(centre - size * 0.5f);
    sprite->setVisible(false);
    mHoles.emplace_back(id, sprite);
    mDirty = true;
    return id;
}

unsigned UIPHoledScreenFade::addHole(const char* materialName, const glm::vec2& centre, const glm::vec2& size) {
    return addHole(materialName ? Material::get(materialName) : nullptr, centre, size);
}

void UIPHoledScreenFade::clearHoles() {
    for (auto& [id, sprite] : std::exchange(mHoles, {}))
        Sprite::destroy(sprite);
    mDirty = true;
}

void UIPHoledScreenFade::update(float) {
    if (mDirty && mOwner && mOwner->isShown())
        _rebuild();
}

void UIPHoledScreenFade::_rebuild() {
    mDirty = false;
    const int z = mOwner->getGlobalZOrder();
    const Render* render = render::get();
    const glm::vec2 screen = render ? render->getScreenSize() : glm::vec2(0.0f);
    const glm::vec2 size = mOwner->getSize();
    const glm::vec2 centred = screen * 0.5f - size * 0.5f;
    // The holes add up in the first offscreen target, which the first clears.
    bool first = true;
    for (auto& [id, sprite] : mHoles) {
        sprite->setLayer(z - 3);
        sprite->setVisible(true);
        holed_fade::setSinglePass(sprite, RenderPass::Own, RenderPass::Offscreen1, first ? 1 : 2, BM_ADDITIVE);
        first = false;
    }
    if (!mWhite) {
        Material* whiteMat = Material::get("_white_4x4_");
        if (TOLMAR_SOFT_ASSERT(whiteMat)) {
            mWhite = Sprite::create(whiteMat, z - 2);
            mWhite->addFlag(SPRITE_FLAG_CAMERA);
        }
    }
    if (mWhite) {
        mWhite->setSize(size);
        mWhite->setLayer(z - 2);
        mWhite->setPosition(centred);
        // White stays only where no hole covers.
        holed_fade::setSinglePass(mWhite, RenderPass::Own, RenderPass::Offscreen1, mHoles.empty() ? 1 : 2,
                                  BM_INVERSE_DEST_ALPHA);
    }
    if (!mFinal && TOLMAR_SOFT_ASSERT(mFinalMaterial)) {
        mFinal = Sprite::create(mFinalMaterial, z - 1);
        mFinal->addFlag(SPRITE_FLAG_CAMERA);
    }
    if (mFinal) {
        mFinal->setSize(size);
        mFinal->setLayer(z - 1);
        mFinal->setPosition(centred);
        holed_fade::setSinglePass(mFinal, RenderPass::Offscreen1, RenderPass::Own, 0, BM_ALPHA);
    }
}

void UIPHoledScreenFade::onRelease() {
    clearHoles();
    Sprite::destroy(mWhite);
    Sprite::destroy(mFinal);
    mWhite = nullptr;
    mFinal = nullptr;
    if (mFinalMaterial)
        mFinalMaterial->release();
    mFinalMaterial = nullptr;
}
