// The base defence page's battle HUD: wave counter, clock, the player's
// headquarters bar, the spawn button with its cost and the points held, the
// red flash of a headquarters hit, and the idle hints of a new player.
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/ZULUnitGenerator.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/ZUL/ZULSquadDrag.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace battle::ui {

namespace {

using api::Battlefield;
using api::ZULUnitGenerator;
using Button = ui_lib::button::Color;
using Ease = TimeRange::InterpolateType;
using lib::placed;

constexpr unsigned kTopLeft = 0, kTopCentre = 1, kTopRight = 2, kCentreLeft = 3, kCentre = 4,
                   kCentreRight = 5, kBottomCentre = 7;
constexpr const char* kPanel = "gray_panel_%s";
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The panels around the wave text outgrow it by this much.
constexpr glm::vec2 kWavePanelExtra{20.0f, 1.0f};
constexpr float kFlashTime = 0.3f;
constexpr float kFlashAlpha = 0.7f;
// The spawn hint's hand beside the button's right edge.
constexpr glm::vec2 kSpawnHandShift{-10.0f, 10.0f};
constexpr tutorial_logic::ui::lib::HandAlign kHandAlign = 3;
// The tutorial's steps from which each hint may show in its global step 3.
// The spawn hint waits for the second wave's spawn lesson (27 to 29): points
// spent at its call in the first wave would leave that lesson nothing to
// spawn with.
constexpr int kHintGlobalStep = 3;
constexpr int kSpawnHintLocalStep = 30;
constexpr int kMergeHintLocalStep = 34;

api::ZULBattlefield* zulBattlefield() {
    return dynamic_cast<api::ZULBattlefield*>(Battlefield::findDefaultInstance());
}

ZULUnitGenerator* generator() {
    api::ZULBattlefield* battlefield = zulBattlefield();
    return battlefield ? battlefield->getUnitGenerator() : nullptr;
}

// A text whose tag keeps the number it shows, -1 before the first.
UIElement* addNumberText(UIElement* parent, const glm::vec2& pos, unsigned align, unsigned anchor) {
    UIElement* text = ui_lib::text::create("Text", "", {80.0f, 40.0f},
                                           lib::hudTextStyle(Font::Size::S22, kWhite, true), pos, false);
    text->setTag(-1);
    return placed(parent, text, align, anchor);
}

// A row laid out to fit its content: points icon, spacer, then the text.
UIElement* addPointsRow(UIElement* parent, const glm::vec2& size, const glm::vec2& pos, unsigned align,
                        unsigned anchor, const char* iconName, unsigned iconAlign, int iconMarginTop) {
    UIElement* row = placed(parent, ui_lib::empty::create("Align", size, pos), align, anchor);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    UIElement* icon = placed(row, ui_lib::image::create(iconName, "icon_zul_battle_points", {0.0f, 0.0f}),
                             iconAlign, kCentre);
    icon->getProp<UIPLayout>()->setMargins(iconMarginTop, 0, 0, 0);
    row->addChild(ui_lib::empty::create("Empty", {4.0f, 10.0f}, {0.0f, 0.0f}));
    return row;
}

// The number as the text's own when it differs from the tag.
void showNumber(UIElement* text, unsigned value) {
    if (!text || text->getTag() == int(value))
        return;
    text->setTag(int(value));
    ui_tools::changeText(text, std::to_string(value).c_str());
}

} // namespace

// ---- The battle HUD

void ZULBattlePage::_createBattleHUD() {
    api::ZULBattlefield* battlefield = zulBattlefield();
    if (battlefield)
        battlefield->applyHQHealth();
    mDragHandler = std::make_unique<ZULSquadDrag>(this);
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    lib::addGradient(content, kTopCentre, true, 100.0f);
    lib::addGradient(content, kBottomCentre, false, 215.0f);

    UIElement* damage = ui_lib::image::create("Damage", "frame_damage", {0.0f, 0.0f});
    damage->getProp<UIPImage>()->setColor(0xFFFF0000u);
    damage->setZOrder(0);
    damage->setAlpha(0.0f, false);
    damage->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    content->addChild(damage);

    UIElement* pause = placed(content,
                              ui_lib::button::createIcon(
                                  "PauseBtn", Button::Color5, "button_icon_pause",
                                  [this] { _openPausePopup(); }, {34.0f, 32.0f}, false),
                              kTopRight);
    pause->getProp<UIPButton>()->setTouchPadding(pause->getSize() * 0.5f);

    UIElement* waves = placed(content, ui_lib::image::create("WaveCounter", "icon_zul_waves", {0.0f, 4.0f}),
                              kTopCentre, kTopCentre);
    UIElement* waveText =
        placed(waves,
               ui_lib::text::create("Text", "", {200.0f, 25.0f},
                                    lib::hudTextStyle(Font::Size::S17, kWhite, true), {0.0f, 0.0f}, false),
               kBottomCentre, kTopCentre);
    waveText->setTag(-1);
    UIElement* wavePanel = placed(
        waveText, ui_lib::scaled_bg::create("Panel", kPanel, {20.0f, 20.0f}, {0.0f, 0.0f}), kCentre, kCentre);
    wavePanel->setZOrder(-1);
    UIElement* timer = placed(
        content, ui_lib::scaled_bg::create("PanelTimer", kPanel, {20.0f, 20.0f}, {0.0f, 110.0f}), kTopCentre);
    timer->addChild(ui_lib::text::create(
        "Value", "", {70.0f, -1.0f}, lib::hudTextStyle(Font::Size::S17, kWhite, true), {0.0f, 0.0f}, true));

    UIElement* healthBack = placed(
        content,
        ui_lib::progress_bar::createColor3("Health_0_Back", {320.0f, 24.0f}, {55.0f, 22.0f}, true, false),
        kTopLeft, kTopLeft);
    UIElement* health = ui_lib::progress_bar::createColor2("Current", {320.0f, 24.0f}, {0.0f, 0.0f}, false);
    healthBack->addChild(health);
    int current = 0;
    int maximum = 0;
    if (battlefield)
        battlefield->getPower(Team::Left, current, maximum);
    ui_lib::progress_bar::initValue(uint64_t(std::max(current, 0)), uint64_t(std::max(maximum, 0)), health);
    ui_lib::progress_bar::setFill(healthBack, maximum > 0 ? float(current) / float(maximum) : 0.0f);
    placed(healthBack, ui_lib::image::create("Image", "icon_zul_base_health", {-15.0f, 0.0f}), kCentreLeft,
           kCentre);
    mHealthBars[0] = std::make_unique<BattleHealthBar>(health, healthBack);

    UIElement* spawn =
        placed(content,
               ui_lib::button::create("SpawnButton", ui_lib::button::Type::Wide453x109, Button::Color1,
                                      [this] { _onSpawnClick(); }, {0.0f, 50.0f}),
               kBottomCentre, kCentre);
    UIElement* unitsIcon = placed(
        spawn, ui_lib::image::create("Image", "hud_button_icon_units", {40.0f, 4.0f}), kCentreLeft, kCentre);
    unitsIcon->addChild(ui_lib::line::createVertical({40.0f, 0.0f}, 45.0f, 0xFFE6D0ACu, 0.3f));
    UIElement* costRow =
        addPointsRow(spawn, {140.0f, 44.0f}, {40.0f, 0.0f}, kCentre, kCentre, "Image", kCentre, 4);
    addNumberText(costRow, {0.0f, 0.0f}, kCentre, kCentre);
    UIElement* resources =
        placed(spawn, ui_lib::scaled_bg::create("ResourcesPanel", kPanel, {224.0f, 74.0f}, {0.0f, 12.0f}),
               kTopCentre, kBottomCentre);
    resources->setZOrder(-3);
    UIElement* pointsRow = addPointsRow(resources, {190.0f, 44.0f}, {0.0f, 26.0f}, kTopCentre, kCentre,
                                        "IconBattlePoints", kTopLeft, 5);
    addNumberText(pointsRow, {-4.0f, 0.0f}, kCentreRight, kCentreLeft);

    mSpeedUpButton.draw(content);
    _updateWaveCounter();
    _updateSpawnButton();
}

void ZULBattlePage::_updateWaveCounter() {
    UIElement* text = getRoot()->getChildByPath("__content.WaveCounter.Text");
    const ZULUnitGenerator* waves = generator();
    if (!text || !waves)
        return;
    const int wave = int(waves->getWaveNumber());
    if (text->getTag() == wave)
        return;
    text->setTag(wave);
    ui_tools::changeText(
        text, ui_tools::localizeWithParams("IDS_ZUL_BATTLE_WAVE_COUNTER",
                                           {{"&cur", std::to_string(wave), nullptr},
                                            {"&total", std::to_string(waves->getTotalWaves()), nullptr}})
                  .c_str());
    const glm::vec2 size = text->getSize() + kWavePanelExtra;
    if (UIElement* panel = text->findChild("Panel"))
        panel->setSize(size);
    if (UIElement* timer = getRoot()->getChildByPath("__content.PanelTimer"))
        timer->setSize(size);
}

void ZULBattlePage::_updateSpawnButton() {
    ZULUnitGenerator* spawner = generator();
    if (!spawner)
        return;
    showNumber(getRoot()->getChildByPath("__content.SpawnButton.Align.Text"), spawner->getSummonCost());
    showNumber(getRoot()->getChildByPath("__content.SpawnButton.ResourcesPanel.Align.Text"),
               spawner->getResources());
    if (UIElement* button = getRoot()->getChildByPath("__content.SpawnButton"))
        button->setSaturation(spawner->canSummon() == ZULUnitGenerator::Allowed ? 1.0f : 0.0f, false);
}

void ZULBattlePage::_onSpawnClick() {
    ZULUnitGenerator* spawner = generator();
    if (!spawner)
        return;
    switch (spawner->canSummon()) {
    case ZULUnitGenerator::Allowed:
        if (mDragHandler)
            mDragHandler->cancel();
        spawner->summon();
        break;
    case ZULUnitGenerator::NoFreeSlot:
        InGameNotification::show(ui_tools::localize("Has no empty slots for spawn"));
        break;
    default:
        break;
    }
}

// ---- The headquarters' flash

void ZULBattlePage::zul_onDamageHQ() {
    if (mDamageCooldown > 0.0f)
        return;
    if (!TOLMAR_SOFT_ASSERT(mUIAW == nullptr))
        return;
    UIElement* damage = getRoot()->getChildByPath("__content.Damage");
    mUIAW = damage ? UIAffectorsWrapper::create(damage, -1) : nullptr;
    if (mUIAW) {
        mUIAW->addAffector(
            new AlphaUIAffector(false, false, Ease::Linear, 0.0f, kFlashTime, kFlashAlpha, 0.0f));
        mUIAW->finishCallback = [this](UIAffectorsWrapper*) { mUIAW = nullptr; };
    }
    mDamageCooldown = zul_getLatencyDamageBase();
}

// ---- Hints

UIElement* ZULBattlePage::getSpawnButton() {
    UIElement* button = getRoot() ? getRoot()->getChildByPath("__content.SpawnButton") : nullptr;
    if (!TOLMAR_SOFT_ASSERT_MSG(button, "Fail to find start button!"))
        return nullptr;
    button->setHidden(false, 0);
    return button;
}

void ZULBattlePage::removeHint() {
    if (mHint)
        mHint->destroy();
    mHint = nullptr;
    mIdleTime = 0.0f;
    mHintUnits.clear();
}

glm::vec2 ZULBattlePage::cellOnScreen(const api::ZULGridSlot& slot, float viewScale) {
    const battle::EventPoint centre =
        zul_getCellPosition(unsigned(slot.getColumn()), unsigned(slot.getRow()));
    return view::params::toView({centre.x, centre.y}) * viewScale + render::get()->getScreenSize() * 0.5f;
}

bool ZULBattlePage::findMergePair(api::ZULGridSlot*& first, api::ZULGridSlot*& second) const {
    api::ZULBattlefield* battlefield = zulBattlefield();
    if (!battlefield)
        return false;
    std::vector<api::ZULGridSlot>& slots = battlefield->getSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].getBattleUnit())
            continue;
        for (size_t j = i + 1; j < slots.size(); ++j)
            if (battlefield->canMerge(slots[i], slots[j])) {
                first = &slots[i];
                second = &slots[j];
                return true;
            }
    }
    return false;
}

void ZULBattlePage::_showHint() {
    if (mHint || tutorial_logic::ui::lib::hasHelper() || tutorial_logic::ui::lib::isShadeVisible())
        return;
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    // Without a tutorial the player is past it.
    const int globalStep = tutorial ? tutorial->getGlobalStep() : tutorial_logic::api::kNoGlobalStep;
    const int localStep = tutorial ? tutorial->getLocalStep() : 0;
    const bool spawnAllowed =
        globalStep > kHintGlobalStep || (globalStep == kHintGlobalStep && localStep >= kSpawnHintLocalStep);
    const bool mergeAllowed =
        globalStep > kHintGlobalStep || (globalStep == kHintGlobalStep && localStep >= kMergeHintLocalStep);
    ZULUnitGenerator* spawner = generator();
    if (spawnAllowed && spawner && spawner->canSummon() == ZULUnitGenerator::Allowed) {
        UIElement* button = getSpawnButton();
        if (!button)
            return;
        const glm::vec2 point = button->getAbsPos() + glm::vec2(button->getSize().x, 0.0f) + kSpawnHandShift;
        mHint = tutorial_logic::ui::lib::createHand(point, kHandAlign, -1, true);
        getRoot()->addChild(mHint);
        return;
    }
    api::ZULGridSlot* first = nullptr;
    api::ZULGridSlot* second = nullptr;
    if (!mergeAllowed || !findMergePair(first, second))
        return;
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    const float scale = battleView ? battleView->getScale() : 1.0f;
    tutorial_logic::ui::lib::setHandScale(scale);
    mHint = tutorial_logic::ui::lib::createDragHand(
        cellOnScreen(*first, scale), tutorial_logic::ui::lib::noMiddlePoint(), cellOnScreen(*second, scale));
    getRoot()->addChild(mHint);
    mHintUnits.push_back(first->getBattleUnit()->getUID());
    mHintUnits.push_back(second->getBattleUnit()->getUID());
}

} // namespace battle::ui
