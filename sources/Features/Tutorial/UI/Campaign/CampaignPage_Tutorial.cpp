#include "sources/Features/Tutorial/UI/Campaign/CampaignPage_Tutorial.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/Tutorial/UI/Campaign/campaign_tutorial_tools.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <cstring>

namespace tutorial_logic::ui {

namespace {

using campaign_tools::isGlobalStepIn;
using steps::StepInfo;
using namespace api::global_steps;
namespace vyx_context = battle::api::vyx_current_battle_context;

constexpr const char* kAttackButton = "Content.AttackRoutineQuestBtn";
constexpr const char* kUnitsInventoryButton = "Content.UnitsInventory";
constexpr const char* kSlidesPopup = "CampaignSlidesPopup";
constexpr const char* kSetNamePopup = "SetNamePopup";
// Counted by the tutorial's analytics: the lesson's attack was pressed.
constexpr unsigned short kTutorialAttackEvent = 284;
constexpr int32_t kVYXSetNameMission = 5;
constexpr float kAttackHandCheckSeconds = 1.0f;

constexpr StepInfo kLoadingSteps[] = {
    {kSecondBattle, 3}, {kThirdBattle, 4},   {kThirdBattle, 22},
    {kFourthBattle, 4}, {kFourthBattle, 17}, {kBossBattle, 4},
};
constexpr StepInfo kShownSteps[] = {
    {kSecondBattle, 1}, {kThirdBattle, 2},   {kThirdBattle, 20},
    {kFourthBattle, 2}, {kFourthBattle, 15}, {kBossBattle, 3},
};
constexpr StepInfo kUnitsInventorySteps[] = {{kAfterWarbaseHint1, 3}, {kAfterWarbaseHardBattleHint1, 3}};

// Shared by every campaign page: a new page's first check may come early.
float& tickTime() {
    static float seconds = 0.0f;
    return seconds;
}

bool isAtCountry(const campaign::api::CampaignFacts* campaign, uint32_t country, int32_t mission) {
    return campaign && campaign->getCurrentCountry() == country &&
           campaign->getCurrentMissionIndex() == mission;
}

bool isGlobalMapAtBottom() {
    if (page_manager::getPopupsCount() == 0)
        return false;
    const Page* bottom = page_manager::getPopup(0, false);
    const char* prefix = campaign::ui::CampaignGlobalMapPopup::getPageName();
    return bottom && bottom->getName().rfind(prefix, 0) == 0;
}

} // namespace

std::vector<String> CampaignPage_Tutorial::getRequiredPacks() {
    std::vector<String> packs = CampaignPage::getRequiredPacks();
    if (steps::getGlobalStep() <= kSandbox)
        std::erase_if(packs, [](const String& pack) { return std::strcmp(pack.data(), "common") == 0; });
    return packs;
}

void CampaignPage_Tutorial::_onShow() {
    CampaignPage::_onShow();
    _customize();
}

void CampaignPage_Tutorial::_customize() {
    if (isGlobalStepIn({kSecondBattle, kThirdBattle, kFourthBattle, kBossBattle})) {
        campaign_tools::setForceInput(*this, {kAttackButton});
    } else if (isGlobalStepIn({kSandbox, kAfterWarbaseHint1, kAfterWarbaseHardBattleHint1})) {
        campaign_tools::setForceInput(*this, {});
    } else {
        return;
    }
    UIElement* root = getRoot();
    if (isGlobalStepIn({kAfterWarbaseHint1, kAfterWarbaseHardBattleHint1})) {
        campaign_tools::replaceClick(root->getChildByPath(kUnitsInventoryButton), [] {
            steps::tryStep(kUnitsInventorySteps);
            PopupPage::show("UnitsInventoryPopup", nullptr);
        });
        return;
    }
    campaign_tools::replaceClick(root->getChildByPath(kAttackButton), [this] { _onTutorialAttack(); });
}

void CampaignPage_Tutorial::_onTutorialAttack() {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (campaign && campaign->isDifficultyFinished()) {
        InGameNotification::show(ui_tools::localize("IDS_HINT_CAMPAIGN_FINISHED"));
        return;
    }
    steps::tryStep(kLoadingSteps);
    // A second tap would attack again, or land on the battle page coming.
    lib::holdTouches(lib::kDoubleTapSeconds);
    tolmar_fmod::playEvent("Global_Attack_Confirm");
    if (gameAPI::player_gameplay::getType() == gameAPI::player_gameplay::kVYX &&
        isAtCountry(campaign, 0, kVYXSetNameMission) && !vyx_context::isSetNamePopupShown()) {
        vyx_context::setSetNamePopupShown();
        // The attack follows when the name is set.
        PopupPage::show(kSetNamePopup, this);
        return;
    }
    _requestTutorialAttack();
}

void CampaignPage_Tutorial::_requestTutorialAttack() {
    event::sendEvent(kTutorialAttackEvent);
    page_context::requestAttack(api::TutorialLogic::get());
}

bool CampaignPage_Tutorial::_onUpdate(float dt) {
    CampaignPage::_onUpdate(dt);
    float& seconds = tickTime();
    seconds += dt;
    if (seconds > kAttackHandCheckSeconds) {
        seconds = 0.0f;
        if (!_isUIEffectRunning("ShowHUD") && steps::getGlobalStep() == kSandbox)
            showAttackHand();
    }
    return true;
}

bool CampaignPage_Tutorial::showAttackHand() {
    if (mAttackHandShown)
        return true;
    UIElement* attack = getAttackButton();
    if (!attack)
        return false;
    const lib::RectF rect = lib::getRect(attack);
    campaign_tools::addPageHand(*this, {rect.x + rect.w - 10.0f, rect.y + 10.0f}, 3, 2);
    mAttackHandShown = true;
    return true;
}

void CampaignPage_Tutorial::_onPinAnimStarted() {
    // Unblocked again when the show finishes.
    setInputBlocked(true);
}

void CampaignPage_Tutorial::_onShowFinished() {
    // The new stage's global map and then its slides come first; the page
    // stays blocked until the slides close.
    if (isGlobalMapAtBottom()) {
        mShowFinishDeferred = true;
        return;
    }
    if (steps::getGlobalStep() == kSandbox || isAtCountry(campaign::api::CampaignFacts::get(), 1, 0))
        showAttackHand();
    for (const api::GlobalStepType hint : {kAfterWarbaseHint1, kAfterWarbaseHardBattleHint1})
        if (steps::getGlobalStep() == hint && steps::getLocalStep() == 0)
            steps::step({hint, 1});
    steps::tryStep(kShownSteps);
    CampaignPage::_onShowFinished();
}

void CampaignPage_Tutorial::onPopupClosed(const std::string& name, const Params& params) {
    CampaignPage::onPopupClosed(name, params);
    const bool boss = steps::getGlobalStep() == kBossBattle;
    if (boss)
        _customize();
    // The show waited for the new stage's map and slides, in every lesson:
    // without it the page would stay blocked and its lesson's step never run.
    if (name == kSlidesPopup && std::exchange(mShowFinishDeferred, false))
        _onShowFinished();
    else if (name == kSetNamePopup && !boss)
        _requestTutorialAttack();
}

UIElement* CampaignPage_Tutorial::getAttackButton() const {
    return campaign_tools::getCheckedElement(*this, kAttackButton);
}

UIElement* CampaignPage_Tutorial::getUnitsInventoryButton() const {
    return campaign_tools::getCheckedElement(*this, kUnitsInventoryButton);
}

} // namespace tutorial_logic::ui
