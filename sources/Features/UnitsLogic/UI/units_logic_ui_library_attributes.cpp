#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_attributes.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace units_logic::ui::lib {
namespace {

using gameAPI::Unit;
using Attribute = Unit::Attribute;

constexpr float kRowWidth = 280.0f;
constexpr int kLevelMark = 28;
constexpr glm::vec2 kGainPos{145.0f, 9.0f};
// The least room between a value and its gain.
constexpr float kGainGap = 8.0f;
constexpr Attribute kFullExtra[] = {Attribute::CritChance, Attribute::CritCoef, Attribute::Accuracy,
                                    Attribute::Dodge, Attribute::HpRestore};

void setText(UIElement* row, const char* name, const std::string& text) {
    if (UIElement* elem = row->getChild(name))
        elem->getProp<UIPText>()->setText(text.c_str());
}

void mark(UIElement* row, int value) {
    row->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int2, value);
}

void addHint(UIElement* row, const std::string& title, const std::string& text) {
    row->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory(title.c_str(), text.c_str(), {}), 0,
                                        glm::vec2(-109.0f, 0.0f), glm::vec2(0.0f));
}

std::vector<Attribute> attributesOf(Unit::Name name, bool full) {
    std::vector<Attribute> attributes{Attribute::Hp, Attribute::Dps};
    if (Unit::getTypeByName(name) != Unit::Type::Infantry)
        attributes.push_back(Attribute::DpsSecondary);
    attributes.push_back(Attribute::FireRate);
    attributes.push_back(Attribute::Armor);
    if (full)
        attributes.insert(attributes.end(), std::begin(kFullExtra), std::end(kFullExtra));
    return attributes;
}

// A row of the toolkit with the next-level gain where the level-up effect
// slides it in from, clear of a value with its share ("180 (4%)").
UIElement* unitRow() {
    UIElement* row = ui_lib::attribute::create(false, kRowWidth);
    row->getChild("TextAddValue")->setPos(kGainPos, true);
    return row;
}

UIElement* levelRow(unsigned level) {
    UIElement* row = unitRow();
    row->getChild("Icon")->getProp<UIPImage>()->setMaterial("icon_att_level", true);
    setText(row, "TextName", ui_tools::localize("IDS_UNITS_INFO_CURRENT_LEVEL"));
    setText(row, "TextValue", std::to_string(level));
    setText(row, "TextAddValue", "+1");
    row->getChild("TextAddValue")->setVisible(false);
    addHint(row, "IDS_UNITS_ATTRIBUTE_CURRENT_LEVEL", "IDS_HINT_UNITS_CURRENT_LEVEL");
    mark(row, kLevelMark);
    return row;
}

// The share of damage that armour stops, or the chance to dodge, as the
// battle computes them, in whole percent.
std::string withShare(Attribute attribute, const std::string& text, float value) {
    if (text == "0" || (attribute != Attribute::Armor && attribute != Attribute::Dodge))
        return text;
    const float points = float(battle::api::clampedTrunc<int>(value));
    const float share = attribute == Attribute::Armor ? battle::api::ParamsLogic::armorReduction(points)
                                                      : battle::api::ParamsLogic::dodgeChance(points);
    return text + " (" + std::to_string(battle::api::clampedTrunc<int>(share * 100.0f)) + "%)";
}

void fillAttributeRow(UIElement* row, const UnitInfo& info, Attribute attribute, unsigned level) {
    row->getChild("Icon")->getProp<UIPImage>()->setMaterial(getAttributeIcon(attribute), true);
    setText(row, "TextName", localization_tool::getLocalizedName(attribute));
    setText(row, "TextValue",
            withShare(attribute, getAttributeText(info, attribute, level),
                      getAttributeValue(info, attribute, level)));
    const std::string gain = getAttributeDiffText(info, level + 1, attribute, level);
    UIElement* add = row->getChild("TextAddValue");
    if (gain.empty()) {
        if (add)
            UIElement::destroyElement(add);
    } else if (add) {
        setText(row, "TextAddValue", "+" + gain);
        // A long value (a high level's millions) pushes its gain along, clear of it.
        if (const UIElement* value = row->getChild("TextValue"))
            add->setPos({std::max(kGainPos.x, value->getPos().x + value->getSize().x + kGainGap), kGainPos.y},
                        true);
    }
    addHint(row, localization_tool::getNameKey(attribute), localization_tool::getHintKey(attribute));
}

} // namespace

UIElement* _attributesList(const UnitInfo& info, unsigned int level, bool full, const glm::vec2& pos,
                           const glm::vec2& maxSize, float spacing) {
    if (!VANTOR_CHECK_ENUM(Name, info.name, Unit::Name::Num)) {
        UIElement* failed = ui_lib::empty::create("_failed_attrs", glm::vec2(0.0f), pos);
        failed->setZOrder(0);
        return failed;
    }
    if (level == 0)
        level = info.level;
    std::vector<UIElement*> rows{levelRow(level)};
    for (Attribute attribute : attributesOf(info.name, full)) {
        UIElement* row = unitRow();
        mark(row, static_cast<int>(attribute));
        fillAttributeRow(row, info, attribute, level);
        rows.push_back(row);
    }
    UIElement* list = ui_lib::attribute::createList(rows, true, spacing);
    UIElement* answer = list;
    if (maxSize.x > 0.0f && maxSize.y > 0.0f && list->getSize().y > maxSize.y) {
        list->setAlign(1);
        list->setAnchor(1);
        // The rows go in the list's content, which is what it scrolls.
        answer = ui_lib::scroller::createVertical("AttributesScroller", maxSize, glm::vec2(0.0f));
        answer->getProp<UIPScroller>()->addElement(list);
        answer->getProp<UIPScroller>()->updateContent();
    }
    answer->setPos(pos, true);
    return answer;
}

UIElement* attributesList(const UnitInfo& info, unsigned int level, bool full, const glm::vec2& pos) {
    return _attributesList(info, level, full, pos, glm::vec2(0.0f), 0.0f);
}

UIElement* attributesList(const UnitInfo& info, unsigned int level, bool full, const glm::vec2& pos,
                          const glm::vec2& maxSize) {
    return _attributesList(info, level, full, pos, maxSize, 0.0f);
}

UIElement* attributesList(const UnitInfo& info, unsigned int level, bool full, const glm::vec2& pos,
                          float spacing) {
    return _attributesList(info, level, full, pos, glm::vec2(0.0f), spacing);
}

UIElement* overallPower(unsigned int power, const glm::vec2& pos) {
    UIElement* row = ui_lib::attribute::createOverallPower(40, false, 130.0f);
    setText(row, "TextName", ui_tools::localize("IDS_COMMON_UNIT_POWER"));
    setText(row, "TextValue", ui_tools::numberToString(power, true).data());
    if (row->getChild("TouchCatcher"))
        row->getProp<UIPHint>()->setContent(
            ui_lib::hint::hintFactory("IDS_COMMON_UNIT_POWER", "IDS_HINT_COMMON_UNIT_POWER", {}), 3,
            glm::vec2(0.0f), glm::vec2(0.0f));
    row->setPos(pos, true);
    return row;
}

UIElement* overallPower(const UnitInfo& info, const glm::vec2& pos, float scale) {
    const unsigned power = info.unit ? info.unit->getPower(info.level, Unit::Tier::Num)
                                     : Unit::calcPower(info.name, info.tier, info.level,
                                                       gameAPI::ParameterResearches(), String(), 0.0f, 0.0f);
    if (std::fabs(scale - 1.0f) < 0.001f)
        return overallPower(power, pos);
    return overallPower(battle::api::clampedTrunc<unsigned>(double(power) * scale), pos);
}

} // namespace units_logic::ui::lib
