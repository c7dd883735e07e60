#include "TolmarEngine/native/graphics/TextureLoader.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/TolmarEngine/native/graphics/texture_fixtures.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using test_support::logs;

namespace {

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> texelsOf(const TextureLoader* loader) {
    return std::vector<uint8_t>(loader->getTexels(), loader->getTexels() + loader->getTexelsSize());
}

// Releases the loader at the end of the scope.
struct Loaded {
    explicit Loaded(TextureLoader* l) : loader(l) {}
    ~Loaded() {
        if (loader)
            loader->release();
    }
    TextureLoader* operator->() const { return loader; }
    TextureLoader* loader;
};

class TextureLoaders : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        dataRoot = std::filesystem::temp_directory_path() /
                   ("tex_loader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataRoot);
        std::filesystem::create_directories(dataRoot / "ui");
        file::setStorageRoot(file::stData, dataRoot.c_str());
    }
    void TearDown() override {
        app::state::setInitialLoadingComplete(false);
        std::filesystem::remove_all(dataRoot);
        RenderFixture::TearDown();
    }

    static TextureLoader* fixture(const char* name) {
        return TextureLoader::load((texture_fixtures::kDir + "/" + name).c_str(), file::stNone);
    }
    // Puts a copy of a fixture into the data storage under `path`.
    void place(const char* fixtureName, const char* path) {
        std::filesystem::copy_file(texture_fixtures::kDir + "/" + fixtureName, dataRoot / path);
    }

    std::filesystem::path dataRoot;
};

TEST_F(TextureLoaders, PngTexelsEqualPils) {
    struct Case {
        const char* file;
        const char* oracle;
        int format;
        unsigned width, height;
    };
    const Case cases[] = {
        {"pngtest.png", "pngtest.rgba", TF_RGBA8888, 91, 69},
        {"palette_trns.png", "palette_trns.rgba", TF_RGBA8888, 13, 7},
        {"rgb16.png", "rgb16.rgb", TF_RGB888, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Loaded loader(fixture(c.file));
        ASSERT_TRUE(loader.loader);
        ASSERT_EQ(loader->getStatus(), TextureLoader::lsOK);
        EXPECT_EQ(loader->getFormat(), c.format);
        EXPECT_EQ(loader->getWidth(), c.width);
        EXPECT_EQ(loader->getHeight(), c.height);
        EXPECT_EQ(texelsOf(loader.loader), readBytes(texture_fixtures::kDir + "/" + c.oracle));
    }
}

TEST_F(TextureLoaders, InterlacedPngMakesAPowerOfTwoTexture) {
    Loaded loader(fixture("pngtest.png"));
    Texture* texture = Texture::create(loader.loader, "pngtest");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getError(), TE_OK);
    EXPECT_EQ(texture->getWidth(), 128u);
    EXPECT_EQ(texture->getHeight(), 128u);
    texture->release();
}

TEST_F(TextureLoaders, GreyPngsAreRefused) {
    for (const char* name : {"grey.png", "grey_alpha.png"}) {
        SCOPED_TRACE(name);
        Loaded loader(fixture(name));
        EXPECT_EQ(loader->getStatus(), TextureLoader::lsInvalidFormat);
        EXPECT_STREQ(TextureLoader::getStatusText(loader->getStatus()), "File has invalid format");
        EXPECT_EQ(loader->getTexels(), nullptr);
    }
}

size_t gLargestAllocation = 0;

void* recordingAllocator(size_t size) {
    gLargestAllocation = std::max(gLargestAllocation, size);
    return std::malloc(size);
}

// Records the largest block asked of the engine's allocator (libpng's blocks
// and every loader's texels) while it lives.
struct LargestAllocation {
    LargestAllocation() : previous(memory_seam::setAllocator(recordingAllocator)) { gLargestAllocation = 0; }
    ~LargestAllocation() { memory_seam::setAllocator(previous); }
    size_t bytes() const { return gLargestAllocation; }
    memory_seam::Allocator previous;
};

TEST_F(TextureLoaders, HugePngHeaderIsRefusedBeforeAllocating) {
    LargestAllocation largest;
    Loaded loader(fixture("huge.png"));
    EXPECT_EQ(loader->getStatus(), TextureLoader::lsInvalidData);
    EXPECT_EQ(loader->getTexels(), nullptr);
    EXPECT_LT(largest.bytes(), 1u << 20);
}

// Headers that claim far more than their files hold: each file is refused,
// and nothing near its claim is allocated, nor uploaded.
TEST_F(TextureLoaders, HostileHeadersAreRefusedBeforeTheirClaimsAreAllocated) {
    struct Case {
        const char* file;
        int status;
        const char* log;
    };
    const Case cases[] = {
        {"text_2gb.png", TextureLoader::lsInvalidData, "PNG chunk runs past the end of the file!\n"},
        {"8192_no_data.png", TextureLoader::lsUnknown, nullptr},
        {"8192_palette.png", TextureLoader::lsInvalidData, nullptr},
        {"4096_one_row.png", TextureLoader::lsInvalidData,
         "PNG image data of 39 bytes is too short for 4096 x 4096 pixels!\n"},
        {"4096_interlaced_one_row.png", TextureLoader::lsInvalidData,
         "PNG image data of 39 bytes is too short for 4096 x 4096 pixels!\n"},
        {"width_0.4444", TextureLoader::lsInvalidData, nullptr},
        {"sides_0.pvrtc", TextureLoader::lsInvalidData, nullptr},
        {"4096_short.pvrtc", TextureLoader::lsInvalidData, nullptr},
        {"4096_header_only.webp", TextureLoader::lsInvalidData, nullptr},
        {"4096_partition_only.webp", TextureLoader::lsInvalidData, nullptr},
        {"4096_declared_1mb.webp", TextureLoader::lsInvalidFormat, nullptr},
        {"8192_header_only.webp", TextureLoader::lsInvalidData, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.log)
            logs().expectLog(c.log);
        const size_t logged = c.log ? logs().count(c.log) : 0;
        LargestAllocation largest;
        Loaded loader(fixture((std::string("hostile/") + c.file).c_str()));
        EXPECT_EQ(loader->getStatus(), c.status);
        EXPECT_EQ(loader->getTexels(), nullptr);
        EXPECT_LT(largest.bytes(), 1u << 20);
        if (c.log) {
            EXPECT_EQ(logs().count(c.log), logged + 1);
        }
        Texture* texture = Texture::create(loader.loader, "hostile");
        EXPECT_EQ(texture->getError(), TE_INVALID_PARAM);
        texture->release();
    }
}

// Chunk sizes and the chunk count are libpng's settings: a text inflating to
// 1 MB is dropped under a smaller cap, and the image still reads.
TEST_F(TextureLoaders, PngChunkCapBoundsInflatedText) {
    TextureLoader::Limits limits;
    for (unsigned cap : {limits.maxPngChunkBytes, 64u << 10}) {
        SCOPED_TRACE(cap);
        limits.maxPngChunkBytes = cap;
        TextureLoader::setLimits(limits);
        LargestAllocation largest;
        Loaded loader(fixture("hostile/text_inflating_1mb.png"));
        ASSERT_EQ(loader->getStatus(), TextureLoader::lsOK);
        EXPECT_EQ(texelsOf(loader.loader), std::vector<uint8_t>({128, 128, 128, 128, 128, 128, 128, 128, 64,
                                                                 64, 64, 64, 64, 64, 64, 64}));
        if (cap < (1u << 20))
            EXPECT_LE(largest.bytes(), cap);
        else
            EXPECT_GE(largest.bytes(), 1u << 20) << "libpng's blocks come through the engine's allocator";
    }
    TextureLoader::setLimits({});
}

TEST_F(TextureLoaders, SideAndPixelLimitsApplyToEveryFormat) {
    TextureLoader::Limits sides;
    sides.maxWidth = 32;
    sides.maxHeight = 16;
    TextureLoader::Limits pixels;
    pixels.maxPixels = 32 * 32 - 1;
    const struct {
        const TextureLoader::Limits& limits;
        const char* file;
        int status;
    } cases[] = {
        {sides, "pngtest.png", TextureLoader::lsInvalidData},
        {sides, "palette_trns.png", TextureLoader::lsOK},
        {sides, "lossy_alpha.webp", TextureLoader::lsInvalidData},
        {sides, "v3_pvrtc4_4x4.pvrtc", TextureLoader::lsOK},
        {sides, "v2_pvrtc2_32x32.pvrtc", TextureLoader::lsInvalidData},
        {pixels, "pngtest.png", TextureLoader::lsInvalidData},
        {pixels, "lossy_alpha.webp", TextureLoader::lsOK},
        {pixels, "v2_pvrtc2_32x32.pvrtc", TextureLoader::lsInvalidData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TextureLoader::setLimits(c.limits);
        Loaded loader(fixture(c.file));
        EXPECT_EQ(loader->getStatus(), c.status);
    }
    TextureLoader::shutdown();
    TextureLoader::init();
    EXPECT_EQ(TextureLoader::getLimits().maxPixels, TextureLoader::Limits().maxPixels)
        << "shutdown restores the defaults";
}

TEST_F(TextureLoaders, BadPngBytesGiveInvalidData) {
    const std::string path = (dataRoot / "ui/bad.png").string();
    std::ofstream(path, std::ios::binary) << "not a png file";
    logs().expectLog("Invalid PNG file signature!\n");
    Loaded loader(TextureLoader::load("ui/bad.png", file::stData));
    EXPECT_EQ(loader->getStatus(), TextureLoader::lsInvalidData);
}

TEST_F(TextureLoaders, WebpTexelsEqualDwebps) {
    struct Case {
        const char* name;
        int format;
    };
    const Case cases[] = {
        {"lossy_alpha", TF_RGBA8888},
        {"lossless_alpha", TF_RGBA8888},
        {"lossy_opaque", TF_RGB888},
        {"lossless_opaque", TF_RGB888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loader(fixture((std::string(c.name) + ".webp").c_str()));
        ASSERT_EQ(loader->getStatus(), TextureLoader::lsOK);
        EXPECT_EQ(loader->getFormat(), c.format);
        EXPECT_EQ(loader->getWidth(), 37u);
        EXPECT_EQ(loader->getHeight(), 21u);
        EXPECT_EQ(texelsOf(loader.loader), readBytes(texture_fixtures::kDir + "/" + c.name + ".texels"));
        EXPECT_TRUE(loader->isCacheable());
    }
}

TEST_F(TextureLoaders, PvrHeadersAndTexelsInPlace) {
    struct Case {
        const char* file;
        int status;
        int format;
        unsigned width, height;
        unsigned texelsOffset, texelsSize;
    };
    const Case cases[] = {
        {"v3_pvrtc4_128x64.pvrtc", TextureLoader::lsNotSquare, TF_PVRTC4_RGBA, 0, 0, 0, 0},
        {"v3_pvrtc4_128x128.pvrtc", TextureLoader::lsOK, TF_PVRTC4_RGBA, 128, 128, 52 + 16, 8192},
        {"v3_pvrtc4_4x4.pvrtc", TextureLoader::lsOK, TF_PVRTC4_RGBA, 4, 4, 52, 32},
        {"v3_4444_1x1.4444", TextureLoader::lsOK, TF_RGBA4444, 1, 1, 52 + 16, 8},
        {"v3_4444_1x1_short.4444", TextureLoader::lsInvalidData, TF_RGBA4444, 0, 0, 0, 0},
        {"v3_etc1.pvrtc", TextureLoader::lsUnsupported, TF_ETC1, 0, 0, 0, 0},
        {"v3_metadata_wrap.pvrtc", TextureLoader::lsInvalidData, TF_PVRTC4_RGBA, 0, 0, 0, 0},
        {"v2_pvrtc2_32x32.pvrtc", TextureLoader::lsOK, TF_PVRTC2_RGBA, 32, 32, 52, 256},
        {"v2_untagged.pvrtc", TextureLoader::lsInvalidData, TF_NONE, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Loaded loader(fixture(c.file));
        ASSERT_EQ(loader->getType(), TextureLoader::ltPVR);
        EXPECT_EQ(loader->getStatus(), c.status);
        EXPECT_EQ(loader->getFormat(), c.format);
        if (c.status != TextureLoader::lsOK) {
            EXPECT_EQ(loader->getTexels(), nullptr);
            continue;
        }
        EXPECT_EQ(loader->getWidth(), c.width);
        EXPECT_EQ(loader->getHeight(), c.height);
        ASSERT_EQ(loader->getTexelsSize(), c.texelsSize);
        const std::vector<uint8_t> file = readBytes(texture_fixtures::kDir + "/" + c.file);
        EXPECT_EQ(texelsOf(loader.loader),
                  std::vector<uint8_t>(file.begin() + c.texelsOffset,
                                       file.begin() + c.texelsOffset + c.texelsSize));
    }
}

TEST_F(TextureLoaders, NameSearchTriesExtensionsInOrder) {
    TextureLoader::setDefaultExtension(".pvrtc");
    {
        Loaded loader(TextureLoader::load("ui/flag", "", file::stData));
        EXPECT_EQ(loader->getType(), TextureLoader::ltPNG);
        EXPECT_EQ(loader->getStatus(), TextureLoader::lsFileNotFound);
    }
    // Each file placed comes earlier in the order than the ones before it.
    const struct {
        const char* fixture;
        const char* path;
        int type;
    } steps[] = {
        {"palette_trns.png", "ui/flag.png", TextureLoader::ltPNG},
        {"lossy_alpha.webp", "ui/flag.webp", TextureLoader::ltWEBP},
        {"v3_4444_1x1.4444", "ui/flag.4444", TextureLoader::ltPVR},
        {"v3_pvrtc4_4x4.pvrtc", "ui/flag.pvrtc", TextureLoader::ltPVR},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.path);
        place(step.fixture, step.path);
        Loaded loader(TextureLoader::load("flag", "ui", file::stData));
        EXPECT_EQ(loader->getStatus(), TextureLoader::lsOK);
        EXPECT_EQ(loader->getType(), step.type);
        EXPECT_EQ(std::string(loader->getPath().data()), step.path);
    }
}

TEST_F(TextureLoaders, NameWithExtensionIsNotRetried) {
    place("palette_trns.png", "ui/flag.png");
    Loaded loader(TextureLoader::load("ui/flag.webp", "", file::stData));
    EXPECT_EQ(loader->getType(), TextureLoader::ltWEBP);
    EXPECT_EQ(loader->getStatus(), TextureLoader::lsFileNotFound);

    logs().expectLog("Couldn't create loader, unknown type ('7')!\n");
    EXPECT_EQ(TextureLoader::load("flag.jpg", "ui", file::stData), nullptr);
}

TEST_F(TextureLoaders, RefusingReadersGiveUnsupported) {
    for (int type :
         {TextureLoader::ltATC, TextureLoader::ltASTC, TextureLoader::ltJPG, TextureLoader::ltDDS}) {
        Loaded loader(createLoader(type));
        ASSERT_TRUE(loader.loader);
        EXPECT_EQ(loader->getType(), type);
    }
    EXPECT_STREQ(TextureLoader::getStatusText(8), "Unsupported for current configuration");
    EXPECT_STREQ(TextureLoader::getStatusText(10), "Unknown error code!");
}

TEST_F(TextureLoaders, PoolKeepsTheNewestEightAfterInitialLoading) {
    std::vector<TextureLoader*> made;
    for (int i = 0; i < 10; ++i)
        made.push_back(createLoader(TextureLoader::ltPNG));
    app::state::setInitialLoadingComplete(true);
    for (TextureLoader* loader : made)
        loader->release();
    const std::set<TextureLoader*> newest(made.begin() + 2, made.end());
    std::set<TextureLoader*> reused;
    for (int i = 0; i < 8; ++i)
        reused.insert(createLoader(TextureLoader::ltPNG));
    EXPECT_EQ(reused, newest);
    for (TextureLoader* loader : reused) {
        EXPECT_EQ(loader->getRefCount(), 1);
        EXPECT_EQ(loader->getFormat(), TF_NONE);
        loader->release();
    }
}

TEST_F(TextureLoaders, FailedLoaderMakesATextureWithError1) {
    Loaded loader(fixture("grey.png"));
    Texture* texture = Texture::create(loader.loader, "grey");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getError(), TE_INVALID_PARAM);
    texture->release();
}

} // namespace
