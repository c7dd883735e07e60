// The choice of the faction that the unit faction summon gives, for a price:
// one card per playable faction, the current one with the time left until
// the automatic change, the others with their price and a change button. It
// closes as soon as the summon faction changes. Main thread only; the page
// manager owns the popup, the popup its countdown timers.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

namespace units_logic::ui {

class ChangeFactionForSummonPopup : public PopupPage {
public:
    static const char* getPageName() { return "ChangeFactionForSummonPopup"; }

    void _onShow() override;

    // One faction's card at `pos` in "Skin.Paper.Items", named by the
    // faction's config name.
    void _createItem(gameAPI::Unit::Faction faction, const glm::vec2& pos);
    // The change button: the not-enough warning, or the confirmation.
    void _onChange(gameAPI::Unit::Faction faction);

private:
    Timer::OwnerList mTimers;
};

} // namespace units_logic::ui
