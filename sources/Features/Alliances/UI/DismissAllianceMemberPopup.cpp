#include "sources/Features/Alliances/UI/DismissAllianceMemberPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <array>

namespace alliances::ui {
namespace {

using api::Alliances;

constexpr glm::vec2 kSkinSize{712.0f, 473.0f};
constexpr uint32_t kNormalColor = 0xFF00CCFFu;
constexpr uint32_t kSelectedColor = 0xFF18FF00u;

struct Reason {
    uint32_t number;
    const char* label;
    glm::vec2 pos;
};

constexpr std::array<Reason, 3> kReasons = {{
    {1, "IDS_ALLIANCES_DISMISS_REASON_ACTIVITY", {-217.0f, 100.0f}},
    {2, "IDS_ALLIANCES_DISMISS_REASON_LEVEL", {0.0f, 100.0f}},
    {3, "IDS_ALLIANCES_DISMISS_REASON_BEHAVIOR", {217.0f, 100.0f}},
}};

ui_lib::text::Info paperStyle() {
    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = 0xFF000000u;
    return style;
}

// Each popup's radio group has a name of its own, so two open popups never
// share one; the toolkit drops a group when its last button goes.
std::string nextGroupName() {
    static uint64_t counter = 0;
    return std::string(DismissAllianceMemberPopup::kPageName) + "_" + std::to_string(++counter);
}

UIElement* createReasonLabel(const char* key) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 1.0f);
    return ui_lib::text::createLocalized("Text", key, glm::vec2(180.0f, -1.0f), style, glm::vec2(0.0f), true);
}

} // namespace

void DismissAllianceMemberPopup::registerPopup() {
    static PopupCreator<DismissAllianceMemberPopup> creator(kPageName);
}

bool DismissAllianceMemberPopup::_validateCreationParam(Params& params) {
    if (params.holds<gameAPI::AlienProfile>())
        mMember = params.getValue<gameAPI::AlienProfile>();
    return true;
}

void DismissAllianceMemberPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create(kSkinSize, glm::vec2(0.0f, 5.0f), 2));
    _createScreenBtn([] {});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_ALLIANCES_DISMISS_TITLE"));
    // The name is the player's own text, never markup.
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "Text", "IDS_ALLIANCES_DISMISS_CONFIRM", {{"&name", mMember.getName().data(), nullptr, true}},
        glm::vec2(500.0f, -1.0f), paperStyle(), glm::vec2(0.0f, -42.0f), true));
    ui_tools::placeInParent(ui_lib::text::createLocalized("Text", "IDS_ALLIANCES_DISMISS_SELECT_REASON",
                                                          glm::vec2(500.0f, -1.0f), paperStyle(),
                                                          glm::vec2(0.0f, 42.0f), true));
    ui_tools::popParent();
    mDismissButton = ui_tools::placeInParent(ui_lib::button::createColor3(
        "IDS_ALLIANCES_DISMISS_DISMISS",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onDismiss();
        },
        glm::vec2(0.0f, 58.0f)));
    ui_tools::setAlign(mDismissButton, 7);
    ui_tools::clearParents();
    _createReasonButtons();
    mDismissButton->setSaturation(mSelectedReason ? 1.0f : 0.0f, true);
}

void DismissAllianceMemberPopup::_createReasonButtons() {
    UIElement* paper = getRoot()->findChild("Paper");
    if (!paper)
        return;
    mGroupName = nextGroupName();
    UIPButton::createGroup(mGroupName);
    for (const Reason& reason : kReasons) {
        UIElement* item = ui_lib::empty::create(glm::vec2(10.0f), reason.pos);
        UIPButton* button = item->getProp<UIPButton>();
        for (int state : {UIPButton::State::Normal, UIPButton::State::Pressed})
            button->setStateInfo(state, "button_normal_panel", glm::vec2(0.0f), glm::vec2(1.0f),
                                 kNormalColor);
        for (int state : {UIPButton::State::Selected, UIPButton::State::Disabled})
            button->setStateInfo(state, "button_normal_panel", glm::vec2(0.0f), glm::vec2(1.0f),
                                 kSelectedColor);
        button->setUseMaterialSize(true);
        button->setHighlight(true);
        button->setGroup(mGroupName);
        button->setClickCallback([alive = getLivenessToken(), this, number = reason.number] {
            if (!alive.expired())
                _selectReason(number);
        });
        UIElement* background = ui_lib::image::create("button_normal_bkg", glm::vec2(0.0f, 2.0f));
        background->setZOrder(-1);
        item->addChild(background);
        item->addChild(createReasonLabel(reason.label));
        paper->addChild(item);
    }
}

void DismissAllianceMemberPopup::_selectReason(uint32_t reason) {
    mSelectedReason = reason;
    mDismissButton->setSaturation(1.0f, true);
}

void DismissAllianceMemberPopup::_onDismiss() {
    if (!mSelectedReason) {
        InGameNotification::show(
            UIPLocalizable::buildText("IDS_ALLIANCES_DISMISS_SELECT_REASON_HINT", {}).c_str());
        return;
    }
    // Without an own alliance there is nobody to dismiss: the popup only closes.
    Alliances* alliances = Alliances::get();
    if (alliances && alliances->hasAlliance())
        alliances->dismissMember(alliances->getOwnAlliance()->getInternalId().data(),
                                 mMember.getAllianceMember().getAccountId(), int(mSelectedReason));
    _close();
}

} // namespace alliances::ui
