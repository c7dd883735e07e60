// The popup in which the player upgrades one piece of equipment with unworn
// pieces of its unit type, slot and faction and upgrade tokens, over the
// equipment logic and card library; a previewed rise takes the emblem's
// flame and faction bonus away. Main thread only; the page manager owns the
// popup.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradePopup.h"

#include <memory>

namespace equip_logic::ui {

class UpgradeEquipPopup : public UpgradePopup {
public:
    static const char* getPageName() { return "UpgradeEquipPopup"; }

    ~UpgradeEquipPopup() override;
    using ParamTypes = PageParamTypes<std::shared_ptr<gameAPI::Equip>>;
    // Only a shared piece of equipment.
    bool _validateCreationParam(Params& params) override;

    const std::shared_ptr<gameAPI::Equip>& getEquip() const { return mEquip; }

protected:
    const Kind& _kind() const override;
    ItemState _itemState() const override;
    Preview _calcUpgrade() const override;
    bool _upgrade() override;
    void _fillTo(int tier, uint32_t grade) override;
    uint32_t _tokenWorth(gameAPI::resource::Type type) const override;
    uint32_t _stackCount(uint32_t uid) const override;
    std::string _itemName() const override;
    std::string _headerTitle() const override;
    void _addItemViews(UIElement* paper) override;
    UIElement* _createList(std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onAdd,
                           std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onRemove) override;
    void _displayTier(int tier, uint32_t grade, int& shownTier, uint32_t& shownLevel) const override;
    std::string _tierName(int tier) const override;
    uint32_t _tierTextColor(int tier) const override;
    uint32_t _tierDarkColor(int tier) const override;
    std::string _cardBackground(int tier) const override;
    std::string _plusBadge(int tier, bool& hasBadge) const override;
    std::string _attributeAddText(int attributeId) const override;
    std::string _powerAddText() const override;
    void _onPreviewTierChanged() override;
    gameAPI::RewardItem _resultItem() const override;
    void _addSourceItems(gameAPI::Reward& reward) const override;

private:
    api::EquipLogic::Materials _materials() const;
    // The item at the preview's tier and grade; a rise takes the modification.
    gameAPI::Equip::Info _previewInfo() const;

    std::shared_ptr<gameAPI::Equip> mEquip;
};

} // namespace equip_logic::ui
