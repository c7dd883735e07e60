// Recorders under the names of the popups the base map's views open, for the
// test programs that do not link the real popups. Main thread of the test
// only.
#pragma once

#include "tests/sources/Features/WarBase/View/map_fixture.h"

namespace war_base_view_test {

inline PopupCreator<RecordingPopup> gUpgradePopup{"BuildingUpgradePopup", {3, 3}};
inline PopupCreator<RecordingPopup> gCollectPopup{"CollectResourcesPopup", {3, 3}};
inline PopupCreator<RecordingPopup> gResearchPopup{"ResearchCenterPopup", {3, 3}};
inline PopupCreator<RecordingPopup> gProductionPopup{"ProductionEquipmentPopup", {3, 3}};
inline PopupCreator<RecordingPopup> gRewardPopup{"RewardPopup", {3, 3}};
inline PopupCreator<RecordingPopup> gModifyChoosePopup{"ModifyChooseEquipPopup", {3, 3}};

} // namespace war_base_view_test
