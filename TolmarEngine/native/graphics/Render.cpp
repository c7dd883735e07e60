#include "TolmarEngine/native/graphics/Render.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteBatching.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteColorMatrix.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteDefault.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteMesh.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteStencil.h"
#include "TolmarEngine/native/graphics/3d/Entity.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/graphics/render/MT/RenderMT.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/graphics/render/Shader.h"
#include "TolmarEngine/native/graphics/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace {

Render* gRender = nullptr;

void releaseRT(Texture*& texture) {
    if (texture)
        texture->release();
    texture = nullptr;
}

void releaseSSI(SpriteShaderInfo*& info) {
    if (info)
        info->release();
    info = nullptr;
}

} // namespace

Render::~Render() = default;

bool Render::init() {
    mLock = createCriticalSection();
    _createCommandRecording();
    mSSIStencil = SSISpriteStencil::obtain();
    TOLMAR_SOFT_ASSERT(mSSIStencil && "Stencil SSI is not ready!");
    mSSIDefault = SSISpriteDefault::obtain();
    TOLMAR_SOFT_ASSERT(mSSIDefault && "Default SSI is not ready!");
    mMainRT = Texture::createRT("_MainRT");
    mOffscreenRT1 = Texture::createRT("_OffscreenRT1");
    mOffscreenRT2 = Texture::createRT("_OffscreenRT2");
    return true;
}

void Render::destroy() {
    // Sprite::shutdown deletes them.
    if (const int sprites = Sprite::getNumObtained())
        LOG_INFO("num forgotten sprites on render::shutdown is %d", sprites);
    unsigned forgotten = 0;
    for (auto& list : mEntities) {
        forgotten += list.size();
        while (!list.empty()) {
            Entity* first = list[0];
            list.removeAt(0, true);
            entity::releaseChain(first);
        }
    }
    if (forgotten)
        LOG_INFO("num forgotten entities on render::shutdown is %d", int(forgotten));
    for (TargetRange& range : mTargetRanges)
        range.target->release();
    mTargetRanges.clear();
    releaseSSI(mSSIStencil);
    releaseSSI(mSSIDefault);
    releaseRT(mMainRT);
    releaseRT(mOffscreenRT1);
    releaseRT(mOffscreenRT2);
    _destroyCommandRecording();
    destroyCriticalSection(mLock);
    mLock = nullptr;
}

// ---- Screen

glm::vec2 Render::getScreenSize() const {
    CriticalSectionLock lock(mLock);
    return glm::vec2(float(mScreenWidth), float(mScreenHeight)) * mScreenSizeCoef;
}

glm::ivec2 Render::getHardwareScreenSize() const {
    CriticalSectionLock lock(mLock);
    return glm::ivec2(mScreenWidth, mScreenHeight);
}

float Render::getScreenSizeCoef() const {
    CriticalSectionLock lock(mLock);
    return mScreenSizeCoef;
}

void Render::setScreenSize(int width, int height) {
    CriticalSectionLock lock(mLock);
    if (width == mScreenWidth && height == mScreenHeight)
        return;
    mScreenWidth = width;
    mScreenHeight = height;
    updateMainRTSize();
    mCamera2D.setPosition(getScreenSize() * 0.5f);
    event::send<event::Id::ScreenSizeChanged>();
}

void Render::setScreenSizeCoef(float coef) {
    CriticalSectionLock lock(mLock);
    if (!TOLMAR_SOFT_ASSERT(coef > 0))
        return;
    if (std::fabs(coef - mScreenSizeCoef) < 0.001f)
        return;
    mScreenSizeCoef = coef;
    updateMainRTSize();
}

Camera2D& Render::getCamera2D() {
    CriticalSectionLock lock(mLock);
    return mCamera2D;
}

Camera3D& Render::getCamera3D() {
    CriticalSectionLock lock(mLock);
    return mCamera3D;
}

void Render::updateMainRTSize() {
    const glm::vec2 s = getScreenSize();
    float rtScale = mQualityScale / mScreenSizeCoef;
    int width = int(rtScale * s.x);
    const int maxSize = Texture::getMaxTextureSize();
    if (maxSize < width) {
        const float oldScale = rtScale;
        rtScale = rtScale * float(maxSize) / (rtScale * s.x);
        width = int(s.x * rtScale);
        LOG_INFO("Auto correct Main RT size due to limit texture size... ");
        _tolmar_log_append("Texture::getMaxTextureSize(): %d, screenSize: %dx%d, mainRTSizeCoef=%.2f, "
                           "new mainRTSizeCoef=%.2f",
                           maxSize, int(s.x), int(s.y), double(oldScale), double(rtScale));
    }
    const int height = int(rtScale * s.y);
    if (mMainRT)
        mMainRT->setRTSizePolicy(RTSP_FIXED, width, height);
    LOG_INFO(
        "Main RT changed: size = %dx%d, hwScreenSize = %dx%d, hwScreenSizeCoef = %.2f, quality scale = %.2f, "
        "RT scale = %.2f",
        width, height, mScreenWidth, mScreenHeight, double(mScreenSizeCoef), double(mQualityScale),
        double(rtScale));
    for (Texture* rt : {mOffscreenRT1, mOffscreenRT2}) {
        if (rt)
            rt->setRTSizePolicy(RTSP_FIXED, width, height);
    }
    for (TargetRange& range : mTargetRanges)
        range.target->getTexture()->setRTSizePolicy(RTSP_FIXED, width, height);
}

// ---- Frame

void Render::_resetRenderState() {
    const glm::vec2 screen = getScreenSize();
    mRS.cameraCentre = truncatedCentre(mCamera2D.getPosition() + mCamera2D.getOffset());
    mRS.visibleMin = mRS.cameraCentre - screen * 0.5f;
    mRS.visibleMax = mRS.visibleMin + screen;
    mRS.screenOrigin = mRS.visibleMin;
    mRS.layerScaleProduct = 1.0f;
    for (Texture*& t : mRS.textures)
        t = nullptr;
    mRS.mesh = nullptr;
    mRS.shader = nullptr;
    mRS.shaderKey = nullptr;
    mRS.spriteVertexBufferBound = false;
    mRS.filterMin = mRS.filterMag = RenderState::kUnknownFilter;
    mRS.wrapS = mRS.wrapT = RenderState::kUnknownWrap;
    mRS.blendMode = RenderState::kUnknownBlend;
    mRS.depthTest = true;
    mRS.depthWrite = true;
    mRS.stencilStateStack.clear();
    mRS.currentTarget = nullptr;
    mRS.pendingClipRects.clear();
    mRS.activeClipRects.clear();
    mRS.pendingLayerScales.clear();
    mRS.activeLayerScales.clear();
    mRS.pendingTargetRanges.clear();
    mRS.currentHiddenRange = -1;
    mRS.currentTargetRange = -1;
}

void Render::beginFrame() {
    CriticalSectionLock lock(mLock);
    checkErrors(__FILE__, __LINE__);
    _mergeHiddenLayers();
    mFrameStats.beginFrame();
    _resetRenderState();
    _preparePendingRanges();
    event::send<event::Id::FrameBegin>();
}

void Render::draw() {
    CriticalSectionLock lock(mLock);
    mCamera3D.setPosition(glm::vec3(mCamera2D.getPosition() + mCamera2D.getOffset(), 0.0f));
    _prepareRenderTargets();
    mRS.currentTarget = mMainRT;
    _switchRenderTarget(mMainRT, true, nullptr);
    Sprite::sortByLayers();
    setCulling(false);
    if (mRS.depthTest) {
        setDepthTest(false, false);
        mRS.depthTest = false;
    }
    _collectSprites(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    _executeCommands();
    // Clips still open when the walk ends are closed by no command.
    if (!mRS.stencilStateStack.empty())
        setStencilEnabled(false);
    _presentMainRT();
}

void Render::endFrame() {
    CriticalSectionLock lock(mLock);
    checkErrors(__FILE__, __LINE__);
    if (mRS.shader)
        mRS.shader->unbind();
    mRS.shader = nullptr;
    if (mRS.mesh)
        mRS.mesh->unbind();
    mRS.mesh = nullptr;
    _unbindTextureStage0();
    _resetRenderState();
    checkErrors(__FILE__, __LINE__);
    mFrameStats.endFrame();
    event::send<event::Id::FrameEnd>();
}

void Render::_prepareRenderTargets() {
    for (Texture* rt : {mMainRT, mOffscreenRT1, mOffscreenRT2}) {
        if (rt)
            rt->updateRTSize(mScreenWidth, mScreenHeight);
    }
    for (TargetRange& range : mTargetRanges) {
        Texture* texture = range.target->getTexture();
        texture->updateRTSize(mScreenWidth, mScreenHeight);
        const glm::vec2 used = texture->getRTUsedFraction();
        range.target->setRect(glm::vec4(0.0f, 0.0f, used.x, used.y));
    }
}

void Render::_presentMainRT() {
    if (!mMainRT)
        return;
    if (mMainRT->getRTWidth() == 0 || mMainRT->getRTHeight() == 0) {
        TOLMAR_SOFT_ASSERT(!"Attempt to draw with main RT texture with invalid RT size!");
        return;
    }
    if (mMainRT->getWidth() == 0 || mMainRT->getHeight() == 0) {
        TOLMAR_SOFT_ASSERT(!"Attempt to draw with main RT texture with invalid texture size!");
        return;
    }
    setRenderTarget(nullptr, true, nullptr);
    _resetBoundState();

    const float w = float(mScreenWidth), h = float(mScreenHeight);
    const float uScale = float(mMainRT->getRTWidth()) / (w * float(mMainRT->getWidth()));
    const float vScale = float(mMainRT->getRTHeight()) / (h * float(mMainRT->getHeight()));
    const glm::vec2 corners[6] = {{0, 0}, {w, 0}, {0, h}, {0, h}, {w, 0}, {w, h}};
    SpriteVertex vertices[6];
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 p = corners[i];
        vertices[i] = {p, glm::vec2(p.x * uScale, (h - p.y) * vScale), glm::vec4(1.0f)};
    }
    const glm::mat4 projection = glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);

    bindTexture(mMainRT, 0);
    if (mRS.filterMin != 0 || mRS.filterMag != 0)
        applyTextureFilter(0, 0);
    applyBlendMode(BM_REPLACE);
    _drawUserVertices(mSSIDefault, projection, vertices, 6, 0);
}

// ---- Binding and caches

bool Render::bindTexture(Texture* texture, unsigned stage) {
    TOLMAR_ASSERT(stage < RenderState::kNumTextureStages);
    Texture*& bound = mRS.textures[stage];
    if (bound == texture)
        return false;
    TOLMAR_SOFT_ASSERT((!texture || !texture->isRT() || texture->isRTFilled()) &&
                       "you are trying to use RT too early! At first render to it something!");
    if (texture)
        texture->bind(stage);
    else
        bound->unbind(stage);
    bound = texture;
    mRS.filterMin = mRS.filterMag = RenderState::kUnknownFilter;
    mRS.wrapS = mRS.wrapT = RenderState::kUnknownWrap;
    return true;
}

bool Render::bindShader(Shader* shader, const void* key) {
    if (shader == mRS.shader && key == mRS.shaderKey)
        return false;
    if (shader)
        shader->bind(key);
    else if (mRS.shader)
        mRS.shader->unbind();
    mRS.shader = shader;
    mRS.shaderKey = key;
    return true;
}

bool Render::bindMesh(Mesh* mesh) {
    if (mesh == mRS.mesh)
        return false;
    if (mesh) {
        mesh->bind();
        mRS.spriteVertexBufferBound = false;
    } else {
        mRS.mesh->unbind();
    }
    mRS.mesh = mesh;
    return true;
}

void Render::applyTextureFilter(int min, int mag) {
    if (min < 0 || min > 1 || mag < 0 || mag > 1 || (min == mRS.filterMin && mag == mRS.filterMag))
        return;
    setTextureFilter(min, mag);
    mRS.filterMin = min;
    mRS.filterMag = mag;
}

void Render::applyTextureWrap(int s, int t) {
    if (s < 0 || s > 2 || t < 0 || t > 2 || (s == mRS.wrapS && t == mRS.wrapT))
        return;
    setTextureWrap(s, t);
    mRS.wrapS = s;
    mRS.wrapT = t;
}

void Render::applyBlendMode(int mode) {
    if (mode < 0 || mode >= BM_NUM_MODES || mode == mRS.blendMode)
        return;
    setBlendMode(mode);
    mRS.blendMode = mode;
}

void Render::applyDepthTest(bool enable, bool force) {
    if (enable == mRS.depthTest && !force)
        return;
    setDepthTest(enable, force);
    mRS.depthTest = enable;
}

void Render::applyDepthWrite(bool enable) {
    if (enable == mRS.depthWrite)
        return;
    setDepthWrite(enable);
    mRS.depthWrite = enable;
}

void Render::applyCulling(bool enable) {
    setCulling(enable);
}

bool Render::addEntity(unsigned list, Entity* entity) {
    if (!TOLMAR_SOFT_ASSERT(list < 2 && entity && mEntities[list].canAdd()))
        return false;
    mEntities[list].add(entity);
    return true;
}

void Render::_unbindTextureStage0() {
    if (mRS.textures[0])
        mRS.textures[0]->unbind(0);
    mRS.textures[0] = nullptr;
    mRS.filterMin = mRS.filterMag = RenderState::kUnknownFilter;
    mRS.wrapS = mRS.wrapT = RenderState::kUnknownWrap;
}

void Render::_switchRenderTarget(Texture* target, bool clear, const unsigned char* colour) {
    if (target)
        target->setRTFilled();
    setRenderTarget(target, clear, colour);
    _resetBoundState();
}

void Render::_resetBoundState() {
    _unbindTextureStage0();
    if (mRS.shader)
        mRS.shader->unbind();
    mRS.shader = nullptr;
    mRS.shaderKey = nullptr;
    if (mRS.mesh)
        mRS.mesh->unbind();
    mRS.mesh = nullptr;
    if (mRS.spriteVertexBufferBound) {
        unbindSpriteVertexBuffer();
        mRS.spriteVertexBufferBound = false;
    }
    mRS.blendMode = RenderState::kUnknownBlend;
}

void Render::_drawUserVertices(SpriteShaderInfo* shaderInfo, const glm::mat4& projection,
                               const void* vertices, unsigned count, int primitive) {
    if (mRS.spriteVertexBufferBound) {
        unbindSpriteVertexBuffer();
        mRS.spriteVertexBufferBound = false;
    }
    if (!TOLMAR_SOFT_ASSERT(shaderInfo))
        return;
    shaderInfo->apply(nullptr, projection, vertices);
    mesh::drawVertices(vertices, count, primitive);
}

void Render::_drawSpriteVertices(SpriteShaderInfo* shaderInfo, const glm::mat4& projection, unsigned first,
                                 unsigned count) {
    if (!mRS.spriteVertexBufferBound) {
        bindSpriteVertexBuffer();
        mRS.spriteVertexBufferBound = true;
    }
    mRS.mesh = nullptr;
    if (!TOLMAR_SOFT_ASSERT(shaderInfo))
        return;
    shaderInfo->apply(nullptr, projection, nullptr);
    mesh::drawRange(first, count, 0);
}

// ---- Stencil stack

void Render::_pushStencil() {
    auto& stack = mRS.stencilStateStack;
    if (stack.empty()) {
        setStencilEnabled(true);
        stack.add(StencilState{SF_ALWAYS, SO_KEEP, 1});
    } else {
        stack.add(stack.back());
    }
}

void Render::_setStencil(int function, int operation, unsigned reference) {
    auto& stack = mRS.stencilStateStack;
    if (!TOLMAR_SOFT_ASSERT(!mRS.stencilStateStack.empty()))
        return;
    StencilState& top = stack.back();
    top.function = function;
    top.operation = operation;
    top.reference = uint8_t(reference == 255 ? stack.size() : reference);
    setStencilFunc(function, top.reference, operation);
}

void Render::_popStencil() {
    auto& stack = mRS.stencilStateStack;
    if (!TOLMAR_SOFT_ASSERT(!mRS.stencilStateStack.empty()))
        return;
    stack.popBack();
    if (!stack.empty())
        setStencilFunc(stack.back().function, stack.back().reference, stack.back().operation);
    else
        setStencilEnabled(false);
}

// ---- Module

namespace render {

bool init(int backendType) {
    if (gRender) {
        LOG_ERROR("Fail to initialize Render instance, because there it's already exist!");
        return false;
    }
    if (backendType != kRenderBackendMetal)
        return false;
    gRender = new RenderMT();
    mesh::init();
    Texture::init();
    shader::init();
    SSISpriteDefault::init();
    SSISpriteColorMatrix::init();
    SSISpriteMesh::init();
    SSISpriteBatching::init();
    SSISpriteStencil::init();
    Sprite::init();
    AnimSprite::init();
    MeshSprite::init();
    entity::init();
    Material::init();
    TextureLoader::init();
    return gRender->init();
}

void shutdown() {
    if (!gRender)
        return;
    gRender->destroy();
    Sprite::shutdown();
    AnimSprite::shutdown();
    MeshSprite::shutdown();
    SSISpriteStencil::shutdown();
    SSISpriteDefault::shutdown();
    SSISpriteColorMatrix::shutdown();
    SSISpriteMesh::shutdown();
    SSISpriteBatching::shutdown();
    entity::shutdown();
    TextureLoader::shutdown();
    Material::shutdown();
    mesh::shutdown();
    Texture::shutdown();
    shader::shutdown();
    delete gRender;
    gRender = nullptr;
}

Render* get() {
    return gRender;
}

namespace testing {
void setInstance(Render* render) {
    gRender = render;
}
} // namespace testing

} // namespace render
