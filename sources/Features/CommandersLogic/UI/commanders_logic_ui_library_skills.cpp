// The commander's order blocks and order hint, attribute list and power row.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/saturating.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_attributes.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace commanders_logic::ui::lib {
namespace {

using gameAPI::Commander;
using Attribute = gameAPI::Unit::Attribute;

constexpr float kRowHeight = 94.0f;
constexpr uint32_t kGreen = 0xFF114E00u;
constexpr uint32_t kOrderColor = 0xFF918A7Cu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kHintWidth = 500.0f;
constexpr unsigned kListedOrderLevels = 4;

std::string upper(const char* text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

const char* iconOf(Attribute attribute) {
    switch (attribute) {
    case Attribute::Hp:
        return "icon_ability_medical_help_05x";
    case Attribute::Dps:
        return "icon_ability_pierce_armor_05x";
    default:
        return "icon_ability_double_attack_05x";
    }
}

ui_lib::text::Info style(Font::Size size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    return info;
}

ui_lib::text::Info hintStyle(Font::Size size, uint32_t color) {
    ui_lib::text::Info info = style(size, color);
    info.lineAlignment = 1;
    info.shadow = true;
    info.shadowOffset = glm::vec2(0.0f, 2.0f);
    return info;
}

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    UIPLocalizable::FormatParam out;
    out.tag = tag;
    out.value = std::move(value);
    return out;
}

UIElement* topLeftText(const char* name, const std::string& text, const glm::vec2& area,
                       const ui_lib::text::Info& info, const glm::vec2& pos) {
    UIElement* elem = ui_lib::text::create(name, text.c_str(), area, info, pos, false);
    elem->setAlignAndAnchor(0, 0);
    return elem;
}

// The order levels from current + 1 to last, each on a new line with the
// commander level that opens it and the order's value there.
std::string orderLevelList(gameAPI::AbilityType ability, unsigned current, unsigned last) {
    const std::string valueKey =
        "IDS_HINT_ABILITY_" + upper(gameAPI::AbilityCommon::abilityTypeToString(ability)) + "_LEVEL_VALUE";
    std::string list;
    for (unsigned orderLevel = current + 1; orderLevel <= last; ++orderLevel) {
        const ui_lib::text::Params params = {
            param("&a_lvl", std::to_string(orderLevel)),
            param("&u_lvl", std::to_string(Commander::getOrderLevelThreshold(orderLevel))),
            param("&param", units_logic::ui::lib::getAbilityLevelValueText(ability, orderLevel))};
        list += "\n" + ui_tools::localizeWithParams("IDS_HINT_ABILITY_LEVEL_BY_COMMANDER_LEVEL", params) +
                " " + ui_tools::localizeWithParams(valueKey.c_str(), params);
    }
    return list;
}

std::string orderDescription(gameAPI::AbilityType ability, unsigned current) {
    if (current == 0)
        return localization_tool::getLocalizedHintWithParams(ability, {}, true);
    namespace units = units_logic::ui::lib;
    return localization_tool::getLocalizedHintWithParams(
        ability,
        {param("&param", units::getAbilityLevelValueText(ability, current)),
         param("&alert", ui_tools::localize("IDS_HINT_ABILITY_WRONG_TYPE_ALERT")),
         param("&time", units::getAbilityStatText(ability, "action_time")),
         param("&cooldown", units::getAbilityStatText(ability, "cooldown")),
         param("&duration", units::getAbilityStatText(ability, "duration_sec")),
         param("&health", units::getAbilityStatText(ability, "health_%")),
         param("&damage", units::getAbilityStatText(ability, "dmg_%_from_dps_per_second")),
         param("&accuracy", units::getAbilityStatText(ability, "accuracy")),
         param("&num", units::getAbilityStatText(ability, "bomb_count"))},
        true);
}

UIElement* orderHintContent(gameAPI::AbilityType ability, Commander::Name name, unsigned level) {
    const unsigned orderLevel = Commander::getOrderLevel(level);
    const unsigned abilityMax = gameAPI::AbilityCommon::getMaxLevel(ability);
    const unsigned maxCommanderLevel = Commander::cfg_MaxLevel(Commander::getMaxTier(name));
    const unsigned current = std::min(orderLevel, abilityMax);
    const unsigned reachable = std::min(abilityMax, Commander::getOrderLevel(maxCommanderLevel));
    const unsigned last = std::min(orderLevel + kListedOrderLevels, reachable);

    UIElement* content = ui_tools::createElem("Container", 0, nullptr, ui_tools::getDefaultAlign(),
                                              ui_tools::getDefaultAnchor());
    const ui_lib::text::Info titleStyle = hintStyle(Font::Size::S20, 0xFFFDFE9Eu);
    const ui_lib::text::Info bodyStyle = hintStyle(Font::Size::S17, kWhite);
    std::string title = localization_tool::getLocalizedName(ability);
    if (current > 0)
        title +=
            " (" +
            ui_tools::localizeWithParams("IDS_COMMON_LEVEL", {param("&level", std::to_string(current))}) +
            ")";
    UIElement* titleText =
        topLeftText("Title", title, glm::vec2(kHintWidth, -1.0f), titleStyle, glm::vec2(0.0f));
    content->addChild(titleText);
    float y = titleText->getSize().y + 10.0f;

    UIElement* list = nullptr;
    float width = kHintWidth;
    if (current < last) {
        list = topLeftText("Levels", orderLevelList(ability, current, last), glm::vec2(kHintWidth, 0.0f),
                           bodyStyle, glm::vec2(0.0f));
        width = list->getSize().x;
    }
    UIElement* description = topLeftText("Description", orderDescription(ability, current),
                                         glm::vec2(width, 0.0f), bodyStyle, glm::vec2(0.0f, y));
    content->addChild(description);
    y += description->getSize().y + 15.0f;
    UIElement* line = ui_lib::line::create(glm::vec2(width, 2.0f), glm::vec2(0.0f, 30.0f), 0xFF7E7E7Eu, 1.0f);
    line->setAlignAndAnchor(0, 0);
    content->addChild(line);
    if (list) {
        list->setPos(glm::vec2(0.0f, y), true);
        content->addChild(list);
        y += list->getSize().y;
    }
    content->setSize(glm::vec2(width, y));
    return content;
}

void addOrderCardWithHint(UIElement* block, const CommanderInfo& info, const glm::vec2& pos) {
    const gameAPI::AbilityType ability = Commander::getAbilityType(info.name);
    UIElement* card = orderCardLarge(ability, pos, 1.0f);
    card->getProp<UIPHint>()->setContent(orderHintFactory(ability, info.name, info.level), 0, glm::vec2(0.0f),
                                         glm::vec2(0.0f));
    block->addChild(card);
    for (float x : {-90.0f, 90.0f}) {
        UIElement* star = ui_lib::image::create("icon_star_white", glm::vec2(x, pos.y), 0.6f);
        star->getProp<UIPImage>()->setColor(kOrderColor);
        block->addChild(star);
    }
}

UIElement* orderName(gameAPI::AbilityType ability, float y, int anchor) {
    UIElement* name = ui_lib::text::create("Name", localization_tool::getLocalizedName(ability).c_str(),
                                           glm::vec2(200.0f, -2.0f), style(Font::Size::S17, kOrderColor),
                                           glm::vec2(0.0f, y), true);
    name->setAnchor(anchor);
    return name;
}

UIElement* valueText(const char* name, uint32_t value, uint32_t color, const glm::vec2& pos) {
    UIElement* text =
        ui_lib::text::create(name, ui_tools::numberToString(value, true).data(), glm::vec2(80.0f, -1.0f),
                             style(Font::Size::S20, color), pos, false);
    text->setAnchor(3);
    return text;
}

UIElement* skillRow(Attribute attribute, uint32_t now, uint32_t next, gameAPI::Unit::Type type,
                    const glm::vec2& pos) {
    UIElement* row = ui_lib::text_area::create2("TextArea", glm::vec2(261.0f, 87.0f), pos);
    row->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int2, static_cast<int>(attribute));
    UIElement* touch =
        ui_lib::empty::create("Touch", row->getSize() + glm::vec2(40.0f, 0.0f), glm::vec2(-20.0f, 0.0f));
    touch->setZOrder(200);
    const std::string hintKey = "IDS_COMMANDERS_INFO_" + upper(gameAPI::Unit::attributeToString(attribute)) +
                                "_" + upper(gameAPI::Unit::typeToString(type));
    touch->getProp<UIPHint>()->setContent(
        ui_lib::hint::hintFactory(localization_tool::getLocalizedName(attribute).c_str(), hintKey.c_str(),
                                  {}),
        1, glm::vec2(-110.0f, 0.0f), glm::vec2(0.0f));
    row->addChild(touch);
    UIElement* icon = ui_lib::image::create("Icon", iconOf(attribute), glm::vec2(0.0f), 1.08f);
    icon->setAlign(3);
    UIElement* iconBkg = ui_lib::image::create("medal_ability_bkg", glm::vec2(0.0f, 2.0f), 0.54f);
    iconBkg->getProp<UIPImage>()->setColor(0xFFCCC0A9u);
    iconBkg->setZOrder(-1);
    icon->addChild(iconBkg);
    row->addChild(icon);
    UIElement* name = ui_lib::text::create("TextName", localization_tool::getLocalizedName(attribute).c_str(),
                                           glm::vec2(192.0f, -2.0f), style(Font::Size::S15, 0xFF000000u),
                                           glm::vec2(-74.0f, -16.0f), false);
    name->setAnchor(3);
    row->addChild(name);
    row->addChild(valueText("TextValue", now, 0xFF000000u, glm::vec2(-74.0f, 17.0f)));
    UIElement* nextText = valueText("TextNextValue", next, kGreen, glm::vec2(40.0f, 17.0f));
    nextText->setVisible(false);
    row->addChild(nextText);
    UIElement* arrow = ui_lib::image::create("Arrow", "change_param_arrow", glm::vec2(20.0f, 17.0f), 1.0f);
    arrow->getProp<UIPImage>()->setColor(kGreen);
    arrow->setVisible(false);
    row->addChild(arrow);
    return row;
}

} // namespace

UIElement* skillsList(const CommanderInfo& info, unsigned levelsGained, const glm::vec2& pos, bool withTitle,
                      float rowGap) {
    UIElement* list = ui_lib::empty::create("SkillsList", glm::vec2(10.0f), pos);
    const gameAPI::Unit::Type type = Commander::getSpecialization(info.name);
    if (withTitle) {
        const std::string key = "IDS_COMMANDERS_INFO_ATTRIBUTES_" + upper(gameAPI::Unit::typeToString(type));
        list->addChild(ui_lib::text::createLocalized(key.c_str(), glm::vec2(300.0f, -1.0f),
                                                     style(Font::Size::S17, 0xFF000000u),
                                                     glm::vec2(-19.0f, -60.0f), true));
    }
    float y = 0.0f;
    for (Attribute attribute : {Attribute::Hp, Attribute::Dps, Attribute::DpsSecondary}) {
        if (attribute == Attribute::DpsSecondary && type == gameAPI::Unit::Type::Infantry)
            continue;
        const auto valueAt = [&](uint32_t level) {
            return gameAPI::saturating::toUnsigned(
                Commander::getAttributeValue(info.name, level, info.tier, attribute, {}));
        };
        const uint32_t now = valueAt(info.level);
        if (now == 0)
            continue;
        list->addChild(skillRow(attribute, now, valueAt(info.level + levelsGained), type, {0.0f, y}));
        y += kRowHeight + rowGap;
    }
    return list;
}

UIElement* skillsList(const Commander* commander, unsigned levelsGained, const glm::vec2& pos, bool withTitle,
                      float rowGap) {
    return skillsList(CommanderInfo(commander), levelsGained, pos, withTitle, rowGap);
}

std::function<UIElement*()> orderHintFactory(gameAPI::AbilityType ability, Commander::Name name,
                                             unsigned level) {
    if (!VANTOR_CHECK_ENUM(gameAPI::AbilityType, ability, gameAPI::AbilityType::Num) ||
        !VANTOR_CHECK_ENUM(gameAPI::Commander::Name, name, Commander::Name::Num))
        return {};
    return [ability, name, level] { return orderHintContent(ability, name, level); };
}

UIElement* orderBlock(const CommanderInfo& info, const glm::vec2& pos) {
    UIElement* block = ui_lib::text_area::create2("Order", glm::vec2(236.0f, 357.0f), pos);
    const gameAPI::AbilityType ability = Commander::getAbilityType(info.name);
    addOrderCardWithHint(block, info, glm::vec2(0.0f, -94.0f));
    UIElement* name = orderName(ability, -14.0f, 1);
    block->addChild(name);
    const float lineY = name->getSize().y - 9.0f;
    constexpr float kLineHeight = 2.0f;
    block->addChild(
        ui_lib::line::create(glm::vec2(217.0f, kLineHeight), glm::vec2(0.0f, lineY), 0xFFD0CAB9u, 1.0f));
    UIElement* description = ui_lib::text::create(
        "Description", ui_tools::localize(localization_tool::getHintKey(ability, false).c_str()),
        glm::vec2(200.0f, -7.0f), style(Font::Size::S15, kBlack), glm::vec2(0.0f, lineY + kLineHeight + 5.0f),
        true);
    description->setAnchor(1);
    block->addChild(description);
    block->addChild(ui_lib::text::createLocalized("Title", "IDS_COMMANDERS_INFO_ORDER",
                                                  glm::vec2(200.0f, -1.0f), style(Font::Size::S17, kBlack),
                                                  glm::vec2(0.0f, -197.0f), true));
    return block;
}

UIElement* orderLevelUpBlock(const CommanderInfo& info, unsigned levelsGained, const glm::vec2& pos) {
    UIElement* block = ui_lib::text_area::create2("Order", glm::vec2(236.0f, 266.0f), pos);
    const gameAPI::AbilityType ability = Commander::getAbilityType(info.name);
    addOrderCardWithHint(block, info, glm::vec2(0.0f, -8.0f));
    block->addChild(orderName(ability, -84.0f, 7));
    UIElement* paper = ui_lib::image::create("Paper", "small_paper", glm::vec2(0.0f, 98.0f), 1.0f);
    block->addChild(paper);
    const uint32_t current = Commander::getOrderLevel(info.level);
    const uint32_t next = Commander::getOrderLevel(info.level + levelsGained);
    const auto number = [&](const char* elemName, uint32_t value, uint32_t color, float x) {
        paper->addChild(ui_lib::text::create(elemName, std::to_string(value).c_str(),
                                             glm::vec2(600.0f, 30.0f), style(Font::Size::S20, color),
                                             glm::vec2(x, -6.0f), true));
    };
    if (next <= current) {
        number("OrderLevel", current, 0xFF282014u, 0.0f);
        return block;
    }
    number("OrderLevel", current, 0xFF282014u, -20.0f);
    UIElement* arrow = ui_lib::image::create("Arrow", "change_param_arrow", glm::vec2(0.0f, -5.0f), 0.5f);
    arrow->getProp<UIPImage>()->setColor(kGreen);
    paper->addChild(arrow);
    number("NextOrderLevel", next, kGreen, 20.0f);
    return block;
}

UIElement* orderLevelUpBlock(const Commander* commander, unsigned levelsGained, const glm::vec2& pos) {
    return orderLevelUpBlock(CommanderInfo(commander), levelsGained, pos);
}

UIElement* powerRow(const CommanderInfo& info, const glm::vec2& pos) {
    const uint32_t power = info.commander ? info.commander->getPower(info.level, info.commander->getTier())
                                          : Commander::getPower(info.name, info.tier, info.level);
    UIElement* row = ui_lib::attribute::createOverallPower(40, false, 200.0f);
    if (UIElement* name = row->getChild("TextName"))
        ui_tools::changeText(name, ui_tools::localize("IDS_COMMON_COMMANDER_POWER"));
    if (UIElement* value = row->getChild("TextValue"))
        ui_tools::changeText(value, ui_tools::numberToString(power, true).data());
    if (row->getChild("TouchCatcher"))
        row->getProp<UIPHint>()->setContent(
            ui_lib::hint::hintFactory("IDS_COMMON_COMMANDER_POWER", "IDS_HINT_COMMON_COMMANDER_POWER", {}), 3,
            glm::vec2(0.0f), glm::vec2(0.0f));
    row->setPos(pos, true);
    return row;
}

} // namespace commanders_logic::ui::lib
