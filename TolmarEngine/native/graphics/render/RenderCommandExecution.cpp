// Execution of the recorded commands: plain sprites from the frame's one
// vertex buffer, clip rectangles and masks through the stencil stack, render
// passes through the main and offscreen targets, mesh sprites and 3D entities.
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/3d/Entity.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBatcher.h"
#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBuffer.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/graphics/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace {

const unsigned char kTransparentBlack[4] = {0, 0, 0, 0};

// The six vertices of a quad given as top left, top right, bottom left,
// bottom right: two triangles that face the viewer under the 2D camera.
constexpr int kQuadTriangles[6] = {0, 1, 2, 2, 1, 3};

} // namespace

void Render::_executeCommands() {
    mCommandBatcher->batchSprites(mCommandBuffer, mRS.screenOrigin, getScreenSize());
    mCommandBuffer->setMode(RenderCommandBuffer::modeCommandExecution);
    _uploadVertices();
    applyBlendMode(BM_ALPHA);
    const glm::mat4 projection = mCamera2D.getViewProjection();
    const glm::mat4 ortho = mCamera3D.getOrtho();
    const glm::mat4 view = mCamera3D.getView();

    for (RenderCommand* command = mCommandBuffer->begin(); command != mCommandBuffer->end(); ++command) {
        switch (command->type) {
        case RenderCommand::tDrawSprite: {
            const DrawSpriteCommand& ds = command->drawSprite;
            if (ds.pass) {
                drawBatchWithPasses(command, projection);
            } else if (ds.mask) {
                drawBatchWithMask(command, projection);
            } else {
                bindTexture(ds.texture, 0);
                applyTextureFilter(ds.filterMin, ds.filterMag);
                applyTextureWrap(ds.wrapS, ds.wrapT);
                applyBlendMode(ds.blendMode);
                _drawSpriteVertices(ds.shaderInfo, projection, ds.firstVertex, ds.vertsCount);
            }
            break;
        }
        case RenderCommand::tDrawMeshSprite: {
            const DrawMeshSpriteCommand& ms = command->drawMeshSprite;
            Mesh* mesh = static_cast<MeshSprite*>(ms.sprite)->getMesh();
            if (!mesh || !TOLMAR_SOFT_ASSERT(ms.shaderInfo))
                break;
            bindMesh(mesh);
            bindTexture(ms.texture, 0);
            applyTextureFilter(ms.filterMin, ms.filterMag);
            applyTextureWrap(ms.wrapS, ms.wrapT);
            applyBlendMode(ms.blendMode);
            ms.shaderInfo->apply(ms.sprite, projection, nullptr);
            mesh->draw();
            bindMesh(nullptr);
            bindShader(nullptr, nullptr);
            break;
        }
        case RenderCommand::tDrawEntities:
            for (Entity* entity = command->drawEntities.first; entity; entity = entity->next)
                drawEntitiy(entity, ortho, view);
            if (mRS.depthTest) {
                setDepthTest(false, false);
                mRS.depthTest = false;
            }
            setCulling(false);
            break;
        case RenderCommand::tClipRect: {
            if (!mSSIStencil)
                break;
            const ClipRectCommand& clip = command->clipRect;
            if (clip.on) {
                _pushStencil();
                _setStencil(SF_ALWAYS, SO_INCREMENT, 255);
            } else {
                _setStencil(SF_ALWAYS, SO_DECREMENT, 255);
            }
            const float x = clip.rect[0], y = clip.rect[1], w = clip.rect[2], h = clip.rect[3];
            const glm::vec2 vertices[6] = {{x, y},     {x + w, y}, {x, y + h},
                                           {x, y + h}, {x + w, y}, {x + w, y + h}};
            setColorWriteMask(false, false, false, false);
            _drawUserVertices(mSSIStencil, projection, vertices, 6, PK_TRIANGLES);
            setColorWriteMask(true, true, true, true);
            if (clip.on)
                _setStencil(SF_EQUAL, SO_KEEP, 255);
            else
                _popStencil();
            break;
        }
        case RenderCommand::tSetTarget:
            // Passes return to the range's target, not to the main one.
            mRS.currentTarget = command->setTarget.texture;
            _switchRenderTarget(command->setTarget.texture, command->setTarget.clear, kTransparentBlack);
            break;
        default:
            break;
        }
    }
    mFrameStats.add(FrameStats::DrawSprites, mCommandBuffer->getCommandCount(RenderCommand::tDrawSprite));
    mFrameStats.add(FrameStats::BatchedSprites, mCommandBuffer->getCommandCount(RenderCommand::tBatched));
    mCommandBuffer->setMode(RenderCommandBuffer::modeIdle);
}

void Render::_uploadVertices() {
    unsigned byteCount = 0;
    const SpriteVertex* vertices = mCommandBuffer->getVertexBuffer(&byteCount);
    if (vertices && byteCount)
        uploadSpriteVertices(vertices, byteCount);
    if (!mRS.spriteVertexBufferBound) {
        bindSpriteVertexBuffer();
        mRS.spriteVertexBufferBound = true;
    }
    mRS.mesh = nullptr;
}

void Render::drawBatchWithMask(RenderCommand* command, const glm::mat4& projection) {
    if (!mSSIStencil)
        return;
    const DrawSpriteCommand& ds = command->drawSprite;
    TOLMAR_ASSERT(ds.mask && ds.mask->hasFlag(SPRITE_FLAG_IS_MASK));
    Sprite& mask = *ds.mask;
    SpriteQuad maskQuad;
    if (!_computeSpriteQuad(maskQuad, &mask, true))
        return;
    const glm::vec2 boundsMax = ds.boundsMin + ds.boundsSize;
    if (ds.boundsMin.x > maskQuad.boundsMax.x || maskQuad.boundsMin.x > boundsMax.x ||
        ds.boundsMin.y > maskQuad.boundsMax.y || maskQuad.boundsMin.y > boundsMax.y)
        return;

    // The mask's shape goes into the stencil and its alpha into the
    // destination alpha, which then serves as scratch space.
    _pushStencil();
    _setStencil(SF_ALWAYS, SO_INCREMENT, 255);
    setColorWriteMask(false, false, false, true);
    bindTexture(maskQuad.texture, 0);
    applyTextureFilter(mask.hasFlag(SPRITE_FLAG_NEAREST), mask.hasFlag(SPRITE_FLAG_PIXEL_EXACT));
    applyTextureWrap(spriteWrapMode(mask, SPRITE_FLAG_REPEAT_X, SPRITE_FLAG_MIRROR_X),
                     spriteWrapMode(mask, SPRITE_FLAG_REPEAT_Y, SPRITE_FLAG_MIRROR_Y));
    applyBlendMode(BM_ALPHA_ONLY);
    SpriteVertex maskVertices[6];
    for (int i = 0; i < 6; ++i)
        maskVertices[i] = maskQuad.vertices[kQuadTriangles[i]];
    _drawUserVertices(mask.getShaderInfo(), projection, maskVertices, 6, PK_TRIANGLES);

    // The sprite's alpha times the mask's.
    _setStencil(SF_EQUAL, SO_KEEP, 255);
    setColorWriteMask(false, false, false, true);
    const auto bindSprite = [&] {
        bindTexture(ds.texture, 0);
        applyTextureFilter(ds.filterMin, ds.filterMag);
        applyTextureWrap(ds.wrapS, ds.wrapT);
    };
    bindSprite();
    applyBlendMode(BM_ALPHA_MULTIPLY);
    _drawSpriteVertices(ds.shaderInfo, projection, ds.firstVertex, ds.vertsCount);

    // The colour, weighted by that alpha.
    setColorWriteMask(true, true, true, true);
    bindSprite();
    applyBlendMode(ds.blendMode == BM_ADDITIVE ? BM_DEST_ALPHA_ADDITIVE : BM_DEST_ALPHA);
    _drawSpriteVertices(ds.shaderInfo, projection, ds.firstVertex, ds.vertsCount);

    // Undo the stencil level and restore the alpha over the mask's shape.
    _setStencil(SF_ALWAYS, SO_DECREMENT, 255);
    setColorWriteMask(false, false, false, true);
    applyBlendMode(BM_REPLACE);
    glm::vec2 stencilVertices[6];
    for (int i = 0; i < 6; ++i)
        stencilVertices[i] = maskVertices[i].position;
    _drawUserVertices(mSSIStencil, projection, stencilVertices, 6, PK_TRIANGLES);
    _popStencil();
    setColorWriteMask(true, true, true, true);
}

Texture* Render::_passTarget(int target, Texture* own) const {
    switch (target) {
    case RenderPass::Main:
        return mMainRT;
    case RenderPass::Own:
        return own;
    case RenderPass::Offscreen1:
        return mOffscreenRT1;
    case RenderPass::Offscreen2:
        return mOffscreenRT2;
    default:
        return nullptr;
    }
}

bool Render::_passesAtOwnSize(const DrawSpriteCommand& ds) const {
    return capturesAtOwnSize(ds.texture, ds.pass) && ds.texture->getRTWidth() > 0 && ds.texture->getRTHeight() > 0;
}

void Render::drawBatchWithPasses(RenderCommand* command, const glm::mat4& projection) {
    const DrawSpriteCommand& ds = command->drawSprite;
    TOLMAR_ASSERT(ds.pass);
    const bool atOwnSize = _passesAtOwnSize(ds);
    bool used[RenderPass::Num] = {true, false, false, false};
    // Passes draw whole targets, whatever clips and masks are open.
    const bool pushed = !mRS.stencilStateStack.empty();
    if (pushed) {
        _pushStencil();
        _setStencil(SF_ALWAYS, SO_KEEP, 255);
    }
    const glm::vec2 screen = getScreenSize();
    for (const RenderPass* pass = ds.pass; pass; pass = pass->next) {
        TOLMAR_SOFT_ASSERT(pass->source < RenderPass::Num);
        TOLMAR_SOFT_ASSERT(pass->dest < RenderPass::Num);
        Texture* source = _passTarget(pass->source, ds.texture);
        Texture* destination = _passTarget(pass->dest, ds.texture);
        const unsigned char* clearColour = nullptr;
        if (pass->dest < RenderPass::Num) {
            if (pass->clearMode < 2 && !used[pass->dest])
                clearColour = pass->clearMode == 1 ? pass->clearColor : kTransparentBlack;
            used[pass->dest] = true;
        }
        if (pass->dest == RenderPass::Own || (atOwnSize && pass->dest != RenderPass::Main)) {
            _drawToRenderTarget(destination, command, source, pass, clearColour);
            continue;
        }
        TOLMAR_ASSERT(ds.vertsCount == 6);
        SpriteVertex vertices[6];
        std::copy(ds.vertices, ds.vertices + 6, vertices);
        // Other targets are sampled where the sprite lies on screen, or at
        // its own size in their corner.
        if (pass->source != RenderPass::Own && source && source->getWidth() && source->getHeight()) {
            const glm::vec2 ownTexels(ds.texture->getWidth(), ds.texture->getHeight());
            const glm::vec2 scale = glm::vec2(source->getRTWidth(), source->getRTHeight()) / screen /
                                    glm::vec2(source->getWidth(), source->getHeight());
            for (SpriteVertex& vertex : vertices)
                vertex.texCoord = atOwnSize && pass->source != RenderPass::Main
                                      ? vertex.texCoord * ownTexels / glm::vec2(source->getWidth(), source->getHeight())
                                      : (vertex.position - mRS.screenOrigin) * scale;
        }
        _switchRenderTarget(destination, clearColour != nullptr, clearColour);
        bindTexture(source, 0);
        applyTextureFilter(pass->filter, pass->filter);
        applyTextureWrap(ds.wrapS, ds.wrapT);
        applyBlendMode(clearColour ? BM_REPLACE : pass->blendMode);
        _drawUserVertices(pass->shaderInfo ? pass->shaderInfo : ds.shaderInfo, projection, vertices, 6,
                          PK_TRIANGLES);
    }
    if (pushed)
        _popStencil();
    _switchRenderTarget(mRS.currentTarget, false, nullptr);
}

void Render::_drawToRenderTarget(Texture* destination, RenderCommand* command, Texture* source,
                                 const RenderPass* pass, const unsigned char* colour) {
    if (!destination || !destination->isRT()) {
        TOLMAR_SOFT_ASSERT(!"Attempt to draw to non RT texture!");
        return;
    }
    const int width = destination->getRTWidth(), height = destination->getRTHeight();
    if (width == 0 || height == 0) {
        TOLMAR_SOFT_ASSERT(!"Attempt to draw to RT texture with invalid size!");
        return;
    }
    const DrawSpriteCommand& ds = command->drawSprite;
    _switchRenderTarget(destination, colour != nullptr, colour);

    // The picture covers the destination, or at the sprite's own size its
    // top-left corner, where a source other than the main target holds it too.
    const bool atOwnSize = _passesAtOwnSize(ds);
    const float w = atOwnSize ? float(ds.texture->getRTWidth()) : float(width);
    const float h = atOwnSize ? float(ds.texture->getRTHeight()) : float(height);
    const bool fromCorner = atOwnSize && source != mMainRT;
    glm::vec2 uvScale(0.0f);
    if (source && source->getWidth() && source->getHeight())
        uvScale = fromCorner ? 1.0f / glm::vec2(source->getWidth(), source->getHeight())
                             : glm::vec2(source->getRTWidth(), source->getRTHeight()) / getScreenSize() /
                                   glm::vec2(source->getWidth(), source->getHeight());
    const glm::vec2 corners[6] = {{0, 0}, {w, 0}, {0, h}, {0, h}, {w, 0}, {w, h}};
    SpriteVertex vertices[6];
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 world = ds.boundsMin + corners[i] * (ds.boundsSize / glm::vec2(w, h));
        vertices[i] = {corners[i], fromCorner ? corners[i] * uvScale : (world - mRS.screenOrigin) * uvScale,
                       glm::vec4(1.0f)};
    }
    const glm::mat4 projection = glm::ortho(0.0f, float(width), float(height), 0.0f, -1.0f, 1.0f);

    bindTexture(source, 0);
    applyTextureFilter(pass->filter, pass->filter);
    applyTextureWrap(ds.wrapS, ds.wrapT);
    applyBlendMode(colour ? BM_REPLACE : pass->blendMode);
    _drawUserVertices(pass->shaderInfo ? pass->shaderInfo : mSSIDefault, projection, vertices, 6,
                      PK_TRIANGLES);
}

void Render::drawEntitiy(Entity* entity, const glm::mat4& projection, const glm::mat4& view) {
    const float k = getLayerScaleProduct(std::numeric_limits<int>::max());
    glm::vec3 position = entity->position * k;
    if (mCamera3D.isFlipY())
        position.y = -position.y;
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(entity->orientation) *
                            glm::scale(glm::mat4(1.0f), entity->scale * k);
    const glm::mat4 modelView = view * model;
    if (entity->isHidden())
        return;
    Mesh* mesh = entity->model ? entity->model->getMesh() : nullptr;
    if (entity->shaderInfo && mesh) {
        entity->shaderInfo->apply(*entity, projection, modelView);
        applyDepthTest(true, false);
        applyDepthWrite(entity->depthWrite);
        applyCulling(entity->culling);
        bindMesh(mesh);
        mesh->draw();
    } else {
        LOG_ERROR("Entity( '%s' ) isn't draw!", entity->name.data());
    }
    bindShader(nullptr, nullptr);
    if (mRS.mesh)
        bindMesh(nullptr);
    _unbindTextureStage0();
    checkErrors(__FILE__, __LINE__);
}
