#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleDefeatPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/page_context/page_context.h"

namespace rating_arena::ui {
namespace {

using Align = UIElement::Align;

constexpr uint32_t kGlowColor = 0xFF9E1A00u;

UIElement* addContainer(UIElement* parent, const char* name, UIPScreenResizable::Mode mode, int zOrder) {
    UIElement* elem = ui_lib::empty::create(name, {10.0f, 10.0f}, glm::vec2(0.0f));
    parent->addChild(elem);
    elem->getProp<UIPScreenResizable>()->setMode(mode, true);
    elem->setZOrder(zOrder);
    return elem;
}

void addGlow(UIElement* fx, const char* name, const glm::vec2& pos, const glm::vec2& size, float alpha,
             bool additive) {
    UIElement* glow = ui_lib::image::create(name, "glow", pos);
    glow->getProp<UIPImage>()->setColor(kGlowColor);
    glow->getProp<UIPImage>()->setAdditive(additive);
    glow->setSize(size);
    glow->setAlpha(alpha, false);
    glow->setAlign(Align::TopCenter);
    fx->addChild(glow);
}

} // namespace

void RatingArenaBattleDefeatPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* skin = addContainer(getRoot(), "Skin", UIPScreenResizable::ParentSize, 10);
    UIElement* fx = addContainer(skin, "FX", UIPScreenResizable::Screen, 2);
    addGlow(fx, "Glow", {0.0f, -279.0f}, {2005.5f, 2094.5f}, 0.5f, false);
    addGlow(fx, "Glow2", {0.0f, -618.0f}, {1024.0f, 1418.5f}, 0.25f, true);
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
