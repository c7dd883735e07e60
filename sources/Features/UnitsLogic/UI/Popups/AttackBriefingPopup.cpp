#include "sources/Features/UnitsLogic/UI/Popups/AttackBriefingPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitEnemyInfoParams.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <limits>
#include <string>

namespace attack_briefing_popup {
namespace {

constexpr glm::vec2 kSkinSize{984.0f, 617.0f};
constexpr float kRewardScale = 0.35f;

// The unit info a card opens points into the briefing.
struct Registration {
    Registration() {
        PopupPage::declarePointerCarrier<units_logic::ui::UnitEnemyInfoParams::PopupParamPowerCoef>();
    }
};
const Registration kPointerCarrierDeclared;

// The enemy's power as shown: a multiplier that is no number or turns the
// power negative shows 0, one past the largest count shows that count.
unsigned long long shownPower(unsigned long long power, float multiplier) {
    const double product = double(power) * double(multiplier);
    if (!(product > 0.0))
        return 0;
    if (product >= double(std::numeric_limits<unsigned long long>::max()))
        return std::numeric_limits<unsigned long long>::max();
    return static_cast<unsigned long long>(product);
}

// A card inside an empty element of the item width and the card's height;
// the element is a button, which the briefing makes open the card's info.
UIElement* wrapCard(UIElement* card) {
    if (!card)
        return nullptr;
    UIElement* item =
        ui_lib::empty::create(glm::vec2(AttackBriefingPopup::kItemWidth, card->getSize().y), glm::vec2(0.0f));
    card->setPos(glm::vec2(0.0f));
    item->addChild(card);
    item->getProp<UIPButton>();
    return item;
}

// The skin is nearly as wide as the screen: its close tab, standing out of
// the paper's corner, is drawn in by as much as it would reach past the
// screen's edge, so that its cross is wholly on the screen.
void keepCloseOnScreen(UIElement* paper, const UIElement* root) {
    UIElement* close = paper ? paper->getChild("Close") : nullptr;
    if (!close || !root)
        return;
    const float past = close->getAbsPos().x + close->getSize().x - (root->getAbsPos().x + root->getSize().x);
    if (past > 0.0f)
        close->setPos(close->getPos() + glm::vec2(past, 0.0f), true);
}

} // namespace
} // namespace attack_briefing_popup

UIElement* AttackBriefingPopup::_createUnitItem(const gameAPI::EquippedUnitWithState& unit) {
    const units_logic::ui::lib::UnitInfo info(&unit.getUnit());
    return attack_briefing_popup::wrapCard(
        units_logic::ui::lib::card(info, true, kCardScale, glm::vec2(0.0f)));
}

UIElement* AttackBriefingPopup::_createCommanderItem(std::shared_ptr<gameAPI::Commander> commander) {
    return attack_briefing_popup::wrapCard(
        commanders_logic::ui::lib::card(std::move(commander), true, glm::vec2(0.0f), kCardScale));
}

void AttackBriefingPopup::_playAttackConfirmSound() {
    tolmar_fmod::playEvent("Global_Attack_Confirm");
}

void AttackBriefingPopup::_onShow() {
    using namespace attack_briefing_popup;
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(kSkinSize, true, glm::vec2(0.0f, -14.0f));
    keepCloseOnScreen(paper, getRoot());
    std::vector<UIPLocalizable::FormatParam> titleParams;
    const char* title = _getTitle(titleParams);
    ui_tools::placeInParent(
        ui_lib::header::create(paper, ui_lib::header::Color::Brown, title, titleParams, nullptr));

    UIElement* area = ui_tools::placeInParent(
        ui_lib::text_area::create2("TextArea", glm::vec2(919.0f, 201.0f), glm::vec2(0.0f, -76.0f)));
    area->setZOrder(1);
    if (_isBoss()) {
        UIElement* square =
            ui_lib::line::createSquare(glm::vec2(34.0f), glm::vec2(22.0f, 21.0f), 0xFFFF0000u, 0.5f);
        square->setAlign(UIElement::Align::TopLeft);
        square->getProp<UIPHint>()->setContent(
            ui_lib::hint::hintFactory("", "IDS_HINT_BRIEFING_BOSS_DESC", {}), 0, glm::vec2(0.0f),
            glm::vec2(0.0f));
        area->addChild(square);
        UIElement* skull = ui_lib::image::create("Skull", "icon_big_skull", glm::vec2(22.0f, 21.0f), 0.4f);
        skull->setAlign(UIElement::Align::TopLeft);
        skull->setZOrder(4);
        area->addChild(skull);
    }

    UIElement* row =
        ui_tools::placeInParent(ui_lib::empty::create("Row", glm::vec2(100.0f), glm::vec2(0.0f, -62.0f)));
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setFitToContent(true);
    layout->setMode(UIPLayout::Row);

    unsigned long long power = 0;
    bool anyCommander = false;
    for (const std::shared_ptr<gameAPI::Commander>& commander : _getEnemyCommanders()) {
        if (!commander)
            continue;
        power += commander->getPower(0, gameAPI::Commander::Tier::Num);
        UIElement* item = _createCommanderItem(commander);
        if (!item)
            continue;
        anyCommander = true;
        row->addChild(item);
        // Items a subclass builds without a button open nothing.
        if (UIPButton* button = item->findProp<UIPButton>())
            button->setClickCallback([commander] {
                std::shared_ptr<gameAPI::Commander> shown = commander;
                PopupPage::show("CommanderEnemyInfoPopup", Page::Params(shown), nullptr);
            });
    }
    if (anyCommander)
        row->addChild(ui_lib::empty::create("Spacer", glm::vec2(22.0f), glm::vec2(0.0f)));
    mCardUnits.clear();
    for (const gameAPI::EquippedUnitWithState& entry : _getEnemyUnits()) {
        power += entry.getUnit().getPower();
        UIElement* item = _createUnitItem(entry);
        if (!item)
            continue;
        row->addChild(item);
        UIPButton* button = item->findProp<UIPButton>();
        if (!button)
            continue;
        const gameAPI::EquippedUnitWithState* kept = &mCardUnits.emplace_back(entry);
        button->setClickCallback([alive = getLivenessToken(), this, kept] {
            if (alive.expired())
                return;
            using Enemy = units_logic::ui::UnitEnemyInfoParams;
            const Enemy::PopupParamPowerCoef param{&kept->getUnit(), _getEnemyPowerMultiplier()};
            PopupPage::show(Enemy::getPageName(), Page::Params(param), nullptr);
        });
    }

    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = ui_lib::paper::kTextColor;
    const std::string powerText =
        ui_tools::numberToString(shownPower(power, _getEnemyPowerMultiplier()), true).data();
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "EnemyPower", "IDS_CAMPAIGN_ATTACK_ENEMY_POWER", {{"&power", powerText, nullptr, false}},
        glm::vec2(600.0f, 0.0f), style, glm::vec2(0.0f, -146.0f), true));

    UIElement* reward = ui_tools::placeInParent(
        ui_lib::text_area::create("Reward", glm::vec2(917.0f, 168.0f), glm::vec2(0.0f, 124.0f)));
    const float x = _getRewardOffsetX();
    if (UIElement* caption = ui_lib::text::createLocalized("IDS_COMMON_REWARD", glm::vec2(700.0f, 0.0f),
                                                           style, glm::vec2(x, -63.0f), true))
        reward->addChild(caption);
    if (UIElement* cards = ui_lib::reward::availableAt(
            _getReward(), glm::vec2(x, 3.0f), 0, ui_lib::reward::LockedType::None, true, false, kRewardScale))
        reward->addChild(cards);
    ui_tools::popParent();

    const bool hasAuto = _hasAutoButton();
    ui_tools::placeInParent(ui_lib::button::create(
        "AttackBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color3, "IDS_COMMON_BUTTON_ATTACK",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onAttack();
        },
        glm::vec2(hasAuto ? -140.0f : 0.0f, 250.0f)));
    if (hasAuto)
        ui_tools::placeInParent(ui_lib::button::create(
            "AutoBtn", "IDS_COMMON_BUTTON_AUTO",
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    _onAuto();
            },
            glm::vec2(140.0f, 250.0f)));
    ui_tools::clearParents();
}
