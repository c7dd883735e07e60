// The content module as a test scripts it: the downloader's calls answered
// from tables and recorded; the test sends the module's events itself.
// Main thread of the test only.
#pragma once

#include "sources/Services/downloader/Api/content_port.h"
#include "tests/sources/Services/downloader/downloader_harness.h"

#include <map>
#include <set>

namespace downloader_test {

namespace api = downloader::api;

// The content module as the test scripts it.
struct FakeContent {
    std::map<std::string, uint64_t> sizes;
    std::set<std::string> available;
    std::vector<std::string> pendingUpdates;
    bool transferring = false;
    bool postable = true;
    uint64_t downloadSize = 0;
    uint64_t downloadedSize = 0;

    int checksForUpdates = 0;
    bool checkOutstanding = false;
    std::vector<std::vector<std::string>> diffs;
    int cancels = 0;
    int clears = 0;
    int downloadStarts = 0;
    std::vector<std::string> removed;
    std::string staticContentName;

    static FakeContent*& self() {
        static FakeContent* content = nullptr;
        return content;
    }
    static std::vector<std::string> names(const std::vector<String>& list) {
        std::vector<std::string> out;
        for (const String& name : list)
            out.emplace_back(name.data());
        return out;
    }
    static void sendChecked(int code) { event::send<event::Id::ContentChecked>(&code); }

    // The outstanding check is answered.
    void answer(int code) {
        checkOutstanding = false;
        sendChecked(code);
    }
};

inline const api::ContentPort kFakeContentPort = {
    [] {
        ++FakeContent::self()->checksForUpdates;
        FakeContent::self()->checkOutstanding = true;
    },
    [](const std::vector<String>& list) {
        if (!FakeContent::self()->postable)
            return false;
        FakeContent::self()->diffs.push_back(FakeContent::names(list));
        FakeContent::self()->checkOutstanding = true;
        return true;
    },
    [] {
        ++FakeContent::self()->cancels;
        if (FakeContent::self()->checkOutstanding) {
            FakeContent::self()->checkOutstanding = false;
            FakeContent::sendChecked(-2002);
        }
    },
    [] { ++FakeContent::self()->clears; },
    [] { return FakeContent::self()->transferring; },
    [] {
        std::vector<String> out;
        for (const std::string& name : FakeContent::self()->pendingUpdates)
            out.emplace_back(name.c_str());
        return out;
    },
    [](const std::vector<String>&) { return FakeContent::self()->downloadSize; },
    [](const std::vector<String>&) { return FakeContent::self()->downloadedSize; },
    [](const std::function<unsigned int(const String&)>&) { ++FakeContent::self()->downloadStarts; },
    [](const char* name) { return FakeContent::self()->available.count(name) > 0; },
    [](const char* name) {
        const auto it = FakeContent::self()->sizes.find(name);
        return it == FakeContent::self()->sizes.end() ? uint64_t{0} : it->second;
    },
    [](const char* name) { return String("downloadable_content/%s.zip", name); },
    [](const char* name) {
        FakeContent::self()->removed.emplace_back(name);
        return true;
    },
    [](const char* name) { FakeContent::self()->staticContentName = name; },
};

// The engine with the downloader's surroundings and the scripted content
// module in place of the engine's.
class FakeContentTest : public DownloaderTestBase<gs_test::EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FakeContent::self() = &content;
        api::testing::setContentPort(&kFakeContentPort);
        startEngine();
        prepareDownloader();
    }
    void TearDown() override {
        DownloaderTestBase::TearDown();
        api::testing::setContentPort(nullptr);
        FakeContent::self() = nullptr;
    }

    // Started, with the start-up check answered.
    void start() {
        api::init([this] { ++readyCalls; });
        content.answer(0);
        ASSERT_EQ(api::getState(), State::Ready);
    }

    FakeContent content;
    int readyCalls = 0;
};

} // namespace downloader_test
