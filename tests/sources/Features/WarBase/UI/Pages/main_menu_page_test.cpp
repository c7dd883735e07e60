// The main menu HUD over a test page of each kind: which elements each kind
// builds and where, the timed reward buttons and the slots they take, the
// campaign's opening of buttons, the page's engine events, the back button's
// exit confirmation, where collected items fly, the rotating offer button on
// the virtual clock, the HUD's slides, the events marker it tracks and the
// attack button's shine the quest markers ask for.
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Resources/badges.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/Context/context.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/ActivityReward/UI/ActivityRewardPopup.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"
#include "sources/Features/Alliances/UI/SearchAlliancePopup.h"
#include "sources/Features/Campaign/UI/Pages/CampaignPage.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Features/Mail/UI/mail_popups.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/UI/RestartingAndCampaignQuestsPopup.h"
#include "sources/Features/Quests/UI/StoryQuestsPopup.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"
#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_events_marker.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_running_string.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/alliance_state.h"
#include "tests/support/game/page_for.h"
#include "tests/support/game/quests_fixture.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/summon_context.h"

#include <map>

namespace war_base_ui_test {
namespace {

using war_base::ui::MainMenuPage;
using Kind = MainMenuPage::Kind;
using Resource = gameAPI::resource::Type;
using shop::api::ShopOffer;
using shop::api::ShopOffersLogic;

class TestMainMenuPage : public MainMenuPage {
public:
    static Kind& kind() {
        static Kind value = Kind::WarBase;
        return value;
    }
    Kind getKind() const override { return kind(); }
};

inline PageCreatorWithPacks<TestMainMenuPage> gMainMenuCreator{"TestMainMenuPage"};
// The pages the HUD changes to.
inline PageCreatorWithPacks<game_test::PageFor<war_base::ui::WarBasePage, HostPage>> gWarBasePageCreator{
    "WarBasePage"};
inline PageCreatorWithPacks<game_test::PageFor<war_base::ui::ModeMapPage, HostPage>> gModeMapPageCreator{
    "ModeMapPage"};
inline PageCreatorWithPacks<game_test::PageFor<campaign::ui::CampaignPage, HostPage>> gCampaignPageCreator{
    "CampaignPage"};
// The popups the HUD's buttons open by name.
inline PopupCreator<game_test::RecordingPopupFor<mail::ui::MailListPopup, RecordingPopup>> gMailListCreator{
    "MailListPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitsInventoryPopup, RecordingPopup>>
    gUnitsInventoryCreator{"UnitsInventoryPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<activity_reward::ui::ActivityRewardPopup, RecordingPopup>>
    gActivityRewardCreator{"ActivityRewardPopup", {3, 3}};
inline PopupCreator<
    game_test::RecordingPopupFor<quests::ui::RestartingAndCampaignQuestsPopup, RecordingPopup>>
    gQuestsCreator{"RestartingAndCampaignQuestsPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<quests::ui::StoryQuestsPopup, RecordingPopup>>
    gStoryQuestsCreator{"StoryQuestsPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<campaign::ui::CampaignGlobalMapPopup, RecordingPopup>>
    gGlobalMapCreator{"CampaignGlobalMapPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::ChooseGameModePopup, RecordingPopup>>
    gChooseGameModeCreator{"ChooseGameModePopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardCreator{"RewardPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<alliances::ui::SearchAlliancePopup, RecordingPopup>>
    gSearchAllianceCreator{"SearchAlliancePopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<alliances::ui::AllianceInfoPopup, RecordingPopup>>
    gAllianceInfoCreator{"AllianceInfoPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<idle_quests::ui::IdleQuestsPopup, RecordingPopup>>
    gIdleQuestsCreator{"IdleQuestsPopup", {3, 3}};

int& exits() {
    static int count = 0;
    return count;
}

// A test-made offers logic holding, in this order, one offer per entry of
// `secondsLeft` from now on the frames' clock, each with the bundle's icon.
std::vector<std::shared_ptr<ShopOffer>> loadHudOffers(const std::vector<int64_t>& secondsLeft) {
    std::vector<std::string> texts;
    const int64_t now = GSProtocol::getServerTimeCurrent();
    for (size_t i = 0; i < secondsLeft.size(); ++i)
        texts.push_back(shop_test::offerText("o" + std::to_string(i), "t", now + secondsLeft[i],
                                             "priority: " + std::to_string(i)));
    ShopOffersLogic* logic = shop_test::loadOffersLogic(shop_test::tabState(texts));
    std::vector<std::shared_ptr<ShopOffer>> offers;
    for (size_t i = 0; i < secondsLeft.size(); ++i)
        offers.push_back(logic->findOffer(String("o%zu", i)));
    return offers;
}

// The base with a supply of `count` rewards of 10 gold, the first one due.
std::string baseWithSupply(int count) {
    std::string text = std::string(war_base_test::kBase) + "supply {";
    for (int i = 0; i < count; ++i)
        text += " supply_items { reward { reward_items { reward_item_type: RESOURCE"
                " resource_info { resource_type: GOLD amount: 10 } } } cooldown: 60 }";
    return text + " }";
}

class MainMenu : public WarBaseUITest {
protected:
    void SetUp() override {
        WarBaseUITest::SetUp();
        ASSERT_TRUE(
            vary::createQueue(MainMenuPage::kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        UIAffectorsWrapper::init(MainMenuPage::kUIEffectsQueue);
        ui_effects::init();
        exits() = 0;
        platform::install::exitApplication([] { ++exits(); });
        TestMainMenuPage::kind() = Kind::WarBase;
    }
    void TearDown() override {
        MainMenuPage::installQuestMarkerHooks(false);
        page_manager::shutdown();
        page_manager::init();
        EXPECT_FALSE(vary::hasQueue(MainMenuPage::kObjectsQueue));
        ui_effects::shutdown();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(MainMenuPage::kUIEffectsQueue);
        platform::install::exitApplication(nullptr);
        supply::api::Supply::registerFeature(false);
        activity_reward::api::ActivityReward::registerFeature(false);
        ShopOffersLogic::testing::remove();
        equip_logic::api::EquipLogic::registerFeature(false);
        resources_logic::api::ResourcesLogic::registerFeature(false);
        quests::api::QuestsLogic::testing::remove();
        alliances::api::Alliances::registerFeature(false);
        platform::install::openURL(nullptr);
        ui_popup_queue::setPaused(false);
        ui_popup_queue::clear();
        WarBaseUITest::TearDown();
    }

    MainMenuPage* open(Kind kind) {
        TestMainMenuPage::kind() = kind;
        page_manager::gotoPage("TestMainMenuPage", Page::Params());
        runFrames(40);
        auto* page = dynamic_cast<MainMenuPage*>(page_manager::getCurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    static UIElement* find(MainMenuPage* page, const char* path) {
        return page->getRoot()->getChildByPath(path);
    }
    static glm::vec2 posOf(MainMenuPage* page, const char* path) {
        UIElement* elem = find(page, path);
        return elem ? elem->getPos() : glm::vec2(-1.0f);
    }
    void advance(float seconds) { runFrames(int(seconds * 60.0f + 0.5f)); }
    // The possibilities of the marker on a HUD button.
    static std::vector<uint32_t> markers(MainMenuPage* page, const char* button) {
        UIElement* marker = page->getRoot()->getChildByPath((std::string(button) + ".Notification").c_str());
        return marker ? marker->getProp<UIPNotification>()->getPossibilities() : std::vector<uint32_t>{};
    }
    static std::string textOf(UIElement* elem) {
        const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
        return text ? text->getText() : "<none>";
    }
};

TEST_F(MainMenu, EachKindBuildsItsOwnElements) {
    struct Case {
        Kind kind;
        unsigned difficulty;
        bool close;
        bool builders;
        bool campaignButtons;
        bool difficultyPanel;
    };
    const Case cases[] = {
        {Kind::WarBase, 3, true, true, false, false},
        {Kind::ModeMap, 3, false, false, false, false},
        {Kind::Campaign, 3, true, false, true, true},
        {Kind::Campaign, 1, true, false, true, false},
    };
    enterBase();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind) * 10 + int(c.difficulty));
        game_test::FakeCampaign::get()->setDifficulty(c.difficulty);
        MainMenuPage* page = open(c.kind);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(vary::hasQueue(MainMenuPage::kObjectsQueue)) << "held across the page switch";
        const config::ConfigMask content = page->getRequiredContent();
        EXPECT_TRUE(content.test(0) && content.test(99));
        EXPECT_EQ(find(page, "Content.CloseBtn") != nullptr, c.close);
        EXPECT_EQ(posOf(page, "Content.ResourcesPanel.HaveResourcesPanel"),
                  glm::vec2(ui_tools::getEyebrowOffset() + (c.close ? 73.0f : 10.0f), 22.0f));
        EXPECT_EQ(find(page, "Content.ResourcesPanel.HaveResourcesPanel.BuildersNumberPanel") != nullptr,
                  c.builders);
        EXPECT_EQ(find(page, "Content.GlobalMap") != nullptr, c.campaignButtons);
        EXPECT_EQ(find(page, "Content.AttackRoutineQuestBtn") != nullptr, c.campaignButtons);
        EXPECT_EQ(find(page, "Content.CampaignDifficult") != nullptr, c.difficultyPanel);
        for (const char* always :
             {"Content.page_shadow", "Content.PlayerInfoUI.Avatar.VipIcon", "Content.Battle", "Content.Shop",
              "Content.Mail", "Content.DownloadState", "Content.StoryQuests"})
            EXPECT_NE(find(page, always), nullptr) << always;
        EXPECT_FALSE(find(page, "Content.StoryQuests")->isVisible()) << "no story quests";
        EXPECT_EQ(page->getGroupPaths(5).size(), 3u) << "units, battle, story quests";
    }
}

TEST_F(MainMenu, TheSupplyHidesTheActivityRewardUntilItsLastRewardIsCollected) {
    // The activity reward's button waits for its mission: without it and
    // without a supply the later buttons move one slot left.
    ASSERT_NO_FATAL_FAILURE(installConfig(
        52,
        "<key>missions_for_show_hud_buttons</key><dict><key>hide_button_before_mission_activity_reward</key>"
        "<dict><key>stage</key><integer>1</integer><key>mission</key><integer>2</integer></dict></dict>"));
    supply::api::Supply::registerFeature();
    activity_reward::api::ActivityReward::registerFeature();
    // A day of an hour with one slot of 10 gold that opens in a minute.
    const std::string activity = " activity_reward { update_datetime: " + std::to_string(war_base_test::kNow + 3600) +
                                 " slots { reward { reward_items { reward_item_type: RESOURCE resource_info {"
                                 " resource_type: GOLD amount: 10 } } } collect_at: " +
                                 std::to_string(war_base_test::kNow + 60) + " } }";
    enterBase((baseWithSupply(1) + activity).c_str());
    game_test::FakeCampaign::get()->setProgress(0, 1);
    // The activity reward waits for its mission; the supply does not.
    MainMenuPage* page = open(Kind::WarBase);
    EXPECT_NE(find(page, "Content.Supply"), nullptr);
    EXPECT_EQ(find(page, "Content.ActivityReward"), nullptr);
    EXPECT_EQ(posOf(page, "Content.FastReward"), glm::vec2(463.0f, 39.0f));
    EXPECT_EQ(posOf(page, "Content.DownloadState"), glm::vec2(542.0f, 39.0f));
    game_test::FakeCampaign::get()->setProgress(0, 2);

    page = open(Kind::WarBase);
    ASSERT_NE(find(page, "Content.Supply"), nullptr);
    ASSERT_NE(find(page, "Content.ActivityReward"), nullptr);
    EXPECT_FALSE(find(page, "Content.ActivityReward")->isVisible());
    EXPECT_EQ(posOf(page, "Content.FastReward"), glm::vec2(463.0f, 39.0f));
    EXPECT_EQ(posOf(page, "Content.DownloadState"), glm::vec2(542.0f, 39.0f));

    // The last supply reward collected (event 209): the activity reward takes
    // its place and follows event 210 from then on.
    supply::api::Supply::get()->collectCurrentReward();
    EXPECT_EQ(find(page, "Content.Supply"), nullptr);
    ASSERT_NE(find(page, "Content.ActivityReward"), nullptr);
    EXPECT_TRUE(find(page, "Content.ActivityReward")->isVisible());
    GSProtocol::testing::setServerTime(war_base_test::kNow + 3600);
    event::sendEvent(activity_reward::api::ActivityReward::kChangedEvent);
    EXPECT_EQ(find(page, "Content.ActivityReward"), nullptr) << "over";
}

TEST_F(MainMenu, AButtonWhoseMissionIsNotReachedIsNotBuilt) {
    ASSERT_NO_FATAL_FAILURE(installConfig(
        52,
        "<key>missions_for_show_hud_buttons</key><dict><key>hide_button_before_mission_mail</key>"
        "<dict><key>stage</key><integer>1</integer><key>mission</key><integer>2</integer></dict></dict>"));
    enterBase();
    game_test::FakeCampaign::get()->setProgress(0, 1);
    MainMenuPage* page = open(Kind::WarBase);
    EXPECT_EQ(find(page, "Content.Mail"), nullptr);
    EXPECT_NE(find(page, "Content.Inventory"), nullptr);
    game_test::FakeCampaign::get()->setProgress(0, 2);
    page = open(Kind::WarBase);
    EXPECT_NE(find(page, "Content.Mail"), nullptr);
}

TEST_F(MainMenu, HeadquartersRewardEventsPauseAndLeadToTheBase) {
    enterBase();
    open(Kind::ModeMap);
    event::sendEvent(MainMenuPage::kHQRewardApplying);
    event::sendEvent(MainMenuPage::kHQRewardApplied);
    EXPECT_TRUE(ui_popup_queue::isPaused());
    runFrames(40);
    ASSERT_NE(page_manager::getCurrentPage(), nullptr);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "WarBasePage");
}

TEST_F(MainMenu, BackAsksBeforeLeavingUnlessTheTutorialHoldsInput) {
    enterBase();
    MainMenuPage* page = open(Kind::WarBase);
    TutorialLogic::get()->setCompleted(false);
    TutorialLogic::get()->setGlobalStep(5);
    page->onBackButtonPressed();
    runFrames(5);
    EXPECT_EQ(topDialog(), nullptr);

    TutorialLogic::get()->setCompleted(true);
    page->onBackButtonPressed();
    runFrames(30);
    YesNoDialog* dialog = topDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->getParam()->title.data()), "IDS_APP_EXIT_TITLE");
    EXPECT_EQ(std::string(dialog->getParam()->text.data()), "IDS_APP_EXIT_TEXT");
    EXPECT_EQ(exits(), 0);
    test_support::tap(dialog->getRoot()->findChild("Button"));
    EXPECT_EQ(exits(), 1);
}

TEST_F(MainMenu, TheHudKeepsItsCallbackLocksItsButtonsAndRefreshesWhatItShows) {
    resources_logic::api::ResourcesLogic::registerFeature();
    game_test::installConfigText(8,
                                 "<key>amplifier_sets</key><array><dict><key>unlock_condition</key><dict/>"
                                 "<key>summon_prices</key><dict><key>rating_arena_currency</key><dict>"
                                 "<key>1</key><integer>10</integer><key>10</key><integer>90</integer></dict>"
                                 "<key>gold</key><dict><key>1</key><integer>100</integer><key>10</key>"
                                 "<integer>900</integer></dict></dict></dict></array>");
    // The equipment's newbies' offer may start as soon as it is asked.
    equip_logic::api::EquipLogic::registerFeature();
    const std::string newbies = std::string("special_summon_for_newbies.") +
                                gameAPI::summon_config::getKindName(gameAPI::Feature::Type::EquipLogic);
    game_test::setConfigBool(53, newbies, "is_enabled", true);
    game_test::setConfigString(53, newbies, "duration", "10m");
    enterBase();
    auto* equip = equip_logic::api::getEquipSummonLogic();
    ASSERT_NE(equip, nullptr);
    EXPECT_FALSE(equip->getSpecialOffer().isActive());
    auto* resources = resources_logic::api::ResourcesLogic::get();
    ASSERT_NE(resources, nullptr);
    EXPECT_FALSE(resources->getCurrentSet().isValid());
    TutorialLogic::get()->setCompleted(false);
    TutorialLogic::get()->setGlobalStep(10);
    int shown = 0;
    page_manager::gotoPage("TestMainMenuPage", Page::Params(std::function<void()>([&shown] { ++shown; })));
    runFrames(40);
    auto* page = dynamic_cast<MainMenuPage*>(page_manager::getCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->getOnShownCallback());
    page->getOnShownCallback()();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(equip->getSpecialOffer().isActive());
    EXPECT_TRUE(resources->getCurrentSet().isValid());
    for (const char* path : {"Content.Mail", "Content.Shop", "Content.PlayerInfoUI.Avatar.VipIcon"}) {
        const UIPButtonLock* lock = find(page, path)->findProp<UIPButtonLock>();
        ASSERT_NE(lock, nullptr) << path;
        EXPECT_TRUE(lock->isLocked()) << path;
    }
    EXPECT_EQ(find(page, "Content.Battle")->findProp<UIPButtonLock>(), nullptr);

    // A closed popup applies the units' changes once.
    units_logic::api::markUnitsChanged();
    page->onPopupClosed("MailListPopup", Page::Params());
    EXPECT_FALSE(units_logic::api::areUnitsChanged());
}

TEST_F(MainMenu, ButtonsOpenTheirPopups) {
    supply::api::Supply::registerFeature();
    enterBase(baseWithSupply(2).c_str());
    game_test::loadStoryQuests(*quests::api::QuestsLogic::testing::create(),
                               {{gameAPI::QuestEvent::Type::CompleteStage, 3}});
    struct Case {
        Kind kind;
        const char* button;
        const char* popup;
        bool pageListens;
    };
    const Case cases[] = {
        {Kind::WarBase, "Content.Mail.Button", "MailListPopup", false},
        {Kind::WarBase, "Content.Quests.Button", "RestartingAndCampaignQuestsPopup", true},
        {Kind::WarBase, "Content.Shop", "ShopByHardPopup", true},
        {Kind::WarBase, "Content.UnitsInventory", "UnitsInventoryPopup", false},
        {Kind::WarBase, "Content.StoryQuests", "StoryQuestsPopup", false},
        {Kind::WarBase, "Content.Supply.Button", "RewardPopup", false},
        {Kind::WarBase, "Content.Battle", "ChooseGameModePopup", false},
        {Kind::Campaign, "Content.GlobalMap", "CampaignGlobalMapPopup", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MainMenuPage* page = open(c.kind);
        RecordingPopup::opened().clear();
        UIElement* button = find(page, c.button);
        ASSERT_NE(button, nullptr);
        test_support::tap(button);
        ASSERT_EQ(RecordingPopup::opened().size(), 1u);
        EXPECT_EQ(RecordingPopup::opened()[0].name, c.popup);
        if (c.pageListens) {
            EXPECT_EQ(RecordingPopup::opened()[0].listener, static_cast<PopupListener*>(page));
        }
        PopupPage::closeAllPopups();
        runFrames(3);
    }
    EXPECT_EQ(supply::api::Supply::get()->getCurrentRewardIndex(), 1) << "the tap collected";

    // With config 52's attack record not reached, the battle button leads to
    // the campaign page instead.
    ASSERT_NO_FATAL_FAILURE(
        installConfig(52, "<key>attack_button_opens_briefing_before_mission</key><dict><key>stage</key>"
                          "<integer>2</integer><key>mission</key><integer>1</integer></dict>"));
    EXPECT_FALSE(MainMenuPage::isAttackButtonOpensModes());
    MainMenuPage* page = open(Kind::WarBase);
    RecordingPopup::opened().clear();
    test_support::tap(find(page, "Content.Battle"));
    runFrames(40);
    EXPECT_TRUE(RecordingPopup::opened().empty());
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "CampaignPage");
}

TEST_F(MainMenu, CollectedItemsFlyToTheirHudElement) {
    enterBase();
    MainMenuPage* page = open(Kind::WarBase);
    const gameAPI::RewardItem unit(gameAPI::RewardItem::UnitInfo{});
    struct Case {
        const char* name;
        gameAPI::RewardItem item;
        const char* tag;
        UIElement* target;
    };
    const Case cases[] = {
        {"safe", gameAPI::RewardItem(Resource::Gold, 1), "safe", find(page, "Content.Quests")},
        {"unit", unit, "", find(page, "Content.UnitsInventory")},
        {"player experience", gameAPI::RewardItem(Resource::PlayerExp, 1), "",
         find(page, "Content.PlayerInfoUI.Avatar")},
        {"steel", gameAPI::RewardItem(Resource::Steel, 1), "",
         find(page, "Content.ResourcesPanel.HaveResourcesPanel.steel.Icon")},
        {"steel per minute", gameAPI::RewardItem(Resource::SteelPerMinute, 1), "",
         find(page, "Content.ResourcesPanel.HaveResourcesPanel.steel.Icon")},
        {"oil, not on the HUD", gameAPI::RewardItem(Resource::Oil, 1), "", find(page, "Content.Inventory")},
        {"medal", gameAPI::RewardItem(gameAPI::Medal::Info(), 1, false), "", find(page, "Content.Inventory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.target, nullptr);
        EXPECT_EQ(page->getCollectEffectTarget(c.item, c.tag), c.target);
    }
}

TEST_F(MainMenu, TheHudListsTheFirstOfferOfAChainAndNoStartedRetentionOffer) {
    const auto chain = [](const char* id, const char* tab, const std::vector<std::pair<const char*, int>>& steps) {
        std::string text = std::string("chains { offers_chain_id: '") + id + "' offers_tab { tab_id: '" + tab +
                           "' } end_timestamp: " + std::to_string(shop_test::kFarEnd);
        for (const auto& [step, count] : steps)
            text += " offers { " + shop_test::offerText(step, "", 0, "", count) + " }";
        return text + " } ";
    };
    // A retention offer whose first `collected` of three daily steps were
    // collected yesterday: listed only before its first collection.
    const auto retention = [](const char* id, int collected) {
        std::string text = std::string("offer_id: '") + id + "' shop_tab_id: '" + id +
                           "' offer_type: RETENTION_OFFER purchase_product_id: 'free' available_count: 1"
                           " end_timestamp: " +
                           std::to_string(shop_test::kFarEnd);
        for (int step = 0; step < 3; ++step) {
            text +=
                " reward_list { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD"
                " amount: 5 } }";
            if (step < collected)
                text += " is_collected: true collected_at: " + std::to_string(war_base_test::kNow - 86400);
            text += " } content_list { localised_backgrounds { url: 'https://cdn.test/" + std::string(id) +
                    std::to_string(step) + ".png' format: 'png' width: 4 height: 4 localization: 1 } }";
        }
        return text;
    };
    ShopOffersLogic* logic = shop_test::loadOffersLogic(
        "offers { offers_tabs { tab_id: 't' } offers_tabs { tab_id: 'c1' } offers_tabs { tab_id: 'c2' }"
        " offers_tabs { tab_id: 'fresh' } offers_tabs { tab_id: 'started' } offers { " +
        shop_test::offerText("plain", "t", shop_test::kFarEnd) + " } offers { " + retention("fresh", 0) +
        " } offers { " + retention("started", 1) + " } } offer_chains { " +
        chain("one", "c1", {{"first", 1}, {"second", 1}}) + chain("two", "c2", {{"bought", 0}, {"next", 1}}) +
        "}");
    const std::vector<std::shared_ptr<ShopOffer>> expected = {
        logic->findOffer("plain"), logic->findOffer("first"), logic->findOffer("next"),
        logic->findOffer("fresh")};
    EXPECT_EQ(MainMenuPage::_getHudShopOffers(), expected);
    ShopOffersLogic::testing::remove();
    EXPECT_TRUE(MainMenuPage::_getHudShopOffers().empty());
}

TEST_F(MainMenu, TheOfferButtonRotatesByTheTimeLeftAndMovesOnAfterAPurchase) {
    enterBase();
    // A single offer keeps its button; once its time is up the timer stops.
    std::shared_ptr<ShopOffer> lone = loadHudOffers({100})[0];
    MainMenuPage* page = open(Kind::WarBase);
    UIElement* button = page->getOfferButton();
    ASSERT_NE(button, nullptr);
    // The icon of the offer's first content, the bundle's for one without a picture.
    const UIElement* icon = button->getChild("Icon")->getFirstChild();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->findProp<UIPImage>()->getMaterial(), lone->getIconMaterial());
    EXPECT_STREQ(lone->getIconMaterial()->getName().data(), "hud_button_icon_offer");
    EXPECT_EQ(page->getGroupPaths(2), std::vector<String>{"Content.Offer"});
    advance(5.5f);
    EXPECT_EQ(page->getOfferButton(), button);

    // 100 s left rotates after 5 s; an offer shown with 2 s left after 2 s,
    // when it ends and leaves the list.
    const std::vector<std::shared_ptr<ShopOffer>> offers = loadHudOffers({100, 7});
    lone = offers[0];
    const std::shared_ptr<ShopOffer> soon = offers[1];
    page = open(Kind::WarBase);
    // Opening took 40 frames of the 5 s.
    EXPECT_EQ(page->getShownOffer(), lone);
    advance(4.1f);
    EXPECT_EQ(page->getShownOffer(), lone);
    advance(0.4f);
    EXPECT_EQ(page->getShownOffer(), soon);
    advance(1.5f);
    EXPECT_EQ(page->getShownOffer(), soon);
    advance(0.5f);
    EXPECT_EQ(page->getShownOffer(), lone);

    // A purchase moves the button on at the timer's next update, here to the
    // second offer running again.
    soon->mEndTime = shop_test::kFarEnd;
    event::sendEvent(MainMenuPage::kShopOfferBought);
    runFrames(2);
    EXPECT_EQ(page->getShownOffer(), soon);

    // Without the shop the button goes at its next rotation, 5 s on.
    ShopOffersLogic::testing::remove();
    advance(5.1f);
    EXPECT_EQ(page->getOfferButton(), nullptr);
}

TEST_F(MainMenu, ShowingAgainRebuildsTheHudWithNothingLeftTickingOnTheOldOne) {
    enterBase();
    loadHudOffers({100, 7});
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::testing::create();
    auto box = std::make_unique<rewards_logic::api::SafeBox>();
    rewards_logic::api::SafeBoxTesting::setSale(*box, 20, "safe_sale", war_base_test::kNow + 600);
    quests->setSafeBox(0, std::move(box));
    MainMenuPage* page = open(Kind::WarBase);
    advance(4.5f);
    page->_onShow();
    ASSERT_NE(page->getOfferButton(), nullptr);
    EXPECT_EQ(page->getGroupPaths(2), std::vector<String>{"Content.Offer"});
    advance(6.0f);
    EXPECT_NE(page->getOfferButton(), nullptr);
    EXPECT_NE(find(page, "Content.Quests.discount_time"), nullptr);
}

TEST_F(MainMenu, TheSlidesMoveEachGroupInItsDirectionFromTheElementsSide) {
    enterBase();
    MainMenuPage* page = open(Kind::WarBase);
    const glm::vec2 mail = posOf(page, "Content.Mail");
    const glm::vec2 battle = posOf(page, "Content.Battle");
    ASSERT_EQ(mail, glm::vec2(56.0f, 204.0f));
    page->_runHideUIEffect();
    advance(0.5f);
    // Right aligned, group 3 (right): x measured inward, so 50 less is 50
    // further right on screen. Bottom right, group 5 (right and down).
    EXPECT_EQ(posOf(page, "Content.Mail"), mail - glm::vec2(50.0f, 0.0f));
    EXPECT_EQ(posOf(page, "Content.Battle"), battle - glm::vec2(50.0f, 50.0f));
    EXPECT_EQ(find(page, "Content.Mail")->getAlpha(), 0.0f);
    page->_runShowUIEffect();
    advance(0.5f);
    EXPECT_EQ(posOf(page, "Content.Mail"), mail);
    EXPECT_EQ(find(page, "Content.Mail")->getAlpha(), 1.0f);
}

TEST_F(MainMenu, DiscordNeedsItsRecordAndOpensOnlyWebOrMailAddresses) {
    static std::vector<std::string> opened;
    opened.clear();
    platform::install::openURL([](const char* url) { opened.emplace_back(url); });
    enterBase();
    const float eyebrow = ui_tools::getEyebrowOffset();
    MainMenuPage* page = open(Kind::WarBase);
    EXPECT_EQ(find(page, "Content.Discord"), nullptr) << "no record in config 6";
    EXPECT_EQ(posOf(page, "Content.StoryQuests"), glm::vec2(eyebrow + 265.0f, 51.0f));

    ASSERT_NO_FATAL_FAILURE(
        installConfig(6, "<key>discord_unlock_condition</key><dict><key>campaign_stage</key>"
                         "<integer>1</integer><key>campaign_mission</key><integer>0</integer>"
                         "</dict>"));
    for (const char* url : {"https://discord.example/invite", "mailto:team@example.org",
                            "javascript:alert(1)", "file:///etc/passwd", "https://", ""}) {
        SCOPED_TRACE(url);
        ASSERT_NO_FATAL_FAILURE(
            installConfig(28, std::string("<key>discord_channel_url</key><string>") + url + "</string>"));
        page = open(Kind::WarBase);
        UIElement* discord = find(page, "Content.Discord");
        ASSERT_NE(discord, nullptr);
        EXPECT_EQ(discord->getPos(), glm::vec2(eyebrow + 265.0f, 51.0f));
        EXPECT_EQ(posOf(page, "Content.StoryQuests"), glm::vec2(eyebrow + 349.0f, 51.0f));
        opened.clear();
        test_support::tap(discord);
        const bool web =
            std::string(url).rfind("https://d", 0) == 0 || std::string(url).rfind("mailto:", 0) == 0;
        EXPECT_EQ(opened, web ? std::vector<std::string>{url} : std::vector<std::string>{});
    }
}

TEST_F(MainMenu, TheBottomRowTakesAllianceDiscordAndStoryQuestsInOrder) {
    // Open from the first mission on.
    ASSERT_NO_FATAL_FAILURE(
        installConfig(6, "<key>discord_unlock_condition</key><dict><key>campaign_stage</key>"
                         "<integer>1</integer><key>campaign_mission</key><integer>0</integer>"
                         "</dict><key>feature_unlock_condition</key><dict><key>campaign_stage</key>"
                         "<integer>1</integer><key>campaign_mission</key><integer>0</integer></dict>"));
    alliances::api::Alliances::registerFeature();
    enterBase();
    const float eyebrow = ui_tools::getEyebrowOffset();
    MainMenuPage* page = open(Kind::Campaign);
    EXPECT_EQ(posOf(page, "Content.Alliance"), glm::vec2(eyebrow + 265.0f, 51.0f));
    EXPECT_EQ(posOf(page, "Content.Discord"), glm::vec2(eyebrow + 349.0f, 51.0f));
    EXPECT_EQ(posOf(page, "Content.StoryQuests"), glm::vec2(eyebrow + 433.0f, 51.0f));
    // Two of them on a page narrower than 1290: the campaign's pair moves left.
    const float width = page->getRoot()->getChild("Content")->getSize().x;
    ASSERT_LT(width, 1290.0f);
    const float shift = (width - 1290.0f) / 2.0f;
    EXPECT_EQ(posOf(page, "Content.GlobalMap"), glm::vec2(shift - 200.0f, 51.0f));
    EXPECT_EQ(posOf(page, "Content.AttackRoutineQuestBtn"), glm::vec2(shift, 51.0f));
    // A wider screen leaves them in place; the ticker follows the width.
    render::get()->setScreenSize(1400, 768);
    EXPECT_EQ(posOf(page, "Content.GlobalMap"), glm::vec2(-200.0f, 51.0f));
    EXPECT_EQ(posOf(page, "Content.AttackRoutineQuestBtn"), glm::vec2(0.0f, 51.0f));
    EXPECT_EQ(find(page, "Content.RunningText") ? find(page, "Content.RunningText")->getSize().x : 0.0f,
              ui_tools::getPageRootSize().x - 400.0f);
    render::get()->setScreenSize(1024, 768);
    // Nobody known and no alliance: the invitation hint, and the search.
    EXPECT_NE(find(page, "Content.Alliance.hint_arrow.hint_bkg"), nullptr);
    RecordingPopup::opened().clear();
    test_support::tap(find(page, "Content.Alliance"));
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "SearchAlliancePopup");
    // Its box leads there too.
    PopupPage::closeAllPopups();
    runFrames(3);
    RecordingPopup::opened().clear();
    test_support::tap(find(page, "Content.Alliance.hint_arrow.hint_bkg"));
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "SearchAlliancePopup");
    // Joined from the search: once it closes the invitation is gone.
    ASSERT_NO_FATAL_FAILURE(game_test::loadAlliances("alliance { internal_alliance_id: \"a1\" }"));
    page->onPopupClosed("SearchAlliancePopup", Page::Params());
    EXPECT_EQ(find(page, "Content.Alliance.hint_arrow"), nullptr);

    // A member needs no invitation, and sees the own alliance.
    page = open(Kind::WarBase);
    EXPECT_EQ(find(page, "Content.Alliance.hint_arrow"), nullptr);
    RecordingPopup::opened().clear();
    test_support::tap(find(page, "Content.Alliance"));
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "AllianceInfoPopup");
    using OwnAlliance = std::shared_ptr<alliances::api::Alliance>;
    ASSERT_TRUE(RecordingPopup::opened()[0].params.holds<OwnAlliance>());
    EXPECT_EQ(RecordingPopup::opened()[0].params.getValue<OwnAlliance>(),
              alliances::api::Alliances::get()->getOwnAlliance());
}

TEST_F(MainMenu, StoryQuestsShowWhileListedAndTheQuestsButtonCountsDownTheSoonestSale) {
    enterBase();
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::testing::create();
    auto sale = [](int64_t seconds, bool opened) {
        auto box = std::make_unique<rewards_logic::api::SafeBox>();
        rewards_logic::api::SafeBoxTesting::setSale(*box, 20, "safe_sale", war_base_test::kNow + seconds);
        rewards_logic::api::SafeBoxTesting::setOpened(*box, opened);
        return box;
    };
    quests->setSafeBox(0, sale(7200, false));
    quests->setSafeBox(1, sale(60, true));
    quests->setSafeBox(2, sale(3600, false));
    MainMenuPage* page = open(Kind::WarBase);
    UIElement* story = find(page, "Content.StoryQuests");
    EXPECT_FALSE(story->isVisible());
    game_test::loadStoryQuests(*quests, {{gameAPI::QuestEvent::Type::CompleteStage, 3}});
    event::sendEvent(quests::api::StoryQuestsLogic::kChangedEvent);
    EXPECT_TRUE(story->isVisible());
    // The reward marker wears the yellow sign of its own, not a pulse of the
    // red one.
    std::map<uint32_t, std::string> icons;
    for (UIElement* child = story->getFirstChild(); child; child = child->getNext()) {
        const auto* marker = child->findProp<UIPNotification>();
        UIElement* possibility = child->getChild("Possibility");
        if (!marker || !possibility)
            continue;
        UIElement* icon = possibility->getChild("Icon");
        icons[marker->getPossibility()] = icon ? icon->getProp<UIPImage>()->getMaterial()->getName().data() : "";
        EXPECT_EQ(possibility->getChild("AddIcon"), nullptr) << marker->getPossibility();
    }
    EXPECT_EQ(icons, (std::map<uint32_t, std::string>{{144, "attention"}, {145, "attention_yellow"}}));

    // The opened safe's minute does not count: the hour of the third does.
    EXPECT_NE(find(page, "Content.Quests.discount_time"), nullptr);
    event::sendEvent(quests::api::QuestsLogic::kSafeBoxChangedEvent);
    EXPECT_EQ(drawnText(), ui_tools::timeToShortString(3600, false).data());
    quests->setSafeBox(0, nullptr);
    quests->setSafeBox(2, sale(0, false));
    event::sendEvent(quests::api::QuestsLogic::kSafeBoxChangedEvent);
    EXPECT_EQ(find(page, "Content.Quests.discount_time"), nullptr) << "no sale runs";
}

TEST_F(MainMenu, TheAttackButtonShinesOnceTheHudIsInWhileTheArmyIsReadyForTheMission) {
    enterBase();
    MainMenuPage::installQuestMarkerHooks();
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    campaign->setProgress(0, 1);
    const auto shine = [](MainMenuPage* page) { return find(page, "Content.AttackRoutineQuestBtn.FX"); };
    struct Case {
        const char* name;
        uint32_t enemyPower;
        bool tutorialPassed;
        bool shines;
    } const cases[] = {
        {"army ready", 0, true, true},
        {"army weaker than the mission's enemy", 4000000000u, true, false},
        {"tutorial not passed", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        campaign->setMissionPowers({c.enemyPower, c.enemyPower, c.enemyPower});
        TutorialLogic::get()->setCompleted(c.tutorialPassed);
        MainMenuPage* page = open(Kind::Campaign);
        advance(0.5f);
        UIElement* fx = shine(page);
        ASSERT_EQ(fx != nullptr, c.shines);
        if (!fx)
            continue;
        // The mask shapes the flare and is never drawn over the button itself.
        const UIElement* mask = fx->getChild("Mask");
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->hasProp<UIPMask>());
        EXPECT_FALSE(mask->hasProp<UIPImage>());
        EXPECT_NE(fx->getChild("square_card_flare"), nullptr);
        // Clearing the markers hides the shine and shows it again.
        ui_quests_markers::clearMarkers();
        EXPECT_NE(shine(page), nullptr);
    }
    // Without the hooks nothing shines.
    TutorialLogic::get()->setCompleted(true);
    MainMenuPage::installQuestMarkerHooks(false);
    campaign->setMissionPowers({0, 0, 0});
    MainMenuPage* page = open(Kind::Campaign);
    advance(0.5f);
    EXPECT_EQ(shine(page), nullptr);
}

TEST_F(MainMenu, TheShopAndBattleMarkersFollowTheShopTabsAndTheAlliancesWars) {
    ASSERT_NO_FATAL_FAILURE(installConfig(6, "<key>feature_unlock_condition</key><dict><key>campaign_stage</key>"
                                             "<integer>1</integer></dict>"));
    alliances::api::Alliances::registerFeature();
    enterBase();
    const std::vector<uint32_t> shopBase = {42, 146, 43};
    const std::vector<uint32_t> discount = {44, 45, 46, 47, 48, 49};
    const std::vector<uint32_t> progress = {81, 82};
    const std::vector<uint32_t> battleBase = {10, 89, 94, 140, 14, 15, 109, 141};
    auto join = [](std::vector<uint32_t> a, const std::vector<uint32_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        const char* tabs; // the body of "tabs_visibility", or null for no config 50
        bool hasAlliance;
        const char* instanceType;
        std::vector<uint32_t> shop;
        std::vector<uint32_t> battle;
    };
    const Case cases[] = {
        {"no config: every tab shows", nullptr, false, "", join(join(shopBase, discount), progress),
         join(battleBase, {151})},
        {"discount hidden", "<key>discount</key><false/>", true, "0", join(shopBase, progress),
         join(battleBase, {151})},
        {"both hidden, alliance at war", "<key>discount</key><false/><key>progress</key><false/>", true, "2",
         shopBase, join(join(battleBase, {110, 111}), {151})},
        {"an instance type read from its leading digits", "<key>progress</key><false/>", true, "7x",
         join(shopBase, discount), join(join(battleBase, {110, 111}), {151})},
        {"an instance type without digits", nullptr, true, "x7", join(join(shopBase, discount), progress),
         join(battleBase, {151})},
        {"a huge instance type", nullptr, true, "99999999999999999999999",
         join(join(shopBase, discount), progress), join(join(battleBase, {110, 111}), {151})},
        {"a type without an alliance", nullptr, false, "3", join(join(shopBase, discount), progress),
         join(battleBase, {151})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tabs)
            ASSERT_NO_FATAL_FAILURE(
                installConfig(50, std::string("<key>tabs_visibility</key><dict>") + c.tabs + "</dict>"));
        else
            ASSERT_NO_FATAL_FAILURE(installConfig(50, ""));
        ASSERT_NO_FATAL_FAILURE(game_test::loadAlliances(
            c.hasAlliance ? std::string("alliance { instance_type: \"") + c.instanceType + "\" }" : ""));
        MainMenuPage* page = open(Kind::WarBase);
        EXPECT_EQ(markers(page, "Content.Shop"), c.shop);
        EXPECT_EQ(markers(page, "Content.Battle"), c.battle);
    }
}

TEST_F(MainMenu, TheCampaignsAttackButtonAnnouncesANewDifficulty) {
    enterBase();
    MainMenuPage* page = open(Kind::Campaign);
    UIElement* attack = find(page, "Content.AttackRoutineQuestBtn");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(textOf(attack->findChild("Text")), ui_tools::localize("IDS_COMMON_BUTTON_ATTACK"));
    EXPECT_EQ(attack->getChild("Notification"), nullptr);
    // Red (colour 3) for the routine attack, green (colour 0) for the next level.
    ASSERT_NE(attack->getProp<UIPButton>()->getSprite(), nullptr);
    EXPECT_EQ(attack->getProp<UIPButton>()->getSprite()->getColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

    // Past the last missions of the first of two levels, which ends at
    // country 19.
    plist::Elem game = game_test::configDict(28, "");
    game.removeElem("campaign_difficulty_levels");
    plist::Elem levels = game.addArray("campaign_difficulty_levels");
    levels.addDict(nullptr);
    for (const auto& [country, stages] : {std::pair{"tutorial_1", 20}, std::pair{"france", 18}}) {
        plist::Elem level = levels.addDict(nullptr);
        level.addDict("start_from").addString("country", country);
        level.addInt("stage_count", stages);
    }
    game_test::FakeCampaign::get()->setProgress(19, 60);
    game_test::FakeCampaign::get()->setLevelCountries(0, 19);
    page = open(Kind::Campaign);
    attack = find(page, "Content.AttackRoutineQuestBtn");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(textOf(attack->findChild("Text")), ui_tools::localize("IDS_CAMPAIGN_NEW_DIFFICULTY_NEXT"));
    ASSERT_NE(attack->getProp<UIPButton>()->getSprite(), nullptr);
    EXPECT_EQ(attack->getProp<UIPButton>()->getSprite()->getColor(),
              glm::vec4(0x18 / 255.0f, 1.0f, 0.0f, 1.0f));
    UIElement* marker = attack->getChild("Notification");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->findProp<UIPNotification>()->isLit());
    EXPECT_EQ(marker->getPos(), glm::vec2(0.0f, -32.0f));
    EXPECT_TRUE(marker->getProp<UIPNotification>()->hasExtraIcon());
    EXPECT_TRUE(marker->getProp<UIPNotification>()->getPossibilities().empty()) << "a bare marker";
}

TEST_F(MainMenu, FastRewardLeadsToTheIdleQuestsOnTheModeMap) {
    enterBase();
    gameAPI::Feature* idle = gameAPI::context::getFeatureByType(gameAPI::Feature::Type::IdleQuests);
    ASSERT_NE(idle, nullptr);
    auto queued = [] {
        std::vector<std::string> names;
        for (const ui_popup_queue::Entry& entry : ui_popup_queue::getEntries())
            names.push_back(entry.name);
        return names;
    };
    // Unlocked, from another page: queued for the mode map, which opens.
    MainMenuPage* page = open(Kind::WarBase);
    // Its marker waits on the idle quests it leads to, not on the base's fast-reward claims.
    EXPECT_EQ(markers(page, "Content.FastReward"), (std::vector<uint32_t>{14, 15}));
    test_support::tap(find(page, "Content.FastReward.Button"));
    EXPECT_EQ(queued(), std::vector<std::string>{"IdleQuestsPopup"});
    runFrames(40);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "ModeMapPage");
    EXPECT_TRUE(RecordingPopup::opened().empty());

    // On the mode map it opens at once.
    ui_popup_queue::clear();
    idle_quests::ui::IdleQuestsPopup::open();
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "IdleQuestsPopup");
    PopupPage::closeAllPopups();
    runFrames(3);

    // Locked by a mission not yet reached: nothing opens on the mode map,
    // and from elsewhere the mode map opens without it.
    idle->lock({1, 0, 5});
    game_test::FakeCampaign::get()->setProgress(0, 1);
    RecordingPopup::opened().clear();
    idle_quests::ui::IdleQuestsPopup::open();
    EXPECT_TRUE(RecordingPopup::opened().empty());
    page = open(Kind::WarBase);
    test_support::tap(find(page, "Content.FastReward.Button"));
    runFrames(40);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "ModeMapPage");
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(RecordingPopup::opened().empty());

    // Out of date: the game-mode chooser waits for the mode map, which the
    // context request opens.
    idle->_markAsOutOfDate();
    idle_quests::ui::IdleQuestsPopup::open();
    EXPECT_EQ(queued(), std::vector<std::string>{"ChooseGameModePopup"});
    EXPECT_EQ(page_hooks_recorder::pagesAfterContext(), std::vector<std::string>{"ModeMapPage"});
    EXPECT_TRUE(RecordingPopup::opened().empty());
}

TEST_F(MainMenu, AfterTheHudSlidesInTheTickerStartsAndOneWaitingBannerShows) {
    enterBase();
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::testing::create();
    quests->getDailyQuests().queueBanner();
    quests->getDailyQuests().queueBanner();
    MainMenuPage* page = open(Kind::WarBase);
    EXPECT_FALSE(ui_running_string::isPlaying()) << "nothing queued";
    EXPECT_EQ(quests->getDailyQuests().getShownBanners(), 1u);
    EXPECT_EQ(quests->getDailyQuests().getWaitingBanners(), 1u);

    ui_running_string::add("News", "", glm::vec2(0.0f), nullptr, ui_running_string::Priority{1});
    page->_runHideUIEffect();
    advance(0.5f);
    page->_runShowUIEffect();
    advance(0.5f);
    EXPECT_TRUE(ui_running_string::isPlaying());
    EXPECT_EQ(quests->getDailyQuests().getShownBanners(), 2u);
    page->_runShowUIEffect();
    advance(0.5f);
    EXPECT_EQ(quests->getDailyQuests().getShownBanners(), 2u) << "none left";
}

TEST_F(MainMenu, TheHudTracksItsEventsMarkerAndStartsTheWaitingNoticesOnceItHasSlidIn) {
    enterBase();
    std::vector<std::string> shown;
    ui_events_marker::addItem([] { return ui_lib::empty::create("Notice", {80.0f, 40.0f}, glm::vec2(0.0f)); },
                              [&shown] {
                                  shown.emplace_back("Notice");
                                  return 2.0f;
                              });
    MainMenuPage* page = open(Kind::WarBase);
    ASSERT_NE(page, nullptr);
    UIElement* marker = find(page, "Content.EventsMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(ui_events_marker::getTrackedCount(), 1u);
    EXPECT_EQ(marker->getPos(), glm::vec2(ui_tools::getEyebrowOffset(), MainMenuPage::kEventsMarkerY));
    EXPECT_EQ(ui_events_marker::getQueuedCount(), 0u) << "the slid-in HUD started the marker";

    for (int i = 0; i < 600 && shown.empty(); ++i)
        frame();
    ASSERT_EQ(shown, std::vector<std::string>{"Notice"});
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getSize(), glm::vec2(84.0f, 40.0f));
    ASSERT_NE(find(page, "Content.EventsMarker.Content.Notice"), nullptr);
    EXPECT_NEAR(posOf(page, "Content.EventsMarker.Content").x, 0.0f, 0.01f) << "slid in";

    // A rebuilt HUD tracks its new marker in place of the old one, and
    // leaving the page leaves nothing tracked.
    page->_onShow();
    runFrames(2);
    EXPECT_EQ(ui_events_marker::getTrackedCount(), 1u);
    page_manager::gotoPage("WarBasePage", Page::Params());
    runFrames(40);
    EXPECT_EQ(ui_events_marker::getTrackedCount(), 0u);
    advance(4.0f);
    EXPECT_FALSE(ui_events_marker::isPlaying());
}

TEST_F(MainMenu, ThePicturesOfTheTournamentsAnnouncementsStayLoadedWhilePopupsComeAndGo) {
    enterBase();
    // The pages' atlases come from the bundle's packs, as in the game.
    PacksManager::init();
    ASSERT_NE(open(Kind::ModeMap), nullptr);
    EXPECT_NE(Material::findLoaded("icon_ratings"), nullptr);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PopupPage::show("RewardPopup", Page::Params(gameAPI::Reward()), nullptr));
        runFrames(2);
        page_manager::closePopups(true, false);
    }
    EXPECT_NE(Material::findLoaded("icon_ratings"), nullptr);
    page_manager::shutdown();
    page_manager::init();
    PacksManager::shutdown();
}

TEST_F(MainMenu, TheQuestsDiscountCountsDownEverySecond) {
    enterBase();
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::testing::create();
    // Mid-minute and over an hour, the text shows hours and minutes, which
    // the frames that pass while it is read never change.
    const int64_t end = GSProtocol::getServerTimeCurrent() + 9030;
    auto box = std::make_unique<rewards_logic::api::SafeBox>();
    rewards_logic::api::SafeBoxTesting::setSale(*box, 20, "safe_sale", end);
    quests->setSafeBox(1, std::move(box));
    MainMenuPage* page = open(Kind::WarBase);
    UIElement* text = find(page, "Content.Quests.discount_time.Text");
    ASSERT_NE(text, nullptr);
    auto shown = [](int64_t left) { return std::string(ui_tools::timeToShortString(left, false).data()); };
    EXPECT_EQ(textOf(text), shown(9030));
    // Forward by each step; the second shows what was left after it, 0 once
    // the sale is over.
    const std::pair<int64_t, int64_t> steps[] = {{125, 8905}, {3000, 5905}, {6000, 0}};
    for (const auto& [forward, left] : steps) {
        SCOPED_TRACE(forward);
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + forward);
        advance(1.0f);
        EXPECT_EQ(textOf(text), shown(left));
    }
}

} // namespace
} // namespace war_base_ui_test
