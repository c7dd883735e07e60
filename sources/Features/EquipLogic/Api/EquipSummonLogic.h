// The least of the equipment summon logic that the HUD asks: refreshing its
// summon special offer so the markers on the HUD are current. Main thread
// only; the module owns the logic.
#pragma once

namespace equip_logic::api {

class EquipSummonLogic {
public:
    // The equipment's summon logic; null without it.
    static EquipSummonLogic* get();

    void refreshSpecialOffer() { ++mRefreshCount; }
    int getRefreshCount() const { return mRefreshCount; }

    struct testing {
        static EquipSummonLogic* create();
        static void remove();
    };

private:
    int mRefreshCount = 0;
};

} // namespace equip_logic::api
