// Remote configs on a temporary bundle and cache, with the protocol client's
// in-process transport standing in for the server; digests come from md5sum.
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/tools.h"
#include "tests/TolmarEngine/native/common/config_harness.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

using config_test::ConfigEvents;
using config_test::indices;
using config_test::md5sum;
using test_support::logs;

config::ConfigMask maskOf(std::initializer_list<unsigned> list) {
    config::ConfigMask mask;
    for (unsigned i : list)
        mask.set(i);
    return mask;
}

std::string valueAt(unsigned index, const char* key) {
    return plist::Elem(config::get(index)).getElem(key).getString("");
}

class Configs : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
    }
    void start() {
        startEngine([this](app::InitParams& params) { storage.roots(params); });
    }
    gs_test::FakeTransport& transport() {
        return *static_cast<gs_test::FakeTransport*>(GSProtocol::testing::transport());
    }
    // The transport starts waiting requests from the protocol client's pump.
    GSProtocol::RequestHandle startedCheck() {
        EXPECT_GE(frames.pumpUntil([this] { return !transport().running.empty(); }), 0);
        return transport().running.empty() ? GS_HANDLE_INVALID : transport().running.front();
    }
    // Ends the start's check with `body` as the answer and runs the chain on.
    void answerStartCheck(const std::string& plistBody) {
        startedCheck();
        ASSERT_EQ(transport().running.size(), 1u);
        transport().finish(transport().running.front(), NetworkAPI::RESULT_OK, 200,
                           gs_test::envelope(true, plistBody));
        GSProtocol::update(0.016f);
    }

    config_test::Storage storage;
    ConfigEvents events;
};

TEST_F(Configs, FirstStartAnnouncesAllFromTheBundleWithTheirDigests) {
    start();
    ASSERT_EQ(events.applied.size(), 1u);
    EXPECT_EQ(indices(events.applied[0]), config_test::allConfigs());
    EXPECT_TRUE(events.checked.empty()) << "the check is still outstanding";
    for (unsigned i = 0; i < config::gNumConfigs; ++i) {
        ASSERT_NE(config::get(i), nullptr) << config::getName(i);
        EXPECT_EQ(std::string(config::getHash(i)->data()), md5sum(storage.defaultFile(i)))
            << config::getName(i);
    }
    EXPECT_EQ(config::getNum(), 71);
    EXPECT_EQ(plist::Elem(config::get(0)).getElemByPath("game.network").getElem("timeout").getInt(), 15);
    EXPECT_EQ(logs().count("Fail to load config"), 0u);
}

TEST_F(Configs, CacheCases) {
    // "units": a good cache; "invited_players" (the bundle's name and version
    // only): a truncated cache; "video": nothing at all.
    const unsigned units = 56, truncated = 29, video = 67;
    config_test::writeBytes(storage.cacheFile(units),
                            config_test::xmlPlist("<key>name</key><string>cached</string>"));
    const std::string whole = config_test::readBytes(storage.defaultFile(truncated));
    config_test::writeBytes(storage.cacheFile(truncated), whole.substr(0, whole.size() / 2));
    std::filesystem::remove(storage.defaultFile(video));
    start();

    EXPECT_EQ(valueAt(units, "name"), "cached");
    EXPECT_EQ(std::string(config::getHash(units)->data()), md5sum(storage.cacheFile(units)));
    EXPECT_EQ(valueAt(truncated, "name"), "invited_players") << "a cut cache falls back to the default";
    EXPECT_EQ(std::string(config::getHash(truncated)->data()), md5sum(storage.defaultFile(truncated)));
    EXPECT_EQ(config::get(video), nullptr);
    EXPECT_EQ(logs().count("Fail to load config 'video' from cache!\n"), 1u);
    ASSERT_EQ(events.applied.size(), 1u);
    EXPECT_FALSE(events.applied[0].test(video));

    // The cache again with the bytes the slot came from: nothing changes.
    plist::Element* before = config::get(units);
    config::loadFromCache(maskOf({units}));
    config::processDownloaded(maskOf({units}));
    EXPECT_EQ(config::get(units), before);
    ASSERT_EQ(events.applied.size(), 2u);
    EXPECT_TRUE(indices(events.applied[1]).empty());
}

TEST_F(Configs, BytesThatDoNotParseAreParsedOnceAndReportedByTheirHash) {
    const unsigned purchases = 2;
    config_test::writeBytes(storage.defaultFile(purchases), "<?xml version=\"1.0\"?><plist><dict><key>items");
    logs().expectLog("Default config 'purchases' does not parse\n");
    start();
    EXPECT_EQ(config::get(purchases), nullptr);
    EXPECT_EQ(std::string(config::getHash(purchases)->data()), md5sum(storage.defaultFile(purchases)));
    const gs_protocol::Request sent = gs_test::sentEnvelope(startedCheck());
    ASSERT_EQ(sent.args_size(), 3);
    EXPECT_EQ(sent.args(2).key(), "purchases");
    EXPECT_EQ(sent.args(2).value(), md5sum(storage.defaultFile(purchases)));

    const size_t parses = logs().count("Couldn't read plist");
    EXPECT_GT(parses, 0u);
    config::loadFromCache(maskOf({purchases}));
    EXPECT_EQ(logs().count("Default config 'purchases' does not parse\n"), 1u);
    EXPECT_EQ(logs().count("Couldn't read plist"), parses) << "not parsed again";
    EXPECT_EQ(config::get(purchases), nullptr);
}

TEST_F(Configs, ChecksSendOnlyEngineConfigsAndOneAtATime) {
    start();
    const gs_protocol::Request sent = gs_test::sentEnvelope(startedCheck());
    ASSERT_EQ(sent.args_size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sent.args(i).key(), config::getName(static_cast<unsigned>(i)));
        EXPECT_EQ(sent.args(i).value(), md5sum(storage.defaultFile(static_cast<unsigned>(i))));
    }

    config::checkForUpdates(config::ConfigMask::all());
    EXPECT_EQ(logs().count("Fail to start update request, because it's already started!\n"), 1u);
    EXPECT_TRUE(events.checked.empty());

    answerStartCheck(config_test::xmlPlist(""));
    EXPECT_EQ(events.checked, std::vector<int>{0});

    config::checkForUpdates(maskOf({3, 56, 70}));
    EXPECT_EQ(events.checked, (std::vector<int>{0, 0})) << "no engine config in the mask";
    frames.pumpUntil([] { return false; }, 5);
    EXPECT_EQ(transport().starts, 1);
}

TEST_F(Configs, AppActivatedChecksOnlyAfterTheInitialLoading) {
    start();
    event::send<event::Id::AppActivated>();
    startedCheck();
    EXPECT_EQ(transport().starts, 1) << "the start's own check only";
    answerStartCheck(config_test::xmlPlist(""));
    ASSERT_GE(frames.pumpUntil([] { return app::isInitialLoadingComplete(); }), 0);
    event::send<event::Id::AppActivated>();
    startedCheck();
    EXPECT_EQ(transport().starts, 2);
}

TEST_F(Configs, AnswerEntriesWaitForProcessDownloaded) {
    start();
    const std::string units = config_test::xmlPlist("<key>name</key><string>served</string>");
    const std::string encoded = [&] {
        plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
        plist::Elem(root).addData("units", units.data(), static_cast<unsigned>(units.size()));
        unsigned size = 0;
        void* bytes = plist::saveToMemory(root, true, &size);
        std::string out(static_cast<const char*>(bytes), size);
        tolmar_free(bytes);
        plist::destroyElement(root);
        return out;
    }();

    // The same answer for a request that is not the check changes nothing.
    GSProtocol::Response stranger;
    stranger.element = plist::loadFromMemory(encoded.data(), static_cast<unsigned>(encoded.size()));
    event::send<event::Id::GSRequestFinished>(&stranger);
    plist::destroyElement(stranger.element);
    EXPECT_TRUE(events.checked.empty());

    answerStartCheck(encoded);
    EXPECT_EQ(events.checked, std::vector<int>{0});
    // The start chain installs everything on the first ConfigsChecked.
    EXPECT_EQ(valueAt(56, "name"), "served");
    config_test::writeBytes(storage.bundle.file("units.xml"), units);
    EXPECT_EQ(std::string(config::getHash(56)->data()), md5sum(storage.bundle.file("units.xml")));
    EXPECT_EQ(md5sum(storage.cacheFile(56)).size(), 32u) << "installed and cached";
    EXPECT_TRUE(logs().contains("Config with name 'units' was successfully cached.\n"));

    // Later answers stay pending until a processDownloaded names them.
    plist::Element* again = plist::loadFromMemory(encoded.data(), static_cast<unsigned>(encoded.size()));
    const std::string second = config_test::xmlPlist("<key>name</key><string>second</string>");
    plist::Elem(again).removeElem("units");
    plist::Elem(again).addData("units", second.data(), static_cast<unsigned>(second.size()));
    config::applyUpdateResponseInfo(again);
    plist::destroyElement(again);
    EXPECT_EQ(valueAt(56, "name"), "served");
    config::processDownloaded(maskOf({56}));
    EXPECT_EQ(valueAt(56, "name"), "second");
}

// Delivery holds the event lock and the module's handlers take the config
// lock; its events must go out without the config lock, or another thread
// reaching the configs meanwhile waits on the handler that waits on it.
TEST_F(Configs, EventsGoOutWithoutTheConfigLock) {
    start();
    std::vector<std::thread> readers;
    std::vector<std::string> told, blocked;
    event::SmartListener listener;
    const auto readFromAnotherThread = [&](const char* name) {
        return [&, name](void*) {
            auto done = std::make_shared<std::promise<void>>();
            std::future<void> read = done->get_future();
            readers.emplace_back([done] {
                config::get(0);
                done->set_value();
            });
            told.push_back(name);
            if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
                blocked.push_back(name);
        };
    };
    listener.regEvent(static_cast<unsigned short>(event::Id::ConfigsApplied),
                      readFromAnotherThread("applied"));
    listener.regEvent(static_cast<unsigned short>(event::Id::ConfigsChecked),
                      readFromAnotherThread("checked"));

    // The answer of the start's check, an explicit install, and a check of
    // game configs only, which has nothing to ask and ends at once.
    answerStartCheck(config_test::xmlPlist(""));
    config::processDownloaded(config::ConfigMask::all());
    config::checkForUpdates(maskOf({3}));
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(std::count(told.begin(), told.end(), "checked"), 2) << ::testing::PrintToString(told);
    EXPECT_GE(std::count(told.begin(), told.end(), "applied"), 1) << ::testing::PrintToString(told);
    EXPECT_EQ(blocked, std::vector<std::string>{});
}

TEST_F(Configs, SetWithoutHashDigestsTheBinaryForm) {
    start();
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(root).addString("name", "owner-enter");
    const size_t appliedBefore = events.applied.size();
    ASSERT_TRUE(config::set(10, root, nullptr));
    EXPECT_EQ(config::get(10), root);
    // The cache file is the binary serialisation the digest covers.
    EXPECT_EQ(std::string(config::getHash(10)->data()), md5sum(storage.cacheFile(10)));
    EXPECT_EQ(config_test::readBytes(storage.cacheFile(10)).substr(0, 8), "QTV3_PBH");
    EXPECT_EQ(events.applied.size(), appliedBefore) << "set sends no event";

    const String given("0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(config::set(10, plist::createElement(plist::tDict, nullptr, nullptr, false), &given));
    EXPECT_EQ(*config::getHash(10), given);
}

TEST_F(Configs, TheKeyReportNamesEachMissingPlaceOnceAndOnlyInConfigs) {
    start();
    // Turned on after the start: the trees already installed count too.
    config::reportMissingKeys(true);
    const plist::Elem network = plist::Elem(config::get(0)).getElemByPath("game.network");
    EXPECT_EQ(network.getElem("timeout").getInt(), 15) << "present keys are not reported";
    EXPECT_EQ(network.getElem("proxy").getInt(7), 7);
    network.getElem("proxy");
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(root).addArray("prices").addDict(nullptr);
    ASSERT_TRUE(config::set(50, root, nullptr));
    plist::Elem(config::get(50)).getElem("prices").getElemAt(0).getElem("gold");
    plist::Elem(config::get(50)).getElem("prices").getElemAt(2);
    plist::Elem(config::get(50)).getElemByPath("sections.daily.slots");
    {
        const config::Snapshot snapshot;
        const config::Snapshot::Scope scope(snapshot);
        plist::Elem(config::get(0)).getElem("from_a_snapshot");
    }
    {
        const config::OptionalKeys optional;
        plist::Elem(config::get(0)).getElem("left_out_by_design");
    }
    plist::Element* own = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(own).getElem("not_a_config");
    plist::destroyElement(own);

    std::vector<std::string> reported;
    for (const std::string& text : logs().texts())
        if (text.starts_with("config key missing: "))
            reported.push_back(text);
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "config key missing: config.game.network.proxy\n",
                            "config key missing: shop_main.prices[0].gold\n",
                            "config key missing: shop_main.prices[2]\n",
                            "config key missing: shop_main.sections\n",
                            "config key missing: config.from_a_snapshot\n",
                        }));

    // A replaced tree is forgotten with its places; off stops every report.
    ASSERT_TRUE(config::set(50, plist::createElement(plist::tDict, nullptr, nullptr, false), nullptr));
    plist::Elem(config::get(50)).getElem("after_replace");
    config::reportMissingKeys(false);
    plist::Elem(config::get(0)).getElem("while_off");
    EXPECT_TRUE(logs().contains("shop_main.after_replace"));
    EXPECT_FALSE(logs().contains("while_off"));
    EXPECT_FALSE(logs().contains("left_out_by_design"));
}

// A battle on a worker reads the trees installed when it began, shared and
// never copied, however the main thread replaces them meanwhile.
TEST_F(Configs, ASnapshotSharesTheInstalledTreesAndKeepsThoseReplacedSince) {
    start();
    config::reportMissingKeys(true);
    plist::Element* first = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(first).addString("name", "first");
    ASSERT_TRUE(config::set(10, first, nullptr));
    const config::Snapshot snapshot;
    {
        const config::Snapshot::Scope scope(snapshot);
        EXPECT_EQ(config::get(10), first) << "the snapshot copies nothing";
        EXPECT_EQ(config::get(0), [] {
            return std::async(std::launch::async, [] { return config::get(0); }).get();
        }()) << "another thread without a scope reads the same installed tree";
    }
    plist::Element* second = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(second).addString("name", "second");
    ASSERT_TRUE(config::set(10, second, nullptr));
    EXPECT_EQ(valueAt(10, "name"), "second");
    std::thread reader([&snapshot] {
        const config::Snapshot::Scope scope(snapshot);
        EXPECT_EQ(valueAt(10, "name"), "first");
        EXPECT_EQ(config::getVersion(10), snapshot.version());
        plist::Elem(config::get(10)).getElem("read_after_replace");
    });
    reader.join();
    EXPECT_TRUE(logs().contains("config key missing: battle.read_after_replace"))
        << "a replaced tree a snapshot holds is still a config's";
    plist::Elem(config::get(10)).getElem("read_in_second");
    EXPECT_TRUE(logs().contains("config key missing: battle.read_in_second"));
    config::reportMissingKeys(false);
}

TEST_F(Configs, BadIndicesAndNames) {
    start();
    logs().expectLog("index < gNumConfigs");
    EXPECT_EQ(config::get(71), nullptr);
    EXPECT_EQ(logs().count("index < gNumConfigs"), 1u);
    EXPECT_EQ(config::getName(71), nullptr);
    EXPECT_EQ(config::getHash(71), nullptr);
    EXPECT_EQ(logs().count("index < gNumConfigs"), 1u) << "no check for names and hashes";
    EXPECT_EQ(config::getIndex(nullptr), -1);
    EXPECT_EQ(config::getIndex("nothing"), -1);
    EXPECT_EQ(config::getIndex("war_base_buildings_limits"), 70);
    EXPECT_FALSE(config::isEngineConfig(71));
    EXPECT_TRUE(config::isEngineConfig(2));
    EXPECT_FALSE(config::isEngineConfig(3));
    for (int i : {3, 8, 9, 15, 16, 35, 56, 57, 58, 62, 63, 64, 65})
        EXPECT_TRUE(config::isAllocatorBacked(i)) << i;
    EXPECT_FALSE(config::isAllocatorBacked(0));
    EXPECT_STREQ(config::getInfo(70)->dir, "configs/game");
}

} // namespace
