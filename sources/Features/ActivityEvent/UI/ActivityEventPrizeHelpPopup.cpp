#include "sources/Features/ActivityEvent/UI/ActivityEventPrizeHelpPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"

namespace activity_event::ui {
namespace {

constexpr int kCardsPerRow = 6;

} // namespace

bool ActivityEventSpecialPrizeHelpPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam param = params.getValue<PopupParam>();
    if (lib::findFeature(param.featureType))
        mFeatureType = param.featureType;
    if (!lib::findFeature(mFeatureType))
        return false;
    mPrizeType = param.prizeType;
    return VANTOR_CHECK_ENUM(api::ActivityEvent::MainPrizeType, mPrizeType, MainPrizeType::None);
}

void ActivityEventSpecialPrizeHelpPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* skin = ui_lib::skin::create({896.0f, 593.0f}, glm::vec2(0.0f), 2);
    getRoot()->addChild(skin);
    _createScreenBtn({});
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));
    paper->addChild(ui_lib::header::create(paper, "IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_TITLE"));

    UIElement* content = ui_lib::empty::create("Empty", {10.0f, 10.0f}, glm::vec2(0.0f));
    UIElement* scroller = ui_lib::scroller::createVertical("Scroller", {801.0f, 458.0f}, {0.0f, 23.0f});
    content->addChild(scroller);
    paper->addChild(content);
    const api::ActivityEvent* feature = lib::findFeature(mFeatureType);
    if (!feature) {
        _failCreation();
        return;
    }
    uint32_t slots = 0;
    UIPScroller* list = scroller->getProp<UIPScroller>();
    int index = 0;
    for (const api::ActivityEvent::PossibleReward& possible :
         feature->getMainPrizePossibleRewards(mPrizeType, slots)) {
        if (possible.reward.isEmpty())
            continue;
        const glm::vec2 pos(62.0f + 136.0f * float(index % kCardsPerRow),
                            141.0f * float(index / kCardsPerRow));
        list->addElement(lib::specialPriceItem(possible.reward.getItems()[0], pos, possible.chance));
        ++index;
    }
    list->updateContent();
}

} // namespace activity_event::ui
