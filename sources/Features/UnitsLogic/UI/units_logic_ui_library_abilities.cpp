#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/Api/Aura.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace units_logic::ui::lib {
namespace {

using gameAPI::AbilityType;
using gameAPI::Unit;
using Params = ui_lib::text::Params;

// Slots beyond these hold nothing.
constexpr int kLastAbilityType = 60;
constexpr int kLastAuraAttribute = 27;
constexpr unsigned kMaxAuraLevels = 4;
constexpr float kHintWidth = 500.0f;

bool holdsSomething(Unit::Name name, unsigned slot) {
    if (Unit::isAuraAbility(name, slot))
        return static_cast<int>(Unit::getAuraType(name, slot).attributeType) <= kLastAuraAttribute;
    return static_cast<int>(Unit::getAbilityType(name, slot)) <= kLastAbilityType;
}

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    return {tag, std::move(value), {}, false};
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

ui_lib::text::Info hintStyle(uint32_t color) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.color = color;
    return style;
}

// The integer base values an ability's texts name.
Params abilityStats(AbilityType type, bool withDamage) {
    Params params = {param("&time", getAbilityStatText(type, "action_time")),
                     param("&cooldown", getAbilityStatText(type, "cooldown")),
                     param("&duration", getAbilityStatText(type, "duration_sec")),
                     param("&health", getAbilityStatText(type, "health_%"))};
    if (withDamage)
        params.push_back(param("&damage", getAbilityStatText(type, "dmg_%_from_dps_per_second")));
    return params;
}

// What a hint says of one slot, level by level.
struct SlotHint {
    bool isAura = false;
    AbilityType type{};
    Unit::AuraType aura;
    unsigned slot = 0;
    // The levels the slot has, and the one it stands at.
    unsigned levels = 0;
    unsigned level = 0;

    String valueAt(unsigned abilityLevel) const {
        return isAura
                   ? formatAuraValue(aura, int(abilityLevel))
                   : formatAbilityValue(type, gameAPI::AbilityCommon::getMainParamValue(type, abilityLevel));
    }
    std::string keyName() const {
        return upper(isAura ? Unit::auraToString(aura).data()
                            : gameAPI::AbilityCommon::abilityTypeToString(type));
    }
    std::string levelKey(const char* part) const {
        return (isAura ? "IDS_HINT_" : "IDS_HINT_ABILITY_") + keyName() + "_LEVEL_" + part;
    }
    // The main text and one line for each level above the current one.
    std::string upgradeText() const {
        std::string text = ui_tools::localize(levelKey("MAIN").c_str());
        for (unsigned k = level + 1; k <= levels; ++k) {
            Params params = {param("&a_lvl", std::to_string(k)),
                             param("&u_lvl", std::to_string(Unit::getAbilityUnlockLevel(k, slot))),
                             param("&param", valueAt(k).data())};
            if (!isAura) {
                const Params stats = abilityStats(type, false);
                params.insert(params.end(), stats.begin(), stats.end());
            }
            text += "\n" + ui_tools::localizeWithParams("IDS_HINT_ABILITY_LEVEL_BY_UNIT_LEVEL", params);
            text += " " + ui_tools::localizeWithParams(levelKey("VALUE").c_str(), params);
        }
        return text;
    }
    std::string description() const {
        Params params;
        if (!isAura)
            params = abilityStats(type, true);
        if (level > 0)
            params.push_back(param("&param", valueAt(level).data()));
        return isAura ? localization_tool::getLocalizedHintWithParams(aura, params, level > 0)
                      : localization_tool::getLocalizedHintWithParams(type, params, level > 0);
    }
    std::string title() const {
        return isAura ? ui_tools::localize(Unit::getAuraNameKey(aura).data())
                      : localization_tool::getLocalizedName(type);
    }
};

SlotHint slotHint(const UnitInfo& info, unsigned slot, bool preview) {
    SlotHint hint;
    hint.slot = slot;
    hint.isAura = Unit::isAuraAbility(info.name, slot);
    if (hint.isAura) {
        hint.aura = Unit::getAuraType(info.name, slot);
        hint.levels = std::min(battle::api::Aura::levelCount(hint.aura), kMaxAuraLevels);
    } else {
        hint.type = Unit::getAbilityType(info.name, slot);
        // Counted signed: a list without entries has no levels.
        const int entries =
            int(gameAPI::AbilityCommon::getConfigElem(hint.type).getElem("levels").getNumElems());
        hint.levels = unsigned(std::max(entries - 1, 0));
    }
    hint.level = preview ? 0 : std::min(Unit::getAbilityLevel(info.level, slot), hint.levels);
    return hint;
}

UIElement* hintContent(const SlotHint& hint) {
    UIElement* container = ui_lib::empty::create("Container", glm::vec2(10.0f), glm::vec2(0.0f));
    container->setZOrder(0);
    std::string title = hint.title();
    if (hint.level > 0)
        title = String("%s (%s)", title.c_str(),
                       ui_tools::localizeWithParams("IDS_COMMON_LEVEL",
                                                    {param("&level", std::to_string(hint.level))})
                           .c_str())
                    .data();
    UIElement* titleText = ui_lib::text::create("Title", title.c_str(), {kHintWidth, -1.0f},
                                                hintStyle(0xFFFDFE9Eu), {0.0f, 0.0f}, false);
    titleText->setAlignAndAnchor(0, 0);
    container->addChild(titleText);
    float y = titleText->getSize().y + 10.0f;

    UIElement* list = nullptr;
    float width = kHintWidth;
    if (hint.level < hint.levels) {
        list = ui_lib::text::create("Upgrades", hint.upgradeText().c_str(), {kHintWidth, -1.0f},
                                    hintStyle(0xFFFFFFFFu), glm::vec2(0.0f), false);
        list->setAlignAndAnchor(0, 0);
        width = list->getSize().x;
    }
    UIElement* description = ui_lib::text::create("Description", hint.description().c_str(), {width, -1.0f},
                                                  hintStyle(0xFFFFFFFFu), {0.0f, y}, false);
    description->setAlignAndAnchor(0, 0);
    container->addChild(description);
    y += description->getSize().y + 15.0f;
    UIElement* line = ui_lib::line::create({width, 2.0f}, {0.0f, 30.0f}, 0xFF7E7E7Eu, 1.0f);
    line->setAlignAndAnchor(0, 0);
    container->addChild(line);
    if (list) {
        list->setPos({0.0f, y}, true);
        container->addChild(list);
        y += list->getSize().y;
    }
    container->setSize({width, y});
    return container;
}

} // namespace

String formatAuraValue(const Unit::AuraType& aura, int level) {
    const float value = level >= 0 ? battle::api::Aura::levelValue(aura, unsigned(level)) : 0.0f;
    switch (static_cast<int>(aura.attributeType)) {
    case 6:
        return String("%d", battle::api::clampedTrunc<int>(double(value) * 100.0));
    case 1:
    case 4:
        return String("%.2f", double(value));
    default:
        return String("%d", battle::api::clampedTrunc<int>(value));
    }
}

std::vector<GradeAbilityInfo> getImprovedAbilities(const Unit* unit, int levels) {
    std::vector<GradeAbilityInfo> improved;
    if (!unit)
        return improved;
    const Unit::Name name = unit->getName();
    const int64_t target = std::max<int64_t>(int64_t(unit->getLevel()) + levels, 0);
    for (unsigned slot = 1; slot <= Unit::ABILITY_SLOTS; ++slot) {
        if (!holdsSomething(name, slot))
            continue;
        GradeAbilityInfo entry;
        entry.isAura = Unit::isAuraAbility(name, slot);
        if (entry.isAura)
            entry.aura = Unit::getAuraType(name, slot);
        else
            entry.ability = Unit::getAbilityType(name, slot);
        entry.slot = slot;
        entry.fromLevel = Unit::getAbilityLevel(unit->getLevel(), slot);
        entry.toLevel = Unit::getAbilityLevel(uint32_t(std::min<int64_t>(target, UINT32_MAX)), slot);
        if (entry.fromLevel < entry.toLevel)
            improved.push_back(entry);
    }
    return improved;
}

void setHintForAbility(UIElement* elem, const UnitInfo& info, unsigned slot, UIPHint::Align align,
                       bool preview) {
    if (!elem)
        return;
    const SlotHint hint = slotHint(info, slot, preview);
    elem->getProp<UIPHint>()->setContent([hint] { return hintContent(hint); }, align, {0.0f, 10.0f},
                                         {0.0f, 0.0f});
}

UIElement* abilityIcon(const UnitInfo& info, unsigned slot, bool preview) {
    const bool aura = Unit::isAuraAbility(info.name, slot);
    float scale = 1.0f;
    const char* iconName = aura ? getAuraIcon(Unit::getAuraType(info.name, slot), scale)
                                : getAbilityIcon(Unit::getAbilityType(info.name, slot), scale);
    UIElement* icon = ui_lib::image::create(iconName, glm::vec2(0.0f), scale);
    const unsigned level = preview ? 0 : Unit::getAbilityLevel(info.level, slot);
    if (!aura) {
        UIElement* background = ui_lib::image::create("medal_ability_bkg", {0.0f, 2.0f}, 0.5f);
        background->getProp<UIPImage>()->setColor(0xFFF9EEDEu);
        background->setZOrder(-1);
        icon->addChild(background);
    }
    if (!preview) {
        if (level > 0) {
            UIElement* badge = ui_lib::image::create("ability_level_bkg", {0.0f, 35.0f});
            badge->setAlpha(0.9f, false);
            ui_lib::text::Info style;
            style.font = Font::Name::TahomaBold;
            style.size = Font::Size::S20;
            badge->addChild(ui_lib::text::create(String::fromUInt(level).data(), {30.0f, -1.0f}, style,
                                                 {0.0f, -5.0f}, true));
            icon->addChild(badge);
        } else {
            icon->setSaturation(0.0f, false);
            icon->setAlpha(0.5f, false);
            icon->addChild(ui_lib::image::create("icon_lock", glm::vec2(0.0f), 0.7f));
        }
    }
    setHintForAbility(icon, info, slot, UIPHint::Above, preview);
    return icon;
}

UIElement* abilitiesList(const UnitInfo& info, const glm::vec2& pos, bool preview, float step) {
    UIElement* list = ui_lib::empty::create("Abilities", glm::vec2(10.0f), pos);
    // An empty slot before a filled one gets no icon of nothing.
    std::vector<unsigned> slots;
    for (unsigned slot = 1; slot <= Unit::ABILITY_SLOTS; ++slot)
        if (holdsSomething(info.name, slot))
            slots.push_back(slot);
    float x = -float(slots.empty() ? 0 : slots.size() - 1) * step * 0.5f;
    for (const unsigned slot : slots) {
        UIElement* icon = abilityIcon(info, slot, preview);
        icon->setPos({x, 0.0f}, true);
        list->addChild(icon);
        x += step;
    }
    return list;
}

} // namespace units_logic::ui::lib
