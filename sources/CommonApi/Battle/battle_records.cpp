#include "sources/CommonApi/Battle/battle_records.h"

#include <limits>

namespace gameAPI {
namespace {

// As the hardware rounds: beyond the float range is infinity (a plain cast
// of such a double is undefined).
float narrow(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void insertPairs(const std::vector<Formation::Pair>& pairs,
                 google::protobuf::Map<google::protobuf::uint32, google::protobuf::uint32>* map) {
    for (const auto& [position, uid] : pairs)
        map->insert({position, uid});
}

} // namespace

proto_vantor::AttackResult battleResultToProto(BattleResult result) {
    return result == BattleResult::Win ? proto_vantor::WIN : proto_vantor::LOSE;
}

bool fillUnitStates(const UnitStates& states, proto_vantor::UnitStates* message) {
    if (!message)
        return false;
    for (const UnitState& state : states) {
        proto_vantor::UnitState* entry = message->add_unit_states();
        entry->set_unit_id(state.uid);
        entry->set_unit_health(narrow(state.health));
        entry->set_unit_energy(narrow(state.energy));
    }
    return true;
}

bool fillCommanderStates(const CommanderStates& states, proto_vantor::CommanderStates* message) {
    if (!message)
        return false;
    for (const CommanderState& state : states) {
        proto_vantor::CommanderState* entry = message->add_commander_states();
        entry->set_commander_id(state.uid);
        entry->set_commander_energy(state.energy);
    }
    return true;
}

bool fillFormation(const std::vector<Formation::Pair>& units, const std::vector<Formation::Pair>& commanders,
                   proto_vantor::Formation* message) {
    if (!message)
        return false;
    insertPairs(units, message->mutable_formation());
    insertPairs(commanders, message->mutable_commanders());
    return true;
}

} // namespace gameAPI
