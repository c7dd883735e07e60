#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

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
    image(card, "Bkg", getCardBackground(info.tier), size, glm::vec2(0.0f));
    if (info.isModifiedWithEmblem)
        image(card, "Emblem", "icon_equip_emblem", size * 0.3f, size * glm::vec2(0.3f, -0.3f));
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
