// The offer cards over offers loaded from owner states: the picture's scale
// and the card's margin, the buttons each card kind carries and what their
// taps report, the count-down's report when the shop drops the offer, and a
// chain's steps built in order over one record: lock, stamp, arrow and the
// video wait.
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferChainUI.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferUI.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferChain.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Shop/UI/ShopOffers/offer_cards_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace {

using shop::ui::IShopOffersUI;
using shop::ui::ShopOfferChainUI;
using shop::ui::ShopOfferUI;
using shop_test::offerText;

bool tallPicture(const image_loader::ImageInfos& infos,
                 const std::shared_ptr<shop::api::offer_images::Handler>& handler) {
    shop_test::answerWithPicture(infos.getImageInfo()->getUrl(), *handler, 300, 600);
    return true;
}

using OfferCardsTest = OfferCardsTestBase;

TEST_F(OfferCardsTest, ThePictureTakesTheCardHeightAndTheMarginLiesLeft) {
    shop::api::offer_images::testing::setImageRequest(tallPicture);
    ASSERT_NO_FATAL_FAILURE(load(shop_test::tabState({offerText("a", "t", kEnd)})));
    UIElement* card = keep(ShopOfferUI::createOfferItem(offer("a"), &owner));
    ASSERT_NE(card, nullptr);
    UIElement* root = card->getChild("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getSize(), glm::vec2(197.5f, 395.0f));
    EXPECT_EQ(card->getSize(), glm::vec2(223.5f, 395.0f));
    EXPECT_EQ(card->getName(), String("a"));
    ASSERT_EQ(owner.created.size(), 1u);
    EXPECT_EQ(owner.created[0], card) << "the card is reported before its picture is added";
    EXPECT_TRUE(hasKey(root, "IDS_SHOPS_AVAILABLE_NUM"));
    EXPECT_TRUE(hasKey(root, "IDS_SHOPS_AVAILABLE_TIME"));
    EXPECT_EQ(root->findChild("offer_cross"), nullptr) << "no former price, no strike";

    tap(root);
    tap(buttonOf(root));
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"0", "2 a", "2 a"}));
}

TEST_F(OfferCardsTest, MarginAndCountFollowTheKindOfCardAndOffer) {
    ASSERT_NO_FATAL_FAILURE(
        load("offers { offers_tabs { tab_id: 't' } offers { " + offerText("a", "t", kEnd) + " } offers { " +
             offerText("l", "", shop_test::kFarEnd, "offer_type: LIMITED_BY_POPUP") + " } }"));
    struct Case {
        const char* id;
        ShopOfferUI::OfferType type;
        float margin;
        bool count;
    };
    for (const Case& c :
         {Case{"a", ShopOfferUI::Common, 26.0f, true}, Case{"a", ShopOfferUI::Personal, 10.0f, true},
          Case{"a", ShopOfferUI::Retention, 26.0f, true}, Case{"a", ShopOfferUI::Chain, 26.0f, false},
          Case{"l", ShopOfferUI::Common, 0.0f, false}, Case{"l", ShopOfferUI::Personal, 0.0f, false}}) {
        SCOPED_TRACE(std::string(c.id) + " as " + std::to_string(c.type));
        // A limited-by-popup offer lives outside the tabs.
        const auto limited = offers().getLimitedByPopupOffers();
        shop::api::ShopOffer* shown =
            c.id == std::string("l") ? (limited.empty() ? nullptr : limited[0].get()) : offer(c.id);
        ASSERT_NE(shown, nullptr);
        UIElement* card = keep(ShopOfferUI::_createOfferItem(shown, &owner, c.type, false, 395, false));
        UIElement* root = card->getChild("Root");
        EXPECT_EQ(card->getSize().x - root->getSize().x, c.margin);
        EXPECT_EQ(hasKey(root, "IDS_SHOPS_AVAILABLE_NUM"), c.count);
    }
}

TEST_F(OfferCardsTest, AnOfferWithoutPictureShowsWhiteAtTheCardHeight) {
    shop_test::OfferPictures late(false);
    ASSERT_NO_FATAL_FAILURE(load(shop_test::tabState({offerText("a", "t", kEnd)})));
    UIElement* card = keep(ShopOfferUI::createOfferItem(offer("a"), &owner));
    EXPECT_EQ(card->getChild("Root")->getSize(), glm::vec2(395.0f, 395.0f));
}

TEST_F(OfferCardsTest, NoAdsButtonsSitSideBySideOrAloneCentred) {
    ASSERT_NO_FATAL_FAILURE(load(shop_test::tabState({offerText("a", "t", kEnd)})));
    for (bool withAds : {true, false}) {
        SCOPED_TRACE(withAds);
        owner.reports.clear();
        UIElement* root =
            keep(ShopOfferUI::createNoAdsOfferItem(offer("a"), &owner, withAds))->getChild("Root");
        std::vector<UIElement*> buttons;
        for (UIElement* child = root->getFirstChild(); child; child = child->getNext())
            if (child->hasProp<UIPButton>())
                buttons.push_back(child);
        ASSERT_EQ(buttons.size(), withAds ? 2u : 1u);
        EXPECT_EQ(buttons.back()->getPos(), glm::vec2(withAds ? 150.0f : 0.0f, 187.0f));
        EXPECT_TRUE(hasKey(buttons.back(), "IDS_WAR_BASE_DISABLE_ADS_BUTTON_CAPTION"));
        if (withAds) {
            EXPECT_EQ(buttons.front()->getPos(), glm::vec2(-150.0f, 187.0f));
            tap(buttons.front());
        }
        tap(buttons.back());
        const std::vector<std::string> expected =
            withAds ? std::vector<std::string>{"0", "4", "2 a"} : std::vector<std::string>{"0", "2 a"};
        EXPECT_EQ(owner.reports, expected);
    }
}

TEST_F(OfferCardsTest, TheCountDownReportsRefreshOnceTheShopDropsTheOffer) {
    ASSERT_NO_FATAL_FAILURE(load(shop_test::tabState({offerText("a", "t", kEnd)})));
    keep(ShopOfferUI::createOfferItem(offer("a"), &owner));
    run(5);
    EXPECT_EQ(owner.reports, std::vector<std::string>{"0"}) << "no report while the offer runs";
    ASSERT_NO_FATAL_FAILURE(load(shop_test::tabState({})));
    for (int frame = 0; frame < 600 && owner.reports.size() < 2; ++frame)
        run(1);
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"0", "1"}));
    run(120);
    EXPECT_EQ(owner.reports.size(), 2u) << "reported once";
}

TEST_F(OfferCardsTest, ChainStepsLockStampAndJoinInOrder) {
    ASSERT_NO_FATAL_FAILURE(
        load(chainState("ad_watch_count: 1 ad_max_watch_count: 2 ad_watch_cooldown: 600",
                        {offerText("s1", "", 0, "priority: 3", 0, "coins"),
                         offerText("s2", "", 0, "priority: 2", 1, "advertising_offer"),
                         offerText("s3", "", 0, "priority: 1", 1, "gold_offer gold_price: 7")})));
    std::vector<std::shared_ptr<shop::api::ShopOffer>> steps;
    for (const char* id : {"s1", "s2", "s3"})
        steps.push_back(offers().findOffer(id));
    ASSERT_TRUE(steps[0] && steps[1] && steps[2]);
    ShopOfferChainUI::ChainInfo info = ShopOfferChainUI::getChainInfo(steps);
    EXPECT_TRUE(info.hasChain);
    EXPECT_EQ(info.adWatchesLeft, 1u) << "from the first step with purchases left";
    EXPECT_EQ(info.adWatchCooldown, 600u);

    std::vector<UIElement*> built;
    for (const auto& step : steps)
        built.push_back(keep(ShopOfferChainUI::createOfferItem(
            static_cast<shop::api::ShopOfferChain*>(step.get()), &owner, info)));

    SCOPED_TRACE("collected first step");
    EXPECT_EQ(built[0]->getChild("Arrow"), nullptr);
    EXPECT_EQ(buttonOf(built[0]->getChild("Root")), nullptr);
    ASSERT_NE(built[0]->getChild("Collected"), nullptr);
    EXPECT_EQ(built[0]->getAlpha(), 0.5f);
    EXPECT_TRUE(built[0]->getChild("Root")->isDisabled());

    UIElement* arrow = built[1]->getChild("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getAlpha(), 0.5f) << "after a collected step";
    EXPECT_EQ(arrow->getSaturation(), 0.0f);
    EXPECT_EQ(built[1]->getChild("Collected"), nullptr);
    tap(buttonOf(built[1]->getChild("Root")));

    ASSERT_NE(built[2]->getChild("Arrow"), nullptr);
    EXPECT_EQ(built[2]->getChild("Arrow")->getAlpha(), 1.0f);
    UIElement* locked = buttonOf(built[2]->getChild("Root"));
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->getSaturation(), 0.0f) << "locked";
    tap(locked);
    tap(built[2]->getChild("Root"));
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"0", "0", "0", "2 s2", "3 s3"}));
    EXPECT_FALSE(info.isUnlocked);
}

TEST_F(OfferCardsTest, AVideoStepCountsDownOnlyToAWaitAhead) {
    struct Case {
        const char* name;
        std::string adFields;
        int64_t end; // 0: no count-down
    };
    const Case cases[] = {
        {"views left, no delay", "ad_watch_count: 1 ad_max_watch_count: 2 ad_watch_cooldown: 600", 0},
        {"views left, delay running",
         "ad_watch_count: 1 ad_max_watch_count: 2 ad_watch_cooldown: 600 ad_watch_delay: 60 "
         "actual_ad_last_watch_timestamp: " +
             std::to_string(shop_test::kNow - 10),
         shop_test::kNow + 50},
        {"no views",
         "ad_watch_count: 0 ad_max_watch_count: 2 ad_watch_cooldown: 600 ad_last_watch_timestamp: " +
             std::to_string(shop_test::kNow - 100),
         shop_test::kNow + 500},
        {"no views ever: the wait lies behind",
         "ad_watch_count: 0 ad_max_watch_count: 0 ad_watch_cooldown: 600", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(
            load(chainState(c.adFields, {offerText("v", "", 0, "", 1, "advertising_offer")})));
        const std::shared_ptr<shop::api::ShopOffer> step = offers().findOffer("v");
        ASSERT_NE(step, nullptr);
        ShopOfferChainUI::ChainInfo info = ShopOfferChainUI::getChainInfo({step});
        UIElement* card = keep(ShopOfferChainUI::createOfferItem(
            static_cast<shop::api::ShopOfferChain*>(step.get()), &owner, info));
        UIElement* button = buttonOf(card->getChild("Root"));
        ASSERT_NE(button, nullptr);
        UIElement* countDown = button->getChild("Text");
        EXPECT_EQ(countDown != nullptr && countDown->hasProp<UIPTimer>(), c.end != 0);
        if (countDown && c.end) {
            EXPECT_EQ(countDown->getProp<UIPText>()->getText(),
                      std::string(ui_tools::timeToShortString(c.end - shop_test::kNow, false).data()));
        }
    }
    run(5);
    for (const std::string& report : owner.reports)
        EXPECT_EQ(report, "0") << "no refresh while building";
}

} // namespace
} // namespace shop_by_hard_test
