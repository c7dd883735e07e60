#include "sources/Features/PlayerInfo/UI/SetNamePopup.h"

#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "sources/Features/PlayerInfo/Api/player_info_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace set_name_popup {
namespace {

constexpr glm::vec2 kSkinSize{696.0f, 453.0f};
constexpr glm::vec2 kTextBox{604.0f, 30.0f};
constexpr glm::vec2 kDescBox{604.0f, 60.0f};

ui_lib::text::Info paperTextStyle() {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S17;
    style.color = ui_lib::paper::kTextColor;
    return style;
}

} // namespace
} // namespace set_name_popup

std::string SetNamePopup::trimName(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

bool SetNamePopup::isNameAcceptable(const std::string& name) {
    const size_t count = string_tools::utf8ToWide(name.c_str()).size();
    return count >= 2 && count <= size_t(kMaxLength) + 1;
}

void SetNamePopup::_onShow() {
    using namespace set_name_popup;
    PopupPage::_onShow();
    const ui_lib::text::Info style = paperTextStyle();

    UIElement* paper = _createClosableFrame(kSkinSize, true);
    mSkin = paper->getParent();
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_SETTINGS_SET_NAME_TITLE"));
    ui_tools::placeInParent(ui_lib::text::createLocalized("Caption", "IDS_SETTINGS_SET_NAME_CAPTION",
                                                          kTextBox, style, glm::vec2(0.0f, -49.0f), true));
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "Desc", "IDS_SETTINGS_SET_NAME_DESC", {{"&lenght", std::to_string(kMaxLength), nullptr, false}},
        kDescBox, style, glm::vec2(0.0f, 96.0f), true));

    UIElement* area = ui_tools::placeInParent(ui_lib::text_area::create(kDescBox, glm::vec2(0.0f, -1.0f)));
    area->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
        if (alive.expired() || !mTextEdit)
            return;
        mSkin->setPos(glm::vec2(0.0f, kRaisedSkinY));
        mTextEdit->getProp<UIPTextEdit>()->startEdit();
    });
    mTextEdit = ui_tools::createElem("TextEdit", 2, area, 4, 4);
    mTextEdit->setSize(glm::vec2(590.0f, 30.0f));
    UIPText* text = mTextEdit->getProp<UIPText>();
    text->setup("", "Tahoma-Bold", 30, ui_lib::paper::kTextColor, mTextEdit->getSize(), UIPText::Centred, 0);
    UIPTextEdit* edit = mTextEdit->getProp<UIPTextEdit>();
    edit->setupTextProp(text);
    PlayerProfile* profile = PlayerProfile::getInstance();
    edit->setup(UIPTextEdit::Default, kMaxLength, profile ? profile->getAccount().getDisplayName() : "",
                ui_tools::localize("IDS_SETTINGS_SET_NAME_PLACEHOLDER"), glm::vec2(0.0f), false, false, 0);
    // Touches go to the text area, which opens the field itself.
    mTextEdit->setDisabled(true, true);
    ui_tools::popParent();

    mChangeButton = ui_tools::placeInParent(ui_lib::button::create(
        "IDS_COMMON_BUTTON_CHANGE",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onChange();
        },
        glm::vec2(0.0f, 60.0f)));
    mChangeButton->setAlign(UIElement::Align::BottomCenter);
    ui_tools::clearParents();
}

bool SetNamePopup::onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                             uint64_t param) {
    if (sender == mTextEdit && mTextEdit && propType == UIPTextEdit::kType && code == UIPTextEdit::Ended) {
        mSkin->setPos(glm::vec2(0.0f));
        _checkName();
        return true;
    }
    return PopupPage::onUIEvent(sender, path, propType, code, param);
}

void SetNamePopup::_checkName() {
    UIPTextEdit* edit = mTextEdit->getProp<UIPTextEdit>();
    const std::string typed = edit->getText();
    const std::string trimmed = trimName(typed);
    if (trimmed != typed)
        edit->setText(trimmed.c_str());
    mChangeButton->setDisabled(!isNameAcceptable(trimmed), true);
}

void SetNamePopup::_onChange() {
    const std::string name = mTextEdit->getProp<UIPTextEdit>()->getText();
    mRequest = player_info::api::protocol::request_setName(
        name, [alive = getLivenessToken(), this, name](const proto_vantor::OwnerSetNameResponse*) {
            if (alive.expired())
                return;
            if (PlayerProfile* profile = PlayerProfile::getInstance())
                profile->getAccount().setName(name.c_str());
            close();
        });
}
