#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_targets.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <string>
#include <utility>

namespace units_logic::ui {
namespace {

struct Registration {
    Registration() {
        PopupPage::declarePointerParam<gameAPI::Unit>();
        PopupPage::declarePointerParam<gameAPI::Commander>();
    }
} gRegistration;

using gameAPI::Unit;
using Align = UIElement::Align;
using lib::UCTabTypes;
using lib::UnitsFilterType;

// The events followed, in registration order.
constexpr unsigned short kEvents[] = {178, 179, 180, 181, 186, 254, 252, 253, 255};

constexpr const char* kScrollerPath = "Screen.Skin.Paper.Scroller";
constexpr const char* kRecommendationsSetting = "units_recommendations";
constexpr const char* kTabGroup = "UnitsInventoryTabs";
constexpr const char* kEmptyNote = "EmptyNote";
constexpr uint32_t kEmptyNoteColour = 0xFF282014u;
constexpr float kCardScale = 0.36f;
constexpr float kVyxScale = 1.1433333f;
// What a card's marker stands for while the recommended row is off.
const std::vector<uint32_t> kCardPossibilities = {16, 19, 22};

// Grid distances at scale 1: first column, column step, row step, and the
// first row's y with and without the recommended row above it.
constexpr float kGridX = 84.0f;
constexpr float kColumnStep = 115.0f;
constexpr float kRowStep = 151.0f;
constexpr float kGridYBelowRow = 272.0f;
constexpr float kGridY = 82.0f;
constexpr float kRowY = 100.0f;
constexpr int kColumns = 7;
constexpr int kVyxColumns = 6;
// A marked card is scrolled to this far below the list's top.
constexpr float kMarkedCardOffset = 300.0f;
// The list's draw order and the render layers its clip covers, the scrollers'.
constexpr int kListDrawOrder = 20;
constexpr int kListClipLayers = 50;
constexpr int kCardMarkerDrawOrder = 1100;

ui_lib::text::Info textStyle(uint32_t color) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = Font::Size::S15;
    info.color = color;
    return info;
}

UIElement* placed(UIElement* elem, unsigned align) {
    ui_tools::setAlign(elem, align);
    return ui_tools::placeInParent(elem);
}

UIElement* tinted(UIElement* image, uint32_t color) {
    image->getProp<UIPImage>()->setColor(color);
    return image;
}

UIElement* withZOrder(UIElement* elem, int zOrder) {
    elem->setZOrder(zOrder);
    return elem;
}

void destroyChild(UIElement* parent, const char* name) {
    if (UIElement* old = parent ? parent->getChild(name) : nullptr)
        old->destroy();
}

// A faction above 5 and a type above 2 match everything.
bool matches(UnitsFilterType filter, Unit::Faction faction, Unit::Type type) {
    const auto [wantedFaction, wantedType] = lib::getFilterParams(filter);
    return (faction == wantedFaction || static_cast<int>(wantedFaction) > 5) &&
           (type == wantedType || static_cast<int>(wantedType) > 2);
}

bool contains(const std::vector<uint32_t>& uids, uint32_t uid) {
    return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

// "Empty": the green arrow with its caption on a card.
UIElement* upgradeMarker() {
    UIElement* marker = ui_lib::empty::create({10.0f, 10.0f}, glm::vec2(0.0f));
    marker->addChild(ui_lib::image::create("upgrade_arrow_green", {0.0f, -10.0f}, 1.0f));
    UIElement* line = ui_lib::line::create({95.0f, 20.0f}, {0.0f, 21.0f}, 0xFF224D39u, 0.7f);
    marker->addChild(line);
    ui_lib::text::Info style = textStyle(0xFF26FE44u);
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    line->addChild(ui_lib::text::createLocalized("IDS_UNITS_INFO_GRADE_NOTIFICATON", {80.0f, -1.0f}, style,
                                                 {0.0f, -1.0f}, true));
    return marker;
}

UIElement* possibilityMarker(uint32_t uid, float scale) {
    return UIPNotification::createForPossibilities(glm::vec2(39.0f, -62.0f) * scale, kCardPossibilities,
                                                   static_cast<int>(uid), 0.6f * scale);
}

// The place of a slot without a unit: the slot type's icon, a glow and the
// type's name; a slot naming no type (already reported) keeps only the glow.
void fillEmptySlot(UIElement* area, Unit::Type type) {
    area->addChild(withZOrder(ui_lib::glow::create({0.0f, -8.0f}, 0xFF00DEFFu, 160.0f, 0.3f), 1));
    if (static_cast<int>(type) > 2)
        return;
    UIElement* icon =
        ui_lib::image::create((std::string("icon_") + Unit::typeToString(type)).c_str(), {0.0f, -8.0f}, 0.5f);
    icon->setAlpha(0.5f, false);
    area->addChild(icon);
    UIElement* name = ui_lib::text::create(localization_tool::getLocalizedName(type, 0).c_str(),
                                           {90.0f, -1.0f}, textStyle(0xFFFFFFFFu), {0.0f, 25.0f}, true);
    name->setAlpha(0.7f, false);
    area->addChild(name);
}

std::vector<gameAPI::resource::Type> panelResources(UCTabTypes tab) {
    using Type = gameAPI::resource::Type;
    return {Type::Gold, Type::Money, Type::Oil,
            tab == UCTabTypes::Units ? Type::UnitExp : Type::CommanderExp};
}

gameAPI::Feature* factionCampaignFeature() {
    return gameAPI::context::getFeatureByType(gameAPI::Feature::Type::CampaignFaction);
}

} // namespace

void registerInventoryPopup() {
    static PopupCreator<UnitsInventoryPopup> unitsInventoryPopup(UnitsInventoryPopup::getPageName(), {2, 2});
}

void UnitsInventoryPopup::setPowerOf(UnitPowerOf units, CommanderPowerOf commanders) {
    mUnitPowerOf = std::move(units);
    mCommanderPowerOf = std::move(commanders);
}

void UnitsInventoryPopup::setInputBlocked(bool blocked) {
    PopupPage::setInputBlocked(blocked);
    mInputLocked = blocked;
}

bool UnitsInventoryPopup::_validateCreationParam(Params& params) {
    if (params.holds<UCTabTypes>()) {
        mTab = params.getValue<UCTabTypes>();
    } else if (params.holds<Param>()) {
        const Param param = params.getValue<Param>();
        mTab = param.tab;
        mCloseMode = param.closeMode;
        mMissionId = param.missionId;
    }
    return true;
}

void UnitsInventoryPopup::_onShow() {
    for (const unsigned short id : kEvents)
        event::regListener(id, static_cast<event::SmartListener*>(this));
    PopupPage::_onShow();
    const auto guarded = [alive = getLivenessToken(), this](auto action) {
        return [alive, this, action](auto... args) {
            if (!alive.expired())
                action(this, args...);
        };
    };

    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen = ui_tools::placeInParent(
        withZOrder(ui_lib::empty::create("Screen", {10.0f, 10.0f}, {0.0f, 0.0f}), 10));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_tools::pushParent(screen);

    placed(ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                      guarded([](UnitsInventoryPopup* popup) { popup->_onCloseButton(); }),
                                      {34.0f, 32.0f}, false),
           Align::TopRight);

    UIElement* journal =
        placed(ui_lib::button::create("JournalBtn", ui_lib::button::Type::Small,
                                      ui_lib::button::Color::Color1, nullptr, {81.0f, 32.0f}),
               Align::TopLeft);
    ui_lib::button::setText("IDS_UNITS_INVENTORY_MAGAZIN", Font::Size::S15, journal, 2);
    journal->addChild(UIPNotification::createForPossibilities({68.0f, 0.0f}, {60, 64, 62, 66}, 0, 0.5f));
    journal->getProp<UIPButtonLock>()->lockUntil(13);
    journal->getProp<UIPButton>()->setClickCallback(guarded([](UnitsInventoryPopup* popup) {
        PopupPage::show("UnitsJournalPopup", Params(popup->mTab), nullptr);
    }));

    UIElement* tabs = placed(lib::_createUCTabs("UnitsInventoryButtonsGroup",
                                                guarded([](UnitsInventoryPopup* popup, UCTabTypes tab) {
                                                    popup->_onSelectUCTab(tab);
                                                }),
                                                {0.0f, -229.0f}, mTab),
                             Align::Center);
    tabs->addChild(UIPNotification::createForPossibilities({-110.0f, -21.0f}, {17, 20, 23, 152}, 0, 0.5f));
    tabs->addChild(UIPNotification::createForPossibilities({110.0f, -21.0f}, {153}, 0, 0.5f));

    mRecommendationsOn = false;
    if (gameAPI::UnitsInventory::isRecommendationsEnabled()) {
        UIElement* panel = ui_tools::placeInParent(ui_lib::text_area::createTinted(
            "Recommendations", {191.0f, 29.0f}, {350.0f, -229.0f}, 0xFF000000u, 0.3f));
        ui_tools::pushParent(panel);
        UIElement* label = ui_tools::placeInParent(
            ui_lib::text::createLocalized("IDS_UNITS_INVENTORY_RECOMMENDATIONS", {100.0f, -1.0f},
                                          textStyle(0xFFD8D8D8u), {12.0f, 0.0f}, false));
        ui_tools::setAnchor(label, Align::CenterRight);
        UIElement* switcher =
            ui_tools::placeInParent(ui_lib::image::create("Switcher", "switcher_bkg", {58.0f, 0.0f}));
        UIPButton* button = switcher->getProp<UIPButton>();
        button->setClickSound("ui_tumbler_options");
        button->setClickCallback(
            guarded([](UnitsInventoryPopup* popup) { popup->_onRecommendationsSwitch(); }));
        const gameAPI::Feature* units = api::UnitsLogic::get();
        // Stored as the integer 0 or 1; on until the player switches.
        mRecommendationsOn = !units || units->getSavedData(kRecommendationsSetting).getInt(1) != 0;
        UIElement* on = tinted(ui_lib::image::create("On", "switcher_tumbler", {17.0f, 2.0f}), 0xFF00CCFFu);
        on->setHidden(!mRecommendationsOn, 0);
        switcher->addChild(on);
        UIElement* off =
            tinted(ui_lib::image::create("Off", "switcher_tumbler", {-17.0f, 2.0f}), 0xFFA2A2A2u);
        off->setHidden(mRecommendationsOn, 0);
        switcher->addChild(off);
        ui_tools::popParent();
    }

    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({896.0f, 521.0f}, {0.0f, 60.0f}, 1000));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    _createCommandersFrame(paper->getSize());
    UIElement* scroller = ui_tools::placeInParent(
        withZOrder(ui_lib::empty::create("Scroller", {855.0f, 449.0f}, {0.0f, 0.0f}), kListDrawOrder));
    UIPDynamicScroller* list = scroller->getProp<UIPDynamicScroller>();
    list->setScrollType(UIPDynamicScroller::Vertical, kListClipLayers);
    list->setup([alive = getLivenessToken(),
                 this](unsigned index) { return alive.expired() ? nullptr : _createItem(index); },
                [alive = getLivenessToken(), this](unsigned index) {
                    return !alive.expired() && index < _itemCount();
                },
                0, false);

    const auto filterTab = [&guarded](UnitsFilterType filter) {
        return guarded([filter](UnitsInventoryPopup* popup) { popup->_onSelectTab(filter); });
    };
    lib::placeFactionFilterTabs(kTabGroup, filterTab);
    ui_tools::clearParents();

    _updateResourcesPanel();
    _updateSubjectsAmount();
    _onSelectUCTab(mTab);
}

void UnitsInventoryPopup::_createCommandersFrame(const glm::vec2& size) {
    // Its glows and gradients light the whole paper, over the filter tabs.
    UIElement* frame = ui_tools::placeInParent(
        ui_lib::markOverlay(withZOrder(ui_lib::empty::create("CommandersFrame", size, glm::vec2(0.0f)), 0)));
    frame->setHidden(true, 0);
    constexpr uint32_t kGlow = 0xFFFF7800u;
    constexpr uint32_t kLine = 0xFFA3824Fu;
    frame->addChild(withZOrder(ui_lib::glow::create({1000.0f, 100.0f}, {0.0f, -229.0f}, kGlow, 1.0f), -1));
    frame->addChild(withZOrder(ui_lib::glow::create({1000.0f, 100.0f}, {0.0f, 225.0f}, kGlow, 1.0f), -1));
    frame->addChild(withZOrder(ui_lib::glow::create({100.0f, 600.0f}, {-423.0f, 8.0f}, kGlow, 1.0f), -1));
    frame->addChild(withZOrder(ui_lib::glow::create({100.0f, 600.0f}, {423.0f, 8.0f}, kGlow, 1.0f), -2));
    frame->addChild(withZOrder(ui_lib::line::create({398.0f, 2.0f}, {-212.0f, -228.0f}, kLine, 1.0f), 1));
    frame->addChild(withZOrder(ui_lib::line::create({398.0f, 2.0f}, {212.0f, -228.0f}, kLine, 1.0f), 1));
    frame->addChild(withZOrder(ui_lib::line::create({823.0f, 2.0f}, {0.0f, 228.0f}, kLine, 1.0f), 1));
    frame->addChild(withZOrder(
        tinted(ui_lib::image::create("stripe_commanders_white", {0.0f, -228.0f}, 0.2f), kLine), 100));
    const glm::vec2 gradientSize{size.x - 8.0f, 410.0f};
    {
        ui_tools::AlignScope bottom(Align::BottomCenter, Align::BottomCenter);
        UIElement* lower =
            ui_lib::markLight(tinted(ui_lib::image::create("gradient", {0.0f, 7.0f}), 0xFFFFA200u));
        lower->setSize(gradientSize);
        frame->addChild(withZOrder(lower, 1));
    }
    ui_tools::AlignScope top(Align::TopCenter, Align::TopCenter);
    UIElement* upper =
        ui_lib::markLight(tinted(ui_lib::image::create("gradient", {0.0f, 2.0f}), 0xFFFFBD4Au));
    upper->getProp<UIPImage>()->setFlipY(true);
    upper->setSize(gradientSize);
    frame->addChild(withZOrder(upper, 1));
}

void UnitsInventoryPopup::_onRecommendationsSwitch() {
    UIElement* on = getRoot()->findChild("On");
    UIElement* off = getRoot()->findChild("Off");
    if (!on || !off)
        return;
    const bool wasOn = on->isShown();
    on->setHidden(wasOn, 0);
    off->setHidden(!wasOn, 0);
    if (gameAPI::Feature* units = api::UnitsLogic::get())
        units->setSavedData(static_cast<int64_t>(!wasOn), kRecommendationsSetting);
    mRecommendationsOn = !wasOn;
    const UnitsFilterType filter = mFilter;
    mFilter = UnitsFilterType::Num;
    _onSelectTab(filter);
}

void UnitsInventoryPopup::_onSelectUCTab(UCTabTypes tab) {
    mTab = tab;
    const UnitsFilterType filter = mFilter;
    mFilter = UnitsFilterType::Num;
    if (UIElement* frame = getRoot()->getChildByPath("Screen.Skin.Paper.CommandersFrame"))
        frame->setHidden(tab != UCTabTypes::Commanders, 0);
    if (UIElement* recommendations = getRoot()->findChild("Recommendations"))
        recommendations->setHidden(tab != UCTabTypes::Units, 0);
    _onSelectTab(filter);
    _updateResourcesPanel();
    _updateSubjectsAmount();
    mMarkersPending = true;
}

void UnitsInventoryPopup::_updateResourcesPanel() {
    UIElement* screen = getRoot()->getChild("Screen");
    if (!screen)
        return;
    destroyChild(screen, "HaveResourcesPanel");
    UIElement* panel = ui_lib::resources::have(panelResources(mTab), {70.0f, 32.0f});
    ui_tools::setAlign(panel, Align::TopRight);
    screen->addChild(panel);
}

void UnitsInventoryPopup::_updateSubjectsAmount() {
    UIElement* screen = getRoot()->getChild("Screen");
    if (!screen)
        return;
    destroyChild(screen, "SubjectsAmount");
    const glm::vec2 pos{570.0f, 32.0f};
    UIElement* panel = mTab == UCTabTypes::Units ? lib::unitsAmountPanel(pos)
                                                 : commanders_logic::ui::lib::commandersAmountPanel(pos);
    ui_tools::setAlign(panel, Align::TopRight);
    screen->addChild(panel);
}

void UnitsInventoryPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.SubjectsAmount", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.HaveResourcesPanel", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.JournalBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.UCTabs", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.Recommendations", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Skin", {-100.0f, 0.0f}, true)},
                    nullptr, 0.3f);
}

void UnitsInventoryPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.SubjectsAmount", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.HaveResourcesPanel", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.JournalBtn", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.UCTabs", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.Recommendations", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.Skin", {0.0f, 50.0f}, false)});
}

void UnitsInventoryPopup::_onShowAnimFinished() {
    setInputBlocked(false);
    video_ads::ui::lib::tryShowMegaForceAd(0, nullptr, false);
}

bool UnitsInventoryPopup::_onUpdate(float) {
    if (mMarkersPending && !mInputLocked) {
        updateQuestsMarkers();
        mMarkersPending = false;
    } else if (mRefreshPending) {
        mRefreshPending = false;
        gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
        units.getUnitsToLevelUp(false);
        units.getRecommendedForLevelUp(false);
        if (const std::shared_ptr<gameAPI::CommandersInventory> commanders =
                PlayerProfile::getCommandersInventory())
            commanders->getCommandersToLevelUp(false);
        _onSelectTab(mFilter);
    }
    return true;
}

std::optional<uint32_t> UnitsInventoryPopup::_targetUid(const lib::QuestTarget& target) const {
    if (mTab == UCTabTypes::Units && target.type <= kLastUnitTarget)
        return findTargetUnit(PlayerProfile::getUnitsInventory(), target, mUnitPowerOf, mWornListOf);
    if (mTab == UCTabTypes::Commanders && target.type == kCommanderTarget) {
        const std::shared_ptr<gameAPI::CommandersInventory> commanders =
            PlayerProfile::getCommandersInventory();
        return commanders ? findTargetCommander(*commanders, mCommanderPowerOf) : 0;
    }
    return std::nullopt;
}

bool UnitsInventoryPopup::_updateQuestsMarkers() {
    UIElement* root = getRoot();
    if (!root)
        return false;
    for (const ui_quests_markers::Info& info : ui_quests_markers::getMarkersForPage(getName().c_str())) {
        if (info.kind != lib::kUnitTargetMarker)
            continue;
        const std::optional<uint32_t> uid = _targetUid(lib::questTarget(info));
        if (!uid)
            continue;
        if (*uid == 0) {
            // Nothing left to point at: the whole quest hint ends.
            ui_quests_markers::reset();
            continue;
        }
        const std::optional<std::pair<unsigned, float>> place = _placeOf(*uid);
        if (!place)
            continue;
        scrollListTo(place->second - kMarkedCardOffset);
        UIElement* card = findCard(*uid);
        if (!card)
            continue;
        ui_quests_markers::createMarkerElem(info.id, root, card, kCardMarkerDrawOrder,
                                            ui_quests_markers::ClickNone);
    }
    return PopupPage::_updateQuestsMarkers();
}

void UnitsInventoryPopup::onEvent(unsigned short id, void*) {
    const bool units = mTab == UCTabTypes::Units;
    switch (id) {
    case 178:
    case 179:
    case 180:
        mRefreshPending = mRefreshPending || units;
        break;
    case 181:
        if (units) {
            mRefreshPending = true;
            _updateSubjectsAmount();
        }
        break;
    case 186:
        if (units)
            _updateSubjectsAmount();
        break;
    case 252:
    case 253:
    case 254:
        mRefreshPending = mRefreshPending || !units;
        break;
    case 255:
        if (!units)
            _updateSubjectsAmount();
        break;
    default:
        break;
    }
}

void UnitsInventoryPopup::_onCloseButton() {
    switch (mCloseMode) {
    case BeforeCampaignBattle:
        page_context::requestFeatureUpdate(campaign::api::CampaignFacts::get());
        break;
    case BeforeFactionAttack:
        if (campaign_faction::api::CampaignFactionFacts* faction =
                campaign_faction::api::CampaignFactionFacts::get())
            faction->setAttackMission(uint32_t(mMissionId));
        page_context::requestFeatureUpdate(factionCampaignFeature());
        break;
    default:
        _close();
        break;
    }
}

void UnitsInventoryPopup::_showUnitInfo(gameAPI::Unit* unit) {
    PopupPage::show("UnitInfoPopup", Params(unit), nullptr);
}

void UnitsInventoryPopup::_showCommanderInfo(gameAPI::Commander* commander) {
    PopupPage::show("CommanderInfoPopup", Params(commander), nullptr);
}

UIElement* UnitsInventoryPopup::_scroller() const {
    return getRoot() ? getRoot()->getChildByPath(kScrollerPath) : nullptr;
}

UIPDynamicScroller* UnitsInventoryPopup::_list() const {
    UIElement* scroller = _scroller();
    return scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
}

UnitsInventoryPopup::CardLook UnitsInventoryPopup::_cardLook(const Unit& unit) const {
    return {unit.getName(),
            unit.getTier(),
            unit.getLevel(),
            contains(mGrid.upgrade, unit.getUID()),
            mGrid.markers,
            mGrid.scale,
            gameAPI::player_gameplay::getType()};
}

void UnitsInventoryPopup::_spareBuiltCards() {
    const UIPDynamicScroller* list = _list();
    UIElement* container = list && !mGrid.commanders ? list->getContainer() : nullptr;
    std::map<uint32_t, CardLook> looks;
    for (UIElement* item = container ? container->getFirstChild() : nullptr; item; item = item->getNext()) {
        if (item->getName() != "Row")
            continue;
        for (UIElement* card = item->getFirstChild(); card;) {
            UIElement* next = card->getNext();
            const UIPUserData* data = card->findProp<UIPUserData>();
            const auto look =
                data ? mCardLooks.find(static_cast<uint32_t>(data->getData())) : mCardLooks.end();
            // A fresh card starts shown, opaque, enabled and untinted; one
            // its row's ancestors changed is built anew.
            if (look != mCardLooks.end() && card->isShown() && card->getAlpha() == 1.0f &&
                card->getFadeAlpha() == 1.0f && !card->isDisabled() && !card->isColorMatrixUsed()) {
                item->removeChild(card);
                mSpareCards.emplace(look->first, card);
                looks.insert(*look);
            }
            card = next;
        }
    }
    mCardLooks = std::move(looks);
}

void UnitsInventoryPopup::_destroySpareCards() {
    for (const auto& [uid, card] : std::exchange(mSpareCards, {})) {
        mCardLooks.erase(uid);
        card->destroy();
    }
}

UIElement* UnitsInventoryPopup::_createCardElem(uint32_t uid) {
    const bool commander = mGrid.commanders;
    const float scale = mGrid.scale;
    const std::shared_ptr<Unit> unit = commander ? nullptr : PlayerProfile::getUnit(uid, false);
    if (unit) {
        const CardLook look = _cardLook(*unit);
        if (const auto spare = mSpareCards.find(uid); spare != mSpareCards.end()) {
            UIElement* built = spare->second;
            mSpareCards.erase(spare);
            if (mCardLooks[uid] == look)
                return built;
            built->destroy();
        }
        mCardLooks[uid] = look;
    }
    UIElement* elem = ui_lib::empty::create(String::fromUInt(uid).data(), lib::CARD_SIZE * kCardScale * scale,
                                            glm::vec2(0.0f));
    elem->getProp<UIPUserData>()->setData(uid);
    // The uid is looked up on each tap: the unit may be gone by then.
    elem->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, uid, commander] {
        if (alive.expired())
            return;
        if (!commander) {
            if (const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(uid, false))
                _showUnitInfo(unit.get());
        } else if (const std::shared_ptr<gameAPI::Commander> found =
                       PlayerProfile::getCommander(uid, false)) {
            _showCommanderInfo(found.get());
        }
    });
    if (mGrid.markers)
        elem->addChild(possibilityMarker(uid, scale));
    if (contains(mGrid.upgrade, uid))
        elem->addChild(upgradeMarker());
    UIElement* card = nullptr;
    if (unit) {
        card = lib::card(unit.get(), true, kCardScale * scale, glm::vec2(0.0f));
    } else if (const std::shared_ptr<gameAPI::Commander> found =
                   commander ? PlayerProfile::getCommander(uid, false) : nullptr) {
        card = commanders_logic::ui::lib::card(found.get(), true, glm::vec2(0.0f), kCardScale);
    }
    if (card)
        elem->addChild(withZOrder(card, 0));
    return elem;
}

std::vector<UIElement*> UnitsInventoryPopup::_createRecommendedRow() {
    std::vector<UIElement*> row;
    for (size_t slot = 0; slot < mGrid.slots.size(); ++slot) {
        const uint32_t uid = mGrid.slots[slot];
        if (uid == 0) {
            UIElement* area = ui_lib::text_area::createTinted("TextArea", {100.0f, 142.0f}, glm::vec2(0.0f),
                                                              0xFF000000u, 0.3f);
            fillEmptySlot(area, gameAPI::UnitsInventory::getRecommendationSlotType(uint32_t(slot)));
            row.push_back(area);
            continue;
        }
        UIElement* area = ui_lib::text_area::createTinted(String::fromUInt(uid).data(), {100.0f, 142.0f},
                                                          glm::vec2(0.0f), 0xFF000000u, 0.3f);
        area->getProp<UIPUserData>()->setData(uid);
        row.push_back(area);
        const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(uid, false);
        if (!unit)
            continue;
        area->addChild(lib::card(unit.get(), true, kCardScale, glm::vec2(0.0f)));
        area->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, uid] {
            if (alive.expired())
                return;
            if (const std::shared_ptr<Unit> found = PlayerProfile::getUnit(uid, false))
                _showUnitInfo(found.get());
        });
        area->addChild(possibilityMarker(uid, 1.0f));
        if (contains(mGrid.upgrade, uid))
            area->addChild(upgradeMarker());
    }
    return row;
}

void UnitsInventoryPopup::_addRecommendedHeader(UIElement* head, const std::vector<UIElement*>& row) {
    ui_lib::text::Info titleStyle = textStyle(0xFF000000u);
    UIElement* title = ui_lib::text::createLocalized("IDS_UNITS_INVENTORY_RECOMMENDATIONS_HELP_TITLE",
                                                     {400.0f, -1.0f}, titleStyle, {0.0f, 10.0f}, false);
    ui_tools::setAlign(title, Align::TopCenter);
    UIElement* info = ui_lib::image::create("btn_info", {-15.0f, 1.0f});
    ui_tools::setAlign(info, Align::CenterRight);
    info->getProp<UIPButton>()->setClickCallback([] {
        HelpPopup::PopupParam param;
        param.title = "IDS_UNITS_INVENTORY_RECOMMENDATIONS_HELP_TITLE";
        param.text = "IDS_UNITS_INVENTORY_RECOMMENDATIONS_HELP_TEXT";
        PopupPage::show(HelpPopup::getPageName(), Params(param), nullptr);
    });
    title->addChild(info);
    head->addChild(title);
    float x = -static_cast<float>(row.size() - 1) * kColumnStep * 0.5f;
    for (UIElement* elem : row) {
        ui_tools::setAlign(elem, Align::TopCenter);
        elem->setPos({x, kRowY}, true);
        head->addChild(elem);
        x += kColumnStep;
    }
    UIElement* line = ui_lib::line::create({837.0f, 2.0f}, {0.0f, 187.0f}, 0xFFD7C4A3u, 1.0f);
    ui_tools::setAlign(line, Align::TopCenter);
    head->addChild(line);
}

UIElement* UnitsInventoryPopup::_createItem(unsigned index) {
    return index == 0 ? _createHead() : _createRow(index - 1);
}

// Items take draw order 0, so their cards draw in the layers they would
// take straight in the list.
UIElement* UnitsInventoryPopup::_createHead() {
    UIElement* head = withZOrder(
        ui_lib::empty::create("Head", {_scroller()->getSize().x, _itemHeight(0)}, glm::vec2(0.0f)), 0);
    if (!mGrid.slots.empty())
        _addRecommendedHeader(head, _createRecommendedRow());
    return head;
}

UIElement* UnitsInventoryPopup::_createRow(size_t row) {
    const auto index = static_cast<unsigned>(row + 1);
    UIElement* item = withZOrder(
        ui_lib::empty::create("Row", {_scroller()->getSize().x, _itemHeight(index)}, glm::vec2(0.0f)), 0);
    const size_t columns = static_cast<size_t>(mGrid.columns);
    const size_t first = row * columns;
    const size_t end = std::min(first + columns, mGrid.uids.size());
    for (size_t k = first; k < end; ++k) {
        UIElement* card = _createCardElem(mGrid.uids[k]);
        ui_tools::setAlign(card, Align::TopLeft);
        item->addChild(card);
        card->setPos({(kGridX + kColumnStep * static_cast<float>(k - first)) * mGrid.scale,
                      kRowStep * mGrid.scale * 0.5f},
                     true);
    }
    return item;
}

std::vector<uint32_t> UnitsInventoryPopup::_unitUids(UnitsFilterType filter,
                                                     const std::vector<uint32_t>& excluded) const {
    std::vector<std::shared_ptr<Unit>> units =
        PlayerProfile::getUnitsInventory().getUnitsIf([&](const std::shared_ptr<Unit>& unit) {
            return !contains(excluded, unit->getUID()) &&
                   matches(filter, Unit::getFactionByName(unit->getName()),
                           Unit::getTypeByName(unit->getName()));
        });
    sortUnits(units, mUnitPowerOf);
    std::vector<uint32_t> uids;
    uids.reserve(units.size());
    for (const std::shared_ptr<Unit>& unit : units)
        uids.push_back(unit->getUID());
    return uids;
}

std::vector<uint32_t> UnitsInventoryPopup::_commanderUids(UnitsFilterType filter) const {
    std::vector<uint32_t> uids;
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    if (!inventory)
        return uids;
    std::vector<std::shared_ptr<gameAPI::Commander>> commanders =
        inventory->getCommandersIf([filter](const std::shared_ptr<gameAPI::Commander>& commander) {
            return matches(filter, gameAPI::Commander::getFactionByName(commander->getName()),
                           gameAPI::Commander::getSpecialization(commander->getName()));
        });
    sortCommanders(commanders, mCommanderPowerOf);
    uids.reserve(commanders.size());
    for (const std::shared_ptr<gameAPI::Commander>& commander : commanders)
        uids.push_back(commander->getUID());
    return uids;
}

size_t UnitsInventoryPopup::_rowCount() const {
    const auto columns = static_cast<size_t>(mGrid.columns);
    return (mGrid.uids.size() + columns - 1) / columns;
}

unsigned UnitsInventoryPopup::_itemCount() const {
    return mListBuilt ? static_cast<unsigned>(1 + _rowCount()) : 0;
}

float UnitsInventoryPopup::_firstRowY() const {
    return (mGrid.slots.empty() ? kGridY : kGridYBelowRow) * mGrid.scale;
}

// Each row spans half a row step around its cards' middles.
float UnitsInventoryPopup::_headHeight() const {
    return _firstRowY() - kRowStep * mGrid.scale * 0.5f;
}

float UnitsInventoryPopup::_itemTop(unsigned index) const {
    return index == 0 ? 0.0f : _headHeight() + kRowStep * mGrid.scale * static_cast<float>(index - 1);
}

float UnitsInventoryPopup::_itemHeight(unsigned index) const {
    // The last item reaches the list's end, and at least the view's bottom:
    // a list shorter than its view stays where it is.
    if (index + 1 == _itemCount())
        return _listHeight() - _itemTop(index);
    return index == 0 ? _headHeight() : kRowStep * mGrid.scale;
}

float UnitsInventoryPopup::_listHeight() const {
    // Half a row step and half a pixel below the last row's middle, where the
    // grid's one-pixel spacer ends.
    const size_t rows = _rowCount();
    const float step = kRowStep * mGrid.scale;
    const float end = _firstRowY() + step * static_cast<float>(rows == 0 ? 0 : rows - 1) + step * 0.5f + 0.5f;
    return std::max(end, _viewHeight());
}

float UnitsInventoryPopup::_viewHeight() const {
    const UIElement* scroller = _scroller();
    return scroller ? scroller->getSize().y : 0.0f;
}

std::optional<std::pair<unsigned, float>> UnitsInventoryPopup::_placeOf(uint32_t uid) const {
    if (uid == 0 || !mListBuilt)
        return std::nullopt;
    if (contains(mGrid.slots, uid))
        return std::pair{0u, kRowY};
    const auto at = std::find(mGrid.uids.begin(), mGrid.uids.end(), uid);
    if (at == mGrid.uids.end())
        return std::nullopt;
    const auto index = static_cast<unsigned>(1 + (at - mGrid.uids.begin()) / mGrid.columns);
    return std::pair{index, _itemTop(index) + kRowStep * mGrid.scale * 0.5f};
}

UIElement* UnitsInventoryPopup::findCard(uint32_t uid) const {
    const std::optional<std::pair<unsigned, float>> place = _placeOf(uid);
    const UIPDynamicScroller* list = _list();
    UIElement* item = place && list ? list->findItem(static_cast<int>(place->first)) : nullptr;
    return item ? item->getChild(String::fromUInt(uid).data()) : nullptr;
}

UIElement* UnitsInventoryPopup::revealCard(uint32_t uid) {
    if (UIElement* card = findCard(uid))
        return card;
    const std::optional<std::pair<unsigned, float>> place = _placeOf(uid);
    if (!place)
        return nullptr;
    scrollListTo(place->second - kMarkedCardOffset);
    return findCard(uid);
}

float UnitsInventoryPopup::getScrollTop() const {
    const UIPDynamicScroller* list = _list();
    const UIElement* first = list ? list->findItem(list->getFirstIndex()) : nullptr;
    return first ? _itemTop(static_cast<unsigned>(list->getFirstIndex())) - first->getPos().y : 0.0f;
}

void UnitsInventoryPopup::scrollListTo(float top) {
    UIPDynamicScroller* list = _list();
    if (!list || _itemCount() == 0)
        return;
    const float wanted = std::clamp(top, 0.0f, std::max(0.0f, _listHeight() - _viewHeight()));
    const float rowStep = kRowStep * mGrid.scale;
    const bool inHead = wanted < _headHeight() || _rowCount() == 0;
    const size_t row = inHead ? 0 : static_cast<size_t>((wanted - _headHeight()) / rowStep);
    const unsigned index = inHead ? 0 : static_cast<unsigned>(1 + std::min(row, _rowCount() - 1));
    list->reload(static_cast<int>(index));
    // Measured from where the list stands: near its end the reload may have
    // put rows above the first.
    if (const float rest = wanted - getScrollTop(); rest != 0.0f)
        list->scrollForced({0.0f, rest});
}

void UnitsInventoryPopup::_onSelectTab(UnitsFilterType filter) {
    const UnitsFilterType oldFilter = mFilter;
    mFilter = filter;
    if (!_list())
        return;
    const float top = filter == oldFilter ? getScrollTop() : 0.0f;
    mShownUids.clear();
    _spareBuiltCards();

    const bool vyxUnits =
        mTab == UCTabTypes::Units && gameAPI::player_gameplay::getType() == gameAPI::player_gameplay::kVYX;
    mGrid = Grid{};
    mGrid.columns = vyxUnits ? kVyxColumns : kColumns;
    mGrid.scale = vyxUnits ? kVyxScale : 1.0f;
    if (mTab == UCTabTypes::Commanders) {
        mGrid.commanders = true;
        if (const std::shared_ptr<gameAPI::CommandersInventory> inventory =
                PlayerProfile::getCommandersInventory())
            mGrid.upgrade = inventory->getCommandersToLevelUp(true);
        mGrid.uids = _commanderUids(filter);
    } else if (mTab == UCTabTypes::Units) {
        gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
        mGrid.upgrade = mUpgrades.get(units);
        mGrid.markers = !mRecommendationsOn;
        std::vector<uint32_t> excluded;
        if (mRecommendationsOn) {
            const std::vector<uint32_t> recommended = units.getRecommendedForLevelUp(true);
            const size_t slots =
                std::min<size_t>(gameAPI::UnitsInventory::getRecommendationSlotsCount(), recommended.size());
            mGrid.slots.assign(recommended.begin(), recommended.begin() + static_cast<std::ptrdiff_t>(slots));
            for (const uint32_t uid : mGrid.slots) {
                if (uid == 0)
                    continue;
                excluded.push_back(uid);
                if (PlayerProfile::getUnit(uid, false))
                    mShownUids.push_back(uid);
            }
        }
        mGrid.uids = _unitUids(filter, excluded);
    }
    mShownUids.insert(mShownUids.end(), mGrid.uids.begin(), mGrid.uids.end());
    mListBuilt = true;
    scrollListTo(top);
    _destroySpareCards();
    _showEmptyNote();
}

// A tab with nothing to show says so over the list's middle.
void UnitsInventoryPopup::_showEmptyNote() {
    UIElement* scroller = _scroller();
    if (!scroller)
        return;
    if (UIElement* old = scroller->getChild(kEmptyNote))
        old->destroy();
    if (!mShownUids.empty() || !mGrid.slots.empty())
        return;
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S20;
    style.color = kEmptyNoteColour;
    scroller->addChild(ui_lib::text::createLocalized(
        kEmptyNote, mGrid.commanders ? "IDS_COMMANDERS_BATTLE_AURA_EMPTY" : "IDS_BATTLE_VYX_NO_UNITS",
        {600.0f, 200.0f}, style, glm::vec2(0.0f), true));
}

} // namespace units_logic::ui
