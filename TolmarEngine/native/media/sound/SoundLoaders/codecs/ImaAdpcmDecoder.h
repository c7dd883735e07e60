// The WAVE variant of IMA ADPCM: blocks of a 4-byte header per channel, then
// 4-byte groups of eight 4-bit codes per channel in turn, low nibble first,
// decoded to interleaved signed 16-bit samples. Any thread; no state is shared.
#pragma once

#include <cstdint>

class ImaAdpcmDecoder {
public:
    ImaAdpcmDecoder(int channels, unsigned blockSize) : mChannels(channels), mBlockSize(blockSize) {}

    // Samples per channel that `bytes` of one block hold: 0 below the headers.
    unsigned samplesPerBlock(uint64_t bytes) const;
    unsigned getBlockSize() const { return mBlockSize; }

    // Decodes whole blocks and a final short one from `src` while they fit
    // `dst`; the bytes written. `consumed` gets the source bytes used.
    uint64_t decode(const uint8_t* src, uint64_t srcSize, uint8_t* dst, uint64_t dstSize,
                    uint64_t* consumed) const;

private:
    void decodeBlock(const uint8_t* block, unsigned bytes, unsigned samples, int16_t* out) const;

    int mChannels;
    unsigned mBlockSize;
};
