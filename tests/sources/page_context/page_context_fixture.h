// The page context over the game context on the in-process transport: the
// global timers queue, test pages under every name the page context opens, a
// dialog page that keeps its parameter, alerts presented through the kit's
// model, a recorded update button and opened addresses, and a settable
// calendar clock. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/kit/testing.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/page_context/neighbour_reads.h"
#include "sources/page_context/page_context.h"
#include "tests/support/game/context_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace page_context_test {

// Counts the back actions it is given.
class TestPage : public Page {
public:
    void onBackButtonPressed() override { ++backPresses(); }
    static int& backPresses() {
        static int count = 0;
        return count;
    }
};

// What the last dialog was opened with, copied while the show runs.
struct DialogRecord {
    int shown = 0;
    std::string title;
    std::string text;
    std::vector<std::string> captions;
    std::vector<std::function<YesNoDialog::ResultType()>> clicks;
    bool forced = false;
};

inline DialogRecord& dialog() {
    static DialogRecord record;
    return record;
}

class TestDialog : public TestPage {
public:
    bool isPopup() const override { return true; }
    bool init(const Params& params) override {
        if (!params.holds<YesNoDialog::PopupParam*>())
            return false;
        const YesNoDialog::PopupParam& param = *params.getValue<YesNoDialog::PopupParam*>();
        DialogRecord& record = dialog();
        record = {record.shown + 1, param.title.data(), param.text.data(), {}, {}, param.forced};
        for (uint32_t i = 0; i < param.buttonCount; ++i) {
            record.captions.push_back(param.buttons[i].caption);
            record.clicks.push_back(param.buttons[i].onClick);
        }
        return Page::init(params);
    }
};

// Every page name the page context opens, and the dialog.
inline void registerTestPages() {
    static PageCreatorOf<TestPage> pages[] = {
        PageCreatorOf<TestPage>{"ModeMapPage"},          PageCreatorOf<TestPage>{"CampaignPage"},
        PageCreatorOf<TestPage>{"PeriodicEventPage"},    PageCreatorOf<TestPage>{"CampaignFactionPage"},
        PageCreatorOf<TestPage>{"BattlePageReplay"},     PageCreatorOf<TestPage>{"KRUBattlePage"},
        PageCreatorOf<TestPage>{"VYXBattlePage"},        PageCreatorOf<TestPage>{"ZULBattlePage"},
        PageCreatorOf<TestPage>{"QORBattlePage"},        PageCreatorOf<TestPage>{"BattlePage_SingleArena"},
        PageCreatorOf<TestPage>{"BattlePage_RatingArena"}, PageCreatorOf<TestPage>{"InvalidAttackFeature"},
    };
    static PageCreatorOf<TestDialog> dialogPage{YesNoDialog::getPageName()};
    (void)pages;
}

struct Alerts {
    int shown = 0;
    std::vector<std::string> updateUrls;
    int updateButtons = 0;
};

inline Alerts& alerts() {
    static Alerts record;
    return record;
}

inline int64_t& unixNow() {
    static int64_t now = 1700000000;
    return now;
}

// What every page context test sets around the engine: the global timers
// queue, the test pages, the calendar clock, a key window for alerts, the
// platform's alert, address and update-button slots, and the page context's
// hooks as the game root installs them. setUp after the engine started,
// tearDown before it stops.
class PageContextWorld {
public:
    static constexpr int kGlobalTimersQueue = 13;

    void setUp() {
        registerTestPages();
        ASSERT_TRUE(vary::createQueue(kGlobalTimersQueue, {64, 0.01f, 0.05f, "VARY_GLOBAL_TIMERS_QUEUE"}));
        tools::testing::setUnixTimeSource([] { return unixNow(); });
        mWindow = std::make_shared<kit::Window>();
        mWindow->rootViewController = std::make_shared<kit::ViewController>();
        mWindow->makeKeyAndVisible();
        installPlatform();
        resetRecords();
        page_context::installHooks();
        page_context::registerAuthenticateFailedCallback();
    }

    void tearDown() {
        page_context::shutdown();
        resetReads();
        tools::testing::setUnixTimeSource(nullptr);
        vary::removeQueue(kGlobalTimersQueue);
        resetRecords();
        mWindow.reset();
        kit::testing::reset();
    }

    static void resetReads() {
        page_context::reads::testing::setGameplayType(-1);
        page_context::reads::testing::setPurchaseStage(-1);
    }

    static void resetRecords() {
        dialog() = {};
        alerts() = {};
        TestPage::backPresses() = 0;
        in_game_notification::testing::reset();
        game_analytics::testing::reset();
        ui_popup_queue::clear();
        battle::api::vyx_current_battle_context::testing::reset();
        tutorial_logic::ui::steps::testing::reset();
    }

    // Alerts presented on the key window's root as the shell presents them:
    // one "OK" button that runs the callback.
    static void installPlatform() {
        platform::install::showAlert([](const char* title, const char* message, platform::AlertCallback onButton) {
            ++alerts().shown;
            auto alert = std::make_shared<kit::AlertController>(title ? title : "", message ? message : "");
            alert->addAction({"OK", kit::AlertController::ActionStyle::Cancel, [onButton] {
                                  if (onButton)
                                      onButton();
                              }});
            kit::Window::keyWindow()->rootViewController->presentViewController(alert, true);
        });
        platform::install::openURL([](const char* url) { alerts().updateUrls.push_back(url); });
        platform::install::onUpdateButton([] { ++alerts().updateButtons; });
        setNetworkStatus(1);
    }

    static void setNetworkStatus(int status) {
        static int current = 1;
        current = status;
        platform::install::getNetworkStatus([] { return current; });
    }

    static kit::AlertController* topAlert() {
        return dynamic_cast<kit::AlertController*>(kit::testing::topPresented());
    }

    static std::string currentPageName() {
        Page* page = page_manager::getCurrentPage();
        return page ? page->getName() : std::string();
    }

private:
    std::shared_ptr<kit::Window> mWindow;
};

class PageContextTest : public game_test::ContextTest, protected PageContextWorld {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(setUp());
        ASSERT_TRUE(gameAPI::context::globalInit());
    }

    void TearDown() override {
        tearDown();
        gameAPI::context::stop();
        ContextTest::TearDown();
    }

    // The restart the game root makes first: a full reset and an owner enter,
    // answered with `response` and switched to on its page.
    void enterThroughPageContext(const proto_vantor::OwnerEnterResponse& response = {}) {
        page_context::restartGame(gameAPI::context::Result::OK, nullptr, "");
        const GSProtocol::RequestHandle enter = started(game_test::kEnterPath);
        ASSERT_NE(enter, GS_HANDLE_INVALID);
        answer(enter, response);
        for (int i = 0; i < 30 && currentPageName().empty(); ++i)
            frame();
        ASSERT_EQ(currentPageName(), "ModeMapPage");
    }

    // A battle of `type` is set up, its context loaded.
    static void setBattle(gameAPI::Feature::Type type) {
        auto* feature = dynamic_cast<gameAPI::AttackingFeature*>(gameAPI::context::getFeatureByType(type));
        ASSERT_TRUE(feature);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(feature, {}));
    }
};

} // namespace page_context_test
