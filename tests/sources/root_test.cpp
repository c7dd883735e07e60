// The game root's start and stop on the engine with every module and the
// recording platform: a bundle of the checkout's data with its own fonts (one
// missing, one broken) and packs, and fresh storages that stay between the
// two starts of one build.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/standin.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Neighbours/game_services.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/equip_logic_facts.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/root.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/context/recording_feature.h"
#include "tests/support/game/save_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::logs;

constexpr const char* kFaces = "/usr/share/fonts/truetype/dejavu/";

struct PlatformCalls {
    int splashHides = 0;
    int notificationCancels = 0;
};
PlatformCalls gCalls;

// Records the steps a queue is given.
struct StepProbe : Vary {
    bool update(float step) override {
        steps.push_back(step);
        return true;
    }
    std::vector<float> steps;
};

class PopupPage : public Page {
public:
    bool isPopup() const override { return true; }
};

size_t gStepsAtShutdownEvent = 0;
void onShuttingDown(unsigned short, void*) {
    gStepsAtShutdownEvent = standin::journal().size();
}

class RootTest : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls = PlatformCalls();
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        for (const fs::directory_entry& entry : fs::directory_iterator(test_support::sourceDir() + "/data"))
            if (entry.path().filename() != "fonts" && entry.path().filename() != "packs")
                fs::create_directory_symlink(entry.path(), fs::path(bundle.path()) / entry.path().filename());
        // Every font of the game but "B52", and "Pobeda-Bold" is not a font.
        const std::pair<const char*, const char*> fonts[] = {
            {"default.ttf", "DejaVuSans.ttf"},
            {"Bender.otf", "DejaVuSans-Bold.ttf"},
            {"Courier-New-Bold.ttf", "DejaVuSansMono-Bold.ttf"},
            {"Tahoma-Regular.ttf", "DejaVuSans.ttf"},
            {"Tahoma-Bold.ttf", "DejaVuSans-Bold.ttf"},
            {"Pobeda-Regular.ttf", "DejaVuSerif.ttf"},
            {"JMH-Typewriter.otf", "DejaVuSansMono.ttf"}};
        fs::create_directories(bundle.file("fonts"));
        for (const auto& [file, face] : fonts)
            fs::create_symlink(std::string(kFaces) + face, bundle.file("fonts/" + std::string(file)));
        std::ofstream(bundle.file("fonts/Pobeda-Bold.ttf")) << "not a font";
        addPackFont("common_optional", "Stencil");
        addPackFont("common_optional", "Plate");
        addPackFont("battle", "Dogtag");
        logs().expectLog("loadFont: couldn't load data for font 'B52'");
        logs().expectLog("loadFont: couldn't load font 'Pobeda-Bold'");
        start();
    }

    void TearDown() override {
        if (app::getInitCount() != 0)
            EngineTest::TearDown();
        standin::clearJournal();
    }

    void addPackFont(const std::string& pack, const std::string& name) {
        const fs::path dir = bundle.file("packs/features/" + pack + "/fonts");
        fs::create_directories(dir);
        fs::create_symlink(std::string(kFaces) + "DejaVuSerif.ttf", dir / (name + ".ttf"));
    }

    void start(uint64_t leaveOut = 0) {
        device = &test_support::FakePlatform::install();
        standin::clearJournal();
        startEngine([&](app::InitParams& params) {
            params.modules = app::kAllModules & ~leaveOut;
            std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", bundle.path().c_str());
            std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s", documents.path().c_str());
            std::snprintf(params.persistentPath, sizeof(params.persistentPath), "%s",
                          persistent.path().c_str());
            std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", cache.path().c_str());
            params.screenMaxSide = 1024;
            params.screenMinSide = 768;
        });
        platform::install::hideSplashScreen([] { ++gCalls.splashHides; });
        platform::install::cancelAllLocalNotifications([] { ++gCalls.notificationCancels; });
    }

    // The engine and the root stopped, as the view controller stops them.
    void stop() {
        root::shutdown();
        EngineTest::TearDown();
    }

    // Whether the font is loaded: loading it again is refused.
    static bool fontLoaded(const char* name) {
        const size_t before = logs().count("already loaded");
        textRenderer::loadFont(name, "fonts/default.ttf");
        return logs().count("already loaded") > before;
    }

    oracle::TempDir bundle, documents, persistent, cache;
};

TEST_F(RootTest, StartsFontsCachesQueuesAndServicesInOrder) {
    logs().expectLog("already loaded");
    fs::create_directories(persistent.file("texcache/2.12.71"));
    std::ofstream(cache.file("rc")) << "cached";

    EXPECT_TRUE(root::init());

    // The table's order, the missing and the broken font skipped.
    std::vector<std::string> fontErrors;
    for (const std::string& text : logs().texts())
        if (text.rfind("loadFont: couldn't", 0) == 0)
            fontErrors.push_back(text.substr(0, text.find(" with error")));
    EXPECT_EQ(fontErrors, (std::vector<std::string>{"loadFont: couldn't load data for font 'B52'\n",
                                                    "loadFont: couldn't load font 'Pobeda-Bold'"}));
    for (const char* name : {"default_add", "Bender", "Courier-New-Bold", "Tahoma-Regular", "Tahoma-Bold",
                             "Pobeda-Regular", "JMH-Typewriter"})
        EXPECT_TRUE(fontLoaded(name)) << name;
    // The bundle's "common_optional" pack brought its fonts; "battle" none.
    EXPECT_TRUE(fontLoaded("Stencil"));
    EXPECT_TRUE(fontLoaded("Plate"));
    EXPECT_FALSE(fontLoaded("Dogtag"));

    // A new build starts with empty caches and leaves its marker.
    EXPECT_FALSE(fs::exists(persistent.file("texcache")));
    EXPECT_FALSE(fs::exists(cache.file("rc")));
    EXPECT_EQ(oracle::readFile(documents.file("2.12.72_r3818.installed")), "yay!");

    const std::pair<int, unsigned> capacities[] = {{9, 32},    {12, 512}, {13, 1024},
                                                   {11, 1024}, {16, 128}, {23, 64}};
    for (const auto& [queue, capacity] : capacities) {
        EXPECT_TRUE(vary::hasQueue(queue)) << queue;
        EXPECT_EQ(vary::getCapacity(queue), capacity) << queue;
    }

    EXPECT_EQ(standin::journal(),
              (std::vector<std::string>{
                  "game_analytics::init", "ultra_short_retention::init", "GameSprite::setDefaultQueue",
                  "UIAffectorsWrapper::init", "PacksManager::init", "SSISpriteAlphaClamp::init",
                  "SSISpriteBlur::init", "SSISpriteHeatwave::init", "SSISpriteTransparentRT::init",
                  "sfx_manager::init", "ui_lib::init", "ui_effects::init", "ui_tools::initTapFx",
                  "gdpr::api::init", "page_context::registerAuthenticateFailedCallback"}));
    root::shutdown();
}

TEST_F(RootTest, TheFeatureGroupsInstallTheToolkitsRewardCardsAndTextReads) {
    using Kind = gameAPI::RewardItem::Type;
    using Resource = gameAPI::resource::Type;
    const auto installed = [] {
        std::vector<bool> kinds;
        for (Kind kind : {Kind::Unit, Kind::Commander, Kind::Medal, Kind::Equipment})
            kinds.push_back(ui_lib::reward::hasCardBuilders(kind));
        return kinds;
    };
    root::init();
    EXPECT_EQ(installed(), std::vector<bool>(4, true));
    // The medal feature answers for medal kinds, the equipment logic for its sets.
    EXPECT_EQ(equip_logic::api::getResourceTier(Resource::RareMedalSet),
              unsigned(gameAPI::Medal::Tier::Rare));
    EXPECT_EQ(equip_logic::api::getResourceTier(Resource::RareEquipmentSet), 2u);
    root::shutdown();
    // The toolkit's own stand-ins again.
    EXPECT_EQ(installed(), std::vector<bool>(4, false));
    EXPECT_EQ(equip_logic::api::getResourceTier(Resource::RareMedalSet), 0u);
}

// The context starts the real calculator at the owner enter, so no power the
// game shows or matches by reads 0; after the root's stop it starts none.
TEST_F(RootTest, TheContextsCalculatorStartsTheRealOne) {
    root::init();
    gameAPI::power_calculator::start();
    EXPECT_TRUE(gameAPI::power_calc::isInitialized());
    gameAPI::power_calculator::stop();
    EXPECT_FALSE(gameAPI::power_calc::isInitialized());
    root::shutdown();
    gameAPI::power_calculator::start();
    EXPECT_FALSE(gameAPI::power_calc::isInitialized());
    gameAPI::power_calculator::stop();
}

// Once the root started, every feature slot makes the real feature of its
// group: a session made over it has no empty slot and no test double, and
// the stop empties every slot again.
TEST_F(RootTest, EveryFeatureSlotMakesTheRealFeatureOfItsGroup) {
    using Type = gameAPI::Feature::Type;
    const auto unowned = [] {
        std::vector<std::string> names;
        for (int index = 0; index < static_cast<int>(Type::Num); ++index)
            if (!gameAPI::features::hasOwner(static_cast<Type>(index)))
                names.push_back(gameAPI::Feature::typeToString(static_cast<Type>(index)));
        return names;
    };
    root::init();
    EXPECT_EQ(unowned(), std::vector<std::string>{});
    game_test::useTestSave();
    ASSERT_TRUE(gameAPI::context::globalInit());
    gameAPI::context::start();
    gameAPI::context::_createFeatures();
    std::vector<std::string> notReal;
    for (int index = 0; index < static_cast<int>(Type::Num); ++index) {
        const auto type = static_cast<Type>(index);
        const gameAPI::Feature* feature = gameAPI::context::getFeatureByType(type);
        if (!feature || feature->getType() != type || game_test::isDouble(feature))
            notReal.push_back(gameAPI::Feature::typeToString(type));
    }
    EXPECT_EQ(notReal, std::vector<std::string>{});
    gameAPI::context::stop();
    gameAPI::context::shutdown();
    game_test::dropTestSave();
    root::shutdown();
    EXPECT_EQ(unowned().size(), static_cast<size_t>(Type::Num));
}

// The lessons' rows come with the root and go with it, so a restart in the
// same process holds each row once.
TEST_F(RootTest, TheLessonsRowsComeAndGoWithTheRoot) {
    namespace scripts = tutorial_logic::ui::scripts;
    root::init();
    const size_t rows = scripts::getRows().size();
    EXPECT_NE(scripts::find(3, tutorial_logic::api::GameplayType::ZUL, 31), nullptr);
    stop();
    EXPECT_TRUE(scripts::getRows().empty());
    start();
    root::init();
    EXPECT_EQ(scripts::getRows().size(), rows);
    root::shutdown();
}

// Pages the sources open by name that the program has no class for: opening
// one logs the page manager's error and shows nothing.
const std::vector<std::string> kPagesWithoutClass = {};

// The names come from the sources, collected by the build; each must have a
// creator once the root started, whichever objects the program links.
TEST_F(RootTest, RegistersEveryPageAndPopupTheSourcesOpen) {
    std::ifstream list(test_support::binaryDir() + "/opened_page_names.txt");
    std::vector<std::string> names;
    for (std::string name; std::getline(list, name);)
        names.push_back(name);
    ASSERT_GT(names.size(), 100u) << "the build's list of opened names";
    root::init();
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!PagePrerequisites::findByName(name))
            missing.push_back(name);
    EXPECT_EQ(missing, kPagesWithoutClass);
    root::shutdown();
}

// Every name the lessons' rows use is registered once the root has
// registered the page groups.
TEST_F(RootTest, TheLessonsRowsNameOnlyLookUpsAndActionsThePageGroupsRegister) {
    using tutorial_logic::ui::scripts::OpKind;
    root::init();
    const auto rows = tutorial_logic::ui::scripts::getRows();
    ASSERT_FALSE(rows.empty());
    std::set<std::string> missing;
    for (const tutorial_logic::ui::scripts::Row& row : rows)
        for (const tutorial_logic::ui::scripts::Operation& operation : row.operations) {
            const std::string& name = operation.target;
            switch (operation.kind) {
            case OpKind::Action:
                if (!tutorial_logic::ui::scripts::hasAction(name))
                    missing.insert(name);
                break;
            case OpKind::Require:
            case OpKind::Raise:
            case OpKind::Highlight:
            case OpKind::AllowInput:
            case OpKind::ClearInput:
            case OpKind::Remember:
            case OpKind::Hand:
            case OpKind::Skip:
                if (!tutorial_logic::ui::scripts::hasLookup(name))
                    missing.insert(name);
                break;
            default:
                break;
            }
        }
    EXPECT_EQ(missing, std::set<std::string>{});
    root::shutdown();
}

TEST_F(RootTest, TheGameAPIQueueStepsByExactlyOneSecond) {
    root::init();
    StepProbe probe;
    ASSERT_TRUE(vary::add(&probe, 16));
    for (int i = 0; i < 210; ++i) // 3.5 s
        frames.frame();
    EXPECT_EQ(probe.steps, (std::vector<float>{1.0f, 1.0f, 1.0f}));
    vary::remove(&probe);
    root::shutdown();
}

TEST_F(RootTest, TheSecondStartOfABuildClearsNothing) {
    root::init();
    stop();
    fs::create_directories(persistent.file("texcache/2.12.72"));
    std::ofstream(cache.file("rc")) << "cached";
    start();
    root::init();
    EXPECT_TRUE(fs::exists(persistent.file("texcache/2.12.72")));
    EXPECT_TRUE(fs::exists(cache.file("rc")));
    root::shutdown();
}

TEST_F(RootTest, AWrongNumberOfConfigsStopsTheStart) {
    EngineTest::TearDown();
    start(app::MODULE_CONFIGS | app::MODULE_ACCOUNT);
    EXPECT_DEATH(root::init(), test_support::hardCheckStop("config::getNum() == numConfigs"));
}

TEST_F(RootTest, PageEventsHideTheSplashOnceAndTheHandlerStaysUntilAPageIsCreated) {
    root::init();
    Page page;
    PopupPage popup;
    const PageStateEvent popupCreated{&popup, 0}, pageDestroyed{&page, 1}, pageCreated{&page, 0};
    for (const PageStateEvent* state : {&popupCreated, &pageDestroyed}) {
        event::send<game_event::Id::PageState>(state);
        EXPECT_EQ(gCalls.splashHides, 1);
    }
    EXPECT_TRUE(event::unregHandler(game_event::Id::PageState, root::_onEvent)) << "still listening";
    event::regHandler(game_event::Id::PageState, root::_onEvent);
    event::send<game_event::Id::PageState>(&pageCreated);
    EXPECT_FALSE(event::unregHandler(game_event::Id::PageState, root::_onEvent))
        << "gone with the first page";
    EXPECT_EQ(gCalls.splashHides, 1);

    event::send<event::Id::EnteringForeground>();
    EXPECT_EQ(gCalls.notificationCancels, 1);
    root::shutdown();
}

TEST_F(RootTest, APackFontThatIsMissingIsReported) {
    logs().expectLog("Fail to load font");
    root::init();
    Pack* pack = PacksManager::get()->getPack(String("common_optional"));
    ASSERT_NE(pack, nullptr);
    root::_loadFontFromPack("Absent", pack);
    root::_loadFontFromPack(nullptr, pack);
    EXPECT_TRUE(logs().contains("Fail to load font 'Absent' from pack 'common_optional'"));
    EXPECT_TRUE(logs().contains("Fail to load font 'null' from pack 'common_optional'"));
    root::shutdown();
}

TEST_F(RootTest, TheStopSendsItsEventFirstEmptiesItsQueuesAndLeavesItsEvents) {
    root::init();
    standin::clearJournal();
    gStepsAtShutdownEvent = 99;
    event::regHandler(game_event::Id::GameShuttingDown, onShuttingDown);
    StepProbe probes[6];
    const int queues[] = {9, 16, 11, 12, 13, 23};
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(vary::add(&probes[i], queues[i]));

    root::shutdown();
    event::unregHandler(game_event::Id::GameShuttingDown, onShuttingDown);
    EXPECT_EQ(gStepsAtShutdownEvent, 0u);
    EXPECT_EQ(vary::getNumObjects(9), 1u);
    EXPECT_EQ(vary::getNumObjects(16), 1u);
    for (int queue : {11, 12, 13, 23}) {
        EXPECT_TRUE(vary::hasQueue(queue)) << queue;
        EXPECT_EQ(vary::getNumObjects(queue), 0u) << queue;
    }
    for (unsigned short id : {5, 14, 216, 224})
        EXPECT_FALSE(event::unregHandler(id, root::_onEvent)) << id;
    vary::remove(&probes[0]);
    vary::remove(&probes[1]);
}

} // namespace
