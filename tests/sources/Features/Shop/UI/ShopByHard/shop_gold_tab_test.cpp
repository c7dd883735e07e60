// The premium shop's gold tab: the rewarded-video card in its four states,
// its buttons and in-place rebuilds, the gold pack cards with their amounts,
// bonus banners and pictures, the hidden pack press, the confirmation and
// the purchase, also when the shop closed before the store answered.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_tabs_fixture.h"

#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace shop_by_hard_test {
namespace {

using gameAPI::resource::Type;

constexpr const char* kMainPrize = "/proto_gs_api/owner/collect_ad_set_video_main_prize";

class GoldTabTest : public ShopTabsTest {
protected:
    ShopByHardPopup* openGold() { return open(Page::Params(Kind::gold)); }
    static UIElement* scroller(const ShopByHardPopup* shop) { return find(shop, "Content.Scroller"); }
    static UIElement* card(const ShopByHardPopup* shop, const char* name) {
        UIElement* row = scroller(shop);
        return row ? row->getProp<UIPScroller>()->getContainer()->getChild(name) : nullptr;
    }
    static size_t videoCards(const ShopByHardPopup* shop) {
        size_t count = 0;
        const UIElement* container = scroller(shop)->getProp<UIPScroller>()->getContainer();
        for (const UIElement* child = container->getFirstChild(); child; child = child->getNext())
            count += std::string(child->getName().data()) == "video_add";
        return count;
    }
    static size_t purchaseSounds() {
        const std::vector<std::string> sounds = shopSounds();
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), "Premium_Shop_Purchase"));
    }
    static UIElement* button(UIElement* card) { return holder(card) ? holder(card)->getChild("Button") : nullptr; }
};

TEST_F(GoldTabTest, TheVideoCardShowsTheAdSetsStateOrNothingWithoutAGap) {
    struct Case {
        const char* name;
        bool buyer;
        bool forPayers;
        int collected;
        int64_t wait;
        // The button's text; empty for no card.
        const char* button;
    };
    const Case cases[] = {
        {"a payer, the set closed to payers", true, false, 3, 0, ""},
        {"a payer, the set open to everyone", true, true, 3, 0, "IDS_COMMON_BUTTON_VIEW"},
        {"three of five", false, false, 3, 0, "IDS_COMMON_BUTTON_VIEW"},
        {"all five", false, false, 5, 0, "IDS_COMMON_BUTTON_COLLECT"},
        {"a cooldown", false, false, 3, 90, "Next crate in 1m 23s"},
    };
    goldPacks({{"gold_s", 100}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(load(std::string("profile { player_info { is_buyer: ") +
                                     (c.buyer ? "true" : "false") + " } }"));
        ASSERT_NO_FATAL_FAILURE(adSet(5, c.collected, c.wait, c.forPayers));
        ShopByHardPopup* shop = openGold();
        ASSERT_NE(shop, nullptr);
        UIElement* video = card(shop, "video_add");
        const bool shown = *c.button != '\0';
        EXPECT_EQ(video != nullptr, shown);
        // The first pack takes the card's place when there is none.
        ASSERT_NE(card(shop, "0"), nullptr);
        EXPECT_EQ(card(shop, "0")->getPos().x, shown ? 329.0f : 105.0f);
        if (video) {
            EXPECT_EQ(video->getPos(), glm::vec2(105.0f, 246.0f));
            EXPECT_TRUE(hasText(holder(video)->getChild("Progress"),
                                std::to_string(c.collected) + "<clr:#C6C6C6>/5</clr>"));
            EXPECT_TRUE(hasText(button(video), c.button)) << testing::PrintToString(texts(button(video)));
        }
        page_manager::closePopups(false, true);
        run(2);
    }
}

TEST_F(GoldTabTest, TheCrateAndTheViewButtonOpenTheirPopupsAndTheBriefingRebuildsTheCardInPlace) {
    ASSERT_NO_FATAL_FAILURE(adSet(5, 3));
    ShopByHardPopup* shop = openGold();
    ASSERT_NE(shop, nullptr);
    UIElement* video = card(shop, "video_add");
    ASSERT_NE(video, nullptr);
    click(holder(video)->getChild("Crate"));
    EXPECT_EQ(openedCount("VideoAdsCrateRewardsPopup"), 1u);
    page_manager::closePopups(false, true);
    run(2);
    shop = openGold();
    ASSERT_NE(shop, nullptr);
    video = card(shop, "video_add");
    click(button(video));
    ASSERT_EQ(openedCount("VideoAdsBriefingPopup"), 1u);
    static_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
    run(2);
    UIElement* rebuilt = card(shop, "video_add");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->getPos(), glm::vec2(105.0f, 246.0f));
    EXPECT_EQ(videoCards(shop), 1u);
}

TEST_F(GoldTabTest, TheCooldownRebuildsTheCardWhenItEnds) {
    ASSERT_NO_FATAL_FAILURE(adSet(5, 3, 90));
    ShopByHardPopup* shop = openGold();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(hasText(button(card(shop, "video_add")), "Next crate in 1m 29s"))
        << testing::PrintToString(texts(button(card(shop, "video_add"))));
    GSProtocol::testing::setServerTime(shop_test::kNow + 90);
    // The count-down ticks once a second; at 0 its own card is replaced.
    for (int i = 0; i < 300 && !hasText(button(card(shop, "video_add")), "IDS_COMMON_BUTTON_VIEW"); ++i)
        frame();
    EXPECT_TRUE(hasText(button(card(shop, "video_add")), "IDS_COMMON_BUTTON_VIEW"));
    EXPECT_EQ(videoCards(shop), 1u);
}

TEST_F(GoldTabTest, TheMainPrizeOpensTheRewardPopupWhoseCloseRebuildsTheColumn) {
    struct Case {
        const char* name;
        const char* answer;
        bool closeFirst;
        size_t rewardPopups;
    };
    const Case cases[] = {
        {"a prize", "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 50 } }",
         false, 1},
        {"an empty prize", "", false, 0},
        {"the shop closed first", "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                                  "amount: 50 } }",
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPopup::opened().clear();
        ASSERT_NO_FATAL_FAILURE(load(""));
        ASSERT_NO_FATAL_FAILURE(adSet(5, 5));
        ShopByHardPopup* shop = openGold();
        ASSERT_NE(shop, nullptr);
        UIElement* tabs = find(shop, "Screen.Tabs");
        click(button(card(shop, "video_add")));
        if (c.closeFirst) {
            ASSERT_NO_FATAL_FAILURE(closeShop());
        }
        proto_vantor::CollectAdSetVideoMainPrizeResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(c.answer, &response));
        const GSProtocol::RequestHandle request = started(kMainPrize);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        answer(request, response);
        run(3);
        EXPECT_EQ(openedCount("RewardPopup"), c.rewardPopups);
        if (!c.closeFirst && c.rewardPopups > 0) {
            static_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
            run(2);
            EXPECT_NE(find(shop, "Screen.Tabs"), tabs) << "the column is rebuilt";
        }
        page_manager::closePopups(false, true);
        run(2);
    }
}

TEST_F(GoldTabTest, PacksShowTheirAmountsBannersAndPicturesAndHiddenOnesKeepTheirIndex) {
    goldPacks({{"gold_s", 2000000000}, {"gold_h", 300, 0, true}, {"gold_m", 100}, {"gold_z", 0},
               {"gold_4", 10}, {"gold_5", 10}, {"gold_l", 50}});
    sell({"gold_h", "gold_z", "gold_4", "gold_5"});
    proto_vantor::OwnerEnterResponse owner = shop_test::ownerState("");
    // Four times the pack saturates at the largest amount: 2.147 times it.
    (*owner.mutable_gold_pack_bonuses())["gold_s"] = 4;
    (*owner.mutable_gold_pack_bonuses())["gold_l"] = 3;
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    ShopByHardPopup* shop = openGold();
    ASSERT_NE(shop, nullptr);
    struct Case {
        const char* card;
        float x;
        const char* picture;
        const char* amount;
        const char* base;
        const char* banner;
    };
    const Case cases[] = {
        {"0", 105, "shop_construct_gold_1", "4294967295", "2000000000", "<sz:25>x</sz>2"},
        {"2", 329, "shop_construct_gold_3", "100", nullptr, nullptr},
        {"3", 553, "shop_construct_gold_4", "0", nullptr, nullptr},
        {"6", 1225, "shop_construct_gold_6", "150", "50", "<sz:25>x</sz>3"},
    };
    EXPECT_EQ(card(shop, "1"), nullptr) << "hidden";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        UIElement* pack = card(shop, c.card);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->getPos().x, c.x);
        UIElement* holder = ShopTabsTest::holder(pack);
        EXPECT_EQ(material(holder->getChild("Picture")), c.picture);
        EXPECT_EQ(texts(holder->getChild("Amount")), std::vector<std::string>{c.amount});
        EXPECT_EQ(holder->getChild("Amount")->getPos().y, c.base ? -146.0f : -156.0f);
        EXPECT_EQ(holder->getChild("BaseAmount") != nullptr, c.base != nullptr);
        if (c.base) {
            EXPECT_EQ(texts(holder->getChild("BaseAmount")), std::vector<std::string>{c.base});
        }
        EXPECT_EQ(holder->getChild("Banner") != nullptr, c.banner != nullptr);
        if (c.banner) {
            EXPECT_TRUE(hasText(holder->getChild("Banner"), c.banner));
        }
    }
    EXPECT_NE(holder(card(shop, "0"))->getChild("hidden_inapp"), nullptr);
    EXPECT_EQ(holder(card(shop, "2"))->getChild("hidden_inapp"), nullptr);
    const std::vector<std::string> lists = analytics("view_item_list");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], "item_list_name|ShopGold|item_id_for_items_array|gold_s|item_id_for_items_array|gold_m|"
                        "item_id_for_items_array|gold_z|item_id_for_items_array|gold_4|item_id_for_items_array|"
                        "gold_5|item_id_for_items_array|gold_l");
}

TEST_F(GoldTabTest, EveryPackHiddenLeavesTheVideoCardAloneAndNoItemList) {
    goldPacks({{"gold_s", 100, 0, true}, {"gold_m", 200, 0, true}});
    ASSERT_NO_FATAL_FAILURE(load(""));
    ASSERT_NO_FATAL_FAILURE(adSet(5, 3));
    ShopByHardPopup* shop = openGold();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(card(shop, "video_add"), nullptr);
    EXPECT_EQ(card(shop, "0"), nullptr);
    EXPECT_EQ(card(shop, "1"), nullptr);
    EXPECT_TRUE(analytics("view_item_list").empty());
}

TEST_F(GoldTabTest, TheConfirmationNamesTheBonusAndTheVipPointsOnlyWhenThereAreAny) {
    goldPacks({{"gold_s", 100, 20}, {"gold_m", 200}, {"gold_z", 0}});
    sell({"gold_z"});
    proto_vantor::OwnerEnterResponse owner = shop_test::ownerState("");
    (*owner.mutable_gold_pack_bonuses())["gold_s"] = 2;
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    struct Case {
        const char* name;
        const char* card;
        const char* title;
        size_t rewards;
        const char* bonus;
    };
    const Case cases[] = {
        {"a bonus and VIP points", "0", "Buy 100 gold and get 100 more", 2, "100"},
        {"neither", "1", "Buy gold", 1, nullptr},
        {"no gold at all", "2", "Buy gold", 0, nullptr},
    };
    ShopByHardPopup* shop = openGold();
    ASSERT_NE(shop, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(button(card(shop, c.card)));
        run(2);
        YesNoDialog* confirm = dialog();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(std::string(confirm->getParam()->title.data()), c.title);
        const UIElement* content = confirm->getParam()->content;
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(childCount(content->getFirstChild()), c.rewards);
        const UIElement* desc = findKey(content, "IDS_SHOPS_BUY_CONFIRM_GOLD_DESC");
        EXPECT_EQ(desc != nullptr, c.bonus != nullptr);
        if (c.bonus) {
            EXPECT_EQ(param(desc, "&bonus"), c.bonus);
        }
        confirm->closeImmediately();
        run(2);
    }
    EXPECT_EQ(analytics("select_item").size(), 3u);
    EXPECT_EQ(analytics("select_item").front(), "item_id_for_items_array|gold_s");
}

TEST_F(GoldTabTest, EveryTenthPressOnTheFirstPictureOffersTheHiddenPackWhenThereIsOne) {
    for (const bool withSecret : {true, false}) {
        SCOPED_TRACE(withSecret);
        if (withSecret)
            goldPacks({{"gold_s", 100}, {"krugold099", 99, 0, true}});
        else
            goldPacks({{"gold_s", 100}});
        ASSERT_NO_FATAL_FAILURE(load(""));
        ShopByHardPopup* shop = openGold();
        ASSERT_NE(shop, nullptr);
        UIElement* secret = holder(card(shop, "0"))->getChild("hidden_inapp");
        for (int press = 1; press <= 20; ++press) {
            click(secret);
            run(1);
            const bool offered = dialog() != nullptr;
            EXPECT_EQ(offered, withSecret && press % 10 == 0) << press;
            if (offered) {
                EXPECT_EQ(analytics("select_item").back(), "item_id_for_items_array|krugold099");
                dialog()->closeImmediately();
                run(2);
            }
        }
        page_manager::closePopups(false, true);
        run(2);
    }
}

TEST_F(GoldTabTest, AnOfflineStoreStartsNoPayment) {
    goldPacks({{"gold_s", 100}});
    ASSERT_NO_FATAL_FAILURE(load(""));
    ShopByHardPopup* shop = openGold();
    ASSERT_NE(shop, nullptr);
    click(button(card(shop, "0")));
    run(2);
    ASSERT_NE(dialog(), nullptr);
    platform::install::getNetworkStatus([] { return 0; });
    click(dialogButton(dialog(), 0));
    run(2);
    EXPECT_TRUE(payments().empty());
    EXPECT_TRUE(collected.empty());
}

// One store purchase per test: the store takes one payment at a time.
class GoldPurchaseTest : public GoldTabTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(GoldPurchaseTest, APurchasePlaysRebuildsAndShowsTheRewardOrOnlyGrantsAfterTheShopClosed) {
    const auto [result, closeFirst] = GetParam();
    goldPacks({{"gold_s", 100, 20}});
    ASSERT_NO_FATAL_FAILURE(load(""));
    ShopByHardPopup* shop = openGold();
    ASSERT_NE(shop, nullptr);
    UIElement* content = find(shop, "Content");
    click(button(card(shop, "0")));
    run(2);
    ASSERT_NE(dialog(), nullptr);
    click(dialogButton(dialog(), 0));
    run(2);
    EXPECT_EQ(payments(), std::vector<std::string>{"gold_s"});
    if (closeFirst) {
        ASSERT_NO_FATAL_FAILURE(closeShop());
    }
    storeAnswer("gold_s", result);
    run(2);
    const bool bought = result == purchase::Response::KindBought;
    ASSERT_EQ(collected.size(), bought ? 1u : 0u);
    if (bought) {
        EXPECT_EQ(collected[0].getResources().getAmount(Type::Gold), 100u);
    }
    EXPECT_EQ(openedCount("RewardPopup"), bought ? 1u : 0u);
    EXPECT_EQ(purchaseSounds(), bought && !closeFirst ? 1u : 0u);
    if (!closeFirst) {
        EXPECT_EQ(find(shop, "Content") != content, bought) << "rebuilt after a purchase only";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, GoldPurchaseTest,
                         testing::Values(std::make_tuple(int(purchase::Response::KindBought), false),
                                         std::make_tuple(int(purchase::Response::KindFailed), false),
                                         // The shop closed before the store answered.
                                         std::make_tuple(int(purchase::Response::KindBought), true)));

} // namespace
} // namespace shop_by_hard_test
