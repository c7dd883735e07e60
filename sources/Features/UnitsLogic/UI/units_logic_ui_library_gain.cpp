// The gain card of the periodic events: one bonus of attributes, auras or
// abilities, with its value, description and the units it is aimed at.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Battle/Api/Aura.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace units_logic::ui::lib {
namespace {

using gameAPI::AbilityType;
using gameAPI::Gain;
using gameAPI::Unit;
using Params = ui_lib::text::Params;

constexpr float kTextX = -309.0f;
constexpr float kTextWidth = 574.0f;
constexpr glm::vec2 kTargetPos{322.0f, 4.0f};

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    return {tag, std::move(value), {}, false};
}

ui_lib::text::Info textStyle(Font::Name font, unsigned int size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = static_cast<Font::Size>(std::min(size, static_cast<unsigned int>(Font::Size::Num) - 1));
    info.color = color;
    return info;
}

std::string format(const char* pattern, double value) {
    return String(pattern, value).data();
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string wholePart(AbilityType ability, const char* stat) {
    return std::to_string(static_cast<long long>(gameAPI::AbilityCommon::getBaseStat(ability, stat)));
}

// What the bonus kind puts on the card: its config name, icon and values.
struct Bonus {
    std::string name;
    std::string icon;
    float iconScale = 1.0f;
    Params values;
};

Bonus attributeBonus(const Gain& gain) {
    Bonus bonus;
    const Unit::Attribute attribute = gain.getParameter();
    bonus.name = Unit::attributeToString(attribute);
    bonus.icon = "icon_attribute_" + bonus.name;
    const double value = gain.getValue();
    std::string text;
    if (attribute == Unit::Attribute::CritCoef)
        text = format("%.1f%%", value * 100.0);
    else if (attribute == Unit::Attribute::HpRestore)
        text = format("%.0f", value * 100.0);
    else
        text = format("%.2f", value);
    bonus.values.push_back(param("&value", text));
    return bonus;
}

Bonus auraBonus(const Gain& gain) {
    Bonus bonus;
    const Unit::AuraType& aura = gain.getAura();
    bonus.name = Unit::auraToString(aura).data();
    float scale = 1.0f;
    bonus.icon = getAuraIcon(aura, scale);
    bonus.iconScale = scale * 0.81f;
    const int level = std::atoi(gain.getTextValue().data());
    double value = 0.0;
    if (TOLMAR_SOFT_ASSERT(level != 0)) {
        value = battle::api::Aura::levelValue(aura, static_cast<unsigned>(std::max(level, 0)));
        if (aura.attributeType == Unit::Attribute::HpRestore)
            value *= 100.0;
    }
    const bool decimals =
        aura.attributeType == Unit::Attribute::Dps || aura.attributeType == Unit::Attribute::CritChance;
    bonus.values.push_back(param("&value", format(decimals ? "%.2f" : "%.0f", value)));
    return bonus;
}

Bonus abilityBonus(const Gain& gain) {
    Bonus bonus;
    const AbilityType ability = gain.getAbility();
    bonus.name = gameAPI::AbilityCommon::abilityTypeToString(ability);
    float scale = 1.0f;
    bonus.icon = getAbilityIcon(ability, scale);
    bonus.iconScale = scale * 0.69f;
    const char* levelText = gain.getTextValue().data();
    const int level = std::atoi(levelText);
    // A named level ("combat_experience_2") is looked up by its name.
    const float value =
        std::string(levelText).find('_') != std::string::npos || level == 0
            ? gameAPI::AbilityCommon::getMainParamValueBySpecial(ability, levelText, nullptr)
            : gameAPI::AbilityCommon::getMainParamValue(ability, static_cast<unsigned>(level));
    bonus.values = {param("&value", formatAbilityValue(ability, value).data()),
                    param("&time", wholePart(ability, "action_time")),
                    param("&cooldown", wholePart(ability, "cooldown")),
                    param("&duration", wholePart(ability, "duration_sec")),
                    param("&health", wholePart(ability, "health_%")),
                    param("&damage", wholePart(ability, "dmg_%_from_dps_per_second"))};
    return bonus;
}

Bonus bonusOf(const Gain& gain) {
    switch (gain.getBonusType()) {
    case Gain::BonusType::Parameters:
        return attributeBonus(gain);
    case Gain::BonusType::Auras:
        return auraBonus(gain);
    case Gain::BonusType::Abilities:
        return abilityBonus(gain);
    default:
        TOLMAR_SOFT_ASSERT(!"Wrong bonus type!");
        return {};
    }
}

void setHint(UIElement* elem, ui_lib::hint::Factory factory) {
    elem->getProp<UIPHint>()->setContent(std::move(factory), 0, glm::vec2(0.0f), glm::vec2(0.0f));
}

UIElement* descriptionOf(const Gain& gain, const std::string& name, Params params) {
    std::string key = "IDS_GAIN_" + name;
    const uint32_t target = gain.getTarget();
    switch (gain.getPurpose()) {
    case Gain::Purpose::Faction:
        key += "_FACTION";
        params.push_back(param("&unit_faction",
                               localization_tool::getLocalizedName(static_cast<Unit::Faction>(target), 0)));
        break;
    case Gain::Purpose::UnitClass:
        key += "_TYPE";
        params.push_back(
            param("&unit_type", localization_tool::getLocalizedName(static_cast<Unit::Type>(target), 0)));
        break;
    case Gain::Purpose::UnitType:
        key += "_NAME";
        params.push_back(
            param("&unit_name", localization_tool::getLocalizedName(static_cast<Unit::Name>(target))));
        break;
    default:
        key += "_ALL";
        break;
    }
    UIElement* text = ui_lib::text::createLocalized("Description", key.c_str(), params, {kTextWidth, -3.0f},
                                                    textStyle(Font::Name::TahomaRegular, 5, 0xFF000000u),
                                                    {kTextX, 19.0f}, false);
    text->setAnchor(UIElement::Align::CenterLeft);
    return text;
}

// The player's unit of the gain's kind, or the kind at tier 0 and level 1
// with `owned` false.
UnitInfo targetUnit(Unit::Name name, const std::function<UnitInfo(Unit::Name)>& unitInfo, bool& owned) {
    UnitInfo info = unitInfo ? unitInfo(name) : UnitInfo();
    owned = unitInfo && info.name < Unit::Name::Num;
    if (owned)
        return info;
    return UnitInfo(name < Unit::Name::Num ? name : Unit::Name(0), Unit::Tier(0), 1);
}

UIElement* unitTarget(Unit::Name name, const std::function<UnitInfo(Unit::Name)>& unitInfo) {
    bool owned = false;
    const UnitInfo info = targetUnit(name, unitInfo, owned);
    UIElement* unitCard = card(info, true, 0.2f, {322.0f, -9.0f});
    setHint(unitCard, hintFactory(info.name));
    if (!owned) {
        UIElement* overlay = ui_lib::image::create("Overlay", "text_area_2_c", glm::vec2(0.0f));
        overlay->setSize(unitCard->getSize() + glm::vec2(6.0f));
        overlay->setAlpha(0.3f, false);
        overlay->setZOrder(6);
        unitCard->addChild(overlay);
    }
    unitCard->addChild(ui_lib::text::createLocalized(
        "Ownership", owned ? "IDS_PERIODIC_EVENT_GAIN_HAS_UNIT" : "IDS_PERIODIC_EVENT_GAIN_HAS_NOT_UNIT",
        {100.0f, -1.0f}, textStyle(Font::Name::TahomaBold, 2, owned ? 0xFF39B43Fu : 0xFFCC4848u),
        {0.0f, 50.0f}, true));
    return unitCard;
}

UIElement* targetOf(const Gain& gain, const std::function<UnitInfo(Unit::Name)>& unitInfo) {
    const uint32_t target = gain.getTarget();
    switch (gain.getPurpose()) {
    case Gain::Purpose::Faction: {
        const auto faction = static_cast<Unit::Faction>(target);
        UIElement* badge = ui_lib::image::create("Target", getFactionBadgeImage(faction), kTargetPos, 0.63f);
        setHint(badge,
                ui_lib::hint::hintFactory(localization_tool::getLocalizedName(faction, 0).c_str(),
                                          localization_tool::getLocalizedHint(faction, 0).c_str(), {}));
        return badge;
    }
    case Gain::Purpose::UnitClass: {
        const auto type = static_cast<Unit::Type>(target);
        UIElement* badge = ui_lib::image::create("Target", getTypeBadgeImage(type), kTargetPos, 1.0f);
        setHint(badge, ui_lib::hint::hintFactory(localization_tool::getLocalizedName(type, 0).c_str(),
                                                 localization_tool::getLocalizedHint(type, 0).c_str(), {}));
        return badge;
    }
    case Gain::Purpose::UnitType:
        return unitTarget(static_cast<Unit::Name>(target), unitInfo);
    default: {
        UIElement* badge = ui_lib::image::create("Target", "badge_unit_all", kTargetPos, 1.0f);
        badge->addChild(ui_lib::text::createLocalized("IDS_COMMON_ALL", {40.0f, -1.0f},
                                                      textStyle(Font::Name::PobedaBold, 7, 0xFFFFFFFFu),
                                                      {2.0f, 0.0f}, true));
        setHint(badge, ui_lib::hint::hintFactory("IDS_PERIODIC_EVENT_GAIN_FOR_ALL",
                                                 "IDS_HINT_PERIODIC_EVENT_GAIN_FOR_ALL", {}));
        return badge;
    }
    }
}

uint32_t gainColor(Gain::Tier tier) {
    switch (tier) {
    case Gain::Tier::Legendary:
        return 0xFFF8C837u;
    case Gain::Tier::Epic:
        return 0xFFF095FFu;
    default:
        return 0xFF0ED3FFu;
    }
}

} // namespace

UIElement* gainCard(const Gain& gain, const glm::vec2& pos,
                    const std::function<UnitInfo(Unit::Name)>& unitInfo) {
    const uint32_t color = gainColor(gain.getTier());
    UIElement* root = ui_lib::empty::create("GainCard", {831.0f, 111.0f}, pos);
    root->setAlignAndAnchor(1, 1);
    UIElement* bkg =
        ui_lib::text_area::create("Bkg", ui_lib::text_area::Type::Second, {766.0f, 111.0f}, glm::vec2(0.0f));
    bkg->setZOrder(0);
    bkg->setAlignAndAnchor(5, 5);
    root->addChild(bkg);

    UIElement* gradient = ui_lib::image::create("gradient", "gradient", {0.0f, -3.0f});
    gradient->setSize(bkg->getSize());
    gradient->getProp<UIPImage>()->setColor(color);
    gradient->setAlpha(0.6f, false);
    gradient->setZOrder(1);
    bkg->addChild(gradient);

    Bonus bonus = bonusOf(gain);
    bonus.name = upper(bonus.name);

    UIElement* wreath = ui_lib::wreath::create(glm::vec2(0.0f), color, false, color, 0.57f);
    wreath->setAlpha(0.6f, false);
    wreath->setAlignAndAnchor(3, 4);
    bkg->addChild(wreath);
    UIElement* iconBkg = ui_lib::image::create("gain_bkg_icon", {0.0f, 1.0f});
    iconBkg->getProp<UIPImage>()->setColor(color);
    iconBkg->setZOrder(1);
    if (gain.getBonusType() == Gain::BonusType::Auras)
        iconBkg->setAlpha(0.0f, false);
    wreath->addChild(iconBkg);
    wreath->addChild(ui_lib::image::create("Icon", bonus.icon.c_str(), {0.0f, -2.0f}, bonus.iconScale));

    const std::string titleKey = "IDS_GAIN_" + bonus.name + "_TITLE";
    UIElement* title = ui_lib::text::createLocalized("Title", titleKey.c_str(), {kTextWidth, -1.0f},
                                                     textStyle(Font::Name::TahomaBold, 6, 0xFF000000u),
                                                     {kTextX, -32.0f}, false);
    title->setAnchor(UIElement::Align::CenterLeft);
    bkg->addChild(title);
    UIElement* line = ui_lib::line::create({kTextWidth, 2.0f}, {kTextX, -13.0f}, 0xFFF2E9D0u, 1.0f);
    line->setAnchor(UIElement::Align::CenterLeft);
    bkg->addChild(line);
    if (!bonus.name.empty())
        bkg->addChild(descriptionOf(gain, bonus.name, bonus.values));
    bkg->addChild(targetOf(gain, unitInfo));
    return root;
}

} // namespace units_logic::ui::lib
