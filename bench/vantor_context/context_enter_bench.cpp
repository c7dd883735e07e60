// The owner enter as the player feels it: the typical fixture grown to about
// 2 MB, delivered through the game context on the in-process transport (the
// envelope and the answer parsed on event 80, then the full owner load: 40
// features rebuilt and loaded, the player profile with its inventories, and
// the two compressed configs inflated, parsed, hashed and cached). Peer in the
// same run: protobuf's parse of the same answer bytes into a fresh message. A
// second context run without the configs gives the config application's
// share, and the profile's load alone gives the profile's.
#include "bench/support/game_context_world.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <sstream>

namespace context_enter_bench {
namespace {

using proto_vantor::OwnerEnterResponse;

const size_t kScaledEnterSize = bench_support::bySmoke<size_t>(2 * 1024 * 1024, 200 * 1024);

// Each repeated round moves its uids (and the uids they refer to) this far,
// so the profile loads every copy as an object of its own.
constexpr uint32_t kUidStride = 100000;

template <class List, class Shift> void repeatOnce(List* list, int originals, uint32_t offset, Shift shift) {
    for (int i = 0; i < originals; ++i) {
        auto* copy = list->Add();
        *copy = list->Get(i);
        shift(*copy, offset);
    }
}

uint32_t shifted(uint32_t uid, uint32_t offset) {
    return uid == 0 ? 0 : uid + offset;
}

// The typical enter with the lists that grow with play repeated until it is
// about 2 MB; its two configs stay two. Empty when the fixture cannot be read
// or has nothing to repeat.
OwnerEnterResponse scaledEnter() {
    OwnerEnterResponse response;
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/owner/enter_typical.textproto");
    std::stringstream text;
    text << in.rdbuf();
    if (!in || !google::protobuf::TextFormat::ParseFromString(text.str(), &response))
        return {};
    auto* profile = response.mutable_profile();
    auto* units = profile->mutable_units()->mutable_units();
    auto* equipment = profile->mutable_inventory()->mutable_equipments()->mutable_equipments();
    auto* medals = profile->mutable_inventory()->mutable_medals()->mutable_medals();
    auto* commanders = profile->mutable_commanders()->mutable_commanders();
    auto* mails = response.mutable_mailbox()->mutable_mails();
    const int counts[] = {units->size(), equipment->size(), medals->size(), commanders->size(),
                          mails->size()};
    uint32_t round = 0;
    const auto repeatLists = [&] {
        const uint32_t offset = ++round * kUidStride;
        repeatOnce(units, counts[0], offset, [](auto& unit, uint32_t off) {
            unit.set_unit_id(shifted(unit.unit_id(), off));
            for (auto& worn : *unit.mutable_dressed_equipment_ids())
                worn = shifted(worn, off);
        });
        repeatOnce(equipment, counts[1], offset, [](auto& piece, uint32_t off) {
            piece.set_equipment_id(shifted(piece.equipment_id(), off));
            piece.set_on_unit_id(shifted(piece.on_unit_id(), off));
        });
        repeatOnce(medals, counts[2], offset, [](auto& medal, uint32_t off) {
            medal.set_medal_id(shifted(medal.medal_id(), off));
            medal.set_on_unit_id(shifted(medal.on_unit_id(), off));
        });
        repeatOnce(commanders, counts[3], offset, [](auto& commander, uint32_t off) {
            commander.set_commander_id(shifted(commander.commander_id(), off));
        });
        repeatOnce(mails, counts[4], offset, [](auto&, uint32_t) {});
    };
    // Each round adds about the same bytes, so the size is measured once, not
    // per round (measuring the whole message every round made this quadratic).
    const size_t original = response.ByteSizeLong();
    repeatLists();
    const size_t perRound = response.ByteSizeLong() - original;
    if (perRound == 0)
        return {};
    for (size_t size = original + perRound; size < kScaledEnterSize; size += perRound)
        repeatLists();
    return response;
}

std::string envelopeOf(const std::string& result) {
    return bench_support::envelopeOf(result, 1767830400);
}

// The engine with its remote configs on the repository's bundle and scratch
// storages, the in-process transport and the game context initialised.
struct Game : bench_support::GameContextWorld {};

Game& game() {
    return bench_support::soleWorld<Game>();
}

const OwnerEnterResponse& scaled() {
    static const OwnerEnterResponse response = scaledEnter();
    return response;
}

void runThroughContext(benchmark::State& state, const OwnerEnterResponse& response) {
    const std::string bytes = response.SerializeAsString();
    if (bytes.empty()) {
        state.SkipWithError("cannot read the typical owner-enter fixture");
        return;
    }
    const std::string envelope = envelopeOf(bytes);
    for (auto _ : state) {
        if (!game().enterSession(envelope)) {
            state.SkipWithError("the enter did not load");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_OwnerEnterThroughContext(benchmark::State& state) {
    runThroughContext(state, scaled());
}
BENCHMARK(BM_OwnerEnterThroughContext)->Unit(benchmark::kMillisecond);

void BM_OwnerEnterThroughContextWithoutConfigs(benchmark::State& state) {
    OwnerEnterResponse response = scaled();
    response.clear_configs();
    runThroughContext(state, response);
}
BENCHMARK(BM_OwnerEnterThroughContextWithoutConfigs)->Unit(benchmark::kMillisecond);

// The profile's share: a fresh profile loaded from the parsed answer, as the
// context makes one for every owner enter.
void BM_OwnerEnterProfileLoad(benchmark::State& state) {
    game();
    const OwnerEnterResponse& response = scaled();
    for (auto _ : state) {
        PlayerProfile profile;
        benchmark::DoNotOptimize(profile.load(response));
    }
    state.counters["units"] = static_cast<double>(response.profile().units().units_size());
}
BENCHMARK(BM_OwnerEnterProfileLoad)->Unit(benchmark::kMillisecond);

// Peer: the same answer bytes parsed into a fresh message.
void BM_OwnerEnterRawParseFresh(benchmark::State& state) {
    const std::string bytes = scaled().SerializeAsString();
    for (auto _ : state) {
        OwnerEnterResponse response;
        benchmark::DoNotOptimize(response.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OwnerEnterRawParseFresh)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace context_enter_bench
