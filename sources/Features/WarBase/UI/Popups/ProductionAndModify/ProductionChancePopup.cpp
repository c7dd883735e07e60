#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionChancePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>

namespace war_base::ui {
namespace {

using api::ArsenalBuilding;
using Tier = gameAPI::Equip::Tier;

constexpr float kFirstRowY = -129.0f;
constexpr float kRowStep = 38.0f;

ui_lib::text::Info rowText(uint32_t color) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S20;
    style.color = color;
    return style;
}

} // namespace

std::string ProductionChancePopup::chanceText(unsigned int hundredthsOfPercent) {
    // Single precision, tenths rounded half away from zero.
    const float tenths = static_cast<float>(hundredthsOfPercent) * 0.01f * 10.0f;
    const float value = static_cast<float>(static_cast<int>(tenths + (tenths < 0.0f ? -0.5f : 0.5f))) / 10.0f;
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f%%", static_cast<double>(value));
    return text;
}

bool ProductionChancePopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned int>())
        return false;
    mBuildingId = params.getValue<unsigned int>();
    const api::WarBase* base = api::WarBase::get();
    const api::Building* building = base ? base->getBuilding(mBuildingId) : nullptr;
    return !building || building->getType() == api::Building::Type::Arsenal;
}

void ProductionChancePopup::_onShow() {
    PopupPage::_onShow();
    const api::WarBase* base = api::WarBase::get();
    const api::Building* building = base ? base->getBuilding(mBuildingId) : nullptr;
    const unsigned int level = building ? building->getLevel() : 1;

    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({416.0f, 561.0f}, glm::vec2(0.0f), 2));
    _createScreenBtn(nullptr);
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_BUILDINGS_PRODUCTION_EQUIP_PROBABILITY_TITLE",
                                                   {{"&level", std::to_string(level), nullptr, false}}));
    ui_tools::placeInParent(ui_lib::text::createLocalized("IDS_BUILDINGS_PRODUCTION_EQUIP_PROBABILITY",
                                                          {350.0f, 0.0f}, rowText(0xFF000000u),
                                                          {0.0f, -179.0f}, true));
    float y = kFirstRowY;
    for (int value = 0; value < static_cast<int>(Tier::Num); ++value) {
        const Tier tier = static_cast<Tier>(value);
        const unsigned int chance = ArsenalBuilding::getTierDropChance(level, tier);
        if (chance == 0)
            continue;
        ui_lib::text::Info nameStyle = rowText(equip_logic::ui::lib::getTierColor(tier));
        nameStyle.outline = true;
        nameStyle.outlineThickness = 1;
        nameStyle.outlineColor = equip_logic::ui::lib::getTierBackColor(tier);
        UIElement* name = ui_lib::text::createWithUpdater(
            [tier](UIElement* elem) {
                elem->getProp<UIPText>()->setPlainText(localization_tool::getLocalizedName(tier).c_str());
            },
            {400.0f, 30.0f}, nameStyle, {-150.0f, y}, false);
        ui_tools::setAnchor(name, UIElement::Anchor::CenterLeft);
        ui_tools::placeInParent(name);
        UIElement* amount = ui_lib::text::create(chanceText(chance).c_str(), {400.0f, 30.0f},
                                                 rowText(0xFF000000u), {150.0f, y}, false);
        ui_tools::setAnchor(amount, UIElement::Anchor::CenterRight);
        ui_tools::placeInParent(amount);
        y += kRowStep;
    }
    ui_tools::clearParents();
}

} // namespace war_base::ui
