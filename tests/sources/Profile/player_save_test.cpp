// The player's save on the virtual clock with a documents folder of the
// test's own: debounced writes, failed writes, damaged files, versions, paths
// and the account node.
#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/damaged_files.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/VantorTimer.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace player_save_test {

using test_support::logs;

class Save : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        startEngine([this](app::InitParams& params) {
            params.modules |= app::MODULE_ACCOUNT;
            std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s", docs.path().c_str());
        });
        ASSERT_TRUE(vary::createQueue(VantorTimer::kGlobalQueue, {8, 0.0f, 10.0f, "test"}));
        account::switchAccount("acc-1");
    }
    void TearDown() override {
        save.reset();
        vary::removeQueue(VantorTimer::kGlobalQueue);
        EngineTest::TearDown();
    }

    void step(float seconds) {
        frames.advance(seconds);
        vary::update(seconds);
    }
    void open() { save = std::make_unique<PlayerSave>(); }
    // One change as a feature makes it: an int at `path`.
    void put(const char* path, int value, const char* group = nullptr) {
        std::string name;
        plist::Elem holder = save->addElement(path, group, name);
        ASSERT_TRUE(holder.isValid()) << path;
        holder.addInt(name.c_str(), value);
        save->_onChanged();
    }
    // The file as another reader sees it.
    plist::Element* readFile() const { return tools::loadPlist(PlayerSave::kFileName, file::stDocuments); }
    // Writes `root` as the file before the save opens it.
    static void writeFile(plist::Elem root) {
        ASSERT_TRUE(tools::savePlistToFile(PlayerSave::kFileName, file::stDocuments, root.get(), true));
    }

    oracle::TempDir docs;
    std::unique_ptr<PlayerSave> save;
};

TEST_F(Save, ANewAccountGetsAVersionedNodeWrittenAfterTheDelay) {
    open();
    EXPECT_EQ(std::string(save->getAccountNode().getName()), "acc-1");
    EXPECT_EQ(save->getElement(PlayerSave::kVersionKey, nullptr).getInt(), 1);
    EXPECT_EQ(save->getChangeCount(), 1u);
    step(3.1f);
    EXPECT_EQ(save->getWriteCount(), 1u);
    plist::Element* root = readFile();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(plist::Elem(root).getElemByPath("acc-1.__version").getInt(), 1);
    plist::destroyElement(root);
}

TEST_F(Save, ABurstIsWrittenOnceThreeSecondsAfterItsFirstChange) {
    open();
    save->save();
    const uint32_t writes = save->getWriteCount();
    put("a", 1);
    step(0.5f);
    put("b", 2);
    step(0.4f);
    put("c", 3);
    step(2.0f);
    EXPECT_EQ(save->getWriteCount(), writes) << "2.9 s after the first change";
    step(0.2f);
    EXPECT_EQ(save->getWriteCount(), writes + 1);
    EXPECT_EQ(save->getChangeCount(), 0u);
    step(5.0f);
    EXPECT_EQ(save->getWriteCount(), writes + 1);
}

TEST_F(Save, LeavingTheApplicationWritesAtOnce) {
    open();
    put("coins", 5);
    const uint32_t writes = save->getWriteCount();
    event::send<event::Id::AppDeactivating>();
    EXPECT_EQ(save->getWriteCount(), writes + 1);
    EXPECT_EQ(save->getChangeCount(), 0u);
}

TEST_F(Save, TheTenthChangeWritesAtOnceAndAnEleventhWaitsAgain) {
    open();
    save->save();
    const uint32_t writes = save->getWriteCount();
    for (int i = 0; i < 9; ++i)
        put(("k" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(save->getWriteCount(), writes);
    put("k9", 9);
    EXPECT_EQ(save->getWriteCount(), writes + 1);
    put("k10", 10);
    step(2.9f);
    EXPECT_EQ(save->getWriteCount(), writes + 1);
    step(0.2f);
    EXPECT_EQ(save->getWriteCount(), writes + 2);
}

TEST_F(Save, AFailedWriteKeepsItsChangesAndIsTriedAgain) {
    open();
    save->save();
    const uint32_t writes = save->getWriteCount();
    file::setStorageRoot(file::stDocuments, docs.file("missing").c_str());
    logs().expectLog("Couldn't open file for write");
    put("coins", 5);
    step(3.1f);
    EXPECT_EQ(save->getWriteCount(), writes);
    EXPECT_EQ(save->getChangeCount(), 1u);
    file::setStorageRoot(file::stDocuments, docs.path().c_str());
    step(3.1f);
    EXPECT_EQ(save->getWriteCount(), writes + 1) << "retried without a new change";
    plist::Element* root = readFile();
    EXPECT_EQ(plist::Elem(root).getElemByPath("acc-1.coins").getInt(), 5);
    plist::destroyElement(root);
}

TEST_F(Save, VersionsAreMigrated) {
    struct Case {
        const char* name;
        int version; // 0: no version written
        bool keepsData;
    };
    for (const Case& c : {Case{"no version", 0, false}, Case{"version 2", 2, true}}) {
        SCOPED_TRACE(c.name);
        plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
        plist::Elem node = plist::Elem(root).addDict("acc-1");
        node.addInt("coins", 5);
        if (c.version != 0)
            node.addInt(PlayerSave::kVersionKey, c.version);
        writeFile(root);
        plist::destroyElement(root);
        logs().clear();
        open();
        EXPECT_TRUE(
            logs().contains("Perform migration from version '" + std::to_string(c.version) + "' to '1'!!!"));
        EXPECT_EQ(save->getElement(PlayerSave::kVersionKey, nullptr).getInt(), 1);
        EXPECT_EQ(save->getElement("coins", nullptr).isValid(), c.keepsData);
        EXPECT_GT(save->getChangeCount(), 0u);
        save.reset();
    }
}

// A damaged file keeps what of it reads whole, is kept aside as it was (and
// listed for the player's notice), and the save is written again at once;
// its parse reports no check, only warnings.
TEST_F(Save, ADamagedFileKeepsWhatReadsWholeAndIsKeptAside) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem node = plist::Elem(root).addDict("acc-1");
    node.addInt(PlayerSave::kVersionKey, PlayerSave::kVersion);
    node.addInt("coins", 5);
    node.addString("name", "a name long enough to be cut");
    writeFile(root);
    plist::destroyElement(root);
    const std::string whole = oracle::readFile(docs.file(PlayerSave::kFileName));
    std::string flipped = whole;
    // The type byte after the name "name".
    flipped[whole.find("name") + 4] = '\x7F';
    const struct {
        const char* what;
        std::string bytes;
        bool keepsCoins;
    } cases[] = {
        {"cut", whole.substr(0, whole.find("long enough")), true},
        {"a byte flipped", flipped, true},
        {"garbage", "not a property list", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(docs.path());
        std::filesystem::create_directories(docs.path());
        oracle::writeFile(docs.file(PlayerSave::kFileName), c.bytes);
        damaged_files::testing::clear();
        logs().clear();
        open();
        EXPECT_EQ(save->getElement(PlayerSave::kVersionKey, nullptr).getInt(), 1);
        EXPECT_EQ(save->getElement("coins", nullptr).getInt(0), c.keepsCoins ? 5 : 0);
        EXPECT_FALSE(save->getElement("name", nullptr).isValid());
        ASSERT_EQ(damaged_files::list().size(), 1u);
        EXPECT_EQ(damaged_files::list()[0].holds, damaged_files::Holds::Progress);
        EXPECT_EQ(damaged_files::list()[0].keptAs, docs.file("s.unreadable"));
        EXPECT_EQ(oracle::readFile(docs.file("s.unreadable")), c.bytes);
        EXPECT_TRUE(logs().contains("s' " + std::string(c.keepsCoins ? "is damaged" : "cannot be read")));
        // Written again: what was kept reads whole.
        plist::Element* written = readFile();
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(plist::Elem(written).getElemByPath("acc-1.coins").getInt(0), c.keepsCoins ? 5 : 0);
        plist::destroyElement(written);
        save.reset();
    }
}

TEST_F(Save, AdditionsMakeTheirDictionariesAndAnswerTheLastOne) {
    open();
    std::string name;
    plist::Elem holder = save->addElement("a.b.c", "Shop", name);
    ASSERT_TRUE(holder.isValid());
    EXPECT_EQ(name, "c");
    EXPECT_EQ(std::string(holder.getName()), "b");
    EXPECT_EQ(save->getElement("Shop.a.b", nullptr).get(), holder.get());
    holder.addInt(name.c_str(), 4);
    save->_onChanged();
    EXPECT_EQ(save->getElement("a.b.c", "Shop").getInt(), 4);
    EXPECT_EQ(save->getElement("b.c", "Shop").isValid(), false);

    save->removeElement("a.b.c", "Shop");
    EXPECT_FALSE(save->getElement("a.b.c", "Shop").isValid());
    EXPECT_TRUE(save->getElement("a.b", "Shop").isValid());
    save->removeElement("x.y", "NoSuchGroup");
}

TEST_F(Save, PathsWithoutANameOrWithAnEmptyPartAreRefused) {
    open();
    struct Case {
        const char* path;
        const char* report;
    };
    const Case cases[] = {
        {"a.b.", "!elemNameToAdd.empty()"}, {"", "!\"Invalid path!\""},   {nullptr, "!\"Invalid path!\""},
        {"a..b", "!\"Invalid path!\""},     {".a", "!\"Invalid path!\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "null");
        logs().clear();
        logs().expectLog(c.report);
        std::string name = "stale";
        EXPECT_FALSE(save->addElement(c.path, "Shop", name).isValid());
        EXPECT_TRUE(name.empty());
        EXPECT_TRUE(logs().contains(c.report));
        EXPECT_FALSE(save->getElement(c.path, "Shop").isValid());
    }
    EXPECT_FALSE(save->getElement("a", "Shop").isValid()) << "nothing made on the way";
}

TEST_F(Save, AnAuthenticationSavesAndFollowsTheAccount) {
    open();
    put("coins", 5);
    struct Order : event::SmartListener {
        PlayerSave* save;
        uint32_t writesAtNotice = 0;
        int notices = 0;
    } order;
    order.save = save.get();
    order.regEvent<game_event::Id::PlayerSaveAccountChanging>([&order] {
        ++order.notices;
        order.writesAtNotice = order.save->getWriteCount();
    });
    const uint32_t writes = save->getWriteCount();
    account::switchAccount("acc-2");
    EXPECT_EQ(order.notices, 1);
    EXPECT_EQ(order.writesAtNotice, writes) << "the notice comes before the write";
    EXPECT_EQ(save->getWriteCount(), writes + 1);
    EXPECT_EQ(std::string(save->getAccountNode().getName()), "acc-2");
    EXPECT_FALSE(save->getElement("coins", nullptr).isValid());

    account::switchAccount("acc-1");
    EXPECT_EQ(save->getElement("coins", nullptr).getInt(), 5);
}

TEST_F(Save, WithoutAnAccountIdNothingIsKeptAndNoNamelessNodeIsMade) {
    account::switchAccount("");
    logs().expectLog("!curId.empty()");
    open();
    EXPECT_TRUE(logs().contains("!curId.empty()"));
    EXPECT_FALSE(save->getAccountNode().isValid());
    std::string name;
    EXPECT_FALSE(save->addElement("coins", nullptr, name).isValid());
    save->removeElement("coins", nullptr);
    EXPECT_EQ(save->getChangeCount(), 0u);

    account::switchAccount("acc-1");
    EXPECT_EQ(std::string(save->getAccountNode().getName()), "acc-1");
    save->save();
    plist::Element* root = readFile();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(plist::Elem(root).getNumElems(), 1u);
    EXPECT_FALSE(plist::Elem(root).getElem("").isValid());
    plist::destroyElement(root);
}

TEST_F(Save, DeletingTheSaveWritesItsChangesAndStopsItsTimer) {
    open();
    put("coins", 5);
    save.reset();
    step(5.0f);
    open();
    EXPECT_EQ(save->getElement("coins", nullptr).getInt(), 5);
    EXPECT_EQ(PlayerSave::get(), save.get());
}

} // namespace player_save_test
