// PNG files checked against an encoder and a decoder we did not write:
// Python's zlib and struct.
#include "platform/metal/png_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string runPython(const std::string& script, const std::string& argument) {
    const fs::path file = fs::temp_directory_path() / ("png_io_" + std::to_string(::getpid()) + ".py");
    std::ofstream(file) << script;
    const std::string command = std::string(TOLMAR_SYSTEM_PYTHON) + " " + file.string() + " " + argument;
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    fs::remove(file);
    return output;
}

fs::path tempPng(const char* name) {
    return fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()) + ".png");
}

TEST(PngImageTest, ReadsAnRgbFileWrittenByPython) {
    const fs::path path = tempPng("python_written");
    runPython(R"(
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
rows = b''.join(b'\x00' + bytes(v for x in range(3) for v in (x * 80, y * 100, 7)) for y in range(2))
header = struct.pack('>IIBBBBB', 3, 2, 8, 2, 0, 0, 0)
data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(data)
)",
              path.string());
    png_io::Image image;
    std::string error;
    ASSERT_TRUE(png_io::read(path.string(), image, &error)) << error;
    fs::remove(path);
    ASSERT_EQ(image.width, 3u);
    ASSERT_EQ(image.height, 2u);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x) {
            const uint8_t* p = image.pixel(x, y);
            EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}),
                      (std::array<int, 4>{int(x) * 80, int(y) * 100, 7, 255}));
        }
}

TEST(PngImageTest, WritesRgbaThatPythonDecodesByteForByte) {
    png_io::Image image(37, 5);
    for (size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = uint8_t(i * 31 + i / 7);
    const fs::path path = tempPng("written");
    std::string error;
    ASSERT_TRUE(png_io::write(path.string(), image, &error)) << error;
    // Undoes the five row filters and prints the pixels in hex.
    const std::string decoded = runPython(R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat = 8, b''
while pos < len(data):
    size, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + size]
    if kind == b'IHDR':
        width, height, depth, color = struct.unpack('>IIBB', body[:10])
        assert depth == 8 and color == 6
    if kind == b'IDAT':
        idat += body
    pos += 12 + size
raw, stride, out, prev = zlib.decompress(idat), width * 4, bytearray(), bytearray(width * 4)
for y in range(height):
    kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = row[i - 4] if i >= 4 else 0
        b, c = prev[i], prev[i - 4] if i >= 4 else 0
        if kind == 1: row[i] = (row[i] + a) & 255
        elif kind == 2: row[i] = (row[i] + b) & 255
        elif kind == 3: row[i] = (row[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    out += row
    prev = row
print(out.hex())
)",
                                          path.string());
    fs::remove(path);
    std::string expected;
    char hex[3];
    for (uint8_t byte : image.rgba) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        expected += hex;
    }
    EXPECT_EQ(decoded, expected + "\n");
}

TEST(PngImageTest, BrokenFilesFailWithAReason) {
    png_io::Image image;
    std::string error;
    EXPECT_FALSE(png_io::read("/nonexistent/frame.png", image, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    EXPECT_FALSE(png_io::read(fs::temp_directory_path().string(), image, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    png_io::Image source(16, 16);
    source.rgba.assign(source.rgba.size(), 200);
    const fs::path path = tempPng("truncated");
    ASSERT_TRUE(png_io::write(path.string(), source));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    for (size_t keep : {size_t(4), size_t(20), bytes.size() - 20}) {
        EXPECT_FALSE(png_io::decode(bytes.data(), keep, image, &error)) << keep;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.width, 0u);
    }
    bytes[20] ^= 0xFF; // corrupt the header's CRC-covered width
    EXPECT_FALSE(png_io::decode(bytes.data(), bytes.size(), image, &error));
}

} // namespace
