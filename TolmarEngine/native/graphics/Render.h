// The renderer: one object, made at engine start, through which everything on
// screen is drawn. It owns the frame (begin, draw, end), the screen size and
// its coefficient, the render targets, the cameras, the per-frame render state
// with its state caches and the stencil stack; every device operation goes
// through the virtual operations a back end implements (RenderMT).
// Main thread only; the render lock (recursive) guards the frame and the screen
// size, and FrameBegin, FrameEnd and ScreenSizeChanged are sent while it is held. The renderer owns
// what its getters return.
#pragma once

#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/render/Camera.h"
#include "TolmarEngine/native/graphics/render/FrameStats.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

class Texture;
class Material;
class Sprite;
struct RenderCommand;
struct DrawSpriteCommand;
struct RenderPass;
class Shader;
class Mesh;
class SpriteShaderInfo;
class RenderCommandBuffer;
class RenderCommandBatcher;
struct Entity;

constexpr int kRenderBackendMetal = 1;

// The unit of the sprite vertex buffer and of immediate sprite draws.
struct SpriteVertex {
    glm::vec2 position;
    glm::vec2 texCoord;
    glm::vec4 colour;
};
static_assert(sizeof(SpriteVertex) == 32, "the sprite shaders read 32-byte vertices");

enum BlendMode : int {
    BM_ALPHA = 0,
    BM_ADDITIVE = 1,
    BM_MULTIPLY = 2,
    BM_SCREEN = 3,
    BM_MULTIPLY_ADD = 4,
    BM_MULTIPLY_SRC_ALPHA = 5,
    BM_REPLACE = 6,
    BM_ALPHA_ONLY = 7,
    BM_ALPHA_MULTIPLY = 8,
    BM_INVERSE_DEST_ALPHA = 9,
    BM_DEST_ALPHA = 10,
    BM_DEST_ALPHA_ADDITIVE = 11,
    BM_NUM_MODES = 12,
};

enum StencilFunction : int { SF_ALWAYS = 0, SF_EQUAL = 1 };
enum StencilOperation : int { SO_KEEP = 0, SO_INCREMENT = 1, SO_DECREMENT = 2 };

// One nesting level of the stencil. The stencil is on exactly while the stack
// is not empty.
struct StencilState {
    int function = SF_ALWAYS;
    int operation = SO_KEEP;
    uint8_t reference = 0;
};

// The per-frame render state, reset at the start and the end of every frame.
struct RenderState {
    static constexpr unsigned kNumTextureStages = 8;
    static constexpr unsigned kMaxStencilLevels = 256;
    // Cache values no request uses, so the next request is always passed on.
    static constexpr int kUnknownFilter = 2;
    static constexpr int kUnknownWrap = 3;
    static constexpr int kUnknownBlend = BM_NUM_MODES;

    glm::vec2 cameraCentre{0.0f};
    glm::vec2 visibleMin{0.0f};
    glm::vec2 visibleMax{0.0f};
    glm::vec2 screenOrigin{0.0f};
    float layerScaleProduct = 1.0f;
    Texture* textures[kNumTextureStages] = {};
    Mesh* mesh = nullptr;
    Shader* shader = nullptr;
    const void* shaderKey = nullptr;
    bool spriteVertexBufferBound = false;
    int filterMin = kUnknownFilter;
    int filterMag = kUnknownFilter;
    int wrapS = kUnknownWrap;
    int wrapT = kUnknownWrap;
    int blendMode = kUnknownBlend;
    bool depthTest = true;
    bool depthWrite = true;
    SimpleArray<StencilState, kMaxStencilLevels> stencilStateStack;
    Texture* currentTarget = nullptr;

    // The sprite walk's lists: pending ranges are indices into the renderer's
    // records by min layer, consumed from the front as the layer grows; active
    // ones are kept by max layer.
    struct ActiveClip {
        int index;
        float rect[4]; // in world units
    };
    std::vector<int> pendingClipRects;
    std::vector<ActiveClip> activeClipRects;
    std::vector<int> pendingLayerScales;
    std::vector<int> activeLayerScales;
    std::vector<int> pendingTargetRanges;
    int currentHiddenRange = -1;
    int currentTargetRange = -1;
};

// A sprite's place on screen for one frame, as the walk computes it.
struct SpriteQuad {
    // Top left, top right, bottom left, bottom right, in world units.
    SpriteVertex vertices[4];
    glm::vec2 boundsMin{0.0f};
    glm::vec2 boundsMax{0.0f};
    Texture* texture = nullptr;
};

class Render {
public:
    static constexpr unsigned kMaxEntities = 256;

    // ---- Back-end operations
    virtual int backendType() const = 0;
    virtual const char* backendName() const = 0;
    // A back end runs the base first in these four.
    virtual void beginFrame();
    virtual void endFrame();
    virtual void setScreenSize(int width, int height);
    virtual ~Render();
    virtual bool init();
    virtual void destroy();
    // min, mag: 0 linear, 1 nearest.
    virtual void setTextureFilter(int min, int mag) = 0;
    // 0 clamp to edge, 1 repeat, 2 mirrored repeat.
    virtual void setTextureWrap(int s, int t) = 0;
    virtual void setBlendMode(int mode) = 0;
    virtual void setDepthTest(bool enable, bool force) = 0;
    virtual void setDepthWrite(bool enable) = 0;
    virtual void setCulling(bool enable) = 0;
    virtual void setColorWriteMask(bool red, bool green, bool blue, bool alpha) = 0;
    virtual void setStencilEnabled(bool enable) = 0;
    virtual void setStencilFunc(int function, unsigned char reference, int operation) = 0;
    // Null target: the screen. With clear and a colour (RGBA bytes), the target
    // is cleared to it; with clear alone, to the pass's clear colour.
    virtual void setRenderTarget(Texture* target, bool clear, const unsigned char* colour) = 0;
    virtual void uploadSpriteVertices(const void* bytes, unsigned byteCount) = 0;
    virtual void bindSpriteVertexBuffer() = 0;
    virtual void unbindSpriteVertexBuffer() = 0;
    virtual int checkErrors(const char* sourceFile, int line) = 0;

    // ---- Screen
    // Logical size: hardware pixels × the screen-size coefficient.
    glm::vec2 getScreenSize() const;
    glm::ivec2 getHardwareScreenSize() const;
    float getScreenSizeCoef() const;
    void setScreenSizeCoef(float coef);
    void setScreenShaking(bool shaking) { mScreenShaking = shaking; }
    bool isScreenShaking() const { return mScreenShaking; }
    Camera2D& getCamera2D();
    Camera3D& getCamera3D();
    FrameStats& getFrameStats() { return mFrameStats; }
    const RenderState& getRenderState() const { return mRS; }
    const uint8_t* getClearColour() const { return mClearColour; }

    // ---- Frame
    void draw();

    // ---- Binding, through the caches; each returns whether anything changed.
    bool bindTexture(Texture* texture, unsigned stage);
    bool bindShader(Shader* shader, const void* key);
    bool bindMesh(Mesh* mesh);
    // Requests equal to the cache, or out of range, are dropped.
    void applyTextureFilter(int min, int mag);
    void applyTextureWrap(int s, int t);
    void applyBlendMode(int mode);
    void applyDepthTest(bool enable, bool force);
    void applyDepthWrite(bool enable);
    void applyCulling(bool enable);

    // ---- Render targets
    Texture* getMainRT() const { return mMainRT; }
    Texture* getOffscreenRT1() const { return mOffscreenRT1; }
    Texture* getOffscreenRT2() const { return mOffscreenRT2; }
    SpriteShaderInfo* getDefaultSSI() const { return mSSIDefault; }
    SpriteShaderInfo* getStencilSSI() const { return mSSIStencil; }
    RenderCommandBuffer* getCommandBuffer() const { return mCommandBuffer; }
    RenderCommandBatcher* getCommandBatcher() const { return mCommandBatcher; }

    // ---- Layer ranges. Ranges take min ≤ max; a refused add gives -1 and uses
    // no id; removing an unknown id does nothing.
    // `rect` is x, y, width, height; in screen space its position is relative to
    // the screen's top-left corner.
    int addClipRect(int minLayer, int maxLayer, const float rect[4], bool screenSpace);
    void removeClipRect(int id);
    // A rectangle (x, y, width, height) every sprite on the layers is cut to,
    // whatever element drew it.
    struct ClipRect {
        int id;
        int minLayer;
        int maxLayer;
        float rect[4];
        bool screenSpace;
    };
    // Main thread: the clips the next frame applies.
    const std::vector<ClipRect>& getClipRects() const { return mClipRects; }
    // A factor of 0 is refused (reported): the walk divides by the factors.
    int addLayerScale(int minLayer, int maxLayer, float factor);
    void removeLayerScale(int id);
    // False when no scale has the id or the factor is refused.
    bool setLayerScale(int id, float factor);
    // 0 when no scale has the id.
    float getLayerScale(int id);
    // The product of the factors of every scale holding the layer; 1 when none.
    float getLayerScaleProduct(int layer) const;
    int addHiddenLayers(int minLayer, int maxLayer);
    void removeHiddenLayers(int id);
    // False when no range has the id or the bounds are refused.
    bool setHiddenLayers(int id, int minLayer, int maxLayer);
    // Sprites on the layers draw into the material's texture, which must be a
    // render target; the renderer holds a reference to the material.
    int addRenderTarget(int minLayer, int maxLayer, Material* target);
    void removeRenderTarget(int id);

    struct LayerRange {
        int id;
        int minLayer;
        int maxLayer;
    };
    // The hidden ranges merged into disjoint ascending ranges, each with the id
    // of its first range; rebuilt by the next frame after any change.
    const std::vector<LayerRange>& getMergedHiddenLayers() const { return mMergedHiddenLayers; }
    void _mergeHiddenLayers();

    // ---- The sprite walk: records a command for every visible sprite of the
    // layers, in the global sprite list's order.
    void _collectSprites(int minLayer, int maxLayer);
    // False when the sprite lies outside the visible rectangle. `ownScale`
    // takes the layer scale of the sprite's own layer instead of the walk's.
    bool _computeSpriteQuad(SpriteQuad& out, Sprite* sprite, bool ownScale);
    void _updateTargetRanges(int layer);
    void _updateLayerScales(int layer);
    void _updateClipRects(int layer);
    bool _isInsideClipRects(const glm::vec2& boundsMin, const glm::vec2& boundsMax) const;

    // ---- Execution of the recorded commands.
    void _executeCommands();
    void _uploadVertices();
    void drawBatchWithPasses(RenderCommand* command, const glm::mat4& projection);
    void drawBatchWithMask(RenderCommand* command, const glm::mat4& projection);
    // `colour` (RGBA bytes) clears the destination first; null keeps it.
    void _drawToRenderTarget(Texture* destination, RenderCommand* command, Texture* source,
                             const RenderPass* pass, const unsigned char* colour);
    // Whether the sprite's passes work at the size of its own target (see
    // capturesAtOwnSize): the offscreen targets then hold the picture in
    // their top-left corner at that size.
    bool _passesAtOwnSize(const DrawSpriteCommand& ds) const;
    void drawEntitiy(Entity* entity, const glm::mat4& projection, const glm::mat4& view);

    // ---- 3D entities left to the renderer; released at destroy.
    bool addEntity(unsigned list, Entity* entity);

    // ---- Steps of the frame, used by the command execution.
    void updateMainRTSize();
    void _prepareRenderTargets();
    void _presentMainRT();
    void _switchRenderTarget(Texture* target, bool clear, const unsigned char* colour);
    // Forgets every binding and the sampler and blend caches (a new encoder).
    void _resetBoundState();
    void _drawUserVertices(SpriteShaderInfo* shaderInfo, const glm::mat4& projection, const void* vertices,
                           unsigned count, int primitive);
    void _drawSpriteVertices(SpriteShaderInfo* shaderInfo, const glm::mat4& projection, unsigned first,
                             unsigned count);
    void _pushStencil();
    // A reference of 255 stands for the depth of the stack.
    void _setStencil(int function, int operation, unsigned reference);
    void _popStencil();

protected:
    Render() = default;
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;

    void _resetRenderState();
    // The walk's pending range lists, each by min layer, and the first merged
    // hidden range.
    void _preparePendingRanges();
    // The texture a pass reads or writes; `own` is the sprite's. Null for an
    // unknown target.
    Texture* _passTarget(int target, Texture* own) const;
    // The command buffer and the batcher, private to the render folder.
    void _createCommandRecording();
    void _destroyCommandRecording();
    void _unbindTextureStage0();

    CriticalSection mLock = nullptr;
    int mScreenWidth = 0;
    int mScreenHeight = 0;
    float mScreenSizeCoef = 1.0f;
    float mQualityScale = 1.0f;
    Texture* mMainRT = nullptr;
    Texture* mOffscreenRT1 = nullptr;
    Texture* mOffscreenRT2 = nullptr;
    uint8_t mClearColour[4] = {0, 0, 0, 255};
    Camera3D mCamera3D;
    Camera2D mCamera2D;
    bool mScreenShaking = false;
    SimpleArray<Entity*, kMaxEntities> mEntities[2];
    FrameStats mFrameStats;
    RenderState mRS;
    struct LayerScale {
        int id;
        int minLayer;
        int maxLayer;
        float factor;
    };
    struct TargetRange {
        int id;
        int minLayer;
        int maxLayer;
        Material* target;
    };
    std::vector<ClipRect> mClipRects;
    std::vector<LayerScale> mLayerScales;
    std::vector<LayerRange> mHiddenLayers;
    std::vector<LayerRange> mMergedHiddenLayers;
    std::vector<TargetRange> mTargetRanges;
    RenderCommandBuffer* mCommandBuffer = nullptr;
    RenderCommandBatcher* mCommandBatcher = nullptr;
    SpriteShaderInfo* mSSIStencil = nullptr;
    SpriteShaderInfo* mSSIDefault = nullptr;
};

namespace render {

// Makes and starts the renderer of the given back end (1, Metal, is the only
// one); false when one exists already or the type is unknown.
bool init(int backendType);
void shutdown();
// Null before init and after shutdown.
Render* get();

namespace testing {
// Puts `render` in the renderer's place, started by nobody (null empties the
// place); for tests of code that asks the renderer its back end and state.
void setInstance(Render* render);
} // namespace testing

} // namespace render
