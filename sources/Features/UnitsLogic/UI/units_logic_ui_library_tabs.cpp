#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/context.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace units_logic::ui::lib {
namespace {

using gameAPI::Unit;

struct TabLook {
    const char* name;
    const char* side;
    const char* stripe;
    const char* label;
    unsigned stripeAlign;
};
constexpr TabLook kTabs[] = {
    {"UnitsTab", "left", "stripe_units", "IDS_UNITS_SUMMON_TAB_UNITS", 5},
    {"CommandersTab", "right", "stripe_commanders", "IDS_UNITS_SUMMON_TAB_COMMANDERS", 3},
};

constexpr std::pair<Unit::Faction, Unit::Type> kFilters[] = {
    {Unit::Faction::Num, Unit::Type::Num},     {Unit::Faction::Ussr, Unit::Type::Num},
    {Unit::Faction::America, Unit::Type::Num}, {Unit::Faction::UnitedKingdom, Unit::Type::Num},
    {Unit::Faction::Germany, Unit::Type::Num}, {Unit::Faction::Num, Unit::Type::Infantry},
    {Unit::Faction::Num, Unit::Type::Tank},    {Unit::Faction::Num, Unit::Type::Artillery},
};

bool isTab(UCTabTypes tab) {
    return tab == UCTabTypes::Units || tab == UCTabTypes::Commanders;
}

} // namespace

const char* getUCTabElemName(UCTabTypes tab) {
    return isTab(tab) ? kTabs[static_cast<int>(tab)].name : "Tab";
}

std::pair<Unit::Faction, Unit::Type> getFilterParams(UnitsFilterType filter) {
    if (!VANTOR_CHECK_ENUM(UnitsFilterType, filter, UnitsFilterType::Num))
        return kFilters[0];
    return kFilters[static_cast<int>(filter)];
}

UIElement* _createUCTab(UCTabTypes tab, const glm::vec2& pos, const char* groupName,
                        const std::function<void(UCTabTypes)>& onSwitch, UCTabTypes selected) {
    const TabLook& look = kTabs[isTab(tab) ? static_cast<int>(tab) : 0];
    UIElement* elem = ui_lib::empty::create(look.name, glm::vec2(0.0f), pos);
    UIPButton* button = elem->getProp<UIPButton>();
    button->setTouchFlag(true);
    button->setGroup(groupName);
    const std::string off = std::string("header_tabs_2_") + look.side + "_off";
    const std::string on = std::string("header_tabs_2_") + look.side + "_on";
    button->setStateInfo(UIPButton::State::Normal, off.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                         0xff6c7d86u);
    button->setStateInfo(UIPButton::State::Pressed, on.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                         0xff00ccffu);
    button->setStateInfo(UIPButton::State::Disabled, on.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                         0xff00ccffu);
    button->setClickCallback([onSwitch, tab] {
        if (onSwitch)
            onSwitch(tab);
    });
    if (tab == selected)
        button->setSelected(true);
    UIElement* stripe = ui_lib::image::create("Stripe", look.stripe, glm::vec2(26.0f, 1.0f), 0.4f);
    stripe->setAlign(look.stripeAlign);
    elem->addChild(stripe);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S15;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 1.0f);
    elem->addChild(ui_lib::text::createLocalized("Text", look.label, glm::vec2(150.0f, -1.0f), style,
                                                 glm::vec2(0.0f), true));
    return elem;
}

UIElement* _createUCTabs(const char* groupName, std::function<void(UCTabTypes)> onSwitch,
                         const glm::vec2& pos, UCTabTypes selected) {
    UIElement* tabs =
        ui_lib::scaled_bg::create("UCTabs", "header_tabs_2_panel_%s", glm::vec2(496.0f, 50.0f), pos);
    tabs->setAlign(1);
    UIPButton::createGroup(groupName);
    tabs->addChild(_createUCTab(UCTabTypes::Units, glm::vec2(-121.0f, 0.0f), groupName, onSwitch, selected));
    tabs->addChild(
        _createUCTab(UCTabTypes::Commanders, glm::vec2(121.0f, 0.0f), groupName, onSwitch, selected));
    return tabs;
}

void placeFactionFilterTabs(const char* group,
                            const std::function<std::function<void()>(UnitsFilterType)>& clickFor) {
    UIPButton::createGroup(group);
    UIElement* all = ui_tools::placeInParent(
        ui_lib::button::createTabWithText("IDS_COMMON_ALL", clickFor(UnitsFilterType::All), group, -160.0f));
    all->getProp<UIPButton>()->setSelected(true);
    const std::pair<const char*, UnitsFilterType> factionTabs[] = {
        {"icon_unit_faction_ussr", UnitsFilterType::Ussr},
        {"icon_unit_faction_usa", UnitsFilterType::America},
        {"icon_unit_faction_uk", UnitsFilterType::UnitedKingdom},
        {"icon_unit_faction_ger", UnitsFilterType::Germany},
    };
    float x = -83.0f;
    for (const auto& [icon, filter] : factionTabs) {
        ui_tools::placeInParent(ui_lib::button::createTabWithIcon(icon, clickFor(filter), group, x));
        x += 77.0f;
    }
}

UIElement* arrowButton(DirectionType direction, std::function<void(DirectionType)> onClick) {
    const bool right = direction == DirectionType::Right;
    const bool left = direction == DirectionType::Left;
    const float x = right ? 520.0f : left ? -520.0f : 0.0f;
    UIElement* arrow = ui_lib::empty::create(right  ? "Right"
                                             : left ? "Left"
                                                    : "",
                                             glm::vec2(0.0f), glm::vec2(x, 16.0f));
    arrow->setZOrder(20);
    UIPButton* button = arrow->getProp<UIPButton>();
    button->setHighlight(true);
    button->setStateInfo(UIPButton::State::Normal, "arrow_button_panel");
    button->setStateInfo(UIPButton::State::Pressed, "arrow_button_panel");
    button->setSpriteFlag(64, right);
    button->setTouchPadding(glm::vec2(25.0f, 40.0f));
    if (onClick)
        button->setClickCallback([direction, onClick] { onClick(direction); });
    UIElement* back = ui_lib::image::create("_bkg", "arrow_button_triangle_bkg", glm::vec2(0.0f), 1.0f);
    back->setZOrder(-1);
    back->getProp<UIPImage>()->setFlipX(right);
    arrow->addChild(back);
    back->setPos(glm::vec2(0.0f, 1.0f), false);
    if (gameAPI::context::getMode() == gameAPI::context::Mode::Owner)
        arrow->addChild(UIPNotification::create(glm::vec2(right ? -22.0f : 22.0f, 0.0f), 0.6f));
    return arrow;
}

} // namespace units_logic::ui::lib
