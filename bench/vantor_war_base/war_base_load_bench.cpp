// The war base's load from the owner enter as the context runs it at every
// enter: the answer's bytes parsed, then the feature loaded (buildings made
// and loaded with their processes on queue 16, clusters, resources, power and
// the offers) and one frame stepped, over the bundle's war base configs, for
// the typical base of 11 buildings and one grown to 60. Peer in the same run:
// protobuf's parse of the same bytes alone.
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <sstream>

namespace war_base_load_bench {
namespace {

namespace context = gameAPI::context;
using proto_vantor::OwnerEnterResponse;
using war_base::api::WarBase;

// The typical base with copies of its buildings (new ids, free places
// wrapping round the map) until it holds `count`; empty when the fixture
// cannot be read.
OwnerEnterResponse baseOf(int count) {
    OwnerEnterResponse response;
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/owner/enter_base_typical.textproto");
    std::stringstream text;
    text << in.rdbuf();
    if (!in || !google::protobuf::TextFormat::ParseFromString(text.str(), &response))
        return {};
    auto* buildings = response.mutable_war_base()->mutable_buildings();
    const int originals = buildings->size();
    for (int i = originals; i < count; ++i) {
        proto_vantor::Building* copy = buildings->Add();
        *copy = buildings->Get(1 + i % (originals - 1));
        copy->set_id(static_cast<uint32_t>(i + 1));
        copy->set_place(static_cast<uint32_t>(1 + i % 23));
    }
    response.mutable_war_base()->set_buildings_base_uid(static_cast<uint32_t>(count + 1));
    // Every cluster open: places 1, 9 and 15 lie in the three.
    response.mutable_war_base()->add_unlocked_places(15);
    return response;
}

std::string envelopeOf(const std::string& result) {
    return bench_support::envelopeOf(result, 1767744000);
}

// The war base takes slot 18 before the context is made.
struct Registered {
    Registered() { WarBase::registerFeature(); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        vary::createQueue(war_base::api::Process::kQueue, {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"});
        context::start();
        mEntered = enterOwner(envelopeOf(baseOf(11).SerializeAsString()));
    }
    ~Game() { context::stop(); }
    WarBase* base() const { return mEntered ? WarBase::get() : nullptr; }

private:
    bool mEntered = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_WarBaseLoad(benchmark::State& state) {
    WarBase* base = game().base();
    const std::string bytes = baseOf(static_cast<int>(state.range(0))).SerializeAsString();
    if (!base || bytes.empty()) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    for (auto _ : state) {
        OwnerEnterResponse response;
        response.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
        benchmark::DoNotOptimize(base->load(response));
        // A frame follows, as in the game: timers the load replaced leave
        // their queue there.
        vary::update(0.016f);
    }
    state.counters["buildings"] = static_cast<double>(base->getAllBuildings().size());
}
BENCHMARK(BM_WarBaseLoad)->Arg(11)->Arg(60)->Unit(benchmark::kMicrosecond);

// Peer: the same bytes parsed into a fresh message.
void BM_WarBaseProtobufParse(benchmark::State& state) {
    const std::string bytes = baseOf(static_cast<int>(state.range(0))).SerializeAsString();
    for (auto _ : state) {
        OwnerEnterResponse response;
        benchmark::DoNotOptimize(response.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WarBaseProtobufParse)->Arg(11)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace war_base_load_bench
