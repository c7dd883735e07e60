// Sound loaders: read a sound file (WAV PCM or IMA ADPCM) whole into memory or
// prepare it for streaming in four rotating buffers. Main thread only. A
// loader is reference counted: load gives the caller one reference; the last
// release resets it and keeps it for reuse (at most 8 are kept).
#pragma once

#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <cstdint>

class SoundLoader : public RefCount {
public:
    enum Kind { kWAV = 0, kPCM = 1, kNumKinds = 3 };
    enum Error {
        kOK = 0,
        kFileNotFound,
        kOpenError,
        kInvalidFormat,
        kInvalidData,
        kNoMemory,
        kReadError,
        kUnknown
    };
    // Sample format codes a parsed header sets.
    enum Format { kMono8 = 0, kStereo8 = 1, kMono16 = 2, kStereo16 = 3, kOtherWidth = 4 };

    // What a whole (not streamed) load may hold, far above any sound effect:
    // a larger file is refused before it is read, and IMA ADPCM data that
    // would decode past the cap before anything is decoded (kNoMemory).
    struct Limits {
        unsigned maxWholeFileSize = 32u * 1024u * 1024u;
        unsigned maxDecodedSize = 64u * 1024u * 1024u;
    };
    static const Limits& limits();
    static void setLimits(const Limits& limits);

    // Null when no loader exists for the file's kind; otherwise the caller
    // checks getErrorCode and releases the loader.
    static SoundLoader* load(const char* name, const char* folder, int storage, bool stream);
    static SoundLoader* createLoader(int kind);
    static const char* getErrorText(int code);
    // Deletes every kept loader.
    static void clearCache();
    static unsigned getNumCached();

    virtual bool rewind();
    virtual int getChunkSize() const { return 32768; }
    virtual int getType() const { return 2; }
    virtual bool parseHeader(const uint8_t* bytes, unsigned size);
    // Bytes produced, -1 when this kind cannot decode.
    virtual int decode(const uint8_t* src, unsigned srcSize, uint8_t* dst, unsigned dstSize,
                       unsigned* consumed);
    // Decoded bytes `sourceSize` bytes of sample data give; 0 when used as they are.
    virtual unsigned getDecodedSize(unsigned sourceSize) const;

    int getErrorCode() const { return mError; }
    bool isHeaderValid() const { return mHeaderValid; }
    int getChannels() const { return mChannels; }
    int getBitsPerSample() const { return mBitsPerSample; }
    int getSampleRate() const { return mSampleRate; }
    int getFormat() const { return mFormat; }
    uint64_t getDataOffset() const { return mDataOffset; }
    uint64_t getDataSize() const { return mDataSize; }
    // The sample data ready for a buffer (decoded for compressed files).
    const uint8_t* getData() const { return mCurrentData; }
    unsigned getCurrentSize() const { return mCurrentSize; }
    bool isStreaming() const { return mStreaming; }
    unsigned getNumFreeBuffers() const { return mFreeBuffers.size(); }
    unsigned getNumFilledBuffers() const { return mFilledBuffers.size(); }
    unsigned getBufferSize() const { return mBufferSize; }

protected:
    struct Filled {
        uint8_t* data;
        unsigned size;
    };

    SoundLoader() = default;
    ~SoundLoader() override;
    // The last reference went: reset and keep for reuse.
    void destroy() override;
    // Drops the data, buffers and stream; a subclass drops its own state too.
    virtual void reset();

    // The whole file's bytes (the loader takes them on success).
    bool takeData(uint8_t* bytes, unsigned size);
    bool startStream(int handle, uint64_t fileSize);

    bool mHeaderValid = false;
    int mChannels = 0;
    int mBitsPerSample = 0;
    int mSampleRate = 0;
    int mFormat = 0;
    uint64_t mDataOffset = 0;
    uint64_t mDataSize = 0;
    SimpleArray<uint8_t*, 4> mFreeBuffers;
    SimpleArray<Filled, 4> mFilledBuffers;
    unsigned mBufferSize = 0;
    bool mOwnsBuffers = false;
    const uint8_t* mCurrentData = nullptr;
    unsigned mCurrentSize = 0;
    bool mStreaming = false;
    int mStream = 0;
    uint8_t* mReadBuffer = nullptr;
    unsigned mReadBufferSize = 0;
    // The whole file's size, which a streamed header sees only the start of.
    uint64_t mFileSize = 0;
    int mError = kOK;
};

// Raw sample data taken as it is.
class PCMSoundLoader : public SoundLoader {
public:
    int getChunkSize() const override { return 65536; }
    int getType() const override { return kPCM; }
    bool parseHeader(const uint8_t*, unsigned) override { return mHeaderValid; }
    int decode(const uint8_t* src, unsigned srcSize, uint8_t* dst, unsigned dstSize,
               unsigned* consumed) override;
    unsigned getDecodedSize(unsigned) const override { return 0; }
};
