// IMA ADPCM sample data behind a well-formed WAV header, so the fuzzer spends
// its time in the decoder: the first byte picks the channels, the next two
// the block size, the rest is the data chunk.
#include "fuzz/data/sound_fuzz.h"

namespace {

void put16(std::string& bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void put32(std::string& bytes, size_t at, uint32_t value) {
    put16(bytes, at, value & 0xffff);
    put16(bytes, at + 2, value >> 16);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    archive_work_folder::start("/tmp/tolmar-ima-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const unsigned channels = data[0] % 8 + 1;
    const unsigned blockSize = data[1] | (data[2] << 8);
    const std::string samples(reinterpret_cast<const char*>(data) + 3, size - 3);
    std::string file(44, '\0');
    file.replace(0, 4, "RIFF");
    put32(file, 4, static_cast<uint32_t>(36 + samples.size()));
    file.replace(8, 8, "WAVEfmt ");
    put32(file, 16, 16);
    put16(file, 20, 17);
    put16(file, 22, channels);
    put32(file, 24, 22050);
    put32(file, 28, 22050 * channels / 2);
    put16(file, 32, blockSize);
    put16(file, 34, 4);
    file.replace(36, 4, "data");
    put32(file, 40, static_cast<uint32_t>(samples.size()));
    sound_fuzz::loadWholeAndStreamed(file + samples);
    return 0;
}
