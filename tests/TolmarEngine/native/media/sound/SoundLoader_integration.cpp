// Sound loaders on WAV files made by sox and ffmpeg (scripts/make_sound_fixtures),
// with sox's own IMA ADPCM decoding as the judge, and hostile headers.
#include "TolmarEngine/native/media/sound/SoundLoader.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/media/sound/SoundLoaders/WAVSoundLoader.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/base/scoped_limits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using test_support::logs;

namespace {

const std::string kFixtures = test_support::sourceDir() + "/tests/fixtures/sound";

class SoundLoaders : public testing::Test {
protected:
    void SetUp() override {
        file::init();
        file::setStorageRoot(file::stData, kFixtures.c_str());
    }
    void TearDown() override {
        SoundLoader::clearCache();
        file::shutdown();
    }

    // Loads and checks there is a loader; the caller releases it.
    SoundLoader* load(const char* name, const char* folder = "", int storage = file::stData,
                      bool stream = false) {
        SoundLoader* loader = SoundLoader::load(name, folder, storage, stream);
        EXPECT_NE(loader, nullptr) << name;
        return loader;
    }

    oracle::TempDir dir;
};

TEST_F(SoundLoaders, NamesWithoutExtensionReadWavFilesInTheFolder) {
    for (const char* folder : {"sfx", "sfx/"}) {
        SoundLoader* loader = load("click", folder);
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->getErrorCode(), 0) << folder;
        EXPECT_EQ(loader->getDataSize(), 6400u);
        loader->release();
    }
    logs().expectLog("Couldn't create loader, unknown type ('2')!");
    EXPECT_EQ(SoundLoader::load("click.mp3", "sfx", file::stData, false), nullptr);
    EXPECT_TRUE(logs().contains("Couldn't create loader, unknown type ('2')!\n"));
}

TEST_F(SoundLoaders, MissingAndEmptyFilesGiveTheirErrors) {
    for (auto [name, error] : {std::pair{"nothing", 1}, {"empty", 2}}) {
        SoundLoader* loader = load(name);
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->getErrorCode(), error) << name;
        loader->release();
    }
    EXPECT_STREQ(SoundLoader::getErrorText(1), "File not found");
    EXPECT_STREQ(SoundLoader::getErrorText(8), "Unknown error code!");
}

TEST_F(SoundLoaders, PcmHeadersGiveTheirFormatCodes) {
    struct Case {
        const char* name;
        int format, channels, bits;
        unsigned dataSize;
    };
    for (const Case& c : {Case{"sfx/click", 3, 2, 16, 6400}, Case{"mono8", 0, 1, 8, 1600},
                          Case{"pcm24", 4, 1, 24, 4800}, Case{"comment", 3, 2, 16, 6400}}) {
        SCOPED_TRACE(c.name);
        SoundLoader* loader = load(c.name);
        ASSERT_NE(loader, nullptr);
        ASSERT_EQ(loader->getErrorCode(), 0);
        EXPECT_EQ(loader->getFormat(), c.format);
        EXPECT_EQ(loader->getChannels(), c.channels);
        EXPECT_EQ(loader->getBitsPerSample(), c.bits);
        EXPECT_EQ(loader->getSampleRate(), 8000);
        EXPECT_EQ(loader->getCurrentSize(), c.dataSize);
        // The data is the file's bytes from the data chunk on.
        const std::string file = oracle::readFile(kFixtures + "/" + c.name + ".wav");
        EXPECT_EQ(std::memcmp(loader->getData(), file.data() + loader->getDataOffset(), c.dataSize), 0);
        loader->release();
    }
}

TEST_F(SoundLoaders, ImaAdpcmDecodesAsSoxDoes) {
    ASSERT_TRUE(oracle::haveTool("sox"));
    for (const char* name : {"ima_mono", "ima_stereo", "ima_ffmpeg"}) {
        SCOPED_TRACE(name);
        auto* loader = static_cast<WAVSoundLoader*>(load(name));
        ASSERT_NE(loader, nullptr);
        ASSERT_EQ(loader->getErrorCode(), 0);
        EXPECT_TRUE(loader->isImaAdpcm());
        EXPECT_EQ(loader->getSamplesPerBlock(), 505u);
        EXPECT_EQ(loader->getFormat(), loader->getChannels() == 1 ? 2 : 3);
        const auto sox =
            oracle::run("sox " + kFixtures + "/" + name + ".wav -t raw -e signed -b 16 -L - 2>/dev/null");
        ASSERT_EQ(sox.status, 0);
        // sox stops at the sample count of the fact chunk; the rest of the
        // last block is decoded too.
        const unsigned blocks = unsigned(loader->getDataSize()) / (256u * loader->getChannels());
        EXPECT_EQ(loader->getCurrentSize(), blocks * 505u * loader->getChannels() * 2);
        ASSERT_GE(loader->getCurrentSize(), sox.out.size());
        EXPECT_EQ(std::memcmp(loader->getData(), sox.out.data(), sox.out.size()), 0);
        loader->release();
    }
}

TEST_F(SoundLoaders, AStepIndexOutOfRangeIsReportedAndDecodedFromZero) {
    std::string bytes = oracle::readFile(kFixtures + "/ima_mono.wav");
    const size_t header = bytes.find("data") + 8;
    std::vector<std::string> decoded;
    for (char index : {char(0), char(90)}) {
        bytes[header + 2] = index;
        oracle::writeFile(dir.file("step.wav"), bytes);
        SoundLoader* loader = load("step", dir.path().c_str(), file::stNone);
        ASSERT_NE(loader, nullptr);
        decoded.emplace_back(reinterpret_cast<const char*>(loader->getData()), loader->getCurrentSize());
        loader->release();
    }
    logs().expectLog("IMA_ADPCM block initial-state out of range!");
    EXPECT_EQ(logs().count("IMA_ADPCM block initial-state out of range!"), 1u);
    EXPECT_EQ(decoded[0], decoded[1]);
}

TEST_F(SoundLoaders, TheNinthReleasedLoaderDeletesTheOldestKeptOne) {
    SoundLoader::clearCache();
    std::vector<SoundLoader*> loaders;
    for (int i = 0; i < 9; ++i)
        loaders.push_back(SoundLoader::createLoader(SoundLoader::kWAV));
    for (SoundLoader* loader : loaders)
        loader->release();
    EXPECT_EQ(SoundLoader::getNumCached(), 8u);
    // Reuse takes the oldest kept loader of the kind: the second released.
    SoundLoader* reused = SoundLoader::createLoader(SoundLoader::kWAV);
    EXPECT_EQ(reused, loaders[1]);
    EXPECT_EQ(reused->getRefCount(), 1);
    SoundLoader* pcm = SoundLoader::createLoader(SoundLoader::kPCM);
    EXPECT_EQ(pcm->getType(), SoundLoader::kPCM);
    pcm->release();
    reused->release();
}

// A WAV header of 16-bit PCM followed by `chunks` (raw bytes).
std::string wav(unsigned channels, unsigned formatTag, unsigned blockSize, const std::string& chunks) {
    std::string bytes(36, '\0');
    bytes.replace(0, 4, "RIFF");
    bytes.replace(8, 8, "WAVEfmt ");
    bytes[16] = 16;
    auto put16 = [&](size_t at, unsigned v) {
        bytes[at] = char(v & 0xff);
        bytes[at + 1] = char(v >> 8);
    };
    put16(20, formatTag);
    put16(22, channels);
    put16(24, 8000);
    put16(32, blockSize);
    put16(34, formatTag == 17 ? 4 : 16);
    return bytes + chunks;
}

std::string chunk(const char* id, uint32_t size, const std::string& body) {
    std::string bytes(id, 4);
    for (int i = 0; i < 4; ++i)
        bytes += char((size >> (8 * i)) & 0xff);
    return bytes + body;
}

// The same with a format chunk of 18 bytes, as some encoders write.
std::string wav18(const std::string& chunks) {
    std::string bytes = wav(1, 1, 2, "");
    bytes[16] = 18;
    return bytes + std::string(2, '\0') + chunks;
}

TEST_F(SoundLoaders, HostileHeadersGiveTheirErrors) {
    const std::string samples(8, '\x11');
    struct Case {
        const char* what;
        std::string bytes;
        int error;
    };
    const Case cases[] = {
        {"too short", std::string(35, '\0'), 4},
        {"a good file", wav(1, 1, 2, chunk("data", 8, samples)), 0},
        {"an odd LIST chunk and its pad",
         wav(1, 1, 2, chunk("LIST", 3, std::string("abc\0", 4)) + chunk("data", 8, samples)), 0},
        {"an 18-byte format chunk", wav18(chunk("data", 8, samples)), 0},
        {"a chunk size that wraps", wav(1, 1, 2, chunk("LIST", 0xFFFFFFF8u, "") + chunk("data", 8, samples)),
         3},
        {"a chunk size of all ones", wav(1, 1, 2, chunk("junk", 0xFFFFFFFFu, samples)), 3},
        {"data past the end", wav(1, 1, 2, chunk("data", 1000, samples)), 4},
        {"data size that wraps", wav(1, 1, 2, chunk("data", 0xFFFFFFFFu, samples)), 4},
        {"empty data", wav(1, 1, 2, chunk("data", 0, "")), 3},
        {"no data chunk", wav(1, 1, 2, chunk("LIST", 2, "ab")), 3},
        {"zero channels", wav(0, 1, 2, chunk("data", 8, samples)), 3},
        {"nine channels", wav(9, 1, 2, chunk("data", 8, samples)), 3},
        {"IMA with zero channels", wav(0, 17, 256, chunk("data", 8, samples)), 3},
        {"IMA block below its headers", wav(2, 17, 7, chunk("data", 8, samples)), 3},
        {"IMA short last block", wav(1, 17, 256, chunk("data", 6, std::string("\0\0\0\0\x12\x34", 6))), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        oracle::writeFile(dir.file("hostile.wav"), c.bytes);
        SoundLoader* loader = load("hostile", dir.path().c_str(), file::stNone);
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->getErrorCode(), c.error);
        if (c.error == 0) {
            EXPECT_NE(loader->getData(), nullptr);
        }
        loader->release();
    }
}

TEST_F(SoundLoaders, LargeFilesStreamInFourBuffers) {
    const std::string samples(100000, '\x22');
    oracle::writeFile(dir.file("long.wav"), wav(1, 1, 2, chunk("data", 100000, samples)));
    SoundLoader* loader = load("long", dir.path().c_str(), file::stNone, true);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getErrorCode(), 0);
    EXPECT_TRUE(loader->isStreaming());
    EXPECT_EQ(loader->getNumFreeBuffers(), 4u);
    EXPECT_EQ(loader->getBufferSize(), 65536u);
    EXPECT_EQ(loader->getDataSize(), 100000u);
    EXPECT_TRUE(loader->rewind());
    loader->release();

    // The data chunk lies beyond the first chunk a stream reads.
    oracle::writeFile(
        dir.file("late.wav"),
        wav(1, 1, 2, chunk("LIST", 70000, std::string(70000, 'x')) + chunk("data", 8, samples.substr(0, 8))));
    loader = load("late", dir.path().c_str(), file::stNone, true);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getErrorCode(), 3);
    loader->release();
    loader = load("late", dir.path().c_str(), file::stNone, false);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getErrorCode(), 0);
    loader->release();
}

TEST_F(SoundLoaders, WholeLoadsPastTheLimitsAreRefusedAndLargeFilesStillStream) {
    // 956 bytes of codes after the block header: 1913 samples, 3826 bytes decoded.
    const std::string ima = wav(1, 17, 256, chunk("data", 960, std::string(960, '\x11')));
    const std::string pcm = wav(1, 1, 2, chunk("data", 100000, std::string(100000, '\x22')));
    struct Case {
        const char* what;
        const std::string& bytes;
        SoundLoader::Limits limits;
        bool stream;
        int error;
    };
    const Case cases[] = {
        {"IMA decoding to the cap", ima, {1100, 3826}, false, 0},
        {"IMA decoding past the cap", ima, {1100, 3825}, false, SoundLoader::kNoMemory},
        {"a file past the whole-load cap", ima, {1000, 3826}, false, SoundLoader::kNoMemory},
        {"a large file asked whole", pcm, {1000, 3826}, false, SoundLoader::kNoMemory},
        {"a large file streamed", pcm, {1000, 3826}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test_support::ScopedLimits limits(&SoundLoader::limits, &SoundLoader::setLimits, c.limits);
        oracle::writeFile(dir.file("capped.wav"), c.bytes);
        SoundLoader* loader = load("capped", dir.path().c_str(), file::stNone, c.stream);
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->getErrorCode(), c.error);
        EXPECT_EQ(loader->getData() != nullptr, c.error == 0 && !c.stream);
        loader->release();
    }
}

} // namespace
