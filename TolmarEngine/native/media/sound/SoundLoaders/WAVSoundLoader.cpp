#include "TolmarEngine/native/media/sound/SoundLoaders/WAVSoundLoader.h"

#include <cstring>

namespace {

constexpr unsigned kFormatImaAdpcm = 17;
constexpr int kMaxChannels = 8;

unsigned read16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}

uint32_t read32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

} // namespace

bool WAVSoundLoader::fail(int error) {
    mError = error;
    return false;
}

bool WAVSoundLoader::parseHeader(const uint8_t* bytes, unsigned size) {
    if (!bytes || size < 36)
        return fail(kInvalidData);
    const unsigned formatTag = read16(bytes + 20);
    const int channels = static_cast<int>(read16(bytes + 22));
    const int sampleRate = static_cast<int>(read32(bytes + 24));
    const unsigned blockSize = read16(bytes + 32);
    const int bits = static_cast<int>(read16(bytes + 34));
    const bool ima = formatTag == kFormatImaAdpcm;
    if (channels < 1 || channels > kMaxChannels || (ima && blockSize < 4u * static_cast<unsigned>(channels)))
        return fail(kInvalidFormat);

    // The chunks after the RIFF header, each padded to an even size, so a
    // format chunk of any length and chunks before the data are walked over.
    const uint64_t end = size;
    const uint64_t fileSize = mFileSize > end ? mFileSize : end;
    uint64_t pos = 12;
    while (pos + 8 <= end) {
        const uint64_t chunkSize = read32(bytes + pos + 4);
        if (std::memcmp(bytes + pos, "data", 4) == 0) {
            if (chunkSize == 0)
                return fail(kInvalidFormat);
            if (chunkSize > fileSize - (pos + 8))
                return fail(kInvalidData);
            mDataOffset = pos + 8;
            mDataSize = chunkSize;
            break;
        }
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    if (mDataSize == 0)
        return fail(kInvalidFormat);

    mChannels = channels;
    mSampleRate = sampleRate;
    mBitsPerSample = bits;
    if (ima) {
        mBitsPerSample = 16;
        mBlockSize = blockSize;
        mDecoder = std::make_unique<ImaAdpcmDecoder>(channels, blockSize);
        mSamplesPerBlock = mDecoder->samplesPerBlock(blockSize);
    }
    if (mBitsPerSample == 16)
        mFormat = channels == 1 ? kMono16 : kStereo16;
    else if (mBitsPerSample == 8)
        mFormat = channels == 1 ? kMono8 : kStereo8;
    else
        mFormat = kOtherWidth;
    mHeaderValid = true;
    return true;
}

unsigned WAVSoundLoader::getDecodedSize(unsigned sourceSize) const {
    if (!mDecoder)
        return 0;
    const uint64_t bytes =
        uint64_t(mDecoder->samplesPerBlock(sourceSize)) * static_cast<unsigned>(mChannels) * 2;
    return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(bytes);
}

int WAVSoundLoader::decode(const uint8_t* src, unsigned srcSize, uint8_t* dst, unsigned dstSize,
                           unsigned* consumed) {
    if (!mDecoder) {
        const unsigned copied = srcSize < dstSize ? srcSize : dstSize;
        if (dst)
            std::memcpy(dst, src, copied);
        if (consumed)
            *consumed = copied;
        return static_cast<int>(dst ? copied : srcSize);
    }
    uint64_t used = 0;
    const uint64_t written = mDecoder->decode(src, srcSize, dst, dst ? dstSize : 0, &used);
    if (consumed)
        *consumed = static_cast<unsigned>(used);
    return static_cast<int>(written);
}

void WAVSoundLoader::reset() {
    SoundLoader::reset();
    mDecoder.reset();
    mBlockSize = 0;
    mSamplesPerBlock = 0;
}
