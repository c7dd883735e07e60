// The image loader through real libcurl against the loopback fixture server's
// file area: a PNG and a zipped texture become materials, a 404 caches
// nothing, an archive whose texture is over the bound fails as invalid.
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "tests/sources/Services/image_loader/image_loader_harness.h"

namespace image_loader_test {
namespace {

using image_loader::requestImage;

class LoaderLoopback : public LoaderTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        tolmar_curl::setCAFile(server.caFile().c_str());
        LoaderTest::SetUp();
        image_loader::testing::setStreamStarter(nullptr);
        oracle::writeFile(server.filesDir() + "/banner.png", pngBytes(48, 24, 120));
        oracle::writeFile(server.filesDir() + "/texture.zip", zippedPvrtc(64, 64));
        image_loader::init();
    }
    void TearDown() override {
        LoaderTest::TearDown();
        tolmar_curl::setCAFile(nullptr);
    }

    std::string url(const std::string& name) const { return server.baseUrl() + "files/" + name; }

    test_support::FixtureServer server;
};

TEST_F(LoaderLoopback, APngAndAZippedTextureBecomeMaterials) {
    Deliveries png, zipped;
    ASSERT_TRUE(requestImage(infosOf(url("banner.png")), png.requester()));
    ASSERT_TRUE(requestImage(infosOf(url("texture.zip"), 40, 32, ".pvrtc"), zipped.requester()));
    waitFor([&] { return !png.got.empty() && !zipped.got.empty(); });
    EXPECT_EQ(png.got[0].name, cacheName(url("banner.png"), ""));
    EXPECT_EQ(png.got[0].rect, glm::vec4(0.0f, 0.0f, 48.0f / 64.0f, 24.0f / 32.0f));
    EXPECT_EQ(zipped.got[0].name, cacheName(url("texture.zip"), ".zip"));
    EXPECT_EQ(zipped.got[0].rect, glm::vec4(0.0f, 0.0f, 40.0f / 64.0f, 32.0f / 64.0f));
    EXPECT_EQ(oracle::readFile(docs(cacheName(url("banner.png"), ".png"))), pngBytes(48, 24, 120));
    EXPECT_TRUE(onDisk(cacheName(url("texture.zip"), ".zip") + ".pvrtc"));
    EXPECT_TRUE(analytics().empty());
}

TEST_F(LoaderLoopback, ANotFoundAnswerFailsAndCachesNothing) {
    Deliveries missing;
    ASSERT_TRUE(requestImage(infosOf(url("missing.png")), missing.requester()));
    waitFor([&] { return !missing.got.empty(); });
    EXPECT_EQ(missing.got[0].name, "");
    EXPECT_FALSE(onDisk(cacheName(url("missing.png"), ".png")));
    EXPECT_EQ(analytics(), std::vector<std::string>{"image_loader_error url|" + url("missing.png")});
}

TEST_F(LoaderLoopback, AnArchiveWhoseTextureIsOverTheBoundFailsAsInvalid) {
    image_loader::setMaxImageBytes(1024);
    logs().expectLog("above the limit 1024");
    logs().expectLog(checkReport("unzippedData"));
    Deliveries refused;
    ASSERT_TRUE(requestImage(infosOf(url("texture.zip"), 40, 32, ".pvrtc"), refused.requester()));
    waitFor([&] { return !refused.got.empty(); });
    image_loader::setMaxImageBytes(image_loader::kDefaultMaxImageBytes);
    EXPECT_EQ(refused.got[0].name, "");
    EXPECT_FALSE(onDisk(cacheName(url("texture.zip"), ".zip")));
    EXPECT_EQ(analytics(), std::vector<std::string>{"image_loader_invalid_image url|" + url("texture.zip")});
}

} // namespace
} // namespace image_loader_test
