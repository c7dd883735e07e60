// A headless run of the game root against the loopback fixture server on
// the bundle's "alliance" config: the main menu's alliance
// button takes the leader of an alliance to the alliance info popup, whose
// member list fills by rank from the server's answer, each row with the
// power of the profile it opens, and a player in the
// rejoin cooldown to the alliance search, whose rows come with the server's
// late recommended list. A frame is saved with each popup on screen.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/context.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace alliance_screens_run {

using run_stages::kSecond;

enum class Stage { ToMenu, ToPopup, Done };

struct RunRecord : run_stages::Progress<Stage> {
    const char* popup = "";
    // The rows in view and the texts of their rank headers, when any.
    std::vector<std::string> rows;
    int headers = 0;
    // Other members whose row shows another power than their profile.
    std::vector<std::string> disagreeing;
    int frame = 0;
    int savedAt = -1;
};
RunRecord gRun;

// The names of the rows the popup's list shows, by the row's "Name" text
// (members) or "Title" (alliances), and the rank headers among them.
bool readRows(UIElement* root) {
    UIElement* scroller = root->findChild("Scroller");
    const UIPDynamicScroller* list = scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    if (!list || list->getNumItems() == 0)
        return false;
    gRun.rows.clear();
    gRun.headers = 0;
    for (int i = list->getFirstIndex(); i <= list->getLastIndex(); ++i) {
        UIElement* cell = list->findItem(i);
        if (!cell)
            continue;
        gRun.headers += cell->findChild("RankHeader") != nullptr;
        UIElement* name = cell->findChild("Name");
        if (!name)
            name = cell->findChild("Title");
        gRun.rows.push_back(name ? name->getProp<UIPText>()->getText() : "?");
    }
    return true;
}

// The own alliance's members but the player against the profile a row opens.
void checkMembersAgreeWithProfiles() {
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    if (!alliances || !alliances->hasAlliance())
        return;
    const char* own = alliances->getOwnAlliance()->getInternalId().data();
    for (const gameAPI::AlienProfile& member : alliances->getAllianceMembers(own))
        if (member.getAccountId() != alliances->getPlayer()->getAccountId() &&
            member.getPower() != member.getAllUnitsPower())
            gRun.disagreeing.push_back(std::string(member.getName().data()) + ": row " +
                                       std::to_string(member.getPower()) + ", profile " +
                                       std::to_string(member.getAllUnitsPower()));
}

void watchFrame(float) {
    ++gRun.frame;
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    switch (gRun.stage) {
    case Stage::ToMenu:
        // Tapped again each second until no popup of the arrival stands over the menu.
        if (auto* menu = dynamic_cast<war_base::ui::MainMenuPage*>(page_manager::getCurrentPage());
            menu && gRun.retapDue(3 * kSecond))
            if (!run_stages::tapPath(menu->getRoot(), "Content.Alliance.Button"))
                run_stages::tapPath(menu->getRoot(), "Content.Alliance");
        if (page_manager::findPopup(gRun.popup))
            gRun.moveTo(Stage::ToPopup);
        if (gRun.framesInStage > 30 * kSecond)
            std::raise(SIGTERM);
        break;
    case Stage::ToPopup:
        // Past the show effect and the server's answer, a second more for the frame saved.
        if (BasePage* popup = gRun.settledPopup(gRun.popup); popup && gRun.savedAt < 0) {
            if (readRows(popup->getRoot())) {
                gRun.savedAt = gRun.frame;
                checkMembersAgreeWithProfiles();
            }
        } else if (gRun.savedAt >= 0 && gRun.frame > gRun.savedAt + kSecond) {
            gRun.moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        if (gRun.framesInStage > 10 * kSecond)
            std::raise(SIGTERM);
        break;
    case Stage::Done:
        break;
    }
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

class AllianceScreensRun : public game_run::RootRun {
protected:
    void SetUp() override {
        RootRun::SetUp();
        options.screenshotEvery = kSecond;
    }
    void runOwner(const char* owner, const char* popup) {
        gRun = RunRecord();
        gRun.popup = popup;
        test_support::logs().expectLog("GameCenter login failed with error");
        test_support::logs().expectLog("info.campaign_info().current_stage() > 0");
        test_support::logs().expectLog("!\"Invalid battle scale!\"");
        ASSERT_TRUE(server.scenario(owner));
        ASSERT_TRUE(server.setServerTime(1767225600));
        EXPECT_EQ(run(kGameHooks), 0);
        ASSERT_NE(gRun.stage, Stage::ToMenu) << "the alliance button never opened " << popup;
        ASSERT_EQ(gRun.stage, Stage::Done) << "no rows on " << run_screens::screensShowing();
        EXPECT_FALSE(savedFrames().empty());
    }
};

TEST_F(AllianceScreensRun, TheLeaderSeesTheOwnAllianceWithItsMembersByRank) {
    ASSERT_NO_FATAL_FAILURE(runOwner("alliance_leader.textproto", "AllianceInfoPopup"));
    // The server's order is the reverse; the list puts the leader first and
    // members by their joining.
    EXPECT_EQ(gRun.rows, (std::vector<std::string>{"Player000001", "Vice", "Early", "Middle", "Late"}));
    EXPECT_EQ(gRun.headers, 3);
    EXPECT_EQ(gRun.disagreeing, std::vector<std::string>());
    EXPECT_EQ(recordsOf("/proto_gs_api/owner/get_alliance_info").size(), 1u);
}

TEST_F(AllianceScreensRun, APlayerInTheCooldownFindsTheRecommendedAlliances) {
    // The list comes a second after the popup asked for it.
    ASSERT_TRUE(server.script(
        {{"path", "alliances/get_recommended_alliances"}, {"delay", 1.0}, {"owner_answer", true}}));
    ASSERT_NO_FATAL_FAILURE(runOwner("no_alliance_cooldown.textproto", "SearchAlliancePopup"));
    // The first four of the five in view.
    EXPECT_EQ(gRun.rows,
              (std::vector<std::string>{"Open Ranks", "Ask First", "Closed Gate", "Stopped Watch"}));
    EXPECT_EQ(recordsOf("/proto_gs_api/alliances/get_recommended_alliances").size(), 1u);
}

} // namespace alliance_screens_run
