#include "TolmarEngine/native/tools/uni_param.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Summon/summon_feature_type.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/props/UIPOnDemandBuilder.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace equip_logic::ui::lib {
namespace {

using gameAPI::Equip;
using EquipPtr = std::shared_ptr<Equip>;
using Unit = gameAPI::Unit;

constexpr gameAPI::SummonFeatureType kSummonEquipment = gameAPI::SummonFeatureType::Equips;
constexpr float kRowHeight = 114.0f;
constexpr float kCellSide = 95.0f;
constexpr size_t kGridColumns = 3;
constexpr glm::vec2 kGridOrigin{60.0f, 57.0f};
constexpr glm::vec2 kGridStep{110.0f, 113.0f};
constexpr float kFooterOffset = 47.0f;
constexpr int kScrollerLayerSpan = 20;

void openEquipmentSummon() {
    ui_lib::pages::showPopup("SummonPopup", UniParam<1024u>(kSummonEquipment));
}

// Each piece's power with bonus 0, computed once for one sort.
class PowerTable {
public:
    uint32_t operator()(const EquipPtr& equip) {
        auto [at, added] = mPowers.try_emplace(equip->getUID(), 0u);
        if (added)
            at->second = equip->getPower(0.0f);
        return at->second;
    }

private:
    std::unordered_map<uint32_t, uint32_t> mPowers;
};

ui_lib::text::Info style(Font::Name font, int size, uint32_t color, int lineLayout) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = static_cast<Font::Size>(size);
    info.color = color;
    info.lineLayout = lineLayout;
    return info;
}

UIElement* rowArea(float width) {
    UIElement* row = ui_lib::text_area::create2("TextArea", glm::vec2(width, kRowHeight), glm::vec2(0.0f));
    row->setAlignAndAnchor(0, 0);
    return row;
}

// A copy of the slot's piece that nobody has touched: it adds nothing.
bool isUntouchedCopy(const Equip& equip, const Equip& worn) {
    const Equip::Info& a = equip.getInfo();
    const Equip::Info& b = worn.getInfo();
    return a.grade == 0 && equip.getGradePoints() == 0 && equip.getOnUnitId() == 0 && a.type == b.type &&
           a.slot == b.slot && a.tier == b.tier && a.faction == b.faction &&
           a.isModifiedWithEmblem == b.isModifiedWithEmblem;
}

UIElement* getEquipsButton() {
    UIElement* button =
        ui_lib::button::createColor1("IDS_EQUIPS_UPGRADE_GET_EQUIPS", openEquipmentSummon, glm::vec2(0.0f));
    button->getProp<UIPButtonLock>()->lock();
    return button;
}

void writeCount(UIElement* cell, unsigned chosen, unsigned total) {
    char text[32];
    if (chosen != 0)
        std::snprintf(text, sizeof(text), "%u/%u", chosen, total);
    else
        std::snprintf(text, sizeof(text), "%u", total);
    ui_tools::changeText(cell->getChild("Count"), text);
}

void flash(UIElement* cell) {
    UIElement* glow = ui_lib::image::create("Image", "icon_equip_card_bkg_ascended", glm::vec2(0.0f), 0.32f);
    glow->getProp<UIPImage>()->setAdditive(true);
    if (!ui_lib::fadeOut(glow, 0.4f, 0.3f))
        return;
    glow->setZOrder(8);
    cell->addChild(glow);
}

// The add or take-back step: the callback decides, the count is shown anew
// whatever it answers.
void step(UIElement* cell, const UpgradeCallback& callback, bool isEquip, unsigned id, bool withFlash) {
    unsigned chosen = 0;
    unsigned total = 0;
    if (callback(isEquip, id, chosen, total)) {
        cell->getChild("Selected")->setVisible(chosen != 0);
        cell->getChild("Sub")->setVisible(chosen != 0);
    }
    writeCount(cell, chosen, total);
    if (withFlash)
        flash(cell);
}

void placeGrid(UIElement* list, const std::vector<UIElement*>& cells) {
    UIPScroller* scroller = list->getProp<UIPScroller>();
    scroller->setup(1, kScrollerLayerSpan);
    const size_t rows = (cells.size() + kGridColumns - 1) / kGridColumns;
    const auto at = [](size_t k) {
        return kGridOrigin + kGridStep * glm::vec2(float(k % kGridColumns), float(k / kGridColumns));
    };
    for (size_t k = 0; k < cells.size(); ++k) {
        cells[k]->setPos(at(k), true);
        scroller->addElement(cells[k]);
    }
    for (size_t k = cells.size(); k < rows * kGridColumns; ++k) {
        UIElement* placeholder = ui_lib::empty::create("Empty", glm::vec2(kCellSide), at(k));
        placeholder->setAlign(0);
        UIElement* back =
            ui_lib::image::create("Image", "icon_equip_card_bkg_common", glm::vec2(0.0f), 0.36f);
        back->getProp<UIPImage>()->setColor(0xFF000000u);
        back->setAlpha(0.1f, false);
        placeholder->addChild(back);
        scroller->addElement(placeholder);
    }
    UIElement* footer = ui_lib::empty::create("Empty", glm::vec2(kCellSide, 80.0f),
                                              glm::vec2(0.0f, kGridStep.y * float(rows) + kFooterOffset));
    footer->setAlign(1);
    footer->addChild(getEquipsButton());
    scroller->addElement(footer);
    scroller->updateContent();
}

void emptyState(UIElement* list, const glm::vec2& size, const char* textKey) {
    UIElement* column = ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f));
    UIPLayout* layout = column->getProp<UIPLayout>();
    layout->setFitToContent(true);
    layout->setMode(3);
    list->addChild(column);
    column->addChild(ui_lib::text::createLocalized("Text", textKey, glm::vec2(size.x - 40.0f, 0.0f),
                                                   style(Font::Name::TahomaRegular, 6, 0xFF000000u, 0),
                                                   glm::vec2(0.0f), true));
    column->addChild(ui_lib::empty::create("Empty", glm::vec2(10.0f, 40.0f), glm::vec2(0.0f)));
    column->addChild(getEquipsButton());
}

void fillRowForSelect(UIElement* row, Equip* equip, const SelectCallback& onSelect) {
    row->addChild(card(EquipInfo(equip), false, 0.36f, glm::vec2(-258.0f, -1.0f), 1));
    const Unit::EquipSlot slot = equip->getSlot();
    const Unit::Type type = equip->getType();
    if (UIElement* name = ui_lib::text::createWithUpdater(
            "Text", localization_tool::getLocalizedNameCallback(slot, type), glm::vec2(220.0f, -2.0f),
            style(Font::Name::TahomaRegular, 7, 0xFF000000u, 0), glm::vec2(-201.0f, -31.0f), false)) {
        name->setAnchor(3);
        row->addChild(name);
    }
    UIElement* powerIcon = ui_lib::image::create("Image", "icon_power", glm::vec2(-183.0f, 14.0f));
    powerIcon->scaleToSize(powerIcon->getSize() * 0.6f, true);
    if (UIElement* power = ui_lib::text::create(
            "Text", ui_tools::numberToString(equip->getPower(0.0f), false).data(), glm::vec2(300.0f, 30.0f),
            style(Font::Name::TahomaBold, 9, 0xFF000000u, 0), glm::vec2(24.0f, 0.0f), false)) {
        power->setAnchor(3);
        powerIcon->addChild(power);
    }
    row->addChild(powerIcon);
    const char* caption = "IDS_COMMON_BUTTON_USE";
    glm::vec2 buttonPos(204.0f, -1.0f);
    if (const uint32_t wearer = equip->getOnUnitId()) {
        if (const auto unit = PlayerProfile::getUnitsInventory().getUnit(wearer))
            row->addChild(units_logic::ui::lib::card(unit.get(), false, 0.25f, glm::vec2(59.0f, -1.0f)));
        row->addChild(ui_lib::text::createLocalized(
            "Text", "IDS_EQUIPS_SELECT_EQUIPED", glm::vec2(300.0f, 30.0f),
            style(Font::Name::TahomaRegular, 7, 0xFF000000u, 0), glm::vec2(204.0f, -31.0f), true));
        caption = "IDS_EQUIPS_SELECT_PICK_UP";
        buttonPos = glm::vec2(204.0f, 18.0f);
    }
    const uint32_t uid = equip->getUID();
    row->addChild(ui_lib::button::create(
        caption,
        [onSelect, uid] {
            if (onSelect)
                onSelect(uid);
        },
        buttonPos));
}

} // namespace

UIElement* listByUnitAndSlot(const EquipFilterInfo& filter, SelectCallback onSelect, const glm::vec2& size,
                             const glm::vec2& pos) {
    UIElement* scroller = ui_tools::createElem("Scroller", 20, nullptr, ui_tools::getDefaultAlign(),
                                               ui_tools::getDefaultAnchor());
    scroller->setSize(size);
    scroller->setPos(pos, true);
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    scroll->setup(1, kScrollerLayerSpan);
    const auto unit = PlayerProfile::getUnitsInventory().getUnit(filter.unitUid);
    if (!unit) {
        LOG_ERROR("No unit with uid %u to choose equipment for\n", filter.unitUid);
        return scroller;
    }
    const Unit::Type unitType = Unit::getTypeByName(unit->getName());
    const Unit::Faction faction = Unit::getFactionByName(unit->getName());
    const gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    const EquipPtr worn = filter.equipUid != 0 ? inventory.getEquip(filter.equipUid) : nullptr;
    std::vector<EquipPtr> found = inventory.getEquipsIf([&](const EquipPtr& equip) {
        return equip->getUID() != filter.equipUid && equip->getType() == unitType &&
               equip->getFaction() == faction && equip->getSlot() == filter.slot &&
               !(worn && isUntouchedCopy(*equip, *worn));
    });
    if (found.empty()) {
        scroll->addElement(_emptyItemForListForSelect(unitType, faction, filter.slot, size.x));
    } else {
        PowerTable power;
        std::sort(found.begin(), found.end(),
                  [&power](const EquipPtr& a, const EquipPtr& b) { return power(a) > power(b); });
        // Rows are filled as they reach the screen: a long list costs its
        // visible rows, not all of them.
        for (const EquipPtr& equip : found) {
            UIElement* row = rowArea(size.x);
            row->getProp<UIPOnDemandBuilder>()->setBuilder(
                [uid = equip->getUID(), onSelect](UIElement* owner) {
                    if (const EquipPtr piece = PlayerProfile::getInventory().getEquip(uid))
                        fillRowForSelect(owner, piece.get(), onSelect);
                });
            scroll->addElement(row);
        }
    }
    scroll->arrangeItems(glm::vec2(0.0f, 2.0f), false);
    return scroller;
}

UIElement* _itemForListForSelect(Equip* equip, SelectCallback onSelect, float width) {
    UIElement* row = rowArea(width);
    fillRowForSelect(row, equip, onSelect);
    return row;
}

UIElement* _emptyItemForListForSelect(Unit::Type type, Unit::Faction faction, Unit::EquipSlot slot,
                                      float width) {
    UIElement* row = rowArea(width);
    const EquipInfo shown(Equip::Info(type, slot, Equip::Tier::Epic, faction, false, 0));
    row->addChild(card(shown, false, 0.36f, glm::vec2(-258.0f, -1.0f), 1));
    if (UIElement* text = ui_lib::text::createLocalized(
            "Text", "IDS_EQUIPS_SELECT_GOTO_SUMMON", glm::vec2(220.0f, -3.0f),
            style(Font::Name::TahomaRegular, 7, 0xFF000000u, 1), glm::vec2(-201.0f, 0.0f), false)) {
        text->setAnchor(3);
        row->addChild(text);
    }
    row->addChild(
        ui_lib::button::createColor1("IDS_COMMON_BUTTON_GET", openEquipmentSummon, glm::vec2(204.0f, -1.0f)));
    return row;
}

UIElement* listForUpgrade(const Equip& equip, const glm::vec2& size, UpgradeCallback onAdd,
                          UpgradeCallback onSub, const glm::vec2& pos, const char* emptyText) {
    UIElement* list = ui_tools::createElem("ItemsList", 200, nullptr, ui_tools::getDefaultAlign(),
                                           ui_tools::getDefaultAnchor());
    list->setSize(size);
    list->setPos(pos, true);
    std::vector<UIElement*> cells;
    for (const auto token :
         {gameAPI::resource::Type::CommonUpgradeToken, gameAPI::resource::Type::RareUpgradeToken})
        if (PlayerProfile::getResources().getAmount(token) != 0)
            cells.push_back(_resourceItemForUpgradeList(token, onAdd, onSub));
    std::vector<EquipPtr> spares =
        PlayerProfile::getInventory().getEquipsIf([&equip](const EquipPtr& candidate) {
            return candidate->getOnUnitId() == 0 && candidate->getType() == equip.getType() &&
                   candidate->getSlot() == equip.getSlot() && candidate->getFaction() == equip.getFaction();
        });
    PowerTable power;
    std::sort(spares.begin(), spares.end(), [&power](const EquipPtr& a, const EquipPtr& b) {
        if (power(a) != power(b))
            return power(a) < power(b);
        return a->getFaction() > b->getFaction();
    });
    for (const EquipPtr& spare : spares)
        cells.push_back(_equipItemForUpgradeList(spare.get(), onAdd, onSub));
    if (cells.empty())
        emptyState(list, size, emptyText);
    else
        placeGrid(list, cells);
    return list;
}

UIElement* _itemForUpgradeList(bool isEquip, unsigned int id, UpgradeCallback onAdd, UpgradeCallback onSub) {
    UIElement* cell = ui_lib::empty::create("Empty", glm::vec2(kCellSide), glm::vec2(0.0f));
    cell->setAlign(0);
    if (onAdd)
        cell->getProp<UIPButton>()->setClickCallback(
            [cell, onAdd, isEquip, id] { step(cell, onAdd, isEquip, id, true); });
    UIElement* selected = ui_lib::image::create("Selected", "icon_equip_card_bkg_common", glm::vec2(0.0f));
    selected->getProp<UIPImage>()->setColor(0xFF83F100u);
    selected->scaleToSize(selected->getSize() * 0.4f, true);
    selected->setZOrder(1);
    selected->setVisible(false);
    cell->addChild(selected);
    UIElement* sub = ui_lib::button::createCircle(
        "Sub", ui_lib::button::Color::Color0, "button_icon_minus",
        [cell, onSub, isEquip, id] {
            if (onSub)
                step(cell, onSub, isEquip, id, false);
        },
        glm::vec2(36.0f, -36.0f), 1.0f);
    sub->setZOrder(7);
    sub->setVisible(false);
    cell->addChild(sub);
    ui_lib::text::Info countStyle = style(Font::Name::TahomaBold, 7, 0xFFFFFFFFu, 0);
    countStyle.shadow = true;
    countStyle.shadowOffset = glm::vec2(0.0f, 2.0f);
    if (UIElement* count = ui_lib::text::create("Count", "0", glm::vec2(83.0f, -1.0f), countStyle,
                                                glm::vec2(-40.0f, 42.0f), true)) {
        count->setAnchor(6);
        count->setZOrder(7);
        cell->addChild(count);
    }
    return cell;
}

UIElement* _equipItemForUpgradeList(const Equip* equip, UpgradeCallback onAdd, UpgradeCallback onSub) {
    UIElement* cell = _itemForUpgradeList(true, equip->getUID(), std::move(onAdd), std::move(onSub));
    cell->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int0, static_cast<int>(equip->getUID()));
    UIElement* shown =
        card(EquipInfo(equip), true, 0.36f, glm::vec2(0.0f), static_cast<int>(equip->getCount()));
    if (UIElement* own = shown->getChild("Count"))
        own->destroy();
    cell->addChild(shown);
    writeCount(cell, 0, equip->getCount());
    return cell;
}

UIElement* _resourceItemForUpgradeList(gameAPI::resource::Type type, UpgradeCallback onAdd,
                                       UpgradeCallback onSub) {
    UIElement* cell =
        _itemForUpgradeList(false, static_cast<unsigned>(type), std::move(onAdd), std::move(onSub));
    cell->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int1, static_cast<int>(type));
    UIElement* shown = ui_lib::resources::createOwnedCard(type, glm::vec2(0.0f), 0.36f);
    if (UIElement* own = shown->getChild("Count"))
        own->setVisible(false);
    cell->addChild(shown);
    const uint64_t amount = PlayerProfile::getResources().getAmount(type);
    writeCount(cell, 0, static_cast<unsigned>(std::min<uint64_t>(amount, UINT32_MAX)));
    return cell;
}

UIElement* itemForInventory(std::shared_ptr<Equip> equip) {
    UIElement* item = ui_lib::empty::create("Empty", glm::vec2(kCellSide), glm::vec2(0.0f));
    if (equip)
        item->getProp<UIPButton>()->setClickCallback(
            [equip] { ui_lib::pages::showPopup("EquipInfoPopup", UniParam<1024u>(equip)); });
    item->addChild(card(EquipInfo(equip), false, 0.36f, glm::vec2(0.0f),
                        equip ? static_cast<int>(equip->getCount()) : 1));
    return item;
}

} // namespace equip_logic::ui::lib
