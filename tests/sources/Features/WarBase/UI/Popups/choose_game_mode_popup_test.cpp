// The game-mode chooser over the entered base: which modes get cards and in
// which order, the alliances' instance type, the three countdowns on the
// virtual clock, the campaign's marker, where a card leads, and the scroll
// offset kept between shows unless a battle page was created.
#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/Proto/faction_campaign.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeaguesPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaMainPopup.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignSecond/UI/CampaignSecondPopups.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/WarBase/UI/Pages/war_base_pages.h"
#include "sources/Features/WarBase/UI/Popups/war_base_misc_popups.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Features/WarBase/UI/Popups/campaign_page_double.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/alliance_state.h"
#include "tests/support/game/recording_popup.h"

#include <algorithm>

namespace war_base_ui_test {
namespace game_mode {

using war_base::ui::ChooseGameModePopup;
using Type = gameAPI::Feature::Type;

// A battle page of no mode: only its type matters to the chooser.
class TestBattlePage : public battle::ui::BattlePageBase {
public:
    int _getAtlasesSet() override { return 0; }
    gameAPI::context::Mode getContextMode() override { return gameAPI::context::Mode::Owner; }
    UIElement* _createRootElem(const Params&) override { return ui_tools::createPageRootElem(getName()); }
    int getModeType() override { return 0; }
    bool _onUnhandledInput(InputEvent&) override { return false; }
    void _openPausePopup() override {}
    void _onCloseButton() override {}
    void _createBattleHUD() override {}
};

inline PageCreatorWithPacks<TestBattlePage> gBattlePageCreator{"TestBattlePage"};
inline PopupCreator<game_test::RecordingPopupFor<single_arena::ui::SingleArenaMainPopup, RecordingPopup>>
    gSingleArenaMainCreator{"SingleArenaMainPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<single_arena::ui::SingleArenaLeaguesPopup, RecordingPopup>>
    gSingleArenaLeaguesCreator{"SingleArenaLeaguesPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<rating_arena::ui::RatingArenaMainPopup, RecordingPopup>>
    gRatingArenaCreator{"RatingArenaMainPopup", {3, 3}};
inline PopupCreator<
    game_test::RecordingPopupFor<campaign_second::ui::CampaignSecondMainPopup, RecordingPopup>>
    gCampaignSecondCreator{"CampaignSecondMainPopup", {3, 3}};

class ChooseGameMode : public WarBaseUITest {
protected:
    void SetUp() override {
        WarBaseUITest::SetUp();
        // The base's real pages: "ChooseGameModePopup" leads to them.
        war_base::ui::registerPages();
        war_base::ui::registerMiscPopups();
        ASSERT_TRUE(Material::loadAtlas("warbase_modes", "packs/features/warbase_modes", file::stData));
        campaign_faction::api::CampaignFaction::registerFeature();
        alliances::api::Alliances::registerFeature();
        enterBase();
        ChooseGameModePopup::init();
        // Every mode starts open at a mission of its own, in table order.
        int mission = 1;
        for (Type type : {Type::IdleQuests, Type::PeriodicEvent, Type::SingleArena, Type::RatingArena,
                          Type::Alliances, Type::CampaignFaction, Type::CampaignSecond})
            lockAt(type, 0, uint32_t(mission++));
        campaign().setProgress(10, 0);
    }
    void TearDown() override {
        closeAll();
        // The offset belongs to the whole run: a battle page forgets it.
        sendBattlePageCreated();
        ChooseGameModePopup::deinit();
        alliances::api::Alliances::registerFeature(false);
        rating_arena::api::RatingArenaBattleLogic::testing::remove();
        periodic_event::api::PeriodicEvent::testing::remove();
        campaign_faction::api::CampaignFaction::registerFeature(false);
        single_arena::api::SingleArenaTournament::testing::remove();
        Material::unloadAtlas("warbase_modes");
        WarBaseUITest::TearDown();
    }

    // The faction campaign's shared period, as the ussr slot carries it.
    static void setFactionPeriodEnd(int64_t end) {
        proto_vantor::faction_campaign::FactionProgress progress;
        progress.set_faction(proto_vantor::USSR);
        progress.set_faction_end_timestamp(static_cast<uint32_t>(end));
        campaign_faction::api::CampaignFaction::get()->getMissionsLogic(0)->load(progress);
    }
    static game_test::FakeCampaign& campaign() { return *game_test::FakeCampaign::get(); }
    static gameAPI::Feature& feature(Type type) { return *gameAPI::context::getFeatureByType(type); }
    // Behind a campaign mission: stage `stage` (0-based), mission `mission`.
    static void lockAt(Type type, uint32_t stage, uint32_t mission) {
        feature(type).lock({1, stage, mission});
    }
    static void sendBattlePageCreated() {
        TestBattlePage page;
        const PageStateEvent record{&page, 0};
        event::send<game_event::Id::PageState>(&record);
    }

    ChooseGameModePopup* show() {
        EXPECT_TRUE(PopupPage::show(ChooseGameModePopup::getPageName(), nullptr));
        runFrames(30);
        auto* popup = dynamic_cast<ChooseGameModePopup*>(page_manager::getPopup(0, true));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    void closeAll() {
        PopupPage::closeAllPopups();
        runFrames(30);
    }
    static UIElement* find(ChooseGameModePopup* popup, const std::string& path) {
        return popup->getRoot()->getChildByPath(path.c_str());
    }
    static UIElement* card(ChooseGameModePopup* popup, Type type) {
        return find(popup, "Screen.Scroller._container." + std::to_string(int(type)));
    }
    static UIPScroller* scroller(ChooseGameModePopup* popup) {
        return find(popup, "Screen.Scroller")->getProp<UIPScroller>();
    }
    // The cards' names from left to right.
    static std::vector<std::string> cards(ChooseGameModePopup* popup) {
        std::vector<UIElement*> elems;
        for (UIElement* child = scroller(popup)->getContainer()->getFirstChild(); child;
             child = child->getNext())
            elems.push_back(child);
        std::sort(elems.begin(), elems.end(),
                  [](UIElement* a, UIElement* b) { return a->getPos().x < b->getPos().x; });
        std::vector<std::string> names;
        for (UIElement* elem : elems)
            names.emplace_back(elem->getName().data());
        return names;
    }
    static std::string textOf(UIElement* elem) { return elem->getProp<UIPText>()->getText().data(); }
};

TEST_F(ChooseGameMode, ListsOpenModesThenTheFirstLockedMissionsModes) {
    // A (2-5) open, B and C (3-1) locked, D (4-2) locked; the other modes have
    // no campaign condition and are never listed.
    for (Type type : {Type::Alliances, Type::CampaignFaction, Type::CampaignSecond})
        feature(type).lock({0, 1, 0});
    lockAt(Type::IdleQuests, 1, 5);
    lockAt(Type::SingleArena, 2, 1);
    lockAt(Type::PeriodicEvent, 2, 1);
    lockAt(Type::RatingArena, 3, 2);
    campaign().setProgress(1, 6);
    ChooseGameModePopup* popup = show();
    EXPECT_EQ(cards(popup), (std::vector<std::string>{"1", "5", "7", "27"}));
    EXPECT_NE(find(popup, "Screen.Scroller._container.5.Button"), nullptr);
    EXPECT_EQ(find(popup, "Screen.Scroller._container.7.Button"), nullptr);
    EXPECT_NE(find(popup, "Screen.Scroller._container.7.Lock"), nullptr);
    const auto& params =
        find(popup, "Screen.Scroller._container.7.LockInfo.Text")->getProp<UIPLocalizable>()->getParams();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].value, "3");
    EXPECT_EQ(params[1].value, "1");
    // An open mode still marked locked is unlocked by its card.
    EXPECT_FALSE(feature(Type::IdleQuests).isLocked());
    EXPECT_TRUE(feature(Type::PeriodicEvent).isLocked());
}

TEST_F(ChooseGameMode, OrdersOpenModesByTheirMissionKeepingTheTableAmongEquals) {
    lockAt(Type::CampaignSecond, 0, 1);
    lockAt(Type::IdleQuests, 0, 3);
    lockAt(Type::SingleArena, 0, 1);
    ChooseGameModePopup* popup = show();
    // Alliances needs an alliance at war.
    EXPECT_EQ(cards(popup), (std::vector<std::string>{"1", "27", "2", "7", "5", "28", "32"}));
}

TEST_F(ChooseGameMode, ListsAlliancesOnlyForAnAllianceWithAnInstanceType) {
    struct Case {
        const char* instanceType;
        bool listed;
    };
    for (const Case& c : {Case{"0", false}, Case{"", false}, Case{"12", true}}) {
        ASSERT_NO_FATAL_FAILURE(
            game_test::loadAlliances(std::string("alliance { instance_type: \"") + c.instanceType + "\" }"));
        ChooseGameModePopup* popup = show();
        EXPECT_EQ(card(popup, Type::Alliances) != nullptr, c.listed) << c.instanceType;
        closeAll();
    }
}

TEST_F(ChooseGameMode, SkipsModesWithoutAFeatureWhileTheOthersStay) {
    // The context has a feature in every slot; the chooser's own table of
    // features answers null for a type outside it.
    EXPECT_EQ(ChooseGameModePopup::_getFeature(Type::Shop), nullptr);
    for (const ChooseGameModePopup::ModeInfo& mode : ChooseGameModePopup::_collectModes())
        EXPECT_NE(ChooseGameModePopup::_getFeature(mode.type), nullptr);
    EXPECT_EQ(ChooseGameModePopup::_collectModes().size(), 8u);
}

TEST_F(ChooseGameMode, RatingArenaCountsDownToTheRefillOnlyWithoutTokens) {
    rating_arena::api::RatingArenaBattleLogic::testing::create();
    rating_arena::api::RatingArenaBattleLogic::testing::setNextTokenTime(api_tools::getServerTime() + 90);
    setResource(gameAPI::resource::Type::RatingArenaAttackToken, 1);
    ChooseGameModePopup* popup = show();
    EXPECT_EQ(find(popup, "Screen.Scroller._container.28.TimerText"), nullptr);
    closeAll();

    setResource(gameAPI::resource::Type::RatingArenaAttackToken, 0);
    popup = show();
    UIElement* caption = find(popup, "Screen.Scroller._container.28.TimerText");
    UIElement* text = find(popup, "Screen.Scroller._container.28.Timer.Text");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(text, nullptr);
    // The frames of the show took a moment off the 90 s.
    const uint32_t left = rating_arena::api::RatingArenaBattleLogic::get()->getSecondsUntilNextToken();
    EXPECT_GE(left, 85u);
    EXPECT_EQ(textOf(text), ui_tools::timeToShortString(left, false).data());

    advance(91);
    runFrames(90);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(caption->isVisible());
    EXPECT_TRUE(find(popup, "Screen.Scroller._container.28.Timer.Icon")->isVisible());
}

TEST_F(ChooseGameMode, CountdownsBuiltAtZeroAreNotCreated) {
    rating_arena::api::RatingArenaBattleLogic::testing::create();
    using periodic_event::api::PeriodicEvent;
    PeriodicEvent::testing::create();
    // Mission 1 of the unlocked two is still open today.
    PeriodicEvent::testing::setMissions(0, 2, {}, war_base_test::kNow + 500);
    setFactionPeriodEnd(war_base_test::kNow - 1);
    ChooseGameModePopup* popup = show();
    for (Type type : {Type::RatingArena, Type::PeriodicEvent, Type::CampaignFaction})
        EXPECT_EQ(find(popup, "Screen.Scroller._container." + std::to_string(int(type)) + ".TimerText"),
                  nullptr)
            << int(type);
    closeAll();

    PeriodicEvent::testing::setMissions(0, 2, {1}, war_base_test::kNow + 500);
    setFactionPeriodEnd(war_base_test::kNow + 60);
    popup = show();
    EXPECT_NE(find(popup, "Screen.Scroller._container.7.TimerText"), nullptr);
    EXPECT_NE(find(popup, "Screen.Scroller._container.32.TimerText"), nullptr);
}

TEST_F(ChooseGameMode, TheCampaignCardHasNoMarkerOnTheCampaignPage) {
    ChooseGameModePopup* popup = show();
    EXPECT_NE(find(popup, "Screen.Scroller._container.1.Notification"), nullptr);
    closeAll();
    page_manager::gotoPage("CampaignPage", Page::Params());
    runFrames(5);
    popup = show();
    EXPECT_EQ(find(popup, "Screen.Scroller._container.1.Notification"), nullptr);
    EXPECT_NE(find(popup, "Screen.Scroller._container.5.Notification"), nullptr);
}

TEST_F(ChooseGameMode, CardsLeadIntoTheirModes) {
    single_arena::api::SingleArenaTournament::testing::create()->setState(
        single_arena::api::SingleArenaTournament::SingleArenaState::Finished);
    ChooseGameModePopup* popup = show();
    UIElement* button = find(popup, "Screen.Scroller._container.27.Button");
    ASSERT_NE(button, nullptr);
    test_support::tap(button);
    runFrames(30);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "SingleArenaMainPopup");
    closeAll();

    struct Case {
        Type type;
        const char* popup;
    };
    single_arena::api::SingleArenaTournament::get()->setState(
        single_arena::api::SingleArenaTournament::SingleArenaState::Inactive);
    for (const Case& c :
         {Case{Type::SingleArena, "SingleArenaLeaguesPopup"}, Case{Type::RatingArena, "RatingArenaMainPopup"},
          Case{Type::Alliances, "RatingArenaMainPopup"},
          Case{Type::CampaignSecond, "CampaignSecondMainPopup"}}) {
        RecordingPopup::opened().clear();
        ChooseGameModePopup::_openMode(c.type);
        ASSERT_EQ(RecordingPopup::opened().size(), 1u) << int(c.type);
        EXPECT_EQ(RecordingPopup::opened()[0].name, c.popup);
        if (c.popup == std::string("RatingArenaMainPopup")) {
            using GlobalTab = rating_arena::ui::RatingArenaMainPopup::GlobalTabType;
            ASSERT_TRUE(RecordingPopup::opened()[0].params.holds<GlobalTab>());
            EXPECT_EQ(RecordingPopup::opened()[0].params.getValue<GlobalTab>(),
                      c.type == Type::Alliances ? GlobalTab::AllianceWar : GlobalTab::Arena);
        }
        closeAll();
    }
}

TEST_F(ChooseGameMode, KeepsTheScrollOffsetUntilABattlePageIsCreated) {
    ChooseGameModePopup* popup = show();
    ASSERT_GT(scroller(popup)->getContainer()->getSize().x, find(popup, "Screen")->getSize().x);
    scroller(popup)->scrollTo(glm::vec2(300.0f, 0.0f));
    closeAll();
    popup = show();
    EXPECT_FLOAT_EQ(scroller(popup)->getOffset().x, 300.0f);
    EXPECT_FALSE(ChooseGameModePopup::isBattleStarted());
    closeAll();

    page_manager::gotoPage("TestBattlePage", Page::Params());
    runFrames(5);
    EXPECT_TRUE(ChooseGameModePopup::isBattleStarted());
    page_manager::gotoPage("WarBaseUIHostPage", Page::Params());
    runFrames(5);
    popup = show();
    EXPECT_FALSE(ChooseGameModePopup::isBattleStarted());
    EXPECT_FLOAT_EQ(scroller(popup)->getOffset().x, 0.0f);
}

TEST_F(ChooseGameMode, AnOffsetWithinAThousandthOfZeroIsNotRestored) {
    ChooseGameModePopup* popup = show();
    // From afar, so that the scroller takes so small a step.
    scroller(popup)->scrollTo(glm::vec2(300.0f, 0.0f));
    scroller(popup)->scrollTo(glm::vec2(0.0005f, 0.0f));
    ASSERT_FLOAT_EQ(scroller(popup)->getOffset().x, 0.0005f);
    closeAll();
    popup = show();
    EXPECT_EQ(scroller(popup)->getOffset().x, 0.0f);
}

TEST_F(ChooseGameMode, OtherPagesAndStatesLeaveTheBattleFlag) {
    show();
    closeAll();
    EXPECT_FALSE(ChooseGameModePopup::isBattleStarted());
    TestBattlePage battle;
    HostPage host;
    for (const PageStateEvent& record : {PageStateEvent{&host, 0}, PageStateEvent{&battle, 1}}) {
        event::send<game_event::Id::PageState>(&record);
        EXPECT_FALSE(ChooseGameModePopup::isBattleStarted());
    }
}

} // namespace game_mode
} // namespace war_base_ui_test
