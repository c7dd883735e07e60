// The page's frame: creation and closing with its frame queue, the top bar,
// the countdown, the multiplier badge, the HUD buttons and their effects, the
// level's safe with its reveal and claim, and the answers to popups, to the
// mission's end and to leaving.
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventPage.h"

#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventMapPage.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/context.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/periodic_event_ui_lib.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_anim.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace periodic_event::ui {

namespace {

constexpr unsigned kTopCentre = 1;
constexpr unsigned kTopLeft = 0;
constexpr unsigned kCentre = 4;
constexpr unsigned kBottomLeft = 6;
constexpr unsigned kBottomRight = 8;
constexpr uint32_t kRewardGlow = 0xFFD38909u;

ui_lib::text::Info hudText(Font::Size size, float shadowY) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = 0xFFFFFFFFu;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, shadowY);
    return style;
}

ui_effects::Step step(std::string path, std::vector<UIAffectorsWrapper::UIAffector*> affectors) {
    ui_effects::Step result;
    result.elementPath = std::move(path);
    result.affectors = std::move(affectors);
    return result;
}

UIAffectorsWrapper::UIAffector* fade(float start, float end, float from, float to) {
    return new AlphaUIAffector(false, true, TimeRange::Linear, start, end, from, to);
}

// An empty HUD button over the middle panel, its background, icon and label.
UIElement* createHudButton(const char* name, const char* icon, const char* labelKey,
                           std::function<void()> onClick, const glm::vec2& pos) {
    UIElement* button = ui_lib::empty::create(name, glm::vec2(10.0f), pos);
    UIPButton* prop = button->getProp<UIPButton>();
    prop->setUseMaterialSize(true);
    prop->setStateInfo(UIPButton::State::Normal, "hud_middle_button_panel", glm::vec2(0.0f), glm::vec2(1.0f),
                       0xFF48A586u);
    prop->setStateInfo(UIPButton::State::Pressed, "hud_middle_button_panel", glm::vec2(0.0f), glm::vec2(1.0f),
                       0xFF48A586u);
    prop->setStateInfo(UIPButton::State::Disabled, "hud_middle_button_panel", glm::vec2(0.0f),
                       glm::vec2(1.0f), 0xFF00CCFFu);
    prop->setHighlight(true);
    prop->setClickCallback(std::move(onClick));
    UIElement* back = ui_lib::image::create("_bkg", "hud_middle_button_bkg", glm::vec2(0.0f, 2.0f));
    back->setZOrder(-1);
    button->addChild(back);
    UIElement* image = ui_lib::image::create("Image", icon, glm::vec2(0.0f, -5.0f));
    image->setZOrder(4);
    button->addChild(image);
    if (UIElement* label =
            ui_lib::text::createLocalized("Text", labelKey, glm::vec2(70.0f, 40.0f),
                                          hudText(Font::Size::S12, 1.0f), glm::vec2(0.0f, 30.0f), true)) {
        label->setAnchor(7);
        label->setZOrder(5);
        button->addChild(label);
    }
    return button;
}

} // namespace

void PeriodicEventPage::registerPage() {
    registerPopups();
    PeriodicEventMapPage::registerPage();
    static PageCreatorWithPacks<PeriodicEventPage> creator{
        getPageName(), {"common_0", "common", "periodic_event", "campaign"}};
}

PeriodicEventPage::~PeriodicEventPage() {
    mTimer.reset();
}

api::PeriodicEvent* PeriodicEventPage::_event() const {
    return api::PeriodicEvent::get();
}

// ---- Creation and closing

gameAPI::context::Mode PeriodicEventPage::getContextMode() {
    return gameAPI::context::Mode::Owner;
}

UIElement* PeriodicEventPage::_createRootElem(const Params&) {
    // Named as the engine's queue list names it, so the check reads so.
    constexpr int VARY_PERIODIC_EVENT_ANIM_QUEUE = kAnimQueue;
    if (TOLMAR_SOFT_ASSERT(!vary::hasQueue(VARY_PERIODIC_EVENT_ANIM_QUEUE)))
        mOwnsAnimQueue = vary::createQueue(kAnimQueue, {64, 0.01f, 0.05f, "VARY_UI_EFFECTS_ADD_QUEUE"});
    sLastShownCell = -1;
    return ui_tools::createPageRootElem(getName());
}

void PeriodicEventPage::_onClose() {
    mTimer.reset();
    vary::clearQueue(kUIEffectsQueue);
    if (mOwnsAnimQueue)
        vary::removeQueue(kAnimQueue);
    mOwnsAnimQueue = false;
    mTopBar = nullptr;
}

void PeriodicEventPage::_onShow() {
    BasePage::_onShow();
    TOLMAR_SOFT_ASSERT(gameAPI::context::getMode() == gameAPI::context::Mode::Owner);
    UIElement* root = getRoot();
    ui_tools::clearParents();

    UIElement* black = ui_lib::image::create("Black", "_white_4x4_", glm::vec2(0.0f));
    black->getProp<UIPImage>()->setColor(0xFF000000u);
    black->setAlpha(0.0f, false);
    black->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    black->setZOrder(4000);
    root->addChild(black);
    const std::string label = getName();
    for (const auto& [name, from, to] :
         {std::tuple{"FadeIn", 0.0f, 1.0f}, std::tuple{"FadeOut", 1.0f, 0.0f}}) {
        ui_effects::removePattern(label, name);
        ui_effects::EffectInfo info(label, name);
        info.steps.push_back(
            step("Black", {new AlphaUIAffector(false, false, TimeRange::Linear, 0.0f, 0.3f, from, to)}));
        ui_effects::addPattern(info);
    }
    // The event's current state counts as seen once its page shows.
    if (api::PeriodicEvent* event = _event())
        event->saveUpdateTimestamp();

    UIElement* background = ui_lib::image::create("Background", "background", glm::vec2(0.0f));
    background->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    background->setZOrder(-100);
    background->setAlignAndAnchor(kCentre, kCentre);
    root->addChild(background);
    _recreateFieldElem(true);
    // The vignette darkens the screen's edges over the field.
    UIElement* shadow = ui_lib::markLight(ui_lib::image::create("Shadow", "page_shadow", glm::vec2(0.0f)));
    shadow->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    shadow->setZOrder(-1);
    root->addChild(shadow);
    _recreateMapTitle();

    UIElement* panel = ui_lib::empty::create("TimerPanel", glm::vec2(10.0f), glm::vec2(0.0f, 76.0f));
    UIPLayout* row = panel->getProp<UIPLayout>();
    row->setMode(UIPLayout::Row);
    row->setFitToContent(true);
    panel->setAlignAndAnchor(kTopCentre, kTopCentre);
    root->addChild(panel);
    const ui_lib::text::Info timerStyle = hudText(Font::Size::S20, 2.0f);
    ui_lib::text::Info titleStyle = timerStyle;
    titleStyle.font = Font::Name::TahomaRegular;
    if (UIElement* title =
            ui_lib::text::createLocalized("TimerTitle", "IDS_PERIODIC_EVENT_MAP_REMAINED_TIME",
                                          glm::vec2(500.0f, 40.0f), titleStyle, glm::vec2(0.0f), false)) {
        title->getProp<UIPLayout>()->setMargins(0, 2, 0, 0);
        panel->addChild(title);
    }
    // Gaps keep the texts off the clock.
    panel->addChild(ui_lib::empty::create("Empty", glm::vec2(5.0f), glm::vec2(0.0f)));
    panel->addChild(ui_lib::image::create("Image", "icon_time", glm::vec2(0.0f), 0.8f));
    panel->addChild(ui_lib::empty::create("Empty", glm::vec2(5.0f), glm::vec2(0.0f)));
    if (UIElement* text =
            ui_lib::text::create("Text", "", glm::vec2(500.0f, 40.0f), timerStyle, glm::vec2(0.0f), false))
        panel->addChild(text);
    mTimer = VantorTimer::create(
        [this, alive = getLivenessToken()] {
            if (!alive.expired())
                _updateTimer();
        },
        true, "PeriodicEventPageTimer", 1.0f);
    _updateTimer();

    _createMultiplier();
    _createHud();

    regEvent(api::PeriodicEvent::kMissionFinishedEvent,
             [this](void* param) { _onMissionFinished(reinterpret_cast<uintptr_t>(param)); });
    if (_canShowCampaignRequirementHint())
        if (api::PeriodicEvent* event = _event())
            war_base::ui::ModeMapPage::_showCampaignRequirementHint(*event);
    video_ads::ui::lib::tryShowMegaForceAd(false, nullptr, false);
}

void PeriodicEventPage::_updateTimer() {
    UIElement* root = getRoot();
    api::PeriodicEvent* event = _event();
    if (!root || !event)
        return;
    if (UIElement* text = root->getChildByPath("TimerPanel.Text"))
        ui_tools::changeText(text, ui_tools::timeToShortString(event->getSecondsToFinish(), false).data());
}

void PeriodicEventPage::_createMultiplier() {
    api::PeriodicEvent* event = _event();
    if (!event || event->getMultiplierType() >= gameAPI::resource::Type::Num)
        return;
    const gameAPI::resource::Type type = event->getMultiplierType();
    uint32_t glowColor = 0xFFFF9000u;
    uint32_t areaColor = 0xFF855530u;
    if (type == gameAPI::resource::Type::EventMultiplierRare) {
        glowColor = 0xFF87E7FFu;
        areaColor = 0xFFAFE1EAu;
    } else if (type == gameAPI::resource::Type::EventMultiplierEpic) {
        glowColor = 0xFFFFBA00u;
        areaColor = 0xFFE9D545u;
    }
    UIElement* badge = ui_lib::image::create("Multiplier", ui_lib::resources::getIconName(type).c_str(),
                                             glm::vec2(42.0f, 103.0f), 0.7f);
    badge->setAlign(kTopLeft);
    badge->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(type), 3, glm::vec2(0.0f),
                                          glm::vec2(0.0f));
    getRoot()->addChild(badge);
    UIElement* glow = ui_lib::glow::create("Glow", glm::vec2(120.0f), glm::vec2(0.0f), glowColor, 1.0f);
    glow->setZOrder(-2);
    badge->addChild(glow);
    UIElement* area = ui_lib::text_area::createTinted("TextArea", glm::vec2(65.0f, 32.0f),
                                                      glm::vec2(42.0f, -2.0f), areaColor, 0.7f);
    area->setZOrder(-1);
    badge->addChild(area);
    char text[16];
    std::snprintf(text, sizeof(text), "x%u", event->getMultiplier());
    if (UIElement* label =
            ui_lib::text::create("Text", text, glm::vec2(200.0f, 40.0f), hudText(Font::Size::S20, 2.0f),
                                 glm::vec2(50.0f, -4.0f), true))
        badge->addChild(label);
}

void PeriodicEventPage::_createHud() {
    UIElement* root = getRoot();
    const float e = ui_tools::getEyebrowOffset();
    struct Button {
        const char* name;
        const char* icon;
        const char* key;
        float x;
        unsigned align;
        std::function<void()> onClick;
    };
    const Button buttons[] = {
        {"ButtonUnits", "btn_icon_units", "IDS_PERIODIC_EVENT_HUD_BUTTON_UNITS", 44.0f, kBottomLeft,
         [] { PopupPage::show("PeriodicEventUnitsInventoryPopup", nullptr); }},
        {"ButtonGains", "btn_icon_gains", "IDS_PERIODIC_EVENT_HUD_BUTTON_GAINS", 124.0f, kBottomLeft,
         [] { PopupPage::show("PeriodicEventGainsListPopup", nullptr); }},
        {"ButtonReinfs", "btn_icon_reinforcement", "IDS_PERIODIC_EVENT_HUD_BUTTON_RECOVERY", 204.0f,
         kBottomLeft, [] { PopupPage::show("PeriodicEventRecoveryPopup", nullptr); }},
        {"ButtonCancel", "btn_icon_cancel", "IDS_PERIODIC_EVENT_CANCEL_MISSION_BUTTON", 44.0f, kBottomRight,
         [this, alive = getLivenessToken()] {
             if (!alive.expired())
                 _cancelMission();
         }},
    };
    for (const Button& b : buttons) {
        UIElement* button = createHudButton(b.name, b.icon, b.key, b.onClick, glm::vec2(e + b.x, 60.0f));
        button->setAlign(b.align);
        root->addChild(button);
    }
}

void PeriodicEventPage::_recreateMapTitle() {
    UIElement* root = getRoot();
    api::PeriodicEvent* event = _event();
    if (!root || !event)
        return;
    if (mTopBar)
        mTopBar->destroy();
    const char* key =
        event->isMissionFinished() ? "IDS_PERIODIC_EVENT_MAP_TITLE_PASSED" : "IDS_PERIODIC_EVENT_MAP_TITLE";
    UIPLocalizable::FormatParam level;
    level.tag = "&level";
    level.value = std::to_string(event->getLevel() + 1);
    const ui_lib::text::Params params{level};
    mTopBar = ui_lib::top_bar::create(
        key, params,
        [this, alive = getLivenessToken()] {
            if (!alive.expired())
                _leave();
        },
        [] {
            HelpPopup::PopupParam help{
                "IDS_PERIODIC_EVENT_INFO_TITLE", "IDS_PERIODIC_EVENT_INFO_TEXT", {}, false};
            PopupPage::show(HelpPopup::getPageName(), Params(help), nullptr);
        },
        root);
    mTopBar->setAlign(kTopCentre);
    root->addChild(mTopBar);
}

// ---- HUD effects

void PeriodicEventPage::_initShowUIEffect() {
    _createUIEffect("ShowHUD",
                    {UIEffectItem("ButtonUnits", {0.0f, 50.0f}), UIEffectItem("ButtonGains", {0.0f, 50.0f}),
                     UIEffectItem("ButtonReinfs", {0.0f, 50.0f}), UIEffectItem("top_bar", {0.0f, 50.0f}),
                     UIEffectItem("TimerPanel", {0.0f, 50.0f}, true),
                     UIEffectItem("Multiplier", {0.0f, 50.0f}, true)},
                    nullptr, 0.3f);
}

void PeriodicEventPage::_runShowUIEffect() {
    _startUIEffect("ShowHUD", [this, alive = getLivenessToken()] {
        if (!alive.expired())
            updateQuestsMarkers();
    });
}

void PeriodicEventPage::_initHideUIEffect() {
    _createUIEffect("HideHUD",
                    {UIEffectItem("ButtonUnits", {0.0f, -50.0f}), UIEffectItem("ButtonGains", {0.0f, -50.0f}),
                     UIEffectItem("ButtonReinfs", {0.0f, -50.0f}), UIEffectItem("top_bar", {0.0f, -50.0f}),
                     UIEffectItem("TimerPanel", {0.0f, -50.0f}), UIEffectItem("Multiplier", {0.0f, -50.0f})});
}

UIElement* PeriodicEventPage::getCollectEffectTarget(const gameAPI::RewardItem& item,
                                                     const std::string& tag) {
    UIElement* root = getRoot();
    if (!root || item.getType() != gameAPI::RewardItem::Type::Unit)
        return BasePage::getCollectEffectTarget(item, tag);
    UIElement* units = root->getChild("ButtonUnits");
    return units ? units : root->getChildByPath("top_bar.BackBtn");
}

// ---- Flows

int PeriodicEventPage::_getStartState() const {
    api::PeriodicEvent* event = _event();
    if (!event || event->isTimeOver())
        return 0;
    const int index = event->getCurrentCellIndex();
    const api::CellInfo* cell = index >= 0 ? event->getCell(unsigned(index)) : nullptr;
    if (cell && !cell->isCompleted && cell->enemyInfo.gains.size() > 0 &&
        event->isEnemyDefeated(unsigned(index)))
        return 1;
    return 2;
}

void PeriodicEventPage::_onFirstUpdate() {
    api::PeriodicEvent* event = _event();
    if (!event)
        return;
    const int state = _getStartState();
    if (state == 0)
        lib::showTimeOutPopup(true);
    if (event->getSecondsToFinish() == 0)
        return;
    if (!event->isMissionFinished())
        _showPlayerAnim(0.0f, true);
    if (state == 1) {
        PopupPage::show("PeriodicEventSelectGainPopup", this);
        vary::setQueuePaused(kAnimQueue, true);
    }
}

void PeriodicEventPage::_onMissionFinished(uintptr_t reason) {
    switch (api::MissionEnd(reason)) {
    case api::MissionEnd::Stopped:
        lib::goToEvent();
        break;
    case api::MissionEnd::TimeOver:
        lib::showTimeOutPopup(true);
        break;
    default:
        break;
    }
}

void PeriodicEventPage::_cancelMission() {
    YesNoDialog::DialogButton buttons[] = {{0, ui_tools::localize("IDS_COMMON_BUTTON_FINISH_NOW"),
                                            [] {
                                                api::PeriodicEvent* event = api::PeriodicEvent::get();
                                                if (event && event->stopMission())
                                                    BasePage::changePage("PeriodicEventMapPage", Params(),
                                                                         kFadeTime);
                                                return YesNoDialog::CloseAnimated;
                                            }},
                                           {3, ui_tools::localize("IDS_COMMON_BUTTON_CANCEL")}};
    YesNoDialog::PopupParam param(0, String("IDS_PERIODIC_EVENT_CANCEL_MISSION_TITLE"),
                                  String("IDS_PERIODIC_EVENT_CANCEL_MISSION_DESC"), buttons, 2, false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Params(pointer), nullptr);
}

void PeriodicEventPage::onBackButtonPressed() {
    if (_isInputAllowed())
        _leave();
}

void leaveToModeMap() {
    if (war_base::ui::MainMenuPage::isAttackButtonOpensModes() &&
        !war_base::ui::ChooseGameModePopup::isBattleStarted())
        ui_popup_queue::add(war_base::ui::ChooseGameModePopup::getPageName(), ui_popup_queue::Priority(1));
    BasePage::changePage(war_base::ui::ModeMapPage::getPageName(), Page::Params(),
                         PeriodicEventPage::kFadeTime);
}

void PeriodicEventPage::_leave() {
    leaveToModeMap();
}

void PeriodicEventPage::onPopupClosed(const std::string& name, const Params& result) {
    vary::setQueuePaused(kAnimQueue, false);
    api::PeriodicEvent* event = _event();
    if (!event)
        return;
    if (name == "PeriodicEventReinforcementsPopup" || name == "PeriodicEventHospitalPopup") {
        if (result.holds<bool>() && result.getValue<bool>()) {
            mTargetCell = sLastShownCell = event->getCurrentCellIndex();
            if (mTargetCell != mShownCell)
                _movePlayerAnim(0.5f);
        }
    } else if (name == "RewardPopup") {
        if (mLevelChanged)
            mLevelChanged = false;
        else if (!event->isMissionFinished())
            return;
        _recreateMapTitle();
        _recreateFieldElem(true);
        if (!event->isMissionFinished())
            _showPlayerAnim(0.0f, true);
        PopupPage::show("PeriodicEventOutroPopup", this);
    } else if (name == "PeriodicEventOutroPopup") {
        if (event->isMissionFinished())
            lib::goToEvent();
    }
}

// ---- The level's safe

void PeriodicEventPage::_createLevelReward(UIElement* field, const glm::vec2& pos) {
    api::PeriodicEvent* event = _event();
    UIPScroller* scroller = field->getProp<UIPScroller>();
    UIElement* reward = ui_lib::empty::create("MainLevelReward", glm::vec2(10.0f), pos);
    reward->setAlignAndAnchor(3, 3);
    UIElement* building = ui_lib::image::create("SafeBuilding", "object_safe", glm::vec2(0.0f));
    reward->addChild(building);
    UIElement* back = ui_lib::image::create("SafeBuildingBkg", "object_safe_bkg", glm::vec2(0.0f, 15.0f));
    back->setZOrder(0);
    reward->addChild(back);
    UIElement* rewardBack =
        ui_lib::image::create("SafeRewardBkg", "object_safe_bkg_2", glm::vec2(0.0f, 15.0f));
    rewardBack->setZOrder(1);
    rewardBack->setVisible(false);
    reward->addChild(rewardBack);
    if (event->canClaimLevelReward()) {
        UIElement* safe = ui_lib::empty::create("SafeReward", glm::vec2(10.0f), glm::vec2(0.0f, -40.0f));
        UIPButton* button = safe->getProp<UIPButton>();
        button->setUseMaterialSize(true);
        button->setStateInfo(UIPButton::State::Normal, "pe_main_reward", glm::vec2(0.0f), glm::vec2(1.0f),
                             0xFFFFFFFFu);
        button->setHighlight(true);
        button->setTouchPadding(glm::vec2(30.0f), glm::vec2(30.0f), false);
        button->setClickCallback([this, alive = getLivenessToken()] {
            if (!alive.expired())
                _onSafeClicked();
        });
        safe->setVisible(false);
        reward->addChild(safe);
    }
    if (event->isMissionFinished()) {
        building->setVisible(false);
        rewardBack->setVisible(true);
    }
    reward->setSize(building->getSize());
    scroller->addElement(reward);
}

void PeriodicEventPage::_onSafeClicked() {
    api::PeriodicEvent* event = _event();
    if (!event || !event->canClaimLevelReward())
        return;
    _stopRaysEffects();
    PopupPage::show("RewardPopup", Params(event->getLevelReward()), this);
    event->claimLevelReward();
    if (event->canGotoNextLevel()) {
        event->gotoNextLevel();
        mLevelChanged = true;
    }
}

void PeriodicEventPage::_showLevelRewardAnim(float d) {
    UIElement* root = getRoot();
    const std::string m = "Field._container.MainLevelReward";
    UIElement* reward = root ? root->getChildByPath(m.c_str()) : nullptr;
    if (!reward)
        return;
    UIElement* fx = ui_lib::empty::create("fx", glm::vec2(10.0f), glm::vec2(0.0f));
    fx->setZOrder(10);
    reward->addChild(fx);
    UIElement* explosion = ui_lib::empty::create("explosion", glm::vec2(10.0f), glm::vec2(0.0f, -62.0f));
    explosion->setAlpha(0.0f, false);
    if (attachFrameAnim(explosion, ui_anim::BigExplosion, 2.0f))
        fx->addChild(explosion);
    else
        explosion->destroy();
    UIElement* glow = ui_lib::image::create("glow", "glow", glm::vec2(0.0f));
    glow->getProp<UIPImage>()->setColor(kRewardGlow);
    glow->getProp<UIPImage>()->setAdditive(true);
    glow->setSize(glm::vec2(382.0f, 258.0f));
    glow->setAlpha(0.0f, false);
    glow->setZOrder(3);
    fx->addChild(glow);

    const std::string label = getName();
    ui_effects::removePattern(label, "ShowLevelReward");
    ui_effects::EffectInfo info(label, "ShowLevelReward");
    if (fx->getChild("explosion")) {
        ui_effects::Step burst =
            step(m + ".fx.explosion",
                 {new AlphaUIAffector(false, false, TimeRange::Linear, d, d + 2.0f, 0.0f, 1.0f)});
        burst.callback = [this, alive = getLivenessToken()](const char* path) {
            if (alive.expired() || !getRoot())
                return;
            if (UIElement* elem = getRoot()->getChildByPath(path))
                elem->getProp<UIPImageAnim>()->setPaused(false);
            tolmar_fmod::playEvent("Battle_Navy_Victory");
        };
        burst.callbackDelay = d;
        info.steps.push_back(std::move(burst));
    }
    info.steps.push_back(step(
        m + ".fx.glow", {new AlphaUIAffector(false, false, TimeRange::Linear, d, d + 1.0f, 1.0f, 0.0f)}));
    info.steps.push_back(step(
        m + ".SafeBuilding", {fade(d + 0.3f, d + 0.5f, 1.0f, 0.0f), new VisibleUIAffector(false, d + 0.5f)}));
    if (reward->getChild("SafeReward")) {
        ui_effects::Step safe = step(
            m + ".SafeReward", {new VisibleUIAffector(true, d + 0.3f), fade(d + 0.3f, d + 0.5f, 0.0f, 1.0f)});
        safe.callback = [this, alive = getLivenessToken()](const char* path) {
            if (alive.expired() || !getRoot())
                return;
            if (UIElement* elem = getRoot()->getChildByPath(path))
                _startRaysEffect(elem->getAbsCenter(), unsigned(elem->getGlobalZOrder() - 1), kRewardGlow,
                                 nullptr, 0.6f);
        };
        safe.callbackDelay = d + 0.3f;
        info.steps.push_back(std::move(safe));
    }
    info.steps.push_back(step(m + ".SafeRewardBkg",
                              {new VisibleUIAffector(true, d + 0.3f), fade(d + 0.3f, d + 0.5f, 0.0f, 1.0f)}));
    ui_effects::addPattern(info);
    if (_startUIEffect(
            "ShowLevelReward",
            [this, alive = getLivenessToken()] {
                if (!alive.expired())
                    setInputBlocked(false);
            },
            kAnimQueue))
        setInputBlocked(true);
}

} // namespace periodic_event::ui
