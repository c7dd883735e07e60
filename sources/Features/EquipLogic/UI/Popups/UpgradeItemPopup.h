// The upgrade popup of one item of the inventory (a medal, a piece of
// equipment) over its kind's logic: the popup opens with the shared item,
// asks the logic what the chosen stacks and tokens make of it and spends
// them, finds the stacks in the player's profile, and names and colours the
// tiers through the kind's card library. The kind gives those functions in
// its `ItemKind`, and its card, list and texts through the remaining hooks.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradePopup.h"

#include <cstdint>
#include <memory>
#include <string>

namespace equip_logic::ui {

template <class Item, class Logic> class UpgradeItemPopup : public UpgradePopup {
public:
    using ParamTypes = PageParamTypes<std::shared_ptr<Item>>;
    // Only a shared item.
    bool _validateCreationParam(Params& params) override {
        if (!params.holds<std::shared_ptr<Item>>())
            return false;
        mItem = params.getValue<std::shared_ptr<Item>>();
        return mItem != nullptr;
    }

protected:
    using Tier = typename Item::Tier;
    using Materials = typename Logic::Materials;

    struct ItemKind : Kind {
        // The player's stack of the uid; null when there is none.
        std::shared_ptr<Item> (*stackOf)(uint32_t uid);
        // The logic's filling of the materials and tokens up to a tier and grade.
        bool (Logic::*fill)(uint32_t uid, Tier tier, uint32_t grade, Materials& materials,
                            gameAPI::Resources& tokens, gameAPI::Resources& price) const;
        std::string (*tierName)(Tier tier);
        std::string (*tierColorHex)(Tier tier);
        uint32_t (*tierTextColor)(Tier tier);
        uint32_t (*tierDarkColor)(Tier tier);
        std::string (*cardBackground)(Tier tier);
        std::string (*plusBadge)(Tier tier, bool& hasBadge);
    };

    const ItemKind& _kind() const override = 0;
    // The item at the preview's tier and grade.
    virtual typename Item::Info _previewInfo() const = 0;

    ItemState _itemState() const override {
        return {static_cast<int>(mItem->getTier()), mItem->getGrade(), mItem->getGradePoints()};
    }
    Preview _calcUpgrade() const override {
        const Logic* logic = Logic::get();
        const typename Logic::UpgradeResult result =
            logic ? logic->calcUpgrade(mItem->getUID(), _materials(), mSelectedResources)
                  : typename Logic::UpgradeResult();
        return {static_cast<int>(result.tier), result.grade,         result.gradePoints, result.price,
                result.returnedResources,      result.gradeUpgraded, result.tierUpgraded};
    }
    bool _upgrade() override {
        Logic* logic = Logic::get();
        return logic && logic->upgrade(mItem->getUID(), _materials(), mSelectedResources);
    }
    void _fillTo(int tier, uint32_t grade) override {
        const Logic* logic = Logic::get();
        if (!logic)
            return;
        Materials materials = _materials();
        gameAPI::Resources price;
        (logic->*_kind().fill)(mItem->getUID(), tierOf(tier), grade, materials, mSelectedResources, price);
        mSelectedLines.clear();
        for (const auto& [stack, count] : materials)
            if (stack && count > 0)
                mSelectedLines.push_back({stack->getUID(), count});
    }
    uint32_t _tokenWorth(gameAPI::resource::Type type) const override {
        return Logic::getUpgradeTokenMultiplier(type);
    }
    uint32_t _stackCount(uint32_t uid) const override {
        const std::shared_ptr<Item> stack = _kind().stackOf(uid);
        return stack ? stack->getCount() : 0;
    }
    std::string _headerTitle() const override {
        const ItemKind& kind = _kind();
        return _itemName() + " <clr:" + kind.tierColorHex(mItem->getTier()) + ">(" +
               kind.tierName(mItem->getTier()) + ")</clr>";
    }
    std::string _tierName(int tier) const override { return _kind().tierName(tierOf(tier)); }
    uint32_t _tierTextColor(int tier) const override { return _kind().tierTextColor(tierOf(tier)); }
    uint32_t _tierDarkColor(int tier) const override { return _kind().tierDarkColor(tierOf(tier)); }
    std::string _cardBackground(int tier) const override { return _kind().cardBackground(tierOf(tier)); }
    std::string _plusBadge(int tier, bool& hasBadge) const override {
        return _kind().plusBadge(tierOf(tier), hasBadge);
    }
    gameAPI::RewardItem _resultItem() const override { return gameAPI::RewardItem(_previewInfo(), 1, false); }
    void _addSourceItems(gameAPI::Reward& reward) const override {
        for (const Line& line : mSelectedLines)
            if (const std::shared_ptr<Item> stack = _kind().stackOf(line.uid))
                reward.addItem(gameAPI::RewardItem(stack->getInfo(), line.count, false), true);
    }

    Materials _materials() const {
        Materials materials;
        for (const Line& line : mSelectedLines)
            materials.push_back({_kind().stackOf(line.uid), line.count});
        return materials;
    }
    static Tier tierOf(int tier) { return static_cast<Tier>(tier); }

    std::shared_ptr<Item> mItem;
};

} // namespace equip_logic::ui
