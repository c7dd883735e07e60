// The base defence page's before-battle HUD, its army power and Start
// button, the HUD effects and the start, through the loading veil when the
// units' packs are not in yet.
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPTouchWall.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattleHelpPopup.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <limits>
#include <string>

namespace battle::ui {

namespace {

using api::Battlefield;
using Button = ui_lib::button::Color;
using Ease = TimeRange::InterpolateType;
using lib::hideStep;
using lib::placed;
using lib::showStep;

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
constexpr float kVeilFade = 0.2f;

constexpr const char* kShowHUD = "ShowHUD";
constexpr const char* kHideHUD = "HideHUD";
constexpr const char* kChangeHUDHide = "ChangeHUD_Hide";
constexpr const char* kChangeHUDShow = "ChangeHUD_Show";

// What "HideHUD" and "ChangeHUD_Hide" take away.
constexpr const char* kBeforeBattleRows[] = {
    "__content.CloseBtn", "__content.HelpBtn",     "__content.FormationBtn", "__content.VS",
    "__content.Units",    "__content.UnitsTitle",  "__content.ArmyPower_0",  "__content.ArmyPower_1",
    "__content.StartBtn", "__content.RewardPanel", "__content.UnitTypes",
};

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
    mUnits->createBeforeBattleHUD();
    _createStartButton();
    lib::addCloseButton(content, [this] { _onCloseButton(); });
    placed(content,
           ui_lib::button::createIcon("HelpBtn", Button::Color5, "button_icon_help", showHelp, {93.0f, 32.0f},
                                      false),
           kTopRight);
    lib::addVersus(content);
    UIElement* unitTypes =
        placed(content, ui_lib::image::create("UnitTypes", "icon_unit_types", {200.0f, 240.0f}, 0.55f),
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
    if (mIsBattleStarted)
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
    if (mStartRequested && battleView && battleView->isLoaded())
        _startBattle();
}

// ---- Effects

void ZULBattlePage::_initShowUIEffect() {
    if (!ui_effects::hasPattern(getName(), kShowHUD)) {
        static constexpr lib::ShowRow kRows[] = {
            {"__content.CloseBtn", {0, 50}, 0},
            {"__content.HelpBtn", {0, 50}, 0},
            {"__content.FormationBtn", {0, 50}, 0},
            {"__content.Units.Scroller", {0, -50}, 0},
            {"__content.Units.ScrollerBack", {0, -50}, 0},
            {"__content.Units.Tabs", {0, -50}, 0.1f},
            {"__content.UnitsTitle", {0, 50}, 0},
            {"__content.ArmyPower_0", {-50, 0}, 0.3f},
            {"__content.ArmyPower_1", {50, 0}, 0},
            {"__content.StartBtn", {0, 50}, 0},
            {"__content.RewardPanel", {0, 50}, 0},
            {"__content.UnitTypes", {0, 0}, 0},
        };
        ui_effects::EffectInfo info(getName(), kShowHUD);
        lib::addShowSteps(info, kRows, 0.3f);
        lib::addVersusSteps(info);
        ui_effects::addPattern(info);
    }
    _startUIEffect(kShowHUD, -1);
}

void ZULBattlePage::_initHideUIEffect() {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!ui_effects::hasPattern(getName(), kHideHUD) && !(battlefield && battlefield->isStarted())) {
        ui_effects::EffectInfo info(getName(), kHideHUD);
        for (const char* path : kBeforeBattleRows)
            info.steps.push_back(hideStep(
                path, std::string(path) == "__content.UnitTypes" ? glm::vec2(0.0f) : glm::vec2(0.0f, -50.0f),
                0.3f));
        ui_effects::addPattern(info);
    }
    _stopUIEffect(kShowHUD);
    _startUIEffect(kHideHUD, -1);
}

void ZULBattlePage::_initChangeHUDEffect() {
    if (!ui_effects::hasPattern(getName(), kChangeHUDHide)) {
        ui_effects::EffectInfo info(getName(), kChangeHUDHide);
        for (const char* path : kBeforeBattleRows) {
            const std::string name(path);
            const bool lowered = name == "__content.Units" || name == "__content.UnitsTitle";
            info.steps.push_back(hideStep(path, lowered ? glm::vec2(0.0f, -50.0f) : glm::vec2(0.0f), 0.5f));
        }
        ui_effects::addPattern(info);
    }
    if (!ui_effects::hasPattern(getName(), kChangeHUDShow)) {
        ui_effects::EffectInfo info(getName(), kChangeHUDShow);
        const std::pair<const char*, glm::vec2> rows[] = {
            {"__content.PauseBtn", {0, 0}},      {"__content.Health_0_Back", {50, 0}},
            {"__content.WaveCounter", {0, -50}}, {"__content.PanelTimer", {0, -50}},
            {"__content.SpawnButton", {0, 50}},
        };
        for (const auto& [path, offset] : rows)
            info.steps.push_back(showStep(path, offset, 0.5f));
        info.steps.push_back(lib::popInStep("__content.AdditionalHeaderParam", true, true, 0.3f, 0.8f));
        ui_effects::addPattern(info);
    }
}

// ---- The start

void ZULBattlePage::_startBattle() {
    _initChangeHUDEffect();
    BattleUnitTooltip::hide();
    view::BattlefieldView* battleView = view::getBattlefieldView();
    if (!mStartRequested && !(battleView && battleView->isLoaded())) {
        _waitUnitsLoading();
        return;
    }
    mIsBattleStarted = true;
    if (battleView)
        battleView->onStarted();
    if (mStartRequested) {
        if (mLoading)
            _fadeLoadingVeil(mLoading->getAlpha(), 0.0f);
        _changeHUD();
    } else if (_startUIEffect(
                   kChangeHUDHide, [this] { _changeHUD(); }, -1)) {
        setInputBlocked(true);
    } else {
        _changeHUD();
    }
    sfx_manager::setMusic(sfx_manager::MusicBattle, 1, false);
    mStartRequested = true;
}

void ZULBattlePage::_changeHUD() {
    setInputBlocked(false);
    _createBattleHUD();
    if (mUnits)
        mUnits->_onBattleStarted();
    if (_startUIEffect(
            kChangeHUDShow, [this] { _beginBattle(); }, -1))
        setInputBlocked(true);
    else
        _beginBattle();
}

void ZULBattlePage::_beginBattle() {
    setInputBlocked(false);
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->start();
}

void ZULBattlePage::_fadeLoadingVeil(float from, float to) {
    UIAffectorsWrapper::destroy(mLoadingUIAW);
    // A veil gone from sight stops taking touches: the grid below it is played.
    const bool lifted = to <= 0.0f;
    mLoading->setVisible(true);
    mLoadingUIAW = UIAffectorsWrapper::create(mLoading, -1);
    if (!mLoadingUIAW) {
        mLoading->setVisible(!lifted);
        return;
    }
    mLoadingUIAW->addAffector(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, kVeilFade, from, to));
    mLoadingUIAW->finishCallback = [this, lifted](UIAffectorsWrapper*) {
        mLoadingUIAW = nullptr;
        if (lifted && mLoading)
            mLoading->setVisible(false);
    };
}

void ZULBattlePage::_waitUnitsLoading() {
    mLoading = ui_lib::empty::create("Loading", {10.0f, 10.0f}, {0.0f, 0.0f});
    mLoading->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    // The veil takes every touch below it while the packs load.
    mLoading->getProp<UIPTouchWall>();
    getRoot()->addChild(mLoading);
    UIElement* glow = ui_lib::image::create("glow_2", {0.0f, 0.0f});
    glow->setSize(glow->getSize() * 20.0f);
    glow->setAlpha(0.2f, false);
    glow->getProp<UIPImage>()->setColor(0xFF000000u);
    glow->setZOrder(1);
    mLoading->addChild(glow);
    UIElement* spinner = ui_lib::image::create("unit_load", "unit_load", {0.0f, 0.0f});
    spinner->setZOrder(2);
    mLoading->addChild(spinner);
    UIAffectorsWrapper::destroy(mSpinnerUIAW);
    mSpinnerUIAW = UIAffectorsWrapper::create(spinner, -1);
    if (mSpinnerUIAW) {
        mSpinnerUIAW->addAffector(
            new TurnBaseRotateUIAffector(0.0f, std::numeric_limits<float>::max(), 0.08f, 30.0f));
        mSpinnerUIAW->finishCallback = [this](UIAffectorsWrapper*) { mSpinnerUIAW = nullptr; };
    }
    UIElement* text = ui_lib::text::createLocalized("Text", "IDS_BATTLE_REPLAY_LOADING", {800.0f, -1.0f},
                                                    lib::hudTextStyle(Font::Size::S25, 0xFFFFFFFFu, true),
                                                    {0.0f, 60.0f}, true);
    text->setZOrder(3);
    mLoading->addChild(text);
    _fadeLoadingVeil(0.0f, 1.0f);
    // Input is held only while the HUD goes; the back button still leaves a
    // battle whose packs never come.
    if (_startUIEffect(
            kChangeHUDHide,
            [this] {
                if (!mIsBattleStarted)
                    setInputBlocked(false);
            },
            -1))
        setInputBlocked(true);
    mStartRequested = true;
}

} // namespace battle::ui
