#include "sources/Features/Battle/UI/QOR/QORBattleHelpPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

namespace {

constexpr unsigned kTopLeft = 0;
constexpr unsigned kTopCentre = 1;
constexpr float kColumnWidth = 600.0f;
constexpr uint32_t kLineColour = 0xFFE6D0ACu;

ui_lib::text::Info helpStyle() {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S17;
    style.color = 0xFF000000u;
    return style;
}

// The column of the scroller: each item at the running y, which then passes
// the item and the gap.
class Column {
public:
    explicit Column(UIElement* scroller) : mScroller(scroller) {}

    void add(UIElement* item, unsigned align) {
        item->setAlignAndAnchor(align, align);
        item->setPos({0.0f, mY});
        mScroller->getProp<UIPScroller>()->addElement(item);
        mY += item->getSize().y + QORBattleHelpPopup::kItemGap;
    }
    void addText(const char* key) {
        add(ui_lib::text::createLocalized(key, {kColumnWidth, -1.0f}, helpStyle(), glm::vec2(0.0f), false),
            kTopLeft);
    }

private:
    UIElement* mScroller;
    float mY = 0.0f;
};

} // namespace

void QORBattleHelpPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({696.0f, 593.0f}, false, {0.0f, 6.0f});
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_BATTLE_HELP_TITLE"));
    UIElement* scroller = ui_lib::scroller::createVertical({600.0f, 453.0f}, {0.0f, 26.0f});
    paper->addChild(scroller);
    Column column(scroller);
    column.addText("IDS_BATTLE_HELP_QOR_BATTLEFIELD_1");
    column.addText("IDS_BATTLE_HELP_QOR_BATTLEFIELD_2");
    column.addText("IDS_BATTLE_HELP_QOR_BATTLEFIELD_3");
    column.add(ui_lib::line::create({550.0f, 2.0f}, glm::vec2(0.0f), kLineColour, 1.0f), kTopCentre);
    column.addText("IDS_BATTLE_HELP_QOR_PROS_CONS_1");
    column.addText("IDS_BATTLE_HELP_QOR_PROS_CONS_2");
    column.add(ui_lib::image::create("help_image_unit_type", glm::vec2(0.0f)), kTopCentre);
    column.addText("IDS_BATTLE_HELP_QOR_PROS_CONS_3");
    column.add(ui_lib::image::create("help_image_unit_faction", glm::vec2(0.0f)), kTopCentre);
    scroller->getProp<UIPScroller>()->updateContent();
    ui_tools::popParent();
    ui_tools::popParent();
}

void registerQORBattleHelpPopup() {
    static PopupCreator<QORBattleHelpPopup> qORBattleHelpPopup(QORBattleHelpPopup::kPageName, {0, 0});
}

} // namespace battle::ui
