// The panel itself: its tree, layout, the two tab rows, the KRU commander
// slots and the battle start.
#include "sources/Features/Battle/UI/BattlePageUnits.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPClipRect.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPTouchWall.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPConnection.h"
#include "sources/Tools/UI/props/UIPNotification.h"

#include <algorithm>
#include <string_view>

namespace battle::ui {

namespace {

using api::Battlefield;
constexpr int kKRU = 0, kQOR = 1, kZUL = 2, kVYX = 3;
constexpr unsigned kTopCentre = 1, kCentreLeft = 3, kCentre = 4, kCentreRight = 5, kBottomCentre = 7;
// The squad size from which the filter tabs show.
constexpr size_t kFilterTabsFrom = 7;
constexpr uint32_t kEmptyFilterIcon = 0xFF6C685Bu;
constexpr const char* kFilterGroup = "UnitsInventoryTabs";
constexpr const char* kUCGroup = "UCTabs";
// What the commanders tab and its slots take of the strip's width.
constexpr float kCommandersMargin = 166.0f;
constexpr float kTabsWidth = 161.0f;
// What the strip of the widest screen (2,048 units) shows, in card pitches.
constexpr float kWidestStripView = 20.0f * BattlePageUnits::kCardPitch;

ui_lib::text::Info boldText(bool shadow) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    style.shadow = shadow;
    style.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return style;
}

// Aligned in the parent, anchored at the element's centre.
UIElement* added(UIElement* parent, UIElement* element, unsigned align) {
    element->setAlign(align);
    parent->addChild(element);
    return element;
}

UIElement* added(UIElement* parent, UIElement* element, unsigned align, unsigned anchor) {
    element->setAlignAndAnchor(align, anchor);
    parent->addChild(element);
    return element;
}

UIElement* withZ(UIElement* element, int z) {
    element->setZOrder(z);
    return element;
}

// The side tab of a filter, with its icon and the radio group of the row.
struct FilterTab {
    units_logic::ui::lib::UnitsFilterType filter;
    const char* icon;
};
constexpr FilterTab kFilterIcons[] = {
    {units_logic::ui::lib::UnitsFilterType::Ussr, "icon_unit_faction_ussr"},
    {units_logic::ui::lib::UnitsFilterType::America, "icon_unit_faction_usa"},
    {units_logic::ui::lib::UnitsFilterType::UnitedKingdom, "icon_unit_faction_uk"},
    {units_logic::ui::lib::UnitsFilterType::Germany, "icon_unit_faction_ger"},
    {units_logic::ui::lib::UnitsFilterType::Infantry, "icon_unit_type_infantry"},
    {units_logic::ui::lib::UnitsFilterType::Tank, "icon_unit_type_tank"},
    {units_logic::ui::lib::UnitsFilterType::Artillery, "icon_unit_type_artillery"},
};

} // namespace

BattlePageUnits::BattlePageUnits(BattlePageBase* page)
    : mPage(page), mCards([this](size_t index, float x) { return _makeCard(index, x); },
                          [this](size_t, UIElement* card) { _releaseCard(card); }) {
    mVYXLayout =
        page && page->getModeType() == kVYX && !api::vyx_current_battle_context::isFeature_2_12_43Disabled();
}

BattlePageUnits::~BattlePageUnits() {
    delete mDragCopy;
    delete mHoverCopy;
}

UIElement* BattlePageUnits::_content() const {
    UIElement* root = mPage ? mPage->getRoot() : nullptr;
    return root ? root->getChild("__content") : nullptr;
}

UIElement* BattlePageUnits::_scroller() const {
    UIElement* content = _content();
    return content ? content->getChildByPath("Units.Scroller") : nullptr;
}

UIElement* BattlePageUnits::getUCTab(UCTabTypes tab) const {
    return unsigned(tab) < 2 ? mUCTabs[int(tab)] : nullptr;
}

// ---- The tree

void BattlePageUnits::createBeforeBattleHUD() {
    UIElement* content = _content();
    api::BattleContext* context = api::BattleContext::get();
    const bool battleContext = context && context->isLoaded();
    TOLMAR_ASSERT(battleContext);
    if (!content)
        return;
    const int mode = mPage->getModeType();
    const float inset = lib::getBottomInset();
    mShowCommanders = !context->getSquad(Team::Left).getCommanders().empty();
    if (mode == kZUL || mode == kVYX)
        mShowCommanders = false;
    else if (mode == kQOR)
        mShowCommanders =
            mShowCommanders && commanders_logic::api::CommandersLogic::isTrenchAssaultCommandersEnabled();

    UIElement* units = ui_lib::image::create("Units", "gradient_2", {0.0f, mVYXLayout ? 101.0f : 76.0f});
    units->getProp<UIPImage>()->setColor(0xFF000000u);
    units->setAlpha(0.0f, false);
    units->getProp<UIPTouchWall>();
    added(content, units, kBottomCentre);
    UIElement* gradient = ui_lib::image::create("Gradient", "gradient_2", {0.0f, 0.0f});
    gradient->getProp<UIPImage>()->setColor(0xFF000000u);
    gradient->setAlpha(0.6f, false);
    added(units, gradient, kBottomCentre);

    if (mode == kVYX) {
        UIElement* banner = ui_lib::image::create("TextBanner", "vyx_text_banner", {0.0f, 185.0f - inset});
        banner->getProp<UIPImage>()->setColor(0xFF000000u);
        banner->setAlpha(0.3f, false);
        banner->setSize(banner->getSize() * 1.5f);
        banner->getProp<UIPScaledBg>()->setColor(0xFF000000u);
        added(units, banner, kBottomCentre, kCentre);
        ui_lib::text::Info style = boldText(true);
        style.size = Font::Size::S17;
        banner->addChild(
            ui_lib::text::createLocalized("Text", "", {300.0f, 25.0f}, style, {0.0f, 0.0f}, true));
    }

    UIElement* scroller = ui_lib::scroller::create("Scroller", {10.0f, 10.0f}, {0.0f, -2.0f - inset});
    units->addChild(withZ(scroller, 1000));
    mCards.watch(scroller);

    if (mShowCommanders) {
        UIElement* back =
            ui_lib::line::create("ScrollerBack", {10.0f, 10.0f}, {0.0f, -2.0f - inset}, 0xFF000000u, 0.3f);
        added(units, withZ(back, 10), kCentreRight, kCentreRight);
        for (const char* name : {"Units", "Commanders"}) {
            UIElement* image = ui_lib::image::create(name, "gradient", {0.0f, 0.0f});
            image->getProp<UIPImage>()->setColor(0xFF53ACD1u);
            image->getProp<UIPImage>()->setFlipY(std::string_view(name) == "Units");
            back->addChild(image);
            UIPConnection::getOrCreate(back)->connect(UIPConnection::getOrCreate(image), UIPConnection::Size);
        }
        UIElement* clip = ui_lib::empty::create("ScrollerClipRect", {10.0f, 10.0f}, {0.0f, -2.0f - inset});
        clip->getProp<UIPClipRect>()->setLayerSpan(200);
        added(units, withZ(clip, 1360), kCentreRight, kCentreRight);
        _createUCTabs(units);
        if (mode == kKRU) {
            mCommanderSlots = ui_lib::empty::create("CommanderSlots", {10.0f, 10.0f}, {0.0f, 0.0f});
            added(units, mCommanderSlots, kBottomCentre);
        }
        _updateCommanderSlots();
    }

    if (mode == kZUL) {
        UIElement* title =
            ui_lib::scaled_bg::create("UnitsTitle", "gray_panel_%s", {374.0f, 30.0f}, {0.0f, 180.0f});
        title->getProp<UIPScaledBg>()->setColor(0xFF000000u);
        added(content, title, kBottomCentre, kCentre);
        title->addChild(ui_lib::text::createLocalized("Text", "IDS_ARENA_BATTLE_HINT_TITLE", {300.0f, 25.0f},
                                                      boldText(false), {0.0f, 0.0f}, true));
    } else if (!mVYXLayout && context->getSquad(Team::Left).equippedUnits().size() >= kFilterTabsFrom) {
        _createUnitTabs(units);
    }

    units->getProp<UIPScreenResizable>()->setCallback([this](UIElement* element) { _layout(element); },
                                                      false);
    _selectUCTab(UCTabTypes::Units);
    _layout(units);
}

void BattlePageUnits::_layout(UIElement* units) {
    const glm::vec2 screen = render::get()->getScreenSize();
    const float rootWidth = mPage->getRoot()->getSize().x;
    units->setSize({screen.x, 164.0f});
    if (UIElement* scroller = units->getChild("Scroller"))
        scroller->setSize({rootWidth, 140.0f});
    _fitScroller();
    float margin = 0.0f;
    if (UIElement* clip = units->getChild("ScrollerClipRect")) {
        margin = (screen.x - rootWidth) / 2.0f;
        clip->setSize({screen.x - (margin + kCommandersMargin), 200.0f});
        margin += kTabsWidth;
    }
    if (UIElement* back = units->getChild("ScrollerBack"))
        back->setSize({screen.x - margin, 156.0f});
    if (UIElement* tabs = units->getChild("UCTabs"))
        tabs->setSize({margin, 156.0f});
    if (UIElement* gradient = units->getChild("Gradient"))
        gradient->setSize({screen.x, 76.0f});
}

// The strip's container spans every card, made or not; the scroller shows as
// much of it as the room allows.
void BattlePageUnits::_fitScroller() {
    UIElement* scroller = _scroller();
    if (!scroller)
        return;
    UIPScroller* prop = scroller->getProp<UIPScroller>();
    const float room = mPage->getRoot()->getSize().x - (mShowCommanders ? kCommandersMargin : 0.0f);
    // The cards the widest screen shows at least, so that a strip not laid
    // out yet already holds its first cards.
    mCards.setLeastView(std::max(render::get()->getScreenSize().x, kWidestStripView));
    prop->updateContent();
    mCards.update(scroller);
    prop->updateContent();
    UIElement* container = prop->getContainer();
    if (!container)
        return;
    container->setSize({std::max(container->getSize().x, mCards.length()) + 10.0f, container->getSize().y});
    scroller->setSize({std::min(container->getSize().x, room), scroller->getSize().y});
    mCards.update(scroller);
    scroller->setPos({mShowCommanders ? 83.0f : 0.0f, 0.0f}, true);
}

// ---- Tabs

void BattlePageUnits::_createUCTabs(UIElement* units) {
    const float inset = lib::getBottomInset();
    UIElement* tabs = ui_lib::empty::create("UCTabs", {160.0f, 156.0f}, {0.0f, inset});
    tabs->getProp<UIPTouchWall>();
    added(units, withZ(tabs, 3100), kCentreLeft, kCentreLeft);
    UIElement* clip = ui_lib::empty::create({160.0f, 156.0f}, {0.0f, 0.0f});
    clip->getProp<UIPClipRect>()->setLayerSpan(10);
    tabs->addChild(withZ(clip, 1));
    UIPConnection::getOrCreate(tabs)->connect(UIPConnection::getOrCreate(clip), UIPConnection::Size);
    UIPButton::createGroup(kUCGroup);
    const struct {
        UCTabTypes tab;
        const char* name;
        const char* label;
        float y;
    } rows[] = {{UCTabTypes::Units, "tab_units", "IDS_UNITS_SUMMON_TAB_UNITS", -34.0f},
                {UCTabTypes::Commanders, "tab_commanders", "IDS_UNITS_SUMMON_TAB_COMMANDERS", 34.0f}};
    for (const auto& row : rows) {
        UIElement* tab = ui_lib::empty::create(row.name, {10.0f, 10.0f}, {24.0f, row.y});
        tab->setAlign(kCentreRight);
        UIPButton* button = tab->getProp<UIPButton>();
        for (int state : {int(UIPButton::State::Normal), int(UIPButton::State::Pressed)})
            button->setStateInfo(state, "button_battle_panel", {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFF6C7D86u);
        for (int state : {int(UIPButton::State::Selected), int(UIPButton::State::Disabled)})
            button->setStateInfo(state, "button_battle_panel_checked", {-10.0f, 0.0f}, {1.0f, 1.0f},
                                 0xFF00CCFFu);
        button->setTouchFlag(true);
        button->setUseMaterialSize(true);
        button->setHighlight(true);
        button->setTouchPadding({0.0f, 0.0f}, {-0.4f, 0.0f}, true);
        button->setGroup(kUCGroup);
        button->setSelected(int32_t(row.tab) == mCurrentTab);
        button->setClickCallback([this, tab = row.tab] { _selectUCTab(tab); });
        tab->addChild(withZ(ui_lib::image::create("Image", "button_battle_bkg", {0.0f, 0.0f}), -1));
        tab->addChild(
            ui_lib::text::createLocalized(row.label, {110.0f, -1.0f}, boldText(true), {-44.0f, 0.0f}, true));
        UIElement* marker = UIPNotification::create({-115.0f, 0.0f}, 0.5f);
        UIPNotification::addExtraIcon(marker);
        tab->addChild(marker);
        tabs->addChild(withZ(tab, 4));
        mUCTabs[int(row.tab)] = tab;
    }
}

void BattlePageUnits::_createUnitTabs(UIElement* units) {
    const float inset = lib::getBottomInset();
    UIElement* tabs = ui_lib::empty::create("Tabs", {10.0f, 10.0f}, {0.0f, -inset});
    added(units, withZ(tabs, 0), kTopCentre, kTopCentre);
    UIElement* mask = ui_lib::empty::create("Mask", {640.0f, 210.0f}, {0.0f, 45.0f});
    mask->getProp<UIPMask>()->setMaterial("tabs_gradient", false);
    tabs->addChild(withZ(mask, 0));
    UIPButton::createGroup(kFilterGroup);
    const api::BattleContext* context = api::BattleContext::get();
    const bool factionCampaign = context->getFeatureType() == gameAPI::Feature::Type::CampaignFaction;
    float x = factionCampaign ? -116.0f : -276.0f;
    UIElement* all = ui_lib::button::createTabSide2WithText(
        "IDS_COMMON_ALL", [this] { _fillCards(UnitsFilterType::All); }, kFilterGroup, x);
    all->getProp<UIPButton>()->setSelected(true);
    all->setMask(mask, true);
    tabs->addChild(all);
    mFilterTabs[int(UnitsFilterType::All)] = all;
    for (const FilterTab& entry : kFilterIcons) {
        const bool faction = entry.filter <= UnitsFilterType::Germany;
        if (factionCampaign && faction)
            continue;
        x += entry.filter == UnitsFilterType::Infantry && !factionCampaign ? 88.0f : 77.0f;
        UIElement* tab = ui_lib::button::createTabSide2WithIcon(
            entry.icon, [this, filter = entry.filter] { _fillCards(filter); }, kFilterGroup, x);
        const bool empty = _filteredUnits(entry.filter).empty();
        if (UIElement* icon = tab->getChild("_icon"))
            icon->getProp<UIPImage>()->setColor(empty ? kEmptyFilterIcon : 0xFFFFFFFFu);
        if (empty)
            tab->setSaturation(0.0f, true);
        tab->setMask(mask, true);
        tabs->addChild(tab);
        mFilterTabs[int(entry.filter)] = tab;
    }
}

void BattlePageUnits::_selectUCTab(UCTabTypes tab) {
    if (UIElement* old = getUCTab(UCTabTypes(mCurrentTab)))
        if (UIElement* marker = old->getChild("Notification"))
            UIPNotification::setVisible(marker, _needsChoice(mCurrentTab));
    mCurrentTab = int32_t(tab);
    _fillCards(UnitsFilterType(mCurrentFilter));
    _updateNotifications();
    if (UIElement* current = getUCTab(tab))
        if (UIElement* marker = current->getChild("Notification"))
            UIPNotification::setVisible(marker, false);
    UIElement* content = _content();
    if (UIElement* back = content ? content->getChildByPath("Units.ScrollerBack") : nullptr) {
        if (UIElement* image = back->getChild("Units"))
            image->setHidden(tab != UCTabTypes::Units, 0);
        if (UIElement* image = back->getChild("Commanders"))
            image->setHidden(tab != UCTabTypes::Commanders, 0);
    }
}

// Selects the tab's button and switches to it, unless it is current or missing.
void BattlePageUnits::_switchToTab(UCTabTypes tab) {
    UIElement* button = getUCTab(tab);
    if (!button || mCurrentTab == int32_t(tab))
        return;
    button->getProp<UIPButton>()->setSelected(true);
    _selectUCTab(tab);
}

// ---- Commander slots

void BattlePageUnits::updateCommanderSlots() {
    _updateCommanderSlots();
}

void BattlePageUnits::_updateCommanderSlots() {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!mCommanderSlots || !battlefield)
        return;
    mCommanderSlots->removeAllChildren(true);
    const float inset = lib::getBottomInset();
    int i = 0;
    constexpr float kSlotScale = 0.38f;
    for (const Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(Team::Left)) {
        UIElement* frame = commanders_logic::ui::lib::emptySlotCard(
            unsigned(slot.index), {-158.0f + 105.0f * float(i++), inset + 292.0f}, kSlotScale);
        frame->setAlign(kBottomCentre);
        mCommanderSlots->addChild(frame);
        std::shared_ptr<gameAPI::Commander> commander = slot.getCommander();
        if (commander) {
            frame->setFadeAlpha(0.6f, true);
            // The card sits in the slot over its number.
            UIElement* card = commanders_logic::ui::lib::card(commander, true, {0.0f, 0.0f}, kCardScale);
            frame->addChild(withZ(ui_lib::markOverlay(card), 5));
        }
        UIPButton* button = frame->getProp<UIPButton>();
        // The margins are the frame's own, as it was before its scaling: at
        // the screen's, they would leave it a sliver to be tapped.
        button->setTouchPadding(glm::vec2(-40.0f, -20.0f) * kSlotScale);
        button->setClickCallback([this, commander] { _onCommanderSlotTap(commander); });
    }
}

void BattlePageUnits::_onCommanderSlotTap(std::shared_ptr<gameAPI::Commander> commander) {
    if (commander)
        if (Battlefield* battlefield = Battlefield::findDefaultInstance())
            battlefield->removeCommander(Team::Left, *commander);
    _switchToTab(UCTabTypes::Commanders);
}

// ---- Battle start

void BattlePageUnits::_onBattleStarted() {
    _onDragEnd(nullptr);
    mMarkers.clear();
}

} // namespace battle::ui
