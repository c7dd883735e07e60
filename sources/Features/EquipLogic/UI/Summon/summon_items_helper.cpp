#include "sources/Features/EquipLogic/UI/Summon/summon_items_helper.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"

#include <cstdio>

namespace equip_logic::ui::summon_items {
namespace {

using gameAPI::Unit;

constexpr float kInfoWidth = 300.0f;
constexpr float kBadgeStep = 75.0f;

} // namespace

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

UIElement* chanceText(const std::string& label, double percent, float width) {
    char share[32];
    std::snprintf(share, sizeof(share), "%.2lf", percent);
    const std::string text = label + "  <clr:#0bff0b>" + share + "%</clr>";
    UIElement* line = ui_lib::text::create("Text", text.c_str(), glm::vec2(width, -1.0f),
                                           summon_ui::itemTextStyle(), glm::vec2(-10.0f, 0.0f), false);
    line->setAlignAndAnchor(5, 3);
    return line;
}

} // namespace equip_logic::ui::summon_items
