// The player's inventory: a grid of item icons, seven to a row in a
// vertically scrolling list, under four tabs, showing the resources held,
// then the medals and equipment nobody wears, in a fixed order. Item
// elements are built once per key and reused while the popup is open; the
// popup refreshes on resource changes and summons. Main thread only; the
// page manager owns the popup, the popup owns its cached item elements.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class InventoryPopup : public PopupPage {
public:
    enum Tab : int32_t { All = 0, Equip = 1, Summon = 2, Misc = 3, NoTab = 4 };
    static constexpr unsigned kItemsPerRow = 7;
    static constexpr float kItemStep = 110.0f;

    using EquipPtr = std::shared_ptr<gameAPI::Equip>;
    using MedalPtr = std::shared_ptr<gameAPI::Medal>;
    // Equipment power by uid.
    using PowerMemo = std::unordered_map<uint32_t, uint32_t>;

    static const char* getPageName() { return "InventoryPopup"; }

    // Display orders: equipment by tier, unit type, slot, grade, faction and
    // power (each piece's power computed once per sort); medals by tier,
    // grade and type.
    static void sortEquips(std::vector<EquipPtr>& equips);
    // The same order, the powers read from `memo` and the missing ones added.
    static void sortEquips(std::vector<EquipPtr>& equips, PowerMemo& memo);
    static void sortMedals(std::vector<MedalPtr>& medals);

    ~InventoryPopup() override;
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Equipment"); }
    void _onStartClose() override;

    void _onSelectTab(Tab tab);

    Tab getTab() const { return mTab; }
    const std::vector<gameAPI::resource::Type>& getResourceTypes() const { return mResourceTypes; }
    const std::vector<uint32_t>& getMedalUids() const { return mMedalUids; }
    const std::vector<uint32_t>& getEquipUids() const { return mEquipUids; }
    // The cached element of a resource, medal or equipment (null when none).
    UIElement* findResourceItem(gameAPI::resource::Type type) const;
    UIElement* findInventoryItem(uint32_t uid, uint32_t count, bool equip) const;
    unsigned getRowCount() const;

protected:
    // Orders a tab's free equipment. Powers are computed afresh for each
    // sort: a piece may be upgraded from a popup over this one.
    virtual void _sortFreeEquips(std::vector<EquipPtr>& equips) { sortEquips(equips); }

private:
    void _onInventoryEvent(unsigned short id, int param);
    UIElement* _createRow(unsigned row);
    UIElement* _createResourceItem(gameAPI::resource::Type type);
    UIElement* _createInventoryItem(uint32_t uid, bool equip);
    void _destroyItems();

    Tab mTab = NoTab;
    std::map<std::pair<uint32_t, uint32_t>, UIElement*> mMedalItems;
    std::map<std::pair<uint32_t, uint32_t>, UIElement*> mEquipItems;
    std::map<gameAPI::resource::Type, UIElement*> mResourceItems;
    std::vector<uint32_t> mMedalUids;
    std::vector<uint32_t> mEquipUids;
    std::vector<gameAPI::resource::Type> mResourceTypes;
};
