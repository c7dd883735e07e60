// A headless run of the game root against the loopback fixture server on the
// owner "mailbox" (a mail of every protocol kind, all unread and without
// items): the main menu's mail button opens the mail list with its rows,
// collect-all finds nothing to collect and shows nothing, and a tap on the
// first row, titled, opens that mail's popup.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace mail_run {

// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;

enum class Stage { ToMenu, ToList, Collected, Opened, Done };

struct RunRecord {
    Stage stage = Stage::ToMenu;
    int framesInStage = 0;
    int rows = 0;
    int unreadBefore = 0;
    int readAfter = 0;
    bool rewardPopup = false;
    bool detailPopup = false;
    std::string firstSubject;
    std::string lastPage;
};
RunRecord gRun;

void moveTo(Stage stage) {
    gRun.stage = stage;
    gRun.framesInStage = 0;
}

PopupPage* mailList() {
    return dynamic_cast<PopupPage*>(page_manager::findPopup("MailListPopup"));
}

// The list's rows in view and how many of them are drawn read.
int readRows(PopupPage* list, int& rows) {
    UIElement* scroller = list->getRoot()->getChildByPath("Skin.Paper.Scroller");
    const UIPDynamicScroller* prop = scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    int read = 0;
    rows = 0;
    for (int i = prop ? prop->getFirstIndex() : 0; prop && i <= prop->getLastIndex(); ++i)
        if (const UIElement* row = prop->findItem(i)) {
            ++rows;
            read += row->getAlpha() < 1.0f;
        }
    return read;
}

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    if (Page* page = page_manager::getCurrentPage())
        gRun.lastPage = page->getName().c_str();
    ++gRun.framesInStage;
    switch (gRun.stage) {
    case Stage::ToMenu: {
        auto* menu = dynamic_cast<war_base::ui::MainMenuPage*>(page_manager::getCurrentPage());
        if (!menu || gRun.framesInStage < 3 * kSecond || gRun.framesInStage % kSecond != 0)
            break;
        if (page_manager::getPopupsCount() == 0)
            if (UIElement* button = menu->getRoot()->getChildByPath("Content.Mail.Button"))
                test_support::tapOnScreen(button);
        if (mailList())
            moveTo(Stage::ToList);
        if (gRun.framesInStage > 30 * kSecond)
            std::raise(SIGTERM);
        break;
    }
    case Stage::ToList:
        // Past the show effect.
        if (gRun.framesInStage == 2 * kSecond) {
            PopupPage* list = mailList();
            const int read = readRows(list, gRun.rows);
            gRun.unreadBefore = gRun.rows - read;
            test_support::tapOnScreen(list->getRoot()->getChildByPath("Skin.CollectAll"));
            moveTo(Stage::Collected);
        }
        break;
    case Stage::Collected:
        if (gRun.framesInStage == 2 * kSecond) {
            int rows = 0;
            gRun.readAfter = readRows(mailList(), rows);
            gRun.rewardPopup = page_manager::findPopup("RewardPopup") != nullptr;
            UIElement* scroller = mailList()->getRoot()->getChildByPath("Skin.Paper.Scroller");
            auto* first = scroller->findProp<UIPDynamicScroller>()->findItem(0);
            if (UIElement* subject = first->getChildByPath("Subject"))
                gRun.firstSubject = subject->getProp<UIPText>()->getText();
            test_support::tapOnScreen(first);
            moveTo(Stage::Opened);
        }
        break;
    case Stage::Opened:
        if (gRun.framesInStage == 2 * kSecond) {
            gRun.detailPopup =
                page_manager::findPopup("MailRewardPopup") || page_manager::findPopup("MailContentPopup");
            moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

using MailRun = game_run::RootRun;

TEST_F(MailRun, TheHudsMailButtonOpensTheListWhoseFirstRowOpensItsMail) {
    gRun = RunRecord();
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario("mailbox.textproto"));
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Done) << "last page: " << gRun.lastPage;
    EXPECT_GT(gRun.rows, 2);
    EXPECT_EQ(gRun.unreadBefore, gRun.rows) << "every mail of the owner is unread";
    EXPECT_EQ(gRun.readAfter, 0) << "no mail carries items";
    EXPECT_FALSE(gRun.rewardPopup);
    EXPECT_TRUE(gRun.detailPopup);
    EXPECT_FALSE(gRun.firstSubject.empty());
}

} // namespace mail_run
