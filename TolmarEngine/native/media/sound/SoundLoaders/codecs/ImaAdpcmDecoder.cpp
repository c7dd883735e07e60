#include "TolmarEngine/native/media/sound/SoundLoaders/codecs/ImaAdpcmDecoder.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace {

constexpr int kStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ChannelState {
    int predictor;
    int index;

    int16_t next(unsigned code) {
        const int step = kStepTable[index];
        int diff = step >> 3;
        if (code & 1)
            diff += step >> 2;
        if (code & 2)
            diff += step >> 1;
        if (code & 4)
            diff += step;
        predictor += (code & 8) ? -diff : diff;
        predictor = predictor < -32768 ? -32768 : (predictor > 32767 ? 32767 : predictor);
        index += kIndexTable[code];
        index = index < 0 ? 0 : (index > 88 ? 88 : index);
        return static_cast<int16_t>(predictor);
    }
};

} // namespace

unsigned ImaAdpcmDecoder::samplesPerBlock(uint64_t bytes) const {
    const uint64_t header = 4ull * static_cast<unsigned>(mChannels);
    if (mChannels <= 0 || bytes < header)
        return 0;
    return static_cast<unsigned>((bytes - header) / header * 8 + 1);
}

void ImaAdpcmDecoder::decodeBlock(const uint8_t* block, unsigned bytes, unsigned samples,
                                  int16_t* out) const {
    const unsigned channels = static_cast<unsigned>(mChannels);
    for (unsigned c = 0; c < channels; ++c) {
        const uint8_t* header = block + 4 * c;
        ChannelState state{static_cast<int16_t>(header[0] | (header[1] << 8)), header[2]};
        if (state.index > 88) {
            TOLMAR_SOFT_ASSERT(!"IMA_ADPCM block initial-state out of range!");
            state.index = 0;
        }
        int16_t* sample = out + c;
        *sample = static_cast<int16_t>(state.predictor);
        sample += channels;
        // Groups of 4 bytes per channel in turn, each holding 8 samples.
        unsigned written = 1;
        for (unsigned group = 0; written < samples; ++group) {
            const uint8_t* codes = block + 4 * channels + (group * channels + c) * 4;
            for (unsigned i = 0; i < 8 && written < samples; ++i, ++written) {
                if (codes + i / 2 >= block + bytes)
                    return;
                const unsigned code = (i & 1) ? codes[i / 2] >> 4 : codes[i / 2] & 0x0f;
                *sample = state.next(code);
                sample += channels;
            }
        }
    }
}

uint64_t ImaAdpcmDecoder::decode(const uint8_t* src, uint64_t srcSize, uint8_t* dst, uint64_t dstSize,
                                 uint64_t* consumed) const {
    uint64_t read = 0;
    uint64_t written = 0;
    while (read < srcSize && mBlockSize > 0) {
        const uint64_t bytes = srcSize - read < mBlockSize ? srcSize - read : mBlockSize;
        const unsigned samples = samplesPerBlock(bytes);
        const uint64_t outBytes = uint64_t(samples) * static_cast<unsigned>(mChannels) * 2;
        if (samples == 0 || outBytes > dstSize - written)
            break;
        decodeBlock(src + read, static_cast<unsigned>(bytes), samples,
                    reinterpret_cast<int16_t*>(dst + written));
        written += outBytes;
        read += bytes;
    }
    if (consumed)
        *consumed = read;
    return written;
}
