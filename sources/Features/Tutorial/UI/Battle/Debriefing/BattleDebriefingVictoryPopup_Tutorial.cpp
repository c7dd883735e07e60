#include "sources/Features/Tutorial/UI/Battle/Debriefing/BattleDebriefingVictoryPopup_Tutorial.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Tutorial/Api/tutorial_analytics.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Summon/NewUnitPopup.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <charconv>

namespace tutorial_logic::ui {
namespace {

using namespace battle_steps;
using SkipSequence = BattleDebriefingVictoryPopup_Tutorial::SkipSequence;

// The hard battle follows the win of the second tutorial country's fifth mission.
constexpr uint32_t kSecondTutorialCountry = 1;
constexpr int32_t kHardBattleMission = 4;
// Quest event 14 is the one row the opening lessons show.
constexpr uint32_t kLessonQuest = 14;

constexpr glm::vec2 kMarkerSize{10.0f, 10.0f};
constexpr float kResourcesScale = 0.4f;
constexpr float kNewItemsScale = 0.5f;
constexpr float kAnnouncedScale = 0.46f;
constexpr glm::vec2 kSkipButtonSize{150.0f, 100.0f};
constexpr float kSkipButtonStep = 170.0f;
constexpr float kQuestShift = 20.0f;

constexpr StepInfo kVictoryOpen[] = {{0, 5},  {1, 17}, {1, 29}, {2, 15}, {2, 25},
                                     {3, 11}, {3, 20}, {3, 35}, {8, 10}};
constexpr StepInfo kVictoryClose[] = {{0, 6},  {1, 18}, {1, 30}, {2, 16}, {2, 26},
                                      {3, 12}, {3, 21}, {3, 36}, {3, 45}, {8, 11}};

SkipSequence& skipSequence() {
    static SkipSequence sequence = BattleDebriefingVictoryPopup_Tutorial::kDefaultSkipSequence;
    return sequence;
}

// The lessons after the war base keep the normal debriefing.
bool inLessonsAfterWarbase() {
    const GlobalStepType global = steps::getGlobalStep();
    return global >= kAfterWarbaseHint0 && global <= kAfterWarbaseHardBattleHint2;
}

bool mainTutorialPassed() {
    const api::TutorialLogic* tutorial = api::TutorialLogic::get();
    return !tutorial || tutorial->isMainTutorialPassed();
}

bool atMission(uint32_t country, int32_t mission) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->getCurrentCountry() == country &&
           campaign->getCurrentMissionIndex() == mission;
}

bool disableAdsTimeLeft() {
    const war_base::api::DisableAdsLogic* logic = war_base::api::getDisableAdsLogic();
    return logic && logic->isOfferActive();
}

UIElement* add(UIElement* element) {
    return ui_tools::placeInParent(element);
}

} // namespace

std::optional<SkipSequence>
BattleDebriefingVictoryPopup_Tutorial::parseSkipSequence(const std::string& text) {
    SkipSequence sequence{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < sequence.size(); ++i) {
        if (i > 0 && (at == end || *at++ != ','))
            return std::nullopt;
        unsigned value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next != at + 1 || value > 2)
            return std::nullopt;
        sequence[i] = uint8_t(value);
        at = next;
    }
    if (at != end)
        return std::nullopt;
    return sequence;
}

void BattleDebriefingVictoryPopup_Tutorial::setSkipSequence(const SkipSequence& sequence) {
    skipSequence() = sequence;
}

BattleDebriefingVictoryPopup_Tutorial::~BattleDebriefingVictoryPopup_Tutorial() = default;

UIElement* BattleDebriefingVictoryPopup_Tutorial::getContinueButton() const {
    return getRoot() ? getRoot()->getChildByPath("Screen.Button") : nullptr;
}

void BattleDebriefingVictoryPopup_Tutorial::_onShow() {
    mSkipSequence = skipSequence();
    BattleDebriefingVictoryPopup::_onShow();
    _addSkipButtons();
    if (inLessonsAfterWarbase())
        return;
    for (const char* path : {"Screen.Q0", "Screen.Q0_c"})
        if (UIElement* quest = getRoot()->getChildByPath(path))
            quest->setPos(quest->getPos() + glm::vec2(0.0f, kQuestShift));
    steps::step(kThirdBattleRuns);
}

void BattleDebriefingVictoryPopup_Tutorial::_addSkipButtons() {
    UIElement* ribbon = getRoot()->getChildByPath("Screen.Ribbon");
    if (!ribbon)
        return;
    for (uint8_t i = 0; i < 3; ++i) {
        UIElement* button =
            ui_tools::createElem("o", 0, ribbon, UIElement::Align::Center, UIElement::Anchor::Center);
        button->setSize(kSkipButtonSize);
        button->setPos({(float(i) - 1.0f) * kSkipButtonStep, 0.0f});
        button->getProp<UIPButton>()->setClickCallback([this, i] { _onSkipTap(i); });
    }
}

void BattleDebriefingVictoryPopup_Tutorial::_onSkipTap(uint8_t button) {
    // A wrong tap keeps the progress: the next tap is compared with the same entry.
    if (mSkipProgress < mSkipSequence.size()) {
        if (button != mSkipSequence[mSkipProgress])
            return;
        if (++mSkipProgress < mSkipSequence.size())
            return;
    }
    if (api::TutorialLogic* tutorial = api::TutorialLogic::get())
        tutorial->skipTutorial(true, kTutorialCompleted, -1);
    page_hooks::restartGame(gameAPI::context::Result::OK, nullptr, "");
}

void BattleDebriefingVictoryPopup_Tutorial::_onShowAnimFinished() {
    BattleDebriefingVictoryPopup::_onShowAnimFinished();
    const GlobalStepType global = steps::getGlobalStep();
    if (global >= kAfterWarbaseHint0 && global <= kAfterWarbaseHint2) {
        if (atMission(kSecondTutorialCountry, kHardBattleMission))
            steps::goToGlobalStep(kAfterWarbaseHardBattle);
    } else if (global == kAfterWarbaseHardBattle) {
        // A won hard battle ends the tutorial, and with it the layer: the
        // battles the player goes on to are no lessons.
        steps::goToGlobalStep(kAfterWarbaseHardBattleWin);
        gameAPI::protocol::flushUserActions();
        steps::startGlobalStep(kTutorialCompleted, false);
        if (api::TutorialLogic* tutorial = api::TutorialLogic::get())
            tutorial->complete();
        api::analytics::reportStep();
        steps::stop();
    }
    steps::tryStep(kVictoryOpen);
    event::send<game_event::Id::TutorialVictoryShown>();
}

void BattleDebriefingVictoryPopup_Tutorial::_createRewards() {
    if (inLessonsAfterWarbase()) {
        BattleDebriefingVictoryPopup::_createRewards();
        return;
    }
    gameAPI::Reward reward = mContext.reward;
    if (reward.isEmpty())
        return;
    reward.resolvePerMinuteResources();
    gameAPI::Reward resources;
    gameAPI::Reward newItems;
    for (const gameAPI::RewardItem& item : reward.getItems()) {
        const bool isNew = item.getType() == gameAPI::RewardItem::Type::Unit ||
                           item.getType() == gameAPI::RewardItem::Type::Commander;
        (isNew ? newItems : resources).addItem(item, true);
    }
    ui_tools::pushParent(add(ui_lib::empty::create("Reward", kMarkerSize, {0.0f, -135.0f})));
    ui_lib::text::Info style;
    style.size = Font::Size::S17;
    style.shadowOffset = {0.0f, 2.0f};
    add(ui_lib::text::createLocalized("IDS_BATTLE_DEBRIEFING_REWARD", {800.0f, 40.0f}, style, {0.0f, -76.0f},
                                      true));
    if (!resources.isEmpty())
        add(ui_lib::reward::availableAt(resources, {0.0f, 0.0f}, int(resources.getItems().size()),
                                        ui_lib::reward::LockedType::None, true, false, kResourcesScale));
    ui_tools::popParent();

    ui_tools::pushParent(add(ui_lib::empty::create("VipReward", kMarkerSize, {0.0f, 20.0f})));
    if (!newItems.isEmpty()) {
        UIElement* row =
            add(ui_lib::reward::availableAt(newItems, {0.0f, 0.0f}, int(newItems.getItems().size()),
                                            ui_lib::reward::LockedType::None, true, false, kNewItemsScale));
        size_t index = 0;
        for (UIElement* card = row ? row->getFirstChild() : nullptr;
             card && index < newItems.getItems().size(); card = card->getNext())
            mNewItems.push_back({newItems.getItems()[index++], card});
    }
    ui_tools::popParent();
}

void BattleDebriefingVictoryPopup_Tutorial::_collectQuests() {
    if (inLessonsAfterWarbase()) {
        BattleDebriefingVictoryPopup::_collectQuests();
        return;
    }
    mQuestInfos.clear();
    quests::api::QuestsLogic* logic = quests::api::QuestsLogic::get();
    if (!logic)
        return;
    for (const quests::api::ListedQuest& quest : logic->getCampaignQuests().getListedQuests()) {
        if (uint32_t(quest.type) != kLessonQuest)
            continue;
        if (!quest.rewardCollected)
            mQuestInfos.push_back(
                {kLessonQuest, quest.required, quest.progress >= quest.required ? 1u : 0u, 1u});
        return;
    }
}

void BattleDebriefingVictoryPopup_Tutorial::onPopupClosed(const std::string& name, const Params& result) {
    if (inLessonsAfterWarbase()) {
        BattleDebriefingVictoryPopup::onPopupClosed(name, result);
        return;
    }
    if (name == "DisableAdsPopup") {
        BattleDebriefingVictoryPopup::onPopupClosed(name, result);
        if (!disableAdsTimeLeft())
            lib::updateHand();
    } else if (name == units_logic::ui::NewUnitPopup::getPageName() || name == "NewUnitPopup_Tutorial") {
        if (!_announceNextItem())
            page_context::goBackFromBattle(0, false);
    } else if (name == "UnitsJournalPopup") {
        _continue(true);
    }
}

void BattleDebriefingVictoryPopup_Tutorial::_exit(bool closeButton) {
    if (_showRareUnitJournal())
        return;
    _continue(closeButton);
}

void BattleDebriefingVictoryPopup_Tutorial::_continue(bool closeButton) {
    steps::tryStep(kVictoryClose);
    // The sandbox's last battle leads on to the boss battle.
    const api::TutorialLogic* tutorial = api::TutorialLogic::get();
    if (steps::getGlobalStep() == kSandbox && tutorial)
        if (const std::optional<GlobalStepType> next = tutorial->lessonAfterWonBattle())
            steps::goToGlobalStep(*next);
    event::send<game_event::Id::TutorialVictoryContinued>();
    if (mainTutorialPassed()) {
        BattleDebriefingVictoryPopup::_exit(closeButton);
        return;
    }
    page_context::gotoPageAfterContext(page_context::PageInfo("ModeMapPage"));
}

bool BattleDebriefingVictoryPopup_Tutorial::_isCampaignFeature() const {
    return mainTutorialPassed() && BattleDebriefingVictoryPopup::_isCampaignFeature();
}

bool BattleDebriefingVictoryPopup_Tutorial::_isTutorialBattle() {
    return !mainTutorialPassed();
}

bool BattleDebriefingVictoryPopup_Tutorial::_presentsWonUnit() const {
    return mainTutorialPassed();
}

bool BattleDebriefingVictoryPopup_Tutorial::_announceNextItem() {
    if (mNewItemIndex >= mNewItems.size())
        return false;
    const NewItem& entry = mNewItems[mNewItemIndex++];
    const glm::vec2 offset = entry.card->getAbsCenter() - 0.5f * render::get()->getScreenSize();
    PopupPage::show(units_logic::ui::NewUnitPopup::getPageName(),
                    Params(units_logic::ui::NewUnitPopup::PopupParam{
                        units_logic::ui::lib::UnitInfo(entry.item.getUnit()), offset, kAnnouncedScale}),
                    this);
    return true;
}

void registerBattleDebriefingVictoryPopup_Tutorial() {
    static PopupCreator<BattleDebriefingVictoryPopup_Tutorial> creator(
        BattleDebriefingVictoryPopup_Tutorial::getPageName(), {1, 1});
}

} // namespace tutorial_logic::ui
