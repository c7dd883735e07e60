// The popup in which the player upgrades one piece of equipment with unworn
// pieces of its unit type, slot and faction and upgrade tokens, over the
// equipment logic and card library; a previewed rise takes the emblem's
// flame and faction bonus away. Main thread only; the page manager owns the
// popup.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradeItemPopup.h"

#include <memory>

namespace equip_logic::ui {

class UpgradeEquipPopup : public UpgradeItemPopup<gameAPI::Equip, api::EquipLogic> {
public:
    static const char* getPageName() { return "UpgradeEquipPopup"; }

    ~UpgradeEquipPopup() override;

    const std::shared_ptr<gameAPI::Equip>& getEquip() const { return mItem; }

protected:
    const ItemKind& _kind() const override;
    std::string _itemName() const override;
    void _addItemViews(UIElement* paper) override;
    void _onPreviewTierChanged() override;
    UIElement* _createList(std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onAdd,
                           std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onRemove) override;
    void _displayTier(int tier, uint32_t grade, int& shownTier, uint32_t& shownLevel) const override;
    std::string _attributeAddText(int attributeId) const override;
    std::string _powerAddText() const override;
    // A rise takes the modification.
    gameAPI::Equip::Info _previewInfo() const override;
};

} // namespace equip_logic::ui
