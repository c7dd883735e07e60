// The content downloader over the engine's content module and real libcurl,
// against the loopback fixture server's content check and file area, with
// archives written and read by Python's zipfile.
#include "TolmarEngine/native/core/file.h"
#include "sources/Tools/Packs/Pack.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/TolmarEngine/native/common/content_harness.h"
#include "tests/sources/Services/downloader/downloader_harness.h"

#include <memory>

namespace downloader_loopback {

namespace api = downloader::api;
using content_test::Entries;
using downloader_test::Completion;
using downloader_test::logs;
using downloader_test::State;

const Entries kUnitsA = {{"units/a.txt", "alpha"}, {"units/a.bin", std::string(3000, 'a')}};
const Entries kUnitsB = {{"units/b.txt", "bravo"}, {"units/b.bin", std::string(5000, 'b')}};

class DownloaderLoopback : public downloader_test::DownloaderTestBase<content_test::ContentTest> {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        prepareDownloader();
        event::regHandler<event::Id::ContentDownloadProgress, &onContentProgress>(true);
        contentProgress().clear();
    }
    void TearDown() override {
        event::unregHandler<event::Id::ContentDownloadProgress, &onContentProgress>();
        DownloaderTestBase::TearDown();
    }

    void startDownloader() {
        bool ready = false;
        api::init([&ready] { ready = true; });
        ASSERT_GE(frames.pumpUntilReal([&] { return ready; }), 0);
        ASSERT_EQ(api::getState(), State::Ready);
    }
    // Downloads `packs` in the foreground and waits for its end.
    bool downloadPacks(const api::Packs& packs) {
        Completion done;
        api::download(packs, done.owner, nullptr, false, {});
        EXPECT_GE(frames.pumpUntilReal([&] { return !done.results.empty(); }), 0);
        return !done.results.empty() && done.results[0];
    }

    static std::vector<int>& contentProgress() {
        static std::vector<int> values;
        return values;
    }
    static void onContentProgress(int value) { contentProgress().push_back(value); }
};

TEST_F(DownloaderLoopback, TwoPacksAreDownloadedRegisteredAndReportedToTheEnd) {
    zip.make(served("units_a.zip"), kUnitsA);
    zip.make(served("units_b.zip"), kUnitsB);
    serve({entry("units_a", "units_a.zip"), entry("units_b", "units_b.zip")});
    startDownloader();
    EXPECT_TRUE(downloadPacks({"units_a", "units_b"}));

    EXPECT_EQ(zip.read(archive("units_a")),
              (std::map<std::string, std::string>(kUnitsA.begin(), kUnitsA.end())));
    EXPECT_EQ(zip.read(archive("units_b")),
              (std::map<std::string, std::string>(kUnitsB.begin(), kUnitsB.end())));
    EXPECT_EQ(packs.added, (std::vector<std::string>{"downloadable_content/units_a.zip@2",
                                                     "downloadable_content/units_b.zip@2"}));
    EXPECT_TRUE(logs().contains("Pack 'units_b' downloaded and ready to use!"));
    EXPECT_TRUE(api::isDownloaded({"units_a", "units_b"}));

    const std::vector<int>& progress = contentProgress();
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 10000);
    std::vector<int> forwarded = progress;
    forwarded.push_back(10000);
    EXPECT_EQ(notices->progress, forwarded) << "215 follows 34, then 10000 after the last task";
    EXPECT_EQ(api::getState(), State::Ready);
    ASSERT_EQ(analytics().size(), 1u);
    EXPECT_TRUE(analytics()[0].starts_with("all_downloads_completed "));
}

TEST_F(DownloaderLoopback, StartUpCheckRemovesArchivesWithAnUpdateExceptOneInUse) {
    zip.make(archive("outdated"), kUnitsA);
    zip.make(archive("current"), kUnitsB);
    zip.make(archive("mounted"), kUnitsB);
    zip.make(served("outdated.zip"), kUnitsB);
    zip.make(served("mounted.zip"), kUnitsA);
    serve({entry("outdated", "outdated.zip"), entry("mounted", "mounted.zip")});
    file::ZipArchive inUse = file::zipOpen(file::stPersistentStorage, "downloadable_content/mounted.zip");
    ASSERT_NE(inUse, nullptr);
    startDownloader();
    file::zipClose(inUse, false);

    EXPECT_FALSE(std::filesystem::exists(archive("outdated")));
    EXPECT_TRUE(std::filesystem::exists(archive("current")));
    EXPECT_TRUE(std::filesystem::exists(archive("mounted"))) << "an archive in use waits for the next start";
    EXPECT_TRUE(logs().contains("Remove content 'outdated' to prevent auto update."));
    EXPECT_TRUE(logs().contains("Content archive 'downloadable_content/mounted.zip' is in use"));
    EXPECT_FALSE(content::isDownloading());
    EXPECT_TRUE(content::getDownloadingNames().empty()) << "no update starts by itself";
    EXPECT_TRUE(fileRequests().empty());

    // The removed pack is fetched again when it is needed.
    EXPECT_FALSE(api::isDownloaded({"outdated"}));
    EXPECT_TRUE(downloadPacks({"outdated"}));
    EXPECT_EQ(zip.read(archive("outdated")),
              (std::map<std::string, std::string>(kUnitsB.begin(), kUnitsB.end())));
}

TEST_F(DownloaderLoopback, ABrokenTransferFailsTheTask) {
    zip.make(served("units_a.zip"), kUnitsA);
    ASSERT_TRUE(server.script({{"path", "/files/units_a.zip"}, {"cut_after", 100}}));
    logs().expectLog("expected size");
    serve({entry("units_a", "units_a.zip")});
    startDownloader();
    EXPECT_FALSE(downloadPacks({"units_a"}));
    EXPECT_FALSE(std::filesystem::exists(archive("units_a")));
    EXPECT_TRUE(packs.added.empty());
    ASSERT_EQ(analytics().size(), 1u);
    EXPECT_TRUE(analytics()[0].starts_with("download_error ")) << analytics()[0];
    EXPECT_EQ(api::getState(), State::Ready);

    // Asked again, the partial file is resumed.
    EXPECT_TRUE(downloadPacks({"units_a"}));
    EXPECT_EQ(fileRequests().back()["range"], "bytes=100-");
}

TEST_F(DownloaderLoopback, TooLittleSpaceHoldsTheDownloadUntilTheAlertIsAnswered) {
    zip.make(served("units_a.zip"), kUnitsA);
    serve({entry("units_a", "units_a.zip")});
    device.freeSpace = 100;
    startDownloader();
    Completion done;
    api::download({"units_a"}, done.owner, nullptr, false, {});
    ASSERT_GE(frames.pumpUntilReal([&] { return !device.alerts.empty(); }), 0);
    for (int i = 0; i < 10; ++i)
        frames.frame();
    EXPECT_TRUE(done.results.empty());
    EXPECT_EQ(api::getState(), State::Downloading);
    EXPECT_TRUE(fileRequests().empty());

    device.freeSpace = ~uint64_t{0};
    device.button();
    ASSERT_GE(frames.pumpUntilReal([&] { return !done.results.empty(); }), 0);
    EXPECT_EQ(done.results, std::vector<bool>{true});
    EXPECT_TRUE(std::filesystem::exists(archive("units_a")));
}

// The game's own pack manager takes the downloaded archive as the root hands
// it over, from the folder its content entry names, and the pack's text and
// list come out of the archive as the slides and the unit texts read them; a
// later start finds the archive there again.
TEST_F(DownloaderLoopback, ADownloadedPackGivesItsTextsThroughThePackManager) {
    const Entries region = {{"slides_eng.txt", "First slide\nSecond slide"},
                            {"data/region.plist", "<plist><string>region</string></plist>"},
                            {"slide_region_01.png", "image"}};
    zip.make(served("region_test.zip"), region);
    setUpRegistry("<key>content</key><dict><key>region_test</key><dict><key>dir</key><string>regions</string>"
                  "</dict></dict>");
    serve({entry("region_test", "region_test.zip")});
    PacksManager::init();
    api::setPackManagerHooks(
        {[](const String& name) { return PacksManager::get()->hasPack(name); },
         [](const String& path, int storage) { return PacksManager::get()->addPack(path, storage); }});
    startDownloader();
    EXPECT_TRUE(downloadPacks({"region_test"}));
    EXPECT_EQ(zip.read(stored("downloadable_content/regions/region_test.zip")),
              (std::map<std::string, std::string>(region.begin(), region.end())));

    const auto expectPackInItsFolder = [](const char* when) {
        Pack* pack = PacksManager::get()->getPack(String("region_test"));
        ASSERT_NE(pack, nullptr) << when;
        EXPECT_EQ(std::string(pack->getPath().data()), "downloadable_content/regions/region_test.zip")
            << when;
        for (const auto& [asset, text] : {std::pair{"slides_eng", "First slide\nSecond slide"},
                                          std::pair{"region", "<plist><string>region</string></plist>"}}) {
            unsigned size = 0;
            std::unique_ptr<void, void (*)(void*)> data(pack->loadAsset(String(asset), &size), tolmar_free);
            ASSERT_NE(data, nullptr) << asset << " " << when;
            EXPECT_EQ(std::string(static_cast<const char*>(data.get()), size), text) << when;
        }
    };
    expectPackInItsFolder("downloaded");

    api::shutdown();
    PacksManager::shutdown();
    PacksManager::init();
    serve({});
    startDownloader();
    EXPECT_TRUE(api::isDownloaded({"region_test"}));
    expectPackInItsFolder("at the next start");
    api::setPackManagerHooks({});
    PacksManager::shutdown();
}

} // namespace downloader_loopback
