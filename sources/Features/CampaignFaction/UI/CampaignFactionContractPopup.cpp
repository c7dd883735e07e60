#include "sources/Features/CampaignFaction/UI/CampaignFactionContractPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

namespace campaign_faction::ui {

namespace {

using Align = UIElement::Align;

constexpr uint32_t kTitleColor = 0xFFFFF4A9u;

UIElement* add(UIElement* parent, UIElement* child) {
    parent->addChild(child);
    return child;
}

// A title wing tinted like the title, with its black shadow below it.
UIElement* wing(const glm::vec2& pos, bool mirrored, unsigned align) {
    UIElement* elem = ui_lib::image::create("wing", pos);
    elem->getProp<UIPImage>()->setColor(kTitleColor);
    elem->getProp<UIPImage>()->setFlipX(mirrored);
    elem->setAlignAndAnchor(align, align);
    UIElement* shadow = add(elem, ui_lib::image::create("wing", {0.0f, 2.0f}));
    shadow->getProp<UIPImage>()->setColor(0xFF000000u);
    shadow->getProp<UIPImage>()->setFlipX(mirrored);
    shadow->setAlpha(0.6f, true);
    shadow->setZOrder(-1);
    return elem;
}

} // namespace

void registerContractPopup() {
    static PopupCreator<CampaignFactionContractPopup> campaignFactionContractPopup{
        CampaignFactionContractPopup::getPageName()};
}

void CampaignFactionContractPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* screen = ui_lib::screen_layer::create(getRoot());
    _content(screen);
}

void CampaignFactionContractPopup::_content(UIElement* screen) {
    UIElement* panel =
        add(screen, ui_lib::image::create("Panel", "tournament_pass_panel", {109.0f, 16.0f}, 1.1806640625f));
    add(panel, ui_lib::line::create("Line", {575.0f, 2.0f}, {0.0f, -158.0f}, kTitleColor, 0.2f));
    ui_lib::text::Info titleStyle;
    titleStyle.font = Font::Name::PobedaBold;
    titleStyle.size = Font::Size(11);
    titleStyle.color = kTitleColor;
    UIElement* title =
        add(panel, ui_lib::text::createLocalized("Title", "IDS_SHOPS_CONTRACTS_SUPER", {500.0f, -1.0f},
                                                 titleStyle, {0.0f, -182.0f}, true));
    add(title, wing({-20.0f, -4.0f}, false, Align::CenterLeft));
    add(title, wing({-20.0f, -3.0f}, true, Align::CenterRight));
    ui_lib::text::Info descStyle;
    descStyle.font = Font::Name::TahomaBold;
    descStyle.size = Font::Size(6);
    add(panel, ui_lib::text::createLocalized("Desc", "_IDS::CAMPAIGN_FACTION_CONTRACT_DESC", {540.0f, -1.0f},
                                             descStyle, {0.0f, -12.0f}, true));
    const auto close = [alive = getLivenessToken(), this] {
        if (!alive.expired())
            _close();
    };
    add(panel, ui_lib::button::createColor3("IDS_COMMON_BUTTON_CANCEL", close, {-114.0f, 162.0f}));
    add(panel, ui_lib::button::create("IDS_COMMON_BUTTON_LOOK", close, {114.0f, 162.0f}));
    add(screen, ui_lib::image::create("Girl", "happy_girl", {-280.0f, 12.0f}))->setZOrder(10);
}

void CampaignFactionContractPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Panel", {-100.0f, 0.0f}, true}, {"Screen.Girl", {100.0f, 0.0f}, true}}, nullptr,
                    0.3f);
}

void CampaignFactionContractPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Panel", {100.0f, 0.0f}}, {"Screen.Girl", {-100.0f, 0.0f}}});
}

} // namespace campaign_faction::ui
