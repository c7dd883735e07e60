#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Context/Features/feature_standins.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/Quests/Api/Quest.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Features/Tutorial/UI/tutorial_ui.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_running_string.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/log_capture.h"

#include <string>
#include <vector>

namespace {

using ui_popup_queue::Priority;

class PopupQueue : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        gameAPI::standin::testing::reset();
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        tutorial = tutorial_logic::api::TutorialLogic::testing::create();
        tutorial->setCompleted(true);
        ui_lib::init();
        ui_popup_queue::testing::reset();
        opened().clear();
        ui_lib::pages::setPageHooks({[](const char* name, const UniParam<1024u>&) {
                                         opened().push_back(name);
                                         return true;
                                     },
                                     {}, {}, {}, {}});
    }

    void TearDown() override {
        ui_lib::pages::setPageHooks({});
        shop::api::ShopOffersLogic::testing::remove();
        player_info::api::RateUsLogic::testing::remove();
        push_notifications_logic::api::PushNotificationsLogic::testing::remove();
        tutorial_logic::api::TutorialLogic::testing::remove();
        if (ui_lib::isInited())
            ui_lib::shutdown();
        UIAffectorsWrapper::shutdown();
        UILibraryEngine::TearDown();
    }

    // Frames over `seconds` of the virtual clock.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += frames.step())
            frames.frame();
    }

    static std::vector<std::string>& opened() {
        static std::vector<std::string> names;
        return names;
    }

    static std::vector<std::string> queuedNames() {
        std::vector<std::string> names;
        for (const auto& entry : ui_popup_queue::getEntries())
            names.push_back(entry.name);
        return names;
    }

    tutorial_logic::api::TutorialLogic* tutorial = nullptr;
};

TEST_F(PopupQueue, HigherPriorityFirstThenArrivalOrder) {
    ui_popup_queue::add("A", Priority{1});
    ui_popup_queue::add("B", Priority{1});
    ui_popup_queue::add("Reward", Priority{4});
    while (ui_popup_queue::showNext()) {
    }
    EXPECT_EQ(opened(), (std::vector<std::string>{"Reward", "A", "B"}));
    // Emptied by showNext: arrivals count from 0 again.
    ui_popup_queue::add("C", Priority{1});
    EXPECT_EQ(ui_popup_queue::getEntries().front().sequence, 0);
    // Past a hundred arrivals a later entry never overtakes a higher priority.
    for (int i = 0; i < 150; ++i)
        ui_popup_queue::add("Filler", Priority{1});
    ui_popup_queue::add("Late", Priority{2});
    EXPECT_EQ(ui_popup_queue::getEntries().front().name, "Late");
}

TEST_F(PopupQueue, LevelUpsQueueThemselvesPlayerLevelFirst) {
    event::send<game_event::Id::PlayerLevelUp>(5u);
    event::send<game_event::Id::PlayerLevelUp>(6u);
    event::send<game_event::Id::VipLevelUp>();
    event::send<game_event::Id::VipLevelUp>();
    EXPECT_EQ(queuedNames(),
              (std::vector<std::string>{"ProfileNewLevelPopup", "ProfileNewLevelPopup", "VipNewLevelPopup"}));
    EXPECT_EQ(ui_popup_queue::getEntries().front().param.getValue<unsigned>(), 5u);
    // The level-up's close opens the next one even while paused.
    ui_popup_queue::setPaused(true);
    EXPECT_FALSE(ui_popup_queue::showNext());
    EXPECT_TRUE(ui_popup_queue::showQueuedOfPriority3());
    EXPECT_TRUE(ui_popup_queue::showQueuedOfPriority3());
    EXPECT_TRUE(ui_popup_queue::showQueuedOfPriority3());
    EXPECT_FALSE(ui_popup_queue::showQueuedOfPriority3());
    EXPECT_EQ(opened(), (std::vector<std::string>{"ProfileNewLevelPopup", "ProfileNewLevelPopup", "VipNewLevelPopup"}));
}

TEST_F(PopupQueue, NothingHappensBeforeTheBasicTutorial) {
    tutorial->setCompleted(false);
    tutorial->setGlobalStep(13);
    event::send<game_event::Id::PlayerLevelUp>(5u);
    player_info::api::RateUsLogic::testing::create()->setNeedShow(true);
    ui_popup_queue::checkStartPopups();
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());
    EXPECT_FALSE(ui_popup_queue::areStartPopupsDone());
    tutorial->setGlobalStep(14);
    event::send<game_event::Id::PlayerLevelUp>(5u);
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"ProfileNewLevelPopup"});
}

TEST_F(PopupQueue, InvalidPriorityIsReportedAndDropped) {
    test_support::logs().expectLog("!\"Invalid \" \"Priority\" \" enum value!!!\"");
    ui_popup_queue::add("X", Priority{5});
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());
}

TEST_F(PopupQueue, StartPopupsComeOneAtATime) {
    player_info::api::RateUsLogic::testing::create()->setNeedShow(true);
    push_notifications_logic::api::PushNotificationsLogic::testing::create()->setNeedAutoRequest(true);
    ui_popup_queue::add("Other", Priority{1});
    ui_popup_queue::checkStartPopups();
    EXPECT_FALSE(ui_popup_queue::areStartPopupsDone());
    ui_popup_queue::clear();
    ui_popup_queue::checkStartPopups();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"RateUsPopup"});
    EXPECT_TRUE(ui_popup_queue::areStartPopupsDone());
    ui_popup_queue::showNext();
    player_info::api::RateUsLogic::get()->setNeedShow(false);
    ui_popup_queue::checkStartPopups();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"AutoRequestPushPopup"});
}

TEST_F(PopupQueue, ForcedOffersAndTheWaitForPictures) {
    auto* shop = shop::api::ShopOffersLogic::testing::create();
    shop->setLimitedByPopupAnswer({std::make_shared<shop::api::ShopOfferLimitedByPopup>(), false});
    ui_popup_queue::checkShopOffers();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"LimitedByPopupOfferPopup"});
    ui_popup_queue::clear();

    shop->setLimitedByPopupAnswer({});
    shop->setGeneralAnswer({nullptr, true});
    ui_popup_queue::checkShopOffers();
    ASSERT_EQ(queuedNames(), std::vector<std::string>{"ShopByHardPopup"});
    const auto& param = ui_popup_queue::getEntries().front().param;
    ASSERT_TRUE(param.holds<shop::ui::ShopByHardPopup::PopupParam>());
    EXPECT_EQ(param.getValue<shop::ui::ShopByHardPopup::PopupParam>().shopType,
              shop::ui::ShopByHardPopup::ShopTypeEnum::contract_subscriptions);
    EXPECT_TRUE(shop::ui::ShopByHardPopup::isAutoOpened());
    EXPECT_EQ(shop->getShownCount(), 2);
    ui_popup_queue::clear();

    // Any registered marker holds the offers back.
    ui_quests_markers::addMarker("Page", "Elem", 0, 100);
    ui_popup_queue::checkShopOffers();
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());
    ui_quests_markers::reset();
}

// ---- Toasts

class Toasts : public PopupQueue {
protected:
    void SetUp() override {
        PopupQueue::SetUp();
        toasts = InGameNotification::get();
        ASSERT_NE(toasts, nullptr);
        screenPage.setPopup(false);
        sendPage(0);
    }

    struct FakePage : Page {
        bool popup = false;
        void setPopup(bool value) { popup = value; }
        bool isPopup() const override { return popup; }
    };

    void sendPage(int state) {
        PageStateEvent record{&screenPage, state};
        event::send<game_event::Id::PageState>(&record);
    }

    static void progress(int id, int start, int current, int target) {
        quests::api::Quest quest;
        quest.setProgress({id, current, target, 0, start, false});
        event::send<game_event::Id::QuestProgressChanged>(&quest);
    }

    FakePage screenPage;
    InGameNotification* toasts = nullptr;
};

TEST_F(Toasts, ATextToastReplacesTheOneOnScreenForGood) {
    InGameNotification::show("first");
    InGameNotification::show("second");
    EXPECT_STREQ(toasts->getCurrentItem().text.data(), "second");
    EXPECT_TRUE(toasts->getQueue().empty());
    EXPECT_EQ(toasts->getState(), InGameNotification::Appearing);
    run(0.25f);
    EXPECT_EQ(toasts->getState(), InGameNotification::Showing);
    run(2.25f);
    EXPECT_EQ(toasts->getState(), InGameNotification::Idle);
    EXPECT_EQ(toasts->getToast(), nullptr);
}

TEST_F(Toasts, ProgressOfOneQuestMergesAndPausedQuestsWait) {
    InGameNotification::setPaused(InGameNotification::Quest, true);
    progress(7, 2, 4, 10);
    progress(7, 1, 3, 10);
    progress(7, 3, 6, 10);
    ASSERT_EQ(toasts->getQueue().size(), 1u);
    EXPECT_EQ(toasts->getQueue()[0].start, 1);
    EXPECT_EQ(toasts->getQueue()[0].current, 6);
    EXPECT_EQ(toasts->getToast(), nullptr);
    InGameNotification::setPaused(InGameNotification::Quest, false);
    ASSERT_NE(toasts->getToast(), nullptr);
    EXPECT_EQ(toasts->getCurrentItem().questId, 7);
}

TEST_F(Toasts, APageChangeLosesToastsAndTouchesFallOnTheToastOnly) {
    sendPage(1);
    InGameNotification::show("lost");
    EXPECT_EQ(toasts->getToast(), nullptr);
    sendPage(0);
    EXPECT_EQ(toasts->getState(), InGameNotification::Idle);
    InGameNotification::show("kept");
    run(0.5f);
    UIElement* toast = toasts->getToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toasts->getState(), InGameNotification::Showing);
    InputEvent touch{};
    touch.kind = 0;
    touch.changed.count = 1;
    touch.changed.positions[0] = toast->getAbsCenter();
    touch.all = touch.changed;
    EXPECT_FALSE(InGameNotification::canPassTouch(touch));
    touch.changed.positions[0] = glm::vec2(5.0f, 700.0f);
    touch.all = touch.changed;
    EXPECT_TRUE(InGameNotification::canPassTouch(touch));
}

// ---- Button lock

class ButtonLock : public PopupQueue {};

TEST_F(ButtonLock, LocksByStepAndShowsTheMission) {
    struct Case {
        bool basic;
        int until;
        bool completed;
        int step;
        bool locked;
    };
    const Case cases[] = {
        {false, 10, false, 10, true}, {false, 10, false, 11, false}, {false, 10, true, 0, false},
        {true, 0, false, 13, true},   {true, 0, false, 14, false},
    };
    for (const Case& c : cases) {
        tutorial->setCompleted(c.completed);
        tutorial->setGlobalStep(c.step);
        UIElement* button = ui_tools::createElem("Card", 0, UIElement::getScreen(), 0, 0);
        UIPButtonLock* lock = button->getProp<UIPButtonLock>();
        if (c.basic)
            lock->lock();
        else
            lock->lockUntil(c.until);
        EXPECT_EQ(lock->isLocked(), c.locked) << c.step;
        button->destroy();
    }
}

TEST_F(ButtonLock, ALockedCardIsGreyButItsButtonTellsTheMission) {
    tutorial->setCompleted(false);
    tutorial->setGlobalStep(3);
    UIElement* card = ui_tools::createElem("Card", 0, UIElement::getScreen(), 0, 0);
    UIElement* child = ui_tools::createElem("Icon", 0, card, 0, 0);
    int runs = 0;
    card->getProp<UIPButton>()->setClickCallback([&runs] { ++runs; });
    UIPButtonLock* lock = card->getProp<UIPButtonLock>();
    lock->lockUntil(12);
    EXPECT_FALSE(card->isDisabled());
    EXPECT_TRUE(child->isDisabled());
    EXPECT_NE(lock->_lockText().find("2-5"), std::string::npos) << lock->_lockText();
    test_support::logs().expectLog("!\"Invalid \" \"tutorial_logic::api::GlobalStepType\" \" enum value!!!\"");
    card->getProp<UIPButtonLock>()->lockUntil(27);
    card->destroy();
    EXPECT_EQ(runs, 0);
}

// ---- Quest markers

TEST_F(PopupQueue, EqualMarkersAreOneInfo) {
    ui_quests_markers::addMarker("P", "A.B", 0, 100);
    ui_quests_markers::addMarker("P", "A.B", 0, 100);
    ui_quests_markers::addMarker("P", "X", 5, 100);
    ui_quests_markers::addMarker("P", "Y", 5, 100);
    ui_quests_markers::addMarkerForObject("P", {9, 0, 1}, 100);
    ui_quests_markers::addMarkerForObject("P", {9, 0, 2}, 100);
    ui_quests_markers::addMarkerForObject("P", {10, 0, 2}, 100);
    EXPECT_EQ(ui_quests_markers::getMarkersForPage("P").size(), 4u);
    ui_quests_markers::reset();
    EXPECT_TRUE(ui_quests_markers::isEmpty());
}

TEST_F(PopupQueue, HandsPointByScreenQuarterAndTapsElsewhereReset) {
    tutorial_logic::ui::testing::reset();
    // The view gives the render its size on the first frame.
    frames.frame();
    UIElement* root = ui_tools::createElem("Root", 0, UIElement::getScreen(), 0, 0);
    const glm::vec2 screen = render::get()->getScreenSize();
    root->setSize(screen);
    UIElement* low = ui_tools::createElem("Low", 0, root, 0, 0);
    low->setSize(screen * 0.125f);
    low->setPos(screen * 0.75f, true);
    int taps = 0;
    low->getProp<UIPButton>()->setClickCallback([&taps] { ++taps; });
    UIElement* high = ui_tools::createElem("High", 0, root, 0, 0);
    high->setSize(screen * 0.125f);
    high->setPos(glm::vec2(screen.x * 0.25f, -screen.y), true);
    ui_quests_markers::addMarker("P", "Low", 1, 0, 100);
    ui_quests_markers::addMarker("P", "High", 0, 100);
    for (const auto& info : ui_quests_markers::getMarkersForPage("P"))
        ui_quests_markers::createMarkerElem(info.id, root, root->getChild(info.elementPath.c_str()), info.drawOrder,
                                            info.clickType);
    EXPECT_EQ(tutorial_logic::ui::testing::handDirections(), (std::vector<int>{2, 4}));
    UIElement* hand = ui_quests_markers::findHand(low);
    ASSERT_NE(hand, nullptr);
    InputEvent touch{};
    touch.changed.count = 1;
    touch.changed.positions[0] = low->getAbsCenter();
    touch.all = touch.changed;
    touch.kind = 0;
    EXPECT_TRUE(low->dispatchTouch(touch));
    touch.kind = 2;
    EXPECT_FALSE(ui_quests_markers::onInput(touch));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(hand->isHidden());
    // The marked target is done: a tap elsewhere drops every hand.
    touch.changed.positions[0] = touch.all.positions[0] = screen * 0.25f;
    EXPECT_TRUE(ui_quests_markers::onInput(touch));
    EXPECT_EQ(ui_quests_markers::findHand(low), nullptr);
    ui_quests_markers::addMarker("P", "Low", 0, 100);
    event::sendEvent(14);
    EXPECT_TRUE(ui_quests_markers::isEmpty());
    root->destroy();
}

// ---- Ticker

TEST_F(PopupQueue, TickerPlaysByPriorityThenArrival) {
    UIElement* bar = ui_running_string::createElem();
    UIElement::getScreen()->addChild(bar);
    bar->setSize(glm::vec2(400.0f, 40.0f));
    std::vector<std::string> played;
    for (int i = 0; i < 1000; ++i)
        ui_running_string::add("old", "", glm::vec2(0.0f), {}, ui_running_string::Priority{4});
    ui_running_string::clear();
    bar = ui_running_string::createElem();
    UIElement::getScreen()->addChild(bar);
    bar->setSize(glm::vec2(400.0f, 40.0f));
    ui_running_string::add("10", "", glm::vec2(0.0f), {}, ui_running_string::Priority{2});
    ui_running_string::add("11", "", glm::vec2(0.0f), {}, ui_running_string::Priority{0});
    ui_running_string::add("12", "", glm::vec2(0.0f), {}, ui_running_string::Priority{2});
    ui_running_string::start();
    EXPECT_TRUE(ui_running_string::isPlaying());
    EXPECT_EQ(ui_running_string::getQueuedCount(), 2u);
    run(0.5f);
    bar->destroy();
    EXPECT_FALSE(ui_running_string::isPlaying());
    EXPECT_EQ(vary::getNumObjects(ui_running_string::kQueue), 0u);
}

} // namespace
