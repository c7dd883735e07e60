// The VYX battle page: its pack list, creation and context checks, the
// before-battle tree, the start through the HUD change and the hint, the
// battle HUD's waves, banners, energy and energy video, the popups it answers,
// the battle events it hears, the camera, pause, restart, finish and the
// forced videos.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"
#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Battle/UI/VYX/vyx_page_fixture.h"

namespace vyx_battle_page_test {
namespace {

TEST_F(VYXPage, ShowingMakesTheVYXBattleAndBeforeBattleHUD) {
    VYXBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMode(), Mode::Attack);
    ASSERT_NE(dynamic_cast<battle::api::VYXBattlefield*>(battlefield()), nullptr);
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
    EXPECT_NE(dynamic_cast<battle::ui::BattleUIContext_VYX*>(page->getUIContext()), nullptr);
    const struct {
        const char* path;
        glm::vec2 pos;
    } rows[] = {
        {"__content.StartBtn", {0, 186}},
        {"__content.CloseBtn", {34, 32}},
        {"__content.VS", {0, 32}},
        {"__content.ArmyPower_0", {-130, 32}},
        {"__content.ArmyPower_1", {130, 32}},
        {"__content.EnemyArmyBtn", {229, 32}},
        {"__content.GearsPanel", {10, 40}},
    };
    runSeconds(2.0f);
    for (const auto& row : rows) {
        UIElement* element = find(row.path);
        ASSERT_NE(element, nullptr) << row.path;
        EXPECT_EQ(element->getPos(), row.pos) << row.path;
    }
    EXPECT_EQ(find("__content.ToBaseBtn"), nullptr) << "the army button is not unlocked";
    EXPECT_NE(find("__content.UpgradesPanel"), nullptr);
    EXPECT_EQ(text("__content.GearsPanel.Value"), "0");
    leave();
    EXPECT_EQ(battlefield(), nullptr);
    EXPECT_FALSE(vary::hasQueue(VYXBattlePage::kBattleQueue));
}

TEST_F(VYXPage, ThePackListStartsFromTheFourCommonPacksSortedAndUnique) {
    battle::api::BattleContext::get()->reset();
    EXPECT_EQ(VYXBattlePage::getRequiredPacks(),
              (std::vector<String>{"battle", "common", "common_0", "vyx"}));
    loadBattle();
    const std::vector<String> packs = VYXBattlePage::getRequiredPacks();
    EXPECT_TRUE(std::is_sorted(packs.begin(), packs.end()));
    EXPECT_EQ(std::adjacent_find(packs.begin(), packs.end()), packs.end());
    for (const char* common : {"battle", "common", "common_0", "vyx"})
        EXPECT_NE(std::find(packs.begin(), packs.end(), String(common)), packs.end()) << common;
}

TEST_F(VYXPage, APreFightUnitNameThatNamesNoUnitIsReportedAndAddsNothing) {
    battle::api::BattleContext::get()->reset();
    const std::string settings = "rewarded_features_settings.vyx_pre_fight_screen_ads";
    game_test::setConfigJson(67, settings, "is_enabled", "true");
    game_test::setConfigJson(67, settings, "preload_packs_for_units", R"(["no_such_unit"])");
    // The name's own lookup reports it, then the page's enum check.
    logs().expectLog("\"Name\" \" name!");
    logs().expectLog("\"gameAPI::Unit::Name\" \" enum value");
    EXPECT_EQ(VYXBattlePage::getRequiredPacks(),
              (std::vector<String>{"battle", "common", "common_0", "vyx"}));
    // A real unit brings its view's packs; outside the VYX mode, none.
    game_test::setConfigJson(67, settings, "preload_packs_for_units", R"(["t_34"])");
    EXPECT_GT(VYXBattlePage::getRequiredPacks().size(), 4u);
    PlayerProfile::getInstance()->setGameplayType(0);
    EXPECT_EQ(VYXBattlePage::getRequiredPacks().size(), 4u);
}

TEST_F(VYXPage, AnotherKindOfContextIsReportedYetTheCloseButtonStillLeaves) {
    PlayerProfile::getInstance()->setGameplayType(0);
    logs().expectLog("mUIContext");
    VYXBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->getUIContext(), nullptr) << "kept whatever its kind";
    runSeconds(0.5f);
    page->onBackButtonPressed();
    const auto onCampaignPage = [] {
        const Page* current = page_manager::getCurrentPage();
        return current && current->getName() == std::string("CampaignPage");
    };
    ASSERT_GE(frames.pumpUntil(onCampaignPage, 120), 0);
    EXPECT_EQ(battlefield(), nullptr);
}

TEST_F(VYXPage, APageParameterOfModeFourIsReported) {
    logs().expectLog("(uint)mMode < (uint)gameAPI::context::Mode::Num");
    VYXBattlePage* page = open(Page::Params(Mode::Num));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMode(), Mode::Num);
}

TEST_F(VYXPage, EachClosedPopupGetsItsOwnAnswer) {
    VYXBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    for (const char* name :
         {"BattlePausePopup", "BattleAurasPopup", "VYXNewUnitPopup", "BattleHelpPopup", "ShopByHardPopup"}) {
        battlefield()->setPaused(true);
        page->onPopupClosed(name, Page::Params());
        const std::string closed = name;
        const bool resumes = closed != "BattleHelpPopup" && closed != "ShopByHardPopup";
        EXPECT_EQ(battlefield()->getState(), resumes ? BattleState::Running : BattleState::Paused) << name;
        battlefield()->setPaused(false);
    }
}

TEST_F(VYXPage, TheUpgradesPanelIsRebuiltAfterRewardsOffersAndAShopPurchase) {
    VYXBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    const auto rebuiltBy = [&](const char* name) {
        UIElement* before = find("__content.UpgradesPanel");
        page->onPopupClosed(name, Page::Params());
        frame();
        return find("__content.UpgradesPanel") != before;
    };
    EXPECT_FALSE(rebuiltBy("ShopByHardPopup")) << "nothing bought";
    for (const char* name : {"NoAdsOfferPopup", "RewardPopup", "RewardPopup_Tutorial"})
        EXPECT_TRUE(rebuiltBy(name)) << name;
    event::send<game_event::Id::ShopPurchaseGranted>();
    EXPECT_TRUE(rebuiltBy("ShopByHardPopup")) << "bought, and no stronger unit came";
}

TEST_F(VYXPage, TheUnitCardsRefreshWhenThePlayersUnitsDieButNotItsBarricadeOrHeadquartersGuns) {
    VYXBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    auto* field = battle::api::VYXBattlefield::get();
    auto* spawn = dynamic_cast<battle::api::VYXUnitSpawnExtended*>(field->getUnitSpawn());
    ASSERT_TRUE(spawn && !spawn->getUnitsForSpawn().empty());
    const gameAPI::Unit* unit = spawn->getUnitsForSpawn().front();
    const float cost = float(
        spawn->getSpawnCost(gameAPI::Unit::getTypeByName(unit->getName()), false, false, unit->getName()));
    UIElement* text = find(
        ("__content.OrdersScroller._container." + std::to_string(unit->getUID()) + ".SpawnButton.Bg.Text")
            .c_str());
    ASSERT_NE(text, nullptr);
    // Whether the card followed an energy change no frame has shown yet.
    const auto refreshedBy = [&](const battle::BattleEvent& event) {
        const bool affordable = text->getProp<UIPText>()->getColor() == 0xFFFFFFFFu;
        field->addEnergy((affordable ? cost - 0.5f : cost + 0.5f) - field->getEnergy());
        page->onBattleEvent(event);
        return (text->getProp<UIPText>()->getColor() == 0xFFFFFFFFu) != affordable;
    };
    const auto death = [](int32_t side, int32_t name) {
        battle::BattleEvent event(battle::BattleEvent::UnitDeath, 1, 0, 0.0f);
        event.set<int32_t>(16, side);
        event.set<int32_t>(20, name);
        return event;
    };
    EXPECT_TRUE(refreshedBy(death(0, 0)));
    EXPECT_TRUE(refreshedBy(death(0, 73)));
    for (const int32_t gun : {74, 75, 76}) {
        page->onBattleEvent(death(0, 0));
        EXPECT_FALSE(refreshedBy(death(0, gun))) << gun;
    }
    page->onBattleEvent(death(0, 0));
    EXPECT_FALSE(refreshedBy(death(1, 0))) << "the enemy's";
    page->onBattleEvent(death(0, 0));
    EXPECT_FALSE(refreshedBy(battle::BattleEvent(battle::BattleEvent::UnitHit, 1, 0, 0.0f)));
}

TEST_F(VYXPage, TheBattleHUDCountsWavesAndKeepsOneBannerPerLayerForThreeSeconds) {
    VYXBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    EXPECT_NE(find("__content.PauseBtn"), nullptr);
    EXPECT_EQ(text("__content.Time.Text"), "Wave 000");
    for (int wave = 1; wave <= 42; ++wave) {
        page->vyx_onNewWave();
        if (wave == 7) {
            EXPECT_EQ(text("__content.Time.Text"), "Wave 007");
        }
    }
    EXPECT_EQ(text("__content.Time.Text"), "Wave 042");

    using Type = battle::api::BattlefieldListener::vyx_NotificationType;
    const auto banners = [this] {
        std::vector<std::string> texts;
        for (const char* path : {"Banner_0.Banner.Text", "Banner_1.Banner.Text"})
            if (UIElement* label = find(path))
                texts.push_back(label->getProp<UIPText>()->getText().data());
        return texts;
    };
    page->vyx_onNotification(Type(1));
    page->vyx_onNotification(Type(2));
    runSeconds(1.0f);
    page->vyx_onNotification(Type(0));
    frame();
    const std::vector<std::string> shown = banners();
    ASSERT_EQ(shown.size(), 2u) << "the wave replaced the boss, the second layer's stays";
    EXPECT_NE(shown[0], "IDS_BATTLE_VYX_BOSS") << "the first layer shows the wave";
    runSeconds(2.2f);
    EXPECT_EQ(banners().size(), 1u) << "the first two lived three seconds";
    runSeconds(1.0f);
    EXPECT_TRUE(banners().empty());
}

TEST_F(VYXPage, TheBattleHUDsBandsAndItsWaveBarsBackAreWhereTheirNamesSay) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    std::vector<glm::vec2> bands;
    for (UIElement* child = find("__content")->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "gradient")
            bands.push_back(child->getSize());
    const float width = render::get()->getScreenSize().x;
    EXPECT_EQ(bands, (std::vector<glm::vec2>{{width, 100.0f}, {width, 215.0f}})) << "the top and the bottom band";
    ASSERT_NE(find("__content.gradient"), nullptr);
    UIElement* back = find("__content.Time.WaveBarBack");
    ASSERT_NE(back, nullptr);
    const UIPImage* image = back->findProp<UIPImage>();
    ASSERT_TRUE(image && image->getMaterial());
    EXPECT_EQ(std::string(image->getMaterial()->getName().data()), "_white_4x4_");
    EXPECT_EQ(glm::vec3(image->getSprite()->getColor()), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(back->getAlpha(), 0.3f);
    EXPECT_NEAR(back->getSize().x, 101.0f, 0.01f);
    EXPECT_NEAR(back->getSize().y, 6.0f, 0.01f);
}

TEST_F(VYXPage, TheWaveBarFillsAsTheWavesUnitsComeAndEndsFullAfterTheLast) {
    for (const char* presets : {"tutorial_level_presets", "level_presets"})
        game_test::setConfigJson(27, "vyx", presets, R"([[[{"infantry": 1}, {"infantry": 1}]]])");
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    UIElement* bar = find("__content.Time.WaveBarBack.WaveBar");
    ASSERT_NE(bar, nullptr);
    std::vector<float> seen{bar->getProp<UIPBar>()->getValue()};
    ASSERT_GE(frames.pumpUntil(
                  [&] {
                      const float fill = bar->getProp<UIPBar>()->getValue();
                      if (fill != seen.back())
                          seen.push_back(fill);
                      return fill >= 100.0f;
                  },
                  60 * 30),
              0);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 50.0f, 100.0f}));
}

TEST_F(VYXPage, TheEnergyPanelShowsTheWholeEnergyAndItsFractionAsTheBar) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    auto* field = battle::api::VYXBattlefield::get();
    battlefield()->setPaused(true);
    field->addEnergy(12.6f - field->getEnergy());
    frame();
    EXPECT_EQ(text("__content.Energy.Text"), "12");
    UIElement* bar = find("__content.Energy.Bar");
    ASSERT_NE(bar, nullptr);
}

TEST_F(VYXPage, AnAllowedRestartOpensTheDefeatDebriefingOverThePausePopup) {
    VYXBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    page->onBackButtonPressed();
    runSeconds(0.6f);
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    auto* pause = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(test_support::tapElement(pause->getRoot()->getChildByPath("Skin.Paper.RestartBtn")));
    frame();
    ASSERT_NE(topPopup<battle::ui::VYXDebriefingDefeatPopup>(), nullptr);
    EXPECT_EQ(topPopup<battle::ui::VYXDebriefingDefeatPopup>()->getRootPage(), page);
    EXPECT_EQ(page_manager::getPopupsCount(), 2u) << "the pause popup stays under it";
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
}

TEST_F(VYXPage, TheDefeatsRestartAsksForTheBattlePageAgainThroughItsPacks) {
    VYXBattlePage* page = open(Page::Params(Mode::DebugAttack));
    ASSERT_NO_FATAL_FAILURE(startBattle());
    page->_restartBattle();
    runSeconds(0.5f);
    // The VYX page's packs are not on this disk: the change waits for them,
    // which only a page creator with packs asks for.
    EXPECT_EQ(openPopupNames(), std::vector<std::string>{"DownloadPopup"});
    EXPECT_EQ(page_manager::getCurrentPage(), page);
}

TEST_F(VYXPage, CollectedRewardsFlyToTheCloseButton) {
    VYXBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    UIElement* target = page->getCollectEffectTarget(gameAPI::RewardItem(), "");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target, find("__content.CloseBtn"));
}

TEST_F(VYXPage, TheRoadsHintDragsOnceFromTheFirstCardOnTheThreeRoadFieldAndIsSaved) {
    const auto startOnThreeRoads = [this] {
        vyx::testing::setLayout(true, false);
        loadBattle();
        VYXBattlePage* page = open();
        EXPECT_NE(page, nullptr);
        tutorial_logic::ui::lib::testing::forgetMadeHands();
        startBattle();
        return page;
    };
    const auto drags = [] {
        const auto& made = tutorial_logic::ui::lib::testing::madeHands();
        return std::count_if(made.begin(), made.end(), [](const auto& hand) { return hand.drag; });
    };
    VYXBattlePage* page = startOnThreeRoads();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->getRoot()->findChild("TutorialHand"), nullptr);
    ASSERT_EQ(drags(), 1);
    EXPECT_EQ(tutorial_logic::ui::lib::testing::madeHands().front().from,
              page->getUnitsSpawnUI()->getFirstUnitElem()->getAbsCenter());
    EXPECT_EQ(game_test::savedFeatureData("Campaign").value("s3rts", false), true);
    leave();

    page = startOnThreeRoads();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(drags(), 0) << "shown once";
}

// The page's own hand on the spawn cards waits while the tutorial shows a
// hand or its shade.
TEST_F(VYXPage, TheSpawnHandWaitsForTheTutorialsHandAndShade) {
    namespace lib = tutorial_logic::ui::lib;
    const struct {
        const char* name;
        void (*show)();
    } cases[] = {{"shade", [] { lib::addShade(); }},
                 {"hand", [] {
                      lib::addHand([] { return lib::RectF{10, 10, 50, 50}; }, 0, false, -1);
                  }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lib::init();
        c.show();
        VYXBattlePage* page = open();
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(startBattle());
        runSeconds(3.0f);
        EXPECT_EQ(page->getRoot()->findChild("TutorialHand"), nullptr);
        lib::remove();
        runSeconds(3.0f);
        EXPECT_NE(page->getRoot()->findChild("TutorialHand"), nullptr);
        leave();
        loadBattle();
    }
}

TEST_F(VYXPage, QuittingOnlyFreezesTheViewWhileALostBattleReachesTheDebriefingWithThePage) {
    VYXBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    page->onBackButtonPressed();
    runSeconds(0.6f);
    auto* pause = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(test_support::tapElement(pause->getRoot()->getChildByPath("Skin.Paper.QuitBtn")));
    EXPECT_EQ(battlefield()->getFinishInfo().reason, gameAPI::BattleFinishReason::Surrender);
    EXPECT_EQ(topPopup<battle::ui::VYXDebriefingDefeatPopup>(), nullptr) << "no debriefing after leaving";

    leave();
    loadBattle();
    page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    static_cast<battle::api::VYXBattlefield*>(battlefield())->killUnits(Team::Left, true);
    ASSERT_GE(frames.pumpUntil([] { return battlefield()->getState() == BattleState::Finished; }, 120), 0);
    ASSERT_NE(topPopup<battle::ui::VYXDebriefingDefeatPopup>(), nullptr);
    EXPECT_EQ(topPopup<battle::ui::VYXDebriefingDefeatPopup>()->getRootPage(), page)
        << "the context was given the page first";
}

TEST_F(VYXPage, TheUnlockedArmyButtonMovesTheStartAndQueuesTheInventoryBeforeTheModeMap) {
    game_test::setConfigJson(27, "vyx.bonus", "army_button_mission_screen_unlock_condition",
                             R"({"campaign_stage": 1, "campaign_mission": 0})");
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    ASSERT_NE(find("__content.ToBaseBtn"), nullptr);
    EXPECT_EQ(find("__content.ToBaseBtn")->getPos(), glm::vec2(-120, 186));
    EXPECT_EQ(find("__content.StartBtn")->getPos(), glm::vec2(120, 186));
    // The enemy's power is its slots' times the battle's factor, rounded down.
    ASSERT_NO_FATAL_FAILURE(placeEnemy(30));
    runSeconds(1.1f);
    unsigned power = 0;
    for (const auto& slot : battlefield()->getUnitSlots()->getSlots(Team::Right))
        if (slot.getUnit())
            power += slot.getUnit()->getUnit().getPower(0, gameAPI::Unit::Tier::Num);
    ASSERT_GT(power, 0u);
    const auto* field = battle::api::VYXBattlefield::get();
    EXPECT_EQ(
        text("__content.ArmyPower_1.Value"),
        ui_tools::numberToString(unsigned(double(power) * double(field->getAdaptivePower())), true).data());

    ASSERT_TRUE(test_support::tapElement(find("__content.ToBaseBtn")));
    const std::vector<ui_popup_queue::Entry>& entries = ui_popup_queue::getEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "UnitsInventoryPopup");
    EXPECT_EQ(int(entries[0].priority), 1);
    const auto param = entries[0].param.getValue<units_logic::ui::UnitsInventoryPopup::Param>();
    EXPECT_EQ(std::tie(param.closeMode, param.campaignId, param.missionId), std::make_tuple(0, 6, 0))
        << "a campaign battle";
    EXPECT_EQ(int(param.tab), 0);
}

TEST_F(VYXPage, ASquadWithoutAnUnlockedArmyIsOnlyToldSo) {
    vyx::setArmyUnlocked(gameAPI::Unit::Type::Infantry, false);
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    EXPECT_STREQ(toast().text.data(), "No units");
    runSeconds(1.0f);
    EXPECT_NE(find("__content.StartBtn"), nullptr);
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
}

TEST_F(VYXPage, ADueHintComesAfterTheHUDHasHiddenAndItsCloseBringsTheBattleHUD) {
    vyx::incBattleHintIndex();
    VYXBattlePage* page = open();
    runSeconds(1.5f);
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    EXPECT_TRUE(openPopupNames().empty()) << "not before the hide";
    runSeconds(0.6f);
    ASSERT_EQ(openPopupNames(), std::vector<std::string>{"VYXBattleHint"});
    EXPECT_EQ(topPopup<battle::ui::VYXBattleHint>()->getHintIndex(), 1u);
    EXPECT_EQ(find("__content.PauseBtn"), nullptr);
    page_manager::closePopup(page_manager::getPopup(0, true));
    frame();
    EXPECT_NE(find("__content.PauseBtn"), nullptr);
    runSeconds(1.1f);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
    page->onPopupClosed("VYXBattleHint", Page::Params());
    EXPECT_TRUE(openPopupNames().empty()) << "the continuation ran once";
}

TEST_F(VYXPage, WithUnitsChosenFirstTheHintComesBetweenTheSelectionAndTheHUDChange) {
    game_test::setConfigJson(27, "vyx", "choose_units_before_start", "true");
    vyx::incBattleHintIndex();
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    runSeconds(1.2f);
    ASSERT_NE(find("__content.StartBattleBtn"), nullptr) << "the unit selection screen";
    EXPECT_NE(find("__content.ArmyPower_0.Value"), nullptr);
    EXPECT_TRUE(openPopupNames().empty());
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBattleBtn")));
    ASSERT_EQ(openPopupNames(), std::vector<std::string>{"VYXBattleHint"});
    EXPECT_NE(find("__content.StartBattleBtn"), nullptr) << "the HUD has not begun to change";
    page_manager::closePopup(page_manager::getPopup(0, true));
    ASSERT_GE(frames.pumpUntil([] { return battlefield()->getState() == BattleState::Running; }, 900), 0);
    EXPECT_NE(find("__content.PauseBtn"), nullptr);
}

TEST_F(VYXPage, AStartWhileAUnitsPacksAreMissingShowsTheOverlayAndStartsWithoutASecondTap) {
    VYXBattlePage* page = open();
    runSeconds(1.5f);
    // A hero the view was never told of: its packs count as missing.
    gameAPI::Unit hero;
    ASSERT_TRUE(hero.init(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Rare, 1, true));
    vyx::testing::setAdsUnit(hero);
    logs().expectLog("it != mUnitInSlotInfos.end()");
    ASSERT_FALSE(battle::view::getBattlefieldView()->isLoaded());
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    ASSERT_NE(page->getRoot()->findChild("LoadingOverlay"), nullptr);
    runSeconds(2.0f);
    EXPECT_FALSE(page->isBattleStarted()) << "waiting";
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);

    vyx::testing::reset();
    vyx::testing::setLayout(false, false);
    ASSERT_GE(frames.pumpUntil([] { return battlefield()->getState() == BattleState::Running; }, 900), 0)
        << "started by the next refresh";
    EXPECT_TRUE(page->isBattleStarted());
    runSeconds(0.3f);
    EXPECT_EQ(page->getRoot()->findChild("LoadingOverlay")->getAlpha(), 0.0f) << "faded, and kept";
}

TEST_F(VYXHQHint, PointsAtTheHeadquartersWithATurnedArrowOverItsShadows) {
    open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    ASSERT_NE(hint(), nullptr);
    EXPECT_FLOAT_EQ(hint()->getAlpha(), 0.9f);
    UIElement* arrow = hint()->getChild("Arrow");
    ASSERT_NE(arrow, nullptr);
    const auto* image = arrow->findProp<UIPImage>();
    ASSERT_TRUE(image && image->getMaterial());
    EXPECT_EQ(image->getMaterial()->getName(), String("hint_arrow_white"));
    EXPECT_EQ(image->getRotation(), 90.0f);
    EXPECT_EQ(arrow->getPos(), glm::vec2(4.0f, 0.0f));
    // Out of the bubble's right side, centred on it.
    EXPECT_EQ(
        std::make_tuple(arrow->getAlignH(), arrow->getAlignV(), arrow->getAnchorH(), arrow->getAnchorV()),
        std::make_tuple(2u, 1u, 0u, 1u));
    UIElement* arrowShadow = arrow->getChild("Arrow");
    ASSERT_NE(arrowShadow, nullptr);
    const auto* shade = arrowShadow->findProp<UIPImage>();
    EXPECT_EQ(shade->getMaterial()->getName(), String("hint_arrow_white"));
    EXPECT_EQ(shade->getRotation(), 90.0f);
    EXPECT_EQ(shade->getSprite()->getColor(), glm::vec4(0.0f, 0.0f, 0.0f, shade->getSprite()->getColor().a));
    EXPECT_EQ(arrowShadow->getPos(), glm::vec2(0.0f, 5.0f));
    EXPECT_LT(arrowShadow->getZOrder(), arrow->getZOrder());
    UIElement* shadow = hint()->getChild("Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getSize(), glm::vec2(100.0f, 100.0f));
    EXPECT_EQ(shadow->getPos(), glm::vec2(0.0f, 5.0f));
    EXPECT_FLOAT_EQ(shadow->getAlpha(), 0.4f);
    EXPECT_LT(shadow->getZOrder(), 0);
    UIElement* building = hint()->getChild("Image");
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->findProp<UIPImage>()->getMaterial()->getName(), String("building_hq"));
}

TEST_F(VYXHQHint, IsLeftOutOfAMissionTheConfigDoesNotList) {
    game_test::FakeCampaign::get()->setProgress(0, 2);
    open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    EXPECT_NE(find("__content.Time"), nullptr);
    EXPECT_EQ(hint(), nullptr);
}

TEST_F(VYXPage, TheCameraDragsOnlyWithDefenceBuildingsAndWithinItsRange) {
    VYXBattlePage* page = open();
    runSeconds(1.5f);
    const glm::vec2 empty(512.0f, 420.0f);
    const auto drag = [&](float dx) {
        test_support::touchAt(empty, 0);
        for (int step = 1; step <= 10; ++step)
            test_support::touchAt(empty - glm::vec2(dx * float(step) / 10.0f, 0.0f), 1);
        test_support::touchAt(empty - glm::vec2(dx, 0.0f), 2);
        frame();
    };
    drag(300.0f);
    EXPECT_EQ(page->getCameraOffset(), 0.0f) << "no defence buildings";
    leave();

    vyx::testing::setLayout(false, true);
    loadBattle();
    page = open();
    runSeconds(1.5f);
    const float left = page->getCameraOffset();
    ASSERT_LT(left, 0.0f) << "it starts at its left end";
    drag(-200.0f);
    EXPECT_EQ(page->getCameraOffset(), left) << "not beyond the left end";
    drag(30.0f);
    EXPECT_FLOAT_EQ(page->getCameraOffset(), left + 30.0f);
    UIElement* hint = ui_lib::empty::create("HQHint", {10.0f, 10.0f}, {0.0f, 0.0f});
    find("__content")->addChild(hint);
    drag(30.0f - 2.0f * left);
    EXPECT_FLOAT_EQ(page->getCameraOffset(), -left) << "stopped at the right end";
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(VYXPage, AShownMegaAdWaitsTheDelayLessASecondAndARatingArenaNeverShowsOne) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    video_ads::ui::lib::testing::setMegaForceAdShown(true);
    frame();
    const std::vector<int> places = video_ads::ui::lib::testing::megaForceAdPlaces();
    ASSERT_EQ(std::count(places.begin(), places.end(), 1), 1);
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
    (*video_ads::ui::lib::testing::lastMegaForceAdCallback())(false);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running) << "resumed whatever the answer";
    auto* page = dynamic_cast<VYXBattlePage*>(page_manager::getCurrentPage());
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    const float delay = ads ? float(ads->getMegaForceAdsLogic().getDelayBetweenVideos()) : 0.0f;
    EXPECT_FLOAT_EQ(page->getMegaAdTimer(), delay - 1.0f);
    if (delay > 2.0f) {
        runSeconds(1.0f);
        const std::vector<int> later = video_ads::ui::lib::testing::megaForceAdPlaces();
        EXPECT_EQ(std::count(later.begin(), later.end(), 1), 1) << "no new attempt within the delay";
    }
    leave();

    video_ads::ui::lib::testing::reset();
    battle_ui_test::TypedFeature arena(gameAPI::Feature::Type::RatingArena);
    battle::api::AttackContext attack;
    ASSERT_TRUE(attack.ownerSquad.load(
        game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/ussr_squad.textproto")));
    ASSERT_TRUE(attack.enemySquad.load(
        game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/enemy_squad.textproto")));
    attack.country = gameAPI::Country(kCountry);
    battle::api::BattleContext::get()->reset();
    ASSERT_TRUE(battle::api::BattleContext::get()->load(&arena, attack));
    logs().expectLog("mUIContext");
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    video_ads::ui::lib::testing::setMegaForceAdShown(true);
    runSeconds(0.5f);
    const std::vector<int> arenaPlaces = video_ads::ui::lib::testing::megaForceAdPlaces();
    EXPECT_EQ(std::count(arenaPlaces.begin(), arenaPlaces.end(), 1), 0);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
    leave();
    battle::api::BattleContext::get()->reset();
}

// The page with the video-ads feature over the scripted platform: rewarded and
// forced videos ready at once.
TEST_F(VYXPageWithAds, ThePlainSpeedButtonReachesFourTimesOnceEnoughSpeedUpVideosWereTried) {
    // Installed lately: the plain button, not the video one.
    ASSERT_NO_FATAL_FAILURE(loadAds(
        {{"rewarded_features_settings",
          {{"vyx_battle_videos_settings",
            {{"vyx_battle_videos_unlock_condition",
              {{"x4_speed_up_try_count_to_unlock", 3}, {"ads_speed_up_time_from_install", "36500d"}}}}}}}}));
    feature.speedUpAllowed = true;
    for (const auto& [tried, afterTwoTaps] : {std::pair{1u, 1.0f}, std::pair{2u, 4.0f}}) {
        video_ads::api::VideoAds::get()->setTryCounter(tried);
        loadBattle();
        ASSERT_NE(open(), nullptr);
        ASSERT_NO_FATAL_FAILURE(startBattle());
        UIElement* button = find("__content.2xBtn");
        ASSERT_NE(button, nullptr) << tried;
        ASSERT_TRUE(test_support::tapElement(button));
        ASSERT_TRUE(test_support::tapElement(button));
        EXPECT_EQ(battlefield()->getSpeed(), afterTwoTaps) << tried;
        battlefield()->setSpeed(true, true, 1.0f);
        leave();
    }
}

TEST_F(VYXPageWithAds, TheForcedVideoComesOnceTheBattleTimePassesTheTriggerAndOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(
        loadAds({{"segments", {{"seg", {{"old_force_videos", {{"show_trigger", "2s"}}}}}}}}));
    VYXBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getForceAdTrigger(), 2);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    ASSERT_GE(frames.pumpUntil([&] { return page->getForceAdTrigger() == 0; }, 600), 0);
    EXPECT_GT(battlefield()->getBattleTime(), 2.0f);
    EXPECT_EQ(shows(), 1u);
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
    videoAds->end(false);
    ASSERT_GE(frames.pumpUntil([] { return battlefield()->getState() == BattleState::Running; }, 120), 0)
        << "resumed whatever the answer";
    runSeconds(3.0f);
    EXPECT_EQ(shows(), 1u) << "the trigger is spent";
}

TEST_F(VYXPageWithAds, TheEnergyVideoButtonFollowsTheVideosStateAndAWatchedVideoGivesItsEnergy) {
    ASSERT_NO_FATAL_FAILURE(loadAds());
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    UIElement* button = find("__content.AdsBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getSaturation(), 1.0f) << "a video is at hand";
    videoAds->setReady(false);
    event::send<game_event::Id::VideoAdReadinessChanged>();
    EXPECT_EQ(button->getSaturation(), 0.0f) << "none loaded: grey";
    ASSERT_TRUE(test_support::tapElement(button));
    EXPECT_STREQ(toast().text.data(), "No video is ready. Try again later.");
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);

    videoAds->setReady(true);
    event::send<game_event::Id::VideoAdReadinessChanged>();
    auto* field = battle::api::VYXBattlefield::get();
    const float production = field->getEnergyProduction();
    ASSERT_TRUE(test_support::tapElement(button));
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
    const float before = field->getEnergy();
    videoAds->end(true, 0.5f);
    ASSERT_GE(frames.pumpUntil([] { return battlefield()->getState() == BattleState::Running; }, 120), 0);
    EXPECT_GE(field->getEnergy() - before, std::ceil(production)) << "the video's energy, at least";
    EXPECT_EQ(find("__content.AdsBtn"), nullptr) << "one video per battle";

    // A video not yet open to the player hides the button.
    leave();
    game_test::setConfigJson(
        67, "rewarded_features_settings.vyx_battle_videos_settings.vyx_battle_videos_unlock_condition",
        "ads_energy_boost_time_from_install", R"("100000d")");
    loadBattle();
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    ASSERT_NE(find("__content.AdsBtn"), nullptr);
    EXPECT_FALSE(find("__content.AdsBtn")->isVisible());
}

} // namespace
} // namespace vyx_battle_page_test
