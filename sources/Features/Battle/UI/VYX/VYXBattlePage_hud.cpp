// The VYX battle page's two HUDs, their refreshes, effects and wave banners.
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/Popup/BattleAurasPopup.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/VYX/VYXSpellsUI.h"
#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_ads.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_rules.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

namespace battle::ui {

namespace {

using api::Battlefield;
using api::VYXBattlefield;
namespace vyx_context = api::vyx_current_battle_context;
using Button = ui_lib::button::Color;
using Ease = TimeRange::InterpolateType;
using lib::addGradient;
using lib::addValuePanel;
using lib::placed;
using video_ads::api::VYXAdsLogic;

constexpr unsigned kTopLeft = 0, kTopCentre = 1, kTopRight = 2, kCentreLeft = 3, kCentreRight = 5,
                   kBottomLeft = 6, kBottomCentre = 7;
// The units button's attention marker.
constexpr uint32_t kUnitsPossibility = 152;
// The shop button's place among the main menu's.
constexpr int kShopButtonX = 15;
constexpr float kBannerZOrder = 500.0f;
// A banner layer's life, seconds.
constexpr float kBannerLife = 3.0f;

// The frame time towards the next once-a-second refresh, shared by every
// page of the kind.
float g_updateUnitsTimer = 0.0f;

constexpr const char* kShowHUD = "ShowHUD";
constexpr const char* kHideHUD = "HideHUD";

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t colour, bool shadow) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = colour;
    style.shadow = shadow;
    style.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return style;
}

ui_lib::text::Info boldStyle(Font::Size size, uint32_t colour = 0xFFFFFFFFu) {
    return textStyle(Font::Name::TahomaBold, size, colour, true);
}

void setText(UIElement* element, const char* text) {
    if (element)
        ui_tools::changeText(element, text);
}

UIElement* turnedArrow(const glm::vec2& pos) {
    UIElement* arrow = ui_lib::image::create("Arrow", "hint_arrow_white", pos);
    arrow->getProp<UIPImage>()->setRotation(90.0f);
    return arrow;
}

// The headquarters hint's pointer out of its right side, over its shadow.
UIElement* hintArrow() {
    UIElement* arrow = turnedArrow({4.0f, 0.0f});
    arrow->setAlignAndAnchor(kCentreRight, kCentreLeft);
    arrow->setZOrder(0);
    UIElement* shadow = turnedArrow({0.0f, 5.0f});
    shadow->getProp<UIPImage>()->setColor(0xFF000000u);
    shadow->setZOrder(-1);
    arrow->addChild(shadow);
    return arrow;
}

} // namespace

// ---- Before the battle

void VYXBattlePage::_createBeforeBattleHUD() {
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    if (!TOLMAR_SOFT_ASSERT(api::BattleContext::get()->isLoaded()))
        return;
    addGradient(content, kTopCentre, true, 100.0f);
    _initBattlefield(true);
    if (vyx_context::isArmyButtonUnlocked()) {
        UIElement* units =
            ui_lib::button::create("ToBaseBtn", ui_lib::button::Type::Normal, Button::Color1,
                                   "IDS_HUD_BUTTON_UNITS", [this] { _goToBase(); }, {-120.0f, 186.0f});
        UIElement* marker = UIPNotification::createForPossibility(kUnitsPossibility, {0.0f, 0.0f}, 0.6f);
        marker->setAlign(kTopRight);
        units->addChild(marker);
        content->addChild(units);
    }
    content->addChild(_createStartButton());
    lib::addCloseButton(content, [this] { _onCloseButton(false); });
    lib::addVersus(content);
    _addArmyPowerPanels(content);
    lib::addEnemyArmyButton(content, 229.0f);
    UIElement* gears = addValuePanel(content, "GearsPanel", {10.0f, 40.0f}, kTopLeft, "icon_gears",
                                     {0.0f, 0.0f}, kCentreLeft, 0xFFFFFFFFu, false);
    gears->setAnchor(kTopLeft);
    _recreateBeforeBattlePanel();
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    if (tutorial && tutorial->isCompleted())
        if (UIElement* shop = war_base::ui::MainMenuPage::createShopButton(kShopButtonX, this))
            content->addChild(shop);
    onUpdateUnits();
    _updateAurasAmounts();
    _updateGearsValue();
}

void VYXBattlePage::_addArmyPowerPanels(UIElement* content) {
    lib::addArmyPowerPanel(content, Team::Left);
    lib::addArmyPowerPanel(content, Team::Right);
}

UIElement* VYXBattlePage::_createStartButton() {
    const float x = vyx_context::isArmyButtonUnlocked() ? 120.0f : 0.0f;
    return ui_lib::button::create("StartBtn", ui_lib::button::Type::Normal, Button::Color3,
                                  "IDS_COMMON_BUTTON_TO_BATTLE", [] {}, {x, 186.0f});
}

void VYXBattlePage::onUpdateUnits() {
    if (!_refreshArmies())
        return;
    if (UIElement* start = _find("__content.StartBtn"))
        start->getProp<UIPButton>()->setClickCallback([this] { _onStartTapped(); });
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    if (mWaitForStartBattle && battleView && battleView->isLoaded())
        _startBattle();
}

void VYXBattlePage::_onStartTapped() {
    for (const gameAPI::EquippedUnitWithState& record :
         api::BattleContext::get()->getSquad(Team::Left).equippedUnits())
        if (vyx_context::isArmyUnlocked(gameAPI::Unit::getTypeByName(record.getUnit().getName()))) {
            if (vyx_context::isChooseUnitsBeforeStart())
                _startSelectUnitsInBattle();
            else
                _startBattle();
            return;
        }
    InGameNotification::show(ui_tools::localize("IDS_BATTLE_VYX_NO_UNITS"));
}

void VYXBattlePage::_goToBase() {
    const gameAPI::AttackingFeature* feature = api::BattleContext::get()->getFeature();
    int32_t factionValue = 0;
    if (const auto* faction = campaign_faction::api::CampaignFactionFacts::get())
        factionValue = int32_t(faction->getCurrentMission());
    const vyx_rules::InventoryParam values = vyx_rules::inventoryParam(
        feature ? feature->getType() : gameAPI::Feature::Type::Num,
        int32_t(campaign_faction::api::CampaignFactionFacts::getCurrentFaction()), factionValue);
    units_logic::ui::UnitsInventoryPopup::Param param;
    param.tab = units_logic::ui::lib::UCTabTypes(values.tab);
    param.closeMode = values.closeMode;
    param.campaignId = values.first;
    param.missionId = values.second;
    ui_popup_queue::add("UnitsInventoryPopup", UniParam<1024u>(param), ui_popup_queue::Priority{1});
    page_context::gotoPageAfterContext(page_context::PageInfo("ModeMapPage"));
}

void VYXBattlePage::_updateArmyPower(Team team) {
    UIElement* value = _find(String("__content.ArmyPower_%d.Value", int(team)).data());
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!value || !battlefield)
        return;
    uint32_t power = 0;
    // Before the battle the slots hold the squads' units, in it their
    // battle units.
    if (const api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots())
        for (const api::BattleUnitSlot& slot : slots->getSlots(team)) {
            if (const api::BattleUnit* unit = slot.getBattleUnit())
                power = lib::addSaturated(power, unit->getPower());
            else if (const gameAPI::EquippedUnitWithState* record = slot.getUnit())
                power = lib::addSaturated(power, record->getUnit().getPower(0, gameAPI::Unit::Tier::Num));
        }
    if (team == Team::Right)
        if (const VYXBattlefield* vyx = VYXBattlefield::get())
            power = vyx_rules::enemyPower(power, vyx->getAdaptivePower());
    ui_tools::changeText(value, ui_tools::numberToString(power, true).data());
}

void VYXBattlePage::_updateGearsValue() {
    setText(_find("__content.GearsPanel.Value"),
            ui_tools::numberToString(vyx_context::getGears(), true).data());
}

void VYXBattlePage::_initShowUIEffect() {
    _addShowHUDPattern();
    const bool downloading = image_loader::isBusy();
    const bool started = _startUIEffect(kShowHUD, [this, downloading] {
        if (downloading) {
            setInputBlocked(false);
            if (!image_loader::isBusy())
                _recreateBeforeBattlePanel();
        }
        _updateUpgradesPanel(false);
    });
    if (started && downloading)
        setInputBlocked(true);
}

void VYXBattlePage::_initHideUIEffect() {
    // Once made, the hide is not run again; nor after the battle began.
    if (_isUIEffectRunning(kHideHUD) || lib::isStarted(Battlefield::findDefaultInstance()))
        return;
    _addHideHUDPattern();
    _stopUIEffect(kShowHUD);
    _startUIEffect(kHideHUD, -1);
}

// ---- The battle HUD

void VYXBattlePage::_createBattleHUD() {
    VYXBattlefield* battlefield = VYXBattlefield::get();
    if (battlefield)
        battlefield->updateHeadquartersHealthOfBothTeams();
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    addGradient(content, kTopCentre, true, 100.0f);
    addGradient(content, kBottomCentre, false, 215.0f);
    lib::addPauseButton(content, [this] { _openPausePopup(); });
    if (vyx_context::isDefenseBuildingsEnabled()) {
        const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        bool listed = false;
        if (campaign) {
            const plist::Elem missions =
                plist::Elem(config::get(27))
                    .getElemByPath("vyx.defense_buildings.help_bubble_missions")
                    .getElem(String::fromUInt(campaign->getCurrentCountry() + 1).data());
            for (plist::Element* mission : missions)
                listed = listed || plist::Elem(mission).getInt(-1) == campaign->getCurrentMissionIndex() + 1;
        }
        if (listed) {
            UIElement* hint = ui_lib::text_area::create("HQHint", ui_lib::text_area::Type(4),
                                                        {100.0f, 100.0f}, {40.0f, -80.0f});
            hint->setAlignAndAnchor(kCentreRight, kCentreRight);
            hint->setAlpha(0.9f, false);
            hint->addChild(hintArrow());
            UIElement* shadow =
                ui_lib::text_area::createTinted("Shadow", {100.0f, 100.0f}, {0.0f, 5.0f}, 0xFF000000u, 0.4f);
            shadow->setZOrder(-1);
            hint->addChild(shadow);
            hint->addChild(ui_lib::image::create("building_hq", {0.0f, 0.0f}, 0.25f));
            content->addChild(hint);
        }
    }
    UIElement* time = placed(
        content, ui_lib::text_area::createTinted("Time", {110.0f, 29.0f}, {70.0f, 60.0f}, 0xFF000000u, 0.3f),
        kTopRight, kTopRight);
    time->addChild(ui_lib::text::create("Text", vyx_rules::waveText(0).data(), {100.0f, -1.0f},
                                        boldStyle(Font::Size::S22), {0.0f, 0.0f}, true));
    UIElement* barBack = ui_lib::image::create("WaveBarBack", "_white_4x4_", {0.0f, -4.0f});
    barBack->setSize({101.0f, 6.0f});
    barBack->getProp<UIPImage>()->setColor(0xFF000000u);
    barBack->setAlpha(0.3f, false);
    barBack->setAlign(kBottomCentre);
    time->addChild(barBack);
    mWaveBar =
        ui_lib::progress_bar::create("WaveBar", ui_lib::progress_bar::Type(2), ui_lib::progress_bar::Color(0),
                                     {99.0f, 4.0f}, {0.0f, 0.0f}, false, false);
    barBack->addChild(mWaveBar);
    const auto side = [&](Team team, const char* auras, const char* back, unsigned align) {
        UIElement* button = placed(content,
                                   ui_lib::button::createIcon(
                                       auras, Button::Color5, "button_icon_aura",
                                       [this, team] { _showAurasPopup(team); }, {34.0f, 32.0f}, false),
                                   align);
        UIElement* panel = ui_lib::image::create("Panel", "aura_amount_bkg", {19.0f, 19.0f});
        panel->setAlpha(0.5f, false);
        panel->setZOrder(4);
        button->addChild(panel);
        panel->addChild(ui_lib::text::create(
            "Amount", "99", {panel->getSize().x, 0.0f},
            textStyle(Font::Name::TahomaBold, Font::Size::S12, 0xFFFFFFFFu, false), {0.0f, 0.0f}, true));
        int current = 0;
        int maximum = 0;
        if (battlefield)
            battlefield->getPower(team, current, maximum);
        const bool reversed = team == Team::Right;
        UIElement* backBar =
            placed(content,
                   ui_lib::progress_bar::createColor3(back, {262.0f, 24.0f}, {202.0f, 32.0f}, true, reversed),
                   align);
        UIElement* bar = ui_lib::progress_bar::create("Current", ui_lib::progress_bar::Type::Type0,
                                                      reversed ? ui_lib::progress_bar::Color::Color0
                                                               : ui_lib::progress_bar::Color::Color1,
                                                      {262.0f, 24.0f}, {0.0f, 0.0f}, false, reversed);
        backBar->addChild(bar);
        ui_lib::progress_bar::initValue(uint64_t(std::max(current, 0)), uint64_t(std::max(maximum, 0)), bar);
        ui_lib::progress_bar::setFill(backBar, maximum > 0 ? float(current) / float(maximum) : 0.0f);
        mHealthBars[int(team)] = std::make_unique<BattleHealthBar>(bar, backBar);
    };
    side(Team::Left, "PlayerAurasBtn", "Health_0_Back", kTopLeft);
    side(Team::Right, "OpponentAurasBtn", "Health_1_Back", kTopRight);
    _addEnergyPanel(content);
    UIElement* gears = placed(
        content, ui_lib::text_area::createTinted("Gears", {110.0f, 29.0f}, {85.0f, 60.0f}, 0xFF000000u, 0.3f),
        kTopLeft, kTopLeft);
    gears->addChild(ui_lib::image::create("BattlePanelGearsIcon", "icon_gears", {0.0f, 0.0f}, 0.8f));
    gears->findChild("BattlePanelGearsIcon")->setAlign(kCentreLeft);
    mShownGears = battlefield ? battlefield->getEarnedGears() : 0;
    gears->addChild(ui_lib::text::create("Text", ui_tools::numberToString(mShownGears, true).data(),
                                         {80.0f, 0.0f}, boldStyle(Font::Size::S22), {0.0f, 0.0f}, true));
    if (battlefield)
        battlefield->setSpeed(true, true, 1.0f);
    bool viaVideo = true;
    if (vyx_context::isSpeedUpAvailable(viaVideo)) {
        if (viaVideo)
            mSpeedUpButton.draw(content);
        else
            mPlainSpeedUpButton.draw(content);
    }
    _updateAurasAmounts();
}

void VYXBattlePage::_addEnergyPanel(UIElement* content) {
    const bool kindOne = mSpawnKindOne;
    const float y0 = lib::getBottomInset() + 62.0f;
    const float y1 = y0 + 82.0f;
    const glm::vec2 size = kindOne ? glm::vec2(141.0f, 50.0f) : glm::vec2(195.0f, 80.0f);
    UIElement* energy = ui_lib::text_area::createTinted(
        "Energy", size, kindOne ? glm::vec2(15.0f, y0 - 3.0f) : glm::vec2(-360.0f, y0), 0xFF000000u, 0.5f);
    if (kindOne)
        energy->setAlignAndAnchor(kBottomLeft, kBottomLeft);
    else
        energy->setAlign(kBottomCentre);
    content->addChild(energy);
    energy->addChild(ui_lib::progress_bar::create("Bar", ui_lib::progress_bar::Type(3),
                                                  ui_lib::progress_bar::Color(3), size, {0.0f, 0.0f}, false,
                                                  false));
    UIElement* icon = ui_lib::image::create("Icon", "icon_energy", {kindOne ? -30.0f : -65.0f, 2.0f}, 0.7f);
    icon->setZOrder(3);
    energy->addChild(icon);
    UIElement* text =
        ui_lib::text::create("Text", "0", {800.0f, 0.0f},
                             boldStyle(kindOne ? Font::Size::S30 : Font::Size::S46), {25.0f, -2.0f}, true);
    text->setZOrder(3);
    energy->addChild(text);

    const VYXBattlefield* battlefield = VYXBattlefield::get();
    const uint32_t videoEnergy = vyx_rules::videoEnergy(
        vyx_context::getInGameEnergyBonus(), battlefield ? battlefield->getEnergyProduction() : 0.0f);
    UIElement* ads = ui_lib::button::create(
        "AdsBtn", ui_lib::button::Type::Normal, Button::Color1, [this] { _onAdsButton(); },
        kindOne ? glm::vec2(17.0f, y1 - 25.0f) : glm::vec2(-360.0f, y1));
    ads->addChild(ui_lib::image::create("vyx_icon_ads", {-55.0f, -2.0f}));
    ads->addChild(ui_lib::image::create("icon_energy", {0.0f, 0.0f}, 0.8f));
    ads->addChild(ui_lib::text::create("Text", String::fromUInt(videoEnergy).data(), {800.0f, 0.0f},
                                       boldStyle(Font::Size::S30), {55.0f, -3.0f}, true));
    if (kindOne) {
        ads->scaleToSize(ads->getSize() * 0.7f, true);
        ads->setAlignAndAnchor(kBottomLeft, kBottomLeft);
    } else {
        ads->setAlign(kBottomCentre);
    }
    content->addChild(ads);
    _updateAdsButton();
    regEvent<game_event::Id::VideoAdReadinessChanged>([this] { _updateAdsButton(); });
}

void VYXBattlePage::_updateAdsButton() {
    UIElement* button = _find("__content.AdsBtn");
    const VYXAdsLogic* ads = VYXAdsLogic::get();
    if (!button)
        return;
    const int state = ads ? ads->getShowState(VYXAdsLogic::AdsType::EnergyBoost) : VYXAdsLogic::kNotLoaded;
    button->setVisible(state != VYXAdsLogic::kNotAvailable);
    button->setSaturation(state == VYXAdsLogic::kCanShow ? 1.0f : 0.0f, true);
}

void VYXBattlePage::_onAdsButton() {
    VYXAdsLogic* ads = VYXAdsLogic::get();
    if (!ads || ads->getShowState(VYXAdsLogic::AdsType::EnergyBoost) != VYXAdsLogic::kCanShow) {
        InGameNotification::show(ui_tools::localize("IDS_COMMON_VIDEO_ADS_UNAVAILABLE"));
        return;
    }
    VYXBattlefield* battlefield = VYXBattlefield::get();
    if (!battlefield)
        return;
    const float energy = float(
        vyx_rules::videoEnergy(vyx_context::getInGameEnergyBonus(), battlefield->getEnergyProduction()));
    const std::weak_ptr<const int> alive = getLivenessToken();
    mAdsCallback =
        std::make_shared<std::function<void(bool, float)>>([this, alive, energy](bool success, float value) {
            if (alive.expired())
                return;
            VYXBattlefield* current = VYXBattlefield::get();
            if (success) {
                vyx_ads::recordEnergyVideoWatched(value);
                if (current)
                    current->addEnergy(energy);
                if (UIElement* button = _find("__content.AdsBtn"))
                    button->destroy();
            }
            if (current && std::exchange(mPausedByAd, false))
                current->setPaused(false);
            _updateAdsButton();
        });
    // A video that does not start never answers: the battle goes on then.
    _pauseForAd(*battlefield, [&] { return vyx_ads::showEnergyVideo(*ads, mAdsCallback); });
}

void VYXBattlePage::_showAurasPopup(Team team) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!battlefield)
        return;
    _showPausingPopup(BattleAurasPopup::kPageName, Params(lib::aurasPopupInfo(*battlefield, team, false)));
}

bool VYXBattlePage::_onUpdate(float dt) {
    if (!mMusicStarted && sfx_manager::setMusic(sfx_manager::MusicBattle, mWaitForStartBattle ? 1 : 0, false))
        mMusicStarted = true;
    if (mUnitsPanel)
        mUnitsPanel->update(dt);
    VYXBattlefield* battlefield = VYXBattlefield::get();
    if (battlefield && (battlefield->getState() == api::BattleState::Running ||
                        battlefield->getState() == api::BattleState::Paused ||
                        battlefield->getState() == api::BattleState::Finished)) {
        if (mUnitsSpawnUI)
            mUnitsSpawnUI->updateAdsUnitEnergy();
        _checkAds(*battlefield, dt);
        _updateBattleHUD(*battlefield);
        if (mShowSpawnHelp)
            _updateUpgradesPanel(true);
    }
    g_updateUnitsTimer += dt;
    if (g_updateUnitsTimer > 1.0f) {
        g_updateUnitsTimer = 0.0f;
        onUpdateUnits();
    }
    return true;
}

void VYXBattlePage::_updateBattleHUD(VYXBattlefield& battlefield) {
    _updateHealthBars(battlefield);
    _auditField();
    if (UIElement* energy = _find("__content.Energy")) {
        const vyx_rules::EnergyShown shown = vyx_rules::energyShown(battlefield.getEnergy());
        if (shown.whole != mShownEnergy) {
            mShownEnergy = shown.whole;
            setText(energy->findChild("Text"), String("%d", shown.whole).data());
            if (mUnitsSpawnUI)
                mUnitsSpawnUI->updateUnitButtons();
        }
        if (UIElement* bar = energy->findChild("Bar"))
            ui_lib::progress_bar::setFill(bar, shown.barPercent / 100.0f);
    }
    if (battlefield.getEarnedGears() != mShownGears) {
        mShownGears = battlefield.getEarnedGears();
        setText(_find("__content.Gears.Text"), ui_tools::numberToString(mShownGears, true).data());
    }
    if (mSpellsUI)
        mSpellsUI->updateSpells();
    if (mWaveBar) {
        unsigned left = 0;
        unsigned total = 0;
        battlefield.getWaveProgress(left, total);
        ui_lib::progress_bar::setFill(mWaveBar, vyx_rules::waveBarFill(left, total));
    }
}

// ---- Waves and banners

void VYXBattlePage::vyx_onNewWave() {
    ++mWaveNumber;
    setText(_find("__content.Time.Text"), vyx_rules::waveText(mWaveNumber).data());
}

void VYXBattlePage::vyx_onNotification(vyx_NotificationType type) {
    if (int(type) == 0)
        _startAnim(type, mWaveCounter++);
    else
        _startAnim(type, 0);
}

void VYXBattlePage::_startAnim(vyx_NotificationType type, unsigned number) {
    const int layerIndex = int(type) == 2 || int(type) == 3 ? 1 : 0;
    if (UIElement* previous = std::exchange(mBannerElems[layerIndex], nullptr))
        previous->destroy();
    UIElement* layer =
        ui_lib::image::create(String("Banner_%d", layerIndex).data(), "_white_4x4_", {0.0f, 0.0f});
    layer->getProp<UIPImage>()->setColor(0xFF000000u);
    layer->setAlpha(0.0f, false);
    layer->setSize(render::get()->getScreenSize());
    layer->setZOrder(int(kBannerZOrder));
    getRoot()->addChild(layer);
    mBannerElems[layerIndex] = layer;
    if (UIAffectorsWrapper* life = UIAffectorsWrapper::create(layer, -1)) {
        // Changes nothing: it only times the layer's life.
        life->addAffector(new AlphaUIAffector(false, false, Ease::Linear, 2.8f, kBannerLife, 0.0f, 0.0f));
        life->finishCallback = [this, layerIndex, layer](UIAffectorsWrapper*) {
            if (mBannerElems[layerIndex] == layer) {
                layer->destroy();
                mBannerElems[layerIndex] = nullptr;
            }
        };
    }
    UIElement* banner =
        ui_lib::image::create("Banner", "_white_4x4_", {0.0f, layerIndex == 0 ? 100.0f : 140.0f});
    banner->getProp<UIPImage>()->setColor(0xFFED1100u);
    banner->setSize({200.0f, 40.0f});
    banner->setAlpha(0.5f, false);
    banner->setAlign(kTopCentre);
    layer->addChild(banner);
    if (UIAffectorsWrapper* fade = UIAffectorsWrapper::create(banner, -1)) {
        fade->addAffector(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.2f, 0.0f, 1.0f));
        fade->addAffector(new AlphaUIAffector(true, true, Ease::Linear, 2.8f, kBannerLife, 1.0f, 0.0f));
    }
    UIElement* shadow = ui_lib::image::create("_white_4x4_", {0.0f, 2.0f});
    shadow->getProp<UIPImage>()->setColor(0xFF000000u);
    shadow->setSize(banner->getSize());
    shadow->setAlpha(0.3f, false);
    shadow->setZOrder(-1);
    banner->addChild(shadow);
    const VYXBattlefield* battlefield = VYXBattlefield::get();
    std::string text;
    if (int(type) == 1)
        text = ui_tools::localize("IDS_BATTLE_VYX_BOSS");
    else if (battlefield && battlefield->isLastWave())
        text = ui_tools::localize("IDS_BATTLE_VYX_FINAL_WAVE");
    else
        text =
            ui_tools::localizeWithParams("IDS_BATTLE_VYX_WAVE", {{"&num", std::to_string(number), nullptr}});
    banner->addChild(ui_lib::text::create(
        "Text", text.c_str(), {banner->getSize().x, 0.0f},
        textStyle(Font::Name::PobedaBold, Font::Size::S30, 0xFFFFFFFFu, false), {3.0f, 4.0f}, true));
}

} // namespace battle::ui
