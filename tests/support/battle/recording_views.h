// Views that write what the translators tell them, one line per call and per
// event, naming squads and abilities by uid, never by pointer: a battlefield
// view that makes a squad view per squad and an ability view per ability
// the way the battle views attach them. An event line is its type, ids, time
// and the MD5 of its byte form, so a live and a replayed event compare
// equal. Main thread of the test; the battlefield view owns its squad and
// ability views.
#pragma once

#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityTranslator.h"
#include "sources/Features/Battle/Proxy/BattlefieldTranslator.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "tests/support/battle/battle_recorders.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace battle_test {

inline std::string eventLine(const battle::BattleEvent& event) {
    MemoryBuffer bytes(512, MemoryBuffer::fAutoGrow);
    battle::write(event, bytes);
    String digest;
    return "event " + std::to_string(event.type) + " " + std::to_string(event.firstId) + " " +
           std::to_string(event.secondId) + " " + number(event.time) + " " +
           tools::md5Hex(bytes.getData(), bytes.getPosition(), digest);
}

// The position event a replayed squad's view gets first when its squad is
// created at the slot (x, y).
inline battle::BattleEvent slotPosition(int32_t uid, float x, float y) {
    battle::BattleEvent position(battle::BattleEvent::UnitMove, uid, uid, 0);
    position.set<float>(16, x);
    position.set<float>(20, y);
    position.set<uint8_t>(24, 1);
    return position;
}

class RecordingAbilityView : public battle::BattleEventListener {
public:
    std::vector<std::string> lines;
    void onBattleEvent(const battle::BattleEvent& event) override { lines.push_back(eventLine(event)); }
};

class RecordingSquadView : public battle::proxy::SquadTranslator::Listener {
public:
    // `abilityViews` of the battlefield view, where this view attaches the
    // views of its unit's abilities.
    explicit RecordingSquadView(std::map<uint32_t, std::unique_ptr<RecordingAbilityView>>& abilityViews)
        : mAbilityViews(abilityViews) {}

    std::vector<std::string> lines;

    // The event lines only.
    std::vector<std::string> events() const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.compare(0, 6, "event ") == 0)
                found.push_back(line);
        }
        return found;
    }

    void onBattleEvent(const battle::BattleEvent& event) override { lines.push_back(eventLine(event)); }
    void onChangeState(battle::api::BattleState newState, battle::api::BattleState oldState) override {
        lines.push_back("onChangeState " + std::to_string(int(newState)) + " " +
                        std::to_string(int(oldState)));
    }
    void onAddAbility(battle::proxy::AbilityTranslator& translator) override {
        lines.push_back("onAddAbility " + std::to_string(translator.getUid()) + " " +
                        std::to_string(int(translator.getAbilityType())));
        attachAbilityView(mAbilityViews, translator);
    }

    static void attachAbilityView(std::map<uint32_t, std::unique_ptr<RecordingAbilityView>>& views,
                                  battle::proxy::AbilityTranslator& translator) {
        auto& view = views[translator.getUid()];
        if (!view)
            view = std::make_unique<RecordingAbilityView>();
        translator.setListener(view.get());
    }

private:
    std::map<uint32_t, std::unique_ptr<RecordingAbilityView>>& mAbilityViews;
};

class RecordingBattlefieldView : public battle::proxy::BattlefieldTranslator::Listener {
public:
    std::vector<std::string> lines;
    // By uid; a removed squad's view stays, for the test to read.
    std::map<int, std::unique_ptr<RecordingSquadView>> squads;
    std::map<uint32_t, std::unique_ptr<RecordingAbilityView>> abilities;

    void onChangeState(battle::api::BattleState newState, battle::api::BattleState oldState) override {
        add("onChangeState " + std::to_string(int(newState)) + " " + std::to_string(int(oldState)));
    }
    void onChangeSpeed(bool withPauseQueue, float speed) override {
        add("onChangeSpeed " + std::to_string(withPauseQueue) + " " + number(speed));
    }
    void onCreateAbility(battle::proxy::AbilityTranslator& translator) override {
        add("onCreateAbility " + std::to_string(translator.getUid()) + " " +
            std::to_string(int(translator.getAbilityType())));
        RecordingSquadView::attachAbilityView(abilities, translator);
    }
    void onCreateSquad(battle::proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                       float facing) override {
        add("onCreateSquad " + std::to_string(translator.getUid()) + " team " +
            std::to_string(int(translator.getTeam())) + " name " + std::to_string(int(translator.getName())) +
            " health " + std::to_string(healthPercent) + " time " + number(time) + " facing " +
            number(facing));
        auto& view = squads[translator.getUid()];
        view = std::make_unique<RecordingSquadView>(abilities);
        translator.addListener(view.get());
    }
    void onRemoveSquad(battle::proxy::SquadTranslator& translator) override {
        add("onRemoveSquad " + std::to_string(translator.getUid()));
    }
    void onBattleFinish(const battle::api::FinishInfo& info, const gameAPI::Reward&) override {
        add("onBattleFinish " + finishText(info));
    }
    void onUpdateUnits() override { add("onUpdateUnits"); }
    void onUnitAttack(int attackerUid, int targetUid) override {
        add("onUnitAttack " + std::to_string(attackerUid) + " " + std::to_string(targetUid));
    }
    void onSetPausedByOrder(bool paused, float duration,
                            const battle::proxy::BattlefieldTranslator::Points& points) override {
        std::string line = "onSetPausedByOrder " + std::to_string(paused) + " " + number(duration);
        for (const battle::EventPoint& point : points)
            line += " " + number(point.x) + "," + number(point.y);
        add(line);
    }
    void onCommanderBonus(int32_t commanderUid, float factor) override {
        add("onCommanderBonus " + std::to_string(commanderUid) + " " + number(factor));
    }

    // The lines that begin with `call`.
    std::vector<std::string> of(const std::string& call) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.compare(0, call.size() + 1, call + " ") == 0 || line == call)
                found.push_back(line);
        }
        return found;
    }

private:
    void add(std::string line) { lines.push_back(std::move(line)); }
};

} // namespace battle_test
