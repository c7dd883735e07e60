#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <vector>

namespace equip_logic::ui::lib {
namespace {

using Tier = gameAPI::Equip::Tier;

struct TierColors {
    uint32_t text;
    uint32_t back;
};

// Crude and everything from ascended up share the last row.
constexpr TierColors kCommonColors{0xFF00E45Bu, 0xFF1A5B34u};
constexpr TierColors kRareColors{0xFF45C4FFu, 0xFF16485Fu};
constexpr TierColors kEpicColors{0xFFFE6BFFu, 0xFF582558u};
constexpr TierColors kLegendaryColors{0xFFFFD308u, 0xFF55480Du};
constexpr TierColors kHeroicColors{0xFFFF3636u, 0xFF551D1Du};
constexpr TierColors kOtherColors{0xFFAFE6FFu, 0xFF2D3032u};

// The base tier of a plus tier, the tier itself otherwise.
int baseTier(int tier) {
    const bool plus = tier == 3 || tier == 5 || tier == 7 || tier == 9;
    return plus ? tier - 1 : tier;
}

const TierColors& colorsOf(Tier tier) {
    switch (baseTier(static_cast<int>(tier))) {
    case 1:
        return kCommonColors;
    case 2:
        return kRareColors;
    case 4:
        return kEpicColors;
    case 6:
        return kLegendaryColors;
    case 8:
        return kHeroicColors;
    default:
        return kOtherColors;
    }
}

} // namespace

UIElement* itemForInventory(std::shared_ptr<gameAPI::Equip> equip) {
    if (!equip)
        return nullptr;
    UIElement* item =
        ui_tools::createElem("EquipItem", 0, nullptr, UIElement::Align::Center, UIElement::Anchor::Center);
    item->setSize(glm::vec2(kInventoryItemSide));
    item->setTag(int(equip->getUID()));
    return item;
}

uint32_t getTierColor(Tier tier) {
    return colorsOf(tier).text;
}

uint32_t getTierBackColor(Tier tier) {
    return colorsOf(tier).back;
}

std::string getTierColorHex(Tier tier) {
    char text[8];
    std::snprintf(text, sizeof(text), "#%06x", static_cast<unsigned>(getTierColor(tier) & 0xFFFFFFu));
    return text;
}

uint32_t getTierTint(Tier tier) {
    switch (baseTier(static_cast<int>(tier))) {
    case 0:
        return 0xFF544733u;
    case 1:
        return 0xFF00B068u;
    case 2:
        return 0xFF0ED3FFu;
    case 4:
        return 0xFFF095FFu;
    case 6:
        return 0xFFF8C837u;
    case 8:
        return 0xFFB93D3Du;
    default:
        return 0xFFFFFFFFu;
    }
}

std::string getCardBackground(Tier tier) {
    const int value = static_cast<int>(tier);
    Tier shown = Tier::Crude;
    if (value >= 0 && value < static_cast<int>(Tier::Num))
        shown = static_cast<Tier>(std::min(baseTier(value), static_cast<int>(Tier::Ascended)));
    return std::string("icon_equip_card_bkg_") + gameAPI::Equip::tierToString(shown);
}

std::string getPlusBadge(Tier tier, bool& isPlus) {
    const int value = static_cast<int>(tier);
    isPlus = true;
    if (value > static_cast<int>(Tier::Ascended) && value < static_cast<int>(Tier::Num))
        return "badge_ascended_plus";
    if (value >= 0 && value <= static_cast<int>(Tier::HeroicPlus) && baseTier(value) != value)
        return std::string("badge_") + gameAPI::Equip::tierToString(static_cast<Tier>(value - 1)) + "_plus";
    isPlus = false;
    return "badge_rare_plus";
}

} // namespace equip_logic::ui::lib

namespace equip_logic::ui::lib {
namespace {

using Attribute = gameAPI::Unit::Attribute;

constexpr float kRowStep = 27.0f;
constexpr uint32_t kTextColor = 0xFF282014u;

UIElement* child(UIElement* parent, const char* name, const glm::vec2& size, const glm::vec2& pos,
                 int zOrder) {
    UIElement* elem =
        ui_tools::createElem(name, zOrder, parent, UIElement::Align::Center, UIElement::Anchor::Center);
    elem->setSize(size);
    elem->setPos(pos, true);
    return elem;
}

UIElement* image(UIElement* parent, const char* name, const std::string& material, const glm::vec2& size,
                 const glm::vec2& pos) {
    UIElement* elem = child(parent, name, size, pos, 1);
    elem->getProp<UIPImage>()->setMaterial(material.c_str(), size.x <= 0.0f);
    return elem;
}

UIElement* text(UIElement* parent, const char* name, const std::string& value, const glm::vec2& area,
                const glm::vec2& pos) {
    UIElement* elem = child(parent, name, area, pos, 2);
    ui_tools::createText(elem, value.c_str(), 17, area, kTextColor, 1, "Tahoma-Bold", 0);
    return elem;
}

// One comparison row: icon, name, the value before and after.
void comparisonRow(UIElement* list, float y, const std::string& icon, const std::string& key, float before,
                   float after) {
    UIElement* row = child(list, "Row", {360.0f, kRowStep}, {0.0f, y}, 0);
    image(row, "Icon", icon, {24.0f, 24.0f}, {-168.0f, 0.0f});
    text(row, "Name", ui_tools::localize(key.c_str()), {180.0f, kRowStep}, {-60.0f, 0.0f});
    text(row, "Before", ui_tools::numberToString(static_cast<int>(before), false).data(), {70.0f, kRowStep},
         {80.0f, 0.0f});
    text(row, "After", ui_tools::numberToString(static_cast<int>(after), false).data(), {70.0f, kRowStep},
         {150.0f, 0.0f});
}

// A string key: the prefix and the name in capitals.
std::string upperKey(const char* prefix, const char* name) {
    std::string key = std::string(prefix) + name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return key;
}

float attributeValue(const EquipInfo& info, Attribute attribute, bool modified) {
    // The faction counts only on a modified piece.
    return gameAPI::Equip::getAttributeValue(info.type, info.slot, info.tier, info.grade, attribute,
                                             modified ? info.faction : gameAPI::Unit::Faction::Num, false,
                                             true);
}

} // namespace

EquipInfo::EquipInfo(const gameAPI::Equip* equip) {
    if (equip)
        static_cast<gameAPI::Equip::Info&>(*this) = equip->getInfo();
}

UIElement* card(const EquipInfo& info, bool selected, float scale, const glm::vec2& pos, int count) {
    const glm::vec2 size(kCardSide * scale);
    UIElement* card = child(nullptr, "EquipCard", size, pos, 0);
    card->getProp<UIPButton>();
    UIElement* bkg = image(card, "Bkg", getCardBackground(info.tier), size, glm::vec2(0.0f));
    bool hasBadge = false;
    const std::string badge = getPlusBadge(info.tier, hasBadge);
    for (const char* name : {"PlusTop", "PlusBottom"})
        image(bkg, name, badge, size * 0.3f, size * glm::vec2(0.35f, name[4] == 'T' ? -0.35f : 0.35f))
            ->setHidden(!hasBadge, 0);
    if (info.isModifiedWithEmblem) {
        UIElement* emblem =
            image(card, "Emblem", "icon_equip_emblem", size * 0.3f, size * glm::vec2(0.3f, -0.3f));
        image(emblem, "FireAnim", "icon_equip_emblem_fire", size * 0.3f, glm::vec2(0.0f));
    }
    if (selected)
        image(card, "Selected", "icon_equip_card_selected", size, glm::vec2(0.0f));
    if (count >= 2)
        text(card, "Count", "x" + std::to_string(count), {size.x, 30.0f}, {0.0f, size.y * 0.4f});
    return card;
}

UIElement* promoteCardItem(EquipInfo info, const glm::vec2& pos) {
    UIElement* item = child(nullptr, "CardItem", {kCardSide * 0.6f, kCardSide * 0.6f + 40.0f}, pos, 0);
    item->addChild(card(info, false, 0.6f, glm::vec2(0.0f), 1));
    const std::string key = upperKey("IDS_COMMON_TIER_", gameAPI::Equip::tierToString(info.tier));
    text(item, "Name", ui_tools::localize(key.c_str()), {240.0f, 30.0f}, {0.0f, kCardSide * 0.3f + 20.0f})
        ->getProp<UIPText>()
        ->setColor(getTierTextColor(info.tier));
    return item;
}

UIElement* modifyComparison(const EquipInfo& info, const glm::vec2& pos, float) {
    UIElement* list = child(nullptr, "Comparison", {360.0f, kRowStep}, pos, 0);
    EquipInfo modified = info;
    modified.isModifiedWithEmblem = true;
    EquipInfo plain = info;
    plain.isModifiedWithEmblem = false;
    float y = 0.0f;
    comparisonRow(list, y, "icon_power", "IDS_COMMON_EQUIP_POWER", static_cast<float>(plain.getPower(0.0f)),
                  static_cast<float>(modified.getPower(0.0f)));
    for (int value = 0; value < static_cast<int>(Attribute::Num); ++value) {
        const Attribute attribute = static_cast<Attribute>(value);
        const float before = attributeValue(info, attribute, false);
        const float after = attributeValue(info, attribute, true);
        if (before == 0.0f && after == 0.0f)
            continue;
        y += kRowStep;
        comparisonRow(list, y, std::string("icon_att_") + gameAPI::Unit::attributeToString(attribute),
                      upperKey("IDS_COMMON_ATTRIBUTE_", gameAPI::Unit::attributeToString(attribute)), before,
                      after);
    }
    list->setSize({360.0f, y + kRowStep});
    return list;
}

UIElement* modifyResultItem(const EquipInfo& info, const glm::vec2& pos) {
    UIElement* item = child(nullptr, "Empty", {10.0f, 10.0f}, pos, 0);
    UIElement* cardItem = promoteCardItem(info, glm::vec2(0.0f));
    cardItem->setZOrder(0);
    item->addChild(cardItem);
    UIElement* comparison = modifyComparison(info, {0.0f, 188.0f}, 0.0f);
    comparison->setZOrder(100);
    item->addChild(comparison);
    return item;
}

} // namespace equip_logic::ui::lib

namespace equip_logic::ui::lib {
namespace {

using Attribute = gameAPI::Unit::Attribute;
using Faction = gameAPI::Unit::Faction;

constexpr int kLastGradeColumnTier = 11;
constexpr int kMaxGradeStars = 5;
constexpr float kStarStep = 46.0f;
constexpr float kAttributeRowHeight = 27.0f;
constexpr int kBonusRowBase = 100;
constexpr uint32_t kRaisedColor = 0xFF005AFEu;
constexpr uint32_t kPlainColor = 0xFF000000u;
constexpr float kCellSide = 95.0f;
constexpr int kGridColumns = 3;
constexpr glm::vec2 kGridOrigin{60.0f, 57.0f};
constexpr glm::vec2 kGridStep{110.0f, 113.0f};
constexpr int kScrollerLayerSpan = 20;
constexpr int kItemKind = 0;
constexpr int kTokenKind = 1;

UIElement* hiddenText(UIElement* parent, const char* name, const glm::vec2& area, const glm::vec2& pos) {
    UIElement* elem = text(parent, name, "", area, pos);
    elem->setVisible(false);
    return elem;
}

void writeCount(UIElement* cell, uint32_t selected, uint64_t total) {
    char value[48];
    if (selected != 0)
        std::snprintf(value, sizeof(value), "%u/%" PRIu64, selected, total);
    else
        std::snprintf(value, sizeof(value), "%" PRIu64, total);
    ui_tools::changeText(cell->getChild("Count"), value);
}

UIElement* upgradeCell(int kind, uint32_t id, uint64_t total, const UpgradeCallback& onAdd,
                       const UpgradeCallback& onSub) {
    UIElement* cell = child(nullptr, "Cell", glm::vec2(kCellSide), glm::vec2(0.0f), 0);
    cell->setAlign(UIElement::Align::TopLeft);
    cell->getProp<UIPCustomData>()->setType(static_cast<UIPCustomData::Type>(kind), static_cast<int>(id));
    const bool isItem = kind == kItemKind;
    const auto run = [cell, isItem, id](const UpgradeCallback& callback, bool adds) {
        uint32_t selected = 0;
        uint32_t count = 0;
        if (!callback || !callback(isItem, id, selected, count))
            return;
        cell->getChild("Selected")->setVisible(adds || selected != 0);
        cell->getChild("Sub")->setVisible(adds || selected != 0);
        writeCount(cell, selected, count);
    };
    cell->getProp<UIPButton>()->setClickCallback([run, onAdd] { run(onAdd, true); });
    image(cell, "Selected", "icon_equip_card_bkg_common", glm::vec2(kCellSide), glm::vec2(0.0f))
        ->setVisible(false);
    UIElement* sub = child(cell, "Sub", glm::vec2(30.0f), glm::vec2(36.0f, -36.0f), 10);
    sub->getProp<UIPButton>()->setClickCallback([run, onSub] { run(onSub, false); });
    sub->setVisible(false);
    text(cell, "Count", "", glm::vec2(83.0f, 20.0f), glm::vec2(0.0f, 38.0f));
    writeCount(cell, 0, total);
    return cell;
}

} // namespace

gameAPI::Equip::Tier getAscendedStarsTier() {
    return static_cast<Tier>(kLastGradeColumnTier + 1);
}

void toStarsTierAndGrade(Tier tier, uint32_t grade, Tier& outTier, uint32_t& outGrade) {
    outTier = tier;
    outGrade = grade;
    const int value = static_cast<int>(tier);
    if (value <= kLastGradeColumnTier || value >= static_cast<int>(Tier::Num))
        return;
    uint64_t count = grade;
    for (int t = kLastGradeColumnTier; t < value; ++t)
        count += uint64_t(gameAPI::Equip::cfg_getMaxGrade(static_cast<Tier>(t))) + 1;
    outTier = static_cast<Tier>(kLastGradeColumnTier);
    outGrade = uint32_t(std::min<uint64_t>(count, UINT32_MAX));
}

void stars(UIElement* card, const EquipInfo& info, bool showAdd) {
    if (!card)
        return;
    for (const char* name : {"Star", "Stars"})
        while (UIElement* old = card->findChild(name))
            old->destroy();
    const bool numbered = static_cast<int>(info.tier) > kLastGradeColumnTier;
    const glm::vec2 side(card->getSize().x * 0.15f);
    if (numbered || showAdd) {
        UIElement* star =
            image(card, "Star", "star_rate_us", side, card->getSize() * glm::vec2(0.37f, 0.35f));
        star->setZOrder(3);
        if (showAdd)
            image(star, "Add", "star_rate_us_green", side, glm::vec2(0.0f))->setVisible(false);
        Tier shownTier = info.tier;
        uint32_t count = 0;
        toStarsTierAndGrade(info.tier, info.grade, shownTier, count);
        text(star, "NumStars", std::to_string(count), side, glm::vec2(0.0f))->setHidden(count == 0, 0);
        star->setHidden(!numbered, 0);
    }
    if (numbered && !showAdd)
        return;
    UIElement* column = child(card, "Stars", glm::vec2(10.0f), glm::vec2(0.0f), 3);
    const int shown =
        static_cast<int>(std::min<uint32_t>(gameAPI::Equip::cfg_getMaxGrade(info.tier), kMaxGradeStars));
    const int places = showAdd ? kMaxGradeStars : shown;
    for (int i = 0; i < places; ++i) {
        UIElement* star =
            image(column, std::to_string(i).c_str(), "star_level_grade", side,
                  card->getSize() * glm::vec2(0.37f, 0.35f) - glm::vec2(0.0f, kStarStep * float(i)));
        if (showAdd)
            image(star, "Add", "star_level_green", side, glm::vec2(0.0f))->setVisible(false);
        if (uint32_t(i) >= info.grade) {
            star->getProp<UIPImage>()->setColor(0xFF000000u);
            star->setAlpha(0.6f, false);
        }
        star->setHidden(i >= shown, 0);
    }
    column->setHidden(numbered, 0);
}

std::string formatAttributeValue(Attribute attribute, float value) {
    char text[32];
    switch (attribute) {
    case Attribute::CritChance:
        std::snprintf(text, sizeof(text), "%.1f%%", double(value));
        break;
    case Attribute::CritCoef:
        std::snprintf(text, sizeof(text), "%.1f%%", std::round(double(value) * 1000.0) / 10.0);
        break;
    case Attribute::FireRate:
        std::snprintf(text, sizeof(text), "%.1f", double(value));
        break;
    default:
        // Truncated toward zero, saturating at the int range (NaN gives 0).
        const double truncated = std::isnan(value) ? 0.0 : std::trunc(double(value));
        const double clamped = std::fmin(std::fmax(truncated, double(INT32_MIN)), double(INT32_MAX));
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(clamped));
        break;
    }
    return text;
}

std::string attributeValueToString(const EquipInfo& info, Attribute attribute, uint32_t grade,
                                   bool withFactionBonuses) {
    const float value = gameAPI::Equip::getAttributeValue(
        info.type, info.slot, info.tier, grade, attribute,
        info.isModifiedWithEmblem ? info.faction : Faction::Num, false, withFactionBonuses);
    return formatAttributeValue(attribute, value);
}

std::string bonusAttributeValueToString(const EquipInfo& info, Attribute attribute, uint32_t grade,
                                        Faction faction, bool, bool) {
    Attribute bonus = attribute;
    const float value = gameAPI::Equip::getFactionBonusAttribute(info, grade, faction, bonus);
    return formatAttributeValue(attribute, value);
}

UIElement* attributes(const EquipInfo& info, bool, unsigned maxRows, const glm::vec2& position, float width,
                      float, bool withAdd) {
    UIElement* list = child(nullptr, "AttributesList", glm::vec2(width, kAttributeRowHeight), position, 0);
    float y = 0.0f;
    const auto row = [&](int id, const std::string& name, const std::string& value, bool raised) {
        UIElement* line = child(list, "Row", glm::vec2(width, kAttributeRowHeight), glm::vec2(0.0f, y), 0);
        line->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int2, id);
        text(line, "TextName", name, glm::vec2(width * 0.6f, kAttributeRowHeight),
             glm::vec2(-width * 0.2f, 0.0f));
        text(line, "TextValue", value, glm::vec2(width * 0.3f, kAttributeRowHeight),
             glm::vec2(width * 0.3f, 0.0f))
            ->getProp<UIPText>()
            ->setColor(raised ? kRaisedColor : kPlainColor);
        if (withAdd) {
            image(line, "ArrowAddValue", "upgrade_arrow_green", glm::vec2(16.0f), glm::vec2(132.0f, 9.0f))
                ->setVisible(false);
            hiddenText(line, "TextAddValue", glm::vec2(80.0f, kAttributeRowHeight), glm::vec2(175.0f, 9.0f));
        }
        y += kAttributeRowHeight;
        return line;
    };
    unsigned rows = 0;
    for (int value = 0; value < static_cast<int>(Attribute::Num); ++value) {
        const Attribute attribute = static_cast<Attribute>(value);
        if (attributeValue(info, attribute, info.isModifiedWithEmblem) <= 0.0f)
            continue;
        if (maxRows != 0 && rows++ >= maxRows)
            break;
        row(value, upperKey("IDS_COMMON_ATTRIBUTE_", gameAPI::Unit::attributeToString(attribute)),
            attributeValueToString(info, attribute, info.grade, true), false);
    }
    const int faction = static_cast<int>(info.faction);
    Attribute bonus = Attribute::Num;
    if (faction >= 0 && faction <= 3 &&
        gameAPI::Equip::getFactionBonusAttribute(info, info.grade, info.faction, bonus) > 0.0f) {
        UIElement* line = row(kBonusRowBase + static_cast<int>(bonus),
                              upperKey("IDS_COMMON_ATTRIBUTE_", gameAPI::Unit::attributeToString(bonus)),
                              bonusAttributeValueToString(info, bonus, info.grade, info.faction, true, true),
                              info.isModifiedWithEmblem);
        if (!info.isModifiedWithEmblem)
            line->setAlpha(0.5f, true);
    }
    list->setSize(glm::vec2(width, std::max(y, kAttributeRowHeight)));
    return list;
}

UIElement* powerPanel(uint32_t power, const glm::vec2& position, bool modified, bool withAdd) {
    UIElement* panel = child(nullptr, "OverallPower", glm::vec2(254.0f, 40.0f), position, 0);
    text(panel, "TextName", ui_tools::localize("IDS_COMMON_EQUIP_POWER"), glm::vec2(150.0f, 40.0f),
         glm::vec2(-50.0f, 0.0f));
    text(panel, "TextValue", ui_tools::numberToString(power, true).data(), glm::vec2(100.0f, 40.0f),
         glm::vec2(80.0f, 0.0f))
        ->getProp<UIPText>()
        ->setColor(modified ? kRaisedColor : kPlainColor);
    if (withAdd)
        hiddenText(panel, "TextAddValue", glm::vec2(100.0f, 40.0f), glm::vec2(150.0f, 0.0f));
    return panel;
}

UIElement* listForUpgrade(const gameAPI::Equip& item, const glm::vec2& size, UpgradeCallback onAdd,
                          UpgradeCallback onSub, const glm::vec2& position, const char* emptyTextKey) {
    UIElement* list = child(nullptr, "ItemsList", size, position, 200);
    std::vector<UIElement*> cells;
    for (const auto token :
         {gameAPI::resource::Type::CommonUpgradeToken, gameAPI::resource::Type::RareUpgradeToken})
        if (const uint64_t amount = PlayerProfile::getResources().getAmount(token))
            cells.push_back(upgradeCell(kTokenKind, uint32_t(token), amount, onAdd, onSub));
    const std::vector<std::shared_ptr<gameAPI::Equip>> spares =
        PlayerProfile::getInventory().getEquipsIf([&item](const std::shared_ptr<gameAPI::Equip>& equip) {
            return equip->getOnUnitId() == 0 && equip->getType() == item.getType() &&
                   equip->getSlot() == item.getSlot() && equip->getFaction() == item.getFaction();
        });
    for (const auto& spare : spares) {
        UIElement* cell = upgradeCell(kItemKind, spare->getUID(), spare->getCount(), onAdd, onSub);
        cell->addChild(card(EquipInfo(spare.get()), false, 0.36f, glm::vec2(0.0f), 1));
        cells.push_back(cell);
    }
    if (cells.empty()) {
        text(list, "EmptyText", ui_tools::localize(emptyTextKey), glm::vec2(size.x - 40.0f, 60.0f),
             glm::vec2(0.0f));
        return list;
    }
    list->getProp<UIPScroller>()->setup(1, kScrollerLayerSpan);
    for (size_t k = 0; k < cells.size(); ++k) {
        cells[k]->setPos(
            kGridOrigin + kGridStep * glm::vec2(float(k % kGridColumns), float(k / kGridColumns)), true);
        list->getProp<UIPScroller>()->addElement(cells[k]);
    }
    list->getProp<UIPScroller>()->updateContent();
    return list;
}

} // namespace equip_logic::ui::lib
