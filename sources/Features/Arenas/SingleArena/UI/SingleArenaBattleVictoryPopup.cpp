#include "sources/Features/Arenas/SingleArena/UI/SingleArenaBattleVictoryPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <string>

namespace single_arena::ui {
namespace {

using api::SingleArenaTournament;
using Align = UIElement::Align;

bool isGold() {
    const SingleArenaTournament* tournament = SingleArenaTournament::get();
    return tournament && tournament->getArenaType() == api::ArenaType::Gold;
}

// The caption at (x, -44) and under it the row `name`: the point icon with "+amount".
void addPoints(UIElement* parent, const char* name, const char* key, float x, uint32_t amount) {
    parent->addChild(ui_lib::text::createLocalized(
        key, {300.0f, 0.0f}, lib::textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu), {x, -44.0f},
        true));
    parent->addChild(lib::createPointsRow(name, amount, {x, 0.0f}, Font::Name::TahomaRegular));
}

} // namespace

void SingleArenaBattleVictoryPopup::_onShow() {
    BattleDebriefingVictoryPopup::_onShow();
    UIElement* panel = getRoot()->findChild("DopPanel");
    if (!panel)
        return;
    UIElement* badge = lib::createArenaTypeMarker(isGold(), {20.0f, -262.0f});
    ui_tools::setAlign(badge, 3);
    panel->addChild(badge);
}

bool SingleArenaBattleVictoryPopup::_needShowFX() {
    return isGold();
}

void SingleArenaBattleVictoryPopup::_createRewards() {
    UIElement* parent = ui_tools::getParent();
    if (!mContext.reward.getItems().empty())
        BattleDebriefingVictoryPopup::_createRewards();
    else
        _createSeasonWarning(parent);

    const SingleArenaTournament* tournament = SingleArenaTournament::get();
    const uint32_t points = tournament ? tournament->getPointsForRound() : 0;
    const uint32_t bonus = tournament ? std::min(tournament->getBattlePoints(), points) : 0;
    UIElement* dop = ui_lib::empty::create("DopReward", {10.0f, 10.0f}, {0.0f, 171.0f});
    addPoints(dop, "Points", "IDS_ARENA_BATTLE_VICTORY_REWARD", bonus > 0 ? -175.0f : 0.0f, points - bonus);
    if (bonus > 0)
        addPoints(dop, "Bonus", "IDS_ARENA_BATTLE_VICTORY_BONUS_REWARD", 175.0f, bonus);
    parent->addChild(dop);
}

void SingleArenaBattleVictoryPopup::_createSeasonWarning(UIElement* parent) {
    UIElement* reward = ui_lib::empty::create("Reward", {10.0f, 10.0f}, {0.0f, -135.0f});
    reward->addChild(ui_lib::text::createLocalized(
        "IDS_BATTLE_DEBRIEFING_REWARD", {800.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu), {0.0f, -76.0f}, true));
    parent->addChild(reward);

    UIElement* vip = ui_lib::image::create("VipReward", "_white_4x4_", {0.0f, -58.0f});
    vip->getProp<UIPImage>()->setColor(0xFF000000u);
    vip->setAlpha(0.2f, false);
    vip->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) {
            const UIElement* root = elem->getParent();
            elem->setSize({root ? root->getSize().x : elem->getSize().x, 260.0f});
        },
        true);
    vip->addChild(ui_lib::text::createLocalized(
        "IDS_ARENA_BATTLE_VICTORY_WARNING", {800.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaRegular, Font::Size::S20, 0xFFFFFFFFu), {0.0f, -27.0f}, true));
    UIElement* row = ui_lib::empty::create("Time", {10.0f, 10.0f}, {0.0f, 49.0f});
    UIElement* icon = lib::addImage(row, "icon_time", glm::vec2(0.0f));
    icon->setAlignAndAnchor(Align::Center, Align::CenterRight);
    const api::SingleArena* arena = lib::feature();
    const int64_t left = arena ? arena->getLeague().getSecondsUntilSeasonEnd() : 0;
    UIElement* value = ui_lib::text::create(
        "Value", ui_tools::timeToShortString(left, false).data(), {600.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaBold, Font::Size::S25, 0xFFFFE950u), {5.0f, 0.0f}, false);
    value->setAlignAndAnchor(Align::Center, Align::CenterLeft);
    row->addChild(value);
    vip->addChild(row);
    parent->addChild(vip);
}

void SingleArenaBattleVictoryPopup::_exit(bool closeButton) {
    const api::SingleArena* arena = lib::feature();
    if (arena && arena->isOutOfDate()) {
        page_context::gotoPageAfterContext(page_context::PageInfo("ModeMapPage"));
        return;
    }
    BattleDebriefingVictoryPopup::_exit(closeButton);
}

} // namespace single_arena::ui
