#include "sources/Features/Tutorial/UI/Campaign/CampaignGlobalMapPopup_Tutorial.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <utility>

namespace tutorial_logic::ui {

namespace {

constexpr int kShadeZOrder = 1000;
constexpr uint32_t kShadeColor = 0xFF000000u;
constexpr float kShadeAlpha = 0.4f;

void setScrollerDisabled(UIElement* root, bool disabled) {
    if (UIElement* scroller = root->getChild("Scroller"))
        scroller->setDisabled(disabled, true);
}

} // namespace

bool CampaignGlobalMapPopup_Tutorial::_canStartChangeCountryAnim() {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return !campaign || campaign->getCurrentCountry() != 1 || campaign->getCurrentMissionIndex() != 0;
}

void CampaignGlobalMapPopup_Tutorial::_onShow() {
    CampaignGlobalMapPopup::_onShow();
    if (_canStartChangeCountryAnim())
        return;
    UIElement* root = getRoot();
    setScrollerDisabled(root, true);
    // It dims the map it lies over until its tap: meant to cover the names.
    UIElement* shade =
        ui_lib::markOverlay(ui_lib::empty::create("TutorialShade", glm::vec2(10.0f), glm::vec2(0.0f)));
    root->addChild(shade);
    shade->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    shade->setZOrder(kShadeZOrder);
    if (Material::findLoaded("_white_4x4_"))
        shade->getProp<UIPImage>()->setMaterial("_white_4x4_", false);
    shade->getProp<UIPImage>()->setColor(kShadeColor);
    shade->setAlpha(kShadeAlpha, false);
    shade->getProp<UIPButton>()->setClickCallback([this] { _onShadeTap(); });
    mShade = shade;
    lib::showText("IDS_TUTORIAL_GLOBAL_MAP_HELPER_1", 2, lib::BoyAlign::Left, false);
}

void CampaignGlobalMapPopup_Tutorial::_onShadeTap() {
    lib::clearAll();
    // The base's close follows the animation by its delay.
    _startChangeCountryAnim([this] {
        clearForceInputEventElements();
        _onAnimFinished();
    });
    _destroyShade();
    setScrollerDisabled(getRoot(), false);
}

void CampaignGlobalMapPopup_Tutorial::_destroyShade() {
    UIElement::destroyElement(std::exchange(mShade, nullptr));
}

void CampaignGlobalMapPopup_Tutorial::_onClose() {
    _destroyShade();
    CampaignGlobalMapPopup::_onClose();
}

} // namespace tutorial_logic::ui
