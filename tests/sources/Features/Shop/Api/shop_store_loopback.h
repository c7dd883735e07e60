// The Shop bought from through real libcurl against the loopback fixture
// server, with the store stand-in behind the shell's purchase centre: the
// server day and scenario, a signed-in player, the gold each granted reward
// holds, and the store's products known before a test buys. Main thread of
// the test only.
#pragma once

#include "TolmarEngine/ios/services/PurchaseCenter.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "platform/kit/run_loop.h"
#include "platform/store/store.h"
#include "platform/testing/reset_all.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "tests/support/game/context_loopback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace shop_test {

class ShopStoreLoopback : public game_test::ContextLoopback {
protected:
    static constexpr int64_t kServerDay = 1767830400;
    static constexpr const char* kCheckPath = "/proto_gs_api/inapppurchases/check_receipt_apple";

    // The store sells `catalog` and the server answers from `scenario`.
    void startServer(std::vector<store::Product> catalog, const char* scenario) {
        collectedGold.clear();
        platform::testing::resetAll();
        kit::RunLoop::main().bindToCurrentThread();
        store::testing::setCatalog(std::move(catalog));
        ContextLoopback::SetUp();
        ASSERT_TRUE(server.setServerTime(kServerDay));
        ASSERT_TRUE(server.scenario(scenario));
    }

    // What one run of the game starts after the engine: the shell's purchase
    // centre, a signed-in player, the test's configs, the Shop and the
    // context; then the store's products are known.
    void startShop() {
        center = std::make_unique<PurchaseCenter>();
        platform::install::getNetworkStatus([] { return 1; });
        game_center::loggedInStatusChanged(true, false);
        configure();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) {
            collectedGold.push_back(reward.getResources().getAmount(gameAPI::resource::Type::Gold));
        });
        shop::api::Shop::registerFeature();
        ASSERT_NO_FATAL_FAILURE(startContext());
        purchase::requestProductInfoIfNeeded();
        ASSERT_TRUE(
            settleUntil([] { return purchase::isProductInfoReceived() && purchase::getStatus() == 0; }));
    }

    void stopShop() {
        gameAPI::Reward::setCollector(nullptr);
        gameAPI::context::stop();
        shop::api::Shop::registerFeature(false);
        center.reset();
    }

    void TearDown() override {
        stopShop();
        ContextLoopback::TearDown();
        platform::testing::resetAll();
    }

    // The store items' configs, sent before the Shop starts.
    virtual void configure() = 0;

    // Lets the store's queued work run, and the game's frames, until `done`.
    bool settleUntil(const std::function<bool()>& done) {
        return pumpUntil([&] {
            kit::RunLoop::main().runUntilIdle();
            return done();
        });
    }

    std::unique_ptr<PurchaseCenter> center;
    std::vector<uint64_t> collectedGold;
};

} // namespace shop_test
