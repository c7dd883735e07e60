#include "sources/Features/Tutorial/UI/Battle/ZUL/ZULBattlePage_Tutorial.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/ZULUnitGenerator.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>

namespace tutorial_logic::ui {
namespace {

using namespace battle_steps;
using battle::api::BattleState;

constexpr int kExperimentsConfig = 27;
// The sandbox's placed battle and the one that shows the grid's help, in the
// first tutorial country.
constexpr uint32_t kTutorialCountry = 0;
constexpr int32_t kPlacedBattleMission = 3;
constexpr int32_t kHelpBattleMission = 4;
constexpr float kUnitTypesBackScale = 1.0f / ZULBattlePage_Tutorial::kUnitTypesScale;
constexpr float kUnitTypesBackgroundAlpha = 0.7f;

battle::api::ZULBattlefield* zulBattlefield() {
    return dynamic_cast<battle::api::ZULBattlefield*>(battle::api::Battlefield::findDefaultInstance());
}

bool inFourthBattle() {
    return steps::getGlobalStep() == kFourthBattle;
}

float viewScale() {
    const battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    return view ? view->getScale() : 1.0f;
}

using Variant = ZULBattlePage_Tutorial;

void registerLessonNames() {
    scripts::setLookup("zul.page", scripts::pageOn<Variant>(scripts::Where::ShownPage));
    scripts::setLookup("zul.spawnButton",
                       scripts::lookupOn<Variant>(scripts::Where::ShownPage,
                                                  [](Variant& page) { return page.getSpawnButton(); }));
    scripts::setLookup("zul.spawnButtonReady",
                       scripts::lookupOn<Variant>(scripts::Where::ShownPage,
                                                  [](Variant& page) { return page.getReadySpawnButton(); }));
    for (const bool paused : {true, false})
        scripts::setAction(paused ? "zul.pause" : "zul.unpause",
                           scripts::actionOn<Variant>(scripts::Where::ShownPage, [paused](Variant& page) {
                               page.setBattlePaused(paused);
                               return true;
                           }));
    scripts::setAction("zul.removeHint",
                       scripts::actionOn<Variant>(scripts::Where::ShownPage, [](Variant& page) {
                           page.removeHint();
                           return true;
                       }));
    scripts::setAction("zul.mergeDrag",
                       scripts::actionOn<Variant>(scripts::Where::ShownPage, [](Variant& page) {
                           const std::optional<page_parts::DragPoints> drag = page.getMergeDrag();
                           if (!drag)
                               return false;
                           lib::setHandScale(viewScale());
                           lib::addDragHand(drag->from, drag->to, false);
                           return true;
                       }));
    scripts::setAction("zul.refreshView", scripts::actionOn<Variant>(scripts::Where::ShownPage, [](Variant&) {
                           auto* view = dynamic_cast<battle::view::ZULBattlefieldView*>(
                               battle::view::getBattlefieldView());
                           if (view)
                               view->refreshSlots(false);
                           return true;
                       }));
}

} // namespace

void ZULBattlePage_Tutorial::showUnitTypesInfo() {
    UIElement* panel = _unitTypesPanel();
    if (!panel)
        return;
    mUnitTypesPos = panel->getPos();
    UIElement* background = panel->getChild("Background");
    if (!background)
        return;
    background->setAlpha(0.0f, false);
    panel->setSize(panel->getSize() * kUnitTypesScale);
    const glm::vec2 screen = render::get()->getScreenSize();
    panel->setAbsPos(glm::vec2(0.5f * screen.x, 0.4f * screen.y) - 0.5f * panel->getSize());
}

void ZULBattlePage_Tutorial::moveUnitTypesInfo() {
    UIElement* panel = _unitTypesPanel();
    if (!panel)
        return;
    if (UIAffectorsWrapper* move = UIAffectorsWrapper::create(panel, -1)) {
        move->addAffector(new PositionUIAffector(panel->getPos(), mUnitTypesPos, true, TimeRange::Linear,
                                                 0.0f, kUnitTypesMoveTime));
        move->addAffector(new ScaleUIAffector(true, TimeRange::Linear, false, 0.0f, kUnitTypesMoveTime, 1.0f,
                                              kUnitTypesBackScale));
        _keepAnimation(move);
    }
    UIElement* background = panel->getChild("Background");
    if (UIAffectorsWrapper* fade = background ? UIAffectorsWrapper::create(background, -1) : nullptr) {
        fade->addAffector(new AlphaUIAffector(false, false, TimeRange::SineOut, kUnitTypesMoveTime,
                                              kUnitTypesFadeEnd, 0.0f, kUnitTypesBackgroundAlpha));
        _keepAnimation(fade);
    }
}

void ZULBattlePage_Tutorial::setBattlePaused(bool paused) {
    if (battle::api::Battlefield* battlefield = battle::api::Battlefield::findDefaultInstance())
        battlefield->setPaused(paused);
}

UIElement* ZULBattlePage_Tutorial::getReadySpawnButton() {
    battle::api::ZULBattlefield* battlefield = zulBattlefield();
    battle::api::ZULUnitGenerator* generator = battlefield ? battlefield->getUnitGenerator() : nullptr;
    if (!generator || generator->canSummon() != battle::api::ZULUnitGenerator::Allowed)
        return nullptr;
    return getSpawnButton();
}

std::optional<page_parts::DragPoints> ZULBattlePage_Tutorial::getMergeDrag() const {
    battle::api::ZULGridSlot* first = nullptr;
    battle::api::ZULGridSlot* second = nullptr;
    if (!findMergePair(first, second))
        return std::nullopt;
    const float scale = viewScale();
    return page_parts::DragPoints{cellOnScreen(*first, scale), cellOnScreen(*second, scale)};
}

void ZULBattlePage_Tutorial::onChangeState(BattleState newState, BattleState oldState) {
    ZULBattlePage::onChangeState(newState, oldState);
    if (newState == BattleState::Running && oldState != BattleState::Running)
        steps::step(kZULSpawn);
}

void ZULBattlePage_Tutorial::zul_onMerge(unsigned int cell) {
    ZULBattlePage::zul_onMerge(cell);
    if (!isAt(kZULMerge))
        return;
    steps::step(kZULMergeWaitForFinish);
    mMergeTimer.reset();
    // The battle's queue stands still while the battle is paused, so the
    // delay counts battle time.
    mMergeTimer = VantorTimer::createBattleTimer([] { steps::step(kZULMergeFinished); }, false, "", false,
                                                 kMergeFinishDelay);
}

void ZULBattlePage_Tutorial::zul_onCellFilled(int cell, const gameAPI::EquippedUnitWithState& unit) {
    ZULBattlePage::zul_onCellFilled(cell, unit);
    steps::step(kZULBattle);
    if (isAt(kZULSpawnButtonInSecondWave))
        steps::step(kZULSpawnWaitForFinish);
}

void ZULBattlePage_Tutorial::zul_onCellPlaced(int cell) {
    ZULBattlePage::zul_onCellPlaced(cell);
    if (isAt(kZULSpawnWaitForFinish))
        steps::step(kZULMergeWait);
}

bool ZULBattlePage_Tutorial::_canSetSlotUnit(const gameAPI::EquippedUnitWithState* unit) {
    return page_parts::lessonAllowsSlotUnit(unit) && ZULBattlePage::_canSetSlotUnit(unit);
}

void ZULBattlePage_Tutorial::_onClose() {
    for (UIAffectorsWrapper* wrapper : std::exchange(mUnitTypesAnimations, {}))
        UIAffectorsWrapper::destroy(wrapper);
    mMergeTimer.reset();
    ZULBattlePage::_onClose();
}

void ZULBattlePage_Tutorial::_onShow() {
    ZULBattlePage::_onShow();
    page_parts::addFakeButton(getRoot());
}

bool ZULBattlePage_Tutorial::_onUpdate(float dt) {
    battle::api::ZULBattlefield* battlefield = zulBattlefield();
    const BattleState state = battlefield ? battlefield->getState() : BattleState::None;
    if (inFourthBattle() && state >= BattleState::Running && state <= BattleState::Finished) {
        if (isAt(kZULMergeWait)) {
            battle::api::ZULGridSlot* first = nullptr;
            battle::api::ZULGridSlot* second = nullptr;
            if (findMergePair(first, second))
                steps::step(kZULMerge);
        } else if (battle::api::ZULUnitGenerator* generator = battlefield->getUnitGenerator();
                   generator && generator->getWaveNumber() == 2 &&
                   generator->canSummon() == battle::api::ZULUnitGenerator::Allowed) {
            steps::step(kZULSpawnInSecondWave);
        }
    }
    return ZULBattlePage::_onUpdate(dt);
}

void ZULBattlePage_Tutorial::_initShowUIEffect() {
    if (!inFourthBattle()) {
        ZULBattlePage::_initShowUIEffect();
        return;
    }
    // The versus glow is the opening's flash, which the opening puts out;
    // without the opening it would stay lit over the army powers.
    if (UIElement* glow = getRoot()->getChildByPath("__content.VS.Glow"))
        glow->setVisible(false);
}

void ZULBattlePage_Tutorial::_initHideUIEffect() {
    if (!inFourthBattle())
        ZULBattlePage::_initHideUIEffect();
}

void ZULBattlePage_Tutorial::_initChangeHUDEffect() {
    if (!inFourthBattle())
        ZULBattlePage::_initChangeHUDEffect();
}

void ZULBattlePage_Tutorial::_createBeforeBattleHUD() {
    ZULBattlePage::_createBeforeBattleHUD();
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const bool tutorialCountry = campaign && campaign->getCurrentCountry() == kTutorialCountry;
    // The fourth battle's lesson runs in the battle, also for a player who
    // comes back to it wherever the campaign stands.
    if (inFourthBattle() || (tutorialCountry && campaign->getCurrentMissionIndex() == kPlacedBattleMission)) {
        _placeConfiguredUnits();
        _startBattle();
    } else if (tutorialCountry && campaign->getCurrentMissionIndex() == kHelpBattleMission) {
        steps::step(kZULSandboxShowHelp);
    }
}

void ZULBattlePage_Tutorial::_createBattleHUD() {
    ZULBattlePage::_createBattleHUD();
    const GlobalStepType global = steps::getGlobalStep();
    if (global != kFourthBattle && global != kSandbox && global != kBossBattle)
        return;
    page_parts::hideBattleControls(getRoot());
}

UIElement* ZULBattlePage_Tutorial::_unitTypesPanel() const {
    return getRoot() ? getRoot()->getChildByPath("__content.UnitTypes") : nullptr;
}

void ZULBattlePage_Tutorial::_keepAnimation(UIAffectorsWrapper* wrapper) {
    // Each wrapper leaves the list by itself when it ends, also with the
    // panel gone under it, so the other one is still destroyed with the page.
    wrapper->endCallback = [this](UIAffectorsWrapper* ended) { std::erase(mUnitTypesAnimations, ended); };
    mUnitTypesAnimations.push_back(wrapper);
}

void ZULBattlePage_Tutorial::_placeConfiguredUnits() {
    battle::api::ZULBattlefield* battlefield = zulBattlefield();
    battle::api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    if (!slots)
        return;
    const plist::Elem names =
        plist::Elem(config::get(kExperimentsConfig)).getElemByPath("base_defense.tutorial.units");
    const gameAPI::Squad& squad = battle::api::BattleContext::get()->getSquad(battle::Team::Left);
    for (unsigned i = 0; i < names.getNumElems(); ++i) {
        const gameAPI::Unit::Name name = gameAPI::Unit::nameFromString(names.getElemAt(i).getString(""));
        const auto& units = squad.equippedUnits();
        const auto found = std::find_if(units.begin(), units.end(), [name](const auto& unit) {
            return unit.getUnit().getName() == name;
        });
        if (found != units.end())
            slots->addUnit(battle::Team::Left, &found->getUnit());
    }
}

void registerZULBattlePage_Tutorial() {
    static page_parts::VariantCreator<ZULBattlePage_Tutorial> creator;
    registerLessonNames();
    using scripts::Where;
    using Battle = ZULBattlePage_Tutorial;
    scripts::setPageAction<Battle>("zul.showUnitTypes", Where::ShownPage,
                                   [](Battle& page, const scripts::Operation&) {
                                       page.showUnitTypesInfo();
                                       return true;
                                   });
    scripts::setPageAction<Battle>("zul.moveUnitTypes", Where::ShownPage,
                                   [](Battle& page, const scripts::Operation&) {
                                       page.moveUnitTypesInfo();
                                       return true;
                                   });
}

} // namespace tutorial_logic::ui
