// The page context over the game context on the in-process transport: test
// pages under every name the page context opens,
// the UI library under the real dialogs, alerts presented through the kit's
// model, a recorded update button and opened addresses, and a settable
// calendar clock. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/kit/testing.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/page_context/page_context.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/ui_library_start.h"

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

// Every page name the page context opens.
inline void registerTestPages() {
    static PageCreatorOf<TestPage> pages[] = {
        PageCreatorOf<TestPage>{"ModeMapPage"},
        PageCreatorOf<TestPage>{"CampaignPage"},
        PageCreatorOf<TestPage>{"PeriodicEventPage"},
        PageCreatorOf<TestPage>{"CampaignFactionPage"},
        PageCreatorOf<TestPage>{"BattlePageReplay"},
        PageCreatorOf<TestPage>{"KRUBattlePage"},
        PageCreatorOf<TestPage>{"VYXBattlePage"},
        PageCreatorOf<TestPage>{"ZULBattlePage"},
        PageCreatorOf<TestPage>{"QORBattlePage"},
        PageCreatorOf<TestPage>{"BattlePage_SingleArena"},
        PageCreatorOf<TestPage>{"BattlePage_RatingArena"},
        PageCreatorOf<TestPage>{"InvalidAttackFeature"},
    };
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

// What every page context test sets around the engine and the game's frame
// queues: the test pages, the UI library, the calendar clock, a key window
// for alerts, the platform's alert, address and update-button slots, and the
// page context's hooks as the game root installs them. setUp after the
// engine started, tearDown before it stops.
class PageContextWorld {
public:
    void setUp() {
        registerTestPages();
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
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
        page_manager::shutdown();
        page_manager::init();
        game_test::stopUILibrary();
        tools::testing::setUnixTimeSource(nullptr);
        resetRecords();
        mWindow.reset();
        kit::testing::reset();
    }

    // A store purchase the purchase service itself holds at `stage`: 1 its
    // store sheet is up (a purchase the store has not answered), 2 its
    // receipt is checked (a restore the store has not answered), 0 none.
    static void holdStorePurchase(int stage) {
        storeAnswer() = nullptr;
        platform::install::getNetworkStatus([] { return 1; });
        platform::install::startPurchase([](const char*, const char*, platform::PurchaseCallback onDone) {
            storeAnswer() = onDone;
            return true;
        });
        platform::install::restorePurchases([](platform::PurchaseCallback onDone) {
            storeAnswer() = onDone;
            return true;
        });
        if (stage == 1) {
            game_test::configDict(2, std::string("items.") + kStoreItem).addString("def_price", "$1.99");
            game_test::sendConfigsApplied({2});
            ASSERT_EQ(purchase::startPurchase(kStoreItem), purchase::RESULT_OK);
        } else if (stage == 2) {
            ASSERT_EQ(purchase::restorePurchases(), purchase::RESULT_OK);
        }
        ASSERT_EQ(purchase::getStage(), stage);
    }
    // The store answers what it was asked: the purchase failed, the restore
    // found nothing.
    static void endStorePurchase() {
        if (const platform::PurchaseCallback answer = storeAnswer()) {
            storeAnswer() = nullptr;
            purchase::StoreResult failed;
            failed.status = purchase::StoreResult::Failed;
            failed.product = kStoreItem;
            failed.itemName = kStoreItem;
            const bool purchasing = purchase::getStage() == 1;
            answer(purchasing ? &failed : nullptr, purchasing ? 1 : 0, 0);
        }
        EXPECT_EQ(purchase::getStage(), 0);
    }

    static constexpr const char* kStoreItem = "page_context_item";
    static platform::PurchaseCallback& storeAnswer() {
        static platform::PurchaseCallback answer = nullptr;
        return answer;
    }

    // The entered player's gameplay type, as the profile keeps it.
    static void setGameplayType(int type) {
        PlayerProfile* profile = gameAPI::context::getPlayerProfile();
        ASSERT_NE(profile, nullptr);
        profile->setGameplayType(type);
    }

    static void resetRecords() {
        alerts() = {};
        TestPage::backPresses() = 0;
        game_analytics::testing::reset();
        ui_popup_queue::clear();
        battle::api::vyx_current_battle_context::testing::reset();
    }

    // Alerts presented on the key window's root as the shell presents them:
    // one "OK" button that runs the callback.
    static void installPlatform() {
        platform::install::showAlert([](const char* title, const char* message,
                                        platform::AlertCallback onButton) {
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

// The dialogs draw their texts in the game's fonts.
class PageContextTest : public game_test::ContextWithFontsTest, protected PageContextWorld {
protected:
    void SetUp() override {
        ContextWithFontsTest::SetUp();
        common_ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(setUp());
        ASSERT_TRUE(gameAPI::context::globalInit());
    }

    void TearDown() override {
        tearDown();
        gameAPI::context::stop();
        ContextWithFontsTest::TearDown();
    }

    // The restart the game root makes first: a full reset and an owner enter,
    // answered with `response` and switched to on its page.
    void
    enterThroughPageContext(const proto_vantor::OwnerEnterResponse& response = game_test::pastTheTutorial()) {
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
