// The request cache on the server clock and on disk: freshness and removal,
// keys checked against Python's zlib.crc32, the "rc" file of the cache
// storage reloaded as the same tree, and the events that save and clear it.
#include "sources/Tools/request_cache.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/compression/compression.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace request_cache_test {

using test_support::logs;

constexpr const char* kPath = "/proto_gs_api/owner/top_info";

class RequestCache : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startEngine();
        cacheRoot = test_support::makeTempDir("vantor_rc_");
        file::setStorageRoot(file::stCache, cacheRoot.c_str());
        request_cache::testing::reset();
    }
    void TearDown() override {
        request_cache::shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(cacheRoot, ignored);
        EngineTest::TearDown();
    }
    void store(const std::string& request, const std::string& response, const char* path = kPath) {
        request_cache::setResponse(path, request, response.data(), static_cast<int>(response.size()));
    }
    std::filesystem::path rcFile() const { return cacheRoot / "rc"; }

    // The file's tree as a fresh reader sees it: URL -> key -> response.
    std::map<std::string, std::map<std::string, std::string>> fileEntries() const {
        std::map<std::string, std::map<std::string, std::string>> entries;
        std::ifstream in(rcFile(), std::ios::binary);
        const std::string packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        unsigned size = 0;
        void* bytes = zvka_decompress(packed.data(), static_cast<unsigned>(packed.size()), &size);
        EXPECT_NE(bytes, nullptr);
        plist::Element* tree = bytes ? plist::loadFromMemory(bytes, size) : nullptr;
        tolmar_free(bytes);
        for (plist::Element* url : plist::Elem(tree)) {
            for (plist::Element* key : plist::Elem(url)) {
                unsigned length = 0;
                const uint8_t* data = plist::Elem(key).getElem("response").getData(&length);
                entries[url->getName()][key->getName()] = std::string(reinterpret_cast<const char*>(data), length);
            }
        }
        plist::destroyElement(tree);
        return entries;
    }

    std::filesystem::path cacheRoot;
};

// zlib's own CRC-32 of each text, as "%x".
std::string pythonCrc(const std::string& text) {
    const std::string command = "/usr/bin/python3 -c \"import sys, zlib; print(format(zlib.crc32(sys.argv[1].encode()), 'x'))\" '" + text + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char line[32] = {};
    EXPECT_NE(std::fgets(line, sizeof(line), pipe), nullptr);
    pclose(pipe);
    std::string answer(line);
    answer.erase(answer.find_last_not_of('\n') + 1);
    return answer;
}

TEST_F(RequestCache, AnEntryIsFreshBelowItsLifetimeAndAnsweredUpToIt) {
    store("a", "answer");
    EXPECT_FALSE(request_cache::isFresh(kPath, "a"));
    EXPECT_TRUE(request_cache::getResponse(kPath, "a").empty());

    request_cache::setLifetime(kPath, 10);
    store("a", "answer");
    EXPECT_TRUE(request_cache::isFresh(kPath, "a"));
    EXPECT_FALSE(request_cache::isFresh(kPath, "b"));
    frames.advance(10);
    EXPECT_FALSE(request_cache::isFresh(kPath, "a"));
    EXPECT_EQ(request_cache::getResponse(kPath, "a"), "answer");
    frames.advance(1);
    EXPECT_TRUE(request_cache::getResponse(kPath, "a").empty());
}

TEST_F(RequestCache, RemovingDropsOnlyThatRequestsEntry) {
    request_cache::setLifetime(kPath, 3600);
    store("a", "first");
    store("b", "second");
    request_cache::remove(kPath, "a");
    request_cache::remove(kPath, "never stored");
    EXPECT_FALSE(request_cache::isFresh(kPath, "a"));
    EXPECT_TRUE(request_cache::getResponse(kPath, "a").empty());
    EXPECT_EQ(request_cache::getResponse(kPath, "b"), "second");

    const std::string report = test_support::checkReport("!\"Fail to \" \"url != nullptr && *url\"\" !!!\"");
    logs().expectLog(report);
    request_cache::remove("", "b");
    EXPECT_FALSE(request_cache::isFresh(nullptr, "b"));
    EXPECT_EQ(logs().count(report), 2u);
    EXPECT_TRUE(request_cache::isFresh(kPath, "b"));
}

TEST_F(RequestCache, TwoBodiesOfOneUrlKeepTwoKeysNamedByZlibsCrc) {
    request_cache::setLifetime(kPath, 3600);
    store("first body", "one");
    store("second body", "two");
    request_cache::_save();
    const auto entries = fileEntries();
    ASSERT_EQ(entries.size(), 1u);
    const std::map<std::string, std::string> expected = {{pythonCrc("first body"), "one"},
                                                         {pythonCrc("second body"), "two"}};
    EXPECT_EQ(entries.at(kPath), expected);
}

TEST_F(RequestCache, AnExpiredEntryIsGoneFromTheFileAfterTheNextSave) {
    request_cache::setLifetime(kPath, 60);
    store("old", "stale");
    frames.advance(30);
    store("new", "fresh");
    request_cache::_save();
    EXPECT_EQ(fileEntries().at(kPath).size(), 2u);
    frames.advance(31);
    EXPECT_TRUE(request_cache::getResponse(kPath, "old").empty());
    request_cache::_save();
    EXPECT_EQ(fileEntries().at(kPath), (std::map<std::string, std::string>{{pythonCrc("new"), "fresh"}}));
}

TEST_F(RequestCache, TheFileReloadsAsTheSameTree) {
    request_cache::setLifetime(kPath, 3600);
    request_cache::setLifetime("/proto_gs_api/other", 3600);
    const std::string binary("\x00\x01\xff\x7f", 4);
    store("a", binary);
    store("b", std::string(5000, 'x'));
    store("a", "other", "/proto_gs_api/other");
    request_cache::_save();
    const auto saved = fileEntries();
    request_cache::_load();
    request_cache::_save(); // nothing changed, nothing written
    EXPECT_EQ(fileEntries(), saved);
    EXPECT_EQ(request_cache::getResponse(kPath, "a"), binary);
    EXPECT_EQ(request_cache::getResponse("/proto_gs_api/other", "a"), "other");
    EXPECT_TRUE(request_cache::isFresh(kPath, "b"));
}

TEST_F(RequestCache, AUrlWithoutALifetimeIsNeverStoredNorReadFromAForeignFile) {
    const char* kSetName = "/proto_gs_api/owner/set_name";
    store("name", "ok", kSetName);
    request_cache::_save();
    EXPECT_FALSE(std::filesystem::exists(rcFile()));

    // A file that holds an answer for it, as an older build might have left.
    request_cache::setLifetime(kSetName, 3600);
    store("name", "ok", kSetName);
    request_cache::_save();
    request_cache::testing::reset();
    request_cache::init();
    EXPECT_TRUE(request_cache::getResponse(kSetName, "name").empty());
    request_cache::setLifetime(kSetName, 3600);
    EXPECT_EQ(request_cache::getResponse(kSetName, "name"), "ok");
}

TEST_F(RequestCache, DeactivationSavesOnlyChangesAndTheAccountIdClears) {
    request_cache::init();
    request_cache::setLifetime(kPath, 3600);
    event::send<event::Id::AppDeactivating>();
    EXPECT_FALSE(std::filesystem::exists(rcFile()));
    store("a", "answer");
    event::send<event::Id::AppDeactivating>();
    ASSERT_TRUE(std::filesystem::exists(rcFile()));
    const auto written = std::filesystem::last_write_time(rcFile());
    std::filesystem::last_write_time(rcFile(), written - std::chrono::hours(1));
    event::send<event::Id::AppDeactivating>();
    EXPECT_EQ(std::filesystem::last_write_time(rcFile()), written - std::chrono::hours(1));

    event::send<event::Id::AccountIdSet>();
    EXPECT_FALSE(std::filesystem::exists(rcFile()));
    EXPECT_TRUE(request_cache::getResponse(kPath, "a").empty());
    EXPECT_TRUE(request_cache::isCacheable(kPath));
}

TEST_F(RequestCache, AnUnreadableFileGivesAnEmptyCache) {
    std::ofstream(rcFile(), std::ios::binary) << "not an archive";
    logs().expectLog("Fail to load cache info!");
    logs().expectLog("Fail to decompress ZVKA archive");
    request_cache::setLifetime(kPath, 3600);
    request_cache::init();
    EXPECT_TRUE(logs().contains("Fail to load cache info!"));
    EXPECT_TRUE(request_cache::getResponse(kPath, "a").empty());
    store("a", "answer");
    EXPECT_EQ(request_cache::getResponse(kPath, "a"), "answer");
}

} // namespace request_cache_test
