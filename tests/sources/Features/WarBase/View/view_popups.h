// Recorders under the names of the popups the base map's views open, for the
// test programs that do not link the real popups. Main thread of the test
// only.
#pragma once

#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/Popups/CollectResourcesPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyChooseEquipPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionEquipmentPopup.h"
#include "sources/Features/WarBase/UI/Popups/ResearchCenterPopup.h"
#include "tests/sources/Features/WarBase/View/map_fixture.h"
#include "tests/support/game/recording_popup.h"

namespace war_base_view_test {

inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::BuildingUpgradePopup, RecordingPopup>>
    gUpgradePopup{"BuildingUpgradePopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::CollectResourcesPopup, RecordingPopup>>
    gCollectPopup{"CollectResourcesPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::ResearchCenterPopup, RecordingPopup>>
    gResearchPopup{"ResearchCenterPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::ProductionEquipmentPopup, RecordingPopup>>
    gProductionPopup{"ProductionEquipmentPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardPopup{"RewardPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::ModifyChooseEquipPopup, RecordingPopup>>
    gModifyChoosePopup{"ModifyChooseEquipPopup", {3, 3}};

} // namespace war_base_view_test
