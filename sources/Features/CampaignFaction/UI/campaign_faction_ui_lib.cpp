#include "sources/Features/CampaignFaction/UI/campaign_faction_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignFaction/Api/campaign_faction_links.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionBattlePopups.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionContractPopup.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionFuelCanShopPopup.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionMainPopup.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionPage.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionReinforcementPopups.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionSlidesListPopup.h"
#include "sources/Features/CampaignFaction/UI/campaign_faction_tools.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

namespace campaign_faction::ui::lib {

namespace {

using Align = UIElement::Align;

UIElement* addAligned(UIElement* parent, UIElement* child, unsigned align) {
    parent->addChild(child);
    child->setAlign(align);
    return child;
}

} // namespace

UIElement* createHeader(UIElement* screen, const char* titleKey,
                        const std::vector<UIPLocalizable::FormatParam>& params,
                        const std::vector<gameAPI::resource::Type>& resources,
                        std::function<void()> onClose) {
    UIElement* header = ui_lib::empty::create("Header", glm::vec2(10.0f), glm::vec2(0.0f));
    screen->addChild(header);
    header->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    addAligned(header,
               ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                          std::move(onClose), {34.0f, 32.0f}, false),
               Align::TopRight);
    addAligned(header,
               ui_lib::button::createIcon(
                   "HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
                   [] { showFactionCampaignHelp(); }, {93.0f, 32.0f}, false),
               Align::TopRight);

    ui_lib::text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S30;
    style.color = 0xFFEEDCB9u;
    UIElement* title = ui_lib::text::createLocalized("Title", titleKey, params, {800.0f, -1.0f}, style,
                                                     glm::vec2(0.0f), true);
    UIElement* line = ui_lib::line::create("Line", title->getSize() + glm::vec2(50.0f, 10.0f), {10.0f, 32.0f},
                                           0xFF000000u, 0.5f);
    addAligned(header, line, Align::TopLeft);
    line->setAnchor(Align::CenterLeft);
    line->addChild(title);
    title->setAlignAndAnchor(Align::Center, Align::Center);
    addAligned(header, ui_lib::resources::have(resources, {129.0f, 32.0f}), Align::TopRight);
    return header;
}

UIElement* createFactionCountdown(int faction, const glm::vec2& pos, Timers& timers) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    UIElement* text = ui_lib::text::create("Time", "12h 30m", {400.0f, -1.0f}, style, pos, true);
    auto refresh = [text, faction] {
        const api::CampaignFaction* feature = api::CampaignFaction::get();
        const uint32_t left = feature ? feature->getFactionTimeLeft(faction) : 0;
        text->getProp<UIPText>()->setText(ui_tools::timeToShortString(left, false).data());
    };
    refresh();
    addSecondTimer(timers, refresh);
    return text;
}

void addSecondTimer(Timers& timers, std::function<void()> tick) {
    auto owner = std::make_shared<Timer::Owner>();
    *owner = VantorTimer::create(std::move(tick), true, "", 1.0f);
    timers.push_back(std::move(owner));
}

void registerScreens() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerPage();
    registerMainPopup();
    registerBattlePopups();
    registerSlidesListPopup();
    registerReinforcementPopups();
    registerContractPopup();
    registerFuelCanShopPopup();
    installToolkitParts();
    api::links::setOpenPage([] { CampaignFactionPage::open(); });
}

} // namespace campaign_faction::ui::lib
