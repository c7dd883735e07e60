// The game's protocol layer on the in-process transport: owner actions
// created and force-sent as one batch, and a typed request with a 200-entry
// rating answer (serialise, cache miss, send, parse, store), each next to its
// peer measured in the same run: building and serialising the same batch with
// protobuf directly, and serialising the request and parsing the answer with
// protobuf alone.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/platform.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "sources/Context/context.h"
#include "sources/Tools/request_cache.h"
#include "tests/support/engine/fake_transport.h"
#include "tests/support/engine/storage_roots.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace protocol_bench {
namespace {

namespace protocol = gameAPI::protocol;

constexpr const char* kRatingPath = "/proto_gs_api/rating_arena/get_rating";

bool deviceInfo(int id, String& out) {
    static const char* const answers[] = {"Bench", "Linux", "6.1", "UTC", "+0", "en_US", "", "Apple"};
    out = id >= 0 && id < 8 ? answers[id] : "";
    return true;
}

// The engine on the in-process transport with the protocol layer in a
// session, as the game runs it after entering.
struct Game {
    OffscreenMetalView view{std::make_shared<mtl::Device>(), 64, 32};
    test_support::StorageRoots mStorage;

    Game() {
        platform::install::getDeviceInfo(&deviceInfo);
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        app::setServerSettingsHook(
            [](app::ServerSettings* settings) { settings->serverURL = "https://gs.bench/"; });
        app::InitParams params;
        std::strcpy(params.deviceId, "bench-device");
        params.renderBackend = 1;
        mStorage.fillEmpty(params);
        app::init(&params);
        vary::createQueue(9, {32, 0.01f, 0.05f, "VARY_ROOT_QUEUE"});
        gameAPI::context::globalInit();
        gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
        protocol::init();
        protocol::beginSession(1);
    }
    ~Game() {
        protocol::shutdown();
        gameAPI::context::globalShutdown();
        vary::removeQueue(9);
        app::shutdown();
        GSProtocol::testing::setTransportFactory(nullptr);
    }

    gs_test::FakeTransport& transport() {
        return *static_cast<gs_test::FakeTransport*>(GSProtocol::testing::transport());
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void fillAction(proto_vantor::OwnerUserAction& action, int i) {
    action.mutable_war_base_actions()->mutable_upgrade_building_start()->set_building_id(
        static_cast<uint32_t>(i));
}

void BM_ApplyBatch(benchmark::State& state) {
    game();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            fillAction(*protocol::createOwnerUserAction(), i);
        protocol::flushUserActions();
        // The answer is not the layer's work: the batch is cancelled, which
        // frees its queue slot.
        GSProtocol::cancelRequest(protocol::testing::applyRequestsInFlight().back());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ApplyBatch)->Arg(1)->Arg(16)->Arg(256);

void BM_ApplyBatchProtobufPeer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    proto_vantor::ApplyOwnerActionRequest batch;
    std::string bytes;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            proto_vantor::OwnerUserAction* action = batch.add_actions();
            action->set_time_stamp(1700000000);
            action->set_uid(static_cast<uint32_t>(i + 1));
            fillAction(*action, i);
        }
        batch.SerializeToString(&bytes);
        batch.Clear();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ApplyBatchProtobufPeer)->Arg(1)->Arg(16)->Arg(256);

std::string ratingAnswer() {
    proto_vantor::rating_arena::GetRatingResponse response;
    for (int i = 0; i < 200; ++i) {
        proto_vantor::rating_arena::RatingMember* member = response.add_players();
        member->set_points(static_cast<uint32_t>(10000 - i));
        member->set_place(static_cast<uint32_t>(i + 1));
        proto_vantor::AlienProfile* profile = member->mutable_enemy()->mutable_profile();
        profile->set_account_id("account-" + std::to_string(100000 + i));
        profile->set_name("Player " + std::to_string(i));
        profile->set_language("en");
        profile->set_level(static_cast<uint32_t>(1 + i % 60));
        profile->set_all_units_power(static_cast<uint64_t>(500000 + 37 * i));
    }
    return response.SerializeAsString();
}

void BM_TypedRequest(benchmark::State& state) {
    Game& g = game();
    const std::string answer = ratingAnswer();
    gs_protocol::Response reply;
    reply.set_client_ip("127.0.0.1");
    reply.set_server_timestamp(1700000000);
    reply.set_status(true);
    reply.set_result(answer);
    const std::string envelope = reply.SerializeAsString();
    proto_vantor::rating_arena::GetRatingRequest request;
    size_t players = 0;
    for (auto _ : state) {
        // A cache with the path's lifetime and no entry: a miss, then a store.
        request_cache::clear();
        request_cache::setLifetime(kRatingPath, 3600);
        protocol::_request<proto_vantor::rating_arena::GetRatingResponse>(
            [&](const proto_vantor::rating_arena::GetRatingResponse* response) {
                players += response ? static_cast<size_t>(response->players_size()) : 0;
            },
            kRatingPath, request, protocol::InputPolicy::Background, true);
        GSProtocol::update(0);
        g.transport().finish(g.transport().running.back(), NetworkAPI::RESULT_OK, 200, envelope);
        GSProtocol::update(0);
    }
    if (players != 200 * static_cast<size_t>(state.iterations()))
        state.SkipWithError("an answer did not arrive");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_TypedRequest);

void BM_TypedRequestProtobufPeer(benchmark::State& state) {
    const std::string answer = ratingAnswer();
    proto_vantor::rating_arena::GetRatingRequest request;
    std::string bytes;
    for (auto _ : state) {
        request.SerializeToString(&bytes);
        proto_vantor::rating_arena::GetRatingResponse response;
        response.ParseFromArray(answer.data(), static_cast<int>(answer.size()));
        benchmark::DoNotOptimize(response.players_size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_TypedRequestProtobufPeer);

} // namespace

} // namespace protocol_bench
