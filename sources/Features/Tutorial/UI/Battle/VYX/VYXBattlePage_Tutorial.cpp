#include "sources/Features/Tutorial/UI/Battle/VYX/VYXBattlePage_Tutorial.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

namespace tutorial_logic::ui {

using namespace battle_steps;
namespace vyx_context = battle::api::vyx_current_battle_context;

namespace {

using Variant = VYXBattlePage_Tutorial;

const char* startButtonPath(bool startBattle) {
    return startBattle ? "__content.StartBattleBtn" : "__content.StartBtn";
}

void registerLessonNames() {
    scripts::setLookup("vyx.page", scripts::pageOn<Variant>(scripts::Where::ShownPage));
    scripts::setLookup("vyx.startButton",
                       scripts::lookupOn<Variant>(scripts::Where::ShownPage,
                                                  [](Variant& page) { return page.getStartButton(false); }));
    scripts::setLookup("vyx.startElement",
                       scripts::lookupOn<Variant>(scripts::Where::ShownPage, [](Variant& page) {
                           return page.getConfiguredStartButton();
                       }));
    scripts::setAction("vyx.startButtonStartsCampaign",
                       scripts::actionOn<Variant>(scripts::Where::ShownPage, [](Variant& page) {
                           UIElement* start = page.getStartButton(false);
                           page_parts::startCampaignBattleOnClick(start);
                           return start != nullptr;
                       }));
    // The start element goes once the battle runs; a page without one has
    // nothing to hide.
    scripts::setAction(
        "vyx.hideStartElement", scripts::actionOn<Variant>(scripts::Where::ShownPage, [](Variant& page) {
            if (UIElement* start =
                    page.getRoot()->getChildByPath(startButtonPath(vyx_context::isChooseUnitsBeforeStart())))
                start->setHidden(true, 0);
            return true;
        }));
}

} // namespace

std::vector<String> VYXBattlePage_Tutorial::getRequiredPacks() {
    std::vector<String> packs = VYXBattlePage::getRequiredPacks();
    return isPreFightAdsOn() ? packs : page_parts::packsForNewPlayer(std::move(packs));
}

UIElement* VYXBattlePage_Tutorial::getStartButton(bool startBattle) {
    return page_parts::revealStartButton(getRoot(), startButtonPath(startBattle));
}

UIElement* VYXBattlePage_Tutorial::getConfiguredStartButton() {
    return getStartButton(vyx_context::isChooseUnitsBeforeStart());
}

void VYXBattlePage_Tutorial::onCreateUnit(battle::api::BattleUnit& unit, int slotIndex) {
    VYXBattlePage::onCreateUnit(unit, slotIndex);
    // On the three roads a unit the player sends while the hand points ends
    // the pointing.
    if (mBeforeBattleHUDCreated && unit.getTeam() == battle::Team::Left &&
        vyx_context::isThreeRoadsBattlefield() && lib::hasHand())
        lib::clearAll();
}

bool VYXBattlePage_Tutorial::_canSetSlotUnit(const gameAPI::EquippedUnitWithState* unit) {
    return page_parts::lessonAllowsSlotUnit(unit) && VYXBattlePage::_canSetSlotUnit(unit);
}

void VYXBattlePage_Tutorial::_onShow() {
    VYXBattlePage::_onShow();
    page_parts::addFakeButton(getRoot());
    UIElement* root = getRoot();
    if (steps::getGlobalStep() == kFourthBattle && root) {
        for (const char* path : {"__content.ToBaseBtn", "__content.CloseBtn"})
            if (UIElement* button = root->getChildByPath(path))
                button->setVisible(false);
        if (UIElement* start = root->getChildByPath("__content.StartBtn"))
            start->setPos({0.0f, start->getPos().y});
    }
    if (api::TutorialLogic* tutorial = api::TutorialLogic::get())
        tutorial->setSavedData(int64_t(1), kSeenFlag);
}

void VYXBattlePage_Tutorial::_createBeforeBattleHUD() {
    VYXBattlePage::_createBeforeBattleHUD();
    mBeforeBattleHUDCreated = true;
    steps::step(kVYXWaitAnim);
}

void VYXBattlePage_Tutorial::_createBattleHUD() {
    VYXBattlePage::_createBattleHUD();
    // The lessons keep the pause and the auras from the player, as in the
    // other modes; the battle hints' cross stands where the enemy's auras
    // are, and a tap on it early or twice would open them over the lesson.
    const GlobalStepType global = steps::getGlobalStep();
    if (global == kFourthBattle || global == kSandbox || global == kBossBattle)
        page_parts::hideBattleControls(getRoot());
    steps::step(kVYXBattle);
}

void VYXBattlePage_Tutorial::_updateUpgradesPanel(bool inBattle) {
    VYXBattlePage::_updateUpgradesPanel(inBattle);
    steps::step(vyx_context::isChooseUnitsBeforeStart() ? kVYXShowUnitsButton : kVYXBattleButton);
}

void VYXBattlePage_Tutorial::_onUnitsSelectionShown() {
    VYXBattlePage::_onUnitsSelectionShown();
    steps::step(kVYXBattleButton);
}

void registerVYXBattlePage_Tutorial() {
    static page_parts::VariantCreator<VYXBattlePage_Tutorial> creator;
    registerLessonNames();
}

} // namespace tutorial_logic::ui
