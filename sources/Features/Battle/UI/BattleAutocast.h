// Automatic commander orders in battle: the "AutoBtn" of the battle HUD, the
// campaign gate that opens it, and the player's saved choice applied to the
// battle. Main thread only; the button is the caller's to attach.
#pragma once

class UIElement;

namespace battle::ui {

class BattleAutocast {
public:
    // The battle's feature allows it, or the campaign is before the
    // configured demo end or from the configured unlock on.
    static bool canAutocast();
    // The toggle (or, while locked, a button that explains by a toast); null
    // when team 0 has no commanders. Applies the saved choice in every case.
    static UIElement* createButton();
    // The saved "auto_orders" to the battlefield's commander orders.
    static void applySavedSetting();
};

} // namespace battle::ui
