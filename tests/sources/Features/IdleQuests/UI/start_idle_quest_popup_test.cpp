// The start popup over a loaded feature: its slots and faction badges, the
// unit list without the units away and in its order, choosing units with
// their sounds, auto-fill with and without the right, and the dispatch as
// the server would read it.
#include "tests/sources/Features/IdleQuests/UI/start_idle_quest_popup_fixture.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Tools/UI/localization_tool.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"

#include <algorithm>
#include <tuple>

namespace idle_quests_ui_test {
namespace {

TEST_F(StartIdleQuestPopupTest, SlotsFollowTheUnitCountAndBadgesTheFactions) {
    ASSERT_NO_FATAL_FAILURE(enter(kQuests));
    StartIdleQuestPopup* popup = openFor(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(party(popup), (Uids{0, 0, 0})) << "more units than factions can still be dispatched";
    EXPECT_EQ(ticks(popup), std::vector<bool>{false});
    popup->closeImmediately();
    runFrames(2);

    popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(party(popup), (Uids{0, 0, 0}));
    EXPECT_EQ(ticks(popup), (std::vector<bool>{false, false, false}));
    const UIElement* duration = withKey(paper(popup), "IDS_IDLE_QUESTS_START_DURATION");
    ASSERT_NE(duration, nullptr);
    const auto& params = duration->findProp<UIPLocalizable>()->getParams();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].tag, "&hour");
    EXPECT_EQ(params[0].value, "1") << "5400 seconds";
}

TEST_F(StartIdleQuestPopupTest, TheTierAndTheFactionBadgesHintWhatTheQuestAsks) {
    ASSERT_NO_FATAL_FAILURE(enter(kQuests));
    struct Case {
        uint32_t quest;
        const char* tierKey;
    } const cases[] = {
        {1, "IDS_QUESTS_IDLE_QUEST_REQUIRED_UNITS_COMMON"},
        {5, "IDS_QUESTS_IDLE_QUEST_REQUIRED_UNITS_LEGENDARY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        StartIdleQuestPopup* popup = openFor(c.quest);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(hintOf(paper(popup)->getChild("TierHint")),
                  UIPLocalizable::buildText(c.tierKey, {{"&count", "1", {}, false}}));
        popup->closeImmediately();
        runFrames(2);
    }
    StartIdleQuestPopup* popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(hintOf(paper(popup)->getChild("Badge1")),
              localization_tool::getLocalizedName(gameAPI::Unit::Faction::Ussr, 0));
    EXPECT_EQ(hintOf(paper(popup)->getChild("Badge2")),
              localization_tool::getLocalizedName(gameAPI::Unit::Faction::America, 0));
}

TEST_F(StartIdleQuestPopupTest, TheListLeavesOutRunningPartiesAndSortsByTierKindLevelUid) {
    ASSERT_NO_FATAL_FAILURE(enter(kQuests));
    StartIdleQuestPopup* popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    const Uids uids = listed(popup);
    const auto at = [&uids](uint32_t uid) { return std::find(uids.begin(), uids.end(), uid) - uids.begin(); };
    EXPECT_EQ(uids.size(), 8u);
    EXPECT_EQ(at(8), long(uids.size())) << "away on the running quest";
    EXPECT_LT(at(9), long(uids.size())) << "back from the completed quest";
    EXPECT_EQ(at(3), 0) << "the only legendary unit";
    EXPECT_LT(at(6), at(7)) << "one level: the lower uid first";
    EXPECT_LT(at(7), at(5)) << "the higher level first";
    EXPECT_LT(at(5), at(4)) << "epic before rare";
    EXPECT_GT(std::min(at(1), at(9)), at(4)) << "common last";
}

TEST_F(StartIdleQuestPopupTest, ChoosingFillsTheSlotsTicksTheBadgesAndGreysTheKind) {
    ASSERT_NO_FATAL_FAILURE(enter(kQuests));
    StartIdleQuestPopup* popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    size_t played = soundCount();
    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 1));
    EXPECT_EQ(sounds(played), std::vector<std::string>{"Global_Unit_Select"});
    EXPECT_TRUE(card(popup, 2)->isDisabled()) << "the chosen unit's kind";
    EXPECT_FLOAT_EQ(card(popup, 2)->getSaturation(), 0.0f);
    EXPECT_TRUE(card(popup, 1)->getChild("SelectMarker")->isVisible());

    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 3));
    EXPECT_EQ(ticks(popup), (std::vector<bool>{true, true, false})) << "two Soviet units, both Soviet badges";
    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 6));
    EXPECT_EQ(party(popup), (Uids{1, 3, 6}));
    EXPECT_EQ(ticks(popup), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(textOf(paper(popup)->getChild("TierCounter")), "3/1");
    // A filled slot shows its card alone; an emptied one asks for a unit again.
    const auto calls = [popup] {
        std::vector<bool> shown;
        for (const char* slot : {"Slot0", "Slot1", "Slot2"})
            shown.push_back(paper(popup)->getChild(slot)->getChild("Text")->isVisible());
        return shown;
    };
    EXPECT_EQ(calls(), (std::vector<bool>{false, false, false}));

    played = soundCount();
    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 4));
    EXPECT_EQ(party(popup), (Uids{1, 3, 6})) << "no slot left";
    EXPECT_TRUE(sounds(played).empty());

    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 1));
    EXPECT_EQ(sounds(played), std::vector<std::string>{"Global_Unit_Deselect"});
    EXPECT_EQ(party(popup), (Uids{0, 3, 6}));
    EXPECT_FALSE(card(popup, 2)->isDisabled());
    EXPECT_EQ(ticks(popup), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(calls(), (std::vector<bool>{true, false, false}));
}

// A tap restyles the list's cards where they stand; a rebuild of the tab
// over the same party must show every card alike.
TEST_F(StartIdleQuestPopupTest, ATapRestylesTheListInPlaceAsARebuildWouldShowIt) {
    ASSERT_NO_FATAL_FAILURE(enter(kQuests));
    StartIdleQuestPopup* popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    const auto looks = [popup] {
        std::vector<std::tuple<uint32_t, bool, bool, float>> seen;
        for (const UIElement* each : cards(popup))
            seen.emplace_back(uidOf(each), each->getChild("SelectMarker")->isVisible(), each->isDisabled(),
                              each->getChild("SelectMarker")->getSaturation());
        return seen;
    };
    const std::vector<UIElement*> before = cards(popup);
    for (uint32_t uid : {1u, 3u, 1u, 2u})
        ASSERT_NO_FATAL_FAILURE(tapUnit(popup, uid));
    EXPECT_EQ(cards(popup), before) << "no card made anew";
    EXPECT_EQ(party(popup), (Uids{2, 3, 0}));
    EXPECT_FLOAT_EQ(card(popup, 1)->getSaturation(), 0.0f) << "blocked by its twin, unit 2";
    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 2));
    EXPECT_FALSE(card(popup, 1)->isDisabled());
    EXPECT_FLOAT_EQ(card(popup, 1)->getSaturation(), card(popup, 4)->getSaturation()) << "as never blocked";
    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 1));
    const auto inPlace = looks();

    // A rebuild may make its cards where the old ones lay: the old ones are marked.
    for (UIElement* each : before)
        each->getChild("SelectMarker")->getProp<UIPCustomData>();
    // The "all" tab, then the one after it, the first faction's.
    const UIElement* all = withKey(paper(popup), "IDS_COMMON_ALL");
    while (all && all->getParent() != paper(popup))
        all = all->getParent();
    ASSERT_TRUE(all && all->getNext());
    // A player taps what a tab shows, where it sticks out beside the paper:
    // its middle lies under the cards.
    for (const UIElement* tab : {static_cast<const UIElement*>(all->getNext()), all}) {
        const UIElement* shown = tab->getChild("_icon") ? tab->getChild("_icon") : tab->getChild("Text");
        ASSERT_NE(shown, nullptr);
        test_support::tap(shown);
        runFrames(2);
    }
    for (const UIElement* each : cards(popup))
        ASSERT_FALSE(each->getChild("SelectMarker")->hasProp<UIPCustomData>()) << "the tab was built again";
    EXPECT_EQ(looks(), inPlace);
}

TEST_F(StartIdleQuestPopupTest, AutoFillWithoutTheRightLeadsToTheShopAndKeepsTheParty) {
    ASSERT_NO_FATAL_FAILURE(enter(kQuests));
    game_test::FakeCampaign::get()->setProgress(2, 3);
    StartIdleQuestPopup* popup = openFor(6);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 4));
    ASSERT_NO_FATAL_FAILURE(tapButton(popup, "AutoBtn"));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->getName(), "AutoFillToShopPopup");
    EXPECT_EQ(party(popup), Uids{4});
}

TEST_F(StartIdleQuestPopupTest, AutoFillFindingNoPartyEmptiesTheSlotsAndTells) {
    ASSERT_NO_FATAL_FAILURE(enter(kQuests));
    StartIdleQuestPopup* popup = openFor(5);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 4));
    const size_t played = soundCount();
    ASSERT_NO_FATAL_FAILURE(tapButton(popup, "AutoBtn"));
    EXPECT_EQ(party(popup), Uids{0});
    EXPECT_EQ(lastToast(), ui_tools::localize("IDS_IDLE_QUESTS_START_AUTOFILL_EMPTY"));
    const std::vector<std::string> after = sounds(played);
    EXPECT_NE(std::find(after.begin(), after.end(), "Resource_Insufficient_Combat_Exp"), after.end());
}

TEST_F(StartIdleQuestPopupTest, DispatchSendsTheStartAndCloses) {
    ASSERT_NO_FATAL_FAILURE(enter(kQuests));
    StartIdleQuestPopup* popup = openFor(6);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapButton(popup, "DispatchBtn"));
    EXPECT_EQ(lastToast(), ui_tools::localize("IDS_IDLE_QUESTS_START_DISPATCH_WARNING")) << "an empty slot";
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);

    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 3));
    const size_t posted = postedCount();
    ASSERT_NO_FATAL_FAILURE(tapButton(popup, "DispatchBtn"));
    const std::vector<proto_vantor::ApplyOwnerActionRequest> batches = batchesSince(posted);
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].actions_size(), 1);
    const auto text =
        proto_test::Protoc::decode("proto_vantor.IdleQuestsActions", "user_actions.proto",
                                   batches[0].actions(0).idle_quests_actions().SerializeAsString());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "start_idle_quest {\n  quest_id: 6\n  unit_ids: 3\n}\n");
    EXPECT_TRUE(feature().getQuest(6)->isStarted());
    ASSERT_GE(frames.pumpUntilReal([] { return page_manager::getPopupsCount() == 0; }), 0);
}

} // namespace
} // namespace idle_quests_ui_test
