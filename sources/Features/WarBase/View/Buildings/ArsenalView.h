// The arsenal on the base map: beyond every building view, a hint that fills
// with the finished equipment waiting, a collect button that takes all the
// base's finished production, the reward popup with a sound chosen by the
// best piece, the orders' sounds, and buttons to the production popup and to
// the modification of a worn piece of equipment.
// Main thread only; the map view owns the view.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/Features/WarBase/View/Buildings/BuildingView.h"

#include <vector>

namespace war_base::api {
class ArsenalBuilding;
}

namespace war_base::view {

class ArsenalView : public BuildingView {
public:
    ArsenalView(MapView* map, api::Building* building);

    void onGeneratedAmountChanged(unsigned int id, unsigned int amount) override;
    void onProductionChanged(unsigned int id) override;
    bool isButtonVisible(ButtonType type) const override;
    bool isButtonDisabled(ButtonType type) const override;

    // Collects the arsenal's finished equipment; false when none waited.
    bool collectProduction();

    // The collected equipment in the reward popup, best first, with the
    // collect sound of the best piece.
    static void presentCollected(const std::vector<gameAPI::Equip::Info>& collected);

    // The button that leads to the modification of equipment.
    static constexpr ButtonType kModifyButton =
        static_cast<ButtonType>(static_cast<int>(ButtonType::Own) + 1);
    // The choice of a worn piece to modify, whose pick opens the piece's
    // modification confirmation.
    static void openModification();

protected:
    void _recreateImpl() override;
    void _initLayout() override;

private:
    void _createProductionUI();
    void _updateHint(unsigned int count);
    void _playOrderSound();
    void _collect();
    api::ArsenalBuilding* _getArsenal() const;
};

} // namespace war_base::view
