#include "sources/Features/IdleQuests/UI/StartIdleQuestPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <array>
#include <string>

namespace idle_quests::ui {
namespace {

using api::IdleQuest;
using api::IdleQuestsLogic;
using gameAPI::Unit;
using gameAPI::UnitsInventory;
namespace button = ui_lib::button;
namespace units_lib = units_logic::ui::lib;

constexpr const char* kTabGroup = "StartIdleTabs";
constexpr const char* kScrollerPath = "Skin.Paper.Scroller";
constexpr float kCardScale = 0.36f;
constexpr size_t kFactions = 6;
// Hints open above their element.
constexpr uint32_t kHintAbove = UIPHint::Above;
constexpr glm::vec2 kHintOffset{0.0f, -2.0f};

ui_lib::text::Info captionStyle() {
    return ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF000000u);
}

const IdleQuest* questOf(uint32_t uid) {
    const IdleQuestsLogic* feature = IdleQuestsLogic::get();
    return feature ? feature->getQuest(uid) : nullptr;
}

UnitsInventory::UnitPtr unitOf(uint32_t uid) {
    return uid ? PlayerProfile::getUnitsInventory().getUnit(uid) : nullptr;
}

bool vipRewardUnlocked(const IdleQuestsLogic& feature) {
    const rewards_logic::api::SafeBox* box = feature.getSafeBox();
    if (box && box->isOpened())
        return true;
    const vip::api::Vip* vip = vip::api::Vip::get();
    return vip && vip->getLevel() >= vip::api::VipFacts::getAbilityStartLevel(
                                         vip::api::VipFacts::LevelAbility::IdleQuestVipReward, 1);
}

const char* tierHintKey(Unit::Tier tier) {
    switch (int(tier)) {
    case 0:
        return "IDS_QUESTS_IDLE_QUEST_REQUIRED_UNITS_COMMON";
    case 1:
    case 2:
        return "IDS_QUESTS_IDLE_QUEST_REQUIRED_UNITS_RARE";
    case 3:
    case 4:
        return "IDS_QUESTS_IDLE_QUEST_REQUIRED_UNITS_EPIC";
    default:
        return "IDS_QUESTS_IDLE_QUEST_REQUIRED_UNITS_LEGENDARY";
    }
}

// Higher tier, then higher kind, then higher level, then lower uid first.
bool listsBefore(const UnitsInventory::UnitPtr& a, const UnitsInventory::UnitPtr& b) {
    if (a->getTier() != b->getTier())
        return a->getTier() > b->getTier();
    if (a->getName() != b->getName())
        return a->getName() > b->getName();
    if (a->getLevel() != b->getLevel())
        return a->getLevel() > b->getLevel();
    return a->getUID() < b->getUID();
}

} // namespace

bool StartIdleQuestPopup::_validateCreationParam(Params& params) {
    if (!params.holds<uint32_t>())
        return false;
    mQuestUID = params.getValue<uint32_t>();
    return questOf(mQuestUID) != nullptr;
}

void StartIdleQuestPopup::_onShow() {
    PopupPage::_onShow();
    const IdleQuest* quest = questOf(mQuestUID);
    if (!quest) {
        _failCreation();
        return;
    }
    UIElement* root = getRoot();
    UIElement* skin = ui_lib::skin::create({920.0f, 593.0f}, {-20.0f, 6.0f}, 2);
    root->addChild(skin);
    _createScreenBtn(true, [] {});
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    paper->addChild(button::close(false));

    UIPButton::createGroup(kTabGroup);
    const std::array<std::pair<const char*, UnitsFilterType>, 4> factionTabs{{
        {"icon_unit_faction_ussr", UnitsFilterType::Ussr},
        {"icon_unit_faction_usa", UnitsFilterType::America},
        {"icon_unit_faction_uk", UnitsFilterType::UnitedKingdom},
        {"icon_unit_faction_ger", UnitsFilterType::Germany},
    }};
    UIElement* all = button::createTabWithText(
        "IDS_COMMON_ALL", [this] { _onSelectTab(UnitsFilterType::All); }, kTabGroup, -114.0f);
    all->getProp<UIPButton>()->setSelected(true);
    paper->addChild(all);
    float tabX = -37.0f;
    for (const auto& [icon, filter] : factionTabs) {
        const UnitsFilterType tab = filter;
        paper->addChild(button::createTabWithIcon(
            icon, [this, tab] { _onSelectTab(tab); }, kTabGroup, tabX));
        tabX += 77.0f;
    }

    // One slot per unit the quest takes, whatever its factions.
    mSelectedUnitUIDs.assign(quest->getNumRequiredUnitsTotal(), 0);

    const auto caption = [paper](const char* key, const ui_lib::text::Params& params, float y) {
        paper->addChild(
            ui_lib::text::createLocalized(key, params, {360.0f, -1.0f}, captionStyle(), {-242.0f, y}, true));
    };
    caption("IDS_IDLE_QUESTS_START_REQUIRED_UNITS", {}, -250.0f);
    caption("IDS_IDLE_QUESTS_START_REQUIRED_FACTIONS_RARITIES", {}, -48.0f);
    caption("IDS_IDLE_QUESTS_START_REWARD", {}, 48.0f);
    caption("IDS_IDLE_QUESTS_START_DURATION",
            {{"&hour", std::to_string(quest->getDuration() / 3600).c_str(), {}, false}}, 203.0f);

    mSlotElements.clear();
    const size_t slots = mSelectedUnitUIDs.size();
    for (size_t i = 0; i < slots; ++i) {
        const float x = -242.0f - 54.5f * float(slots - 1) + 109.0f * float(i);
        UIElement* slot =
            ui_lib::text_area::create(("Slot" + std::to_string(i)).c_str(), {94.0f, 136.0f}, {x, -157.0f});
        slot->addChild(ui_lib::text::createLocalized(
            "IDS_IDLE_QUESTS_START_SELECT_HERO", {80.0f, -2.0f},
            ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S15, 0xFF564E43u), glm::vec2(0.0f),
            true));
        paper->addChild(slot);
        mSlotElements.push_back(slot);
    }

    paper->addChild(units_lib::cardShirtImage(quest->getRequiredTier(), {-350.0f, -15.0f}, 0.35f, -10.0f));
    UIElement* front = units_lib::cardShirtImage(quest->getRequiredTier(), {-337.0f, -15.0f}, 0.4f, 15.0f);
    front->setZOrder(4);
    paper->addChild(front);
    mTierCounterText = ui_lib::text::create(
        "TierCounter", String("%u/%u", 0u, quest->getNumRequiredUnitsWithTier()).data(), {100.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u), {-303.0f, -15.0f}, true);
    paper->addChild(mTierCounterText);
    UIElement* tierHint = ui_lib::empty::create("TierHint", {110.0f, 50.0f}, {-330.0f, -15.0f});
    tierHint->setZOrder(5);
    tierHint->getProp<UIPHint>()->setLocalizedText(
        tierHintKey(quest->getRequiredTier()),
        {{"&count", std::to_string(quest->getNumRequiredUnitsWithTier()), {}, false}}, kHintAbove,
        kHintOffset, glm::vec2(0.0f), 0);
    paper->addChild(tierHint);

    mFactionBadges.clear();
    const std::vector<Unit::Faction>& factions = quest->getRequiredFactions();
    for (size_t j = 0; j < factions.size(); ++j) {
        const float x = -193.0f - 25.0f * float(factions.size() - 1) + 50.0f * float(j);
        UIElement* badge =
            ui_lib::image::create(("Badge" + std::to_string(j)).c_str(),
                                  units_lib::getFactionBadgeImage(factions[j]), {x, -13.0f}, 0.5f);
        badge->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int0, int(factions[j]));
        badge->getProp<UIPHint>()->setText(localization_tool::getLocalizedName(factions[j], 0).c_str(),
                                           kHintAbove, kHintOffset, glm::vec2(0.0f), 0);
        UIElement* marker = ui_lib::image::create("Marker", "academy_marker_donor", {4.0f, -5.0f}, 0.66f);
        marker->setVisible(false);
        badge->addChild(marker);
        paper->addChild(badge);
        mFactionBadges.push_back(badge);
    }

    paper->addChild(button::create("AutoBtn", button::Type::Small, button::Color::Color1,
                                   "IDS_COMMON_BUTTON_AUTO", [this] { _onAutoFill(); }, {-325.0f, 240.0f}));
    paper->addChild(button::create("DispatchBtn", button::Type::Small, button::Color::Color0,
                                   "IDS_IDLE_QUESTS_START_DISPATCH", [this] { _onDispatch(); },
                                   {-159.0f, 240.0f}));
    paper->addChild(_createRewardPanel({-242.0f, 120.0f}));
    paper->addChild(ui_lib::line::create("Divider", {2.0f, 523.0f}, {-17.0f, -6.0f}, 0xFFD7C4A3u, 1.0f));
    paper->addChild(ui_lib::text::createLocalized("IDS_IDLE_QUESTS_START_AVALIABLE_UNITS", {440.0f, -1.0f},
                                                  captionStyle(), {198.0f, -250.0f}, true));
    paper->addChild(ui_lib::scroller::createVertical("Scroller", {463.0f, 494.0f}, {210.0f, 13.0f}));
    _onSelectTab(UnitsFilterType::All);
}

UIElement* StartIdleQuestPopup::_createRewardPanel(const glm::vec2& pos) {
    UIElement* panel = ui_lib::empty::create("RewardPanel", {10.0f, 10.0f}, pos);
    UIPLayout* layout = panel->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    const IdleQuestsLogic* feature = IdleQuestsLogic::get();
    const IdleQuest* quest = questOf(mQuestUID);
    if (!feature || !quest)
        return panel;
    const gameAPI::Reward vipReward = quest->getVipReward(true);
    const auto addCards = [panel](const gameAPI::Reward& reward, ui_lib::reward::LockedType locked,
                                  uint32_t tint, bool vip) {
        UIElement* cards =
            ui_lib::reward::availableAt(reward, glm::vec2(0.0f), 6, locked, true, false, 0.36f);
        if (!cards)
            return;
        UIElement* wreath = ui_lib::image::create("icon_wreath", glm::vec2(0.0f), 0.5f);
        wreath->getProp<UIPImage>()->setColor(tint);
        wreath->setAlpha(vip ? 1.0f : 0.6f, false);
        wreath->setZOrder(-2);
        cards->addChild(wreath);
        if (vip) {
            UIElement* badge = ui_lib::image::create("icon_vip_without_level", {0.0f, 48.0f}, 0.15f);
            badge->setZOrder(5);
            cards->addChild(badge);
        }
        panel->addChild(cards);
    };
    addCards(quest->getReward(), ui_lib::reward::LockedType::None, 0xFF6C993Cu, false);
    const size_t count = quest->getReward().getNumItems() + vipReward.getNumItems();
    const float gap = count < 3 ? 30.0f : 12.0f;
    panel->addChild(ui_lib::empty::create({gap, gap}, glm::vec2(0.0f)));
    addCards(vipReward,
             vipRewardUnlocked(*feature) ? ui_lib::reward::LockedType::None
                                         : ui_lib::reward::LockedType::Large,
             0xFFD5AE39u, true);
    return panel;
}

void StartIdleQuestPopup::_onSelectTab(UnitsFilterType tab) {
    const UnitsFilterType previous = mCurrentTab;
    mCurrentTab = tab;
    UIElement* scrollerElem = getRoot() ? getRoot()->getChildByPath(kScrollerPath) : nullptr;
    UIPScroller* scroller = scrollerElem ? scrollerElem->findProp<UIPScroller>() : nullptr;
    const IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (!scroller || !feature)
        return;
    const glm::vec2 offset = scroller->getOffset();
    scroller->clear(true);
    mListCardsByKind.clear();

    const std::pair<Unit::Faction, Unit::Type> filter = units_lib::getFilterParams(tab);
    const Unit::Faction faction = filter.first;
    const Unit::Type type = filter.second;
    std::vector<UnitsInventory::UnitPtr> units =
        PlayerProfile::getUnitsInventory().getUnitsIf([faction, type](const UnitsInventory::UnitPtr& unit) {
            return (int(faction) > 5 || Unit::getFactionByName(unit->getName()) == faction) &&
                   (int(type) > 2 || Unit::getTypeByName(unit->getName()) == type);
        });
    std::vector<uint32_t> busy;
    for (const IdleQuest* quest : feature->getQuests())
        if (!quest->isCompleted())
            busy.insert(busy.end(), quest->getUnitUids().begin(), quest->getUnitUids().end());
    std::erase_if(units, [&busy](const UnitsInventory::UnitPtr& unit) {
        return std::find(busy.begin(), busy.end(), unit->getUID()) != busy.end();
    });
    std::sort(units.begin(), units.end(), listsBefore);

    for (size_t k = 0; k < units.size(); ++k) {
        UIElement* card = _createItemForList(units[k].get());
        mListCardsByKind[uint32_t(units[k]->getName())].push_back(card);
        card->setPos({67.0f + 109.0f * float(k % 4), 76.0f + 151.0f * float(k / 4)});
        ui_tools::setAlign(card, 0);
        scroller->addElement(card);
    }
    const size_t lastRow = units.empty() ? 0 : (units.size() - 1) / 4;
    UIElement* margin =
        ui_lib::empty::create("Margin", {1.0f, 1.0f}, {67.0f, 151.0f * float(lastRow) + 152.0f});
    ui_tools::setAlign(margin, 0);
    scroller->addElement(margin);
    scroller->updateContent();
    if (tab == previous)
        scroller->scrollTo(offset);
}

UIElement* StartIdleQuestPopup::_createCard(const Unit* unit) {
    const uint32_t uid = unit->getUID();
    UIElement* card =
        units_lib::card(units_lib::UnitInfo(unit), true, kCardScale, glm::vec2(0.0f), [this, uid] {
            _onUnitClicked(uid);
            _restyleKindOf(uid);
        });
    card->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int0, int(uid));
    if (UIElement* image = card->getFirstChild(); image && image->findProp<UIPButton>())
        image->findProp<UIPButton>()->setSilent(true);
    return card;
}

UIElement* StartIdleQuestPopup::_createItemForList(const Unit* unit) {
    UIElement* card = _createCard(unit);
    UIElement* marker = ui_lib::image::create("SelectMarker", "icon_card_bkg_common", glm::vec2(0.0f));
    marker->getProp<UIPImage>()->setColor(0xFF83F100u);
    marker->setSize(marker->getSize() * 0.38f);
    marker->setZOrder(-2);
    UIElement* tick = ui_lib::image::create("academy_marker_donor", {6.0f, -6.0f});
    tick->setZOrder(6);
    marker->addChild(tick);
    card->addChild(marker);

    _setCardState(card, _stateOf(*unit));
    return card;
}

StartIdleQuestPopup::CardState StartIdleQuestPopup::_stateOf(const Unit& unit) const {
    if (std::find(mSelectedUnitUIDs.begin(), mSelectedUnitUIDs.end(), unit.getUID()) !=
        mSelectedUnitUIDs.end())
        return CardState::Selected;
    for (uint32_t selected : mSelectedUnitUIDs)
        if (const UnitsInventory::UnitPtr other = unitOf(selected);
            other && other->getName() == unit.getName())
            return CardState::Blocked;
    return CardState::Free;
}

// A pick or a drop changes only the cards of the unit's kind: its own marker
// and whether its twins are blocked.
void StartIdleQuestPopup::_restyleKindOf(uint32_t uid) {
    const UnitsInventory::UnitPtr tapped = unitOf(uid);
    const auto kind = tapped ? mListCardsByKind.find(uint32_t(tapped->getName())) : mListCardsByKind.end();
    if (kind == mListCardsByKind.end())
        return;
    for (UIElement* card : kind->second) {
        const UnitsInventory::UnitPtr unit = unitOf(uint32_t(card->getProp<UIPCustomData>()->getValue()));
        if (!unit)
            continue;
        const CardState state = _stateOf(*unit);
        // Freed: enabled, its colours unchanged again (saturation -1).
        if (state != CardState::Blocked && card->isDisabled()) {
            card->setDisabled(false, true);
            card->setSaturation(-1.0f, true);
        }
        _setCardState(card, state);
    }
}

void StartIdleQuestPopup::_setCardState(UIElement* card, CardState state) {
    if (state == CardState::Keep)
        return;
    if (UIElement* marker = card->getChild("SelectMarker"))
        marker->setVisible(state == CardState::Selected);
    if (state == CardState::Blocked) {
        card->setDisabled(true, true);
        card->setSaturation(0.0f, true);
    }
}

bool StartIdleQuestPopup::_onUnitClicked(uint32_t uid) {
    const auto chosen = std::find(mSelectedUnitUIDs.begin(), mSelectedUnitUIDs.end(), uid);
    if (chosen != mSelectedUnitUIDs.end()) {
        tolmar_fmod::playEvent("Global_Unit_Deselect");
        *chosen = 0;
        _updateSelectedCards();
        return false;
    }
    const auto empty = std::find(mSelectedUnitUIDs.begin(), mSelectedUnitUIDs.end(), 0u);
    if (empty == mSelectedUnitUIDs.end())
        return false;
    tolmar_fmod::playEvent("Global_Unit_Select");
    *empty = uid;
    _updateSelectedCards();
    return true;
}

void StartIdleQuestPopup::_updateSelectedCards() {
    const IdleQuest* quest = questOf(mQuestUID);
    if (!quest)
        return;
    std::array<uint32_t, kFactions> perFaction{};
    uint32_t tierUnits = 0;
    for (uint32_t uid : mSelectedUnitUIDs) {
        const UnitsInventory::UnitPtr unit = unitOf(uid);
        if (!unit)
            continue;
        const size_t faction = size_t(Unit::getFactionByName(unit->getName()));
        if (faction < kFactions)
            ++perFaction[faction];
        if (unit->getTier() >= quest->getRequiredTier())
            ++tierUnits;
    }
    for (size_t i = 0; i < mSlotElements.size() && i < mSelectedUnitUIDs.size(); ++i) {
        UIElement* slot = mSlotElements[i];
        if (UIElement* old = slot->getChild("UnitCard"))
            old->destroy();
        const UnitsInventory::UnitPtr unit = unitOf(mSelectedUnitUIDs[i]);
        if (unit)
            slot->addChild(_createCard(unit.get()));
        // The card stands in the slot's place: its call to pick a unit would
        // show round the card's corners.
        if (UIElement* call = slot->getChild("Text"))
            call->setVisible(!unit);
    }
    mTierCounterText->getProp<UIPText>()->setText(
        String("%d/%d", int(tierUnits), int(quest->getNumRequiredUnitsWithTier())).data());
    for (UIElement* badge : mFactionBadges) {
        const int faction = badge->getProp<UIPCustomData>()->getValue();
        if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Faction, faction, kFactions))
            continue;
        const bool ticked = perFaction[size_t(faction)] > 0;
        if (ticked)
            --perFaction[size_t(faction)];
        badge->getChild("Marker")->setVisible(ticked);
    }
}

void StartIdleQuestPopup::_onAutoFill() {
    const IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (!feature)
        return;
    if (!feature->isAutoFillAvailable()) {
        PopupPage::show("AutoFillToShopPopup", nullptr);
        return;
    }
    std::fill(mSelectedUnitUIDs.begin(), mSelectedUnitUIDs.end(), 0u);
    const std::vector<uint32_t> uids = feature->autoFill(mQuestUID, {});
    if (uids.empty()) {
        InGameNotification::show(ui_tools::localize("IDS_IDLE_QUESTS_START_AUTOFILL_EMPTY"));
        tolmar_fmod::playEvent("Resource_Insufficient_Combat_Exp");
    } else if (mSelectedUnitUIDs.size() == uids.size() ||
               TOLMAR_SOFT_ASSERT(!"mSelectedUnitUIDs.size() == uids.size()")) {
        mSelectedUnitUIDs = uids;
    }
    _updateSelectedCards();
    _onSelectTab(mCurrentTab);
}

void StartIdleQuestPopup::_onDispatch() {
    IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (!feature)
        return;
    if (!feature->canStartQuest(mQuestUID, mSelectedUnitUIDs)) {
        InGameNotification::show(ui_tools::localize("IDS_IDLE_QUESTS_START_DISPATCH_WARNING"));
        return;
    }
    feature->startQuest(IdleQuestsLogic::QuestStart{mQuestUID, mSelectedUnitUIDs});
    _close();
}

} // namespace idle_quests::ui
