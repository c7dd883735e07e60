#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/CommonUI/YesNoDialog.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/context.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/props/UIPBlur.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPOpaque.h"
#include "sources/Tools/UI/props/UIPScreenshot.h"
#include "sources/Tools/UI/ui_dialog.h"
#include "sources/Tools/UI/ui_tools.h"

namespace popup_page {
namespace {

constexpr float kSideButtonGap = 90.0f;
constexpr float kSideButtonWidth = 1024.0f;
constexpr int kScreenshotZOffset = 3000;
constexpr int kScreenshotLayers = 2999;

// The popups' ambience, from the first popup until the last is released.
tolmar_fmod::EventHandle& ambience() {
    static tolmar_fmod::EventHandle handle;
    return handle;
}

BasePage* currentBasePage() {
    return dynamic_cast<BasePage*>(page_manager::getCurrentPage());
}

UIElement* sideButton(const char* name, UIElement* parent, float x, unsigned anchor,
                      const std::function<void()>& onTap) {
    UIElement* side = ui_lib::empty::create(name, glm::vec2(10.0f), glm::vec2(x, 0.0f));
    side->setAlignAndAnchor(UIElement::Align::Center, anchor);
    side->getProp<UIPButton>()->setClickCallback(onTap);
    parent->addChild(side);
    return side;
}

void clearDynamicScrollers(UIElement* elem) {
    if (UIPDynamicScroller* scroller = elem->findProp<UIPDynamicScroller>())
        scroller->clearItems();
    for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        clearDynamicScrollers(child);
}

} // namespace
} // namespace popup_page

// ---- Showing

// The toolkit's dialogs as the shared confirmation dialog.
static bool showToolkitDialog(const ui_dialog::Dialog& dialog) {
    std::vector<YesNoDialog::DialogButton> buttons;
    for (const ui_dialog::Button& button : dialog.buttons) {
        YesNoDialog::DialogButton own(2, button.caption);
        own.icon = button.content;
        own.onClickPlain = button.onClick;
        buttons.push_back(std::move(own));
    }
    YesNoDialog::PopupParam param =
        dialog.content ? YesNoDialog::PopupParam(3, dialog.title.c_str(), dialog.content, buttons.data(),
                                                 uint32_t(buttons.size()), false, false)
                       : YesNoDialog::PopupParam(3, dialog.title.c_str(), dialog.text.c_str(), buttons.data(),
                                                 uint32_t(buttons.size()), false, false);
    YesNoDialog::PopupParam* pointer = &param;
    if (!PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr))
        return false;
    if (dialog.closeEvent != 0)
        if (auto* shown = dynamic_cast<YesNoDialog*>(ui_tools::getTopPage()))
            shown->setupCloseByEvent(dialog.closeEvent);
    return true;
}

// The folder a pack loads the named asset from.
static bool findPackAsset(const char* name, String& folder, resource_loader::ResourceType type) {
    const PacksManager* packs = PacksManager::find();
    return name && packs && packs->findAsset(String(name), folder, type);
}

void PopupPage::installToolkitHooks() {
    // The atlas of a material not loaded yet is looked up in the packs first
    // (the folder it is loaded from), so one of a downloaded pack is read
    // from its archive; the bundle's list names the folder of the others.
    ui_lib::setActivePageAssetFinder(&findPackAsset);
    ui_lib::button::setClosePopupHook([](Page* popup) {
        if (auto* page = dynamic_cast<PopupPage*>(popup))
            page->close();
    });
    ui_lib::pages::setPageHooks(
        {[](const char* name, const Params& params) { return show(name, params, nullptr); }, &closeAllPopups,
         // Battle pages are the pages of the battle atlases.
         [](Page* page) {
             auto* base = dynamic_cast<BasePage*>(page);
             return base && base->_getAtlasesSet() == 2;
         },
         &BasePage::updateActivePageQuestsMarkers, &BasePage::removePageNameSuffix, &BasePage::changePage});
    ui_lib::pages::setHelpHook([](const char* titleKey, const char* textKey) {
        HelpPopup::PopupParam param;
        param.title = titleKey ? titleKey : "";
        param.text = textKey ? textKey : "";
        return show(HelpPopup::getPageName(), Params(param), nullptr);
    });
    ui_dialog::setShowHook(&showToolkitDialog);
    collect_effect::setPageHooks({[](const gameAPI::RewardItem& item, const std::string& tag) -> UIElement* {
                                      auto* page = dynamic_cast<BasePage*>(ui_tools::getTopPage());
                                      return page ? page->getCollectEffectTarget(item, tag) : nullptr;
                                  },
                                  [] {
                                      auto* page = dynamic_cast<BasePage*>(ui_tools::getActivePage());
                                      return page && page->getRoot() ? page->getRoot()->getGlobalZOrder() : 0;
                                  },
                                  [] {
                                      Page* page = ui_tools::getActivePage();
                                      return page && page->getName().rfind("WarBasePage", 0) == 0;
                                  }});
}

void PopupPage::removeToolkitHooks() {
    ui_lib::setActivePageAssetFinder(nullptr);
    ui_lib::button::setClosePopupHook(nullptr);
    ui_lib::pages::setPageHooks({});
    ui_lib::pages::setHelpHook({});
    ui_dialog::setShowHook({});
    collect_effect::setPageHooks({});
}

std::set<unsigned>& PopupPage::_pointerParamTypes() {
    static std::set<unsigned> types;
    return types;
}

bool PopupPage::isPointerParam(const Params& params) {
    return !params.empty() && _pointerParamTypes().count(params.getTypeId()) != 0;
}

bool PopupPage::show(const char* name, PopupListener* listener) {
    return show(name, Params(), listener);
}

bool PopupPage::show(const char* name, const Params& params, PopupListener* listener) {
    const unsigned before = page_manager::getPopupsCount();
    if (before >= kMaxPopups)
        return false;
    if (!listener && before == 0)
        listener = dynamic_cast<PopupListener*>(page_manager::getCurrentPage());
    if (_lesson().opening)
        _lesson().opening(name);
    const String target = getPageNameWithSuffix(name);
    CreationParam kinds{kUnknownKind, kUnknownKind};
    if (const auto* creator =
            dynamic_cast<const GamePageCreator*>(PagePrerequisites::findByName(target.data()))) {
        const UniParam<128u> creation = creator->getCreationParam();
        if (creation.holds<CreationParam>())
            kinds = creation.getValue<CreationParam>();
        creator->checkParam(params);
    }
    BasePage* base = popup_page::currentBasePage();
    if (kinds.showKind == 2 && base) {
        // The caller's object is gone once the fade ends.
        TOLMAR_ASSERT(!isPointerParam(params));
        const std::string popupName = target.data();
        if (base->_fadeAndCall(
                [popupName, params, listener] {
                    page_manager::showPopup(popupName.c_str(), &params, true, listener);
                },
                true, false, kPageFadeTime))
            return true;
    }
    page_manager::showPopup(target.data(), &params, true, listener);
    return page_manager::getPopupsCount() > before;
}

void PopupPage::_failCreation() {
    mCreationFailed = true;
    _reportCreationFailed();
}

void PopupPage::_reportCreationFailed() {
    TOLMAR_SOFT_ASSERT_MSG(!"Popup creating failed!", "Name: '%s'", getName().c_str());
    _sendStateEvent(this, StatePopupFailed);
}

PopupPage::CreationParam PopupPage::getCreationKinds() const {
    const UniParam<128u> creation = _getCreationParam();
    if (creation.holds<CreationParam>())
        return creation.getValue<CreationParam>();
    return {kUnknownKind, kUnknownKind};
}

gameAPI::context::Mode PopupPage::getContextMode() {
    return gameAPI::context::Mode::Num;
}

UIElement* PopupPage::_createRootElem(const Params& params) {
    if (!_canCreate())
        return nullptr;
    Params own = params;
    if (_validateCreationParam(own)) {
        UIElement* root = ui_tools::createPageRootElem(getName());
        page_manager::setPopupResult(this, Params(false));
        return root;
    }
    _reportCreationFailed();
    return nullptr;
}

void PopupPage::_onShow() {
    BasePage::_onShow();
    UIElement* root = getRoot();
    auto* below = dynamic_cast<BasePage*>(page_manager::getPopup(1, true));
    if (page_manager::getPopupsCount() <= 1 || !below || !below->getRoot()) {
        root->setZOrder(kFirstPopupZOrder);
        if (popup_page::ambience().empty())
            popup_page::ambience() = tolmar_fmod::playEventOwner("Amb_Background", true);
    } else {
        root->setZOrder(below->getRoot()->getZOrder() + kPopupZOrderStep);
    }
    UIElement* back =
        ui_tools::createElem(kBackLayerName, -1, root, UIElement::Align::Center, UIElement::Anchor::Center);
    const String blurName = _getBlurElementName();
    if (blurName == kBlurName) {
        UIPBlur* blur = back->getProp<UIPBlur>();
        blur->setQuality(UIPBlur::Once, -1, 0.7f);
        if (Material* picture = blur->getFinalMaterial())
            back->getProp<UIPImage>()->setMaterial(picture);
        back->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    } else {
        back->getProp<UIPImage>()->setMaterial(blurName.data());
        back->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    }
    back->getProp<UIPOpaque>()->setup();
    if (UIElement* screenBtn = root->getChild("ScreenBtn"))
        screenBtn->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    if (_lesson().popupsChanged)
        _lesson().popupsChanged();
}

UIElement* PopupPage::_createClosableFrame(const glm::vec2& skinSize, bool withBottom,
                                           const glm::vec2& skinPos, std::function<void()> onTapOutside,
                                           bool anywhereOutside) {
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create(skinSize, skinPos, 2));
    // The skin's touch wall keeps the taps inside it from the screen button.
    _createScreenBtn(anywhereOutside, std::move(onTapOutside));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(withBottom ? ui_lib::paper::createInPopupWithBottom(skin)
                                                          : ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    return paper;
}

UIElement* PopupPage::_createResourcesPanel(const std::vector<gameAPI::resource::Type>& types) {
    UIElement* root = getRoot();
    if (!root)
        return nullptr;
    UIElement* panel = ui_tools::createElem("ResourcesPanel", kResourcesPanelZOrder, root,
                                            ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    panel->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    UIElement* have = ui_lib::resources::have(types, glm::vec2(10.0f, 17.0f));
    have->setAlignAndAnchor(UIElement::Align::TopRight, UIElement::Anchor::TopRight);
    panel->addChild(have);
    return panel;
}

void PopupPage::_createScreenBtn(bool wholeScreen, std::function<void()> onTap) {
    UIElement* root = getRoot();
    if (!root)
        return;
    if (!onTap)
        onTap = [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        };
    UIElement* screenBtn = ui_lib::empty::create("ScreenBtn", glm::vec2(10.0f), glm::vec2(0.0f));
    screenBtn->setZOrder(0);
    root->addChild(screenBtn);
    if (wholeScreen) {
        screenBtn->getProp<UIPButton>()->setClickCallback(onTap);
    } else if (UIElement* skin = root->getChild("Skin")) {
        const float x = (skin->getSize().x + popup_page::kSideButtonGap) / 2.0f;
        popup_page::sideButton("Left", screenBtn, -x, UIElement::Anchor::CenterRight, onTap);
        popup_page::sideButton("Right", screenBtn, x, UIElement::Anchor::CenterLeft, onTap);
    }
    UIPScreenResizable* resize = screenBtn->getProp<UIPScreenResizable>();
    resize->setCallback(
        [](UIElement* button) {
            const glm::vec2 size(popup_page::kSideButtonWidth, UIElement::getScreen()->getSize().y);
            for (const char* side : {"Left", "Right"})
                if (UIElement* e = button->getChild(side))
                    e->setSize(size);
        },
        false);
    resize->setMode(UIPScreenResizable::Screen, true);
}

// ---- Effects

void PopupPage::_createScreenshot() {
    UIElement* root = getRoot();
    if (!root || !UIPScreenshot::isReady())
        return;
    UIElement* skin = root->findChild("Skin");
    if (!skin || !skin->getParent())
        return;
    if (UIElement* old = root->findChild(kScreenshotName))
        old->destroy();
    UIElement* shot =
        ui_tools::createElem(kScreenshotName, skin->getZOrder() + popup_page::kScreenshotZOffset,
                             skin->getParent(), ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    shot->setSize(glm::vec2(10.0f));
    shot->getProp<UIPScreenshot>()->setup(popup_page::kScreenshotLayers, -popup_page::kScreenshotZOffset);
    shot->getProp<UIPImage>()->setMaterial(UIPScreenshot::kMaterialName);
    shot->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
}

std::vector<UIEffectItem> PopupPage::_redirectToScreenshot(const std::vector<UIEffectItem>& items) const {
    UIElement* root = getRoot();
    if (!root || !UIPScreenshot::isReady())
        return items;
    std::vector<UIEffectItem> redirected = items;
    for (UIEffectItem& item : redirected) {
        const size_t at = item.path.find("Skin");
        if (at == std::string::npos)
            continue;
        std::string candidate = item.path;
        candidate.replace(at, 4, kScreenshotName);
        if (root->getChildByPath(candidate.c_str()))
            item.path = candidate;
    }
    return redirected;
}

void PopupPage::_createUIEffect(const char* name, const std::vector<UIEffectItem>& items,
                                std::function<void()> onFinish, float delay, float duration) {
    BasePage::_createUIEffect(name, _redirectToScreenshot(items), std::move(onFinish), delay, duration);
}

void PopupPage::_createUIEffect(const char* name, const std::vector<UIEffectItem>& items, float duration) {
    BasePage::_createUIEffect(name, _redirectToScreenshot(items), duration);
}

void PopupPage::_initShowUIEffect() {
    if (getCreationKinds().showKind != 3)
        _createScreenshot();
    _createUIEffect("OpenPopup",
                    {UIEffectItem("ResourcesPanel", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Skin", glm::vec2(0.0f), false, 0.9f)},
                    nullptr, 0.0f);
}

void PopupPage::_runShowUIEffect() {
    if (!getRoot())
        return;
    const uint32_t showKind = getCreationKinds().showKind;
    if (showKind == 3) {
        _onShowAnimFinished();
        _updateQuestsMarkers();
        return;
    }
    auto onFinish = [alive = getLivenessToken(), this] {
        if (!alive.expired())
            _onShowEffectFinished();
    };
    if (ui_effects::hasPattern(getName(), "OpenPopup") && _startUIEffect("OpenPopup", onFinish)) {
        setInputBlocked(true);
        if (showKind == 0)
            ui_effects::start(getRoot(), kBackEffectsLabel, "", "OpenPopupBack", ui_effects::getEmptyParams(),
                              nullptr);
        return;
    }
    // Nothing to animate: the popup is open at once.
    _onShowEffectFinished();
}

void PopupPage::_removeScreenshot() {
    if (UIElement* root = getRoot())
        if (UIElement* shot = root->findChild(kScreenshotName))
            shot->destroy();
}

void PopupPage::_onShowEffectFinished() {
    _removeScreenshot();
    setInputBlocked(false);
    _onShowAnimFinished();
    _updateQuestsMarkers();
}

void PopupPage::_initHideUIEffect() {
    if (getCreationKinds().hideKind != 3)
        _createScreenshot();
    BasePage::_createUIEffect("HidePopup",
                              _redirectToScreenshot({UIEffectItem("ResourcesPanel", glm::vec2(0.0f, -50.0f)),
                                                     UIEffectItem("Skin", glm::vec2(0.0f), false, 0.9f)}));
}

uint32_t PopupPage::_effectiveHideKind() const {
    const uint32_t kind = getCreationKinds().hideKind;
    return kind == 2 && !popup_page::currentBasePage() ? 1 : kind;
}

void PopupPage::_runHideUIEffect() {
    if (!getRoot())
        return;
    const uint32_t hideKind = _effectiveHideKind();
    std::function<void()> closeAction;
    if (hideKind != 2)
        closeAction = [alive = getLivenessToken(), this] {
            if (alive.expired())
                return;
            _onHideAnimFinished();
            _stopPageEffects();
            page_manager::closePopup(this);
        };
    if (hideKind == 3) {
        closeAction();
        return;
    }
    if (ui_effects::hasPattern(getName(), "HidePopup") && _startUIEffect("HidePopup", closeAction)) {
        setInputBlocked(true);
        _stopRaysEffects();
        if (hideKind == 0)
            ui_effects::start(getRoot(), kBackEffectsLabel, "", "HidePopupBack", ui_effects::getEmptyParams(),
                              nullptr);
        return;
    }
    if (closeAction)
        closeAction();
}

// ---- Closing

void PopupPage::_close() {
    // A closing popup's rows must not live on through the hide effect.
    if (UIElement* root = getRoot())
        popup_page::clearDynamicScrollers(root);
    _onStartClose();
    BasePage* base = popup_page::currentBasePage();
    if (_effectiveHideKind() == 2 && base) {
        tolmar_fmod::playEvent("Global_Transition");
        _playHideUIEffect();
        base->_fadeAndCall(
            [alive = getLivenessToken(), this] {
                if (alive.expired())
                    return;
                _onHideAnimFinished();
                _stopPageEffects();
                page_manager::closePopup(this);
            },
            true, false, kPageFadeTime);
        return;
    }
    tolmar_fmod::playEvent("Global_Popup_Close");
    _playHideUIEffect();
}

void PopupPage::closeImmediately() {
    _stopPageEffects();
    page_manager::closePopup(this);
}

void PopupPage::closeAllPopups() {
    ui_effects::stop(kBackEffectsLabel, "");
    page_manager::closePopups(true, true);
}

void PopupPage::release() {
    if (page_manager::getPopupsCount() == 0) {
        ui_effects::stop(kBackEffectsLabel, "");
        tolmar_fmod::stopAndRelease(popup_page::ambience());
    }
    BasePage::release();
    // The page manager has let the popup go already.
    if (_lesson().popupsChanged)
        _lesson().popupsChanged();
}

void PopupPage::onBackButtonPressed() {
    if (!_isInputAllowed())
        return;
    tolmar_fmod::playEvent("Global_Exit");
    _close();
}

UIElement* PopupPage::getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) {
    auto* active = dynamic_cast<BasePage*>(ui_tools::getActivePage());
    return active && active != this ? active->getCollectEffectTarget(item, tag) : nullptr;
}

bool PopupPage::_isInputEnabled() {
    BasePage* base = popup_page::currentBasePage();
    if (base && base->_isFading())
        return false;
    return BasePage::_isInputEnabled();
}
