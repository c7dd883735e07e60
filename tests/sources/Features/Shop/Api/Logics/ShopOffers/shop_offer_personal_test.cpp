// Personal offers in a loaded Shop: the companion texts and the font colour
// as read, the reward's merging, the companions' linking, availability and
// what buying one does to the other, and a purchase finished only after the
// personal offers were fetched again and the new ones listed.
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferPersonal.h"

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/personal_offers.pb.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_offer_personal_test {
namespace {

using shop::api::Shop;
using shop::api::ShopOfferPersonal;
using shop::api::ShopOffersLogic;
using shop_test::kNow;
using Type = ShopOfferPersonal::CompanionType;

constexpr int64_t kEnd = kNow + 3600;

// A personal offer `id` of tab "t" with one purchase and `fields` added.
std::string personal(const std::string& id, const std::string& fields, int count = 1) {
    return "personal_offers { offer { " + shop_test::offerText(id, "t", kEnd, "", count) + " } " + fields + " }";
}

class PersonalTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        ShopContextTest::SetUp();
        pictures = std::make_unique<shop_test::OfferPictures>(true);
        ASSERT_NO_FATAL_FAILURE(enter());
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        pictures.reset();
        ShopContextTest::TearDown();
    }

    // The Shop's logic after an enter with the tab "t" and `personalOffers`,
    // past the tutorial.
    ShopOffersLogic& load(const std::string& personalOffers) {
        enter(shop_test::ownerState("offers { offers_tabs { tab_id: 't' } } personal_offers { " + personalOffers +
                                    " }"));
        shop_test::passTutorial();
        return Shop::get()->getOffersLogic();
    }
    static std::shared_ptr<ShopOfferPersonal> find(const char* id) {
        return std::dynamic_pointer_cast<ShopOfferPersonal>(ShopOffersLogic::get()->findOffer(id));
    }

    std::unique_ptr<shop_test::OfferPictures> pictures;
};

TEST_F(PersonalTest, CompanionTextsAndFontColoursAreReadExactly) {
    struct Case {
        const char* fields;
        Type type;
        uint32_t color;
    };
    const Case cases[] = {
        {"companion_type: 'companion_or' font_color: '#00ff00'", Type::Or, 0xff00},
        {"companion_type: 'companion_and' font_color: '00ff00'", Type::And, 0},
        {"companion_type: 'companion_after' font_color: '#ffffffff'", Type::After, 0xffffffff},
        {"companion_type: 'Companion_or' font_color: '#1ffffffff'", Type::None, 0},
        {"companion_type: 'companion_o' font_color: '#'", Type::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        proto_vantor::PersonalOffer info;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "offer { " + shop_test::offerText("p", "t", kEnd) + " } " + c.fields, &info));
        ShopOfferPersonal offer;
        ASSERT_TRUE(offer.load(info));
        EXPECT_EQ(offer.mCompanionType, c.type);
        EXPECT_EQ(offer.mFontColor, c.color);
        EXPECT_FALSE(offer.mHasCompanion);
        EXPECT_TRUE(offer.isContentReady()) << "its content is loaded";
    }
}

TEST_F(PersonalTest, EqualEquipmentMergesAndEqualResourcesStayApart) {
    const std::string equipment =
        "reward_items { reward_item_type: EQUIPMENT equipment_info { equipment_info { equip_type: TANK_WEAPON tier: "
        "COMMON_EQUIPMENT grade: 2 } } }";
    const std::string gold = "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 5 } }";
    proto_vantor::PersonalOffer info;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "offer { offer_id: 'p' shop_tab_id: 't' reward { " + equipment + equipment + gold + gold + " } }", &info));
    ShopOfferPersonal offer;
    ASSERT_TRUE(offer.load(info));
    const std::vector<gameAPI::RewardItem> equips = offer.mReward.getEquipments();
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0].getCount(), 2u);
    EXPECT_EQ(offer.mReward.getItemsByType(gameAPI::RewardItem::Type::Resource).size(), 2u);
}

TEST_F(PersonalTest, ACompanionWithoutATypeTakesItsPartnersAndBothAreLinked) {
    load(personal("a", "is_active: true companion_offer_id: 'b'") +
         personal("b", "is_active: true companion_type: 'companion_after'"));
    EXPECT_EQ(find("a")->mCompanionType, Type::After);
    EXPECT_EQ(find("b")->mCompanionOfferId, "a");
    EXPECT_FALSE(find("b")->mHasCompanion) << "only the naming offer has one";
}

TEST_F(PersonalTest, AvailabilityNeedsActivityAndPurchasesLeftUnlessBoughtTogether) {
    ShopOffersLogic& logic =
        load(personal("inactive", "") + personal("and", "is_active: true companion_type: 'companion_and'", 0) +
             personal("or", "is_active: true companion_type: 'companion_or'", 0) +
             personal("plain", "is_active: true"));
    EXPECT_FALSE(find("inactive")->isAvailable(true, false, nullptr));
    EXPECT_TRUE(find("and")->isAvailable(true, false, nullptr)) << "bought together";
    EXPECT_FALSE(find("or")->isAvailable(true, false, nullptr));
    std::vector<std::string> listed;
    for (const auto& offer : logic.getOffers(nullptr, true, false))
        listed.push_back(offer->mId.data());
    EXPECT_EQ(listed, (std::vector<std::string>{"and", "plain"}));
}

TEST_F(PersonalTest, BuyingOneOfAPairSwitchesItsCompanionByTheRule) {
    struct Case {
        const char* type;
        bool companionActiveAfter;
    };
    for (const Case& c : {Case{"companion_or", false}, Case{"companion_after", true}, Case{"companion_and", false}}) {
        SCOPED_TRACE(c.type);
        load(personal("first", std::string("is_active: true companion_offer_id: 'second' companion_type: '") + c.type +
                                   "'") +
             personal("second", "is_active: " + std::string(c.type == std::string("companion_or") ? "true" : "false")));
        // Whether each answer found the fetched offer already listed.
        std::vector<bool> answers;
        auto buyer = std::make_shared<shop::api::ShopOffer::BuyCallback>([&answers](bool success, const gameAPI::Reward&) {
            answers.push_back(success && find("fresh") != nullptr);
        });
        ASSERT_TRUE(find("first")->startBuy(buyer));
        std::string fields;
        answer(request<proto_vantor::StartBuyPersonalOfferRequest>(
                   "/proto_gs_api/personal_offers/start_buy_personal_offer", &fields),
               proto_vantor::StartBuyPersonalOfferResponse());
        frame();
        EXPECT_EQ(fields, "offer_id: \"first\" purchase_product_id: \"free\"");
        EXPECT_TRUE(answers.empty()) << "the personal offers are fetched first";
        proto_vantor::GetPersonalOffersResponse fetched;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(personal("fresh", "is_active: true"), &fetched));
        answer(request<proto_vantor::GetPersonalOffersRequest>("/proto_gs_api/personal_offers/get_personal_offers",
                                                               &fields),
               fetched);
        frame();
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(find("second")->mIsActive, c.companionActiveAfter);
    }
}

} // namespace
} // namespace shop_offer_personal_test
