// The game account over the engine's account service on the in-process
// transport and a scripted game service: the decisions on the server's status,
// the ignored account at start-up versus a login the player asks for, the
// unsupported service, the return from the background and the dialogs the
// player answers.
#include "sources/CommonUI/common_popups.h"
#include "sources/Services/game_account.h"

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/page_context/page_context.h"
#include "tests/TolmarEngine/native/common/account_harness.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace game_account_test {

using account_test::FakeGameCenter;
using test_support::logs;

constexpr const char* kCheckPath = "/proto_gs_api/credentials/apple_gc/check";
constexpr const char* kConnectPath = "/proto_gs_api/credentials/apple_gc/connect";
constexpr const char* kIgnoredPath = "game_account.account_id_ignored_for_replace";

struct Outcome {
    bool accountChanged;
    bool loggedIn;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "(" << outcome.accountChanged << ", " << outcome.loggedIn << ")";
}

// The element named "Button" tagged `tag` below `root`.
UIElement* findButton(const UIElement* root, int tag) {
    for (UIElement* child = root ? root->getFirstChild() : nullptr; child; child = child->getNext()) {
        if (child->getName() == "Button" && child->getTag() == tag)
            return child;
        if (UIElement* found = findButton(child, tag))
            return found;
    }
    return nullptr;
}

class GameAccount : public game_test::ContextTest {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
        // A returning player: the account service starts on the test account
        // and asks the server for no new one, which would hold up its queue.
        account_test::writeBytes(
            mDocuments.file("z"),
            account_test::scrambledFile(account_test::payloadWithId(game_test::kTestAccountId)));
        std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s", mDocuments.path().c_str());
        FakeGameCenter& gameCenter = FakeGameCenter::install();
        gameCenter.signedIn = true;
        gameCenter.playerId = "G:1";
        gameCenter.playerName = "Falcon";
        platform::install::showWaitIndicator([](bool show) { waitIndicator().push_back(show); });
    }

    void SetUp() override {
        ContextTest::SetUp();
        common_ui::registerPopups();
        page_context::installAccountDialogs();
        waitIndicator().clear();
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        ASSERT_TRUE(gameAPI::context::globalInit());
    }

    void TearDown() override {
        game_account::shutdown();
        page_context::installAccountDialogs(false);
        page_manager::shutdown();
        page_manager::init();
        game_test::stopUILibrary();
        ContextTest::TearDown();
    }

    static std::vector<bool>& waitIndicator() {
        static std::vector<bool> shown;
        return shown;
    }

    game_account::LoginCallback record() {
        return [this](bool changed, bool loggedIn) { outcomes.push_back({changed, loggedIn}); };
    }

    // Answers the status check with the dictionary in `xml`.
    void answerStatus(const std::string& xml) {
        const GSProtocol::RequestHandle check = started(kCheckPath);
        ASSERT_NE(check, GS_HANDLE_INVALID);
        transport().finish(check, NetworkAPI::RESULT_OK, 200, account_test::plistAnswer("<dict>" + xml + "</dict>"));
        for (int i = 0; i < 5; ++i)
            frame();
    }

    static YesNoDialog* dialog() { return dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true)); }

    static std::string param(const YesNoDialog::PopupParam& shown, const char* tag) {
        for (const auto& p : shown.textParams)
            if (p.tag == tag)
                return p.value + (p.literal ? " (literal)" : "");
        return "<none>";
    }

    static void press(int tag) {
        for (int i = 0; i < 3; ++i)
            page_manager::update(0.016f);
        YesNoDialog* shown = dialog();
        ASSERT_NE(shown, nullptr);
        UIElement* button = findButton(shown->getRoot(), tag);
        ASSERT_NE(button, nullptr);
        test_support::tap(button);
    }

    static std::string ignoredInSave() {
        return gameAPI::context::getPlayerSave()->getElement(kIgnoredPath, nullptr).getString("<none>");
    }

    // The game service signed out as asked, then signed in again as at the
    // next start: the account service hears nothing of it until asked.
    static void signInAgainQuietly() {
        if (account::getServiceState(account::GameCenter) == account::SigningOut)
            FakeGameCenter::get().report(false, false);
        FakeGameCenter::get().signedIn = true;
        game_center::init();
    }

    void answerConnect() {
        const GSProtocol::RequestHandle connect = started(kConnectPath);
        ASSERT_NE(connect, GS_HANDLE_INVALID);
        transport().finish(connect, NetworkAPI::RESULT_OK, 200,
                           account_test::plistAnswer("<dict><key>result</key><string>success_connect</string></dict>"));
        for (int i = 0; i < 5; ++i)
            frame();
        ASSERT_EQ(account::getServiceState(account::GameCenter), account::Connected);
    }

    // An owner entered: a game session runs.
    void enterSession() {
        gameAPI::context::start();
        enterOwner();
        ASSERT_TRUE(gameAPI::protocol::isSessionActive());
    }

    int runningChecks() {
        int count = 0;
        for (GSProtocol::RequestHandle request : transport().running)
            count += pathOf(request) == kCheckPath;
        return count;
    }

    bool connectStarted() {
        for (GSProtocol::RequestHandle request : transport().running)
            if (pathOf(request) == kConnectPath)
                return true;
        return false;
    }

    std::vector<Outcome> outcomes;
    oracle::TempDir mBundle;
    oracle::TempDir mDocuments;
};

constexpr const char* kOtherUnlinked =
    "<key>status</key><string>exists</string><key>account_id</key><string>acc-other</string>"
    "<key>current_profile_info</key><dict><key>rank</key><integer>12</integer><key>name</key>"
    "<string>&lt;b&gt;Kestrel</string></dict><key>profile_info</key><dict><key>rank</key><integer>31</integer>"
    "<key>name</key><string>Heron</string></dict>";

struct StatusCase {
    const char* name;
    std::string status;
    const char* report;
    Outcome outcome;
    bool connects;
    const char* accountAfter;
};

const StatusCase kStatusCases[] = {
    {"NotExistsAutoConnect", "<key>status</key><string>not_exists</string><key>can_auto_connect</key><true/>",
     nullptr, {false, true}, true, game_test::kTestAccountId},
    {"NotExistsNothingOffered", "<key>status</key><string>not_exists</string>", "!\"logic error\"", {false, true},
     false, game_test::kTestAccountId},
    {"ExistsOwnAccount",
     std::string("<key>status</key><string>exists</string><key>account_id</key><string>") +
         game_test::kTestAccountId + "</string>",
     nullptr, {false, true}, true, game_test::kTestAccountId},
    {"ExistsAnotherAlreadyLinked",
     "<key>status</key><string>exists</string><key>account_id</key><string>acc-other</string>"
     "<key>is_current_profile_connected</key><true/><key>current_profile_info</key><dict/>",
     nullptr, {true, true}, true, "acc-other"},
    {"ExistsAnotherWithoutSummary",
     "<key>status</key><string>exists</string><key>account_id</key><string>acc-other</string>", nullptr,
     {true, true}, true, "acc-other"},
    // Signing out has begun: no longer logged in.
    {"UnknownStatus", "<key>status</key><string>banned</string>", "!\"Unknown service status!\"", {false, false},
     false, game_test::kTestAccountId},
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

class StatusDecision : public GameAccount, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusDecision, EndsTheLoginWithoutADialog) {
    const StatusCase& c = GetParam();
    if (c.report)
        logs().expectLog(c.report);
    game_account::init(record());
    ASSERT_NO_FATAL_FAILURE(answerStatus(c.status));
    if (c.report) {
        EXPECT_TRUE(logs().contains(c.report));
    }
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], c.outcome);
    EXPECT_EQ(connectStarted(), c.connects);
    EXPECT_EQ(std::string(account::getAccountId().data()), c.accountAfter);
}

INSTANTIATE_TEST_SUITE_P(Rows, StatusDecision, ::testing::ValuesIn(kStatusCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST_F(GameAccount, AnUnknownStatusSignsTheServiceOut) {
    logs().expectLog("!\"Unknown service status!\"");
    game_account::init(record());
    answerStatus("<key>status</key><string>banned</string>");
    EXPECT_EQ(FakeGameCenter::get().logouts, 1);
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::SigningOut);
}

TEST_F(GameAccount, ANewAccountIsOfferedWithEmptySummaries) {
    game_account::init(record());
    answerStatus("<key>status</key><string>not_exists</string><key>new_account_id</key><string>acc-new</string>");
    ASSERT_NE(dialog(), nullptr);
    const YesNoDialog::PopupParam& shown = *dialog()->getParam();
    EXPECT_EQ(std::string(shown.title.data()), "IDS_ACCOUNT_SWITCH_TO_NEW_TITLE");
    EXPECT_EQ(std::string(shown.text.data()), "IDS_ACCOUNT_SWITCH_TO_NEW_DESC");
    ASSERT_EQ(shown.buttonCount, 2u);
    EXPECT_EQ(shown.buttons[0].caption, "IDS_COMMON_BUTTON_CANCEL");
    EXPECT_EQ(shown.buttons[1].caption, "IDS_ACCOUNT_BUTTON_SWITCH");
    EXPECT_TRUE(dialog()->isForced());
    EXPECT_EQ(param(shown, "&cur_level"), "0");
    EXPECT_EQ(param(shown, "&other_level"), "0");
    EXPECT_EQ(param(shown, "&cur_name"), " (literal)");
    EXPECT_EQ(param(shown, "&other_name"), " (literal)");
    EXPECT_TRUE(outcomes.empty());

    press(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], (Outcome{true, true}));
    EXPECT_EQ(account::getAccountId(), "acc-new");
    EXPECT_EQ(game_analytics::testing::reports().back().name, "login");
}

TEST_F(GameAccount, TheSwitchDialogShowsBothSummariesWithServerNamesLiteral) {
    game_account::init(record());
    answerStatus(kOtherUnlinked);
    ASSERT_NE(dialog(), nullptr);
    const YesNoDialog::PopupParam& shown = *dialog()->getParam();
    EXPECT_EQ(std::string(shown.title.data()), "IDS_ACCOUNT_SWITCH_AND_LOST_TITLE");
    EXPECT_EQ(shown.buttons[1].caption, "IDS_ACCOUNT_BUTTON_REPLACE");
    std::vector<std::string> tags;
    for (const auto& p : shown.textParams)
        tags.push_back(p.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"&cur_level", "&other_level", "&service", "&cur_name", "&other_name"}));
    EXPECT_EQ(param(shown, "&cur_level"), "12");
    EXPECT_EQ(param(shown, "&other_level"), "31");
    EXPECT_EQ(param(shown, "&service"), "Game services");
    EXPECT_EQ(param(shown, "&cur_name"), "<b>Kestrel (literal)");
    EXPECT_EQ(param(shown, "&other_name"), "Heron (literal)");
}

TEST_F(GameAccount, ACancelledSwitchIsSkippedAtStartUpButAskedAgainByThePlayer) {
    game_account::init(record());
    answerStatus(kOtherUnlinked);
    press(0);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].accountChanged, false);
    EXPECT_EQ(ignoredInSave(), "acc-other");
    EXPECT_EQ(FakeGameCenter::get().logouts, 1);
    EXPECT_EQ(account::getAccountId(), game_test::kTestAccountId);

    // The next start-up: the same offer is declined silently.
    signInAgainQuietly();
    outcomes.clear();
    game_account::init(record());
    answerStatus(kOtherUnlinked);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].accountChanged, false);
    EXPECT_EQ(FakeGameCenter::get().logouts, 2);

    // The player's own login asks again; confirming forgets the refusal.
    signInAgainQuietly();
    outcomes.clear();
    game_account::login(record());
    answerStatus(kOtherUnlinked);
    ASSERT_NE(dialog(), nullptr);
    press(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].accountChanged, true);
    EXPECT_EQ(account::getAccountId(), "acc-other");
}

TEST_F(GameAccount, ConfirmingRemovesTheStoredRefusal) {
    std::string name;
    PlayerSave* save = gameAPI::context::getPlayerSave();
    save->addElement(kIgnoredPath, nullptr, name).addString(name.c_str(), "acc-other");
    save->_onChanged();
    game_account::init(record());
    answerStatus(kOtherUnlinked);
    EXPECT_EQ(dialog(), nullptr) << "declined before";
    signInAgainQuietly();
    game_account::login(record());
    answerStatus(kOtherUnlinked);
    press(1);
    EXPECT_EQ(ignoredInSave(), "<none>");
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1], (Outcome{true, true}));
}

TEST_F(GameAccount, AnUnsupportedServiceAnswersAtOnce) {
    FakeGameCenter::get().supported = false;
    game_center::loggedInStatusChanged(false, false);
    logs().expectLog("Fail to login because service is invalid! (17)");
    game_account::login(record());
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false}}));
    EXPECT_EQ(game_account::getService(), 17);
    EXPECT_STREQ(game_account::getPlayerName(), "");
    EXPECT_EQ(started(kCheckPath), GS_HANDLE_INVALID);
}

TEST_F(GameAccount, TheSamePlayerOnReturnSignsNothingIn) {
    game_account::init(record());
    answerStatus(std::string("<key>status</key><string>exists</string><key>account_id</key><string>") +
                 game_test::kTestAccountId + "</string>");
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(answerConnect());

    game_account::autoReloginIfNeeded(record());
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1], (Outcome{false, true}));
    frame();
    EXPECT_EQ(runningChecks(), 0);

    // Another player signed in meanwhile: the status is asked again.
    FakeGameCenter::get().playerId = "G:2";
    game_center::init();
    game_account::autoReloginIfNeeded(record());
    frame();
    EXPECT_EQ(runningChecks(), 1);
}

TEST_F(GameAccount, TheCancelledSignInDialogCallsBackWithoutSigningIn) {
    ASSERT_NO_FATAL_FAILURE(enterSession());
    FakeGameCenter::get().report(false, true);
    ASSERT_TRUE(game_center::isCancelled());
    game_account::init(record());
    ASSERT_NE(dialog(), nullptr);
    const YesNoDialog::PopupParam& shown = *dialog()->getParam();
    EXPECT_EQ(std::string(shown.title.data()), "IDS_ACCOUNT_APPLE_CANCELLED_TITLE");
    EXPECT_EQ(std::string(shown.text.data()), "IDS_ACCOUNT_APPLE_CANCELLED_DESC");
    ASSERT_EQ(shown.buttonCount, 1u);
    EXPECT_EQ(shown.buttons[0].caption, "IDS_COMMON_BUTTON_OK");
    EXPECT_TRUE(outcomes.empty());
    press(0);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false}}));
    EXPECT_EQ(FakeGameCenter::get().logins + FakeGameCenter::get().startupLogins, 0);
    EXPECT_EQ(started(kCheckPath), GS_HANDLE_INVALID);
}

TEST_F(GameAccount, ASessionShowsTheWaitIndicatorWhileTheStatusIsAsked) {
    ASSERT_NO_FATAL_FAILURE(enterSession());
    game_account::init(record());
    answerStatus(std::string("<key>status</key><string>exists</string><key>account_id</key><string>") +
                 game_test::kTestAccountId + "</string>");
    EXPECT_EQ(waitIndicator(), (std::vector<bool>{true, false}));
    ASSERT_EQ(outcomes.size(), 1u);
}

} // namespace game_account_test
