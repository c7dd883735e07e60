// The replay page over a KRU battle recorded by the battle core's writer:
// the body from memory, the start's readiness, a refused and an unreadable
// body, the HUD switch and the replay HUD, the speeds on queues 18 to 20,
// the pause popup, the restart, the end of the log, the recorded commander
// orders and the battle description.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/Replay/BattlePageReplay.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/UI/SquadUI/SquadUI.h"
#include "sources/Features/Battle/View/BattleCommandersView.h"
#include "sources/Features/Battle/View/KRU/KRUBackground.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Battle/UI/Replay/replay_page_fixture.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/engine/touches.h"

#include <array>
#include <cmath>
#include <string>

namespace battle_page_replay_test {
namespace {

using battle::api::LogReplayReader;
using battle::ui::BattlePageReplay;
using battle_replay_test::kMarkupName;
using Mode = gameAPI::context::Mode;
using test_support::logs;

// A page that offers its body to the reader a second time.
class ReloadingPage : public BattlePageReplay {
public:
    void loadAgain() {
        const std::vector<uint8_t>& body = battle::api::getLastReplayBody();
        _loadReplayFromData(reinterpret_cast<const char*>(body.data()), unsigned(body.size()));
    }
};
PageCreatorWithPacks<ReloadingPage> gReloadingPage{"BattlePageReplay_ReloadTest"};

// The page changes that wait for their packs, as asked.
std::vector<std::string> gAskedPages;
class DownloadRecorder : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        if (params.holds<downloader::ui::DownloadPopupLogic::Param>()) {
            const auto& asked = params.getValue<downloader::ui::DownloadPopupLogic::Param>();
            const bool replayMode = asked.nextPageParam && asked.nextPageParam->holds<Mode>() &&
                                    asked.nextPageParam->getValue<Mode>() == Mode::Replay;
            gAskedPages.push_back(std::string(asked.nextPage.data()) + (replayMode ? " replay" : ""));
        }
        return true;
    }
};
PageCreatorOf<DownloadRecorder> gDownloadRecorder("DownloadPopup");

class ReplayPage : public battle_replay_test::ReplayPageTest {
protected:
    void SetUp() override {
        ReplayPageTest::SetUp();
        gAskedPages.clear();
    }
};

TEST_F(ReplayPage, TheLastReplayComesFromMemoryAndStartWaitsForTheLogAndTheView) {
    remember(recording->body);
    BattlePageReplay* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(logs().contains(
        String("Replay body got from memory, size: %ukb", unsigned(recording->body.size()) / 1024).data()));
    EXPECT_TRUE(vary::hasQueue(BattlePageReplay::kBattleQueue));
    // Loading: disabled, spinner and loading text.
    UIElement* start = find("__content.StartBtn");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isDisabled());
    EXPECT_EQ(key(find("__content.StartBtn.Content.Text")), "IDS_BATTLE_REPLAY_LOADING");
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    EXPECT_EQ(page->getExecutor().getReader().getState(), LogReplayReader::State::Ready);
    EXPECT_TRUE(battle::view::getBattlefieldView()->isLoaded());
    EXPECT_EQ(key(find("__content.StartBtn.Content.Text")), "IDS_BATTLE_REPLAY_START_BUTTON");
    const UIElement* label = find("__content.StartBtn.Content");
    EXPECT_EQ(label->getFirstChild(), label->getLastChild()) << "the label alone";
    // The before-replay figures.
    EXPECT_EQ(text("__content.ArmyPower_0.Value"), std::to_string(recording->info.attackPlayer.power));
    EXPECT_EQ(text("__content.ArmyPower_1.Value"), std::to_string(recording->info.defensePlayer.power));
    EXPECT_EQ(text("__content.DescPanel.Text"),
              BattlePageReplay::describeBattle(recording->info.featureType, recording->info.battleId));
    EXPECT_EQ(key(find("__content.ReplayMarker.Row.Text")), "IDS_BATTLE_REPLAY_REPLAY");
    EXPECT_EQ(vary::getNumObjects(BattlePageReplay::kBattleQueue), 1u);
    EXPECT_EQ(page->getExecutor().getClock(), 0.0f) << "the executor waits for the start";
}

TEST_F(ReplayPage, AnUnreadableLogKeepsTheSpinnerAndCloseStillLeaves) {
    logs().expectLog("Fail to unzip data");
    remember("not a replay body");
    BattlePageReplay* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(
        frames.pumpUntil(
            [page] { return page->getExecutor().getReader().getState() == LogReplayReader::State::Failed; },
            600),
        0);
    runSeconds(2.2f);
    EXPECT_TRUE(find("__content.StartBtn")->isDisabled());
    EXPECT_EQ(key(find("__content.StartBtn.Content.Text")), "IDS_BATTLE_REPLAY_LOADING");
    ASSERT_TRUE(test_support::tapElement(find("__content.CloseBtn")));
    ASSERT_GE(frames.pumpUntil(onCampaignPage, 120), 0);
    EXPECT_EQ(battle::api::Battlefield::findDefaultInstance(), nullptr);
    EXPECT_FALSE(vary::hasQueue(BattlePageReplay::kBattleQueue));
}

TEST_F(ReplayPage, ARefusedBodyOpensTheErrorDialogWhoseOkLeaves) {
    remember(recording->body);
    auto* page = dynamic_cast<ReloadingPage*>(open("BattlePageReplay_ReloadTest"));
    ASSERT_NE(page, nullptr);
    logs().expectLog("mState == State::Empty");
    page->loadAgain();
    const auto* dialog = dynamic_cast<const YesNoDialog*>(page_manager::getPopup(0, true));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getParam(), nullptr);
    EXPECT_EQ(std::string(dialog->getParam()->title.data()), "IDS_BATTLE_REPLAY_NAME");
    EXPECT_EQ(std::string(dialog->getParam()->text.data()), "IDS_BATTLE_REPLAY_ERROR_UNKNOWN");
    EXPECT_EQ(dialog->getParam()->buttonCount, 1u);
    EXPECT_EQ(current(), page) << "the page stays behind the dialog";
    runSeconds(0.6f);
    auto* popup = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    UIElement* ok = popup->getRoot()->findChild("Button");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(test_support::tapElement(ok));
    ASSERT_GE(frames.pumpUntil(onCampaignPage, 180), 0);
}

TEST_F(ReplayPage, StartingSwitchesTheHUDsAndTheSpeedsRunTheReplayAndItsViews) {
    remember(recording->body);
    BattlePageReplay* page = open();
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    // "ShowHUD" has ended (it moves the aura buttons until 1.2 s).
    runSeconds(1.3f);
    const float shift = render::get()->getScreenSize().x / 2.0f - 243.0f;
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    EXPECT_TRUE(page->isReplayStarted());
    // A quarter second into "ChangeHUD_Hide": the aura buttons on their way
    // outward, sine-out.
    runSeconds(0.25f);
    const float moved = shift * std::sin(0.5f * float(M_PI) / 2.0f);
    EXPECT_NEAR(find("__content.PlayerAurasBtn")->getPos().x, -209.0f - moved, 2.0f);
    EXPECT_NEAR(find("__content.OpponentAurasBtn")->getPos().x, 209.0f + moved, 2.0f);
    runSeconds(1.4f);
    for (const char* path :
         {"__content.Time.Panel.Value", "__content.Health_0_Back.Current", "__content.Health_1_Back.Current",
          "__content.PlayerName", "__content.OpponentName", "__content.BottomButtons.PauseBtn",
          "__content.ReplayMarker"})
        EXPECT_NE(find(path), nullptr) << path;
    EXPECT_EQ(find("__content.StartBtn"), nullptr);
    EXPECT_EQ(find("__content.ArmyPower_0"), nullptr);
    EXPECT_EQ(text("__content.PlayerName"), "Ann");
    // Shown as written: the text keeps the tag's letters and its size the style's.
    EXPECT_NE(text("__content.OpponentName").find("sz:2000000000>x"), std::string::npos);
    EXPECT_LT(find("__content.OpponentName")->getSize().y, 100.0f);
    // "1x" alone is selected at build.
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(speedButton(i)->getProp<UIPButton>()->isSelected(), i == 3) << i;
    const struct {
        unsigned button;
        float speed;
    } speeds[] = {{1, 0.25f}, {4, 2.0f}, {2, 0.5f}, {3, 1.0f}, {0, 0.0f}};
    for (const auto& c : speeds) {
        ASSERT_TRUE(test_support::tapElement(speedButton(c.button))) << c.button;
        for (const int queue : {BattlePageReplay::kBattleQueue, battle::view::BattlefieldView::kViewQueue,
                                battle::view::BattlefieldView::kEffectsQueue})
            EXPECT_EQ(vary::getQueueSpeed(queue), c.speed) << queue;
        for (unsigned i = 0; i < 5; ++i)
            EXPECT_EQ(speedButton(i)->getProp<UIPButton>()->isSelected(), i == c.button)
                << c.button << " " << i;
        // The replay's clock runs at the speed itself, not its square.
        const float before = page->getExecutor().getClock();
        runSeconds(1.0f);
        EXPECT_NEAR(page->getExecutor().getClock() - before, c.speed, 0.05f) << c.speed;
    }
    // Paused: the clock text keeps its value.
    const std::string shown = text("__content.Time.Panel.Value");
    runSeconds(2.0f);
    EXPECT_EQ(text("__content.Time.Panel.Value"), shown);
}

TEST_F(ReplayPage, ThePausePopupPausesNothingRestartReopensThePageAndTheEndLeaves) {
    remember(recording->body);
    BattlePageReplay* page = open();
    ASSERT_NO_FATAL_FAILURE(startReplay());
    ASSERT_TRUE(test_support::tapElement(find("__content.BottomButtons.PauseBtn")));
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_EQ(std::string(page_manager::getPopup(0, true)->getName()),
              battle::ui::BattlePausePopup::kPageName);
    EXPECT_EQ(page_manager::getPopupListener(page_manager::getPopup(0, true)), page);
    const float before = page->getExecutor().getClock();
    runSeconds(0.5f);
    EXPECT_GT(page->getExecutor().getClock(), before) << "the replay plays on under the popup";

    // The restart's page change waits for the page's packs, which this
    // program never downloads.
    BattlePageReplay::restartReplay();
    EXPECT_EQ(gAskedPages, std::vector<std::string>{"BattlePageReplay replay"});

    // Played to its end at double speed, with the auras popup open.
    page_manager::closePopups(true, true);
    ASSERT_TRUE(test_support::tapElement(speedButton(4)));
    ASSERT_TRUE(test_support::tapElement(find("__content.OpponentAurasBtn")));
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    const int limit = int((recording->seconds / 2.0f + 10.0f) * 60.0f);
    ASSERT_GE(frames.pumpUntil(onCampaignPage, limit), 0);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(ReplayPage, RecordedOrdersReachTheCommanderCardsAndACraftedOneIsSkipped) {
    remember(recording->body);
    BattlePageReplay* page = open();
    ASSERT_NO_FATAL_FAILURE(startReplay());
    battle::ui::KRUBattleCommandersUI* commanders = page->getCommandersUI();
    ASSERT_NE(commanders, nullptr);
    const size_t cards = commanders->getEnemyCommanderInfos().size();
    battle::BattleEvent order(battle::BattleEvent::OrderEvent, 0, 0, 0.0f);
    order.set<int32_t>(16, 0);
    order.set<int32_t>(20, 0);
    order.set<int32_t>(24, 1);
    page->onBattleEvent(order);
    EXPECT_EQ(commanders->getEnemyCommanderInfos().size(), cards + 1);
    // A kind, a tier and a level out of their ranges.
    const std::array<int32_t, 3> crafted[] = {{99, 0, 1}, {0, 115, 1}, {0, 0, -1}};
    for (const std::array<int32_t, 3>& values : crafted) {
        order.set<int32_t>(16, values[0]);
        order.set<int32_t>(20, values[1]);
        order.set<int32_t>(24, values[2]);
        logs().expectLog("name >= 0");
        page->onBattleEvent(order);
    }
    EXPECT_EQ(commanders->getEnemyCommanderInfos().size(), cards + 1);
}

TEST_F(ReplayPage, TheStartHidesTheSquadsInfoPanelsAndAnOrdersPauseDarkensTheField) {
    remember(recording->body);
    BattlePageReplay* page = open();
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    auto* battleView = dynamic_cast<battle::view::KRUBattlefieldView*>(battle::view::getBattlefieldView());
    ASSERT_NE(battleView, nullptr);
    const auto panelsShown = [&] {
        size_t shown = 0;
        for (const auto& squad : battle::view::getBattlefieldView()->getSquadViews()) {
            const battle::ui::SquadUI* squadUI = squad->getSquadUI();
            UIElement* panel = squadUI && squadUI->getRoot() ? squadUI->getRoot()->findChild("InfoPanel") : nullptr;
            shown += panel && panel->isVisible() ? 1 : 0;
        }
        return shown;
    };
    EXPECT_GT(panelsShown(), 0u) << "the placement shows the units' panels";
    ASSERT_NO_FATAL_FAILURE(startReplay());
    EXPECT_EQ(panelsShown(), 0u) << "the battle shows none, as a fought one";

    UIElement* fade = page->getRoot()->getChild("Fade");
    ASSERT_NE(fade, nullptr);
    // A recorded order's pause, as the replay translator hands it on.
    battleView->onSetPausedByOrder(true, 1.0f, battle::proxy::BattlefieldTranslator::Points());
    runSeconds(0.3f);
    EXPECT_FLOAT_EQ(fade->getAlpha(), battle::view::BattleCommandersView::kPausedAlpha);
}

TEST(ReplayDescription, NamesTheFeatureAndWhereInItTheBattleWas) {
    using Type = gameAPI::Feature::Type;
    const std::string campaign = ui_tools::localize("IDS_HUD_BUTTON_CAMPAIGN");
    const std::string faction = ui_tools::localize("IDS_MODE_MAP_BUILDING_FACTION_CAMPAIGN");
    const struct {
        Type type;
        uint32_t number;
        std::string text;
    } cases[] = {
        {Type::Campaign, 2004, campaign + " (3-5)"},
        {Type::CampaignFaction, 2004,
         faction + " (" + localization_tool::getLocalizedName(gameAPI::Unit::Faction(2), 0) + " 4)"},
        {Type::CampaignFaction, 7004, faction + " ( 4)"},
        {Type::Spies, 3, ui_tools::localize("IDS_CAMPAIGN_SPIES_NAME")},
        {Type::Num, 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BattlePageReplay::describeBattle(c.type, c.number), c.text)
            << int(c.type) << " " << c.number;
}

} // namespace
} // namespace battle_page_replay_test
