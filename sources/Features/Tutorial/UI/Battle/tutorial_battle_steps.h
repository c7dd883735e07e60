// The lessons and moments of the battle lessons that the tutorial's battle
// pages, HUD and debriefings ask for, by name. Plain values.
#pragma once

#include "sources/Features/Tutorial/Api/tutorial_step.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"

namespace tutorial_logic::ui::battle_steps {

using api::GlobalStepType;
using steps::StepInfo;

using namespace api::global_steps;

// The moments, {global, local}.
constexpr StepInfo kFirstHelperDialog{kFirstBattle, 1};
constexpr StepInfo kFirstBattleRuns{kFirstBattle, 4};
constexpr StepInfo kSecondHelperDialog1{kSecondBattle, 4};
constexpr StepInfo kSecondHelperDialog2{kSecondBattle, 6};
constexpr StepInfo kSecondHelperDialog3{kSecondBattle, 8};
constexpr StepInfo kSecondSelectCommandersTab{kSecondBattle, 9};
constexpr StepInfo kSecondHelperDialog4{kSecondBattle, 10};
constexpr StepInfo kSecondSelectBomber{kSecondBattle, 11};
constexpr StepInfo kSecondBattleButton{kSecondBattle, 12};
constexpr StepInfo kSecondWaitForBomber{kSecondBattle, 13};
constexpr StepInfo kSecondBomberText{kSecondBattle, 14};
constexpr StepInfo kSecondBomberAction{kSecondBattle, 15};
constexpr StepInfo kSecondBattleRuns{kSecondBattle, 16};
constexpr StepInfo kThirdHelperDialog1{kThirdBattle, 5};
constexpr StepInfo kThirdSelectArtillery{kThirdBattle, 6};
constexpr StepInfo kThirdDragArtillery{kThirdBattle, 7};
constexpr StepInfo kThirdHelperDialog4{kThirdBattle, 8};
constexpr StepInfo kThirdBattleButton{kThirdBattle, 9};
constexpr StepInfo kThirdWaitForHealing{kThirdBattle, 10};
constexpr StepInfo kThirdHealingAction{kThirdBattle, 11};
constexpr StepInfo kThirdWaitForBomber{kThirdBattle, 12};
constexpr StepInfo kThirdBomberAction{kThirdBattle, 13};
constexpr StepInfo kThirdBattleRuns{kThirdBattle, 14};
constexpr StepInfo kFourthHelperDialog{kFourthBattle, 5};
constexpr StepInfo kFourthBattleButton{kFourthBattle, 7};
constexpr StepInfo kFourthBattleRuns{kFourthBattle, 8};
constexpr StepInfo kFourthPauseStart{kFourthBattle, 9};
constexpr StepInfo kBossEnemyDialog{kBossBattle, 5};
constexpr StepInfo kBossWaitForEnemyOrder{kBossBattle, 7};
constexpr StepInfo kBossHighlightEnemyOrder{kBossBattle, 8};
constexpr StepInfo kHardBattleStart{kAfterWarbaseHardBattle, 1};

// The QOR lessons' moments.
constexpr StepInfo kQORWaitAnim{kSecondBattle, 23};
constexpr StepInfo kQORBattleButton{kSecondBattle, 24};
constexpr StepInfo kQORBattle{kSecondBattle, 25};
constexpr StepInfo kQORBattleLoading{kSecondBattle, 26};
constexpr StepInfo kQORSpawn[] = {{kSecondBattle, 27}, {kThirdBattle, 23}, {kFourthBattle, 18}};
constexpr StepInfo kQORSecondUnit[] = {{kSecondBattle, 28}, {kThirdBattle, 24}, {kFourthBattle, 19}};

// The fourth battle's ZUL moments, and the sandbox's grid help.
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

// The fourth battle's VYX moments.
constexpr StepInfo kVYXWaitAnim{kFourthBattle, 41};
constexpr StepInfo kVYXShowUnitsButton{kFourthBattle, 42};
constexpr StepInfo kVYXBattleButton{kFourthBattle, 43};
constexpr StepInfo kVYXBattle{kFourthBattle, 44};

// The local steps of the hint lessons after the war base (16 and 19): the
// free slot hint, the one after it, the filled slots, the arrangement.
constexpr uint32_t kHintFreeCard = 1;
constexpr uint32_t kHintPlacing = 2;
constexpr uint32_t kHintNoFreeCard = 3;
constexpr uint32_t kHintArrangement = 4;

// Whether the tutorial stands at that moment now.
inline bool isAt(const StepInfo& step) {
    return steps::getGlobalStep() == step.global && steps::getLocalStep() == step.local;
}

} // namespace tutorial_logic::ui::battle_steps
