// The offer strip over offers loaded from owner states: the cards of a tab
// side by side, the scroll to the offer wanted or to a chain's current
// step, the width against the reference, and the seen reports while the
// strip scrolls back and forth, read back from the offers logic and the
// analytics recorder.
#include "sources/Features/Shop/UI/ShopOffers/shop_offers_ui_library.h"

#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "tests/sources/Features/Shop/UI/ShopOffers/offer_cards_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace {

using shop_test::offerText;

// A 4 × 4 picture at height 395 with the common margin.
constexpr float kCardWidth = 395.0f + 26.0f;

class OfferStripTest : public OfferCardsTestBase {
protected:
    void SetUp() override {
        OfferCardsTestBase::SetUp();
        parent = keep(UIElement::createChild("Parent", nullptr, 0, false));
        reference = keep(UIElement::createChild("Reference", nullptr, 0, false));
    }
    // The strip of the tab of `current`, bounded by a reference `width` wide.
    UIElement* strip(const char* current, float width, bool centred = false) {
        reference->setSize({width, 640.0f});
        shop::ui::lib_offers::createContent(reference, parent, &owner, offers().findOffer(current), centred,
                                            gameAPI::Feature::Type::Num);
        return parent->getChild("OffersScroller");
    }
    static std::vector<std::string> cardNames(UIElement* scroller) {
        std::vector<std::string> names;
        for (UIElement* card = scroller->getProp<UIPScroller>()->getContainer()->getFirstChild(); card;
             card = card->getNext())
            names.push_back(card->getName().data());
        return names;
    }
    static std::vector<std::string> seen() {
        std::vector<std::string> ids;
        for (const auto& offer : offers().getSeenInPopup())
            ids.push_back(offer->getId().data());
        return ids;
    }
    static std::vector<std::string> viewedLists() {
        std::vector<std::string> lists;
        for (const auto& report : game_analytics::testing::reports())
            if (report.name == "view_item_list")
                lists.push_back(report.params);
        return lists;
    }
    UIElement* parent = nullptr;
    UIElement* reference = nullptr;
};

std::string threeOffers() {
    return shop_test::tabState({offerText("a", "t", kEnd, "priority: 1"),
                                offerText("b", "t", kEnd, "priority: 2"),
                                offerText("c", "t", kEnd, "priority: 3")});
}

TEST_F(OfferStripTest, CardsStandSideBySideScrolledToTheOfferWanted) {
    ASSERT_NO_FATAL_FAILURE(load(threeOffers()));
    UIElement* first = strip("a", 4000.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cardNames(first), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(first->getProp<UIPScroller>()->getOffset().x, 0.0f) << "the first offer needs no scroll";
    first->destroy();

    UIElement* third = strip("c", 700.0f);
    ASSERT_NE(third, nullptr);
    UIElement* c = third->getProp<UIPScroller>()->getContainer()->getChild("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getPos().x, 2 * kCardWidth);
    EXPECT_GT(third->getProp<UIPScroller>()->getOffset().x, 0.0f);
    EXPECT_EQ(parent->getChild("Text"), nullptr) << "no collect-all line without a chain";
}

TEST_F(OfferStripTest, TheWidthIsTheCardssUpToTheRoomTheReferenceLeaves) {
    ASSERT_NO_FATAL_FAILURE(load(threeOffers()));
    struct Case {
        float reference;
        bool centred;
        glm::vec2 size;
    };
    const Case cases[] = {
        {4000.0f, false, {3 * kCardWidth, 450.0f}},
        {800.0f, false, {800.0f - 215.0f, 450.0f}},
        // A reference narrower than the left inset leaves no room, never less.
        {200.0f, false, {0.0f, 450.0f}},
        {4000.0f, true, {3 * kCardWidth, 395.0f}},
        {800.0f, true, {800.0f, 395.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reference) + (c.centred ? " centred" : " left"));
        UIElement* scroller = strip("a", c.reference, c.centred);
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(scroller->getSize(), c.size);
        EXPECT_EQ(scroller->getPos(), c.centred ? glm::vec2(0.0f, 15.0f) : glm::vec2(215.0f, 35.0f));
        scroller->destroy();
    }
}

TEST_F(OfferStripTest, AChainTabScrollsToItsCurrentStepUnderTheCollectAllLine) {
    const std::string steps = " offers { " + offerText("s1", "", 0, "priority: 1", 0) + " } offers { " +
                              offerText("s2", "", 0, "priority: 2") + " } offers { " +
                              offerText("s3", "", 0, "priority: 3") + " }";
    ASSERT_NO_FATAL_FAILURE(
        load("offers { offers_tabs { tab_id: 'c' } } offer_chains { chains { offers_chain_id: "
             "'ch' offers_tab { tab_id: 'c' } end_timestamp: " +
             std::to_string(kEnd) + steps + " } }"));
    UIElement* scroller = strip("s3", 215.0f + kCardWidth);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(cardNames(scroller), (std::vector<std::string>{"s1", "s2", "s3"}));
    const float s2 = scroller->getProp<UIPScroller>()->getContainer()->getChild("s2")->getPos().x;
    EXPECT_EQ(scroller->getProp<UIPScroller>()->getOffset().x, s2) << "the first step with purchases left";
    EXPECT_TRUE(hasKey(parent, "IDS_SHOPS_CHAIN_OFFER_COLLECT_ALL"));
    UIElement* line = nullptr;
    for (UIElement* child = parent->getFirstChild(); child; child = child->getNext())
        if (child != scroller)
            line = child;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getPos(), glm::vec2(80.0f, -210.0f));
}

TEST_F(OfferStripTest, ALonePersonalCardSitsCentredInTheStripHeight) {
    ASSERT_NO_FATAL_FAILURE(load(personalState({personalText("p", {item("GOLD")})})));
    UIElement* scroller = strip("p", 1024.0f);
    ASSERT_NE(scroller, nullptr);
    UIElement* card = scroller->getProp<UIPScroller>()->getContainer()->getChild("p");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(scroller->getSize().y, 450.0f);
    EXPECT_EQ(card->getAbsCenter().y, scroller->getAbsCenter().y);
}

TEST_F(OfferStripTest, EachOfferIsReportedOnceAsItScrollsIntoView) {
    ASSERT_NO_FATAL_FAILURE(load(threeOffers()));
    shop::ui::ShopByHardPopupParams::setOffersPopupMode(true);
    const size_t before = viewedLists().size();
    // Room for one card and a half.
    UIElement* scroller = strip("a", 215.0f + 1.5f * kCardWidth);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(seen(), (std::vector<std::string>{"a", "b"}));
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    scroll->scrollTo({kCardWidth, 0.0f});
    scroll->scrollTo({0.0f, 0.0f});
    scroll->scrollTo({kCardWidth + 10.0f, 0.0f});
    EXPECT_EQ(seen(), (std::vector<std::string>{"a", "b", "c"})) << "each once, in the order seen";
    const std::vector<std::string> lists = viewedLists();
    ASSERT_EQ(lists.size(), before + 2) << "one list per batch of newly seen offers";
    EXPECT_NE(lists[before].find("TempOffers"), std::string::npos) << lists[before];
}

} // namespace
} // namespace shop_by_hard_test
