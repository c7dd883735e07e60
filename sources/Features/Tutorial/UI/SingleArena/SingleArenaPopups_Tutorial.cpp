#include "sources/Features/Tutorial/UI/SingleArena/SingleArenaPopups_Tutorial.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaLeague.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaPlayer.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include <array>

namespace tutorial_logic::ui {
namespace {

using single_arena::api::SingleArenaTournament;
using steps::StepInfo;

constexpr api::GlobalStepType kArenaLesson = 24;
// The lesson's moments the popups ask for, and the ones they stand at.
constexpr uint32_t kLeaguesAttack = 3, kMultiplierShown = 4, kSearchShown = 7, kTournamentShown = 8,
                   kOpponentChosen = 9, kAttackShown = 10;

bool inLesson() {
    return steps::getGlobalStep() == kArenaLesson;
}

bool isAt(uint32_t local) {
    return inLesson() && steps::getLocalStep() == local;
}

// Leaving the lesson's popups without an attack must not keep the arena's
// clock still for the rest of the session.
void resumeTournament() {
    if (SingleArenaTournament* tournament = SingleArenaTournament::get())
        tournament->resume();
}

UIElement* findBelow(const UIElement* root, const char* name) {
    return root ? root->findChild(name) : nullptr;
}

} // namespace

namespace {

// The search keeps the player on it while the lesson runs.
bool hideCancel(const scripts::Operation&) {
    const SingleArenaSearchOpponentsPopup_Tutorial* search =
        scripts::currentPopup<SingleArenaSearchOpponentsPopup_Tutorial>();
    UIElement* cancel = search ? search->getCancelButton() : nullptr;
    if (!cancel)
        return false;
    cancel->setVisible(false);
    return true;
}

// What the single-arena lesson's rows point at on its popups.
void registerLessonLookups() {
    scripts::setLookup("singleArenaLeagues.attack",
                       scripts::lookupOn<SingleArenaLeaguesPopup_Tutorial>(
                           scripts::Where::TopPopup,
                           [](SingleArenaLeaguesPopup_Tutorial& popup) { return popup.getAttackButton(); }));
    scripts::setLookup("singleArenaMultiplier.common",
                       scripts::lookupOn<SingleArenaSelectMultiplierPopup_Tutorial>(
                           scripts::Where::TopPopup, [](SingleArenaSelectMultiplierPopup_Tutorial& popup) {
                               return popup.getCommonMultiplierButton();
                           }));
    scripts::setLookup("singleArenaMain.page",
                       scripts::pageOn<SingleArenaMainPopup_Tutorial>(scripts::Where::TopPopup));
    scripts::setLookup("singleArenaMain.opponent",
                       scripts::lookupOn<SingleArenaMainPopup_Tutorial>(
                           scripts::Where::TopPopup, [](SingleArenaMainPopup_Tutorial& popup) {
                               return popup.getWeakestOpponentItem();
                           }));
    scripts::setLookup("singleArenaChoose.attack",
                       scripts::lookupOn<SingleArenaChooseOpponentPopup_Tutorial>(
                           scripts::Where::TopPopup, [](SingleArenaChooseOpponentPopup_Tutorial& popup) {
                               return popup.getAttackButton();
                           }));
    scripts::setAction("singleArenaSearch.hideCancel", &hideCancel);
}

} // namespace

void registerSingleArenaPopups() {
    registerLessonLookups();
    // The bases' creation kinds and parameters.
    static PopupCreator<SingleArenaLeaguesPopup_Tutorial> leagues(
        SingleArenaLeaguesPopup_Tutorial::getPageName(), PopupPage::CreationParam{2, 2});
    static PopupCreator<SingleArenaMainPopup_Tutorial> main(SingleArenaMainPopup_Tutorial::getPageName(),
                                                            PopupPage::CreationParam{2, 2});
    static PopupCreator<SingleArenaChooseOpponentPopup_Tutorial> choose(
        SingleArenaChooseOpponentPopup_Tutorial::getPageName(), PopupPage::CreationParam{0, 0});
    static PopupCreator<SingleArenaSelectMultiplierPopup_Tutorial> multiplier(
        SingleArenaSelectMultiplierPopup_Tutorial::getPageName(), PopupPage::CreationParam{0, 0});
    static PopupCreator<SingleArenaSearchOpponentsPopup_Tutorial> search(
        SingleArenaSearchOpponentsPopup_Tutorial::getPageName(), PopupPage::CreationParam{2, 2});
}

// ---- SingleArenaLeaguesPopup_Tutorial

UIElement* SingleArenaLeaguesPopup_Tutorial::_createItem(uint32_t league, float& x, ItemType type) {
    UIElement* row = SingleArenaLeaguesPopup::_createItem(league, x, type);
    if (row && league == single_arena::api::SingleArenaLeague::getLeague()) {
        mAttackButton = row->getChild("Btn");
        TOLMAR_SOFT_ASSERT(mAttackButton);
    }
    return row;
}

void SingleArenaLeaguesPopup_Tutorial::_onClose() {
    lib::clearAll();
}

// ---- SingleArenaSelectMultiplierPopup_Tutorial

void SingleArenaSelectMultiplierPopup_Tutorial::_onShow() {
    SingleArenaSelectMultiplierPopup::_onShow();
    if (isAt(kLeaguesAttack))
        lib::clearAll();
}

void SingleArenaSelectMultiplierPopup_Tutorial::_onShowAnimFinished() {
    steps::step({kArenaLesson, kMultiplierShown});
}

UIElement* SingleArenaSelectMultiplierPopup_Tutorial::_createItem(bool premium, const glm::vec2& pos) {
    UIElement* item = SingleArenaSelectMultiplierPopup::_createItem(premium, pos);
    if (!premium) {
        mCommonMultiplierButton = findBelow(item, "StartCommonBtn");
        TOLMAR_SOFT_ASSERT(mCommonMultiplierButton);
    }
    return item;
}

// ---- SingleArenaSearchOpponentsPopup_Tutorial

UIElement* SingleArenaSearchOpponentsPopup_Tutorial::getCancelButton() const {
    return findBelow(getRoot(), "CancelBtn");
}

void SingleArenaSearchOpponentsPopup_Tutorial::_onShow() {
    SingleArenaSearchOpponentsPopup::_onShow();
    const std::array<StepInfo, 1> shown{StepInfo{kArenaLesson, kSearchShown}};
    steps::tryStep(shown);
}

void SingleArenaSearchOpponentsPopup_Tutorial::_onShowAnimFinished() {
    setInputBlocked(true);
}

void SingleArenaSearchOpponentsPopup_Tutorial::_onArenaStarted(bool successful) {
    SingleArenaSearchOpponentsPopup::_onArenaStarted(successful);
    if (!TOLMAR_SOFT_ASSERT(successful))
        return;
    single_arena::ui::SingleArenaMainPopup::setTutorialMark(true);
    if (SingleArenaTournament* tournament = SingleArenaTournament::get())
        tournament->pause();
}

// ---- SingleArenaMainPopup_Tutorial

void SingleArenaMainPopup_Tutorial::_onClose() {
    SingleArenaMainPopup::_onClose();
    resumeTournament();
}

void SingleArenaMainPopup_Tutorial::_onShowAnimFinished() {
    SingleArenaMainPopup::_onShowAnimFinished();
    steps::step({kArenaLesson, kTournamentShown});
    setTutorialMark(false);
}

UIElement* SingleArenaMainPopup_Tutorial::_createItem(uint32_t index,
                                                      const single_arena::api::SingleArenaPlayer& player) {
    UIElement* row = SingleArenaMainPopup::_createItem(index, player);
    const uint32_t power = player.getPower();
    if (power < mWeakestOpponentPower && !player.isOwn()) {
        mWeakestOpponentPower = power;
        mWeakestOpponentItem = row;
    }
    return row;
}

// ---- SingleArenaChooseOpponentPopup_Tutorial

UIElement* SingleArenaChooseOpponentPopup_Tutorial::getAttackButton() const {
    return findBelow(getRoot(), "AttackBtn");
}

void SingleArenaChooseOpponentPopup_Tutorial::_onClose() {
    SingleArenaChooseOpponentPopup::_onClose();
    if (!mAttacked)
        resumeTournament();
}

void SingleArenaChooseOpponentPopup_Tutorial::_onShow() {
    SingleArenaChooseOpponentPopup::_onShow();
    if (isAt(kOpponentChosen))
        lib::clearAll();
}

void SingleArenaChooseOpponentPopup_Tutorial::_onShowAnimFinished() {
    steps::step({kArenaLesson, kAttackShown});
}

void SingleArenaChooseOpponentPopup_Tutorial::_attack() {
    mAttacked = true;
    // Only the lesson's own attack ends it; outside it there is no mini
    // tutorial to complete and the main lesson must stay where it is.
    if (inLesson())
        steps::finishMiniTutorial();
    resumeTournament();
    SingleArenaChooseOpponentPopup::_attack();
}

} // namespace tutorial_logic::ui
