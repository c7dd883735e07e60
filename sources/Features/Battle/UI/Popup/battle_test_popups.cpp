#include "sources/Features/Battle/UI/Popup/battle_test_popups.h"

#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace battle::ui {

namespace {

constexpr int kDrawOrderSkin = 2;
constexpr unsigned kTopCentre = 1;

ui_lib::text::Info textStyle() {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.color = 0xFF000000u;
    style.lineAlignment = 1;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

UIElement* topCentred(UIElement* element) {
    element->setAlignAndAnchor(kTopCentre, kTopCentre);
    return ui_tools::placeInParent(element);
}

} // namespace

// ---- Unit info

bool UnitInfoPopup_Test::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned int>())
        return false;
    mUnitUid = params.getValue<unsigned int>();
    return true;
}

std::string UnitInfoPopup_Test::describeValues(const api::BattleUnit& unit) {
    const api::Params& values = unit.getParamsLogic().getParams();
    const auto initialHealth = unsigned(std::max(int32_t(values.mInitialHealth), 0));
    char text[512];
    std::snprintf(
        text, sizeof(text),
        "hp: %.1f/%u\ndamage: %.1f/%.1f\nf/r: %.1f/%.1f\narmor: %d\ndodge/acc: %d/%d\ncrit: %.2f/%.1f\n"
        "regen: %dhp",
        double(unit.getHealth() * float(initialHealth) / 100.0f), initialHealth,
        double(float(values.mDamage)), double(float(values.mSecondDamage)), double(float(values.mFireRate)),
        double(float(values.mSecondFireRate)), std::max(int32_t(values.mArmor), 0), int32_t(values.mDodge),
        int32_t(values.mAccuracy), double(float(values.mCritChance)), double(float(values.mCritCoef)),
        int32_t(values.mHpRestore));
    return text;
}

void UnitInfoPopup_Test::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::createSmall(kDrawOrderSkin));
    _createScreenBtn(std::function<void()>());
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    // Outside a battle there is no battlefield, and so no unit to show.
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    if (const api::BattleUnit* unit = battlefield ? battlefield->getBattleUnit(int(mUnitUid)) : nullptr) {
        topCentred(ui_lib::text::createLocalized("Text",
                                                 gameAPI::Unit::nameToString(unit->getUnit().getName()),
                                                 {800.0f, 0.0f}, textStyle(), {0.0f, 30.0f}, true));
        topCentred(ui_lib::text::create("Text", describeValues(*unit).c_str(), {600.0f, 0.0f}, textStyle(),
                                        {0.0f, 70.0f}, true));
    }
    ui_tools::popParent();
    ui_tools::popParent();
}

// ---- Abilities

void BattleAbilitiesPopup_Test::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin =
        ui_tools::placeInParent(ui_lib::skin::create({616.0f, 617.0f}, {0.0f, 0.0f}, kDrawOrderSkin));
    _createScreenBtn(std::function<void()>());
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, ui_lib::header::Color::Brown,
                                                   "IDS_BATTLE_HERO_ABILITIES", {}, nullptr));
    UIElement* scroller =
        ui_tools::placeInParent(ui_lib::scroller::createVertical({549.0f, 482.0f}, {0.0f, 24.0f}));
    for (const gameAPI::AbilityType ability : gameAPI::getHeroAbilityTypes()) {
        // The big icon button of colour 1, under the name the popup gives its buttons.
        UIElement* button = ui_lib::button::createIcon(
            "button", ui_lib::button::Color::Color1, units_logic::ui::lib::getAbilityIcon(ability),
            [this, ability] {
                page_manager::setPopupResult(this, Params(ability));
                close();
            },
            {0.0f, 0.0f}, true);
        if (UIElement* icon = button->getChild("Icon"))
            icon->setSize(icon->getSize() * 0.4f);
        scroller->getProp<UIPScroller>()->addElement(button);
    }
    scroller->getProp<UIPScroller>()->arrangeItems({0.0f, 0.0f}, false);
    ui_tools::popParent();
    ui_tools::popParent();
}

void registerBattleTestPopups() {
    static PopupCreator<UnitInfoPopup_Test> unitInfoPopup_Test{UnitInfoPopup_Test::kPageName};
    static PopupCreator<BattleAbilitiesPopup_Test> battleAbilitiesPopup_Test{
        BattleAbilitiesPopup_Test::kPageName};
}

} // namespace battle::ui
