// The advertising bridge: network names and the events around the platform's
// prepare and show answers.
#include "TolmarEngine/native/common/ads.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"

namespace {

struct Recorded {
    event::Id id;
    int network;
    std::string unitId;
    int result;
    float revenue;
    bool operator==(const Recorded&) const = default;
};

struct PlatformAds {
    static PlatformAds*& current() {
        static PlatformAds* ads = nullptr;
        return ads;
    }
    platform::AdShownCallback onShown = nullptr;
    platform::AdPreparedCallback onPrepared = nullptr;
};

class AdsTest : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlatformAds::current() = &fake;
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        startEngine();
        listener = std::make_unique<event::SmartListener>();
        for (event::Id id : {event::Id::AdShowRequested, event::Id::AdShown, event::Id::AdPrepared})
            listener->regEvent(event::number(id), [this, id](void* param) {
                const ads::AdEvent& e = *static_cast<const ads::AdEvent*>(param);
                events.push_back({id, e.network, e.unitId, e.result, e.revenue});
            });
    }
    void TearDown() override {
        listener.reset();
        EngineTest::TearDown();
        PlatformAds::current() = nullptr;
        ads::setNetworkNames({});
    }
    void installPlatform() {
        platform::install::showAd([](int, const char*, platform::AdShownCallback cb, int) {
            PlatformAds::current()->onShown = cb;
        });
        platform::install::prepareAd([](int, const char*, platform::AdPreparedCallback cb, int) {
            PlatformAds::current()->onPrepared = cb;
        });
        platform::install::isAdAvailable([](int network, const char*, int) { return network == 4 ? 7 : 0; });
    }

    PlatformAds fake;
    std::unique_ptr<event::SmartListener> listener;
    std::vector<Recorded> events;
};

TEST_F(AdsTest, NetworkNamesMatchExactlyAndUnknownOnesReadAsUnknown) {
    ads::setNetworkNames(
        {"Net0", "Net1", "Net2", "Net3", "NetFour", "Net5", "", "Net7", "Net8", "Net9", "Extra"});
    EXPECT_EQ(ads::getNetworkByName(ads::getNetworkName(4)), 4);
    EXPECT_EQ(ads::getNetworkByName("netfour"), ads::kUnknownNetwork);
    EXPECT_EQ(ads::getNetworkByName("Extra"), ads::kUnknownNetwork);
    EXPECT_EQ(ads::getNetworkByName(""), ads::kUnknownNetwork);
    EXPECT_EQ(ads::getNetworkByName(nullptr), ads::kUnknownNetwork);
    for (int index : {6, 10, 11, -1})
        EXPECT_STREQ(ads::getNetworkName(index), "unknown") << index;
}

TEST_F(AdsTest, WithoutAPlatformAShowIsReportedAsNotAskedAndNothingFollows) {
    ads::showAd(4, "unit-a", 0);
    EXPECT_FALSE(ads::isAdReady(4, "unit-a", 0));
    EXPECT_FALSE(ads::prepareAd(4, "unit-a", 0));
    EXPECT_EQ(events, (std::vector<Recorded>{{event::Id::AdShowRequested, 4, "unit-a", 0, 0.0f}}));
}

TEST_F(AdsTest, ThePlatformsAnswersArriveAsEvents) {
    installPlatform();
    EXPECT_TRUE(ads::isAdReady(4, "unit-a", 0));
    EXPECT_FALSE(ads::isAdReady(3, "unit-a", 0));
    ads::showAd(4, "unit-a", 1);
    ASSERT_NE(fake.onShown, nullptr);
    fake.onShown(4, 1, 0.25f);
    EXPECT_TRUE(ads::prepareAd(4, "unit-b", 0));
    fake.onPrepared(4, "unit-b", 1);
    EXPECT_EQ(events, (std::vector<Recorded>{{event::Id::AdShowRequested, 4, "unit-a", 1, 0.0f},
                                             {event::Id::AdShown, 4, "", 1, 0.25f},
                                             {event::Id::AdPrepared, 4, "unit-b", 1, 0.0f}}));
}

} // namespace
