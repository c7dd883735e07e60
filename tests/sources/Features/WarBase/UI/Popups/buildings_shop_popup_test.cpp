// The buildings shop: its strip of cards (order, places, counts against the
// limit, prices, the headquarters requirement), building on its place with
// the retry after the builders popup, the kept scroll position, and the quest
// marker that scrolls to its card.
#include "tests/sources/Features/WarBase/UI/Popups/main_loop_fixture.h"
#include "tests/support/base/check_text.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/ui_quests_markers.h"

#include <algorithm>

namespace main_loop_popups_test {
namespace {

constexpr unsigned int kPlace = 5;

// An airport (id 3) beside the steel plant, and `builders` builders.
std::string shopBase(unsigned int builders) {
    std::string text = baseWith("  buildings { id: 3 level: 1 place: 2 building_type: AIRPORT }\n");
    const std::string from = "builders_count: 2";
    text.replace(text.find(from), from.size(), "builders_count: " + std::to_string(builders));
    return text;
}

class ShopPopup : public MainLoopPopupTest {
protected:
    BuildingsShopPopup* openShop(unsigned int builders = 2, uint64_t steel = 500) {
        enterBase(shopBase(builders));
        setResource(Resource::Steel, steel);
        EXPECT_NE(open(), nullptr);
        BuildingsShopPopup* shop =
            show<BuildingsShopPopup>(BuildingsShopPopup::getPageName(), Page::Params(kPlace));
        runFrames(30);
        return shop;
    }
    static size_t indexOf(Kind kind) {
        const auto& order = BuildingsShopPopup::kCardOrder;
        return size_t(std::find(order.begin(), order.end(), kind) - order.begin());
    }
};

TEST_F(ShopPopup, CardsShowCountsPricesAndRequirementsInTheirOrder) {
    BuildingsShopPopup* shop = openShop(2, 50);
    ASSERT_NE(shop, nullptr);
    UIElement* container = at(shop, "Screen.Content")->getProp<UIPScroller>()->getContainer();
    for (size_t i = 0; i < BuildingsShopPopup::kCardOrder.size(); ++i) {
        UIElement* item = container->getChild(std::to_string(i).c_str());
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->getPos(), glm::vec2(138.0f + 217.0f * float(i), 225.0f));
        EXPECT_EQ(textOf(item->getChild("Name")),
                  war_base::ui::building_tool::getLocalizedName(BuildingsShopPopup::kCardOrder[i]));
    }
    UIElement* airport = container->getChild(std::to_string(indexOf(Kind::Airport)).c_str());
    EXPECT_EQ(keyOf(airport->getChild("Amount")),
              "IDS_BUILDINGS_SHOP_AMOUNT &cur=<clr:#ff0000>1</clr> &max=<clr:#c6c6c6>1</clr>");
    UIElement* airportBuy = airport->getChild(BuildingsShopPopup::getBuyButtonName(Kind::Airport));
    ASSERT_NE(airportBuy, nullptr);
    UIElement* price = airportBuy->getChildByPath("Content.Align.Value");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(textOf(price), "100");
    EXPECT_EQ(price->getProp<UIPText>()->getColor(), 0xFFFF0000u) << "50 steel do not cover it";

    UIElement* plant = container->getChild(std::to_string(indexOf(Kind::SteelPlant)).c_str());
    EXPECT_EQ(keyOf(plant->getChild("Amount")),
              "IDS_BUILDINGS_SHOP_AMOUNT &cur=<clr:#ffffff>1</clr> &max=<clr:#c6c6c6>3</clr>");
    EXPECT_EQ(plant->getChild(BuildingsShopPopup::getBuyButtonName(Kind::SteelPlant))->getChild("Content"),
              nullptr)
        << "no steel in its price";

    UIElement* academy = container->getChild(std::to_string(indexOf(Kind::MilitaryAcademy)).c_str());
    EXPECT_EQ(keyOf(academy->getChild("Requirement")), "IDS_BUILDINGS_REQUIRES_HQ &level=6");
    EXPECT_EQ(academy->getChild(BuildingsShopPopup::getBuyButtonName(Kind::MilitaryAcademy)), nullptr);
    EXPECT_EQ(academy->getChild("Time"), nullptr);
    EXPECT_EQ(academy->findProp<UIPButton>(), nullptr) << "the card is not a button";
    EXPECT_EQ(shownText(academy->getChild("Button")->findChild("Text")), "IDS_BUILDINGS_BUTTON_UPGRADE_HQ");
}

TEST_F(ShopPopup, BuyingAtTheLimitGivesTheLimitsNotification) {
    BuildingsShopPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(tap(named(shop, BuildingsShopPopup::getBuyButtonName(Kind::Airport))));
    EXPECT_EQ(lastToast(), ui_tools::localize("IDS_BUILDINGS_SHOP_MAX_AMOUNT_NOTIF"));
    EXPECT_EQ(top<BuildingsShopPopup>(), shop) << "stays open";
}

TEST_F(ShopPopup, WithoutAFreeBuilderTheBuildWaitsForTheBuildersPopup) {
    BuildingsShopPopup* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    ASSERT_NO_FATAL_FAILURE(startUpgrade(2));
    setResource(Resource::Gold, 100000);
    ASSERT_TRUE(tap(named(shop, BuildingsShopPopup::getBuyButtonName(Kind::ShootingRange))));
    runFrames(30);
    auto* busy = top<BuildersAreBusyPopup>();
    ASSERT_NE(busy, nullptr);
    building(2)->finishNow();
    runFrames(3);
    const std::vector<Building*> ranges = WarBase::get()->getBuildings(Kind::ShootingRange);
    ASSERT_EQ(ranges.size(), 1u) << "built without a further tap";
    EXPECT_EQ(ranges[0]->getPlace(), kPlace);
    auto* page = dynamic_cast<WarBasePage*>(page_manager::getCurrentPage());
    EXPECT_NE(page->getMapView().getBuilding(kPlace)->getSelectState(), BuildingView::Normal);
    runFrames(30);
    EXPECT_EQ(top<BuildingsShopPopup>(), nullptr);
}

TEST_F(ShopPopup, KeepsItsScrollAndScrollsToAMarkedBuyButton) {
    setLogicalScreen(800, 600);
    BuildingsShopPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    UIPScroller* scroller = at(shop, "Screen.Content")->getProp<UIPScroller>();
    EXPECT_EQ(scroller->getScrollPercent(), 0);
    scroller->setScrollPercent(40);
    shop->_recreateContent();
    EXPECT_EQ(at(shop, "Screen.Content")->getProp<UIPScroller>()->getScrollPercent(), 40);

    ui_quests_markers::addMarker(BuildingsShopPopup::getPageName(),
                                 BuildingsShopPopup::getBuyButtonName(Kind::Arsenal), 0, 100);
    EXPECT_TRUE(shop->_updateQuestsMarkers());
    scroller = at(shop, "Screen.Content")->getProp<UIPScroller>();
    EXPECT_EQ(scroller->getOffset().x, 138.0f + 217.0f * 5.0f - 300.0f);
    EXPECT_NE(ui_quests_markers::findHand(named(shop, BuildingsShopPopup::getBuyButtonName(Kind::Arsenal))),
              nullptr);
}

TEST_F(ShopPopup, RefusesAParameterThatIsNoPlace) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    logs().expectLog("Popup creating failed!");
    enterBase(shopBase(2));
    PopupPage::show(BuildingsShopPopup::getPageName(), Page::Params(5), nullptr);
    runFrames(3);
    EXPECT_EQ(top<BuildingsShopPopup>(), nullptr);
}

} // namespace
} // namespace main_loop_popups_test
