// Downloadable content through real libcurl against the loopback fixture
// server: registry, check, resumable downloads, patches and validation, with
// archives written and read by Python's zipfile.
#include "TolmarEngine/native/core/file.h"
#include "tests/TolmarEngine/native/common/content_harness.h"

namespace {

using content_test::ContentTest;
using content_test::Entries;
using test_support::logs;

const Entries kArchive = {
    {"a.txt", "alpha"}, {"dir/", ""}, {"dir/b.txt", "bravo bravo"}, {"c.bin", "charlie"}};

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

TEST_F(ContentTest, RegistryComesFromTheVersionedOrPlainListsWithEvent38BetweenThem) {
    for (const std::string suffix : {"_2.12.72", ""}) {
        SCOPED_TRACE(suffix);
        bool commonOnlyAtSetUp = false;
        events->onSetUp = [&] { commonOnlyAtSetUp = content::find("common") && !content::find("platform"); };
        setUpRegistry("<key>content" + suffix +
                      "</key><dict><key>common</key><dict><key>require</key><true/></dict></dict>"
                      "<key>content_ios" +
                      suffix +
                      "</key><dict><key>platform</key><dict><key>dir</key><string>ios</string></dict></dict>"
                      "<key>content_other</key><dict><key>ignored</key><dict/></dict>");
        EXPECT_TRUE(commonOnlyAtSetUp);
        ASSERT_NE(content::find("common"), nullptr);
        ASSERT_NE(content::find("platform"), nullptr);
        EXPECT_TRUE(content::find("common")->require);
        EXPECT_EQ(std::string(content::find("platform")->path.data()),
                  "downloadable_content/ios/platform.zip");
        EXPECT_EQ(std::string(content::find("common")->md5Value.data()), "0");
        EXPECT_EQ(content::find("ignored"), nullptr);
    }
    EXPECT_EQ(events->setUps, 2);
}

TEST_F(ContentTest, ContentHashMatchesAZipfileOracle) {
    zip.make(archive("hashed"), kArchive, true);
    zip.make(archive("empty"), {});
    logs().expectLog("have no files in zip archive");
    setUpRegistry("<key>content</key><dict><key>hashed</key><dict/><key>empty</key><dict/></dict>");
    const std::string expected = zip.hash(archive("hashed"));
    ASSERT_EQ(expected.size(), 32u);
    EXPECT_EQ(std::string(content::find("hashed")->md5Value.data()), expected);
    EXPECT_EQ(content::find("hashed")->size, std::filesystem::file_size(archive("hashed")));
    EXPECT_EQ(std::string(content::find("empty")->md5Value.data()), "0");
}

TEST_F(ContentTest, CheckSendsRequiredInstalledAndFoundArchives) {
    check();
    EXPECT_EQ(events->checked, std::vector<int>{-1}) << "nothing to check posts nothing";

    zip.make(archive("installed"), kArchive);
    zip.make(stored("downloadable_content/sub/stray.zip"), kArchive);
    oracle::writeFile(stored("downloadable_content/notes.txt"), "not an archive");
    setUpRegistry("<key>content</key><dict><key>required</key><dict><key>require</key><true/></dict>"
                  "<key>optional</key><dict/><key>installed</key><dict/></dict>");
    check();
    EXPECT_EQ(events->checked.back(), 0);
    const std::string hash = zip.hash(archive("installed"));
    EXPECT_EQ(lastCheckArgs(),
              (std::map<std::string, std::string>{{"installed", hash}, {"required", "0"}, {"stray", "0"}}))
        << "a found archive is registered without its folder";
}

TEST_F(ContentTest, ASecondCheckCancelsTheFirst) {
    setUpRegistry("<key>content</key><dict><key>required</key><dict><key>require</key><true/></dict></dict>");
    content::checkForUpdates();
    content::checkForUpdates();
    ASSERT_GE(frames.pumpUntilReal([&] { return events->checked.size() == 2; }), 0);
    EXPECT_EQ(events->checked, (std::vector<int>{-2002, 0}));
}

TEST_F(ContentTest, ARefusedCheckWithoutACodeOfItsOwnNeverReadsAsSuccess) {
    require({"required"});
    ASSERT_TRUE(server.script({{"path", "static_content/check_updates"},
                               {"status", false},
                               {"error", {{"code", 0}, {"title", "Error"}, {"msg", "refused"}}}}));
    logs().expectLog("Content update request was failed with error code '0' and msg is 'refused'");
    check();
    EXPECT_EQ(events->checked, std::vector<int>{-1});
}

TEST_F(ContentTest, DeleteKeepsAnArchiveInUseAndRemovesAClosedOne) {
    zip.make(archive("open"), kArchive);
    zip.make(archive("closed"), kArchive);
    std::filesystem::create_directories(stored("texcache/2.12.72"));
    setUpRegistry("<key>content</key><dict><key>open</key><dict/><key>closed</key><dict/></dict>");
    file::ZipArchive inUse = file::zipOpen(file::stPersistentStorage, "downloadable_content/open.zip");
    ASSERT_NE(inUse, nullptr);
    serve({{{"name", "open"}, {"type", "delete"}}, {{"name", "closed"}, {"type", "delete"}}});
    check();
    EXPECT_TRUE(exists(archive("open")));
    EXPECT_NE(content::find("open"), nullptr);
    EXPECT_FALSE(exists(archive("closed")));
    EXPECT_EQ(content::find("closed"), nullptr);
    EXPECT_FALSE(exists(stored("texcache")));
    EXPECT_FALSE(content::remove("open")) << "an archive in use is never removed";
    EXPECT_TRUE(exists(archive("open")));
    file::zipClose(inUse, false);
    EXPECT_TRUE(content::remove("open"));
    EXPECT_FALSE(exists(archive("open")));
}

TEST_F(ContentTest, DownloadResumesASmallerPartialAndRestartsALargerOne) {
    zip.make(served("pack.zip"), kArchive, true);
    const std::string bytes = oracle::readFile(served("pack.zip"));
    struct Case {
        const char* name;
        size_t partial;
        const char* range;
    };
    for (const Case& c : {Case{"smaller", 40, "bytes=40-"}, Case{"as large", bytes.size(), nullptr},
                          Case{"larger", bytes.size() + 5, nullptr}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reset());
        if (exists(archive("pack"))) {
            ASSERT_TRUE(content::remove("pack"));
        }
        oracle::writeFile(stored("pack_v1"), (bytes + "xxxxx").substr(0, c.partial));
        require({"pack"});
        serve({entry("pack", "pack.zip")});
        check();
        download();
        EXPECT_EQ(events->finished.back(), 1);
        ASSERT_FALSE(events->installed.empty());
        EXPECT_EQ(events->installed.back(), "pack");
        EXPECT_EQ(oracle::readFile(archive("pack")), bytes);
        EXPECT_FALSE(exists(stored("pack_v1")));
        EXPECT_EQ(std::string(content::find("pack")->md5Value.data()), zip.hash(archive("pack")));
        const auto requests = fileRequests();
        ASSERT_EQ(requests.size(), 1u);
        if (c.range)
            EXPECT_EQ(requests[0]["range"], c.range);
        else
            EXPECT_TRUE(requests[0]["range"].is_null());
    }
}

TEST_F(ContentTest, ACutTransferFailsKeepsItsPartialAndTheNextCheckResumesIt) {
    zip.make(served("pack.zip"), kArchive, true);
    const std::string bytes = oracle::readFile(served("pack.zip"));
    ASSERT_TRUE(server.script({{"path", "/files/pack.zip"}, {"cut_after", 100}}));
    logs().expectLog("expected size");
    require({"pack"});
    serve({entry("pack", "pack.zip")});
    check();
    download();
    EXPECT_EQ(events->finished.back(), 0);
    EXPECT_EQ(events->failed, std::vector<std::string>{"pack"});
    EXPECT_EQ(oracle::readFile(stored("pack_v1")), bytes.substr(0, 100));
    EXPECT_FALSE(exists(archive("pack")));

    check();
    download();
    EXPECT_EQ(events->finished.back(), 1);
    EXPECT_EQ(oracle::readFile(archive("pack")), bytes);
    EXPECT_EQ(fileRequests().back()["range"], "bytes=100-");
}

TEST_F(ContentTest, ARefusedResumeStartsThePartialOver) {
    zip.make(served("pack.zip"), kArchive);
    const std::string bytes = oracle::readFile(served("pack.zip"));
    oracle::writeFile(stored("pack_v1"), "garbage that is not the start");
    ASSERT_TRUE(server.script({{"path", "/files/pack.zip"}, {"ignore_range", true}}));
    require({"pack"});
    serve({entry("pack", "pack.zip")});
    check();
    download();
    EXPECT_EQ(events->failed, std::vector<std::string>{"pack"});
    EXPECT_FALSE(exists(stored("pack_v1"))) << "nothing of the whole answer was appended";
    check();
    download();
    EXPECT_EQ(oracle::readFile(archive("pack")), bytes);
    EXPECT_TRUE(fileRequests().back()["range"].is_null());
}

TEST_F(ContentTest, PatchRemovesFirstThenAddsAndMatchesAZipfileOracle) {
    struct Case {
        const char* name;
        std::string deleteText;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {"removed and added",
         "a.txt\nc.bin",
         {{"a.txt", "new alpha"}, {"dir/", ""}, {"dir/b.txt", "bravo bravo"}, {"d.txt", "delta"}}},
        {"CRLF lines",
         "a.txt\r\nc.bin\r\n",
         {{"a.txt", "new alpha"},
          {"c.bin", "charlie"},
          {"dir/", ""},
          {"dir/b.txt", "bravo bravo"},
          {"d.txt", "delta"}}},
    };
    // Names the archive does not hold are reported as they are removed.
    logs().expectLog("Couldn't remove file with name");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(archive("pack"));
        zip.make(archive("pack"), kArchive);
        setUpRegistry("<key>content</key><dict><key>pack</key><dict/></dict>");
        std::filesystem::create_directories(stored("texcache"));
        zip.make(served("pack.patch"),
                 {{"delete.txt", c.deleteText}, {"a.txt", "new alpha"}, {"d.txt", "delta"}}, true);
        serve({entry("pack", "pack.patch", "update", "p1")});
        check();
        download();
        EXPECT_EQ(events->finished.back(), 1);
        EXPECT_EQ(zip.read(archive("pack")), c.expected);
        EXPECT_FALSE(exists(stored("pack_p1")));
        EXPECT_FALSE(exists(stored("texcache"))) << "a changed archive clears the texture cache";
        EXPECT_EQ(std::string(content::find("pack")->md5Value.data()), zip.hash(archive("pack")));
    }
}

TEST_F(ContentTest, FailedPatchesAndInvalidArchives) {
    logs().expectLog("validateZip");
    // A patch for a content without an archive keeps its partial file.
    zip.make(served("lone.patch"), {{"a.txt", "x"}});
    require({"lone", "empty", "badcrc"});
    serve({entry("lone", "lone.patch", "update", "p1")});
    check();
    download();
    EXPECT_EQ(events->failed, std::vector<std::string>{"lone"});
    EXPECT_TRUE(exists(stored("lone_p1")));

    // Whole archives with an empty entry or a bad CRC are removed.
    struct Case {
        const char* name;
        Entries entries;
        std::string corrupt;
    };
    const Case cases[] = {{"empty", {{"a.txt", "alpha"}, {"b.txt", ""}}, ""},
                          {"badcrc", {{"a.txt", "alpha data here"}}, "alpha data here"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zip.make(served(std::string(c.name) + ".zip"), c.entries, false, c.corrupt);
        serve({entry(c.name, std::string(c.name) + ".zip")});
        check();
        download();
        EXPECT_EQ(events->failed.back(), c.name);
        EXPECT_EQ(events->finished.back(), 0);
        EXPECT_FALSE(exists(archive(c.name)));
    }

    // An archive in use is never patched: the download fails, its partial stays.
    zip.make(archive("used"), kArchive);
    require({"used"});
    file::ZipArchive inUse = file::zipOpen(file::stPersistentStorage, "downloadable_content/used.zip");
    zip.make(served("used.patch"), {{"a.txt", "x"}});
    serve({entry("used", "used.patch", "update", "p1")});
    check();
    download();
    file::zipClose(inUse, false);
    EXPECT_EQ(events->failed.back(), "used");
    EXPECT_TRUE(exists(stored("used_p1")));
    EXPECT_EQ(zip.read(archive("used")).at("a.txt"), "alpha");
}

TEST_F(ContentTest, TooLittleFreeSpaceAsksAndTheButtonRetries) {
    zip.make(served("pack.zip"), kArchive);
    device.freeSpace = 10u * 1024 * 1024;
    // Announced 30 MB: the alert, and nothing starts.
    require({"pack"});
    serve({{{"name", "pack"},
            {"type", "archive"},
            {"url", "files/pack.zip"},
            {"size", 30 * 1024 * 1024},
            {"state", "v1"}}});
    check();
    content::startDownload({});
    ASSERT_EQ(device.alerts.size(), 1u);
    EXPECT_EQ(device.alerts[0],
              "Storage space is not enough|Storage space is not enough for download, need 30.00 MB, "
              "while only 10.00 MB is available!");
    for (int i = 0; i < 10; ++i)
        frames.frame();
    EXPECT_TRUE(fileRequests().empty());

    // Unknown free space does not block: the button goes ahead.
    device.freeSpace = ~uint64_t{0};
    logs().expectLog("expected size");
    device.button();
    ASSERT_GE(frames.pumpUntilReal([&] { return !events->finished.empty(); }), 0);
    EXPECT_EQ(fileRequests().size(), 1u);
    EXPECT_EQ(device.alerts.size(), 1u);
}

TEST_F(ContentTest, ProgressStaysWithinRangeAndTheBatchEndClearsTheTextureCache) {
    zip.make(archive("old"), kArchive);
    require({"new"});
    std::filesystem::create_directories(stored("texcache"));
    zip.make(served("old.zip"), {{"a.txt", oracle::randomBytes(20000, 3)}});
    zip.make(served("new.zip"), {{"n.txt", oracle::randomBytes(30000, 4)}});
    // A stale longer partial of "new" is dropped rather than counted.
    oracle::writeFile(stored("new_v1"), std::string(40000, 'x'));
    serve({entry("old", "old.zip"), entry("new", "new.zip")});
    check();
    content::startDownload([](const String& name) { return name == "new" ? 2u : 1u; });
    ASSERT_GE(frames.pumpUntilReal([&] { return !events->finished.empty(); }), 0);
    EXPECT_EQ(events->finished, std::vector<int>{1});
    EXPECT_EQ(events->installed, (std::vector<std::string>{"new", "old"})) << "highest priority first";
    ASSERT_FALSE(events->progress.empty());
    for (int value : events->progress) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 10000);
    }
    EXPECT_FALSE(exists(stored("texcache"))) << "the old archive was replaced";
    EXPECT_FALSE(content::isDownloading());
}

TEST_F(ContentTest, UnsafeNamesAreRefusedAndNothingIsWrittenOutside) {
    for (const char* name : {"../x", ".hidden", "a/b"})
        EXPECT_EQ(content::findOrAdd(name), nullptr) << name;
    setUpRegistry("<key>content</key><dict><key>..</key><dict/><key>ok</key><dict><key>dir</key><string>../"
                  "up</string></dict></dict>");
    EXPECT_EQ(content::find(".."), nullptr);
    EXPECT_EQ(content::find("ok"), nullptr);

    zip.make(served("pack.zip"), kArchive);
    require({"safe"});
    nlohmann::json badState = entry("safe", "pack.zip", "archive", "../../escape");
    serve({entry("../x", "pack.zip"), entry(".hidden", "pack.zip"), entry("a/b", "pack.zip"), badState});
    check();
    EXPECT_FALSE(content::isDownloading());
    EXPECT_TRUE(content::getDownloadingNames().empty());
    EXPECT_FALSE(exists(home.path() + "/../x.zip"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1)
        << "only downloadable_content";
}

TEST_F(ContentTest, FramesKeepRunningWhileTheApplierInstalls) {
    Entries many;
    for (int i = 0; i < 200; ++i)
        many.push_back({"e" + std::to_string(i), oracle::randomBytes(20000, static_cast<unsigned>(i))});
    zip.make(served("big.zip"), many);
    require({"big"});
    serve({entry("big", "big.zip")});
    check();
    content::startDownload({});
    // The last bytes and the installation reach the main thread on different
    // frames: the archive is checked on the worker meanwhile.
    int framesWhileInstalling = 0;
    ASSERT_GE(frames.pumpUntilReal([&] {
        if (content::isDownloading() && exists(archive("big")))
            ++framesWhileInstalling;
        return !events->finished.empty();
    }),
              0);
    EXPECT_EQ(events->installed, std::vector<std::string>{"big"});
    EXPECT_GE(framesWhileInstalling, 1);
}

} // namespace
