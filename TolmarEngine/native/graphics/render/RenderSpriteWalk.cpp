// The sprite walk: one pass over the global sprite list in layer order that
// applies the layer ranges and records a command for every visible sprite.
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBuffer.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/graphics/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace {

// Alpha at or below this draws nothing worth a command.
constexpr float kMinVisibleAlpha = 0.001f;

bool isCollectable(const Sprite& sprite) {
    if (sprite.hasFlag(SPRITE_FLAG_HIDDEN) || sprite.hasFlag(SPRITE_FLAG_IS_MASK))
        return false;
    if (sprite.getColor().a <= kMinVisibleAlpha)
        return false;
    const glm::vec2& size = sprite.getSize();
    const glm::vec2& scale = sprite.getScale();
    if (size.x == 0.0f || size.y == 0.0f || scale.x == 0.0f || scale.y == 0.0f)
        return false;
    if (sprite.getStaticBatching())
        return false;
    return !(sprite.getPasses() && sprite.hasFlag(SPRITE_FLAG_PASSES_DONE));
}

struct SamplerSettings {
    uint8_t filterMin, filterMag, wrapS, wrapT;
};

SamplerSettings samplerOf(const Sprite& sprite, bool screenShaking) {
    const bool nearest = sprite.hasFlag(SPRITE_FLAG_NEAREST);
    const bool pixelExact = sprite.hasFlag(SPRITE_FLAG_PIXEL_EXACT) && !screenShaking;
    return {uint8_t(nearest), uint8_t(nearest || pixelExact),
            spriteWrapMode(sprite, SPRITE_FLAG_REPEAT_X, SPRITE_FLAG_MIRROR_X),
            spriteWrapMode(sprite, SPRITE_FLAG_REPEAT_Y, SPRITE_FLAG_MIRROR_Y)};
}

template <typename Command> void setSampler(Command& command, const SamplerSettings& sampler, int blendMode) {
    command.filterMin = sampler.filterMin;
    command.filterMag = sampler.filterMag;
    command.wrapS = sampler.wrapS;
    command.wrapT = sampler.wrapT;
    command.blendMode = uint8_t(blendMode);
}

template <typename Records> void sortByMinLayer(std::vector<int>& indices, const Records& records) {
    indices.clear();
    for (int i = 0; i < int(records.size()); ++i)
        indices.push_back(i);
    std::stable_sort(indices.begin(), indices.end(),
                     [&records](int a, int b) { return records[a].minLayer < records[b].minLayer; });
}

} // namespace

void Render::_preparePendingRanges() {
    sortByMinLayer(mRS.pendingClipRects, mClipRects);
    sortByMinLayer(mRS.pendingLayerScales, mLayerScales);
    sortByMinLayer(mRS.pendingTargetRanges, mTargetRanges);
    mRS.currentHiddenRange = mMergedHiddenLayers.empty() ? -1 : 0;
}

void Render::_collectSprites(int minLayer, int maxLayer) {
    if (minLayer > maxLayer)
        return;
    mCommandBuffer->setMode(RenderCommandBuffer::modeCommandCreation);
    const bool hasTargetRanges = !mTargetRanges.empty();
    const bool hasLayerScales = !mLayerScales.empty();
    const bool hasClipRects = !mClipRects.empty();
    unsigned recorded = 0;

    for (Sprite* sprite = Sprite::getRoot(); sprite; sprite = sprite->getNext()) {
        const int layer = sprite->getLayer();
        if (layer > maxLayer)
            break;
        if (layer < minLayer || !isCollectable(*sprite))
            continue;

        int& hidden = mRS.currentHiddenRange;
        while (hidden >= 0 && mMergedHiddenLayers[hidden].maxLayer < layer)
            hidden = hidden + 1 < int(mMergedHiddenLayers.size()) ? hidden + 1 : -1;
        if (hidden >= 0 && mMergedHiddenLayers[hidden].minLayer <= layer)
            continue;

        if (hasTargetRanges)
            _updateTargetRanges(layer);
        if (hasLayerScales)
            _updateLayerScales(layer);
        SpriteQuad quad;
        if (!_computeSpriteQuad(quad, sprite, false))
            continue;
        if (hasClipRects) {
            _updateClipRects(layer);
            if (!_isInsideClipRects(quad.boundsMin, quad.boundsMax))
                continue;
        }

        const SamplerSettings sampler = samplerOf(*sprite, mScreenShaking);
        const glm::vec2 boundsSize = quad.boundsMax - quad.boundsMin;
        ++recorded;
        if (sprite->getType() == 1) {
            DrawMeshSpriteCommand& command = mCommandBuffer->addDrawMeshSprite();
            command.sprite = sprite;
            command.boundsMin = quad.boundsMin;
            command.boundsSize = boundsSize;
            command.texture = quad.texture;
            command.shaderInfo = sprite->getShaderInfo();
            setSampler(command, sampler, sprite->getBlendMode());
        } else if (sprite->getEntities()) {
            mCommandBuffer->addDrawEntities().first = sprite->getEntities();
        } else {
            DrawSpriteCommand& command = mCommandBuffer->addDrawSprite();
            std::copy(std::begin(quad.vertices), std::end(quad.vertices), command.quad);
            command.boundsMin = quad.boundsMin;
            command.boundsSize = boundsSize;
            command.vertsCapacity = 6;
            command.batchable = false;
            command.texture = quad.texture;
            command.shaderInfo = sprite->getShaderInfo();
            setSampler(command, sampler, sprite->getBlendMode());
            Sprite* mask = sprite->getMask().get();
            command.mask = mask && mask->hasFlag(SPRITE_FLAG_IS_MASK) ? mask : nullptr;
            command.pass = sprite->getPasses();
            if (sprite->hasFlag(SPRITE_FLAG_PASSES_ONCE)) {
                sprite->removeFlag(SPRITE_FLAG_PASSES_ONCE);
                sprite->addFlag(SPRITE_FLAG_PASSES_DONE);
            }
        }
    }
    // Presentation switches to the screen whatever target the walk left.
    mRS.currentTargetRange = -1;
    mFrameStats.add(FrameStats::CollectedSprites, recorded);
}

void Render::_updateTargetRanges(int layer) {
    int& current = mRS.currentTargetRange;
    if (current >= 0) {
        if (layer <= mTargetRanges[current].maxLayer)
            return;
        current = -1;
        SetTargetCommand& command = mCommandBuffer->addSetTarget();
        command.texture = mMainRT;
        command.clear = false;
    }
    std::vector<int>& pending = mRS.pendingTargetRanges;
    if (pending.empty())
        return;
    const TargetRange& first = mTargetRanges[pending.front()];
    if (first.minLayer > layer || layer > first.maxLayer)
        return;
    current = pending.front();
    pending.erase(pending.begin());
    SetTargetCommand& command = mCommandBuffer->addSetTarget();
    command.texture = first.target->getTexture();
    command.clear = true;
}

void Render::_updateLayerScales(int layer) {
    std::vector<int>& active = mRS.activeLayerScales;
    while (!active.empty() && mLayerScales[active.front()].maxLayer < layer) {
        mRS.layerScaleProduct /= mLayerScales[active.front()].factor;
        active.erase(active.begin());
    }
    std::vector<int>& pending = mRS.pendingLayerScales;
    while (!pending.empty() && mLayerScales[pending.front()].minLayer <= layer &&
           layer <= mLayerScales[pending.front()].maxLayer) {
        mRS.layerScaleProduct *= mLayerScales[pending.front()].factor;
        active.push_back(pending.front());
        pending.erase(pending.begin());
        std::stable_sort(active.begin(), active.end(), [this](int a, int b) {
            return mLayerScales[a].maxLayer < mLayerScales[b].maxLayer;
        });
    }
}

void Render::_updateClipRects(int layer) {
    auto& active = mRS.activeClipRects;
    while (!active.empty() && mClipRects[active.front().index].maxLayer < layer) {
        ClipRectCommand& command = mCommandBuffer->addClipRect();
        command.on = false;
        std::copy(std::begin(active.front().rect), std::end(active.front().rect), command.rect);
        active.erase(active.begin());
    }
    std::vector<int>& pending = mRS.pendingClipRects;
    while (!pending.empty() && mClipRects[pending.front()].minLayer <= layer) {
        const int index = pending.front();
        pending.erase(pending.begin());
        const ClipRect& clip = mClipRects[index];
        if (clip.maxLayer < layer)
            continue;
        RenderState::ActiveClip entry{index, {clip.rect[0], clip.rect[1], clip.rect[2], clip.rect[3]}};
        if (clip.screenSpace) {
            entry.rect[0] += mRS.screenOrigin.x;
            entry.rect[1] += mRS.screenOrigin.y;
        }
        active.push_back(entry);
        std::stable_sort(active.begin(), active.end(), [this](const auto& a, const auto& b) {
            return mClipRects[a.index].maxLayer < mClipRects[b.index].maxLayer;
        });
        ClipRectCommand& command = mCommandBuffer->addClipRect();
        command.on = true;
        std::copy(std::begin(entry.rect), std::end(entry.rect), command.rect);
    }
}

bool Render::_isInsideClipRects(const glm::vec2& boundsMin, const glm::vec2& boundsMax) const {
    for (const RenderState::ActiveClip& clip : mRS.activeClipRects) {
        const float* r = clip.rect;
        if (boundsMin.x > r[0] + r[2] || boundsMin.y > r[1] + r[3] || boundsMax.x < r[0] ||
            boundsMax.y < r[1])
            return false;
    }
    return true;
}

bool Render::_computeSpriteQuad(SpriteQuad& out, Sprite* sprite, bool ownScale) {
    const float k = ownScale ? getLayerScaleProduct(sprite->getLayer()) : mRS.layerScaleProduct;
    glm::vec2 centre = sprite->getPosition() + sprite->getSize() * 0.5f;
    if (sprite->hasFlag(SPRITE_FLAG_CAMERA))
        centre += mRS.screenOrigin;

    const bool isMesh = sprite->getType() == 1;
    Material* material = sprite->getMaterial();
    glm::vec2 half, offset(0.0f);
    if (isMesh) {
        const Mesh* mesh = static_cast<MeshSprite*>(sprite)->getMesh();
        half = mesh ? glm::vec2(mesh->getBoundsSize()) * 0.5f : glm::vec2(0.0f);
        if (mesh)
            offset = glm::vec2(mesh->getBoundsOffset());
        out.texture = static_cast<MeshSprite*>(sprite)->getTexture();
    } else {
        half = sprite->getSize() * 0.5f;
        if (material) {
            offset = material->getOffset();
            if (sprite->hasFlag(SPRITE_FLAG_FLIP_X))
                offset.x = -offset.x;
            if (sprite->hasFlag(SPRITE_FLAG_FLIP_Y))
                offset.y = -offset.y;
        }
        out.texture = material ? material->getTexture() : nullptr;
    }

    const glm::vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}};
    const glm::vec2& scale = sprite->getScale();
    const float rotation = sprite->getRotation();
    glm::vec2 positions[4];
    if (rotation == 0.0f) {
        for (int i = 0; i < 4; ++i)
            positions[i] = (centre + (offset + corners[i]) * scale) * k;
        // A negative scale mirrors the quad; the bounds stay ordered so that
        // culling, clipping and target sizes see its real extent.
        out.boundsMin = glm::min(positions[0], positions[3]);
        out.boundsMax = glm::max(positions[0], positions[3]);
    } else {
        const float a = rotation * float(M_PI) / 180.0f;
        const float c = std::cos(a), s = std::sin(a);
        out.boundsMin = glm::vec2(10000000.0f);
        out.boundsMax = glm::vec2(-10000000.0f);
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 l = (offset + corners[i]) * scale;
            positions[i] = glm::vec2(centre.x + c * l.x - s * l.y, centre.y + s * l.x + c * l.y) * k;
            out.boundsMin = glm::min(out.boundsMin, positions[i]);
            out.boundsMax = glm::max(out.boundsMax, positions[i]);
        }
    }
    if (out.boundsMin.x > mRS.visibleMax.x || out.boundsMin.y > mRS.visibleMax.y ||
        out.boundsMax.x < mRS.visibleMin.x || out.boundsMax.y < mRS.visibleMin.y)
        return false;
    if (isMesh)
        return true;

    // A sprite drawing its passes into its own target sizes it to its size
    // on screen, unless its passes capture what lies below it into a target
    // that asks for a share of the screen (a blur's): they then work at
    // that smaller size.
    Texture* texture = out.texture;
    if (texture && texture->isRT() && sprite->getPasses() && !sprite->hasFlag(SPRITE_FLAG_PASSES_DONE)) {
        if (!capturesAtOwnSize(texture, sprite->getPasses())) {
            const glm::vec2 size = out.boundsMax - out.boundsMin;
            texture->setRTSizePolicy(RTSP_FIXED, int(size.x), int(size.y));
        }
        texture->updateRTSize(mScreenWidth, mScreenHeight);
        const glm::vec2 used = texture->getRTUsedFraction();
        material->setRect(glm::vec4(0.0f, 0.0f, used.x, used.y));
    }

    glm::vec4 uv = material ? material->getRect() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    if (sprite->hasFlag(SPRITE_FLAG_FLIP_X))
        std::swap(uv.x, uv.z);
    if (sprite->hasFlag(SPRITE_FLAG_FLIP_Y))
        std::swap(uv.y, uv.w);
    const glm::vec2 texCoords[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}};
    for (int i = 0; i < 4; ++i)
        out.vertices[i] = {positions[i], texCoords[i], sprite->getColor()};
    return true;
}
