#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"

#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Summon/summon_feature_type.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <vector>

namespace medal_logic::ui::lib {
namespace {

using MedalPtr = std::shared_ptr<gameAPI::Medal>;
using Tier = gameAPI::Medal::Tier;

constexpr gameAPI::SummonFeatureType kSummonMedalsFeature = gameAPI::SummonFeatureType::Medals;
constexpr float kRowHeight = 114.0f;
constexpr float kCellSide = 95.0f;
constexpr int kGridColumns = 3;
constexpr glm::vec2 kGridOrigin{60.0f, 57.0f};
constexpr glm::vec2 kGridStep{110.0f, 113.0f};
constexpr uint32_t kScrollerLayerSpan = 20;

void openSummonOnMedals() {
    ui_lib::pages::showPopup("SummonPopup", UniParam<1024u>(kSummonMedalsFeature));
}

// Power with bonus 0, computed once per medal for one sort.
class PowerOf {
public:
    uint32_t operator()(const MedalPtr& medal) {
        auto [at, added] = mPowers.try_emplace(medal->getUID(), 0u);
        if (added)
            at->second = medal->getPower(0.0f);
        return at->second;
    }

private:
    std::map<uint32_t, uint32_t> mPowers;
};

ui_lib::text::Info plainStyle(Font::Size size, uint32_t color, int lineAlignment) {
    ui_lib::text::Info style;
    style.size = size;
    style.color = color;
    style.lineAlignment = lineAlignment;
    return style;
}

UIElement* rowBackground(float width) {
    UIElement* row = ui_lib::text_area::create2(glm::vec2(width, kRowHeight), glm::vec2(0.0f));
    row->setAlignAndAnchor(0, 0);
    return row;
}

UIElement* selectRow(const gameAPI::Medal* medal, const SelectCallback& onSelect, float width) {
    UIElement* row = rowBackground(width);
    row->addChild(card(medal, false, false, glm::vec2(-258.0f, -1.0f), 0.36f));
    const auto type = medal ? medal->getType() : static_cast<gameAPI::Medal::Type>(0);
    UIElement* name = ui_lib::text::createWithUpdater(
        [type](UIElement* elem) {
            ui_tools::changeText(elem, localization_tool::getLocalizedName(type).c_str());
        },
        glm::vec2(220.0f, -2.0f), plainStyle(static_cast<Font::Size>(7), 0xFF000000u, 0),
        glm::vec2(-201.0f, -31.0f), false);
    name->setAnchor(3);
    row->addChild(name);
    const int power = medal ? int(std::min<uint32_t>(medal->getPower(0.0f), INT32_MAX)) : 0;
    const uint32_t powerColor = power < 0 ? 0xFFFF0000u : 0xFF000000u;
    UIElement* powerIcon = ui_lib::image::create("icon_power", glm::vec2(-183.0f, 14.0f));
    powerIcon->scaleToSize(powerIcon->getSize() * 0.6f, true);
    ui_lib::text::Info powerStyle = plainStyle(static_cast<Font::Size>(9), powerColor, 0);
    powerStyle.font = Font::Name::TahomaBold;
    UIElement* powerText =
        ui_lib::text::create(ui_tools::numberToString(power, false).data(), glm::vec2(300.0f, 30.0f),
                             powerStyle, glm::vec2(24.0f, 0.0f), false);
    powerText->setAnchor(3);
    powerIcon->addChild(powerText);
    row->addChild(powerIcon);

    const char* caption = "IDS_COMMON_BUTTON_USE";
    glm::vec2 buttonPos(204.0f, -1.0f);
    const uint32_t wearerUid = medal ? medal->getOnUnitId() : 0;
    if (wearerUid != 0) {
        const auto wearer = PlayerProfile::getUnitsInventory().getUnit(wearerUid);
        if (wearer)
            row->addChild(units_logic::ui::lib::card(wearer.get(), false, 0.25f, glm::vec2(59.0f, -1.0f)));
        row->addChild(ui_lib::text::createLocalized("IDS_EQUIPS_SELECT_EQUIPED", glm::vec2(300.0f, 30.0f),
                                                    plainStyle(static_cast<Font::Size>(7), powerColor, 0),
                                                    glm::vec2(204.0f, -31.0f), true));
        caption = "IDS_EQUIPS_SELECT_PICK_UP";
        buttonPos = glm::vec2(204.0f, 18.0f);
    }
    const uint32_t uid = medal ? medal->getUID() : 0;
    row->addChild(ui_lib::button::create(
        caption, [onSelect, uid] { onSelect(uid); }, buttonPos));
    return row;
}

UIElement* goToSummonRow(gameAPI::Unit::Type unitType, gameAPI::Unit::Faction faction,
                         gameAPI::Unit::MedalSlot slot, float width) {
    std::vector<gameAPI::Medal::Type> types;
    for (int t = 0; t < static_cast<int>(gameAPI::Medal::Type::Num); ++t) {
        const auto type = static_cast<gameAPI::Medal::Type>(t);
        if (gameAPI::Medal::getUnitType(type) == unitType && gameAPI::Medal::getFaction(type) == faction &&
            gameAPI::Medal::getSlot(type) == slot)
            types.push_back(type);
    }
    if (types.empty())
        return nullptr;
    const auto type = types[size_t(math::randomInt(0, int(types.size()) - 1))];
    UIElement* row = rowBackground(width);
    row->addChild(card(gameAPI::Medal::Info(type, Tier::Epic, 0, 0), false, false, glm::vec2(-258.0f, -1.0f),
                       1, 0.36f));
    UIElement* text = ui_lib::text::createLocalized("IDS_MEDALS_SELECT_GOTO_SUMMON", glm::vec2(220.0f, -3.0f),
                                                    plainStyle(static_cast<Font::Size>(7), 0xFF000000u, 1),
                                                    glm::vec2(-201.0f, 0.0f), false);
    text->setAnchor(3);
    row->addChild(text);
    row->addChild(
        ui_lib::button::createColor1("IDS_COMMON_BUTTON_GET", openSummonOnMedals, glm::vec2(204.0f, -1.0f)));
    return row;
}

void writeCount(UIElement* cell, uint32_t selected, uint64_t total) {
    char text[48];
    if (selected != 0)
        std::snprintf(text, sizeof(text), "%u/%" PRIu64, selected, total);
    else
        std::snprintf(text, sizeof(text), "%" PRIu64, total);
    ui_tools::changeText(cell->getChild("Count"), text);
}

void flash(UIElement* cell) {
    UIElement* glow = ui_lib::image::create("icon_equip_card_bkg_ascended", glm::vec2(0.0f), 0.32f);
    glow->getProp<UIPImage>()->setAdditive(true);
    glow->setZOrder(8);
    cell->addChild(glow);
    ui_lib::fadeOut(glow, 0.4f, 0.3f);
}

UIElement* upgradeCell(bool isMedal, uint32_t id, const UpgradeCallback& onAdd,
                       const UpgradeCallback& onSub) {
    UIElement* cell = ui_lib::empty::create(glm::vec2(kCellSide), glm::vec2(0.0f));
    cell->setAlign(0);
    if (onAdd)
        cell->getProp<UIPButton>()->setClickCallback([cell, onAdd, isMedal, id] {
            uint32_t selected = 0;
            uint32_t total = 0;
            if (!onAdd(isMedal, id, selected, total))
                return;
            cell->getChild("Selected")->setVisible(true);
            cell->getChild("Sub")->setVisible(true);
            writeCount(cell, selected, total);
            flash(cell);
        });
    UIElement* selectedMark =
        ui_lib::image::create("Selected", "icon_equip_card_bkg_common", glm::vec2(0.0f));
    selectedMark->getProp<UIPImage>()->setColor(0xFF83F100u);
    selectedMark->scaleToSize(selectedMark->getSize() * 0.4f, true);
    selectedMark->setZOrder(1);
    selectedMark->setVisible(false);
    cell->addChild(selectedMark);
    UIElement* sub = ui_lib::button::createCircle(
        "Sub", ui_lib::button::Color::Color0, "button_icon_minus",
        [cell, onSub, isMedal, id] {
            uint32_t selected = 0;
            uint32_t total = 0;
            if (!onSub || !onSub(isMedal, id, selected, total))
                return;
            cell->getChild("Selected")->setVisible(selected != 0);
            cell->getChild("Sub")->setVisible(selected != 0);
            writeCount(cell, selected, total);
        },
        glm::vec2(36.0f, -36.0f), 1.0f);
    sub->setZOrder(10);
    sub->setVisible(false);
    cell->addChild(sub);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = static_cast<Font::Size>(7);
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 2.0f);
    UIElement* count =
        ui_lib::text::create("Count", "0", glm::vec2(83.0f, -1.0f), style, glm::vec2(-40.0f, 42.0f), true);
    count->setAnchor(6);
    count->setZOrder(7);
    cell->addChild(count);
    return cell;
}

UIElement* medalCell(const gameAPI::Medal& medal, const UpgradeCallback& onAdd,
                     const UpgradeCallback& onSub) {
    UIElement* cell = upgradeCell(true, medal.getUID(), onAdd, onSub);
    cell->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int0, int(medal.getUID()));
    UIElement* shown = card(medal.getInfo(), true, false, glm::vec2(0.0f), 1, 0.36f);
    if (UIElement* own = shown->getChild("Count"))
        own->destroy();
    cell->addChild(shown);
    writeCount(cell, 0, medal.getCount());
    return cell;
}

UIElement* tokenCell(gameAPI::resource::Type type, uint64_t amount, const UpgradeCallback& onAdd,
                     const UpgradeCallback& onSub) {
    UIElement* cell = upgradeCell(false, uint32_t(type), onAdd, onSub);
    cell->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int1, int(type));
    UIElement* shown = ui_lib::resources::createOwnedCard(type, glm::vec2(0.0f), 0.36f);
    if (UIElement* own = shown->getChild("Count"))
        own->setVisible(false);
    cell->addChild(shown);
    writeCount(cell, 0, amount);
    return cell;
}

UIElement* getMedalsButton() {
    return ui_lib::button::createColor1("IDS_MEDALS_UPGRADE_GET_MEDALS", openSummonOnMedals, glm::vec2(0.0f));
}

void emptyState(UIElement* list, const glm::vec2& size, const char* textKey) {
    UIElement* column = ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
    UIPLayout* layout = column->getProp<UIPLayout>();
    layout->setMode(3);
    layout->setFitToContent(true);
    list->addChild(column);
    column->addChild(ui_lib::text::createLocalized(textKey, glm::vec2(size.x - 40.0f, 0.0f),
                                                   plainStyle(static_cast<Font::Size>(6), 0xFF000000u, 0),
                                                   glm::vec2(0.0f), true));
    column->addChild(ui_lib::empty::create(glm::vec2(10.0f, 40.0f), glm::vec2(0.0f)));
    column->addChild(getMedalsButton());
}

void placeGrid(UIElement* list, const std::vector<UIElement*>& cells) {
    const size_t rows = (cells.size() + kGridColumns - 1) / kGridColumns;
    const auto at = [](size_t k) {
        return kGridOrigin + kGridStep * glm::vec2(float(k % kGridColumns), float(k / kGridColumns));
    };
    for (size_t k = 0; k < cells.size(); ++k) {
        cells[k]->setPos(at(k), true);
        list->addChild(cells[k]);
    }
    for (size_t k = cells.size(); k < rows * kGridColumns; ++k) {
        UIElement* placeholder = ui_lib::empty::create(glm::vec2(kCellSide), at(k));
        placeholder->setAlign(0);
        UIElement* back = ui_lib::image::create("icon_equip_card_bkg_common", glm::vec2(0.0f), 0.36f);
        back->getProp<UIPImage>()->setColor(0xFF000000u);
        back->setAlpha(0.1f, false);
        placeholder->addChild(back);
        list->addChild(placeholder);
    }
    UIElement* footer = ui_lib::empty::create(
        glm::vec2(kCellSide, 80.0f), glm::vec2(0.0f, kGridOrigin.y + kGridStep.y * float(rows) - 10.0f));
    footer->setAlign(1);
    footer->addChild(getMedalsButton());
    list->addChild(footer);
}

} // namespace

UIElement* itemForInventory(std::shared_ptr<gameAPI::Medal> medal) {
    if (!medal)
        return nullptr;
    UIElement* item = ui_lib::empty::create(glm::vec2(kInventoryItemSide), glm::vec2(0.0f));
    item->getProp<UIPButton>()->setClickCallback(
        [medal] { ui_lib::pages::showPopup("MedalInfoPopup", UniParam<1024u>(medal)); });
    item->addChild(card(medal.get(), false, true, glm::vec2(0.0f), 0.36f));
    return item;
}

UIElement* listForSelect(const MedalFilterInfo& filter, SelectCallback onSelect, const glm::vec2& size,
                         const glm::vec2& position) {
    UIElement* scroller = ui_tools::createElem("Scroller", 20, nullptr, ui_tools::getDefaultAlign(),
                                               ui_tools::getDefaultAnchor());
    scroller->setSize(size);
    scroller->setPos(position, true);
    gameAPI::Unit::Type unitType = gameAPI::Unit::Type::Num;
    gameAPI::Unit::Faction faction = static_cast<gameAPI::Unit::Faction>(6);
    if (const auto unit = PlayerProfile::getUnitsInventory().getUnit(filter.unitUid)) {
        unitType = gameAPI::Unit::getTypeByName(unit->getName());
        faction = gameAPI::Unit::getFactionByName(unit->getName());
    }
    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    const MedalPtr worn = filter.currentMedalUid != 0 ? inventory.getMedal(filter.currentMedalUid) : nullptr;
    std::vector<MedalPtr> candidates = inventory.getMedalsIf([&](const MedalPtr& medal) {
        if (medal->getUnitType() != unitType || medal->getFaction() != faction ||
            medal->getUID() == filter.currentMedalUid || medal->getSlot() != filter.slot)
            return false;
        // Copies identical to the worn medal are left out.
        if (!worn)
            return true;
        const gameAPI::Medal::Info& a = medal->getInfo();
        const gameAPI::Medal::Info& b = worn->getInfo();
        return a.type != b.type || a.tier != b.tier || a.grade != b.grade || a.gradePoints != b.gradePoints;
    });
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    scroll->setup(1, kScrollerLayerSpan);
    if (candidates.empty()) {
        if (UIElement* row = goToSummonRow(unitType, faction, filter.slot, size.x))
            scroller->addChild(row);
    } else {
        PowerOf power;
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&power](const MedalPtr& a, const MedalPtr& b) {
                             const bool aWorn = a->getOnUnitId() != 0;
                             const bool bWorn = b->getOnUnitId() != 0;
                             if (aWorn != bWorn)
                                 return !aWorn;
                             if (power(a) != power(b))
                                 return power(a) > power(b);
                             return a->getTier() > b->getTier();
                         });
        for (const MedalPtr& medal : candidates)
            scroller->addChild(selectRow(medal.get(), onSelect, size.x));
    }
    scroll->arrangeItems(glm::vec2(0.0f, 2.0f), false);
    return scroller;
}

UIElement* listForUpgrade(const MedalInfo& filter, const glm::vec2& size, UpgradeCallback onAdd,
                          UpgradeCallback onSub, const glm::vec2& position, const char* emptyTextKey) {
    UIElement* list = ui_tools::createElem("ItemsList", 200, nullptr, ui_tools::getDefaultAlign(),
                                           ui_tools::getDefaultAnchor());
    list->setSize(size);
    list->setPos(position, true);
    std::vector<UIElement*> cells;
    for (const auto token :
         {gameAPI::resource::Type::MedalTokenCommon, gameAPI::resource::Type::MedalTokenRare})
        if (const uint64_t amount = PlayerProfile::getResources().getAmount(token))
            cells.push_back(tokenCell(token, amount, onAdd, onSub));
    std::vector<MedalPtr> spares =
        PlayerProfile::getInventory().getMedalsIf([&filter](const MedalPtr& medal) {
            return medal->getOnUnitId() == 0 &&
                   (filter.type == gameAPI::Medal::Type::Num || medal->getType() == filter.type) &&
                   (filter.tier == Tier::Num || medal->getTier() == filter.tier) &&
                   (static_cast<int>(filter.faction) == 6 || medal->getFaction() == filter.faction);
        });
    PowerOf power;
    std::stable_sort(spares.begin(), spares.end(), [&power](const MedalPtr& a, const MedalPtr& b) {
        if (power(a) != power(b))
            return power(a) < power(b);
        return a->getTier() < b->getTier();
    });
    for (const MedalPtr& medal : spares)
        cells.push_back(medalCell(*medal, onAdd, onSub));
    if (cells.empty()) {
        emptyState(list, size, emptyTextKey);
        return list;
    }
    list->getProp<UIPScroller>()->setup(1, kScrollerLayerSpan);
    placeGrid(list, cells);
    list->getProp<UIPScroller>()->updateContent();
    return list;
}

} // namespace medal_logic::ui::lib
