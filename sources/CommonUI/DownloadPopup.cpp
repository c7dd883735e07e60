#include "sources/CommonUI/DownloadPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/page_hooks.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Services/downloader/UI/lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace downloader::ui {
namespace download_popup {
namespace {

constexpr glm::vec2 kSkinSize{630.0f, 400.0f};
constexpr glm::vec2 kTallSkinSize{630.0f, 480.0f};
constexpr glm::vec2 kDescriptionArea{570.0f, 140.0f};
constexpr glm::vec2 kDescriptionPos{0.0f, 84.0f};
constexpr glm::vec2 kLineSize{550.0f, 2.0f};
constexpr glm::vec2 kLinePos{0.0f, 224.0f};
constexpr uint32_t kLineColor = 0xffe6d0acu;
constexpr glm::vec2 kBarSize{562.0f, 30.0f};
constexpr glm::vec2 kBarPos{0.0f, 252.0f};
constexpr float kSpeedY = 294.0f;
constexpr float kNetworkY = 322.0f;
constexpr float kValueX = 10.0f;
constexpr float kTextWidth = 800.0f;
constexpr glm::vec2 kSizePos{-133.0f, 245.0f};
constexpr glm::vec2 kButtonPos{0.0f, 58.0f};
constexpr const char* kSizeName = "RequestDownloadSize";
constexpr const char* kIndicatorName = "Indicator";
constexpr const char* kBarName = "DownloadProgressBar";
constexpr const char* kSpeedName = "DownloadSpeed";
constexpr const char* kNetworkName = "DownloadNetInfo";

ui_lib::text::Info paperText() {
    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = ui_lib::paper::kTextColor;
    return style;
}

// A label ending at the centre line and its value starting just after it.
void placeRow(const char* key, const char* valueName, float y) {
    {
        ui_tools::AlignScope topRight(1, 2);
        ui_tools::placeInParent(
            ui_lib::text::createLocalized(key, {kTextWidth, 0.0f}, paperText(), {0.0f, y}, false));
    }
    ui_tools::AlignScope topLeft(1, 0);
    ui_tools::placeInParent(
        ui_lib::text::create(valueName, "", {kTextWidth, 0.0f}, paperText(), {kValueX, y}, false));
}

void placeButton(UIElement* button, const char* caption) {
    if (!ui_tools::placeInParent(button))
        return;
    ui_lib::button::setTextDefault(caption, button);
    button->setAlignAndAnchor(UIElement::Align::BottomCenter, UIElement::Anchor::Center);
}

} // namespace
} // namespace download_popup

void registerPopups() {
    static PopupCreator<DownloadPopup> creator(DownloadPopup::kPageName);
}

DownloadPopup::DownloadPopup() : mLogic(*this) {}

DownloadPopup::~DownloadPopup() = default;

void DownloadPopup::release() {
    // The logic's timers and handlers end with the page's elements.
    mLogic.onReleased();
    PopupPage::release();
}

bool DownloadPopup::_isBasePageShown() {
    return dynamic_cast<BasePage*>(page_manager::getCurrentPage()) != nullptr;
}

UIElement* DownloadPopup::_find(const char* name) const {
    return getRoot() ? getRoot()->findChild(name) : nullptr;
}

bool DownloadPopup::_validateCreationParam(Params& params) {
    return mLogic.open(params);
}

void DownloadPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    root->setZOrder(std::max(root->getZOrder(), kMinRootZOrder));
    mLogic.onShow();
}

void DownloadPopup::_onShowAnimFinished() {
    mLogic.onShowAnimFinished();
}

void DownloadPopup::_onStartClose() {
    mLogic.onHidden();
}

bool DownloadPopup::_isInputAllowed() {
    return PopupPage::_isInputAllowed() && _isBasePageShown();
}

void DownloadPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases(getCommonPopupAtlases());
}

String DownloadPopup::_getBlurElementName() {
    return String(_isBasePageShown() ? kBlurName : "download_bg");
}

void DownloadPopup::_recreateContent(Mode mode) {
    mLogic.recreateContent(mode);
}

void DownloadPopup::_startDownload() {
    mLogic.startDownload();
}

void DownloadPopup::_cancel() {
    mLogic.cancel();
}

// ---- What the logic shows

void DownloadPopup::build(Mode mode) {
    using namespace download_popup;
    UIElement* root = getRoot();
    if (UIElement* old = root->getChild("Skin"))
        old->destroy();
    const bool withPage = _isBasePageShown();
    const bool download = mode == Mode::Download;

    ui_tools::clearParents();
    ui_tools::pushParent(root);
    UIElement* skin = ui_tools::placeInParent(
        ui_lib::skin::create(download && withPage ? kTallSkinSize : kSkinSize, glm::vec2(0.0f), 2));
    if (withPage && !root->getChild("ScreenBtn"))
        _createScreenBtn(false, [] {});
    ui_tools::pushParent(skin);
    UIElement* paper =
        ui_tools::placeInParent(download && !withPage ? ui_lib::paper::createInPopup(skin)
                                                      : ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_DOWNLOAD_POPUP_TITLE"));
    if (withPage)
        ui_tools::placeInParent(ui_lib::button::close(false));
    // The texts and the bar lie on the paper; their places are given from
    // the popup's top centre.
    const glm::vec2 below(0.0f, -paper->getPos().y);
    {
        ui_tools::AlignScope topCentre(1, 1);
        ui_tools::placeInParent(ui_lib::text::createLocalized("IDS_DOWNLOAD_POPUP_DESC", kDescriptionArea,
                                                              paperText(), kDescriptionPos + below, false));
        ui_tools::placeInParent(ui_lib::line::create(kLineSize, kLinePos + below, kLineColor, 1.0f));
        if (download) {
            ui_tools::placeInParent(
                ui_lib::progress_bar::createColor2(kBarName, kBarSize, kBarPos + below, true));
            placeRow("IDS_DOWNLOAD_POPUP_SPEED", kSpeedName, kSpeedY + below.y);
            placeRow("IDS_DOWNLOAD_POPUP_NET_INFO", kNetworkName, kNetworkY + below.y);
        } else {
            ui_tools::AlignScope topLeft(1, 0);
            UIElement* size = ui_tools::placeInParent(ui_lib::text::create(
                kSizeName, "", {kTextWidth, 0.0f}, paperText(), kSizePos + below, false));
            // Until the size is known a ring turns in its place.
            if (size)
                size->addChild(lib::createIndicator(kIndicatorName));
        }
    }
    ui_tools::popParent();

    const std::weak_ptr<const int> alive = getLivenessToken();
    if (download && withPage)
        placeButton(ui_lib::button::create(
                        [alive, this] {
                            if (!alive.expired())
                                _cancel();
                        },
                        kButtonPos),
                    "IDS_COMMON_BUTTON_CANCEL");
    else if (!download)
        placeButton(ui_lib::button::createColor6(
                        [alive, this] {
                            if (!alive.expired())
                                _startDownload();
                        },
                        kButtonPos),
                    "IDS_DOWNLOAD_BUTTON_DOWNLOAD");
    ui_tools::clearParents();
}

void DownloadPopup::setSizeText(const String& text) {
    UIElement* size = _find(download_popup::kSizeName);
    if (!size)
        return;
    if (UIElement* ring = size->getChild(download_popup::kIndicatorName))
        ring->destroy();
    size->getProp<UIPText>()->setText(text.data());
}

void DownloadPopup::setProgress(const String& label, float value) {
    if (UIElement* bar = _find(download_popup::kBarName))
        ui_lib::progress_bar::setContent(nullptr, label.data(), bar, value);
}

void DownloadPopup::setSpeedText(const String& text) {
    if (UIElement* speed = _find(download_popup::kSpeedName))
        speed->getProp<UIPText>()->setText(text.data());
}

void DownloadPopup::setNetworkText(const String& text) {
    if (UIElement* network = _find(download_popup::kNetworkName))
        network->getProp<UIPText>()->setText(text.data());
}

void DownloadPopup::showDialog(const DownloadPopupLogic::Dialog& dialog) {
    YesNoDialog::DialogButton button(0, dialog.button);
    // The dialog may outlive the popup; its button then does nothing.
    if (dialog.onButton)
        button.onClickPlain = [alive = getLivenessToken(), onButton = dialog.onButton] {
            if (!alive.expired())
                onButton();
        };
    YesNoDialog::PopupParam param(0, dialog.title, dialog.description, &button, 1, false, false);
    for (const auto& [tag, value] : dialog.params) {
        UIPLocalizable::FormatParam format;
        format.tag = tag;
        format.value = value.data();
        param.textParams.push_back(format);
    }
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Params(pointer), nullptr);
}

void DownloadPopup::close() {
    PopupPage::close();
}

bool DownloadPopup::hasCurrentPage() const {
    return page_manager::getCurrentPage() != nullptr;
}

int DownloadPopup::currentPageContextMode() const {
    auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    return static_cast<int>(page ? page->getContextMode() : gameAPI::context::Mode::Num);
}

void DownloadPopup::changePage(const String& name, const UniParam<1024u>& param, float fadeSeconds) {
    BasePage::changePage(name, param, fadeSeconds);
}

void DownloadPopup::gotoDefaultPageAfterOwnerContext() {
    page_hooks::gotoPageAfterContext("", Params());
}

} // namespace downloader::ui
