// The owner-action queue and the typed requests against the in-process
// transport, frame by frame on the virtual clock: pacing, forced sends,
// sessions and uids, failed applies, the typed requests' outcomes, labels,
// the request cache, and the visit-page action.
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "tests/support/game/protocol_fixture.h"

#include <functional>
#include <optional>

namespace {

using gameAPI::context::Result;
using gameAPI::protocol::InputPolicy;
using test_support::logs;
namespace protocol = gameAPI::protocol;

constexpr const char* kPartialPath = "/proto_gs_api/owner/partial_update";

void buyBuilder() {
    protocol::createOwnerUserAction()->mutable_war_base_actions()->mutable_buy_builder();
}

class ActionQueue : public game_test::ProtocolLayerTest {
protected:
    // Frames until a batch is in flight; the frames it took, or -1.
    int framesUntilPosted(int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!inFlight().empty())
                return i;
            frame();
        }
        return -1;
    }
};

TEST_F(ActionQueue, ActionsOfOneFrameGoInOneBatchAfterTheDelay) {
    protocol::setApplyActionsDelay(1000);
    protocol::beginSession(100);
    for (int i = 0; i < 3; ++i)
        buyBuilder();
    const int frames = framesUntilPosted();
    // 60 frames of 1/60 s make the second.
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 62);
    ASSERT_EQ(inFlight().size(), 1u);
    const auto batch = batchOf(inFlight()[0]);
    EXPECT_EQ(pathOf(inFlight()[0]), game_test::kApplyPath);
    ASSERT_EQ(batch.actions_size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(batch.actions(i).uid(), 100u + i);
        EXPECT_TRUE(batch.actions(i).war_base_actions().has_buy_builder());
        if (i > 0) {
            EXPECT_GE(batch.actions(i).time_stamp(), batch.actions(i - 1).time_stamp());
        }
    }
}

TEST_F(ActionQueue, DelayZeroSendsOnTheFirstFrameWithActions) {
    protocol::beginSession(0);
    runFrames(5);
    EXPECT_TRUE(inFlight().empty());
    buyBuilder();
    frame();
    ASSERT_EQ(inFlight().size(), 1u);
    // One in flight: the next action waits for its answer.
    buyBuilder();
    runFrames(10);
    ASSERT_EQ(inFlight().size(), 1u);
    const GSProtocol::RequestHandle first = inFlight()[0];
    answer(waitStarted());
    frame();
    ASSERT_EQ(inFlight().size(), 1u);
    EXPECT_NE(inFlight()[0], first);
}

TEST_F(ActionQueue, AnActionDuringABatchGoesOnTheFirstFrameAfterTheAnswer) {
    protocol::setApplyActionsDelay(1000);
    protocol::beginSession(0);
    buyBuilder();
    ASSERT_GE(framesUntilPosted(), 0);
    const GSProtocol::RequestHandle first = inFlight()[0];
    buyBuilder();
    // Longer than the delay: the time adds up while the batch is away.
    runFrames(90);
    ASSERT_EQ(inFlight().size(), 1u);
    answer(waitStarted());
    frame();
    ASSERT_EQ(inFlight().size(), 1u);
    EXPECT_NE(inFlight()[0], first);
    EXPECT_EQ(batchOf(inFlight()[0]).actions(0).uid(), 1u);
}

TEST_F(ActionQueue, ForcedSendsPostWhileABatchIsInFlight) {
    const std::pair<const char*, std::function<void()>> triggers[] = {
        {"flush", [] { protocol::flushUserActions(); }},
        {"typed request",
         [] {
             proto_vantor::PartialUpdateRequest request;
             EXPECT_NE(protocol::_request<proto_vantor::PartialUpdateResponse>(
                           [](const proto_vantor::PartialUpdateResponse*) {}, kPartialPath, request,
                           InputPolicy::Background, true),
                       0u);
         }},
        {"event 2", [] { event::send<event::Id::AppDeactivating>(); }},
    };
    protocol::setApplyActionsDelay(1000);
    protocol::beginSession(0);
    for (const auto& [name, trigger] : triggers) {
        SCOPED_TRACE(name);
        // Nothing pending: nothing posted.
        const size_t before = inFlight().size();
        trigger();
        EXPECT_EQ(inFlight().size(), before);
        buyBuilder();
        trigger();
        EXPECT_EQ(inFlight().size(), before + 1);
    }
}

TEST_F(ActionQueue, ADelayOfZeroKeepsTheOldDelay) {
    protocol::setApplyActionsDelay(1000);
    protocol::setApplyActionsDelay(0);
    protocol::setApplyActionsDelay(-5);
    protocol::beginSession(0);
    buyBuilder();
    EXPECT_GE(framesUntilPosted(), 58);
}

TEST_F(ActionQueue, SessionsContinueOrRestartTheUids) {
    protocol::beginSession(100);
    buyBuilder();
    buyBuilder();
    protocol::endSession();
    EXPECT_FALSE(protocol::isSessionActive());
    ASSERT_EQ(inFlight().size(), 1u);
    EXPECT_EQ(batchOf(inFlight()[0]).actions(1).uid(), 101u);

    protocol::beginSession(-1);
    buyBuilder();
    protocol::endSession();
    ASSERT_EQ(inFlight().size(), 2u);
    EXPECT_EQ(batchOf(inFlight()[1]).actions(0).uid(), 102u);

    // A new owner enter brings a new base.
    protocol::beginSession(7);
    buyBuilder();
    protocol::flushUserActions();
    ASSERT_EQ(inFlight().size(), 3u);
    EXPECT_EQ(batchOf(inFlight()[2]).actions(0).uid(), 7u);
}

TEST_F(ActionQueue, ACancelledApplyIsDropped) {
    protocol::beginSession(0);
    buyBuilder();
    protocol::flushUserActions();
    ASSERT_EQ(inFlight().size(), 1u);
    EXPECT_TRUE(GSProtocol::cancelRequest(inFlight()[0]));
    EXPECT_TRUE(inFlight().empty());
    EXPECT_TRUE(restarts().empty());
}

TEST_F(ActionQueue, AFailedApplyCancelsTheOthersAndRestartsOnce) {
    const struct {
        int32_t code;
        Result result;
    } cases[] = {{17, Result::ServerError}, {503, Result::ServerMaintenance}, {505, Result::AppNeedUpdate}};
    protocol::beginSession(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        page_hooks_recorder::reset();
        logs().clear();
        for (int i = 0; i < 2; ++i) {
            buyBuilder();
            protocol::flushUserActions();
        }
        ASSERT_EQ(inFlight().size(), 2u);
        const GSProtocol::RequestHandle first = inFlight()[0], second = inFlight()[1];
        answerError(waitStarted(), c.code, "Title", "Broken");
        frame();
        EXPECT_TRUE(inFlight().empty());
        EXPECT_FALSE(GSProtocol::hasRequest(second));
        ASSERT_EQ(restarts().size(), 1u);
        EXPECT_EQ(restarts()[0].result, c.result);
        EXPECT_TRUE(restarts()[0].hadResponse);
        EXPECT_EQ(restarts()[0].text, "Broken");
        EXPECT_TRUE(logs().contains("Action request (" + std::to_string(first.value()) +
                                    ") failed: Title (Broken)!"));
        runFrames(3);
        EXPECT_EQ(restarts().size(), 1u);
        EXPECT_TRUE(logs().unexpectedErrors().empty());
    }
}

TEST_F(ActionQueue, AnApplyThatCannotStartRestarts) {
    protocol::beginSession(0);
    // The game queue holds 16 requests.
    for (int i = 0; i < 16; ++i) {
        buyBuilder();
        protocol::flushUserActions();
    }
    ASSERT_EQ(inFlight().size(), 16u);
    logs().expectLog("requests limit in queue was reached");
    logs().expectLog("Fail to start request for apply actions!");
    buyBuilder();
    protocol::flushUserActions();
    EXPECT_EQ(inFlight().size(), 16u);
    ASSERT_EQ(restarts().size(), 1u);
    EXPECT_EQ(restarts()[0].result, Result::FailToStartRequest);
    EXPECT_FALSE(restarts()[0].hadResponse);
    // The batch is gone with it.
    protocol::flushUserActions();
    EXPECT_EQ(restarts().size(), 1u);
}

TEST_F(ActionQueue, ActionsOutsideASessionAreForgotten) {
    logs().expectLog("Fail to start action! Session is not active!");
    logs().expectLog("Forgotten actions!");
    buyBuilder();
    EXPECT_EQ(logs().count("_.sessionIsActive && \"Fail to start action! Session is not active!\""), 1u);
    protocol::flushUserActions();
    EXPECT_TRUE(logs().contains("!\"Forgotten actions!\""));
    EXPECT_TRUE(inFlight().empty());
    protocol::beginSession(0);
    protocol::flushUserActions();
    EXPECT_TRUE(inFlight().empty());
}

TEST_F(ActionQueue, SendingPauseHasNoEffect) {
    protocol::setSendingPaused(true);
    EXPECT_FALSE(protocol::isSendingPaused());
    protocol::beginSession(0);
    buyBuilder();
    frame();
    EXPECT_EQ(inFlight().size(), 1u);
}

// Typed requests.
class TypedRequests : public game_test::ProtocolLayerTest {
protected:
    void SetUp() override {
        game_test::ProtocolLayerTest::SetUp();
        protocol::beginSession(0);
    }

    struct Delivery {
        bool called = false;
        bool null = false;
        int features = -1;
    };

    uint32_t request(Delivery& delivery, const char* path = kPartialPath,
                     InputPolicy policy = InputPolicy::Background, bool restartOnError = true,
                     proto_vantor::FeatureEnum feature = proto_vantor::FEATURE_NOT_SET) {
        proto_vantor::PartialUpdateRequest message;
        if (feature != proto_vantor::FEATURE_NOT_SET)
            message.add_features(feature);
        return protocol::_request<proto_vantor::PartialUpdateResponse>(
            [&delivery](const proto_vantor::PartialUpdateResponse* response) {
                delivery.called = true;
                delivery.null = response == nullptr;
            },
            path, message, policy, restartOnError);
    }

    static std::string partialAnswer() {
        proto_vantor::PartialUpdateResponse response;
        response.add_vip_safes();
        return response.SerializeAsString();
    }
};

TEST_F(TypedRequests, FailureTable) {
    const std::string unparsable = "\xff\xff\xff";
    const struct Row {
        const char* name;
        std::function<uint32_t(Delivery&)> start;
        // How the started request ends; none when it never started.
        std::function<void(GSProtocol::RequestHandle)> end;
        const char* log;
        std::optional<Result> restart;
        bool called;
    } rows[] = {
        {"context not ready",
         [this](Delivery& d) {
             gameAPI::context::testing::setMode(gameAPI::context::Mode::Num);
             return request(d);
         },
         nullptr, "!\"Fail to make request! Context is not ready!\"", std::nullopt, false},
        {"null path", [this](Delivery& d) { return request(d, nullptr); }, nullptr,
         "!\"Fail to make request! Url is invalid!\"", std::nullopt, false},
        {"empty path", [this](Delivery& d) { return request(d, ""); }, nullptr,
         "!\"Fail to make request! Url is invalid!\"", std::nullopt, false},
        {"wrong path",
         [this](Delivery& d) {
             const uint32_t id = request(d, "/owner/partial_update");
             // The path is the check's detail.
             EXPECT_TRUE(logs().contains("/owner/partial_update"));
             return id;
         },
         nullptr, "!\"Fail to make request! Url is wrong!\"", std::nullopt, false},
        {"no session",
         [this](Delivery& d) {
             protocol::endSession();
             return request(d);
         },
         nullptr, nullptr, std::nullopt, false},
        {"not startable",
         [](Delivery&) { return protocol::_makeRequest(kPartialPath, "", {}, InputPolicy::Background, {}); },
         nullptr, "!\"Fail to start request!\"", Result::FailToStartRequest, false},
        {"cancelled", [this](Delivery& d) { return request(d); },
         [](GSProtocol::RequestHandle h) { GSProtocol::cancelRequest(h); }, nullptr, std::nullopt, false},
        {"failed, restart", [this](Delivery& d) { return request(d); },
         [this](GSProtocol::RequestHandle h) { answerError(h, 42, "T", "Why"); }, nullptr,
         Result::ServerError, false},
        {"failed, no restart",
         [this](Delivery& d) { return request(d, kPartialPath, InputPolicy::Background, false); },
         [this](GSProtocol::RequestHandle h) { answerError(h, 42, "T", "Why"); }, nullptr, std::nullopt,
         true},
        {"unparsable, restart", [this](Delivery& d) { return request(d); },
         [&](GSProtocol::RequestHandle h) { answer(h, unparsable); }, nullptr, Result::FailToParseResponse,
         false},
        {"unparsable, no restart",
         [this](Delivery& d) { return request(d, kPartialPath, InputPolicy::Background, false); },
         [&](GSProtocol::RequestHandle h) { answer(h, unparsable); }, nullptr, Result::FailToParseResponse,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        page_hooks_recorder::reset();
        gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
        protocol::beginSession(0);
        logs().clear();
        if (row.log)
            logs().expectLog(row.log);
        logs().expectLog("Couldn't make GS request, because queue does not exists!");
        Delivery delivery;
        const uint32_t id = row.start(delivery);
        if (row.end) {
            ASSERT_NE(id, 0u);
            const GSProtocol::RequestHandle started = waitStarted();
            ASSERT_NE(started, GS_HANDLE_INVALID);
            row.end(started);
            runFrames(2);
            EXPECT_FALSE(protocol::isRequestActive(id));
        } else {
            EXPECT_EQ(id, 0u);
            const auto texts = logs().texts();
            if (row.log) {
                EXPECT_TRUE(logs().contains(row.log));
            } else if (!row.restart) {
                EXPECT_TRUE(texts.empty()) << texts.front();
            }
        }
        EXPECT_EQ(delivery.called, row.called);
        if (row.called) {
            EXPECT_TRUE(delivery.null);
        }
        ASSERT_EQ(restarts().size(), row.restart ? 1u : 0u);
        if (row.restart) {
            EXPECT_EQ(restarts()[0].result, *row.restart);
            EXPECT_EQ(restarts()[0].text, *row.restart == Result::ServerError ? "Why" : "");
        }
        EXPECT_FALSE(page_hooks_recorder::isInputBlocked());
        EXPECT_TRUE(logs().unexpectedErrors().empty()) << logs().unexpectedErrors().front();
    }
}

TEST_F(TypedRequests, RequestsToOnePathKeepTheirOwnIdsLabelsAndAnswers) {
    Delivery a, b;
    const uint32_t first =
        request(a, kPartialPath, InputPolicy::Background, true, proto_vantor::FeatureEnum(1));
    const uint32_t second =
        request(b, kPartialPath, InputPolicy::Background, true, proto_vantor::FeatureEnum(2));
    ASSERT_NE(first, 0u);
    EXPECT_EQ(second, first + 1);
    EXPECT_GE(
        page_hooks_recorder::findRequestLabel((std::string(kPartialPath) + "_" + std::to_string(first)).c_str()), 0);
    EXPECT_GE(
        page_hooks_recorder::findRequestLabel((std::string(kPartialPath) + "_" + std::to_string(second)).c_str()),
        0);

    const GSProtocol::RequestHandle h1 = waitStarted();
    answer(h1, partialAnswer());
    frame();
    const GSProtocol::RequestHandle h2 = waitStarted();
    ASSERT_NE(h2, h1);
    EXPECT_TRUE(a.called);
    EXPECT_FALSE(b.called);
    EXPECT_FALSE(protocol::isRequestActive(first));
    EXPECT_TRUE(protocol::isRequestActive(second));
    proto_vantor::PartialUpdateRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(h2)));
    EXPECT_EQ(sent.features(0), 2);
    answer(h2, partialAnswer());
    runFrames(2);
    EXPECT_TRUE(b.called);
    EXPECT_FALSE(b.null);
    EXPECT_EQ(
        page_hooks_recorder::findRequestLabel((std::string(kPartialPath) + "_" + std::to_string(second)).c_str()),
        -1);
}

TEST_F(TypedRequests, ACallbackMayStartAnotherRequest) {
    uint32_t next = 0;
    Delivery inner;
    proto_vantor::PartialUpdateRequest message;
    const uint32_t outer = protocol::_request<proto_vantor::PartialUpdateResponse>(
        [&](const proto_vantor::PartialUpdateResponse*) { next = request(inner); }, kPartialPath, message,
        InputPolicy::Background, true);
    ASSERT_NE(outer, 0u);
    answer(waitStarted(), partialAnswer());
    runFrames(2);
    ASSERT_NE(next, 0u);
    EXPECT_FALSE(protocol::isRequestActive(outer));
    EXPECT_TRUE(protocol::isRequestActive(next));
    EXPECT_FALSE(inner.called);
    answer(waitStarted(), partialAnswer());
    runFrames(2);
    EXPECT_TRUE(inner.called);
}

TEST_F(TypedRequests, AForgottenOrCancelledHandleGetsNothing) {
    Delivery forgotten, cancelled;
    {
        protocol::Handle handle = request(forgotten, kPartialPath, InputPolicy::BlockInput);
        EXPECT_TRUE(page_hooks_recorder::isInputBlocked());
    }
    EXPECT_FALSE(page_hooks_recorder::isInputBlocked());
    answer(waitStarted(), partialAnswer());
    runFrames(2);
    EXPECT_FALSE(forgotten.called);

    protocol::Handle handle;
    handle = request(cancelled);
    const uint32_t id = handle.id();
    ASSERT_TRUE(protocol::isRequestActive(id));
    handle.cancel();
    EXPECT_EQ(handle.id(), 0u);
    EXPECT_FALSE(protocol::isRequestActive(id));
    runFrames(3);
    EXPECT_FALSE(cancelled.called);
    EXPECT_TRUE(restarts().empty());
}

TEST_F(TypedRequests, TheCacheAnswersAtOnceWhenItsEntryParses) {
    request_cache::setLifetime(kPartialPath, 3600);
    proto_vantor::PartialUpdateRequest message;
    const std::string bytes = message.SerializeAsString();
    const std::string stored = partialAnswer();
    request_cache::setResponse(kPartialPath, bytes, stored.data(), static_cast<int>(stored.size()));
    Delivery cached;
    EXPECT_EQ(request(cached), 0u);
    EXPECT_TRUE(cached.called);
    EXPECT_FALSE(cached.null);
    EXPECT_TRUE(running().empty());

    const std::string broken = "\xff\xff";
    request_cache::setResponse(kPartialPath, bytes, broken.data(), static_cast<int>(broken.size()));
    Delivery network;
    EXPECT_NE(request(network), 0u);
    EXPECT_FALSE(network.called);
    // The answer from the network replaces the broken entry.
    answer(waitStarted(), stored);
    runFrames(2);
    EXPECT_TRUE(network.called);
    EXPECT_EQ(request_cache::getResponse(kPartialPath, bytes), stored);
}

TEST_F(TypedRequests, InputStaysBlockedUntilTheBlockingRequestIsAnswered) {
    Delivery background, blocking;
    ASSERT_NE(request(background, kPartialPath, InputPolicy::Background), 0u);
    EXPECT_FALSE(page_hooks_recorder::isInputBlocked());
    ASSERT_NE(request(blocking, kPartialPath, InputPolicy::BlockInput), 0u);
    EXPECT_TRUE(page_hooks_recorder::isInputBlocked());
    answer(waitStarted(), partialAnswer());
    runFrames(2);
    ASSERT_TRUE(background.called);
    EXPECT_TRUE(page_hooks_recorder::isInputBlocked());
    answer(waitStarted(), partialAnswer());
    runFrames(2);
    ASSERT_TRUE(blocking.called);
    EXPECT_FALSE(page_hooks_recorder::isInputBlocked());
}

TEST_F(TypedRequests, PendingActionsArePostedBeforeTheRequest) {
    buyBuilder();
    Delivery d;
    ASSERT_NE(request(d), 0u);
    ASSERT_EQ(inFlight().size(), 1u);
    const GSProtocol::RequestHandle first = waitStarted();
    EXPECT_EQ(first, inFlight()[0]);
    EXPECT_EQ(pathOf(first), game_test::kApplyPath);
}

class PartialFeature : public gameAPI::Feature {
public:
    explicit PartialFeature(proto_vantor::FeatureEnum partial) : mPartial(partial) {}
    Type getType() const override { return Type::Quests; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return mPartial; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse&) override { return true; }

private:
    proto_vantor::FeatureEnum mPartial;
};

TEST_F(TypedRequests, PartialUpdateOfOneFeature) {
    const proto_vantor::FeatureEnum kind = proto_vantor::FeatureEnum(3);
    PartialFeature feature(kind);
    const proto_vantor::PartialUpdateResponse* seen = nullptr;
    bool called = false;
    EXPECT_TRUE(protocol::requestPartialUpdate(
        &feature,
        [&](const proto_vantor::PartialUpdateResponse* r) {
            called = true;
            seen = r;
        },
        InputPolicy::BlockInputLateIndicator));
    EXPECT_TRUE(page_hooks_recorder::isInputBlocked());
    const GSProtocol::RequestHandle sent = waitStarted();
    EXPECT_EQ(pathOf(sent), kPartialPath);
    proto_vantor::PartialUpdateRequest message;
    ASSERT_TRUE(message.ParseFromString(messageOf(sent)));
    ASSERT_EQ(message.features_size(), 1);
    EXPECT_EQ(message.features(0), kind);
    answer(sent, partialAnswer());
    runFrames(2);
    EXPECT_TRUE(called);
    EXPECT_NE(seen, nullptr);

    logs().expectLog("!\"Fail to \" \"feature->getPartialUpdateType() != "
                     "proto_vantor::FeatureEnum::FEATURE_NOT_SET\"\" !!!\"");
    logs().expectLog("!\"Fail to \" \"feature\"\" !!!\"");
    logs().expectLog("!\"Fail to \" \"finishCallback\"\" !!!\"");
    PartialFeature none(proto_vantor::FEATURE_NOT_SET);
    EXPECT_FALSE(protocol::requestPartialUpdate(
        &none, [](const proto_vantor::PartialUpdateResponse*) {}, InputPolicy::Background));
    EXPECT_FALSE(protocol::requestPartialUpdate(
        nullptr, [](const proto_vantor::PartialUpdateResponse*) {}, InputPolicy::Background));
    EXPECT_FALSE(protocol::requestPartialUpdate(&feature, nullptr, InputPolicy::Background));
    runFrames(3);
    EXPECT_TRUE(running().empty());
}

TEST_F(TypedRequests, InstallInfoGoesToTheFieldOfItsType) {
    const struct {
        int type;
        std::string organic, attribution, conversion;
    } cases[] = {{0, "", "", "data"}, {1, "", "data", ""}, {2, "data", "", ""}, {7, "", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto listener = std::make_shared<GSProtocol::ResponseListener>([](const GSProtocol::Response&) {});
        ASSERT_TRUE(protocol::updateInstallInfo(platform::ConversionDataType(c.type), "data", listener));
        const GSProtocol::RequestHandle sent = waitStarted();
        EXPECT_EQ(pathOf(sent), "/proto_gs_api/owner/update_appsflyer_install_info");
        proto_vantor::UpdateAppsFlyerInstallInfoRequest message;
        ASSERT_TRUE(message.ParseFromString(messageOf(sent)));
        EXPECT_EQ(message.appsflyer_install_info().organic_data(), c.organic);
        EXPECT_EQ(message.appsflyer_install_info().attribution_data(), c.attribution);
        EXPECT_EQ(message.appsflyer_install_info().conversion_data(), c.conversion);
        answer(sent);
        runFrames(2);
    }
}

TEST_F(ActionQueue, VisitPageRecordsTheCountedPages) {
    using Type = gameAPI::Feature::Type;
    const struct {
        Type type;
        const char* name;
        proto_vantor::PageType page;
    } cases[] = {
        {Type::BattlePass, "", proto_vantor::PAGE_DOG_TAGS_BATTLE_PASS},
        {Type::OilBattlePass, "bootcamp", proto_vantor::PAGE_OIL_BATTLE_PASS},
        {Type::VipBattlePass, "", proto_vantor::PAGE_VIP_BATTLE_PASS},
        {Type::SummonEvent, "", proto_vantor::PAGE_SUMMON_EVENT},
        {Type::BeginnersTournamentsLogic, "", proto_vantor::PAGE_BEGINNER_TOURNAMENT},
        {Type::ActivityEvent, "", proto_vantor::PAGE_ACTIVITY_EVENT},
        {Type::ActivityEventSummon, "", proto_vantor::PAGE_ACTIVITY_EVENT_SUMMON},
        {Type::InviteFriendsLogic, "dailylogin", proto_vantor::PAGE_INVITE_FRIEND},
        {Type::GoldBattlePass, "", proto_vantor::PAGE_GOLD_BATTLE_PASS},
        {Type::Shop, "bootcamp", proto_vantor::PAGE_BOOTCAMP_QUESTS},
        {Type::Shop, "dailylogin", proto_vantor::PAGE_DAILY_LOGIN_QUESTS},
        {Type::Shop, "Bootcamp", proto_vantor::PAGE_TYPE_NOT_SET},
        {Type::Shop, "", proto_vantor::PAGE_TYPE_NOT_SET},
        {Type::Num, "shop", proto_vantor::PAGE_TYPE_NOT_SET},
    };
    protocol::beginSession(0);
    for (const auto& c : cases)
        protocol::visitPage(c.type, c.name);
    protocol::flushUserActions();
    ASSERT_EQ(inFlight().size(), 1u);
    const auto batch = batchOf(inFlight()[0]);
    int at = 0;
    for (const auto& c : cases) {
        if (c.page == proto_vantor::PAGE_TYPE_NOT_SET)
            continue;
        SCOPED_TRACE(at);
        ASSERT_LT(at, batch.actions_size());
        const auto& action = batch.actions(at++);
        ASSERT_TRUE(action.uncategorized_actions().has_visit_page());
        EXPECT_EQ(action.uncategorized_actions().visit_page().page(), c.page);
    }
    EXPECT_EQ(at, batch.actions_size());
}

} // namespace
