// Joins each commander order view to the ability view factory for its types.
#include "sources/Features/Battle/View/Abilities/AimedFireView.h"
#include "sources/Features/Battle/View/Abilities/BattleExcellenceView.h"
#include "sources/Features/Battle/View/Abilities/BomberView.h"
#include "sources/Features/Battle/View/Abilities/DeadlyStrikeView.h"
#include "sources/Features/Battle/View/Abilities/LastOrderView.h"
#include "sources/Features/Battle/View/Abilities/MortarRoundView.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_view_anchor.h"
#include "sources/Features/Battle/View/Abilities/PhosphorousBombView.h"
#include "sources/Features/Battle/View/Abilities/RadioInterferenceView.h"
#include "sources/Features/Battle/View/Abilities/RestorationView.h"
#include "sources/Features/Battle/View/Abilities/SupressiveFireView.h"
#include "sources/Features/Battle/View/Abilities/VYXMortarRoundView.h"

#include <memory>

namespace battle::view {

namespace {

using gameAPI::AbilityType;

// A class built for the type it serves.
template <class View> AbilityView::TypeClass typedClass() {
    return {[](AbilityType type, int ownerId) -> std::unique_ptr<AbilityView> {
                return std::make_unique<View>(type, ownerId);
            },
            [](AbilityType) -> const std::vector<EffectDescription>& { return View::templates(); }};
}

// A class of one type.
template <class View> AbilityView::TypeClass singleClass() {
    return {[](AbilityType, int ownerId) -> std::unique_ptr<AbilityView> {
                return std::make_unique<View>(ownerId);
            },
            [](AbilityType) -> const std::vector<EffectDescription>& { return View::templates(); }};
}

// The battle excellence views, whose flag follows their type.
AbilityView::TypeClass excellenceClass() {
    return {[](AbilityType type, int ownerId) -> std::unique_ptr<AbilityView> {
                return std::make_unique<BattleExcellenceView>(type, ownerId);
            },
            &BattleExcellenceView::templates};
}

const AbilityViewRegistrator gOrderViews[] = {
    {AbilityType::AimedFireArtillery, typedClass<AimedFireView>()},
    {AbilityType::AimedFireInfantry, typedClass<AimedFireView>()},
    {AbilityType::AimedFireTanks, typedClass<AimedFireView>()},
    {AbilityType::PhosphorousBombTanks, typedClass<PhosphorousBombView>()},
    {AbilityType::PhosphorousBombInfantry, typedClass<PhosphorousBombView>()},
    {AbilityType::PhosphorousBombArtillery, typedClass<PhosphorousBombView>()},
    {AbilityType::DeadlyStrike, singleClass<DeadlyStrikeView>()},
    {AbilityType::MortarRound, singleClass<MortarRoundView>()},
    {AbilityType::VyxAbilityRocketStrike, singleClass<VYXMortarRoundView>()},
    {AbilityType::LastOrder, singleClass<LastOrderView>()},
    {AbilityType::Restoration, singleClass<RestorationView>()},
    {AbilityType::VyxAbilityHeal, singleClass<VYXRestorationView>()},
    {AbilityType::RadioInterference, singleClass<RadioInterferenceView>()},
    {AbilityType::BattleExcellenceGb, excellenceClass()},
    {AbilityType::BattleExcellenceGermany, excellenceClass()},
    {AbilityType::BattleExcellenceUsa, excellenceClass()},
    {AbilityType::BattleExcellenceUssr, excellenceClass()},
    {AbilityType::Bomber, singleClass<BomberView>()},
    {AbilityType::SupressiveFire, singleClass<SupressiveFireView>()},
};

} // namespace

void ability_view_anchors::orderViews() {}

} // namespace battle::view
