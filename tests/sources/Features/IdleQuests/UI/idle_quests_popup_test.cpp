// The idle quests popup over a loaded feature: its frame with and without
// the safe panel, the level at the top, collecting into the safe or straight
// to the player, start all with its notices, and the safe events that
// rebuild or close it.
#include "tests/sources/Features/IdleQuests/UI/idle_quests_popup_fixture.h"

#include "sources/CommonUI/BasePage.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/game_mode_chooser.h"
#include "tests/support/game/page_for.h"

#include <algorithm>

namespace idle_quests_ui_test {
namespace {

using idle_quests::ui::IdleQuestsPopup;

constexpr unsigned short kSafeChanged = 203;

// A page with nothing on it, standing for the pages the popup is opened from
// and goes to.
class PlainPage : public BasePage {
public:
    int _getAtlasesSet() override { return 0; }
    gameAPI::context::Mode getContextMode() override { return gameAPI::context::Mode::Owner; }
    UIElement* _createRootElem(const Params&) override {
        return ui_tools::createElem(getName().c_str(), 0, nullptr, UIElement::Align::TopLeft,
                                    UIElement::Anchor::TopLeft);
    }
};
PageCreatorWithPacks<PlainPage> gShopPage{"ShopPage"};
PageCreatorWithPacks<game_test::PageFor<war_base::ui::ModeMapPage, PlainPage>> gModeMapPage{"ModeMapPage"};

UIElement* content(IdleQuestsPopup* popup) {
    return popup->getRoot()->getChild("Skin");
}
UIElement* frameSkin(IdleQuestsPopup* popup) {
    UIElement* paper = content(popup)->findChild("Paper");
    return paper ? paper->getParent() : nullptr;
}
bool hasMarker(const UIElement* elem) {
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (child->hasProp<UIPNotification>() || hasMarker(child))
            return true;
    return false;
}

// The frame of an empty list around the safe panel, which shows while the
// safe is not opened.
void expectEmptyFrame(IdleQuestsPopup* popup, bool withPanel) {
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(frameSkin(popup)->getSize().x, withPanel ? 952.0f : 696.0f);
    EXPECT_EQ(content(popup)->findChild("SafePanel") != nullptr, withPanel);
    const UIElement* list = content(popup)->findChild("QuestsScroller");
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getPos().x, withPanel ? 128.0f : 0.0f);
    EXPECT_NE(withKey(list, "IDS_IDLE_QUESTS_MAIN_IS_EMPTY"), nullptr);
    EXPECT_EQ(content(popup)->findChild("CollectAllButton"), nullptr);
    const UIElement* startAll = content(popup)->findChild("StartAllQuestsButton");
    ASSERT_NE(startAll, nullptr);
    EXPECT_EQ(startAll->getPos(), glm::vec2(0.0f, 60.0f));
    EXPECT_FALSE(hasMarker(startAll));
}

TEST_F(IdleQuestsPopupTest, AnEmptyListBesideTheClosedSafe) {
    ASSERT_NO_FATAL_FAILURE(enter("", Safe::Closed));
    expectEmptyFrame(open<IdleQuestsPopup>(), true);
}

TEST_F(IdleQuestsPopupTest, AnEmptyListCentredWithTheSafeOpened) {
    ASSERT_NO_FATAL_FAILURE(enter("", Safe::Open));
    expectEmptyFrame(open<IdleQuestsPopup>(), false);
}

TEST_F(IdleQuestsPopupTest, RewardsKeptForTheSafeFlyToItsIcon) {
    const gameAPI::RewardItem gold(gameAPI::resource::Type::Gold, 3);
    ASSERT_NO_FATAL_FAILURE(enter("", Safe::Closed));
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    const UIElement* icon = content(popup)->findChild("SafePanel")->getChild("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(popup->getCollectEffectTarget(gold, "safe"), icon);
    EXPECT_NE(popup->getCollectEffectTarget(gold, ""), icon) << "other rewards fly to the page beneath";
}

// Records the features the popup hints while it lives.
struct HintRecorder {
    HintRecorder() {
        hinted().clear();
        IdleQuestsPopup::setCampaignRequirementHint(
            [](gameAPI::Feature& feature) { hinted().push_back(&feature); });
    }
    ~HintRecorder() { IdleQuestsPopup::setCampaignRequirementHint(nullptr); }
    static std::vector<gameAPI::Feature*>& hinted() {
        static std::vector<gameAPI::Feature*> features;
        return features;
    }
};

TEST_F(IdleQuestsPopupTest, TheCampaignRequirementHintOfTheFeatureFollowsTheOpening) {
    ASSERT_NO_FATAL_FAILURE(enter("", Safe::Open));
    const HintRecorder hints;
    ASSERT_TRUE(PopupPage::show(IdleQuestsPopup::getPageName(), nullptr));
    runFrames(1);
    EXPECT_TRUE(HintRecorder::hinted().empty()) << "before the opening effect ends";
    runFrames(90);
    EXPECT_EQ(HintRecorder::hinted(), std::vector<gameAPI::Feature*>{&feature()});
}

TEST_F(IdleQuestsPopupTest, OpeningFromAnotherPageGoesToTheModeMapQueuedOnlyOnceUnlocked) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, 0)));
    // Unlocked from the sixth French mission on.
    feature().lock({1, 2, 6});
    const auto queued = [] {
        const std::vector<ui_popup_queue::Entry>& entries = ui_popup_queue::getEntries();
        return std::any_of(entries.begin(), entries.end(), [](const ui_popup_queue::Entry& entry) {
            return entry.name == "IdleQuestsPopup";
        });
    };
    const auto currentPage = [] {
        const Page* page = page_manager::getCurrentPage();
        return page ? page->getName() : std::string();
    };
    struct Case {
        const char* name;
        uint32_t missionIndex;
        bool queued;
    } const cases[] = {{"locked", 3, false}, {"unlocked", 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_test::FakeCampaign::get()->setProgress(2, c.missionIndex);
        ui_popup_queue::clear();
        page_manager::gotoPage("ShopPage");
        ASSERT_GE(frames.pumpUntil([&] { return currentPage() == "ShopPage"; }, 60), 0);
        IdleQuestsPopup::open();
        EXPECT_EQ(queued(), c.queued);
        ASSERT_GE(frames.pumpUntil([&] { return currentPage() == "ModeMapPage"; }, 120), 0);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    }
}

TEST_F(IdleQuestsPopupTest, AnOutOfDateListQueuesTheChooserUnlessABattleIsBehindIt) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, 0)));
    feature()._markAsOutOfDate();
    for (const bool afterBattle : {false, true}) {
        SCOPED_TRACE(afterBattle ? "after a battle" : "without a battle");
        ui_popup_queue::clear();
        war_base::ui::game_mode_chooser::setBattleStarted(afterBattle);
        IdleQuestsPopup::open();
        const std::vector<ui_popup_queue::Entry>& entries = ui_popup_queue::getEntries();
        EXPECT_EQ(std::count_if(
                      entries.begin(), entries.end(),
                      [](const ui_popup_queue::Entry& entry) { return entry.name == "ChooseGameModePopup"; }),
                  afterBattle ? 0 : 1);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u) << "the list waits for the context";
    }
    war_base::ui::game_mode_chooser::setBattleStarted(false);
    ui_popup_queue::clear();
}

TEST_F(IdleQuestsPopupTest, TheTopLevelShowsATextInPlaceOfTheBar) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, 0), Safe::Open, 2));
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(keyOf(content(popup)->getChild("Progress")), "IDS_IDLE_QUESTS_MAIN_LEVEL");
    EXPECT_TRUE(hasMarker(content(popup)->findChild("StartAllQuestsButton"))) << "quest 1 can start";
}

TEST_F(IdleQuestsPopupTest, CollectingWithTheSafeClosedShowsTheVipPartApart) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, kNow - 5) + quest(2, kNow - 5), Safe::Closed));
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(content(popup)->findChild("CollectAllButton"), nullptr);
    EXPECT_EQ(keyOf(content(popup)->getChild("Progress")), "") << "a bar below the top level";
    const size_t posted = postedCount();
    test_support::tap(withKey(content(popup)->findChild("QuestsScroller"), "IDS_COMMON_BUTTON_COLLECT"));
    runFrames(3);
    EXPECT_EQ(RecordingPopup::opened(), std::vector<std::string>{"RewardPopup"});
    const std::vector<ui_rewards_queue::Entry>& lines = ui_rewards_queue::getRewards();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].caption, "IDS_COMMON_REWARD_YOUR");
    EXPECT_EQ(lines[0].reward.getNumItems(), 1u);
    EXPECT_EQ(lines[1].caption, "IDS_COMMON_REWARD_VIP");
    EXPECT_EQ(lines[1].tag, "safe");
    EXPECT_EQ(lines[1].captionColor, 0xFFFFE950u);
    EXPECT_EQ(ui_rewards_queue::getTitle(), "IDS_COMMON_REWARD_VIP_IN_SAFE");
    EXPECT_EQ(actionsSince(posted), std::vector<std::string>{"15.2 quest_id: 1"});
    EXPECT_EQ(feature().getQuests().size(), 1u);
    EXPECT_EQ(feature().getSafeBox()->getReward().getResources().getAmount(gameAPI::resource::Type::Gold), 4u)
        << "the safe's gold and the VIP part";
}

TEST_F(IdleQuestsPopupTest, CollectingWithTheSafeOpenMergesTheRewards) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, kNow - 5), Safe::Open));
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    test_support::tap(withKey(content(popup)->findChild("QuestsScroller"), "IDS_COMMON_BUTTON_COLLECT"));
    runFrames(3);
    EXPECT_EQ(RecordingPopup::opened(), std::vector<std::string>{"RewardPopup"});
    EXPECT_TRUE(ui_rewards_queue::getRewards().empty());
    ASSERT_EQ(RecordingPopup::lastReward().getNumItems(), 1u);
    EXPECT_EQ(RecordingPopup::lastReward().getResources().getAmount(gameAPI::resource::Type::Gold), 13u);
}

TEST_F(IdleQuestsPopupTest, CollectAllKeepsTheQuestsApart) {
    ASSERT_NO_FATAL_FAILURE(
        enter(quest(1, kNow - 5) + quest(2, kNow - 5) + quest(3, kNow + 100), Safe::Closed));
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    const size_t posted = postedCount();
    test_support::tap(content(popup)->findChild("CollectAllButton"));
    runFrames(3);
    const std::vector<ui_rewards_queue::Entry>& lines = ui_rewards_queue::getRewards();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].reward.getNumItems(), 2u) << "ten gold of each quest";
    EXPECT_EQ(lines[1].reward.getNumItems(), 2u);
    EXPECT_EQ(actionsSince(posted), (std::vector<std::string>{"15.2 quest_id: 1", "15.2 quest_id: 2"}));
    EXPECT_EQ(content(popup)->findChild("CollectAllButton"), nullptr)
        << "rebuilt with the running quest only";
}

TEST_F(IdleQuestsPopupTest, StartAllStartsWhatFitsAndTellsOfTheRest) {
    // Quest 2 wants a heroic unit, which nobody has.
    ASSERT_NO_FATAL_FAILURE(enter(
        quest(1, 0) + quest(2, 0, "units_with_tier: 1 total_units_count: 1 tier_for_units: HEROIC_UNIT")));
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    const size_t posted = postedCount();
    test_support::tap(content(popup)->findChild("StartAllQuestsButton"));
    runFrames(3);
    const std::vector<std::string> actions = actionsSince(posted);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].rfind("15.1 quest_id: 1 unit_ids: ", 0), 0u) << actions[0];
    EXPECT_EQ(lastToast(), ui_tools::localize("IDS_IDLE_QUESTS_START_AUTOFILL_EMPTY"));
}

TEST_F(IdleQuestsPopupTest, StartAllWithoutTheAutoFillLeadsToTheShop) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, 0)));
    // Past the demo mission, before the campaign's.
    game_test::FakeCampaign::get()->setProgress(2, 3);
    ASSERT_FALSE(feature().isAutoFillAvailable());
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    const size_t posted = postedCount();
    test_support::tap(content(popup)->findChild("StartAllQuestsButton"));
    runFrames(3);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->getName(), "AutoFillToShopPopup");
    EXPECT_TRUE(actionsSince(posted).empty());
    EXPECT_FALSE(feature().getQuest(1)->isStarted());
}

TEST_F(IdleQuestsPopupTest, ARunningQuestCountsDownAndTurnsCollectableAtItsEnd) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, kNow + 30)));
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    const UIElement* list = content(popup)->findChild("QuestsScroller");
    ASSERT_NE(list->findChild("Bar"), nullptr);
    EXPECT_EQ(withKey(list, "IDS_COMMON_BUTTON_COLLECT"), nullptr);
    GSProtocol::testing::setServerTime(kNow + 30);
    runFrames(70);
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    list = content(popup)->findChild("QuestsScroller");
    EXPECT_EQ(list->findChild("Bar"), nullptr);
    EXPECT_NE(withKey(list, "IDS_COMMON_BUTTON_COLLECT"), nullptr);
    EXPECT_NE(content(popup)->findChild("CollectAllButton"), nullptr);
}

// The renewal countdown at 0 asks the server for the new list once and
// tells no time while it waits; its answer replaces the list and the
// countdown runs to the next renewal.
TEST_F(IdleQuestsPopupTest, TheRenewalAtZeroAsksForTheNewListAndShowsIt) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, 0)));
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    GSProtocol::testing::setServerTime(kNow + 86400);
    const GSProtocol::RequestHandle request = started(game_test::kPartialUpdatePath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    proto_vantor::PartialUpdateRequest asked;
    ASSERT_TRUE(asked.ParseFromString(messageOf(request)));
    EXPECT_EQ(asked.ShortDebugString(), "features: IDLE_QUESTS");
    const auto countdown = [popup] {
        const UIPLocalizable* time = content(popup)->findChild("Time")->findProp<UIPLocalizable>();
        return time->getParams().empty() ? std::string() : time->getParams()[0].value;
    };
    EXPECT_FALSE(content(popup)->findChild("Time")->isVisible()) << "no \"in 0s\"";

    proto_vantor::PartialUpdateResponse renewed;
    ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(
        quest(2, 0) + quest(3, 0) + "update_at: " + std::to_string(kNow + 2 * 86400) + " level: 0 points: 4",
        renewed.mutable_idle_quests()));
    proto_vantor::rewards::VipSafe* box = renewed.add_vip_safes();
    box->set_vip_safe_type(proto_vantor::rewards::IDLE_QUESTS_VIP_SAFE);
    box->set_is_open(true);
    answer(request, renewed);
    runFrames(3);
    ASSERT_EQ(feature().getQuests().size(), 2u) << "the renewed list replaces the old one";
    EXPECT_EQ(feature().getQuests()[0]->getUID(), 2);
    EXPECT_FALSE(feature().isOutOfDate());
    EXPECT_TRUE(content(popup)->findChild("Time")->isVisible());
    EXPECT_EQ(countdown(), ui_tools::timeToShortString(86400, false).data());
    runFrames(70);
    EXPECT_EQ(started(game_test::kPartialUpdatePath), GS_HANDLE_INVALID) << "asked once";
}

TEST_F(IdleQuestsPopupTest, SafeEventsRebuildOrCloseInTheNextUpdate) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, 0)));
    IdleQuestsPopup* popup = open<IdleQuestsPopup>();
    ASSERT_NE(popup, nullptr);
    const UIElement* before = content(popup);
    event::sendEvent(kSafeChanged, reinterpret_cast<void*>(uintptr_t(1)));
    EXPECT_EQ(content(popup), before) << "another list's safe";
    event::sendEvent(kSafeChanged,
                     reinterpret_cast<void*>(uintptr_t(rewards_logic::api::SafeBox::Type::IdleQuests)));
    EXPECT_NE(content(popup), before);

    feature()._markAsOutOfDate();
    event::sendEvent(kSafeChanged,
                     reinterpret_cast<void*>(uintptr_t(rewards_logic::api::SafeBox::Type::IdleQuests)));
    ASSERT_EQ(page_manager::getPopupsCount(), 1u) << "still alive for the handler that changed the safe";
    event::sendEvent(IdleQuestsLogic::kChangedEvent);
    runFrames(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace idle_quests_ui_test
