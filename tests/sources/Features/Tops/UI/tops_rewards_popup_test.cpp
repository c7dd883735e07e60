// The milestone rewards popup over a ranking whose milestones pay 50 gold:
// the item the list opens at, collecting from a row in place, and the lock
// rows of a config requirement and of a milestone the config lacks; and the
// reward quests' hands the leaderboards popup puts on its way there.
#include "sources/Features/Tops/UI/TopsRewardsPopup.h"
#include "tests/sources/Features/Tops/UI/tops_popup_fixture.h"

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "tests/support/game/recording_popup.h"

#include <vector>

namespace tops_ui_test {
namespace {

using game_test::MilestoneEntry;
using tops::ui::TopsRewardsPopup;

inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup>> gRewardPopup{"RewardPopup"};

// Values 10 to 30 unlock on the first stage; 40 needs the fourth stage's
// seventh mission; 50 has no entry.
constexpr const char* kRewardConfig =
    "<key>campaign_missions_count</key><array><integer>10</integer><integer>10</integer>"
    "<integer>10</integer><integer>12</integer><integer>12</integer></array>"
    "<key>reward_count</key><integer>50</integer><key>reward_resource_type</key><string>gold</string>"
    "<key>tops</key><dict><key>campaign_progress</key><dict>"
    "<key>10</key><dict><key>campaign_stage</key><integer>1</integer><key>campaign_mission</key><integer>0</"
    "integer></dict>"
    "<key>20</key><dict><key>campaign_stage</key><integer>1</integer><key>campaign_mission</key><integer>0</"
    "integer></dict>"
    "<key>30</key><dict><key>campaign_stage</key><integer>1</integer><key>campaign_mission</key><integer>0</"
    "integer></dict>"
    "<key>40</key><dict><key>campaign_stage</key><integer>4</integer><key>campaign_mission</key><integer>6</"
    "integer></dict>"
    "</dict><key>total_units_power</key><dict>"
    "<key>10</key><dict><key>campaign_stage</key><integer>1</integer><key>campaign_mission</key><integer>0</"
    "integer></dict>"
    "</dict></dict>";

class TopsRewardsPopupTest : public TopsPopupTest {
protected:
    void SetUp() override {
        TopsPopupTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(Tops::kMilestonesConfig, kRewardConfig));
        game_test::FakeCampaign::get()->setCurrentStageIndex(1);
    }

    void load(const std::vector<MilestoneEntry>& milestones, TopType type = TopType::CampaignProgress) {
        // The dropped answer turns a loaded kind back to NotLoaded.
        tops::api::protocol::resetTopInfoCache(type);
        Tops::get()->getTopState(type);
        Tops::get()->updateTop(type);
        ASSERT_NO_FATAL_FAILURE(answerTop(game_test::topInfoAnswer(int(type), milestones)));
        ASSERT_EQ(Tops::get()->getTopState(type), Tops::TopState::Loaded);
    }
    TopsRewardsPopup* openRewards() {
        return showFor<TopsRewardsPopup>(Page::Params(TopType::CampaignProgress), 60);
    }
    static UIPDynamicScroller* list(const TopsRewardsPopup* popup) {
        UIElement* scroller = popup->getRoot()->getChildByPath("Skin.Paper.Scroller");
        return scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    }
};

TEST_F(TopsRewardsPopupTest, OpensBeforeTheFirstMilestoneThatMattersNow) {
    const struct {
        const char* name;
        std::vector<MilestoneEntry> milestones;
        int firstItem;
    } cases[] = {
        {"the third is collectable", {{10, true, true}, {20, true, true}, {30, true, false}}, 1},
        {"nobody reached the third", {{10, true, true}, {20, true, true}, {30, false, false}}, 1},
        {"all collected", {{10, true, true}, {20, true, true}, {30, true, true}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies of the third make the list longer than its view.
        std::vector<MilestoneEntry> milestones = c.milestones;
        milestones.insert(milestones.end(), 6, c.milestones.back());
        ASSERT_NO_FATAL_FAILURE(load(milestones));
        TopsRewardsPopup* popup = openRewards();
        ASSERT_NE(popup, nullptr);
        UIPDynamicScroller* dynamic = list(popup);
        ASSERT_NE(dynamic, nullptr);
        EXPECT_EQ(dynamic->getFirstIndex(), c.firstItem);
        EXPECT_NE(dynamic->findItem(c.firstItem), nullptr);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(TopsRewardsPopupTest, CollectingMarksTheRowInPlace) {
    ASSERT_NO_FATAL_FAILURE(load({{10, true, false}}));
    game_test::takePendingBatch();
    TopsRewardsPopup* popup = openRewards();
    ASSERT_NE(popup, nullptr);
    UIElement* row = list(popup)->findItem(0);
    ASSERT_NE(row, nullptr);
    UIElement* button = const_cast<UIElement*>(named(row, "ButtonGet"));
    ASSERT_NE(button, nullptr);
    RecordingPopup::opened().clear();
    const auto& posted = gameAPI::protocol::testing::applyRequestsInFlight();
    const size_t postedBefore = posted.size();
    test_support::tapOnScreen(button);
    run(3);

    // The frames may have posted the batch already.
    gameAPI::protocol::flushUserActions();
    std::vector<std::string> actions;
    for (size_t i = postedBefore; i < posted.size(); ++i) {
        proto_vantor::ApplyOwnerActionRequest batch;
        ASSERT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(posted[i]).serialized_message()));
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            const game_test::RecordedAction recorded = game_test::describe(action);
            actions.push_back(std::to_string(recorded.category) + "." + std::to_string(recorded.member) +
                              " " + recorded.fields);
        }
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"3.9 top_type: 1 milestone_value: 10"}));
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].first, "RewardPopup");
    const gameAPI::Reward shown = RecordingPopup::opened()[0].second.getValue<gameAPI::Reward>();
    ASSERT_EQ(shown.getNumItems(), 1u);
    EXPECT_EQ(shown.getItems()[0].getType(), gameAPI::RewardItem::Type::Resource);
    EXPECT_EQ(list(popup)->findItem(0), row) << "the list was not rebuilt";
    EXPECT_EQ(named(row, "ButtonGet"), nullptr);
    EXPECT_EQ(keyOf(named(row, "Collected")), "IDS_QUESTS_COMPLETE");
}

TEST_F(TopsRewardsPopupTest, LockedRowsNameTheirStageOnlyWhenTheConfigHasOne) {
    ASSERT_NO_FATAL_FAILURE(load({{40, true, false}, {50, true, false}}));
    TopsRewardsPopup* popup = openRewards();
    ASSERT_NE(popup, nullptr);
    const UIElement* needsStage = list(popup)->findItem(0);
    const UIElement* noEntry = list(popup)->findItem(1);
    ASSERT_NE(needsStage, nullptr);
    ASSERT_NE(noEntry, nullptr);

    const UIElement* lock = named(needsStage, "Lock");
    EXPECT_EQ(keyOf(lock), "IDS_TOPS_REWARDS_POPUP_NEED_CAMPAIGN");
    std::vector<std::pair<std::string, std::string>> params;
    for (const auto& param : lock->findProp<UIPLocalizable>()->getParams())
        params.emplace_back(param.tag, param.value);
    EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{{"&stage", "4"}, {"&mission", "7"}}));
    EXPECT_NE(named(needsStage, "Winner"), nullptr) << "somebody reached it";
    EXPECT_EQ(named(needsStage, "ButtonGet"), nullptr);

    const UIElement* bare = named(noEntry, "Lock");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(keyOf(bare), "");
    EXPECT_EQ(textOf(bare), "");
    EXPECT_NE(named(bare, "LockIcon"), nullptr);
    EXPECT_EQ(named(noEntry, "ButtonGet"), nullptr);
}

TEST_F(TopsRewardsPopupTest, RewardQuestHandsPointAtTheRewardButtonOrATabWithAReward) {
    constexpr ui_quests_markers::ObjectKey kOnTab{0, 0, 0};
    constexpr ui_quests_markers::ObjectKey kOnButton{1, 0, 0};
    const auto open = [&] {
        auto* popup = showFor<TopsPopup>(Page::Params(), 90);
        run(3);
        return popup;
    };

    // The shown kind has a reward: the button, and no tab.
    ASSERT_NO_FATAL_FAILURE(load({{10, true, false}}));
    ui_quests_markers::addMarkerForObject(TopsPopup::getPageName(), kOnTab, 100);
    ui_quests_markers::addMarkerForObject(TopsPopup::getPageName(), kOnButton, 100);
    TopsPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    UIElement* button = popup->getRoot()->findChild("RewardBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(ui_quests_markers::findHand(button), nullptr);
    for (int kind = 0; kind < int(TopType::Num); ++kind)
        if (UIElement* tab = popup->getRoot()->findChild(TopsPopup::_getTabName(TopType(kind))))
            EXPECT_EQ(ui_quests_markers::findHand(tab), nullptr) << kind;
    popup->closeImmediately();
    run(2);
    ui_quests_markers::reset();

    // Only another kind has one: its tab, and not the button.
    ASSERT_NO_FATAL_FAILURE(load({{10, true, true}}));
    ASSERT_NO_FATAL_FAILURE(load({{10, true, false}}, TopType::TotalUnitsPower));
    ASSERT_TRUE(Tops::get()->hasReward(TopType::TotalUnitsPower));
    ui_quests_markers::addMarkerForObject(TopsPopup::getPageName(), kOnButton, 100);
    ui_quests_markers::addMarkerForObject(TopsPopup::getPageName(), kOnTab, 100);
    popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ui_quests_markers::findHand(popup->getRoot()->findChild("RewardBtn")), nullptr);
    EXPECT_NE(ui_quests_markers::findHand(
                  popup->getRoot()->findChild(TopsPopup::_getTabName(TopType::TotalUnitsPower))),
              nullptr);
    ui_quests_markers::reset();
}

} // namespace
} // namespace tops_ui_test
