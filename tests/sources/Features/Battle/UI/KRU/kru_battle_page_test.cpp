// The KRU battle page over the shared attack squads: its life from show to
// close (queues, battlefield, dimming, toasts, music, packs), its creation
// checks, the before-battle tree and effects, the start through the HUD
// change, the back button, pause, restart, finish and the forced ad, the
// once-a-second refresh and where rewards collected over it fly.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleFormationsPopup.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Battle/UI/KRU/KRUFormationAutoSelect.h"
#include "sources/Features/Battle/UI/Popup/BattleArmyPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleAurasPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleHelpPopup.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/battle_ui_settings.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/KRU/KRUBackground.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Battle/UI/KRU/kru_page_fixture.h"
#include "tests/sources/Features/Battle/UI/battle_page_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace kru_battle_page_test {
namespace {

using battle::Team;
using battle::api::Battlefield;
using battle::api::BattleState;
using battle::ui::KRUBattlePage;
using Mode = gameAPI::context::Mode;
using test_support::logs;

// A battle that starts by itself, and one that counts its refreshes.
class AutoKRUPage : public KRUBattlePage {
protected:
    bool _isAutoBattle() override { return true; }
};
PageCreatorWithPacks<AutoKRUPage> gAutoPage{"KRUBattlePage_AutoTest"};
int gRefreshes = 0;
class CountingKRUPage : public KRUBattlePage {
public:
    void onUpdateUnits() override {
        ++gRefreshes;
        KRUBattlePage::onUpdateUnits();
    }
};
PageCreatorWithPacks<CountingKRUPage> gCountingPage{"KRUBattlePage_CountingTest"};

PageCreatorOf<battle_ui_test::PlainPage> gOther("KRUPageTestOther");
// A popup over the page, asking it where collected rewards fly.
class OverPagePopup : public PopupPage {};
PopupCreator<OverPagePopup> gOverPage{"KRUPageTestOverPopup"};

using battle_ui_test::BattleFeature;

TEST_F(KRUPage, ShowingMakesTheBattleAndClosingUndoesEachStep) {
    KRUBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMode(), Mode::Attack);
    EXPECT_EQ(vary::getCapacity(KRUBattlePage::kBattleQueue), 4096u);
    EXPECT_EQ(vary::getCapacity(KRUBattlePage::kPauseQueue), 128u);
    ASSERT_NE(battlefield(), nullptr);
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
    EXPECT_NE(battle::view::getBattlefieldView(), nullptr);
    EXPECT_FALSE(dimmingAllowed());
    EXPECT_TRUE(InGameNotification::get()->isPaused(InGameNotification::Quest));
    EXPECT_FALSE(InGameNotification::get()->isPaused(InGameNotification::Text));
    // The battle queue waits for the start.
    battle_test::QueueProbe logic(KRUBattlePage::kBattleQueue);
    battle_test::QueueProbe pause(KRUBattlePage::kPauseQueue);
    runSeconds(0.2f);
    EXPECT_EQ(logic.updates, 0);
    EXPECT_GT(pause.updates, 0);
    vary::remove(&logic);
    vary::remove(&pause);

    open("KRUPageTestOther", Page::Params());
    EXPECT_FALSE(vary::hasQueue(KRUBattlePage::kBattleQueue));
    EXPECT_FALSE(vary::hasQueue(KRUBattlePage::kPauseQueue));
    EXPECT_EQ(battlefield(), nullptr);
    EXPECT_EQ(battle::view::getBattlefieldView(), nullptr);
    EXPECT_TRUE(dimmingAllowed());
    EXPECT_FALSE(InGameNotification::get()->isPaused(InGameNotification::Quest));
}

TEST_F(KRUPage, QueuesLeftByAnEarlierBattleAreEmptiedNotMadeAgain) {
    ASSERT_TRUE(vary::createQueue(KRUBattlePage::kBattleQueue, {64, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"}));
    ASSERT_TRUE(vary::createQueue(KRUBattlePage::kPauseQueue, {64, 0.01f, 0.05f, "VARY_BATTLE_PAUSE_QUEUE"}));
    battle_test::QueueProbe leftover(KRUBattlePage::kPauseQueue);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(vary::getCapacity(KRUBattlePage::kBattleQueue), 64u);
    runSeconds(0.1f);
    EXPECT_EQ(leftover.updates, 0) << "the leftover was taken out of its queue";
}

TEST_F(KRUPage, AParameterOfAnotherTypeOrModeFourIsReportedAndKept) {
    const struct {
        Page::Params param;
        std::vector<const char*> logs;
    } cases[] = {
        {Page::Params(Mode::Num), {"(uint)mMode < (uint)gameAPI::context::Mode::Num"}},
        {Page::Params(7), {"Invalid value type!", "(uint)mMode < (uint)gameAPI::context::Mode::Num"}},
    };
    for (const auto& c : cases) {
        for (const char* text : c.logs)
            logs().expectLog(text);
        KRUBattlePage* page = open(KRUBattlePage::kPageName, c.param);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getMode(), Mode::Num);
        open("KRUPageTestOther", Page::Params());
        loadBattle(true);
    }
}

TEST_F(KRUPage, TheBeforeBattleHUDIsLaidOutAsDrawn) {
    ASSERT_NE(open(), nullptr);
    runSeconds(2.0f);
    const struct {
        const char* path;
        glm::vec2 pos;
        unsigned align;
    } rows[] = {
        {"__content.StartBtn", {0, -98}, ~0u},        {"__content.CloseBtn", {34, 32}, 2},
        {"__content.HelpBtn", {93, 32}, 2},           {"__content.FormationBtn", {34, 198}, 6},
        {"__content.AutoSelectBtn", {94, 198}, 6},    {"__content.VS", {0, 32}, 1},
        {"__content.PlayerAurasBtn", {-229, 32}, 1},  {"__content.ArmyPower_0", {-130, 32}, 1},
        {"__content.OpponentAurasBtn", {229, 32}, 1}, {"__content.ArmyPower_1", {130, 32}, 1},
        {"__content.EnemyArmyBtn", {289, 32}, 1},
    };
    for (const auto& row : rows) {
        UIElement* element = find(row.path);
        ASSERT_NE(element, nullptr) << row.path;
        EXPECT_EQ(element->getPos(), row.pos) << row.path;
        if (row.align != ~0u) {
            EXPECT_EQ(element->getAlignH() + 3 * element->getAlignV(), row.align) << row.path;
        }
    }
    EXPECT_NE(find("__content.VS.Glow"), nullptr);
    // The help button's marker stands for the battle help's reward.
    UIElement* marker = find("__content.HelpBtn.Notification");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPos(), glm::vec2(-20, -20));
    EXPECT_EQ(marker->getProp<UIPNotification>()->getPossibilities(), std::vector<uint32_t>{147});
    EXPECT_TRUE(marker->getProp<UIPNotification>()->hasExtraIcon());
    EXPECT_EQ(
        std::string(find("__content.PlayerAurasBtn.Panel.Amount")->getProp<UIPText>()->getText().data()),
        "0");
    EXPECT_NE(std::string(find("__content.ArmyPower_0.Value")->getProp<UIPText>()->getText().data()), "0")
        << "the placed squad's power";
    EXPECT_EQ(std::string(find("__content.ArmyPower_1.Value")->getProp<UIPText>()->getText().data()),
              std::string(ui_tools::numberToString(
                              [] {
                                  unsigned power = 0;
                                  for (const auto& slot :
                                       battlefield()->getUnitSlots()->getSlots(Team::Right))
                                      if (slot.getBattleUnit())
                                          power += slot.getBattleUnit()->getPower();
                                  return power;
                              }(),
                              true)
                              .data()));
}

TEST_F(KRUPage, StartStaysOffUntilTheViewIsReadyAndTheButtonsOpenTheirPopups) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(find("__content.StartBtn")->isDisabled());
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    EXPECT_TRUE(battle::view::getBattlefieldView()->isLoaded());
    // Without the formations feature its popup lists nothing.
    logs().expectLog("mAPI");
    // The help and army popups, each closed before the next tap.
    ASSERT_NO_FATAL_FAILURE(loadHelpPopupData());
    ASSERT_TRUE(test_support::tapElement(find("__content.HelpBtn")));
    EXPECT_NE(dynamic_cast<battle::ui::BattleHelpPopup*>(page_manager::getPopup(0, true)), nullptr);
    page_manager::closePopups(true, true);
    ASSERT_TRUE(test_support::tapElement(find("__content.EnemyArmyBtn")));
    const auto* army = dynamic_cast<battle::ui::BattleArmyPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(army, nullptr);
    EXPECT_EQ(army->getTeam(), Team::Right);
    page_manager::closePopups(true, true);
    for (const char* button : {"__content.FormationBtn", "__content.OpponentAurasBtn"})
        ASSERT_TRUE(test_support::tapElement(find(button))) << button;
    ASSERT_EQ(page_manager::getPopupsCount(), 2u);
    EXPECT_STREQ(page_manager::getPopup(0, false)->getName().c_str(), "KRUBattleFormationsPopup");
    EXPECT_EQ(topPopupName(), "BattleAurasPopup");
    EXPECT_NE(inTopPopup("Skin.Paper.Scroller"), nullptr) << "the opponent's side";
    // Before the start the auras popup pauses nothing.
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
}

TEST_F(KRUPage, ShowHUDBringsTheRowsInAtTheirTimes) {
    ASSERT_NE(open(), nullptr);
    // The first frame after the show runs the effect from 0.
    const struct {
        const char* path;
        glm::vec2 offset;
        float start;
    } rows[] = {
        {"__content.CloseBtn", {0, 50}, 0.3f},
        {"__content.ArmyPower_0", {-50, 0}, 0.7f},
        {"__content.OpponentAurasBtn", {50, 0}, 0.8f},
    };
    std::vector<glm::vec2> rest;
    for (const auto& row : rows)
        rest.push_back(find(row.path)->getPos());
    runSeconds(2.0f);
    for (size_t i = 0; i < std::size(rows); ++i)
        rest[i] = find(rows[i].path)->getPos();
    // Played again from its start on a fresh page.
    open("KRUPageTestOther", Page::Params());
    loadBattle(true);
    ASSERT_NE(open(), nullptr);
    const float opened = 3.0f / 60.0f;
    for (size_t i = 0; i < std::size(rows); ++i) {
        UIElement* element = find(rows[i].path);
        EXPECT_EQ(element->getFadeAlpha(), 0.0f) << rows[i].path;
        EXPECT_EQ(element->getPos(), rest[i] - rows[i].offset) << rows[i].path;
    }
    runSeconds(0.6f - opened);
    const glm::vec2 vsSize = find("__content.VS")->getSize();
    runSeconds(1.0f);
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(find(rows[i].path)->getFadeAlpha(), 1.0f) << rows[i].path;
        EXPECT_EQ(find(rows[i].path)->getPos(), rest[i]) << rows[i].path;
    }
    EXPECT_EQ(find("__content.VS")->getSize(), vsSize) << "the VS popped in by 0.6 s";
    EXPECT_TRUE(find("__content.VS.Glow")->isVisible());
    runSeconds(1.1f);
    EXPECT_FALSE(find("__content.VS.Glow")->isVisible()) << "the glow is gone at 2.6 s";
}

TEST_F(KRUPage, AnAutomaticBattleHasNoStartCloseOrHelpAndStartsAfterReady) {
    ASSERT_NE(open("KRUBattlePage_AutoTest"), nullptr);
    for (const char* path : {"__content.StartBtn", "__content.CloseBtn", "__content.HelpBtn"})
        EXPECT_EQ(find(path), nullptr) << path;
    EXPECT_NE(find("__content.VS"), nullptr);
    const int ready = frames.pumpUntilReal([] { return battle::view::getBattlefieldView()->isLoaded(); });
    ASSERT_GE(ready, 0);
    // The next once-a-second refresh sees it ready and sets the 0.3 s start.
    ASSERT_GE(frames.pumpUntil([] { return gStartEvents == 1; }, 180), 0);
    runSeconds(1.6f);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
    EXPECT_EQ(gStartEvents, 1);
}

TEST_F(KRUPage, AnEmptyTeamOnlyAsksForUnits) {
    loadBattle(false);
    ASSERT_NE(open(), nullptr);
    // The empty side has nothing to draw: the view is ready at once.
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    EXPECT_STREQ(toast().text.data(), "Choose your units.");
    runSeconds(1.2f);
    EXPECT_EQ(gStartEvents, 0);
    EXPECT_NE(find("__content.StartBtn"), nullptr);
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
}

TEST_F(KRUPage, TheUnitTooltipLivesWithThePageAndATouchElsewhereOrTheStartHidesIt) {
    using battle::ui::BattleUnitTooltip;
    KRUBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(BattleUnitTooltip::getRoot(), nullptr);
    EXPECT_EQ(BattleUnitTooltip::getRoot()->getParent(), page->getRoot());
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    // "ShowHUD" holds the input until it ends.
    runSeconds(1.5f);
    const gameAPI::Unit unit =
        battle::api::BattleContext::get()->getSquad(Team::Left).equippedUnits().at(0).getUnit();
    const auto showTooltip = [&] {
        BattleUnitTooltip::show(Team::Left, unit, {512, 300});
        frame();
        ASSERT_TRUE(BattleUnitTooltip::getRoot()->isVisible());
    };
    ASSERT_NO_FATAL_FAILURE(showTooltip());
    // A touch on the empty field that only moves keeps it; one that begins
    // there closes it.
    test_support::touchAt({700, 150}, 1);
    EXPECT_TRUE(BattleUnitTooltip::getRoot()->isVisible());
    test_support::touchAt({700, 150}, 0);
    test_support::touchAt({700, 150}, 2);
    EXPECT_FALSE(BattleUnitTooltip::getRoot()->isVisible());

    // The start's HUD change takes the tooltip away with the arrangement.
    ASSERT_NO_FATAL_FAILURE(showTooltip());
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    runSeconds(1.6f);
    ASSERT_EQ(battlefield()->getState(), BattleState::Running);
    EXPECT_FALSE(BattleUnitTooltip::getRoot()->isVisible());
    open("KRUPageTestOther", Page::Params());
    EXPECT_EQ(BattleUnitTooltip::getRoot(), nullptr);
}

TEST_F(KRUPage, TheStartChangesTheHUDWithInputBlockedAndOnlyThenRunsTheBattle) {
    battle::ui::settings::writeBool("auto_orders", true);
    KRUBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    // "ShowHUD" has brought every row in.
    runSeconds(1.5f);
    // Each side's buttons go half the logical width less 243 outwards.
    const float shift = render::get()->getScreenSize().x / 2.0f - 243.0f;
    const glm::vec2 playerAuras = find("__content.PlayerAurasBtn")->getPos();
    const glm::vec2 opponentAuras = find("__content.OpponentAurasBtn")->getPos();
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    EXPECT_EQ(gStartEvents, 1);
    EXPECT_TRUE(page->isBattleStarted());
    EXPECT_FALSE(page->_isInputEnabled());
    runSeconds(0.45f);
    EXPECT_NEAR(find("__content.PlayerAurasBtn")->getPos().x, playerAuras.x - shift, 4.0f);
    EXPECT_NEAR(find("__content.OpponentAurasBtn")->getPos().x, opponentAuras.x + shift, 4.0f);
    runSeconds(0.1f);
    // The battle HUD is in, coming in for a second, the battle not begun.
    ASSERT_NE(find("__content.Health_0_Back"), nullptr);
    EXPECT_EQ(find("__content.StartBtn"), nullptr);
    runSeconds(0.85f);
    EXPECT_FALSE(page->_isInputEnabled());
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
    EXPECT_EQ(battlefield()->getBattleTime(), 0.0f);
    runSeconds(0.1f);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
    EXPECT_TRUE(page->_isInputEnabled());
    EXPECT_TRUE(battlefield()->getCommanderOrdersManager()->isAutoUse()) << "the saved auto-cast choice";
    EXPECT_EQ(gStartEvents, 1);
    runSeconds(1.2f);
    EXPECT_GT(battlefield()->getBattleTime(), 1.0f);
    EXPECT_STREQ(find("__content.Time.Panel.Value")->getProp<UIPText>()->getText().data(), "00:01");
    for (const char* path : {"__content.PauseBtn", "__content.2xBtn", "__content.Health_1_Back.Current",
                             "__content.PlayerName", "__content.OpponentName", "__content.CommandersUI"})
        EXPECT_NE(find(path), nullptr) << path;
}

TEST_F(KRUPage, TheBackButtonLeavesBeforeTheStartAndPausesAfterIt) {
    KRUBattlePage* page = open();
    // Without input nothing happens.
    tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    tutorial->setCompleted(false);
    tutorial->setGlobalStep(1);
    page->onBackButtonPressed();
    runSeconds(0.5f);
    EXPECT_EQ(page_manager::getCurrentPage(), page);
    tutorial->setCompleted(true);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    page->onBackButtonPressed();
    EXPECT_EQ(topPopupName(), "BattlePausePopup");
    EXPECT_NE(inTopPopup("Skin.Paper.RestartBtn")->getSaturation(), 0.0f) << "the restart is allowed";
    EXPECT_EQ(page_manager::getPopupListener(page_manager::getPopup(0, true)), page);
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
    // Closing it resumes the battle.
    page_manager::closePopups(true, false);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
}

TEST_F(KRUPage, TheBackButtonBeforeTheStartGoesBackThroughThePageContext) {
    KRUBattlePage* page = open();
    // Past the page's fade in, which takes no input.
    runSeconds(0.5f);
    page->onBackButtonPressed();
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited) << "nothing to surrender before the start";
    // The owner context needs no refresh: the campaign's page follows the fade.
    const auto onCampaignPage = [] {
        const Page* current = page_manager::getCurrentPage();
        return current && current->getName() == std::string("CampaignPage");
    };
    ASSERT_GE(frames.pumpUntil(onCampaignPage, 120), 0);
    EXPECT_EQ(battlefield(), nullptr);
    EXPECT_TRUE(feature.calls.empty()) << feature.calls.front();
}

TEST_F(KRUPage, QuittingFromThePauseSurrendersWithoutADebriefing) {
    KRUBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    page->onBackButtonPressed();
    ASSERT_TRUE(test_support::tapElement(inTopPopup("Skin.Paper.QuitBtn")));
    EXPECT_EQ(battlefield()->getState(), BattleState::Finished);
    EXPECT_EQ(battlefield()->getFinishInfo().reason, gameAPI::BattleFinishReason::Surrender);
    EXPECT_TRUE(battle_ui_test::openedPopups().empty()) << "no debriefing after leaving";
    EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the pause popup stays until the page goes";
    EXPECT_EQ(finishReports(), 1) << "the lost battle reported once";
    open("KRUPageTestOther", Page::Params());
    EXPECT_EQ(finishReports(), 1) << "and not again as the page closes";
}

TEST_F(KRUPage, ARefusedRestartExplainsTheVipLevelItNeeds) {
    const struct {
        uint32_t level;
        const char* toast;
    } cases[] = {{5, "VIP 5 needed"}, {0, nullptr}};
    for (const auto& c : cases) {
        feature.restartAllowed = false;
        feature.neededVipLevel = c.level;
        KRUBattlePage* page = open();
        ASSERT_NO_FATAL_FAILURE(startBattle());
        page->onBackButtonPressed();
        UIElement* restart = inTopPopup("Skin.Paper.RestartBtn");
        ASSERT_NE(restart, nullptr);
        EXPECT_EQ(restart->getSaturation(), 0.0f);
        ASSERT_TRUE(test_support::tapElement(restart)) << "grey, but it still takes the tap";
        frame();
        if (c.toast)
            EXPECT_STREQ(toast().text.data(), c.toast) << c.level;
        else
            EXPECT_EQ(InGameNotification::get()->getToast(), nullptr);
        EXPECT_EQ(page_manager::getCurrentPage(), page);
        EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the pause popup stays";
        open("KRUPageTestOther", Page::Params());
        loadBattle(true);
    }
}

TEST_F(KRUPage, AFinishClosesThePopupsSilentlyAndShowsTheDebriefing) {
    KRUBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    page->onBackButtonPressed();
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    page->onPopupClosed("BattlePausePopup", Page::Params());
    battlefield()->killUnits(Team::Right);
    runSeconds(0.2f);
    ASSERT_EQ(battlefield()->getState(), BattleState::Finished);
    ASSERT_EQ(page_manager::getPopupsCount(), 1u) << "only the debriefing is open";
    EXPECT_NE(dynamic_cast<battle::ui::BattleDebriefingVictoryPopup*>(page_manager::getPopup(0, true)),
              nullptr);
}

TEST_F(KRUPage, TheVictoryDebriefingGetsTheFeaturesVipRewardLevelAndQuests) {
    feature.debriefing.hasAccelerator = true;
    feature.debriefing.vipLevel = 4;
    feature.debriefing.questEventTypes = {3, 17};
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    battlefield()->killUnits(Team::Right);
    ASSERT_GE(frames.pumpUntil([] { return page_manager::getPopupsCount() == 1; }, 60), 0);
    auto* victory = dynamic_cast<battle::ui::BattleDebriefingVictoryPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(victory, nullptr);
    const gameAPI::AttackingFeature::DebriefingContext& shown = victory->getContext();
    EXPECT_TRUE(shown.hasAccelerator);
    EXPECT_EQ(shown.vipLevel, 4u);
    EXPECT_EQ(shown.questEventTypes, (std::vector<uint32_t>{3, 17}));
}

TEST_F(KRUPage, RewardsCollectedInAPopupOverThePageFlyToItsCloseButton) {
    KRUBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    UIElement* close = page->getRoot()->findChild("CloseBtn");
    ASSERT_NE(close, nullptr);
    const gameAPI::RewardItem gold(gameAPI::resource::Type::Gold, 10);
    EXPECT_EQ(page->getCollectEffectTarget(gold, ""), close);
    ASSERT_TRUE(PopupPage::show("KRUPageTestOverPopup", nullptr));
    runSeconds(0.1f);
    auto* popup = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getCollectEffectTarget(gold, ""), close);
}

TEST_F(KRUPage, OnlyThePauseAndAurasPopupsResume) {
    KRUBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    for (const char* name : {"BattlePausePopup", "BattleAurasPopup", "BattleHelpPopup"}) {
        battlefield()->setPaused(true);
        page->onPopupClosed(name, Page::Params());
        const bool resumes = std::string(name) != "BattleHelpPopup";
        EXPECT_EQ(battlefield()->getState(), resumes ? BattleState::Running : BattleState::Paused) << name;
    }
}

TEST_F(KRUPage, ALostBattleClosedWithoutItsDebriefingIsReportedOnce) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    battlefield()->killUnits(Team::Left);
    runSeconds(0.2f);
    ASSERT_EQ(battlefield()->getState(), BattleState::Finished);
    EXPECT_EQ(finishReports(), 0);
    open("KRUPageTestOther", Page::Params());
    EXPECT_EQ(finishReports(), 1);
}

TEST_F(KRUPage, ALostBattleLeftByASuggestionIsReportedBeforeTheOwnerIsAskedFor) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    battlefield()->killUnits(Team::Left);
    const auto suggestion = [] {
        auto* popup = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
        return popup && popup->getRoot() && popup->_isInputEnabled()
                   ? popup->getRoot()->getChildByPath("Skin.Suggestion_1.Button")
                   : nullptr;
    };
    ASSERT_GE(frames.pumpUntil([&] { return suggestion() != nullptr; }, 600), 0)
        << "the defeat's suggestions";
    EXPECT_EQ(finishReports(), 0);
    ASSERT_TRUE(test_support::tapElement(suggestion()));
    EXPECT_EQ(finishReports(), 1) << "while the battle's page still stands";
    ui_popup_queue::clear();
    open("KRUPageTestOther", Page::Params());
    EXPECT_EQ(finishReports(), 1) << "and not again as the page closes";
}

TEST_F(KRUPage, TheForcedAdResumesOnlyThePauseItMade) {
    KRUBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    video_ads::ui::lib::testing::setMegaForceAdShown(true);
    frame();
    EXPECT_EQ(video_ads::ui::lib::testing::megaForceAdPlaces(), std::vector<int>{1});
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
    (*video_ads::ui::lib::testing::lastMegaForceAdCallback())(true);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);

    // An ad that ends under the player's pause leaves the battle paused.
    frame();
    page->onBackButtonPressed();
    (*video_ads::ui::lib::testing::lastMegaForceAdCallback())(true);
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
    page->onPopupClosed("BattlePausePopup", Page::Params());
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);

    // A callback after the page went does nothing.
    frame();
    const video_ads::ui::lib::AdCallback callback = video_ads::ui::lib::testing::lastMegaForceAdCallback();
    open("KRUPageTestOther", Page::Params());
    (*callback)(true);
}

TEST_F(KRUPage, TheUnitsRefreshOncePerSecondAtAnyFrameRate) {
    for (const float fps : {60.0f, 7.0f}) {
        auto* page = dynamic_cast<CountingKRUPage*>(open("KRUBattlePage_CountingTest"));
        ASSERT_NE(page, nullptr);
        gRefreshes = 0;
        for (int i = 0; i < int(fps * 5.0f); ++i)
            page->update(1.0f / fps);
        // Each refresh follows a stretch of more than a second.
        EXPECT_GE(gRefreshes, 4) << fps;
        EXPECT_LE(gRefreshes, 5) << fps;
        open("KRUPageTestOther", Page::Params());
        loadBattle(true);
    }
}

// ---- The commanders strip

class KRUCommanders : public KRUPage {
protected:
    void SetUp() override {
        KRUPage::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadBattle(true, squadFile()));
        page = open();
        ASSERT_NO_FATAL_FAILURE(startBattle());
        ui = page->getCommandersUI();
        ASSERT_NE(ui, nullptr);
        ASSERT_FALSE(ui->getCommanderInfos().empty());
        uid = ui->getCommanderInfos()[0].uid;
    }
    // The squad's one commander.
    virtual const char* squadFile() const { return "attack/ussr_squad.textproto"; }
    battle::api::CommanderOrdersManager* orders() const { return battlefield()->getCommanderOrdersManager(); }
    const battle::ui::KRUBattleCommandersUI::CommanderInfo& card() const {
        return ui->getCommanderInfos()[0];
    }
    UIElement* cardElement() const { return card().card; }
    // Every order full, as the battlefield reports it, and the cards refreshed.
    void charge() {
        for (const auto& info : ui->getCommanderInfos()) {
            orders()->setEnergy(Team::Left, info.uid, 100.0f);
            ui->setCommanderProgress(info.uid, 0.0f);
        }
        ui->onEnergyChanged();
    }
    std::vector<uint32_t> queued() const {
        return {ui->getLeftOrdersForStart().begin(), ui->getLeftOrdersForStart().end()};
    }

    KRUBattlePage* page = nullptr;
    battle::ui::KRUBattleCommandersUI* ui = nullptr;
    uint32_t uid = 0;
};

TEST_F(KRUCommanders, ACardChargesLightsUpAndGivesItsOrderOnATap) {
    EXPECT_EQ(find("__content.CommandersUI")->getPos(), glm::vec2(0.0f, 40.0f));
    EXPECT_FALSE(card().isReady);
    EXPECT_TRUE(cardElement()->getChild("FilledAgent")->isHidden());
    ASSERT_TRUE(test_support::tapElement(cardElement()));
    EXPECT_FALSE(ui->isOrderRunning()) << "not ready: nothing";

    charge();
    EXPECT_TRUE(card().isReady);
    EXPECT_FALSE(cardElement()->getChild("FilledAgent")->isHidden());
    EXPECT_TRUE(cardElement()->getChild("FadeAgent")->isHidden());
    EXPECT_EQ(card().effects.size(), 2u) << "the shine and the bar pulse";
    ASSERT_TRUE(test_support::tapElement(cardElement()));
    EXPECT_TRUE(ui->isOrderRunning()) << "ready: the order at once, and its pause";
    EXPECT_LT(orders()->getEnergy(Team::Left, uid), 100.0f);
    ASSERT_GE(frames.pumpUntil([this] { return !ui->isOrderRunning(); }, 600), 0);
    EXPECT_FALSE(card().isReady) << "charging again after the pause";
    EXPECT_TRUE(card().effects.empty());
}

TEST_F(KRUCommanders, TapsDuringAnOrderPauseQueueOnceAndRunOneUpdateAfterIt) {
    charge();
    ASSERT_TRUE(test_support::tapElement(cardElement()));
    ASSERT_TRUE(ui->isOrderRunning());
    // Ready again within the pause: the taps queue, the uid once.
    charge();
    ASSERT_TRUE(test_support::tapElement(cardElement()));
    ASSERT_TRUE(test_support::tapElement(cardElement()));
    ASSERT_EQ(ui->getLeftOrdersForStart().size(), 1u);
    EXPECT_EQ(ui->getLeftOrdersForStart()[0], uid);
    ASSERT_GE(frames.pumpUntil([this] { return ui->getLeftOrdersForStart().empty(); }, 600), 0);
    EXPECT_TRUE(ui->isOrderRunning()) << "the queued order ran and paused the battle again";
}

TEST_F(KRUCommanders, AnEnemyCardsThreeSecondsDoNotRunDuringAnOrderPause) {
    const std::shared_ptr<gameAPI::Commander> kind =
        battlefield()->getCommanderSlots(Team::Left)[0].getCommander();
    ui->addEnemyCommander(unsigned(kind->getName()), unsigned(kind->getTier()), 1);
    runSeconds(1.0f);
    const auto& enemy = ui->getEnemyCommanderInfos()[0];
    const float left = enemy.timeLeft;
    ASSERT_LT(left, 2.5f);
    charge();
    ASSERT_TRUE(test_support::tapElement(cardElement()));
    ASSERT_TRUE(ui->isOrderRunning());
    const int pause = frames.pumpUntil([this] { return !ui->isOrderRunning(); }, 600);
    ASSERT_GT(pause, 0);
    // At most the frame that ended the pause counted.
    EXPECT_NEAR(enemy.timeLeft, left, 1.5f / 60.0f) << pause << " frames of pause";
    EXPECT_FALSE(enemy.isHiding);
    runSeconds(enemy.timeLeft - 0.1f);
    EXPECT_FALSE(enemy.isHiding);
    runSeconds(0.2f);
    EXPECT_TRUE(enemy.isHiding);
}

// A commander in each of the battle's four places.
class KRUFourCommanders : public KRUCommanders {
protected:
    const char* squadFile() const override { return "attack/commanders_squad.textproto"; }
};

TEST_F(KRUFourCommanders, TapsDuringAPauseQueueInTapOrderEachOnceAndRunOnePerUpdate) {
    const auto& cards = ui->getCommanderInfos();
    ASSERT_EQ(cards.size(), 4u);
    charge();
    ASSERT_TRUE(test_support::tapElement(cards[0].card));
    ASSERT_TRUE(ui->isOrderRunning());
    charge();
    for (const int i : {2, 0, 3, 2, 1})
        ASSERT_TRUE(test_support::tapElement(cards[size_t(i)].card)) << i;
    EXPECT_EQ(queued(), (std::vector<uint32_t>{cards[2].uid, cards[0].uid, cards[3].uid, cards[1].uid}));
    ASSERT_GE(frames.pumpUntil([this] { return !ui->isOrderRunning(); }, 600), 0);
    // The pause's end and the next update start the first queued order only.
    ASSERT_GE(frames.pumpUntil([this] { return ui->isOrderRunning(); }, 60), 0);
    EXPECT_EQ(queued(), (std::vector<uint32_t>{cards[0].uid, cards[3].uid, cards[1].uid}));
    EXPECT_FALSE(orders()->isReady(Team::Left, cards[2].uid)) << "given";
    EXPECT_TRUE(orders()->isReady(Team::Left, cards[0].uid)) << "still waiting";
}

TEST_F(KRUCommanders, AReadyCardMadeReadyAgainRestartsItsEffects) {
    charge();
    runSeconds(1.0f);
    ASSERT_EQ(card().effects.size(), 2u);
    EXPECT_GT(card().effects[0]->getElapsed(), 0.9f);
    ui->setCommanderProgress(uid, 0.5f);
    ui->onEnergyChanged();
    EXPECT_TRUE(card().effects.empty());
    ui->setCommanderProgress(uid, 0.0f);
    ui->onEnergyChanged();
    ASSERT_EQ(card().effects.size(), 2u);
    EXPECT_EQ(card().effects[0]->getElapsed(), 0.0f) << "from the beginning";
}

TEST_F(KRUCommanders, FiveEnemyOrdersStackFourAndFadeTheFifthAndEachGoesAfterThreeSeconds) {
    // The enemy's orders, given by a commander of the kind the player has.
    const std::shared_ptr<gameAPI::Commander> kind =
        battlefield()->getCommanderSlots(Team::Left)[0].getCommander();
    const auto enemyOrder = [&] {
        ui->addEnemyCommander(unsigned(kind->getName()), unsigned(kind->getTier()), 1);
    };
    for (int i = 0; i < 5; ++i)
        enemyOrder();
    runSeconds(0.5f);
    const auto& enemies = ui->getEnemyCommanderInfos();
    ASSERT_EQ(enemies.size(), 5u);
    EXPECT_TRUE(enemies[0].isHiding) << "the fifth-newest";
    EXPECT_FALSE(enemies[0].card->isVisible());
    for (int place = 0; place < 4; ++place) {
        const auto& entry = enemies[4 - place];
        EXPECT_FALSE(entry.isHiding) << place;
        EXPECT_EQ(entry.card->getPos(), battle::ui::KRUBattleCommandersUI::kEnemyPlaces[place].position)
            << place;
        EXPECT_FLOAT_EQ(entry.card->getFadeAlpha(),
                        battle::ui::KRUBattleCommandersUI::kEnemyPlaces[place].alpha)
            << place;
    }
    // Three seconds from the last order, and its fade.
    runSeconds(2.3f);
    EXPECT_FALSE(enemies[4].isHiding) << enemies[4].timeLeft;
    runSeconds(0.6f);
    for (const auto& entry : enemies)
        EXPECT_TRUE(entry.isRemoved) << entry.id;
    const auto cards = [this] {
        int count = 0;
        for (UIElement* child = find("__content")->getFirstChild(); child; child = child->getNext())
            count += child->getName() == std::string("CommanderCard");
        return count;
    };
    EXPECT_EQ(cards(), 5);
    enemyOrder();
    ASSERT_EQ(ui->getEnemyCommanderInfos().size(), 1u);
    frame();
    EXPECT_EQ(cards(), 1) << "the hidden ones leave the tree";
}

TEST_F(KRUCommanders, AReplayStripTakesNoTapsAndFollowsItsProgressEveryFrame) {
    const gameAPI::Squad& squad = battle::api::BattleContext::get()->getSquad(Team::Left);
    auto replay = std::make_unique<battle::ui::KRUBattleCommandersUI>(page);
    replay->createBattleHUD(&squad);
    ASSERT_TRUE(replay->isPassive());
    ASSERT_EQ(replay->getCommanderInfos().size(), 1u);
    charge();
    EXPECT_FALSE(test_support::tapElement(replay->getCommanderInfos()[0].card))
        << "a replay's card takes no tap";
    EXPECT_FALSE(ui->isOrderRunning());
    replay->setCommanderProgress(uid, 0.0f);
    replay->update(0.0f);
    EXPECT_TRUE(replay->getCommanderInfos()[0].isReady);
}

// ---- The one-tap army choice

// A squad of (unit id, kind, level) and (commander id, kind, level), all rare.
gameAPI::Squad squadOf(const std::vector<std::tuple<int, const char*, int>>& units,
                       const std::vector<std::tuple<int, const char*, int>>& commanders) {
    std::string text;
    for (const auto& [id, kind, level] : units)
        text += "equipped_units { equipped_unit { unit { unit_id: " + std::to_string(id) +
                " unit_info { unit_type: " + kind + " unit_tier: RARE_UNIT level: " + std::to_string(level) +
                " } } } unit_state { unit_id: " + std::to_string(id) + " unit_health: 100 } }\n";
    for (const auto& [id, kind, level] : commanders)
        text += "commanders { commander_id: " + std::to_string(id) + " info { type: " + kind +
                " tier: RARE_COMMANDER level: " + std::to_string(level) + " } }\n";
    proto_vantor::AttackUnitsInfo message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message));
    gameAPI::Squad squad;
    EXPECT_TRUE(squad.load(message));
    return squad;
}

std::vector<uint32_t> placedUnits() {
    std::vector<uint32_t> uids;
    for (const battle::api::BattleUnitSlot& slot :
         Battlefield::findDefaultInstance()->getUnitSlots()->getSlots(Team::Left))
        if (const battle::api::BattleUnit* unit = slot.getBattleUnit())
            uids.push_back(unit->getUnit().getUID());
    return uids;
}

std::vector<uint32_t> placedCommanders() {
    std::vector<uint32_t> uids;
    for (const Battlefield::CommanderSlot& slot :
         Battlefield::findDefaultInstance()->getCommanderSlots(Team::Left))
        uids.push_back(slot.getCommander() ? slot.getCommander()->getUID() : 0);
    return uids;
}

TEST_F(KRUPage, AutoSelectKeepsTheStrongestOfEachKindByTypeAndFillsOnlyFreeCommanderSlots) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    // The powers' coefficients follow the unit and commander stats.
    gameAPI::power_calc::loadCoefs();
    // Two T-34s (the stronger stays), an artillery piece, infantry and a
    // second tank kind; two Zhukovs (the stronger stays) and Rokossovsky.
    const gameAPI::Squad squad = squadOf(
        {{61, "SU_76", 9}, {62, "T_34", 3}, {63, "T_34", 12}, {64, "USSR_INFANTRY", 4}, {65, "KV_1", 6}},
        {{71, "G_ZHUKOV", 2}, {72, "G_ZHUKOV", 20}, {73, "K_ROKOSSOVSKY", 5}});
    // The slot the player filled keeps its commander.
    const std::vector<uint32_t> before = placedCommanders();
    ASSERT_NE(before[0], 0u);
    battle::ui::autoSelectFormation(*battlefield(), squad);
    const std::vector<uint32_t> units = placedUnits();
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[0], 64u) << "infantry first";
    EXPECT_EQ(units[3], 61u) << "artillery last";
    EXPECT_NE(std::find(units.begin(), units.end(), 63u), units.end());
    EXPECT_EQ(std::find(units.begin(), units.end(), 62u), units.end()) << "the weaker twin";
    EXPECT_EQ(placedCommanders(), (std::vector<uint32_t>{before[0], 72, 73, 0}));
    // Once more with every slot taken: nothing moves.
    battle::ui::autoSelectFormation(*battlefield(), squad);
    EXPECT_EQ(placedCommanders(), (std::vector<uint32_t>{before[0], 72, 73, 0}));

    // An empty squad empties the unit slots and leaves the commanders.
    battle::ui::autoSelectFormation(*battlefield(), gameAPI::Squad());
    EXPECT_TRUE(placedUnits().empty());
    EXPECT_EQ(placedCommanders(), (std::vector<uint32_t>{before[0], 72, 73, 0}));
}

TEST_F(KRUPage, TheAutoSelectButtonChoosesFromTheBattlesOwnSquad) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    runSeconds(1.5f);
    battlefield()->clearUnitSlots(Team::Left);
    ASSERT_TRUE(placedUnits().empty());
    ASSERT_TRUE(test_support::tapElement(find("__content.AutoSelectBtn")));
    EXPECT_EQ(placedUnits().size(), 3u) << "the squad's three kinds";
}

// ---- Saved formations

using battle::ui::KRUBattleFormationsPopup;

// The typical owner's T-34 (11) and two commanders (1, 2; drawn as Zhukovs,
// whose pictures the tests have) fight; formation
// 3 is the placement the battle opens with, 4 the T-34 alone.
class KRUFormations : public KRUPage {
protected:
    void SetUp() override {
        battle::api::FormationsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(KRUPage::SetUp());
        ASSERT_NO_FATAL_FAILURE(loadSquad(
            "equipped_units { equipped_unit { unit { unit_id: 11 unit_info { unit_type: T_34 unit_tier: "
            "EPIC_UNIT "
            "level: 24 } } } unit_state { unit_id: 11 unit_health: 100 } } "
            "formation { formation { key: 1 value: 11 } commanders { key: 1 value: 2 } } "
            "commanders { commander_id: 1 info { type: G_ZHUKOV tier: RARE_COMMANDER level: 7 } } "
            "commanders { commander_id: 2 info { type: G_ZHUKOV tier: COMMON_COMMANDER level: 3 } }"));
        ASSERT_NE(open(), nullptr);
        ASSERT_NO_FATAL_FAILURE(waitUntilReady());
        runSeconds(1.5f);
        // The actions wait for the test to take them.
        gameAPI::protocol::setApplyActionsDelay(600000);
        game_test::takePendingBatch();
    }
    void TearDown() override {
        KRUPage::TearDown();
        battle::api::FormationsLogic::registerFeature(false);
    }
    proto_vantor::OwnerEnterResponse ownerState() const override {
        auto owner = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_typical.textproto");
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "base_uid: 5 "
            "formations { formation_id: 4 formation { formation { key: 1 value: 11 } } } "
            "formations { formation_id: 3 formation { formation { key: 1 value: 11 } commanders { key: 1 "
            "value: 2 } } }",
            owner.mutable_formations()));
        return owner;
    }
    void loadSquad(const std::string& text) {
        battle::api::BattleContext::get()->reset();
        battle::api::AttackContext attack;
        proto_vantor::AttackUnitsInfo squad;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &squad));
        ASSERT_TRUE(attack.ownerSquad.load(squad));
        ASSERT_TRUE(attack.enemySquad.load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/enemy_squad.textproto")));
        attack.country = gameAPI::Country(kCountry);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, attack));
    }
    KRUBattleFormationsPopup* openFormations() {
        if (!test_support::tapElement(find("__content.FormationBtn")))
            return nullptr;
        auto* popup = dynamic_cast<KRUBattleFormationsPopup*>(page_manager::getPopup(0, true));
        runSeconds(0.6f);
        return popup;
    }
    static const battle::api::BattleUnit* slotUnit() {
        return Battlefield::findDefaultInstance()->getUnitSlots()->getSlots(Team::Left)[0].getBattleUnit();
    }
    static uint32_t firstCommander() {
        const auto& commander =
            Battlefield::findDefaultInstance()->getCommanderSlots(Team::Left)[0].getCommander();
        return commander ? commander->getUID() : 0;
    }
    // The formation actions of the pending batch.
    static std::vector<std::string> sentActions() {
        std::vector<std::string> sent;
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            const proto_vantor::FormationActions& formation = action.formation_actions();
            if (formation.has_delete_formation())
                sent.push_back("delete " + std::to_string(formation.delete_formation().formation_id()));
            if (formation.has_save_formation())
                sent.push_back("save " + formation.save_formation().formation().ShortDebugString());
        }
        return sent;
    }
    static std::string title(KRUBattleFormationsPopup* popup, int32_t id) {
        UIElement* panel = popup->findPanel(id);
        return panel ? panel->getChild("Title")->getProp<UIPText>()->getText() : "";
    }
};

TEST_F(KRUFormations, OpeningOnASavedPlacementMarksItAndTappingItAgainOnlyReplaysTheMarker) {
    const battle::api::BattleUnit* placed = slotUnit();
    ASSERT_NE(placed, nullptr);
    KRUBattleFormationsPopup* popup = openFormations();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSelectedFormationId(), 3);
    EXPECT_EQ(slotUnit(), placed) << "nothing placed again";
    UIElement* marker = popup->findPanel(3)->getChild("Marker");
    EXPECT_FLOAT_EQ(marker->getAlpha(), 1.0f);
    popup->_selectItem(3);
    frame();
    EXPECT_LT(marker->getAlpha(), 1.0f) << "the marker comes in again";
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(marker->getAlpha(), 1.0f);
    EXPECT_EQ(slotUnit(), placed);
    EXPECT_EQ(firstCommander(), 2u);

    // Another formation is applied to the field.
    popup->_selectItem(4);
    runSeconds(0.5f);
    EXPECT_EQ(popup->getSelectedFormationId(), 4);
    EXPECT_FLOAT_EQ(marker->getAlpha(), 0.0f);
    ASSERT_NE(slotUnit(), nullptr);
    EXPECT_EQ(slotUnit()->getUnit().getUID(), 11u);
    EXPECT_EQ(firstCommander(), 0u);
    EXPECT_TRUE(sentActions().empty());
}

TEST_F(KRUFormations, DeletingTheMarkedFormationLeavesNoneMarkedAndRenumbersTheRows) {
    KRUBattleFormationsPopup* popup = openFormations();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(title(popup, 4), "Formation 1") << "keys stand for themselves here";
    const battle::api::BattleUnit* placed = slotUnit();
    popup->_deleteItem(3);
    EXPECT_EQ(popup->getSelectedFormationId(), -1);
    EXPECT_FALSE(popup->_isInputEnabled()) << "while the rows move";
    runSeconds(0.8f);
    EXPECT_TRUE(popup->_isInputEnabled());
    ASSERT_EQ(popup->getFormations().size(), 1u);
    EXPECT_EQ(popup->getFormations()[0].getId(), 4);
    EXPECT_EQ(slotUnit(), placed) << "the field is left as it is";
    EXPECT_EQ(sentActions(), std::vector<std::string>{"delete 3"});
}

TEST_F(KRUFormations, SavingThePlacementTheFormationsWereOpenedOnPutsItFirstAndMarksIt) {
    KRUBattleFormationsPopup* popup = openFormations();
    popup->_deleteItem(3);
    runSeconds(0.8f);
    sentActions();
    popup->_saveCurrentFormation();
    runSeconds(1.5f);
    ASSERT_EQ(popup->getFormations().size(), 2u);
    EXPECT_EQ(popup->getFormations()[0].getId(), 5) << "the next id, first";
    EXPECT_EQ(popup->getSelectedFormationId(), 5);
    EXPECT_TRUE(popup->_isInputEnabled());
    // Positions to the player's own uids.
    EXPECT_EQ(sentActions(),
              std::vector<std::string>{"save formation { key: 1 value: 11 } commanders { key: 1 value: 2 }"});
}

TEST_F(KRUFormations, ARefusedSaveTellsWhy) {
    KRUBattleFormationsPopup* popup = openFormations();
    popup->_saveCurrentFormation();
    EXPECT_STREQ(toast().text.data(), "This formation is already saved.");
    EXPECT_EQ(popup->getRoot()->getChildByPath("Skin.Button")->getSaturation(), 0.0f);
    page_manager::closePopups(true, false);
    // With nothing placed.
    Battlefield::findDefaultInstance()->clearUnitSlots(Team::Left);
    runSeconds(2.5f);
    popup = openFormations();
    popup->_saveCurrentFormation();
    frame();
    EXPECT_STREQ(toast().text.data(), "The formation has no units.");
    EXPECT_TRUE(sentActions().empty());
}

TEST_F(KRUFormations, AHeldPressShrinksItsRowOnlyAfterAFewFrames) {
    KRUBattleFormationsPopup* popup = openFormations();
    UIElement* panel = popup->findPanel(4);
    ASSERT_NE(panel, nullptr);
    // Pressed at its centre, let go far outside it: no click.
    const glm::vec2 centre = panel->getAbsCenter();
    const auto touch = [panel](const glm::vec2& at, uint32_t kind) {
        InputEvent event = test_support::oneFinger(at, kind);
        panel->dispatchTouch(event);
    };
    const auto release = [&] {
        touch(centre + glm::vec2(0.0f, 2000.0f), 1);
        touch(centre + glm::vec2(0.0f, 2000.0f), 2);
    };
    touch(centre, 0);
    runSeconds(0.1f);
    EXPECT_EQ(panel->getSize(), KRUBattleFormationsPopup::kPanelSize);
    release();
    touch(centre, 0);
    runSeconds(0.2f);
    EXPECT_EQ(panel->getSize(), KRUBattleFormationsPopup::kPanelSize * KRUBattleFormationsPopup::kPressScale);
    release();
    EXPECT_EQ(panel->getSize(), KRUBattleFormationsPopup::kPanelSize);
    EXPECT_EQ(popup->getSelectedFormationId(), 3) << "no click";
}

// Twenty saved: the most there may be.
class KRUFullFormations : public KRUFormations {
protected:
    proto_vantor::OwnerEnterResponse ownerState() const override {
        proto_vantor::OwnerEnterResponse owner = KRUFormations::ownerState();
        for (int id = 10; id < 28; ++id) {
            proto_vantor::SavedFormation* saved = owner.mutable_formations()->add_formations();
            saved->set_formation_id(id);
            (*saved->mutable_formation()->mutable_formation())[uint32_t(id - 8)] = 11;
        }
        return owner;
    }
};

TEST_F(KRUFullFormations, WithTwentySavedTheOverflowIsToldBeforeAnythingElse) {
    KRUBattleFormationsPopup* popup = openFormations();
    ASSERT_EQ(popup->getFormations().size(), battle::api::FormationsLogic::kMaxFormations);
    popup->_saveCurrentFormation();
    EXPECT_STREQ(toast().text.data(), "No room for another formation.");
    EXPECT_TRUE(sentActions().empty());
}

} // namespace
} // namespace kru_battle_page_test
