// A restore the store fails, through the whole shell: the engine's wait alert
// comes and goes through the main queue, and the store's error is what stays
// presented for the player to read.
#include "TolmarEngine/native/common/purchase.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/testing.h"
#include "platform/store/store.h"
#include "tests/TolmarEngine/ios/app/shell_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace restore_error_test {

using shell_test::ShellTest;

TEST_F(ShellTest, AFailedRestoreLeavesTheStoresErrorOnScreen) {
    launch();
    kit::RunLoop::main().runUntilIdle();
    test_support::logs().expectLog("PurchaseCenter: Transactions restore finished with error");
    store::testing::nextRestore({}, store::Error{0, "Cannot connect to the store"});
    ASSERT_EQ(purchase::restorePurchases(), 0);
    kit::RunLoop::main().runUntilIdle();
    auto* alert = dynamic_cast<kit::AlertController*>(kit::testing::topPresented());
    ASSERT_TRUE(alert) << "the error was dismissed with the wait alert";
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "Cannot connect to the store");
    ASSERT_EQ(alert->actions().size(), 1u);
    alert->press(0);
    EXPECT_EQ(kit::testing::topPresented(), nullptr);
}

} // namespace restore_error_test
