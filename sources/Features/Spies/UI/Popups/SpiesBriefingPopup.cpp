#include "sources/Features/Spies/UI/Popups/SpiesBriefingPopup.h"

#include "sources/Context/game_event_ids.h"
#include "sources/Features/Spies/Api/Spies.h"
#include "sources/page_context/page_context.h"

namespace spies::ui {

namespace {

// The chosen spy; null without the feature, and null after the report for an
// index past the wave.
const api::Spies::Spy* chosenSpy() {
    const api::Spies* feature = api::Spies::get();
    if (!feature)
        return nullptr;
    const std::vector<api::Spies::SpyPtr>& spies = feature->getSpies();
    const uint32_t currentSpyIndex = feature->getCurrentSpyIndex();
    if (!TOLMAR_SOFT_ASSERT(currentSpyIndex < spies.size()))
        return nullptr;
    return spies[currentSpyIndex].get();
}

} // namespace

void registerPopups() {
    static PopupCreator<SpiesBriefingPopup> spiesBriefingPopup{"SpiesBriefingPopup"};
}

void SpiesBriefingPopup::_onShow() {
    AttackBriefingPopup::_onShow();
    regEvent<game_event::Id::SpiesChanged>([this] { closeImmediately(); });
}

const char* SpiesBriefingPopup::_getTitle(std::vector<UIPLocalizable::FormatParam>&) {
    return "IDS_CAMPAIGN_SPIES_NAME";
}

std::vector<gameAPI::EquippedUnitWithState> SpiesBriefingPopup::_getEnemyUnits() {
    const api::Spies::Spy* spy = chosenSpy();
    return spy ? spy->getSquad().equippedUnits() : std::vector<gameAPI::EquippedUnitWithState>();
}

std::list<std::shared_ptr<gameAPI::Commander>> SpiesBriefingPopup::_getEnemyCommanders() {
    const api::Spies::Spy* spy = chosenSpy();
    if (!spy)
        return {};
    const gameAPI::Squad::Commanders& commanders = spy->getSquad().getCommanders();
    return {commanders.begin(), commanders.end()};
}

gameAPI::Reward SpiesBriefingPopup::_getReward() {
    const api::Spies::Spy* spy = chosenSpy();
    return spy ? spy->getReward() : gameAPI::Reward();
}

void SpiesBriefingPopup::_onAttack() {
    _playAttackConfirmSound();
    page_context::requestAttack(api::Spies::get());
}

} // namespace spies::ui
