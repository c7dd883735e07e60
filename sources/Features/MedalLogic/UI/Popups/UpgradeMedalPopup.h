// The popup in which the player upgrades one medal with medals of its type
// that no unit wears and medal tokens, over the medal logic and the medal
// card library; it also shows the ability the next tier brings. Main thread
// only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradeItemPopup.h"
#include "sources/Features/MedalLogic/Api/MedalLogic.h"

#include <memory>

namespace medal_logic::ui {

class UpgradeMedalPopup : public equip_logic::ui::UpgradeItemPopup<gameAPI::Medal, api::MedalLogic> {
public:
    static const char* getPageName() { return "UpgradeMedalPopup"; }

    ~UpgradeMedalPopup() override;

    const std::shared_ptr<gameAPI::Medal>& getMedal() const { return mItem; }

protected:
    const ItemKind& _kind() const override;
    std::string _itemName() const override;
    void _addItemViews(UIElement* paper) override;
    void _updateAbility() override;
    UIElement* _createList(std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onAdd,
                           std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onRemove) override;
    void _displayTier(int tier, uint32_t grade, int& shownTier, uint32_t& shownLevel) const override;
    std::string _attributeAddText(int attributeId) const override;
    std::string _powerAddText() const override;
    gameAPI::Medal::Info _previewInfo() const override;

private:
    bool _hasAbility() const;
};

} // namespace medal_logic::ui
