// The tutorial's vocabularies: the names of the global and local steps, their
// protocol numbers, the mini-tutorial kinds, which local steps belong to a
// gameplay type and where each lesson starts. Any thread; plain values.
#pragma once

#include "sources/Context/Features/neighbour_features.h"

#include <cstdint>
#include <optional>
#include <string>

namespace proto_vantor {
enum TutorialStep : int;
enum MiniTutorialType : int;
} // namespace proto_vantor

namespace tutorial_logic::api {

// The global steps by name, as `globalStepName` gives them (the mini
// tutorials' are their kind + 21).
namespace global_steps {
constexpr GlobalStepType kFirstBattle = 0;
constexpr GlobalStepType kSecondBattle = 1;
constexpr GlobalStepType kThirdBattle = 2;
constexpr GlobalStepType kFourthBattle = 3;
constexpr GlobalStepType kUpgradeUnit = 4;
constexpr GlobalStepType kSandboxBegin = 5;
constexpr GlobalStepType kSandbox = 6;
constexpr GlobalStepType kSummonUnit = 7;
constexpr GlobalStepType kBossBattle = 8;
constexpr GlobalStepType kAfterWarbaseHint0 = 14;
constexpr GlobalStepType kAfterWarbaseHint1 = 15;
constexpr GlobalStepType kAfterWarbaseHint2 = 16;
constexpr GlobalStepType kAfterWarbaseHardBattle = 17;
constexpr GlobalStepType kAfterWarbaseHardBattleHint1 = 18;
constexpr GlobalStepType kAfterWarbaseHardBattleHint2 = 19;
constexpr GlobalStepType kAfterWarbaseHardBattleWin = 20;
constexpr GlobalStepType kMiniPromote = 21;
constexpr GlobalStepType kMiniPeriodicEvent = 22;
constexpr GlobalStepType kMiniIdleQuests = 23;
constexpr GlobalStepType kMiniSingleArena = 24;
constexpr GlobalStepType kMiniWarBase = 25;
constexpr GlobalStepType kMiniNewCampaignDifficulty = 26;
constexpr GlobalStepType kTutorialCompleted = kNoGlobalStep;
} // namespace global_steps

// The battle mode a player's lessons are fought in, as the profile numbers it.
enum class GameplayType : int { KRU = 0, QOR = 1, ZUL = 2, VYX = 3 };

enum class MiniTutorialType : int {
    Promote,
    PeriodicEvent,
    IdleQuests,
    SingleArena,
    WarBase,
    NewCampaignDifficulty
};
// A kind's own global step is the kind + 21; 27 for a kind out of range.
GlobalStepType miniTutorialGlobalStep(int kind);

// The name of a global step; empty after a report for 27 and above.
std::string globalStepName(GlobalStepType step);
// The name of a local step of the ten global steps that name theirs ("Local
// step: N" after a report beyond the names); "Local step: N" for the others.
std::string localStepName(GlobalStepType global, uint32_t local);

// One higher for the steps 0..26; 0 after a report for any other value (the
// completed tutorial's 27 included).
proto_vantor::TutorialStep globalStepToProto(GlobalStepType step);
// One higher; 0 after a report for WarBase, which the server never hears of,
// and for a kind out of range.
proto_vantor::MiniTutorialType miniTutorialToProto(int kind);
// One lower; none after a report when that is no kind.
std::optional<MiniTutorialType> miniTutorialFromProto(int value);

// Whether a local step of a global one is played by a gameplay type.
bool localStepBelongs(GlobalStepType global, GameplayType type, uint32_t local);
// The first local step of a global step for a gameplay type; `wfs` is the
// tutorial's saved flag that lets a VYX player start the fourth battle at
// its fight.
uint32_t firstLocalStep(GlobalStepType global, GameplayType type, bool wfs);

} // namespace tutorial_logic::api

namespace tutorial_logic::ui::steps {

// One moment of the tutorial; a global step of 27 names none. Scripts hand it
// on as one 64-bit value, the global step in the low word.
struct StepInfo {
    tutorial_logic::api::GlobalStepType global = tutorial_logic::api::kNoGlobalStep;
    uint32_t local = 0;

    uint64_t packed() const { return uint64_t(uint32_t(global)) | (uint64_t(local) << 32); }
    static StepInfo unpacked(uint64_t value) {
        return {tutorial_logic::api::GlobalStepType(uint32_t(value)), uint32_t(value >> 32)};
    }
    bool operator==(const StepInfo&) const = default;
};

} // namespace tutorial_logic::ui::steps
