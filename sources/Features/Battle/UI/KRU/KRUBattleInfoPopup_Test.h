// "KRUBattleInfoPopup_Test": a table of per-unit battle statistics at the end
// of a KRU battle (a band per unit, a row per positive value), sortable by
// slot or total, that hands over to the victory or defeat debriefing when it
// closes. No screen opens it; whoever does passes the statistics. Main
// thread only; the page manager owns the popup, the opener the statistics,
// which must outlive it.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <map>
#include <vector>

namespace battle::ui {

class KRUBattleInfoPopup_Test : public PopupPage {
public:
    static constexpr const char* kPageName = "KRUBattleInfoPopup_Test";
    enum SortMode : int32_t { BySlot = 0, ByTotal = 1 };

    struct UnitStats {
        uint32_t reserved = 0;
        // 0 the left team, any other value the right.
        int32_t side = 0;
        gameAPI::Unit::Name unitName = gameAPI::Unit::Name(0);
        uint32_t slotNumber = 0;
        float primaryValue = 0.0f;
        float secondaryValue = 0.0f;
        // Each counted with the primary weapon.
        std::map<uint32_t, float> extraValues;
        float healValue = 0.0f;
    };
    // What the popup reads of whoever collected the statistics.
    struct Statistics {
        std::vector<UnitStats> units;
    };
    struct Param {
        const Statistics* data = nullptr;
        bool isVictory = false;
    };

    using ParamTypes = PageParamTypes<Param>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    void _onHideAnimFinished() override;

    int32_t getSortMode() const { return mSortMode; }

private:
    void _refresh();
    UIElement* _createRow(const UnitStats& record, int index) const;

    const Statistics* mData = nullptr;
    bool mIsVictory = false;
    int32_t mSortMode = ByTotal;
    UIElement* mScroller = nullptr;
};

} // namespace battle::ui
