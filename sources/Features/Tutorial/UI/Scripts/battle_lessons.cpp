// Names used: look-ups "battle.page", "battle.startButton", "kru.tankCard",
// "kru.infantryCard", "kru.placedTankSlot", "kru.placedInfantrySlot",
// "kru.autoSelect", "kru.commandersTab", "kru.commanderCard.bomber",
// "kru.orderCard.bomber", "kru.orderCard.healing", "victory.continue",
// "modemap.battle", "campaign.attack"; actions
// "battle.disableSlots", "battle.circle", "battle.pause", "battle.unpause",
// "battle.releaseFakeButton", "kru.dragArtillery".
#include "sources/Features/Tutorial/UI/Scripts/battle_lessons.h"

#include "sources/Features/Tutorial/UI/Scripts/lesson_ops.h"

#include <initializer_list>

namespace tutorial_logic::ui::scripts {
namespace {

using namespace ops;
using namespace api::global_steps;
using lib::BoyAlign;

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

// A player who comes back into a battle he started finds the units the
// lesson puts in already in the formation the server kept: the lesson goes
// on at `placed` instead of pointing at the card.
Operations circledCardUnlessPlaced(const char* card, const char* placedSlot, steps::StepInfo placed) {
    return joined({{require(kBattlePage), runIf(placedSlot, placed)}, circledCard(card)});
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

// The button the hand points at leads into the campaign, where the lesson
// goes on, not to the game modes.
Operations modeMapBattle() {
    return {action("modemap.battleOpensCampaign"), raise(kModeMapBattle),
            hand(kModeMapBattle, kTopLeft, kShade, kModeMapHandOffset)};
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
    add(rows, kFirstBattle, 1,
        {require(kBattlePage), action("battle.disableSlots"),
         dialog("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 0, BoyAlign::Left, {kFirstBattle, 2})});
    add(rows, kFirstBattle, 2,
        {dialog("IDS_TUTORIAL_FIRST_BATTLE_ENEMY_1", 4, BoyAlign::Right, {kFirstBattle, 3})});
    add(rows, kFirstBattle, 3,
        {require(kBattlePage), require(kStart),
         text("IDS_TUTORIAL_FIRST_BATTLE_HELPER_2", 2, BoyAlign::Left, kShade), raise(kStart),
         hand(kStart, kTopRight, kNoShade)});
    add(rows, kFirstBattle, 4, {});
    add(rows, kFirstBattle, 5, victoryHand());
    add(rows, kFirstBattle, 6, {nextLesson(kSecondBattle)});
}

void addSecondBattle(std::vector<Row>& rows) {
    add(rows, kSecondBattle, 1,
        {dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_1", 1, BoyAlign::Left, {kSecondBattle, 2})});
    add(rows, kSecondBattle, 2, campaignAttack());
    add(rows, kSecondBattle, 3, {});
    add(rows, kSecondBattle, 4,
        {dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_2", 2, BoyAlign::Right, {kSecondBattle, 5})});
    add(rows, kSecondBattle, 5,
        circledCardUnlessPlaced("kru.tankCard", "kru.placedTankSlot", {kSecondBattle, 12}));
    add(rows, kSecondBattle, 6, afterRemembered("IDS_TUTORIAL_SECOND_BATTLE_HELPER_3", {kSecondBattle, 7}));
    add(rows, kSecondBattle, 7,
        joined({{require(kBattlePage), require("kru.tankCard"), action("battle.circle")},
                pointedOnly("kru.tankCard", kNoShade)}));
    add(rows, kSecondBattle, 8, afterRemembered("IDS_TUTORIAL_SECOND_BATTLE_HELPER_4", {kSecondBattle, 9}));
    add(rows, kSecondBattle, 9, pointedOnly("kru.commandersTab"));
    add(rows, kSecondBattle, 10, afterRemembered("IDS_TUTORIAL_SECOND_BATTLE_HELPER_5", {kSecondBattle, 11}));
    add(rows, kSecondBattle, 11, pointedOnly("kru.commanderCard.bomber"));
    add(rows, kSecondBattle, 12, joined({{lower(), require(kBattlePage)}, startButton()}));
    add(rows, kSecondBattle, 13, {});
    add(rows, kSecondBattle, 14,
        {require(kBattlePage), action("battle.pause"),
         dialog("IDS_TUTORIAL_SECOND_BATTLE_HELPER_6", 2, BoyAlign::Right, {kSecondBattle, 15})});
    add(rows, kSecondBattle, 15, pointedOnly("kru.orderCard.bomber"));
    add(rows, kSecondBattle, 16, {lower(), clearInput(kBattlePage), action("battle.unpause")});
    add(rows, kSecondBattle, 17, victoryHand());
    add(rows, kSecondBattle, 18, {nextLesson(kThirdBattle)});
}

void addThirdBattle(std::vector<Row>& rows) {
    add(rows, kThirdBattle, 1, modeMapBattle());
    add(rows, kThirdBattle, 2,
        {dialog("IDS_TUTORIAL_THIRD_BATTLE_HELPER_1", 2, BoyAlign::Left, {kThirdBattle, 3})});
    add(rows, kThirdBattle, 3, campaignAttack());
    add(rows, kThirdBattle, 4, {});
    add(rows, kThirdBattle, 5,
        {dialog("IDS_TUTORIAL_THIRD_BATTLE_HELPER_2", 1, BoyAlign::Left, {kThirdBattle, 6})});
    add(rows, kThirdBattle, 6, joined({{require(kBattlePage)}, circledCard("kru.autoSelect")}));
    add(rows, kThirdBattle, 7, {require(kBattlePage), needRemembered(), action("kru.dragArtillery")});
    add(rows, kThirdBattle, 8,
        {lower(), dialog("IDS_TUTORIAL_THIRD_BATTLE_HELPER_4", 1, BoyAlign::Left, {kThirdBattle, 9})});
    add(rows, kThirdBattle, 9,
        joined({{require(kStart), action("battle.disableSlots"), action("battle.releaseFakeButton")},
                startButton()}));
    add(rows, kThirdBattle, 10, {});
    add(rows, kThirdBattle, 11,
        joined({{require("kru.orderCard.healing"), action("battle.pause")},
                pointedOnly("kru.orderCard.healing")}));
    add(rows, kThirdBattle, 12, {clearInput(kBattlePage), lower(), action("battle.unpause")});
    add(rows, kThirdBattle, 13, pointedOnly("kru.orderCard.bomber", kNoShade));
    add(rows, kThirdBattle, 14, {clearInput(kBattlePage), lower()});
    add(rows, kThirdBattle, 15, victoryHand());
    add(rows, kThirdBattle, 16, {nextLesson(kFourthBattle)});
    add(rows, kThirdBattle, 17, {clearInput(kBattlePage), lower()});
}

void addFourthBattle(std::vector<Row>& rows) {
    add(rows, kFourthBattle, 1, modeMapBattle());
    add(rows, kFourthBattle, 2,
        {dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_1", 2, BoyAlign::Left, {kFourthBattle, 3})});
    add(rows, kFourthBattle, 3, campaignAttack());
    add(rows, kFourthBattle, 4, {});
    add(rows, kFourthBattle, 5,
        {dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_2", 2, BoyAlign::Right, {kFourthBattle, 6})});
    add(rows, kFourthBattle, 6,
        circledCardUnlessPlaced("kru.infantryCard", "kru.placedInfantrySlot", {kFourthBattle, 7}));
    add(rows, kFourthBattle, 7,
        joined({{lower(), require(kBattlePage), action("battle.disableSlots")}, startButton()}));
    add(rows, kFourthBattle, 8, {});
    add(rows, kFourthBattle, 9,
        {require(kBattlePage), action("battle.pause"),
         dialog("IDS_TUTORIAL_FOURTH_BATTLE_HELPER_3", 1, BoyAlign::Left, {kFourthBattle, 10}, kNoShade)});
    add(rows, kFourthBattle, 10, {require(kBattlePage), action("battle.unpause")});
    add(rows, kFourthBattle, 11, victoryHand());
    add(rows, kFourthBattle, 12, {nextLesson(kSandbox)});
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
