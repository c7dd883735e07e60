// Names these rows use.
// Look-ups: "campaign.unitsInventory", "hintA.inventory", "hintA.inventoryCard",
// "hintA.upgradeButton", "battle.page", "kru.freeUnitCard", "promote.page",
// "promote.masterCard", "promote.donorCard", "promote.header",
// "promote.masterSlot", "promote.donorSlots", "promote.promoteButton",
// "promoteConfirm.promoteButton", "promoteResult.button",
// "periodicEventMap.page", "periodicEventMap.operation",
// "periodicEventMultiplier.startButton", "yesNoDialog.firstButton",
// "singleArenaLeagues.attack", "singleArenaMultiplier.common",
// "singleArenaBattle.start", "singleArenaMain.page", "singleArenaMain.opponent",
// "singleArenaChoose.attack".
// Actions: "campaign.unitsInventorySkip", "campaign.releaseRemembered",
// "hintA.releaseUpgradeButton", "kru.releaseHint", "kru.artilleryDialog",
// "kru.dragHint", "kru.dragHintEnd", "promote.lowerSelection",
// "periodicEventMap.circle", "periodicEvent.pageScript",
// "yesNoDialog.firstButtonHand", "rewardPopup.hand",
// "singleArenaSearch.hideCancel", "layer.remove".
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"

#include "sources/Features/Tutorial/UI/Scripts/lesson_ops.h"

#include <string>
#include <utility>

namespace tutorial_logic::ui::scripts {
namespace {

using namespace ops;

using api::GlobalStepType;
using steps::StepInfo;
using Ops = std::vector<Operation>;

// A skip button's local step that leads to its global step itself.
constexpr uint32_t kWholeStep = uint32_t(-1);
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr unsigned kHelper = 2;
constexpr unsigned kEnemy = 3;
// Skip buttons sit just under the control they surround.
constexpr int kSkipBelow = -5;

Operation skipBelow(std::string target, StepInfo next) {
    Operation operation = on(OpKind::Skip, std::move(target));
    operation.next = next;
    operation.zOrder = kSkipBelow;
    operation.zFromTarget = true;
    return operation;
}

Operation withNext(OpKind kind, GlobalStepType global) {
    Operation operation = on(kind);
    operation.next = {global, 0};
    return operation;
}

// Raises a control that alone takes the page's input, with a hand on it.
Ops pointAt(const std::string& target, const std::string& page, int align, bool shade, glm::vec2 offset) {
    return {on(OpKind::Highlight, target), on(OpKind::ClearInput, page), on(OpKind::AllowInput, target),
            hand(target, align, shade, offset), on(OpKind::Remember, target)};
}

Ops concat(Ops first, const Ops& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Units inventory, card, upgrade: lesson `global`, skipped to `next`.
void addHintA(std::vector<Row>& rows, GlobalStepType global, GlobalStepType next) {
    const StepInfo skip{next, kWholeStep};
    const auto add = [&](uint32_t local, Ops operations) {
        rows.push_back({global, std::nullopt, local, std::move(operations)});
    };
    add(0, {});
    add(1, {dialog("IDS_TUTORIAL_AFTER_WARBASE_HINT_1_HELPER_1", kHelper, kRight, {global, 2})});
    add(2, {on(OpKind::Highlight, "campaign.unitsInventory"), hand("campaign.unitsInventory", 2, false),
            on(OpKind::Remember, "campaign.unitsInventory"), action("campaign.unitsInventorySkip", skip)});
    add(3, {on(OpKind::NeedRemembered), on(OpKind::Lower), on(OpKind::Unskip)});
    add(4,
        {on(OpKind::Unskip), action("campaign.releaseRemembered"), on(OpKind::Require, "hintA.inventoryCard"),
         text("IDS_TUTORIAL_AFTER_WARBASE_HINT_1_HELPER_2", kHelper, kRight, false),
         on(OpKind::Highlight, "hintA.inventoryCard"), hand("hintA.inventoryCard", 0, false, {0.0f, -60.0f}),
         on(OpKind::Remember, "hintA.inventoryCard"), skipBelow("hintA.inventoryCard", skip)});
    add(5, {on(OpKind::Unskip), on(OpKind::Lower), on(OpKind::ClearInput, "hintA.inventory")});
    add(6, {dialog("IDS_TUTORIAL_AFTER_WARBASE_HINT_1_HELPER_3", kHelper, kLeft, {global, 7})});
    add(7, {on(OpKind::Highlight, "hintA.upgradeButton"), hand("hintA.upgradeButton", 2, true),
            skipBelow("hintA.upgradeButton", skip)});
    add(8, {on(OpKind::Unskip), action("hintA.releaseUpgradeButton"), withNext(OpKind::Next, next)});
}

// The free unit card, then artillery out of the front slots, on the KRU
// battle page: lesson `global`, which leads to `next`.
void addHintB(std::vector<Row>& rows, GlobalStepType global, GlobalStepType next) {
    const auto add = [&](uint32_t local, Ops operations) {
        rows.push_back({global, std::nullopt, local, std::move(operations)});
    };
    add(0, {});
    add(1, {on(OpKind::Require, "battle.page"), on(OpKind::Require, "kru.freeUnitCard"),
            dialog("IDS_TUTORIAL_AFTER_WARBASE_HINT_2_HELPER_1", kHelper, kRight, {global, 2})});
    add(2, {on(OpKind::Require, "battle.page"), on(OpKind::Lower), on(OpKind::ClearInput, "battle.page"),
            on(OpKind::Highlight, "kru.freeUnitCard"), hand("kru.freeUnitCard", 3, false),
            on(OpKind::Remember, "kru.freeUnitCard"), skipBelow("kru.freeUnitCard", {global, 3})});
    add(3, {on(OpKind::Unskip), action("kru.releaseHint"), action("kru.artilleryDialog", {global, 4})});
    add(4, {action("kru.dragHint", {global, 5})});
    add(5, {action("kru.dragHintEnd", {next, 0})});
}

struct Line {
    const char* key;
    unsigned speaker;
    int align;
};

// Dialogs from local step 1 on, each tap leading to the next.
void addDialogs(std::vector<Row>& rows, GlobalStepType global, std::initializer_list<Line> lines) {
    uint32_t local = 1;
    for (const Line& line : lines) {
        rows.push_back(
            {global, std::nullopt, local, {dialog(line.key, line.speaker, line.align, {global, local + 1})}});
        ++local;
    }
}

void addPromote(std::vector<Row>& rows) {
    constexpr GlobalStepType kPromote = 21;
    const glm::vec2 above{0.0f, -60.0f};
    const Ops donor =
        concat({on(OpKind::Lower)}, pointAt("promote.donorCard", "promote.page", 1, false, above));
    const auto add = [&](uint32_t local, Ops operations) {
        rows.push_back({kPromote, std::nullopt, local, std::move(operations)});
    };
    add(0, {});
    add(1, {dialog("IDS_TUTORIAL_PROMOTE_HELPER_1", kHelper, kLeft, {kPromote, 2})});
    add(2, concat({text("IDS_TUTORIAL_PROMOTE_HELPER_2", kHelper, kLeft, true)},
                  pointAt("promote.masterCard", "promote.page", 1, false, above)));
    add(3, concat({text("IDS_TUTORIAL_PROMOTE_HELPER_3", kHelper, kLeft, true)}, donor));
    add(4, concat({text("IDS_TUTORIAL_PROMOTE_HELPER_4", kHelper, kLeft, true)}, donor));
    add(5, donor);
    add(6, donor);
    add(7, {on(OpKind::Lower), optional(on(OpKind::Highlight, "promote.header")),
            optional(on(OpKind::Highlight, "promote.masterSlot")),
            optional(on(OpKind::Highlight, "promote.donorSlots")),
            dialog("IDS_TUTORIAL_PROMOTE_HELPER_5", kHelper, kRight, {kPromote, 8})});
    add(8, pointAt("promote.promoteButton", "promote.page", 3, true, glm::vec2(0.0f)));
    add(9, {on(OpKind::Lower), action("promote.lowerSelection")});
    add(10, {on(OpKind::AllowInput, "promoteConfirm.promoteButton"),
             hand("promoteConfirm.promoteButton", 2, false)});
    add(11, {});
    add(12, {dialog("IDS_TUTORIAL_PROMOTE_RESULT_HELPER_1", kHelper, kLeft, {kPromote, 13})});
    add(13, {on(OpKind::Highlight, "promoteResult.button"), on(OpKind::AllowInput, "promoteResult.button"),
             hand("promoteResult.button", 2, false)});
    add(14, {on(OpKind::FinishMini)});
}

void addPeriodicEvent(std::vector<Row>& rows) {
    constexpr GlobalStepType kEvent = 22;
    const auto add = [&](uint32_t local, Ops operations) {
        rows.push_back({kEvent, std::nullopt, local, std::move(operations)});
    };
    add(0, {});
    add(1, {dialog("IDS_TUTORIAL_PERIODIC_EVENT_HELPER_MAP", kHelper, kRight, {kEvent, 2})});
    add(2, {on(OpKind::AllowInput, "periodicEventMap.operation"),
            hand("periodicEventMap.operation", 0, false, {12.0f, -40.0f}), action("periodicEventMap.circle"),
            on(OpKind::Remember, "periodicEventMap.operation")});
    add(3, {on(OpKind::NeedRemembered), on(OpKind::Require, "periodicEventMap.page"), on(OpKind::Lower),
            on(OpKind::ClearInput, "periodicEventMap.page")});
    add(4, {on(OpKind::Highlight, "periodicEventMultiplier.startButton"),
            on(OpKind::AllowInput, "periodicEventMultiplier.startButton"),
            hand("periodicEventMultiplier.startButton", 3, true),
            on(OpKind::Remember, "periodicEventMultiplier.startButton")});
    // The field's moments are the event page's own.
    for (uint32_t local = 5; local <= 7; ++local)
        add(local, {action("periodicEvent.pageScript", {kEvent, local})});
}

void addSingleArena(std::vector<Row>& rows) {
    constexpr GlobalStepType kArena = 24;
    const auto add = [&](uint32_t local, Ops operations) {
        rows.push_back({kArena, std::nullopt, local, std::move(operations)});
    };
    add(0, {});
    add(1, {on(OpKind::AllowInput, "yesNoDialog.firstButton"), action("yesNoDialog.firstButtonHand")});
    add(2, {action("rewardPopup.hand")});
    add(3,
        {on(OpKind::AllowInput, "singleArenaLeagues.attack"), handAbove("singleArenaLeagues.attack", 3, 15)});
    add(4, {on(OpKind::AllowInput, "singleArenaMultiplier.common"),
            hand("singleArenaMultiplier.common", 3, false)});
    add(5, {on(OpKind::AllowInput, "singleArenaBattle.start")});
    add(6, {hand("singleArenaBattle.start", 3, false)});
    add(7, {action("singleArenaSearch.hideCancel")});
    add(8, {on(OpKind::Require, "singleArenaMain.page"),
            dialog("IDS_TUTORIAL_SINGLE_ARENA_HELPER_1", kHelper, kLeft, {kArena, 9})});
    add(9, {on(OpKind::AllowInput, "singleArenaMain.opponent"),
            handAbove("singleArenaMain.opponent", 2, 10, {70.0f, 50.0f})});
    add(10, {on(OpKind::Highlight, "singleArenaChoose.attack"),
             on(OpKind::AllowInput, "singleArenaChoose.attack"), hand("singleArenaChoose.attack", 3, false)});
}

} // namespace

std::vector<LessonRange> hintLessonRanges() {
    return {{14, 0},  {15, 8}, {16, 5}, {17, 2},  {18, 8}, {19, 5},
            {21, 14}, {22, 7}, {23, 2}, {24, 10}, {26, 7}};
}

std::vector<Row> hintLessonRows() {
    std::vector<Row> rows;
    rows.push_back({14, std::nullopt, 0, {}});
    addHintA(rows, 15, 16);
    addHintA(rows, 18, 19);
    addHintB(rows, 16, 14);
    addHintB(rows, 19, 17);

    rows.push_back({17, std::nullopt, 0, {}});
    addDialogs(rows, 17, {{"IDS_TUTORIAL_AFTER_WARBASE_HARD_BATTLE_HELPER_1", kEnemy, kRight}});
    // The hard battle starts over, reported again.
    rows.push_back({17, std::nullopt, 2, {withNext(OpKind::Next, 17)}});

    addPromote(rows);
    addPeriodicEvent(rows);

    rows.push_back({23, std::nullopt, 0, {}});
    addDialogs(rows, 23, {{"IDS_TUTORIAL_IDLE_QUESTS_HELPER_1", kHelper, kRight}});
    rows.push_back({23, std::nullopt, 2, {on(OpKind::FinishMini)}});

    addSingleArena(rows);

    rows.push_back({26, std::nullopt, 0, {}});
    addDialogs(rows, 26,
               {{"IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_HELPER_1", kHelper, kRight},
                {"IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_ENEMY_1", kEnemy, kLeft},
                {"IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_HELPER_2", kHelper, kRight},
                {"IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_ENEMY_2", kEnemy, kLeft},
                {"IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_ENEMY_3", kEnemy, kLeft},
                {"IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_HELPER_3", kHelper, kRight}});
    // The lesson ends without a report: the layer goes and the map gives the
    // new difficulty's reward.
    rows.push_back({26, std::nullopt, 7, {action("layer.remove")}});
    return rows;
}

} // namespace tutorial_logic::ui::scripts
