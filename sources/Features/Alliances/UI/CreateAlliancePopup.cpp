#include "sources/Features/Alliances/UI/CreateAlliancePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"
#include "sources/Features/Alliances/UI/alliance_texts.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

namespace alliances::ui {
namespace {

using api::Alliances;
using CreateError = Alliances::CreateErrorType;

constexpr glm::vec2 kSkinSize{696.0f, 481.0f};
constexpr glm::vec2 kAreaSize{421.0f, 49.0f};
constexpr glm::vec2 kNameEditSize{407.0f, 30.0f};
constexpr uint32_t kBlack = 0xFF000000u;

void toast(const char* key) {
    InGameNotification::show(UIPLocalizable::buildText(key, {}).c_str());
}

ui_lib::text::Info paperStyle() {
    ui_lib::text::Info style;
    style.size = Font::Size::S17;
    style.color = kBlack;
    return style;
}

// Touches no popup: the answer may come after this one closed.
void onCreated(bool created, CreateError error) {
    if (!created) {
        if (error == CreateError::Cooldown)
            toast("IDS_ALLIANCES_CREATE_WARNING_ENTER_COOLDOWN");
        else if (error == CreateError::NameNotUnique)
            toast("IDS_ALLIANCES_CREATE_WARNING_UNIQUE_NAME");
        return;
    }
    PopupPage::closeAllPopups();
    const Alliances* alliances = Alliances::get();
    if (alliances && alliances->hasAlliance())
        PopupPage::show(AllianceInfoPopup::kPageName, Page::Params(alliances->getOwnAlliance()), nullptr);
}

} // namespace

void CreateAlliancePopup::registerPopup() {
    static PopupCreator<CreateAlliancePopup> creator(kPageName);
}

std::string CreateAlliancePopup::trimmedName(const std::string& name) {
    const size_t begin = name.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return name.substr(begin, name.find_last_not_of(' ') - begin + 1);
}

bool CreateAlliancePopup::isValidName(const std::string& trimmed) {
    const unsigned length = lib::codePointCount(trimmed);
    return length >= 1 && length <= kMaxNameLength;
}

void CreateAlliancePopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    mSkin = ui_tools::placeInParent(ui_lib::skin::create(kSkinSize, glm::vec2(0.0f, kSkinY), 2));
    _createScreenBtn([] {});
    _createResourcesPanel({gameAPI::resource::Type::Gold});
    ui_tools::pushParent(mSkin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(mSkin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_ALLIANCES_CREATE_TITLE"));

    UIElement* area =
        ui_tools::placeInParent(ui_lib::text_area::create("TextArea", kAreaSize, glm::vec2(0.0f, -50.0f)));
    area->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
        if (alive.expired())
            return;
        // Keeps the field above the keyboard.
        mSkin->setPos(glm::vec2(0.0f, kEditingSkinY));
        mNameEdit->getProp<UIPTextEdit>()->startEdit();
    });
    ui_tools::pushParent(area);
    _createNameTextEdit(area);
    lib::placeEditIcon(glm::vec2(198.0f, -12.0f));
    ui_tools::popParent();

    const std::string maxLength = std::to_string(kMaxNameLength);
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "Text", "IDS_ALLIANCES_CREATE_NAME_DESC", {{"&lenght", maxLength, nullptr, false}},
        glm::vec2(600.0f, -1.0f), paperStyle(), glm::vec2(0.0f, 20.0f), true));
    ui_tools::placeInParent(
        ui_lib::line::create("Line", glm::vec2(629.0f, 2.0f), glm::vec2(0.0f, 87.0f), 0xE6D0ACu, 1.0f));
    ui_tools::placeInParent(ui_lib::text::createLocalized("Text", "IDS_COMMON_COST", glm::vec2(600.0f, -1.0f),
                                                          paperStyle(), glm::vec2(0.0f, 106.0f), true));
    ui_tools::placeInParent(
        ui_lib::resources::costV2(Alliances::getCreationPrice(), true, glm::vec2(0.0f, 144.0f), false));
    ui_tools::popParent();

    mCreateButton = ui_tools::placeInParent(ui_lib::button::createColor1(
        "IDS_WAR_BASE_BUTTON_ARSENAL_CREATE",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onButton();
        },
        glm::vec2(0.0f, 58.0f)));
    ui_tools::setAlign(mCreateButton, 7);
    ui_tools::clearParents();
    _checkName();
}

void CreateAlliancePopup::_createNameTextEdit(UIElement* area) {
    mNameEdit = ui_tools::createElem("TextEdit", 2, area, 4, 4);
    mNameEdit->setSize(kNameEditSize);
    UIPText* text = mNameEdit->getProp<UIPText>();
    text->setup("", "Tahoma-Bold", 20, kBlack, mNameEdit->getSize(), UIPText::Centred, 0);
    UIPTextEdit* edit = mNameEdit->getProp<UIPTextEdit>();
    edit->setupTextProp(text);
    edit->setup(UIPTextEdit::Default, int(kMaxNameLength), "",
                UIPLocalizable::buildText("IDS_ALLIANCES_CREATE_NAME_PLACEHOLDER", {}).c_str(),
                glm::vec2(0.0f), false, false, 1);
    // Touches go to the text area, which opens the field itself.
    mNameEdit->setDisabled(true, true);
}

bool CreateAlliancePopup::onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                                    uint64_t param) {
    if (sender && sender == mNameEdit && propType == UIPTextEdit::kType &&
        (code == UIPTextEdit::Confirmed || code == UIPTextEdit::Ended)) {
        mSkin->setPos(glm::vec2(0.0f, kSkinY));
        _checkName();
        return true;
    }
    return PopupPage::onUIEvent(sender, path, propType, code, param);
}

void CreateAlliancePopup::_checkName() {
    UIPTextEdit* edit = mNameEdit->getProp<UIPTextEdit>();
    const std::string typed = edit->getText();
    const std::string trimmed = trimmedName(typed);
    if (trimmed != typed) {
        mNameEdit->getProp<UIPText>()->setPlainText(trimmed);
        edit->setText(trimmed.c_str());
    }
    mNameValid = isValidName(trimmed);
    // Grey says the name will be refused; the button still answers with the hint.
    mCreateButton->setSaturation(mNameValid ? 1.0f : 0.0f, true);
}

void CreateAlliancePopup::_onButton() {
    if (!mNameValid) {
        toast("IDS_ALLIANCES_CREATE_ENTER_NAME_HINT");
        return;
    }
    Alliances* alliances = Alliances::get();
    if (!alliances)
        return;
    switch (alliances->canCreateAlliance()) {
    case CreateError::None:
        alliances->createAlliance(mNameEdit->getProp<UIPTextEdit>()->getText(), onCreated);
        break;
    case CreateError::NotEnoughGold:
        resource_tool::showNotEnoughtWarning(Alliances::getCreationPrice());
        break;
    case CreateError::NameNotUnique:
        break;
    case CreateError::Cooldown:
        lib::toastJoinCooldown();
        break;
    case CreateError::HasAlliance:
        toast("IDS_ALLIANCES_JOIN_ERROR_HAS_ALLIANCE");
        break;
    }
}

} // namespace alliances::ui
