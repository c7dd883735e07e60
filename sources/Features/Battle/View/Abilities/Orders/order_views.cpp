// Joins each commander order view to the ability view factory for its types.
#include "sources/Features/Battle/View/Abilities/AimedFireView.h"
#include "sources/Features/Battle/View/Abilities/BattleExcellenceView.h"
#include "sources/Features/Battle/View/Abilities/BomberView.h"
#include "sources/Features/Battle/View/Abilities/DeadlyStrikeView.h"
#include "sources/Features/Battle/View/Abilities/LastOrderView.h"
#include "sources/Features/Battle/View/Abilities/MortarRoundView.h"
#include "sources/Features/Battle/View/Abilities/PhosphorousBombView.h"
#include "sources/Features/Battle/View/Abilities/RadioInterferenceView.h"
#include "sources/Features/Battle/View/Abilities/RestorationView.h"
#include "sources/Features/Battle/View/Abilities/SupressiveFireView.h"
#include "sources/Features/Battle/View/Abilities/VYXMortarRoundView.h"
#include "sources/Features/Battle/View/Abilities/ability_anchors.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"

#include <memory>

namespace battle::view {

namespace {

using gameAPI::AbilityType;
using staging::viewClass;

// The battle excellence views, whose flag follows their type.
AbilityView::TypeClass excellenceClass() {
    return {[](AbilityType type, int ownerId) -> std::unique_ptr<AbilityView> {
                return std::make_unique<BattleExcellenceView>(type, ownerId);
            },
            &BattleExcellenceView::getEffectDescs};
}

const AbilityViewRegistrator gOrderViews[] = {
    {AbilityType::AimedFireArtillery, viewClass<AimedFireView>()},
    {AbilityType::AimedFireInfantry, viewClass<AimedFireView>()},
    {AbilityType::AimedFireTanks, viewClass<AimedFireView>()},
    {AbilityType::PhosphorousBombTanks, viewClass<PhosphorousBombView>()},
    {AbilityType::PhosphorousBombInfantry, viewClass<PhosphorousBombView>()},
    {AbilityType::PhosphorousBombArtillery, viewClass<PhosphorousBombView>()},
    {AbilityType::DeadlyStrike, viewClass<DeadlyStrikeView>()},
    {AbilityType::MortarRound, viewClass<MortarRoundView>()},
    {AbilityType::VyxAbilityRocketStrike, viewClass<VYXMortarRoundView>()},
    {AbilityType::LastOrder, viewClass<LastOrderView>()},
    {AbilityType::Restoration, viewClass<RestorationView>()},
    {AbilityType::VyxAbilityHeal, viewClass<VYXRestorationView>()},
    {AbilityType::RadioInterference, viewClass<RadioInterferenceView>()},
    {AbilityType::BattleExcellenceGb, excellenceClass()},
    {AbilityType::BattleExcellenceGermany, excellenceClass()},
    {AbilityType::BattleExcellenceUsa, excellenceClass()},
    {AbilityType::BattleExcellenceUssr, excellenceClass()},
    {AbilityType::Bomber, viewClass<BomberView>()},
    {AbilityType::SupressiveFire, viewClass<SupressiveFireView>()},
};

} // namespace

void ability_anchors::orderViews() {}

} // namespace battle::view
