// Megapixels per second of 2048 × 2048 images through TextureLoader::load and
// Texture::create, against the same bytes decoded by a plain libpng
// png_read_image loop and by WebPDecodeRGBAInto in the same run. The images
// are made at start-up (a gradient with noise, so the codecs have work).
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace texture_decode_bench {
namespace {

const unsigned kSide = bench_support::bySmoke(2048u, 256u);

std::vector<uint8_t> imageTexels(unsigned channels) {
    std::vector<uint8_t> texels(size_t(kSide) * kSide * channels);
    uint32_t noise = 12345;
    for (unsigned y = 0; y < kSide; ++y)
        for (unsigned x = 0; x < kSide; ++x)
            for (unsigned c = 0; c < channels; ++c) {
                noise = noise * 1103515245u + 12345u;
                texels[(size_t(y) * kSide + x) * channels + c] =
                    uint8_t((x + y * c) / 16 + ((noise >> 16) & 7));
            }
    return texels;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

std::vector<uint8_t> encodePng(unsigned channels) {
    const std::vector<uint8_t> texels = imageTexels(channels);
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, kSide, kSide, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (unsigned y = 0; y < kSide; ++y)
        png_write_row(png, texels.data() + size_t(y) * kSide * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> encodeWebP() {
    const std::vector<uint8_t> texels = imageTexels(4);
    uint8_t* encoded = nullptr;
    const size_t size = WebPEncodeRGBA(texels.data(), kSide, kSide, kSide * 4, 80.0f, &encoded);
    std::vector<uint8_t> out(encoded, encoded + size);
    WebPFree(encoded);
    return out;
}

struct Images {
    std::filesystem::path folder;
    std::vector<uint8_t> bytes[3];
    std::string paths[3];
};

// 0 RGBA PNG, 1 RGB PNG, 2 WebP with alpha.
const Images& images() {
    static const Images made = [] {
        Images i;
        i.folder = std::filesystem::temp_directory_path() / "tolmar_texture_bench";
        std::filesystem::create_directories(i.folder);
        i.bytes[0] = encodePng(4);
        i.bytes[1] = encodePng(3);
        i.bytes[2] = encodeWebP();
        const char* names[] = {"rgba.png", "rgb.png", "alpha.webp"};
        for (int k = 0; k < 3; ++k) {
            i.paths[k] = (i.folder / names[k]).string();
            std::ofstream(i.paths[k], std::ios::binary)
                .write(reinterpret_cast<const char*>(i.bytes[k].data()), std::streamsize(i.bytes[k].size()));
        }
        return i;
    }();
    return made;
}

void reportPixels(benchmark::State& state) {
    state.counters["MP/s"] =
        benchmark::Counter(double(state.iterations()) * kSide * kSide / 1e6, benchmark::Counter::kIsRate);
}

// TextureLoader::load, and with the second argument Texture::create too, on
// a started renderer.
void BM_EngineLoad(benchmark::State& state) {
    const Images& im = images();
    const std::string& path = im.paths[state.range(0)];
    const bool makeTexture = state.range(1) != 0;
    event::init();
    vary::init();
    vary::createQueue(0, {32, 0.01f, 0.05f, "BENCH_QUEUE"});
    file::init();
    // The renderer's materials read the atlases information of the data folder.
    std::filesystem::create_directories(im.folder / "textures");
    std::ofstream(im.folder / "textures/atlasses_info.plist")
        << "<plist version=\"1.0\"><dict></dict></plist>\n";
    file::setStorageRoot(file::stData, im.folder.c_str());
    {
        auto device = std::make_shared<mtl::Device>();
        OffscreenMetalView view(device, 64, 64);
        render::init(kRenderBackendMetal);
        for (auto _ : state) {
            TextureLoader* loader = TextureLoader::load(path.c_str(), file::stNone);
            benchmark::DoNotOptimize(loader->getTexels());
            if (makeTexture)
                Texture::create(loader, "bench")->release();
            loader->release();
        }
        render::shutdown();
    }
    file::shutdown();
    vary::shutdown();
    event::shutdown();
    reportPixels(state);
}
BENCHMARK(BM_EngineLoad)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"image", "texture"})
    ->Unit(benchmark::kMillisecond);

struct MemoryReader {
    const uint8_t* data;
    size_t pos;
};

void readMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    memcpy(out, reader->data + reader->pos, length);
    reader->pos += length;
}

// The peer: libpng's own read of the same bytes into one buffer.
void BM_LibpngReadImage(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = images().bytes[state.range(0)];
    const unsigned channels = state.range(0) == 0 ? 4 : 3;
    std::vector<uint8_t> texels(size_t(kSide) * kSide * channels);
    std::vector<png_bytep> rows(kSide);
    for (unsigned y = 0; y < kSide; ++y)
        rows[y] = texels.data() + size_t(y) * kSide * channels;
    for (auto _ : state) {
        MemoryReader reader{bytes.data(), 0};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_read_fn(png, &reader, readMemory);
        png_read_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(texels.data());
    }
    reportPixels(state);
}
BENCHMARK(BM_LibpngReadImage)->Arg(0)->Arg(1)->ArgNames({"image"})->Unit(benchmark::kMillisecond);

// The peer: libwebp's decode of the same bytes into one buffer.
void BM_WebPDecodeRGBAInto(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = images().bytes[2];
    std::vector<uint8_t> texels(size_t(kSide) * kSide * 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WebPDecodeRGBAInto(bytes.data(), bytes.size(), texels.data(), texels.size(), int(kSide * 4)));
    reportPixels(state);
}
BENCHMARK(BM_WebPDecodeRGBAInto)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace texture_decode_bench
