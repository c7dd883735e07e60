#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/tutorial.pb.h"
#include "sources/Features/Tutorial/Api/tutorial_check.h"

#include <array>
#include <span>

namespace tutorial_logic::api {
namespace {

constexpr std::array<const char*, kNoGlobalStep> kGlobalStepNames = {
    "FirstBattle",
    "SecondBattle",
    "ThirdBattle",
    "FourthBattle",
    "UpgradeUnit",
    "SandboxBegin",
    "Sandbox",
    "SummonUnit",
    "BossBattle",
    "WarBaseCaptured_unused",
    "WarBaseBuildSteelWarehouse_unused",
    "WarBaseCollectSteel_unused",
    "WarBaseUpgradeHQ_unused",
    "StartCampaignBattle_unused",
    "AfterWarbaseHint0",
    "AfterWarbaseHint1",
    "AfterWarbaseHint2",
    "AfterWarbaseHardBattle",
    "AfterWarbaseHardBattleHint1",
    "AfterWarbaseHardBattleHint2",
    "AfterWarbaseHardBattleWin_unused",
    "MiniTutorialPromote",
    "MiniTutorialPeriodicEvent",
    "MiniTutorialIdleQuests",
    "MiniTutorialSingleArena",
    "MiniTutorialWarBase",
    "MiniTutorialNewCampaignDifficulty",
};

constexpr const char* kFirstBattleSteps[] = {"Unvalid",          "HelperDialog", "EnemyDialog",
                                             "BattleButton",     "Battle",       "VictoryPopupOpen",
                                             "VictoryPopupClose"};
constexpr const char* kSecondBattleSteps[] = {"Unvalid",
                                              "Campaign_HelperDialog",
                                              "Campaign_BattleButton",
                                              "Loading",
                                              "Battle_HelperDialog_1",
                                              "Battle_SelectTank_1",
                                              "Battle_HelperDialog_2",
                                              "Battle_SelectTank_2",
                                              "Battle_HelperDialog_3",
                                              "Battle_SelectCommandersTab",
                                              "Battle_HelperDialog_4",
                                              "Battle_SelectCommander_Bomber",
                                              "Battle_BattleButton",
                                              "Battle_WaitForOrder_Bomber",
                                              "Battle_OrderText_Bomber",
                                              "Battle_OrderAction_Bomber",
                                              "Battle",
                                              "VictoryPopupOpen",
                                              "VictoryPopupClose",
                                              "QORUnvalid",
                                              "QORHUD_HelperDialog_1",
                                              "QORHUD_HelperDialog_1_1",
                                              "QORHUD_BattleButton",
                                              "QORBattle_WaitAnim",
                                              "QORBattle_BattleButton",
                                              "QORBattle",
                                              "QORBattleLoading",
                                              "QORBattle_Spawn",
                                              "QORBattle_2",
                                              "QORVictoryPopupOpen",
                                              "QORVictoryPopupClose"};
constexpr const char* kThirdBattleSteps[] = {"Unvalid",
                                             "ModeMap_BattleButton",
                                             "Campaign_HelperDialog",
                                             "Campaign_BattleButton",
                                             "Loading",
                                             "Battle_HelperDialog_1",
                                             "Battle_SelectArtillery",
                                             "Battle_DragArtillery",
                                             "Battle_HelperDialog_4",
                                             "Battle_BattleButton",
                                             "Battle_WaitForOrder_Healing",
                                             "Battle_OrderAction_Healing",
                                             "Battle_WaitForOrder_Bomber",
                                             "Battle_OrderAction_Bomber",
                                             "Battle",
                                             "VictoryPopupOpen",
                                             "VictoryPopupClose",
                                             "DefeatPopupOpen",
                                             "QORUnvalid",
                                             "QORModeMap_BattleButton",
                                             "QORCampaign_HelperDialog",
                                             "QORCampaign_BattleButton",
                                             "QORLoading",
                                             "QORBattle_Spawn",
                                             "QORBattle_2",
                                             "QORVictoryPopupOpen",
                                             "QORVictoryPopupClose"};
constexpr const char* kFourthBattleSteps[] = {"Unvalid",
                                              "ModeMap_BattleButton",
                                              "Campaign_HelperDialog",
                                              "Campaign_BattleButton",
                                              "Loading",
                                              "Battle_HelperDialog",
                                              "Battle_SelectAndDragInfantry",
                                              "Battle_BattleButton",
                                              "Battle",
                                              "Battle_PauseStart",
                                              "Battle_PauseFinish",
                                              "VictoryPopupOpen",
                                              "VictoryPopupClose",
                                              "QORUnvalid",
                                              "QORModeMap_BattleButton",
                                              "QORCampaign_HelperDialog",
                                              "QORCampaign_BattleButton",
                                              "QORLoading",
                                              "QORBattle_Spawn",
                                              "QORBattle_2",
                                              "QORVictoryPopupOpen",
                                              "QORVictoryPopupClose",
                                              "ZULUnvalid",
                                              "ZULBattle_WaitBattle",
                                              "ZULBattle_Spawn",
                                              "ZULBattle_SpawnButton",
                                              "ZULBattle_Battle",
                                              "ZULBattle_SpawnInSecondWave",
                                              "ZULBattle_SpawnButtonInSecondWave",
                                              "ZULBattle_SpawnWaitForFinish",
                                              "ZULBattle_MergeWait",
                                              "ZULBattle_Merge",
                                              "ZULBattle_MergeWaitForFinish",
                                              "ZULBattle_MergeFinished",
                                              "ZULBattle_BattleInSecondWave",
                                              "ZULVictoryPopupOpen",
                                              "ZULVictoryPopupClose",
                                              "VYXUnvalid",
                                              "VYXHUD_HelperDialog_1",
                                              "VYXHUD_HelperDialog_1_1",
                                              "VYXHUD_BattleButton",
                                              "VYXBattle_WaitAnim",
                                              "VYXBattle_BattleShowUnitsButton",
                                              "VYXBattle_BattleButton",
                                              "VYXBattle",
                                              "VYXVictoryPopupClose"};
constexpr const char* kUpgradeUnitSteps[] = {"Unvalid",
                                             "ModeMap_HelperDialog",
                                             "ModeMap_UnitsInventoryButton",
                                             "UnitsInventory_WaitOpen",
                                             "UnitsInventory_SelectCard",
                                             "UnitInfo_WaitOpen",
                                             "UnitInfo_HelperDialog_1",
                                             "UnitInfo_UpgradeButton",
                                             "UnitInfo_HelperDialog_2",
                                             "UnitInfo_EquipButton",
                                             "UnitInfo_CloseButton",
                                             "UnitInfo_Close"};
constexpr const char* kSandboxBeginSteps[] = {"Unvalid", "ModeMap_HelperDialog", "ModeMap_HelperClose"};
constexpr const char* kSandboxSteps[] = {
    "Unvalid",  "StartSummonTutorial", "ZULUnvalid", "ZULStartSummonTutorial", "ZULBattle_ShowHelp",
    "ZULBattle"};
constexpr const char* kSummonUnitSteps[] = {
    "Unvalid",          "ModeMap_HelperDialog", "ModeMap_SummonButton",
    "Summon_WaitOpen",  "Summon_SummonButton",  "Summon_WaitResult",
    "Summon_CloseCard", "Summon_WaitOpenCard",  "Summon_OkButton",
    "Summon_Close"};
constexpr const char* kBossBattleSteps[] = {"Unvalid",
                                            "ModeMap_HelperDialog",
                                            "ModeMap_BattleButton",
                                            "Campaign_BattleButton",
                                            "Loading",
                                            "Battle_EnemyDialog",
                                            "Battle_SelectStrongestUnit",
                                            "Battle_WaitForEnemyOrder",
                                            "Battle_HighlightEnemyOrder",
                                            "Battle",
                                            "VictoryPopupOpen",
                                            "VictoryPopupClose"};
constexpr const char* kMiniTutorialWarBaseSteps[] = {"Unvalid",
                                                     "BuildSteelWarehouse_CutSceneFly",
                                                     "BuildSteelWarehouse_SelectPlaceForBuild",
                                                     "BuildSteelWarehouse_BuyBuildingInShop",
                                                     "BuildSteelWarehouse_SelectBuildingOnMap",
                                                     "BuildSteelWarehouse_OpenFinishNowPopup",
                                                     "BuildSteelWarehouse_TapToFinishNowButton",
                                                     "BuildSteelWarehouse_TapToStoryQuestsButton",
                                                     "BuildSteelWarehouse_StoryQuestsTapToCollectButton",
                                                     "BuildSteelWarehouse_StoryQuestsTapToCompleteButton",
                                                     "CollectSteel_FlyToSteelPlant",
                                                     "CollectSteel_TapToCollectIcon",
                                                     "CollectSteel_RewardCollect",
                                                     "CollectSteel_TapToStoryQuestsButton",
                                                     "CollectSteel_StoryQuestsTapToCollectButton",
                                                     "CollectSteel_StoryQuestsTapToCompleteButton",
                                                     "UpgradeHQ_FlyToHQ",
                                                     "UpgradeHQ_SelectHQOnMap",
                                                     "UpgradeHQ_OpenUpgradePopup",
                                                     "UpgradeHQ_TapToUpgradeButton",
                                                     "UpgradeHQ_TapToFinishNowButton",
                                                     "UpgradeHQ_TapToStoryQuestsButton",
                                                     "UpgradeHQ_StoryQuestsTapToCollectButton",
                                                     "UpgradeHQ_StoryQuestsTapToCompleteButton",
                                                     "UpgradeHQ_FlyToReadyToOpenCluster",
                                                     "UpgradeHQ_TapToOpenClusterButton",
                                                     "UpgradeHQ_WaitUntilClusterOpened",
                                                     "UnlockZone_TapToStoryQuestsButton",
                                                     "UnlockZone_StoryQuestsTapToCollectButton",
                                                     "UnlockZone_StoryQuestsTapToFinishChapterButton",
                                                     "UnlockZone_OpenRewardPopup"};

// A named local-step enumeration; its check reports a value beyond the names
// under the enumeration's own name.
struct LocalStepNames {
    bool (*check)(uint32_t local);
    std::span<const char* const> names;
};

#define VANTOR_LOCAL_STEP_NAMES(Enum, names)                                                                 \
    LocalStepNames {                                                                                         \
        [](uint32_t local) { return VANTOR_CHECK_ENUM(Enum, local, std::size(names)); }, names               \
    }

std::optional<LocalStepNames> localStepNames(GlobalStepType global) {
    switch (global) {
    case 0:
        return VANTOR_LOCAL_STEP_NAMES(FirstBattle_LocalStepType, kFirstBattleSteps);
    case 1:
        return VANTOR_LOCAL_STEP_NAMES(SecondBattle_LocalStepType, kSecondBattleSteps);
    case 2:
        return VANTOR_LOCAL_STEP_NAMES(ThirdBattle_LocalStepType, kThirdBattleSteps);
    case 3:
        return VANTOR_LOCAL_STEP_NAMES(FourthBattle_LocalStepType, kFourthBattleSteps);
    case 4:
        return VANTOR_LOCAL_STEP_NAMES(UpgradeUnit_LocalStepType, kUpgradeUnitSteps);
    case 5:
        return VANTOR_LOCAL_STEP_NAMES(SandboxBegin_LocalStepType, kSandboxBeginSteps);
    case 6:
        return VANTOR_LOCAL_STEP_NAMES(Sandbox_LocalStepType, kSandboxSteps);
    case 7:
        return VANTOR_LOCAL_STEP_NAMES(SummonUnit_LocalStepType, kSummonUnitSteps);
    case 8:
        return VANTOR_LOCAL_STEP_NAMES(BossBattle_LocalStepType, kBossBattleSteps);
    case 25:
        return VANTOR_LOCAL_STEP_NAMES(MiniTutorialWarBase_LocalStepType, kMiniTutorialWarBaseSteps);
    default:
        return std::nullopt;
    }
}

#undef VANTOR_LOCAL_STEP_NAMES

// The local steps of a variant inside a global step: [first, last], last
// open-ended as UINT32_MAX.
struct VariantRange {
    uint32_t first;
    uint32_t last;
};

// Rows: SecondBattle, ThirdBattle, FourthBattle, Sandbox; columns KRU, QOR,
// ZUL, VYX.
constexpr VariantRange kAll = {0, UINT32_MAX};
VariantRange variantRange(GlobalStepType global, GameplayType type) {
    const auto column = size_t(type);
    static constexpr VariantRange kSecond[] = {{0, 18}, {19, 30}, {0, 18}, {0, 18}};
    static constexpr VariantRange kThird[] = {{0, 17}, {18, 26}, {0, 17}, {0, 17}};
    static constexpr VariantRange kFourth[] = {{0, 12}, {13, 21}, {22, UINT32_MAX}, {37, UINT32_MAX}};
    static constexpr VariantRange kSandbox[] = {{0, 1}, {0, 1}, {2, UINT32_MAX}, {0, 1}};
    if (column >= 4)
        return kAll;
    switch (global) {
    case 1:
        return kSecond[column];
    case 2:
        return kThird[column];
    case 3:
        return kFourth[column];
    case 6:
        return kSandbox[column];
    default:
        return kAll;
    }
}

constexpr GlobalStepType kFourthBattle = 3;
// VYXBattle, where a VYX player who saw the fourth battle's page resumes.
constexpr uint32_t kVyxBattleStep = 44;

} // namespace

GlobalStepType miniTutorialGlobalStep(int kind) {
    return kind >= 0 && kind < kMiniTutorialNum ? kind + 21 : kNoGlobalStep;
}

std::string globalStepName(GlobalStepType step) {
    if (!VANTOR_CHECK_ENUM(GlobalStepType, step, kNoGlobalStep))
        return {};
    return kGlobalStepNames[size_t(step)];
}

std::string localStepName(GlobalStepType global, uint32_t local) {
    std::string plain = "Local step: " + std::to_string(local);
    const std::optional<LocalStepNames> names = localStepNames(global);
    if (!names)
        return plain;
    return names->check(local) ? names->names[local] : plain;
}

proto_vantor::TutorialStep globalStepToProto(GlobalStepType step) {
    return static_cast<proto_vantor::TutorialStep>(VANTOR_ENUM_TO_PROTO(GlobalStepType, step, kNoGlobalStep));
}

proto_vantor::MiniTutorialType miniTutorialToProto(int kind) {
    const auto type = MiniTutorialType(kind);
    if (!TUTORIAL_CHECK(type != MiniTutorialType::WarBase))
        return proto_vantor::MiniTutorialType(0);
    return proto_vantor::MiniTutorialType(VANTOR_ENUM_TO_PROTO(MiniTutorialType, kind, kMiniTutorialNum));
}

std::optional<MiniTutorialType> miniTutorialFromProto(int value) {
    if (!VANTOR_CHECK_ENUM(MiniTutorialType, value - 1, kMiniTutorialNum))
        return std::nullopt;
    return MiniTutorialType(value - 1);
}

bool localStepBelongs(GlobalStepType global, GameplayType type, uint32_t local) {
    const VariantRange range = variantRange(global, type);
    return local >= range.first && local <= range.last;
}

uint32_t firstLocalStep(GlobalStepType global, GameplayType type, bool wfs) {
    if (global == kFourthBattle && type == GameplayType::VYX && wfs)
        return kVyxBattleStep;
    return variantRange(global, type).first;
}

} // namespace tutorial_logic::api
