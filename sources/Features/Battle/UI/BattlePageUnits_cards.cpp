// The card strip: filtering and sorting the squad, the unit and commander
// cards with their markers, and the tabs' attention marks.
#include "sources/Features/Battle/UI/BattlePageUnits.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/VYX/BattleUnitSlots/VYXBattleUnitSlots.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace battle::ui {

namespace {

using api::Battlefield;
using gameAPI::Unit;
constexpr int kKRU = 0, kZUL = 2, kVYX = 3;
constexpr unsigned kCentreLeft = 3, kBottomCentre = 7;
constexpr int kRecommendedCommanders = 4;
constexpr uint32_t kRaisedLevel = 0xFF79FF55u;

uint64_t gPowerLookups = 0;

String uidName(uint32_t uid) {
    String name;
    name.format("%u", uid);
    return name;
}

// The filter's faction and type, Num for any.
bool keeps(units_logic::ui::lib::UnitsFilterType filter, Unit::Faction faction, Unit::Type type) {
    const auto [wantedFaction, wantedType] = units_logic::ui::lib::getFilterParams(filter);
    return (wantedFaction >= Unit::Faction::Num || wantedFaction == faction) &&
           (wantedType >= Unit::Type::Num || wantedType == type);
}

// Placed ones first, then the stronger; ties keep the squad's order.
template <class T, class Placed, class Power>
void sortByPlacedAndPower(std::vector<T>& items, Placed placed, Power power) {
    struct Key {
        T item;
        bool placed;
        uint32_t power;
    };
    std::vector<Key> keys;
    keys.reserve(items.size());
    for (const T& item : items) {
        ++gPowerLookups;
        keys.push_back({item, placed(item), power(item)});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.placed != b.placed ? a.placed : a.power > b.power;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        items[i] = keys[i].item;
}

ui_lib::text::Info counterText() {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

const gameAPI::EquippedUnitWithState* unitOfCard(const UIElement* card) {
    const UIPUserData* data = card->findProp<UIPUserData>();
    return data ? static_cast<const gameAPI::EquippedUnitWithState*>(data->getData2()) : nullptr;
}

} // namespace

namespace testing {
uint64_t powerLookups() {
    return gPowerLookups;
}
} // namespace testing

struct BattlePageUnits::Placed {
    // Uid and kind of each placed unit or commander.
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    // Whether the other cards of a placed kind are grey.
    bool greysTwins = false;

    bool holds(uint32_t uid) const {
        return std::any_of(entries.begin(), entries.end(),
                           [uid](const auto& entry) { return entry.first == uid; });
    }
    bool hasTwin(uint32_t name, uint32_t uid) const {
        return greysTwins && std::any_of(entries.begin(), entries.end(), [name, uid](const auto& entry) {
                   return entry.second == name && entry.first != uid;
               });
    }
};

// ---- Filtered lists

bool BattlePageUnits::_isPlaced(const gameAPI::EquippedUnitWithState& unit) const {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    return slots && slots->findSlotOfUnit(Team::Left, unit.getUnit()) != nullptr;
}

BattlePageUnits::UnitList BattlePageUnits::_filteredUnits(UnitsFilterType filter) const {
    UnitList units;
    for (const gameAPI::EquippedUnitWithState& entry :
         api::BattleContext::get()->getSquad(Team::Left).equippedUnits()) {
        const Unit::Name name = entry.getUnit().getName();
        if (keeps(filter, Unit::getFactionByName(name), Unit::getTypeByName(name)))
            units.push_back(&entry);
    }
    sortByPlacedAndPower(
        units, [this](const gameAPI::EquippedUnitWithState* unit) { return _isPlaced(*unit); },
        [](const gameAPI::EquippedUnitWithState* unit) { return unit->getUnit().getPower(); });
    return units;
}

BattlePageUnits::CommanderList BattlePageUnits::_filteredCommanders(UnitsFilterType filter) const {
    CommanderList commanders;
    for (const std::shared_ptr<gameAPI::Commander>& commander :
         api::BattleContext::get()->getSquad(Team::Left).getCommanders()) {
        if (commander && keeps(filter, gameAPI::Commander::getFactionByName(commander->getName()),
                               gameAPI::Commander::getSpecialization(commander->getName())))
            commanders.push_back(commander);
    }
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    sortByPlacedAndPower(
        commanders,
        [battlefield](const std::shared_ptr<gameAPI::Commander>& commander) {
            return battlefield && battlefield->findCommanderSlot(Team::Left, *commander) != nullptr;
        },
        [](const std::shared_ptr<gameAPI::Commander>& commander) {
            return commander->getPower(commander->getLevel(), commander->getTier());
        });
    return commanders;
}

// ---- Filling

void BattlePageUnits::_fillCards(UnitsFilterType filter) {
    const bool unitsTab = mCurrentTab == int32_t(UCTabTypes::Units);
    UnitList units;
    if (unitsTab) {
        units = _filteredUnits(filter);
        if (units.empty()) {
            // No tabs are made for small squads, the VYX layout or ZUL.
            if (UIElement* previous = mFilterTabs[mCurrentFilter])
                previous->getProp<UIPButton>()->setSelected(true);
            InGameNotification::show(ui_tools::localize("IDS_BATTLE_BEFORE_BATTLE_NO_UNITS_NOTIFICATION"));
            return;
        }
    }
    mCurrentFilter = int32_t(filter);
    UIElement* scroller = _scroller();
    if (!scroller)
        return;
    mMarkers.clear();
    UIPScroller* strip = scroller->getProp<UIPScroller>();
    strip->clear(true);
    std::erase_if(units, [](const gameAPI::EquippedUnitWithState* unit) {
        return unit->getUnit().getName() == Unit::Name::Barricade;
    });
    mStripUnits = std::move(units);
    mStripCommanders = unitsTab ? CommanderList() : _filteredCommanders(filter);
    float x = kFirstCardX;
    if (unitsTab && mVYXLayout) {
        UIElement* counter =
            ui_lib::text_area::createTinted({150.0f, 166.0f}, {2.0f, 10.0f}, 0xFF000000u, 0.4f);
        counter->setAlignAndAnchor(kCentreLeft, kCentreLeft);
        counter->setZOrder(-3);
        counter->addChild(ui_lib::image::create("battle_counter", {0.0f, -11.0f}));
        strip->addElement(counter);
        x = 150.0f + 3.0f + kFirstCardX;
    }
    mCards.reset(unitsTab ? mStripUnits.size() : mStripCommanders.size(), x, kCardPitch, 1);
    _fitScroller();
    _updateMarkers();
}

// The card of the strip's entry `index`, styled for the battlefield as it is.
UIElement* BattlePageUnits::_makeCard(size_t index, float x) {
    const glm::vec2 pos(x, 0.0f);
    UIElement* card = nullptr;
    if (mCurrentTab != int32_t(UCTabTypes::Units)) {
        card = _createCommanderCard(mStripCommanders[index], pos);
        if (index < size_t(kRecommendedCommanders))
            _addRecommendMarker(card, nullptr);
    } else {
        const gameAPI::EquippedUnitWithState* unit = mStripUnits[index];
        card = _createUnitCard(unit, pos);
        const Battlefield* battlefield = Battlefield::findDefaultInstance();
        const api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
        if (mPage->getModeType() == kVYX) {
            _updateCounterBackgrounds(card, unit);
            card->getProp<UIPUserData>()->setData2(const_cast<gameAPI::EquippedUnitWithState*>(unit));
        } else if (slots && index < slots->getSlots(Team::Left).size()) {
            _addRecommendMarker(card, unit);
        }
    }
    _styleCard(index, card, _placed());
    const bool needed = _needsChoice(mCurrentTab);
    for (UIElement* marker : mMarkers)
        if (marker->getParent() == card)
            _styleRecommendMarker(marker, needed);
    return card;
}

void BattlePageUnits::_releaseCard(UIElement* card) {
    std::erase_if(mMarkers, [card](const UIElement* marker) { return marker->getParent() == card; });
}

UIElement* BattlePageUnits::_cardContainer(uint32_t uid, UIElement* card, const glm::vec2& pos) {
    UIElement* container = ui_lib::empty::create(uidName(uid).data(), card->getSize(), pos);
    container->setAlignAndAnchor(kCentreLeft, kCentreLeft);
    container->setZOrder(400);
    container->getProp<UIPUserData>()->setData(int64_t(uid));
    container->addChild(card);
    UIElement* marker = ui_lib::image::create("Marker", "academy_marker_donor", {5.0f, 0.0f});
    marker->setZOrder(10);
    container->addChild(marker);
    UIPButton* button = container->getProp<UIPButton>();
    button->setDraggable(true);
    button->setTouchFlag(true);
    button->setSilent(true);
    _scroller()->getProp<UIPScroller>()->addElement(container);
    return container;
}

UIElement* BattlePageUnits::_createUnitCard(const gameAPI::EquippedUnitWithState* unit,
                                            const glm::vec2& pos) {
    UIElement* card = units_logic::ui::lib::card(&unit->getUnit(), true, kCardScale, {0.0f, 0.0f});
    if (unit->isLevelRaised())
        if (UIElement* level = card->getChildByPath("Card.CardLevelBkg.Text")) {
            level->getProp<UIPText>()->setColor(kRaisedLevel);
            level->getProp<UIPLocalizable>()->setKeyAndParams(
                "IDS_COMMON_LEVEL", {{"&level", std::to_string(unit->getUnit().getLevel()), nullptr, false}});
            level->scaleToSize(level->getSize() * kCardScale, true);
        }
    UIElement* container = _cardContainer(unit->getUnit().getUID(), card, pos);
    container->getChild("Marker")->setVisible(_isPlaced(*unit));
    if (mVYXLayout) {
        const glm::vec2 size = card->getSize() + glm::vec2(16.0f, 38.0f);
        const struct {
            const char* name;
            uint32_t colour;
            float alpha;
            const char* key;
        } backgrounds[] = {{"VYXBackgroundBlack", 0xFF000000u, 0.4f, nullptr},
                           {"VYXBackgroundGreen", 0xFF00E24Au, 0.7f, "IDS_BATTLE_VYX_COUNTER_HERO_PLUS"},
                           {"VYXBackgroundRed", 0xFFFF0000u, 0.7f, "IDS_BATTLE_VYX_COUNTER_HERO_MINUS"}};
        for (const auto& entry : backgrounds) {
            UIElement* back =
                ui_lib::text_area::createTinted(entry.name, size, {0.0f, 10.0f}, entry.colour, entry.alpha);
            back->setZOrder(-1);
            if (entry.key) {
                UIElement* text = ui_lib::text::createLocalized(entry.key, {card->getSize().x, -1.0f},
                                                                counterText(), {0.0f, 2.0f}, false);
                text->setAlignAndAnchor(kBottomCentre, kBottomCentre);
                back->addChild(text);
            }
            container->addChild(back);
        }
    }
    const double health = unit->getState().health;
    if (health <= 0.0) {
        container->setColorMatrix(0.0f, 0.0f, -0.2f, true);
        return container;
    }
    const api::BattleContext* context = api::BattleContext::get();
    if (context->getFeatureType() == gameAPI::Feature::Type::PeriodicEvent) {
        if (UIElement* stars = card->getChildByPath("Card.Stars"))
            stars->setPos(stars->getPos() + glm::vec2(0.0f, -15.0f), true);
        UIElement* bar = ui_lib::line::create("HealthBar", {80.0f, 8.0f}, {0.0f, 40.68f}, 0xFF000000u, 0.5f);
        UIElement* fill =
            ui_lib::line::create("Value", {78.0f * float(std::min(health / 100.0, 1.0)), 6.0f}, {1.0f, 0.0f},
                                 health >= 100.0 ? 0xFF43FF55u : 0xFFFF4343u, 1.0f);
        fill->setAlignAndAnchor(kCentreLeft, kCentreLeft);
        bar->addChild(fill);
        card->addChild(bar);
    }
    container->setEventHandler([this, unit](unsigned propType, unsigned code, uint64_t param) {
        return _onUnitCardEvent(unit, propType, code, param);
    });
    return container;
}

UIElement* BattlePageUnits::_createCommanderCard(std::shared_ptr<gameAPI::Commander> commander,
                                                 const glm::vec2& pos) {
    UIElement* card = commanders_logic::ui::lib::card(commander, true, {0.0f, 0.0f}, kCardScale);
    UIElement* container = _cardContainer(commander->getUID(), card, pos);
    container->getChild("Marker")->setVisible(false);
    container->setEventHandler([this, commander](unsigned, unsigned code, uint64_t param) {
        return _onCommanderCardEvent(commander, code, param);
    });
    return container;
}

void BattlePageUnits::_updateCounterBackgrounds(UIElement* card,
                                                const gameAPI::EquippedUnitWithState* unit) const {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    auto* slots = battlefield ? dynamic_cast<api::VYXBattleUnitSlots*>(battlefield->getUnitSlots()) : nullptr;
    if (!unit || !mVYXLayout || !slots)
        return;
    const bool plus = slots->checkMatchup(unit->getUnit(), true);
    const bool minus = slots->checkMatchup(unit->getUnit(), false);
    if (UIElement* black = card->getChild("VYXBackgroundBlack"))
        black->setVisible(!plus && !minus);
    if (UIElement* green = card->getChild("VYXBackgroundGreen"))
        green->setVisible(plus);
    if (UIElement* red = card->getChild("VYXBackgroundRed"))
        red->setVisible(minus && !plus);
}

void BattlePageUnits::_addRecommendMarker(UIElement* card, const gameAPI::EquippedUnitWithState* unit) {
    UIElement* marker = UIPNotification::create({0.0f, -70.0f}, 0.8f);
    marker->setZOrder(60);
    UIPNotification::addExtraIcon(marker);
    marker->getProp<UIPUserData>()->setData2(const_cast<gameAPI::EquippedUnitWithState*>(unit));
    card->addChild(marker);
    mMarkers.push_back(marker);
}

// ---- Markers

BattlePageUnits::Placed BattlePageUnits::_placed() const {
    Placed placed;
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    if (battlefield && mCurrentTab == int32_t(UCTabTypes::Commanders)) {
        placed.greysTwins = true;
        for (const Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(Team::Left))
            if (const std::shared_ptr<gameAPI::Commander> commander = slot.getCommander())
                placed.entries.emplace_back(commander->getUID(), uint32_t(commander->getName()));
    } else if (slots && mCurrentTab == int32_t(UCTabTypes::Units)) {
        const int mode = mPage->getModeType();
        placed.greysTwins = mode == kKRU || mode == kZUL;
        for (const api::BattleUnitSlot& slot : slots->getSlots(Team::Left)) {
            const gameAPI::Unit* unit = nullptr;
            if (mode == kKRU)
                unit = slot.getBattleUnit() ? &slot.getBattleUnit()->getUnit() : nullptr;
            else if (const gameAPI::EquippedUnitWithState* record = slot.getUnit())
                unit = &record->getUnit();
            if (unit)
                placed.entries.emplace_back(unit->getUID(), uint32_t(unit->getName()));
        }
    }
    return placed;
}

// A placed entry's card shows its marker; a unit out of action and the twins
// of a placed kind are grey.
void BattlePageUnits::_styleCard(size_t index, UIElement* card, const Placed& placed) const {
    if (mPage->getModeType() == kVYX)
        _updateCounterBackgrounds(card, unitOfCard(card));
    const uint32_t uid = uint32_t(card->getProp<UIPUserData>()->getData());
    if (UIElement* marker = card->getChild("Marker"))
        marker->setVisible(placed.holds(uid));
    bool grey = false;
    if (mCurrentTab == int32_t(UCTabTypes::Units)) {
        const gameAPI::EquippedUnitWithState* unit = mStripUnits[index];
        grey = unit->getState().health <= 0.0 || placed.hasTwin(uint32_t(unit->getUnit().getName()), uid);
    } else {
        grey = placed.hasTwin(uint32_t(mStripCommanders[index]->getName()), uid);
    }
    card->setSaturation(grey ? 0.0f : 1.0f, true);
}

// Shown while the tab needs a choice, in ZUL not over a unit whose kind is
// placed; and over a unit taken out, so that the player sees which it was.
void BattlePageUnits::_styleRecommendMarker(UIElement* marker, bool needed) const {
    bool shown = needed;
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    const gameAPI::EquippedUnitWithState* unit = unitOfCard(marker);
    if (shown && mPage->getModeType() == kZUL && slots && unit) {
        for (const api::BattleUnitSlot& slot : slots->getSlots(Team::Left)) {
            const gameAPI::EquippedUnitWithState* placed = slot.getUnit();
            if (placed && (placed->getUnit().getUID() == unit->getUnit().getUID() ||
                           placed->getUnit().getName() == unit->getUnit().getName()))
                shown = false;
        }
    }
    if (!shown && unit && mCurrentTab == int32_t(UCTabTypes::Units))
        shown = _isTakenOut(*unit);
    UIPNotification::setVisible(marker, shown);
}

bool BattlePageUnits::_isTakenOut(const gameAPI::EquippedUnitWithState& unit) const {
    const uint32_t uid = unit.getUnit().getUID();
    if (std::find(mTakenOut.begin(), mTakenOut.end(), uid) == mTakenOut.end())
        return false;
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    return slots && slots->hasEmptySlot(Team::Left) && !_isPlaced(unit) &&
           !battlefield->hasUnitWithName(unit.getUnit().getName(), int(Team::Left));
}

void BattlePageUnits::_noteTakenOut(uint32_t uid, bool out) {
    std::erase(mTakenOut, uid);
    if (out)
        mTakenOut.push_back(uid);
}

void BattlePageUnits::_updateMarkers() {
    const int mode = mPage->getModeType();
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    UIElement* content = _content();
    if (UIElement* text =
            content && mode == kVYX ? content->getChildByPath("Units.TextBanner.Text") : nullptr) {
        size_t filled = 0;
        const size_t total = slots ? slots->getSlots(Team::Left).size() : 0;
        if (slots)
            for (const api::BattleUnitSlot& slot : slots->getSlots(Team::Left))
                filled += slot.getUnit() ? 1 : 0;
        text->getProp<UIPLocalizable>()->setKeyAndParams("IDS_BATTLE_VYX_SELECTED",
                                                         {{"&count", std::to_string(filled), nullptr, false},
                                                          {"&total", std::to_string(total), nullptr, false}});
    }
    const Placed placed = _placed();
    if (_scroller())
        for (size_t index = mCards.firstMade(); index < mCards.endMade(); ++index)
            if (UIElement* card = mCards.item(index))
                _styleCard(index, card, placed);
    const bool needed = _needsChoice(mCurrentTab);
    for (UIElement* marker : mMarkers)
        _styleRecommendMarker(marker, needed);
}

bool BattlePageUnits::_needsChoice(int32_t tab) const {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!battlefield)
        return false;
    if (tab == int32_t(UCTabTypes::Units)) {
        api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots();
        return slots && !slots->isComplete(Team::Left);
    }
    if (tab == int32_t(UCTabTypes::Commanders))
        return !battlefield->hasCommanders(Team::Left);
    return false;
}

void BattlePageUnits::_updateNotifications() {
    for (int32_t tab : {0, 1}) {
        if (UIElement* button = mUCTabs[tab])
            if (UIElement* marker = button->getChild("Notification"))
                UIPNotification::setVisible(marker, tab != mCurrentTab && _needsChoice(tab));
    }
}

} // namespace battle::ui
