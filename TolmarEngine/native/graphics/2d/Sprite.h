// The engine's 2D drawable: a textured, coloured quad on a numbered layer, in
// one global list kept in layer order, with its mask, render passes and
// static-batching record. Main thread only. Sprite::create hands the caller
// the sprite, which it ends with destroy; a sprite holds a reference to its
// material and shader info and owns its passes.
#pragma once

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/tools/flag_set.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

class Material;
class SpriteShaderInfo;
struct Entity;

namespace static_batching {
struct SpriteInfo;
void shutdown();
} // namespace static_batching

enum SpriteFlag : unsigned {
    SPRITE_FLAG_HIDDEN = 1,
    SPRITE_FLAG_NEAREST = 2,
    SPRITE_FLAG_CAMERA = 4,
    SPRITE_FLAG_ANIM_LOOP = 8,
    SPRITE_FLAG_ANIM_STOP_AT_END = 16,
    SPRITE_FLAG_ANIM_KEEP_SIZE = 32,
    SPRITE_FLAG_FLIP_X = 64,
    SPRITE_FLAG_FLIP_Y = 128,
    SPRITE_FLAG_PIXEL_EXACT = 256,
    SPRITE_FLAG_IS_MASK = 512,
    SPRITE_FLAG_REPEAT_X = 1024,
    SPRITE_FLAG_REPEAT_Y = 2048,
    SPRITE_FLAG_MIRROR_X = 4096,
    SPRITE_FLAG_MIRROR_Y = 8192,
    SPRITE_FLAG_PASSES_ONCE = 16384,
    SPRITE_FLAG_PASSES_DONE = 32768,
};

// One render pass of a sprite, made by the caller with new and owned by the
// sprite once added.
struct RenderPass {
    enum Target : uint8_t { Main = 0, Own = 1, Offscreen1 = 2, Offscreen2 = 3, Num = 4 };

    uint8_t source = Main;
    uint8_t dest = Main;
    uint8_t clearMode = 0; // 0 transparent black, 1 clearColor, 2+ never
    uint8_t clearColor[4] = {0, 0, 0, 0};
    uint8_t filter = 0; // 0 linear, 1 nearest
    int blendMode = 0;
    SpriteShaderInfo* shaderInfo = nullptr;
    RenderPass* next = nullptr;
};

class Sprite : public FlagSet<unsigned int, unsigned int> {
public:
    static constexpr int kMaxBlendMode = 11;
    // Position, size, rotation, scale and colour changes below this leave a
    // static batch alone.
    static constexpr float kChangeTolerance = 0.001f;

    static void init();
    static void shutdown();

    static Sprite* create(Material* material, int layer);
    // Ignores null.
    static void destroy(Sprite* sprite);
    virtual void destroy();

    static Sprite* getRoot() { return msRoot; }
    static int getNumObtained() { return msNumObtained; }
    static void sortByLayers();

    void setLayer(int layer);
    void setMaterial(Material* material, bool keepCentre);
    void setBlendMode(int blendMode);
    void setShaderInfo(SpriteShaderInfo* shaderInfo);
    void setPosition(const glm::vec2& position);
    void setSize(const glm::vec2& size);
    void setRotation(float degrees);
    void setScale(const glm::vec2& scale);
    void setColor(uint32_t argb);
    // A negative alpha leaves the alpha as it is.
    void setColor(float r, float g, float b, float a);
    void setRed(float value);
    void setGreen(float value);
    void setBlue(float value);
    void setAlpha(float value);
    void setVisible(bool visible);
    void setFlags(unsigned flags);
    void addFlag(unsigned flags);
    void removeFlag(unsigned flags);
    void setFlag(unsigned flags, bool on);
    void setMask(std::shared_ptr<Sprite> mask);
    void addPass(RenderPass* pass);
    void clearPasses();
    virtual void setStaticBatching(bool on);
    bool isBatchable() const;
    virtual int getType() const { return 0; }

    // The four corners, with the colour, in the order (−x, −y), (+x, −y), (−x, +y), (+x, +y).
    void computeQuad(SpriteVertex out[4]) const;

    Material* getMaterial() const { return mMaterial; }
    int getLayer() const { return mLayer; }
    const glm::vec2& getPosition() const { return mPosition; }
    const glm::vec2& getSize() const { return mSize; }
    float getRotation() const { return mRotation; }
    const glm::vec2& getScale() const { return mScale; }
    const glm::vec4& getColor() const { return mColor; }
    SpriteShaderInfo* getShaderInfo() const { return mShaderInfo; }
    const std::shared_ptr<Sprite>& getMask() const { return mMask; }
    RenderPass* getPasses() const { return mPasses; }
    int getBlendMode() const { return mBlendMode; }
    static_batching::SpriteInfo* getStaticBatching() const { return mStaticBatching; }
    Entity* getEntities() const { return mEntities; }
    void setEntities(Entity* entities) { mEntities = entities; }
    bool isVisible() const { return !hasFlag(SPRITE_FLAG_HIDDEN); }
    Sprite* getNext() const { return mNext; }
    Sprite* getPrev() const { return mPrev; }

protected:
    Sprite(Material* material, int layer);
    explicit Sprite(int layer);
    virtual ~Sprite();

    // Tells static batching the sprite's batch must be rebuilt.
    void invalidateBatch();
    // Stores the value; invalidates when it moved by the tolerance or more
    // while visible.
    void setTracked(float& field, float value);
    void setTracked(glm::vec2& field, const glm::vec2& value);

    Entity* mEntities = nullptr;
    Material* mMaterial = nullptr;
    int mLayer;
    glm::vec2 mPosition{0.0f};
    glm::vec2 mSize{0.0f};
    float mRotation = 0.0f;
    glm::vec2 mScale{1.0f};
    glm::vec4 mColor{1.0f};
    SpriteShaderInfo* mShaderInfo = nullptr;
    std::shared_ptr<Sprite> mMask;
    static_batching::SpriteInfo* mStaticBatching = nullptr;
    RenderPass* mPasses = nullptr;
    int mBlendMode = 0;

private:
    // Static batching's shutdown frees the records and clears their pointers.
    friend void static_batching::shutdown();

    void link();
    void unlink();
    void insertAfter(Sprite* previous);

    Sprite* mPrev = nullptr;
    Sprite* mNext = nullptr;
    uint8_t mLayerChanged = 1;
    uint8_t mValid = 1;

    static Sprite* msRoot;
    static Sprite* msLast;
    static int msNumObtained;
};
