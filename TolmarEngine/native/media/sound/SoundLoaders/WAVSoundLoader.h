// The WAV reader: PCM of any width and IMA ADPCM, decoded to 16-bit. Main
// thread only; made by SoundLoader::createLoader and owned like every loader.
#pragma once

#include "TolmarEngine/native/media/sound/SoundLoader.h"
#include "TolmarEngine/native/media/sound/SoundLoaders/codecs/ImaAdpcmDecoder.h"

#include <memory>

class WAVSoundLoader : public SoundLoader {
public:
    int getChunkSize() const override { return 65536; }
    int getType() const override { return kWAV; }
    bool parseHeader(const uint8_t* bytes, unsigned size) override;
    int decode(const uint8_t* src, unsigned srcSize, uint8_t* dst, unsigned dstSize,
               unsigned* consumed) override;
    unsigned getDecodedSize(unsigned sourceSize) const override;

    bool isImaAdpcm() const { return mDecoder != nullptr; }
    unsigned getSamplesPerBlock() const { return mSamplesPerBlock; }

protected:
    void reset() override;

private:
    bool fail(int error);

    std::unique_ptr<ImaAdpcmDecoder> mDecoder;
    unsigned mBlockSize = 0;
    unsigned mSamplesPerBlock = 0;
};
