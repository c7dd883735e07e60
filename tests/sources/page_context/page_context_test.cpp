// The page context over the game context on the in-process transport: the
// restart of every result, request labels over the page manager's input,
// where answers and finished battles lead, and the limits of time away.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/page_context/page_context_fixture.h"
#include "tests/support/base/log_capture.h"

#include <algorithm>

using gameAPI::Feature;
using gameAPI::context::Mode;
using gameAPI::context::Result;
using gameAPI::protocol::InputPolicy;
using test_support::logs;

namespace page_context_test {
namespace {

class PageContext : public PageContextTest {
protected:
    // A request to `path` that the transport runs now and had not run
    // before this call; invalid when none comes within `maxFrames`.
    GSProtocol::RequestHandle newRequest(const std::string& path, int maxFrames) {
        for (int i = 0; i <= maxFrames; ++i) {
            for (GSProtocol::RequestHandle request : transport().running)
                if (pathOf(request) == path && std::find(seen.begin(), seen.end(), request) == seen.end()) {
                    seen.push_back(request);
                    return request;
                }
            if (i < maxFrames)
                frame();
        }
        return GS_HANDLE_INVALID;
    }
    void forgetRunningRequests() {
        for (GSProtocol::RequestHandle request : transport().running)
            seen.push_back(request);
    }

    // The enter answered and its page open.
    void enterAnswered(GSProtocol::RequestHandle enter) {
        ASSERT_NE(enter, GS_HANDLE_INVALID);
        answer(enter, game_test::pastTheTutorial());
        EXPECT_GE(frames.pumpUntil([] { return currentPageName() == "ModeMapPage"; }, 30), 0);
    }

    static void sendBackAction() { event::send<event::Id::BackAction>(nullptr); }
    static size_t reportsNamed(const std::string& name) {
        size_t count = 0;
        for (const auto& report : game_analytics::testing::reports())
            count += report.name == name;
        return count;
    }

    std::vector<GSProtocol::RequestHandle> seen;
};

TEST_F(PageContext, EveryResultRestartsWithItsDialog) {
    enum class Then { NextTick, UpdateDialog, Alert };
    struct Case {
        Result result;
        int network;
        const char* text;
        Then then;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {Result::OK, 1, "", Then::NextTick, "", ""},
        {Result::TutorialError, 1, "", Then::NextTick, "", ""},
        {Result::ContentDownloadError, 1, "", Then::NextTick, "", ""},
        {Result::AppNeedUpdate, 1, "https://store.test/app", Then::UpdateDialog, "",
         "IDS_COMMON_BUTTON_UPDATE"},
        {Result::AppNeedUpdate, 1, "", Then::UpdateDialog, "", "IDS_COMMON_BUTTON_CLOSE"},
        {Result::ServerMaintenance, 1, "", Then::Alert, "Maintenance",
         "The server is under maintenance. Please come back a little later. (error code: 2)"},
        {Result::NetworkError, 1, "", Then::Alert, "",
         "No connection to the server. Check your network and try again. (error code: 5)"},
        {Result::NetworkTimeout, 1, "", Then::Alert, "",
         "No connection to the server. Check your network and try again. (error code: 6)"},
        {Result::ServerError, 0, "", Then::Alert, "",
         "No connection to the server. Check your network and try again. (error code: 7)"},
        {Result::ServerError, 1, "", Then::Alert, "Server error",
         "The server could not answer. Please try again. (error code: 7)"},
        {Result::FailToParseResponse, 2, "", Then::Alert, "Server error",
         "The server could not answer. Please try again. (error code: 9)"},
        {Result::InitialAuthenticationFailed, 1, "", Then::Alert, "Server error",
         "The server could not answer. Please try again. (error code: 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gameAPI::context::resultToString(c.result) + std::string(" ") + c.text);
        page_context::_reset();
        resetRecords();
        forgetRunningRequests();
        setNetworkStatus(c.network);

        page_context::restartGame(c.result, nullptr, c.text);
        EXPECT_TRUE(page_context::testing::isRestarting());
        // Nothing is re-entered before the next tick.
        EXPECT_EQ(newRequest(game_test::kEnterPath, 0), GS_HANDLE_INVALID);
        switch (c.then) {
        case Then::NextTick:
            enterAnswered(newRequest(game_test::kEnterPath, 2));
            EXPECT_FALSE(page_context::testing::isRestarting());
            EXPECT_EQ(alerts().shown, 0);
            break;
        case Then::UpdateDialog: {
            for (int i = 0; i < 3; ++i)
                frame();
            auto* dialog = dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true));
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(page_manager::getPopupsCount(), 1u);
            const YesNoDialog::PopupParam& shown = *dialog->getParam();
            EXPECT_EQ(std::string(shown.title.data()), "IDS_APP_UPDATE_AVAILABLE_TITLE");
            EXPECT_EQ(std::string(shown.text.data()), "IDS_APP_UPDATE_AVAILABLE_TEXT");
            ASSERT_EQ(shown.buttonCount, 1u);
            EXPECT_EQ(shown.buttons[0].caption, c.message);
            EXPECT_TRUE(dialog->isForced());
            test_support::tap(dialog->getRoot()->findChild("Button"));
            EXPECT_EQ(alerts().updateUrls,
                      *c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
            EXPECT_EQ(alerts().updateButtons, 1);
            EXPECT_EQ(reportsNamed("need_update_occured"), 1u);
            // The press enters again at the next tick, with no alert: nothing
            // the server refused stays on screen.
            enterAnswered(newRequest(game_test::kEnterPath, 2));
            EXPECT_FALSE(page_context::testing::isRestarting());
            EXPECT_EQ(alerts().shown, 0);
            break;
        }
        case Then::Alert:
            ASSERT_TRUE(topAlert());
            EXPECT_EQ(alerts().shown, 1);
            EXPECT_EQ(topAlert()->title(), c.title);
            EXPECT_EQ(topAlert()->message(), c.message);
            EXPECT_EQ(newRequest(game_test::kEnterPath, 10), GS_HANDLE_INVALID);
            topAlert()->press(0);
            EXPECT_EQ(topAlert(), nullptr);
            enterAnswered(newRequest(game_test::kEnterPath, 2));
            break;
        }
    }
}

TEST_F(PageContext, AnOpenAlertTakesNoSecondRestartAndAnalyticsReportTheFirstUntilAnEnterSucceeds) {
    page_context::_reset();
    page_context::restartGame(Result::NetworkError, nullptr, "timeout");
    page_context::restartGame(Result::ServerError, nullptr, "other");
    EXPECT_EQ(alerts().shown, 1);
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(topAlert()->message(),
              "No connection to the server. Check your network and try again. (error code: 5)");
    const std::vector<game_analytics::testing::Report> first = {
        {"restart_game_by_error", "result|NetworkError|info|timeout"},
        {"restart_by_NetworkError", ""},
        {"restart_with_net_type_wifi", ""},
    };
    auto restartReports = [] {
        std::vector<game_analytics::testing::Report> found;
        for (const auto& report : game_analytics::testing::reports())
            if (report.name.rfind("restart_", 0) == 0)
                found.push_back(report);
        return found;
    };
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return x.name == y.name && x.params == y.params;
               });
    };
    EXPECT_TRUE(same(restartReports(), first));

    // The alert restarts; the enter fails before any succeeded: not reported.
    topAlert()->press(0);
    const GSProtocol::RequestHandle enter = newRequest(game_test::kEnterPath, 2);
    ASSERT_NE(enter, GS_HANDLE_INVALID);
    transport().finish(enter, NetworkAPI::RESULT_OK, 500, "");
    ASSERT_GE(frames.pumpUntil([] { return topAlert() != nullptr; }, 30), 0);
    EXPECT_TRUE(same(restartReports(), first));
    topAlert()->press(0);

    // A successful enter (the second refusal in a row waits a second); the
    // next failure is reported again.
    const GSProtocol::RequestHandle second = newRequest(game_test::kEnterPath, 70);
    ASSERT_NE(second, GS_HANDLE_INVALID);
    answer(second, game_test::pastTheTutorial());
    ASSERT_GE(frames.pumpUntil([] { return currentPageName() == "ModeMapPage"; }, 30), 0);
    page_context::restartGame(Result::ServerMaintenance, nullptr, "");
    EXPECT_EQ(restartReports().size(), 6u);
}

// A server that refuses every enter is asked again at the next tick after the
// first refusal, then after one, two and four seconds; the player's enter that
// gets through starts the count over.
TEST_F(PageContext, RefusedEntersInARowAreRetriedLessAndLessOften) {
    page_context::_reset();
    page_context::restartGame(Result::ServerError, nullptr, "");
    const int framesPerSecond = static_cast<int>(1.0f / frames.step() + 0.5f);
    const auto framesToTheNextEnter = [&]() -> int {
        if (!topAlert())
            return -1;
        topAlert()->press(0);
        for (int i = 0; i <= 10 * framesPerSecond; ++i) {
            for (GSProtocol::RequestHandle request : transport().running)
                if (pathOf(request) == game_test::kEnterPath &&
                    std::find(seen.begin(), seen.end(), request) == seen.end()) {
                    seen.push_back(request);
                    return i;
                }
            frame();
        }
        return -1;
    };
    for (const int seconds : {0, 1, 2, 4}) {
        SCOPED_TRACE(seconds);
        const int waited = framesToTheNextEnter();
        EXPECT_GE(waited, seconds * framesPerSecond);
        EXPECT_LE(waited, seconds * framesPerSecond + 3);
        transport().finish(seen.back(), NetworkAPI::RESULT_OK, 500, "");
        ASSERT_GE(frames.pumpUntil([] { return topAlert() != nullptr; }, 30), 0);
    }
    EXPECT_GE(framesToTheNextEnter(), 8 * framesPerSecond);
    enterAnswered(seen.back());
    page_context::restartGame(Result::ServerError, nullptr, "");
    EXPECT_LE(framesToTheNextEnter(), 3);
}

TEST_F(PageContext, BlockingLabelsDropInputAndShowTheIndicatorAfterTheirDelay) {
    enterThroughPageContext();
    struct Case {
        InputPolicy policy;
        float delay;
    };
    for (const Case& c :
         {Case{InputPolicy::BlockInput, 0.3f}, Case{InputPolicy::BlockInputLateIndicator, 2.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        TestPage::backPresses() = 0;
        page_context::showRequestLabel("background", InputPolicy::Background);
        EXPECT_FALSE(requests_ui_indicator::isShown());
        sendBackAction();
        EXPECT_EQ(TestPage::backPresses(), 1);

        page_context::showRequestLabel("request", c.policy);
        EXPECT_TRUE(requests_ui_indicator::isShown());
        EXPECT_FLOAT_EQ(requests_ui_indicator::testing::delay(), c.delay);
        EXPECT_TRUE(requests_ui_indicator::testing::isBlack());
        sendBackAction();
        EXPECT_EQ(TestPage::backPresses(), 1);

        // The background label stays; input comes back with the last blocking one.
        page_context::hideRequestLabel("request");
        EXPECT_EQ(page_context::findRequestLabel("background"), 0);
        EXPECT_FALSE(requests_ui_indicator::isShown());
        sendBackAction();
        EXPECT_EQ(TestPage::backPresses(), 2);
        page_context::hideRequestLabel("background");
        EXPECT_EQ(page_context::findRequestLabel("background"), -1);
    }

    // The first indicator stays while a second blocking label comes and goes.
    page_context::showRequestLabel("late", InputPolicy::BlockInputLateIndicator);
    page_context::showRequestLabel("soon", InputPolicy::BlockInput);
    EXPECT_FLOAT_EQ(requests_ui_indicator::testing::delay(), 2.5f);
    page_context::hideRequestLabel("late");
    EXPECT_TRUE(requests_ui_indicator::isShown());
    page_context::showRequestLabel("soon", InputPolicy::Background);
    logs().expectLog("Request with label already active!");
    EXPECT_EQ(page_context::findRequestLabel("soon"), 0);
    page_context::hideRequestLabel("unknown");
    page_context::hideRequestLabel("soon");
    EXPECT_FALSE(requests_ui_indicator::isShown());
}

TEST_F(PageContext, AnAnswerOpensTheStoredPageOrWhatTheTutorialWants) {
    enterThroughPageContext();
    // An answer without the tutorial's state starts no lesson.
    EXPECT_FALSE(tutorial_logic::ui::lib::isInitialised());
    auto* tutorial = tutorial_logic::api::TutorialLogic::get();
    ASSERT_TRUE(tutorial);
    struct Case {
        const char* name;
        tutorial_logic::api::TutorialLogic::EntryAnswers answers;
        const char* page;
    };
    const Case cases[] = {
        {"stored", {}, "PeriodicEventPage"},
        {"mode map", {false, true, true}, "ModeMapPage"},
        {"campaign", {false, false, true}, "CampaignPage"},
        {"tutorial battle", {true, true, true}, "KRUBattlePage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial->setEntryAnswers(c.answers);
        page_context::gotoPageAfterContext({"PeriodicEventPage", UniParam<1024u>(7)});
        EXPECT_EQ(frames.pumpUntil([&] { return currentPageName() == c.page; }, 30) >= 0, true)
            << currentPageName();
        EXPECT_EQ(page_context::findRequestLabel("Owner"), -1);
        if (gameAPI::context::getMode() == Mode::Attack) {
            EXPECT_EQ(battle::api::BattleContext::get()->getFeatureType(), Feature::Type::TutorialLogic);
            ASSERT_TRUE(gameAPI::context::returnToOwnerMode());
        }
    }
}

TEST_F(PageContext, APageAskedForWhileTheContextIsRequestedIsNotStored) {
    page_context::restartGame(Result::OK, nullptr, "");
    const GSProtocol::RequestHandle enter = newRequest(game_test::kEnterPath, 2);
    ASSERT_NE(enter, GS_HANDLE_INVALID);
    EXPECT_EQ(page_context::findRequestLabel("Owner"), 0);
    page_context::gotoPageAfterContext({"CampaignPage"});
    answer(enter, game_test::pastTheTutorial());
    ASSERT_GE(frames.pumpUntil([] { return !currentPageName().empty(); }, 30), 0);
    EXPECT_EQ(currentPageName(), "ModeMapPage");
    EXPECT_EQ(page_context::findRequestLabel("Owner"), -1);
}

TEST_F(PageContext, BattlePagesByFeatureAndGameplay) {
    enterThroughPageContext();
    using namespace battle::api::vyx_current_battle_context::testing;
    struct Case {
        Feature::Type type;
        int gameplay;
        const char* page;
        std::vector<Feature::Type> vyxInits;
    };
    const Case cases[] = {
        {Feature::Type::Num, 3, "InvalidAttackFeature", {}},
        {Feature::Type::SingleArena, 3, "BattlePage_SingleArena", {}},
        {Feature::Type::RatingArena, 1, "BattlePage_RatingArena", {}},
        {Feature::Type::CampaignFaction, 3, "VYXBattlePage", {Feature::Type::CampaignFaction}},
        {Feature::Type::CampaignFaction, 2, "KRUBattlePage", {}},
        {Feature::Type::Campaign, 3, "VYXBattlePage", {Feature::Type::Campaign}},
        {Feature::Type::TutorialLogic, 3, "VYXBattlePage", {Feature::Type::Campaign}},
        {Feature::Type::Campaign, 2, "ZULBattlePage", {}},
        {Feature::Type::TutorialLogic, 1, "QORBattlePage", {}},
        {Feature::Type::Campaign, 0, "KRUBattlePage", {}},
        {Feature::Type::Campaign, 4, "KRUBattlePage", {}},
        {Feature::Type::PeriodicEvent, 3, "KRUBattlePage", {}},
        {Feature::Type::Spies, 1, "KRUBattlePage", {}},
    };
    // A faction campaign battle runs for a mission.
    ASSERT_NE(game_test::FakeCampaignFaction::get(), nullptr);
    game_test::FakeCampaignFaction::get()->setCurrentMission(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.gameplay));
        reset();
        battle::api::BattleContext::get()->reset();
        if (c.type != Feature::Type::Num)
            setBattle(c.type);
        ASSERT_NO_FATAL_FAILURE(setGameplayType(c.gameplay));
        EXPECT_STREQ(page_context::_getBattlePageName().data(), c.page);
        std::vector<Feature::Type> types;
        for (const Init& init : inits())
            types.push_back(init.campaignType);
        EXPECT_EQ(types, c.vyxInits);
    }

    // The pause popups reopen the battle's page with the mode.
    setBattle(Feature::Type::RatingArena);
    page_context::gotoBattlePage(1);
    ASSERT_GE(frames.pumpUntil([] { return currentPageName() == "BattlePage_RatingArena"; }, 30), 0);
}

TEST_F(PageContext, FinishedBattlesReturnByTheirFeature) {
    enterThroughPageContext();
    // The tutorial opens no page of its own on the way back.
    tutorial_logic::api::TutorialLogic::get()->setEntryAnswers({});
    auto* campaign = game_test::FakeCampaign::get();
    ASSERT_TRUE(campaign);
    Feature* unlocked = gameAPI::context::getFeatureByType(Feature::Type::SingleArena);
    struct Case {
        const char* name;
        Feature::Type type;
        bool toModeMap;
        Mode mode;
        // The campaign's last battle and current missions; the feature's unlock mission.
        uint32_t lastMission, currentMission, unlockMission;
        const char* page;
        const char* popup;
        bool popupParam;
    };
    const Case cases[] = {
        {"campaign", Feature::Type::Campaign, false, Mode::Owner, 2, 2, 3, "CampaignPage", nullptr, false},
        {"campaign to the map", Feature::Type::Campaign, true, Mode::Owner, 2, 2, 3, "ModeMapPage", nullptr,
         false},
        {"won mission unlocks", Feature::Type::Campaign, false, Mode::Owner, 2, 3, 3, "ModeMapPage", nullptr,
         false},
        {"won mission unlocks nothing", Feature::Type::TutorialLogic, false, Mode::Owner, 2, 3, 4,
         "CampaignPage", nullptr, false},
        {"second campaign", Feature::Type::CampaignSecond, false, Mode::Owner, 0, 0, 0, "ModeMapPage",
         "CampaignSecondMainPopup", false},
        {"periodic event", Feature::Type::PeriodicEvent, false, Mode::Owner, 0, 0, 0, "PeriodicEventPage",
         nullptr, false},
        {"spies", Feature::Type::Spies, true, Mode::Owner, 0, 0, 0, "CampaignPage", nullptr, false},
        {"single arena", Feature::Type::SingleArena, false, Mode::Owner, 0, 0, 0, "ModeMapPage",
         "SingleArenaMainPopup", false},
        {"rating arena", Feature::Type::RatingArena, false, Mode::Owner, 0, 0, 0, "ModeMapPage",
         "RatingArenaMainPopup", false},
        {"rating arena replay", Feature::Type::RatingArena, false, Mode::Replay, 0, 0, 0, "ModeMapPage",
         "RatingArenaMainPopup", true},
        {"faction campaign", Feature::Type::CampaignFaction, false, Mode::Owner, 0, 0, 0,
         "CampaignFactionPage", "CampaignFactionMainPopup", false},
        {"none", Feature::Type::Num, false, Mode::Owner, 0, 0, 0, "ModeMapPage", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_popup_queue::clear();
        // Leave the page first, so that arriving shows.
        page_manager::gotoPage("QORBattlePage");
        frame();
        campaign->setProgress(0, c.currentMission);
        campaign->setLastBattleMissionIndex(c.lastMission);
        unlocked->lock({1, 0, c.unlockMission});
        battle::api::BattleContext::get()->reset();
        if (c.type != Feature::Type::Num)
            setBattle(c.type);
        gameAPI::context::testing::setMode(c.mode);

        page_context::goBackFromBattle(0, c.toModeMap);
        EXPECT_GE(frames.pumpUntil([&] { return currentPageName() == c.page; }, 30), 0) << currentPageName();
        const auto& queued = ui_popup_queue::getEntries();
        ASSERT_EQ(queued.size(), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(queued[0].name, c.popup);
            EXPECT_EQ(static_cast<int>(queued[0].priority), 1);
            EXPECT_EQ(queued[0].param.holds<page_context::RatingArenaPopupParam>(), c.popupParam);
            if (c.popupParam) {
                EXPECT_EQ(queued[0].param.getValue<page_context::RatingArenaPopupParam>(),
                          page_context::RatingArenaPopupParam(4, true));
            }
        }
    }
}

TEST_F(PageContext, TimeInTheBackgroundBeyondItsLimitResetsAndEntersAgain) {
    struct Case {
        const char* name;
        Mode mode;
        Feature::Type battle;
        int gameplay;
        bool videoAds;
        int purchaseStage;
        int secondsAway;
        bool resets;
    };
    const Case cases[] = {
        {"owner 30 s", Mode::Owner, Feature::Type::Num, 0, false, 0, 30, false},
        {"owner 61 s", Mode::Owner, Feature::Type::Num, 0, false, 0, 61, true},
        {"single arena 5 s", Mode::Attack, Feature::Type::SingleArena, 0, false, 0, 5, false},
        {"single arena 6 s", Mode::Attack, Feature::Type::SingleArena, 0, false, 0, 6, true},
        {"KRU campaign 6 s", Mode::Attack, Feature::Type::Campaign, 0, false, 0, 6, true},
        {"VYX campaign 60 s", Mode::Attack, Feature::Type::Campaign, 3, false, 0, 60, false},
        {"VYX tutorial 61 s", Mode::Attack, Feature::Type::TutorialLogic, 3, false, 0, 61, true},
        {"VYX faction campaign 6 s", Mode::Attack, Feature::Type::CampaignFaction, 3, false, 0, 6, true},
        {"video ads in an arena 60 s", Mode::Attack, Feature::Type::SingleArena, 0, true, 0, 60, false},
        {"video ads 61 s", Mode::Owner, Feature::Type::Num, 0, true, 0, 61, true},
        {"store sheet 600 s", Mode::Owner, Feature::Type::Num, 0, false, 1, 600, false},
        {"receipt check 600 s", Mode::Owner, Feature::Type::Num, 0, false, 2, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterThroughPageContext();
        forgetRunningRequests();
        battle::api::BattleContext::get()->reset();
        if (c.battle != Feature::Type::Num)
            setBattle(c.battle);
        gameAPI::context::testing::setMode(c.mode);
        ASSERT_NO_FATAL_FAILURE(setGameplayType(c.gameplay));
        page_context::setWatchingVideoAds(c.videoAds);

        event::send<event::Id::EnteredBackground>();
        unixNow() += c.secondsAway;
        ASSERT_NO_FATAL_FAILURE(holdStorePurchase(c.purchaseStage));
        event::send<event::Id::EnteringForeground>();
        endStorePurchase();
        const GSProtocol::RequestHandle enter = newRequest(game_test::kEnterPath, 3);
        EXPECT_EQ(enter != GS_HANDLE_INVALID, c.resets);
        if (c.resets) {
            enterAnswered(enter);
            continue;
        }
        EXPECT_TRUE(gameAPI::context::isReady());
        if (c.purchaseStage == 0) {
            EXPECT_FALSE(page_context::testing::isWatchingVideoAds());
            EXPECT_EQ(game_analytics::testing::reports().back().name, "resume_foreground");
        }
        // Back from the store sheet the time still counts; after a receipt
        // check it does not.
        event::send<event::Id::EnteringForeground>();
        const GSProtocol::RequestHandle later = newRequest(game_test::kEnterPath, 3);
        EXPECT_EQ(later != GS_HANDLE_INVALID, c.purchaseStage == 1);
        if (later != GS_HANDLE_INVALID)
            enterAnswered(later);
    }
}

TEST_F(PageContext, TheConfiguredLimitHoldsInTheOwnerMode) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(root).addString("max_time_in_bg", "2m");
    config::set(28, root, nullptr);
    enterThroughPageContext();
    EXPECT_EQ(page_context::_getMaxTimeInBackground(), 120);
    gameAPI::context::testing::setMode(Mode::Replay);
    EXPECT_EQ(page_context::_getMaxTimeInBackground(), 5);
    page_context::setWatchingVideoAds(true);
    EXPECT_EQ(page_context::_getMaxTimeInBackground(), 60);
}

TEST_F(PageContext, RetriedRequestsShowTheBadConnectionToast) {
    page_context::_reset();
    // Toasts start with the first full page.
    page_manager::gotoPage("QORBattlePage");
    frame();
    PageStateEvent created{page_manager::getCurrentPage(), 0};
    event::send<game_event::Id::PageState>(&created);
    InGameNotification* toasts = InGameNotification::get();
    ASSERT_NE(toasts, nullptr);
    GSProtocol::RetryNotice retry{0, "https://gs.test/x"};
    event::send<event::Id::GSRetryNotice>(&retry);
    ASSERT_NE(toasts->getToast(), nullptr);
    EXPECT_STREQ(toasts->getCurrentItem().text.data(),
                 "No connection to the server. Check your network and try again.");
    UIElement* first = toasts->getToast();
    GSProtocol::RetryNotice other{1, "https://gs.test/x"};
    event::send<event::Id::GSRetryNotice>(&other);
    EXPECT_EQ(toasts->getToast(), first);
    page_context::shutdown();
    event::send<event::Id::GSRetryNotice>(&retry);
    EXPECT_EQ(toasts->getToast(), first);
}

TEST_F(PageContext, TheVideoAdsFlagDropsASecondAfterItsResetIsAsked) {
    page_context::_reset();
    page_context::setWatchingVideoAds(true);
    EXPECT_EQ(page_context::findRequestLabel("video_ads"), 0);
    EXPECT_FALSE(requests_ui_indicator::isShown());
    page_context::needResetWatchVideoAds();
    frames.pumpUntil([] { return false; }, 30);
    EXPECT_TRUE(page_context::testing::isWatchingVideoAds());
    EXPECT_GE(frames.pumpUntil([] { return !page_context::testing::isWatchingVideoAds(); }, 60), 0);
    EXPECT_EQ(page_context::findRequestLabel("video_ads"), -1);

    // A stop drops a pending reset.
    page_context::setWatchingVideoAds(true);
    page_context::needResetWatchVideoAds();
    page_context::shutdown();
    frames.pumpUntil([] { return false; }, 90);
    EXPECT_TRUE(page_context::testing::isWatchingVideoAds());
}

} // namespace
} // namespace page_context_test
