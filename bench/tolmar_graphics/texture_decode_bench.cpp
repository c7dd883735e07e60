// Megapixels per second of 2048 × 2048 images through TextureLoader::load and
// Texture::create, against the same bytes decoded by a plain libpng
// png_read_image loop and by WebPDecodeRGBAInto in the same run. The images
// are made at start-up (a gradient with noise, so the codecs have work).
// Atlases as the bundle stores them (indexed PNGs of flat frames, with every
// entry's alpha) go through Material::loadAtlas and unloadAtlas at 1024 and
// 2048 pixels square, against libpng expanding the same bytes to RGBA.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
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
#include <functional>
#include <map>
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

// libpng's write of a square image of `side` from its rows in `pixels`, in 8
// bits per sample of `colourType`; `describe` adds what else the header needs.
std::vector<uint8_t> writePng(const std::vector<uint8_t>& pixels, unsigned side, int colourType,
                              const std::function<void(png_structp, png_infop)>& describe = {}) {
    const size_t stride = pixels.size() / side;
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, side, side, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (describe)
        describe(png, info);
    png_write_info(png, info);
    for (unsigned y = 0; y < side; ++y)
        png_write_row(png, pixels.data() + y * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> encodePng(unsigned channels) {
    return writePng(imageTexels(channels), kSide, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB);
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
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
            writeFile(i.paths[k], i.bytes[k]);
        }
        return i;
    }();
    return made;
}

void reportPixels(benchmark::State& state, unsigned side = kSide) {
    state.counters["MP/s"] =
        benchmark::Counter(double(state.iterations()) * side * side / 1e6, benchmark::Counter::kIsRate);
}

// The engine's file, event, frame-queue and render modules, started on an
// offscreen device over the images' folder for the length of one benchmark.
class StartedRenderer {
public:
    explicit StartedRenderer(const std::filesystem::path& folder) {
        event::init();
        vary::init();
        vary::createQueue(0, {32, 0.01f, 0.05f, "BENCH_QUEUE"});
        file::init();
        // The renderer's materials read the atlases information of the data folder.
        std::filesystem::create_directories(folder / "textures");
        std::ofstream(folder / "textures/atlasses_info.plist")
            << "<plist version=\"1.0\"><dict></dict></plist>\n";
        file::setStorageRoot(file::stData, folder.c_str());
        mView = std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 64, 64);
        render::init(kRenderBackendMetal);
    }
    ~StartedRenderer() {
        render::shutdown();
        mView.reset();
        file::shutdown();
        vary::shutdown();
        event::shutdown();
    }
    StartedRenderer(const StartedRenderer&) = delete;
    StartedRenderer& operator=(const StartedRenderer&) = delete;

private:
    std::unique_ptr<OffscreenMetalView> mView;
};

// TextureLoader::load, and with the second argument Texture::create too, on
// a started renderer.
void BM_EngineLoad(benchmark::State& state) {
    const Images& im = images();
    const std::string& path = im.paths[state.range(0)];
    const bool makeTexture = state.range(1) != 0;
    {
        StartedRenderer renderer(im.folder);
        for (auto _ : state) {
            TextureLoader* loader = TextureLoader::load(path.c_str(), file::stNone);
            benchmark::DoNotOptimize(loader->getTexels());
            if (makeTexture)
                Texture::create(loader, "bench")->release();
            loader->release();
        }
    }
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

// The rows of a square image of `side` in `texels`.
std::vector<png_bytep> rowsOf(std::vector<uint8_t>& texels, unsigned side) {
    const size_t stride = texels.size() / side;
    std::vector<png_bytep> rows(side);
    for (unsigned y = 0; y < side; ++y)
        rows[y] = texels.data() + y * stride;
    return rows;
}

// libpng's own read of `bytes` into `rows`; with `toRGBA`, a palette and its
// transparency are expanded to RGBA.
void libpngRead(const std::vector<uint8_t>& bytes, png_bytep* rows, bool toRGBA) {
    MemoryReader reader{bytes.data(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &reader, readMemory);
    png_read_info(png, info);
    if (toRGBA) {
        png_set_palette_to_rgb(png);
        png_set_tRNS_to_alpha(png);
        png_read_update_info(png, info);
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

// The peer: libpng's own read of the same bytes into one buffer.
void BM_LibpngReadImage(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = images().bytes[state.range(0)];
    const unsigned channels = state.range(0) == 0 ? 4 : 3;
    std::vector<uint8_t> texels(size_t(kSide) * kSide * channels);
    std::vector<png_bytep> rows = rowsOf(texels, kSide);
    for (auto _ : state) {
        libpngRead(bytes, rows.data(), false);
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

// ---- Atlases

constexpr unsigned kAtlasFrameSide = 64;
constexpr unsigned kAtlasColours = 200;

// The palette entry of each pixel: frames of kAtlasFrameSide in colours of
// their own, each with a one-pixel border of entry 0.
std::vector<uint8_t> atlasIndices(unsigned side) {
    std::vector<uint8_t> indices(size_t(side) * side);
    for (unsigned y = 0; y < side; ++y)
        for (unsigned x = 0; x < side; ++x) {
            const unsigned fx = x % kAtlasFrameSide, fy = y % kAtlasFrameSide;
            const bool border = fx == 0 || fy == 0 || fx == kAtlasFrameSide - 1 || fy == kAtlasFrameSide - 1;
            const unsigned frame = y / kAtlasFrameSide * (side / kAtlasFrameSide) + x / kAtlasFrameSide;
            indices[size_t(y) * side + x] = uint8_t(border ? 0 : 1 + frame % (kAtlasColours - 1));
        }
    return indices;
}

std::vector<uint8_t> encodeAtlasPng(unsigned side) {
    std::vector<png_color> palette(kAtlasColours);
    std::vector<png_byte> alpha(kAtlasColours);
    for (unsigned i = 0; i < kAtlasColours; ++i) {
        palette[i] = {png_byte(i * 37), png_byte(255 - i), png_byte(i * 11)};
        alpha[i] = png_byte(i % 5 ? 255 : 128);
    }
    return writePng(atlasIndices(side), side, PNG_COLOR_TYPE_PALETTE, [&](png_structp png, png_infop info) {
        png_set_PLTE(png, info, palette.data(), int(kAtlasColours));
        png_set_tRNS(png, info, alpha.data(), int(kAtlasColours), nullptr);
        png_set_filter(png, 0, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
    });
}

// A frame per row of the atlas, each as wide as the atlas.
std::string atlasInfo(unsigned side) {
    std::string text = "<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (unsigned y = 0; y < side; y += kAtlasFrameSide)
        text += "<key>row" + std::to_string(y) + "</key><dict><key>height</key><integer>" +
                std::to_string(kAtlasFrameSide) + "</integer><key>width</key><integer>" +
                std::to_string(side) + "</integer><key>x</key><integer>0</integer><key>y</key><integer>" +
                std::to_string(y) + "</integer></dict>";
    text += "</dict><key>texture</key><dict><key>height</key><integer>" + std::to_string(side) +
            "</integer><key>width</key><integer>" + std::to_string(side) +
            "</integer></dict></dict></plist>\n";
    return text;
}

struct Atlas {
    std::vector<uint8_t> png;
    std::string name;
};

// The atlas of `side` in the images' folder, written on first use.
const Atlas& atlas(unsigned side) {
    static std::map<unsigned, Atlas> made;
    auto [it, added] = made.try_emplace(side);
    Atlas& result = it->second;
    if (added) {
        result.png = encodeAtlasPng(side);
        result.name = "atlas" + std::to_string(side);
        const std::string base = (images().folder / result.name).string();
        writeFile(base + ".png", result.png);
        std::ofstream(base + ".plist") << atlasInfo(side);
    }
    return result;
}

unsigned atlasSide(const benchmark::State& state) {
    return bench_support::bySmoke(unsigned(state.range(0)), 128u);
}

// Material::loadAtlas (read, decode, device texture, frames) and unloadAtlas.
void BM_AtlasLoad(benchmark::State& state) {
    const unsigned side = atlasSide(state);
    const Atlas& a = atlas(side);
    {
        StartedRenderer renderer(images().folder);
        for (auto _ : state) {
            if (!Material::loadAtlas(a.name.c_str(), images().folder.c_str(), file::stNone)) {
                state.SkipWithError("the atlas did not load");
                break;
            }
            Material::unloadAtlas(a.name.c_str());
        }
    }
    reportPixels(state, side);
}
BENCHMARK(BM_AtlasLoad)->Arg(1024)->Arg(2048)->ArgNames({"side"})->Unit(benchmark::kMillisecond);

// The peer: libpng's read of the same atlas bytes, expanded to RGBA, into one
// buffer.
void BM_LibpngAtlasRGBA(benchmark::State& state) {
    const unsigned side = atlasSide(state);
    const std::vector<uint8_t>& bytes = atlas(side).png;
    std::vector<uint8_t> texels(size_t(side) * side * 4);
    std::vector<png_bytep> rows = rowsOf(texels, side);
    for (auto _ : state) {
        libpngRead(bytes, rows.data(), true);
        benchmark::DoNotOptimize(texels.data());
    }
    reportPixels(state, side);
}
BENCHMARK(BM_LibpngAtlasRGBA)->Arg(1024)->Arg(2048)->ArgNames({"side"})->Unit(benchmark::kMillisecond);

} // namespace

} // namespace texture_decode_bench
