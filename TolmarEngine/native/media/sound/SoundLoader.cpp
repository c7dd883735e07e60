#include "TolmarEngine/native/media/sound/SoundLoader.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/media/sound/SoundLoaders/WAVSoundLoader.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstring>

namespace {

// Released loaders kept for reuse, oldest first.
SimpleArray<SoundLoader*, 8> gFreeLoaders;
SoundLoader::Limits gLimits;
const String gDefaultSoundExtension(".wav");

// The extension is the name's last "." after its first character.
bool soundNameHasExtension(const char* name) {
    const char* dot = std::strrchr(name, '.');
    return dot && dot != name;
}

bool pathEndsWith(const String& text, const String& suffix) {
    return text.length() >= suffix.length() &&
           std::memcmp(text.data() + text.length() - suffix.length(), suffix.data(), suffix.length()) == 0;
}

} // namespace

// ---- Making and keeping loaders

const SoundLoader::Limits& SoundLoader::limits() {
    return gLimits;
}

void SoundLoader::setLimits(const Limits& limits) {
    gLimits = limits;
}

const char* SoundLoader::getErrorText(int code) {
    static const char* const kTexts[] = {"OK",
                                         "File not found",
                                         "Error while opening file",
                                         "File has invalid format",
                                         "Invalid file data",
                                         "Not enough memory",
                                         "File read error",
                                         "Unknown"};
    return code >= 0 && code <= kUnknown ? kTexts[code] : "Unknown error code!";
}

SoundLoader* SoundLoader::createLoader(int kind) {
    TOLMAR_ASSERT_MSG(kind >= 0 && kind < kNumKinds, "type < numTypes");
    for (unsigned i = 0; i < gFreeLoaders.size(); ++i) {
        SoundLoader* cached = gFreeLoaders[i];
        if (cached->getType() != kind)
            continue;
        gFreeLoaders.removeAt(i, false);
        cached->addRef();
        return cached;
    }
    switch (kind) {
    case kPCM:
        return new PCMSoundLoader;
    case kWAV:
        return new WAVSoundLoader;
    default:
        LOG_ERROR("Couldn't create loader, unknown type ('%d')!\n", kind);
        return nullptr;
    }
}

void SoundLoader::clearCache() {
    for (SoundLoader* cached : gFreeLoaders)
        delete cached;
    gFreeLoaders.clear();
}

unsigned SoundLoader::getNumCached() {
    return gFreeLoaders.size();
}

SoundLoader* SoundLoader::load(const char* name, const char* folder, int storage, bool stream) {
    String path(folder ? folder : "");
    if (!path.empty() && path.last() != '/')
        path.append("/");
    path.append(name ? name : "");
    if (!name || !soundNameHasExtension(name))
        path.append(gDefaultSoundExtension.data());

    SoundLoader* loader = createLoader(pathEndsWith(path, gDefaultSoundExtension) ? kWAV : 2);
    if (!loader)
        return nullptr;
    const auto where = static_cast<file::StorageType>(storage);
    if (!file::exists(where, path.data())) {
        loader->mError = kFileNotFound;
        return loader;
    }
    const int64_t fileSize = file::getFileSize(where, path.data());
    if (stream && fileSize > loader->getChunkSize()) {
        int size = 0;
        if (const int handle = file::streamOpen(where, path.data(), &size)) {
            loader->startStream(handle, static_cast<uint64_t>(fileSize));
            return loader;
        }
    }
    if (fileSize > static_cast<int64_t>(gLimits.maxWholeFileSize)) {
        loader->mError = kNoMemory;
        return loader;
    }
    unsigned size = 0;
    auto* bytes = static_cast<uint8_t*>(file::loadFile(where, path.data(), &size));
    if (!bytes || size == 0) {
        tolmar_free(bytes);
        loader->mError = kOpenError;
        return loader;
    }
    loader->mFileSize = size;
    if (!loader->takeData(bytes, size))
        tolmar_free(bytes);
    return loader;
}

SoundLoader::~SoundLoader() {
    reset();
}

void SoundLoader::destroy() {
    reset();
    for (SoundLoader* cached : gFreeLoaders)
        if (!TOLMAR_SOFT_ASSERT(cached != this))
            return;
    if (!gFreeLoaders.canAdd()) {
        delete gFreeLoaders[0];
        gFreeLoaders.removeAt(0, true);
    }
    gFreeLoaders.add(this);
}

void SoundLoader::reset() {
    mError = kOK;
    mCurrentData = nullptr;
    mCurrentSize = 0;
    if (mOwnsBuffers) {
        for (const Filled& filled : mFilledBuffers)
            tolmar_free(filled.data);
        for (uint8_t* buffer : mFreeBuffers)
            tolmar_free(buffer);
    }
    mFilledBuffers.clear();
    mFreeBuffers.clear();
    mBufferSize = 0;
    mOwnsBuffers = false;
    if (mStream)
        file::streamClose(mStream);
    mStream = 0;
    mStreaming = false;
    tolmar_free(mReadBuffer);
    mReadBuffer = nullptr;
    mReadBufferSize = 0;
    mHeaderValid = false;
    mChannels = mBitsPerSample = mSampleRate = mFormat = 0;
    mDataOffset = mDataSize = mFileSize = 0;
}

// ---- Whole files and streams

bool SoundLoader::takeData(uint8_t* bytes, unsigned size) {
    if (!parseHeader(bytes, size) || !mHeaderValid) {
        if (mError == kOK)
            mError = kUnknown;
        return false;
    }
    const unsigned decodedSize = getDecodedSize(static_cast<unsigned>(mDataSize));
    if (decodedSize > gLimits.maxDecodedSize) {
        mError = kNoMemory;
        return false;
    }
    mFilledBuffers.add({bytes, size});
    mOwnsBuffers = true;
    if (decodedSize != 0) {
        auto* decoded = static_cast<uint8_t*>(tolmar_malloc(decodedSize));
        if (!decoded) {
            mError = kNoMemory;
            return true; // the loader owns the file bytes already
        }
        const int produced =
            decode(bytes + mDataOffset, static_cast<unsigned>(mDataSize), decoded, decodedSize, nullptr);
        mFilledBuffers[0] = {decoded, decodedSize};
        tolmar_free(bytes);
        mCurrentData = decoded;
        mCurrentSize = produced > 0 ? static_cast<unsigned>(produced) : 0;
    } else {
        mCurrentData = bytes + mDataOffset;
        mCurrentSize = static_cast<unsigned>(mDataSize);
    }
    if (!mCurrentData)
        mError = kUnknown;
    return true;
}

bool SoundLoader::startStream(int handle, uint64_t fileSize) {
    if (handle == 0) {
        mError = kUnknown;
        return false;
    }
    mStreaming = true;
    mStream = handle;
    mFileSize = fileSize;
    mReadBufferSize = static_cast<unsigned>(getChunkSize());
    mReadBuffer = static_cast<uint8_t*>(tolmar_malloc(mReadBufferSize));
    if (!mReadBuffer) {
        mError = kNoMemory;
        return false;
    }
    const int read = file::streamRead(mStream, mReadBuffer, static_cast<int>(mReadBufferSize));
    if (read < 1) {
        mError = kReadError;
        return false;
    }
    if (!parseHeader(mReadBuffer, static_cast<unsigned>(read)) && mError != kOK)
        return false;
    if (!mHeaderValid || !mFreeBuffers.empty() || !mFilledBuffers.empty()) {
        mError = kUnknown;
        return false;
    }
    const unsigned decoded = getDecodedSize(mReadBufferSize);
    mBufferSize = decoded != 0 ? decoded : mReadBufferSize;
    mOwnsBuffers = true;
    for (int i = 0; i < 4; ++i) {
        auto* buffer = static_cast<uint8_t*>(tolmar_malloc(mBufferSize));
        if (!buffer) {
            mError = kNoMemory;
            return false;
        }
        mFreeBuffers.add(buffer);
    }
    return rewind();
}

bool SoundLoader::rewind() {
    if (!mStreaming)
        return false;
    mCurrentData = nullptr;
    mCurrentSize = 0;
    for (const Filled& filled : mFilledBuffers)
        mFreeBuffers.add(filled.data);
    mFilledBuffers.clear();
    return file::streamSetPosition(mStream, static_cast<int>(mDataOffset));
}

// ---- The base kind reads nothing

bool SoundLoader::parseHeader(const uint8_t*, unsigned) {
    return false;
}

int SoundLoader::decode(const uint8_t*, unsigned, uint8_t*, unsigned, unsigned*) {
    return -1;
}

unsigned SoundLoader::getDecodedSize(unsigned) const {
    return 0;
}

int PCMSoundLoader::decode(const uint8_t* src, unsigned srcSize, uint8_t* dst, unsigned dstSize,
                           unsigned* consumed) {
    if (!dst)
        return static_cast<int>(srcSize);
    const unsigned copied = srcSize < dstSize ? srcSize : dstSize;
    std::memcpy(dst, src, copied);
    if (consumed)
        *consumed = copied;
    return static_cast<int>(copied);
}
