#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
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
