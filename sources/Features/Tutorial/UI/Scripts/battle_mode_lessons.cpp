// Names the rows use. Look-ups: "modemap.battle", "campaign.attack",
// "victory.continue" (the road into the campaign and the debriefing, shared
// with the KRU lessons); "qor.page", "qor.startButton" (only while both teams
// have units), "qor.firstOrderCard"; "zul.page", "zul.spawnButton",
// "zul.spawnButtonReady" (only while the generator allows a spawn);
// "vyx.page", "vyx.startButton", "vyx.startElement" (the start element the
// unit-choice setting picks). Actions: "modemap.battleOpensCampaign",
// "modemap.battleStartsCampaign",
// "qor.spawnDrag", "zul.pause", "zul.unpause", "zul.removeHint",
// "zul.mergeDrag", "zul.refreshView", "vyx.startButtonStartsCampaign",
// "vyx.hideStartElement".
#include "sources/Features/Tutorial/UI/Scripts/battle_mode_lessons.h"

#include "sources/Features/Tutorial/UI/Scripts/lesson_ops.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include <initializer_list>
#include <utility>

namespace tutorial_logic::ui::scripts {
namespace {

using namespace ops;

using api::GameplayType;
using api::GlobalStepType;
using namespace api::global_steps;

constexpr int kLeft = int(lib::BoyAlign::Left);
constexpr int kRight = int(lib::BoyAlign::Right);
constexpr lib::HandAlign kHandBottomRight = 0;
constexpr lib::HandAlign kHandTopLeft = 2;
constexpr lib::HandAlign kHandTopRight = 3;
// The mode map's battle button takes its hand off its corner.
constexpr glm::vec2 kModeMapHandOffset{40.0f, 40.0f};

Operation modeMapHand() {
    Operation operation = hand("modemap.battle", kHandTopLeft, true);
    operation.offset = kModeMapHandOffset;
    return operation;
}

// Lifted above the shade as the only control of its page that takes input.
std::vector<Operation> onlyInput(const char* target) {
    return {on(OpKind::Highlight, target), on(OpKind::ClearInput, target), on(OpKind::AllowInput, target)};
}

std::vector<Operation> joined(std::initializer_list<std::vector<Operation>> parts) {
    std::vector<Operation> all;
    for (const std::vector<Operation>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The road's shared moments, as the KRU lessons show them.
std::vector<Operation> modeMapBattle() {
    return {action("modemap.battleOpensCampaign"), on(OpKind::Raise, "modemap.battle"), modeMapHand()};
}
std::vector<Operation> campaignAttack() {
    return {on(OpKind::Raise, "campaign.attack"), hand("campaign.attack", kHandTopRight, true)};
}
std::vector<Operation> victoryHand() {
    return {hand("victory.continue", kHandTopRight, false)};
}
// The mode map's battle button, which here starts the campaign's battle.
std::vector<Operation> modeMapCampaignBattle() {
    return joined({{action("modemap.battleStartsCampaign")}, onlyInput("modemap.battle"), {modeMapHand()}});
}

class Lesson {
public:
    Lesson(std::vector<Row>& rows, GlobalStepType global, GameplayType variant)
        : mRows(rows), mGlobal(global), mVariant(variant) {}
    Lesson& at(uint32_t local, std::vector<Operation> operations) {
        mRows.push_back({mGlobal, mVariant, local, std::move(operations)});
        return *this;
    }
    Lesson& nothingAt(std::initializer_list<uint32_t> locals) {
        for (const uint32_t local : locals)
            at(local, {});
        return *this;
    }

private:
    std::vector<Row>& mRows;
    GlobalStepType mGlobal;
    GameplayType mVariant;
};

void addQORLessons(std::vector<Row>& rows) {
    const std::vector<Operation> spawnDrag = {on(OpKind::Require, "qor.firstOrderCard"),
                                              action("qor.spawnDrag")};
    Lesson(rows, kSecondBattle, GameplayType::QOR)
        .at(20, {dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_EXP_1", 2, kLeft, {kSecondBattle, 21})})
        .at(21, {dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_EXP_2", 2, kLeft, {kSecondBattle, 22})})
        .at(22, modeMapCampaignBattle())
        .at(23, onlyInput("qor.startButton"))
        .at(24, {hand("qor.startButton", kHandTopRight, true)})
        // The battle may already have left its page: nothing to clear then.
        .at(25, {optional(on(OpKind::ClearInput, "qor.page"))})
        .at(26, {optional(on(OpKind::ClearInput, "qor.page"))})
        .at(27, spawnDrag)
        .nothingAt({28})
        .at(29, victoryHand())
        .at(30, {nextLesson(kThirdBattle)});
    Lesson(rows, kThirdBattle, GameplayType::QOR)
        .at(19, modeMapBattle())
        .at(20, {dialog("IDS_TUTORIAL_THIRD_BATTLE_HELPER_1", 2, kLeft, {kThirdBattle, 21})})
        .at(21, campaignAttack())
        .nothingAt({22, 24})
        .at(23, spawnDrag)
        .at(25, victoryHand())
        .at(26, {nextLesson(kFourthBattle)});
    Lesson(rows, kFourthBattle, GameplayType::QOR)
        .at(14, modeMapBattle())
        .at(15, {dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_1", 2, kLeft, {kFourthBattle, 16})})
        .at(16, campaignAttack())
        .nothingAt({17, 19})
        .at(18, spawnDrag)
        .at(20, victoryHand())
        .at(21, {nextLesson(kSandbox)});
}

void addZULLesson(std::vector<Row>& rows) {
    const Operation pause = action("zul.pause");
    const Operation unpause = action("zul.unpause");
    // The page's own hint hand gives way to the lesson's.
    const Operation removeHint = action("zul.removeHint");
    const Operation clearInput = on(OpKind::ClearInput, "zul.page");
    const Operation lower = on(OpKind::Lower, "");
    const auto pointedAt = [](const char* target) {
        return std::vector<Operation>{hand(target, kHandTopRight, true), on(OpKind::Remember, target)};
    };
    Lesson(rows, kFourthBattle, GameplayType::ZUL)
        .nothingAt({23, 30})
        .at(24, {pause, dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_1_ZUL", 2, kRight, {kFourthBattle, 25})})
        .at(25, joined({onlyInput("zul.spawnButton"), pointedAt("zul.spawnButton")}))
        .at(26, {lower, clearInput, unpause})
        .at(27, {removeHint, pause,
                 dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_2_ZUL", 1, kRight, {kFourthBattle, 28})})
        .at(28, joined({{removeHint, clearInput, on(OpKind::Highlight, "zul.spawnButtonReady"),
                         on(OpKind::AllowInput, "zul.spawnButtonReady")},
                        pointedAt("zul.spawnButtonReady")}))
        .at(29, {removeHint, lower, clearInput, unpause})
        .at(31, {removeHint, action("zul.mergeDrag"), pause})
        .at(32, {removeHint, action("zul.refreshView"), unpause})
        .at(33, {removeHint, pause,
                 dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_3_ZUL", 2, kRight, {kFourthBattle, 34})})
        .at(34, {unpause})
        .at(35, victoryHand())
        .at(36, {nextLesson(kSandbox)});
}

void addVYXLesson(std::vector<Row>& rows) {
    // The upgrade buttons stand right above the start: its hand comes from
    // below.
    const lib::HandAlign startHand = kHandBottomRight;
    Lesson(rows, kFourthBattle, GameplayType::VYX)
        .at(38, {dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_EXP_1", 2, kLeft, {kFourthBattle, 39})})
        .at(39, {dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_EXP_2", 2, kLeft, {kFourthBattle, 40})})
        .at(40, modeMapCampaignBattle())
        .at(41, joined({{action("vyx.startButtonStartsCampaign")}, onlyInput("vyx.startButton")}))
        .at(42, {hand("vyx.startButton", startHand, true)})
        .at(43, joined({onlyInput("vyx.startElement"), {hand("vyx.startElement", startHand, true)}}))
        .at(44, {action("vyx.hideStartElement"), on(OpKind::ClearInput, "vyx.page")})
        .at(45, {nextLesson(kSandbox)});
}

} // namespace

std::vector<Row> battleModeLessonRows() {
    std::vector<Row> rows;
    addQORLessons(rows);
    addZULLesson(rows);
    addVYXLesson(rows);
    return rows;
}

} // namespace tutorial_logic::ui::scripts
