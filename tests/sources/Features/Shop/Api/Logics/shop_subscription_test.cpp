// The contract subscriptions in a loaded Shop: running, paused and ended
// subscriptions from the owner state, the activation with its builders, store
// answers, refused and busy starts, the popup flag, pictures over a recording
// image request, when the subscriptions are offered at all, and a platform
// without subscriptions.
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "platform/metal/png_image.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace shop_subscription_test {
namespace {

using shop::api::ShopSubscription;
using Sub = ShopSubscription::SubscriptionType;
using ItemType = gameAPI::RewardItem::Type;
using shop_test::kNow;
using test_support::logs;
namespace images = shop::api::offer_images;

constexpr const char* kInvalidType = "!\"Invalid \" \"SubscriptionType\" \" enum value!!!\"";
constexpr const char* kActiveReport = "!\"Fail to \" \"!mSubscriptionInfos[(int)type].isActive\"\" !!!\"";

struct Recorded {
    std::vector<std::string> payments;
    bool storeStarts = true;
    std::vector<std::pair<std::string, std::weak_ptr<images::Handler>>> pictures;
    int activations = 0;
};
Recorded gRecorded;

bool recordPicture(const image_loader::ImageInfos& infos, const std::shared_ptr<images::Handler>& handler) {
    gRecorded.pictures.emplace_back(infos.getImageInfo()->getUrl().data(), handler);
    return true;
}
void onActivated() {
    ++gRecorded.activations;
}

// A resource reward entry as the config writes it.
nlohmann::json gold(int count) {
    return {{"reward_type", "resource"}, {"resource_info", {{"resource_type", "gold"}, {"count", count}}}};
}

class SubscriptionTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        gRecorded = Recorded();
        ShopContextTest::SetUp();
        sell({"sub_1", "sub_2", "sub_3", "sub_4"});
        platform::install::canMakePurchases([] { return true; });
        platform::install::startPurchase([](const char* product, const char*, platform::PurchaseCallback) {
            gRecorded.payments.emplace_back(product);
            return gRecorded.storeStarts;
        });
        game_center::loggedInStatusChanged(true, false);
        images::testing::setImageRequest(recordPicture);
        event::regHandler<game_event::Id::SubscriptionActivated, onActivated>();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(ShopSubscription::kConfig, ""));
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        event::unregHandler<game_event::Id::SubscriptionActivated, onActivated>();
        images::testing::setImageRequest(nullptr);
        ShopContextTest::TearDown();
    }

    // The entry "contract_subscription_<number>" selling "sub_<number>" for 10
    // gold at once and 5 a day, with `extra` keys over it.
    static void configure(int number, const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json entry = {{"product_key", "sub_" + std::to_string(number)},
                                {"activation_rewards", nlohmann::json::array({gold(10)})},
                                {"daily_rewards", gold(5)}};
        entry.update(extra);
        game_test::addJsonElem(game_test::configDict(ShopSubscription::kConfig, "contract_subscriptions"),
                               ("contract_subscription_" + std::to_string(number)).c_str(), entry);
    }

    // An owner enter with the server's (protocol type, finished_at, paused)
    // records.
    ShopSubscription& enterWith(const std::vector<std::tuple<int, int64_t, bool>>& records = {}) {
        proto_vantor::OwnerEnterResponse owner;
        for (const auto& [type, finished, paused] : records) {
            auto* record = owner.mutable_contract_subscriptions()->add_contract_subscriptions();
            record->set_contract_subscription_type(
                proto_vantor::contract_subscriptions::ContractSubscriptionType(type));
            record->set_finished_at(static_cast<uint32_t>(finished));
            record->set_is_paused(paused);
        }
        enter(owner);
        return *ShopSubscription::get();
    }

    // A picture entry of 4 × 4 pixels at `url`.
    static nlohmann::json picture(const std::string& url) {
        return {{"image_url", url}, {"platform_urls", {{"width", 4}, {"height", 4}}}};
    }

    // Hands the latest picture asked for at `url` its downloaded image (a PNG
    // libpng wrote to the image's cache name): as a made material, or as the
    // record for the logic to make one; or nothing (a failure).
    enum class Picture { Material, Record, Failure };
    static void deliver(const std::string& url, Picture picture) {
        for (auto it = gRecorded.pictures.rbegin(); it != gRecorded.pictures.rend(); ++it) {
            if (it->first != url)
                continue;
            const std::shared_ptr<images::Handler> handler = it->second.lock();
            ASSERT_NE(handler, nullptr) << url;
            const image_loader::ImageInfos::ImageInfo image(String(url.c_str()), 0, 4, 4, String(".png"));
            String path;
            ASSERT_TRUE(file::getFullPath(file::stDocuments, image.getCacheName().data(), path));
            std::filesystem::create_directories(std::filesystem::path(path.data()).parent_path());
            png_io::Image pixels;
            pixels.width = 4;
            pixels.height = 4;
            pixels.rgba.assign(4 * 4 * 4, 255);
            ASSERT_TRUE(png_io::write(path.data(), pixels));
            if (picture == Picture::Material) {
                Material* made = image_loader::createMaterial(&image);
                ASSERT_NE(made, nullptr);
                (*handler)(made, nullptr);
                made->release();
            } else {
                (*handler)(nullptr, picture == Picture::Record ? &image : nullptr);
            }
            return;
        }
        ADD_FAILURE() << "not asked for " << url;
    }

    static std::vector<ItemType> kinds(const gameAPI::Reward& reward) {
        std::vector<ItemType> types;
        for (const gameAPI::RewardItem& item : reward.getItems())
            types.push_back(item.getType());
        return types;
    }

    std::vector<gameAPI::Reward> collected;
};

TEST_F(SubscriptionTest, TheServersEndTimesDecideWhatRunsAndWhatIsPaused) {
    for (int number = 1; number <= 4; ++number)
        configure(number);
    logs().expectLog(kInvalidType);
    ShopSubscription& logic = enterWith({{1, kNow - 60, true},
                                         {2, 0, true},
                                         {3, kNow + 3600, true},
                                         {4, kNow + 3600, false},
                                         {4, kNow - 60, false},
                                         {0, kNow + 3600, false}});
    struct Case {
        Sub type;
        bool available;
        bool active;
        bool suspended;
        gameAPI::Purchasable::PurchaseError error;
    };
    const Case cases[] = {
        {Sub::Contract1, true, false, false, gameAPI::Purchasable::NoErrors},
        {Sub::Contract2, true, false, false, gameAPI::Purchasable::NoErrors},
        {Sub::Contract3, true, false, true, gameAPI::Purchasable::Error},
        {Sub::Contract4, true, true, false, gameAPI::Purchasable::Error},
        {Sub::Contract5, false, false, false, gameAPI::Purchasable::Error},
    };
    logs().expectLog(kActiveReport);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const ShopSubscription::SubscriptionInfo& info =
            logic.mSubscriptionInfos[static_cast<size_t>(c.type)];
        EXPECT_EQ(logic.isAvailable(c.type), c.available);
        EXPECT_EQ(info.isActive, c.active);
        EXPECT_EQ(info.isSuspended, c.suspended);
        EXPECT_EQ(logic.checkPurchase(c.type), c.error);
    }
    // Only the running one is refused with a report; the paused one quietly.
    EXPECT_EQ(logs().count(kActiveReport), 1u);
    EXPECT_TRUE(logs().contains("Subscription 'sub_3' is suspended"));
    EXPECT_EQ(logic.findTypeByProductKey("sub_4"), Sub::Contract4);
    EXPECT_EQ(logic.findTypeByProductKey(""), Sub::None);
    EXPECT_EQ(logic.checkPurchase(Sub::None), gameAPI::Purchasable::Error);
    EXPECT_EQ(logic.getProductKey(Sub::None), String());
    EXPECT_TRUE(logic.getReward(Sub::None, true).isEmpty());
}

TEST_F(SubscriptionTest, AnActivationGrantsItsRewardWithTheBuildersOnceAndARunningOneNothing) {
    configure(1, {{"builders_count", 3}, {"discount_percents", 40}});
    configure(2);
    ShopSubscription& logic = enterWith({{2, kNow + 3600, false}});
    EXPECT_EQ(logic.getBuildersCount(Sub::Contract1), 3);
    EXPECT_EQ(logic.getDiscountPercents(Sub::Contract1), 40);
    EXPECT_EQ(kinds(logic.getReward(Sub::Contract1, true)),
              (std::vector<ItemType>{ItemType::Resource, ItemType::WarBaseBuilder, ItemType::WarBaseBuilder,
                                     ItemType::WarBaseBuilder}));
    EXPECT_EQ(logic.getReward(Sub::Contract1, false).getResources().getAmount(gameAPI::resource::Type::Gold),
              5u);
    EXPECT_EQ(logic.getPriceText(Sub::Contract1), String("$1.99"));
    EXPECT_FLOAT_EQ(logic.getDollarPrice(Sub::Contract1), 1.99f);

    std::vector<bool> answers;
    ASSERT_TRUE(logic.buy(Sub::Contract1, [&](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(gRecorded.payments, std::vector<std::string>{"sub_1"});
    gameAPI::PurchaseInfo info{};
    ASSERT_TRUE(logic.getPurchaseInfo("sub_1", info));
    EXPECT_EQ(info.kind, ShopSubscription::kPurchaseKind);
    EXPECT_EQ(info.index, 0);
    EXPECT_FALSE(logic.getPurchaseInfo("sub_2", info)) << "another subscription while one is bought";
    storeAnswer("sub_1", purchase::Response::KindBought);
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(kinds(collected[0]), kinds(logic.getReward(Sub::Contract1, true)));
    EXPECT_TRUE(logic.mSubscriptionInfos[0].isActive);
    EXPECT_EQ(gRecorded.activations, 1);

    // Answers for running subscriptions are claimed and grant nothing.
    storeAnswer("sub_1", purchase::Response::KindBought);
    storeAnswer("sub_2", purchase::Response::KindRestored);
    EXPECT_EQ(collected.size(), 1u);
    EXPECT_EQ(gRecorded.activations, 1);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SubscriptionTest, ARefusedBusyOrFailedPurchaseLeavesItIdleAndInactive) {
    configure(1);
    configure(2);
    ShopSubscription& logic = enterWith();
    std::vector<bool> answers;
    const auto record = [&](bool ok) { answers.push_back(ok); };
    platform::install::getNetworkStatus([] { return 0; });
    logs().expectLog("!\"Can not purchase item!\"");
    EXPECT_FALSE(logic.buy(Sub::Contract1, record));
    platform::install::getNetworkStatus([] { return 1; });
    logs().expectLog(kInvalidType);
    EXPECT_FALSE(logic.buy(Sub::None, record));

    ASSERT_TRUE(logic.buy(Sub::Contract1, record));
    logs().expectLog("!\"Fail to \" \"!isPurchasing()\"\" !!!\"");
    EXPECT_FALSE(logic.buy(Sub::Contract2, record));
    EXPECT_EQ(gRecorded.payments, std::vector<std::string>{"sub_1"});
    storeAnswer("sub_1", purchase::Response::KindFailed);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(logic.mSubscriptionInfos[0].isActive);
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(gRecorded.activations, 0);

    // Idle again: an answer for the other one is claimed without a callback.
    storeAnswer("sub_2", purchase::Response::KindBought);
    EXPECT_TRUE(logic.mSubscriptionInfos[1].isActive);
    EXPECT_EQ(collected.size(), 1u);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SubscriptionTest, ThePopupFlagIsSavedAndOnlyItsRiseChecksTheSeenOffers) {
    game_test::configDict(ShopSubscription::kConfig, "").addInt("popup_priority", 7);
    // One offer, not seen yet, holds the seen cycle open.
    const proto_vantor::OwnerEnterResponse state =
        shop_test::ownerState(shop_test::tabState({shop_test::offerText("o", "t", kNow + 60)}));
    ASSERT_NO_FATAL_FAILURE(enter(state));
    ShopSubscription& logic = *ShopSubscription::get();
    EXPECT_EQ(logic.mPopupPriority, 7);
    EXPECT_FALSE(logic.mPopupSeen);
    const shop::api::Shop& shop = *shop::api::Shop::get();
    const std::shared_ptr<shop::api::ShopOffer> offer = shop::api::ShopOffersLogic::get()->findOffer("o");
    ASSERT_NE(offer, nullptr);
    logic.setPopupSeen(true);
    EXPECT_EQ(shop.getSavedData("shop_subscription_popup_seen").getInt64(-1), 1);
    logic.setPopupSeen(false);
    EXPECT_EQ(shop.getSavedData("shop_subscription_popup_seen").getInt64(-1), 0);
    // Everything else seen: the popup's rise ends the cycle, unseeing both.
    offer->setSeen(true);
    logic.setPopupSeen(true);
    EXPECT_FALSE(offer->mIsSeen);
    EXPECT_FALSE(logic.mPopupSeen);

    logic.setPopupSeen(true);
    ASSERT_NO_FATAL_FAILURE(enter(state));
    EXPECT_TRUE(ShopSubscription::get()->mPopupSeen) << "read back at the next enter";
}

TEST_F(SubscriptionTest, WithoutPlatformSubscriptionsOnlyThePopupSettingsLoad) {
    platform::install::canMakePurchases([] { return false; });
    game_test::configDict(ShopSubscription::kConfig, "").addInt("popup_priority", 4);
    configure(1, picture("https://cdn.test/one.png"));
    ShopSubscription& logic = enterWith({{1, kNow + 3600, false}});
    EXPECT_EQ(logic.mPopupPriority, 4);
    EXPECT_FALSE(logic.isAvailable(Sub::Contract1));
    EXPECT_FALSE(logic.mSubscriptionInfos[0].isActive);
    EXPECT_EQ(logic.findTypeByProductKey("sub_1"), Sub::None);
    EXPECT_TRUE(gRecorded.pictures.empty());
    EXPECT_FALSE(ShopSubscription::isFeatureAvailable());
    EXPECT_FALSE(logic.isReady());
}

TEST_F(SubscriptionTest, ReadinessWaitsForThePictureOfEveryAvailableType) {
    configure(1, picture("https://cdn.test/one.png"));
    configure(2, picture("https://cdn.test/two.png"));
    ShopSubscription& logic = enterWith();
    ASSERT_EQ(gRecorded.pictures.size(), 2u);
    EXPECT_FALSE(logic.isReady());
    ASSERT_NO_FATAL_FAILURE(deliver("https://cdn.test/one.png", Picture::Material));
    EXPECT_FALSE(logic.isReady());
    ASSERT_NO_FATAL_FAILURE(deliver("https://cdn.test/two.png", Picture::Record));
    EXPECT_NE(logic.getImage(Sub::Contract2), nullptr);
    EXPECT_TRUE(logic.isReady());
    // A later failed delivery drops the picture.
    ASSERT_NO_FATAL_FAILURE(deliver("https://cdn.test/one.png", Picture::Failure));
    EXPECT_EQ(logic.getImage(Sub::Contract1), nullptr);
    EXPECT_FALSE(logic.isReady());

    // A type without a picture never lets the subscriptions be ready.
    configure(3);
    ShopSubscription& withoutPicture = enterWith();
    ASSERT_NO_FATAL_FAILURE(deliver("https://cdn.test/one.png", Picture::Record));
    ASSERT_NO_FATAL_FAILURE(deliver("https://cdn.test/two.png", Picture::Record));
    EXPECT_FALSE(withoutPicture.isReady());
}

TEST_F(SubscriptionTest, TheyAreOfferedWhereTheTabShowsOnceTheCampaignReachedTheMission) {
    game_test::FakeCampaign* campaign = nullptr;
    ASSERT_NO_FATAL_FAILURE(enterWith());
    campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    struct Case {
        const char* name;
        bool tabShown;
        int stage;
        uint32_t mission;
        bool available;
    };
    const Case cases[] = {
        {"no condition", true, -1, 0, true},
        {"tab hidden", false, -1, 0, false},
        {"before the mission", true, 1, 2, false},
        {"at the mission", true, 1, 3, true},
        {"stage 0", true, 0, 3, false},
    };
    logs().expectLog("!\"Invalid \" \"gameAPI::Country\" \" enum value!!!\"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plist::Elem tabs = game_test::configDict(shop::api::Shop::kShopMainConfig, "tabs_visibility");
        tabs.removeElem("contract_subscriptions");
        tabs.addBool("contract_subscriptions", c.tabShown);
        plist::Elem root = game_test::configDict(ShopSubscription::kConfig, "");
        root.removeElem("feature_unlock_condition");
        if (c.stage >= 0) {
            plist::Elem condition = root.addDict("feature_unlock_condition");
            condition.addInt("campaign_stage", c.stage);
            condition.addInt("campaign_mission", 3);
        }
        campaign->setProgress(0, c.mission);
        EXPECT_EQ(ShopSubscription::isFeatureAvailable(), c.available);
    }
}

} // namespace
} // namespace shop_subscription_test
