#include "TolmarEngine/native/core/event.h"

#include "tests/support/base/check_text.h"
#include "tests/support/engine/event_print.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using event::Id;
using test_support::checkReport;
using test_support::logs;

// What typed receivers saw, in order.
std::vector<std::string> gSeen;
const int* gChecked = nullptr;

void onChecked(int* result) {
    gChecked = result;
    gSeen.push_back("checked " + std::to_string(*result));
}
void onCheckedToo(const int* result) {
    gSeen.push_back("too " + std::to_string(*result));
}
void onShuttingDown() {
    gSeen.push_back("shutting down");
}
void onSignIn(int service) {
    gSeen.push_back("service " + std::to_string(service));
}

// The raw parameter that travelled, as receivers outside the typed helpers
// read it.
void* gRawParam = nullptr;
void recordRaw(unsigned short, void* param) {
    gRawParam = param;
}

class EventIds : public testing::Test {
protected:
    void SetUp() override {
        gSeen.clear();
        gChecked = nullptr;
        gRawParam = nullptr;
        event::init();
    }
    void TearDown() override { event::shutdown(); }
};

TEST(EventIdList, NamesKeepTheNumbersOfTheTable) {
    const struct {
        Id id;
        unsigned short number;
    } cases[] = {
        {Id::AppActivated, 1},       {Id::Touches, 3},         {Id::InitialLoadingComplete, 5},
        {Id::ShuttingDown, 15},      {Id::ConfigsChecked, 30}, {Id::JobFinished, 50},
        {Id::GSRequestFinished, 80}, {Id::GSRetryPending, 83}, {Id::AccountIdSet, 116},
        {Id::SoundBanksLoaded, 122},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event::number(c.id), c.number) << testing::PrintToString(c.id);
}

// The list check refuses repeated ids and ids outside the given range.
constexpr unsigned short kListed[] = {1, 5, 116};
constexpr unsigned short kRepeated[] = {1, 5, 1};
constexpr unsigned short kGameIds[] = {123, 129, 278};
static_assert(event::areUniqueIdsIn(kListed, 0, event::kFirstGameEvent));
static_assert(!event::areUniqueIdsIn(kRepeated, 0, event::kFirstGameEvent));
static_assert(!event::areUniqueIdsIn(kGameIds, 0, event::kFirstGameEvent));
static_assert(event::areUniqueIdsIn(kGameIds, event::kFirstGameEvent, event::kMaxEvents));
static_assert(!event::areUniqueIdsIn(kListed, event::kFirstGameEvent, event::kMaxEvents));

// A payload of the wrong type, a missing or a stray one, and a receiver that
// takes something else do not compile.
template <auto kId, class... Args> constexpr bool canSend = requires(Args... args) {
    event::send<kId>(args...);
};
template <auto kId> constexpr bool canRead = requires(void* param) {
    event::payload<kId>(param);
};

static_assert(canSend<Id::ConfigsChecked, int*>);
static_assert(!canSend<Id::ConfigsChecked, int>);
static_assert(!canSend<Id::ConfigsChecked>);
static_assert(!canSend<Id::ContentInstalled, int*>);
static_assert(canSend<Id::AccountIdSet>);
static_assert(!canSend<Id::AccountIdSet, int*>);
static_assert(canRead<Id::ContentInstalled>);
static_assert(!canRead<Id::AccountIdSet>);
static_assert(event::ReceiverOf<decltype(&onChecked), Id::ConfigsChecked>);
static_assert(event::ReceiverOf<decltype(&onCheckedToo), Id::ConfigsChecked>);
static_assert(!event::ReceiverOf<decltype(&onChecked), Id::ContentInstalled>);
static_assert(!event::ReceiverOf<decltype(&onShuttingDown), Id::ConfigsChecked>);
static_assert(!event::ReceiverOf<decltype(&onChecked), Id::ShuttingDown>);

TEST_F(EventIds, TypedHandlersGetThePayloadThatWasSent) {
    ASSERT_TRUE((event::regHandler<Id::ConfigsChecked, &onChecked>()));
    ASSERT_TRUE((event::regHandler<Id::ConfigsChecked, &onCheckedToo>(true)));
    ASSERT_TRUE((event::regHandler<Id::ShuttingDown, &onShuttingDown>()));
    ASSERT_TRUE((event::regHandler<Id::SignInServiceChanged, &onSignIn>()));
    logs().expectLog(checkReport("!\"this event already registered!\""));
    EXPECT_FALSE((event::regHandler<Id::ConfigsChecked, &onChecked>())) << "one registration per pair";

    int result = -2002;
    event::send<Id::ConfigsChecked>(&result);
    event::send<Id::ShuttingDown>();
    event::send<Id::SignInServiceChanged>(-1);
    EXPECT_EQ(gChecked, &result);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"checked -2002", "too -2002", "shutting down", "service -1"}));

    EXPECT_TRUE((event::unregHandler<Id::ConfigsChecked, &onChecked>()));
    EXPECT_FALSE((event::unregHandler<Id::ConfigsChecked, &onChecked>()));
    gSeen.clear();
    event::send<Id::ConfigsChecked>(&result);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"too -2002"})) << "the other handler of the id stays";
    EXPECT_TRUE((event::unregHandler<Id::ConfigsChecked, &onCheckedToo>()));
    EXPECT_TRUE((event::unregHandler<Id::ShuttingDown, &onShuttingDown>()));
    EXPECT_TRUE((event::unregHandler<Id::SignInServiceChanged, &onSignIn>()));
}

// Receivers that read the plain parameter see what they saw before the typed
// helpers: the record's address, the number itself, or null.
TEST_F(EventIds, PayloadsTravelAsThePlainParameter) {
    event::regHandler(Id::OutOfMemory, recordRaw);
    const std::size_t size = 0xFFFFFFFFu;
    event::send<Id::OutOfMemory>(size);
    EXPECT_EQ(gRawParam, reinterpret_cast<void*>(static_cast<uintptr_t>(size)));
    EXPECT_EQ(event::payload<Id::OutOfMemory>(gRawParam), size);

    event::regHandler(Id::ContentInstalled, recordRaw);
    const char* name = "units_pack";
    event::send<Id::ContentInstalled>(name);
    EXPECT_EQ(gRawParam, name);

    event::regHandler(Id::AppActivated, recordRaw);
    gRawParam = &gRawParam;
    event::send<Id::AppActivated>();
    EXPECT_EQ(gRawParam, nullptr);

    EXPECT_TRUE(event::unregHandler(Id::OutOfMemory, recordRaw));
    EXPECT_TRUE(event::unregHandler(Id::ContentInstalled, recordRaw));
    EXPECT_TRUE(event::unregHandler(Id::AppActivated, recordRaw));
}

TEST_F(EventIds, SmartListenerCallbacksTakeThePayloadAndLeaveWithTheListener) {
    {
        event::SmartListener listener;
        ASSERT_TRUE(listener.regEvent<Id::ContentInstalled>(
            [](const char* name) { gSeen.push_back(std::string("installed ") + name); }));
        ASSERT_TRUE(listener.regEvent<Id::ContentSetUp>([] { gSeen.push_back("set up"); }));
        ASSERT_TRUE(listener.regEvent<Id::ContentDownloadProgress>(
            [](int progress) { gSeen.push_back("progress " + std::to_string(progress)); }));
        EXPECT_TRUE(listener.isRegistered(event::number(Id::ContentSetUp)));
        EXPECT_EQ(listener.numRegs(), 3);

        event::send<Id::ContentInstalled>("units_pack");
        event::send<Id::ContentDownloadProgress>(10000);
        event::send<Id::ContentSetUp>();
    }
    event::send<Id::ContentSetUp>();
    EXPECT_EQ(gSeen, (std::vector<std::string>{"installed units_pack", "progress 10000", "set up"}));
}

} // namespace
