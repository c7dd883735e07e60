// The premium shop opened on an offers tab after its opening effect, over
// the placeholder art and the game fonts, compared with its goldens: a
// three-step chain scrolled to its last step (a collected step with its
// stamp, then a video step counting down its cooldown behind a grey arrow)
// and a personal offer of seven rewards in two rows, centred in the strip.
#include "tests/sources/Features/Shop/UI/ShopOffers/offer_cards_fixture.h"
#include "tests/support/game/popup_frame.h"

#include <string>

namespace shop_by_hard_test {
namespace {

using shop_test::offerText;
class OfferCardsFrame : public game_test::PopupFrameTest<OfferCardsTestBase> {
protected:
    // Shows the shop on the temp tab of `offerId`.
    static void openTab(const char* offerId) {
        ShopByHardPopup::PopupParam param;
        param.shopType = {Kind::temp, offers().findOffer(offerId)};
        ASSERT_NE(param.shopType.offer, nullptr);
        ASSERT_TRUE(PopupPage::show(ShopByHardPopup::getPageName(), Page::Params(param), nullptr));
    }
};

TEST_F(OfferCardsFrame, AThreeStepChain) {
    ASSERT_NO_FATAL_FAILURE(load(chainState(
        "ad_watch_count: 0 ad_max_watch_count: 2 ad_watch_cooldown: 600 ad_last_watch_timestamp: " +
            std::to_string(shop_test::kNow - 100),
        {offerText("s1", "", 0, "priority: 1", 0, "coins"),
         offerText("s2", "", 0, "priority: 2 gold_price: 7", 0, "gold_offer"),
         offerText("s3", "", 0, "priority: 3", 1, "advertising_offer")})));
    ASSERT_NO_FATAL_FAILURE(openTab("s1"));
    // 1.5 s at 60 frames a second: the fade and the opening.
    expectGolden(90, "shop_offer_cards", "chain_three_steps", 2);
}

TEST_F(OfferCardsFrame, APersonalOfferOfSevenRewards) {
    std::string rewards[] = {item("GOLD", 100, true), item("MONEY", 2000),   item("STEEL", 300),
                             item("OIL", 400),        item("UNIT_TOKEN", 5), item("UNIT_EXP", 600),
                             item("FOLDERS", 7)};
    ASSERT_NO_FATAL_FAILURE(
        load(personalState({personalText("p", {std::begin(rewards), std::end(rewards)})})));
    ASSERT_NO_FATAL_FAILURE(openTab("p"));
    expectGolden(90, "shop_offer_cards", "personal_seven_rewards", 2);
}

} // namespace
} // namespace shop_by_hard_test
