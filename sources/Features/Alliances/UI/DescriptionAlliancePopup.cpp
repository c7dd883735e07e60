#include "sources/Features/Alliances/UI/DescriptionAlliancePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/alliance_texts.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <memory>
#include <string>
#include <string_view>

namespace alliances::ui {
namespace {

using api::Alliance;
using api::Alliances;

constexpr glm::vec2 kSkinSize{696.0f, 537.0f};
constexpr glm::vec2 kViewSize{600.0f, DescriptionAlliancePopup::kViewHeight};
constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kMaxLinkLength = int(lib::kMaxInviteLinkLength);

std::string localized(const char* key) {
    return UIPLocalizable::buildText(key, {});
}

// Sets the edit's text again so that a new colour shows.
void recolour(UIPTextEdit* edit, uint32_t argb) {
    edit->setTextColor(argb);
    const std::string text = edit->getText();
    edit->setText(text.c_str());
}

} // namespace

void DescriptionAlliancePopup::registerPopup() {
    static PopupCreator<DescriptionAlliancePopup> creator(kPageName);
}

void DescriptionAlliancePopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    mSkin = ui_tools::placeInParent(ui_lib::skin::create(kSkinSize, glm::vec2(0.0f), 2));
    _createScreenBtn([] {});
    ui_tools::pushParent(mSkin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(mSkin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_ALLIANCES_DESCRIPTION_TITLE"));
    _createDescriptionTextEdit();

    UIElement* linkArea = ui_tools::placeInParent(
        ui_lib::text_area::create2("TextArea", glm::vec2(631.0f, 59.0f), glm::vec2(0.0f, 154.0f)));
    linkArea->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
        if (!alive.expired())
            mLinkEdit->getProp<UIPTextEdit>()->startEdit();
    });
    ui_tools::pushParent(linkArea);
    lib::placeEditIcon(glm::vec2(301.0f, 10.0f));
    _createDiscordTextEdit(linkArea);
    ui_tools::popParent();
    ui_tools::popParent();

    lib::placeSaveButton([alive = getLivenessToken(), this] {
        if (!alive.expired())
            _onSave();
    });
    ui_tools::clearParents();

    _updateDescriptionCounter();
    _checkDiscordLink(true);
}

void DescriptionAlliancePopup::_createDescriptionTextEdit() {
    UIElement* area = ui_tools::placeInParent(
        ui_lib::text_area::create2("TextArea", glm::vec2(631.0f, 219.0f), glm::vec2(0.0f, -22.0f)));
    ui_tools::pushParent(area);
    UIElement* scroller = ui_tools::placeInParent(
        ui_lib::scroller::createVertical("DescriptionScroller", kViewSize, glm::vec2(0.0f)));
    scroller->setEventHandler([alive = getLivenessToken(), this](unsigned propType, unsigned code, uint64_t) {
        return !alive.expired() && propType == UIPScroller::kType && _onScrollerEvent(code);
    });
    UIElement* text = ui_tools::createElem("DescriptionText", 0, nullptr, 0, 0);
    UIPText* textProp = text->getProp<UIPText>();
    textProp->setup("", "Tahoma-Regular", 18, kBlack, glm::vec2(600.0f, 1194.0f), UIPText::FitElement, 0);
    scroller->getProp<UIPScroller>()->addElement(text);

    mDescriptionEdit = ui_tools::createElem("DescriptionTextEdit", 2, area, 4, 4);
    mDescriptionEdit->setSize(kViewSize);
    const std::shared_ptr<Alliance> own = lib::ownAlliance();
    UIPTextEdit* edit = mDescriptionEdit->getProp<UIPTextEdit>();
    edit->setup(UIPTextEdit::Default, kMaxDescriptionLength, own ? own->getDescription().data() : "",
                localized("IDS_ALLIANCES_DESCRIPTION_PLACEHOLDER_DESCRIPTION").c_str(), glm::vec2(0.0f),
                false, false, 1);
    edit->setupTextProp(textProp);
    edit->setMultiline(true);
    // Touches reach the scroller underneath, which opens the field on a tap.
    mDescriptionEdit->setDisabled(true, true);

    lib::placeEditIcon(glm::vec2(301.0f, 90.0f));
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.color = kBlack;
    UIElement* counter = ui_tools::placeInParent(ui_lib::text::create(
        "NUM_CHARS", "100/300", glm::vec2(200.0f, -1.0f), style, glm::vec2(305.0f, 126.0f), true));
    ui_tools::setAnchor(counter, 5);
    ui_tools::popParent();
}

void DescriptionAlliancePopup::_createDiscordTextEdit(UIElement* area) {
    mLinkEdit = ui_tools::createElem("DiscordTextEdit", 2, area, 4, 4);
    mLinkEdit->setSize(glm::vec2(600.0f, 30.0f));
    UIPText* text = mLinkEdit->getProp<UIPText>();
    text->setup("", "Tahoma-Regular", 20, kBlack, mLinkEdit->getSize(), UIPText::LeftCentred, 0);
    const std::shared_ptr<Alliance> own = lib::ownAlliance();
    UIPTextEdit* edit = mLinkEdit->getProp<UIPTextEdit>();
    edit->setupTextProp(text);
    // A stored link longer than the field takes shows its start and an
    // ellipsis, red as no link, and saving keeps the stored one.
    const std::string_view stored = own ? own->getSocialLink().data() : "";
    const std::string shown = lib::codePointCount(stored) <= unsigned(kMaxLinkLength)
                                  ? std::string(stored)
                                  : std::string(lib::firstCodePoints(stored, kMaxLinkLength - 1)) + "\u2026";
    edit->setup(UIPTextEdit::Email, kMaxLinkLength, shown.c_str(),
                localized("IDS_ALLIANCES_DESCRIPTION_PLACEHOLDER_DISCORD_LINK").c_str(), glm::vec2(0.0f),
                false, true, 1);
    // Touches go to the link area, which opens the field itself.
    mLinkEdit->setDisabled(true, true);
}

bool DescriptionAlliancePopup::_onScrollerEvent(unsigned code) {
    switch (code) {
    case UIPScroller::DragBegan:
        mTapArmed = true;
        return true;
    case UIPScroller::DragEnded:
        if (!mTapArmed)
            return true;
        mTapArmed = false;
        mSkin->setPos(glm::vec2(0.0f, kEditingSkinY));
        mDescriptionEdit->getProp<UIPTextEdit>()->startEdit();
        return false;
    case UIPScroller::Scrolled:
        mTapArmed = false;
        return true;
    default:
        return true;
    }
}

bool DescriptionAlliancePopup::onUIEvent(UIElement* sender, const String& path, unsigned propType,
                                         unsigned code, uint64_t param) {
    if (propType == UIPTextEdit::kType && code == UIPTextEdit::Ended) {
        if (sender && sender == mDescriptionEdit) {
            mSkin->setPos(glm::vec2(0.0f));
            _updateDescriptionCounter();
            return true;
        }
        if (sender && sender == mLinkEdit) {
            _checkDiscordLink(false);
            return true;
        }
    }
    return PopupPage::onUIEvent(sender, path, propType, code, param);
}

void DescriptionAlliancePopup::_updateDescriptionCounter() {
    if (UIElement* scrollerElem = getRoot()->findChild("DescriptionScroller")) {
        UIPScroller* scroller = scrollerElem->getProp<UIPScroller>();
        scroller->updateContent();
        // A text within the view neither scrolls nor follows a drag.
        scroller->setBounceEnabled(scrollerElem->getSize().y < scroller->getContainer()->getSize().y);
    }
    if (UIElement* counter = getRoot()->findChild("NUM_CHARS")) {
        const unsigned length = lib::codePointCount(mDescriptionEdit->getProp<UIPTextEdit>()->getText());
        const std::string shown = std::to_string(length) + "/" + std::to_string(kMaxDescriptionLength);
        counter->getProp<UIPText>()->setText(shown.c_str());
    }
}

bool DescriptionAlliancePopup::_checkDiscordLink(bool silent) {
    UIPTextEdit* edit = mLinkEdit->getProp<UIPTextEdit>();
    const std::string link = edit->getText();
    if (link.empty())
        return true;
    if (lib::isInviteLink(link)) {
        recolour(edit, kValidLinkColor);
        return true;
    }
    if (!silent)
        InGameNotification::show(localized("IDS_ALLIANCES_DESCRIPTION_NOTIF_INVALID_DISCORD_LINK").c_str());
    recolour(edit, kInvalidLinkColor);
    return false;
}

void DescriptionAlliancePopup::_onSave() {
    // The feature saves nothing for a player who is not the leader, or
    // without an own alliance; the popup closes all the same.
    if (Alliances* alliances = Alliances::get()) {
        alliances->setDescription(mDescriptionEdit->getProp<UIPTextEdit>()->getText());
        if (_checkDiscordLink(true))
            alliances->setSocialLink(mLinkEdit->getProp<UIPTextEdit>()->getText());
    }
    _close();
}

} // namespace alliances::ui
