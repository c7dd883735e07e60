#include "sources/Features/Battle/UI/BattleUnitTooltip.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace battle::ui {

namespace {

using gameAPI::Unit;

constexpr unsigned kTopLeft = 0, kTopCentre = 1, kCentreLeft = 3, kCentreRight = 5, kBottomLeft = 6,
                   kBottomCentre = 7, kBottomRight = 8;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kPale = 0xFFFFFF9Eu, kGrey = 0xFFC6C6C6u;
constexpr uint32_t kLineColour = 0xFFE6D0ACu;
constexpr float kLineAlpha = 0.2f;
constexpr float kMinWidth = 200.0f;
// Between the body and the point, and the body's margin from the screen's sides.
constexpr float kArrowGap = 45.0f;
constexpr float kScreenMargin = 5.0f;
constexpr float kIconStep = 60.0f;
constexpr float kAuraIconScale = 0.36f;
constexpr float kAbilityIconScale = 0.308f;
constexpr uint32_t kAbilitySlots = 3;

BattleUnitTooltip* gInstance = nullptr;

ui_lib::text::Info style(Font::Size size, uint32_t colour, int alignment) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = colour;
    info.lineAlignment = alignment;
    info.shadow = true;
    info.shadowOffset = {0.0f, 2.0f};
    return info;
}
constexpr int kLeft = 0, kCentred = 1;

UIElement* placed(UIElement* parent, UIElement* element, unsigned align, unsigned anchor) {
    element->setAlignAndAnchor(align, anchor);
    parent->addChild(element);
    return element;
}

UIElement* line(UIElement* body, float width, float y) {
    return placed(body, ui_lib::line::create({width, 2.0f}, {0.0f, y}, kLineColour, kLineAlpha), kTopCentre,
                  4);
}

// An icon, its image, a spacer and a text laid out as one row.
UIElement* iconRow(UIElement* body, const glm::vec2& pos, const char* image, float spacer, UIElement* text) {
    UIElement* row = ui_lib::empty::create({10.0f, 10.0f}, pos);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    UIElement* icon = ui_lib::image::create(image, {0.0f, 0.0f}, 0.4f);
    icon->getProp<UIPImage>()->setColor(kPale);
    row->addChild(icon);
    row->addChild(ui_lib::empty::create({spacer, 10.0f}, {0.0f, 0.0f}));
    row->addChild(text);
    return placed(body, row, kTopLeft, kCentreLeft);
}

// The ability's icon on its backing disc, or the aura's icon.
UIElement* slotIcon(gameAPI::AbilityType ability, const Unit::AuraType& aura) {
    float scale = 1.0f;
    if (aura.attributeType != Unit::Attribute::Num) {
        const char* image = units_logic::ui::lib::getAuraIcon(aura, scale);
        return ui_lib::image::create(image, {0.0f, 0.0f}, scale * kAuraIconScale);
    }
    const char* image = units_logic::ui::lib::getAbilityIcon(ability, scale);
    UIElement* icon = ui_lib::image::create(image, {0.0f, 0.0f}, scale * kAbilityIconScale);
    UIElement* disc = ui_lib::image::create("medal_ability_bkg", {0.0f, 1.5f}, kAbilityIconScale);
    disc->getProp<UIPImage>()->setColor(0xFFF9EEDEu);
    disc->setZOrder(-1);
    icon->addChild(disc);
    return icon;
}

std::string levelText(unsigned level) {
    return ui_tools::localizeWithParams("IDS_COMMON_LEVEL",
                                        {{"&level", std::to_string(level), nullptr, false}});
}

} // namespace

BattleUnitTooltip::BattleUnitTooltip(UIElement* parent) {
    mRoot = ui_lib::empty::create("BattleUnitTooltip", {10.0f, 10.0f}, {0.0f, 0.0f});
    mRoot->setZOrder(1000000);
    parent->addChild(mRoot);
    mRoot->setVisible(false);
}

BattleUnitTooltip::~BattleUnitTooltip() {
    UIElement::destroyElement(mRoot);
}

void BattleUnitTooltip::create(UIElement* parent) {
    if (!parent)
        return;
    destroy();
    gInstance = new BattleUnitTooltip(parent);
}

void BattleUnitTooltip::destroy() {
    delete gInstance;
    gInstance = nullptr;
}

UIElement* BattleUnitTooltip::getRoot() {
    return gInstance ? gInstance->mRoot : nullptr;
}

const BattleUnitTooltip* BattleUnitTooltip::get() {
    return gInstance;
}

void BattleUnitTooltip::show(Team side, const Unit& unit, const glm::vec2& point) {
    if (gInstance)
        gInstance->_show(side, unit, point);
}

void BattleUnitTooltip::hide() {
    if (!gInstance)
        return;
    gInstance->mRoot->setVisible(false);
    gInstance->_clear();
}

bool BattleUnitTooltip::onTouch(InputEvent& touch) {
    return gInstance && gInstance->mRoot->dispatchTouch(touch);
}

void BattleUnitTooltip::_clear() {
    mAuraIcons.clear();
    mAbilityIcons.clear();
    mRoot->removeAllChildren(true);
}

void BattleUnitTooltip::_show(Team side, const Unit& unit, const glm::vec2& point) {
    _clear();
    const glm::vec2 screen = render::get()->getScreenSize();
    const Align align = point.y < screen.y * 0.5f ? Align::Below : Align::Above;
    mRoot->addChild(_createUnitTooltip(side, unit, align));
    mRoot->setAbsPos(point - glm::vec2(5.0f), true);
    if (UIElement* body = mRoot->getChildByPath("Content.Body")) {
        const float left = body->getAbsPos().x;
        const float width = body->getSize().x;
        if (left <= 0.0f)
            body->setAbsPos({kScreenMargin, body->getAbsPos().y}, true);
        else if (left + width >= screen.x)
            body->setAbsPos({screen.x - kScreenMargin - width, body->getAbsPos().y}, true);
    }
    mRoot->setVisible(true);
}

UIElement* BattleUnitTooltip::_createUnitTooltip(Team side, const Unit& unit, Align align) {
    UIElement* content = ui_lib::empty::create("Content", {0.0f, 0.0f}, {0.0f, 0.0f});
    UIElement* body = ui_lib::image::create("Body", "hint_bkg", {0.0f, 0.0f});
    content->addChild(body);
    float width = kMinWidth;
    float height = 100.0f;

    UIElement* name = ui_lib::text::createWithUpdater(
        [unit](UIElement* element) {
            const std::string text =
                localization_tool::getLocalizedName(unit.getName()) + " " + levelText(unit.getLevel());
            element->getProp<UIPText>()->setText(text.c_str());
        },
        {300.0f, -1.0f}, style(Font::Size::S17, kWhite, kCentred), {10.0f, 19.0f}, false);
    placed(body, name, kTopLeft, kCentreLeft);
    width = std::max(width, name->getSize().x + 20.0f);

    const Unit::Type type = Unit::getTypeByName(unit.getName());
    UIElement* hint =
        ui_lib::text::create(localization_tool::getLocalizedHint(type, localization_tool::kKindRole).c_str(),
                             {300.0f, -1.0f}, style(Font::Size::S15, kPale, kLeft), {0.0f, 105.0f}, false);
    placed(body, hint, kTopCentre, kTopCentre);
    width = std::max(width, hint->getSize().x + 20.0f);
    height = hint->getSize().y + 115.0f;

    line(body, width - 20.0f, 34.0f);
    line(body, width - 20.0f, 100.0f);
    iconRow(body, {14.0f, 54.0f}, "icon_unit_power", 9.0f,
            ui_lib::text::create(std::to_string(unit.getPower()).c_str(), {200.0f, -1.0f},
                                 style(Font::Size::S17, kPale, kCentred), {0.0f, 0.0f}, false));
    iconRow(body, {10.0f, 82.0f}, units_logic::ui::lib::getTypeBadgeImage(type), 7.0f,
            ui_lib::text::create(localization_tool::getLocalizedName(type, 0).c_str(), {200.0f, -1.0f},
                                 style(Font::Size::S17, kPale, kCentred), {0.0f, 0.0f}, false));

    std::vector<UIElement*> icons;
    for (uint32_t slot = 1; slot <= kAbilitySlots; ++slot) {
        const unsigned level = Unit::getAbilityLevel(unit.getLevel(), slot);
        if (level == 0)
            continue;
        UIElement* icon = nullptr;
        if (Unit::isAuraAbility(unit.getName(), slot)) {
            const Unit::AuraType aura = Unit::getAuraType(unit.getName(), slot);
            if (aura.attributeType == Unit::Attribute::Num)
                continue;
            icon = slotIcon(gameAPI::AbilityType::Num, aura);
            icon->getProp<UIPButton>()->setClickCallback([this, side, icon] { _onAuraClick(side, icon); });
            mAuraIcons.push_back({aura, level, icon});
        } else {
            const gameAPI::AbilityType ability = Unit::getAbilityType(unit.getName(), slot);
            if (ability == gameAPI::AbilityType::Num)
                continue;
            icon = slotIcon(ability, {});
            icon->getProp<UIPButton>()->setClickCallback([this, side, icon] { _onAbilityClick(side, icon); });
            mAbilityIcons.push_back({ability, level, icon});
        }
        UIElement* glow = ui_lib::image::create("Glow", "glow", {0.0f, 0.0f}, 1.4f);
        glow->setZOrder(-1);
        glow->setVisible(false);
        icon->addChild(glow);
        icons.push_back(icon);
    }
    if (!icons.empty()) {
        line(body, width - 20.0f, height);
        const float top = height + 10.0f;
        placed(body,
               ui_lib::text::createLocalized("IDS_BATTLE_HERO_ABILITIES", {300.0f, -1.0f},
                                             style(Font::Size::S12, kGrey, kCentred), {0.0f, top + 5.0f},
                                             false),
               kTopCentre, kTopCentre);
        const float first = -float(icons.size() - 1) * kIconStep / 2.0f;
        for (size_t k = 0; k < icons.size(); ++k) {
            icons[k]->setPos({first + kIconStep * float(k), top + 48.0f}, true);
            placed(body, icons[k], kTopCentre, 4);
        }
        height = top + 82.0f;
    }
    body->setSize({width, height});

    UIElement* arrow = ui_lib::image::create("hint_arrow", "hint_arrow", {0.0f, 0.0f});
    content->addChild(arrow);
    if (align == Align::Below) {
        body->setAnchor(kTopCentre);
        content->setPos({0.0f, kArrowGap}, true);
        arrow->setAlignAndAnchor(kTopCentre, kBottomCentre);
    } else {
        body->setAnchor(kBottomCentre);
        content->setPos({0.0f, -kArrowGap}, true);
        arrow->setAlignAndAnchor(kBottomCentre, kTopCentre);
        arrow->getProp<UIPImage>()->setFlipY(true);
    }
    return content;
}

void BattleUnitTooltip::_onAuraClick(Team side, UIElement* icon) {
    for (const AuraIcon& record : mAuraIcons) {
        if (UIElement* glow = record.icon->getChild("Glow"))
            glow->setVisible(record.icon == icon);
        if (record.icon == icon)
            _showSidePanel(_createAbilityContent(side, gameAPI::AbilityType::Num, record.aura, record.level));
    }
}

void BattleUnitTooltip::_onAbilityClick(Team side, UIElement* icon) {
    for (const AbilityIcon& record : mAbilityIcons) {
        if (UIElement* glow = record.icon->getChild("Glow"))
            glow->setVisible(record.icon == icon);
        if (record.icon == icon)
            _showSidePanel(_createAbilityContent(side, record.ability, {}, record.level));
    }
}

void BattleUnitTooltip::_showSidePanel(UIElement* panel) {
    UIElement* body = mRoot->getChildByPath("Content.Body");
    if (!body) {
        UIElement::destroyElement(panel);
        return;
    }
    UIElement::destroyElement(body->getChild("AbilityContent"));
    body->addChild(panel);
    UIElement* panelBody = panel->getChild("Body");
    const float height = body->getSize().y;
    const float top = body->getAbsPos().y;
    const float own = panelBody->getSize().y;
    panelBody->setAbsPos({panelBody->getAbsPos().x, height > own ? top + height - own : top}, true);
}

UIElement* BattleUnitTooltip::_createAbilityContent(Team side, gameAPI::AbilityType ability,
                                                    Unit::AuraType aura, unsigned level) {
    const bool isAura = aura.attributeType != Unit::Attribute::Num;
    UIElement* panel = ui_lib::empty::create("AbilityContent", {0.0f, 0.0f}, {-15.0f, 34.0f});
    panel->setAlign(kBottomLeft);
    UIElement* body = ui_lib::image::create("Body", "hint_bkg", {0.0f, 0.0f});
    body->setAnchor(kCentreRight);
    body->setSize({341.0f, 160.0f});
    panel->addChild(body);
    UIElement* icon =
        slotIcon(isAura ? gameAPI::AbilityType::Num : ability, isAura ? aura : Unit::AuraType{});
    icon->setPos({35.0f, 35.0f}, true);
    placed(body, icon, kTopLeft, 4);
    placed(body,
           ui_lib::text::createWithUpdater(
               isAura ? lib::getAuraName(aura, level) : lib::getAbilityName(ability, level), {260.0f, -1.0f},
               style(Font::Size::S17, kPale, kLeft), {70.0f, 8.0f}, false),
           kTopLeft, kTopLeft);
    placed(body, ui_lib::line::create({260.0f, 2.0f}, {200.0f, 41.0f}, kLineColour, kLineAlpha), kTopLeft, 4);
    UIElement* description = ui_lib::text::createWithUpdater(
        isAura ? localization_tool::getLocalizedDescCallback(aura) : lib::getAbilityDesc(ability),
        {260.0f, -1.0f}, style(Font::Size::S15, kPale, kLeft), {70.0f, 50.0f}, false);
    placed(body, description, kTopLeft, kTopLeft);
    body->setSize({341.0f, std::max(58.0f, description->getSize().y + 57.0f)});
    UIElement* arrow = ui_lib::image::create("hint_arrow", "hint_arrow", {-6.0f, 0.0f});
    arrow->setAnchor(kCentreLeft);
    arrow->getProp<UIPImage>()->setRotation(90.0f);
    panel->addChild(arrow);
    if (side == Team::Left) {
        panel->setAlign(kBottomRight);
        body->setAnchor(kCentreLeft);
        arrow->setAnchor(kCentreRight);
        arrow->getProp<UIPImage>()->setRotation(-90.0f);
        arrow->setPos({6.0f, 0.0f}, true);
    }
    return panel;
}

} // namespace battle::ui
