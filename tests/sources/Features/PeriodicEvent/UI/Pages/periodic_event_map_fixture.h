// The operations map's tests: the periodic event page's stage with the map's
// atlases, config 33 with five missions, and a pack in the documents holding
// the operations' places as XML written by Python's plistlib and their routes
// (3, 4, 1, 5 and 6 pins) in the engine's binary form, written by the
// bundle's Python encoder. Main thread of the test only.
#pragma once

#include "tests/sources/Features/PeriodicEvent/UI/Pages/periodic_event_page_fixture.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventMapPage.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/page_for.h"

#include <algorithm>
#include <string>

namespace periodic_event_map_test {

using periodic_event::api::PeriodicEvent;
using periodic_event::ui::PeriodicEventMapPage;

// Operation n (from 1) lies at (800 n, 400 + 200 n) on the map texture.
inline glm::vec2 operationPoint(uint32_t n) {
    return {800.0f * float(n), 400.0f + 200.0f * float(n)};
}
inline constexpr uint32_t kPins[] = {3, 4, 1, 5, 6};
inline constexpr const char* kPack = "periodic_event_coords";

// Writes the coordinate documents into the folder of its first argument.
inline std::string writeCoordsScript() {
    return "import os,plistlib,sys\n"
           "sys.path.insert(0,sys.argv[2])\n"
           "import binary_plist\n"
           "d=sys.argv[1]\n"
           "os.makedirs(d,exist_ok=True)\n"
           "pins=[3,4,1,5,6]\n"
           "ops=[{'x':800.0*n,'y':400.0+200.0*n} for n in range(1,6)]\n"
           "routes=[[{'x':800.0*n-200.0*(m-i),'y':400.0+200.0*n-40.0*i} for i in range(m)]"
           " for n,m in zip(range(1,6),pins)]\n"
           "plistlib.dump({'coords':ops},open(os.path.join(d,'periodic_event_missions_coord.plist'),'wb'),"
           "fmt=plistlib.FMT_XML)\n"
           "open(os.path.join(d,'periodic_event_dots_coord.plist'),'wb').write(binary_plist.encode({'coords':"
           "routes}))\n";
}

inline void installCoordsPack(const std::string& folder) {
    const std::string target = std::string(file::getStorageRoot(file::stDocuments)) + "/" + folder;
    const oracle::TempDir dir;
    oracle::writeFile(dir.file("coords.py"), writeCoordsScript());
    const oracle::Result made = oracle::run(oracle::python() + " '" + dir.file("coords.py") + "' '" + target +
                                            "' '" + test_support::sourceDir() + "/scripts' 2>&1");
    ASSERT_EQ(made.status, 0) << made.out;
    ASSERT_TRUE(PacksManager::get()->addPack(String(folder.c_str()), file::stDocuments));
}

// A page to step away to, so that the map is built afresh on the next visit.
class BlankPage : public BasePage {
public:
    static const char* getPageName() { return "PeriodicEventMapTestBlankPage"; }
    int _getAtlasesSet() override { return 0; }
    gameAPI::context::Mode getContextMode() override { return gameAPI::context::Mode::Owner; }
    UIElement* _createRootElem(const Params&) override { return ui_tools::createPageRootElem(getName()); }
};
inline PageCreatorWithPacks<BlankPage> gBlankPage{BlankPage::getPageName()};
inline PageCreatorWithPacks<game_test::PageFor<war_base::ui::ModeMapPage, BlankPage>> gModeMap{"ModeMapPage"};

class PeriodicEventMapTest : public periodic_event_page_test::PeriodicEventPageTest {
protected:
    void SetUp() override {
        PeriodicEventPageTest::SetUp();
        ASSERT_TRUE(
            Material::loadAtlas("periodic_event_map", "packs/features/periodic_event_map", file::stData));
        for (int tile = 1; tile <= 6; ++tile)
            ASSERT_TRUE(
                Material::loadAtlas(tileAtlas(tile).c_str(), "packs/features/campaign_ui", file::stData));
        // Its own config: five missions, one for each place of the pack below.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(PeriodicEvent::kConfig, ""));
        game_test::setConfigJson(PeriodicEvent::kConfig, "", "missions",
                                 R"([{}, {"recommended_mission_power": 1500, "rewards": {"event_points": 40}},
                                     {"rewards": {"event_points": 50}}, {"rewards": {"event_points": 60}}, {}, {}])");
        game_test::setConfigJson(PeriodicEvent::kConfig, "", "multipliers",
                                 R"({"event_multiplier_common": 3, "event_multiplier_epic": 5})");
        ASSERT_NO_FATAL_FAILURE(installCoordsPack(std::string("packs/") + kPack));
        // The save outlives a test's context; every test starts as a first visit.
        eventFeature()->clearSavedData(PeriodicEventMapPage::kSavedOperation);
        setLast(3);
        mChapterSoundsBefore = chapterSoundsSoFar();
    }
    void TearDown() override {
        // The pages let go of the map's materials before they are unloaded.
        page_manager::shutdown();
        page_manager::init();
        for (int tile = 6; tile >= 1; --tile)
            Material::unloadAtlas(tileAtlas(tile).c_str());
        Material::unloadAtlas("periodic_event_map");
        PeriodicEventPageTest::TearDown();
    }
    static gameAPI::Feature* eventFeature() {
        return gameAPI::context::getFeatureByType(gameAPI::Feature::Type::PeriodicEvent);
    }
    static std::string tileAtlas(int tile) {
        char name[32];
        std::snprintf(name, sizeof(name), "campaign_global_map_%02d", tile);
        return name;
    }
    // No mission runs and `last` is the last available operation.
    static void setLast(uint32_t last, std::vector<uint32_t> closed = {}) {
        PeriodicEvent::testing::setMissions(0, last, std::move(closed));
    }
    static void own(gameAPI::resource::Type type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
    PeriodicEventMapPage* openMap(int frames = 2) {
        page_manager::gotoPage(BlankPage::getPageName(), Page::Params());
        run(2);
        page_manager::gotoPage(PeriodicEventMapPage::getPageName(), Page::Params());
        run(frames);
        auto* page = dynamic_cast<PeriodicEventMapPage*>(page_manager::getCurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    static UIElement* onMap(const BasePage* page, const std::string& path) {
        return at(page, "Scroller._container.Map." + path);
    }
    static std::string operation(uint32_t n, const char* part = nullptr) {
        return "Operation_" + std::to_string(n) + (part ? std::string(".") + part : std::string());
    }
    static glm::vec2 offsetOf(const BasePage* page) {
        UIElement* scroller = at(page, "Scroller");
        return scroller ? scroller->getProp<UIPScroller>()->getOffset() : glm::vec2(-1.0f);
    }
    static void click(UIElement* element) {
        ASSERT_NE(element, nullptr);
        element->sendEvent(element, UIPButton::kType, UIPButton::Click, 0);
    }
    // The unlocking sounds this test played.
    int chapterSounds() const { return chapterSoundsSoFar() - mChapterSoundsBefore; }
    static std::string currentPageName() {
        const Page* page = page_manager::getCurrentPage();
        return page ? page->getName().data() : "<none>";
    }

private:
    static int chapterSoundsSoFar() {
        const auto& instances = audio::testing::instances();
        return int(std::count_if(instances.begin(), instances.end(), [](const auto& instance) {
            return instance.path.find("Campaign_Chapter_Complete") != std::string::npos;
        }));
    }

    int mChapterSoundsBefore = 0;
};

} // namespace periodic_event_map_test
