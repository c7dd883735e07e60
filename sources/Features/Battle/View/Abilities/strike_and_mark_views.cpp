// Joins the mines, assist, air strike, squad mark and several-target order
// views to the ability view factory for their types.
#include "sources/Features/Battle/View/Abilities/AirStrikeView.h"
#include "sources/Features/Battle/View/Abilities/AssistView.h"
#include "sources/Features/Battle/View/Abilities/ContusionView.h"
#include "sources/Features/Battle/View/Abilities/DemoralizationView.h"
#include "sources/Features/Battle/View/Abilities/FortifyView.h"
#include "sources/Features/Battle/View/Abilities/MedicalHelpView.h"
#include "sources/Features/Battle/View/Abilities/MinesDeploymentView.h"
#include "sources/Features/Battle/View/Abilities/SharpshootingView.h"
#include "sources/Features/Battle/View/Abilities/VYXPropagandaView.h"
#include "sources/Features/Battle/View/Abilities/ability_anchors.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"

namespace battle::view {

namespace {

using gameAPI::AbilityType;
using staging::viewClass;

const AbilityViewRegistrator gStrikeAndMarkViews[] = {
    {AbilityType::MinesDeployment, viewClass<MinesDeploymentView>()},
    {AbilityType::Assist, viewClass<AssistView>()},
    {AbilityType::AirStrike, viewClass<AirStrikeView>()},
    {AbilityType::Demoralization, viewClass<DemoralizationView>()},
    {AbilityType::Contusion, viewClass<ContusionView>()},
    {AbilityType::MedicalHelp, viewClass<MedicalHelpView>()},
    {AbilityType::Fortify, viewClass<FortifyView>()},
    {AbilityType::Sharpshooting, viewClass<SharpshootingView>()},
    {AbilityType::VyxAbilityPropaganda, viewClass<VYXPropagandaView>()},
};

} // namespace

void ability_anchors::strikeAndMarkViews() {}

} // namespace battle::view
