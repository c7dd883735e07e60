#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/PushNotificationsLogic/UI/AutoRequestPushPopup.h"
#include "sources/Features/Quests/Api/Quest.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Tutorial/UI/Pages/tutorial_page_hooks.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_quests.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_running_string.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/context/recording_feature.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/page_hooks_recorder.h"

#include <limits>
#include <string>
#include <vector>

namespace {

using ui_popup_queue::Priority;

class PopupQueue : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        game_test::recordings::reset();
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        tutorial = tutorial_logic::api::TutorialLogic::testing::create();
        tutorial->setCompleted(true);
        ui_lib::init();
        ui_popup_queue::testing::reset();
        // The features' registrations tell the queue when the rate-us, the
        // push reminder and the forced offer are due, the toasts a quest's
        // numbers, and the markers point with the lessons' hand.
        player_info::ui::registerPopups();
        push_notifications_logic::ui::registerPopups();
        shop::ui::installForcedOffers();
        quests::ui::lib::installToolkitReads();
        tutorial_logic::ui::pages::installMarkerHands();
        opened().clear();
        ui_lib::pages::setPageHooks({[](const char* name, const UniParam<1024u>&) {
                                         opened().push_back(name);
                                         return true;
                                     },
                                     {},
                                     {},
                                     {},
                                     {},
                                     {}});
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

TEST_F(PopupQueue, ArrivalOrderHoldsWhereTheSequenceRunsOut) {
    ui_popup_queue::testing::setSequence(std::numeric_limits<int32_t>::max() - 1);
    ui_popup_queue::add("A", Priority{1});
    ui_popup_queue::add("B", Priority{1});
    ui_popup_queue::add("C", Priority{1});
    ui_popup_queue::add("D", Priority{1});
    ui_popup_queue::add("Urgent", Priority{2});
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"Urgent", "A", "B", "C", "D"}));
}

TEST_F(PopupQueue, LevelUpsQueueThemselvesPlayerLevelFirst) {
    event::send<game_event::Id::PlayerLevelUp>(5u);
    event::send<game_event::Id::PlayerLevelUp>(6u);
    event::send<game_event::Id::VipLevelUp>(1u);
    event::send<game_event::Id::VipLevelUp>(1u);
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
    EXPECT_EQ(opened(),
              (std::vector<std::string>{"ProfileNewLevelPopup", "ProfileNewLevelPopup", "VipNewLevelPopup"}));
}

TEST_F(PopupQueue, NothingHappensBeforeTheBasicTutorial) {
    tutorial->setCompleted(false);
    tutorial->setGlobalStep(13);
    event::send<game_event::Id::PlayerLevelUp>(5u);
    player_info::api::RateUsLogic::testing::setDue(*player_info::api::RateUsLogic::testing::create(), true);
    ui_popup_queue::checkStartPopups();
    shop_test::loadOffersLogic(shop_test::limitedState("l"));
    ui_popup_queue::checkShopOffers();
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());
    EXPECT_FALSE(ui_popup_queue::areStartPopupsDone());
    tutorial->setGlobalStep(14);
    event::send<game_event::Id::PlayerLevelUp>(5u);
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"ProfileNewLevelPopup"});
}

TEST_F(PopupQueue, InvalidPriorityIsReportedAndDropped) {
    test_support::logs().expectLog("!\"Invalid \" \"Priority\" \" enum value!!!\"");
    ui_popup_queue::add("X", Priority{5});
    EXPECT_TRUE(test_support::logs().contains("value '5'"));
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());
}

TEST_F(PopupQueue, StartPopupsComeOneAtATime) {
    player_info::api::RateUsLogic::testing::setDue(*player_info::api::RateUsLogic::testing::create(), true);
    {
        using push_notifications_logic::api::PushNotificationsLogic;
        PushNotificationsLogic::testing::makeAutoRequestDue(*PushNotificationsLogic::testing::create());
    }
    ui_popup_queue::add("Other", Priority{1});
    ui_popup_queue::checkStartPopups();
    EXPECT_FALSE(ui_popup_queue::areStartPopupsDone());
    ui_popup_queue::clear();
    ui_popup_queue::checkStartPopups();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"RateUsPopup"});
    EXPECT_TRUE(ui_popup_queue::areStartPopupsDone());
    ui_popup_queue::showNext();
    player_info::api::RateUsLogic::testing::setDue(*player_info::api::RateUsLogic::get(), false);
    ui_popup_queue::checkStartPopups();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"AutoRequestPushPopup"});
}

TEST_F(PopupQueue, ForcedOffersAndTheWaitForPictures) {
    shop_test::loadOffersLogic(shop_test::limitedState("l"));
    ui_popup_queue::checkShopOffers();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"LimitedByPopupOfferPopup"});
    ui_popup_queue::clear();
    ui_popup_queue::checkShopOffers();
    EXPECT_TRUE(ui_popup_queue::getEntries().empty()) << "the next push waits its delay";

    // Without a popup offer the first unseen offer of the shop opens it.
    shop_test::loadOffersLogic(shop_test::tabState({shop_test::offerText("o", "t", shop_test::kFarEnd)}));
    ui_popup_queue::checkShopOffers();
    ASSERT_EQ(queuedNames(), std::vector<std::string>{"ShopByHardPopup"});
    const auto& param = ui_popup_queue::getEntries().front().param;
    ASSERT_TRUE(param.holds<shop::ui::ShopByHardPopupParams::PopupParam>());
    const auto& shown = param.getValue<shop::ui::ShopByHardPopupParams::PopupParam>();
    EXPECT_EQ(shown.shopType.shopTypeEnum, shop::ui::ShopByHardPopupParams::ShopTypeEnum::temp);
    ASSERT_NE(shown.shopType.offer, nullptr);
    EXPECT_EQ(shown.shopType.offer->getId(), "o");
    EXPECT_EQ(shown.profitOffersType, shop::api::ShopProfitOffersLogic::ShopType::Num);
    EXPECT_EQ(shown.subscriptionType, shop::api::ShopSubscription::SubscriptionType::None);
    EXPECT_TRUE(shop::ui::ShopByHardPopupParams::isOffersPopupMode());
    shop::ui::ShopByHardPopupParams::setOffersPopupMode(false);
    ui_popup_queue::clear();

    // Any registered marker holds the offers back.
    shop_test::loadOffersLogic(shop_test::limitedState("l"));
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

    // A quest of `type` whose counter went from `start` to `current`; the
    // kinds that count units of a level (94..100) take `condition` as their
    // level.
    static quests::api::Quest quest(int type, int start, int current, int condition) {
        proto_vantor::Quest message;
        message.set_quest_type(proto_vantor::QuestType(type + 1));
        message.set_counter(static_cast<uint32_t>(start));
        message.set_condition(static_cast<uint32_t>(condition));
        quests::api::Quest record(quests::api::Quest::AggregatorType::Story);
        EXPECT_TRUE(record.load(message));
        const auto kind = gameAPI::QuestEvent::Type(type);
        record.onQuestEvent(kind, static_cast<uint32_t>(current - static_cast<int>(record.getCounter())),
                            record.getParam());
        return record;
    }

    static void progress(int type, int start, int current, int target) {
        quests::api::Quest record = quest(type, start, current, target);
        event::send<game_event::Id::QuestProgressChanged>(&record);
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

// A text toast is 546 × 81: its message, in up to three lines, takes its
// width but 10 (less an icon and the gap after it), laid out in a row after
// the icon, and stays inside the toast.
TEST_F(Toasts, AMessageTakesTheToastsWidthBesideItsIconInARow) {
    const struct {
        const char* message;
        const char* icon;
        float area;
    } cases[] = {
        {"Done.", nullptr, 536.0f},
        {"Complete stage 3, mission 1 of the campaign to open.", nullptr, 536.0f},
        {"Complete stage 3, mission 1 of the campaign to open the events, the arenas, the tournaments "
         "and the alliances.",
         nullptr, 536.0f},
        {"Complete stage 3, mission 1 of the campaign to open.", "_white_4x4_", 536.0f - 4.0f - 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        InGameNotification::show(c.message, c.icon);
        UIElement* toast = toasts->getToast();
        ASSERT_NE(toast, nullptr);
        frames.frame();
        EXPECT_EQ(toast->getSize(), glm::vec2(546.0f, 81.0f));
        const UIElement* text = toast->getChildByPath("TextBg.Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->findProp<UIPText>()->getArea().x, c.area);
        const Rect<float> box = toast->getScreenRect();
        const Rect<float> drawn = text->getScreenRect();
        EXPECT_GE(drawn.x, box.x);
        EXPECT_LE(drawn.x + drawn.w, box.x + box.w);
        EXPECT_GE(drawn.y, box.y);
        EXPECT_LE(drawn.y + drawn.h, box.y + box.h);
        if (c.icon) {
            const Rect<float> icon = toast->getChildByPath("TextBg.Icon")->getScreenRect();
            EXPECT_LE(icon.x + icon.w + 10.0f, drawn.x + 0.5f) << "the icon, the gap, then the message";
        }
    }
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

TEST_F(Toasts, TheFirstPageCreatedSwitchesToastsOn) {
    InGameNotification::destroy();
    InGameNotification::init();
    toasts = InGameNotification::get();
    EXPECT_EQ(toasts->getState(), InGameNotification::Disabled);
    InGameNotification::show("before any page");
    EXPECT_EQ(toasts->getToast(), nullptr);
    sendPage(0);
    EXPECT_EQ(toasts->getState(), InGameNotification::Idle);
    InGameNotification::show("shown");
    ASSERT_NE(toasts->getToast(), nullptr);
    EXPECT_STREQ(toasts->getCurrentItem().text.data(), "shown");
}

TEST_F(Toasts, TheBarOfLargeCountsFillsToItsShare) {
    progress(8, 0, 30'000'000, 60'000'000);
    UIElement* toast = toasts->getToast();
    ASSERT_NE(toast, nullptr);
    UIElement* bar = toast->findChild("Bar");
    ASSERT_NE(bar, nullptr);
    const UIPBar* fill = bar->getProp<UIPBar>();
    for (int i = 0; i < 200 && fill->getValue() != 50.0f; ++i)
        frames.frame();
    EXPECT_EQ(fill->getValue(), 50.0f);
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
    InputEvent touch = test_support::oneFinger(toast->getAbsCenter(), 0);
    EXPECT_FALSE(InGameNotification::canPassTouch(touch));
    touch.changed.positions[0] = glm::vec2(5.0f, 700.0f);
    touch.all = touch.changed;
    EXPECT_TRUE(InGameNotification::canPassTouch(touch));
}

// ---- Button lock

class ButtonLock : public Toasts {
protected:
    static void tap(UIElement* elem) { test_support::tapElement(elem); }
};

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
    card->setSize(glm::vec2(120.0f));
    UIElement* child = ui_tools::createElem("Icon", 0, card, 0, 0);
    int runs = 0;
    card->getProp<UIPButton>()->setClickCallback([&runs] { ++runs; });
    UIPButtonLock* lock = card->getProp<UIPButtonLock>();
    lock->lockUntil(12);
    EXPECT_FALSE(card->isDisabled());
    EXPECT_TRUE(child->isDisabled());
    EXPECT_EQ(child->getSaturation(), 0.0f);
    EXPECT_NE(lock->_lockText().find("2-5"), std::string::npos) << lock->_lockText();
    frames.frame();
    tap(card);
    EXPECT_EQ(runs, 0);
    EXPECT_STREQ(toasts->getCurrentItem().text.data(), lock->_lockText().c_str());

    // A step past the tutorial is refused and leaves the button as it was.
    UIElement* open = ui_tools::createElem("Open", 0, UIElement::getScreen(), 0, 0);
    open->setSize(glm::vec2(120.0f));
    open->setPos(glm::vec2(300.0f, 300.0f), true);
    open->getProp<UIPButton>()->setClickCallback([&runs] { ++runs; });
    test_support::logs().expectLog(
        "!\"Invalid \" \"tutorial_logic::api::GlobalStepType\" \" enum value!!!\"");
    open->getProp<UIPButtonLock>()->lockUntil(27);
    EXPECT_TRUE(test_support::logs().contains("value '27'"));
    EXPECT_FALSE(open->getProp<UIPButtonLock>()->isLocked());
    EXPECT_FALSE(open->isDisabled());
    frames.frame();
    tap(open);
    EXPECT_EQ(runs, 1);
    card->destroy();
    open->destroy();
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

TEST_F(PopupQueue, MarkersWithoutAnObjectOrAnInfoAreReported) {
    test_support::logs().expectLog("!\"Fail to \" \"objectUID != UID_INVALID\"\" !!!\"");
    ui_quests_markers::addMarkerForUid("P", 0, 2);
    EXPECT_TRUE(ui_quests_markers::isEmpty());
    ui_quests_markers::addMarkerForUid("P", 12, 2);
    ui_quests_markers::addMarkerForUid("P", 12, 2);
    ui_quests_markers::addMarkerForUid("P", 12, 6);
    EXPECT_EQ(ui_quests_markers::getMarkersForPage("P").size(), 2u);
    UIElement* root = ui_tools::createElem("Root", 0, UIElement::getScreen(), 0, 0);
    test_support::logs().expectLog("it != gInfos.end()");
    ui_quests_markers::createMarkerElem(999, root, root, 100, ui_quests_markers::ClickNone);
    EXPECT_EQ(ui_quests_markers::findHand(root), nullptr);
    root->destroy();
}

TEST_F(PopupQueue, AHandOfClickTypeZeroStaysButTakesOneTapOnly) {
    frames.frame();
    const glm::vec2 screen = render::get()->getScreenSize();
    UIElement* root = ui_tools::createElem("Root", 0, UIElement::getScreen(), 0, 0);
    root->setSize(screen);
    UIElement* target = ui_tools::createElem("Target", 0, root, 0, 0);
    target->setSize(screen * 0.25f);
    int taps = 0;
    target->getProp<UIPButton>()->setClickCallback([&taps] { ++taps; });
    ui_quests_markers::addMarker("P", "Target", 0, 100);
    const auto infos = ui_quests_markers::getMarkersForPage("P");
    ASSERT_EQ(infos.size(), 1u);
    ui_quests_markers::createMarkerElem(infos[0].id, root, target, infos[0].drawOrder, infos[0].clickType);
    UIElement* hand = ui_quests_markers::findHand(target);
    ASSERT_NE(hand, nullptr);
    InputEvent touch = test_support::oneFinger(target->getAbsCenter(), 0);
    target->dispatchTouch(touch);
    touch.kind = 2;
    EXPECT_FALSE(ui_quests_markers::onInput(touch));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(hand->isHidden());
    // Done: the next tap, even on the target, is the page's and drops the hand.
    touch.kind = 0;
    target->dispatchTouch(touch);
    touch.kind = 2;
    EXPECT_TRUE(ui_quests_markers::onInput(touch));
    EXPECT_EQ(ui_quests_markers::findHand(target), nullptr);
    root->destroy();
}

TEST_F(PopupQueue, HandsPointByScreenQuarterAndTapsElsewhereReset) {
    tutorial_logic::ui::lib::testing::forgetMadeHands();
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
        ui_quests_markers::createMarkerElem(info.id, root, root->getChild(info.elementPath.c_str()),
                                            info.drawOrder, info.clickType);
    std::vector<int> aligns;
    for (const auto& made : tutorial_logic::ui::lib::testing::madeHands())
        aligns.push_back(made.align);
    EXPECT_EQ(aligns, (std::vector<int>{2, 4}));
    UIElement* hand = ui_quests_markers::findHand(low);
    ASSERT_NE(hand, nullptr);
    InputEvent touch = test_support::oneFinger(low->getAbsCenter(), 0);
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

class Ticker : public PopupQueue {
protected:
    void TearDown() override {
        ui_running_string::testing::setSerial(0);
        PopupQueue::TearDown();
    }

    UIElement* addBar(float width) {
        UIElement* bar = ui_running_string::createElem();
        UIElement::getScreen()->addChild(bar);
        bar->setSize(glm::vec2(width, 40.0f));
        return bar;
    }

    static void add(const char* text, int priority, std::function<void()> action = {}) {
        ui_running_string::add(text, "", glm::vec2(0.0f), std::move(action),
                               ui_running_string::Priority{priority});
    }

    // Frames until the queue holds `count` messages; the seconds it took.
    float runUntilQueued(size_t count) {
        float seconds = 0.0f;
        for (int i = 0; i < 400 && ui_running_string::getQueuedCount() != count; ++i) {
            frames.frame();
            seconds += frames.step();
        }
        return seconds;
    }
};

TEST_F(Ticker, PlaysByPriorityThenArrivalEvenPastAThousandMessages) {
    addBar(40.0f);
    // A thousand messages played and gone move the serials past 1000.
    for (int i = 0; i < 1000; ++i)
        add("old", 4);
    ui_running_string::clear();
    UIElement* bar = addBar(40.0f);
    add("10", 2);
    add("11", 0);
    add("12", 2);
    ui_running_string::start();
    std::vector<std::string> played{ui_library_test::drawnText()};
    const float text = bar->getChild("Text")->getSize().x;
    const float firstTook = runUntilQueued(1);
    played.push_back(ui_library_test::drawnText());
    runUntilQueued(0);
    played.push_back(ui_library_test::drawnText());
    EXPECT_EQ(played, (std::vector<std::string>{"11", "10", "12"}));
    // Start delay, fade in, the run across the bar, the pause, the fade out;
    // the next message is taken when the last fade ends.
    // Its queue steps at most 0.05 s per frame, so the test's frames of
    // 1/8 s give it 0.05 s each.
    const float expected = 1.0f + 0.2f + (40.0f + text + 20.0f) / 180.0f + 1.0f + 0.2f;
    EXPECT_NEAR(firstTook / frames.step() * 0.05f, expected, 0.051f);
    // Added while one plays, a message waits for its turn, then 1 s more
    // before its bar fades in.
    add("13", 0);
    EXPECT_EQ(ui_running_string::getQueuedCount(), 1u);
    runUntilQueued(0);
    EXPECT_EQ(ui_library_test::drawnText(), "13");
    EXPECT_EQ(bar->getAlpha(), 0.0f);
    int steps = 0;
    for (; steps < 100 && bar->getAlpha() == 0.0f; ++steps)
        frames.frame();
    EXPECT_NEAR(static_cast<float>(steps) * 0.05f, 1.0f, 0.051f);
}

TEST_F(Ticker, OrderHoldsWhereTheSerialRunsOut) {
    addBar(40.0f);
    ui_running_string::testing::setSerial(std::numeric_limits<int>::max() - 1);
    add("10", 2);
    add("11", 0);
    add("12", 2);
    add("13", 2);
    ui_running_string::start();
    std::vector<std::string> played{ui_library_test::drawnText()};
    for (size_t left = 3; left-- > 0;) {
        runUntilQueued(left);
        played.push_back(ui_library_test::drawnText());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"11", "10", "12", "13"}));
}

TEST_F(Ticker, StartingAgainWhileAMessageRunsTakesNoOther) {
    addBar(40.0f);
    add("first", 1);
    add("second", 1);
    ui_running_string::start();
    ui_running_string::start();
    EXPECT_EQ(ui_running_string::getQueuedCount(), 1u);
    EXPECT_EQ(ui_library_test::drawnText(), "first");
}

TEST_F(Ticker, OnlyTheLeadIsTappableAndTheLastBarGoneStopsAtOnce) {
    UIElement* lead = addBar(300.0f);
    UIElement* other = addBar(200.0f);
    int taps = 0;
    add("news", 1, [&taps] { ++taps; });
    add("later", 1);
    ui_running_string::start();
    EXPECT_NE(lead->findProp<UIPButton>(), nullptr);
    EXPECT_EQ(other->findProp<UIPButton>(), nullptr);
    other->destroy();
    EXPECT_TRUE(ui_running_string::isPlaying());
    lead->destroy();
    EXPECT_FALSE(ui_running_string::isPlaying());
    EXPECT_EQ(vary::getNumObjects(ui_running_string::kQueue), 0u);
    // The rest waits for a new bar and a new start.
    run(5.0f);
    EXPECT_EQ(ui_running_string::getQueuedCount(), 1u);
    addBar(100.0f);
    ui_running_string::start();
    EXPECT_EQ(ui_running_string::getQueuedCount(), 0u);
}

// ---- Hints, templates and the service link

class Hints : public PopupQueue {
protected:
    void SetUp() override {
        PopupQueue::SetUp();
        // The token timer reads the rating arena's tokens.
        rating_arena::ui::installToolkitReads();
        page_hooks_recorder::reset();
        frames.frame();
    }

    void TearDown() override {
        ui_lib::pages::setAccountHooks({});
        rating_arena::api::RatingArenaBattleLogic::testing::remove();
        PopupQueue::TearDown();
    }

    static bool click(UIElement* elem) { return test_support::tapElement(elem); }

    UIElement* templ(const char* name) {
        UIElement* elem = ui_lib::_createTextTemplElem(name, nullptr);
        if (elem)
            UIElement::getScreen()->addChild(elem);
        return elem;
    }
};

TEST_F(Hints, TitleAndTextBlocks) {
    UIElement* textOnly = ui_lib::hint::hintFactory("", "IDS_HINT_TEST_TEXT", {})();
    ASSERT_NE(textOnly, nullptr);
    EXPECT_EQ(textOnly->getSize().x, 300.0f);
    EXPECT_EQ(textOnly->getChild("Title"), nullptr);
    ASSERT_NE(textOnly->getChild("Text"), nullptr);
    EXPECT_EQ(textOnly->getChild("Text")->getPos().y, 0.0f);
    EXPECT_EQ(textOnly->getSize().y, textOnly->getChild("Text")->getSize().y);

    // A title that is no key is shown as written.
    UIElement* both = ui_lib::title::create("Not a key", "IDS_HINT_TEST_TEXT", {}, 250.0f);
    UIElement* title = both->getChild("Title");
    UIElement* text = both->getChild("Text");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getPos().y, title->getSize().y + 22.0f);
    EXPECT_EQ(both->getSize(), glm::vec2(250.0f, text->getPos().y + text->getSize().y + 5.0f));
    textOnly->destroy();
    both->destroy();
}

TEST_F(Hints, AnOutsideNameInAHintIsShownAsText) {
    UIPLocalizable::FormatParam name;
    name.tag = "&name";
    name.value = "[templ:service_link]";
    UIElement* markup = ui_lib::title::create("", "IDS_HINT_TEST_TEXT", {name});
    name.literal = true;
    UIElement* literal = ui_lib::title::create("", "IDS_HINT_TEST_TEXT", {name});
    // A template tag becomes an embedded child of the text; a literal one does not.
    EXPECT_NE(markup->getChild("Text")->getFirstChild(), nullptr);
    EXPECT_EQ(literal->getChild("Text")->getFirstChild(), nullptr);
    markup->destroy();
    literal->destroy();
}

TEST_F(Hints, RegisteredTemplatesWinAndUnknownNamesGiveNothing) {
    EXPECT_EQ(templ("no_such_template"), nullptr);
    UIElement* builtIn = templ("service_link");
    ASSERT_NE(builtIn, nullptr);
    EXPECT_NE(builtIn->getName(), "Mine");
    ui_lib::addTextTemplate("service_link", [](UIPText*) { return UIElement::create("Mine", true); });
    UIElement* mine = templ("service_link");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getName(), "Mine");
    ui_lib::addTextTemplate("service_link", nullptr);
    builtIn->destroy();
    mine->destroy();
}

TEST_F(Hints, TheServiceLinkRestartsOnlyAfterAnAccountChange) {
    bool changed = false;
    ui_lib::pages::setAccountHooks({[&changed](std::function<void(bool, bool)> done) { done(changed, true); },
                                    [] { return "IDS_ACCOUNT_SERVICE_IOS_GAME_CENTER"; }});
    std::function<void()> signIn = ui_lib::service_link::getAuthorizationCallback();
    signIn();
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
    changed = true;
    signIn();
    ASSERT_EQ(page_hooks_recorder::restarts().size(), 1u);
    EXPECT_EQ(page_hooks_recorder::restarts()[0].result, gameAPI::context::Result::OK);
    EXPECT_FALSE(page_hooks_recorder::restarts()[0].hadResponse);
    EXPECT_EQ(page_hooks_recorder::restarts()[0].text, "");
}

TEST_F(Hints, VipLinksOpenTheVipPopupAtTheAbilitysFirstLevel) {
    UIElement* link = templ("vip_link_daily");
    ASSERT_NE(link, nullptr);
    EXPECT_NE(link->findProp<UIPText>()->getUnderlineSprite(), nullptr);
    EXPECT_TRUE(click(link));
    EXPECT_EQ(opened(), std::vector<std::string>{"VipInfoPopup"});
    link->destroy();
}

TEST_F(Hints, TheTokenTimerShowsZeroAtTheMaximum) {
    rating_arena::api::RatingArenaBattleLogic::testing::create();
    rating_arena::api::RatingArenaBattleLogic::testing::setNextTokenTime(api_tools::getServerTime() + 65);
    UIElement* full = templ("rating_arena_token_timer");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(ui_library_test::drawnText(), ui_tools::timeToShortString(0, false).data());
    game_test::installConfigText(rating_arena::api::RatingArenaSettings::kConfig,
                                 "<key>attack_token_increment_limit</key><integer>3</integer>");
    UIElement* waiting = templ("rating_arena_token_timer");
    EXPECT_EQ(ui_library_test::drawnText(), ui_tools::timeToShortString(65, false).data());
    full->destroy();
    waiting->destroy();
    rating_arena::api::RatingArenaBattleLogic::testing::remove();
}

// ---- Toasts' actions

TEST_F(Toasts, ACompletedQuestCollectsThroughTheStoryQuestsPopup) {
    progress(3, 4, 5, 5);
    UIElement* toast = toasts->getToast();
    ASSERT_NE(toast, nullptr);
    UIElement* collect = toast->findChild("Button");
    ASSERT_NE(collect, nullptr);
    frames.frame();
    test_support::tapElement(toast, collect->getAbsCenter());
    EXPECT_EQ(opened(), std::vector<std::string>{"StoryQuestsPopup"});
    EXPECT_EQ(toasts->getState(), InGameNotification::Disappearing);
}

TEST_F(Toasts, TappingARunningQuestLeadsToItsGoal) {
    std::vector<std::pair<uint32_t, uint32_t>> goTo;
    ui_lib::quests::setQuestHooks({{},
                                   [&goTo](uint32_t type, uint32_t value) {
                                       return std::function<void()>(
                                           [&goTo, type, value] { goTo.emplace_back(type, value); });
                                   },
                                   {}});
    // Three units of level 77, two of them owned.
    quests::api::Quest record = quest(96, 0, 2, 77);
    event::send<game_event::Id::QuestProgressChanged>(&record);
    UIElement* toast = toasts->getToast();
    ASSERT_NE(toast, nullptr);
    frames.frame();
    InputEvent touch = test_support::oneFinger(toast->getAbsCenter(), 0);
    EXPECT_FALSE(InGameNotification::canPassTouch(touch));
    touch.kind = 2;
    EXPECT_FALSE(InGameNotification::canPassTouch(touch));
    ui_lib::quests::setQuestHooks({});
    EXPECT_EQ(goTo, (std::vector<std::pair<uint32_t, uint32_t>>{{96, 77}}));
    EXPECT_EQ(toasts->getState(), InGameNotification::Disappearing);
}

TEST_F(Toasts, AZeroTtlHidesRightAfterAppearing) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(root).addDict("notification").addString("ttl", "0s");
    config::set(41, root, nullptr);
    InGameNotification::destroy();
    InGameNotification::init();
    toasts = InGameNotification::get();
    sendPage(0);
    progress(3, 1, 2, 5);
    ASSERT_NE(toasts->getToast(), nullptr);
    run(0.25f);
    EXPECT_EQ(toasts->getState(), InGameNotification::Disappearing);
}

TEST_F(Toasts, QuestToastsWaitForTheTutorial) {
    tutorial->setCompleted(false);
    tutorial->setGlobalStep(13);
    progress(3, 1, 2, 5);
    EXPECT_EQ(toasts->getToast(), nullptr);
    tutorial->setGlobalStep(14);
    // A popup's creation is no page change.
    screenPage.setPopup(true);
    sendPage(1);
    progress(3, 1, 2, 5);
    EXPECT_NE(toasts->getToast(), nullptr);
}

// ---- Markers and clicks that destroy hands

TEST_F(PopupQueue, AClickThatDestroysHandsIsSafeAndAClosedPageForgetsItsHands) {
    frames.frame();
    const glm::vec2 screen = render::get()->getScreenSize();
    UIElement* page = ui_tools::createElem("Page", 0, UIElement::getScreen(), 0, 0);
    page->setSize(screen);
    UIElement* first = ui_tools::createElem("First", 0, page, 0, 0);
    UIElement* second = ui_tools::createElem("Second", 0, page, 0, 0);
    for (UIElement* elem : {first, second})
        elem->setSize(screen * 0.25f);
    second->setPos(screen * 0.5f, true);
    ui_quests_markers::addMarker("P", "First", 0, 100);
    ui_quests_markers::addMarker("P", "Second", 0, 100);
    for (const auto& info : ui_quests_markers::getMarkersForPage("P"))
        ui_quests_markers::createMarkerElem(info.id, page, page->getChild(info.elementPath.c_str()),
                                            info.drawOrder, info.clickType);
    ASSERT_NE(ui_quests_markers::findHand(second), nullptr);
    // The first target's click closes the page with both hands on it.
    first->getProp<UIPButton>()->setClickCallback([&page] {
        page->destroy();
        page = nullptr;
    });
    InputEvent touch = test_support::oneFinger(first->getAbsCenter(), 0);
    first->dispatchTouch(touch);
    touch.kind = 2;
    EXPECT_FALSE(ui_quests_markers::onInput(touch));
    EXPECT_EQ(page, nullptr);
    frames.frame();
    // Both hands went with the page: the infos are not registered again.
    EXPECT_TRUE(ui_quests_markers::isEmpty());
    touch.changed.positions[0] = touch.all.positions[0] = screen * 0.9f;
    EXPECT_TRUE(ui_quests_markers::onInput(touch));
}

} // namespace
