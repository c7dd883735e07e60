#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/promote_rising.h"

#include "sources/Features/UnitsLogic/UI/Promote/PromoteAutoListPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteAutoResultPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteConfirmPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteResultPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitResetAndFireLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace units_logic::ui {
namespace {

using promote::canRiseTier;
using promote::commanderRising;
using promote::contains;
using promote::toast;
using promote::unitRising;

using gameAPI::Unit;
using lib::UCTabTypes;
using lib::UnitsFilterType;
using CommanderRising = commanders_logic::api::CommanderRisingLogic;

constexpr unsigned short kUnitsRisen = 179;
constexpr unsigned short kCommanderRisen = 252;
constexpr const char* kPaperPath = "Screen.Skin.Paper";
constexpr const char* kTabGroup = "ArsenalTabs";
constexpr const char* kHintGroup = "arsenal";
constexpr const char* kHintUids = "hint_uids";
constexpr float kCardScale = 0.36f;
constexpr size_t kColumns = 4;
constexpr float kRowPitch = 151.0f;
// The start hint raises the master card and the donor row this far above
// the window's skin; its shade lies half as far above it, over all the rest
// of the window (which stays within a few dozen layers of the skin).
constexpr int kHintLift = 200;
constexpr int kHintShade = kHintLift / 2;
// The start hint's shade, a child of the root.
constexpr const char* kHintPath = "StartHint";
constexpr const char* kEmptyNote = "EmptyNote";
constexpr uint32_t kEmptyNoteColour = 0xFF282014u;
// Records kept in "hint_uids" beyond which the hint is never given again.
constexpr size_t kHintRecords = 2;

bool gHintChecked = false;
uint64_t gSortKeyComputations = 0;

bool matches(const std::pair<Unit::Faction, Unit::Type>& filter, Unit::Faction faction, Unit::Type type) {
    return (static_cast<int>(filter.first) > 5 || filter.first == faction) &&
           (static_cast<int>(filter.second) > 2 || filter.second == type);
}

UIElement* withZOrder(UIElement* elem, int zOrder) {
    elem->setZOrder(zOrder);
    return elem;
}

// Sort keys a comparator asks for more than once, computed once per uid.
class KeyCache {
public:
    template <class Compute> uint32_t get(uint32_t uid, Compute compute) {
        const auto found = mValues.find(uid);
        if (found != mValues.end())
            return found->second;
        ++gSortKeyComputations;
        return mValues.emplace(uid, compute()).first->second;
    }

private:
    std::map<uint32_t, uint32_t> mValues;
};

// Availability first, then tier, Name and level descending, power ascending.
template <class Subject, class AvailabilityOf>
void sortForPromotion(std::vector<std::shared_ptr<Subject>>& list, AvailabilityOf availabilityOf) {
    KeyCache availability;
    KeyCache power;
    std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        const bool availableA =
            availability.get(a->getUID(), [&] { return availabilityOf(a->getUID()); }) != 0;
        const bool availableB =
            availability.get(b->getUID(), [&] { return availabilityOf(b->getUID()); }) != 0;
        if (availableA != availableB)
            return availableA;
        if (a->getTier() != b->getTier())
            return static_cast<uint32_t>(a->getTier()) > static_cast<uint32_t>(b->getTier());
        if (a->getName() != b->getName())
            return static_cast<uint32_t>(a->getName()) > static_cast<uint32_t>(b->getName());
        if (a->getLevel() != b->getLevel())
            return a->getLevel() > b->getLevel();
        const uint32_t powerA =
            power.get(a->getUID(), [&] { return a->getPower(0, decltype(a->getTier())::Num); });
        const uint32_t powerB =
            power.get(b->getUID(), [&] { return b->getPower(0, decltype(b->getTier())::Num); });
        return powerA < powerB;
    });
}

// A notification marker inside a named holder, for the paths that toggle it.
UIElement* namedMarker(const char* name, uint32_t possibility, const glm::vec2& pos, float scale) {
    UIElement* holder = ui_lib::empty::create(name, {10.0f, 10.0f}, pos);
    holder->addChild(UIPNotification::createForPossibility(possibility, 0, glm::vec2(0.0f), scale));
    return holder;
}

UIElement* marker(UIElement* holder, UIElement* elem) {
    holder->addChild(elem);
    return elem;
}

UIElement* chosenMarker(const char* name, uint32_t color, const char* badge) {
    UIElement* back = ui_lib::image::create(name, "icon_card_bkg_common", glm::vec2(0.0f), 0.38f);
    back->getProp<UIPImage>()->setColor(color);
    back->setZOrder(-2);
    back->addChild(withZOrder(ui_lib::image::create(badge, {6.0f, -6.0f}), 6));
    return back;
}

void addMarkers(UIElement* holder, bool commander) {
    marker(holder, chosenMarker("MasterMarker", 0xFFFFF006u, "academy_marker_master"));
    marker(holder, chosenMarker("DonorMarker", 0xFF83F100u, "academy_marker_donor"));
    // A frame round the card: the card's level and name show through it.
    marker(holder, withZOrder(ui_lib::markOverlay(ui_lib::image::create("VariantMarker", "academy_marker_variant",
                                                                        {0.0f, -1.0f})),
                              4));
    marker(holder, withZOrder(ui_lib::image::create("LockMarker", "icon_lock", {39.0f, 63.0f}, 0.5f), 4));
    marker(holder,
           withZOrder(ui_lib::text::createLocalized(
                          "MaxTierMarker", "IDS_COMMON_MAX_SHORT", {100.0f, -1.0f},
                          ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu),
                          {0.0f, commander ? 25.0f : 35.0f}, true),
                      4));
}

} // namespace

void registerPromotePopup() {
    static PopupCreator<PromoteAutoListPopup> promoteAutoListPopup(PromoteAutoListPopup::getPageName(),
                                                                   {0, 0});
    static PopupCreator<PromoteAutoResultPopup> promoteAutoResultPopup(PromoteAutoResultPopup::getPageName(),
                                                                       {0, 0});
    static PopupCreator<PromoteConfirmPopup> promoteConfirmPopup(PromoteConfirmPopup::getPageName(), {0, 0});
    static PopupCreator<PromotePopup> promotePopup(PromotePopup::getPageName(), {2, 2});
    static PopupCreator<PromoteResultPopup> promoteResultPopup(PromoteResultPopup::getPageName(), {2, 2});
}

void PromotePopup::testing::resetHintCheck() {
    gHintChecked = false;
}

uint64_t PromotePopup::testing::sortKeyComputations() {
    return gSortKeyComputations;
}

PromotePopup::PromotePopup()
    : mGrid([this](size_t index, float) { return _makeGridCard(index); }, [](size_t, UIElement*) {}) {}

PromotePopup::~PromotePopup() {
    _stopMasterPulse();
}

bool PromotePopup::_validateCreationParam(Params& params) {
    if (params.holds<PopupParam>()) {
        const PopupParam param = params.getValue<PopupParam>();
        mMasterUID = param.uid;
        mTab = static_cast<UCTabTypes>(param.type);
    }
    return true;
}

bool PromotePopup::_canBeMaster(uint32_t uid) const {
    if (uid == 0)
        return false;
    if (mTab == UCTabTypes::Units)
        return unitRising() && unitRising()->isRisable(uid);
    if (mTab == UCTabTypes::Commanders)
        return PlayerProfile::getCommander(uid, false) && canRiseTier(mTab, uid);
    return false;
}

UIElement* PromotePopup::_paper() const {
    return getRoot() ? getRoot()->getChildByPath(kPaperPath) : nullptr;
}

void PromotePopup::_onShow() {
    event::regListener(kUnitsRisen, static_cast<event::SmartListener*>(this));
    event::regListener(kCommanderRisen, static_cast<event::SmartListener*>(this));
    PopupPage::_onShow();
    // Only an owned master that can still rise is kept from the parameter.
    mOfferedMaster = _canBeMaster(mMasterUID) ? mMasterUID : 0;
    const auto guarded = [alive = getLivenessToken(), this](auto action) {
        return [alive, this, action](auto... args) {
            if (!alive.expired())
                action(this, args...);
        };
    };

    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen =
        ui_tools::placeInParent(ui_lib::empty::create("Screen", {10.0f, 10.0f}, {0.0f, 0.0f}));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_tools::pushParent(screen);
    ui_tools::setAlign(ui_tools::placeInParent(ui_lib::button::createIcon(
                           "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                           guarded([](PromotePopup* popup) { popup->_close(); }), {34.0f, 32.0f}, false)),
                       UIElement::Align::TopRight);
    ui_tools::setAlign(ui_tools::placeInParent(ui_lib::button::createIcon(
                           "HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
                           guarded([](PromotePopup* popup) { popup->_showHelp(); }), {93.0f, 32.0f}, false)),
                       UIElement::Align::TopRight);
    UIElement* tabs = ui_tools::placeInParent(
        lib::_createUCTabs("PromoteButtonsGroup",
                           guarded([](PromotePopup* popup, UCTabTypes tab) { popup->_onSelectUCTab(tab); }),
                           {0.0f, -229.0f}, mTab));
    ui_tools::setAlign(tabs, UIElement::Align::Center);
    tabs->addChild(namedMarker("UnitsNotif", 27, {-110.0f, -21.0f}, 0.5f));
    tabs->addChild(namedMarker("CommandersNotif", 122, {110.0f, -21.0f}, 0.5f));

    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({904.0f, 521.0f}, {-20.0f, 60.0f}, 1000));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);

    const auto filterTab = [&guarded](UnitsFilterType filter) {
        return guarded([filter](PromotePopup* popup) { popup->_onSelectFilter(filter); });
    };
    lib::placeFactionFilterTabs(kTabGroup, filterTab);

    ui_tools::placeInParent(ui_lib::wreath::create({-231.0f, -98.0f}, 1.05f));
    ui_tools::placeInParent(ui_lib::image::create("Lines", "academy_lines", {-231.0f, 45.0f}));
    ui_tools::placeInParent(ui_lib::empty::create("MasterCard", {10.0f, 10.0f}, {-231.0f, -100.0f}));
    UIElement* donors =
        ui_tools::placeInParent(ui_lib::empty::create("DonorCards", {10.0f, 10.0f}, {-231.0f, 108.0f}));
    UIPLayout* row = donors->getProp<UIPLayout>();
    row->setFitToContent(true);
    row->setMode(UIPLayout::Row);

    UIElement* promote = ui_tools::placeInParent(
        ui_lib::button::create("PromoteBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1,
                               guarded([](PromotePopup* popup) { popup->_onPromote(); }), {-330.0f, 198.0f}));
    promote->scaleToSize(promote->getSize() * 0.9f, true);
    ui_lib::button::setText("IDS_UNITS_PROMOTE_PROMOTE", Font::Size::S20, promote, 2);
    UIElement* autoButton = ui_tools::placeInParent(ui_lib::button::create(
        "AutoBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
        guarded([](PromotePopup* popup) { popup->_onAutoPromote(); }), {-130.0f, 198.0f}));
    autoButton->scaleToSize(autoButton->getSize() * 0.9f, true);
    ui_lib::button::setText("IDS_COMMON_BUTTON_AUTO", Font::Size::S20, autoButton, 2);
    autoButton->addChild(namedMarker("UnitsNotif", 27, {89.0f, -22.0f}, 0.6f));
    autoButton->addChild(namedMarker("CommandersNotif", 122, {89.0f, -22.0f}, 0.6f));
    ui_tools::placeInParent(ui_lib::line::create("Line", {2.0f, 449.0f}, {-29.0f, 0.0f}, 0xFFD7C4A3u, 1.0f));
    mGrid.watch(ui_tools::placeInParent(
        ui_lib::scroller::createVertical("Scroller", {462.0f, 459.0f}, {203.0f, 0.0f})));
    ui_tools::clearParents();

    _onSelectUCTab(mTab);
}

void PromotePopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.HelpBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.UCTabs", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.Skin", {-100.0f, 0.0f}, true)},
                    nullptr, 0.3f);
}

void PromotePopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.HelpBtn", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.UCTabs", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.Skin", {0.0f, 50.0f}, false)});
}

void PromotePopup::_onShowAnimFinished() {
    _onChangeMaster();
    setInputBlocked(false);
}

void PromotePopup::_showHelp() {
    HelpPopup::PopupParam param;
    param.title = "IDS_UNITS_PROMOTE_HELP_TITLE";
    param.text = "IDS_UNITS_PROMOTE_HELP_TEXT";
    PopupPage::show(HelpPopup::getPageName(), Params(param), nullptr);
}

void PromotePopup::_onSelectUCTab(UCTabTypes tab) {
    mTab = tab;
    _updateNotifications();
    mMasterUID = std::exchange(mOfferedMaster, 0);
    mItemState = nullptr;
    _onSelectFilter(mFilter);
    _onChangeMaster();
}

void PromotePopup::_updateNotifications() {
    UIElement* root = getRoot();
    if (!root)
        return;
    const bool units = mTab == UCTabTypes::Units;
    const bool commanders = mTab == UCTabTypes::Commanders;
    const std::pair<const char*, bool> hidden[] = {
        {"Screen.UCTabs.UnitsNotif", units},
        {"Screen.UCTabs.CommandersNotif", commanders},
        {"Screen.Skin.Paper.AutoBtn.UnitsNotif", !units},
        {"Screen.Skin.Paper.AutoBtn.CommandersNotif", !commanders},
    };
    for (const auto& [path, hide] : hidden)
        if (UIElement* elem = root->getChildByPath(path))
            elem->setHidden(hide, 0);
}

bool PromotePopup::_canRise() const {
    if (mTab == UCTabTypes::Units) {
        const api::UnitRisingLogic* logic = unitRising();
        return logic && logic->canRise(mMasterUID, mDonorUIDs);
    }
    if (mTab == UCTabTypes::Commanders) {
        const CommanderRising* logic = commanderRising();
        return logic && logic->canRise(mMasterUID, mDonorUIDs) == CommanderRising::ResultCode::Ok;
    }
    return false;
}

void PromotePopup::_updateButton() {
    UIElement* paper = _paper();
    if (!paper)
        return;
    const bool possible = mMasterUID != 0 && _canRise();
    if (UIElement* promote = paper->getChild("PromoteBtn")) {
        promote->setHidden(false, 0);
        promote->setSaturation(possible ? 1.0f : 0.0f, true);
        promote->setDisabled(mMasterUID == 0, true);
    }
    bool autoListed = false;
    if (mTab == UCTabTypes::Units && unitRising())
        autoListed = !unitRising()->getAutoRiseInfos().empty();
    else if (mTab == UCTabTypes::Commanders && commanderRising())
        autoListed = !commanderRising()->getAutoRiseList().empty();
    if (UIElement* autoButton = paper->getChild("AutoBtn")) {
        autoButton->setHidden(false, 0);
        autoButton->setSaturation(autoListed ? 1.0f : 0.0f, true);
    }
    _updateNotifications();
    if (UIElement* warning = paper->getChild("CommanderWarning"))
        warning->setHidden(true, 0);
    if (mTab == UCTabTypes::Commanders && mMasterUID != 0 && !possible && commanderRising() &&
        commanderRising()->checkRise(mMasterUID, true) == CommanderRising::ResultCode::AcademyLevelTooLow)
        _showCommanderWarning();
}

void PromotePopup::_showCommanderWarning() {
    UIElement* paper = _paper();
    for (const char* name : {"PromoteBtn", "AutoBtn"})
        if (UIElement* button = paper->getChild(name))
            button->setHidden(true, 0);
    UIElement* warning = paper->getChild("CommanderWarning");
    if (!warning) {
        warning = ui_lib::empty::create("CommanderWarning", {10.0f, 10.0f}, {-230.0f, 198.0f});
        UIPLayout* layout = warning->getProp<UIPLayout>();
        layout->setFitToContent(true);
        layout->setMode(UIPLayout::Row);
        warning->addChild(
            ui_lib::text::create("Text", "", {300.0f, -1.0f},
                                 ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u),
                                 glm::vec2(0.0f), true));
        warning->addChild(ui_lib::empty::create({10.0f, 10.0f}, glm::vec2(0.0f)));
        warning->addChild(ui_lib::button::info3(
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    commanders_logic::ui::lib::openMilitaryAcademy(this);
            },
            glm::vec2(0.0f)));
        paper->addChild(warning);
    }
    unsigned int level = 0;
    if (const std::shared_ptr<gameAPI::Commander> master = PlayerProfile::getCommander(mMasterUID, false)) {
        const int tier = static_cast<int>(master->getTier());
        const auto next = static_cast<gameAPI::Commander::Tier>(tier < 114 ? tier + 1 : 115);
        level = war_base::api::MilitaryAcademyBuilding::getRequiredLevelForCommanderTier(next);
    }
    if (UIElement* text = warning->getChild("Text")) {
        UIPLocalizable::FormatParam param;
        param.tag = "&level";
        param.value = std::to_string(level);
        text->getProp<UIPText>()->setText(
            ui_tools::localizeWithParams("IDS_COMMANDERS_PROMOTE_WARNING", {param}).c_str());
    }
    warning->setHidden(false, 0);
}

bool PromotePopup::_onPromote() {
    if (mMasterUID == 0)
        return false;
    if (_canRise()) {
        PopupPage::show(
            PromoteConfirmPopup::getPageName(),
            Params(PromoteConfirmPopup::PopupParam{mMasterUID, &mDonorUIDs, static_cast<int32_t>(mTab)}),
            this);
        return true;
    }
    toast("IDS_UNITS_PROMOTE_NEED_MORE_DONORS");
    return false;
}

bool PromotePopup::_onAutoPromote() {
    bool empty = true;
    if (mTab == UCTabTypes::Units)
        empty = !unitRising() || unitRising()->getAutoRiseInfos().empty();
    else if (mTab == UCTabTypes::Commanders)
        empty = !commanderRising() || commanderRising()->getAutoRiseList().empty();
    else
        return false;
    if (empty) {
        toast(mTab == UCTabTypes::Units ? "IDS_UNITS_PROMOTE_AUTO_PROMOTE_WARNING"
                                        : "IDS_COMMANDERS_PROMOTE_AUTO_PROMOTE_WARNING");
        return false;
    }
    PopupPage::show(PromoteAutoListPopup::getPageName(), Params(mTab), this);
    return true;
}

void PromotePopup::onPopupClosed(const std::string& name, const Params&) {
    if (name != PromoteResultPopup::getPageName() && name != PromoteAutoResultPopup::getPageName())
        return;
    gameAPI::Reward reward;
    reward.addReward(api::UnitResetAndFireLogic::takeReturnedReward(), true);
    if (commanders_logic::api::CommanderResetLogic* commanders =
            commanders_logic::api::getCommanderResetLogic())
        reward.addReward(commanders->takeRefundReward(), true);
    if (reward.isEmpty())
        return;
    ui_rewards_queue::Entry entry;
    entry.reward = reward;
    entry.caption = "IDS_UNITS_RESET_FIRE_RESULT_DESC";
    ui_rewards_queue::addReward(entry);
    PopupPage::show("RewardPopup", nullptr);
}

void PromotePopup::onEvent(unsigned short id, void*) {
    if (id != kUnitsRisen && id != kCommanderRisen)
        return;
    api::applyUnitsChanges();
    mMasterUID = 0;
    mDonorUIDs.clear();
    _onSelectFilter(mFilter);
    _onChangeMaster();
}

// ---- The card grid

UIElement* PromotePopup::_cardHolder(uint32_t uid, bool commander) {
    UIElement* card = nullptr;
    if (!commander) {
        if (const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(uid, false))
            card = lib::card(unit.get(), true, kCardScale, glm::vec2(0.0f));
    } else if (const std::shared_ptr<gameAPI::Commander> found = PlayerProfile::getCommander(uid, false)) {
        card = commanders_logic::ui::lib::card(found.get(), true, glm::vec2(0.0f), kCardScale);
    }
    const glm::vec2 size = card ? card->getSize() : lib::CARD_SIZE * kCardScale;
    UIElement* holder = ui_lib::empty::create(String::fromUInt(uid).data(), size, glm::vec2(0.0f));
    holder->getProp<UIPUserData>()->setData(uid);
    UIPButton* button = holder->getProp<UIPButton>();
    // The selection plays its own sounds.
    button->setClickSound("");
    button->setClickCallback([alive = getLivenessToken(), this, holder, uid, commander] {
        if (alive.expired())
            return;
        _applyItemState(holder, commander ? _onSelectCommander(uid) : _onSelectItem(uid));
    });
    if (card)
        holder->addChild(withZOrder(card, 0));
    holder->addChild(UIPNotification::createForPossibility(commander ? 120 : 24, static_cast<int>(uid),
                                                           {39.0f, -62.0f}, 0.5f));
    addMarkers(holder, commander);
    _applyItemState(holder, _getItemState(uid));
    return holder;
}

void PromotePopup::collectUnitUids(const std::pair<Unit::Faction, Unit::Type>& filter,
                                   std::vector<uint32_t>& uids) {
    const api::UnitRisingLogic* logic = unitRising();
    std::vector<std::shared_ptr<Unit>> units =
        PlayerProfile::getUnitsInventory().getUnitsIf([&](const std::shared_ptr<Unit>& unit) {
            const Unit::Tier tier = unit->getTier();
            const bool listed = (logic && logic->canRiseTier(unit->getUID())) || tier == Unit::Tier(6) ||
                                tier == Unit::Tier(14);
            return listed && matches(filter, Unit::getFactionByName(unit->getName()),
                                     Unit::getTypeByName(unit->getName()));
        });
    sortForPromotion(units, [logic](uint32_t uid) { return logic ? logic->getRiseState(uid) : 0u; });
    for (const std::shared_ptr<Unit>& unit : units)
        uids.push_back(unit->getUID());
}

void PromotePopup::collectCommanderUids(const std::pair<Unit::Faction, Unit::Type>& filter,
                                        std::vector<uint32_t>& uids) {
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    if (!inventory)
        return;
    std::vector<std::shared_ptr<gameAPI::Commander>> commanders =
        inventory->getCommandersIf([&](const std::shared_ptr<gameAPI::Commander>& commander) {
            return matches(filter, gameAPI::Commander::getFactionByName(commander->getName()),
                           gameAPI::Commander::getSpecialization(commander->getName()));
        });
    const CommanderRising* logic = commanderRising();
    sortForPromotion(commanders,
                     [logic](uint32_t uid) { return logic && logic->hasEnoughDonors(uid) ? 1u : 0u; });
    for (const std::shared_ptr<gameAPI::Commander>& commander : commanders)
        uids.push_back(commander->getUID());
}

void PromotePopup::_onSelectFilter(UnitsFilterType filter) {
    mFilter = filter;
    UIElement* scroller = getRoot() ? getRoot()->getChildByPath("Screen.Skin.Paper.Scroller") : nullptr;
    if (!scroller)
        return;
    UIPScroller* list = scroller->getProp<UIPScroller>();
    list->clear(true);
    mGridUids.clear();
    mGridCommanders = mTab == UCTabTypes::Commanders;
    const std::pair<Unit::Faction, Unit::Type> params = lib::getFilterParams(mFilter);
    if (mTab == UCTabTypes::Units)
        collectUnitUids(params, mGridUids);
    else if (mGridCommanders)
        collectCommanderUids(params, mGridUids);
    // The rows near the view are made from the top, and more as the list
    // scrolls; the spacer below the last row gives the container the whole
    // grid's height.
    mGrid.reset(mGridUids.size(), 76.0f - kRowPitch / 2.0f, kRowPitch, kColumns);
    list->updateContent();
    mGrid.update(scroller);
    const float lastRow = mGridUids.empty() ? 0.0f : float((mGridUids.size() - 1) / kColumns);
    UIElement* spacer = ui_lib::empty::create({1.0f, 1.0f}, glm::vec2(0.0f));
    spacer->setAlignHV(0, 0);
    spacer->setPos(mGridUids.empty() ? glm::vec2(67.0f, 152.0f)
                                     : glm::vec2(67.0f, 76.0f + kRowPitch * lastRow + 76.0f),
                   true);
    list->addElement(spacer);
    list->updateContent();
    _showEmptyNote(scroller);
}

// An empty grid says why it is empty, over the scroller's middle.
void PromotePopup::_showEmptyNote(UIElement* scroller) {
    if (UIElement* old = scroller->getChild(kEmptyNote))
        old->destroy();
    if (!mGridUids.empty())
        return;
    scroller->addChild(ui_lib::text::createLocalized(
        kEmptyNote,
        mGridCommanders ? "IDS_COMMANDERS_PROMOTE_AUTO_PROMOTE_WARNING" : "IDS_UNITS_PROMOTE_AUTO_PROMOTE_WARNING",
        {420.0f, 200.0f}, ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S20, kEmptyNoteColour),
        glm::vec2(0.0f), true));
}

UIElement* PromotePopup::_makeGridCard(size_t index) {
    UIElement* scroller = getRoot() ? getRoot()->getChildByPath("Screen.Skin.Paper.Scroller") : nullptr;
    if (!scroller)
        return nullptr;
    UIElement* holder = _cardHolder(mGridUids[index], mGridCommanders);
    const size_t column = index % kColumns;
    const size_t row = index / kColumns;
    holder->setAlignHV(0, 0);
    holder->setPos({67.0f + 109.0f * float(column), 76.0f + kRowPitch * float(row)}, true);
    scroller->getProp<UIPScroller>()->addElement(holder);
    return holder;
}

// ---- The start hint

void PromotePopup::_checkStartHint() {
    if (gHintChecked)
        return;
    gHintChecked = true;
    gameAPI::Feature* units = api::UnitsLogic::get();
    if (!units)
        return;
    std::vector<int64_t> shown = units->getSavedArray(kHintUids, kHintGroup);
    if (shown.size() > kHintRecords || contains(shown, static_cast<int64_t>(mMasterUID)))
        return;
    shown.push_back(static_cast<int64_t>(mMasterUID));
    units->setSavedArray(shown, kHintUids, kHintGroup);
    mShowHint = true;
}

void PromotePopup::_createHint() {
    // Built once: the show animation's end rebuilds the master state again.
    const UIElement* skin = getRoot()->getChildByPath("Screen.Skin");
    if (!mShowHint || !skin || getRoot()->getChild(kHintPath))
        return;
    mHintElements.clear();
    for (const char* path : {"Screen.Skin.Paper.MasterCard", "Screen.Skin.Paper.DonorCards"})
        if (UIElement* elem = getRoot()->getChildByPath(path))
            mHintElements.push_back(elem);
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* shade =
        ui_tools::placeInParent(ui_lib::image::create(kHintPath, "_white_4x4_", glm::vec2(0.0f)));
    shade->getProp<UIPImage>()->setColor(0xFF000000u);
    shade->setAlpha(0.5f, false);
    // Layers add up along the tree: the skin's high order would draw the
    // window over a shade ordered among the root's children.
    shade->setGlobalZOrder(skin->getGlobalZOrder() + kHintShade);
    shade->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    // It dims the whole screen, and its button takes every touch, by design.
    shade->getProp<UIPOverlay>();
    for (UIElement* elem : mHintElements)
        elem->setZOrder(elem->getZOrder() + kHintLift);
    ui_tools::pushParent(shade);
    UIElement* button =
        ui_tools::placeInParent(ui_lib::empty::create("Button", {10.0f, 10.0f}, glm::vec2(0.0f)));
    button->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
        if (!alive.expired())
            _endHint();
    });
    button->setZOrder(50);
    button->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    UIElement* tap = ui_tools::placeInParent(ui_lib::text::createLocalized(
        "IDS_COMMON_TAP_ANYWHERE", {800.0f, 40.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S20, 0xFFFFFFFFu), {0.0f, 50.0f}, true));
    tap->setAlignHV(1, 2);
    struct HintText {
        const char* key;
        glm::vec2 box;
        glm::vec2 pos;
        unsigned anchorV;
        bool flipped;
    };
    // The middle one, a line long, lies in the gap between the lifted master
    // card and the donor row, clear of the card's level.
    const HintText texts[] = {
        {"IDS_UNITS_PROMOTE_HINT_MASTER_CARD", {400.0f, -2.0f}, {-227.0f, -170.0f}, 2, true},
        {"IDS_UNITS_PROMOTE_HINT_INFO", {400.0f, -2.0f}, {-227.0f, 98.0f}, 2, true},
        {"IDS_UNITS_PROMOTE_HINT_SCROLLER", {400.0f, -2.0f}, {210.0f, -70.0f}, 0, false},
    };
    ui_lib::text::Info style = ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu);
    style.lineLayout = 1;
    for (const HintText& hint : texts) {
        UIElement* text =
            ui_tools::placeInParent(ui_lib::text::createLocalized(hint.key, hint.box, style, hint.pos, true));
        text->setZOrder(200);
        text->setAnchorHV(1, hint.anchorV);
        UIElement* back = ui_lib::image::create("Bkg", "hint_bkg", glm::vec2(0.0f));
        back->setZOrder(-1);
        back->setSize(text->getSize() + glm::vec2(20.0f));
        text->addChild(back);
        UIElement* arrow = ui_lib::image::create("Arrow", "hint_arrow", {0.0f, -15.0f});
        arrow->setZOrder(-1);
        arrow->getProp<UIPImage>()->setFlipY(hint.flipped);
        arrow->setAlignHV(1, hint.anchorV);
        text->addChild(arrow);
    }
    ui_tools::clearParents();
    // While the hint stands, only the shade's tap-anywhere button hears touches.
    addForceInputEventElement(kHintPath);
}

void PromotePopup::_endHint() {
    removeForceInputEventElement(kHintPath);
    for (UIElement* elem : mHintElements)
        elem->setZOrder(elem->getZOrder() - kHintLift);
    mHintElements.clear();
    mShowHint = false;
    if (UIElement* shade = getRoot()->getChild(kHintPath))
        UIElement::destroyElement(shade);
}

} // namespace units_logic::ui
