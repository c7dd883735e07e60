#include "TolmarEngine/native/common/resource_loader.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

std::vector<std::string> gCalls;
bool gSucceed = true;

bool fakeLoad(const char* name, const char* directory, int, void** object) {
    gCalls.push_back(std::string("load ") + directory + "/" + name);
    *object = &gCalls;
    return gSucceed;
}

bool fakeUnload(const char* name, void* object) {
    gCalls.push_back(std::string("unload ") + name + (object == &gCalls ? " with object" : ""));
    return gSucceed;
}

constexpr resource_loader::TypeProcessor kFake{fakeLoad, fakeUnload};

class ResourceLoader : public testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        gSucceed = true;
        resource_loader::init();
        resource_loader::setTypeProcessor(resource_loader::rtAtlas, &kFake);
    }
    void TearDown() override {
        resource_loader::setTypeProcessor(resource_loader::rtAtlas, nullptr);
        resource_loader::shutdown();
    }
};

TEST_F(ResourceLoader, TwoCallbackSlotsSeeEveryChange) {
    std::vector<int> states;
    auto record = [&states](resource_loader::ResourceState state) { states.push_back(state); };
    EXPECT_EQ(resource_loader::addStateCallback(record, resource_loader::rtAtlas, "ui", "atlases", 0), 0);
    EXPECT_EQ(resource_loader::addStateCallback(record, resource_loader::rtAtlas, "ui", "atlases", 0), 1);
    EXPECT_EQ(resource_loader::addStateCallback(record, resource_loader::rtAtlas, "ui", "atlases", 0), -1);

    EXPECT_TRUE(resource_loader::loadNow(resource_loader::rtAtlas, "ui", "atlases", 0));
    EXPECT_TRUE(resource_loader::loadNow(resource_loader::rtAtlas, "ui", "atlases", 0)) << "already loaded";
    EXPECT_TRUE(resource_loader::unloadNow(resource_loader::rtAtlas, "ui", "atlases", 0));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"load atlases/ui", "unload ui with object"}));
    EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(ResourceLoader, FailuresAreLoggedAndReported) {
    gSucceed = false;
    logs().expectLog("resource 'ui' on dir 'atlases' has processing error!\n");
    EXPECT_FALSE(resource_loader::loadNow(resource_loader::rtAtlas, "ui", "atlases", 0));
    logs().expectLog("resource 'snd' on dir '' has processing error!\n");
    EXPECT_FALSE(resource_loader::loadNow(resource_loader::rtSound, "snd", "", 0)) << "no processor";

    logs().expectLog(checkReport("name != nullptr && *name"));
    EXPECT_EQ(resource_loader::addStateCallback([](auto) {}, resource_loader::rtAtlas, "", "atlases", 0), -1);
    logs().expectLog(checkReport("storage >= 0 && storage < file::numStorageTypes"));
    EXPECT_FALSE(resource_loader::loadNow(resource_loader::rtAtlas, "ui", "atlases", 5));
}

} // namespace
