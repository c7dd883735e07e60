#include "sources/Features/Alliances/UI/SettingsAlliancePopup.h"

#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <array>

namespace alliances::ui {
namespace {

using api::Alliance;
using api::Alliances;

constexpr glm::vec2 kSkinSize{728.0f, 481.0f};
constexpr glm::vec2 kAreaSize{320.0f, 49.0f};
constexpr glm::vec2 kLabelArea{300.0f, -2.0f};
constexpr glm::vec2 kLabelPos{0.0f, -47.0f};
constexpr glm::vec2 kPowerEditSize{306.0f, 30.0f};
constexpr uint32_t kPowerTextColor = 0xFF000000u;

ui_lib::text::Info paperStyle() {
    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = ui_lib::paper::kTextColor;
    return style;
}

// An arrow of the admission selector; the previous one is the next mirrored.
UIElement* createArrow(float x, bool mirrored, std::function<void()> onTap) {
    UIElement* arrow =
        ui_lib::button::createIconColor5("button_icon_next", std::move(onTap), glm::vec2(x, 0.0f));
    if (UIElement* icon = arrow->getChild("Icon")) {
        icon->setPos(glm::vec2(mirrored ? -3.0f : 3.0f, -1.0f));
        icon->getProp<UIPImage>()->setFlipX(mirrored);
    }
    return arrow;
}

} // namespace

void SettingsAlliancePopup::registerPopup() {
    static PopupCreator<SettingsAlliancePopup> creator(kPageName);
}

const char* SettingsAlliancePopup::admissionLabel(int joinType) {
    static const std::array<const char*, 3> kLabels = {"IDS_ALLIANCES_SETTINGS_ADMISSION_OPEN",
                                                       "IDS_ALLIANCES_SETTINGS_ADMISSION_CLOSE",
                                                       "IDS_ALLIANCES_SETTINGS_ADMISSION_BY_REQUEST"};
    if (joinType < 0 || joinType >= int(kLabels.size()))
        return nullptr;
    return kLabels[size_t(joinType)];
}

int SettingsAlliancePopup::parsePower(const char* text) {
    const int value = string_tools::toInt(text);
    return value < 1 ? 0 : value;
}

void SettingsAlliancePopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases({lib::kAtlas});
}

void SettingsAlliancePopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    mSkin = ui_tools::placeInParent(ui_lib::skin::create(kSkinSize, glm::vec2(0.0f, kSkinY), 2));
    _createScreenBtn([] {});
    ui_tools::pushParent(mSkin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(mSkin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_ALLIANCES_SETTINGS_TITLE"));
    _createAdmission();
    _createPower();
    ui_tools::popParent();
    lib::placeSaveButton([alive = getLivenessToken(), this] {
        if (!alive.expired())
            _onSave();
    });
    ui_tools::clearParents();

    const std::shared_ptr<Alliance> own = lib::ownAlliance();
    mJoinType = own ? int(own->getJoinType()) : int(Alliance::None);
    _updateAdmission();
}

void SettingsAlliancePopup::_createAdmission() {
    const ui_lib::text::Info style = paperStyle();
    ui_tools::pushParent(ui_tools::placeInParent(
        ui_lib::text_area::create("AdmissionArea", kAreaSize, glm::vec2(0.0f, -41.0f))));
    ui_tools::placeInParent(ui_lib::text::createLocalized("Title", "IDS_ALLIANCES_SETTINGS_ADMISSION",
                                                          kLabelArea, style, kLabelPos, true));
    // Without a key until `_updateAdmission` finds a label for the join type.
    mAdmissionText = ui_tools::placeInParent(
        ui_lib::text::createLocalized("Value", "", kLabelArea, style, glm::vec2(0.0f), true));
    ui_tools::placeInParent(createArrow(190.0f, false, [alive = getLivenessToken(), this] {
        if (!alive.expired())
            _stepAdmission(nextJoinType);
    }));
    ui_tools::placeInParent(createArrow(-190.0f, true, [alive = getLivenessToken(), this] {
        if (!alive.expired())
            _stepAdmission(previousJoinType);
    }));
    ui_tools::popParent();
}

void SettingsAlliancePopup::_createPower() {
    UIElement* area =
        ui_tools::placeInParent(ui_lib::text_area::create("PowerArea", kAreaSize, glm::vec2(0.0f, 96.0f)));
    area->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
        if (alive.expired() || !mPowerEdit)
            return;
        // Keeps the field above the keyboard.
        mSkin->setPos(glm::vec2(0.0f, kEditingSkinY));
        mPowerEdit->getProp<UIPTextEdit>()->startEdit();
    });
    ui_tools::pushParent(area);
    _createPowerEdit(area);
    lib::placeEditIcon(glm::vec2(148.0f, -12.0f));
    ui_tools::placeInParent(ui_lib::text::createLocalized("Title", "IDS_ALLIANCES_INFO_MIN_POWER",
                                                          {{"&value", "", nullptr, false}}, kLabelArea,
                                                          paperStyle(), kLabelPos, true));
    ui_tools::popParent();
}

void SettingsAlliancePopup::_createPowerEdit(UIElement* area) {
    mPowerEdit = ui_tools::createElem("TextEdit", 0, area, 4, 4);
    mPowerEdit->setSize(kPowerEditSize);
    UIPText* text = mPowerEdit->getProp<UIPText>();
    text->setup("", "Tahoma-Bold", 20, kPowerTextColor, mPowerEdit->getSize(), UIPText::Centred, 0);
    UIPTextEdit* edit = mPowerEdit->getProp<UIPTextEdit>();
    edit->setupTextProp(text);
    const std::shared_ptr<Alliance> own = lib::ownAlliance();
    const std::string power = std::to_string(own ? own->getRequiredPower() : 0);
    edit->setup(UIPTextEdit::Number, kPowerMaxLength, power.c_str(), "0", glm::vec2(0.0f), false, false, 0);
    // Touches go to the power area, which opens the field itself.
    mPowerEdit->setDisabled(true, true);
}

void SettingsAlliancePopup::_stepAdmission(int (*step)(int)) {
    mJoinType = step(mJoinType);
    _updateAdmission();
}

void SettingsAlliancePopup::_updateAdmission() {
    if (const char* label = admissionLabel(mJoinType))
        mAdmissionText->getProp<UIPLocalizable>()->setKey(label);
}

bool SettingsAlliancePopup::onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                                      uint64_t param) {
    if (sender && sender == mPowerEdit && propType == UIPTextEdit::kType &&
        (code == UIPTextEdit::Confirmed || code == UIPTextEdit::Ended)) {
        mSkin->setPos(glm::vec2(0.0f, kSkinY));
        _onPowerEdited();
        return true;
    }
    return PopupPage::onUIEvent(sender, path, propType, code, param);
}

void SettingsAlliancePopup::_onPowerEdited() {
    UIPTextEdit* edit = mPowerEdit->getProp<UIPTextEdit>();
    const std::string value = std::to_string(parsePower(edit->getText()));
    mPowerEdit->getProp<UIPText>()->setText(value.c_str());
    edit->setText(value.c_str());
}

void SettingsAlliancePopup::_onSave() {
    if (Alliances* alliances = Alliances::get())
        alliances->setAdmission(Alliance::JoinType(mJoinType),
                                uint64_t(parsePower(mPowerEdit->getProp<UIPTextEdit>()->getText())));
    _close();
}

} // namespace alliances::ui
