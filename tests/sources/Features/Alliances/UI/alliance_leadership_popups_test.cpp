// The quit and appoint-leader confirmations over the alliance info popup's
// stage: the countdown that keeps the confirm button hidden, the quit
// popup's warnings by rank, member count and rejoin cooldown, and what each
// confirmation records and closes.
#include "sources/Features/Alliances/UI/AppointAllianceLeaderPopup.h"
#include "sources/Features/Alliances/UI/QuitAlliancePopup.h"
#include "tests/sources/Features/Alliances/UI/alliance_info_popup_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace alliance_leadership_popups_test {
namespace {

using alliance_info_popup_test::InfoPopup;
using alliances::api::Alliances;
using alliances::ui::AllianceInfoPopup;
using alliances::ui::AppointAllianceLeaderPopup;
using alliances::ui::GuardedStepPopup;
using alliances::ui::QuitAlliancePopup;

constexpr const char* kUnlock = "<key>feature_unlock_condition</key><dict><key>campaign_stage</key>"
                                "<integer>1</integer><key>campaign_mission</key><integer>0</integer></dict>";

class LeadershipPopups : public InfoPopup {
protected:
    void SetUp() override {
        InfoPopup::SetUp();
        QuitAlliancePopup::registerPopup();
        AppointAllianceLeaderPopup::registerPopup();
    }
    static void configure(const std::string& delay, const std::string& cooldown = "") {
        std::string text = kUnlock;
        if (!delay.empty())
            text += "<key>alliance_leaving_button_delay</key><string>" + delay + "</string>";
        if (!cooldown.empty())
            text += "<key>rejoin_cooldown</key><string>" + cooldown + "</string>";
        game_test::installConfigText(6, text);
    }
    // Opens the own alliance's info popup with its member list answered.
    void openOwnInfo(int ownRank) {
        ASSERT_NO_FATAL_FAILURE(enter(ownRank));
        ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
        ASSERT_NO_FATAL_FAILURE(answerMembers("own", ownRank));
    }
    template <class T> T* openOver(const Page::Params& params) {
        T* shown = showFor<T>(params, 30);
        EXPECT_NE(shown, nullptr);
        return shown;
    }
    static std::vector<std::string> keysOf(UIElement* root) {
        std::vector<std::string> keys;
        collectKeys(root, keys);
        return keys;
    }
    static bool has(const std::vector<std::string>& keys, const char* key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    // Lets the countdown run out.
    void reveal(GuardedStepPopup* guarded) {
        guarded->_onUpdate(guarded->getDelay() + 0.01f);
        ASSERT_TRUE(guarded->getConfirmButton()->isVisible());
        run(2);
    }
};

TEST_F(LeadershipPopups, CountdownShowsWholeSecondsRoundedUpThenTheButton) {
    configure("5s");
    ASSERT_NO_FATAL_FAILURE(openOwnInfo(3));
    QuitAlliancePopup* quit = openOver<QuitAlliancePopup>(Page::Params());
    ASSERT_NE(quit, nullptr);
    UIElement* panel = quit->getRoot()->findChild("button_normal_panel");
    ASSERT_NE(panel, nullptr);
    struct Step {
        float left;
        const char* shown;
    };
    for (const Step& step :
         {Step{4.2f, "5"}, Step{3.5f, "4"}, Step{2.01f, "3"}, Step{1.5f, "2"}, Step{0.3f, "1"}}) {
        quit->_onUpdate(quit->getDelay() - step.left);
        const UIPLocalizable* text = quit->getCountdownText()->getProp<UIPLocalizable>();
        EXPECT_EQ(text->getKey(), "IDS_COMMON_TIME_SEC") << step.left;
        ASSERT_EQ(text->getParams().size(), 1u);
        EXPECT_EQ(text->getParams()[0].value, step.shown) << step.left;
        EXPECT_FALSE(quit->getConfirmButton()->isVisible()) << step.left;
        EXPECT_TRUE(panel->isVisible()) << step.left;
    }
    EXPECT_TRUE(quit->_onUpdate(0.3f));
    EXPECT_TRUE(quit->getConfirmButton()->isVisible());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(LeadershipPopups, NoDelayShowsTheButtonAtOnce) {
    for (const char* delay : {"0s", ""}) {
        SCOPED_TRACE(delay);
        configure(delay);
        AppointAllianceLeaderPopup* appoint = openOver<AppointAllianceLeaderPopup>(Page::Params());
        ASSERT_NE(appoint, nullptr);
        EXPECT_TRUE(appoint->getConfirmButton()->isVisible());
        EXPECT_FALSE(appoint->getRoot()->findChild("button_normal_panel")->isVisible());
        appoint->closeImmediately();
        run(3);
    }
}

TEST(QuitAlliancePopupTables, LeaderWarningAndCooldownLeft) {
    using Warning = QuitAlliancePopup::LeaderWarning;
    EXPECT_EQ(QuitAlliancePopup::leaderWarning(true, 1), Warning::Destroy);
    EXPECT_EQ(QuitAlliancePopup::leaderWarning(true, 2), Warning::Appoint);
    // A list never fetched counts 0: the leader is told to appoint.
    EXPECT_EQ(QuitAlliancePopup::leaderWarning(true, 0), Warning::Appoint);
    EXPECT_EQ(QuitAlliancePopup::leaderWarning(false, 1), Warning::None);

    const int64_t now = 1'700'000'000;
    EXPECT_EQ(QuitAlliancePopup::cooldownLeft(uint64_t(now - 3600), 86400, now), 23 * 3600);
    EXPECT_EQ(QuitAlliancePopup::cooldownLeft(uint64_t(now - 2 * 86400), 86400, now), 0);
    EXPECT_EQ(QuitAlliancePopup::cooldownLeft(uint64_t(now - 3600), 0, now), 0);
}

TEST_F(LeadershipPopups, QuitWarnsByRankMembersAndCooldown) {
    configure("5s", "1d");
    ASSERT_NO_FATAL_FAILURE(enter(1, alliance_info_popup_test::kNow - 3600));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    ASSERT_NO_FATAL_FAILURE(answerMembers("own", 1));
    const char* destroy = "IDS_ALLIANCES_QUIT_WARNING_LEADER_DESTROY";
    const char* appoint = "IDS_ALLIANCES_QUIT_WARNING_LEADER_APPOINT";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    const std::vector<Case> cases = {
        {"leader of four", [] {}, {appoint}, {destroy}},
        {"leader alone",
         [] {
             for (const char* id : {"v1", "m1", "m2"})
                 ASSERT_TRUE(Alliances::get()->dismissMember("own", id, 1)) << id;
         },
         {destroy},
         {appoint}},
        {"member", [] { setOwnRank(3); }, {}, {destroy, appoint}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        GSProtocol::testing::setServerTime(alliance_info_popup_test::kNow);
        QuitAlliancePopup* quit = openOver<QuitAlliancePopup>(Page::Params());
        ASSERT_NE(quit, nullptr);
        const std::vector<std::string> keys = keysOf(quit->getRoot());
        EXPECT_TRUE(has(keys, "IDS_ALLIANCES_QUIT_DESC"));
        for (const char* key : c.shown)
            EXPECT_TRUE(has(keys, key)) << key;
        for (const char* key : c.hidden)
            EXPECT_FALSE(has(keys, key)) << key;
        // Joined an hour ago with a day's cooldown: 23 hours to wait.
        UIElement* warning = quit->getRoot()->findChild("CooldownWarning");
        ASSERT_NE(warning, nullptr);
        const UIPLocalizable* text = warning->getProp<UIPLocalizable>();
        EXPECT_EQ(text->getKey(), "IDS_ALLIANCES_QUIT_WARNING_ENTER_COOLDOWN");
        ASSERT_EQ(text->getParams().size(), 1u);
        EXPECT_EQ(text->getParams()[0].value, ui_tools::timeToShortString(23 * 3600, false).data());
        quit->closeImmediately();
        run(3);
    }
}

TEST_F(LeadershipPopups, ConfirmedQuitClosesEveryPopupThenLeaves) {
    configure("1s");
    ASSERT_NO_FATAL_FAILURE(openOwnInfo(3));
    QuitAlliancePopup* quit = openOver<QuitAlliancePopup>(Page::Params());
    ASSERT_NE(quit, nullptr);
    ASSERT_NO_FATAL_FAILURE(reveal(quit));
    game_test::takeActionTexts();
    // Nothing shown over the alliance may see it gone.
    struct PopupsAtLeave : event::SmartListener {
        PopupsAtLeave() {
            regEvent(event::number(game_event::Id::AllianceLeft),
                     [this](void*) { count = int(page_manager::getPopupsCount()); });
        }
        int count = -1;
    } atLeave;
    test_support::tapOnScreen(quit->getConfirmButton());
    EXPECT_EQ(atLeave.count, 0);
    const std::vector<std::string> actions = game_test::takeActionTexts();
    run(10);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr);
    EXPECT_FALSE(Alliances::get()->hasAlliance());
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("own"), std::string::npos) << actions[0];
}

TEST_F(LeadershipPopups, AppointNamesTheMemberAndSendsOnlyForAViceLeader) {
    configure("1s");
    ASSERT_NO_FATAL_FAILURE(openOwnInfo(1));
    Alliances* alliances = Alliances::get();
    const gameAPI::AlienProfile* vice = nullptr;
    for (const gameAPI::AlienProfile& member : alliances->getAllianceMembers("own"))
        if (member.getAccountId() == String("v1"))
            vice = &member;
    ASSERT_NE(vice, nullptr);
    const gameAPI::AlienProfile member = *vice;
    for (bool demoted : {true, false}) {
        SCOPED_TRACE(demoted);
        if (demoted)
            ASSERT_TRUE(alliances->demoteMember("own", member.getAccountId()));
        else
            ASSERT_TRUE(alliances->promoteMember("own", member.getAccountId()));
        game_test::takeActionTexts();
        AppointAllianceLeaderPopup* appoint = openOver<AppointAllianceLeaderPopup>(Page::Params(member));
        ASSERT_NE(appoint, nullptr);
        const UIPLocalizable* text = appoint->getRoot()->findChild("Description")->getProp<UIPLocalizable>();
        ASSERT_EQ(text->getParams().size(), 1u);
        EXPECT_EQ(text->getParams()[0].value, "v1");
        ASSERT_NO_FATAL_FAILURE(reveal(appoint));
        test_support::tapOnScreen(appoint->getConfirmButton());
        EXPECT_EQ(game_test::takeActionTexts().size(), demoted ? 0u : 1u);
        run(30);
        EXPECT_EQ(page_manager::findPopup(AppointAllianceLeaderPopup::kPageName), nullptr);
        EXPECT_NE(page_manager::findPopup(AllianceInfoPopup::kPageName), nullptr);
        EXPECT_EQ(alliances->getPlayer()->getMemberType(), demoted
                                                               ? alliances::api::AlliancePlayer::Leader
                                                               : alliances::api::AlliancePlayer::ViceLeader);
    }
}

} // namespace
} // namespace alliance_leadership_popups_test
