// What a battle tells its observers, as text a test compares: a battlefield
// listener writing one line per call (battle ids, never pointers), an event
// listener serialising every event into one buffer with its MD5, and a quest
// listener. The battle's thread; recorders own what they record.
#pragma once

#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace battle_test {

// "%g" of a float, so texts do not depend on how a number was reached.
inline std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

inline std::string unitStates(const battle::api::FinishInfo::UnitStates& states) {
    std::string text = "[";
    for (const auto& [uid, health] : states)
        text += (text.size() > 1 ? " " : "") + std::to_string(uid) + ":" + number(health);
    return text + "]";
}

inline std::string finishText(const battle::api::FinishInfo& info) {
    std::string commanders = "[";
    for (const auto& [uid, value] : info.commanderStates)
        commanders += (commanders.size() > 1 ? " " : "") + std::to_string(uid) + ":" + number(value);
    return "result " + std::to_string(int(info.result)) + " reason " + std::to_string(int(info.reason)) +
           " seconds " + std::to_string(info.battleSeconds) + " owner " + unitStates(info.ownerUnitStates) +
           " enemy " + unitStates(info.enemyUnitStates) + " commanders " + commanders + "]";
}

class ListenerRecorder : public battle::api::BattlefieldListener {
public:
    std::vector<std::string> lines;

    // The lines that begin with `call`.
    std::vector<std::string> of(const std::string& call) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.compare(0, call.size(), call) == 0 &&
                (line.size() == call.size() || line[call.size()] == ' '))
                found.push_back(line);
        }
        return found;
    }

    void onChangeState(battle::api::BattleState newState, battle::api::BattleState oldState) override {
        add("onChangeState " + std::to_string(int(newState)) + " " + std::to_string(int(oldState)));
    }
    void onChangeSpeed(bool withPauseQueue, float queueSpeed) override {
        add("onChangeSpeed " + std::to_string(withPauseQueue) + " " + number(queueSpeed));
    }
    void onStartAbility(battle::api::Ability* ability) override {
        add("onStartAbility " + std::to_string(ability ? ability->getUid() : 0));
    }
    void onCreateUnit(battle::api::BattleUnit& unit, int slotIndex) override {
        add("onCreateUnit " + std::to_string(unit.getUID()) + " " + std::to_string(slotIndex));
    }
    void onRemoveUnit(int uid) override { add("onRemoveUnit " + std::to_string(uid)); }
    void onBattleFinish(const battle::api::FinishInfo& info, const gameAPI::Reward&) override {
        add("onBattleFinish " + finishText(info));
    }
    void onUnitDeath() override { add("onUnitDeath"); }
    void onUpdateUnits() override { add("onUpdateUnits"); }
    void onUpdateCommanders() override { add("onUpdateCommanders"); }
    void onUnitAttack(battle::api::BattleUnit* unit, battle::api::BattleUnit* target) override {
        add("onUnitAttack " + std::to_string(unit ? unit->getUID() : 0) + " " +
            std::to_string(target ? target->getUID() : 0));
    }
    void onSetPausedByOrder(bool paused, const battle::api::OrderPositions& positions,
                            float duration) override {
        add("onSetPausedByOrder " + std::to_string(paused) + " " + std::to_string(positions.size()) + " " +
            number(duration));
    }
    void onCommanderBonus(int commanderUid, float factor) override {
        add("onCommanderBonus " + std::to_string(commanderUid) + " " + number(factor));
    }
    void onOrderEvent(int a, int b, int c) override {
        add("onOrderEvent " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }

private:
    void add(std::string line) { lines.push_back(std::move(line)); }
};

// Every event in its byte form, in order.
class EventStream : public battle::BattleEventListener {
public:
    MemoryBuffer bytes{256, MemoryBuffer::fAutoGrow};
    std::map<int, unsigned> countByType;

    void onBattleEvent(const battle::BattleEvent& event) override {
        battle::write(event, bytes);
        ++countByType[event.type];
    }
    std::string md5() const {
        String text;
        return tools::md5Hex(bytes.getData(), bytes.getPosition(), text);
    }
    unsigned count() const {
        unsigned total = 0;
        for (const auto& [type, n] : countByType)
            total += n;
        return total;
    }
};

class QuestRecorder : public gameAPI::QuestEvent::Listener {
public:
    QuestRecorder() { gameAPI::QuestEvent::addListener(this); }
    ~QuestRecorder() { gameAPI::QuestEvent::removeListener(this); }
    QuestRecorder(const QuestRecorder&) = delete;
    QuestRecorder& operator=(const QuestRecorder&) = delete;

    std::vector<std::string> lines;
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t extra) override {
        lines.push_back(std::to_string(uint32_t(type)) + " " + std::to_string(value) + " " +
                        std::to_string(extra));
    }
};

} // namespace battle_test
