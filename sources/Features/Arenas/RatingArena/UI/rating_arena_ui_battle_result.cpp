// The battle result block of the rating arena's debriefings, built from the
// battle logic's last battle.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"

#include <cstdlib>
#include <string>

namespace rating_arena::ui::lib {
namespace {

using api::BattleResultSide;

// Each extra row of the own column moves the block up by half of this.
constexpr float kExtraRow = 43.0f;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kRed = 0xFFFF0000u;

UIElement* number(const std::string& value, uint32_t color = 0xFFFFFFFFu, const char* name = "Value") {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = Font::Size::S20;
    info.color = color;
    UIElement* text = ui_lib::text::create(name, "", {100.0f, -1.0f}, info, glm::vec2(0.0f), false);
    text->getProp<UIPText>()->setPlainText(value);
    return text;
}

UIElement* image(const char* name, float scale = 0.5f) {
    return ui_lib::image::create(name, glm::vec2(0.0f), scale);
}

UIElement* star() {
    UIElement* star = image("debriefing_star");
    star->getProp<UIPImage>()->setColor(0xFFB0A085u);
    return star;
}

// The winner's "(+delta)" after a green arrow.
void addGain(UIElement* row, uint32_t delta) {
    row->addChild(gap(5.0f));
    row->addChild(image("upgrade_arrow_green"));
    row->addChild(number("(+" + std::to_string(delta) + ")", kGreen));
}

UIElement* placeRow(uint32_t before, uint32_t after) {
    UIElement* row = layoutRow("Place", {0.0f, 130.0f});
    for (UIElement* child : {star(), gap(2.0f), number(std::to_string(before)), gap(2.0f), star(), gap(5.0f),
                             image("arrow_place"), gap(5.0f), star(), gap(2.0f),
                             number(std::to_string(after)), gap(2.0f), star(), gap(6.0f)})
        row->addChild(child);
    const bool climbed = after < before;
    const int difference = std::abs(static_cast<int>(before) - static_cast<int>(after));
    row->addChild(image(climbed ? "upgrade_arrow_green" : "upgrade_arrow_red"));
    row->addChild(number("(" + std::string(climbed ? "+" : "-") + std::to_string(difference) + ")",
                         climbed ? kGreen : kRed, "Change"));
    return row;
}

UIElement* side(const BattleResultSide& result, bool enemy, uint32_t placeBefore, uint32_t placeAfter) {
    UIElement* column = ui_lib::empty::create(enemy ? "Enemy" : "Own", {10.0f, 10.0f}, glm::vec2(0.0f));
    UIElement* avatar = player_info::ui::lib::avatar(
        result.avatar, player_info::ui::lib::avatarFrameByStage(result.campaignProgress), result.level,
        glm::vec2(0.0f), 1.25f);
    avatar->setZOrder(5);
    column->addChild(avatar);
    if (result.isWinner) {
        UIElement* glow = ui_lib::glow::create({300.0f, 300.0f}, {0.0f, 5.0f}, 0xFFFF9C00u, 1.0f);
        glow->setZOrder(0);
        column->addChild(glow);
        UIElement* wreath = ui_lib::wreath::create(glm::vec2(0.0f), 0xFFFFE04Fu, false, 0, 0.6f);
        wreath->setZOrder(1);
        column->addChild(wreath);
    }
    ui_lib::text::Info nameStyle;
    nameStyle.font = Font::Name::TahomaBold;
    nameStyle.size = Font::Size::S22;
    UIElement* name = ui_lib::text::create("Name", "", {200.0f, -1.0f}, nameStyle, {0.0f, -85.0f}, true);
    // Other players' names are shown as written.
    name->getProp<UIPText>()->setPlainText(result.name.data());
    column->addChild(name);
    if (enemy)
        return column;

    UIElement* points = layoutRow("Points", {0.0f, 85.0f});
    points->addChild(image("icon_rating_arena_league_point"));
    points->addChild(gap(2.0f));
    points->addChild(number(std::to_string(result.pointsAfter)));
    if (result.isWinner)
        addGain(points, result.pointsDelta);
    column->addChild(points);

    const bool placeChanged = placeBefore != 0 && placeAfter != 0 && placeBefore != placeAfter;
    if (placeChanged) {
        UIElement* row = placeRow(placeBefore, placeAfter);
        column->addChild(row);
        UIElement* panel = ui_lib::text_area::createTinted("Panel", row->getSize() + glm::vec2(20.0f, 10.0f),
                                                           row->getPos(), 0xFF000000u, 0.3f);
        panel->setZOrder(0);
        column->addChild(panel);
    }
    if (result.inAlliance) {
        UIElement* war = layoutRow("Alliance", {0.0f, placeChanged ? 175.0f : 130.0f});
        war->addChild(image("alliance_icon_warpoints"));
        war->addChild(gap(2.0f));
        war->addChild(number(std::to_string(result.alliancePointsAfter)));
        if (result.isWinner)
            addGain(war, result.alliancePointsDelta);
        column->addChild(war);
    }
    return column;
}

} // namespace

UIElement* createBattleResult(const glm::vec2& pos) {
    UIElement* block = ui_lib::empty::create("BattleResult", {10.0f, 10.0f}, pos);
    block->addChild(ui_lib::image::create("icon_versus", glm::vec2(0.0f)));
    const api::RatingArenaBattleLogic* battle = api::RatingArenaBattleLogic::get();
    if (!battle)
        return block;
    const BattleResultSide& own = battle->getOwnResult();
    const BattleResultSide& enemy = battle->getEnemyResult();
    const uint32_t before = battle->getOwnPlaceBefore();
    const uint32_t after = battle->getOwnPlaceAfter();
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    float extra = alliances && alliances->hasAlliance() ? kExtraRow : 0.0f;
    if (before != 0 && after != 0 && before != after)
        extra += kExtraRow;

    UIElement* ownColumn = side(own, false, before, after);
    ownColumn->setPos({-205.0f, 0.0f});
    block->addChild(ownColumn);
    UIElement* enemyColumn = side(enemy, true, 0, 0);
    enemyColumn->setPos({205.0f, 0.0f});
    block->addChild(enemyColumn);
    block->addChild(ui_lib::image::create(
        "OwnCup", own.isWinner ? "arena_icon_gold_cup" : "arena_icon_other_cup", {-86.0f, 0.0f}));
    block->addChild(ui_lib::image::create(
        "EnemyCup", enemy.isWinner ? "arena_icon_gold_cup" : "arena_icon_other_cup", {86.0f, 0.0f}));
    if (own.isWinner)
        block->addChild(
            ui_lib::line::create("Line", {624.0f, 2.0f}, {0.0f, extra + 115.0f}, 0xFFFFFFFFu, 0.1f));
    // The extra rows stay centred.
    block->setPos({pos.x, pos.y - extra / 2.0f});
    return block;
}

} // namespace rating_arena::ui::lib
