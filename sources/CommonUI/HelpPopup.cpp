#include "sources/CommonUI/HelpPopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/game_tools.h"

namespace help_popup {
namespace {

constexpr glm::vec2 kSkinSize{800.0f, 561.0f};
constexpr float kTextMargin = 71.0f;
constexpr float kScrollerTop = 75.0f;
constexpr float kScrollerLess = 95.0f;
// A text box of no height grows with its text.
constexpr float kFreeHeight = 0.0f;

ui_lib::text::Info paragraphStyle() {
    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = ui_lib::paper::kTextColor;
    return style;
}

} // namespace
} // namespace help_popup

bool HelpPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    mTitle = param.title;
    mPlain = param.plain;
    if (mPlain) {
        mParagraphs = {param.text};
    } else {
        mParagraphs = game_tools::split(param.text, ",", false);
        mParameters = param.parameters;
    }
    return true;
}

void HelpPopup::_onShow() {
    using namespace help_popup;
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(kSkinSize);
    ui_tools::placeInParent(ui_lib::header::create(paper, mTitle.c_str()));

    const glm::vec2 paperSize = paper->getSize();
    const float width = paperSize.x - kTextMargin;
    UIElement* content = ui_lib::empty::create("Content", glm::vec2(width, 10.0f), glm::vec2(0.0f));
    content->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
    const ui_lib::text::Info style = paragraphStyle();
    float y = 0.0f;
    for (const std::string& paragraph : mParagraphs) {
        const glm::vec2 area(width, kFreeHeight);
        const glm::vec2 pos(-width / 2.0f, y);
        UIElement* text = mPlain
                              ? ui_lib::text::create("Paragraph", paragraph.c_str(), area, style, pos, false)
                              : ui_lib::text::createLocalized("Paragraph", paragraph.c_str(), mParameters,
                                                              area, style, pos, false);
        if (!text)
            continue;
        text->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopLeft);
        content->addChild(text);
        y += text->getSize().y;
    }
    content->setSize(glm::vec2(width, y));

    UIElement* scroller = ui_tools::placeInParent(ui_lib::scroller::createVertical(
        glm::vec2(width, paperSize.y - kScrollerLess), glm::vec2(0.0f, kScrollerTop)));
    scroller->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    scroll->addElement(content);
    scroll->updateContent();
    ui_tools::clearParents();
}
