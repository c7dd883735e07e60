// The window's defence tab: the squad that defends the player with its
// total power, and the way to the battle page that edits it.
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace rating_arena::ui {
namespace {

constexpr const char* kBattlePage = "BattlePage_RatingArena";
// The battle page's parameter that opens it on the defence.
constexpr int kDefenceMode = 1;

// Units and commanders the profile no longer holds add nothing.
uint64_t partyPower(const gameAPI::Formation& formation) {
    uint64_t power = 0;
    for (const auto& [position, uid] : formation.getUnits())
        if (const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(uid, false))
            power += unit->getPower();
    for (const auto& [position, uid] : formation.getCommanders())
        if (const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(uid, false))
            power += commander->getPower(commander->getLevel(), commander->getTier());
    return power;
}

void editDefence() {
    api::RatingArena* arena = api::RatingArena::get();
    if (!arena)
        return;
    battle::api::AttackContext context;
    arena->getBattleLogic().fillDefenceBattleContext(context);
    battle::api::BattleContext::get()->load(arena, context);
    BasePage::changePage(String(kBattlePage), Page::Params(UniParam<1024u>(kDefenceMode)), 0.3f);
}

UIElement* powerRow(uint64_t power) {
    UIElement* row = lib::layoutRow("Power", {0.0f, -229.0f});
    row->addChild(ui_lib::text::createLocalized(
        "Label", "IDS_RATING_ARENA_DEFENCE_PARTY_POWER", {0.0f, 0.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu), glm::vec2(0.0f),
        false));
    row->addChild(lib::gap(5.0f));
    row->addChild(ui_lib::image::create("player_icon_power", glm::vec2(0.0f)));
    row->addChild(lib::gap(2.0f));
    row->addChild(ui_lib::text::create(
        "Value", ui_tools::numberToString(static_cast<unsigned long long>(power), true).data(), {0.0f, 0.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFF9Eu), glm::vec2(0.0f), false));
    return row;
}

} // namespace

void RatingArenaMainPopup::_defenceContent(bool) {
    const api::RatingArenaBattleLogic* battle = api::RatingArenaBattleLogic::get();
    UIElement* content = _freshContent(TabType::Defence);
    if (!battle || !content)
        return;
    UIElement* panel =
        ui_lib::text_area::createTinted("Defence", {840.0f, 507.0f}, {102.0f, 50.0f}, 0xFF000000u, 0.3f);
    content->addChild(panel);

    UIElement* army = ui_lib::image::create("Army", "ratings_arena_army_back", {0.0f, -19.0f}, 0.8f);
    panel->addChild(army);
    const gameAPI::Formation& formation = battle->getDefenceFormation();
    army->addChild(
        units_logic::ui::lib::previewUnitsSquad(formation, &editDefence, {0.0f, 4.0f}, 0.8f, true, false));
    panel->addChild(powerRow(partyPower(formation)));
    panel->addChild(
        ui_lib::button::createColor6("IDS_RATING_ARENA_DEFENCE_BUTTON_EDIT", &editDefence, {0.0f, 211.0f}));
}

} // namespace rating_arena::ui
