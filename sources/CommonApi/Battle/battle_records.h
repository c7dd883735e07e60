// What a battle carries from one to the next: the result, the units' and
// commanders' states and the formation, and their protocol forms. Main
// thread; the messages written belong to the caller.
#pragma once

#include "sources/Context/Protocol/Proto/attack.pb.h"
#include "sources/Context/Protocol/Proto/commanders.pb.h"
#include "sources/Context/Protocol/Proto/units.pb.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace gameAPI {

// 0 is a victory.
enum class BattleResult : int {
    Win = 0,
    Lose = 1,
};

// WIN for a victory, LOSE for any other result.
proto_vantor::AttackResult battleResultToProto(BattleResult result);

// A unit's condition in percent.
struct UnitState {
    uint32_t uid = 0;
    double health = 100;
    double energy = 0;
    uint32_t battlesCount = 0;
};
using UnitStates = std::vector<UnitState>;

struct CommanderState {
    uint32_t uid = 0;
    float energy = 0;
};
using CommanderStates = std::vector<CommanderState>;

// Which unit and which commander stand at which position.
class Formation {
public:
    // (position, uid).
    using Pair = std::pair<uint32_t, uint32_t>;

    Formation() = default;
    Formation(std::vector<Pair> units, std::vector<Pair> commanders)
        : mUnits(std::move(units)), mCommanders(std::move(commanders)) {}

    const std::vector<Pair>& getUnits() const { return mUnits; }
    const std::vector<Pair>& getCommanders() const { return mCommanders; }

private:
    std::vector<Pair> mUnits;
    std::vector<Pair> mCommanders;
};

// Append one entry per state in order, health and energy as floats. False,
// writing nothing, when the message is null.
bool fillUnitStates(const UnitStates& states, proto_vantor::UnitStates* message);
bool fillCommanderStates(const CommanderStates& states, proto_vantor::CommanderStates* message);

// Inserts the pairs into the message's maps, position as the key; a position
// given twice keeps its first uid. False when the message is null.
bool fillFormation(const std::vector<Formation::Pair>& units, const std::vector<Formation::Pair>& commanders,
                   proto_vantor::Formation* message);

} // namespace gameAPI
