// The saved formations feature on an owner enter of the typical player
// (units 11 and 12, commanders 1 and 2) whose formations come from
// owner/formations: loading, the save checks, saving, deleting and keeping
// the formations in line with the inventories, with the owner actions each
// queues.
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace formations_logic_test {

using battle::api::FormationsLogic;
using Pairs = FormationsLogic::Pairs;
using test_support::checkReport;
using test_support::logs;

class Formations : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        FormationsLogic::registerFeature();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        auto owner = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_typical.textproto");
        *owner.mutable_formations() =
            game_test::textFixture<proto_vantor::SavedFormations>("owner/formations.textproto");
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        ASSERT_NE(logic(), nullptr);
        ASSERT_NE(PlayerProfile::getUnitsInventory().getUnit(11), nullptr);
        game_test::takePendingBatch();
    }

    void TearDown() override {
        gameAPI::context::stop();
        FormationsLogic::registerFeature(false);
        ContextTest::TearDown();
    }

    static FormationsLogic* logic() { return FormationsLogic::get(); }

    // Each formation as "id: units | commanders", pairs by position (a
    // loaded map keeps no order).
    static std::vector<std::string> formations() {
        auto text = [](Pairs pairs) {
            std::sort(pairs.begin(), pairs.end());
            std::string line;
            for (const auto& [position, uid] : pairs)
                line += " " + std::to_string(position) + "=" + std::to_string(uid);
            return line;
        };
        std::vector<std::string> lines;
        for (const gameAPI::Formation& formation : logic()->getFormations())
            lines.push_back(std::to_string(formation.getId()) + ":" + text(formation.getUnits()) + " |" +
                            text(formation.getCommanders()));
        return lines;
    }

    // The formation actions of the pending batch: "save <units> | <commanders>"
    // (map entries sorted) or "delete <id>".
    static std::vector<std::string> sentActions() {
        std::vector<std::string> sent;
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            const proto_vantor::FormationActions& formation = action.formation_actions();
            if (formation.has_delete_formation()) {
                sent.push_back("delete " + std::to_string(formation.delete_formation().formation_id()));
                continue;
            }
            auto text = [](const google::protobuf::Map<uint32_t, uint32_t>& map) {
                std::map<uint32_t, uint32_t> sorted(map.begin(), map.end());
                std::string line;
                for (const auto& [key, value] : sorted)
                    line += " " + std::to_string(key) + "=" + std::to_string(value);
                return line;
            };
            sent.push_back("save" + text(formation.save_formation().formation().formation()) + " |" +
                           text(formation.save_formation().formation().commanders()));
        }
        return sent;
    }
};

TEST_F(Formations, TheEnterGivesTheFormationsNewestFirstAndTheNextId) {
    EXPECT_EQ(formations(), (std::vector<std::string>{"6: 3=43 |", "5: 1=42 2=17 | 1=7"}));
    EXPECT_EQ(logic()->getNextId(), 7u);
    EXPECT_EQ(logic()->findFormation({{2, 17}, {1, 42}}, {{1, 7}}), 5u) << "pair order does not matter";
    EXPECT_EQ(logic()->findFormation({{1, 42}, {2, 17}}, {}), 0u) << "commanders count too";
    EXPECT_EQ(logic()->findFormation({{1, 42}}, {{1, 7}}), 0u);
}

TEST_F(Formations, SaveChecksInTheirOrder) {
    EXPECT_EQ(logic()->checkSave({{1, 11}, {2, 12}}, {{1, 1}}), FormationsLogic::CanSave);
    EXPECT_EQ(logic()->checkSave({}, {}), FormationsLogic::NoUnits);
    EXPECT_EQ(logic()->checkSave({{2, 17}, {1, 42}}, {{1, 7}}), FormationsLogic::AlreadySaved);
    EXPECT_EQ(logic()->checkSave({{1, 11}, {2, 99}}, {}), FormationsLogic::UnitNotOwned);

    for (uint32_t i = 0; logic()->getFormations().size() < FormationsLogic::kMaxFormations; ++i)
        logic()->save({{1 + i % 5, 11}, {10 + i, 12}}, {});
    EXPECT_EQ(logic()->checkSave({}, {}), FormationsLogic::TooMany) << "even for no units";
    EXPECT_EQ(logic()->checkSave({{1, 11}}, {}), FormationsLogic::TooMany);
    logic()->save({{1, 11}}, {});
    EXPECT_EQ(logic()->getFormations().size(), FormationsLogic::kMaxFormations);
}

TEST_F(Formations, ASaveComesFirstWithTheNextIdAndIsSent) {
    logic()->save({{1, 11}, {2, 12}}, {{1, 2}});
    EXPECT_EQ(formations().front(), "7: 1=11 2=12 | 1=2");
    EXPECT_EQ(logic()->getNextId(), 8u);
    logic()->save({{1, 11}, {2, 12}}, {{1, 2}});
    logic()->save({{3, 12}}, {});
    EXPECT_EQ(formations(), (std::vector<std::string>{"8: 3=12 |", "7: 1=11 2=12 | 1=2", "6: 3=43 |",
                                                      "5: 1=42 2=17 | 1=7"}));
    EXPECT_EQ(sentActions(), (std::vector<std::string>{"save 1=11 2=12 | 1=2", "save 3=12 |"}));
}

TEST_F(Formations, DeletingAndRemovingTheLastUnitDeleteAndSend) {
    logic()->deleteFormation(6);
    logs().expectLog(checkReport("it != mFormations.end()"));
    logic()->deleteFormation(6);
    EXPECT_EQ(formations(), (std::vector<std::string>{"5: 1=42 2=17 | 1=7"}));

    logic()->removeUnit(42);
    EXPECT_EQ(formations(), (std::vector<std::string>{"5: 2=17 | 1=7"}));
    logic()->removeCommander(7);
    logic()->removeUnit(17);
    EXPECT_TRUE(formations().empty());
    EXPECT_EQ(sentActions(), (std::vector<std::string>{"delete 6", "delete 5"}));
}

TEST_F(Formations, ValidationActsOnMissingUnitsOnly) {
    logic()->save({{1, 11}, {2, 12}}, {{1, 1}, {2, 999}});
    logic()->save({{4, 11}}, {{1, 999}});
    game_test::takePendingBatch();
    logic()->validate();
    // 8 misses only a commander; 7 keeps its owned unit and commander; 6 and
    // 5 own nothing.
    EXPECT_EQ(formations(), (std::vector<std::string>{"8: 4=11 | 1=999", "7: 1=11 2=12 | 1=1 2=999"}));
    EXPECT_EQ(sentActions(), (std::vector<std::string>{"delete 6", "delete 5"}));

    // A save carries no id and the server files it under its next one: the
    // shrunk formation is deleted and saved anew, and takes that id here too.
    PlayerProfile::getUnitsInventory().removeUnit(12);
    logic()->validate();
    EXPECT_EQ(formations(), (std::vector<std::string>{"9: 1=11 | 1=1", "8: 4=11 | 1=999"}));
    EXPECT_EQ(sentActions(), (std::vector<std::string>{"delete 7", "save 1=11 | 1=1"}));
    EXPECT_EQ(logic()->getNextId(), 10u);
    logic()->deleteFormation(9);
    EXPECT_EQ(sentActions(), (std::vector<std::string>{"delete 9"}));
}

// The next id after an enter: never 0, which reads as no formation, and past
// every id the server listed.
TEST_F(Formations, TheNextIdStartsAtOneAndPassesTheListedIds) {
    const struct {
        const char* state;
        uint32_t next;
    } cases[] = {
        {"", 1},
        {"base_uid: 0", 1},
        {"base_uid: 3 formations { formation_id: 5 formation { formation { key: 1 value: 11 } } }", 6},
        {"base_uid: 9 formations { formation_id: 5 formation { formation { key: 1 value: 11 } } }", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A later enter's load, as the context runs it.
        proto_vantor::OwnerEnterResponse owner;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(c.state, owner.mutable_formations()));
        ASSERT_TRUE(logic()->_load(owner));
        EXPECT_EQ(logic()->getNextId(), c.next);
        logic()->save({{2, 12}}, {});
        EXPECT_EQ(logic()->findFormation({{2, 12}}, {}), c.next);
    }
}

} // namespace formations_logic_test
