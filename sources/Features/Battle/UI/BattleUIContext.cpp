#include "sources/Features/Battle/UI/BattleUIContext.h"

#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/BattleUIContext_Arenas.h"
#include "sources/Features/Battle/UI/BattleUIContext_CampaignFaction.h"
#include "sources/Profile/PlayerProfile.h"

namespace battle::ui {

namespace {

BattleUIContext* gInstance = nullptr;

void run(const BattleUIContext::Action& action) {
    if (action)
        action();
}

bool isVYXPlayer() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && profile->getGameplayType() == PlayerProfile::kGameplayVYX;
}

} // namespace

bool BattleUIContext::_isVictory(const battle::api::FinishInfo& info) {
    return info.result == gameAPI::BattleResult(0);
}

void BattleUIContext::_showDefeat(const char* popup) {
    PopupPage::show(popup, nullptr);
}

void BattleUIContext::_showVictory(const char* popup,
                                   const gameAPI::AttackingFeature::DebriefingContext& debriefing) {
    PopupPage::show(popup, PopupPage::Params(debriefing), nullptr);
}

void BattleUIContext::_showVYXDefeat(VYXBattlePage* page) {
    PopupPage::show("VYXDebriefingDefeatPopup", PopupPage::Params(page), nullptr);
}

void BattleUIContext::showDebriefing(const battle::api::FinishInfo& info,
                                     const gameAPI::AttackingFeature::DebriefingContext& debriefing) {
    if (_isVictory(info))
        _showVictory("BattleDebriefingVictoryPopup", debriefing);
    else
        _showDefeat("BattleDebriefingDefeatPopup");
}

void BattleUIContext::closeBeforeBattle(Action leave) {
    run(leave);
}
void BattleUIContext::restartFromPause(Action restart) {
    run(restart);
}
void BattleUIContext::quitFromPause(Action quit) {
    run(quit);
}
void BattleUIContext::restartAfterDefeat(Action restart) {
    run(restart);
}
void BattleUIContext::exitAfterDefeat(Action exit) {
    run(exit);
}

BattleUIContext* BattleUIContext::getInstance() {
    if (!gInstance)
        gInstance = createForCurrentBattle();
    return gInstance;
}

void BattleUIContext::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

BattleUIContext* BattleUIContext::createForCurrentBattle() {
    const gameAPI::AttackingFeature* feature = battle::api::BattleContext::get()->getFeature();
    return create(feature ? feature->getType() : gameAPI::Feature::Type::Num);
}

BattleUIContext* BattleUIContext::create(gameAPI::Feature::Type type) {
    using Type = gameAPI::Feature::Type;
    switch (type) {
    case Type::Campaign:
    case Type::TutorialLogic:
        return isVYXPlayer() ? new BattleUIContext_VYX : new BattleUIContext;
    case Type::SingleArena:
        return new BattleUIContext_SingleArena;
    case Type::RatingArena:
        return new BattleUIContext_RatingArena;
    case Type::CampaignFaction:
        return isVYXPlayer() ? new BattleUIContext_CampaignFaction_VYX : new BattleUIContext_CampaignFaction;
    default:
        return new BattleUIContext;
    }
}

void BattleUIContext_VYX::showDebriefing(const battle::api::FinishInfo& info,
                                         const gameAPI::AttackingFeature::DebriefingContext& debriefing) {
    if (_isVictory(info))
        BattleUIContext::showDebriefing(info, debriefing);
    else
        _showVYXDefeat(mPage);
}

} // namespace battle::ui
