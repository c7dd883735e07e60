// Buying from the soft shop: the confirmation's looks for buyable, locked
// and sold-out slots, buying one item at once or through the amount chooser,
// what the chooser allows, refused purchases, the paid refresh, and the
// compatible units of an offered equipment.
#include "tests/sources/Features/Shop/UI/ShopBySoft/soft_shop_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"

#include <gtest/gtest.h>

namespace soft_shop_test {
namespace {

using shop::ui::ShopBySoftChooseAmountPopup;
using shop::ui::ShopBySoftCompatibleUnitsPopup;
using shop::ui::ShopBySoftConfirmPopup;
using shop::ui::ShopBySoftPopup;

class SoftShopPurchaseTest : public SoftShopTest {
protected:
    // The confirmation of `index` in `type`, opened as a card opens it.
    ShopBySoftConfirmPopup* tapCard(ShopBySoftPopup* shop, int index) {
        UIElement* items = find(shop, "Content.Items");
        UIElement* wrapper = items ? items->getChild(std::to_string(index).c_str()) : nullptr;
        EXPECT_NE(wrapper, nullptr);
        if (!wrapper)
            return nullptr;
        click(wrapper->getChildByPath("Item.Touch"));
        run(30);
        return top<ShopBySoftConfirmPopup>();
    }
    // The confirmation opened directly with a recording buy callback.
    ShopBySoftConfirmPopup* confirm(ShopType type, unsigned index, bool answer = true) {
        ShopBySoftConfirmPopup::PopupParam param{type, index, [this, answer](unsigned amount) {
                                                     bought.push_back(amount);
                                                     return answer;
                                                 }};
        EXPECT_TRUE(PopupPage::show(ShopBySoftConfirmPopup::getPageName(), Page::Params(param), nullptr));
        run(30);
        return top<ShopBySoftConfirmPopup>();
    }
    ShopBySoftChooseAmountPopup* chooser(ShopType type, unsigned index) {
        EXPECT_TRUE(PopupPage::show(ShopBySoftChooseAmountPopup::getPageName(),
                                    Page::Params(ShopBySoftConfirmPopup::PopupParam{type, index, {}}),
                                    nullptr));
        run(30);
        return top<ShopBySoftChooseAmountPopup>();
    }
    static uint64_t rewardSteel() {
        const auto& opened = RecordingPopup::opened();
        if (opened.empty() || !opened.back().params.holds<gameAPI::Reward>())
            return 0;
        return opened.back().params.getValue<gameAPI::Reward>().getResources().getAmount(Type::Steel);
    }

    std::vector<unsigned> bought;
};

TEST_F(SoftShopPurchaseTest, TheSkinFollowsTheGoodsAndWhetherTheyCanBeBought) {
    const std::string unit =
        "slots { cost: 10 resource_type: MONEY index: 9 available_count: 1 reward { reward_items { "
        "reward_item_type: UNIT unit_info { unit_type: 1 unit_tier: 1 level: 1 } } } } ";
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, unit + steelSlot(1) + steelSlot(2, 10, 0)},
                                       {ShopType::Arena, "open_from_level: 12 " + steelSlot(0)}}));
    struct Case {
        const char* name;
        ShopType type;
        unsigned index;
        glm::vec2 skin;
        bool buyable;
    };
    // The slot order puts the unit first and the sold-out slot last.
    const Case cases[] = {
        {"unit", ShopType::Main, 0, {656.0f, 641.0f}, true},
        {"resource", ShopType::Main, 1, {620.0f, 521.0f}, true},
        {"sold out", ShopType::Main, 2, {620.0f, 380.0f}, false},
        {"locked position", ShopType::Main, 4, {620.0f, 380.0f}, false},
        {"locked shop", ShopType::Arena, 0, {620.0f, 380.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopBySoftConfirmPopup* popup = confirm(c.type, c.index);
        ASSERT_NE(popup, nullptr);
        UIElement* skin = find(popup, "Skin");
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->getSize(), c.skin);
        EXPECT_EQ(find(popup, "Skin.Button") != nullptr, c.buyable);
        EXPECT_EQ(find(popup, "Skin.Paper.Cost") != nullptr, c.buyable);
        const UIElement* paper = find(popup, "Skin.Paper");
        const UIElement* content = find(popup, "Skin.Paper.Content");
        ASSERT_NE(content, nullptr);
        EXPECT_FLOAT_EQ(content->getSize().y, paper->getSize().y + (c.buyable ? 0.0f : 70.0f));
        EXPECT_NE(content->getFirstChild(), nullptr) << "the goods show";
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(SoftShopPurchaseTest, OneAffordableItemIsBoughtAtOnceAndTheShopRebuilds) {
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, steelSlot(0, 10, 1)}}));
    ShopBySoftPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    const UIElement* content = find(shop, "Content");
    ShopBySoftConfirmPopup* popup = tapCard(shop, 0);
    ASSERT_NE(popup, nullptr);
    click(find(popup, "Skin.Button"));
    run(2);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Type::Money), 990u);
    EXPECT_EQ(rewardSteel(), 7u);
    EXPECT_EQ(top<ShopBySoftConfirmPopup>(), nullptr) << "closed at once";
    EXPECT_NE(find(shop, "Content"), content) << "rebuilt";
}

TEST_F(SoftShopPurchaseTest, SeveralAffordableItemsGoThroughTheChooser) {
    ShopBySoftPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ShopBySoftConfirmPopup* popup = tapCard(shop, 0);
    ASSERT_NE(popup, nullptr);
    click(find(popup, "Skin.Button"));
    run(30);
    ShopBySoftChooseAmountPopup* amount = top<ShopBySoftChooseAmountPopup>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getMax(), 5);
    click(find(amount, "Skin.Paper.Plus"));
    click(find(amount, "Skin.Paper.Plus"));
    EXPECT_EQ(amount->getAmount(), 3);
    click(find(amount, "Skin.Button"));
    run(30);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Type::Money), 970u);
    EXPECT_EQ(rewardSteel(), 21u);
    EXPECT_EQ(top<ShopBySoftConfirmPopup>(), nullptr);
    EXPECT_EQ(shops().getSlotAvailableCount(ShopType::Main, 0), 2);
}

TEST_F(SoftShopPurchaseTest, NothingAffordableStillTriesOneAndKeepsTheConfirmationOpen) {
    setStock(Type::Money, 5);
    ShopBySoftPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ShopBySoftConfirmPopup* popup = tapCard(shop, 0);
    ASSERT_NE(popup, nullptr);
    click(find(popup, "Skin.Button"));
    run(30);
    EXPECT_EQ(top<ShopBySoftChooseAmountPopup>(), nullptr);
    EXPECT_TRUE(RecordingPopup::opened().empty());
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Type::Money), 5u);
    EXPECT_EQ(shops().getSlotAvailableCount(ShopType::Main, 0), 5);
}

TEST_F(SoftShopPurchaseTest, OnlyAnUnsignedAmountFromTheChooserBuys) {
    ShopBySoftConfirmPopup* popup = confirm(ShopType::Main, 0, false);
    ASSERT_NE(popup, nullptr);
    popup->onPopupClosed(ShopBySoftChooseAmountPopup::getPageName(), Page::Params(false));
    popup->onPopupClosed("OtherPopup", Page::Params(3u));
    EXPECT_TRUE(bought.empty());
    popup->onPopupClosed(ShopBySoftChooseAmountPopup::getPageName(), Page::Params(0u));
    EXPECT_TRUE(bought.empty()) << "no amount buys nothing";
    popup->onPopupClosed(ShopBySoftChooseAmountPopup::getPageName(), Page::Params(3u));
    EXPECT_EQ(bought, std::vector<unsigned>{3});
    EXPECT_EQ(top<ShopBySoftConfirmPopup>(), popup) << "a refused purchase keeps it open";

    // A purchase that goes through closes it inside the callback's return.
    popup->closeImmediately();
    run(2);
    ShopBySoftConfirmPopup* again = confirm(ShopType::Main, 0, true);
    ASSERT_NE(again, nullptr);
    again->_buy(2);
    run(2);
    EXPECT_EQ(bought, (std::vector<unsigned>{3, 2}));
    EXPECT_EQ(top<ShopBySoftConfirmPopup>(), nullptr);
}

TEST_F(SoftShopPurchaseTest, TheChooserStaysWithinItsBounds) {
    struct Case {
        const char* name;
        std::string slot;
        uint64_t money;
        std::vector<std::pair<int, int>> steps; // step, amount after it
    };
    const Case cases[] = {
        {"max 5", steelSlot(0, 10, 5), 1000, {{999, 5}, {1, 5}, {-999, 1}, {-1, 1}}},
        {"max 1500", steelSlot(0, 1, 1500), 1000000, {{999, 1000}, {999, 1500}}},
        {"max 0", steelSlot(0, 10, 5), 0, {{0, 0}, {1, 0}, {999, 0}, {-1, 0}}},
        {"max 20000 capped", steelSlot(0, 1, 20000), 1000000, {{20000, 9999}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, c.slot}}));
        setStock(Type::Money, c.money);
        ShopBySoftChooseAmountPopup* popup = chooser(ShopType::Main, 0);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(find(popup, "Skin.Button") != nullptr, c.money > 0);
        for (const auto& [step, amount] : c.steps) {
            popup->_changeAmount(step);
            EXPECT_EQ(popup->getAmount(), amount) << "step " << step;
        }
        popup->closeImmediately();
        run(2);
    }

    // Resources gained while it is open do not move the bound.
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, steelSlot(0, 10, 50)}}));
    setStock(Type::Money, 30);
    ShopBySoftChooseAmountPopup* popup = chooser(ShopType::Main, 0);
    ASSERT_NE(popup, nullptr);
    setStock(Type::Money, 1000);
    popup->_changeAmount(999);
    EXPECT_EQ(popup->getAmount(), 3);
}

TEST_F(SoftShopPurchaseTest, TheChooserTitlesResourcesButNotACommanderOnly) {
    const std::string commander =
        "slots { cost: 10 resource_type: MONEY index: 1 available_count: 5 reward { reward_items { "
        "reward_item_type: COMMANDER commander_info { type: G_ZHUKOV tier: COMMON_COMMANDER level: 1 } } } "
        "} ";
    for (const auto& [slot, titled] :
         {std::pair<std::string, bool>{steelSlot(0), true}, {commander, false}}) {
        SCOPED_TRACE(titled);
        ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, slot}}));
        ShopBySoftChooseAmountPopup* popup = chooser(ShopType::Main, 0);
        ASSERT_NE(popup, nullptr);
        UIElement* title = find(popup, "Skin.Paper.Header.Text");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getProp<UIPText>()->getText().empty(), !titled);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(SoftShopPurchaseTest, TheRefreshAsksForItsGoldAndRefusesWithoutIt) {
    ASSERT_NO_FATAL_FAILURE(
        enterWith({{ShopType::Main, "refreshers_costs: 20 refreshers_costs: 40 " + slots(2)}}));
    ShopBySoftPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    click(find(shop, "Content.Title.Refresh"));
    run(30);
    const auto* dialog = top<YesNoDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getParam(), nullptr);
    EXPECT_EQ(std::string(dialog->getParam()->title.data()), "IDS_SHOPS_REFRESH_SOFT_SHOP_TITLE");
    ASSERT_EQ(dialog->getParam()->textParams.size(), 1u);
    EXPECT_EQ(dialog->getParam()->textParams[0].value, "20");
    std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    click(buttons[1]);
    run(30);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Type::Gold), 980u);
    EXPECT_NE(started("/proto_gs_api/shop/refresh_shop_slots"), GS_HANDLE_INVALID);

    // Without the gold of the next refresh nothing is spent.
    setStock(Type::Gold, 30);
    click(find(shop, "Content.Title.Refresh"));
    run(30);
    buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    click(buttons[1]);
    run(30);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Type::Gold), 30u);
}

// ---- Compatible units

class CompatibleUnitsTest : public SoftShopPurchaseTest {
protected:
    void SetUp() override {
        SoftShopPurchaseTest::SetUp();
        gameAPI::power_calc::init();
    }
    void TearDown() override {
        gameAPI::power_calc::shutdown();
        SoftShopPurchaseTest::TearDown();
    }
    static gameAPI::Equip::Info offered() {
        return {gameAPI::Unit::Type::Tank,
                gameAPI::Unit::EquipSlot::Head,
                gameAPI::Equip::Tier::Common,
                gameAPI::Unit::Faction::Num,
                false,
                0};
    }
    static gameAPI::Unit::Name tank(size_t n = 0) {
        return gameAPI::Unit::getNamesByType(gameAPI::Unit::Type::Tank)[n];
    }
    // A unit of `name`, tier and level with uid `uid`, wearing `worn` in the
    // head slot when given.
    static void addUnit(gameAPI::Unit::Name name, int tier, uint32_t level, uint32_t uid,
                        std::shared_ptr<gameAPI::Equip> worn = nullptr) {
        gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
        units.addUnitSlots(1);
        gameAPI::Unit unit;
        const gameAPI::Inventory nothingWorn;
        ASSERT_TRUE(unit.initWithUID(name, gameAPI::Unit::Tier(tier), level, uid, &nothingWorn));
        if (worn) {
            ASSERT_TRUE(PlayerProfile::getInventory().addEquip(worn));
            ASSERT_TRUE(unit.setEquip(gameAPI::Unit::EquipSlot::Head, worn));
        }
        ASSERT_TRUE(units.addUnit(unit));
    }
    static std::vector<uint32_t> compatibleUids() {
        std::vector<uint32_t> uids;
        for (const auto& unit : shop::ui::lib::getCompatibleUnits(offered()))
            uids.push_back(unit->getUID());
        return uids;
    }
};

TEST_F(CompatibleUnitsTest, TierLevelTypeAndTheWornPieceDecide) {
    auto piece = [](uint32_t grade, uint32_t uid) {
        auto equip = std::make_shared<gameAPI::Equip>();
        EXPECT_TRUE(equip->init(gameAPI::Unit::Type::Tank, gameAPI::Unit::EquipSlot::Head,
                                gameAPI::Equip::Tier::Common, grade, gameAPI::Unit::Faction::Num, 0, uid));
        return equip;
    };
    // The fixture's grade 1 is the weaker one.
    const auto weaker = piece(1, 7001);
    const auto equal = piece(0, 7002);
    ASSERT_LT(weaker->getPower(0), offered().getPower(0));
    ASSERT_EQ(equal->getPower(0), offered().getPower(0));
    const gameAPI::Unit::Name infantry = gameAPI::Unit::getNamesByType(gameAPI::Unit::Type::Infantry)[0];
    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 2, 10, 801));         // rare plus: never
    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 4, 1, 802));          // level 1: never
    ASSERT_NO_FATAL_FAILURE(addUnit(infantry, 4, 10, 803));       // another type
    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 3, 2, 804));          // empty slot
    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 4, 10, 805, weaker)); // a weaker piece
    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 4, 10, 806, equal));  // as strong: refused
    EXPECT_EQ(compatibleUids(), (std::vector<uint32_t>{804, 805}));

    // A worn uid the inventory no longer holds counts as an empty slot.
    PlayerProfile::getInventory().removeEquip(equal->getUID(), 1);
    ASSERT_EQ(PlayerProfile::getInventory().getEquip(equal->getUID()), nullptr);
    EXPECT_EQ(compatibleUids(), (std::vector<uint32_t>{804, 805, 806}));
}

TEST_F(CompatibleUnitsTest, StrongestFirstWithTheLowerUidOnTies) {
    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 3, 90, 901));
    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 4, 10, 902));
    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 3, 5, 904));
    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 3, 5, 903));
    std::vector<std::shared_ptr<gameAPI::Unit>> units = shop::ui::lib::getCompatibleUnits(offered());
    ShopBySoftCompatibleUnitsPopup::sortUnits(units);
    std::vector<uint32_t> uids;
    for (const auto& unit : units)
        uids.push_back(unit->getUID());
    EXPECT_EQ(uids, (std::vector<uint32_t>{902, 901, 903, 904}));
}

TEST_F(CompatibleUnitsTest, FiveCardsFitOneRowAndASixthGrowsThePopup) {
    for (uint32_t n = 0; n < 6; ++n) {
        ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 3, 10, 1000 + n));
        if (n < 4)
            continue;
        SCOPED_TRACE(n + 1);
        ASSERT_TRUE(
            PopupPage::show(ShopBySoftCompatibleUnitsPopup::getPageName(), Page::Params(offered()), nullptr));
        run(30);
        auto* popup = top<ShopBySoftCompatibleUnitsPopup>();
        ASSERT_NE(popup, nullptr);
        const bool six = n == 5;
        EXPECT_FLOAT_EQ(find(popup, "Skin")->getSize().y, six ? 505.0f : 329.0f);
        UIElement* scroller = find(popup, "Skin.Scroller");
        ASSERT_NE(scroller, nullptr);
        EXPECT_FLOAT_EQ(scroller->getSize().y, six ? 334.0f : 158.0f);
        UIElement* last = scroller->getProp<UIPScroller>()->getContainer()->getChild("LastElem");
        EXPECT_EQ(last != nullptr, six);
        if (last) {
            EXPECT_FLOAT_EQ(last->getPos().y, 316.0f);
        }
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(CompatibleUnitsTest, AnEquipmentNoUnitWantsHasNoSearchButton) {
    const std::string equip =
        "slots { cost: 10 resource_type: MONEY index: 1 available_count: 2 reward { reward_items { "
        "reward_item_type: EQUIPMENT equipment_info { equipment_info { equip_type: TANK_HEAD tier: "
        "COMMON_EQUIPMENT } } } } } ";
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, equip}}));
    ShopBySoftConfirmPopup* popup = confirm(ShopType::Main, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(popup, "Skin.Paper.Content.SearchBtn"), nullptr);
    popup->closeImmediately();
    run(2);

    ASSERT_NO_FATAL_FAILURE(addUnit(tank(), 3, 10, 1100));
    popup = confirm(ShopType::Main, 0);
    ASSERT_NE(popup, nullptr);
    click(find(popup, "Skin.Paper.Content.SearchBtn"));
    run(30);
    EXPECT_NE(top<ShopBySoftCompatibleUnitsPopup>(), nullptr);
}

} // namespace
} // namespace soft_shop_test
