// The popup in which the player upgrades one medal with medals of its type
// that no unit wears and medal tokens, over the medal logic and the medal
// card library; it also shows the ability the next tier brings. Main thread
// only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradePopup.h"
#include "sources/Features/MedalLogic/Api/MedalLogic.h"

#include <memory>

namespace medal_logic::ui {

class UpgradeMedalPopup : public equip_logic::ui::UpgradePopup {
public:
    static const char* getPageName() { return "UpgradeMedalPopup"; }

    ~UpgradeMedalPopup() override;
    using ParamTypes = PageParamTypes<std::shared_ptr<gameAPI::Medal>>;
    // Only a shared medal.
    bool _validateCreationParam(Params& params) override;

    const std::shared_ptr<gameAPI::Medal>& getMedal() const { return mMedal; }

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
    void _updateAbility() override;
    gameAPI::RewardItem _resultItem() const override;
    void _addSourceItems(gameAPI::Reward& reward) const override;

private:
    api::MedalLogic::Materials _materials() const;
    gameAPI::Medal::Info _previewInfo() const;
    bool _hasAbility() const;

    std::shared_ptr<gameAPI::Medal> mMedal;
};

} // namespace medal_logic::ui
