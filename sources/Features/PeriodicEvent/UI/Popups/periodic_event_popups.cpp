#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups.h"

#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventBriefingPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventChooseMultiplierPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventGainsPopups.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventHospitalPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventOutroPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventRecoveryPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventReinforcementsPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventUnitsInventoryPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventVictoryPopup.h"
#include "sources/Tools/UI/library/neighbour_values.h"

namespace periodic_event::ui {

void registerPopups() {
    neighbour_values::setEventMultiplierRead(&api::PeriodicEvent::getMultiplier);
    static PopupCreator<PeriodicEventHospitalPopup> CreatorPeriodicEventHospitalPopup{
        PeriodicEventHospitalPopup::getPageName()};
    static PopupCreator<PeriodicEventReinforcementsPopup> CreatorPeriodicEventReinforcementsPopup{
        PeriodicEventReinforcementsPopup::getPageName()};
    static PopupCreator<PeriodicEventRecoveryPopup> CreatorPeriodicEventRecoveryPopup{
        PeriodicEventRecoveryPopup::getPageName()};
    static PopupCreator<PeriodicEventSelectGainPopup> CreatorPeriodicEventSelectGainPopup{
        PeriodicEventSelectGainPopup::getPageName()};
    static PopupCreator<PeriodicEventGainsListPopup> CreatorPeriodicEventGainsListPopup{
        PeriodicEventGainsListPopup::getPageName(), {2, 2}};
    static PopupCreator<PeriodicEventChooseMultiplierPopup> CreatorPeriodicEventChooseMultiplierPopup{
        PeriodicEventChooseMultiplierPopup::getPageName()};
    static PopupCreator<PeriodicEventVictoryPopup> CreatorPeriodicEventVictoryPopup{
        PeriodicEventVictoryPopup::getPageName(), {3, 3}};
}

void registerMissionPopups() {
    static PopupCreator<PeriodicEventUnitsInventoryPopup> CreatorPeriodicEventUnitsInventoryPopup{
        PeriodicEventUnitsInventoryPopup::getPageName(), {2, 2}};
    static PopupCreator<PeriodicEventOutroPopup> CreatorPeriodicEventOutroPopup{
        PeriodicEventOutroPopup::getPageName()};
    static PopupCreator<PeriodicEventBriefingPopup> CreatorPeriodicEventBriefingPopup{
        PeriodicEventBriefingPopup::getPageName()};
}

} // namespace periodic_event::ui
