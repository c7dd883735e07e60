// Opening random equipment sets in numbers: the shared random-set popup with
// the equipment texts; the pieces the server sends show in the reward popup.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/Features/Summon/UI/SummonByRandomSetPopup.h"

namespace equip_logic::ui {

class SummonEquipByRandomSetPopup : public SummonByRandomSetPopup {
public:
    static const char* getPageName() { return "SummonEquipByRandomSetPopup"; }

    const char* _getSelectText() override { return "IDS_EQUIPS_SUMMON_BY_RANDOM_SET_SELECT"; }
    void _open() override;
};

} // namespace equip_logic::ui
