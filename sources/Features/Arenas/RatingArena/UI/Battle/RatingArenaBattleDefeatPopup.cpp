#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleDefeatPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/page_context/page_context.h"

namespace rating_arena::ui {

void RatingArenaBattleDefeatPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* skin = _addGlowingSkin(getRoot());
    skin->addChild(ui_lib::ribbon::createWithText("IDS_BATTLE_DEBRIEFING_DEFEAT", false, {0.0f, -240.0f}));
    skin->addChild(lib::createBattleResult(glm::vec2(0.0f)));
    skin->addChild(ui_lib::button::create("OkBtn", ui_lib::button::Type::Normal,
                                          ui_lib::button::Color::Color0, "IDS_COMMON_BUTTON_OK",
                                          [alive = getLivenessToken(), this] {
                                              if (!alive.expired())
                                                  _exit();
                                          },
                                          {0.0f, 263.0f}));
}

void RatingArenaBattleDefeatPopup::_exit() {
    _reportLoss();
    const api::RatingArena* arena = api::RatingArena::get();
    if (arena && arena->isOutOfDate())
        page_context::gotoPageAfterContext(page_context::PageInfo("ModeMapPage"));
    else
        page_context::goBackFromBattle(0, false);
}

} // namespace rating_arena::ui
