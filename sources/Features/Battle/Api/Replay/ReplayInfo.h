// What a replay is about: its id and version, the feature and battlefield,
// both players with their squads and unit slots, and the result; whether it
// can be played, and its protocol message. Main thread; a plain copyable
// value.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Gains/Gain.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"

#include <cstdint>
#include <vector>

namespace proto_vantor::replays {
class ReplayInfo;
}

namespace battle::api {

class BattleContext;
class Battlefield;

class ReplayInfo {
public:
    static constexpr uint32_t REPLAY_WRITE_VERSION = 4;
    static constexpr uint32_t REPLAY_MIN_VERSION_FOR_PLAY = 4;

    struct Player {
        gameAPI::AlienProfile profile;
        gameAPI::Squad squad;
        std::vector<gameAPI::Gain> gains;
        uint64_t power = 0;

        // A bot, or a profile with account id, name and level; a squad with a
        // unit and a formation; a power above 0.
        bool isValid() const;
    };

    String replayId;
    uint32_t version = 0;
    gameAPI::Feature::Type featureType = gameAPI::Feature::Type::Num;
    uint32_t battleId = 0;
    Player attackPlayer;
    Player defensePlayer;
    gameAPI::Country battlefield = gameAPI::Country::Num;
    uint32_t duration = 0;
    uint32_t endTime = 0;
    uint32_t result = uint32_t(gameAPI::BattleResult::Num);
    // Where the units of each team stood; only index, x and y are sent.
    std::vector<BattleUnitSlot> attackSlots;
    std::vector<BattleUnitSlot> defenseSlots;

    // The information of the battle that just ended on `battlefield`: a new
    // id, the feature and where in it the battle was, both players with
    // their squads rebuilt from the units on the field (under their battle
    // uids, with their power) and the slots of both teams. Reported and left
    // invalid without an attacking feature or for a feature that records no
    // replays.
    static ReplayInfo create(uint32_t duration, const Battlefield& battlefield, uint32_t result,
                             BattleContext* bc);

    bool isValid() const;
    bool isPlayable() const { return isValid() && version >= REPLAY_MIN_VERSION_FOR_PLAY; }

    // The message of a valid info (check "isValid()"; an invalid one leaves
    // the message as it was). Campaign stages and the battlefield are sent
    // as the protocol numbers their countries (country + 1); gains and the
    // expiry are never filled.
    void toProto(proto_vantor::replays::ReplayInfo& message) const;
};

} // namespace battle::api
