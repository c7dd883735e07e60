#include "sources/Features/EquipLogic/UI/Summon/summon_items_helper.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/Summon/summon_texts.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"

namespace equip_logic::ui::summon_items {
namespace {

using gameAPI::Unit;

constexpr float kInfoWidth = 300.0f;
constexpr float kBadgeStep = 75.0f;

} // namespace

uint32_t packCount(const gameAPI::BaseSummonLogic* logic, SummonType type, PackSize pack) {
    if (!logic)
        return 0;
    switch (type) {
    case SummonType::Common:
        return logic->getPackCount(pack);
    case SummonType::Faction:
        return logic->getFactionSummonCount(pack);
    default:
        return 0;
    }
}

gameAPI::Resources price(const gameAPI::BaseSummonLogic* logic, SummonType type, PackSize pack,
                         bool byPriceResource) {
    if (!logic)
        return {};
    switch (type) {
    case SummonType::Common:
        return logic->getPrice(byPriceResource, pack);
    case SummonType::Faction:
        return logic->getFactionSummonPrice(pack);
    default:
        return {};
    }
}

uint32_t check(gameAPI::BaseSummonLogic* logic, SummonType type, PackSize pack, bool byPriceResource) {
    if (!logic)
        return SummonUIHelperBase::kCheckNoSuchSummon;
    switch (type) {
    case SummonType::Common:
        return logic->checkSummon(byPriceResource, pack);
    case SummonType::Faction:
        return logic->checkFactionSummon(pack);
    default:
        return SummonUIHelperBase::kCheckNoSuchSummon;
    }
}

void summon(gameAPI::BaseSummonLogic* logic, SummonType type, PackSize pack, bool byPriceResource,
            gameAPI::BaseSummonLogic::Callback callback) {
    if (check(logic, type, pack, byPriceResource) != 0)
        return;
    if (type == SummonType::Faction)
        logic->summonFaction(pack, std::move(callback));
    else if (type == SummonType::Common)
        logic->summon(byPriceResource, pack, std::move(callback));
}

uint32_t packPossibility(SummonType type, PackSize pack, uint32_t first) {
    const uint32_t ten = pack == PackSize::One ? 0 : 1;
    if (type == SummonType::Common)
        return first + ten;
    if (type == SummonType::Faction)
        return first + 2 + ten;
    return UIPNotification::kNoPossibility;
}

Unit::Faction summonFaction() {
    const units_logic::api::UnitSummonLogic* units = units_logic::api::getUnitSummonLogic();
    return units ? units->getCurrentFaction() : Unit::Faction::Num;
}

std::function<unsigned int()> changeFactionTimeCallback() {
    return [] {
        const units_logic::api::UnitSummonLogic* units = units_logic::api::getUnitSummonLogic();
        return units ? units->getChangeFactionTimeLeft() : 0u;
    };
}

UIElement* infoText(const char* key, std::vector<UIPLocalizable::FormatParam> params) {
    return ui_lib::text::createLocalized(key, params, glm::vec2(kInfoWidth, -1.0f),
                                         summon_ui::itemTextStyle(), glm::vec2(0.0f), true);
}

void appendFactionRows(InfoRows& rows, Unit::Faction current) {
    UIElement* badges = ui_lib::empty::create("Factions", glm::vec2(kInfoWidth, 68.0f), glm::vec2(0.0f));
    const auto& factions = Unit::getSummonFactions();
    for (size_t i = 0; i < factions.size(); ++i) {
        UIElement* badge = ui_lib::image::create(units_logic::ui::lib::getFactionBadgeImage(factions[i]),
                                                 glm::vec2(kBadgeStep * static_cast<float>(i), 0.0f), 0.8f);
        badge->setAlignAndAnchor(3, 3);
        if (factions[i] != current) {
            badge->setSaturation(0.0f, true);
            badge->setAlpha(0.5f, true);
        }
        badges->addChild(badge);
    }
    rows.emplace_back(badges, 5.0f);
    const auto country = [](Unit::Faction faction) {
        return summon_ui::param("&country", localization_tool::getLocalizedName(faction, 0));
    };
    rows.emplace_back(infoText("IDS_UNITS_SUMMON_HINT_CURRENT_FACTION", {country(current)}), 0.0f);
    rows.emplace_back(
        infoText("IDS_UNITS_SUMMON_HINT_NEXT_FACTION", {country(Unit::getNextSummonFaction(current))}),
        10.0f);
    UIElement* separator = ui_lib::empty::create("Separator", glm::vec2(kInfoWidth, 10.0f), glm::vec2(0.0f));
    separator->addChild(
        ui_lib::line::create(glm::vec2(kInfoWidth, 2.0f), glm::vec2(0.0f), 0xFFE6D0ACu, 0.2f));
    rows.emplace_back(separator, 10.0f);
}

} // namespace equip_logic::ui::summon_items
