#include "sources/Features/Battle/View/mode_view_tools.h"

#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityTranslator.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

#include <algorithm>
#include <utility>

namespace battle::view::mode_view {

namespace {

constexpr gameAPI::AbilityType kNoAbility = gameAPI::AbilityType(61);

TutorialAttackHook gTutorialAttackHook;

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

std::unique_ptr<SquadView> makeSquadView(proxy::SquadTranslator& translator, int32_t healthPercent,
                                         float time, float angle, const std::vector<String>* packs) {
    const std::vector<gameAPI::AbilityType> abilities = translator.getAbilityTypes();
    std::vector<String> ownPacks = packs ? *packs : std::vector<String>{};
    return std::make_unique<SquadView>(time, unsigned(translator.getUid()), translator.getName(),
                                       translator.getTier(), unsigned(translator.getLevel()),
                                       translator.getTeam(), angle, unsigned(std::max(healthPercent, 0)),
                                       &abilities, 0, packs ? &ownPacks : nullptr);
}

std::unique_ptr<SquadView> makePreviewSquadView(const SlotUnitPacks::UnitInSlotInfo* info,
                                                gameAPI::Unit::Name name, gameAPI::Unit::Tier tier,
                                                unsigned level, float time) {
    std::vector<String> packs = info ? info->packs : std::vector<String>{};
    auto preview = std::make_unique<SquadView>(time, kPreviewUid, name, tier, level, Team::Left, 0.0f, 100,
                                               nullptr, 0, info ? &packs : nullptr);
    preview->setAlpha(kPreviewAlpha);
    return preview;
}

void setTutorialAttackHook(TutorialAttackHook hook) {
    gTutorialAttackHook = std::move(hook);
}

void tellTutorialOfAttack(BattlefieldView& view, int attackerUid, int targetUid) {
    const Page* page = page_manager::getCurrentPage();
    if (!page || page->getName() != kTutorialPage || !gTutorialAttackHook)
        return;
    SquadView* attacker = view.findSquadView(attackerUid);
    SquadView* target = view.findSquadView(targetUid);
    if (attacker && target)
        gTutorialAttackHook(*attacker, *target);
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
