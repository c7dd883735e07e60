#include "sources/Features/Battle/UI/ZUL/ZULBattleHelpPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace battle::ui {

namespace {

constexpr int kUnitsStatsConfig = 65;
constexpr unsigned kTopLeft = 0;
constexpr unsigned kTopCentre = 1;
constexpr uint32_t kLineColour = 0xFFE6D0ACu;

int factionBonus() {
    if (config::getNum() <= kUnitsStatsConfig)
        return 0;
    return plist::Elem(config::get(kUnitsStatsConfig)).getElem("faction_bonus").getInt(0);
}

// The scroller's items one under another, each `kItemGap` below the last.
class Column {
public:
    explicit Column(UIElement* scroller) : mScroller(scroller->getProp<UIPScroller>()) {}

    void text(const char* key, const ui_lib::text::Params& params = {}) {
        ui_lib::text::Info style;
        style.font = Font::Name::TahomaRegular;
        style.size = Font::Size::S17;
        style.color = 0xFF000000u;
        _add(ui_lib::text::createLocalized(key, params, {600.0f, 0.0f}, style, {0.0f, 0.0f}, false),
             kTopLeft);
    }
    void image(const char* name) { _add(ui_lib::image::create(name, {0.0f, 0.0f}), kTopCentre); }
    void line() { _add(ui_lib::line::create({550.0f, 2.0f}, {0.0f, 0.0f}, kLineColour, 1.0f), kTopCentre); }

private:
    void _add(UIElement* item, unsigned align) {
        item->setAlignAndAnchor(align, align);
        item->setPos({0.0f, mY});
        mScroller->addElement(item);
        mY += item->getSize().y + ZULBattleHelpPopup::kItemGap;
    }

    UIPScroller* mScroller;
    float mY = 0.0f;
};

} // namespace

void ZULBattleHelpPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({696.0f, 593.0f}, false, {0.0f, 6.0f});
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_BATTLE_HELP_TITLE"));
    UIElement* scroller = ui_tools::placeInParent(
        ui_lib::scroller::createVertical("Scroller", {600.0f, 453.0f}, {0.0f, 26.0f}));
    Column column(scroller);
    column.text("IDS_ZUL_BATTLE_HELP_SPAWN_1");
    column.image("help_image_spawn");
    column.text("IDS_ZUL_BATTLE_HELP_SPAWN_2");
    column.line();
    column.text("IDS_ZUL_BATTLE_HELP_MERGE_1");
    column.image("help_image_merge");
    column.text("IDS_ZUL_BATTLE_HELP_MERGE_2");
    column.line();
    column.text("IDS_ZUL_BATTLE_HELP_MOVE_1");
    column.line();
    column.text("IDS_ZUL_BATTLE_HELP_PROS_CONS_1");
    column.image("help_image_unit_type");
    column.text("IDS_ZUL_BATTLE_HELP_PROS_CONS_2", {{"&value", std::to_string(factionBonus()), nullptr}});
    column.image("help_image_unit_faction");
    column.line();
    column.text("IDS_ZUL_BATTLE_HELP_RESULT_1");
    scroller->getProp<UIPScroller>()->updateContent();
    ui_tools::popParent();
    ui_tools::popParent();
}

void registerZULBattleHelpPopup() {
    static PopupCreator<ZULBattleHelpPopup> zULBattleHelpPopup(ZULBattleHelpPopup::kPageName);
}

} // namespace battle::ui
