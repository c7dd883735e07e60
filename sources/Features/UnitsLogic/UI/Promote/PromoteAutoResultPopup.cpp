#include "sources/Features/UnitsLogic/UI/Promote/PromoteAutoResultPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/UnitsLogic/UI/Promote/promote_cards.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace units_logic::ui {
namespace {

using lib::UCTabTypes;

constexpr float kCardScale = 0.36f;
constexpr float kCardX = 107.0f;

} // namespace

bool PromoteAutoResultPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    mUids = param.uids;
    mType = param.type;
    return true;
}

void PromoteAutoResultPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({696.0f, 641.0f}, true, {0.0f, 5.0f});
    paper->addChild(ui_lib::header::create(paper, "IDS_UNITS_PROMOTE_AUTO_RESULT_TITLE"));
    UIElement* list = ui_lib::empty::create("List", {659.0f, 434.0f}, {0.0f, 23.0f});
    list->setZOrder(20);
    paper->addChild(list);
    ui_tools::popParent();
    UIElement* ok = ui_tools::placeInParent(ui_lib::button::create("IDS_COMMON_BUTTON_OK",
                                                                   [alive = getLivenessToken(), this] {
                                                                       if (!alive.expired())
                                                                           _close();
                                                                   },
                                                                   {0.0f, 58.0f}));
    ok->setAlign(7);
    ui_tools::clearParents();

    UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
    scroller->setScrollType(UIPDynamicScroller::Vertical, 50);
    const size_t count = mUids.size();
    scroller->setup(
        [alive = getLivenessToken(), this](unsigned int index) -> UIElement* {
            return alive.expired() ? nullptr : _row(mUids[index]);
        },
        [count](unsigned int index) { return index < count; }, 0, false);
}

UIElement* PromoteAutoResultPopup::_row(uint32_t uid) const {
    const UCTabTypes type = static_cast<UCTabTypes>(mType);
    // A unit or commander gone since is shown like another type: wreath and arrow.
    const int tier = promote::currentTier(type, uid);
    UIElement* row = ui_lib::empty::create(glm::vec2(156.0f), glm::vec2(0.0f));
    if (tier >= 0) {
        if (UIElement* before = promote::cardAtTier(type, uid, std::max(tier - 1, 0), true, kCardScale)) {
            before->setPos({-kCardX, 0.0f}, true);
            row->addChild(before);
        }
        if (UIElement* after = promote::ownedCard(type, uid, true, kCardScale)) {
            after->setPos({kCardX, 0.0f}, true);
            after->setZOrder(10);
            row->addChild(after);
        }
    }
    row->addChild(ui_lib::wreath::create({kCardX, 0.0f},
                                         lib::getRarityRGB(static_cast<unsigned int>(std::max(tier, 0))),
                                         true, 0xFF624C2Au, 0.56f));
    UIElement* arrow = ui_lib::image::create("change_param_arrow", glm::vec2(0.0f));
    arrow->getProp<UIPImage>()->setColor(0xFF114E00u);
    row->addChild(arrow);
    return row;
}

} // namespace units_logic::ui
