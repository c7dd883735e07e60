// A three-minute trench assault of seven a side in which only the right side
// spawns: its spawn log, listener counts and event stream against a golden
// text, the same when fought again, with the mode's invariants checked at
// every step.
#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"
#include "tests/sources/Features/Battle/Api/QOR/qor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace qor_scenario_test {
namespace {

using namespace qor_test;

class QORScenario : public QOR {
protected:
    // Fights the battle from a fresh start and describes it.
    std::string fight() {
        reseed(7);
        begin(left(), right());
        std::string text;
        const auto hands = [&] {
            return std::to_string(field().getLeftSpawnInfos().size()) + "/" +
                   std::to_string(field().getRightSpawnInfos().size());
        };
        EXPECT_EQ("4/4", hands());
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), ids(field().getLeftSpawnInfos()));
        EXPECT_EQ((std::vector<int>{5, 6, 7, 8}), ids(field().getRightSpawnInfos()));
        for (int step = 1; step <= 180 * 60 && !field().isFinished(); ++step) {
            const std::vector<int> handBefore = ids(field().getRightSpawnInfos());
            const float timerBefore = field().getCooldownTimer(Team::Right);
            const std::vector<int> bestLanes = strongestPlayerLanes();
            const size_t rightBefore = fighters(Team::Right).size();
            qor->step();

            SCOPED_TRACE(step);
            EXPECT_TRUE(fighters(Team::Left).empty());
            EXPECT_LE(qor->listener.of("onBattleFinish").size(), 1u);
            const bool due = (timerBefore > 0 ? timerBefore - kStep : timerBefore) <= 0;
            const bool spawned = fighters(Team::Right).size() != rightBefore;
            if (field().isFinished())
                break;
            EXPECT_EQ("4/4", hands());
            EXPECT_EQ(due, spawned) << timerBefore;
            if (!spawned)
                continue;
            const BattleUnit* unit = fighters(Team::Right).back();
            EXPECT_NE(std::find(bestLanes.begin(), bestLanes.end(), unit->getLine()), bestLanes.end());
            const std::vector<int> handAfter = ids(field().getRightSpawnInfos());
            std::vector<int> spent;
            std::set_difference(handBefore.begin(), handBefore.end(), handAfter.begin(), handAfter.end(),
                                std::back_inserter(spent));
            EXPECT_EQ(1u, spent.size());
            text += "spawn step " + std::to_string(step) + " entry " + std::to_string(spent.at(0)) +
                    " unit " + std::to_string(unit->getUnit().getUID()) + " lane " +
                    std::to_string(unit->getLine()) + " refill " + std::to_string(handAfter.back()) + "\n";
        }
        text += "finish " + finishText(field().getFinishInfo()) + "\n";
        std::map<std::string, int> calls;
        for (const std::string& line : qor->listener.lines)
            ++calls[line.substr(0, line.find(' '))];
        for (const auto& [call, count] : calls)
            text += "listener " + call + " x" + std::to_string(count) + "\n";
        text += "events " + std::to_string(qor->events.count()) + " md5 " + qor->events.md5() + "\n";
        return text;
    }

    // The lanes where the right side would spawn now: the most left units
    // less right units.
    std::vector<int> strongestPlayerLanes() {
        int scores[3] = {};
        for (const BattleUnit* unit : field().getBattleUnitList()) {
            if (!unit->isHQ() && unit->getHealth() > 0)
                scores[battle::qor_getLineByY(unit->getY())] += unit->getCurrentTeam() == Team::Left ? 1 : -1;
        }
        std::vector<int> lanes;
        for (int lane = 0; lane < 3; ++lane) {
            if (scores[lane] == *std::max_element(std::begin(scores), std::end(scores)))
                lanes.push_back(lane);
        }
        return lanes;
    }
};

TEST_F(QORScenario, TheRightSideSpawnsEachCooldownIntoThePlayersStrongestLanes) {
    const std::string text = fight();
    EXPECT_EQ(0u, text.find("spawn step 1 entry "));
    EXPECT_NE(std::string::npos, text.find("\nspawn step 361 entry "));
    EXPECT_NE(std::string::npos, text.find(" refill 9\n"));
    expectGoldenText("qor_hands", text);
    EXPECT_EQ(text, fight()) << "fought again";
}

} // namespace
} // namespace qor_scenario_test
