// The commander's attribute list, power row and level-up order block.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/saturating.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_attributes.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cctype>
#include <string>

namespace commanders_logic::ui::lib {
namespace {

using gameAPI::Commander;
using Attribute = gameAPI::Unit::Attribute;

constexpr float kRowHeight = 94.0f;
constexpr uint32_t kGreen = 0xFF114E00u;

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

UIElement* orderLevelUpBlock(const CommanderInfo& info, unsigned levelsGained, const glm::vec2& pos) {
    constexpr uint32_t kOrderColor = 0xFF918A7Cu;
    UIElement* block = ui_lib::text_area::create2("Order", glm::vec2(236.0f, 266.0f), pos);
    const gameAPI::AbilityType ability = Commander::getAbilityType(info.name);
    block->addChild(orderCardLarge(ability, glm::vec2(0.0f, -8.0f), 1.0f));
    for (float x : {-90.0f, 90.0f}) {
        UIElement* star = ui_lib::image::create("icon_star_white", glm::vec2(x, -8.0f), 0.6f);
        star->getProp<UIPImage>()->setColor(kOrderColor);
        block->addChild(star);
    }
    UIElement* name = ui_lib::text::create("Name", localization_tool::getLocalizedName(ability).c_str(),
                                           glm::vec2(200.0f, -2.0f), style(Font::Size::S17, kOrderColor),
                                           glm::vec2(0.0f, -84.0f), true);
    name->setAnchor(7);
    block->addChild(name);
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
