#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>

namespace tutorial_logic::ui::page_parts {
namespace {

constexpr int kFakeButtonDrawOrder = 1;
constexpr int kTutorialConfig = 55;

bool battleSpeedUpHidden() {
    if (config::getNum() <= kTutorialConfig)
        return true;
    return plist::Elem(config::get(kTutorialConfig)).getElem("hide_battle_speed_up_button").getBool(true);
}

} // namespace

void addFakeButton(UIElement* root) {
    if (!root)
        return;
    UIElement* fake = ui_tools::createElem(kFakeButton, kFakeButtonDrawOrder, root,
                                           ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    fake->getProp<UIPButton>();
}

void hideContentControls(UIElement* root, const std::vector<const char*>& names) {
    UIElement* content = root ? root->getChild("__content") : nullptr;
    if (!content)
        return;
    for (const char* name : names)
        if (UIElement* control = content->getChild(name))
            control->setHidden(true, 0);
}

void hideBattleControls(UIElement* root) {
    hideContentControls(root, {"PauseBtn", "AutoBtn", "PlayerAurasBtn", "OpponentAurasBtn"});
    if (battleSpeedUpHidden())
        hideContentControls(root, {"2xBtn"});
}

UIElement* revealStartButton(UIElement* root, const char* path) {
    UIElement* button = root ? root->getChildByPath(path) : nullptr;
    if (!button) {
        TOLMAR_SOFT_ASSERT(!"Fail to find start button!");
        return nullptr;
    }
    button->setHidden(false, 0);
    return button;
}

std::vector<String> packsForNewPlayer(std::vector<String> packs) {
    if (steps::getGlobalStep() <= battle_steps::kSandbox)
        std::erase(packs, String("common"));
    return packs;
}

bool lessonAllowsSlotUnit(const gameAPI::EquippedUnitWithState* unit) {
    return unit || steps::getGlobalStep() > battle_steps::kBossBattle;
}

bool bothTeamsHaveUnits() {
    const battle::api::BattleContext* context = battle::api::BattleContext::get();
    const battle::api::Battlefield* battlefield = battle::api::Battlefield::findDefaultInstance();
    const battle::api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    // A roster's record counts as much as a unit standing on the field.
    const auto holdsUnit = [slots](battle::Team team) {
        const auto& teamSlots = slots->getSlots(team);
        return std::any_of(teamSlots.begin(), teamSlots.end(),
                           [](const battle::api::BattleUnitSlot& slot) { return slot.getUnit() != nullptr; });
    };
    return context && context->isLoaded() && slots && holdsUnit(battle::Team::Left) &&
           holdsUnit(battle::Team::Right);
}

void startCampaignBattleOnClick(UIElement* control) {
    if (control)
        control->getProp<UIPButton>()->setClickCallback(
            [] { page_context::requestAttack(campaign::api::CampaignFacts::get()); });
}

} // namespace tutorial_logic::ui::page_parts
