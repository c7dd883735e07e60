// The game as `vantor` runs it, into a lost battle: the fixture server
// answers the enter with a KRU player past the tutorial, whose run attacks
// from the mode map, and whose one unit meets a strong mission squad; the
// root hook saves the placement
// as a formation and deletes it again, taps "StartBtn" once the view is
// loaded, and once the defeat debriefing has finished opening
// it looks at it and taps OK. The run ends when the game has left the lost
// battle for the campaign's screens.
// The loss reached the server once. The debriefing's frame
// is compared with its golden frame and the recorded owner actions are read
// by protoc.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/metal/png_image.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleFormationsPopup.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingDefeatPopup.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/golden.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace kru_battle_defeat_run {
namespace {

using battle::api::Battlefield;
using battle::api::BattleState;
using battle::ui::BattleDebriefingDefeatPopup;
using battle::ui::KRUBattleFormationsPopup;

constexpr int kSaveEvery = 5;

struct Seen {
    int frame = 0;
    bool tapped = false;
    int startFrame = -1;
    int resultFrame = -1;
    float battleSeconds = 0.0f;
    // The first saved frame with the debriefing open, and what it showed.
    int debriefingFrame = -1;
    bool background = false;
    int suggestions = 0;
    bool okOnly = false;
    bool okTapped = false;
    int framesAfterOk = 0;
    bool leftTheLostBattle = false;
    // Before the start: the placement saved as a formation, then deleted.
    int savedId = 0;
    bool formationsDone = false;
};
Seen gSeen;
const test_support::FixtureServer* gServer = nullptr;

void lookAtDebriefing(BasePage& popup) {
    UIElement* root = popup.getRoot();
    gSeen.debriefingFrame = gSeen.frame;
    UIElement* back = root->getChild(PopupPage::kBackLayerName);
    const Material* picture = back ? back->getProp<UIPImage>()->getMaterial() : nullptr;
    gSeen.background = picture && picture->getName() == BattleDebriefingDefeatPopup::kBackground;
    for (const char* item : {"Skin.Suggestion_0", "Skin.Suggestion_1", "Skin.Suggestion_2"})
        gSeen.suggestions += root->getChildByPath(item) != nullptr;
    gSeen.okOnly = root->getChildByPath("Skin.OkBtn") && !root->getChildByPath("Skin.LeaveBtn") &&
                   !root->getChildByPath("Skin.RestartBtn");
}

// One step a frame: open the formations, save the placement, delete the
// new formation once it is marked, close.
void useFormations(const battle::ui::KRUBattlePage& page) {
    auto* formations = dynamic_cast<KRUBattleFormationsPopup*>(
        page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr);
    if (!formations) {
        if (gSeen.savedId == 0)
            test_support::tapElement(page.getRoot()->getChildByPath("__content.FormationBtn"));
        else
            gSeen.formationsDone = true;
        return;
    }
    if (!formations->_isInputEnabled())
        return;
    if (gSeen.savedId == 0) {
        formations->_saveCurrentFormation();
        gSeen.savedId = -1;
    } else if (gSeen.savedId < 0 && formations->getSelectedFormationId() > 0) {
        gSeen.savedId = formations->getSelectedFormationId();
        formations->_deleteItem(gSeen.savedId);
    } else if (gSeen.savedId > 0) {
        formations->close();
    }
}

void onFrame(float) {
    ++gSeen.frame;
    const bool saved = gSeen.frame % kSaveEvery == 0;
    auto* popup =
        dynamic_cast<BasePage*>(page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr);
    if (popup && popup->getName() == BattleDebriefingDefeatPopup::kPageName) {
        // Opened: its show effect has ended and it takes input.
        if (gSeen.debriefingFrame < 0 && saved && popup->_isInputEnabled())
            lookAtDebriefing(*popup);
        else if (gSeen.debriefingFrame > 0 && !gSeen.okTapped)
            gSeen.okTapped = test_support::tapElement(popup->getRoot()->getChildByPath("Skin.OkBtn"));
    }
    const auto* page = dynamic_cast<const battle::ui::KRUBattlePage*>(page_manager::getCurrentPage());
    // Left: a player past the tutorial goes back to the campaign's screens,
    // whose packs are asked for first.
    if (gSeen.okTapped && !page)
        gSeen.leftTheLostBattle = true;
    if (gSeen.okTapped && ++gSeen.framesAfterOk % 10 == 0 &&
        (gSeen.leftTheLostBattle || gSeen.framesAfterOk >= 120))
        std::raise(SIGTERM);
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!page || !page->getRoot() || !battlefield)
        return;
    UIElement* start = page->getRoot()->getChildByPath("__content.StartBtn");
    const battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    const bool ready =
        start && !start->isDisabled() && start->getFadeAlpha() == 1.0f && view && view->isLoaded();
    if (ready && !gSeen.formationsDone) {
        useFormations(*page);
        return;
    }
    if (!gSeen.tapped && ready)
        gSeen.tapped = test_support::tapElement(start);
    if (gSeen.startFrame < 0 && battlefield->getState() == BattleState::Running)
        gSeen.startFrame = gSeen.frame;
    if (gSeen.resultFrame < 0 && battlefield->isFinished()) {
        gSeen.resultFrame = gSeen.frame;
        gSeen.battleSeconds = battlefield->getBattleTime();
    }
}

constexpr VantorViewController::GameHooks kGameHooks =
    kru_page_run::BattleRunHooks<onFrame, true, true>::kHooks;

class KRUBattleDefeatRun : public game_run::RootRun {
protected:
    void SetUp() override {
        RootRun::SetUp();
        ASSERT_TRUE(server.scenario("battle_kru_defeat.textproto"));
        gServer = &server;
        gSeen = Seen();
    }
    void TearDown() override {
        gServer = nullptr;
        RootRun::TearDown();
    }
};

TEST_F(KRUBattleDefeatRun, ALostBattleEndsInTheDefeatDebriefingWhoseOkReportsTheLossAndLeaves) {
    // The headless device has no game-service player.
    test_support::logs().expectLog("GameCenter login failed with error");
    kru_page_run::expectModeMapLogs();
    game_run::expectSquadUILogs();
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_TRUE(gSeen.tapped) << "the view was loaded and the start tapped";
    ASSERT_GT(gSeen.resultFrame, gSeen.startFrame);
    EXPECT_LE(gSeen.battleSeconds, 5.0f) << "the strong squad won quickly";
    ASSERT_GT(gSeen.debriefingFrame, gSeen.resultFrame) << "the debriefing opened";
    EXPECT_TRUE(gSeen.background);
    EXPECT_EQ(gSeen.suggestions, 3);
    EXPECT_TRUE(gSeen.okOnly);
    ASSERT_TRUE(gSeen.okTapped);

    png_io::Image image;
    const std::string frame = savedFrames()[size_t(gSeen.debriefingFrame / kSaveEvery) - 1];
    ASSERT_TRUE(png_io::read(frame, image)) << frame;
    // The field behind the back layer drifts with the real clock.
    test_support::expectMatchesGolden(image, "battle_ui", "kru_defeat_debriefing", 40);

    int finishes = 0;
    for (const std::string& text : kru_page_run::recordedActions(server))
        for (size_t at = text.find("campaign_attack_finish {"); at != std::string::npos;
             at = text.find("campaign_attack_finish {", at + 1)) {
            ++finishes;
            EXPECT_NE(text.find("result: LOSE", at), std::string::npos) << text;
        }
    EXPECT_EQ(finishes, 1);
    // The formation went to the server by position and uid, then its delete.
    ASSERT_GT(gSeen.savedId, 0);
    std::string actions;
    for (const std::string& text : kru_page_run::recordedActions(server))
        actions += text;
    const size_t saved = actions.find("save_formation {");
    ASSERT_NE(saved, std::string::npos) << actions;
    EXPECT_NE(actions.find("key: 1\n", saved), std::string::npos) << actions;
    EXPECT_NE(actions.find("value: 1\n", saved), std::string::npos) << actions;
    EXPECT_NE(actions.find("delete_formation {", saved), std::string::npos) << actions;
    EXPECT_NE(actions.find("formation_id: " + std::to_string(gSeen.savedId)), std::string::npos) << actions;
    EXPECT_TRUE(gSeen.leftTheLostBattle) << "the way back from the battle was taken";
}

} // namespace
} // namespace kru_battle_defeat_run
