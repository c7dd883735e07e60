#include "sources/Features/CampaignFaction/UI/CampaignFactionPage.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <array>

namespace campaign_faction::ui {

namespace {

using Align = UIElement::Align;

struct BoardItem {
    gameAPI::Unit::Faction faction;
    glm::vec2 pos;
};
constexpr std::array<BoardItem, 4> kBoard{{{gameAPI::Unit::Faction(2), {-234.0f, -138.0f}},
                                           {gameAPI::Unit::Faction(1), {234.0f, -138.0f}},
                                           {gameAPI::Unit::Faction(0), {-234.0f, 110.0f}},
                                           {gameAPI::Unit::Faction(3), {234.0f, 110.0f}}}};
constexpr uint32_t kSlidesPossibility = 142;

ui_lib::text::Info boldText(Font::Size size) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    return style;
}

UIElement* add(UIElement* parent, UIElement* child) {
    parent->addChild(child);
    return child;
}

UIElement* row(const char* name, const glm::vec2& pos) {
    UIElement* elem = ui_lib::empty::create(name, glm::vec2(10.0f), pos);
    UIPLayout* layout = elem->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    return elem;
}

} // namespace

void registerPage() {
    static PageCreatorWithPacks<CampaignFactionPage> campaignFactionPage{
        CampaignFactionPage::getPageName(),
        {String("common_0"), String("common"), String("campaign_faction")}};
}

void CampaignFactionPage::open() {
    api::CampaignFaction* feature = api::CampaignFaction::get();
    // clang-format off
    if (!feature && !TOLMAR_SOFT_ASSERT(!"Fail to " "logic != nullptr"" !!!"))
        return;
    // clang-format on
    if (feature->isOutOfDate()) {
        page_hooks::gotoPageAfterContext(getPageName(), Params());
        return;
    }
    BasePage::changePage(getPageName(), Params(), kFadeTime);
}

CampaignFactionPage::~CampaignFactionPage() {
    mItemTimers.clear();
}

void CampaignFactionPage::onBackButtonPressed() {
    if (_isInputAllowed())
        BasePage::changePage(war_base::ui::ModeMapPage::getPageName(), Params(), kFadeTime);
}

UIElement* CampaignFactionPage::getCollectEffectTarget(const gameAPI::RewardItem&, const std::string&) {
    return getRoot() ? getRoot()->getChildByPath("Screen.Header.CloseBtn") : nullptr;
}

gameAPI::context::Mode CampaignFactionPage::getContextMode() {
    return gameAPI::context::Mode::Owner;
}

UIElement* CampaignFactionPage::_createRootElem(const Params&) {
    return ui_tools::createPageRootElem(getName());
}

void CampaignFactionPage::_onFirstUpdate() {
    ui_popup_queue::showNext();
}

// ---- Building

void CampaignFactionPage::_onShow() {
    BasePage::_onShow();
    TOLMAR_SOFT_ASSERT(gameAPI::context::getMode() == gameAPI::context::Mode::Owner);
    UIElement* root = getRoot();
    ui_tools::clearParents();

    UIElement* back = add(root, ui_lib::image::create("Back", "sky_bkg", glm::vec2(0.0f)));
    back->setZOrder(0);
    back->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    UIElement* black = add(root, ui_lib::image::create("Black", "_white_4x4_", glm::vec2(0.0f)));
    black->getProp<UIPImage>()->setColor(0xFF000000u);
    black->setAlpha(0.4f, false);
    black->setZOrder(1);
    black->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);

    UIElement* fx = add(root, ui_lib::empty::create("FX", glm::vec2(10.0f), glm::vec2(0.0f)));
    fx->setZOrder(5);
    fx->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    UIElement* glow = add(fx, ui_lib::image::create("Glow", "glow_2", {0.0f, -279.0f}));
    glow->setSize({2005.5f, 2094.5f});
    glow->getProp<UIPImage>()->setColor(0xFF00DEE1u);
    glow->setAlpha(0.5f, false);
    UIElement* glow2 = add(fx, ui_lib::image::create("Glow2", "glow_2", {0.0f, -409.0f}));
    glow2->setSize({1024.0f, 1418.5f});
    glow2->getProp<UIPImage>()->setColor(0xFF5DDFFFu);
    glow2->getProp<UIPImage>()->setAdditive(true);
    add(fx, ui_lib::empty::create("Rays", glm::vec2(10.0f), {0.0f, -236.0f}));
    for (UIElement* layer = fx->getFirstChild(); layer; layer = layer->getNext())
        layer->setAlign(Align::TopCenter);

    UIElement* screen = ui_lib::screen_layer::create(root);
    lib::createHeader(screen, "IDS_CAMPAIGN_FACTION_NAME", {}, {gameAPI::resource::Type::Chevron}, [] {
        if (war_base::ui::MainMenuPage::isAttackButtonOpensModes() &&
            !war_base::ui::ChooseGameModePopup::isBattleStarted())
            ui_popup_queue::add(war_base::ui::ChooseGameModePopup::getPageName(),
                                ui_popup_queue::Priority(1));
        BasePage::changePage(war_base::ui::ModeMapPage::getPageName(), Params(), kFadeTime);
    });
    add(screen, ui_lib::empty::create("Items", glm::vec2(10.0f), glm::vec2(0.0f)))
        ->getProp<UIPScreenResizable>()
        ->setMode(UIPScreenResizable::ParentSize, true);

    UIElement* buttons = add(screen, row("Buttons", {0.0f, 60.0f}));
    buttons->setAlign(Align::BottomCenter);
    buttons->addChild(_createButton("ButtonReinforcement", "campaign_faction_button_reinf_icon",
                                    "IDS_CAMPAIGN_FACTION_COUNTRIES_REINFORCEMENTS", [] {
                                        PopupPage::show("CampaignFactionRentedReinforcementsPopup", nullptr);
                                    }));
    buttons->addChild(ui_lib::empty::create(glm::vec2(15.0f), glm::vec2(0.0f)));
    UIElement* slides =
        _createButton("ButtonSlides", "button_icon_slides", "IDS_CAMPAIGN_FACTION_SLIDES_BUTTON_TEXT",
                      [] { PopupPage::show("CampaignFactionSlidesListPopup", nullptr); });
    buttons->addChild(slides);
    slides->addChild(UIPNotification::createForPossibility(kSlidesPossibility, {30.0f, -30.0f}, 0.5f));

    _showRays();
    _createItems();
    regEvent<game_event::Id::FactionPeriodEnded>([this] { _onFactionPeriodEnded(); });
    if (api::CampaignFaction* feature = api::CampaignFaction::get())
        war_base::ui::ModeMapPage::_showCampaignRequirementHint(*feature);
}

UIElement* CampaignFactionPage::_createButton(const char* name, const char* icon, const char* label,
                                              std::function<void()> onClick) {
    UIElement* button = ui_lib::empty::create(name, glm::vec2(10.0f), glm::vec2(0.0f));
    UIPButton* prop = button->getProp<UIPButton>();
    // The button takes its panel's size, so that the row spaces the buttons by their faces.
    prop->setUseMaterialSize(true);
    prop->setStateInfo(UIPButton::State::Normal, "hud_middle_button_panel", glm::vec2(0.0f), glm::vec2(1.0f),
                       0xFF48A586u);
    prop->setStateInfo(UIPButton::State::Pressed, "hud_middle_button_panel", glm::vec2(0.0f), glm::vec2(1.0f),
                       0xFF48A586u);
    prop->setStateInfo(UIPButton::State::Disabled, "hud_middle_button_panel", glm::vec2(0.0f),
                       glm::vec2(1.0f), 0xFF00CCFFu);
    prop->setHighlight(true);
    prop->setClickCallback(std::move(onClick));
    add(button, ui_lib::image::create("_bkg", "hud_middle_button_bkg", {0.0f, 2.0f}))->setZOrder(-1);
    add(button, ui_lib::image::create("Icon", icon, {0.0f, -5.0f}))->setZOrder(4);
    // As wide as the gap to the next button leaves it, at a size that reads,
    // edged dark on the panel's green.
    ui_lib::text::Info style = boldText(Font::Size::S14);
    style.outline = true;
    UIElement* text =
        add(button, ui_lib::text::createLocalized("Text", label, {112.0f, -1.0f}, style, {0.0f, 30.0f}, true));
    text->setZOrder(5);
    text->setAnchor(Align::BottomCenter);
    return button;
}

void CampaignFactionPage::_showRays() {
    const UIElement* rays = getRoot()->getChildByPath("FX.Rays");
    if (!rays)
        return;
    _startRaysEffect(rays->getAbsCenter(), unsigned(rays->getGlobalZOrder()), 0xFF23BBDCu, nullptr, 1.5f);
}

void CampaignFactionPage::_createItems() {
    UIElement* items = getRoot()->getChildByPath("Screen.Items");
    if (!items)
        return;
    items->removeAllChildren(true);
    mItemTimers.clear();
    for (const BoardItem& entry : kBoard)
        items->addChild(_createItem(int(entry.faction), entry.pos));
}

UIElement* CampaignFactionPage::_createItem(int faction, const glm::vec2& pos) {
    const auto factionValue = gameAPI::Unit::Faction(faction);
    UIElement* item = ui_lib::empty::create("Empty", glm::vec2(10.0f), pos);
    item->setAlignAndAnchor(Align::Center, Align::Center);
    const String material("campaign_faction_item_%s", gameAPI::Unit::factionToString(factionValue));
    UIPButton* button = item->getProp<UIPButton>();
    button->setUseMaterialSize(true);
    button->setStateInfo(UIPButton::State::Normal, material.data());
    button->setStateInfo(UIPButton::State::Pressed, material.data());
    button->setHighlight(true);
    button->setClickCallback([this, faction] { _openFaction(faction); });

    add(item, ui_lib::glow::create("Glow", {799.0f, 498.0f}, glm::vec2(0.0f), 0xFF98EFFFu, 1.0f))
        ->setZOrder(-1);
    item->addChild(UIPNotification::createForPossibilities({202.0f, -103.0f}, {106, 140, 141}, -1, 1.0f));

    const api::CampaignFactionMissions* missions = api::CampaignFactionMissions::get(uint32_t(faction));
    const bool available = missions && missions->isAttackAvailable();
    if (available)
        add(item, ui_lib::text_area::createTinted({300.0f, 32.0f}, {0.0f, 79.0f}, 0xFF000000u, 0.5f))
            ->setZOrder(1);
    add(item, ui_lib::text::createWithUpdater(
                  "Name",
                  [factionValue](UIElement* text) {
                      text->getProp<UIPText>()->setText(
                          localization_tool::getLocalizedName(factionValue, 0).c_str());
                  },
                  {400.0f, -1.0f}, boldText(Font::Size::S20), {0.0f, -87.0f}, true));
    if (available) {
        add(item,
            ui_lib::text::createLocalized("Available", "IDS_CAMPAIGN_FACTION_COUNTRIES_AVAILABLE_CLEAR",
                                          {400.0f, -1.0f}, boldText(Font::Size::S15), {0.0f, 80.0f}, true))
            ->setZOrder(2);
        return item;
    }
    UIElement* countdown = add(item, row("Countdown", {0.0f, 80.0f}));
    countdown->setZOrder(2);
    // Below the banner, on the item's glow: edged dark to read on its light.
    ui_lib::text::Info style = boldText(Font::Size::S15);
    style.outline = true;
    countdown->addChild(ui_lib::text::createLocalized("IDS_CAMPAIGN_FACTION_COUNTRIES_AVAILABLE",
                                                      {400.0f, -1.0f}, style, glm::vec2(0.0f), false));
    countdown->addChild(ui_lib::empty::create(glm::vec2(3.0f), glm::vec2(0.0f)));
    countdown->addChild(ui_lib::image::create("icon_clock_blue", glm::vec2(0.0f), 0.598f));
    countdown->addChild(ui_lib::empty::create(glm::vec2(3.0f), glm::vec2(0.0f)));
    UIElement* time = lib::createFactionCountdown(faction, glm::vec2(0.0f), mItemTimers);
    time->getProp<UIPText>()->setOutline(1, 0xFF000000u);
    countdown->addChild(time);
    return item;
}

void CampaignFactionPage::_openFaction(int faction) {
    api::CampaignFaction::setCurrentFaction(uint32_t(faction));
    PopupPage::show("CampaignFactionMainPopup", nullptr);
}

// ---- The period's end

void CampaignFactionPage::_onFactionPeriodEnded() {
    page_manager::closePopups(true, true);
    setInputBlocked(true);
    mReloadTimer = VantorTimer::createInQueue23([this] { _reloadAfterContext(); }, false, "", kReloadDelay);
}

void CampaignFactionPage::_reloadAfterContext() {
    if (_requestReload())
        return;
    mRetryTimer = VantorTimer::createInQueue23(
        [this] {
            if (!mReloadRequested)
                _requestReload();
        },
        true, "", kReloadRetry);
}

// A context request already running refuses ours; the page stays blocked
// until one of its own is accepted, and goes when that context arrives.
bool CampaignFactionPage::_requestReload() {
    if (gameAPI::context::isRequesting())
        return false;
    page_hooks::gotoPageAfterContext(getPageName(), Params());
    mReloadRequested = true;
    return true;
}

// ---- Effects

namespace {

std::vector<UIEffectItem> pageEffectItems(bool show) {
    const float sign = show ? 1.0f : -1.0f;
    return {{"Screen.Header.Line", {0.0f, 50.0f * sign}},
            {"Screen.Header.HaveResourcesPanel", {0.0f, 50.0f * sign}},
            {"Screen.Header.HelpBtn", {0.0f, 50.0f * sign}},
            {"Screen.Header.CloseBtn", {0.0f, 50.0f * sign}},
            {"Screen.Items", {-100.0f * sign, 0.0f}, show},
            {"Screen.Buttons", {0.0f, 50.0f * sign}, show}};
}

} // namespace

void CampaignFactionPage::_initShowUIEffect() {
    _createUIEffect("PageShowAnim", pageEffectItems(true), nullptr, 0.0f);
}

void CampaignFactionPage::_runShowUIEffect() {
    _startUIEffect("PageShowAnim");
}

void CampaignFactionPage::_initHideUIEffect() {
    _createUIEffect("PageHideAnim", pageEffectItems(false));
}

void CampaignFactionPage::_runHideUIEffect() {
    _startUIEffect("PageHideAnim");
}

} // namespace campaign_faction::ui
