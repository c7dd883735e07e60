// The soft shop popup over an entered Shop: its tabs and the shops without
// one, a locked shop, the card grid with locked entries, its scroller, the
// discount corner and the equipment marker, the reloads it follows, the
// resources panel, and the purchase and refresh roads.
#include "tests/sources/Features/Shop/UI/ShopBySoft/soft_shop_fixture.h"
#include "tests/support/base/check_text.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_dialog.h"

#include <gtest/gtest.h>

namespace soft_shop_test {
namespace {

using shop::ui::ShopBySoftPopup;

std::string keyOf(const UIElement* elem) {
    const UIPLocalizable* text = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    return text ? text->getKey() : "";
}

std::string paramOf(const UIElement* elem, const char* tag) {
    const UIPLocalizable* text = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    if (text)
        for (const UIPLocalizable::FormatParam& param : text->getParams())
            if (param.tag == tag)
                return param.value;
    return "";
}

// The card holders built: the grid's, or the rows' of the scrolled list.
std::vector<UIElement*> wrappers(const ShopBySoftPopup* shop) {
    std::vector<UIElement*> found;
    UIElement* items = find(shop, "Content.Items");
    if (!items)
        return found;
    std::vector<UIElement*> holders{items};
    if (const UIPDynamicScroller* list = items->findProp<UIPDynamicScroller>()) {
        holders.clear();
        for (int row = list->getFirstIndex(); row <= list->getLastIndex(); ++row)
            if (UIElement* line = list->findItem(row))
                holders.push_back(line);
    }
    for (UIElement* holder : holders)
        for (UIElement* child = holder->getFirstChild(); child; child = child->getNext())
            if (child->getChild("Item"))
                found.push_back(child);
    return found;
}

int cardCount(const ShopBySoftPopup* shop) {
    return find(shop, "Content.Items") ? static_cast<int>(wrappers(shop).size()) : -1;
}

UIElement* card(const ShopBySoftPopup* shop, int index) {
    for (UIElement* wrapper : wrappers(shop))
        if (wrapper->getName() == std::to_string(index).c_str())
            return wrapper->getChild("Item");
    return nullptr;
}

TEST_F(SoftShopTest, ThreeTabsInARowAndTheShopsWithoutATabOpenEmpty) {
    ShopBySoftPopup* shop = openShop(Page::Params(ShopType::Fabric));
    ASSERT_NE(shop, nullptr);
    const float xs[] = {-190.0f, 0.0f, 190.0f};
    const ShopType types[] = {ShopType::Main, ShopType::Fabric, ShopType::Arena};
    for (int i = 0; i < 3; ++i) {
        const std::string name = ShopBySoftPopup::getTabName(types[i]).data();
        SCOPED_TRACE(name);
        UIElement* tab = find(shop, ("Tabs." + name).c_str());
        ASSERT_NE(tab, nullptr);
        EXPECT_FLOAT_EQ(tab->getPos().x, xs[i]);
        EXPECT_EQ(tab->getProp<UIPButton>()->isSelected(), types[i] == ShopType::Fabric);
    }
    EXPECT_EQ(std::string(ShopBySoftPopup::getTabName(ShopType::Arena).data()), "ShopBySoftTab_3");
    EXPECT_EQ(keyOf(find(shop, "Content.Title")), "IDS_SHOPS_TAB_FACTORY");
    shop->closeImmediately();
    run(2);

    for (ShopType type : {ShopType::Operations, ShopType::FactionCampaign}) {
        SCOPED_TRACE(static_cast<int>(type));
        ShopBySoftPopup* other = openShop(Page::Params(type));
        ASSERT_NE(other, nullptr);
        for (ShopType tab : types)
            EXPECT_FALSE(find(other, ("Tabs." + std::string(ShopBySoftPopup::getTabName(tab).data())).c_str())
                             ->getProp<UIPButton>()
                             ->isSelected());
        ASSERT_NE(find(other, "Content"), nullptr);
        EXPECT_EQ(find(other, "Content")->getFirstChild(), nullptr);
        EXPECT_NE(find(other, "Screen.HaveResourcesPanel"), nullptr);
        other->closeImmediately();
        run(2);
    }
}

TEST_F(SoftShopTest, AnIntParameterOpensTheMainShop) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ShopBySoftPopup* shop = openShop(Page::Params(3));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurrentTab(), ShopType::Main);
    EXPECT_EQ(keyOf(find(shop, "Content.Title")), "IDS_SHOPS_TAB_MAIN_SHOP");
}

TEST_F(SoftShopTest, ALockedShopShowsItsUnlockLevelAndGreysEveryCard) {
    ASSERT_NO_FATAL_FAILURE(
        enterWith({{ShopType::Main, slots(3)}, {ShopType::Arena, "open_from_level: 12 " + slots(2)}}));
    ShopBySoftPopup* shop = openShop(Page::Params(ShopType::Arena));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(find(shop, "Content.Title.Refresh"), nullptr);
    EXPECT_EQ(keyOf(find(shop, "Content.TimeLeft")), "IDS_SHOPS_SOFT_ARENA_SHOP_UNLOCK_COND");
    EXPECT_EQ(paramOf(find(shop, "Content.TimeLeft"), "&level"), "12");
    // Two open slots and three locked entries: three cards.
    ASSERT_EQ(cardCount(shop), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(card(shop, i)->getAlpha(), 0.3f * 0.25f);
        EXPECT_FLOAT_EQ(card(shop, i)->getSaturation(), 0.0f);
    }

    // The same shop once the building reaches the level: a refresh button
    // and the count-down.
    base()->setMaxBuildingLevel(ShopBySoft::kShopBuildingType, 12);
    event::send<game_event::Id::SoftShopsReloaded>(5);
    run(1);
    EXPECT_NE(find(shop, "Content.Title.Refresh"), nullptr);
    EXPECT_EQ(keyOf(find(shop, "Content.TimeLeft")), "");
    EXPECT_FLOAT_EQ(card(shop, 0)->getAlpha(), 0.3f);
    EXPECT_NE(card(shop, 0)->getSaturation(), 0.0f);
}

TEST_F(SoftShopTest, LockedEntriesPastTheOpenSlotsShowTheirLevelAndLock) {
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, slots(4)}, {ShopType::Arena, slots(4)}}));
    ShopBySoftPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(cardCount(shop), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        UIElement* lock = card(shop, i)->getChildByPath("Touch.Lock");
        UIElement* level = card(shop, i)->getChildByPath("Bottom.Level");
        EXPECT_EQ(lock != nullptr, i >= 4);
        EXPECT_EQ(keyOf(level), i >= 4 ? "IDS_COMMON_LEVEL" : "");
        if (i >= 4) {
            EXPECT_EQ(paramOf(level, "&level"), std::to_string(11 + i));
            EXPECT_FLOAT_EQ(card(shop, i)->getSaturation(), 0.0f);
        }
    }
    // Three locked entries under four open slots show no locked card.
    click(find(shop, "Tabs.ShopBySoftTab_3"));
    run(60);
    EXPECT_EQ(shop->getCurrentTab(), ShopType::Arena);
    EXPECT_EQ(cardCount(shop), 4);
}

TEST_F(SoftShopTest, TwelveCardsStandInTheGridAndThirteenScroll) {
    for (int count : {12, 13}) {
        SCOPED_TRACE(count);
        ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, slots(count)}}));
        ShopBySoftPopup* shop = openShop();
        ASSERT_NE(shop, nullptr);
        UIElement* items = find(shop, "Content.Items");
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->findProp<UIPDynamicScroller>() != nullptr, count == 13);
        EXPECT_EQ(cardCount(shop), count);
        if (count == 13) {
            EXPECT_FLOAT_EQ(items->getSize().y, 380.0f);
            EXPECT_FLOAT_EQ(items->getSize().x, 5 * 152.0f + card(shop, 0)->getSize().x);
        }
        shop->closeImmediately();
        run(2);
    }
}

TEST_F(SoftShopTest, ADiscountGetsItsCornerAndAnEquipmentItsMarker) {
    const std::string equip =
        "slots { cost: 10 resource_type: MONEY index: 1 available_count: 2 reward { reward_items { "
        "reward_item_type: EQUIPMENT equipment_info { equipment_info { equip_type: TANK_WEAPON tier: "
        "EPIC_EQUIPMENT } } } } } ";
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Arena, steelSlot(0, 10, 5, "MONEY", 25) + equip}}));
    ShopBySoftPopup* shop = openShop(Page::Params(ShopType::Arena));
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(cardCount(shop), 3);
    // The slot order puts the equipment first.
    UIElement* discounted = card(shop, 1);
    UIElement* text = discounted->getChildByPath("Discount.Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getProp<UIPText>()->getText().find("25"), 0u);
    EXPECT_EQ(card(shop, 0)->getChild("Discount"), nullptr);
    const UIPNotification* marker = nullptr;
    for (UIElement* child = card(shop, 0)->getFirstChild(); child; child = child->getNext())
        if (const UIPNotification* found = child->findProp<UIPNotification>())
            marker = found;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getId(), (3 << 16) | 0);
}

TEST_F(SoftShopTest, ALongShopBuildsTheRowsInViewAsItScrolls) {
    // Slot i costs i + 1, so a card's price names it; the last is paid in oil.
    std::string text;
    for (int i = 0; i < 1999; ++i)
        text += steelSlot(i, i + 1);
    text += steelSlot(1999, 2000, 5, "OIL");
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, text}}));
    ShopBySoftPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    UIElement* items = find(shop, "Content.Items");
    ASSERT_NE(items, nullptr);
    UIPDynamicScroller* list = items->findProp<UIPDynamicScroller>();
    ASSERT_NE(list, nullptr);
    const auto priceOf = [](UIElement* card) {
        UIElement* price = card ? card->getChildByPath("Bottom.Price") : nullptr;
        std::string shown;
        for (UIElement* child = price ? price->getFirstChild() : nullptr; child; child = child->getNext())
            if (const UIPText* words = child->findProp<UIPText>())
                shown += words->getText();
        return shown;
    };
    // Three rows of six fill the list's 380 points.
    EXPECT_EQ(cardCount(shop), 18);
    EXPECT_EQ(priceOf(card(shop, 17)), "18");
    EXPECT_EQ(card(shop, 1999), nullptr);
    // The panel names the price of every slot, built or not.
    EXPECT_NE(find(shop, "Screen.HaveResourcesPanel.oil"), nullptr);

    // Fifty rows down, the rows in view are built and those above are gone.
    for (int step = 0; step < 50; ++step)
        list->scroll({0.0f, 180.0f});
    EXPECT_LE(cardCount(shop), 24);
    EXPECT_EQ(card(shop, 0), nullptr);
    EXPECT_EQ(priceOf(card(shop, 300)), "301");
    click(card(shop, 300)->getChild("Touch"));
    run(30);
    EXPECT_NE(top<shop::ui::ShopBySoftConfirmPopup>(), nullptr);
}

TEST_F(SoftShopTest, ADiscountPastTheWholeIsHeldTo100) {
    ASSERT_NO_FATAL_FAILURE(
        enterWith({{ShopType::Main,
                    "slots { cost: 10 resource_type: MONEY index: 0 available_count: 5 discount: 4294967295 "
                    "reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: STEEL "
                    "amount: 7 } } } }"}}));
    EXPECT_TRUE(test_support::logs().contains("A soft shop slot's discount of 4294967295 is held to 100"));
    ShopBySoftPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    UIElement* text = card(shop, 0) ? card(shop, 0)->getChildByPath("Discount.Text") : nullptr;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getProp<UIPText>()->getText().rfind("100<", 0), 0u)
        << text->getProp<UIPText>()->getText();
}

TEST_F(SoftShopTest, EventsOfTheShownShopOrOfAllShopsRebuildIt) {
    ShopBySoftPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    const UIElement* first = find(shop, "Content");
    event::send<game_event::Id::SoftShopsReloaded>(static_cast<int>(ShopType::Arena));
    EXPECT_EQ(find(shop, "Content"), first);
    event::send<game_event::Id::SoftShopsReloaded>(static_cast<int>(ShopType::Main));
    const UIElement* second = find(shop, "Content");
    EXPECT_NE(second, first);
    event::send<game_event::Id::SoftShopsReloaded>(5);
    EXPECT_NE(find(shop, "Content"), second);
}

TEST_F(SoftShopTest, ThePanelListsGoldFirstAndAtMostSixKinds) {
    const char* kinds[] = {"COMMANDER_EXP", "MONEY",    "OIL",  "SINGLE_ARENA_CURRENCY",
                           "STEEL",         "UNIT_EXP", "RADIO"};
    std::string text;
    for (int i = 0; i < 7; ++i)
        text += steelSlot(i, 10, 5, kinds[i]);
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, text}}));
    ShopBySoftPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    UIElement* panel = find(shop, "Screen.HaveResourcesPanel");
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> shown;
    for (UIElement* child = panel->getFirstChild(); child; child = child->getNext())
        shown.push_back(child->getName().data());
    EXPECT_EQ(shown, (std::vector<std::string>{"gold", "money", "steel", "oil", "unit_exp", "radio"}));
}

} // namespace
} // namespace soft_shop_test
