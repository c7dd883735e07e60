// The base defence battle page over the shared attack squads: its life from
// show to close, back, pause and finish, the before-battle tree, reward
// panel, army power and Start button, the HUD effects, the start behind the
// loading veil, the battle HUD (waves, spawning, the headquarters flash),
// the idle hints and the help popup.
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/3d/model_resources.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnitHQ.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/ZULUnitGenerator.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattleHelpPopup.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"
#include "sources/Features/Battle/UI/ZUL/ZULSquadDrag.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/ZUL/ZULBackground.h"
#include "sources/Features/Battle/View/ZUL/ZULBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "tests/sources/Features/Battle/UI/ZUL/zul_page_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/battle/vyx_battle.h"
#include "tests/support/engine/touches.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zul_battle_page_test {
namespace {

using namespace zul_page_test;
using test_support::logs;
namespace lib = tutorial_logic::ui::lib;

TEST_F(ZULPage, ShowingMakesTheGridBattleAndClosingUndoesEachStep) {
    ZULBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMode(), Mode::Attack);
    ASSERT_NE(zul(), nullptr) << "the default battlefield is a grid one";
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
    EXPECT_NE(dynamic_cast<battle::view::ZULBattlefieldView*>(battle::view::getBattlefieldView()), nullptr);
    EXPECT_EQ(vary::getCapacity(ZULBattlePage::kBattleQueue), 4096u);
    battle_test::QueueProbe logic(ZULBattlePage::kBattleQueue);
    runSeconds(0.2f);
    EXPECT_EQ(logic.updates, 0) << "the battle queue waits for the start";
    vary::remove(&logic);
    EXPECT_FALSE(dimmingAllowed());
    EXPECT_TRUE(InGameNotification::get()->isPaused(InGameNotification::Quest));
    EXPECT_FALSE(InGameNotification::get()->isPaused(InGameNotification::Text));

    // The page's packs, then the view's for the battle's units.
    const std::vector<String> packs = ZULBattlePage::getRequiredPacks();
    ASSERT_GT(packs.size(), 4u);
    EXPECT_EQ(std::vector<String>(packs.begin(), packs.begin() + 4),
              (std::vector<String>{"common_0", "common", "battle", "base_defense"}));
    for (const String& pack :
         battle::view::ZULBattlefieldView::getUnitPacks(battle::api::BattleContext::get()))
        EXPECT_NE(std::find(packs.begin() + 4, packs.end(), pack), packs.end()) << pack.data();

    open("ZULPageTestOther", Page::Params());
    EXPECT_FALSE(vary::hasQueue(ZULBattlePage::kBattleQueue));
    EXPECT_EQ(battlefield(), nullptr);
    EXPECT_EQ(battle::view::getBattlefieldView(), nullptr);
    EXPECT_TRUE(dimmingAllowed());
    EXPECT_FALSE(InGameNotification::get()->isPaused(InGameNotification::Quest));
}

TEST_F(ZULPage, TheBackButtonPausesTheBattleAndOnlyThePauseAndAurasPopupsResumeIt) {
    ZULBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    page->onBackButtonPressed();
    EXPECT_EQ(topPopupName(), "BattlePausePopup");
    EXPECT_EQ(page_manager::getPopupListener(page_manager::getPopup(0, true)), page);
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
    page_manager::closePopups(true, false);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
    for (const char* name : {"BattlePausePopup", "BattleAurasPopup", "ZULBattleHelpPopup"}) {
        battlefield()->setPaused(true);
        page->onPopupClosed(name, Page::Params());
        const bool resumes = std::string(name) != "ZULBattleHelpPopup";
        EXPECT_EQ(battlefield()->getState(), resumes ? BattleState::Running : BattleState::Paused) << name;
    }
}

TEST_F(ZULPage, QuittingSurrendersSilentlyAndALostBattleClosesThePopupsAndShowsTheDebriefing) {
    ZULBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    page->onBackButtonPressed();
    ASSERT_TRUE(test_support::tapElement(inTopPopup("Skin.Paper.QuitBtn")));
    EXPECT_EQ(battlefield()->getFinishInfo().reason, gameAPI::BattleFinishReason::Surrender);
    EXPECT_TRUE(battle_ui_test::openedPopups().empty()) << "no debriefing after leaving";
    EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the pause popup stays until the page goes";

    open("ZULPageTestOther", Page::Params());
    reloadBattle();
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    ASSERT_TRUE(PopupPage::show(battle::ui::ZULBattleHelpPopup::kPageName, nullptr));
    battlefield()->killUnits(Team::Left);
    ASSERT_GE(frames.pumpUntil([] { return topPopupName() == "BattleDebriefingDefeatPopup"; }, 600), 0)
        << "the defeat reaches the page a little after the headquarters fall";
    EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the help popup closed";
}

TEST_F(ZULPage, TheFinishFreezesEverySquadsFiguresAndSounds) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    battlefield()->killUnits(Team::Left);
    ASSERT_GE(frames.pumpUntil([] { return topPopupName() == "BattleDebriefingDefeatPopup"; }, 600), 0)
        << "the page hears of the finish";
    int frozen = 0;
    for (const auto& squad : battle::view::getBattlefieldView()->getSquadViews()) {
        const battle::view::BattleUnitView* figures = squad->getRootView();
        if (!figures)
            continue;
        EXPECT_TRUE(figures->isPaused()) << squad->getDebugName().data();
        EXPECT_TRUE(figures->areSoundsPaused()) << squad->getDebugName().data();
        ++frozen;
    }
    EXPECT_GT(frozen, 0);
}

TEST_F(ZULPage, TheBeforeBattleHUDIsLaidOutAsDrawn) {
    ASSERT_NE(open(), nullptr);
    runSeconds(2.0f);
    const struct {
        const char* path;
        glm::vec2 pos;
        unsigned align;
    } rows[] = {
        {"__content.StartBtn", {10, 168}, 8},         {"__content.CloseBtn", {34, 32}, 2},
        {"__content.HelpBtn", {93, 32}, 2},           {"__content.VS", {0, 32}, 1},
        {"__content.UnitTypes", {200, 285}, 8},       {"__content.ArmyPower_0", {-118, 32}, 1},
        {"__content.ArmyPower_1", {118, 32}, 1},      {"__content.RewardPanel", {10, 20}, 0},
        {"__content.ArmyPower_0.Image", {-3, -2}, 5}, {"__content.ArmyPower_1.Image", {-3, -2}, 3},
    };
    for (const auto& row : rows) {
        UIElement* element = find(row.path);
        ASSERT_NE(element, nullptr) << row.path;
        EXPECT_EQ(element->getPos(), row.pos) << row.path;
        EXPECT_EQ(element->getAlignH() + 3 * element->getAlignV(), row.align) << row.path;
    }
    EXPECT_EQ(find("__content.UnitTypes.Background")->getSize(), find("__content.UnitTypes")->getSize());
    const Rect<float> types = find("__content.UnitTypes")->getScreenRect();
    const Rect<float> start = find("__content.StartBtn")->getScreenRect();
    EXPECT_LT(types.y + types.h, start.y) << "the unit types stand clear above the Start button";
    EXPECT_NE(find("__content.Units.Scroller"), nullptr) << "the units panel's part";
    ASSERT_TRUE(test_support::tapElement(find("__content.UnitTypes")));
    EXPECT_EQ(topPopupName(), "ZULBattleHelpPopup");
}

TEST_F(ZULPage, TheRewardPanelIsTheCampaignsAndUnfoldsToItsCardsAndBack) {
    UIElement* screen = UIElement::getScreen();
    const glm::vec2 screenSize = screen->getSize();
    screen->setSize({1024.0f, 768.0f});
    ASSERT_NE(open(), nullptr);
    UIElement* panel = find("__content.RewardPanel");
    ASSERT_NE(panel, nullptr);
    UIElement* arrow = find("__content.RewardPanel.Empty");
    const UIElement* cards = nullptr;
    for (UIElement* child = panel->getFirstChild(); child; child = child->getNext())
        if (child->getName() != String("Text") && child->getName() != String("Empty"))
            cards = child;
    ASSERT_NE(cards, nullptr);
    const float cardsHeight = cards->getSize().y;
    EXPECT_EQ(panel->getSize().y, 30.0f);
    EXPECT_FALSE(cards->isVisible());
    // On the tablet's 1024 points the panel, from x = 10, stops short of the
    // player's army power (114 wide, centred 118 left of the middle), which
    // its arrow would cover.
    const float width = panel->getSize().x;
    EXPECT_LT(10.0f + width, 1024.0f / 2.0f - 118.0f - 57.0f);
    EXPECT_GT(width, 300.0f);
    for (const bool unfolded : {true, false}) {
        ASSERT_TRUE(test_support::tapElement(arrow));
        EXPECT_EQ(panel->getTag(), unfolded ? 1 : 0);
        EXPECT_EQ(panel->getSize(), glm::vec2(width, unfolded ? std::floor(cardsHeight) + 38.0f : 30.0f));
        EXPECT_EQ(cards->isVisible(), unfolded);
        EXPECT_EQ(std::string(arrow->getProp<UIPButton>()->getSprite()->getMaterial()->getName().data()),
                  std::string(unfolded ? "btn_arrow_close" : "btn_arrow_open"));
        EXPECT_EQ(arrow->getSize(), glm::vec2(22.0f, 23.0f));
    }

    battle_ui_test::TypedFeature arena(gameAPI::Feature::Type::RatingArena);
    open("ZULPageTestOther", Page::Params());
    loadZULBattle({{Name::UssrInfantry, kTier, 1, 9001}}, {{1, 9001}}, &arena);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(find("__content.RewardPanel"), nullptr) << "outside the campaign";
    runSeconds(1.5f);
    screen->setSize(screenSize);
}

TEST_F(ZULPage, TheEnemyPowerIsShownTimesItsCoefficientTruncatedThePlayersAsItIs) {
    setFloat("enemy_power_coef", 0.55f);
    ASSERT_NE(open(), nullptr);
    battle::api::BattleUnitSlotsBase* slots = battlefield()->getUnitSlots();
    const unsigned player = slots->getPower(Team::Left);
    const unsigned enemy = slots->getPower(Team::Right);
    ASSERT_GT(enemy, 0u);
    EXPECT_EQ(textOf(find("__content.ArmyPower_0.Value")), std::to_string(player));
    EXPECT_EQ(textOf(find("__content.ArmyPower_1.Value")), std::to_string(unsigned(float(enemy) * 0.55f)));
    // A coefficient past the range stops at the largest value.
    setFloat("enemy_power_coef", 1e30f);
    runSeconds(1.1f);
    EXPECT_EQ(textOf(find("__content.ArmyPower_1.Value")), std::to_string(UINT32_MAX));
}

TEST_F(ZULPage, StartStaysGreyAndAsksForUnitsUntilEnoughArePlaced) {
    // Past the countries whose battles fill the grid by themselves: two
    // kinds, one placed.
    game_test::FakeCampaign::get()->setProgress(uint32_t(gameAPI::countryFromString("tunisia")) + 1, 0);
    loadZULBattle({{Name::UssrInfantry, kTier, 1, 9001}, {Name::Stg44Soldiers, kTier, 1, 9002}}, {{1, 9001}});
    ASSERT_NE(open(), nullptr);
    runSeconds(1.1f);
    UIElement* start = find("__content.StartBtn");
    EXPECT_EQ(start->getSaturation(), 0.0f);
    ASSERT_TRUE(test_support::tapElement(start));
    EXPECT_STREQ(toast().text.data(), "Choose units 1/2");
    runSeconds(1.0f);
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
    EXPECT_NE(find("__content.StartBtn"), nullptr);
}

TEST_F(ZULPage, ShowHUDBringsTheRowsInAtTheirTimes) {
    ASSERT_NE(open(), nullptr);
    const struct {
        const char* path;
        glm::vec2 offset;
        float start;
    } rows[] = {
        {"__content.CloseBtn", {0, 50}, 0.3f},
        {"__content.UnitsTitle", {0, 50}, 0.4f},
        {"__content.ArmyPower_0", {-50, 0}, 0.7f},
        {"__content.UnitTypes", {0, 0}, 0.7f},
    };
    runSeconds(2.0f);
    std::vector<glm::vec2> rest;
    for (const auto& row : rows)
        rest.push_back(find(row.path)->getPos());
    open("ZULPageTestOther", Page::Params());
    ASSERT_NE(open(), nullptr);
    // Three frames in; each row waits for its start, then takes half a second.
    const float opened = 3.0f / 60.0f;
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_NEAR(find(rows[i].path)->getFadeAlpha(), 0.0f, 1e-3f) << rows[i].path;
        EXPECT_EQ(find(rows[i].path)->getPos(), rest[i] - rows[i].offset) << rows[i].path;
    }
    runSeconds(0.38f - opened);
    EXPECT_GT(find("__content.CloseBtn")->getFadeAlpha(), 0.0f);
    EXPECT_NEAR(find("__content.UnitsTitle")->getFadeAlpha(), 0.0f, 1e-3f) << "starts at 0.4 s";
    const glm::vec2 vsRest = find("__content.VS")->getSize();
    runSeconds(0.3f);
    EXPECT_NEAR(find("__content.ArmyPower_0")->getFadeAlpha(), 0.0f, 1e-3f) << "starts at 0.7 s";
    EXPECT_GT(find("__content.UnitsTitle")->getFadeAlpha(), 0.0f);
    runSeconds(0.3f);
    EXPECT_EQ(find("__content.CloseBtn")->getFadeAlpha(), 1.0f) << "done at 0.8 s";
    EXPECT_LT(find("__content.ArmyPower_0")->getFadeAlpha(), 1.0f) << "runs to 1.2 s";
    runSeconds(0.3f);
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(find(rows[i].path)->getFadeAlpha(), 1.0f) << rows[i].path;
        EXPECT_EQ(find(rows[i].path)->getPos(), rest[i]) << rows[i].path;
    }
    EXPECT_NE(find("__content.VS")->getSize(), vsRest) << "scaled from 1.4 at 0.3 s";
    EXPECT_TRUE(find("__content.VS.Glow")->isVisible());
    runSeconds(1.5f);
    EXPECT_FALSE(find("__content.VS.Glow")->isVisible()) << "the glow is gone at 2.6 s";
}

TEST_F(ZULPage, TheStartChangesTheHUDWithInputBlockedThenRunsTheBattle) {
    ZULBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(waitUntilLoaded());
    runSeconds(1.5f);
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    EXPECT_TRUE(page->isBattleStarted());
    EXPECT_FALSE(page->_isInputEnabled()) << "while the before-battle HUD goes";
    runSeconds(0.45f);
    EXPECT_LT(find("__content.CloseBtn")->getFadeAlpha(), 0.5f);
    EXPECT_EQ(find("__content.SpawnButton"), nullptr);
    runSeconds(0.1f);
    // The battle HUD comes in from 0.5 s of its own time; the battle waits.
    ASSERT_NE(find("__content.SpawnButton"), nullptr);
    EXPECT_EQ(find("__content.CloseBtn"), nullptr);
    EXPECT_EQ(find("__content.SpawnButton")->getFadeAlpha(), 0.0f);
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
    EXPECT_FALSE(page->_isInputEnabled());
    runSeconds(1.0f);
    EXPECT_EQ(find("__content.SpawnButton")->getFadeAlpha(), 1.0f);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
    EXPECT_TRUE(page->_isInputEnabled());
    EXPECT_NE(page->getDragHandler(), nullptr);
}

TEST_F(ZULPage, StartingWhileTheUnitsLoadWaitsBehindTheVeilAndTheBackButtonStillLeaves) {
    ZULBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(waitUntilLoaded());
    runSeconds(1.5f);
    const std::map<std::string, int> held = dropUnitPacks();
    ASSERT_FALSE(battle::view::getBattlefieldView()->isLoaded());
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    UIElement* veil = page->getLoadingVeil();
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(textOf(veil->findChild("Text")), "Loading replay...");
    EXPECT_FALSE(page->isBattleStarted());
    EXPECT_FALSE(page->_isInputEnabled()) << "while the HUD goes";
    UIElement* spinner = veil->findChild("unit_load");
    ASSERT_NE(spinner, nullptr);
    runSeconds(0.6f);
    EXPECT_EQ(veil->getFadeAlpha(), 1.0f) << "faded in over 0.2 s";
    // 30° every 0.08 s.
    const float turned = spinner->getProp<UIPImage>()->getRotation();
    EXPECT_NEAR(turned, 30.0f * std::floor(0.65f / 0.08f), 30.0f);
    EXPECT_TRUE(page->_isInputEnabled()) << "the back button may leave a battle whose packs never come";
    runSeconds(2.0f);
    EXPECT_FALSE(page->isBattleStarted());

    giveBackPacks(held);
    ASSERT_GE(frames.pumpUntil([page] { return page->isBattleStarted(); }, 300), 0)
        << "the next refresh starts the battle";
    EXPECT_NE(find("__content.SpawnButton"), nullptr) << "straight to the battle HUD";
    runSeconds(0.25f);
    EXPECT_EQ(veil->getFadeAlpha(), 0.0f) << "faded out over 0.2 s";
    EXPECT_FALSE(veil->isShown()) << "the faded veil's touch wall leaves the grid its touches";
    runSeconds(1.0f);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);

    open("ZULPageTestOther", Page::Params());
    reloadBattle();
    page = open();
    ASSERT_NO_FATAL_FAILURE(waitUntilLoaded());
    runSeconds(1.5f);
    const std::map<std::string, int> again = dropUnitPacks();
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    runSeconds(0.6f);
    // The page gives back its packs as it goes.
    giveBackPacks(again);
    page->onBackButtonPressed();
    const auto onCampaignPage = [] {
        const Page* current = page_manager::getCurrentPage();
        return current && current->getName() == std::string("CampaignPage");
    };
    EXPECT_GE(frames.pumpUntil(onCampaignPage, 120), 0);
}

// ---- The battle HUD

TEST_F(ZULPage, TheBattleHUDShowsTheWavesThePointsAndOnlyThePlayersHeadquarters) {
    ZULBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    UIElement* waves = find("__content.WaveCounter.Text");
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->getTag(), 1);
    EXPECT_EQ(find("__content.WaveCounter.Text.Panel")->getSize(), waves->getSize() + glm::vec2(20.0f, 1.0f));
    EXPECT_EQ(find("__content.PanelTimer")->getSize(), waves->getSize() + glm::vec2(20.0f, 1.0f));
    // The tag keeps the text from being rebuilt while the wave stays.
    waves->getProp<UIPText>()->setText("stale");
    runSeconds(0.2f);
    EXPECT_EQ(textOf(waves), "stale");
    waves->setTag(0);
    runSeconds(0.05f);
    EXPECT_NE(textOf(waves), "stale");
    EXPECT_EQ(textOf(find("__content.SpawnButton.ResourcesPanel.Align.Text")),
              std::to_string(generator().getResources()));
    EXPECT_EQ(textOf(find("__content.SpawnButton.Align.Text")), std::to_string(generator().getSummonCost()));
    EXPECT_NE(find("__content.Health_0_Back"), nullptr);
    EXPECT_EQ(find("__content.Health_1_Back"), nullptr);
    EXPECT_NE(find("__content.2xBtn"), nullptr);
    EXPECT_NE(textOf(find("__content.PanelTimer.Value")), "");
    EXPECT_EQ(page->getSpawnButton(), find("__content.SpawnButton"));
}

TEST_F(ZULPage, TheHeadquartersBackBarFollowsASecondDropThatCameDuringItsCatchUp) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(startBattle());
    battlefield()->setPaused(true);
    std::vector<battle::api::BattleUnit*> headquarters;
    for (battle::api::BattleUnit* unit : zul()->getUnits(Team::Left, -1, false))
        if (unit->isHQ() && !static_cast<const battle::api::ZULBattleUnitHQ*>(unit)->isProxy())
            headquarters.push_back(unit);
    ASSERT_FALSE(headquarters.empty());
    const auto setHealth = [&](float health) {
        for (battle::api::BattleUnit* unit : headquarters)
            unit->setHealth(health);
    };
    UIElement* back = find("__content.Health_0_Back");
    UIElement* front = find("__content.Health_0_Back.Current");
    ASSERT_TRUE(back && front);
    const auto valueOf = [](UIElement* bar) { return bar->getProp<UIPBar>()->getValue(); };
    setHealth(80.0f);
    runSeconds(0.5f);
    ASSERT_FLOAT_EQ(valueOf(back), valueOf(front));
    setHealth(60.0f);
    runSeconds(0.15f);
    setHealth(40.0f);
    runSeconds(1.0f);
    EXPECT_NEAR(valueOf(front), 40.0f, 1.0f);
    EXPECT_FLOAT_EQ(valueOf(back), valueOf(front)) << "the back bar caught up with the second drop too";
}

// Holds the background load of the model "held" until the test releases it;
// the loader's end of run says whether the run was cancelled.
struct HeldLoad {
    static inline std::mutex mutex;
    static inline std::condition_variable changed;
    static inline bool holding = false;
    static inline bool started = false;
    static inline std::vector<int> ends;
    static bool load(const char* name, const char*, int, void** handle) {
        static int loaded = 0;
        *handle = &loaded;
        std::unique_lock<std::mutex> guard(mutex);
        if (std::string(name) == "held") {
            started = true;
            changed.notify_all();
            changed.wait_for(guard, std::chrono::seconds(20), [] { return !holding; });
        }
        return true;
    }
    static bool unload(const char*, void*) { return true; }
    static void onEnd(int cancelled) { ends.push_back(cancelled); }
    // A run of its own for "held", started when no other runs, once the
    // worker is inside its load; false when it never got there.
    static bool startHeldRun() {
        static constexpr resource_loader::TypeProcessor kHeld{load, unload};
        resource_loader::setTypeProcessor(resource_loader::rtModel, &kHeld);
        holding = true;
        started = false;
        ends.clear();
        event::regHandler<event::Id::ResourceLoadingFinished, &onEnd>();
        resource_loader::requestLoad(resource_loader::rtModel, "held", "zul", 0);
        resource_loader::processResourcesAsync();
        std::unique_lock<std::mutex> guard(mutex);
        return changed.wait_for(guard, std::chrono::seconds(20), [] { return started; });
    }
    static void stopListening() {
        event::unregHandler<event::Id::ResourceLoadingFinished, &onEnd>();
        resource_loader::processAll();
        model_resources::install();
    }
    static void release() {
        {
            std::lock_guard<std::mutex> guard(mutex);
            holding = false;
        }
        changed.notify_all();
    }
};

TEST_F(ZULPage, ClosingCancelsARunningBackgroundLoad) {
    ASSERT_NO_FATAL_FAILURE(open());
    namespace rl = resource_loader;
    ASSERT_GE(frames.pumpUntilReal([] { return !rl::isAsyncLoading(); }), 0) << "the page's own loads";
    ASSERT_TRUE(HeldLoad::startHeldRun());
    // No longer wanted, so the close's own processing passes it by while
    // the worker is inside its load.
    rl::requestUnload(rl::rtModel, "held", "zul", 0);
    open("ZULPageTestOther", Page::Params());
    HeldLoad::release();
    ASSERT_GE(frames.pumpUntilReal([] { return !HeldLoad::ends.empty(); }), 0);
    // The packs the close lets go of may ask for a run that follows it.
    EXPECT_EQ(HeldLoad::ends.front(), 1) << "the run ended as cancelled";
    HeldLoad::stopListening();
}

// The page is opened again while the run its close cancelled is still inside
// its load: the units' packs it applies then wait for that run's end, not
// for ever.
TEST_F(ZULPage, APageOpenedWhileTheCancelledRunEndsGetsItsUnits) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(waitUntilLoaded());
    ASSERT_GE(frames.pumpUntilReal([] { return !resource_loader::isAsyncLoading(); }), 0);
    ASSERT_TRUE(HeldLoad::startHeldRun());
    resource_loader::requestUnload(resource_loader::rtModel, "held", "zul", 0);
    open("ZULPageTestOther", Page::Params());
    reloadBattle();
    open();
    HeldLoad::release();
    ASSERT_NO_FATAL_FAILURE(waitUntilLoaded());
    ASSERT_FALSE(HeldLoad::ends.empty());
    EXPECT_EQ(HeldLoad::ends.front(), 1) << "the cancelled run ended as such";
    HeldLoad::stopListening();
}

TEST_F(ZULPage, TheSpawnButtonSpawnsWaitsForPointsOrSaysTheGridIsFull) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(startBattle());
    UIElement* spawn = find("__content.SpawnButton");
    // Allowed: one summon, its cost taken.
    ASSERT_EQ(generator().canSummon(), ZULUnitGenerator::Allowed);
    const unsigned before = generator().getSummons();
    ASSERT_TRUE(test_support::tapElement(spawn));
    EXPECT_EQ(generator().getSummons(), before + 1);
    // Too few points: nothing, the button grey.
    while (generator().canSummon() == ZULUnitGenerator::Allowed)
        generator().summon();
    runSeconds(0.6f);
    if (generator().canSummon() == ZULUnitGenerator::TooFewResources) {
        EXPECT_EQ(spawn->getSaturation(), 0.0f);
        const unsigned summons = generator().getSummons();
        ASSERT_TRUE(test_support::tapElement(spawn));
        EXPECT_EQ(generator().getSummons(), summons);
        generator().addResources(10000);
    }
    // No free cell: the toast.
    while (generator().canSummon() == ZULUnitGenerator::Allowed) {
        generator().summon();
        runSeconds(0.6f);
    }
    ASSERT_EQ(generator().canSummon(), ZULUnitGenerator::NoFreeSlot);
    ASSERT_TRUE(test_support::tapElement(spawn));
    EXPECT_STREQ(toast().text.data(), "Has no empty slots for spawn");
    frame();
    EXPECT_EQ(spawn->getSaturation(), 0.0f);
}

TEST_F(ZULPage, AHeadquartersHitFlashesOnceUntilItsCooldownEnds) {
    setFloat("latency_damage_base", 0.1f);
    ZULBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    UIElement* damage = find("__content.Damage");
    page->zul_onDamageHQ();
    runSeconds(2.0f / 60.0f);
    EXPECT_GT(damage->getAlpha(), 0.5f) << "from 0.7";
    // Past the 0.1 s cooldown the flash still runs: a second hit is reported.
    runSeconds(0.15f);
    logs().expectLog("mUIAW == nullptr");
    page->zul_onDamageHQ();
    runSeconds(0.2f);
    EXPECT_EQ(damage->getAlpha(), 0.0f) << "over at 0.3 s";
    // Within the cooldown of a new flash nothing happens, reported or not.
    page->zul_onDamageHQ();
    page->zul_onDamageHQ();
    EXPECT_EQ(logs().count("mUIAW == nullptr"), 1u);
}

// ---- Hints

class ZULHints : public ZULPage {
protected:
    void SetUp() override {
        ZULPage::SetUp();
        game_test::setConfigFloat(kModesConfig, "base_defense.tutorial.tutorial_hint", "player_inactive_time",
                                  1.0f);
        plist::Elem condition =
            game_test::configDict(kModesConfig, "base_defense.tutorial.tutorial_hint.hint_disable_condition");
        condition.removeElem("campaign_stage");
        condition.removeElem("campaign_mission");
        condition.addInt("campaign_stage", 2);
        condition.addInt("campaign_mission", 3);
        // No points: no spawn unless a test gives them.
        setInt("start_resources", 0);
        tutorial = tutorial_logic::api::TutorialLogic::get();
        ASSERT_NE(tutorial, nullptr);
        tutorial->setCompleted(false);
        tutorial->setGlobalStep(4);
        reloadBattle();
    }
    // A test that raised the tutorial's layer leaves none behind.
    void TearDown() override {
        lib::remove();
        lib::setWidgetHooks({});
        ZULPage::TearDown();
    }
    void reloadBattle() { loadBattleOfTwoKinds(); }
    // Idle for longer than the delay.
    void idle() { runSeconds(1.2f); }
    static std::vector<lib::testing::MadeHand> madeHands(bool drag) {
        std::vector<lib::testing::MadeHand> hands;
        for (const lib::testing::MadeHand& made : lib::testing::madeHands())
            if (made.drag == drag)
                hands.push_back(made);
        return hands;
    }
    static size_t pointingHands() { return madeHands(false).size(); }
    static size_t draggingHands() { return madeHands(true).size(); }

    tutorial_logic::api::TutorialLogic* tutorial = nullptr;
};

TEST_F(ZULHints, TheCampaignPositionEnablesThemUpToTheConfiguredMission) {
    // Stage 2 mission 3: the second country (index 1) up to mission index 2.
    const struct {
        uint32_t country;
        uint32_t mission;
        bool enabled;
    } cases[] = {{0, 9, true}, {1, 2, true}, {1, 3, false}, {2, 0, false}};
    for (const auto& c : cases) {
        game_test::FakeCampaign::get()->setProgress(c.country, c.mission);
        ZULBattlePage* page = open();
        EXPECT_EQ(page->isHintEnabled(), c.enabled) << c.country << "/" << c.mission;
        if (!c.enabled) {
            ASSERT_NO_FATAL_FAILURE(startBattle());
            generator().addResources(100);
            idle();
            EXPECT_EQ(page->getHint(), nullptr);
            EXPECT_EQ(page->getIdleTime(), 0.0f);
        }
        open("ZULPageTestOther", Page::Params());
        reloadBattle();
    }
}

// The first wave (local step 26) and the second wave's spawn lesson (to 29)
// show no spawn hint: its points are that lesson's.
TEST_F(ZULHints, TheTutorialsStepsGateEachHint) {
    enum Shown { None, Spawn, Merge };
    const struct {
        int global;
        int local;
        bool points;
        Shown shown;
    } cases[] = {
        {2, 40, true, None},  {2, 40, false, None},  {3, 25, true, None},  {3, 30, true, Spawn},
        {3, 30, false, None}, {3, 34, false, Merge}, {3, 34, true, Spawn}, {4, 0, false, Merge},
        {4, 0, true, Spawn},  {3, 26, true, None},   {3, 29, true, None},
    };
    game_test::FakeCampaign::get()->setProgress(0, 0);
    for (const auto& c : cases) {
        tutorial->setGlobalStep(c.global);
        tutorial->setLocalStep(c.local);
        ZULBattlePage* page = open();
        ASSERT_NO_FATAL_FAILURE(startBattle());
        placeIn(0, gameAPI::Unit::Name::UssrInfantry, 1);
        placeIn(4, gameAPI::Unit::Name::UssrInfantry, 1);
        if (c.points)
            generator().addResources(100);
        lib::testing::forgetMadeHands();
        idle();
        const std::string label =
            std::to_string(c.global) + "/" + std::to_string(c.local) + (c.points ? " points" : "");
        EXPECT_EQ(pointingHands(), c.shown == Spawn ? 1u : 0u) << label;
        EXPECT_EQ(draggingHands(), c.shown == Merge ? 1u : 0u) << label;
        EXPECT_EQ(page->getHint() != nullptr, c.shown != None) << label;
        if (c.shown == None) {
            EXPECT_GT(page->getIdleTime(), 1.0f) << "the test repeats every frame: " << label;
        }
        open("ZULPageTestOther", Page::Params());
        reloadBattle();
    }
}

TEST_F(ZULHints, TheMergeHintPointsAtTheFirstPairInSlotOrderAndGoesWithItsUnitsOrATouch) {
    game_test::FakeCampaign::get()->setProgress(0, 0);
    ZULBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    // (5, 6) lie nearer each other than (2, 8), which come first.
    battle::api::ZULBattleUnit* first = placeIn(2, gameAPI::Unit::Name::UssrInfantry, 1);
    battle::api::ZULBattleUnit* second = placeIn(8, gameAPI::Unit::Name::UssrInfantry, 1);
    placeIn(5, gameAPI::Unit::Name::Stg44Soldiers, 2);
    placeIn(6, gameAPI::Unit::Name::Stg44Soldiers, 2);
    battle::api::ZULGridSlot* a = nullptr;
    battle::api::ZULGridSlot* b = nullptr;
    ASSERT_TRUE(page->findMergePair(a, b));
    EXPECT_EQ(zul()->getSlotIndex(*a), 2u);
    EXPECT_EQ(zul()->getSlotIndex(*b), 8u);
    lib::testing::forgetMadeHands();
    // The tutorial's layer takes the battlefield's scale for the hand.
    lib::init();
    idle();
    ASSERT_NE(page->getHint(), nullptr);
    ASSERT_EQ(draggingHands(), 1u);
    const glm::vec2 from = madeHands(true)[0].from;
    const glm::vec2 to = madeHands(true)[0].to;
    const float scale = battle::view::getBattlefieldView()->getScale();
    const auto onScreen = [scale](unsigned cell) {
        const battle::api::ZULGridSlot& slot = zul()->getSlots()[cell];
        const battle::EventPoint centre =
            zul_getCellPosition(unsigned(slot.getColumn()), unsigned(slot.getRow()));
        return battle::view::params::toView({centre.x, centre.y}) * scale +
               render::get()->getScreenSize() * 0.5f;
    };
    EXPECT_EQ(from, onScreen(2));
    EXPECT_EQ(to, onScreen(8));
    EXPECT_FLOAT_EQ(render::get()->getLayerScaleProduct(lib::kHandLayerMin), scale);

    // Another unit's death keeps it; one it points at takes it away.
    page->zul_onUnitChanged(9999);
    EXPECT_NE(page->getHint(), nullptr);
    page->zul_onUnitChanged(second->getUID());
    EXPECT_EQ(page->getHint(), nullptr);
    EXPECT_EQ(page->getIdleTime(), 0.0f);
    (void)first;

    // A move keeps counting; a touch down or up starts the count again.
    const glm::vec2 away{512.0f, 300.0f};
    runSeconds(0.5f);
    test_support::touchAt(away, 0);
    EXPECT_EQ(page->getIdleTime(), 0.0f) << "a touch down";
    runSeconds(0.5f);
    test_support::touchAt(away + glm::vec2(5.0f, 0.0f), 1);
    EXPECT_GT(page->getIdleTime(), 0.4f) << "a move";
    test_support::touchAt(away + glm::vec2(5.0f, 0.0f), 2);
    EXPECT_EQ(page->getIdleTime(), 0.0f) << "a touch up";
}

TEST_F(ZULHints, NoHintWhileTheTutorialSpeaksOrShades) {
    game_test::FakeCampaign::get()->setProgress(0, 0);
    ZULBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    generator().addResources(100);
    lib::WidgetHooks hooks;
    hooks.helper = [](const char*, unsigned, lib::BoyAlign, std::function<void()>) {
        return UIElement::create("Helper", true);
    };
    lib::setWidgetHooks(std::move(hooks));
    lib::init();
    lib::showText("IDS_TUTORIAL", 0, lib::BoyAlign::Left, false);
    idle();
    EXPECT_EQ(page->getHint(), nullptr) << "the helper speaks";
    lib::clearAll();
    lib::addShade();
    idle();
    EXPECT_EQ(page->getHint(), nullptr) << "the shade is shown";
    lib::clearAll();
    lib::testing::forgetMadeHands();
    frame();
    ASSERT_NE(page->getHint(), nullptr);
    const glm::vec2 expected = page->getSpawnButton()->getAbsPos() +
                               glm::vec2(page->getSpawnButton()->getSize().x, 0.0f) +
                               glm::vec2(-10.0f, 10.0f);
    ASSERT_EQ(pointingHands(), 1u);
    EXPECT_EQ(madeHands(false)[0].from, expected);
    EXPECT_EQ(madeHands(false)[0].align, 3);
}

// ---- The help popup

TEST_F(ZULPage, TheHelpPopupStacksItsItemsByTheirHeightsAndShowsAMissingBonusAsZero) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(test_support::tapElement(find("__content.HelpBtn")));
    const auto bonusShown = [this] {
        UIElement* scroller = inTopPopup("Skin.Paper.Scroller");
        UIElement* last = scroller->getProp<UIPScroller>()->getContainer()->getFirstChild();
        for (int i = 0; i < 12; ++i)
            last = last->getNext();
        return last->getProp<UIPLocalizable>()->getParams().at(0).value;
    };
    EXPECT_EQ(bonusShown(),
              std::to_string(game_test::configDict(65, "").getElem("faction_bonus").getInt(-1)));
    page_manager::closePopups(true, true);
    game_test::configDict(65, "").removeElem("faction_bonus");
    ASSERT_TRUE(test_support::tapElement(find("__content.HelpBtn")));
    UIElement* scroller = inTopPopup("Skin.Paper.Scroller");
    ASSERT_NE(scroller, nullptr);
    std::vector<UIElement*> items;
    for (UIElement* item = scroller->getProp<UIPScroller>()->getContainer()->getFirstChild(); item;
         item = item->getNext())
        items.push_back(item);
    ASSERT_EQ(items.size(), 16u);
    float y = 0.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->getPos(), glm::vec2(0.0f, y)) << i;
        y += items[i]->getSize().y + battle::ui::ZULBattleHelpPopup::kItemGap;
    }
    UIElement* prosCons = items[12];
    EXPECT_EQ(prosCons->getProp<UIPLocalizable>()->getParams().at(0).value, "0");
}

// ---- The squad drag

class ZULDrag : public ZULPage {
protected:
    void SetUp() override {
        ZULPage::SetUp();
        loadBattleOfTwoKinds();
        page = open();
        ASSERT_NO_FATAL_FAILURE(startBattle());
        drag = page->getDragHandler();
        // Two that merge in cells 0 and 1, another kind in cell 2.
        infantry = placeIn(0, gameAPI::Unit::Name::UssrInfantry, 1);
        placeIn(1, gameAPI::Unit::Name::UssrInfantry, 1);
        other = placeIn(2, gameAPI::Unit::Name::Stg44Soldiers, 1);
        frame();
        for (unsigned cell : {0u, 1u, 2u})
            ASSERT_NE(battle::view::getBattlefieldView()->findSquadView(
                          zul()->getSlots()[cell].getBattleUnit()->getUID()),
                      nullptr);
        ASSERT_EQ(gridView()->findSlotAtScreenPosition(screenOf(centreOf(4))), &zul()->getSlots()[4]);
    }
    static battle::view::ZULBattlefieldView* gridView() {
        return dynamic_cast<battle::view::ZULBattlefieldView*>(battle::view::getBattlefieldView());
    }
    bool at(const glm::vec2& point, uint32_t kind) {
        return drag->onInput(test_support::oneFinger(screenOf(point), kind));
    }
    void tap(unsigned cell) {
        at(centreOf(cell), 0);
        at(centreOf(cell), 2);
    }
    static std::vector<int> kinds() {
        std::vector<int> states;
        for (const battle::api::ZULGridSlot& cell : zul()->getSlots())
            states.push_back(cell.kind);
        return states;
    }
    static const battle::api::BattleUnit* unitIn(unsigned cell) {
        return zul()->getSlots()[cell].getBattleUnit();
    }

    ZULBattlePage* page = nullptr;
    battle::ui::ZULSquadDrag* drag = nullptr;
    battle::api::ZULBattleUnit* infantry = nullptr;
    battle::api::ZULBattleUnit* other = nullptr;
};

TEST_F(ZULDrag, ATapSelectsAndATapOnAnotherCellSwapsMergesOrDeselects) {
    tap(0);
    EXPECT_EQ(drag->getState(), 1);
    EXPECT_EQ(kinds(), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0, 0}));
    // Another kind: the two swap.
    tap(2);
    EXPECT_EQ(drag->getState(), 0);
    EXPECT_EQ(unitIn(2), infantry);
    EXPECT_EQ(unitIn(0), other);
    EXPECT_EQ(kinds(), std::vector<int>(9, 0));
    // The same squad again: deselected, nothing moved.
    tap(2);
    tap(2);
    EXPECT_EQ(drag->getState(), 0);
    EXPECT_EQ(unitIn(2), infantry);
    // Its twin: one squad with a star more.
    tap(1);
    tap(2);
    runSeconds(0.5f);
    EXPECT_EQ(unitIn(1), nullptr);
    ASSERT_NE(unitIn(2), nullptr);
    EXPECT_EQ(static_cast<const battle::api::ZULBattleUnit*>(unitIn(2))->getStarsCount(), 2u);
    // An empty cell, a dead squad and outside the grid start nothing.
    tap(4);
    EXPECT_EQ(drag->getState(), 0);
    other->setHealth(0.0f);
    tap(0);
    EXPECT_EQ(drag->getState(), 0);
    at({90.0f, 50.0f}, 0);
    at({90.0f, 50.0f}, 2);
    EXPECT_EQ(drag->getState(), 0);
}

TEST_F(ZULDrag, ADragTakesTheSquadOfItsFirstCellOnceItLeavesItItsCopyPastTheRootOfTwentyAndItsDropMerges) {
    // Down on the empty cell 3, then over cell 0's squad: nothing is taken.
    at(centreOf(3), 0);
    EXPECT_TRUE(at(centreOf(0), 1)) << "moves are left to others";
    EXPECT_EQ(drag->getState(), 0);
    at(centreOf(0), 2);
    drag->cancel();
    // Down on cell 0's squad: a move within its cell is still a tap's.
    at(centreOf(0), 0);
    at(centreOf(0) + glm::vec2(0.0f, 4.0f), 1);
    EXPECT_EQ(drag->getState(), 0);
    // Over its neighbour, nearer than 50 units: the squad it came down on is
    // taken.
    ASSERT_LT(glm::distance(centreOf(1), centreOf(0)), 50.0f);
    at(centreOf(1), 1);
    ASSERT_EQ(drag->getState(), 2);
    EXPECT_EQ(drag->getSourceCell(), &zul()->getSlots()[0]);
    EXPECT_TRUE(page->isDraggingUnit());
    at(centreOf(1) + glm::vec2(0.0f, 4.0f), 1);
    EXPECT_EQ(drag->getDragCopy(), nullptr) << "16 is within 20";
    at(centreOf(1) + glm::vec2(0.0f, 5.0f), 1);
    EXPECT_NE(drag->getDragCopy(), nullptr);
    // Over its twin 3, over another kind 5, over an empty cell 3.
    at(centreOf(1), 1);
    EXPECT_EQ(kinds()[1], 3);
    at(centreOf(2), 1);
    EXPECT_EQ(kinds()[2], 5);
    EXPECT_EQ(kinds()[1], 2);
    at(centreOf(4), 1);
    EXPECT_EQ(kinds()[4], 3);
    // Dropped outside the grid: nothing moves.
    EXPECT_FALSE(at({90.0f, 50.0f}, 2));
    EXPECT_EQ(drag->getState(), 0);
    EXPECT_EQ(drag->getDragCopy(), nullptr);
    EXPECT_EQ(unitIn(0), infantry);
    EXPECT_EQ(kinds(), std::vector<int>(9, 0));
    // Dragged from its cell onto its twin's: merged.
    at(centreOf(0), 0);
    at(centreOf(1), 1);
    at(centreOf(1), 2);
    runSeconds(0.5f);
    EXPECT_EQ(unitIn(0), nullptr);
    EXPECT_EQ(static_cast<const battle::api::ZULBattleUnit*>(unitIn(1))->getStarsCount(), 2u);
}

TEST_F(ZULDrag, TheDeathOfItsUnitTheFinishOrASpawnEndTheDragAndDropTheCopy) {
    at(centreOf(0), 0);
    at(centreOf(1), 1);
    at(centreOf(1) + glm::vec2(0.0f, 10.0f), 1);
    ASSERT_NE(drag->getDragCopy(), nullptr);
    page->zul_onUnitChanged(other->getUID());
    EXPECT_NE(drag->getDragCopy(), nullptr) << "another unit's death";
    page->zul_onUnitChanged(infantry->getUID());
    EXPECT_EQ(drag->getDragCopy(), nullptr);
    EXPECT_EQ(drag->getSourceCell(), nullptr);
    EXPECT_EQ(kinds(), std::vector<int>(9, 0));
    EXPECT_EQ(drag->getState(), 2) << "until the release";
    at(centreOf(1), 2);
    EXPECT_EQ(drag->getState(), 0);
    EXPECT_EQ(unitIn(0), infantry) << "nothing moved";

    tap(0);
    ASSERT_EQ(drag->getState(), 1);
    generator().addResources(100);
    ASSERT_TRUE(test_support::tapElement(find("__content.SpawnButton")));
    EXPECT_EQ(drag->getState(), 0);
    EXPECT_EQ(kinds()[0], 0);

    at(centreOf(0), 0);
    at(centreOf(1), 1);
    at(centreOf(1) + glm::vec2(0.0f, 10.0f), 1);
    ASSERT_NE(drag->getDragCopy(), nullptr);
    battlefield()->surrender();
    EXPECT_GE(frames.pumpUntil([this] { return drag->getState() == 0; }, 300), 0)
        << "once the page hears of the defeat";
    EXPECT_EQ(drag->getDragCopy(), nullptr);
    EXPECT_EQ(unitIn(0), infantry);
}

} // namespace
} // namespace zul_battle_page_test
