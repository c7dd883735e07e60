// Image files turned into texels of the texture formats: the loader base with
// its pool of released loaders, the choice of reader by file extension, the
// search for a file named without extension and the limits of every read. Any
// thread may load (the pool, the default extension and the limits sit behind
// the loaders' lock); one loader is used by one thread at a time. Every loader
// returned carries one reference for the caller, who releases it.
#pragma once

#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>

class TextureLoader : public RefCount {
public:
    enum Type : int {
        ltPNG = 0,
        ltPVR = 1,
        ltATC = 2,
        ltASTC = 3,
        ltJPG = 4,
        ltWEBP = 5,
        ltDDS = 6,
        ltUnknown = 7,
        numTypes = 8,
    };

    enum Status : int {
        lsOK = 0,
        lsFileNotFound = 1,
        lsOpenError = 2,
        lsInvalidFormat = 3,
        lsInvalidData = 4,
        lsNotEnoughMemory = 5,
        lsNotPowerOfTwo = 6,
        lsNotSquare = 7,
        lsUnsupported = 8,
        lsUnknown = 9,
    };

    // The largest side the device back end takes.
    static constexpr unsigned kMaxSide = 8192;

    // What one file may make a reader spend, whatever its header claims.
    struct Limits {
        // Images with a larger side or more pixels are refused before
        // anything is allocated for them. The pixels bound the texels to
        // 64 MB and the time of one decode well under a second.
        unsigned maxWidth = kMaxSide;
        unsigned maxHeight = kMaxSide;
        uint64_t maxPixels = 4096 * 4096;
        // The largest block libpng may take for one ancillary chunk, inflated
        // texts and colour profiles included; 0 lifts the cap, as in libpng.
        unsigned maxPngChunkBytes = 8u << 20;
        // The most ancillary chunks (texts, suggested palettes, unknown ones)
        // libpng keeps from one file; 0 lifts the cap, as in libpng.
        unsigned maxPngCachedChunks = 1000;

        // Whether an image of these sides has texels and stays within the caps.
        bool allowsSides(unsigned width, unsigned height) const {
            return width && height && width <= maxWidth && height <= maxHeight &&
                   uint64_t(width) * height <= maxPixels;
        }
    };
    // The maximum number of released loaders kept for reuse.
    static constexpr unsigned kPoolSize = 8;

    static void init();
    static void shutdown();

    // Reads one file; null only when no loader exists for its extension.
    static TextureLoader* load(const char* path, int storage);
    // Finds the file of `name` in `folder`: a name without extension gets the
    // default one, then ".4444", ".webp" and ".png" while none is found.
    static TextureLoader* load(const char* name, const char* folder, int storage);

    // ".png" 0, ".pvrtc" and ".4444" 1, ".webp" 5, anything else 7.
    static int getTypeByExtension(const char* extension);
    static const char* getStatusText(int status);
    static void setDefaultExtension(const char* extension);
    static String getDefaultExtension();
    // The limits of every later read; shutdown restores the defaults.
    static void setLimits(const Limits& limits);
    static Limits getLimits();
    static bool isUsing2x() { return false; }

    virtual int getType() const = 0;
    virtual bool isCacheable() const { return false; }

    int getFormat() const { return mFormat; }
    unsigned getWidth() const { return mWidth; }
    unsigned getHeight() const { return mHeight; }
    const uint8_t* getTexels() const { return mTexels; }
    unsigned getTexelsSize() const { return mTexelsSize; }
    int getStatus() const { return mStatus; }
    int getStorage() const { return mStorage; }
    const String& getPath() const { return mPath; }

    ~TextureLoader() override;

protected:
    TextureLoader() = default;

    // Takes over `data`, a tolmar_malloc block of `size` file bytes.
    virtual void decode(void* data, unsigned size);

    // The decoded image: texels inside `buffer`, which the loader now owns.
    void setImage(int format, unsigned width, unsigned height, void* buffer, const uint8_t* texels,
                  unsigned texelsSize);

    int mStatus = lsOK;
    int mFormat = TF_NONE;
    unsigned mWidth = 0;
    unsigned mHeight = 0;

private:
    friend TextureLoader* createLoader(int type);

    // The last reference: reset, then kept in the pool or deleted.
    void destroy() override;
    void reset();
    void readFile(const char* path, int storage);

    const uint8_t* mTexels = nullptr;
    unsigned mTexelsSize = 0;
    int mOwnership = 2; // 0: the loader frees mData; 2: no buffer
    void* mData = nullptr;
    int mStorage = 5;
    String mPath;
};

// A loader of `type` with one reference, from the pool when one is there. A
// type above 7 stops the program; type 7 logs and gives null.
TextureLoader* createLoader(int type);
