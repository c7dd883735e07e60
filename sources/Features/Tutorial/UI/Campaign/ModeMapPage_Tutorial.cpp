#include "sources/Features/Tutorial/UI/Campaign/ModeMapPage_Tutorial.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/UI/Campaign/campaign_tutorial_tools.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Profile/PlayerProfile.h"

namespace tutorial_logic::ui {

namespace {

using campaign_tools::isGlobalStepIn;
using steps::StepInfo;
using namespace api::global_steps;

constexpr const char* kCampaignButton = "Content.Campaign";
constexpr const char* kSummonButton = "Content.Summon";
constexpr const char* kUnitsInventoryButton = "Content.UnitsInventory";
// The lessons up to the hard battle's first hint keep the war base locked.
constexpr api::GlobalStepType kWarBaseLockedUpTo = kAfterWarbaseHardBattleHint1;
constexpr int kVYXFirstSummonMission = 4;

// The boss battle opens with its dialog on the map, also when the sandbox's
// summon has just started that lesson.
constexpr StepInfo kOnShowSteps[] = {
    {kThirdBattle, 1}, {kThirdBattle, 19}, {kFourthBattle, 1}, {kFourthBattle, 14},
    {kUpgradeUnit, 1}, {kSandboxBegin, 1}, {kSummonUnit, 1},   {kBossBattle, 1},
};
constexpr StepInfo kVYXHelperDialog[] = {{kFourthBattle, 38}};
constexpr StepInfo kQORHelperDialog[] = {{kSecondBattle, 20}};
constexpr StepInfo kSandboxSummonSteps[] = {{kSandbox, 1}, {kSandbox, 3}};
// A popup closing over the map at the sandbox may have started the boss battle.
constexpr StepInfo kDialogsAfterPopup[] = {{kSandboxBegin, 1}, {kBossBattle, 1}};

} // namespace

bool ModeMapPage_Tutorial::_canStartSandboxSummon() {
    if (!PlayerProfile::getResources().hasEnoughOf({gameAPI::resource::Type::Folders, 1}))
        return false;
    if (gameAPI::player_gameplay::getType() != gameAPI::player_gameplay::kVYX)
        return true;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign &&
           (campaign->getCurrentCountry() > 0 || campaign->getCurrentMissionIndex() > kVYXFirstSummonMission);
}

std::vector<String> ModeMapPage_Tutorial::getRequiredPacks() {
    std::vector<String> packs = {"common_0"};
    const api::GlobalStepType global = steps::getGlobalStep();
    if (global > kSandbox || (global == kSandbox && _canStartSandboxSummon()))
        packs.emplace_back("common");
    return packs;
}

void ModeMapPage_Tutorial::_onShow() {
    ModeMapPage::_onShow();
    _customize();
    if (steps::getGlobalStep() <= kWarBaseLockedUpTo)
        _lockToCampaign();
    if (!steps::tryStep(kOnShowSteps)) {
        const int gameplay = gameAPI::player_gameplay::getType();
        if (gameplay == gameAPI::player_gameplay::kVYX)
            steps::tryStep(kVYXHelperDialog);
        else if (gameplay == gameAPI::player_gameplay::kQOR)
            steps::tryStep(kQORHelperDialog);
    }
    if (steps::getGlobalStep() == kSandbox)
        showBattleHand();
}

// Only the campaign's entry takes input, with a word on the locked base and
// a hand on the entry.
void ModeMapPage_Tutorial::_lockToCampaign() {
    UIElement* campaign = getRoot()->getChildByPath(kCampaignButton);
    if (!campaign)
        return;
    lib::highlight(campaign, true);
    addForceInputEventElement(kCampaignButton);
    addForceInputEventElement("Content.DownloadState");
    lib::showText("IDS_TUTORIAL_MODE_MAP_WARBASE_LOCKED", 2, lib::BoyAlign::Left, true);
    lib::addHand(
        [this, alive = getLivenessToken()] {
            return alive.expired() ? lib::RectF{} : lib::getRect(getRoot()->getChildByPath(kCampaignButton));
        },
        2, false, -1);
}

void ModeMapPage_Tutorial::_customize() {
    switch (steps::getGlobalStep()) {
    case kUpgradeUnit:
        campaign_tools::setForceInput(*this, {kUnitsInventoryButton});
        campaign_tools::replaceClick(getUnitsInventoryButton(), [this] {
            steps::step({kUpgradeUnit, 3});
            PopupPage::show("UnitsInventoryPopup", nullptr);
            clearForceInputEventElements();
        });
        return;
    case kSummonUnit:
        campaign_tools::setForceInput(*this, {kSummonButton});
        setSummonCallback();
        return;
    case kBossBattle:
        campaign_tools::setForceInput(*this, {});
        return;
    case kSandbox: {
        const bool summon = _canStartSandboxSummon();
        campaign_tools::setForceInput(*this, {});
        if (summon)
            steps::tryStep(kSandboxSummonSteps);
        return;
    }
    default:
        return;
    }
}

void ModeMapPage_Tutorial::setSummonCallback() {
    const auto openSummon = [this] {
        steps::step({kSummonUnit, 3});
        PopupPage::show("SummonPopup", nullptr);
        clearForceInputEventElements();
    };
    campaign_tools::replaceClick(getRoot()->getChildByPath(kSummonButton), openSummon);
    // The summon lesson's hand points at the summon building, whose tap
    // goes the same way.
    if (UIElement* building = getSummonBuilding())
        campaign_tools::replaceClick(building->getChild("Button"), openSummon);
}

bool ModeMapPage_Tutorial::enableSummonBuilding() {
    UIElement* building = getSummonBuilding();
    if (!building)
        return false;
    building->setDisabled(false, true);
    building->setSaturation(1.0f, true);
    setSummonCallback();
    return true;
}

bool ModeMapPage_Tutorial::showBattleHand() {
    if (mBattleHandShown)
        return true;
    UIElement* battle = getBattleButton();
    if (!battle)
        return false;
    const lib::RectF rect = lib::getRect(battle);
    campaign_tools::addPageHand(*this, {rect.x + 40.0f, rect.y + 40.0f}, 2, 20);
    battleOpensCampaign();
    mBattleHandShown = true;
    return true;
}

bool ModeMapPage_Tutorial::battleOpensCampaign() {
    UIElement* battle = getBattleButton();
    campaign_tools::replaceClick(
        battle, [] { BasePage::changePage("CampaignPage", Page::Params(), BasePage::kPageFadeTime); });
    return battle != nullptr;
}

void ModeMapPage_Tutorial::onPopupClosed(const std::string& name, const Params& params) {
    ModeMapPage::onPopupClosed(name, params);
    // The upgrade lesson ends over the map as its popups close, and the
    // sandbox it goes on to starts from here.
    if (!isGlobalStepIn({kBossBattle, kSandboxBegin, kSandbox}))
        return;
    _customize();
    steps::tryStep(kDialogsAfterPopup);
}

void ModeMapPage_Tutorial::_onClose() {
    lib::clearAll();
    removeForceInputEventElement("Content.WarBase");
    ModeMapPage::_onClose();
}

bool ModeMapPage_Tutorial::_processInputEvent(InputEvent& touch) {
    // While the lesson names the controls that take input, the map neither
    // scrolls nor reacts.
    if (hasForceInputEventElements())
        return BasePage::_processInputEvent(touch);
    return ModeMapPage::_processInputEvent(touch);
}

UIElement* ModeMapPage_Tutorial::getBattleButton() const {
    return getRoot() ? getRoot()->findChild("Battle") : nullptr;
}

UIElement* ModeMapPage_Tutorial::getUnitsInventoryButton() const {
    return campaign_tools::getCheckedElement(*this, kUnitsInventoryButton);
}

UIElement* ModeMapPage_Tutorial::getSummonBuilding() const {
    return getMapRoot() ? getMapRoot()->getChildByPath("Building_1") : nullptr;
}

} // namespace tutorial_logic::ui
