#include "sources/CommonUI/YesNoDialog.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <glm/common.hpp>

#include <algorithm>

namespace yes_no_dialog {
namespace {

constexpr glm::vec2 kSkinSize{696.0f, 443.0f};
constexpr glm::vec2 kContentMargin{105.0f, 215.0f};
constexpr float kNoButtonsLess = 91.0f;

struct Registration {
    Registration() { PopupPage::declarePointerParam<YesNoDialog::PopupParam>(); }
};
const Registration kPointerParamDeclared;

} // namespace
} // namespace yes_no_dialog

bool YesNoDialog::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam*>() || !params.getValue<PopupParam*>())
        return false;
    const PopupParam& given = *params.getValue<PopupParam*>();
    mParam = std::make_unique<OwnParam>(OwnParam{given, {}});
    if (given.buttons)
        mParam->buttons.assign(given.buttons, given.buttons + given.buttonCount);
    mParam->param.buttons = mParam->buttons.data();
    mParam->param.buttonCount = uint32_t(mParam->buttons.size());
    return true;
}

bool YesNoDialog::_isInputAllowed() {
    return PopupPage::_isInputAllowed() && !isForced();
}

String YesNoDialog::_getBlurElementName() {
    return String(mParam && mParam->param.backgroundImage ? "background" : kBlurName);
}

void YesNoDialog::setupCloseByEvent(unsigned short eventId) {
    regEvent(eventId, [alive = getLivenessToken(), this](void*) {
        if (!alive.expired())
            closeImmediately();
    });
}

void YesNoDialog::_onShow() {
    PopupPage::_onShow();
    const PopupParam& param = mParam->param;
    const bool hasButtons = param.buttonCount > 0;
    glm::vec2 size = yes_no_dialog::kSkinSize;
    if (param.content)
        size = glm::max(size, param.content->getSize() + yes_no_dialog::kContentMargin);
    if (!hasButtons)
        size.y -= yes_no_dialog::kNoButtonsLess;

    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create(size, glm::vec2(0.0f), 2));
    if (!param.forced)
        _createScreenBtn(false, nullptr);
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(hasButtons ? ui_lib::paper::createInPopupWithBottom(skin)
                                                          : ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    const int headerColor =
        param.headerKind >= 0 && param.headerKind < int(ui_lib::header::Color::Num) ? param.headerKind : 0;
    ui_tools::placeInParent(
        ui_lib::header::create(paper, ui_lib::header::Color(headerColor), param.title.data(), {}, nullptr));
    if (!param.forced)
        ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::popParent();

    if (param.content) {
        UIElement* desc =
            ui_tools::placeInParent(ui_lib::empty::create("Desc", glm::vec2(10.0f), glm::vec2(0.0f, 24.0f)));
        desc->addChild(param.content);
    } else {
        UIElement* desc = ui_tools::placeInParent(
            ui_lib::empty::create("Desc", glm::vec2(629.0f, 208.0f), glm::vec2(0.0f, 24.0f)));
        ui_lib::text::Info style;
        style.color = ui_lib::paper::kTextColor;
        UIElement* text =
            param.textUpdater
                ? ui_lib::text::createWithUpdater(param.textUpdater, glm::vec2(560.0f, 170.0f), style,
                                                  glm::vec2(0.0f), true)
                : ui_lib::text::createLocalized(param.text.data(), param.textParams,
                                                glm::vec2(560.0f, 170.0f), style, glm::vec2(0.0f), true);
        if (text)
            desc->addChild(text);
    }

    if (hasButtons) {
        UIElement* row =
            ui_tools::placeInParent(ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f, 58.0f)));
        row->setAlign(UIElement::Align::BottomCenter);
        UIPLayout* layout = row->getProp<UIPLayout>();
        layout->setFitToContent(true);
        layout->setMode(UIPLayout::Row);
        for (size_t i = 0; i < mParam->buttons.size(); ++i) {
            if (i > 0)
                row->addChild(ui_lib::empty::create("Empty", glm::vec2(30.0f, 5.0f), glm::vec2(0.0f)));
            UIElement* button = _createButton(mParam->buttons[i]);
            if (button) {
                button->setTag(int(i));
                row->addChild(button);
            }
        }
    }
    ui_tools::clearParents();
}

UIElement* YesNoDialog::_createButton(const DialogButton& button) {
    // Buttons are told apart by their place in the copy, not by the caller's object.
    const size_t index = size_t(&button - mParam->buttons.data());
    UIElement* elem = ui_lib::button::create(
        "Button", ui_lib::button::Type::Normal, button.color,
        [alive = getLivenessToken(), this, index] {
            if (!alive.expired())
                _onButton(index);
        },
        glm::vec2(0.0f));
    if (!elem)
        return nullptr;
    if (button.icon) {
        elem->addChild(button.icon);
        if (!button.caption.empty())
            ui_lib::button::setText(button.caption.c_str(), Font::Size(button.captionSize), elem, 2);
    } else {
        ui_lib::button::setText(button.caption.c_str(), Font::Size(button.captionSize), elem, 2);
    }
    return elem;
}

void YesNoDialog::_onButton(size_t index) {
    if (!mParam || index >= mParam->buttons.size())
        return;
    // The callbacks may close the dialog, which deletes the copy they live in.
    const std::function<ResultType()> onClick = mParam->buttons[index].onClick;
    const std::function<void()> onClickPlain = mParam->buttons[index].onClickPlain;
    const std::weak_ptr<const int> alive = getLivenessToken();
    const auto stillShown = [&alive, this] { return !alive.expired() && page_manager::isPopupShown(this); };
    if (onClick) {
        const ResultType result = onClick();
        if (!stillShown())
            return;
        if (result == CloseImmediately)
            closeImmediately();
        else
            close();
        return;
    }
    if (onClickPlain)
        onClickPlain();
    if (stillShown())
        close();
}

void ForceYesNoDialog::_onShow() {
    YesNoDialog::_onShow();
    getRoot()->setGlobalZOrder(kGlobalZOrder);
}

bool ForceYesNoDialog::_preProcessInputEvent(InputEvent& touch) {
    BasePage::_processInputEvent(touch);
    return true;
}
