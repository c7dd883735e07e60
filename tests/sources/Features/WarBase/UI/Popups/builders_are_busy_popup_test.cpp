// The builders-are-busy popup: opened for a wanted builder it closes on the
// frame after the last job ends and its opener tries again; opened from the
// builders panel it stays; its offer cards (a builder while one can be bought,
// the cheapest subscription not yet active); the panel inside it does nothing;
// a removed card's timers stop with it.
#include "tests/sources/Features/WarBase/UI/Popups/main_loop_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"

namespace main_loop_popups_test {
namespace {

// The base with one builder and an airport (id 3) beside the steel plant.
std::string oneBuilderBase(unsigned int builders = 1) {
    std::string text = baseWith("  buildings { id: 3 level: 1 place: 2 building_type: AIRPORT }\n");
    const std::string from = "builders_count: 2";
    text.replace(text.find(from), from.size(), "builders_count: " + std::to_string(builders));
    return text;
}

// The cards of the strip in order: the building id of each building card, 0
// for an offer card.
std::vector<int64_t> cards(BuildersAreBusyPopup* popup) {
    std::vector<int64_t> ids;
    UIElement* items = popup->getRoot()->getChild("Items");
    for (UIElement* card = items->getProp<UIPScroller>()->getContainer()->getFirstChild(); card;
         card = card->getNext()) {
        const UIPUserData* data = card->findProp<UIPUserData>();
        ids.push_back(data ? data->getData() : 0);
    }
    return ids;
}

UIElement* cardOf(BuildersAreBusyPopup* popup, size_t index) {
    UIElement* card =
        popup->getRoot()->getChild("Items")->getProp<UIPScroller>()->getContainer()->getFirstChild();
    for (size_t i = 0; card && i < index; ++i)
        card = card->getNext();
    return card;
}

class BuildersBusy : public MainLoopPopupTest {
protected:
    // Subscription types sold as "sub_<type>" at a store price each, with a
    // picture, on a platform that sells subscriptions.
    static shop::api::ShopSubscription*
    offerSubscriptions(std::vector<std::pair<size_t, const char*>> prices) {
        platform::install::canMakePurchases([] { return true; });
        shop::api::ShopSubscription* subscriptions = shop::api::ShopSubscription::testing::create();
        for (const auto& [type, price] : prices) {
            const std::string product = "sub_" + std::to_string(type);
            game_test::configDict(2, "items." + product).addString("def_price", price);
            shop::api::ShopSubscription::SubscriptionInfo& info = subscriptions->mSubscriptionInfos[type];
            info.isAvailable = true;
            info.productKey = product.c_str();
            info.image.hold(Material::get("icon_building_shop"));
        }
        game_test::sendConfigsApplied({2});
        return subscriptions;
    }
};

TEST_F(BuildersBusy, TheLastFinishedJobClosesItOnTheNextFrameAndTheUpgradeStartsWithoutATap) {
    enterBase(oneBuilderBase());
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startUpgrade(2));
    setResource(Resource::Gold, 100000);
    BuildingUpgradePopup* upgrade = showUpgrade(Mode::Upgrade, Kind::Airport, 3);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(tap(at(upgrade, "Skin.Paper.UpgradeInfo.Button")));
    runFrames(30);
    auto* busy = top<BuildersAreBusyPopup>();
    ASSERT_NE(busy, nullptr) << "no builder was free";
    EXPECT_EQ(keyOf(busy->getRoot()->getChild("Title")), "IDS_BUILDINGS_BUILDERS_ARE_BUSY_TITLE");
    EXPECT_EQ(keyOf(busy->getRoot()->getChild("BuilderNum")),
              "IDS_BUILDINGS_BUILDERS_ARE_BUSY_BUILDERS_NUM &num=1");
    ASSERT_EQ(cards(busy), (std::vector<int64_t>{0, 2})) << "the builder offer, then the steel plant";
    EXPECT_EQ(cardOf(busy, 1)->getPos().x, BuildersAreBusyPopup::kCardStep);

    building(2)->finishNow();
    EXPECT_EQ(top<BuildersAreBusyPopup>(), busy) << "closes on its next frame";
    EXPECT_FALSE(building(3)->isUpgrading());
    runFrames(1);
    EXPECT_EQ(top<BuildersAreBusyPopup>(), nullptr);
    EXPECT_EQ(top<BuildingUpgradePopup>(), upgrade);
    EXPECT_TRUE(building(3)->isUpgrading()) << "the opener tried again";
}

TEST_F(BuildersBusy, FromThePanelItStaysAndShowsTheCheapestSubscriptionNotActive) {
    enterBase(oneBuilderBase(4));
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startUpgrade(2));
    setResource(Resource::Gold, 100000);
    shop::api::ShopSubscription* subscriptions =
        offerSubscriptions({{0, "$9.99"}, {1, "$4.99"}, {3, "$1.99"}});
    subscriptions->mSubscriptionInfos[3].isActive = true;

    auto* busy = show<BuildersAreBusyPopup>(BuildersAreBusyPopup::getPageName(), Page::Params(true));
    ASSERT_NE(busy, nullptr);
    runFrames(30);
    EXPECT_EQ(keyOf(busy->getRoot()->getChild("Title")), "IDS_BUILDINGS_BUILDERS_ARE_BUSY_TITLE_2");
    ASSERT_EQ(cards(busy), (std::vector<int64_t>{0, 2})) << "no builder left to buy: the subscription first";
    EXPECT_EQ(cardOf(busy, 0)->getPos().x, 0.0f);
    UIElement* offer = cardOf(busy, 0)->findChild("FinishNow");
    EXPECT_EQ(textOf(offer->findChild("Text")), "$4.99");
    using ShopRecorder = war_base_ui_test::RecordingPopup;
    ShopRecorder::opened().clear();
    ASSERT_TRUE(tap(offer));
    runFrames(2);
    ASSERT_EQ(ShopRecorder::opened().size(), 1u);
    EXPECT_EQ(ShopRecorder::opened()[0].name, "ShopByHardPopup");
    const auto& param = ShopRecorder::opened()[0].params.getValue<shop::ui::ShopByHardPopupParams::PopupParam>();
    EXPECT_EQ(param.shopType.shopTypeEnum, shop::ui::ShopByHardPopupParams::ShopTypeEnum::contract_subscriptions);
    EXPECT_EQ(param.profitOffersType, shop::api::ShopProfitOffersLogic::ShopType::Num);
    EXPECT_EQ(param.subscriptionType, shop::api::ShopSubscription::SubscriptionType::Contract2);
    page_manager::closePopup(page_manager::getPopup(0, true));
    runFrames(2);

    // The builders panel here only shows the number.
    ASSERT_TRUE(tap(named(busy, "BuildersNumberPanel")));
    runFrames(2);
    EXPECT_EQ(top<BuildersAreBusyPopup>(), busy);

    ASSERT_TRUE(tap(cardOf(busy, 1)->findChild("FinishNow")));
    runFrames(5);
    EXPECT_EQ(top<BuildersAreBusyPopup>(), busy) << "opened from the panel it stays";
    EXPECT_EQ(cards(busy), (std::vector<int64_t>{0}));

    // A subscription that becomes active takes its card away.
    subscriptions->mSubscriptionInfos[1].isActive = true;
    event::send<game_event::Id::SubscriptionActivated>();
    runFrames(2);
    EXPECT_EQ(top<BuildersAreBusyPopup>(), busy);
    EXPECT_EQ(textOf(cardOf(busy, 0)->findChild("FinishNow")->findChild("Text")), "$9.99");
}

TEST_F(BuildersBusy, ACardThatGoesStopsItsTimersAndBuyingABuilderCloses) {
    enterBase(oneBuilderBase(2));
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startUpgrade(2));
    ASSERT_NO_FATAL_FAILURE(startUpgrade(3));
    setResource(Resource::Gold, 100000);
    auto* busy = show<BuildersAreBusyPopup>(BuildersAreBusyPopup::getPageName(), Page::Params());
    ASSERT_NE(busy, nullptr);
    runFrames(30);
    ASSERT_EQ(cards(busy), (std::vector<int64_t>{0, 2, 3}));
    const std::string before = textOf(cardOf(busy, 2)->findChild("TimePanel")->getChild("Value"));
    EXPECT_FALSE(before.empty());

    // The steel plant's card goes; the airport's timers keep running, the
    // steel plant's stop (the sanitizer would see them touch the freed card).
    building(2)->finishNow();
    EXPECT_EQ(cards(busy), (std::vector<int64_t>{0, 3}));
    GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + 60);
    runFrames(130);
    EXPECT_NE(textOf(cardOf(busy, 1)->findChild("TimePanel")->getChild("Value")), before) << "still counting";
    EXPECT_EQ(top<BuildersAreBusyPopup>(), busy) << "the airport still works";

    ASSERT_TRUE(tap(cardOf(busy, 0)->findChild("FinishNow")));
    EXPECT_EQ(WarBase::get()->getBuildersCount(), 3u);
    runFrames(1);
    EXPECT_EQ(top<BuildersAreBusyPopup>(), nullptr) << "a bought builder closes it";
}

} // namespace
} // namespace main_loop_popups_test
