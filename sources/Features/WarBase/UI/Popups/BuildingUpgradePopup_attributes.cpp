// The attribute rows of the building upgrade popup: for each building kind the
// few values it gives at the shown level and, when upgrading, at the next.
#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Tops/Api/Tops.h"
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Popups/building_cards.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace war_base::ui {
namespace {

using Mode = BuildingUpgradePopup::Mode;
using Type = api::Building::Type;
using building_cards::textStyle;
using building_tool::param;
using gameAPI::Unit;

constexpr uint32_t kCellColor = 0xFF000000u;
constexpr uint32_t kBonusColor = 0xFF006789u;
constexpr float kBonusOverlap = 7.0f;
constexpr float kBonusGap = 3.0f;

enum class ValueType : int { Number = 0, Time = 1, Percent = 2, Level = 3 };

using NameUpdater = std::function<void(UIElement*)>;
using ValueFunction = std::function<uint64_t(unsigned int)>;
using CellFunction = std::function<UIElement*(unsigned int, bool)>;

String formatValue(ValueType type, uint64_t value) {
    switch (type) {
    case ValueType::Number:
        return ui_tools::numberToString(static_cast<unsigned long long>(value), false);
    case ValueType::Time:
        return ui_tools::timeToShortString(static_cast<int64_t>(value), false);
    case ValueType::Percent: {
        char text[32];
        std::snprintf(text, sizeof(text), "%.1f%%", double(float(value) * 0.01f));
        return String(text);
    }
    case ValueType::Level:
        return String(
            ui_tools::localizeWithParams("IDS_COMMON_LEVEL", {param("&level", std::to_string(value))})
                .c_str());
    }
    return String();
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

NameUpdater localized(std::string key) {
    return [key = std::move(key)](UIElement* text) {
        ui_tools::changeText(text, ui_tools::localize(key.c_str()));
    };
}

// The hint's lines, stacked from the top of one holder as wide as the widest.
UIElement* hintLines(const std::vector<std::string>& lines) {
    UIElement* holder = ui_lib::empty::create("Hint", glm::vec2(10.0f), glm::vec2(0.0f));
    glm::vec2 size(0.0f);
    for (const std::string& line : lines) {
        UIElement* text = ui_lib::text::create(
            "Text", line.c_str(), glm::vec2(300.0f, -1.0f),
            textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu), glm::vec2(0.0f, size.y), false);
        text->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
        holder->addChild(text);
        size.x = std::max(size.x, text->getSize().x);
        size.y += text->getSize().y;
    }
    holder->setSize(size);
    return holder;
}

const char* acceleratorReasonKey() {
    const shop::api::ShopAccelerator* accelerator = shop::api::ShopAccelerator::get();
    const auto type =
        accelerator ? accelerator->mActiveType : shop::api::ShopAccelerator::SubscriptionType::None;
    switch (type) {
    case shop::api::ShopAccelerator::SubscriptionType::Weekly:
        return "IDS_SHOPS_SUBSCRIPTION_WEEK";
    case shop::api::ShopAccelerator::SubscriptionType::Monthly:
        return "IDS_SHOPS_SUBSCRIPTION_MONTH";
    default:
        return nullptr;
    }
}

// Resources per hour with their VIP and accelerator parts, and a hint that
// names them when there are any.
UIElement* productionCell(Type type, unsigned int level, float valueX) {
    using api::GeneratingBuilding;
    const int64_t total = GeneratingBuilding::getProductionPerHour(type, level, true, true);
    const int64_t vip =
        std::max<int64_t>(0, total - GeneratingBuilding::getProductionPerHour(type, level, false, true));
    const int64_t acc =
        std::max<int64_t>(0, total - GeneratingBuilding::getProductionPerHour(type, level, true, false));
    const int64_t base = std::max<int64_t>(0, total - (vip + acc));
    const ui_lib::text::Info style = textStyle(Font::Name::TahomaBold, Font::Size::S20, kCellColor);
    UIElement* cell =
        ui_lib::text::create("Value", ui_tools::numberToString(static_cast<long long>(base), false).data(),
                             glm::vec2(210.0f, -1.0f), style, glm::vec2(valueX, 0.0f), false);
    cell->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::CenterRight);
    if (vip <= 0 && acc <= 0)
        return cell;
    ui_lib::text::Info bonusStyle = textStyle(Font::Name::TahomaBold, Font::Size::S20, kBonusColor);
    bonusStyle.shadow = true;
    bonusStyle.shadowOffset = glm::vec2(0.0f, 2.0f);
    const std::string plus = "+" + std::to_string(vip + acc);
    UIElement* bonus = ui_lib::text::create("Bonus", plus.c_str(), glm::vec2(210.0f, -1.0f), bonusStyle,
                                            glm::vec2(-kBonusOverlap, 0.0f), false);
    bonus->setAlignAndAnchor(UIElement::Align::CenterRight, UIElement::Anchor::CenterLeft);
    cell->addChild(bonus);
    cell->setPos(glm::vec2(valueX - bonus->getSize().x - kBonusGap, 0.0f), true);
    bonus->getProp<UIPHint>()->setContent(
        [vip, acc] {
            std::vector<std::string> lines;
            if (vip > 0) {
                const vip::api::VipFacts* feature = vip::api::VipFacts::get();
                lines.push_back(ui_tools::localizeWithParams(
                    "IDS_BUILDINGS_INFO_RPH_VIP_BONUS_HINT",
                    {param("&value", std::to_string(vip)),
                     param("&level", std::to_string(feature ? feature->getLevel() : 0u))}));
            }
            if (acc > 0) {
                const char* reason = acceleratorReasonKey();
                lines.push_back(ui_tools::localizeWithParams(
                    "IDS_BUILDINGS_INFO_RPH_BONUS_HINT",
                    {param("&value", std::to_string(acc)),
                     param("&reason", reason ? ui_tools::localize(reason) : "")}));
            }
            return hintLines(lines);
        },
        3, glm::vec2(0.0f), glm::vec2(0.0f));
    return cell;
}

// The academy's highest commander tier at a level, as its chevron.
UIElement* tierCell(unsigned int level, bool next, float valueX) {
    const gameAPI::Commander::Tier tier = api::MilitaryAcademyBuilding::getCommanderMaxTier(level);
    UIElement* chevron = commanders_logic::ui::lib::tierChevron(tier);
    chevron->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::CenterRight);
    chevron->setPos(glm::vec2(next ? BuildingUpgradePopup::kNextValueX : valueX, 0.0f), true);
    chevron->getProp<UIPHint>()->setContent(
        [tier] {
            UIElement* text = ui_lib::text::create(
                "Text", localization_tool::getLocalizedTierName(static_cast<unsigned>(tier)).c_str(),
                glm::vec2(210.0f, -1.0f),
                textStyle(Font::Name::TahomaBold, Font::Size::S20,
                          commanders_logic::ui::lib::getTierColor(tier)),
                glm::vec2(0.0f), false);
            return text;
        },
        0, glm::vec2(0.0f), glm::vec2(0.0f));
    return chevron;
}

} // namespace

void BuildingUpgradePopup::_updateAttributes() {
    while (!mAttributes.empty())
        mAttributes.pop_back();

    const api::WarBase* base = api::WarBase::get();
    const api::Building* building =
        base && mParam.buildingId != 0 ? base->getBuilding(mParam.buildingId) : nullptr;
    const Type type = mParam.type;
    const unsigned int maxLevel = api::Building::getMaxLevel(type);
    const unsigned int level = building && building->getLevel() >= 2 ? building->getLevel() : 1;
    const bool atMax = level >= maxLevel;
    const bool upgrade = mParam.mode == Mode::Upgrade;

    const auto textRow = [&](NameUpdater name, ValueFunction value, ValueType format) {
        AttributeRow row;
        row.nameUpdater = std::move(name);
        if (value) {
            row.value = formatValue(format, value(level));
            if (!atMax && upgrade)
                row.nextValue = formatValue(format, value(level + 1));
        }
        mAttributes.push_back(std::move(row));
    };
    const auto cellRow = [&](NameUpdater name, CellFunction cell) {
        AttributeRow row;
        row.nameUpdater = std::move(name);
        row.icon = [cell, level] { return cell(level, false); };
        if (!atMax && upgrade)
            row.nextIcon = [cell, level] { return cell(level + 1, true); };
        mAttributes.push_back(std::move(row));
    };
    const std::string kind = upper(api::Building::getTypeName(type));
    const float valueX = mValueX;
    const auto productionRow = [&] {
        const std::string key = "IDS_BUILDING_RPH_" + kind;
        if (mParam.mode == Mode::Info && building)
            cellRow(localized(key),
                    [type, valueX](unsigned int at, bool) { return productionCell(type, at, valueX); });
        else
            textRow(
                localized(key),
                [type](unsigned int at) {
                    return api::GeneratingBuilding::getProductionPerHour(type, at, true, true);
                },
                ValueType::Number);
    };
    const auto capacityRow = [&](const std::string& keyKind) {
        textRow(
            localized("IDS_BUILDING_CAPACITY_" + keyKind),
            [type](unsigned int at) { return api::StorageBuilding::getCapacity(type, at); },
            ValueType::Number);
    };

    switch (type) {
    case Type::Headquarters:
    case Type::SteelPlant:
    case Type::Airport:
    case Type::OilPump:
    case Type::ShootingRange:
        productionRow();
        capacityRow(kind);
        break;
    case Type::SteelWarehouse:
        capacityRow("STEEL_PLANT");
        break;
    case Type::Arsenal:
        for (int tier = static_cast<int>(gameAPI::Equip::Tier::Num) - 1; tier >= 0; --tier) {
            const auto equipTier = static_cast<gameAPI::Equip::Tier>(tier);
            const unsigned int now = api::ArsenalBuilding::getTierDropChance(level, equipTier);
            const unsigned int next =
                level < maxLevel ? api::ArsenalBuilding::getTierDropChance(level + 1, equipTier) : now;
            if (now == 0 && !(next != 0 && upgrade))
                continue;
            textRow(
                [equipTier](UIElement* text) {
                    ui_tools::changeText(text, localization_tool::getLocalizedName(equipTier).c_str());
                    UIPText* prop = text->getProp<UIPText>();
                    prop->setColor(equip_logic::ui::lib::getTierColor(equipTier));
                    prop->setOutline(1, equip_logic::ui::lib::getTierBackColor(equipTier));
                },
                [equipTier](unsigned int at) {
                    return api::ArsenalBuilding::getTierDropChance(at, equipTier);
                },
                ValueType::Percent);
        }
        break;
    case Type::Shop: {
        textRow(
            [](UIElement* text) {
                ui_tools::changeText(
                    text, ui_tools::localizeWithParams("IDS_BUILDING_ACCESS_TO_GOODS_SHOP", {}).c_str());
            },
            [](unsigned int at) { return at; }, ValueType::Level);
        const shop::api::ShopBySoft* shops = shop::api::ShopBySoft::get();
        if (upgrade && shops) {
            using ShopType = shop::api::ShopBySoft::ShopType;
            if (level + 1 == shops->getOpenFromLevel(ShopType::Fabric))
                textRow(localized("IDS_BUILDING_ACCESS_TO_FABRIC_SHOP"), nullptr, ValueType::Number);
            if (level + 1 == shops->getOpenFromLevel(ShopType::Arena))
                textRow(localized("IDS_BUILDING_ACCESS_TO_ARENA_SHOP"), nullptr, ValueType::Number);
        }
        break;
    }
    case Type::ScoutingHQ: {
        const auto scouting = [](bool milestones) {
            return [milestones](unsigned int at) {
                unsigned int tops = 0;
                unsigned int entries = 0;
                tops::api::Tops::getScoutingInfo(at, tops, entries);
                return uint64_t(milestones ? entries : tops);
            };
        };
        textRow(localized("IDS_BUILDING_RATINGS_INTELLIGENCE"), scouting(false), ValueType::Number);
        textRow(localized("IDS_BUILDING_MILESTONES_INTELLIGENCE"), scouting(true), ValueType::Number);
        break;
    }
    case Type::ResearchCenter: {
        if (!upgrade)
            break;
        std::vector<gameAPI::ParameterResearch::Info> keys;
        for (const gameAPI::ParameterResearch& research :
             PlayerProfile::getParameterResearches().getUnlockedAt(level + 1)) {
            const Unit::Attribute attribute = research.getInfo().attribute;
            if (attribute != Unit::Attribute::Hp && attribute != Unit::Attribute::Dps &&
                attribute != Unit::Attribute::Accuracy && attribute != Unit::Attribute::Dodge &&
                attribute != Unit::Attribute::Armor)
                continue;
            const gameAPI::ParameterResearch::Info key{attribute, Unit::Type::Tank, Unit::Faction::Ussr};
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
        }
        for (const gameAPI::ParameterResearch::Info& key : keys) {
            textRow(
                localized("IDS_BUILDING_RESEARCH_" + upper(Unit::attributeToString(key.attribute)) +
                          "_RESEARCH_CENTER"),
                [key](unsigned int at) {
                    return gameAPI::ParameterResearch::cfg_getMaxAvailableLevel(key, at);
                },
                ValueType::Number);
        }
        break;
    }
    case Type::MilitaryAcademy:
        productionRow();
        capacityRow(kind);
        textRow(
            localized("IDS_BUILDING_MAX_COMMANDER_LEVEL_MILITARY_ACADEMY"),
            [](unsigned int at) { return api::MilitaryAcademyBuilding::getCommanderMaxLevel(at); },
            ValueType::Number);
        cellRow(localized("IDS_BUILDING_MAX_COMMANDER_TIER_MILITARY_ACADEMY"),
                [valueX](unsigned int at, bool next) { return tierCell(at, next, valueX); });
        break;
    case Type::Num:
        break;
    }
}

} // namespace war_base::ui
