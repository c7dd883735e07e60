// The main of every test executable: installs the log capture around each test
// and fails a test that logged an error it did not declare. TOLMAR_RASTER_THREADS
// sets the software device's raster threads (golden suites run with 1 as well).
// The run's temporary folders lie in one of its own (TMPDIR), removed at its
// end: a death test's child is a new process that makes its fixture's folders
// and dies before its TearDown could remove them.
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include "TolmarEngine/native/core/task.h"
#include "platform/metal/device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

class LogCheckListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { test_support::logs().begin(); }
    void OnTestEnd(const testing::TestInfo&) override {
        for (const auto& text : test_support::logs().unexpectedErrors())
            ADD_FAILURE() << "unexpected error log: " << text;
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // A death test's child inherits the folder of the run that started it.
    std::filesystem::path scratch;
    if (testing::GTEST_FLAG(internal_run_death_test).empty()) {
        scratch = test_support::makeTempDir("tolmar_run_");
        setenv("TMPDIR", scratch.c_str(), 1);
    }
    if (const char* threads = std::getenv("TOLMAR_RASTER_THREADS"))
        mtl::setDefaultRasterThreads(static_cast<uint32_t>(std::strtoul(threads, nullptr, 10)));
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    testing::UnitTest::GetInstance()->listeners().Append(new LogCheckListener);
    const int result = RUN_ALL_TESTS();
    // Ended workers log on their way out; let them go before the capture does,
    // however long a busy machine keeps them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (task::testing::numLiveWorkerThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        task::sleep(10);
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return result;
}
