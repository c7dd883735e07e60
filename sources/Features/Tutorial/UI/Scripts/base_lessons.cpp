// Names the rows use.
// Look-ups: "modemap.page", "modemap.unitsInventory", "modemap.building1",
// "modemap.battle", "campaign.attack", "unitsInventory.page",
// "unitsInventory.lessonCard", "unitInfo.params", "unitInfo.upgradeCost",
// "unitInfo.upgradeButton", "unitInfo.equipButton", "unitInfo.close",
// "summon.summonButton", "summon.firstResultCard",
// "presentation.closeButton", "battle.page", "kru.freeUnitCard",
// "victory.continue".
// Actions: "modemap.battleHand", "modemap.battleOpensCampaign", "modemap.enableSummon",
// "unitInfo.countUpgradeTaps", "unitInfo.equipCallback", "battle.pause",
// "battle.unpause", "battle.enableSlots", "kru.disableSlotsForFreeCard",
// "kru.enemyCommanderCircle", "zul.showUnitTypes", "zul.moveUnitTypes",
// "notifications.clearTutorialFlag".
#include "sources/Features/Tutorial/UI/Scripts/base_lessons.h"

#include "sources/Features/Tutorial/UI/Scripts/lesson_ops.h"

namespace tutorial_logic::ui::scripts {
namespace {

using namespace ops;
using namespace api::global_steps;
using api::GameplayType;

constexpr int kLeft = 0;
constexpr int kRight = 1;

constexpr const char* kModeMap = "modemap.page";
constexpr const char* kInventoryButton = "modemap.unitsInventory";
constexpr const char* kBuilding = "modemap.building1";
constexpr const char* kBattleButton = "modemap.battle";
constexpr const char* kLessonCard = "unitsInventory.lessonCard";
constexpr const char* kParams = "unitInfo.params";
constexpr const char* kUpgradeCost = "unitInfo.upgradeCost";
constexpr const char* kUpgradeButton = "unitInfo.upgradeButton";
constexpr const char* kEquipButton = "unitInfo.equipButton";
constexpr const char* kClose = "unitInfo.close";
constexpr const char* kSummonButton = "summon.summonButton";
constexpr const char* kResultCard = "summon.firstResultCard";
constexpr const char* kBattlePage = "battle.page";
constexpr const char* kFreeCard = "kru.freeUnitCard";

Operation closeHand() {
    Operation close = hand(kClose, 1, false, {150.0f, -60.0f});
    close.zOrder = 100;
    close.zFromTarget = true;
    return close;
}

Operation summonBuildingHand() {
    Operation building = hand(kBuilding, 3, false, {-100.0f, 60.0f});
    building.zOrder = 20;
    return building;
}

std::vector<Row> upgradeUnit() {
    const std::vector<Operation> upgradeParts = {require(kParams), require(kUpgradeCost),
                                                 require(kUpgradeButton)};
    std::vector<Operation> upgradeButton = upgradeParts;
    upgradeButton.insert(upgradeButton.end(), {action("unitInfo.countUpgradeTaps"), highlight(kParams),
                                               highlight(kUpgradeCost), highlight(kUpgradeButton),
                                               allowInput(kUpgradeButton), hand(kUpgradeButton, 2, true)});
    std::vector<Operation> secondDialog = upgradeParts;
    secondDialog.insert(secondDialog.end(),
                        {clearInput(kParams), remember(kParams), lower(), remember(kUpgradeCost), lower(),
                         remember(kUpgradeButton), lower(),
                         dialog("IDS_TUTORIAL_UPGRADE_UNIT_HELPER_3", 2, kRight, {kUpgradeUnit, 9})});
    return {
        {kUpgradeUnit, {}, 1, {dialog("IDS_TUTORIAL_UPGRADE_UNIT_HELPER_1", 2, kLeft, {kUpgradeUnit, 2})}},
        {kUpgradeUnit,
         {},
         2,
         {raise(kInventoryButton), hand(kInventoryButton, 2, true, {20.0f, 20.0f}),
          remember(kInventoryButton)}},
        {kUpgradeUnit, {}, 3, {require(kModeMap), needRemembered(), lower(), clearInput(kModeMap)}},
        {kUpgradeUnit,
         {},
         4,
         {allowInput(kLessonCard), hand(kLessonCard, 0, false, {0.0f, -60.0f}), remember(kLessonCard)}},
        {kUpgradeUnit, {}, 5, {forget(), clearInput("unitsInventory.page")}},
        {kUpgradeUnit, {}, 6, {dialog("IDS_TUTORIAL_UPGRADE_UNIT_HELPER_2", 2, kLeft, {kUpgradeUnit, 7})}},
        {kUpgradeUnit, {}, 7, upgradeButton},
        {kUpgradeUnit, {}, 8, secondDialog},
        {kUpgradeUnit,
         {},
         9,
         {highlight(kEquipButton), action("unitInfo.equipCallback"), allowInput(kEquipButton),
          hand(kEquipButton, 3, true)}},
        {kUpgradeUnit, {}, 10, {clearInput(kClose), allowInput(kClose), closeHand()}},
        {kUpgradeUnit, {}, 11, {nextLesson(kSandbox)}},
    };
}

std::vector<Row> sandboxBegin() {
    return {
        {kSandboxBegin, {}, 1, {dialog("IDS_TUTORIAL_SANDBOX_BEGIN_HELPER_1", 2, kLeft, {kSandboxBegin, 2})}},
        // The map's own hand stays on its battle button for the sandbox.
        {kSandboxBegin, {}, 2, {on(OpKind::Action, "modemap.battleHand", true), nextLesson(kSandbox)}},
    };
}

std::vector<Row> sandbox() {
    // The summon opens on the base: the lesson goes straight on to the boss
    // battle, and the summon lesson is reached only when the server says so.
    const std::vector<Operation> startSummon = {require(kBuilding), nextLesson(kBossBattle),
                                                clearInput(kModeMap), action("modemap.enableSummon")};
    return {
        {kSandbox, {}, 1, startSummon},
        {kSandbox, GameplayType::ZUL, 3, startSummon},
        {kSandbox,
         GameplayType::ZUL,
         4,
         {action("battle.pause"), action("zul.showUnitTypes"),
          dialog("IDS_ZUL_BATTLE_TUTORIAL_SANDBOX_HELPER_1_ZUL", 2, kRight, {kSandbox, 5})}},
        {kSandbox, GameplayType::ZUL, 5, {action("zul.moveUnitTypes"), action("battle.unpause")}},
    };
}

std::vector<Row> summonUnit() {
    return {
        {kSummonUnit, {}, 1, {dialog("IDS_TUTORIAL_SUMMON_UNIT_HELPER_1", 2, kLeft, {kSummonUnit, 2})}},
        {kSummonUnit, {}, 2, {allowInput(kBuilding), summonBuildingHand(), remember(kBuilding)}},
        {kSummonUnit, {}, 3, {needRemembered(), lower()}},
        {kSummonUnit,
         {},
         4,
         {highlight(kSummonButton), allowInput(kSummonButton), hand(kSummonButton, 3, true),
          remember(kSummonButton)}},
        // Told at once, so a restart after the summon resumes at the boss battle.
        {kSummonUnit, {}, 5, {needRemembered(), lower(), report(kBossBattle)}},
        {kSummonUnit,
         {},
         6,
         {highlight(kResultCard), allowInput(kResultCard), hand(kResultCard, 0, true, {0.0f, -70.0f}),
          remember(kResultCard)}},
        {kSummonUnit, {}, 7, {lower()}},
        {kSummonUnit, {}, 8, {hand("presentation.closeButton", 3, false, {}, true)}},
        {kSummonUnit, {}, 9, {nextLesson(kBossBattle)}},
    };
}

std::vector<Row> bossBattle() {
    return {
        {kBossBattle, {}, 1, {dialog("IDS_TUTORIAL_BOSS_BATTLE_HELPER_1", 1, kLeft, {kBossBattle, 2})}},
        {kBossBattle,
         {},
         2,
         {action("modemap.battleOpensCampaign"), raise(kBattleButton),
          hand(kBattleButton, 2, true, {40.0f, 40.0f})}},
        {kBossBattle, {}, 3, {raise("campaign.attack"), hand("campaign.attack", 3, true)}},
        {kBossBattle, {}, 4, {}},
        {kBossBattle, {}, 5, {dialog("IDS_TUTORIAL_BOSS_BATTLE_ENEMY_1", 5, kRight, {kBossBattle, 6})}},
        // Without an empty slot there is no free card, and nothing is raised.
        {kBossBattle,
         {},
         6,
         {require(kBattlePage), action("kru.disableSlotsForFreeCard"), raise(kFreeCard, true),
          hand(kFreeCard, 3, true, {}, true), remember(kFreeCard, true)}},
        {kBossBattle,
         {},
         7,
         {lower(), require(kBattlePage), action("battle.enableSlots"), clearInput(kBattlePage)}},
        {kBossBattle,
         {},
         8,
         {require(kBattlePage), dialog("IDS_TUTORIAL_BOSS_BATTLE_ENEMY_2", 2, kLeft, {kBossBattle, 9}, false),
          action("kru.enemyCommanderCircle"), action("battle.pause"), action("battle.enableSlots"),
          clearInput(kBattlePage)}},
        {kBossBattle,
         {},
         9,
         {require(kBattlePage), action("battle.unpause"), action("battle.enableSlots"),
          clearInput(kBattlePage)}},
        {kBossBattle, {}, 10, {hand("victory.continue", 3, false)}},
        // The notifications held back through the lessons answer again.
        {kBossBattle, {}, 11, {nextLesson(kAfterWarbaseHint0), action("notifications.clearTutorialFlag")}},
    };
}

} // namespace

std::vector<Row> baseLessonRows() {
    std::vector<Row> rows;
    for (std::vector<Row> lesson : {upgradeUnit(), sandboxBegin(), sandbox(), summonUnit(), bossBattle()})
        rows.insert(rows.end(), std::make_move_iterator(lesson.begin()),
                    std::make_move_iterator(lesson.end()));
    return rows;
}

} // namespace tutorial_logic::ui::scripts
