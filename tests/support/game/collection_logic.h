// The units and commanders logic as the collections see them in tests: the
// units and commanders obtained recorded, scripted commander and unit level-up checks that
// record what they are asked, and a settable gameplay type; everything
// uninstalled when the helper goes. Main thread of the test only.
#pragma once

#include "sources/CommonApi/Commanders/commanders_logic_api.h"
#include "sources/CommonApi/Units/unit_level_up_logic.h"
#include "sources/CommonApi/Units/units_journal.h"
#include "sources/CommonApi/player_gameplay.h"

#include <map>
#include <utility>
#include <vector>

namespace game_test {

class CollectionLogic {
public:
    CollectionLogic() {
        units_logic::api::setUnitObtainedHook(
            [this](gameAPI::Unit::Name name) { unitsObtained.push_back(name); });
        commanders_logic::api::setCommandersJournal(
            [this](gameAPI::Commander::Name name) { commandersObtained.push_back(name); });
        commanders_logic::api::setLevelUpCheck([this](uint32_t uid, uint32_t levels) {
            asked.emplace_back(uid, levels);
            const auto it = answers.find({uid, levels});
            return it == answers.end() ? defaultAnswer : it->second;
        });
        units_logic::api::UnitLevelUpLogic::setCheck([this](uint32_t uid, uint32_t levels) {
            unitAsked.emplace_back(uid, levels);
            const auto it = unitAnswers.find({uid, levels});
            return it == unitAnswers.end() ? unitDefaultAnswer : it->second;
        });
        sGameplayType = 0;
        gameAPI::player_gameplay::setSource([] { return sGameplayType; });
    }
    ~CollectionLogic() {
        units_logic::api::setUnitObtainedHook(nullptr);
        commanders_logic::api::setCommandersJournal(nullptr);
        commanders_logic::api::setLevelUpCheck(nullptr);
        units_logic::api::UnitLevelUpLogic::setCheck(nullptr);
        gameAPI::player_gameplay::setSource(nullptr);
    }
    CollectionLogic(const CollectionLogic&) = delete;
    CollectionLogic& operator=(const CollectionLogic&) = delete;

    void setGameplayType(int type) { sGameplayType = type; }

    // The names the main units inventory reported, one per unit added.
    std::vector<gameAPI::Unit::Name> unitsObtained;
    // The names the main commanders inventory reported, one per commander added.
    std::vector<gameAPI::Commander::Name> commandersObtained;
    // The check's answer per (uid, levels), and for every other question.
    std::map<std::pair<uint32_t, uint32_t>, int> answers;
    int defaultAnswer = commanders_logic::api::LevelUpOk;
    // Every (uid, levels) asked, in order.
    std::vector<std::pair<uint32_t, uint32_t>> asked;
    // The same for the units' level-up check.
    using UnitResult = units_logic::api::UnitLevelUpLogic::ResultCode;
    std::map<std::pair<uint32_t, uint32_t>, UnitResult> unitAnswers;
    UnitResult unitDefaultAnswer = UnitResult::Ok;
    std::vector<std::pair<uint32_t, uint32_t>> unitAsked;

private:
    static inline int sGameplayType = 0;
};

} // namespace game_test
