// The image loader with scripted downloads: the index and its 30 days, two
// downloads at a time, waiting requesters, failures and retries, images on
// disk, zipped textures, the busy flag and event 212, and a stop while the
// worker runs.
#include "TolmarEngine/native/core/task.h"
#include "tests/sources/Services/image_loader/image_loader_harness.h"

namespace image_loader_test {
namespace {

using image_loader::requestImage;

constexpr const char* kA = "https://cdn.test/a.png";
constexpr const char* kB = "https://cdn.test/b.png";
constexpr const char* kC = "https://cdn.test/c.png";

class Loader : public LoaderTest {
protected:
    void put(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories(docs("il"));
        oracle::writeFile(docs(relative), bytes);
    }
    std::string entry(const std::string& url, int64_t lastUse, const std::string& ext = "", int w = 0,
                      int h = 0) const {
        return "{'url': " + nlohmann::json(url).dump() + ", 'ext': " + nlohmann::json(ext).dump() +
               ", 'w': " + std::to_string(w) + ", 'h': " + std::to_string(h) +
               ", 'lang': 18, 'last_use': " + std::to_string(lastUse) + "}";
    }
};

TEST_F(Loader, ImagesUnusedForThirtyDaysAreDeletedWithTheirFilesAtTheNextStart) {
    put(cacheName(kA, ".png"), pngBytes(2, 2, 10));
    put(cacheName(kB, ".png"), pngBytes(2, 2, 20));
    writeIndex(entry(kA, kNow - 2591999) + ", " + entry(kB, kNow - 2592000) + ", " + entry("", kNow) + ", " +
               entry(kC, kNow + 100, "/../../evil"));
    logs().expectLog(checkReport("!\"Base stored url!\""));
    image_loader::init();
    EXPECT_TRUE(onDisk(cacheName(kA, ".png")));
    EXPECT_FALSE(onDisk(cacheName(kB, ".png")));
    // Only the kept images, and an extension outside the three is taken as none.
    EXPECT_EQ(indexLines(), std::string(kA) + " 18 0 0 '' " + std::to_string(kNow - 2591999) + "\n" + kC +
                                " 18 0 0 '' " + std::to_string(kNow + 100) + "\n");
}

TEST_F(Loader, WithOptimizationOffCompressedVariantsArePurged) {
    const std::string zipUrl = "https://cdn.test/t.zip";
    const std::string texture = cacheName(zipUrl, ".zip") + ".pvrtc";
    put(texture, "stale");
    put(cacheName(kA, ".png"), pngBytes(2, 2, 10));
    writeIndex(entry(zipUrl, kNow, ".pvrtc", 300, 200) + ", " + entry(kA, kNow));
    installOptimization(false);
    image_loader::init();
    EXPECT_FALSE(image_loader::isImageOptimizationEnabled());
    EXPECT_FALSE(onDisk(texture));
    EXPECT_TRUE(onDisk(cacheName(kA, ".png")));
    EXPECT_EQ(indexLines(), std::string(kA) + " 18 0 0 '' " + std::to_string(kNow) + "\n");
}

TEST_F(Loader, TwoDownloadsRunAtOnceAndTheThirdStartsWhenOneEnds) {
    image_loader::init();
    Deliveries a, b, c;
    ASSERT_TRUE(requestImage(infosOf(kA), a.requester()));
    ASSERT_TRUE(requestImage(infosOf(kB), b.requester()));
    ASSERT_TRUE(requestImage(infosOf("https://cdn.test/c.zip", 300, 200, ".pvrtc"), c.requester()));
    EXPECT_EQ(stream.started, (std::vector<std::string>{kA, kB}));
    EXPECT_TRUE(image_loader::isBusy());

    stream.finish(kA, false); // a failure frees a slot as well
    EXPECT_EQ(stream.started, (std::vector<std::string>{kA, kB, "https://cdn.test/c.zip"}));
    // The log names the path only: the server's address is never written.
    EXPECT_TRUE(logs().contains("Start download image with url '/a.png' (format - 'png')."));
    EXPECT_TRUE(logs().contains("Start download image with url '/c.zip' (format - '.pvrtc')."));

    stream.finish(kB, true, pngBytes(4, 4, 200));
    waitFor([&] { return !b.got.empty(); });
    EXPECT_EQ(b.got[0].name, cacheName(kB, ""));
    EXPECT_TRUE(image_loader::isBusy()) << "c still downloads";

    // A refused start leaves the image queued for the next walk.
    stream.finish("https://cdn.test/c.zip", false);
    stream.refuse = true;
    Deliveries again;
    ASSERT_TRUE(requestImage(infosOf(kA), again.requester()));
    EXPECT_FALSE(image_loader::isBusy());
    stream.refuse = false;
    ASSERT_TRUE(requestImage(infosOf(kC), again.requester()));
    EXPECT_EQ(std::vector<std::string>(stream.started.end() - 2, stream.started.end()),
              (std::vector<std::string>{kA, kC}));
}

TEST_F(Loader, WaitersAreServedInOrderAReleasedOneIsSkippedThenEvent212) {
    image_loader::init();
    std::vector<std::string> order;
    auto first = std::make_shared<image_loader::Requester>(
        [&](Material* m, const image_loader::ImageInfos::ImageInfo* info) {
            order.push_back(std::string("first ") + (m ? m->getName().data() : "none"));
            EXPECT_EQ(info, nullptr);
            EXPECT_EQ(m ? m->getRefCount() : 0, 1) << "the task's own reference only";
        });
    auto second = std::make_shared<image_loader::Requester>(
        [&](Material* m, const image_loader::ImageInfos::ImageInfo*) {
            order.push_back(std::string("second ") + (m ? m->getName().data() : "none"));
        });
    auto gone = std::make_shared<image_loader::Requester>(
        [&](Material*, const image_loader::ImageInfos::ImageInfo*) { order.push_back("gone"); });
    ASSERT_TRUE(requestImage(infosOf(kA), first));
    ASSERT_TRUE(requestImage(infosOf(kA), second));
    ASSERT_TRUE(requestImage(infosOf(kA), gone));
    gone.reset();
    EXPECT_EQ(stream.started.size(), 1u);

    stream.finish(kA, true, pngBytes(8, 4, 30));
    EXPECT_TRUE(image_loader::isBusy());
    EXPECT_EQ(deliveredEvents(), 0);
    waitFor([&] { return !order.empty(); });
    const std::string name = cacheName(kA, "");
    EXPECT_EQ(order, (std::vector<std::string>{"first " + name, "second " + name}));
    EXPECT_FALSE(image_loader::isBusy());
    EXPECT_EQ(deliveredEvents(), 1);
    EXPECT_TRUE(onDisk(cacheName(kA, ".png")));
    EXPECT_TRUE(analytics().empty());

    logs().expectLog(checkReport("!\"Invalid params! Ignore it...\""));
    logs().expectLog(checkReport("!\"Url without extension!\""));
    EXPECT_FALSE(requestImage(image_loader::ImageInfos(), first));
    EXPECT_FALSE(requestImage(infosOf(kA), nullptr));
    EXPECT_FALSE(requestImage(infosOf("https://cdn.test/noext"), first)) << "no name to cache it under";
}

TEST_F(Loader, AFailedDownloadTellsTheRequestersReportsAndIsRetriedOnTheNextRequest) {
    image_loader::init();
    Deliveries failed;
    ASSERT_TRUE(requestImage(infosOf(kA), failed.requester()));
    stream.finish(kA, false);
    ASSERT_EQ(failed.got.size(), 1u);
    EXPECT_EQ(failed.got[0].name, "");
    EXPECT_EQ(analytics(), std::vector<std::string>{"image_loader_error url|https://cdn.test/a.png"});
    EXPECT_FALSE(onDisk(cacheName(kA, ".png")));

    // Bytes that make no image: the file goes, the report says so.
    Deliveries invalid;
    ASSERT_TRUE(requestImage(infosOf(kA), invalid.requester()));
    EXPECT_EQ(stream.started, (std::vector<std::string>{kA, kA}));
    logs().expectLog("Create material from filename");
    logs().expectLog("Invalid PNG file signature!");
    stream.finish(kA, true, "not a png");
    waitFor([&] { return !invalid.got.empty(); });
    EXPECT_EQ(invalid.got[0].name, "");
    EXPECT_EQ(analytics().back(), "image_loader_invalid_image url|https://cdn.test/a.png");
    EXPECT_FALSE(onDisk(cacheName(kA, ".png")));
}

TEST_F(Loader, AnImageOnDiskGoesToTheWorkerWithoutADownload) {
    put(cacheName(kA, ".png"), pngBytes(2, 2, 10));
    writeIndex(entry(kA, kNow - 100));
    image_loader::init();
    GSProtocol::testing::setServerTime(kNow + 50);
    Deliveries got;
    ASSERT_TRUE(requestImage(infosOf(kA), got.requester()));
    EXPECT_TRUE(image_loader::isBusy());
    waitFor([&] { return !got.got.empty(); });
    EXPECT_EQ(got.got[0].name, cacheName(kA, ""));
    EXPECT_TRUE(stream.started.empty());
    EXPECT_FALSE(logs().contains("Start download image"));
    // The last use moved, and event 2 writes it.
    event::send<event::Id::AppDeactivating>();
    EXPECT_EQ(indexLines(), std::string(kA) + " 18 0 0 '' " + std::to_string(kNow + 50) + "\n");
}

TEST_F(Loader, AZippedTextureIsUnzippedOnceAndShowsOnlyTheImagesPixels) {
    image_loader::init();
    const std::string url = "https://cdn.test/t.zip?sig=1";
    Deliveries got;
    ASSERT_TRUE(requestImage(infosOf(url, 300, 200, ".pvrtc"), got.requester()));
    stream.finish(url, true, zippedPvrtc(512, 512));
    waitFor([&] { return !got.got.empty(); });
    ASSERT_NE(got.got[0].name, "");
    EXPECT_FLOAT_EQ(got.got[0].rect.z, 300.0f / 512.0f);
    EXPECT_FLOAT_EQ(got.got[0].rect.w, 200.0f / 512.0f);
    EXPECT_FALSE(onDisk(cacheName(url, ".zip"))) << "the archive goes";
    EXPECT_TRUE(onDisk(cacheName(url, ".zip") + ".pvrtc"));

    // An entry larger than the bound fails like an invalid archive, before inflating.
    const std::string big = "https://cdn.test/big.zip";
    image_loader::setMaxImageBytes(4096);
    logs().expectLog("above the limit 4096");
    logs().expectLog(checkReport("unzippedData"));
    Deliveries refused;
    ASSERT_TRUE(requestImage(infosOf(big, 300, 200, ".pvrtc"), refused.requester()));
    stream.finish(big, true, zippedPvrtc(512, 512));
    waitFor([&] { return !refused.got.empty(); });
    image_loader::setMaxImageBytes(image_loader::kDefaultMaxImageBytes);
    EXPECT_EQ(refused.got[0].name, "");
    EXPECT_FALSE(onDisk(cacheName(big, ".zip")));
    EXPECT_FALSE(onDisk(cacheName(big, ".zip") + ".pvrtc"));
    EXPECT_EQ(analytics(), std::vector<std::string>{"image_loader_invalid_image url|" + big});

    // A download past the bound is not kept at all.
    image_loader::setMaxImageBytes(16);
    Deliveries tooLong;
    ASSERT_TRUE(requestImage(infosOf(kB), tooLong.requester()));
    stream.finish(kB, true, pngBytes(8, 8, 1));
    image_loader::setMaxImageBytes(image_loader::kDefaultMaxImageBytes);
    ASSERT_EQ(tooLong.got.size(), 1u);
    EXPECT_EQ(tooLong.got[0].name, "");
    EXPECT_EQ(analytics().back(), "image_loader_error url|" + std::string(kB));
}

TEST_F(Loader, AZippedMaterialSpansTheImageNotItsTexture) {
    image_loader::init();
    // An unzipped texture file of 512 × 256 pixels holding a 300 × 200 image.
    const image_loader::ImageInfos::ImageInfo info("https://cdn.test/m.zip", 18, 300, 200, ".png");
    put(info.getTextureName().data(), pngBytes(512, 256, 9));
    Material* material = image_loader::createMaterial(&info);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->getRect(), glm::vec4(0.0f, 0.0f, 300.0f / 512.0f, 200.0f / 256.0f));
    // The same file again is the same material, with a reference for this caller.
    Material* again = image_loader::createMaterial(&info);
    EXPECT_EQ(again, material);
    EXPECT_EQ(material->getRefCount(), 2);
    again->release();
    material->release();
    EXPECT_EQ(image_loader::createMaterial(nullptr), nullptr);
}

TEST_F(Loader, AStopWhileTheWorkerRunsFreesEverythingAndCallsNobody) {
    image_loader::init();
    std::string entries;
    Deliveries got;
    for (int i = 0; i < 6; ++i) {
        const std::string url = "https://cdn.test/s" + std::to_string(i) + ".png";
        put(cacheName(url, ".png"), pngBytes(64, 64, uint8_t(i)));
    }
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(
            requestImage(infosOf("https://cdn.test/s" + std::to_string(i) + ".png"), got.requester()));
    Deliveries downloading;
    ASSERT_TRUE(requestImage(infosOf(kA), downloading.requester()));
    image_loader::shutdown();
    // The stop waited for the job, which deleted the worker with what it
    // still held: nothing of the loader runs on beside what goes next.
    EXPECT_TRUE(task::waitForActiveJobs(0));
    frames.frame();
    EXPECT_TRUE(got.got.empty());
    // A download that outlives its loader is dropped.
    stream.finish(kA, true, pngBytes(2, 2, 1));
    EXPECT_TRUE(downloading.got.empty());

    // A new start serves again.
    image_loader::init();
    ASSERT_TRUE(requestImage(infosOf("https://cdn.test/s0.png"), got.requester()));
    waitFor([&] { return !got.got.empty(); });
    EXPECT_EQ(got.got.size(), 1u);
}

TEST_F(Loader, ARequesterMayStopTheLoader) {
    image_loader::init();
    for (const char* url : {kA, kB})
        put(cacheName(url, ".png"), pngBytes(16, 16, 5));
    int calls = 0;
    auto stopper =
        std::make_shared<image_loader::Requester>([&](Material*, const image_loader::ImageInfos::ImageInfo*) {
            ++calls;
            image_loader::shutdown();
        });
    ASSERT_TRUE(requestImage(infosOf(kA), stopper));
    ASSERT_TRUE(requestImage(infosOf(kB), stopper));
    waitFor([&] { return calls > 0; });
    EXPECT_TRUE(task::waitForActiveJobs(20000));
    for (int i = 0; i < 3; ++i)
        frames.frame();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace image_loader_test
