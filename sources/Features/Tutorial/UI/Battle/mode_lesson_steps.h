// The lessons and moments that the tutorial's QOR, VYX and ZUL battle pages
// and the debriefings ask for, by name. Plain values.
#pragma once

#include "sources/Features/Tutorial/Api/tutorial_step.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"

namespace tutorial_logic::ui::mode_steps {

using api::GlobalStepType;
using steps::StepInfo;

constexpr GlobalStepType kFirstBattle = 0;
constexpr GlobalStepType kSecondBattle = 1;
constexpr GlobalStepType kThirdBattle = 2;
constexpr GlobalStepType kFourthBattle = 3;
constexpr GlobalStepType kSandbox = 6;
constexpr GlobalStepType kSummonUnit = 7;
constexpr GlobalStepType kBossBattle = 8;

// QOR, per lesson.
constexpr StepInfo kQORWaitAnim{kSecondBattle, 23};
constexpr StepInfo kQORBattleButton{kSecondBattle, 24};
constexpr StepInfo kQORBattle{kSecondBattle, 25};
constexpr StepInfo kQORBattleLoading{kSecondBattle, 26};
constexpr StepInfo kQORSpawn[] = {{kSecondBattle, 27}, {kThirdBattle, 23}, {kFourthBattle, 18}};
constexpr StepInfo kQORSecondUnit[] = {{kSecondBattle, 28}, {kThirdBattle, 24}, {kFourthBattle, 19}};

// ZUL, the fourth battle's.
constexpr StepInfo kZULSpawn{kFourthBattle, 24};
constexpr StepInfo kZULBattle{kFourthBattle, 26};
constexpr StepInfo kZULSpawnInSecondWave{kFourthBattle, 27};
constexpr StepInfo kZULSpawnButtonInSecondWave{kFourthBattle, 28};
constexpr StepInfo kZULSpawnWaitForFinish{kFourthBattle, 29};
constexpr StepInfo kZULMergeWait{kFourthBattle, 30};
constexpr StepInfo kZULMerge{kFourthBattle, 31};
constexpr StepInfo kZULMergeWaitForFinish{kFourthBattle, 32};
constexpr StepInfo kZULMergeFinished{kFourthBattle, 33};
constexpr StepInfo kZULSandboxShowHelp{kSandbox, 4};

// VYX, the fourth battle's.
constexpr StepInfo kVYXWaitAnim{kFourthBattle, 41};
constexpr StepInfo kVYXShowUnitsButton{kFourthBattle, 42};
constexpr StepInfo kVYXBattleButton{kFourthBattle, 43};
constexpr StepInfo kVYXBattle{kFourthBattle, 44};

// Whether the tutorial stands at that moment now.
inline bool isAt(const StepInfo& step) {
    return steps::getGlobalStep() == step.global && steps::getLocalStep() == step.local;
}

} // namespace tutorial_logic::ui::mode_steps
