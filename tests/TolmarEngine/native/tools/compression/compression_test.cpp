#include "TolmarEngine/native/tools/compression/compression.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using test_support::logs;

namespace {

struct Block {
    std::unique_ptr<void, decltype(&tolmar_free)> ptr{nullptr, tolmar_free};
    unsigned size = 0;
    std::string bytes() const {
        return ptr ? std::string(static_cast<const char*>(ptr.get()), size) : std::string();
    }
    explicit operator bool() const { return ptr != nullptr; }
};

Block compress(const std::string& data, bool gzip) {
    Block b;
    b.ptr.reset(zip_compress(data.data(), static_cast<unsigned>(data.size()), &b.size, gzip));
    return b;
}

Block decompress(const std::string& data, bool gzip, unsigned expected = 0) {
    Block b;
    b.size = expected;
    b.ptr.reset(zip_decompress(data.data(), static_cast<unsigned>(data.size()), &b.size, gzip));
    return b;
}

Block zvkaPack(const std::string& data) {
    Block b;
    b.ptr.reset(zvka_compress(data.data(), static_cast<unsigned>(data.size()), &b.size));
    return b;
}

Block zvkaUnpack(const std::string& archive) {
    Block b;
    b.ptr.reset(zvka_decompress(archive.data(), static_cast<unsigned>(archive.size()), &b.size));
    return b;
}

// Text that compresses well, and random bytes that spread over several 64 KiB chunks.
std::string sampleText() {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + " of the sample text\n";
    return text;
}

TEST(Zlib, GzipOutputPassesGzipAndZlibOutputPassesPython) {
    oracle::TempDir dir;
    const std::string data = sampleText() + oracle::randomBytes(200000, 3);

    const Block gz = compress(data, true);
    ASSERT_TRUE(gz);
    EXPECT_GT(gz.size, 65536u); // more than one output chunk
    oracle::writeFile(dir.file("a.gz"), gz.bytes());
    EXPECT_EQ(oracle::run("gzip -t " + dir.file("a.gz")).status, 0);
    EXPECT_EQ(oracle::run("gzip -dc " + dir.file("a.gz")).out, data);

    const Block z = compress(data, false);
    ASSERT_TRUE(z);
    oracle::writeFile(dir.file("a.z"), z.bytes());
    oracle::writeFile(dir.file("a.raw"), data);
    const auto check = oracle::run(oracle::python() +
                                   " -c \"import zlib,sys; d=zlib.decompress(open(sys.argv[1],'rb').read());"
                                   " sys.exit(0 if d==open(sys.argv[2],'rb').read() else 1)\" " +
                                   dir.file("a.z") + " " + dir.file("a.raw"));
    EXPECT_EQ(check.status, 0);
}

TEST(Zlib, InflatesStreamsOfOtherWriters) {
    oracle::TempDir dir;
    const std::string data = sampleText();
    oracle::writeFile(dir.file("a"), data);
    ASSERT_EQ(oracle::run("gzip -9 -k " + dir.file("a")).status, 0);
    EXPECT_EQ(decompress(oracle::readFile(dir.file("a.gz")), true).bytes(), data);

    for (int level : {0, 1, 9}) {
        const auto z = oracle::run(oracle::python() +
                                   " -c \"import zlib,sys; sys.stdout.buffer.write(zlib.compress("
                                   "open(sys.argv[1],'rb').read(), " +
                                   std::to_string(level) + "))\" " + dir.file("a"));
        ASSERT_EQ(z.status, 0);
        EXPECT_EQ(decompress(z.out, false).bytes(), data) << level;
    }
}

TEST(Zlib, IncompleteOrOversizedStreamsFail) {
    logs().expectLog("Fail to unzip data with size");
    const std::string data = sampleText();
    const std::string packed = compress(data, true).bytes();
    ASSERT_FALSE(packed.empty());
    // Cut anywhere, the stream never reaches its end: no partial success.
    for (size_t cut : {size_t(1), size_t(10), packed.size() / 2, packed.size() - 1}) {
        EXPECT_FALSE(decompress(packed.substr(0, cut), true)) << cut;
        EXPECT_FALSE(decompress(packed.substr(0, cut), true, static_cast<unsigned>(data.size()))) << cut;
    }
    // Wrong wrapping.
    EXPECT_FALSE(decompress(packed, false));
    // An expected size is also the most that may come out.
    EXPECT_FALSE(decompress(packed, true, static_cast<unsigned>(data.size() - 1)));
    const Block exact = decompress(packed, true, static_cast<unsigned>(data.size()));
    EXPECT_EQ(exact.bytes(), data);
    // A larger expected size is a bound, not a promise; a huge one allocates
    // no more than the stream could give.
    EXPECT_EQ(decompress(packed, true, static_cast<unsigned>(data.size() + 1000)).bytes(), data);
    EXPECT_EQ(decompress(packed, true, 0xFFFFFFF0u).bytes(), data);
}

// zlib's gzip stream of `size` zero bytes, deflated a block at a time.
std::string gzipOfZeros(unsigned size) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<unsigned char> zeros(1u << 20), out(1u << 16);
    std::string packed;
    unsigned left = size;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        const unsigned now = std::min<unsigned>(left, static_cast<unsigned>(zeros.size()));
        left -= now;
        stream.next_in = zeros.data();
        stream.avail_in = now;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            result = deflate(&stream, left ? Z_NO_FLUSH : Z_FINISH);
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return packed;
}

TEST(Zlib, InflationAtMostACapStopsAtTheCap) {
    const std::string data = sampleText();
    const std::string packed = compress(data, true).bytes();
    const std::string bomb = gzipOfZeros(16u << 20);
    auto inflate = [](const std::string& stream, unsigned cap) {
        Block b;
        b.ptr.reset(
            zip_decompress_at_most(stream.data(), static_cast<unsigned>(stream.size()), cap, &b.size, true));
        return b;
    };
    EXPECT_EQ(inflate(packed, static_cast<unsigned>(data.size())).bytes(), data);

    struct Case {
        const std::string& stream;
        unsigned cap;
        std::string log;
    };
    const Case refused[] = {
        {packed, static_cast<unsigned>(data.size() - 1),
         "Fail to unzip data with size " + std::to_string(packed.size()) + ", output exceeds " +
             std::to_string(data.size() - 1) + " bytes\n"},
        {bomb, 1u << 20,
         "Fail to unzip data with size " + std::to_string(bomb.size()) + ", output exceeds 1048576 bytes\n"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.log);
        logs().expectLog(c.log);
        EXPECT_FALSE(inflate(c.stream, c.cap));
        EXPECT_EQ(logs().count(c.log), 1u);
    }
}

TEST(Zvka, RoundTripAndHeader) {
    const std::string data = sampleText();
    const Block archive = zvkaPack(data);
    ASSERT_TRUE(archive);
    const std::string bytes = archive.bytes();
    EXPECT_EQ(bytes.substr(0, 4), "zvka");
    uint32_t fields[3];
    std::memcpy(fields, bytes.data() + 4, 12);
    EXPECT_EQ(fields[0], 1u);
    EXPECT_EQ(fields[1], 1u);
    EXPECT_EQ(fields[2], data.size());

    // The payload, unscrambled, is a plain gzip stream of the input.
    std::string payload = bytes.substr(16);
    compression::zvkaUnscramble(reinterpret_cast<unsigned char*>(payload.data()),
                                static_cast<unsigned>(payload.size()));
    oracle::TempDir dir;
    oracle::writeFile(dir.file("p.gz"), payload);
    EXPECT_EQ(oracle::run("gzip -dc " + dir.file("p.gz")).out, data);

    const Block back = zvkaUnpack(bytes);
    EXPECT_EQ(back.bytes(), data);
    EXPECT_EQ(archive.bytes(), bytes); // the archive is not changed by reading it
}

TEST(Zvka, ReadsAnArchiveWrittenFromTheDocumentedFormat) {
    // fuzz/make_seeds.py writes it with its own Python version of the scrambling.
    const std::string archive = oracle::readFile(test_support::sourceDir() + "/fuzz/corpus/zvka/text");
    ASSERT_FALSE(archive.empty());
    EXPECT_EQ(zvkaUnpack(archive).bytes(), "hello hello hello hello");
}

TEST(Zvka, SizeLimit) {
    logs().expectLog("Fail to compress ZVKA archive, data size is too big (104857601)!");
    const std::string big(compression::kMaxUncompressedSize + 1, '\0');
    EXPECT_FALSE(zvkaPack(big));
    const Block archive = zvkaPack(big.substr(0, compression::kMaxUncompressedSize));
    ASSERT_TRUE(archive);
    const Block back = zvkaUnpack(archive.bytes());
    EXPECT_EQ(back.size, compression::kMaxUncompressedSize);
}

TEST(Zvka, BadHeadersAndPayloadsAreRefusedWithoutTouchingTheArchive) {
    const std::string good = zvkaPack(sampleText()).bytes();
    auto withField = [&](size_t offset, uint32_t value) {
        std::string s = good;
        std::memcpy(s.data() + offset, &value, 4);
        return s;
    };
    struct Case {
        std::string archive;
        const char* message;
    };
    const Case cases[] = {
        {good.substr(0, 15), "Fail to decompress ZVKA archive, data is too small!\n"},
        {"ZVKA" + good.substr(4), "Fail to decompress ZVKA archive, header is invalid!\n"},
        {withField(4, 2), "Fail to decompress ZVKA archive, version is unknown: '2'!\n"},
        {withField(8, 0), "Fail to decompress ZVKA archive, compression type is unknown: '0'!\n"},
        {withField(12, 0), "Fail to decompress ZVKA archive, uncompressed size is invalid (0)!\n"},
        {withField(12, compression::kMaxUncompressedSize + 1),
         "Fail to decompress ZVKA archive, uncompressed size is invalid (104857601)!\n"},
        {withField(12, static_cast<uint32_t>(sampleText().size() + 1)),
         "Fail to decompress ZVKA archive, uncompressed size mismatch"},
        {withField(12, static_cast<uint32_t>(sampleText().size() - 1)), "Fail to unzip data with size"},
        {good.substr(0, good.size() - 5), "Fail to unzip data with size"},
    };
    for (const Case& c : cases) {
        logs().clear();
        logs().expectLog(c.message);
        const std::string before = c.archive;
        EXPECT_FALSE(zvkaUnpack(c.archive)) << c.message;
        EXPECT_TRUE(logs().contains(c.message)) << c.message;
        EXPECT_EQ(c.archive, before);
    }
}

} // namespace
