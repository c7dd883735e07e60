#include "sources/Features/Tutorial/UI/Battle/QOR/QORBattlePage_Tutorial.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/UI/QOR/QORUnitsSpawnUI.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

namespace tutorial_logic::ui {

using namespace battle_steps;

namespace {

using Variant = QORBattlePage_Tutorial;

// The field's line the lessons' first spawn is dragged to.
constexpr unsigned kSpawnLine = 4;

void registerLessonNames() {
    scripts::setLookup("qor.page", scripts::pageOn<Variant>(scripts::Where::ShownPage));
    scripts::setLookup("qor.startButton",
                       scripts::lookupOn<Variant>(scripts::Where::ShownPage, [](Variant& page) {
                           return page_parts::bothTeamsHaveUnits() ? page.getStartButton() : nullptr;
                       }));
    scripts::setLookup("qor.firstOrderCard",
                       scripts::lookupOn<Variant>(scripts::Where::ShownPage,
                                                  [](Variant& page) { return page.getFirstOrderCard(); }));
    scripts::setAction("qor.spawnDrag",
                       scripts::actionOn<Variant>(scripts::Where::ShownPage, [](Variant& page) {
                           const std::optional<page_parts::DragPoints> drag = page.getSpawnDrag();
                           if (drag)
                               lib::addDragHand(drag->from, drag->to, false);
                           return drag.has_value();
                       }));
}

} // namespace

std::vector<String> QORBattlePage_Tutorial::getRequiredPacks() {
    return page_parts::packsForNewPlayer(QORBattlePage::getRequiredPacks());
}

UIElement* QORBattlePage_Tutorial::getStartButton() {
    return page_parts::revealStartButton(getRoot(), "__content.StartBtn");
}

UIElement* QORBattlePage_Tutorial::getFirstOrderCard() const {
    battle::ui::QORUnitsSpawnUI* spawn = getUnitsSpawnUI();
    return spawn ? spawn->getFirstUnitElem() : nullptr;
}

std::optional<page_parts::DragPoints> QORBattlePage_Tutorial::getSpawnDrag() const {
    UIElement* card = getFirstOrderCard();
    if (!card)
        return std::nullopt;
    const lib::RectF rect = lib::getRect(card);
    const glm::vec2 screen = render::get()->getScreenSize();
    const glm::vec2 line = battle::view::params::toView({0.0f, battle::qor_getLinePosition(kSpawnLine)}) *
                               (screen.y / battle::view::BattlefieldView::kDesignWidth) +
                           0.5f * screen;
    return page_parts::DragPoints{{rect.x + 0.5f * rect.w, rect.y + 0.5f * rect.h}, line};
}

void QORBattlePage_Tutorial::onCreateUnit(battle::api::BattleUnit& unit, int slotIndex) {
    QORBattlePage::onCreateUnit(unit, slotIndex);
    if (mBeforeBattleHUDCreated && unit.getTeam() == battle::Team::Left)
        steps::tryStep(kQORSecondUnit);
}

bool QORBattlePage_Tutorial::_canSetSlotUnit(const gameAPI::EquippedUnitWithState* unit) {
    return page_parts::lessonAllowsSlotUnit(unit) && QORBattlePage::_canSetSlotUnit(unit);
}

void QORBattlePage_Tutorial::_onShow() {
    QORBattlePage::_onShow();
    page_parts::addFakeButton(getRoot());
}

void QORBattlePage_Tutorial::_createBeforeBattleHUD() {
    QORBattlePage::_createBeforeBattleHUD();
    mBeforeBattleHUDCreated = true;
    steps::step(kQORWaitAnim);
}

void QORBattlePage_Tutorial::_createBattleHUD() {
    QORBattlePage::_createBattleHUD();
    const GlobalStepType global = steps::getGlobalStep();
    if (global <= kFourthBattle || global == kBossBattle)
        page_parts::hideContentControls(getRoot(), {"PauseBtn"});
    steps::step(kQORBattle);
}

void QORBattlePage_Tutorial::_onShowHUDFinished() {
    steps::step(kQORBattleButton);
}

void QORBattlePage_Tutorial::_onBattleStartFinished() {
    steps::tryStep(kQORSpawn);
}

void QORBattlePage_Tutorial::_startBattle() {
    QORBattlePage::_startBattle();
    steps::step(kQORBattleLoading);
}

void registerQORBattlePage_Tutorial() {
    static page_parts::VariantCreator<QORBattlePage_Tutorial> creator;
    registerLessonNames();
}

} // namespace tutorial_logic::ui
