#include "TolmarEngine/native/graphics/2d/Sprite.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteDefault.h"
#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/2d/internal/static_batching.h"
#include "TolmarEngine/native/graphics/Material.h"

#include <algorithm>
#include <cmath>
#include <vector>

Sprite* Sprite::msRoot = nullptr;
Sprite* Sprite::msLast = nullptr;
int Sprite::msNumObtained = 0;

namespace {

bool differs(float a, float b) {
    return !(std::fabs(a - b) < Sprite::kChangeTolerance);
}

} // namespace

// ---- Module

void Sprite::init() {
    static_batching::init();
}

void Sprite::shutdown() {
    // Static batching goes first: it frees every record and destroys its own
    // batch sprites once, so what is left is the game's.
    static_batching::shutdown();
    if (msNumObtained != 0)
        TOLMAR_SOFT_ASSERT_MSG(!"Forgotten sprites found!", "count: %d", msNumObtained);
    while (msRoot)
        msRoot->destroy();
}

// ---- Life

Sprite* Sprite::create(Material* material, int layer) {
    return new Sprite(material, layer);
}

void Sprite::destroy(Sprite* sprite) {
    if (sprite)
        sprite->destroy();
}

void Sprite::destroy() {
    delete this;
}

Sprite::Sprite(Material* material, int layer) : Sprite(layer) {
    TOLMAR_ASSERT(material);
    mMaterial = material;
    mMaterial->addRef();
    mSize = material->getPixelSize();
}

Sprite::Sprite(int layer) : mLayer(layer) {
    mShaderInfo = SSISpriteDefault::obtain();
    ++msNumObtained;
    link();
}

Sprite::~Sprite() {
    mMask.reset();
    TOLMAR_SOFT_ASSERT(mValid);
    if (mStaticBatching)
        static_batching::removeSprite(mStaticBatching);
    mStaticBatching = nullptr;
    if (mShaderInfo)
        mShaderInfo->release();
    if (mMaterial)
        mMaterial->release();
    clearPasses();
    TOLMAR_ASSERT(mPrev || this == msRoot);
    unlink();
    --msNumObtained;
    TOLMAR_SOFT_ASSERT(msNumObtained >= 0);
    mValid = 0;
}

// ---- The global list

void Sprite::link() {
    mPrev = msLast;
    mNext = nullptr;
    if (msLast)
        msLast->mNext = this;
    else
        msRoot = this;
    msLast = this;
}

void Sprite::unlink() {
    if (mPrev)
        mPrev->mNext = mNext;
    else if (msRoot == this)
        msRoot = mNext;
    if (mNext)
        mNext->mPrev = mPrev;
    else if (msLast == this)
        msLast = mPrev;
    mPrev = mNext = nullptr;
}

void Sprite::insertAfter(Sprite* previous) {
    mPrev = previous;
    mNext = previous ? previous->mNext : msRoot;
    if (mNext)
        mNext->mPrev = this;
    else
        msLast = this;
    if (previous)
        previous->mNext = this;
    else
        msRoot = this;
}

void Sprite::sortByLayers() {
    // The sprites whose layer stayed are in ascending order already. The
    // changed ones are taken out in list order, sorted stably, and merged
    // back in one walk, each after every kept sprite of its layer or below.
    static std::vector<Sprite*> changed;
    for (Sprite* sprite = msRoot; sprite;) {
        Sprite* next = sprite->mNext;
        if (sprite->mLayerChanged) {
            sprite->unlink();
            sprite->mLayerChanged = 0;
            changed.push_back(sprite);
        }
        sprite = next;
    }
    if (changed.empty())
        return;
    std::stable_sort(changed.begin(), changed.end(),
                     [](const Sprite* a, const Sprite* b) { return a->mLayer < b->mLayer; });
    auto pending = changed.begin();
    for (Sprite* kept = msRoot; kept && pending != changed.end(); kept = kept->mNext)
        while (pending != changed.end() && (*pending)->mLayer < kept->mLayer)
            (*pending++)->insertAfter(kept->mPrev);
    for (; pending != changed.end(); ++pending)
        (*pending)->insertAfter(msLast);
    changed.clear();
}

// ---- Properties

void Sprite::invalidateBatch() {
    if (mStaticBatching)
        static_batching::invalidate(mStaticBatching);
}

void Sprite::setTracked(float& field, float value) {
    TOLMAR_SOFT_ASSERT(mValid);
    const bool changed = differs(field, value);
    field = value;
    if (changed && !hasFlag(SPRITE_FLAG_HIDDEN))
        invalidateBatch();
}

void Sprite::setTracked(glm::vec2& field, const glm::vec2& value) {
    TOLMAR_SOFT_ASSERT(mValid);
    const bool changed = differs(field.x, value.x) || differs(field.y, value.y);
    field = value;
    if (changed && !hasFlag(SPRITE_FLAG_HIDDEN))
        invalidateBatch();
}

void Sprite::setLayer(int layer) {
    TOLMAR_SOFT_ASSERT(mValid);
    if (layer == mLayer)
        return;
    mLayer = layer;
    mLayerChanged = 1;
    if (mStaticBatching)
        static_batching::relink(mStaticBatching);
}

void Sprite::setMaterial(Material* material, bool keepCentre) {
    TOLMAR_SOFT_ASSERT(mValid);
    if (!TOLMAR_SOFT_ASSERT(material != nullptr))
        return;
    material->addRef();
    if (mMaterial)
        mMaterial->release();
    mMaterial = material;
    if (keepCentre) {
        const glm::vec2 size = material->getPixelSize();
        if (mSize.x > 0.0f && mSize.y > 0.0f)
            mPosition += (mSize - size) * 0.5f;
        mSize = size;
    }
    invalidateBatch();
}

void Sprite::setBlendMode(int blendMode) {
    TOLMAR_SOFT_ASSERT(mValid);
    if (blendMode < 0 || blendMode > kMaxBlendMode) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid blend mode!", "Value: '%d'", blendMode);
        return;
    }
    mBlendMode = blendMode;
}

void Sprite::setShaderInfo(SpriteShaderInfo* shaderInfo) {
    TOLMAR_SOFT_ASSERT(mValid);
    if (shaderInfo == mShaderInfo)
        return;
    if (shaderInfo)
        shaderInfo->addRef();
    if (mShaderInfo)
        mShaderInfo->release();
    mShaderInfo = shaderInfo;
    if (mStaticBatching && !isBatchable())
        setStaticBatching(false);
    invalidateBatch();
}

void Sprite::setPosition(const glm::vec2& position) {
    setTracked(mPosition, position);
}

void Sprite::setSize(const glm::vec2& size) {
    setTracked(mSize, size);
}

void Sprite::setRotation(float degrees) {
    setTracked(mRotation, degrees);
}

void Sprite::setScale(const glm::vec2& scale) {
    setTracked(mScale, scale);
}

void Sprite::setColor(uint32_t argb) {
    TOLMAR_SOFT_ASSERT(mValid);
    mColor = glm::vec4(float((argb >> 16) & 255) / 255.0f, float((argb >> 8) & 255) / 255.0f,
                       float(argb & 255) / 255.0f, float(argb >> 24) / 255.0f);
    invalidateBatch();
}

void Sprite::setColor(float r, float g, float b, float a) {
    TOLMAR_SOFT_ASSERT(mValid);
    mColor = glm::vec4(r, g, b, a < 0.0f ? mColor.a : a);
    invalidateBatch();
}

void Sprite::setRed(float value) {
    setTracked(mColor.r, value);
}

void Sprite::setGreen(float value) {
    setTracked(mColor.g, value);
}

void Sprite::setBlue(float value) {
    setTracked(mColor.b, value);
}

void Sprite::setAlpha(float value) {
    setTracked(mColor.a, value);
}

void Sprite::setVisible(bool visible) {
    TOLMAR_SOFT_ASSERT(mValid);
    if (visible == isVisible())
        return;
    FlagSet::setFlag(SPRITE_FLAG_HIDDEN, !visible);
    invalidateBatch();
}

void Sprite::setFlags(unsigned flags) {
    TOLMAR_SOFT_ASSERT(mValid);
    const unsigned old = mFlags;
    mFlags = flags;
    if (flags != old && !(old & SPRITE_FLAG_HIDDEN))
        invalidateBatch();
}

void Sprite::addFlag(unsigned flags) {
    TOLMAR_SOFT_ASSERT(mValid);
    const bool wasHidden = hasFlag(SPRITE_FLAG_HIDDEN);
    const bool anySet = (mFlags & flags) != 0;
    mFlags |= flags;
    if (!wasHidden && !anySet)
        invalidateBatch();
}

void Sprite::removeFlag(unsigned flags) {
    TOLMAR_SOFT_ASSERT(mValid);
    const bool anySet = (mFlags & flags) != 0;
    mFlags &= ~flags;
    if (anySet && !hasFlag(SPRITE_FLAG_HIDDEN))
        invalidateBatch();
}

void Sprite::setFlag(unsigned flags, bool on) {
    if (on)
        addFlag(flags);
    else
        removeFlag(flags);
}

void Sprite::setMask(std::shared_ptr<Sprite> mask) {
    TOLMAR_SOFT_ASSERT(mValid);
    if (mask == mMask)
        return;
    TOLMAR_SOFT_ASSERT(!hasFlag(SPRITE_FLAG_IS_MASK));
    if (mask) {
        if (!mask->hasFlag(SPRITE_FLAG_IS_MASK))
            TOLMAR_SOFT_ASSERT(!"Invalid mask sprite! Do you forgot to add SPRITE_FLAG_IS_MASK?");
        if (mask->mStaticBatching)
            TOLMAR_SOFT_ASSERT(!"Invalid mask sprite! Are you really want to use batching for mask!?");
        if (mStaticBatching)
            TOLMAR_SOFT_ASSERT(
                !"Invalid sprite for masking! Are you really want to use batching with masking!?");
    }
    mMask = std::move(mask);
}

void Sprite::addPass(RenderPass* pass) {
    TOLMAR_SOFT_ASSERT(mValid);
    if (!pass) {
        TOLMAR_SOFT_ASSERT(!"Invalid pass");
        return;
    }
    if (pass->source >= RenderPass::Num || pass->dest >= RenderPass::Num) {
        TOLMAR_SOFT_ASSERT(!"Invalid pass target");
        return;
    }
    if (pass->source == pass->dest) {
        TOLMAR_SOFT_ASSERT(!"Pass targets are equals!");
        return;
    }
    pass->next = nullptr;
    RenderPass** end = &mPasses;
    while (*end)
        end = &(*end)->next;
    *end = pass;
}

void Sprite::clearPasses() {
    while (mPasses) {
        RenderPass* pass = mPasses;
        mPasses = pass->next;
        if (pass->shaderInfo)
            pass->shaderInfo->release();
        delete pass;
    }
}

void Sprite::setStaticBatching(bool on) {
    TOLMAR_SOFT_ASSERT(mValid);
    if (on) {
        if (!mStaticBatching && isBatchable())
            mStaticBatching = static_batching::addSprite(this);
    } else if (mStaticBatching) {
        static_batching::removeSprite(mStaticBatching);
        mStaticBatching = nullptr;
    }
}

bool Sprite::isBatchable() const {
    return mShaderInfo && mShaderInfo->getType() == SSIT_DEFAULT;
}

// ---- Geometry

void Sprite::computeQuad(SpriteVertex out[4]) const {
    const glm::vec2 half = mSize * 0.5f;
    const glm::vec2 centre = mPosition + half;
    glm::vec2 offset = mMaterial ? mMaterial->getOffset() : glm::vec2(0.0f);
    glm::vec4 rect = mMaterial ? mMaterial->getRect() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    if (hasFlag(SPRITE_FLAG_FLIP_X)) {
        offset.x = -offset.x;
        std::swap(rect.x, rect.z);
    }
    if (hasFlag(SPRITE_FLAG_FLIP_Y)) {
        offset.y = -offset.y;
        std::swap(rect.y, rect.w);
    }
    const glm::vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}};
    const glm::vec2 uvs[4] = {{rect.x, rect.y}, {rect.z, rect.y}, {rect.x, rect.w}, {rect.z, rect.w}};
    const float angle = mRotation * float(M_PI) / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = (corners[i] + offset) * mScale;
        if (mRotation != 0.0f)
            p = glm::vec2(p.x * c - p.y * s, p.x * s + p.y * c);
        out[i] = {centre + p, uvs[i], mColor};
    }
}
