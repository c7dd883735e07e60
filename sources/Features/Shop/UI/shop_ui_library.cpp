#include "sources/Features/Shop/UI/shop_ui_library.h"

#include "TolmarEngine/native/ui/Page.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/shop_links.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/ui_tools.h"

#include <glm/vec3.hpp>

#include <initializer_list>
#include <map>
#include <utility>

namespace shop::ui::lib {
namespace {

using gameAPI::resource::Type;

constexpr Type kNoResource = Type::Num;

// The first soft-currency shop of the popup's tabs with `kind` among its
// goods; Num when none sells it.
api::ShopBySoft::ShopType softShopSelling(Type kind) {
    using SoftShop = api::ShopBySoft::ShopType;
    const api::ShopBySoft* shops = api::ShopBySoft::get();
    if (!shops)
        return SoftShop::Num;
    for (SoftShop shop : {SoftShop::Main, SoftShop::Fabric, SoftShop::Arena})
        for (int index = 0; index < shops->getSlotsCount(shop); ++index)
            for (const gameAPI::RewardItem& item : shops->getSlotReward(shop, index).getItems())
                if (item.getType() == gameAPI::RewardItem::Type::Resource && item.getResource().type == kind)
                    return shop;
    return SoftShop::Num;
}

const std::map<Type, int>& kindGroups() {
    static const std::map<Type, int> groups = {
        {kNoResource, 0x1},
        {Type::Gold, 0x2},
        {Type::Oil, 0x4},
        {Type::OilPerMinute, 0x4},
        {Type::Steel, 0x8},
        {Type::SteelPerMinute, 0x8},
        {Type::Money, 0x10},
        {Type::MoneyPerMinute, 0x10},
        {Type::VipPoints, 0x20},
        {Type::UnitExp, 0x40},
        {Type::UnitExpPerMinute, 0x40},
        {Type::CommanderExp, 0x40},
        {Type::CommanderExpPerMinute, 0x40},
        {Type::Folders, 0x80},
        {Type::EpicDogTags, 0x100},
    };
    return groups;
}

std::vector<ConstructPlace> places(std::initializer_list<glm::ivec3> rows) {
    std::vector<ConstructPlace> list;
    for (const glm::ivec3& row : rows)
        list.push_back({glm::vec2(float(row.x), float(row.y)), row.z});
    return list;
}

const std::map<int, std::vector<ConstructPlace>>& layouts() {
    static const std::map<int, std::vector<ConstructPlace>> table = {
        {0x7, places({{-3, -114, 10}, {-26, -30, 1}, {80, -71, 2}})},
        {0x1c, places({{-10, -94, 3}, {-51, -36, 1}, {61, -51, 2}})},
        {0x38, places({{-51, -36, 1}, {61, -51, 2}, {-3, -114, 3}})},
        {0x46, places({{-37, -30, 1}, {80, -71, 2}, {-3, -114, 3}})},
        {0x16, places({{-37, -30, 1}, {-10, -94, 3}, {78, -62, 2}})},
        {0x58, places({{-51, -36, 1}, {61, -51, 2}, {-3, -114, 3}})},
        {0x8a, places({{-37, -30, 1}, {69, -51, 2}, {-3, -114, 3}})},
        {0x112, places({{-37, -30, 1}, {78, -62, 2}, {-3, -114, 3}})},
        {0x54, places({{80, -71, 1}, {-57, -63, 2}, {-3, -114, 3}})},
        {0x18, places({{-51, -36, 1}, {61, -51, 2}})},
        {0xa, places({{-26, -30, 1}, {61, -73, 2}})},
        {0x9, places({{-28, -94, 10}, {40, -32, 2}})},
        {0xc, places({{-52, -50, 1}, {36, -48, 2}})},
        {0x22, places({{-26, -30, 1}, {66, -90, 2}})},
        {0x21, places({{-28, -94, 10}, {46, -42, 2}})},
        {0x24, places({{36, -42, 1}, {-40, -105, 2}})},
        {0x30, places({{45, -42, 1}, {-40, -105, 2}})},
        {0x6, places({{-26, -30, 1}, {80, -71, 2}})},
        {0x5, places({{-26, -94, 10}, {46, -40, 2}})},
        {0x28, places({{40, -32, 1}, {-40, -105, 2}})},
        {0x12, places({{-37, -30, 1}, {78, -62, 2}})},
        {0x11, places({{-28, -94, 10}, {46, -42, 2}})},
        {0x44, places({{36, -42, 1}, {-40, -105, 2}})},
        {0x110, places({{45, -42, 1}, {-40, -105, 2}})},
        {0x42, places({{-26, -30, 1}, {66, -90, 2}})},
        {0x50, places({{45, -42, 1}, {-40, -105, 2}})},
        {0x48, places({{40, -32, 1}, {-40, -105, 2}})},
        {0x14, places({{-52, -50, 1}, {61, -51, 2}})},
        {0x3, places({{61, -100, 10}, {-26, -30, 2}})},
    };
    return table;
}

const std::vector<ConstructPlace>& defaultLayout() {
    static const std::vector<ConstructPlace> list(3);
    return list;
}

// A row padded with default placements to `count`, made once per row and
// length so the table itself never changes.
const std::vector<ConstructPlace>& padded(const std::vector<ConstructPlace>& row, size_t count) {
    static std::map<std::pair<const std::vector<ConstructPlace>*, size_t>, std::vector<ConstructPlace>> made;
    std::vector<ConstructPlace>& list = made[{&row, count}];
    if (list.empty()) {
        list = row;
        list.resize(count);
    }
    return list;
}

bool improves(const gameAPI::Equip::Info& info, const gameAPI::Unit& unit) {
    if (unit.getTier() < gameAPI::Unit::Tier(3) || unit.getLevel() < 2)
        return false;
    if (gameAPI::Unit::getTypeByName(unit.getName()) != info.type)
        return false;
    const uint32_t worn = unit.getEquipUid(info.slot);
    if (worn == 0)
        return true;
    // A piece the inventory does not hold leaves the slot as good as empty.
    const gameAPI::Inventory::EquipPtr equip = PlayerProfile::getInventory().getEquip(worn);
    return !equip || equip->getPower(0) < info.getPower(0);
}

} // namespace

std::vector<std::shared_ptr<gameAPI::Unit>> getCompatibleUnits(const gameAPI::Equip::Info& info) {
    return PlayerProfile::getUnitsInventory().getUnitsIf(
        [info](const gameAPI::UnitsInventory::UnitPtr& unit) { return unit && improves(info, *unit); });
}

void restorePurchases() {
    api::Shop* shop = api::Shop::get();
    if (!shop)
        return;
    shop->tryToRestoreInAppPurchases([](bool restored) {
        if (!restored)
            return;
        YesNoDialog::PopupParam param(2, "IDS_COMMON_ATTENTION", "IDS_SETTINGS_SUBSCRIPTIONS_RESTORED",
                                      nullptr, 0, false, false);
        YesNoDialog::PopupParam* pointer = &param;
        PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
    });
}

UIElement* restorePurchasesElem(const glm::vec2& pos) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.color = 0xFF006789u;
    return ui_lib::button::createTextLink("IDS_SETTINGS_RESTORE_PURCHASES", {}, {300.0f, -2.0f}, pos,
                                          restorePurchases, &style);
}

const std::vector<ConstructPlace>& getConstructLayout(const std::vector<Type>& kinds) {
    int key = 0;
    for (Type kind : kinds) {
        const auto group = kindGroups().find(kind);
        if (group != kindGroups().end())
            key |= group->second;
    }
    const auto row = layouts().find(key);
    const std::vector<ConstructPlace>& list = row != layouts().end() ? row->second : defaultLayout();
    return list.size() < kinds.size() ? padded(list, kinds.size()) : list;
}

void installToolkitHooks(bool installed) {
    if (!installed) {
        shop_links::setOpeners({});
        return;
    }
    using Premium = ShopByHardPopupParams;
    using SoftShop = api::ShopBySoft::ShopType;
    shop_links::setOpeners(
        {[] { ui_lib::pages::showPopup(Premium::getPageName()); },
         [] {
             ui_lib::pages::showPopup(Premium::getPageName(), UniParam<1024u>(Premium::ShopTypeEnum::gold));
         },
         [] {
             Page* top = ui_tools::getTopPage();
             auto* shop =
                 top && top->getName() == Premium::getPageName() ? dynamic_cast<Premium*>(top) : nullptr;
             if (shop)
                 shop->_selectTab(Premium::ShopType(Premium::ShopTypeEnum::gold));
             return shop != nullptr;
         },
         [] { ui_lib::pages::showPopup("ShopBySoftPopup"); },
         [] { ui_lib::pages::showPopup("ShopBySoftPopup", UniParam<1024u>(SoftShop::Arena)); },
         [](Type kind) {
             const SoftShop shop = softShopSelling(kind);
             if (shop != SoftShop::Num)
                 ui_lib::pages::showPopup("ShopBySoftPopup", UniParam<1024u>(shop));
             else
                 ui_lib::pages::showPopup(Premium::getPageName());
         }});
}

} // namespace shop::ui::lib
