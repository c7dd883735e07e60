// The base defence page's before-battle HUD, its army power and Start
// button, the HUD effects and the start, through the loading veil when the
// units' packs are not in yet.
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattleHelpPopup.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace battle::ui {

namespace {

using api::Battlefield;
using Button = ui_lib::button::Color;
using lib::placed;

// The nine-way align: horizontal + 3 × vertical.
constexpr unsigned kTopLeft = 0, kTopCentre = 1, kTopRight = 2, kCentreLeft = 3, kCentre = 4,
                   kCentreRight = 5, kBottomRight = 8;
constexpr uint32_t kPowerColour = 0xFFFFFF9Eu;
constexpr const char* kPanel = "gray_panel_%s";
// The reward panel's heights folded and above the cards when unfolded.
constexpr float kFoldedHeight = 30.0f;
constexpr float kUnfoldedExtra = 38.0f;
constexpr glm::vec2 kArrowSize{22.0f, 23.0f};
// The army power panels stand this far either side of the top centre.
constexpr glm::vec2 kArmyPowerSize{114.0f, 30.0f};
constexpr float kArmyPowerX = 118.0f;
constexpr float kRewardPanelX = 10.0f;
constexpr float kRewardPanelWidth = 374.0f;
// Its title's area and the arrow.
constexpr float kRewardPanelMinWidth = 230.0f;
constexpr float kPanelGap = 6.0f;
constexpr const char* kChangeHUDHide = "ChangeHUD_Hide";
// The unit types' panel stands above the Start button's top, clear of it.
constexpr glm::vec2 kUnitTypesPos{200.0f, 285.0f};
constexpr lib::LoadingVeil::Look kVeil{"Loading", "unit_load", -1.0f, true, true, true};

void showHelp() {
    PopupPage::show(ZULBattleHelpPopup::kPageName, nullptr);
}

api::ZULBattlefield* zulBattlefield() {
    return dynamic_cast<api::ZULBattlefield*>(Battlefield::findDefaultInstance());
}

// An army's power panel; the player's icon on the right, the enemy's
// mirrored on the left.
void addArmyPower(UIElement* content, const char* name, float x, bool enemy) {
    UIElement* panel =
        placed(content, ui_lib::scaled_bg::create(name, kPanel, kArmyPowerSize, {x, 32.0f}), kTopCentre);
    UIElement* icon = ui_lib::image::create("Image", "icon_unit_power", {-3.0f, -2.0f}, 0.7f);
    icon->getProp<UIPImage>()->setColor(kPowerColour);
    icon->getProp<UIPImage>()->setFlipX(enemy);
    icon->setAlign(enemy ? kCentreLeft : kCentreRight);
    panel->addChild(icon);
    panel->addChild(ui_lib::text::create("Value", "0", {90.0f, -1.0f},
                                         lib::hudTextStyle(Font::Size::S17, kPowerColour, true),
                                         {0.0f, -1.0f}, true));
}

gameAPI::Reward currentMissionReward() {
    const campaign::api::Campaign* campaign = campaign::api::Campaign::get();
    return campaign ? campaign->getMissionInfo(campaign->getCurrentMissionIndex()).getReward()
                    : gameAPI::Reward();
}

} // namespace

// ---- Before the battle

void ZULBattlePage::_createBeforeBattleHUD() {
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    TOLMAR_ASSERT(api::BattleContext::get());
    lib::addGradient(content, kTopCentre, true, 100.0f);
    _initBattlefield(true);
    mUnitsPanel->createBeforeBattleHUD();
    _createStartButton();
    lib::addCloseButton(content, [this] { _onCloseButton(); });
    placed(content,
           ui_lib::button::createIcon("HelpBtn", Button::Color5, "button_icon_help", showHelp, {93.0f, 32.0f},
                                      false),
           kTopRight);
    lib::addVersus(content);
    UIElement* unitTypes =
        placed(content, ui_lib::image::create("UnitTypes", "icon_unit_types", kUnitTypesPos, 0.55f),
               kBottomRight, kBottomRight);
    unitTypes->getProp<UIPButton>()->setClickCallback(showHelp);
    UIElement* background =
        ui_lib::scaled_bg::create("Background", kPanel, unitTypes->getSize(), {0.0f, 0.0f});
    background->setZOrder(-1);
    unitTypes->addChild(background);
    addArmyPower(content, "ArmyPower_0", -kArmyPowerX, false);
    addArmyPower(content, "ArmyPower_1", kArmyPowerX, true);
    _onArmyChanged(Team::Left);
    _onArmyChanged(Team::Right);
    _createRewardBlock(content);
}

void ZULBattlePage::_createStartButton() {
    const ui_tools::AlignScope scope(kBottomRight, kBottomRight);
    UIElement* start =
        ui_lib::button::create("StartBtn", ui_lib::button::Type::Wide453x109, Button::Color3,
                               "IDS_ARENA_BATTLE_START", [this] { _startBattle(); }, {10.0f, 168.0f});
    start->setAlignAndAnchor(kBottomRight, kBottomRight);
    getRoot()->findChild("__content")->addChild(start);
}

void ZULBattlePage::_createRewardBlock(UIElement* content) {
    if (!TOLMAR_SOFT_ASSERT(content))
        return;
    const gameAPI::AttackingFeature* feature = api::BattleContext::get()->getFeature();
    if (!feature || feature->getType() != gameAPI::Feature::Type::Campaign)
        return;
    // A narrow screen leaves the panel only the room left of the player's
    // army power, whose value it would cover.
    const float room = UIElement::getScreen()->getSize().x / 2.0f - kArmyPowerX - kArmyPowerSize.x / 2.0f -
                       kPanelGap - kRewardPanelX;
    const float width = std::clamp(room, kRewardPanelMinWidth, kRewardPanelWidth);
    UIElement* panel = placed(
        content,
        ui_lib::scaled_bg::create("RewardPanel", kPanel, {width, kFoldedHeight}, {kRewardPanelX, 20.0f}),
        kTopLeft, kTopLeft);
    panel->setTag(0);
    placed(panel,
           ui_lib::text::createLocalized("Text", "IDS_CAMPAIGN_FACTION_MAIN_COL_REWARD", {200.0f, 25.0f},
                                         lib::hudTextStyle(Font::Size::S17, 0xFFFFFFFFu, true), {0.0f, 16.0f},
                                         false),
           kTopCentre, kCentre);
    UIElement* cards = placed(panel,
                              ui_lib::reward::availableMini(currentMissionReward(), {0.0f, 35.0f}, 4,
                                                            ui_lib::reward::LockedType(0), 0.0f),
                              kTopCentre, kTopCentre);
    const float cardsHeight = cards->getSize().y;
    cards->setVisible(false);
    UIElement* arrow = ui_lib::empty::create("Empty", {10.0f, 10.0f}, {4.0f, 4.0f});
    ui_tools::createButton(arrow, kArrowSize, "btn_arrow_open");
    arrow->getProp<UIPButton>()->setTouchPadding({20.0f, 20.0f});
    placed(panel, arrow, kTopRight, kTopRight);
    arrow->getProp<UIPButton>()->setClickCallback([panel, cards, arrow, cardsHeight] {
        const bool unfolded = panel->getTag() == 0;
        panel->setTag(unfolded ? 1 : 0);
        const float height =
            unfolded ? float(lib::toUnsignedSaturated(cardsHeight)) + kUnfoldedExtra : kFoldedHeight;
        panel->setSize({panel->getSize().x, height});
        ui_tools::createButton(arrow, kArrowSize, unfolded ? "btn_arrow_close" : "btn_arrow_open");
        cards->setVisible(unfolded);
    });
}

// ---- Army power and the Start button

void ZULBattlePage::_onArmyChanged(Team team) {
    UIElement* value = getRoot()->getChildByPath(String("__content.ArmyPower_%d.Value", int(team)).data());
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!value || !battlefield || !battlefield->getUnitSlots())
        return;
    uint32_t power = battlefield->getUnitSlots()->getPower(team);
    if (team == Team::Right)
        power = lib::toUnsignedSaturated(float(power) * zul_getEnemyPowerCoef());
    ui_tools::changeText(value, std::to_string(power).c_str());
}

void ZULBattlePage::onUpdateUnits() {
    _onArmyChanged(Team::Left);
    _onArmyChanged(Team::Right);
    if (mBattleStarted)
        return;
    api::ZULBattlefield* battlefield = zulBattlefield();
    if (!battlefield || !battlefield->getUnitSlots())
        return;
    const bool allowed = battlefield->getUnitSlots()->isComplete(Team::Left);
    if (UIElement* start = getRoot()->getChildByPath("__content.StartBtn")) {
        start->setSaturation(allowed ? 1.0f : 0.0f, true);
        if (allowed)
            start->getProp<UIPButton>()->setClickCallback([this] { _startBattle(); });
        else
            start->getProp<UIPButton>()->setClickCallback([] {
                int placedUnits = 0;
                int required = 0;
                if (api::ZULBattlefield* current = zulBattlefield())
                    current->getFormationStats(Team::Left, placedUnits, required);
                InGameNotification::show(
                    ui_tools::localizeWithParams("IDS_ZUL_BATTLE_BEFORE_BATTLE_SELECT_UNITS",
                                                 {{"&cur", std::to_string(placedUnits), nullptr},
                                                  {"&total", std::to_string(required), nullptr}})
                        .c_str());
            });
    }
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    if (mWaitForStartBattle && battleView && battleView->isLoaded())
        _startBattle();
}

// ---- The start

void ZULBattlePage::_initChangeHUDEffect() {
    _addChangeHUDPatterns();
}

void ZULBattlePage::_startBattle() {
    _initChangeHUDEffect();
    if (!_unitsReadyToStart())
        return;
    if (view::BattlefieldView* battleView = view::getBattlefieldView())
        battleView->onStarted();
    _turnToBattle(kChangeHUDHide, [this] { _showBattleHUD([this] { _beginBattle(); }); });
}

void ZULBattlePage::_beginBattle() {
    setInputBlocked(false);
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->start();
}

void ZULBattlePage::_waitUnitsLoading() {
    mLoadingVeil.show(getRoot(), kVeil);
    // Input is held only while the HUD goes; the back button still leaves a
    // battle whose packs never come.
    _runHoldingInput(kChangeHUDHide, [this] {
        if (!mBattleStarted)
            setInputBlocked(false);
    });
    mWaitForStartBattle = true;
}

} // namespace battle::ui
