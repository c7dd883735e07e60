#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_attributes.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace equip_logic::ui::lib {
namespace {

using gameAPI::Equip;
using Attribute = gameAPI::Unit::Attribute;
using Faction = gameAPI::Unit::Faction;

constexpr uint32_t kRaisedColor = 0xFF005AFEu;
constexpr uint32_t kPlainColor = 0xFF000000u;
constexpr uint32_t kGainColor = 0xFF114E00u;
constexpr uint32_t kLineColor = 0xFFE6D0ACu;
constexpr uint32_t kNameColor = 0xFF282014u;
constexpr int kBonusRowBase = 100;
constexpr float kModifyRowWidth = 364.0f;
constexpr float kModifyRowHeight = 27.0f;
constexpr float kModifyFirstRow = 30.0f;

bool isNation(Faction faction) {
    return static_cast<int>(faction) >= 0 && faction <= Faction::Germany;
}

bool raisedByEmblem(Attribute attribute) {
    return attribute == Attribute::Hp || attribute == Attribute::Dps || attribute == Attribute::DpsSecondary;
}

float valueOf(const EquipInfo& info, Attribute attribute, unsigned grade, Faction faction, bool factionOnly) {
    return Equip::getAttributeValue(info.type, info.slot, info.tier, grade, attribute, faction, factionOnly,
                                    false);
}

std::string iconOfFaction(Faction faction) {
    return std::string("icon_att_") + gameAPI::Unit::factionToString(faction);
}

void setHint(UIElement* elem, ui_lib::hint::Factory factory, uint32_t placement, const glm::vec2& offset) {
    elem->getProp<UIPHint>()->setContent(std::move(factory), placement, offset, glm::vec2(0.0f));
}

ui_lib::hint::Factory keysHint(Attribute attribute) {
    return ui_lib::hint::hintFactory(localization_tool::getNameKey(attribute).c_str(),
                                     localization_tool::getHintKey(attribute).c_str(), {});
}

// The faction row's hint: the attribute's title block and whether the bonus
// is on, built each time the hint opens.
ui_lib::hint::Factory factionRowHint(Attribute attribute, bool modified) {
    return [attribute, modified]() -> UIElement* {
        UIElement* holder = ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f));
        UIElement* block = ui_lib::title::create(localization_tool::getNameKey(attribute).c_str(),
                                                 localization_tool::getHintKey(attribute).c_str(), {});
        ui_tools::setAlign(block, 7);
        ui_tools::setAnchor(block, 7);
        holder->addChild(block);
        const glm::vec2 blockSize = block->getSize();
        UIElement* line =
            ui_lib::line::create(glm::vec2(blockSize.x, 2.0f), glm::vec2(0.0f, -10.0f), kLineColor, 0.2f);
        ui_tools::setAlign(line, 1);
        block->addChild(line);
        ui_lib::text::Info style;
        style.font = Font::Name::TahomaBold;
        style.size = Font::Size::S15;
        style.lineLayout = 1;
        style.shadow = true;
        style.shadowOffset = glm::vec2(0.0f, 2.0f);
        UIElement* text = ui_lib::text::createLocalized(
            "Text", modified ? "IDS_EQUIPS_UPGRADE_BONUS_ATTR_ON" : "IDS_EQUIPS_UPGRADE_BONUS_ATTR_OFF",
            glm::vec2(blockSize.x, -4.0f), style, glm::vec2(0.0f, -20.0f), true);
        if (text) {
            ui_tools::setAlign(text, 0);
            ui_tools::setAnchor(text, 6);
            block->addChild(text);
        }
        const float textHeight = text ? text->getSize().y : 0.0f;
        holder->setSize(glm::vec2(blockSize.x, blockSize.y + textHeight + 30.0f));
        return holder;
    };
}

// An attribute row of the list, its value text and colour filled.
UIElement* attributeRow(float width, const std::string& icon, const std::string& value, uint32_t valueColor,
                        bool colourValue) {
    UIElement* row = ui_lib::attribute::create(true, width);
    row->getChild("Icon")->getProp<UIPImage>()->setMaterial(icon.c_str(), false);
    UIElement* text = row->getChild("TextValue");
    ui_tools::changeText(text, value.c_str());
    if (colourValue)
        text->getProp<UIPText>()->setColor(valueColor);
    row->getChild("ArrowAddValue")->setVisible(false);
    row->getChild("TextAddValue")->setVisible(false);
    return row;
}

ui_lib::text::Info modifyStyle(Font::Name font, int size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = static_cast<Font::Size>(size);
    style.color = color;
    return style;
}

struct ModifyRowInfo {
    UIElement* icon = nullptr;
    std::string name;
    std::string before;
    std::string after;
    int sizeIndex = 0;
};

// One comparison row at y in the holder; the texts are the icon's children.
UIElement* _modifyAttributeRow(UIElement* holder, float y, const ModifyRowInfo& row, bool beforeModified) {
    UIElement* elem = ui_lib::empty::create(glm::vec2(kModifyRowWidth, kModifyRowHeight), glm::vec2(0.0f, y));
    ui_tools::setAlign(elem, 1);
    ui_tools::setAnchor(elem, 1);
    holder->addChild(elem);
    elem->addChild(row.icon);
    if (UIElement* name = ui_lib::text::createLocalized("Text", row.name.c_str(), glm::vec2(200.0f, -1.0f),
                                                        modifyStyle(Font::Name::TahomaRegular, 6, kNameColor),
                                                        glm::vec2(25.0f, 0.0f), true)) {
        ui_tools::setAnchor(name, 3);
        row.icon->addChild(name);
    }
    const auto value = [&](const std::string& text, float x, uint32_t color) {
        if (UIElement* elem = ui_lib::text::create("Text", text.c_str(), glm::vec2(100.0f, -1.0f),
                                                   modifyStyle(Font::Name::TahomaBold, row.sizeIndex, color),
                                                   glm::vec2(x, -1.0f), true)) {
            ui_tools::setAnchor(elem, 5);
            row.icon->addChild(elem);
        }
    };
    value(row.before, 304.0f, beforeModified ? kGainColor : kPlainColor);
    if (beforeModified)
        return elem;
    const uint32_t color = row.before != row.after ? kGainColor : kPlainColor;
    UIElement* arrow = ui_lib::image::create("Image", "change_param_arrow", glm::vec2(333.0f, 0.0f));
    arrow->getProp<UIPImage>()->setColor(color);
    row.icon->addChild(arrow);
    value(row.after, 474.0f, color);
    return elem;
}

UIElement* rowIcon(const std::string& image) {
    return ui_lib::image::create("Image", image.c_str(), glm::vec2(-144.0f, 0.0f), 0.5f);
}

} // namespace

std::vector<Attribute> getAttributes(const EquipInfo& info) {
    std::vector<Attribute> found;
    for (int value = 0; value < static_cast<int>(Attribute::Num); ++value) {
        const Attribute attribute = static_cast<Attribute>(value);
        if (valueOf(info, attribute, info.grade, Faction::Num, false) > 0.0f)
            found.push_back(attribute);
    }
    return found;
}

std::string formatAttributeValue(Attribute attribute, bool shortNumbers, float value) {
    char text[32];
    switch (attribute) {
    case Attribute::CritChance:
        std::snprintf(text, sizeof(text), "%.1f%%", double(value));
        return text;
    case Attribute::CritCoef:
        std::snprintf(text, sizeof(text), "%.1f%%", std::round(double(value) * 1000.0) / 10.0);
        return text;
    case Attribute::FireRate:
        std::snprintf(text, sizeof(text), "%.1f", double(value));
        return text;
    default:
        break;
    }
    // Clamped before the conversion: out of range it would be undefined.
    const double truncated = std::isnan(value) ? 0.0 : std::trunc(double(value));
    const int whole = static_cast<int>(std::fmin(std::fmax(truncated, double(INT32_MIN)), double(INT32_MAX)));
    if (shortNumbers)
        return ui_tools::numberToString(whole, true).data();
    std::snprintf(text, sizeof(text), "%d", whole);
    return text;
}

std::string getAttributeValueText(const EquipInfo& info, Attribute attribute, unsigned grade,
                                  bool shortNumbers) {
    float value = valueOf(info, attribute, grade, Faction::Num, false);
    if (info.modifiedWithEmblem && raisedByEmblem(attribute))
        value *= 1.0f + Equip::getFactionBonus();
    return formatAttributeValue(attribute, shortNumbers, value);
}

std::string getAttributeValueText(const EquipInfo& info, Attribute attribute, unsigned grade, Faction faction,
                                  bool factionOnly, bool shortNumbers) {
    return formatAttributeValue(attribute, shortNumbers,
                                valueOf(info, attribute, grade, faction, factionOnly));
}

UIElement* attributes(EquipInfo info, bool, unsigned maxRows, const glm::vec2& pos, float width,
                      float maxHeight, bool shortNumbers) {
    std::vector<UIElement*> rows;
    const Faction counted = info.modifiedWithEmblem ? info.faction : Faction::None;
    for (const Attribute attribute : getAttributes(info)) {
        if (maxRows != 0 && rows.size() >= maxRows)
            break;
        const float value = valueOf(info, attribute, info.grade, counted, false);
        UIElement* row =
            attributeRow(width, units_logic::ui::lib::getAttributeIcon(attribute),
                         formatAttributeValue(attribute, shortNumbers, value),
                         info.modifiedWithEmblem ? kRaisedColor : kPlainColor, raisedByEmblem(attribute));
        row->getChild("TextName")
            ->getProp<UIPLocalizable>()
            ->setCallback(localization_tool::getLocalizedNameCallback(attribute));
        setHint(row, keysHint(attribute), 0, glm::vec2(-109.0f, 0.0f));
        row->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int2, static_cast<int>(attribute));
        rows.push_back(row);
    }
    if (isNation(info.faction)) {
        Attribute bonus = Attribute::Num;
        const float bonusValue =
            Equip::getFactionBonusAttribute(info.toInfo(), info.grade, info.faction, bonus);
        if (bonus != Attribute::Num && bonusValue > 0.0f) {
            UIElement* row =
                attributeRow(width, iconOfFaction(info.faction),
                             formatAttributeValue(bonus, shortNumbers,
                                                  valueOf(info, bonus, info.grade, info.faction, true)),
                             info.modifiedWithEmblem ? kRaisedColor : kPlainColor, true);
            row->getChild("TextName")
                ->getProp<UIPLocalizable>()
                ->setCallback(localization_tool::getLocalizedNameCallback(bonus));
            setHint(row, factionRowHint(bonus, info.modifiedWithEmblem), 0, glm::vec2(-109.0f, 0.0f));
            row->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int2,
                                                   static_cast<int>(bonus) + kBonusRowBase);
            if (!info.modifiedWithEmblem)
                row->multiplyAlpha(0.5f, true);
            rows.push_back(row);
        }
    }
    UIElement* list = ui_lib::attribute::createList(rows, true, 0.0f);
    list->setPos(pos, true);
    if (maxHeight <= 0.0f || list->getSize().y <= maxHeight)
        return list;
    ui_tools::setAlign(list, 0);
    ui_tools::setAnchor(list, 0);
    list->setPos(glm::vec2(5.0f, 0.0f), true);
    UIElement* scroller = ui_lib::scroller::createVertical("AttributesListScroller",
                                                           glm::vec2(width + 10.0f, maxHeight - 15.0f),
                                                           glm::vec2(pos.x - 5.0f, pos.y));
    ui_tools::setAlign(scroller, 4);
    ui_tools::setAnchor(scroller, 0);
    UIPScroller* prop = scroller->getProp<UIPScroller>();
    prop->addElement(list);
    prop->updateContent();
    UIElement* line = ui_lib::line::create(glm::vec2(width + 14.0f, 2.0f), glm::vec2(0.0f), kLineColor, 1.0f);
    ui_tools::setAlign(line, 7);
    ui_tools::setAnchor(line, 1);
    line->setZOrder(-1);
    scroller->addChild(line);
    return scroller;
}

UIElement* attributes(const Equip* equip, bool flag, unsigned maxRows, const glm::vec2& pos, float width,
                      float maxHeight, bool shortNumbers) {
    return attributes(EquipInfo(equip), flag, maxRows, pos, width, maxHeight, shortNumbers);
}

UIElement* overallPower(unsigned power, const glm::vec2& pos, bool highlighted, bool withAddValue) {
    UIElement* row = ui_lib::attribute::createOverallPower(withAddValue ? 28 : 40, withAddValue, 200.0f);
    row->getChild("TextName")->getProp<UIPLocalizable>()->setKey("IDS_COMMON_EQUIP_POWER");
    UIElement* value = row->getChild("TextValue");
    if (highlighted)
        value->getProp<UIPText>()->setColor(kRaisedColor);
    ui_tools::changeText(value, ui_tools::numberToString(power, true).data());
    if (withAddValue)
        if (UIElement* add = value->getChild("TextAddValue"))
            add->setVisible(false);
    if (row->getChild("TouchCatcher"))
        setHint(row, ui_lib::hint::hintFactory("IDS_COMMON_EQUIP_POWER", "IDS_HINT_COMMON_EQUIP_POWER", {}),
                3, glm::vec2(0.0f));
    row->setPos(pos, true);
    return row;
}

UIElement* modifyAttributes(EquipInfo info, const glm::vec2& pos, float maxHeight) {
    const EquipInfo& before = info;
    EquipInfo after = info;
    after.modifiedWithEmblem = !info.modifiedWithEmblem;
    const bool beforeModified = before.modifiedWithEmblem;
    UIElement* holder = ui_lib::empty::create("Empty", glm::vec2(10.0f), pos);

    ModifyRowInfo power{rowIcon("icon_power"), "IDS_COMMON_EQUIP_POWER",
                        ui_tools::numberToString(before.toInfo().getPower(0.0f), false).data(),
                        ui_tools::numberToString(after.toInfo().getPower(0.0f), false).data(), 9};
    setHint(_modifyAttributeRow(holder, 0.0f, power, beforeModified),
            ui_lib::hint::hintFactory("IDS_COMMON_EQUIP_POWER", "IDS_HINT_COMMON_EQUIP_POWER", {}), 3,
            glm::vec2(0.0f));

    const auto nameHint = [](Attribute attribute) {
        return ui_lib::hint::hintFactory(localization_tool::getLocalizedName(attribute).c_str(),
                                         localization_tool::getLocalizedHint(attribute).c_str(), {});
    };
    int rows = 0;
    for (const Attribute attribute : getAttributes(before)) {
        ModifyRowInfo row{rowIcon(units_logic::ui::lib::getAttributeIcon(attribute)),
                          localization_tool::getNameKey(attribute),
                          getAttributeValueText(before, attribute, before.grade, false),
                          getAttributeValueText(after, attribute, after.grade, false), 7};
        setHint(_modifyAttributeRow(holder, kModifyFirstRow + kModifyRowHeight * float(rows++), row,
                                    beforeModified),
                nameHint(attribute), 0, glm::vec2(0.0f));
    }
    Attribute bonus = Attribute::Num;
    // A piece of no faction has no faction bonus to ask for.
    if (isNation(before.faction))
        Equip::getFactionBonusAttribute(before.toInfo(), before.grade, before.faction, bonus);
    if (bonus != Attribute::Num) {
        const auto text = [&](const EquipInfo& record) {
            return formatAttributeValue(
                bonus, false,
                valueOf(record, bonus, record.grade, record.faction, record.modifiedWithEmblem));
        };
        ModifyRowInfo row{rowIcon(iconOfFaction(before.faction)), localization_tool::getNameKey(bonus),
                          text(before), text(after), 7};
        setHint(_modifyAttributeRow(holder, kModifyFirstRow + kModifyRowHeight * float(rows++), row,
                                    beforeModified),
                nameHint(bonus), 0, glm::vec2(0.0f));
    }
    const float height = kModifyFirstRow + kModifyRowHeight * float(rows);
    holder->setSize(glm::vec2(kModifyRowWidth, height));
    if (maxHeight >= height)
        return holder;
    ui_tools::setAlign(holder, 0);
    ui_tools::setAnchor(holder, 0);
    holder->setPos(glm::vec2(0.0f, 7.0f), true);
    UIElement* scroller = ui_lib::scroller::createVertical(
        "Scroller", glm::vec2(beforeModified ? kModifyRowWidth : 524.0f, maxHeight - 5.0f),
        glm::vec2(beforeModified ? pos.x : 0.0f, pos.y - 7.0f));
    UIPScroller* prop = scroller->getProp<UIPScroller>();
    prop->addElement(holder);
    prop->updateContent();
    return scroller;
}

UIElement* modifyPreview(const EquipInfo& info, const glm::vec2& pos) {
    UIElement* preview = ui_lib::empty::create("Empty", glm::vec2(10.0f), pos);
    UIElement* item = promoteCardItem(info, glm::vec2(0.0f));
    item->setZOrder(0);
    preview->addChild(item);
    UIElement* comparison = modifyAttributes(info, glm::vec2(0.0f, 188.0f), 158.0f);
    comparison->setZOrder(100);
    preview->addChild(comparison);
    return preview;
}

} // namespace equip_logic::ui::lib
