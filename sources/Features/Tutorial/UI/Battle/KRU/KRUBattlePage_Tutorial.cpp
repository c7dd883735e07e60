#include "sources/Features/Tutorial/UI/Battle/KRU/KRUBattlePage_Tutorial.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/UI/Popups/CampaignSlidesPopup.h"
#include "sources/Features/Tutorial/UI/Battle/BattlePageUnits_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/kru_hint_scripts.h"
#include "sources/Features/Tutorial/UI/Battle/KRUBattleCommandersUI_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_scripts.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace tutorial_logic::ui {

using namespace battle_steps;
using battle::Team;
using battle::api::BattleContext;
using battle::api::Battlefield;
using UnitType = gameAPI::Unit::Type;

namespace {

// The hand of the sandbox hint points from the card's top right.
constexpr int kHintHandAlign = 3;
// Where the enemy commanders' stack would be, from the top right.
constexpr glm::vec2 kEnemyCommanderInset{180.0f, 200.0f};
// The hole the boss battle opens over the enemy commander's order.
constexpr glm::vec2 kEnemyCommanderCircle{250.0f, 300.0f};
constexpr gameAPI::AbilityType kBomber = gameAPI::AbilityType(30);
constexpr gameAPI::AbilityType kRestoration = gameAPI::AbilityType(34);
// The campaign country of the tutorial's first missions.
constexpr uint32_t kTutorialCountry = 0;

// The controls a new player may not touch yet before the battle.
const std::vector<const char*> kBeforeBattleControls = {
    "StartBtn", "CloseBtn",       "HelpBtn",          "FormationBtn", "TestStart",
    "TestInfo", "PlayerAurasBtn", "OpponentAurasBtn", "AutoBtn",      "2xBtn"};

// The opening battles, the sandbox and the boss battle keep the battle HUD's
// pause, auto-cast and auras from the player.
bool hidesBattleControls(GlobalStepType step) {
    return step <= kFourthBattle || step == kSandbox || step == kBossBattle;
}

battle::api::BattleUnitSlotsBase* unitSlots() {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    return battlefield ? battlefield->getUnitSlots() : nullptr;
}

battle::view::BattleUnitSlotsView* slotsView() {
    battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    return view ? view->getUnitSlotsView() : nullptr;
}

// Whether one of the player's slots holds this unit or one of its kind. A
// battle unit's own number is the battle's, not the player's uid.
bool isPlaced(const gameAPI::Unit& unit) {
    battle::api::BattleUnitSlotsBase* slots = unitSlots();
    if (!slots)
        return false;
    const std::vector<battle::api::BattleUnitSlot>& own = slots->getSlots(Team::Left);
    return std::any_of(own.begin(), own.end(), [&](const battle::api::BattleUnitSlot& slot) {
        const battle::api::BattleUnit* placed = slot.getBattleUnit();
        return placed &&
               (placed->getUnit().getUID() == unit.getUID() || placed->getUnit().getName() == unit.getName());
    });
}

bool isCommanderPlaced(const gameAPI::Commander& commander) {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!battlefield)
        return false;
    for (const Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(Team::Left))
        if (const std::shared_ptr<gameAPI::Commander> placed = slot.getCommander())
            if (placed->getUID() == commander.getUID() || placed->getName() == commander.getName())
                return true;
    return false;
}

// The cards of the army panel's strip, in sibling order, with their uids.
std::vector<std::pair<UIElement*, uint32_t>> stripCards(const UIElement* root) {
    std::vector<std::pair<UIElement*, uint32_t>> cards;
    UIElement* scroller = root ? root->getChildByPath("__content.Units.Scroller") : nullptr;
    UIElement* container = scroller ? scroller->getProp<UIPScroller>()->getContainer() : nullptr;
    for (UIElement* card = container ? container->getFirstChild() : nullptr; card; card = card->getNext())
        if (const UIPUserData* data = card->findProp<UIPUserData>())
            cards.emplace_back(card, uint32_t(data->getData()));
    return cards;
}

// The packs of the tutorial's first country's missions from the current one
// on: their enemies' and their rewards' unit kinds.
std::vector<String> tutorialMissionPacks() {
    const campaign::api::Campaign* campaign = campaign::api::Campaign::get();
    if (!campaign || campaign->getCurrentCountry() != kTutorialCountry)
        return {};
    std::vector<gameAPI::Unit::Name> kinds;
    for (int32_t mission = std::max(campaign->getCurrentMissionIndex(), 0);
         mission < int32_t(campaign->getMissionsCount()); ++mission) {
        const campaign::api::Campaign::MissionInfo& info = campaign->getMissionInfo(mission);
        for (const gameAPI::EquippedUnitWithState& unit : info.squad.equippedUnits())
            kinds.push_back(unit.getUnit().getName());
        for (const gameAPI::RewardItem& item : info.getReward().getUnits())
            kinds.push_back(item.getUnit().name);
    }
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    std::vector<String> packs;
    for (const gameAPI::Unit::Name kind : kinds)
        battle::view::mode_view::append(packs,
                                        battle::view::SquadView::getPacks(kind, 1, true, false, nullptr));
    return packs;
}

} // namespace

std::vector<String> KRUBattlePage_Tutorial::getRequiredPacks() {
    std::vector<String> packs = KRUBattlePage::getRequiredPacks();
    battle::view::mode_view::append(packs, {"campaign", "campaign_second", "arena"});
    battle::view::mode_view::append(packs, tutorialMissionPacks());
    battle::view::mode_view::append(packs, {"warbase", "region_tutorial_1", "region_tutorial_2"});
    return battle::view::mode_view::sortedUnique(std::move(packs));
}

// ---- Page life

void KRUBattlePage_Tutorial::_onShow() {
    KRUBattlePage::_onShow();
    page_parts::addFakeButton(getRoot());
    regEvent(event::number(game_event::Id::BattleUnitsSwapped), [this](void*) { _onUnitsSwapped(); });
    // A page that goes without closing leaves a hook that does nothing.
    battle::view::mode_view::setTutorialAttackHook(
        [this, alive = getLivenessToken()](battle::view::SquadView& shooter,
                                           battle::view::SquadView& target) {
            if (!alive.expired())
                onUnitFired(shooter, target);
        });
}

void KRUBattlePage_Tutorial::_onClose() {
    regEvent(event::number(game_event::Id::BattleUnitsSwapped), {});
    battle::view::mode_view::setTutorialAttackHook(nullptr);
    mFreeSlotTimer.reset();
    KRUBattlePage::_onClose();
}

battle::ui::BattlePageUnits* KRUBattlePage_Tutorial::_createUnitsPanel() {
    return new BattlePageUnits_Tutorial(this);
}

battle::ui::KRUBattleCommandersUI* KRUBattlePage_Tutorial::_createCommandersUI() {
    return new KRUBattleCommandersUI_Tutorial(this);
}

BattlePageUnits_Tutorial* KRUBattlePage_Tutorial::_tutorialUnits() const {
    return dynamic_cast<BattlePageUnits_Tutorial*>(getUnitsPanel());
}

KRUBattleCommandersUI_Tutorial* KRUBattlePage_Tutorial::_tutorialCommanders() const {
    return dynamic_cast<KRUBattleCommandersUI_Tutorial*>(getCommandersUI());
}

bool KRUBattlePage_Tutorial::_hasCommandersTab() const {
    const BattlePageUnits_Tutorial* units = _tutorialUnits();
    return units && units->getTab(battle::ui::BattlePageUnits::UCTabTypes::Commanders);
}

bool KRUBattlePage_Tutorial::_hasFreeSlot() const {
    battle::api::BattleUnitSlotsBase* slots = unitSlots();
    return slots && slots->hasEmptySlot(Team::Left);
}

// ---- The HUDs

void KRUBattlePage_Tutorial::_createBeforeBattleHUD() {
    KRUBattlePage::_createBeforeBattleHUD();
    const GlobalStepType lesson = steps::getGlobalStep();
    if (lesson == kFirstBattle)
        page_parts::hideContentControls(getRoot(), {"Units"});
    if (lesson <= kFourthBattle)
        page_parts::hideContentControls(getRoot(), kBeforeBattleControls);
    else if (lesson == kSandbox || lesson == kBossBattle)
        page_parts::hideContentControls(getRoot(),
                                        {kBeforeBattleControls.begin() + 1, kBeforeBattleControls.end()});
    // Before the lesson hears of placements.
    _fillEmptyLineup(lesson);
    mBeforeBattleHUDBuilt = true;
    if (lesson == kFirstBattle && steps::getLocalStep() == 0) {
        if (const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get())
            campaign::ui::CampaignSlidesPopup::setCountry(gameAPI::Country(campaign->getCurrentCountry()));
        PopupPage::show(campaign::ui::CampaignSlidesPopup::getPageName(), this);
    }
    const StepInfo dialogs[] = {kSecondHelperDialog1, kThirdHelperDialog1, kFourthHelperDialog,
                                kBossEnemyDialog, kHardBattleStart};
    steps::tryStep(dialogs);
    for (const GlobalStepType hint : {kAfterWarbaseHardBattleHint2, kAfterWarbaseHint2})
        if (steps::getGlobalStep() == hint && steps::getLocalStep() == 0) {
            steps::step({hint, getFreeUnitCard() ? kHintFreeCard : kHintNoFreeCard});
            break;
        }
}

void KRUBattlePage_Tutorial::_createBattleHUD() {
    KRUBattlePage::_createBattleHUD();
    if (hidesBattleControls(steps::getGlobalStep())) {
        page_parts::hideBattleControls(getRoot());
    }
    // Without commanders the order lessons are skipped.
    const bool commanders = _hasCommandersTab();
    const StepInfo next[] = {kFirstBattleRuns, kFourthBattleRuns,
                             commanders ? kSecondWaitForBomber : kSecondBattleRuns,
                             commanders ? kThirdWaitForHealing : kThirdBattleRuns};
    steps::tryStep(next);
}

void KRUBattlePage_Tutorial::_startBattle() {
    KRUBattlePage::_startBattle();
    updateStrongestUnitHint();
}

// ---- Battle events

void KRUBattlePage_Tutorial::onCreateUnit(battle::api::BattleUnit& /*unit*/, int slotIndex) {
    if (!mBeforeBattleHUDBuilt)
        return;
    std::vector<StepInfo> next = {kSecondHelperDialog2, kFourthBattleButton, kBossWaitForEnemyOrder};
    if (slotIndex == 3)
        next.push_back(kThirdDragArtillery);
    const bool dragged = isAt(kThirdDragArtillery);
    if (_hasCommandersTab()) {
        next.push_back(kSecondHelperDialog3);
        if (dragged)
            next.push_back(kThirdHelperDialog4);
    } else {
        next.push_back(kSecondBattleButton);
        if (dragged)
            next.push_back(kThirdBattleButton);
    }
    steps::tryStep(next);
    for (const GlobalStepType hint : {kAfterWarbaseHint2, kAfterWarbaseHardBattleHint2})
        if (isAt({hint, kHintPlacing}))
            _recheckFreeSlotsSoon(hint);
}

void KRUBattlePage_Tutorial::_fillEmptyLineup(GlobalStepType lesson) {
    battle::api::BattleUnitSlotsBase* slots = unitSlots();
    if (lesson != kFourthBattle || !slots)
        return;
    const std::vector<battle::api::BattleUnitSlot>& own = slots->getSlots(Team::Left);
    if (std::any_of(own.begin(), own.end(),
                    [](const battle::api::BattleUnitSlot& slot) { return slot.getUnit(); }))
        return;
    _autoSelect();
    const gameAPI::Unit* infantry = nullptr;
    for (const battle::api::BattleUnitSlot& slot : own)
        if (const gameAPI::EquippedUnitWithState* placed = slot.getUnit())
            if (gameAPI::Unit::getTypeByName(placed->getUnit().getName()) == UnitType::Infantry &&
                (!infantry || placed->getUnit().getUID() < infantry->getUID()))
                infantry = &placed->getUnit();
    if (infantry)
        slots->removeUnit(Team::Left, *infantry);
}

void KRUBattlePage_Tutorial::_recheckFreeSlotsSoon(GlobalStepType lesson) {
    // Several units placed at once look once, after the last.
    mFreeSlotTimer = VantorTimer::create(
        [this, lesson] {
            if (!isAt({lesson, kHintPlacing}))
                return;
            if (getFreeUnitCard())
                steps::repeatStep();
            else
                steps::step({lesson, kHintNoFreeCard});
        },
        false, "", kFreeSlotRecheck);
}

bool KRUBattlePage_Tutorial::_onUpdate(float dt) {
    const bool result = KRUBattlePage::_onUpdate(dt);
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    const KRUBattleCommandersUI_Tutorial* commanders = _tutorialCommanders();
    if (!battlefield || !commanders)
        return result;
    int enemyHealth = 0;
    int enemyTotal = 0;
    battlefield->getPower(Team::Right, enemyHealth, enemyTotal);
    if (enemyHealth <= 0)
        return result;
    if (isAt(kSecondWaitForBomber) && commanders->isOrderReady(kBomber))
        steps::step(kSecondBomberText);
    if (isAt(kThirdWaitForHealing) && commanders->isOrderReady(kRestoration))
        steps::step(kThirdHealingAction);
    if (isAt(kThirdWaitForBomber) && commanders->isOrderReady(kBomber))
        steps::step(kThirdBomberAction);
    return result;
}

void KRUBattlePage_Tutorial::_onUnitsSwapped() {
    for (const GlobalStepType hint : {kAfterWarbaseHint2, kAfterWarbaseHardBattleHint2})
        if (isAt({hint, kHintArrangement}))
            steps::checkArrangement(hint);
}

void KRUBattlePage_Tutorial::onPopupClosed(const std::string& name, const Params& result) {
    if (name == campaign::ui::CampaignSlidesPopup::getPageName())
        steps::step(kFirstHelperDialog);
    KRUBattlePage::onPopupClosed(name, result);
}

void KRUBattlePage_Tutorial::onBattleFinish(const battle::api::FinishInfo& info,
                                            const gameAPI::Reward& rewards) {
    if (info.reason == gameAPI::BattleFinishReason::Surrender)
        return;
    if (info.result != gameAPI::BattleResult::Win) {
        if (steps::getGlobalStep() == kAfterWarbaseHint0)
            steps::startGlobalStep(_canLevelUpStrongestUnit() ? kAfterWarbaseHint1 : kAfterWarbaseHint2,
                                   true);
        if (steps::getGlobalStep() == kAfterWarbaseHardBattle)
            steps::startGlobalStep(_canLevelUpStrongestUnit() ? kAfterWarbaseHardBattleHint1
                                                              : kAfterWarbaseHardBattleHint2,
                                   true);
    }
    KRUBattlePage::onBattleFinish(info, rewards);
}

void KRUBattlePage_Tutorial::onUnitFired(battle::view::SquadView& shooter, battle::view::SquadView& target) {
    if (!isAt(kFourthBattleRuns) || shooter.getTeam() != Team::Left ||
        gameAPI::Unit::getTypeByName(shooter.getName()) != UnitType::Infantry)
        return;
    steps::step(kFourthPauseStart);
    // The lesson circles the exchange of fire between the two squads.
    const glm::vec2 zoom = getBattlefieldZoom();
    lib::addOverlayCircle(zoom * (shooter.getPosition() + target.getPosition()) * 0.5f,
                          zoom * glm::vec2(300, 270));
}

// ---- Slots and cards

bool KRUBattlePage_Tutorial::_canSetSlotUnit(const gameAPI::EquippedUnitWithState* unit) {
    return page_parts::lessonAllowsSlotUnit(unit);
}

int KRUBattlePage_Tutorial::_getCardGestureMode() {
    const GlobalStepType lesson = steps::getGlobalStep();
    return lesson >= kSecondBattle && lesson <= kFourthBattle ? 0 : KRUBattlePage::_getCardGestureMode();
}

UIElement* KRUBattlePage_Tutorial::_findUnitCard(UnitType type, bool byPower, unsigned* bestPower) {
    const BattlePageUnits_Tutorial* units = _tutorialUnits();
    if (!units || units->getCurrentTab() != battle::ui::BattlePageUnits::UCTabTypes::Units)
        return nullptr;
    const gameAPI::Squad& squad = BattleContext::get()->getSquad(Team::Left);
    UIElement* best = nullptr;
    uint32_t bestUid = 0;
    unsigned highest = 0;
    for (const auto& [card, uid] : stripCards(getRoot())) {
        const auto& records = squad.equippedUnits();
        const auto record = std::find_if(records.begin(), records.end(), [uid = uid](const auto& entry) {
            return entry.getUnit().getUID() == uid;
        });
        if (record == records.end())
            continue;
        const gameAPI::Unit& unit = record->getUnit();
        if (isPlaced(unit) || (type != UnitType::Num && gameAPI::Unit::getTypeByName(unit.getName()) != type))
            continue;
        if (byPower) {
            const unsigned power = unit.getPower();
            if (!best || power > highest) {
                best = card;
                highest = power;
            }
        } else if (!best || uid < bestUid) {
            best = card;
            bestUid = uid;
        }
    }
    if (byPower && bestPower)
        *bestPower = best ? highest : 0;
    return best;
}

UIElement* KRUBattlePage_Tutorial::getFreeUnitCard() {
    return _hasFreeSlot() ? _findUnitCard(UnitType::Num, false, nullptr) : nullptr;
}

UIElement* KRUBattlePage_Tutorial::getTankCard() {
    return _findUnitCard(UnitType::Tank, false, nullptr);
}

UIElement* KRUBattlePage_Tutorial::getInfantryCard() {
    return _findUnitCard(UnitType::Infantry, false, nullptr);
}

UIElement* KRUBattlePage_Tutorial::getPlacedSlot(UnitType type) {
    battle::api::BattleUnitSlotsBase* slots = unitSlots();
    const battle::view::BattleUnitSlotsView* view = slotsView();
    if (!slots || !view || _findUnitCard(type, false, nullptr))
        return nullptr;
    const std::vector<battle::api::BattleUnitSlot>& own = slots->getSlots(Team::Left);
    const auto placed = std::find_if(own.begin(), own.end(), [type](const battle::api::BattleUnitSlot& slot) {
        return slot.getUnit() && gameAPI::Unit::getTypeByName(slot.getUnit()->getUnit().getName()) == type;
    });
    // The slots are numbered from 1, their elements from 0.
    return placed == own.end() ? nullptr : view->getSlotElement(int(Team::Left), placed->index - 1);
}

UIElement* KRUBattlePage_Tutorial::getCommanderCard(gameAPI::AbilityType order) {
    const BattlePageUnits_Tutorial* units = _tutorialUnits();
    if (!units || units->getCurrentTab() != battle::ui::BattlePageUnits::UCTabTypes::Commanders)
        return nullptr;
    const gameAPI::Squad& squad = BattleContext::get()->getSquad(Team::Left);
    UIElement* best = nullptr;
    uint32_t bestUid = 0;
    for (const auto& [card, uid] : stripCards(getRoot())) {
        const gameAPI::Squad::CommanderPtr commander = squad.getCommander(uid);
        if (!commander || isCommanderPlaced(*commander) ||
            (order != kAnyOrder && commander->getAbility() != order))
            continue;
        if (!best || uid < bestUid) {
            best = card;
            bestUid = uid;
        }
    }
    return best;
}

UIElement* KRUBattlePage_Tutorial::getOrderCard(gameAPI::AbilityType order) {
    const KRUBattleCommandersUI_Tutorial* commanders = _tutorialCommanders();
    return commanders ? commanders->getOrderCard(order) : nullptr;
}

UIElement* KRUBattlePage_Tutorial::getStartButton() {
    return page_parts::revealStartButton(getRoot(), "__content.StartBtn");
}

UIElement* KRUBattlePage_Tutorial::getAutoSelectButton() {
    return getRoot()->getChildByPath("__content.AutoSelectBtn");
}

UIElement* KRUBattlePage_Tutorial::getUnitSlot(unsigned index) {
    const battle::view::BattleUnitSlotsView* view = slotsView();
    UIElement* elem = view ? view->getSlotElement(int(Team::Left), int(index)) : nullptr;
    TOLMAR_SOFT_ASSERT(elem);
    return elem;
}

void KRUBattlePage_Tutorial::setUnitSlotsDisabled(bool disabled) {
    const battle::view::BattleUnitSlotsView* view = slotsView();
    for (int index = 0; view; ++index) {
        UIElement* own = view->getSlotElement(int(Team::Left), index);
        UIElement* enemy = view->getSlotElement(int(Team::Right), index);
        if (!own || !enemy)
            return;
        own->setDisabled(disabled, true);
        enemy->setDisabled(disabled, true);
    }
}

glm::vec2 KRUBattlePage_Tutorial::getBattlefieldZoom() const {
    const battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    const float scale = view ? view->getScale() : 1.0f;
    return {scale, scale};
}

glm::vec2 KRUBattlePage_Tutorial::getEnemyCommanderPoint() {
    const KRUBattleCommandersUI_Tutorial* commanders = _tutorialCommanders();
    if (const UIElement* card = commanders ? commanders->getFirstEnemyCommanderCard() : nullptr)
        return card->getAbsCenter();
    return {render::get()->getScreenSize().x - kEnemyCommanderInset.x, kEnemyCommanderInset.y};
}

void KRUBattlePage_Tutorial::setFakeButtonForced(bool forced) {
    if (forced)
        addForceInputEventElement(kFakeButton);
    else
        removeForceInputEventElement(kFakeButton);
}

void KRUBattlePage_Tutorial::setBattlePaused(bool paused) {
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->setPaused(paused);
}

// ---- The sandbox hint

void KRUBattlePage_Tutorial::updateStrongestUnitHint() {
    std::string wanted;
    if (steps::getGlobalStep() == kSandbox && !isBattleStarted() && _hasFreeSlot()) {
        unsigned strongest = 0;
        UIElement* card = nullptr;
        for (const UnitType type : {UnitType::Infantry, UnitType::Tank, UnitType::Artillery}) {
            unsigned power = 0;
            UIElement* candidate = _findUnitCard(type, true, &power);
            if (candidate && power > strongest) {
                strongest = power;
                card = candidate;
            }
        }
        if (card) {
            String path;
            card->getPath(path, getRoot());
            wanted = path.data();
        }
    }
    if (wanted == mHintPath)
        return;
    if (!mHintPath.empty()) {
        lib::highlight(getRoot()->getChildByPath(mHintPath.c_str()), false);
        lib::clearAll();
    }
    mHintPath = wanted;
    if (UIElement* card = mHintPath.empty() ? nullptr : getRoot()->getChildByPath(mHintPath.c_str())) {
        lib::highlight(card, true);
        lib::addHand(card, kHintHandAlign, false, -1);
    }
}

// ---- The strongest unit's level-up

bool KRUBattlePage_Tutorial::_canLevelUpStrongestUnit() const {
    std::vector<gameAPI::UnitsInventory::UnitPtr> units = PlayerProfile::getUnitsInventory().getUnits();
    const units_logic::api::UnitLevelUpLogic* levelUp = units_logic::api::getUnitLevelUpLogic();
    if (units.empty() || !levelUp)
        return false;
    std::map<uint32_t, uint32_t> powers;
    for (const gameAPI::UnitsInventory::UnitPtr& unit : units)
        powers[unit->getUID()] = unit->getPower();
    const auto strongest = std::min_element(units.begin(), units.end(), [&](const auto& a, const auto& b) {
        return std::make_tuple(powers[b->getUID()], int(b->getTier()), b->getLevel(), a->getUID()) <
               std::make_tuple(powers[a->getUID()], int(a->getTier()), a->getLevel(), b->getUID());
    });
    return PlayerProfile::getResources().hasEnough(levelUp->getLevelUpCost((*strongest)->getUID(), 1), false);
}

void registerBattlePages() {
    static battle::ui::KRUBattlePageCreator<KRUBattlePage_Tutorial> creator;
    using scripts::Where;
    using Battle = KRUBattlePage_Tutorial;
    scripts::setPageAction<Battle>("battle.enableSlots", Where::ShownPage,
                                   [](Battle& page, const scripts::Operation&) {
                                       page.setUnitSlotsDisabled(false);
                                       return true;
                                   });
    scripts::setPageAction<Battle>("kru.disableSlotsForFreeCard", Where::ShownPage,
                                   [](Battle& page, const scripts::Operation&) {
                                       if (page.getFreeUnitCard())
                                           page.setUnitSlotsDisabled(true);
                                       return true;
                                   });
    scripts::setPageAction<Battle>(
        "kru.enemyCommanderCircle", Where::ShownPage, [](Battle& page, const scripts::Operation&) {
            scripts::Operation circle;
            circle.kind = scripts::OpKind::Circle;
            circle.centre = page.getEnemyCommanderPoint() - render::get()->getScreenSize() * 0.5f;
            circle.size = kEnemyCommanderCircle;
            return scripts::perform({&circle, 1});
        });
    kru_hints::install();
    battle_scripts::registerNames();
}

} // namespace tutorial_logic::ui
