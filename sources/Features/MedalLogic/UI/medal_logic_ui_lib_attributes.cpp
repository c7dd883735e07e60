#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_attributes.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <vector>

namespace medal_logic::ui::lib {
namespace {

using Tier = gameAPI::Medal::Tier;
using Attribute = gameAPI::Unit::Attribute;

constexpr int kNumAttributes = 28;
constexpr int kLastBadgeTier = 10;
constexpr int kLastRealTier = 109;
constexpr uint32_t kLineColor = 0xFFE6D0ACu;

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    return {tag, std::move(value), {}, false};
}

// The frame colour of an unlocked ability, by medal tier.
uint32_t abilityFrameColor(Tier tier) {
    switch (static_cast<int>(tier)) {
    case 0:
        return 0xFF00B068u;
    case 1:
    case 2:
        return 0xFF1EDDFFu;
    case 3:
    case 4:
        return 0xFFECA7FFu;
    case 5:
    case 6:
        return 0xFFFFD11Eu;
    case 7:
    case 8:
        return 0xFFFF3434u;
    default:
        return 0xFFFFFFFFu;
    }
}

UIElement* attributeRow(const MedalInfo& info, Attribute attribute, float width) {
    UIElement* row = ui_lib::attribute::create(true, width);
    row->getChild("Icon")->getProp<UIPImage>()->setMaterial(units_logic::ui::lib::getAttributeIcon(attribute),
                                                            true);
    row->getChild("TextName")
        ->getProp<UIPLocalizable>()
        ->setCallback(localization_tool::getLocalizedNameCallback(attribute));
    ui_tools::changeText(row->getChild("TextValue"),
                         attributeValueToString(info, attribute, info.grade).c_str());
    for (const char* hidden : {"ArrowAddValue", "TextAddValue"})
        if (UIElement* part = row->getChild(hidden))
            part->setVisible(false);
    const std::string nameKey = localization_tool::getNameKey(attribute);
    const std::string hintKey = localization_tool::getHintKey(attribute);
    row->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory(nameKey.c_str(), hintKey.c_str(), {}), 0,
                                        glm::vec2(-109.0f, 0.0f), glm::vec2(0.0f));
    row->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int2, static_cast<int>(attribute));
    return row;
}

// The list moves into a scroller that shows maxHeight − 12 of it.
UIElement* intoScroller(UIElement* list, const glm::vec2& position, float width, float maxHeight) {
    list->setAlignAndAnchor(0, 0);
    list->setPos(glm::vec2(5.0f, 0.0f), true);
    UIElement* scroller = ui_lib::scroller::createVertical("AttributesListScroller",
                                                           glm::vec2(width + 10.0f, maxHeight - 12.0f),
                                                           glm::vec2(position.x - 5.0f, position.y));
    scroller->setAlignAndAnchor(4, 0);
    scroller->addChild(list);
    scroller->getProp<UIPScroller>()->updateContent();
    UIElement* line = ui_lib::line::create(glm::vec2(width + 14.0f, 2.0f), glm::vec2(0.0f), kLineColor, 1.0f);
    line->setAlignAndAnchor(7, 1);
    line->setZOrder(-1);
    scroller->addChild(line);
    return scroller;
}

ui_lib::text::Info hintTextStyle(Font::Size size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    style.lineAlignment = 1;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 2.0f);
    return style;
}

std::string coloredTierName(Tier tier) {
    return "<clr:" + getTierColorHex(tier) + ">" + localization_tool::getLocalizedMedalTierName(tier) +
           "</clr>";
}

UIElement* abilityHintContent(const MedalInfo& info) {
    const gameAPI::AbilityType abilityType = gameAPI::Medal::getAbilityType(info.type);
    const char* tierName = gameAPI::Medal::tierToString(info.tier);
    const Tier minTier = gameAPI::Medal::getAbilityStartTier(abilityType);
    const std::string name = localization_tool::getLocalizedName(abilityType);
    const int tier = static_cast<int>(info.tier);
    const bool locked = tier < static_cast<int>(minTier);
    const bool real = tier <= kLastRealTier;

    UIElement* container = ui_tools::createElem("Container", 0, nullptr, ui_tools::getDefaultAlign(),
                                                ui_tools::getDefaultAnchor());
    std::string title = name;
    if (real && !locked)
        title +=
            " (" +
            ui_tools::localizeWithParams("IDS_COMMON_LEVEL", {param("&level", coloredTierName(info.tier))}) +
            ")";
    UIElement* titleText =
        ui_lib::text::create(title.c_str(), glm::vec2(500.0f, -1.0f),
                             hintTextStyle(static_cast<Font::Size>(7), 0x00FDFE9Eu), glm::vec2(0.0f), true);
    titleText->setAlignAndAnchor(0, 0);
    container->addChild(titleText);

    std::string body;
    if (locked)
        body = ui_tools::localizeWithParams("IDS_MEDALS_ABILITY_LOCKED",
                                            {param("&name", name), param("&tier", coloredTierName(minTier))});
    else if (real) {
        namespace units = units_logic::ui::lib;
        body = localization_tool::getLocalizedHintWithParams(
            abilityType,
            {param("&param", units::getAbilityTierValueText(abilityType, tierName)),
             param("&time", units::getAbilityStatText(abilityType, "action_time")),
             param("&cooldown", units::getAbilityStatText(abilityType, "cooldown")),
             param("&duration", units::getAbilityStatText(abilityType, "duration_sec")),
             param("&health", units::getAbilityStatText(abilityType, "health_%")),
             param("&damage", units::getAbilityStatText(abilityType, "dmg_%_from_dps_per_second"))},
            true);
    }
    const float titleHeight = titleText->getSize().y;
    UIElement* bodyText = ui_lib::text::create(body.c_str(), glm::vec2(500.0f, 0.0f),
                                               hintTextStyle(static_cast<Font::Size>(6), 0xFFFFFFFFu),
                                               glm::vec2(0.0f, titleHeight + 10.0f), true);
    bodyText->setAlignAndAnchor(0, 0);
    container->addChild(bodyText);
    UIElement* line =
        ui_lib::line::create(glm::vec2(500.0f, 2.0f), glm::vec2(0.0f, 30.0f), 0xFF7E7E7Eu, 1.0f);
    line->setAlignAndAnchor(0, 0);
    container->addChild(line);
    container->setSize(glm::vec2(500.0f, titleHeight + 10.0f + bodyText->getSize().y + 5.0f));
    return container;
}

} // namespace

std::string attributeValueToString(const MedalInfo& info, Attribute attribute, uint32_t grade) {
    return equip_logic::ui::lib::formatAttributeValue(
        attribute, false, gameAPI::Medal::getAttributeValue(info.type, info.tier, grade, attribute));
}

UIElement* attributes(const MedalInfo& info, int maxRows, const glm::vec2& position, float width,
                      float maxHeight) {
    std::vector<UIElement*> rows;
    for (int a = 0; a < kNumAttributes; ++a) {
        const auto attribute = static_cast<Attribute>(a);
        if (!(gameAPI::Medal::getAttributeValue(info.type, info.tier, info.grade, attribute) > 0.0f))
            continue;
        rows.push_back(attributeRow(info, attribute, width));
        if (maxRows > 0 && int(rows.size()) >= maxRows)
            break;
    }
    UIElement* list = ui_lib::attribute::createList(rows, true, 0.0f);
    list->setPos(position, true);
    if (maxHeight > 0.0f && list->getSize().y > maxHeight)
        return intoScroller(list, position, width, maxHeight);
    return list;
}

UIElement* attributes(const gameAPI::Medal::Info& info, int maxRows, const glm::vec2& position, float width,
                      float maxHeight) {
    return attributes(MedalInfo(info), maxRows, position, width, maxHeight);
}

UIElement* attributes(const gameAPI::Medal* medal, int maxRows, const glm::vec2& position, float width,
                      float maxHeight) {
    const gameAPI::Medal::Info info =
        medal ? medal->getInfo()
              : gameAPI::Medal::Info(static_cast<gameAPI::Medal::Type>(0), Tier::Rare, 0, 0);
    return attributes(info, maxRows, position, width, maxHeight);
}

UIElement* ability(const MedalInfo& info, const glm::vec2& position) {
    const gameAPI::AbilityType abilityType = gameAPI::Medal::getAbilityType(info.type);
    const int minTier = static_cast<int>(gameAPI::Medal::getAbilityStartTier(abilityType));
    const int tier = static_cast<int>(info.tier);
    UIElement* badge = ui_lib::empty::create("Ability", glm::vec2(10.0f), position);
    UIElement* icon =
        ui_lib::image::create(units_logic::ui::lib::getAbilityIcon(abilityType), glm::vec2(0.0f));
    badge->addChild(icon);
    UIElement* frame = ui_lib::image::create("medal_ability_bkg", glm::vec2(0.0f), 0.5f);
    frame->setZOrder(-1);
    frame->setPos(glm::vec2(0.0f, 2.0f), true);
    badge->addChild(frame);
    if (tier <= kLastRealTier && tier >= minTier)
        frame->getProp<UIPImage>()->setColor(abilityFrameColor(info.tier));
    if (tier < minTier) {
        icon->setSaturation(0.0f, false);
        icon->setAlpha(0.5f, false);
        icon->addChild(ui_lib::image::create("icon_lock", glm::vec2(0.0f, 5.0f), 1.0f));
    } else if (tier <= kLastRealTier) {
        const std::string tierBadge =
            std::string("medal_ability_badge_") +
            gameAPI::Medal::tierToString(static_cast<Tier>(std::min(tier, kLastBadgeTier)));
        if (Material::get(tierBadge.c_str()))
            icon->addChild(ui_lib::image::create(tierBadge.c_str(), glm::vec2(0.0f, 32.0f), 0.5f));
    }
    setHintForAbility(icon, info, 3);
    return badge;
}

UIElement* ability(const gameAPI::Medal::Info& info, const glm::vec2& position) {
    return ability(MedalInfo(info), position);
}

void setHintForAbility(UIElement* elem, const MedalInfo& info, uint32_t placement) {
    if (!elem)
        return;
    elem->getProp<UIPHint>()->setContent([info] { return abilityHintContent(info); }, placement,
                                         glm::vec2(0.0f, 10.0f), glm::vec2(0.0f));
}

UIElement* overallPower(uint32_t power, bool withAdd, int lineWidth, const glm::vec2& position) {
    UIElement* row = ui_lib::attribute::createOverallPower(withAdd ? 28 : 40, withAdd, 200.0f);
    row->getChild("TextName")->getProp<UIPLocalizable>()->setKeyAndParams("IDS_MEDALS_MAIN_POWER", {});
    ui_tools::changeText(row->getChild("TextValue"), ui_tools::numberToString(power, true).data());
    if (UIElement* add = withAdd ? row->findChild("TextAddValue") : nullptr)
        add->setVisible(false);
    if (row->getChild("TouchCatcher"))
        row->getProp<UIPHint>()->setContent(
            ui_lib::hint::hintFactory("IDS_MEDALS_MAIN_POWER", "IDS_MEDALS_HINT_POWER", {}), 3,
            glm::vec2(0.0f), glm::vec2(0.0f));
    row->setPos(position, true);
    if (lineWidth > 0) {
        UIElement* line = ui_lib::line::create(glm::vec2(float(lineWidth), 2.0f), glm::vec2(-31.0f, 34.0f),
                                               kLineColor, 1.0f);
        line->setAnchor(3);
        row->addChild(line);
    }
    return row;
}

UIElement* overallPower(uint32_t power, int lineWidth, const glm::vec2& position) {
    return overallPower(power, false, lineWidth, position);
}

} // namespace medal_logic::ui::lib
