// The scientists feature and the science journal, entered from an owner state
// of four factions: rows, points, states, opening, research points, events
// and the owner actions the journal records.
#include "sources/CommonApi/ParameterResearch/ParameterResearch.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"
#include "sources/Features/ScientistsLogic/Api/scientists_configs.h"
#include "sources/Features/ScientistsLogic/Api/scientists_logic_protocol.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace scientists_test {
namespace {

using gameAPI::Scientist;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using Name = Scientist::Name;
using Faction = Unit::Faction;
using State = scientists_logic::api::ScientistState;
namespace api = scientists_logic::api;

constexpr int kJournals = 25;
constexpr Name kNone = Name::Num;

struct Item {
    Name name;
    int protoFaction;
    uint32_t index;
    uint32_t required;
    bool opened;
};

proto_vantor::OwnerEnterResponse owner(const std::vector<Item>& items, const std::vector<int>& points) {
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::journals::ScienceJournal* journal = response.mutable_science_journal();
    for (const Item& item : items) {
        auto* entry = journal->add_items();
        entry->set_science_type(
            proto_vantor::journals::ScienceJournalItemType(Scientist::nameToProto(item.name)));
        entry->set_faction(proto_vantor::Faction(item.protoFaction));
        entry->set_index(item.index);
        entry->set_required_points(item.required);
        entry->set_is_opened(item.opened);
    }
    for (size_t faction = 0; faction < points.size(); ++faction) {
        auto* progress = journal->add_factions_progress();
        progress->set_faction(proto_vantor::Faction(faction + 1));
        progress->set_points(static_cast<uint32_t>(points[faction]));
    }
    return response;
}

// Ussr's row comes out of order and its points reach the first scientist
// exactly after the second; America has an opened scientist without the
// points; the United Kingdom has opened every one; Germany lists Oshepkov a
// second time and an index that cannot be a place.
proto_vantor::OwnerEnterResponse scienceOwner() {
    return owner(
        {
            {Name::Oshepkov, 1, 1, 10, false},
            {Name::Kurchevsky, 1, 0, 20, false},
            {Name::Langemak, 1, 2, 50, false},
            {Name::Skinner, 2, 0, 40, true},
            {Name::Browning, 2, 1, 40, false},
            {Name::Turing, 3, 0, 5, true},
            {Name::Turpin, 3, 1, 5, true},
            {Name::Kramer, 4, 0, 10, false},
            {Name::Oshepkov, 4, 1, 10, false},
            {Name::Fiedler, 4, std::numeric_limits<uint32_t>::max(), 1, false},
            {Name::Hobart, 7, 0, 1, false},
        },
        {30, 5, 0, 0});
}

// "points_by_research_level" as given; nullopt removes it.
void setLevelPoints(std::optional<std::vector<int>> points) {
    plist::Elem root(config::get(api::configs::kScienceJournalConfig));
    root.removeElem("points_by_research_level");
    if (!points)
        return;
    plist::Elem list = root.addArray("points_by_research_level");
    for (int value : *points)
        list.addInt(nullptr, value);
}

void setJournalReward(int gold) {
    plist::Elem root(config::get(api::configs::kScienceJournalConfig));
    root.removeElem("new_journal_item_rewards");
    plist::Elem item = root.addDict("new_journal_item_rewards");
    item.addString("reward_type", "resource");
    plist::Elem resource = item.addDict("resource_info");
    resource.addString("resource_type", "gold");
    resource.addInt("count", gold);
}

const std::string kSkippedIndex = "Scientist fiedler has an index out of range, skipped";

class ScientistsTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        setLevelPoints(std::vector<int>{3, 5, -7, 20});
        setJournalReward(9);
        gameAPI::Reward::setCollector(
            [this](const gameAPI::Reward& reward) { paid.push_back(reward.getResources()); });
        api::ScientistsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        logs().expectLog(kSkippedIndex);
        ASSERT_NO_FATAL_FAILURE(enterOwner(scienceOwner()));
        ASSERT_NE(feature(), nullptr);
        game_test::takePendingBatch();
    }
    void TearDown() override {
        gameAPI::context::stop();
        api::ScientistsLogic::registerFeature(false);
        gameAPI::Reward::setCollector(nullptr);
        ContextTest::TearDown();
    }

    static api::ScientistsLogic* feature() { return api::getScientistsLogic(); }
    static api::ScientistsJournal& journal() { return *api::getScientistsJournal(); }
    static State state(Name name, float* progress = nullptr) {
        float value = -1.0f;
        const State result = feature()->getScientistState(name, value);
        if (progress)
            *progress = value;
        return result;
    }
    static std::vector<std::string> takeActions() {
        return game_test::takeActionTexts();
    }

    std::vector<gameAPI::Resources> paid;
};

TEST_F(ScientistsTest, LoadsRowsInOrderAndAnswersStatesOverJournalPointsAndRequirements) {
    EXPECT_EQ(logs().count(kSkippedIndex), 1u);
    EXPECT_EQ(feature()->getScientistByIndex(Faction::Ussr, 1), Name::Kurchevsky)
        << "sorted, server index + 1";
    EXPECT_EQ(feature()->getScientistByIndex(Faction::Ussr, 3), Name::Langemak);
    EXPECT_EQ(feature()->getScientistByIndex(Faction::Ussr, 0), kNone) << "0 names no scientist";
    const struct {
        const char* why;
        Faction faction;
        Name current;
    } currents[] = {
        {"first of the sorted row", Faction::Ussr, Name::Kurchevsky},
        {"the opened one is passed", Faction::America, Name::Browning},
        {"every one opened", Faction::UnitedKingdom, kNone},
        {"the skipped index leaves the rest", Faction::Germany, Name::Kramer},
    };
    for (const auto& c : currents)
        EXPECT_EQ(feature()->getCurrentScientist(c.faction), c.current) << c.why;

    const struct {
        const char* why;
        Name name;
        State state;
        float progress;
    } states[] = {
        {"30 points against 20", Name::Kurchevsky, State::ReadyToOpen, 1.0f},
        {"opened in the journal below its requirement", Name::Skinner, State::Opened, 1.0f},
        {"5 of 40", Name::Browning, State::InProgress, 0.125f},
        {"listed in Ussr and Germany: Ussr's points count", Name::Oshepkov, State::ReadyToOpen, 1.0f},
        {"Germany has no points", Name::Kramer, State::InProgress, 0.0f},
        {"skipped for its index", Name::Fiedler, State::NotFound, 0.0f},
        {"in no faction", Name::Hobart, State::NotFound, 0.0f},
    };
    for (const auto& c : states) {
        float progress = -1.0f;
        EXPECT_EQ(state(c.name, &progress), c.state) << c.why;
        EXPECT_FLOAT_EQ(progress, c.progress) << c.why;
    }
    logs().expectLog(checkReport("name < gameAPI::Scientist::Name::Num"));
    EXPECT_EQ(state(kNone), State::NotFound);
    logs().expectLog(checkReport("faction < gameAPI::Unit::Faction::None"));
    EXPECT_EQ(feature()->getCurrentScientist(Faction::None), kNone);
    EXPECT_EQ(feature()->getScientistByIndex(Faction::Random, 1), kNone);
}

TEST_F(ScientistsTest, OpeningSpendsOnlyTheRequirementAndSendsTheName) {
    std::vector<int> opened;
    event::SmartListener listener;
    listener.regEvent<game_event::Id::ScientistOpened>([&](int name) { opened.push_back(name); });

    EXPECT_TRUE(feature()->openScientist(Name::Kurchevsky));
    EXPECT_EQ(feature()->getPoints(Faction::Ussr), 10u);
    EXPECT_EQ(feature()->getCurrentScientist(Faction::Ussr), Name::Oshepkov);
    EXPECT_EQ(state(Name::Oshepkov), State::ReadyToOpen) << "the rest equals the next requirement";
    EXPECT_EQ(state(Name::Kurchevsky), State::Opened);
    EXPECT_EQ(takeActions(), std::vector<std::string>{"25.1 science_type: 2"});
    EXPECT_EQ(opened, std::vector<int>{static_cast<int>(Name::Kurchevsky)});

    EXPECT_TRUE(feature()->openScientist(Name::Oshepkov));
    EXPECT_EQ(feature()->getPoints(Faction::Ussr), 0u);
    EXPECT_EQ(feature()->getCurrentScientist(Faction::Germany), Name::Kramer)
        << "opening one name passes it in both rows";

    logs().expectLog(checkReport("!\"Fail to \" \"canOpenScientist(name)\"\" !!!\""));
    EXPECT_FALSE(feature()->openScientist(Name::Langemak));
    EXPECT_EQ(feature()->getPoints(Faction::Ussr), 0u);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(takeActions().size(), 1u) << "the second opening only";
}

TEST_F(ScientistsTest, ResearchUpgradesEarnTheirLevelsPoints) {
    EXPECT_EQ(api::ScientistsLogic::getPointsByResearchLevel(0), 3u);
    EXPECT_EQ(api::ScientistsLogic::getPointsByResearchLevel(1), 5u);
    EXPECT_EQ(api::ScientistsLogic::getPointsByResearchLevel(2), 0u) << "a negative entry";
    EXPECT_EQ(api::ScientistsLogic::getPointsByResearchLevel(40), 20u) << "beyond the end: the last entry";
    setLevelPoints(std::vector<int>{});
    EXPECT_EQ(api::ScientistsLogic::getPointsByResearchLevel(1), 0u);
    setLevelPoints(std::nullopt);
    EXPECT_EQ(api::ScientistsLogic::getPointsByResearchLevel(1), 0u);

    setLevelPoints(std::vector<int>{35});
    event::send<game_event::Id::ParameterResearchRaised>(nullptr);
    EXPECT_EQ(feature()->getPoints(Faction::America), 5u) << "no research, no points";
    gameAPI::ParameterResearch research;
    ASSERT_TRUE(research.init(Unit::Attribute::Hp, Unit::Type::Infantry, Faction::America));
    event::send<game_event::Id::ParameterResearchRaised>(&research);
    EXPECT_EQ(feature()->getPoints(Faction::America), 40u);
    EXPECT_EQ(state(Name::Browning), State::ReadyToOpen);
}

TEST_F(ScientistsTest, TheJournalOpensOnceAndPaysOnlyWhatWasOpened) {
    journal().openItem(Name::Hobart);
    journal().openItem(Name::Hobart);
    EXPECT_EQ(takeActions(), std::vector<std::string>{"25.1 science_type: 14"});
    EXPECT_TRUE(journal().hasRewardToCollect());

    logs().expectLog(checkReport("!\"Fail to \" \"isOpened(name)\"\" !!!\""));
    journal().collectReward(Name::Whittle);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(takeActions().empty());

    journal().collectReward(Name::Hobart);
    EXPECT_EQ(paid, (std::vector<gameAPI::Resources>{{{gameAPI::resource::Type::Gold, 9}}}));
    EXPECT_EQ(takeActions(), std::vector<std::string>{"25.2 science_type: 14"});
    EXPECT_TRUE(journal().isCollected(Name::Hobart));
    logs().expectLog(checkReport("!\"Fail to \" \"!isCollected(name)\"\" !!!\""));
    journal().collectReward(Name::Hobart);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_TRUE(journal().hasRewardToCollect()) << "Skinner, Turing and Turpin wait";
}

TEST_F(ScientistsTest, AJournalItemWithoutTypeIsSkippedAfterBothReports) {
    proto_vantor::journals::ScienceJournal message;
    message.add_items()->set_is_opened(true);
    const std::string invalid = checkReport("!\"Invalid \" \"Name\" \" enum value!!!\"");
    const std::string skipped = checkReport("scientistsName < Scientist::Name::Num");
    logs().expectLog(invalid);
    logs().expectLog(skipped);
    const size_t before = logs().count(invalid);
    journal().load(message);
    EXPECT_EQ(logs().count(invalid), before + 1);
    EXPECT_EQ(logs().count(skipped), 1u);
    EXPECT_FALSE(journal().hasRewardToCollect()) << "the load cleared every entry";
}

class ScienceJournalWrappers : public game_test::WrapperTest {};

TEST_F(ScienceJournalWrappers, EachActionRecordsItsCaseAndScientist) {
    const ActionCase cases[] = {
        {"open, first name", [] { api::protocol::action_openScienceJournalItem(Name::Oshepkov); }, kJournals,
         1, "science_type: 1"},
        {"collect, last name", [] { api::protocol::action_collectScienceJournalReward(Name::Gerlich); },
         kJournals, 2, "science_type: 18"},
    };
    expectActions(cases);
}

} // namespace
} // namespace scientists_test
