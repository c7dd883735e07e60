// Textures on the graphics device: the pixel-format table, the registry of all
// textures by name, textures made from texels or one fill colour, render
// targets with their size policy, and the counters the sprite batcher keeps.
// Any thread may make and release textures (the registry has a recursive
// lock); binding and the batcher counters are the drawing thread's. Every
// create operation hands the caller the first reference.
#pragma once

#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/vec2.hpp>

#include <cstdint>

enum TextureFormat : int {
    TF_RGBA8888 = 0,
    TF_RGBA4444 = 1,
    TF_RGB888 = 2,
    TF_RGB565 = 3,
    TF_PVRTC2_RGBA = 4,
    TF_PVRTC4_RGBA = 5,
    TF_ETC1 = 6,
    TF_ETC2_RGBA = 7,
    // 8 to 14: compressed formats that no loader delivers.
    TF_NUM_FORMATS = 15,
    TF_NONE = 15,
};

enum TextureError : int {
    TE_OK = 0,
    TE_INVALID_PARAM = 1,
    TE_INVALID_FORMAT = 2,
    TE_NOT_POWER_OF_TWO = 3,
    TE_NOT_ENOUGH_MEMORY = 4,
    TE_API_ERROR = 5,
    TE_INVALID_STATE = 6,
    TE_UNKNOWN = 7,
};

enum RTSizePolicy : int {
    RTSP_FIXED = 0,
    RTSP_SCREEN_RELATIVE = 1,
    RTSP_NONE = 2,
};

// An unknown format is a hard check.
bool formatIsCompressed(int format);
unsigned formatGetBitsPerPixel(int format);

// The side rounded up to a power of two (0 stays 0).
unsigned roundUpToPowerOfTwo(unsigned side);

class TextureLoader;

class Texture : public RefCount {
public:
    static void init();
    static void shutdown();

    // The registered texture of that exact name, or null; no reference added.
    static Texture* find(const char* name);
    // From a decoded image; a null loader or one with a non-zero status gives
    // error 1 and nothing on the device.
    static Texture* create(TextureLoader* loader, const char* name);
    // Filled with one colour (its bytes from the least significant: b0..b3).
    static Texture* create(int format, unsigned width, unsigned height, uint32_t colour, const char* name);
    // From raw texels of exactly width × height × bits per pixel / 8 bytes.
    static Texture* create(int format, unsigned width, unsigned height, const void* texels, unsigned size,
                           const char* name);
    // A render target without storage until its first updateRTSize.
    static Texture* createRT(const char* name);

    static const char* getErrorText(int code);
    // Bytes of every registered texture.
    static unsigned getUsedMemory();
    // The back end's largest side, at most 4096; 4096 without a back end.
    static int getMaxTextureSize();

    // Batcher counters (drawing thread).
    static void resetUseCounts();
    static unsigned getGlobalUseCount();
    void countUse();
    unsigned getUseCount() const { return mUseCount; }
    void setBatchIndex(int index) { mBatchIndex = index; }
    int getBatchIndex() const { return mBatchIndex; }

    // Render targets. Policy 0 takes a fixed size a × b, policy 1 a and b
    // percent of the screen (each at most 100); false for anything else.
    bool setRTSizePolicy(int policy, int a, int b);
    // Applies the policy for the given screen size and reallocates the device
    // texture when its power-of-two size changes.
    bool updateRTSize(int screenWidth, int screenHeight);
    // The used part of the device texture: requested size / device size.
    glm::vec2 getRTUsedFraction() const;
    void setRTFilled();
    void resetRTFilled();
    bool isRT() const { return mIsRT; }
    bool isRTFilled() const { return mRTFilled; }
    int getRTWidth() const { return mRTWidth; }
    int getRTHeight() const { return mRTHeight; }
    int getRTSizePolicy() const { return mRTSizePolicy; }

    const String& getName() const { return mName; }
    int getFormat() const { return mFormat; }
    unsigned getWidth() const { return mWidth; }
    unsigned getHeight() const { return mHeight; }
    int getError() const { return mError; }

    // Device side (the back end).
    virtual void bind(unsigned stage) = 0;
    virtual void unbind(unsigned stage) = 0;
    virtual bool update(unsigned x, unsigned y, unsigned width, unsigned height, const void* texels) = 0;
    virtual void createImpl(int format, unsigned width, unsigned height, const void* texels,
                            unsigned size) = 0;
    virtual void resize(unsigned width, unsigned height) = 0;

    ~Texture() override = default;

protected:
    explicit Texture(const char* name) : mName(name) {}
    // The last reference leaves the registry and the back end destroys it.
    void destroy() override;

    String mName;
    int mFormat = TF_NONE;
    unsigned mWidth = 0;
    unsigned mHeight = 0;
    bool mIsRT = false;
    int mRTSizePolicy = RTSP_NONE;
    int mRTRelativeWidth = 0;
    int mRTRelativeHeight = 0;
    int mRTWidth = 0;
    int mRTHeight = 0;
    bool mRTFilled = false;
    int mError = TE_OK;
    unsigned mUseCount = 0;
    int mBatchIndex = -1;
};
