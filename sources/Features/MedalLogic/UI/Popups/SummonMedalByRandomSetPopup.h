// Opening random medal sets in numbers: the shared random-set popup with the
// medal texts; the medals the server sends show in the reward popup. Main
// thread only; the page manager owns the popup.
#pragma once

#include "sources/Features/Summon/UI/SummonByRandomSetPopup.h"

namespace medal_logic::ui {

class SummonMedalByRandomSetPopup : public SummonByRandomSetPopup {
public:
    static const char* getPageName() { return "SummonMedalByRandomSetPopup"; }

    const char* _getSelectText() override { return "IDS_MEDALS_SUMMON_BY_RANDOM_SET_SELECT"; }
    void _open() override;
};

} // namespace medal_logic::ui
