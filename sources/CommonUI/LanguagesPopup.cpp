#include "sources/CommonUI/LanguagesPopup.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Profile/PlayerSettings.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace languages_popup {
namespace {

constexpr glm::vec2 kSkinSize{440.0f, 573.0f};
constexpr glm::vec2 kScrollerSize{348.0f, 360.0f};
constexpr glm::vec2 kRowSize{293.0f, 39.0f};
constexpr glm::vec2 kLabelBox{240.0f, 35.0f};

// The check box frame with its label; the selected look adds the tick.
UIElement* createCheckLook(const char* name, int language, bool selected) {
    UIElement* frame = ui_lib::image::create(name, "check_box_2_frame", glm::vec2(0.0f));
    frame->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
    frame->getProp<UIPImage>()->setColor(ui_lib::paper::kTextColor);
    frame->setAlpha(selected ? 1.0f : 0.5f, false);
    ui_lib::text::Info style;
    style.font = selected ? Font::Name::TahomaBold : Font::Name::TahomaRegular;
    style.size = Font::Size::S25;
    style.color = ui_lib::paper::kTextColor;
    UIElement* label = ui_lib::text::createLocalized("Label", localization_tool::getLanguageNameKey(language),
                                                     kLabelBox, style, glm::vec2(35.0f, 0.0f), false);
    if (label) {
        label->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
        frame->addChild(label);
    }
    if (selected) {
        UIElement* tick = ui_lib::image::create("Tick", "check_box_2_marker", glm::vec2(5.0f, -5.0f), 0.7f);
        frame->addChild(tick);
    }
    return frame;
}

} // namespace
} // namespace languages_popup

void LanguagesPopup::_onShow() {
    using namespace languages_popup;
    PopupPage::_onShow();
    mOriginal = localization::getLanguage();

    UIElement* paper = _createClosableFrame(kSkinSize, true);
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_SETTINGS_CHOOSE_LANG_TITLE"));
    _createScroller();
    ui_tools::popParent();
    UIElement* ok = ui_tools::placeInParent(ui_lib::button::create(
        "IDS_COMMON_BUTTON_OK",
        [alive = getLivenessToken(), this] {
            if (alive.expired())
                return;
            mConfirmed = true;
            close();
        },
        glm::vec2(0.0f, 60.0f)));
    ok->setAlign(UIElement::Align::BottomCenter);
    ui_tools::clearParents();
    _selectLanguage(mOriginal);
}

void LanguagesPopup::_createScroller() {
    using namespace languages_popup;
    UIElement* scroller =
        ui_tools::placeInParent(ui_lib::scroller::createVertical(kScrollerSize, glm::vec2(0.0f, 30.0f)));
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    float y = kFirstRowY;
    float originalY = -1.0f;
    for (int32_t language : kOffered) {
        if (!localization::isLanguageSupported(language))
            continue;
        UIElement* row = ui_lib::empty::create(kRowSize, glm::vec2(0.0f, y));
        row->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
        row->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, language] {
            if (!alive.expired())
                _selectLanguage(language);
        });
        row->addChild(createCheckLook("Normal", language, false));
        row->addChild(createCheckLook("Select", language, true));
        if (language == mOriginal)
            originalY = y;
        mRows.emplace_back(language, row);
        scroll->addElement(row);
        y += kRowStep;
    }
    scroll->updateContent();
    const float offset =
        originalY < 0.0f ? 0.0f : std::max(originalY + kRowSize.y / 2.0f - kScrollerSize.y / 2.0f, 0.0f);
    scroll->scrollTo(glm::vec2(0.0f, offset));
}

void LanguagesPopup::_selectLanguage(int language) {
    if (language != mSelected) {
        mSelected = language;
        localization::setLanguage(language, true);
        if (PlayerSettings* settings = PlayerSettings::get())
            settings->markChanged();
    }
    _updateRows();
}

void LanguagesPopup::_updateRows() {
    for (const auto& [language, row] : mRows) {
        row->getChild("Normal")->setVisible(language != mSelected);
        row->getChild("Select")->setVisible(language == mSelected);
    }
}

void LanguagesPopup::_onClose() {
    if (!mConfirmed)
        localization::setLanguage(mOriginal, true);
    PopupPage::_onClose();
}
