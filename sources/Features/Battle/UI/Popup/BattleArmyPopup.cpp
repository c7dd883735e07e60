#include "sources/Features/Battle/UI/Popup/BattleArmyPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitEnemyInfoParams.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace battle::ui {
namespace {

constexpr unsigned kTopCentre = 1;
constexpr float kCardScale = 0.36f;
constexpr float kHolderWidth = 104.0f;
constexpr const char* kPowerFormat =
    "%s: [img:icon_power;sz:(35,35);off:8] <fnt:Tahoma-Bold><sz:25>%s</sz></fnt>";

UIElement* cardRow(UIElement* parent, float y) {
    UIElement* row = ui_lib::empty::create({100.0f, 100.0f}, {0.0f, y});
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->setAlign(kTopCentre);
    parent->addChild(row);
    return row;
}

// The card in a tappable holder of the row.
void addCard(UIElement* row, UIElement* card, std::function<void()> onTap) {
    UIElement* holder = ui_lib::empty::create({kHolderWidth, card->getSize().y}, {0.0f, 0.0f});
    holder->getProp<UIPButton>()->setClickCallback(std::move(onTap));
    holder->addChild(card);
    row->addChild(holder);
}

void addPowerText(UIElement* parent, const char* key, const String& value, float y) {
    char text[256];
    std::snprintf(text, sizeof(text), kPowerFormat, ui_tools::localize(key), value.data());
    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = 0xFF000000u;
    style.shadowOffset = {0.0f, 2.0f};
    UIElement* power = ui_lib::text::create(text, {700.0f, -1.0f}, style, {0.0f, y}, true);
    power->setAlign(kTopCentre);
    parent->addChild(power);
}

// k × total, truncated; a product beyond the unsigned range saturates.
uint32_t scaledPower(float coefficient, uint32_t total) {
    const float product = coefficient * float(total);
    if (!(product > 0.0f))
        return 0;
    if (product >= float(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(product);
}

float powerCoefficient(Team team) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (team != Team::Right || !profile || profile->getGameplayType() != PlayerProfile::kGameplayVYX)
        return 1.0f;
    const auto* vyx = dynamic_cast<const api::VYXBattlefield*>(api::Battlefield::findDefaultInstance());
    return vyx ? vyx->getAdaptivePower() : 1.0f;
}

} // namespace

bool BattleArmyPopup::_validateCreationParam(Params& params) {
    if (!params.holds<Team>())
        return false;
    mTeam = params.getValue<Team>();
    return VANTOR_CHECK_ENUM(battle::Team, mTeam, 2);
}

void BattleArmyPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({808.0f, 545.0f}, false, {0.0f, 5.0f});
    ui_tools::placeInParent(ui_lib::header::create(
        paper, mTeam == Team::Left ? "IDS_BATTLE_ARMY_PLAYER_TITLE" : "IDS_BATTLE_ARMY_OPPONENT_TITLE"));
    _createContent(paper);
    ui_tools::popParent();
    ui_tools::popParent();
}

void BattleArmyPopup::_createContent(UIElement* parent) {
    const float coefficient = powerCoefficient(mTeam);
    api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    const api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;

    UIElement* units = cardRow(parent, 188.0f);
    uint32_t unitsTotal = 0;
    if (slots) {
        const std::vector<api::BattleUnitSlot> copy = slots->getSlots(mTeam);
        for (const api::BattleUnitSlot& slot : copy) {
            const gameAPI::EquippedUnitWithState* unit = slot.getUnit();
            if (!unit)
                continue;
            unitsTotal += unit->getUnit().getPower(0, gameAPI::Unit::Tier::Num);
            const units_logic::ui::UnitEnemyInfoParams::PopupParamPowerCoef param{&unit->getUnit(), coefficient};
            addCard(units,
                    units_logic::ui::lib::card(units_logic::ui::lib::UnitInfo(&unit->getUnit()), true,
                                               kCardScale, {0.0f, 0.0f}),
                    [param] {
                        PopupPage::show(units_logic::ui::UnitEnemyInfoParams::getPageName(), Params(param), nullptr);
                    });
        }
    }
    addPowerText(parent, "IDS_UNITS_SUMMON_TAB_UNITS",
                 ui_tools::numberToString(scaledPower(coefficient, unitsTotal), true), 93.0f);
    UIElement* line = ui_lib::line::create({741.0f, 2.0f}, {0.0f, 277.0f}, 0xD3C1A1u, 1.0f);
    line->setAlign(kTopCentre);
    parent->addChild(line);

    UIElement* commanders = cardRow(parent, 401.0f);
    uint32_t commandersTotal = 0;
    if (battlefield) {
        for (const std::shared_ptr<gameAPI::Commander>& commander : battlefield->getCommanders(mTeam)) {
            if (!commander)
                continue;
            commandersTotal += commander->getPower(0, gameAPI::Commander::Tier::Num);
            addCard(commanders, commanders_logic::ui::lib::card(commander, true, {0.0f, 0.0f}, kCardScale),
                    [commander] { PopupPage::show("CommanderEnemyInfoPopup", Params(commander), nullptr); });
        }
    }
    addPowerText(parent, "IDS_UNITS_SUMMON_TAB_COMMANDERS",
                 commandersTotal == 0 ? String("-") : ui_tools::numberToString(commandersTotal, true),
                 306.0f);
}

void registerArmyPopup() {
    static PopupCreator<BattleArmyPopup> battleArmyPopup(BattleArmyPopup::getPageName(), {0, 0});
}

} // namespace battle::ui
