// The advertising centre between the engine's ad slots and scripted ad services.
#include "TolmarEngine/ios/services/ad/AdCenter.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

namespace ad_center_test {

std::vector<std::string> gJournal;

struct FakeAdService : AdService {
    explicit FakeAdService(int32_t type) : type(type) {}
    int32_t getType() const override { return type; }
    void setup(kit::ViewController*, AdServiceDelegate* d) override {
        delegate = d;
        gJournal.push_back("setup " + std::to_string(type));
    }
    bool prepare(const std::string& unitId, int32_t) override {
        gJournal.push_back("prepare " + unitId);
        return acceptPrepare;
    }
    bool isReadyToShow(const std::string&, int32_t) override { return ready; }
    bool show(const std::string& unitId, int32_t) override {
        gJournal.push_back("show " + unitId);
        return ready;
    }
    bool doAction(const std::string& action) override { return action == "debug"; }
    bool showBanner(const std::string& unitId) override {
        gJournal.push_back("banner " + unitId);
        return true;
    }
    bool hideBanner(const std::string& unitId) override {
        gJournal.push_back("no banner " + unitId);
        return true;
    }
    int32_t type;
    AdServiceDelegate* delegate = nullptr;
    bool ready = false;
    bool acceptPrepare = true;
};

std::vector<std::string> gEngine;
void onPrepared(int network, const char* unitId, int result) {
    gEngine.push_back("prepared " + std::to_string(network) + " " + unitId + " " + std::to_string(result));
}
void onShown(int network, int result, float revenue) {
    gEngine.push_back("shown " + std::to_string(network) + " " + std::to_string(result) + " " +
                      std::to_string(revenue));
}

class AdCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        platform::clearAll();
        gJournal.clear();
        gEngine.clear();
        auto owned = std::make_unique<FakeAdService>(4);
        service = owned.get();
        std::vector<std::unique_ptr<AdService>> services;
        services.push_back(std::move(owned));
        center = std::make_unique<AdCenter>(std::move(services), nullptr);
        center->onEngineInit();
        EXPECT_TRUE(platform::startAds());
    }
    void TearDown() override {
        center.reset();
        platform::clearAll();
    }
    FakeAdService* service = nullptr;
    std::unique_ptr<AdCenter> center;
};

TEST_F(AdCenterTest, StartingTwiceSetsTheServicesUpOnce) {
    platform::startAds();
    center->start();
    EXPECT_EQ(gJournal, std::vector<std::string>{"setup 4"});
    EXPECT_EQ(service->delegate, center.get());
    EXPECT_TRUE(center->adAction(4, "debug"));
    EXPECT_FALSE(center->adAction(4, "other"));
    EXPECT_FALSE(center->adAction(3, "debug"));
}

TEST_F(AdCenterTest, AReadyAdAnswersAtOnceWithoutLoading) {
    service->ready = true;
    EXPECT_EQ(platform::isAdAvailable(4, "u", 0), 1);
    EXPECT_EQ(platform::isAdAvailable(3, "u", 0), 0);
    platform::prepareAd(4, "u", onPrepared, 0);
    EXPECT_EQ(gEngine, std::vector<std::string>{"prepared 4 u 1"});
    EXPECT_EQ(gJournal, std::vector<std::string>{"setup 4"});
}

TEST_F(AdCenterTest, ThePreparingCallbackStaysForLaterLoadsAndRefusalsReportFalse) {
    platform::prepareAd(4, "u", onPrepared, 0);
    EXPECT_TRUE(gEngine.empty());
    service->delegate->onServiceLoaded(*service, true, "u");
    service->delegate->onServiceLoaded(*service, false, "v");
    platform::prepareAd(9, "w", nullptr, 0);
    service->acceptPrepare = false;
    platform::prepareAd(4, "x", nullptr, 1);
    EXPECT_EQ(gEngine, (std::vector<std::string>{"prepared 4 u 1", "prepared 4 v 0", "prepared 9 w 0",
                                                 "prepared 4 x 0"}));
}

TEST_F(AdCenterTest, RequestsWhileAnAdShowsAreIgnoredAndTheShowEndsOnce) {
    service->ready = true;
    platform::showAd(4, "u", onShown, 0);
    platform::showAd(4, "u", onShown, 0);
    platform::prepareAd(4, "u", onPrepared, 0);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"setup 4", "show u"}));
    service->delegate->onServiceShowed(*service, true, 0.5f);
    service->delegate->onServiceShowed(*service, true, 0.5f);
    EXPECT_EQ(gEngine, std::vector<std::string>{"shown 4 1 0.500000"});
}

TEST_F(AdCenterTest, ARefusedShowOrAMissingServiceReportsFailureAtOnce) {
    platform::showAd(4, "u", onShown, 0);
    platform::showAd(7, "u", onShown, 0);
    platform::showAd(4, "u", onShown, 0);
    EXPECT_EQ(gEngine,
              (std::vector<std::string>{"shown 4 0 0.000000", "shown 7 0 0.000000", "shown 4 0 0.000000"}));
}

TEST_F(AdCenterTest, ABannerGoesToTheServiceOfItsNetwork) {
    EXPECT_TRUE(center->showBanner(4, "b"));
    EXPECT_TRUE(center->hideBanner(4, "b"));
    EXPECT_FALSE(center->showBanner(7, "b"));
    EXPECT_FALSE(center->hideBanner(7, "b"));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"setup 4", "banner b", "no banner b"}));
}

TEST(AdCenterDeathTest, SecondCentreFails) {
    AdCenter center({}, nullptr);
    EXPECT_DEATH(AdCenter({}, nullptr), "gInstance == nullptr");
}

} // namespace ad_center_test
