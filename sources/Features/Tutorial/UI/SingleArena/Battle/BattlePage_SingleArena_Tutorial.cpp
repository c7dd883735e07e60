#include "sources/Features/Tutorial/UI/SingleArena/Battle/BattlePage_SingleArena_Tutorial.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"

#include <array>

namespace tutorial_logic::ui {
namespace {

constexpr api::GlobalStepType kArenaLesson = 24;
// The start button alone takes input, then the hand points at it.
constexpr uint32_t kStartOnly = 5, kStartHand = 6;

void request(uint32_t local) {
    const std::array<steps::StepInfo, 1> moment{steps::StepInfo{kArenaLesson, local}};
    steps::tryStep(moment);
}

} // namespace

void registerSingleArenaBattlePage() {
    // The KRU page's own packs, not the battle lessons' longer list.
    static battle::ui::KRUBattlePageCreator<BattlePage_SingleArena_Tutorial> creator;
    scripts::setLookup("singleArenaBattle.start",
                       scripts::lookupOn<BattlePage_SingleArena_Tutorial>(
                           scripts::Where::ShownPage,
                           [](BattlePage_SingleArena_Tutorial& page) { return page.getStartButton(); }));
}

UIElement* BattlePage_SingleArena_Tutorial::getStartButton() const {
    return getRoot() ? getRoot()->getChildByPath("__content.StartBtn") : nullptr;
}

void BattlePage_SingleArena_Tutorial::_createBeforeBattleHUD() {
    BattlePage_SingleArena::_createBeforeBattleHUD();
    _autoSelect();
    request(kStartOnly);
}

bool BattlePage_SingleArena_Tutorial::_onUpdate(float dt) {
    const battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    if (!isBattleStarted() && view && view->isLoaded() && steps::getGlobalStep() == kArenaLesson &&
        steps::getLocalStep() <= kStartOnly)
        request(kStartHand);
    return BattlePage_SingleArena::_onUpdate(dt);
}

} // namespace tutorial_logic::ui
