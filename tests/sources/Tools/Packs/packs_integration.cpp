// Packs on generated trees in a data folder of their own, over the engine's
// resource loader with recording loaders in place of the real kinds.
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/sources/Tools/tools_engine.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace packs_run {

using test_support::logs;

// Loaders of the managed kinds that record what they were asked (on the
// loader's worker too), fail for the names listed, and wait while held.
struct RecordingLoaders {
    static RecordingLoaders& get() {
        static RecordingLoaders loaders;
        return loaders;
    }
    std::mutex mutex;
    std::vector<std::string> loads;
    std::vector<std::string> unloads;
    std::set<std::string> failing;
    std::condition_variable changed;
    bool held = false;
    // Loads that met the hold, so a test knows the worker is inside one.
    unsigned heldLoads = 0;

    static bool load(const char* name, const char* directory, int, void**) {
        RecordingLoaders& self = get();
        std::unique_lock<std::mutex> lock(self.mutex);
        if (self.held) {
            ++self.heldLoads;
            self.changed.notify_all();
        }
        self.changed.wait(lock, [&self] { return !self.held; });
        self.loads.push_back(std::string(directory) + "|" + name);
        return !self.failing.count(name);
    }
    static bool unload(const char* name, void*) {
        RecordingLoaders& self = get();
        std::lock_guard<std::mutex> lock(self.mutex);
        self.unloads.push_back(name);
        return true;
    }
    void hold(bool on) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            held = on;
        }
        changed.notify_all();
    }
    bool waitForHeldLoad() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return heldLoads > 0; });
    }
    size_t numLoads() {
        std::lock_guard<std::mutex> lock(mutex);
        return loads.size();
    }
    void reset() {
        std::lock_guard<std::mutex> lock(mutex);
        loads.clear();
        unloads.clear();
        failing.clear();
        held = false;
        heldLoads = 0;
    }
};

constexpr resource_loader::TypeProcessor kRecordingProcessor{RecordingLoaders::load,
                                                             RecordingLoaders::unload};

struct AssetRow {
    std::string name;
    int type;
    std::string fileName;
    std::string loadDir;
    bool operator==(const AssetRow&) const = default;
};

void PrintTo(const AssetRow& row, std::ostream* out) {
    *out << "{" << row.name << ", " << row.type << ", " << row.fileName << ", " << row.loadDir << "}";
}

class Packs : public tools_test::ToolsEngine {
protected:
    void SetUp() override {
        ToolsEngine::SetUp();
        RecordingLoaders::get().reset();
        data.write("packs/features/common/ui.png", "png");
        data.write("packs/features/common/ui.plist", "plist");
        data.write("packs/features/common/notes.txt", "notes");
        data.write("packs/features/common/lone.plist", "plist");
        data.write("packs/features/common/hit.wav", "wav");
        data.write("packs/features/common/media/Master.bank", "bank");
        data.write("packs/features/common/fonts/Face.ttf", "ttf");
        data.write("packs/features/common/readme.md", "ignored");
        data.write("packs/features/sounds/media/Master.bank", "bank");
        data.write("packs/features/sounds/media/Master.strings.bank", "bank");
        data.write("packs/features/broken/bad.png", "png");
        std::filesystem::create_directories(data.path() + "/packs/features/empty");
        data.zip("packs/battle_units/tank.zip",
                 {"tank.png", "tank@2x.png", "hd.webp", "hd@2x.png", "info.plist", "../x.png", "/abs.png"});
        data.write("packs/battle_units/dup/a.png", "png");
        data.zip("packs/battle_units/dup.zip", {"b.png"});
        startEngine(data.path());
        // The loader's worker opens a loading context beside the renderer.
        platform::install::createLoadingContext([] { return true; });
        for (auto type : {resource_loader::rtAtlas, resource_loader::rtMaterial, resource_loader::rtSound})
            resource_loader::setTypeProcessor(type, &kRecordingProcessor);
        logs().expectLog("Duplicated pack found!");
        logs().expectLog("!mAssets.empty()");
        logs().expectLog("points outside the pack");
        PacksManager::init();
    }
    void TearDown() override {
        RecordingLoaders::get().hold(false); // a failed check must not leave the worker waiting
        PacksManager::shutdown();
        ToolsEngine::TearDown();
    }

    static PacksManager& packs() { return *PacksManager::get(); }
    static Pack& pack(const char* name) { return *packs().getPack(String(name)); }
    static std::vector<AssetRow> rows(const char* name) {
        std::vector<AssetRow> out;
        for (const Pack::AssetInfo& asset : pack(name).getAssets())
            out.push_back({asset.name.data(), asset.type, asset.fileName.data(), asset.loadDir.data()});
        std::sort(out.begin(), out.end(),
                  [](const AssetRow& a, const AssetRow& b) { return a.name < b.name; });
        return out;
    }
    int frameUntil(const std::function<bool()>& done) { return frames.pumpUntilReal(done); }

    tools_test::DataFolder data;
};

TEST_F(Packs, TheScanListsEveryKnownFileOnceWithItsKind) {
    EXPECT_EQ(rows("common"), (std::vector<AssetRow>{
                                  {"Face", 6, "Face.ttf", "packs/features/common/fonts"},
                                  {"Master", 6, "Master.bank", "packs/features/common/media"},
                                  {"hit", resource_loader::rtSound, "hit.wav", "packs/features/common"},
                                  {"lone", 6, "lone.plist", "packs/features/common"},
                                  {"notes", 6, "notes.txt", "packs/features/common"},
                                  {"ui", resource_loader::rtAtlas, "ui.png", "packs/features/common"},
                              }));
    // A twin of another format leaves the pair without an extension; paths
    // out of the archive are refused.
    EXPECT_EQ(rows("tank"), (std::vector<AssetRow>{
                                {"hd", resource_loader::rtMaterial, "hd", ""},
                                {"info", 6, "info.plist", ""},
                                {"tank", resource_loader::rtMaterial, "tank.png", ""},
                            }));
    EXPECT_EQ(logs().count("points outside the pack"), 2u);
}

TEST_F(Packs, OneBaseNameMakesOnePackAndEveryPackIsAnnounced) {
    EXPECT_TRUE(packs().hasPack(String("dup")));
    EXPECT_EQ(rows("dup"), (std::vector<AssetRow>{{"a", 1, "a.png", "packs/battle_units/dup"}}));
    EXPECT_EQ(logs().count("Duplicated pack found!"), 1u);
    EXPECT_TRUE(pack("empty").getAssets().empty());
    EXPECT_TRUE(logs().contains("Empty pack: 'empty'"));
    EXPECT_FALSE(packs().addPack(String("packs/features/common"), 0));
}

TEST_F(Packs, UnwantingTwiceLogsTheZeroCountErrorOnce) {
    const std::vector<String> common{String("common")};
    packs().wantPacks(common);
    logs().expectLog("Attempt to unwant pack with zero ref count! Pack name is 'common'.");
    packs().unwantPacks(common);
    packs().unwantPacks(common);
    EXPECT_EQ(packs().getRefCount(String("common")), 0);
    EXPECT_EQ(logs().count("Attempt to unwant pack with zero ref count!"), 1u);
}

TEST_F(Packs, WantAndUnwantBeforeTheNextFrameLoadNothing) {
    const std::vector<String> common{String("common")};
    packs().wantPacks(common);
    packs().unwantPacks(common);
    packs().requestApply();
    for (int i = 0; i < 5; ++i)
        frames.frame();
    EXPECT_EQ(RecordingLoaders::get().numLoads(), 0u);
    EXPECT_EQ(pack("common").getState(), Pack::Unloaded);
}

TEST_F(Packs, AnUnwantWhileLoadingFinishesTheLoadUntilTheNextApplication) {
    const std::vector<String> common{String("common")};
    RecordingLoaders::get().hold(true);
    packs().wantPacks(common);
    packs().requestApply();
    frames.frame(); // applied; the loads wait until released
    ASSERT_EQ(pack("common").getState(), Pack::Loading);
    packs().unwantPacks(common);
    pack("common").unwant();
    RecordingLoaders::get().hold(false);
    ASSERT_GE(frameUntil([] { return pack("common").getState() == Pack::Loaded; }), 0);
    for (int i = 0; i < 5; ++i)
        frames.frame();
    EXPECT_EQ(pack("common").getState(), Pack::Loaded);
    EXPECT_FALSE(packs().isPacksLoaded(common)); // loaded, but nobody wants it

    packs().requestApply();
    ASSERT_GE(frameUntil([] { return pack("common").getState() == Pack::Unloaded; }), 0);
}

// A battle page wants the packs the page before it let go while they still
// unload: once the unload ends the pack follows the wish, and the loader is
// started for it, so the page does not wait for ever.
TEST_F(Packs, AWantWhileUnloadingLoadsThePackOnceTheUnloadEnds) {
    const std::vector<String> common{String("common")};
    packs().wantPacks(common);
    packs().applyPackStates(false);
    ASSERT_EQ(pack("common").getState(), Pack::Loaded);
    packs().unwantPacks(common);
    pack("common").unwant();
    ASSERT_EQ(pack("common").getState(), Pack::Unloading);
    packs().wantPacks(common);
    pack("common").want();
    resource_loader::processAll();
    ASSERT_EQ(pack("common").getState(), Pack::Loading);
    EXPECT_GE(frameUntil([&common] { return packs().isPacksLoaded(common); }), 0);
}

// A page that closes cancels the loader's run; the next page's packs are
// applied while that run still finishes its resource in hand.
TEST_F(Packs, PacksAppliedWhileACancelledRunEndsAreLoadedByTheNextRun) {
    RecordingLoaders::get().hold(true);
    packs().wantPacks({String("common")});
    packs().requestApply();
    frames.frame();
    ASSERT_TRUE(RecordingLoaders::get().waitForHeldLoad());
    ASSERT_TRUE(resource_loader::cancelAsyncLoading());
    packs().wantPacks({String("tank")});
    packs().requestApply();
    frames.frame();
    ASSERT_EQ(pack("tank").getState(), Pack::Loading);
    RecordingLoaders::get().hold(false);
    EXPECT_GE(frameUntil([] { return packs().isPacksLoaded({String("common"), String("tank")}); }), 0);
}

TEST_F(Packs, AnApplicationUnloadsOnlyThePacksItLoaded) {
    // The materials load an atlas of "dup" on their own: the pack reads loaded.
    resource_loader::requestLoad(resource_loader::rtMaterial, "a.png", "packs/battle_units/dup", 0);
    resource_loader::processAll();
    ASSERT_EQ(pack("dup").getState(), Pack::Loaded);
    packs().wantPacks({String("common")});
    packs().applyPackStates(false);
    ASSERT_TRUE(packs().isPacksLoaded({String("common")}));

    packs().unwantPacks({String("common")});
    packs().applyPackStates(false);
    EXPECT_EQ(pack("common").getState(), Pack::Unloaded);
    EXPECT_EQ(pack("dup").getState(), Pack::Loaded);
    std::vector<std::string> unloads = RecordingLoaders::get().unloads;
    std::sort(unloads.begin(), unloads.end());
    EXPECT_EQ(unloads, (std::vector<std::string>{"hit.wav", "ui.png"}));
}

TEST_F(Packs, NotificationsFireOnLaterChangesOnlyAndNeverForNothing) {
    logs().expectLog("Invalid pack notify params!");
    EXPECT_EQ(packs().addNotification({}, [](bool) {}), 0);

    packs().wantPacks({String("common")});
    packs().applyPackStates(false);
    ASSERT_TRUE(packs().isPacksLoaded({String("common")}));
    std::vector<bool> told;
    packs().addNotification({String("common")}, [&](bool loaded) { told.push_back(loaded); });
    const int both = packs().addNotification({String("common"), String("sounds")},
                                             [&](bool loaded) { told.push_back(loaded); });
    EXPECT_TRUE(told.empty());

    // A pack of banks only has nothing for the loader: it is loaded at once.
    packs().wantPacks({String("sounds")});
    packs().applyPackStates(true);
    EXPECT_EQ(pack("sounds").getState(), Pack::Loaded);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_NE(both, 0);
    EXPECT_EQ(packs().getNumNotifications(), 1u); // the one on "common" alone waits on
}

TEST_F(Packs, AWantThatSettlesWithAFailedAssetTellsItsWaitersFalse) {
    RecordingLoaders::get().failing.insert("bad.png");
    logs().expectLog("has processing error");
    std::vector<bool> told;
    packs().addNotification({String("broken")}, [&](bool loaded) { told.push_back(loaded); });
    packs().wantPacks({String("broken")});
    packs().requestApply();
    ASSERT_GE(frameUntil([&] { return !told.empty(); }), 0);
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_EQ(pack("broken").getState(), Pack::Loading);
}

TEST_F(Packs, ShutdownUnloadsForgottenPacks) {
    packs().wantPacks({String("common"), String("sounds")});
    packs().applyPackStates(false);
    PacksManager::shutdown();
    EXPECT_TRUE(logs().contains("Do you forgot to unload pack 'common' before system shutdown?"));
    EXPECT_TRUE(logs().contains("Try to unload 2 forgotten packs..."));
    std::vector<std::string> unloads = RecordingLoaders::get().unloads;
    std::sort(unloads.begin(), unloads.end());
    EXPECT_EQ(unloads, (std::vector<std::string>{"hit.wav", "ui.png"}));
}

// At shutdown a pack counts as forgotten only while its users still want it:
// one they let go of unloads without a report, and one whose assets another
// module loaded (as the materials load an atlas) is left to that module.
TEST_F(Packs, ShutdownReportsOnlyPacksStillWanted) {
    packs().wantPacks({String("common")});
    packs().applyPackStates(false);
    packs().unwantPacks({String("common")});
    ASSERT_TRUE(resource_loader::loadNow(resource_loader::rtMaterial, "a.png", "packs/battle_units/dup",
                                         file::stData));
    ASSERT_EQ(pack("dup").getState(), Pack::Loaded);
    PacksManager::shutdown();
    EXPECT_FALSE(logs().contains("forgot to unload"));
    std::vector<std::string> unloads = RecordingLoaders::get().unloads;
    std::sort(unloads.begin(), unloads.end());
    EXPECT_EQ(unloads, (std::vector<std::string>{"hit.wav", "ui.png"}))
        << "the material loaded beside its pack stays";
}

// A content archive where the downloader installs it: Python's zipfile
// writes the entries (names exactly as given) with their texts.
std::string installDownloadedArchive(const std::string& name,
                                     const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string archive = std::string(file::getStorageRoot(file::stPersistentStorage)) +
                                "/downloadable_content/" + name + ".zip";
    std::filesystem::create_directories(std::filesystem::path(archive).parent_path());
    std::string command = "/usr/bin/python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], 'w'); "
                          "a = sys.argv[2:]; [z.writestr(zipfile.ZipInfo(a[i]), a[i + 1]) "
                          "for i in range(0, len(a), 2)]; z.close()\" '" +
                          archive + "'";
    for (const auto& [entry, text] : entries)
        command += " '" + entry + "' '" + text + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return "downloadable_content/" + name + ".zip";
}

std::string loaded(Pack& pack, const char* asset) {
    unsigned size = 0;
    std::unique_ptr<void, void (*)(void*)> data(pack.loadAsset(String(asset), &size), tolmar_free);
    return data ? std::string(static_cast<const char*>(data.get()), size) : std::string("<none>");
}

TEST_F(Packs, ADownloadedArchiveGivesItsTextsAndListsAndNothingOutsideIt) {
    const std::string path =
        installDownloadedArchive("region_test", {{"slides_eng.txt", "First\nSecond"},
                                                 {"texts/info.plist", "<plist><string>x</string></plist>"},
                                                 {"../escape.txt", "out"},
                                                 {"/abs.txt", "abs"}});
    ASSERT_TRUE(packs().addPack(String(path.c_str()), file::stPersistentStorage));
    Pack& region = pack("region_test");
    EXPECT_EQ(loaded(region, "slides_eng"), "First\nSecond");
    EXPECT_EQ(loaded(region, "info"), "<plist><string>x</string></plist>");
    EXPECT_EQ(loaded(region, "missing"), "<none>");
    EXPECT_FALSE(region.hasAsset(String("escape")));
    EXPECT_FALSE(region.hasAsset(String("abs")));
    EXPECT_EQ(logs().count("points outside the pack"), 4u) << "two of the bundle's archive, two of this one";
}

// A downloaded archive cut short or garbled is reported once and removed,
// so the content check finds it absent and downloads it again.
TEST_F(Packs, AnUnreadableDownloadedArchiveIsReportedAndRemoved) {
    const std::string whole = installDownloadedArchive("cut_test", {{"slides_eng.txt", "First\nSecond"}});
    const std::string root = file::getStorageRoot(file::stPersistentStorage);
    std::filesystem::resize_file(root + "/" + whole, std::filesystem::file_size(root + "/" + whole) / 2);
    const std::string garbage = "downloadable_content/garbage_test.zip";
    std::ofstream(root + "/" + garbage) << "not an archive at all";
    logs().expectLog("Couldn't open zip at path");
    for (const std::string& path : {whole, garbage}) {
        EXPECT_FALSE(packs().addPack(String(path.c_str()), file::stPersistentStorage)) << path;
        EXPECT_FALSE(std::filesystem::exists(root + "/" + path)) << path;
    }
    EXPECT_FALSE(packs().hasPack(String("cut_test")));
    EXPECT_EQ(logs().count("Couldn't open zip at path"), 2u) << "one report each";
    EXPECT_EQ(logs().count("it is removed to be downloaded again"), 2u);
}

TEST_F(Packs, ALinkedFolderIsScannedAsTheFolderItLeadsTo) {
    data.write("elsewhere/linked/notes.txt", "linked notes");
    data.write("elsewhere/inner/deep.txt", "deep");
    namespace fs = std::filesystem;
    fs::create_directory_symlink(data.path() + "/elsewhere/linked", data.path() + "/packs/features/linked");
    fs::create_directory_symlink(data.path() + "/elsewhere/inner", data.path() + "/elsewhere/linked/inner");
    // A link back to the pack's own folder is never followed round.
    fs::create_directory_symlink(data.path() + "/elsewhere/linked", data.path() + "/elsewhere/inner/up");
    ASSERT_TRUE(packs().addPack(String("packs/features/linked"), file::stData));
    EXPECT_EQ(rows("linked"), (std::vector<AssetRow>{
                                  {"deep", 6, "deep.txt", "packs/features/linked/inner"},
                                  {"notes", 6, "notes.txt", "packs/features/linked"},
                              }));
    EXPECT_EQ(loaded(pack("linked"), "deep"), "deep");
}

} // namespace packs_run
