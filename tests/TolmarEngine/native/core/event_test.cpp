#include "TolmarEngine/native/core/event.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

constexpr unsigned short kId = 200;
std::vector<std::string> gHandlerCalls;

void handlerA(unsigned short, void*) {
    gHandlerCalls.push_back("a");
}
void handlerB(unsigned short, void*) {
    gHandlerCalls.push_back("b");
}
void handlerC(unsigned short, void*) {
    gHandlerCalls.push_back("c");
}
void selfRemoving(unsigned short id, void*) {
    gHandlerCalls.push_back("self");
    event::unregHandler(id, selfRemoving);
}
void removesB(unsigned short id, void*) {
    gHandlerCalls.push_back("removesB");
    event::unregHandler(id, handlerB);
}
void addsAround(unsigned short id, void*) {
    gHandlerCalls.push_back("addsAround");
    event::unregHandler(id, addsAround);
    event::regHandler(id, handlerA);       // prepended: not this delivery
    event::regHandler(id, handlerC, true); // appended: this delivery
}
void dropsTailThenItself(unsigned short id, void*) {
    gHandlerCalls.push_back("drops");
    event::unregHandler(id, handlerB);
    event::unregHandler(id, dropsTailThenItself);
    event::regHandler(id, handlerC, true); // into the emptied list: its head
}

class Events : public testing::Test {
protected:
    void SetUp() override {
        gHandlerCalls.clear();
        event::init();
    }
    void TearDown() override { event::shutdown(); }
};

TEST_F(Events, DeliveryOrderAndChangesDuringDelivery) {
    struct Case {
        const char* name;
        std::vector<std::pair<event::Handler, bool>> registrations; // handler, append
        std::vector<std::string> firstSend;
        std::vector<std::string> secondSend;
    };
    const std::vector<Case> cases = {
        {"newest first", {{handlerA, false}, {handlerB, false}}, {"b", "a"}, {"b", "a"}},
        {"append keeps order", {{handlerA, true}, {handlerB, true}}, {"a", "b"}, {"a", "b"}},
        {"self removal", {{handlerA, false}, {selfRemoving, false}}, {"self", "a"}, {"a"}},
        {"removing the next one", {{handlerB, false}, {removesB, false}}, {"removesB"}, {"removesB"}},
        {"prepend skipped, append visited",
         {{handlerB, false}, {addsAround, false}},
         {"addsAround", "b", "c"},
         {"a", "b", "c"}},
        {"emptied while delivering", {{dropsTailThenItself, true}, {handlerB, true}}, {"drops"}, {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        event::shutdown();
        event::init();
        for (auto [handler, append] : c.registrations)
            ASSERT_TRUE(event::regHandler(kId, handler, append));
        gHandlerCalls.clear();
        event::sendEvent(kId);
        EXPECT_EQ(gHandlerCalls, c.firstSend);
        gHandlerCalls.clear();
        event::sendEvent(kId);
        EXPECT_EQ(gHandlerCalls, c.secondSend);
    }
}

TEST_F(Events, DuplicateRegistrationIsReportedAndKeptOnce) {
    logs().expectLog(checkReport("!\"this event already registered!\""));
    ASSERT_TRUE(event::regHandler(kId, handlerA));
    EXPECT_FALSE(event::regHandler(kId, handlerA, true));
    event::sendEvent(kId);
    EXPECT_EQ(gHandlerCalls, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(logs().contains("Additional info:\nevent uid: '200'"));
    EXPECT_TRUE(event::unregHandler(kId, handlerA));
    EXPECT_FALSE(event::unregHandler(kId, handlerA));
}

TEST_F(Events, IdsFrom512AreRefused) {
    logs().expectLog(checkReport("!\"Fail to register event, max value limit reached\""));
    logs().expectLog(checkReport("!\"Fail to send event, max value limit reached\""));
    EXPECT_FALSE(event::regHandler(512, handlerA));
    event::sendEvent(512);
    EXPECT_TRUE(gHandlerCalls.empty());
    EXPECT_TRUE(logs().contains("event  uid: '512'"));
    EXPECT_TRUE(event::regHandler(511, handlerA));
    event::sendEvent(511);
    EXPECT_EQ(gHandlerCalls.size(), 1u);
}

// Listeners that write their number into one shared trace.
struct Numbered : event::Listener {
    int number = 0;
    std::vector<int>* trace = nullptr;
    void onEvent(unsigned short, void*) override { trace->push_back(number); }
};

TEST_F(Events, ManyRegistrationsKeepTheOrderOfAPlainListModel) {
    constexpr int kListeners = 400;
    std::vector<int> trace;
    std::vector<Numbered> listeners(kListeners);
    for (int i = 0; i < kListeners; ++i) {
        listeners[i].number = i;
        listeners[i].trace = &trace;
    }
    std::vector<int> model; // delivery order
    uint32_t state = 12345;
    const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int round = 0; round < 20; ++round) {
        for (int step = 0; step < 200; ++step) {
            const int n = int(next() >> 8) % kListeners;
            const auto at = std::find(model.begin(), model.end(), n);
            if (at != model.end()) {
                ASSERT_TRUE(event::unregListener(kId, &listeners[n]));
                model.erase(at);
            } else {
                const bool append = (next() >> 16) & 1;
                ASSERT_TRUE(event::regListener(kId, &listeners[n], append));
                model.insert(append ? model.end() : model.begin(), n);
            }
        }
        trace.clear();
        event::sendEvent(kId);
        ASSERT_EQ(trace, model) << "round " << round;
    }
    for (int n : model)
        EXPECT_TRUE(event::unregListener(kId, &listeners[n]));
    for (const Numbered& l : listeners)
        EXPECT_EQ(l.numRegs(), 0);
}

struct Recorder : event::Listener {
    bool accept = true;
    std::vector<unsigned short> received;
    void onEvent(unsigned short id, void*) override { received.push_back(id); }
    bool onRegEvent(unsigned short id) override { return accept && Listener::onRegEvent(id); }
};

TEST_F(Events, ListenerRegistrationsAreCounted) {
    Recorder recorder;
    ASSERT_TRUE(event::regListener(kId, &recorder));
    ASSERT_TRUE(event::regListener(kId + 1, &recorder));
    EXPECT_EQ(recorder.numRegs(), 2);
    event::sendEvent(kId);
    EXPECT_EQ(recorder.received, (std::vector<unsigned short>{kId}));
    EXPECT_TRUE(event::unregListener(kId, &recorder));
    EXPECT_TRUE(event::unregListener(kId + 1, &recorder));
    EXPECT_EQ(recorder.numRegs(), 0);

    Recorder refusing;
    refusing.accept = false;
    EXPECT_FALSE(event::regListener(kId, &refusing));
    EXPECT_EQ(refusing.numRegs(), 0);
    event::sendEvent(kId);
    EXPECT_TRUE(refusing.received.empty());
}

TEST_F(Events, SmartListenerReplacesAndTakesItsRegistrationsAlong) {
    std::vector<std::string> seen;
    {
        event::SmartListener listener;
        listener.regEvent(kId, [&](void*) { seen.push_back("first"); });
        listener.regEvent(kId, [&](void*) { seen.push_back("second"); });
        EXPECT_TRUE(listener.isRegistered(kId));
        EXPECT_EQ(listener.numRegs(), 1);
        event::sendEvent(kId);
        EXPECT_EQ(seen, (std::vector<std::string>{"second"}));

        listener.regEvent(kId + 1, [&](void*) { seen.push_back("x"); });
        listener.regEvent(kId + 2, [&](void* param) { seen.push_back(static_cast<const char*>(param)); });
        EXPECT_EQ(listener.numRegs(), 3);
        listener.regEvent(kId + 1, nullptr);
        EXPECT_FALSE(listener.isRegistered(kId + 1));
        event::regListener(kId + 1, &listener);
    }
    seen.clear();
    for (unsigned short id :
         {kId, static_cast<unsigned short>(kId + 1), static_cast<unsigned short>(kId + 2)})
        event::sendEvent(id, const_cast<char*>("param"));
    EXPECT_TRUE(seen.empty()) << "a destroyed smart listener leaves nothing registered";
}

TEST_F(Events, NothingIsDeliveredAfterShutdown) {
    std::vector<std::string> seen;
    event::SmartListener listener;
    listener.regEvent(kId, [&](void*) { seen.push_back("smart"); });
    event::regHandler(kId, handlerA);
    event::shutdown();
    event::sendEvent(kId);
    EXPECT_TRUE(gHandlerCalls.empty());
    EXPECT_TRUE(seen.empty());
    event::init();
    event::sendEvent(kId);
    EXPECT_TRUE(gHandlerCalls.empty()) << "shutdown dropped every registration";
    // `listener` goes out of scope after its registration was dropped: its
    // destructor must still balance its count.
}

} // namespace
