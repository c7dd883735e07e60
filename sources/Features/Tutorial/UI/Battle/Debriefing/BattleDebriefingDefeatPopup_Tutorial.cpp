#include "sources/Features/Tutorial/UI/Battle/Debriefing/BattleDebriefingDefeatPopup_Tutorial.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include <string_view>

namespace tutorial_logic::ui {
namespace {

using namespace battle_steps;

constexpr StepInfo kThirdDefeatOpen{kThirdBattle, 17};
constexpr StepInfo kSecondQORSpawn = kQORSpawn[0];

// The skin's suggestion cards, each with its "Button".
constexpr std::string_view kSuggestionPrefix = "Suggestion_";

bool isScriptedBattle(GlobalStepType global) {
    return global == kSecondBattle || global == kThirdBattle || global == kFourthBattle ||
           global == kBossBattle;
}

} // namespace

void BattleDebriefingDefeatPopup_Tutorial::_onShow() {
    BattleDebriefingDefeatPopup::_onShow();
    // The first battles' defeat leads nowhere: its suggestions do not take taps.
    UIElement* skin = getRoot() ? getRoot()->getChild("Skin") : nullptr;
    if (skin && steps::getGlobalStep() <= kBossBattle)
        for (UIElement* child = skin->getFirstChild(); child; child = child->getNext())
            if (std::string_view(child->getName().data()).starts_with(kSuggestionPrefix))
                if (UIElement* button = child->getChild("Button"))
                    button->setDisabled(true, true);
    if (isAt(kSecondQORSpawn))
        lib::clearAll();
    steps::step(kThirdDefeatOpen);
    event::send<game_event::Id::TutorialDefeatShown>();
}

void BattleDebriefingDefeatPopup_Tutorial::_exit() {
    if (isScriptedBattle(steps::getGlobalStep())) {
        page_hooks::restartGame(gameAPI::context::Result::OK, nullptr, "");
        return;
    }
    BattleDebriefingDefeatPopup::_exit();
}

void registerBattleDebriefingDefeatPopup_Tutorial() {
    static PopupCreator<BattleDebriefingDefeatPopup_Tutorial> creator{
        BattleDebriefingDefeatPopup_Tutorial::kPageName, {1, 1}};
}

} // namespace tutorial_logic::ui
