#include "sources/Features/Battle/View/mode_view_tools.h"

#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityTranslator.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Tools/Sound/sfx_manager.h"

#include <algorithm>

namespace battle::view::mode_view {

namespace {

constexpr gameAPI::AbilityType kNoAbility = gameAPI::AbilityType(61);
constexpr unsigned kVictoryStatus = 2;
constexpr unsigned kDefeatStatus = 3;

} // namespace

void attachAbilityView(std::vector<std::unique_ptr<BattleEventListener>>& views,
                       proxy::AbilityTranslator& translator) {
    std::unique_ptr<AbilityView> view =
        AbilityView::create(translator.getAbilityType(), int(translator.getUid()));
    if (!view)
        return;
    translator.setListener(view.get());
    views.push_back(std::move(view));
}

void removeSquadView(std::vector<std::unique_ptr<SquadView>>& views, int uid) {
    const auto found = std::find_if(views.begin(), views.end(),
                                    [&](const auto& squad) { return int(squad->getUid()) == uid; });
    if (found != views.end())
        views.erase(found);
}

void playFinish(tolmar_fmod::EventHandle& timeWarning, gameAPI::BattleResult result) {
    tolmar_fmod::stopAndRelease(timeWarning);
    const bool victory = result == gameAPI::BattleResult(0);
    tolmar_fmod::playEvent(victory ? "Battle_Notify_Victory" : "Battle_Notify_Loss");
    sfx_manager::setMusic(sfx_manager::MusicBattle, victory ? kVictoryStatus : kDefeatStatus, false);
}

std::vector<gameAPI::AbilityType> bonusAbilities(const api::BattleContext& context) {
    std::vector<gameAPI::AbilityType> abilities;
    for (const gameAPI::Gain& gain : context.getAttackContext().gains)
        if (gain.getBonusType() == gameAPI::Gain::BonusType::Abilities && gain.getAbility() != kNoAbility)
            abilities.push_back(gain.getAbility());
    return abilities;
}

void append(std::vector<String>& to, const std::vector<String>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

std::vector<String> sortedUnique(std::vector<String> packs) {
    std::sort(packs.begin(), packs.end());
    packs.erase(std::unique(packs.begin(), packs.end()), packs.end());
    return packs;
}

} // namespace battle::view::mode_view
