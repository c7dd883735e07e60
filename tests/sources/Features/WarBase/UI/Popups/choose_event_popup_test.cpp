// The events list over the entered base: which events get cards and in which
// order, the compact banner cards, a countdown running out on the virtual
// clock, the rebuild after a card's popup closes, and the visit recorded for
// the server on each show.
#include "sources/Features/WarBase/UI/Popups/ChooseEventPopup.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Features/SummonEvent/UI/SummonEventPopup.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "tests/sources/Features/Quests/Api/battle_pass_script.h"
#include "tests/sources/Features/SummonEvent/Api/summon_event_script.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/quests_fixture.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/tournament_state.h"
#include "tests/support/game/wrapper_harness.h"

#include <algorithm>

namespace war_base_ui_test {
namespace event_list {

using war_base::ui::ChooseEventPopup;
using Type = ui_event_tool::Type;
using battle_pass_test::FeatureType;
using quests::api::QuestsLogic;
using summon_event::api::SummonEvent;
using tournaments_logic::api::ChampionsTournamentsLogic;
using ActivityEvent = activity_event::api::ActivityEvent;
using ActivityEventSummon = activity_event::api::ActivityEventSummon;

inline PopupCreator<game_test::RecordingPopupFor<quests::ui::BattlePassAndTempQuestsPopup, RecordingPopup>>
    gBattlePassCreator{"BattlePassAndTempQuestsPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<summon_event::ui::SummonEventPopup, RecordingPopup>>
    gSummonEventCreator{"SummonEventPopup", {3, 3}};

constexpr const char* kBanners[] = {"banner_champions"};
constexpr int kUncategorized = 3;
constexpr int kVisitEventsPage = 19;

class ChooseEvent : public WarBaseUITest {
protected:
    void SetUp() override {
        WarBaseUITest::SetUp();
        war_base::ui::registerChooseEventPopup();
        ASSERT_TRUE(Material::loadAtlas("warbase_modes", "packs/features/warbase_modes", file::stData));
        // Downloaded banners, as the features hold them.
        for (const char* banner : kBanners)
            mBanners.push_back(Material::clone(Material::get("events_battle_pass"), banner));
        SummonEvent::registerFeature();
        battle_pass_test::registerPasses();
        ASSERT_NO_FATAL_FAILURE(battle_pass_test::installConfig());
        ActivityEvent::registerFeature();
        ActivityEventSummon::registerFeature();
        ChampionsTournamentsLogic::registerFeature();
        enterBase();
        mSummonEvent = std::make_unique<summon_event_test::SummonEventScript>(frames);
        // No event waits for a campaign mission unless a test says so.
        installConfig(52, "<key>missions_for_show_events_buttons</key><dict/>");
        visits();
    }
    std::vector<Material*> mBanners;
    // The summon event runs once its downloaded pictures are in.
    std::unique_ptr<summon_event_test::SummonEventScript> mSummonEvent;

    void TearDown() override {
        PopupPage::closeAllPopups();
        runFrames(30);
        mSummonEvent.reset();
        // The tournament lets go of its banner before the banners' atlas goes.
        if (ChampionsTournamentsLogic* tournament = ChampionsTournamentsLogic::get())
            ChampionsTournamentsLogic::testing::setBanner(*tournament, nullptr);
        for (Material* banner : mBanners)
            banner->release();
        Material::unloadAtlas("warbase_modes");
        QuestsLogic::testing::remove();
        WarBaseUITest::TearDown();
        ChampionsTournamentsLogic::registerFeature(false);
        ActivityEventSummon::registerFeature(false);
        ActivityEvent::registerFeature(false);
        battle_pass_test::registerPasses(false);
        SummonEvent::registerFeature(false);
    }

    // Every candidate running with 100 seconds left and no banner but the
    // champions' and the summon event's.
    void runAll() {
        for (FeatureType type : {FeatureType::BattlePass, FeatureType::GoldBattlePass,
                                 FeatureType::OilBattlePass, FeatureType::VipBattlePass})
            ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(type, battle_pass_test::running(100)));
        game_test::loadBootcamp(quests(), 100, 200);
        game_test::loadDailyLogin(quests(), 0);
        ASSERT_NO_FATAL_FAILURE(mSummonEvent->run(100));
        for (activity_event::api::ActivityEventState* event :
             {static_cast<activity_event::api::ActivityEventState*>(ActivityEvent::get()),
              static_cast<activity_event::api::ActivityEventState*>(ActivityEventSummon::get())}) {
            event->setRunning(true);
            event->setSecondsToEnd(100);
        }
        ASSERT_TRUE(
            tournament_test::load(tournament_test::championsEvent(100), Material::get("banner_champions")));
    }

    // The quests feature the timed lists belong to, made at first use.
    static QuestsLogic& quests() {
        return QuestsLogic::get() ? *QuestsLogic::get() : *QuestsLogic::testing::create();
    }

    ChooseEventPopup* show() {
        EXPECT_TRUE(PopupPage::show(ChooseEventPopup::getPageName(), nullptr));
        runFrames(30);
        auto* popup = dynamic_cast<ChooseEventPopup*>(page_manager::getPopup(0, true));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static UIElement* find(ChooseEventPopup* popup, const std::string& path) {
        return popup->getRoot()->getChildByPath(path.c_str());
    }
    static UIElement* container(ChooseEventPopup* popup) {
        return find(popup, "Screen.Scroller")->getProp<UIPScroller>()->getContainer();
    }
    // The cards' button pictures from left to right.
    static std::vector<std::string> pictures(ChooseEventPopup* popup) {
        std::vector<UIElement*> cards;
        for (UIElement* child = container(popup)->getFirstChild(); child; child = child->getNext())
            cards.push_back(child);
        std::sort(cards.begin(), cards.end(),
                  [](UIElement* a, UIElement* b) { return a->getPos().x < b->getPos().x; });
        std::vector<std::string> names;
        for (UIElement* card : cards)
            names.push_back(pictureOf(card->getChild("Button")));
        return names;
    }
    static std::string textOf(UIElement* elem) { return elem->getProp<UIPText>()->getText().data(); }
    static std::string pictureOf(UIElement* button) {
        const Sprite* sprite = button->getProp<UIPButton>()->getSprite();
        return sprite && sprite->getMaterial() ? sprite->getMaterial()->getName().data() : "";
    }
    // The visits in the batches posted since the last ask, as the server
    // would read them.
    int visits() {
        gameAPI::protocol::flushUserActions();
        int count = 0;
        for (const GSProtocol::RequestHandle posted : gameAPI::protocol::testing::applyRequestsInFlight()) {
            if (std::find(mSeenBatches.begin(), mSeenBatches.end(), posted) != mSeenBatches.end())
                continue;
            mSeenBatches.push_back(posted);
            proto_vantor::ApplyOwnerActionRequest batch;
            EXPECT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(posted).serialized_message()));
            for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
                const game_test::RecordedAction recorded = game_test::describe(action);
                count += recorded.category == kUncategorized && recorded.member == kVisitEventsPage;
            }
        }
        return count;
    }

    std::vector<GSProtocol::RequestHandle> mSeenBatches;
};

TEST_F(ChooseEvent, WithoutEventsShowsTheFrameAndAnEmptyScrollerAndRecordsTheVisit) {
    ChooseEventPopup* popup = show();
    for (const char* path : {"Screen.Title", "Screen.Line", "Screen.CloseBtn", "Screen.Scroller"})
        EXPECT_NE(find(popup, path), nullptr) << path;
    EXPECT_EQ(container(popup)->getFirstChild(), nullptr);
    // The empty screen says more events are to come.
    const UIElement* note = find(popup, "Screen.EmptyNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->findProp<UIPLocalizable>()->getKey(), "IDS_CAMPAIGN_SECOND_COMING_SOON");
    EXPECT_EQ(visits(), 1);
    popup->close();
    runFrames(30);
    show();
    EXPECT_EQ(visits(), 1);
}

TEST_F(ChooseEvent, ListsInCandidateOrderWithUnconfiguredEventsFirst) {
    ASSERT_NO_FATAL_FAILURE(runAll());
    ChooseEventPopup* popup = show();
    EXPECT_EQ(find(popup, "Screen.EmptyNote"), nullptr);
    EXPECT_EQ(
        pictures(popup),
        (std::vector<std::string>{"banner_champions", SummonEvent::get()->getBanner(), "", "",
                                  "events_daily_login_1", "events_bootcamp_1", "events_battle_pass",
                                  "events_battle_pass", "events_battle_pass_oil", "events_battle_pass_vip"}));
    popup->close();
    runFrames(30);

    // Configured orders sort after the unconfigured ones; equal orders keep
    // the candidates' order.
    installConfig(52, "<key>missions_for_show_events_buttons</key><dict>"
                      "<key>battle_pass_units</key><dict><key>stage</key><integer>1</integer>"
                      "<key>mission</key><integer>0</integer><key>order</key><integer>1</integer></dict>"
                      "<key>recon_ops</key><dict><key>stage</key><integer>1</integer>"
                      "<key>mission</key><integer>0</integer><key>order</key><integer>1</integer></dict>"
                      "<key>battle_pass_vip</key><dict><key>stage</key><integer>1</integer>"
                      "<key>mission</key><integer>0</integer><key>order</key><integer>0</integer></dict>"
                      "</dict>");
    ui_tools::testing::forgetOpenedByCampaign();
    const std::vector<ChooseEventPopup::Entry> entries = ChooseEventPopup::_collectEntries();
    std::vector<Type> types;
    for (const ChooseEventPopup::Entry& entry : entries)
        types.push_back(entry.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::ChampionsTournament, Type::SummonEvent, Type::ActivityEvent,
                                        Type::ActivityEventSummon, Type::Bootcamp, Type::GoldBattlePass,
                                        Type::OilBattlePass, Type::VipBattlePass, Type::DailyLogin,
                                        Type::BattlePass}));
}

TEST_F(ChooseEvent, ABannerMakesABattlePassCardCompact) {
    ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(FeatureType::BattlePass, battle_pass_test::running(100)));
    struct Case {
        bool banner;
        glm::vec2 size;
    };
    for (const Case& c : {Case{false, {256.0f, 512.0f}}, Case{true, {209.0f, 412.0f}}}) {
        if (c.banner) {
            ASSERT_NO_FATAL_FAILURE(battle_pass_test::loadWithBanner(
                FeatureType::BattlePass, battle_pass_test::running(100), frames, mSummonEvent->stream()));
        }
        const std::string banner = battle_pass_test::pass(FeatureType::BattlePass)->getBannerName();
        EXPECT_EQ(banner.empty(), !c.banner);
        ChooseEventPopup* popup = show();
        UIElement* button = find(popup, "Screen.Scroller._container.0.Button");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(pictureOf(button), c.banner ? banner : "events_battle_pass");
        EXPECT_EQ(button->getSize(), c.size);
        popup->close();
        runFrames(30);
    }
}

TEST_F(ChooseEvent, ACountdownAtZeroRebuildsAtTheSameOffsetWithoutTheFinishedEvent) {
    ASSERT_NO_FATAL_FAILURE(runAll());
    ChooseEventPopup* popup = show();
    UIPScroller* scroller = find(popup, "Screen.Scroller")->getProp<UIPScroller>();
    ASSERT_GT(scroller->getContainer()->getSize().x, find(popup, "Screen")->getSize().x);
    scroller->scrollTo(glm::vec2(200.0f, 0.0f));
    EXPECT_EQ(textOf(find(popup, "Screen.Scroller._container.1.Timer.Text")),
              ui_tools::timeToShortString(100, false).data());

    ASSERT_NO_FATAL_FAILURE(mSummonEvent->end());
    runFrames(90);
    EXPECT_EQ(pictures(popup).size(), 9u);
    EXPECT_EQ(pictures(popup)[1], "");
    EXPECT_EQ(find(popup, "Screen.Scroller._container.9"), nullptr);
    EXPECT_FLOAT_EQ(scroller->getOffset().x, 200.0f);
    // The rebuilt cards count down again, the activity event's to its end time;
    // the card's own second may turn before or after the clock's.
    const uint32_t left = ActivityEvent::get()->getSecondsToEnd();
    const std::string shown = textOf(find(popup, "Screen.Scroller._container.1.Timer.Text"));
    EXPECT_TRUE(shown == ui_tools::timeToShortString(left, false).data() ||
                shown == ui_tools::timeToShortString(left + 1, false).data())
        << shown;
}

TEST_F(ChooseEvent, ACompletedBootcampCountsDownToCollectAndNoDailyDeadlineShowsNone) {
    game_test::loadDailyLogin(quests(), 0);
    game_test::loadBootcamp(quests(), 0, 100);
    ChooseEventPopup* popup = show();
    // Daily login first, then the bootcamp.
    EXPECT_EQ(find(popup, "Screen.Scroller._container.0.TimerText"), nullptr);
    UIElement* caption = find(popup, "Screen.Scroller._container.1.TimerText");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getProp<UIPLocalizable>()->getKey(), "IDS_EVENTS_TIME_TO_COLLECT");
    const std::string shown = textOf(find(popup, "Screen.Scroller._container.1.Timer.Text"));
    EXPECT_TRUE(shown == ui_tools::timeToShortString(100, false).data() ||
                shown == ui_tools::timeToShortString(99, false).data())
        << shown;
}

TEST_F(ChooseEvent, AClosedCardPopupRebuildsTheList) {
    ASSERT_NO_FATAL_FAILURE(mSummonEvent->run(100));
    ChooseEventPopup* popup = show();
    UIElement* button = find(popup, "Screen.Scroller._container.0.Button");
    ASSERT_NE(button, nullptr);
    test_support::tap(button);
    runFrames(30);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "SummonEventPopup");
    EXPECT_EQ(RecordingPopup::opened()[0].listener, popup);

    ASSERT_NO_FATAL_FAILURE(mSummonEvent->end());
    dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))->close();
    runFrames(30);
    EXPECT_EQ(container(popup)->getFirstChild(), nullptr);
}

TEST_F(ChooseEvent, TheEventsOfTheTimedListsRebuildTheCards) {
    ChooseEventPopup* popup = show();
    ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(FeatureType::BattlePass, battle_pass_test::running(100)));
    game_test::loadDailyLogin(quests(), 0);
    game_test::loadBootcamp(quests(), 100, 200);
    // An id the list does not follow changes nothing.
    event::sendEvent(207);
    EXPECT_EQ(container(popup)->getFirstChild(), nullptr);
    struct Case {
        unsigned short id;
        size_t cards;
    };
    for (const Case& c : {Case{206, 3}, Case{204, 2}, Case{205, 1}, Case{189, 0}}) {
        event::sendEvent(c.id);
        EXPECT_EQ(pictures(popup).size(), c.cards) << c.id;
        // The next event finds one list fewer.
        if (c.id == 206)
            ASSERT_NO_FATAL_FAILURE(
                battle_pass_test::load(FeatureType::BattlePass, proto_vantor::BattlePass()));
        else if (c.id == 204)
            game_test::loadDailyLogin(quests(), 0, 0);
        else if (c.id == 205)
            game_test::loadBootcamp(quests(), 100, 200, 0);
    }
}

TEST_F(ChooseEvent, BattlePassCardsOpenTheirQuestsWithTheirKind) {
    ASSERT_NO_FATAL_FAILURE(
        battle_pass_test::load(FeatureType::OilBattlePass, battle_pass_test::running(100)));
    ChooseEventPopup* popup = show();
    UIElement* button = find(popup, "Screen.Scroller._container.0.Button");
    ASSERT_NE(button, nullptr);
    test_support::tap(button);
    runFrames(30);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "BattlePassAndTempQuestsPopup");
    EXPECT_EQ(RecordingPopup::opened()[0].params.getValue<Type>(), Type::OilBattlePass);
}

TEST_F(ChooseEvent, TheRunningEventOwnersPassHasItsCard) {
    // "pe_running" at its own server time: the season's pass runs beside the
    // periodic event, which the chooser never lists.
    const auto owner = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("pe_running.textproto");
    GSProtocol::testing::setServerTime(1700000000);
    ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(FeatureType::BattlePass, owner.battle_pass()));
    ChooseEventPopup* popup = show();
    EXPECT_EQ(pictures(popup), std::vector<std::string>{"events_battle_pass"});
}

} // namespace event_list
} // namespace war_base_ui_test
