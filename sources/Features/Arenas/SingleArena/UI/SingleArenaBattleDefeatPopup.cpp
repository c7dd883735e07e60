#include "sources/Features/Arenas/SingleArena/UI/SingleArenaBattleDefeatPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

namespace single_arena::ui {
namespace {

using api::SingleArenaTournament;
using Align = UIElement::Align;

} // namespace

void SingleArenaBattleDefeatPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* skin = _addGlowingSkin(getRoot());

    const SingleArenaTournament* tournament = SingleArenaTournament::get();
    UIElement* badge = lib::createArenaTypeMarker(
        tournament && tournament->getArenaType() == api::ArenaType::Gold, {20.0f, -262.0f});
    badge->setAlign(Align::CenterLeft);
    skin->addChild(badge);
    skin->addChild(ui_lib::ribbon::createWithText("IDS_BATTLE_DEBRIEFING_DEFEAT", false, {0.0f, -240.0f}));

    UIElement* band = ui_lib::image::create("Band", "_white_4x4_", glm::vec2(0.0f));
    band->getProp<UIPImage>()->setColor(0xFF000000u);
    band->setAlpha(0.2f, false);
    band->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) {
            const UIElement* screen = UIElement::getScreen();
            elem->setSize({screen ? screen->getSize().x : elem->getSize().x, 260.0f});
        },
        true);
    band->addChild(ui_lib::text::createLocalized(
        "IDS_ARENA_BATTLE_DEFEAT_TEXT", {600.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaRegular, Font::Size::S20, 0xFFFFFFFFu), {0.0f, -27.0f}, true));
    // What the round brought before the battle: the choice's bonus.
    band->addChild(lib::createPointsRow("Points", tournament ? tournament->getPointsForRound() : 0u,
                                        {0.0f, 49.0f}, Font::Name::TahomaBold));
    skin->addChild(band);

    skin->addChild(ui_lib::button::create("OkBtn", ui_lib::button::Type::Normal,
                                          ui_lib::button::Color::Color0, "IDS_COMMON_BUTTON_OK",
                                          [alive = getLivenessToken(), this] {
                                              if (!alive.expired())
                                                  _exit();
                                          },
                                          {0.0f, 263.0f}));
}

void SingleArenaBattleDefeatPopup::_exit() {
    _reportLoss();
    const api::SingleArena* arena = lib::feature();
    if (arena && arena->isOutOfDate())
        page_context::gotoPageAfterContext(page_context::PageInfo("ModeMapPage"));
    else
        page_context::goBackFromBattle(0, false);
}

} // namespace single_arena::ui
