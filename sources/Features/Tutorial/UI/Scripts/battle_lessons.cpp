// Names used: look-ups "battle.page", "battle.startButton", "kru.tankCard",
// "kru.infantryCard", "kru.autoSelect", "kru.commandersTab",
// "kru.commanderCard.bomber", "kru.orderCard.bomber", "kru.orderCard.healing",
// "victory.continue", "modemap.battle", "campaign.attack"; actions
// "battle.disableSlots", "battle.circle", "battle.pause", "battle.unpause",
// "battle.releaseFakeButton", "kru.dragArtillery".
#include "sources/Features/Tutorial/UI/Scripts/battle_lessons.h"

#include "sources/Features/Tutorial/UI/Scripts/lesson_ops.h"

#include <initializer_list>

namespace tutorial_logic::ui::scripts {
namespace {

using namespace ops;
using lib::BoyAlign;

constexpr api::GlobalStepType kFirst = 0;
constexpr api::GlobalStepType kSecond = 1;
constexpr api::GlobalStepType kThird = 2;
constexpr api::GlobalStepType kFourth = 3;
constexpr api::GlobalStepType kSandbox = 6;

// The hand's corner for buttons and cards, and for the mode map's battle.
constexpr lib::HandAlign kTopRight = 3;
constexpr lib::HandAlign kTopLeft = 2;
constexpr glm::vec2 kModeMapHandOffset{40.0f, 40.0f};
constexpr bool kShade = true;
constexpr bool kNoShade = false;

const char* const kBattlePage = "battle.page";
const char* const kStart = "battle.startButton";
const char* const kContinue = "victory.continue";
const char* const kModeMapBattle = "modemap.battle";
const char* const kCampaignAttack = "campaign.attack";

using Operations = std::vector<Operation>;

Operations joined(std::initializer_list<Operations> parts) {
    Operations all;
    for (const Operations& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The element takes the lesson's only input: raised above the shade, the
// page's other input blocked.
Operations onlyInput(const char* target) {
    return {highlight(target), clearInput(target), allowInput(target)};
}

// A card the lesson points at in a circle, remembered for the next dialog.
Operations circledCard(const char* card) {
    return {require(card), action("battle.disableSlots"),   action("battle.circle"),
            raise(card),   hand(card, kTopRight, kNoShade), remember(card)};
}

// A control the lesson points at over the shade, remembered.
Operations pointedOnly(const char* target, bool shade = kShade) {
    return joined({onlyInput(target), {hand(target, kTopRight, shade), remember(target)}});
}

// The start button once both teams have units.
Operations startButton() {
    return joined({onlyInput(kStart), {hand(kStart, kTopRight, kShade)}});
}

// The remembered control goes down before the next dialog.
Operations afterRemembered(const char* key, steps::StepInfo next) {
    return {needRemembered(), lower(), dialog(key, 2, BoyAlign::Right, next)};
}

Operations modeMapBattle() {
    return {raise(kModeMapBattle), hand(kModeMapBattle, kTopLeft, kShade, kModeMapHandOffset)};
}

Operations campaignAttack() {
    return {raise(kCampaignAttack), hand(kCampaignAttack, kTopRight, kShade)};
}

Operations victoryHand() {
    return {hand(kContinue, kTopRight, kNoShade)};
}

void add(std::vector<Row>& rows, api::GlobalStepType global, uint32_t local, Operations operations) {
    rows.push_back({global, std::nullopt, local, std::move(operations)});
}

void addFirstBattle(std::vector<Row>& rows) {
    add(rows, kFirst, 1,
        {require(kBattlePage), action("battle.disableSlots"),
         dialog("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 0, BoyAlign::Left, {kFirst, 2})});
    add(rows, kFirst, 2, {dialog("IDS_TUTORIAL_FIRST_BATTLE_ENEMY_1", 4, BoyAlign::Right, {kFirst, 3})});
    add(rows, kFirst, 3,
        {require(kBattlePage), require(kStart),
         text("IDS_TUTORIAL_FIRST_BATTLE_HELPER_2", 2, BoyAlign::Left, kShade), raise(kStart),
         hand(kStart, kTopRight, kNoShade)});
    add(rows, kFirst, 4, {});
    add(rows, kFirst, 5, victoryHand());
    add(rows, kFirst, 6, {nextLesson(kSecond)});
}

void addSecondBattle(std::vector<Row>& rows) {
    add(rows, kSecond, 1, {dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_1", 1, BoyAlign::Left, {kSecond, 2})});
    add(rows, kSecond, 2, campaignAttack());
    add(rows, kSecond, 3, {});
    add(rows, kSecond, 4, {dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_2", 2, BoyAlign::Right, {kSecond, 5})});
    add(rows, kSecond, 5, joined({{require(kBattlePage)}, circledCard("kru.tankCard")}));
    add(rows, kSecond, 6, afterRemembered("IDS_TUTORIAL_SECOND_BATTLE_HELPER_3", {kSecond, 7}));
    add(rows, kSecond, 7,
        joined({{require(kBattlePage), require("kru.tankCard"), action("battle.circle")},
                pointedOnly("kru.tankCard", kNoShade)}));
    add(rows, kSecond, 8, afterRemembered("IDS_TUTORIAL_SECOND_BATTLE_HELPER_4", {kSecond, 9}));
    add(rows, kSecond, 9, pointedOnly("kru.commandersTab"));
    add(rows, kSecond, 10, afterRemembered("IDS_TUTORIAL_SECOND_BATTLE_HELPER_5", {kSecond, 11}));
    add(rows, kSecond, 11, pointedOnly("kru.commanderCard.bomber"));
    add(rows, kSecond, 12, joined({{lower(), require(kBattlePage)}, startButton()}));
    add(rows, kSecond, 13, {});
    add(rows, kSecond, 14,
        {require(kBattlePage), action("battle.pause"),
         dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_6", 2, BoyAlign::Right, {kSecond, 15})});
    add(rows, kSecond, 15, pointedOnly("kru.orderCard.bomber"));
    add(rows, kSecond, 16, {lower(), clearInput(kBattlePage), action("battle.unpause")});
    add(rows, kSecond, 17, victoryHand());
    add(rows, kSecond, 18, {nextLesson(kThird)});
}

void addThirdBattle(std::vector<Row>& rows) {
    add(rows, kThird, 1, modeMapBattle());
    add(rows, kThird, 2, {dialog("IDS_TUTORIAL_THIRD_BATTLE_HELPER_1", 2, BoyAlign::Left, {kThird, 3})});
    add(rows, kThird, 3, campaignAttack());
    add(rows, kThird, 4, {});
    add(rows, kThird, 5, {dialog("IDS_TUTORIAL_THIRD_BATTLE_HELPER_2", 1, BoyAlign::Left, {kThird, 6})});
    add(rows, kThird, 6, joined({{require(kBattlePage)}, circledCard("kru.autoSelect")}));
    add(rows, kThird, 7, {require(kBattlePage), needRemembered(), action("kru.dragArtillery")});
    add(rows, kThird, 8,
        {lower(), dialog("IDS_TUTORIAL_THIRD_BATTLE_HELPER_4", 1, BoyAlign::Left, {kThird, 9})});
    add(rows, kThird, 9,
        joined({{require(kStart), action("battle.disableSlots"), action("battle.releaseFakeButton")},
                startButton()}));
    add(rows, kThird, 10, {});
    add(rows, kThird, 11,
        joined({{require("kru.orderCard.healing"), action("battle.pause")},
                pointedOnly("kru.orderCard.healing")}));
    add(rows, kThird, 12, {clearInput(kBattlePage), lower(), action("battle.unpause")});
    add(rows, kThird, 13, pointedOnly("kru.orderCard.bomber", kNoShade));
    add(rows, kThird, 14, {clearInput(kBattlePage), lower()});
    add(rows, kThird, 15, victoryHand());
    add(rows, kThird, 16, {nextLesson(kFourth)});
    add(rows, kThird, 17, {clearInput(kBattlePage), lower()});
}

void addFourthBattle(std::vector<Row>& rows) {
    add(rows, kFourth, 1, modeMapBattle());
    add(rows, kFourth, 2, {dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_1", 2, BoyAlign::Left, {kFourth, 3})});
    add(rows, kFourth, 3, campaignAttack());
    add(rows, kFourth, 4, {});
    add(rows, kFourth, 5, {dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_2", 2, BoyAlign::Right, {kFourth, 6})});
    add(rows, kFourth, 6, joined({{require(kBattlePage)}, circledCard("kru.infantryCard")}));
    add(rows, kFourth, 7,
        joined({{lower(), require(kBattlePage), action("battle.disableSlots")}, startButton()}));
    add(rows, kFourth, 8, {});
    add(rows, kFourth, 9,
        {require(kBattlePage), action("battle.pause"),
         dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_3", 1, BoyAlign::Left, {kFourth, 10}, kNoShade)});
    add(rows, kFourth, 10, {require(kBattlePage), action("battle.unpause")});
    add(rows, kFourth, 11, victoryHand());
    add(rows, kFourth, 12, {nextLesson(kSandbox)});
}

} // namespace

std::vector<Row> battleLessonRows() {
    std::vector<Row> rows;
    addFirstBattle(rows);
    addSecondBattle(rows);
    addThirdBattle(rows);
    addFourthBattle(rows);
    return rows;
}

} // namespace tutorial_logic::ui::scripts
