// The quests UI library: each kind's text with its numbers (campaign stages
// and missions from the config arrays), and each destination kind's go-to
// action recorded through the toolkit's page calls and the marker registry
// over a real war base: pages and popups with their parameters, markers,
// whether popups were closed first, toasts, the war base's lock and the
// building choices, the special targets and the mode map's building.
#include "sources/Features/Quests/UI/quests_ui_library.h"

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Summon/summon_feature_type.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/CampaignFaction/Api/campaign_faction_links.h"
#include "sources/Features/Quests/Api/Quest.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/UnitsLogic/UI/Popups/PromotePopupParams.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_quests.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/quests_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The faction campaign page's openings the quests asked for.
uint32_t& factionPageOpens() {
    static uint32_t opens = 0;
    return opens;
}

namespace lib = quests::ui::lib;
using gameAPI::Feature;
using test_support::checkReport;
using test_support::logs;
using Type = gameAPI::QuestEvent::Type;
using Params = UniParam<1024u>;

constexpr unsigned kGameConfig = 28;
constexpr unsigned kUnlocksConfig = 52;
constexpr unsigned kMilestonesConfig = 54;

PageCreatorOf<Page> gWarBasePage("WarBasePage");
PageCreatorOf<Page> gCampaignPage("CampaignPage");
PageCreatorOf<Page> gModeMapPage("ModeMapPage");
PageCreatorOf<Page> gOtherPage("OtherPage");

// ---- Texts

// Two stages of the training level (4 and 6 missions), then France (5).
void installCampaign() {
    game_test::installConfigText(
        kGameConfig, "<key>campaign_difficulty_levels</key><array><dict/>"
                     "<dict><key>start_from</key><dict><key>country</key><string>tutorial_1</string></dict>"
                     "<key>stage_count</key><integer>2</integer></dict>"
                     "<dict><key>start_from</key><dict><key>country</key><string>france</string></dict>"
                     "<key>stage_count</key><integer>1</integer></dict></array>");
    game_test::installConfigText(kMilestonesConfig,
                                 "<key>campaign_missions_count</key><array><integer>0</integer>"
                                 "<integer>4</integer><integer>6</integer>"
                                 "<integer>5</integer></array>");
}

// The repository's bundle with a strings table of the quest texts.
class QuestTexts : public game_test::ContextTest {
protected:
    void adjustStart(app::InitParams& params) override {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(test_support::sourceDir() + "/data"))
            if (entry.path().filename() != "strings" && entry.path().filename() != "fonts")
                fs::create_directory_symlink(entry.path(),
                                             fs::path(mBundle.path()) / entry.path().filename());
        fs::create_directories(mBundle.file("fonts"));
        for (const auto& [name, file] : game_test::gameFonts())
            fs::create_symlink(std::string(game_test::kSystemFontDir) + file, mBundle.file("fonts/" + file));
        fs::create_directories(mBundle.file("strings"));
        std::ofstream(mBundle.file("strings/strings_eng.txt"))
            << "IDS_QUESTS_COMPLETE_STAGE;Pass the stage\n"
               "IDS_QUESTS_COMPLETE_MISSION;Win mission &param\n"
               "IDS_QUESTS_COMPLETE_MISSION_STORY;Story mission &param\n"
               "IDS_QUESTS_HAVE_2_COMMANDERS_WITH_LEVEL;&param commanders of level &special_param\n"
               "IDS_QUESTS_SUMMON_UNIT;Summon &param units&special_param\n"
               "IDS_CAMPAIGN_NAME_TUTORIAL_1;Training\n"
               "IDS_CAMPAIGN_NAME_FRANCE;France\n";
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        installCampaign();
    }

    static std::string name(Type type, uint32_t condition, uint32_t param = 0) {
        return lib::getName({static_cast<uint32_t>(type), 0, condition, param, 0}).data();
    }

    oracle::TempDir mBundle;
};

TEST_F(QuestTexts, EachKindFillsItsNumbers) {
    EXPECT_EQ(name(Type::Have2CommandersWithLevel, 2, 30), "2 commanders of level 30");
    EXPECT_EQ(name(Type::SummonUnit, 12), "Summon 12 units0");
    // Mission numbers run through every stage: 4 + 2 is the second stage's second.
    EXPECT_EQ(name(Type::CompleteMission, 6), "Win mission 2-2");
    EXPECT_EQ(name(Type::CompleteMission, 1), "Win mission 1-1");
    EXPECT_EQ(name(Type::CompleteMissionStory, 11), "Story mission 3-1");
    // The stage kind names the stage's campaign, with no parameter.
    EXPECT_EQ(name(Type::CompleteStage, 1), "Pass the stage - Training");
    EXPECT_EQ(name(Type::CompleteStage, 3), "Pass the stage - France");
    // A key without a text stays the key.
    EXPECT_EQ(name(Type::Have3UnitsWithLevel, 3, 40), "IDS_QUESTS_HAVE_3_UNITS_WITH_LEVEL");
}

TEST_F(QuestTexts, AMissionPastTheLastReadsAsTheFirst) {
    logs().expectLog(checkReport("!\"Cant calculate mission.\""));
    EXPECT_EQ(name(Type::CompleteMission, 16), "Win mission 1-1");
}

TEST_F(QuestTexts, NamesAreIndependentCopiesAndUpdatersKeepTheirNumbers) {
    const String first = lib::getName({static_cast<uint32_t>(Type::SummonUnit), 0, 3, 0, 0});
    const String second = lib::getName({static_cast<uint32_t>(Type::SummonUnit), 0, 9, 0, 0});
    EXPECT_STREQ(first.data(), "Summon 3 units0");
    EXPECT_STREQ(second.data(), "Summon 9 units0");

    proto_vantor::Quest message;
    message.set_quest_type(proto_vantor::QuestType(static_cast<int>(Type::Have2CommandersWithLevel) + 1));
    message.set_condition(30);
    quests::api::Quest quest(quests::api::Quest::AggregatorType::Daily);
    ASSERT_TRUE(quest.load(message));
    const auto updater = lib::getNameCallback(&quest);
    // A later change of the quest does not reach the updater made before.
    quest.onQuestEvent(Type::Have2CommandersWithLevel, 1, 30);
    UIElement* text = UIElement::create("Text", false);
    text->getProp<UIPText>()->setup("", "Tahoma-Regular", 17, 0xFFFFFFFFu, glm::vec2(400.0f, -1.0f), 0, 0);
    updater(text);
    EXPECT_EQ(text->getProp<UIPText>()->getText(), "2 commanders of level 30");
    UIElement::destroyElement(text);
}

// ---- Go-to actions

// What the toolkit's page calls were asked, in order.
using RatingArenaTab = rating_arena::ui::RatingArenaMainPopup::GlobalTabType;

// The rating arena window as the go-to opens it, with its tab; it records
// and opens nothing.
class RatingArenaRecorder : public PopupPage {
public:
    static std::vector<RatingArenaTab>& opened() {
        static std::vector<RatingArenaTab> tabs;
        return tabs;
    }

protected:
    UIElement* _createRootElem(const Params& params) override {
        opened().push_back(params.getValue<RatingArenaTab>());
        return nullptr;
    }
};
inline PopupCreator<game_test::RecordingPopupFor<rating_arena::ui::RatingArenaMainPopup, RatingArenaRecorder>>
    gRatingArenaRecorder{"RatingArenaMainPopup"};

std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

std::string describe(const Params& param) {
    using units_logic::ui::lib::UCTabTypes;
    if (param.empty())
        return "";
    if (param.holds<gameAPI::SummonFeatureType>())
        return " summon " + std::to_string(int(param.getValue<gameAPI::SummonFeatureType>()));
    if (param.holds<UCTabTypes>())
        return " tab " + std::to_string(int(param.getValue<UCTabTypes>()));
    if (param.holds<quests::api::Quest::AggregatorType>())
        return " list " + std::to_string(int(param.getValue<quests::api::Quest::AggregatorType>()));
    if (param.holds<shop::api::ShopBySoft::ShopType>())
        return " shop " + std::to_string(int(param.getValue<shop::api::ShopBySoft::ShopType>()));
    if (param.holds<units_logic::ui::PromotePopupParams::PopupParam>()) {
        const auto promote = param.getValue<units_logic::ui::PromotePopupParams::PopupParam>();
        return " promote " + std::to_string(promote.uid) + " " + std::to_string(promote.type);
    }
    if (param.holds<war_base::ui::BuildingUpgradePopup::PopupParam>()) {
        const auto upgrade = param.getValue<war_base::ui::BuildingUpgradePopup::PopupParam>();
        return " upgrade " + std::to_string(int(upgrade.mode)) + " " + std::to_string(int(upgrade.type)) +
               " " + std::to_string(upgrade.buildingId);
    }
    if (param.holds<unsigned int>())
        return " uid " + std::to_string(param.getValue<unsigned int>());
    if (param.holds<std::function<void()>>())
        return param.getValue<std::function<void()>>() ? " then" : " nothing";
    return " ?";
}

// Every registered marker: "page|path|click|kind|z", objects as
// "page|object kind|z" and uids as "page|uid n|kind".
std::vector<std::string> markers() {
    std::vector<std::string> lines;
    for (const ui_quests_markers::Info& info : ui_quests_markers::getMarkersForPage("")) {
        if (info.kind == 7)
            lines.push_back(info.pageName + "|object " + std::to_string(info.objectKey.first) + "|" +
                            std::to_string(info.drawOrder));
        else if (info.kind == 6)
            lines.push_back(info.pageName + "|uid " + std::to_string(info.objectUid) + "|6");
        else
            lines.push_back(info.pageName + "|" + info.elementPath + "|" +
                            std::to_string(int(info.clickType)) + "|" + std::to_string(info.kind) + "|" +
                            std::to_string(info.drawOrder));
    }
    return lines;
}

// A base of the buildings given after the headquarters (id 1, level 5).
std::string baseWith(const std::string& buildings) {
    return R"(
profile { player_info { account_id: "acc-1" name: "P1" } player_level { level: 5 } }
war_base {
  buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }
)" + buildings +
           R"(
  buildings_base_uid: 20
  builders_count: 2
  unlocked_places: [1, 2, 3, 4, 5, 6]
  is_unlocked: true
}
)";
}

// Shops of levels 2 and 1 (the fixture's last two), a research center, a
// scouting HQ and an arsenal.
const char* const kBuildings = R"(
  buildings { id: 3 level: 2 place: 2 building_type: SHOP }
  buildings { id: 4 level: 1 place: 3 building_type: SHOP }
  buildings { id: 5 level: 1 place: 4 building_type: RESEARCH_CENTER }
  buildings { id: 7 level: 1 place: 6 building_type: SCOUTING_HQ }
  buildings { id: 8 level: 1 place: 1 building_type: ARSENAL }
)";

class QuestActions : public war_base_test::WarBaseTestOn<game_test::ContextWithFontsTest> {
protected:
    void SetUp() override {
        WarBaseTestOn::SetUp();
        // The war base is open from the first stage's second mission.
        game_test::installConfigText(kUnlocksConfig,
                                     "<key>main_screen_buildings_unlock</key><dict><key>base</key>"
                                     "<dict><key>stage</key><integer>1</integer>"
                                     "<key>mission</key><integer>2</integer></dict></dict>");
        activity_reward::api::ActivityReward::registerFeature();
        const std::string base = baseWith(buildings()) + ownerExtra();
        ASSERT_NO_FATAL_FAILURE(enterBase(base.c_str()));
        campaign = game_test::FakeCampaign::get();
        ASSERT_NE(campaign, nullptr);
        campaign->setProgress(0, 3);
        ui_quests_markers::init();
        InGameNotification::init();
        calls().clear();
        ui_lib::pages::setPageHooks({[](const char* name, const Params& param) {
                                         calls().push_back("show " + std::string(name) + describe(param));
                                         return true;
                                     },
                                     [] { calls().push_back("close"); },
                                     {},
                                     [] { calls().push_back("markers"); },
                                     {},
                                     [](const String& name, const Params& param, float fade) {
                                         calls().push_back("page " + std::string(name.data()) +
                                                           describe(param) + " " +
                                                           String("%.1f", fade).data());
                                     }});
        factionPageOpens() = 0;
        campaign_faction::api::links::setOpenPage([] { ++factionPageOpens(); });
        single_arena::api::SingleArenaTournament::testing::create();
        quests::api::QuestsLogic::testing::create();
        ASSERT_NO_FATAL_FAILURE(showPage("OtherPage"));
    }
    void TearDown() override {
        quests::api::QuestsLogic::testing::remove();
        activity_reward::api::ActivityReward::registerFeature(false);
        single_arena::api::SingleArenaTournament::testing::remove();
        campaign_faction::api::links::setOpenPage(nullptr);
        RatingArenaRecorder::opened().clear();
        ui_lib::pages::setPageHooks({});
        InGameNotification::destroy();
        ui_quests_markers::release();
        WarBaseTestOn::TearDown();
    }

    virtual std::string buildings() const { return kBuildings; }
    // Owner state entered beside the base.
    virtual std::string ownerExtra() const { return ""; }

    void showPage(const char* name) {
        page_manager::gotoPage(name);
        for (int i = 0;
             i < 10 && (!page_manager::getCurrentPage() || page_manager::getCurrentPage()->getName() != name);
             ++i)
            frame();
        ASSERT_NE(page_manager::getCurrentPage(), nullptr);
        ASSERT_EQ(page_manager::getCurrentPage()->getName(), name);
    }

    static void lock(Feature::Type type) {
        Feature* feature = gameAPI::context::getFeatureByType(type);
        ASSERT_NE(feature, nullptr);
        // A headquarters level the base does not reach.
        feature->lock({0, 99, 0});
    }

    // Runs the kind's action, if it has one, from a fresh log and toaster.
    static bool run(std::function<void()> action) {
        calls().clear();
        InGameNotification::destroy();
        InGameNotification::init();
        PageStateEvent record{page_manager::getCurrentPage(), 0};
        event::send<game_event::Id::PageState>(&record);
        if (!action)
            return false;
        action();
        return true;
    }
    static bool run(Type type) { return run(lib::getProcessQuestCallback(type, 0)); }

    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const InGameNotification::Item& item : InGameNotification::get()->getQueue())
            texts.emplace_back(item.text.data());
        if (InGameNotification::get()->getToast())
            texts.emplace_back(InGameNotification::get()->getCurrentItem().text.data());
        return texts;
    }

    game_test::FakeCampaign* campaign = nullptr;
};

using Lines = std::vector<std::string>;

struct ActionCase {
    const char* what;
    Type type;
    const char* page;
    Lines calls;
    Lines markers;
};

void expectAction(const ActionCase& c, bool ran, const Lines& marked) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(ran);
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(marked, c.markers);
}

TEST_F(QuestActions, EachDestinationKindLeadsToItsPlace) {
    const char* other = "OtherPage";
    const char* base = "WarBasePage";
    const ActionCase cases[] = {
        {"0 campaign", Type::CompleteStage, other, {"close", "page CampaignPage 0.3", "markers"}, {}},
        {"0 on the campaign", Type::KillTank, "CampaignPage", {"close", "markers"}, {}},
        {"1 commanders summon",
         Type::SummonEpicCommander,
         other,
         {"close", "show SummonPopup summon 4", "markers"},
         {"SummonPopup|Btn_0_4|1|0|200"}},
        {"2 away from the base",
         Type::CollectResources,
         other,
         {"close", "page WarBasePage then 0.3", "markers"},
         {}},
        {"2 on the base", Type::LootedOil, base, {"close", "show CollectResourcesPopup", "markers"}, {}},
        {"4 units", Type::MaxUnitLevel, other, {"close", "show UnitsInventoryPopup", "markers"}, {}},
        {"5 daily",
         Type::CompleteAnyQuest,
         other,
         {"close", "show RestartingAndCampaignQuestsPopup list 0", "markers"},
         {}},
        {"5 weekly",
         Type::CompleteAnyWeeklyQuest,
         other,
         {"close", "show RestartingAndCampaignQuestsPopup list 1", "markers"},
         {}},
        {"6 units summon",
         Type::SpendGold,
         other,
         {"close", "show SummonPopup summon 0", "markers"},
         {"SummonPopup|Btn_0_0|1|0|200"}},
        {"7 second campaign",
         Type::BeginSecondCampaignBattle,
         other,
         {"close", "show CampaignSecondMainPopup", "markers"},
         {}},
        {"8 commanders",
         Type::Have3CommandersWithLevel,
         other,
         {"close", "show UnitsInventoryPopup tab 1", "markers"},
         {}},
        {"10 event",
         Type::WinEventBattle,
         other,
         {"close", "page PeriodicEventMapPage 0.3", "markers"},
         {"PeriodicEventPage||0|5|100"}},
        {"11 fast reward", Type::CollectFastRewards, other, {"close", "show FastRewardPopup", "markers"}, {}},
        {"12 promote", Type::SummonLegendaryUnit, other, {"close", "show PromotePopup", "markers"}, {}},
        {"13 operations shop",
         Type::BuyItemInEventShop,
         base,
         {"close", "show ShopBySoftPopup shop 2", "markers"},
         {}},
        {"14 commander tier",
         Type::UpgradeCommanderTier,
         other,
         {"close", "show PromotePopup promote 0 1", "markers"},
         {}},
        {"15 cheapest upgrade", Type::SpendSteel, base, {"close", "markers"}, {}},
        {"16 build", Type::BuildAirport, other, {"close", "page WarBasePage nothing 0.3", "markers"}, {}},
        {"17 shop", Type::BuyItemInAnyShop, base, {"close", "markers"}, {}},
        {"18 the lower shop",
         Type::UpgradeShopToLevel,
         base,
         {"close", "show BuildingUpgradePopup upgrade 1 7 4", "markers"},
         {}},
        {"18 headquarters",
         Type::UpgradeHeadquarters,
         base,
         {"close", "show BuildingUpgradePopup upgrade 1 0 1", "markers"},
         {}},
        {"18 none of the type", Type::UpgradeMilitaryAcademyToLevel, base, {"close", "markers"}, {}},
        {"18 away from the base",
         Type::UpgradeShopToLevel,
         other,
         {"close", "page WarBasePage then 0.3", "markers"},
         {}},
        {"19 inventory", Type::UseRareDogTags, other, {"close", "show InventoryPopup", "markers"}, {}},
        {"20 leagues", Type::WinSingleArenaBattle, other, {"show SingleArenaLeaguesPopup", "markers"}, {}},
        {"22 away from the base",
         Type::UpgradeResearchesToLevel3,
         other,
         {"close", "page WarBasePage then 0.3", "markers"},
         {}},
        {"22 on the base",
         Type::UpgradeResearchesToLevel10,
         base,
         {"close", "show ResearchCenterPopup uid 5", "markers"},
         {}},
        {"23 tops", Type::CollectTopRatingRewards, other, {"close", "show TopsPopup", "markers"}, {}},
        {"24 equipment summon",
         Type::GetEquipment,
         other,
         {"close", "show SummonPopup summon 1", "markers"},
         {"SummonPopup|Btn_0_1|1|0|200"}},
        {"25 arsenal", Type::StartGeneratingEquipment, base, {"close", "markers"}, {}},
        {"26 medals summon",
         Type::GetMedal,
         other,
         {"close", "show SummonPopup summon 2", "markers"},
         {"SummonPopup|Btn_0_2|1|0|200"}},
        {"27 blueprints",
         Type::GetBlueprint,
         other,
         {"close", "show SummonPopup summon 3", "markers"},
         {"SummonPopup|Btn_0_3|1|0|200"}},
        {"27 emblems",
         Type::GetEmblem,
         other,
         {"close", "show SummonPopup summon 3", "markers"},
         {"SummonPopup|Btn_0_3|1|0|200"}},
        {"28 spies",
         Type::WinSpies,
         other,
         {"page CampaignPage 0.3", "markers"},
         {"CampaignPage|Spy|0|3|100"}},
        {"28 on the campaign",
         Type::WinSpies,
         "CampaignPage",
         {"close", "markers"},
         {"CampaignPage|Spy|0|3|100"}},
        {"29 premium shop",
         Type::CollectFreeInPremium,
         other,
         {"close", "show ShopByHardPopup", "markers"},
         {}},
        {"30 inactive activity reward", Type::CollectActivityReward, other, {"close", "markers"}, {}},
        {"49 level up",
         Type::LevelUpUnit,
         other,
         {"close", "show UnitsInventoryPopup", "markers"},
         {"|Content.UnitsInventory|0|0|100", "UnitsInventoryPopup|object 0|100",
          "UnitInfoPopup|UpgradeButton|1|0|100"}},
        {"53 upgrade equipment",
         Type::UpgradeEquipment,
         other,
         {"close", "show UnitsInventoryPopup", "markers"},
         {"|Content.UnitsInventory|0|0|100", "UnitsInventoryPopup|object 10|100",
          "UnitInfoPopup|object 4|100", "EquipInfoPopup|UpgradeButton|0|0|100",
          "UpgradeEquipPopup|AutoButton|1|0|100"}},
        {"66 equipment",
         Type::UseEquipment,
         other,
         {"close", "show UnitsInventoryPopup", "markers"},
         {"|Content.UnitsInventory|0|0|100", "UnitsInventoryPopup|object 4|100",
          "UnitInfoPopup|EquipButton|1|0|100"}},
        {"67 medals",
         Type::UseMedal,
         other,
         {"close", "show UnitsInventoryPopup", "markers"},
         {"|Content.UnitsInventory|0|0|100", "UnitsInventoryPopup|object 5|100",
          "UnitInfoPopup|EquipButton|1|0|100"}},
        {"68 modify",
         Type::ModifyEquipment,
         other,
         {"close", "show UnitsInventoryPopup", "markers"},
         {"|Content.UnitsInventory|0|0|100", "UnitsInventoryPopup|object 6|100", "UnitInfoPopup|object 0|100",
          "EquipInfoPopup|ModifyButton|0|0|100"}},
        {"69 upgrade medal",
         Type::UpgradeMedal,
         other,
         {"close", "show UnitsInventoryPopup", "markers"},
         {"|Content.UnitsInventory|0|0|100", "UnitsInventoryPopup|object 7|100", "UnitInfoPopup|object 1|100",
          "MedalInfoPopup|UpgradeButton|0|0|100"}},
    };
    for (const ActionCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(showPage(c.page));
        const bool ran = run(c.type);
        expectAction(c, ran, markers());
    }
}

TEST_F(QuestActions, KindsWithoutADestinationHaveNoAction) {
    for (Type type : {Type::DailyLogin, Type::ViewAdVideo, Type::BuyEquipInMainShop, Type::Num})
        EXPECT_FALSE(lib::getProcessQuestCallback(type, 0)) << int(type);
}

TEST_F(QuestActions, FeatureScreensOpenOnlyWhileUnlocked) {
    single_arena::api::SingleArenaTournament::get()->setState(
        single_arena::api::SingleArenaTournament::SingleArenaState::Finished);
    EXPECT_TRUE(run(Type::BeginFactionCampaignBattle));
    EXPECT_TRUE(run(Type::WinRatingArenaBattle));
    EXPECT_TRUE(run(Type::TakePlaceInSingleArena));
    EXPECT_EQ(calls(), (Lines{"show SingleArenaMainPopup", "markers"}));
    EXPECT_EQ(factionPageOpens(), 1u);
    EXPECT_EQ(RatingArenaRecorder::opened(), std::vector<RatingArenaTab>{RatingArenaTab::Arena});

    for (Feature::Type locked :
         {Feature::Type::CampaignFaction, Feature::Type::CampaignSecond, Feature::Type::SingleArena,
          Feature::Type::RatingArena, Feature::Type::PeriodicEvent, Feature::Type::IdleQuests})
        ASSERT_NO_FATAL_FAILURE(lock(locked));
    const std::pair<Type, Lines> cases[] = {
        {Type::CompleteMissionInFactionCampaign, {"show ChooseGameModePopup", "markers"}},
        {Type::CompleteMissionInSecondCampaign, {"close", "show ChooseGameModePopup", "markers"}},
        {Type::BeginSingleArena, {"show ChooseGameModePopup", "markers"}},
        {Type::ReachRatingArenaLeaguePoints, {"close", "show ChooseGameModePopup", "markers"}},
        {Type::WinFirstBossInEvent, {"close", "show ChooseGameModePopup", "markers"}},
        {Type::BeginIdleQuest, {"close", "show ChooseGameModePopup", "markers"}},
    };
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(gameAPI::QuestEvent::typeToString(type));
        EXPECT_TRUE(run(type));
        EXPECT_EQ(calls(), expected);
        EXPECT_TRUE(markers().empty());
    }
    EXPECT_EQ(factionPageOpens(), 1u);
    EXPECT_EQ(RatingArenaRecorder::opened().size(), 1u);
}

TEST_F(QuestActions, ALockedWarBaseLeadsToItsBuildingOnTheModeMapOnly) {
    campaign->setProgress(0, 0);
    EXPECT_TRUE(run(Type::UpgradeShopToLevel));
    EXPECT_EQ(calls(), (Lines{"close", "page ModeMapPage 0.3", "markers"}));
    EXPECT_EQ(markers(), Lines{"ModeMapPage|Building_0|0|4|100"});
    // On the mode map already, the popups over it close instead.
    ASSERT_NO_FATAL_FAILURE(showPage("ModeMapPage"));
    EXPECT_TRUE(run(Type::CollectResources));
    EXPECT_EQ(calls(), (Lines{"close", "close", "markers"}));
}

class QuestActionsOnTwoLevel2Shops : public QuestActions {
    std::string buildings() const override {
        return "buildings { id: 3 level: 2 place: 2 building_type: SHOP }\n"
               "buildings { id: 4 level: 2 place: 3 building_type: SHOP }\n";
    }
};

TEST_F(QuestActionsOnTwoLevel2Shops, TheLowestBuildingOfAKindIsTheFirstOnTies) {
    ASSERT_NO_FATAL_FAILURE(showPage("WarBasePage"));
    EXPECT_TRUE(run(Type::UpgradeShopToLevel));
    EXPECT_EQ(calls(), (Lines{"close", "show BuildingUpgradePopup upgrade 1 7 3", "markers"}));
}

class QuestActionsOnABareBase : public QuestActions {
    std::string buildings() const override { return ""; }
};

TEST_F(QuestActionsOnABareBase, MissingBuildingsLeadToAToastOrNothing) {
    ASSERT_NO_FATAL_FAILURE(showPage("WarBasePage"));
    const std::tuple<Type, Lines, Lines> cases[] = {
        {Type::BuyItemInEventShop, {"close", "markers"}, {"Build it first."}},
        {Type::UpgradeResearchesToLevel1, {"markers"}, {"Build the research center first."}},
        {Type::SpendMoney, {"close", "markers"}, {}},
        {Type::UpgradeArsenalToLevel, {"close", "markers"}, {}},
        {Type::CollectTopRatingRewards, {"close", "markers"}, {}},
        {Type::StartGeneratingEquipment, {"close", "markers"}, {}},
    };
    for (const auto& [type, expected, toasted] : cases) {
        SCOPED_TRACE(gameAPI::QuestEvent::typeToString(type));
        EXPECT_TRUE(run(type));
        EXPECT_EQ(calls(), expected);
        EXPECT_EQ(toasts(), toasted);
    }
}

class QuestActionsWhileTheCenterUpgrades : public QuestActions {
    std::string buildings() const override {
        return "buildings { id: 5 level: 1 place: 4 building_type: RESEARCH_CENTER upgrade_process { "
               "duration: 600 "
               "finish_timestamp: " +
               std::to_string(war_base_test::kNow + 500) + " } }\n";
    }
};

TEST_F(QuestActionsWhileTheCenterUpgrades, AResearchKindOnlyWarns) {
    ASSERT_TRUE(war_base::api::WarBase::get()->getBuilding(5)->isUpgrading());
    EXPECT_TRUE(run(Type::UpgradeResearchesToLevel3));
    EXPECT_EQ(calls(), (Lines{"markers"}));
    EXPECT_EQ(toasts(), Lines{"The arsenal cannot produce while it is upgrading."});
}

TEST_F(QuestActions, TheViewAdMarkerPointsAtTheDailyVideoQuest) {
    game_test::loadDailyQuests(*quests::api::QuestsLogic::get(),
                               {{Type::SummonUnit, 1, 11, 0}, {Type::ViewAdVideo, 1, 12, 1}});
    ASSERT_NE(quests::api::QuestsLogic::get()->getDailyQuests().findQuest(12), nullptr);
    EXPECT_TRUE(run(Type::CompleteAnyAdQuest));
    EXPECT_EQ(calls(), Lines{"markers"});
    EXPECT_EQ(markers(), Lines{"RestartingAndCampaignQuestsPopup|uid 12|6"});
}

class QuestActionsWhileTheActivityDayRuns : public QuestActions {
    std::string ownerExtra() const override {
        return " activity_reward { update_datetime: " +
               std::to_string(GSProtocol::getServerTimeCurrent() + 60) + " }";
    }
};

TEST_F(QuestActionsWhileTheActivityDayRuns, TheActivityRewardOpensWhenActiveAndSupplyIsCollected) {
    EXPECT_TRUE(run(Type::CollectActivityReward));
    EXPECT_EQ(calls(), (Lines{"close", "show ActivityRewardPopup", "markers"}));
}

TEST_F(QuestActions, TheSpecialTargetsLeadLikeTheirKinds) {
    ASSERT_NO_FATAL_FAILURE(showPage("WarBasePage"));
    using Special = lib::SpecialQuestType;
    const std::pair<Special, Lines> cases[] = {
        {Special::SoftShop, {"close", "show ShopBySoftPopup", "markers"}},
        {Special::CollectResources, {"close", "show CollectResourcesPopup", "markers"}},
        {Special::FactionCampaign, {"markers"}},
        {Special::PeriodicEvent, {"close", "page PeriodicEventMapPage 0.3", "markers"}},
        {Special::RatingArena, {"close", "markers"}},
        {Special::SingleArena, {"show SingleArenaLeaguesPopup", "markers"}},
    };
    for (const auto& [special, expected] : cases) {
        SCOPED_TRACE(int(special));
        EXPECT_TRUE(run(lib::getSpecialProcessQuestCallback(special)));
        EXPECT_EQ(calls(), expected);
    }
    EXPECT_EQ(factionPageOpens(), 1u);
    EXPECT_EQ(RatingArenaRecorder::opened(), std::vector<RatingArenaTab>{RatingArenaTab::Arena});
    // A locked event is not opened, nor offered another mode.
    ASSERT_NO_FATAL_FAILURE(lock(Feature::Type::PeriodicEvent));
    EXPECT_TRUE(run(lib::getSpecialProcessQuestCallback(Special::PeriodicEvent)));
    EXPECT_EQ(calls(), (Lines{"close", "markers"}));
    EXPECT_FALSE(lib::getSpecialProcessQuestCallback(Special(6)));
}

TEST_F(QuestActions, TheModeMapBuildingIsTheBaseForTheWarBaseOnly) {
    Feature* base = gameAPI::context::getFeatureByType(Feature::Type::WarBase);
    Feature* arena = gameAPI::context::getFeatureByType(Feature::Type::RatingArena);
    EXPECT_TRUE(lib::gotoModeMapBuilding(base));
    EXPECT_TRUE(lib::gotoModeMapBuilding(arena));
    EXPECT_EQ(calls(), (Lines{"page ModeMapPage 0.3", "page ModeMapPage 0.3"}));
    EXPECT_EQ(markers(), (Lines{"ModeMapPage|Building_0|0|4|100", "ModeMapPage|Building_5|0|4|100"}));
    // The toolkit reaches it through the hooks the library installs.
    lib::installToolkitHooks();
    calls().clear();
    ASSERT_NO_FATAL_FAILURE(showPage("ModeMapPage"));
    EXPECT_FALSE(ui_lib::quests::gotoModeMapBuilding(base));
    EXPECT_EQ(calls(), Lines{"close"});
    EXPECT_TRUE(ui_lib::quests::getProcessQuestCallback(static_cast<uint32_t>(Type::SummonUnit), 0));
    EXPECT_FALSE(ui_lib::quests::getProcessQuestCallback(static_cast<uint32_t>(Type::DailyLogin), 0));
    lib::removeToolkitHooks();
    EXPECT_FALSE(ui_lib::quests::getProcessQuestCallback(static_cast<uint32_t>(Type::SummonUnit), 0));
}

// ---- The cheapest upgrade

// The airport's next level costs steel, the warehouse's money only; the
// shooting range, the shop and the military academy stand at their maximum.
class QuestActionsOnMixedLevels : public QuestActions {
    std::string buildings() const override {
        return "buildings { id: 2 level: 1 place: 1 building_type: AIRPORT }\n"
               "buildings { id: 3 level: 1 place: 2 building_type: AIRPORT }\n"
               "buildings { id: 4 level: 1 place: 3 building_type: SHOOTING_RANGE }\n"
               "buildings { id: 5 level: 1 place: 4 building_type: STEEL_WAREHOUSE }\n"
               "buildings { id: 6 level: 2 place: 5 building_type: SHOP }\n"
               "buildings { id: 7 level: 1 place: 6 building_type: MILITARY_ACADEMY }\n";
    }
};

TEST_F(QuestActionsOnMixedLevels, TheCheapestUpgradeSkipsMaximumLevelsAndKeepsTheEarlierOnTies) {
    war_base::api::WarBase& base = *war_base::api::WarBase::get();
    auto pick = [&base](std::vector<unsigned int> ids) {
        std::vector<war_base::api::Building*> buildings;
        for (unsigned int id : ids)
            buildings.push_back(base.getBuilding(id));
        war_base::api::Building* chosen = lib::_findCheapestUpgrade(buildings);
        return chosen ? chosen->getId() : 0u;
    };
    const std::pair<std::vector<unsigned int>, unsigned int> cases[] = {
        {{4, 2, 3, 5}, 5},              // the maximum gives way, the cheaper steel wins
        {{4, 2, 3}, 2},                 // equal prices keep the earlier
        {{2, 5, 3}, 5},    {{5, 2}, 5}, // a dearer one never replaces a cheaper
        {{4, 6, 7}, 4},                 // all at their maximum: the first
        {{6, 2}, 2},       {{}, 0},     // an empty base has none
    };
    for (const auto& [ids, expected] : cases)
        EXPECT_EQ(pick(ids), expected) << ids.size();
    ASSERT_NO_FATAL_FAILURE(showPage("WarBasePage"));
    EXPECT_TRUE(run(Type::UpgradeBuilding));
    EXPECT_EQ(calls(), (Lines{"close", "markers"}));
}

} // namespace
