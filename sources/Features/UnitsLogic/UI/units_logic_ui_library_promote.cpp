// The promotion card items: a unit before and after its rise, as a card in a
// wreath and as a table of its values; and the hint of a unit kind.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>
#include <vector>

namespace units_logic::ui::lib {
namespace {

using gameAPI::Unit;

constexpr uint32_t kPaperText = 0xFF282014u;
constexpr uint32_t kGreen = 0xFF114E00u;
constexpr uint32_t kBlack = 0xFF000000u;

ui_lib::text::Info textStyle(Font::Name font, unsigned int size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = static_cast<Font::Size>(std::min(size, static_cast<unsigned int>(Font::Size::Num) - 1));
    info.color = color;
    return info;
}

// The kind's values at the unit's name, tier and level; nothing it wears.
UnitInfo kindRecord(unsigned int uid) {
    const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(uid, false);
    UnitInfo info(unit.get());
    info.unit.reset();
    return info;
}

UnitInfo raised(UnitInfo info) {
    info.tier = static_cast<Unit::Tier>(static_cast<int>(info.tier) + 1);
    return info;
}

UIElement* valueText(const std::string& value, unsigned int size, uint32_t color, float x) {
    UIElement* text = ui_lib::text::create(value.c_str(), {100.0f, -1.0f},
                                           textStyle(Font::Name::TahomaBold, size, color), {x, -1.0f}, false);
    text->setAnchor(UIElement::Align::CenterRight);
    return text;
}

std::string kindPower(const UnitInfo& info) {
    return ui_tools::numberToString(Unit::calcPower(info.name, info.tier, info.level,
                                                    gameAPI::ParameterResearches(), String(), 0.0f, 0.0f),
                                    false)
        .data();
}

} // namespace

UIElement* _promoteParamRow(const PromoteParamRow& row, PromoteItemType type) {
    UIElement* icon = ui_lib::image::create(row.icon.c_str(), row.pos, 0.5f);
    UIElement* title = ui_lib::text::createLocalized(row.titleKey.c_str(), {200.0f, -1.0f},
                                                     textStyle(Font::Name::TahomaRegular, 6, kPaperText),
                                                     {25.0f, 0.0f}, true);
    title->setAnchor(UIElement::Align::CenterLeft);
    icon->addChild(title);
    icon->addChild(
        valueText(row.first, row.valueSize, type == PromoteItemType::Promoted ? kGreen : kBlack, 304.0f));
    if (type == PromoteItemType::Comparison) {
        const uint32_t color = row.first == row.second ? kBlack : kGreen;
        UIElement* arrow = ui_lib::image::create("change_param_arrow", {333.0f, 0.0f});
        arrow->getProp<UIPImage>()->setColor(color);
        icon->addChild(arrow);
        icon->addChild(valueText(row.second, row.valueSize, color, 474.0f));
    }
    UIElement* touch = ui_lib::empty::create({364.0f, 30.0f}, {152.0f, 0.0f});
    touch->getProp<UIPHint>()->setContent(
        ui_lib::hint::hintFactory(row.hintTitle.c_str(), row.hintText.c_str(), {}), row.hintPlacement,
        glm::vec2(0.0f), glm::vec2(0.0f));
    icon->addChild(touch);
    return icon;
}

UIElement* promoteCardItem(unsigned int uid, PromoteItemType type, const glm::vec2& pos) {
    UnitInfo info = kindRecord(uid);
    if (type == PromoteItemType::Promoted)
        info = raised(info);
    UIElement* wreath = ui_lib::wreath::create(pos, 1.05f);
    UIElement* holder = ui_lib::empty::create({428.0f, 44.0f}, {0.0f, -159.0f});
    wreath->addChild(holder);
    const Unit::Name name = info.name;
    const Unit::Tier tier = info.tier;
    if (UIElement* header = ui_lib::header::create(holder, [name, tier](UIElement* text) {
            const std::string title = localization_tool::getLocalizedName(name) +
                                      " <clr:" + getRarityColorTag(static_cast<unsigned int>(tier)) + ">(" +
                                      localization_tool::getLocalizedName(tier) + ")</clr>";
            ui_tools::changeText(text, title.c_str());
        })) {
        header->setPos(glm::vec2(0.0f), true);
        header->setAlign(UIElement::Align::Center);
        holder->addChild(header);
    }
    wreath->addChild(card(info, false, 0.6f, {0.0f, -2.0f}));
    return wreath;
}

UIElement* promoteParamsItem(unsigned int uid, PromoteItemType type, const glm::vec2& pos) {
    const UnitInfo record = kindRecord(uid);
    const UnitInfo first = type == PromoteItemType::Promoted ? raised(record) : record;
    const UnitInfo second = type == PromoteItemType::Comparison ? raised(record) : record;
    UIElement* table = ui_lib::empty::create({10.0f, 10.0f}, pos);
    std::vector<PromoteParamRow> rows = {
        {"icon_power",
         "IDS_COMMON_OVERALL_POWER",
         kindPower(first),
         kindPower(second),
         9,
         {-144.0f, 149.0f},
         "IDS_COMMON_UNIT_POWER",
         "IDS_HINT_COMMON_UNIT_POWER",
         3},
        {"icon_att_level",
         "IDS_UNITS_INFO_MAX_LEVEL",
         std::to_string(Unit::cfg_MaxLevel(first.tier)),
         std::to_string(Unit::cfg_MaxLevel(second.tier)),
         7,
         {-144.0f, 180.0f},
         "IDS_UNITS_ATTRIBUTE_MAX_LEVEL",
         "IDS_HINT_UNITS_MAX_LEVEL",
         3},
    };
    std::vector<Unit::Attribute> attributes = {Unit::Attribute::Hp, Unit::Attribute::Dps};
    if (Unit::getTypeByName(record.name) != Unit::Type::Infantry)
        attributes.push_back(Unit::Attribute::DpsSecondary);
    float y = 207.0f;
    for (const Unit::Attribute attribute : attributes) {
        rows.push_back({getAttributeIcon(attribute),
                        localization_tool::getNameKey(attribute),
                        getAttributeText(first, attribute, 0),
                        getAttributeText(second, attribute, 0),
                        7,
                        {-144.0f, y},
                        localization_tool::getLocalizedName(attribute),
                        localization_tool::getLocalizedHint(attribute),
                        0});
        y += 27.0f;
    }
    for (const PromoteParamRow& row : rows)
        table->addChild(_promoteParamRow(row, type));
    return table;
}

UIElement* promoteItem(unsigned int uid, PromoteItemType type, const glm::vec2& pos) {
    UIElement* item = ui_lib::empty::create({10.0f, 10.0f}, pos);
    for (UIElement* child :
         {promoteCardItem(uid, type, glm::vec2(0.0f)), promoteParamsItem(uid, type, glm::vec2(0.0f))}) {
        child->setZOrder(0);
        item->addChild(child);
    }
    return item;
}

std::function<UIElement*()> hintFactory(Unit::Name name) {
    return [name] {
        ui_tools::AlignScope topLeft(UIElement::Align::TopLeft, UIElement::Align::TopLeft);
        UIElement* panel = ui_lib::empty::create({10.0f, 10.0f}, glm::vec2(0.0f));
        UIElement* title =
            ui_lib::text::create(localization_tool::getLocalizedName(name).c_str(), {300.0f, -1.0f},
                                 textStyle(Font::Name::TahomaBold, 6, 0xFFFFFF9Fu), glm::vec2(0.0f), false);
        panel->addChild(title);
        float y = title->getSize().y + 10.0f;
        UIElement* line = ui_lib::image::create("_white_4x4_", {0.0f, y});
        line->setSize({300.0f, 2.0f});
        line->getProp<UIPImage>()->setColor(0xFFE6D0ACu);
        line->setAlpha(0.2f, false);
        panel->addChild(line);
        y += 2.0f + 10.0f;
        const std::string hints[] = {localization_tool::getLocalizedHint(Unit::getFactionByName(name), 0),
                                     localization_tool::getLocalizedHint(Unit::getTypeByName(name), 0)};
        for (const std::string& hint : hints) {
            UIElement* text =
                ui_lib::text::create(hint.c_str(), {300.0f, 0.0f},
                                     textStyle(Font::Name::TahomaBold, 5, 0xFFFFFFFFu), {0.0f, y}, false);
            panel->addChild(text);
            y += text->getSize().y + 10.0f;
        }
        panel->setSize({300.0f, y - 10.0f + 5.0f});
        return panel;
    };
}

} // namespace units_logic::ui::lib
