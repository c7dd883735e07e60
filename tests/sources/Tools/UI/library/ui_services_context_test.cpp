// The popup queue and the routine-quests hand over the game context: the
// consent service with its cache and owner enter, the war base and the
// campaign of the context's features, the image loader with downloads that
// never end, and pages switched by the page manager.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/tools.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/PushNotificationsLogic/UI/AutoRequestPushPopup.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Features/Tutorial/UI/Pages/tutorial_page_hooks.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Services/gdpr/gdpr_api.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/quests_fixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ui_services_context_test {
namespace {

using ui_popup_queue::Priority;

struct QueueTestPopup : Page {
    bool isPopup() const override { return true; }
};
PageCreatorOf<QueueTestPopup> gQueueTestPopup("QueueTestPopup");
PageCreatorOf<Page> gCampaignPage("CampaignPage");
PageCreatorOf<Page> gOtherMainMenuPage("OtherMainMenuPage");

// Downloads that start and never end: the loader stays busy.
bool startEndlessDownload(const char*, const network_stream::ChunkCallbacks&) {
    return true;
}

class InContext : public game_test::ContextWithFontsTest {
protected:
    void SetUp() override {
        ContextWithFontsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        gameAPI::context::_createFeatures();
        tutorial = tutorial_logic::api::TutorialLogic::get();
        ASSERT_NE(tutorial, nullptr);
        tutorial->setCompleted(true);
        ui_popup_queue::init();
        ui_popup_queue::testing::reset();
        player_info::ui::registerPopups();
        push_notifications_logic::ui::registerPopups();
        shop::ui::installForcedOffers();
        quests::ui::lib::installToolkitReads();
        tutorial_logic::ui::pages::installMarkerHands();
        // Campaign settings are kept for the program's run.
        ui_tools::testing::forgetOpenedByCampaign();
        opened().clear();
        vipLevels().clear();
        ui_lib::pages::setPageHooks({[](const char* name, const UniParam<1024u>& param) {
                                         opened().push_back(name);
                                         if (param.holds<unsigned>())
                                             vipLevels().push_back(param.getValue<unsigned>());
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
        ui_quests_markers::setMainMenuHooks({});
        ui_popup_queue::release();
        ui_popup_queue::testing::reset();
        quests::api::QuestsLogic::testing::remove();
        shop::api::ShopOffersLogic::testing::remove();
        player_info::api::RateUsLogic::testing::remove();
        push_notifications_logic::api::PushNotificationsLogic::testing::remove();
        image_loader::shutdown();
        image_loader::testing::setStreamStarter(nullptr);
        gdpr::api::shutdown();
        std::filesystem::remove(game_test::testDocuments() + "/" + gdpr::api::kCacheFile);
        page_manager::shutdown();
        page_manager::init();
        ContextWithFontsTest::TearDown();
    }

    static std::vector<std::string>& opened() {
        static std::vector<std::string> names;
        return names;
    }

    // The unsigned values the popups opened with.
    static std::vector<unsigned>& vipLevels() {
        static std::vector<unsigned> levels;
        return levels;
    }

    static std::vector<std::string> queuedNames() {
        std::vector<std::string> names;
        for (const auto& entry : ui_popup_queue::getEntries())
            names.push_back(entry.name);
        return names;
    }

    // One new agreement in the cache and an owner enter that names it, asking
    // for the consent from headquarters level `minHqLevel` on.
    static void prepareAgreement(uint32_t minHqLevel) {
        plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
        plist::Elem record = plist::Elem(root).addDict("Agreements").addDict("terms_of_service");
        record.addString("id", "tos-2");
        record.addString("player_uid", game_test::kTestAccountId);
        plist::Elem english = record.addDict("localizations").addDict("english");
        english.addString("name", "Terms");
        english.addString("text", "The terms.");
        ASSERT_TRUE(tools::savePlistToFile(gdpr::api::kCacheFile, file::stDocuments, root, true));
        plist::destroyElement(root);
        gdpr::api::init();
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_player_info()->set_account_id(game_test::kTestAccountId);
        response.mutable_gdpr_info()->add_latest_gdpr_ids("tos-2");
        response.mutable_gdpr_info()->set_available_new_gdpr(true);
        response.mutable_gdpr_info()->set_gdpr_min_hq_level(minHqLevel);
        response.mutable_gdpr_info()->set_gdpr_accept_expired_datetime(
            static_cast<uint32_t>(api_tools::getServerTime() + 3600));
        gdpr::api::onOwnerEnter(response);
        ASSERT_TRUE(gdpr::api::needToShow());
    }

    // The owner actions sent since the session began.
    std::vector<proto_vantor::OwnerUserAction> sentActions() {
        gameAPI::protocol::flushUserActions();
        const GSProtocol::RequestHandle apply = started(game_test::kApplyPath);
        proto_vantor::ApplyOwnerActionRequest batch;
        if (apply == GS_HANDLE_INVALID || !batch.ParseFromString(messageOf(apply)))
            return {};
        return {batch.actions().begin(), batch.actions().end()};
    }

    void showPage(const char* name) {
        page_manager::gotoPage(name);
        for (int i = 0;
             i < 10 && (!page_manager::getCurrentPage() || page_manager::getCurrentPage()->getName() != name);
             ++i)
            frame();
        ASSERT_NE(page_manager::getCurrentPage(), nullptr);
        ASSERT_EQ(page_manager::getCurrentPage()->getName(), name);
    }

    tutorial_logic::api::TutorialLogic* tutorial = nullptr;
};

TEST_F(InContext, TheConsentComesFirstAndOnlyOnTheFirstShowingOfARun) {
    // The consent is recorded as an owner action: a session of the owner.
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    tutorial_logic::api::TutorialLogic::get()->setCompleted(true);
    ASSERT_NO_FATAL_FAILURE(prepareAgreement(5));
    auto* base = game_test::FakeWarBase::get();
    ASSERT_NE(base, nullptr);
    player_info::api::RateUsLogic::testing::setDue(*player_info::api::RateUsLogic::testing::create(), true);
    {
        using push_notifications_logic::api::PushNotificationsLogic;
        PushNotificationsLogic::testing::makeAutoRequestDue(*PushNotificationsLogic::testing::create());
    }

    // Below the consent's headquarters level the rate-us question comes, and
    // the consent waits for the next run.
    base->setHQLevel(4);
    ui_popup_queue::checkStartPopups();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"RateUsPopup"});
    ui_popup_queue::showNext();
    base->setHQLevel(5);
    ui_popup_queue::checkStartPopups();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"RateUsPopup"});
    ui_popup_queue::showNext();

    ui_popup_queue::testing::reset();
    ui_popup_queue::checkStartPopups();
    ASSERT_EQ(queuedNames(), std::vector<std::string>{"GDPRPopup"});
    const auto& param = ui_popup_queue::getEntries().front().param;
    ASSERT_TRUE(param.holds<gdpr::api::AgreementType>());
    EXPECT_EQ(param.getValue<gdpr::api::AgreementType>(), gdpr::api::AgreementType::TermsOfService);
    EXPECT_TRUE(ui_popup_queue::areStartPopupsDone());
    EXPECT_FALSE(gdpr::api::needToShow());
    const auto actions = sentActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_TRUE(actions[0].uncategorized_actions().has_see_gdpr());

    // Later showings of the main menu bring the rate-us, then the push request.
    ui_popup_queue::showNext();
    ui_popup_queue::checkStartPopups();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"RateUsPopup"});
    ui_popup_queue::showNext();
    player_info::api::RateUsLogic::testing::setDue(*player_info::api::RateUsLogic::get(), false);
    ui_popup_queue::checkStartPopups();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"AutoRequestPushPopup"});
    EXPECT_EQ(opened(), (std::vector<std::string>{"RateUsPopup", "RateUsPopup", "GDPRPopup", "RateUsPopup"}));
}

TEST_F(InContext, AnOpenPopupKeepsTheEntryQueued) {
    page_manager::showPopup("QueueTestPopup");
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    ui_popup_queue::add("Waiting", Priority{1});
    EXPECT_FALSE(ui_popup_queue::showNext());
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"Waiting"});
    page_manager::closePopups(true, true);
    for (int i = 0; i < 10 && page_manager::getPopupsCount() > 0; ++i)
        frame();
    EXPECT_TRUE(ui_popup_queue::showNext());
    EXPECT_EQ(opened(), std::vector<std::string>{"Waiting"});
}

TEST_F(InContext, AFruitlessOfferCheckWaitsForPicturesUntilATouch) {
    image_loader::init();
    image_loader::testing::setStreamStarter(&startEndlessDownload);
    const auto requester = std::make_shared<image_loader::Requester>(
        [](Material*, const image_loader::ImageInfos::ImageInfo*) {});
    image_loader::ImageInfos picture;
    picture._addImageInfo("http://offers.test/picture.png", image_loader::kAnyLanguage, 0, 0, "");
    ASSERT_TRUE(image_loader::requestImage(picture, requester));
    for (int i = 0; i < 10 && !image_loader::isBusy(); ++i)
        frame();
    ASSERT_TRUE(image_loader::isBusy());
    const shop_test::OfferPictures pictures(false);
    shop::api::ShopOffersLogic::testing::create()->load(shop_test::ownerState(shop_test::limitedState("l")));

    ui_popup_queue::checkShopOffers();
    EXPECT_TRUE(ui_popup_queue::isWaiting());
    // The offer's picture arrives: the check runs again and its popup opens.
    shop_test::OfferPictures::deliver();
    EXPECT_FALSE(ui_popup_queue::isWaiting());
    EXPECT_EQ(opened(), std::vector<std::string>{"LimitedByPopupOfferPopup"});
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());

    // A move keeps the wait, a touch begin gives it up: later pictures are ignored.
    shop::api::ShopOffersLogic::testing::create()->load(shop_test::ownerState(shop_test::limitedState("m")));
    ui_popup_queue::checkShopOffers();
    ASSERT_TRUE(ui_popup_queue::isWaiting());
    InputEvent touch{};
    touch.kind = 1;
    event::sendEvent(3, &touch);
    EXPECT_TRUE(ui_popup_queue::isWaiting());
    touch.kind = 0;
    event::sendEvent(3, &touch);
    EXPECT_FALSE(ui_popup_queue::isWaiting());
    shop_test::OfferPictures::deliver();
    event::send<game_event::Id::ImageLoaderDelivered>();
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(InContext, TheRoutineQuestsHandHidesBehindTheCampaignAndPastTheConfiguredMission) {
    auto* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    auto* quests = quests::api::QuestsLogic::testing::create();
    // The daily list recommends its summon quest while it holds one.
    game_test::setConfigJson(41, "", "daily_routine_quests", R"(["summon_unit"])");
    bool mainMenu = true;
    std::vector<bool> refreshes;
    ui_quests_markers::setMainMenuHooks(
        {[&mainMenu] { return mainMenu; }, [&refreshes](bool hand) { refreshes.push_back(hand); }});
    // The bundle hides the hand once mission 5 of "france" (country 2) is won.
    constexpr uint32_t kFrance = 2;
    struct Case {
        const char* what;
        bool mainMenu;
        const char* page;
        bool routineQuest;
        uint32_t mission;
        uint32_t enemyPower;
        bool tutorialPassed;
        bool hand;
    };
    // The player holds no army: any enemy with power is too strong.
    const Case cases[] = {
        {"a routine quest to play", true, "OtherMainMenuPage", true, 1, 50, true, true},
        {"no routine quest, a stronger enemy", true, "OtherMainMenuPage", false, 1, 50, true, false},
        {"no routine quest, an enemy no stronger", true, "OtherMainMenuPage", false, 1, 0, true, true},
        {"the campaign page, a stronger enemy", true, "CampaignPage", true, 1, 50, true, false},
        {"past the stage's missions", true, "CampaignPage", true, 3, 50, true, true},
        {"not the main menu", false, "OtherMainMenuPage", true, 1, 50, true, false},
        {"the tutorial not passed", true, "OtherMainMenuPage", true, 1, 50, false, false},
        {"mission 4 won", true, "CampaignPage", true, 4, 50, true, true},
        {"mission 5 won", true, "CampaignPage", true, 5, 50, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mainMenu = c.mainMenu;
        ASSERT_NO_FATAL_FAILURE(showPage(c.page));
        if (c.routineQuest)
            game_test::loadDailyQuests(*quests, {{gameAPI::QuestEvent::Type::SummonUnit, 5}});
        else
            game_test::loadDailyQuests(*quests, {});
        campaign->setProgress(kFrance, c.mission);
        campaign->setMissionPowers({0, c.enemyPower, 0});
        tutorial->setCompleted(c.tutorialPassed);
        tutorial->setGlobalStep(c.tutorialPassed ? 14 : 13);
        refreshes.clear();
        ui_quests_markers::updateRoutineQuestsHand();
        EXPECT_EQ(ui_quests_markers::isRoutineQuestsHandShown(), c.hand);
        EXPECT_EQ(refreshes, c.mainMenu ? std::vector<bool>{c.hand} : std::vector<bool>{});
    }
}

TEST_F(InContext, AHidingConditionNamingNoStageIsReportedAndHidesNothing) {
    plist::Elem condition = game_test::configDict(41, "routine_quests_hand_hiding_condition");
    condition.removeElem("campaign_stage");
    condition.addString("campaign_stage", "atlantis");
    ui_quests_markers::setMainMenuHooks({[] { return true; }, [](bool) {}});
    test_support::logs().expectLog("!\"Invalid \" \"Country\" \" name!\"");
    ui_quests_markers::updateRoutineQuestsHand();
    EXPECT_TRUE(ui_quests_markers::isRoutineQuestsHandShown());
}

TEST_F(InContext, VipLinksOpenTheVipPopupWhereTheirAbilityStarts) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem config(root);
    plist::Elem levels = config.addArray("levels");
    for (int level = 0; level < 6; ++level)
        levels.addDict(nullptr).addInt("exp_required", level * 10);
    plist::Elem abilities = config.addDict("abilities");
    plist::Elem daily = abilities.addArray("daily_quest_vip_reward");
    for (int value : {0, 0, 0, 1, 1, 1})
        daily.addInt(nullptr, value);
    plist::Elem fast = abilities.addArray("fast_reward");
    for (int value : {0, 0, 1, 0, 1, 0})
        fast.addInt(nullptr, value);
    ASSERT_TRUE(config::set(68, root, nullptr));
    auto* vip = vip::api::VipFacts::get();
    ASSERT_NE(vip, nullptr);
    frame();
    struct Case {
        const char* link;
        uint32_t playerLevel;
        unsigned opensAt;
    };
    const Case cases[] = {
        {"vip_link_daily", 0, 3},       {"vip_link_daily", 4, 4},       {"vip_link_fast_reward", 0, 2},
        {"vip_link_fast_reward", 3, 4}, {"vip_link_fast_reward", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " at " + std::to_string(c.playerLevel));
        vip->setLevel(c.playerLevel);
        UIElement* link = ui_lib::_createTextTemplElem(c.link, nullptr);
        ASSERT_NE(link, nullptr);
        UIElement::getScreen()->addChild(link);
        frame();
        opened().clear();
        vipLevels().clear();
        test_support::tapElement(link);
        EXPECT_EQ(opened(), std::vector<std::string>{"VipInfoPopup"});
        EXPECT_EQ(vipLevels(), std::vector<unsigned>{c.opensAt});
        link->destroy();
    }
}

TEST_F(InContext, ALockTellsTheMissionOfThePlayersGameplay) {
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    PlayerProfile* profile = PlayerProfile::getInstance();
    ASSERT_NE(profile, nullptr);
    auto* steps = tutorial_logic::api::TutorialLogic::get();
    steps->setCompleted(false);
    steps->setGlobalStep(2);
    struct Case {
        int gameplay;
        int until; // -1: until the basic tutorial
        const char* mission;
    };
    const Case cases[] = {
        {0, -1, "1-7"}, {3, -1, "1-4"}, {3, 5, "1-3"}, {3, 8, "1-4"}, {3, 12, "2-5"}, {0, 8, "1-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameplay) + " until " + std::to_string(c.until));
        profile->setGameplayType(c.gameplay);
        UIElement* button = UIElement::create("Button", true);
        UIPButtonLock* lock = button->getProp<UIPButtonLock>();
        if (c.until < 0)
            lock->lock();
        else
            lock->lockUntil(c.until);
        ASSERT_TRUE(lock->isLocked());
        EXPECT_EQ(lock->_lockText(), std::string("Opens after mission ") + c.mission);
        button->destroy();
    }
}

TEST_F(InContext, CampaignOpenedEntriesAskTheCampaignAboutTheStageBefore) {
    using ui_tools::OpenedByCampaignCategory;
    using ui_tools::OpenedByCampaignParam;
    auto* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    campaign->setProgress(0, 1);
    const auto mail = OpenedByCampaignParam(23); // "hide_button_before_mission_mail"
    const auto hud = OpenedByCampaignCategory::HudButtons;
    // Without a setting the entry is open, and nothing is kept: a setting
    // that arrives later counts.
    ASSERT_TRUE(config::set(52, plist::createElement(plist::tDict, nullptr, nullptr, false), nullptr));
    EXPECT_TRUE(ui_tools::getOpenedByCampaign(52, mail, hud));
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem entry =
        plist::Elem(root).addDict("missions_for_show_hud_buttons").addDict("hide_button_before_mission_mail");
    entry.addInt("stage", 1);
    entry.addInt("mission", 2);
    entry.addInt("order", 7);
    ASSERT_TRUE(config::set(52, root, nullptr));
    int order = 0;
    // Stage 1 of the config is the campaign's stage 0, whose mission 2 is ahead.
    EXPECT_FALSE(ui_tools::getOpenedByCampaign(52, mail, hud, &order));
    EXPECT_EQ(order, 7);
    campaign->setProgress(0, 2);
    EXPECT_TRUE(ui_tools::getOpenedByCampaign(52, mail, hud));
    // The setting is kept for the run: a changed config counts after a restart.
    ASSERT_TRUE(config::set(52, plist::createElement(plist::tDict, nullptr, nullptr, false), nullptr));
    campaign->setProgress(0, 1);
    EXPECT_FALSE(ui_tools::getOpenedByCampaign(52, mail, hud));
}

class WithRewardsLogic : public InContext {
protected:
    void SetUp() override {
        rewards_logic::api::RewardsLogic::registerFeature();
        InContext::SetUp();
        rewards_logic::ui::registerPopups();
    }
    void TearDown() override {
        InContext::TearDown();
        rewards_logic::api::RewardsLogic::registerFeature(false);
    }
};

TEST_F(WithRewardsLogic, RewardCardsLeaveOutSkippedKindsUnlessAskedToShowEverything) {
    using gameAPI::resource::Type;
    gameAPI::Reward mixed;
    for (Type type : {Type::Gold, Type::DogTagsBattlePassPoint, Type::Steel})
        mixed.addItem(gameAPI::RewardItem(type, 10), false);
    for (bool includeHidden : {false, true}) {
        UIElement* root = ui_lib::reward::available(mixed, true, true, 1.0f, {0.0f, 0.0f}, 0,
                                                    ui_lib::reward::LockedType::None, 0.0f, 0.0f,
                                                    includeHidden, ui_lib::reward::CollectedType::Marker);
        unsigned cards = 0;
        for (UIElement* card = root->getFirstChild(); card; card = card->getNext())
            ++cards;
        EXPECT_EQ(cards, includeHidden ? 3u : 2u);
        root->destroy();
        UIElement::_deleteQueued();
    }
}

} // namespace
} // namespace ui_services_context_test
