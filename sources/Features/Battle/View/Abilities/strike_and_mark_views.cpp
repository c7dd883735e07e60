// Joins the mines, assist, air strike, squad mark and several-target order
// views to the ability view factory for their types.
#include "sources/Features/Battle/View/Abilities/MinesDeploymentView.h"
#include "sources/Features/Battle/View/Abilities/ability_anchors.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"

namespace battle::view {

namespace {

using gameAPI::AbilityType;
using staging::viewClass;

const AbilityViewRegistrator gStrikeAndMarkViews[] = {
    {AbilityType::MinesDeployment, viewClass<MinesDeploymentView>()},
};

} // namespace

void ability_anchors::strikeAndMarkViews() {}

} // namespace battle::view
