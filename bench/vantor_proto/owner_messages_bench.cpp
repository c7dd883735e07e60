// The protocol messages the player feels: the owner-enter response parsed on
// the main thread (the typical fixture grown to about 2 MB, as a long-played
// account's state is), its serialisation, and one batch of 100 owner actions.
// Peer: protobuf's parse of the same bytes into a reused message, which keeps
// the allocations of the previous parse.
#include "bench/support/smoke_size.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace owner_messages_bench {
namespace {

using namespace proto_vantor;

const size_t kScaledEnterSize = bench_support::bySmoke<size_t>(2 * 1024 * 1024, 200 * 1024);
constexpr int kBatchSize = 100;

const std::filesystem::path kTypicalEnter =
    std::filesystem::path(__FILE__).parent_path() / "../../tests/fixtures/owner/enter_typical.textproto";

bool loadTypicalEnter(OwnerEnterResponse& response) {
    std::ifstream in(kTypicalEnter);
    std::stringstream text;
    text << in.rdbuf();
    return in && google::protobuf::TextFormat::ParseFromString(text.str(), &response);
}

// Appends copies of the original elements of `list` (the first `originals`).
template <class List> void repeatOnce(List* list, int originals) {
    for (int i = 0; i < originals; ++i)
        *list->Add() = list->Get(i);
}

// Grows the lists that grow with play (units, equipment, medals, commanders,
// mails, configs) by copies of their fixture entries until the response is
// about `target` bytes.
// Empty when the fixture cannot be read.
std::string scaledEnter(size_t target) {
    OwnerEnterResponse response;
    if (!loadTypicalEnter(response))
        return {};
    auto* profile = response.mutable_profile();
    auto* units = profile->mutable_units()->mutable_units();
    auto* equipment = profile->mutable_inventory()->mutable_equipments()->mutable_equipments();
    auto* medals = profile->mutable_inventory()->mutable_medals()->mutable_medals();
    auto* commanders = profile->mutable_commanders()->mutable_commanders();
    auto* mails = response.mutable_mailbox()->mutable_mails();
    auto* configs = response.mutable_configs();
    const int counts[] = {units->size(),      equipment->size(), medals->size(),
                          commanders->size(), mails->size(),     configs->size()};
    while (response.ByteSizeLong() < target) {
        repeatOnce(units, counts[0]);
        repeatOnce(equipment, counts[1]);
        repeatOnce(medals, counts[2]);
        repeatOnce(commanders, counts[3]);
        repeatOnce(mails, counts[4]);
        repeatOnce(configs, counts[5]);
    }
    return response.SerializeAsString();
}

const std::string& scaledEnterBytes(benchmark::State& state) {
    static const std::string bytes = scaledEnter(kScaledEnterSize);
    if (bytes.empty())
        state.SkipWithError("cannot read the typical owner-enter fixture");
    return bytes;
}

// A batch as the owner-action queue posts it: one action per envelope, the
// categories the game records most.
void addAction(ApplyOwnerActionRequest& batch, uint32_t uid) {
    auto* action = batch.add_actions();
    action->set_time_stamp(1700000000 + uid / 4);
    action->set_uid(uid);
    switch (uid % 6) {
    case 0: {
        auto* upgrade = action->mutable_units_actions()->mutable_unit_upgrade();
        upgrade->set_unit_id(1000 + uid);
        upgrade->set_levels_count(1);
        break;
    }
    case 1: {
        auto& collected = *action->mutable_war_base_actions()
                               ->mutable_collect_all_resources()
                               ->mutable_resources_by_building_ids();
        for (uint32_t building = 40; building < 43; ++building) {
            collected[building].set_resource_type(MONEY);
            collected[building].set_amount(120 + uid);
        }
        break;
    }
    case 2:
        action->mutable_medals_actions()->mutable_medal_take_off()->add_medal_ids(300 + uid);
        break;
    case 3: {
        auto* quest = action->mutable_activity_event_actions()
                          ->mutable_set_activity_event_quest_progress()
                          ->add_quests();
        quest->set_aggregator_type(activity_event::DAILY_QUESTS);
        quest->set_quest_id("daily_collect_resources");
        quest->set_counter(uid);
        break;
    }
    case 4: {
        auto* offers = action->mutable_shop_actions()->mutable_player_see_offers();
        offers->add_offer_ids("starter_pack");
        offers->add_offer_ids("gold_pack_2");
        offers->set_is_popup(true);
        offers->set_popup_id("4f1c2a9e-0b7d-4c55-9a1e-2f6d3b8c7e10");
        break;
    }
    default:
        action->mutable_event_actions()->mutable_event_claim_gain()->set_index(uid % 3);
        break;
    }
}

ApplyOwnerActionRequest actionBatch() {
    ApplyOwnerActionRequest batch;
    for (int i = 0; i < kBatchSize; ++i)
        addAction(batch, 5000 + i);
    return batch;
}

// The game parses every response into a message of its own.
void BM_OwnerEnterParseFresh(benchmark::State& state) {
    const std::string& bytes = scaledEnterBytes(state);
    for (auto _ : state) {
        OwnerEnterResponse response;
        benchmark::DoNotOptimize(response.ParseFromString(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_OwnerEnterParseFresh)->Unit(benchmark::kMillisecond);

// Peer: the same bytes into a message reused from the previous iteration.
void BM_OwnerEnterParseReused(benchmark::State& state) {
    const std::string& bytes = scaledEnterBytes(state);
    OwnerEnterResponse response;
    for (auto _ : state)
        benchmark::DoNotOptimize(response.ParseFromString(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_OwnerEnterParseReused)->Unit(benchmark::kMillisecond);

void BM_OwnerEnterSerialise(benchmark::State& state) {
    OwnerEnterResponse response;
    response.ParseFromString(scaledEnterBytes(state));
    std::string out;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(response.SerializeToString(&out));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_OwnerEnterSerialise)->Unit(benchmark::kMillisecond);

// One apply request of 100 actions, serialised as the queue posts it.
void BM_ActionBatchSerialise(benchmark::State& state) {
    const ApplyOwnerActionRequest batch = actionBatch();
    std::string out;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(batch.SerializeToString(&out));
    }
    state.SetItemsProcessed(state.iterations() * kBatchSize);
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ActionBatchSerialise)->Unit(benchmark::kMicrosecond);

// The queue's whole cost per batch: record 100 actions into the pending
// request it keeps, serialise, clear.
void BM_ActionBatchRecordSerialiseClear(benchmark::State& state) {
    ApplyOwnerActionRequest pending;
    std::string out;
    for (auto _ : state) {
        for (int i = 0; i < kBatchSize; ++i)
            addAction(pending, 5000 + i);
        out.clear();
        benchmark::DoNotOptimize(pending.SerializeToString(&out));
        pending.Clear();
    }
    state.SetItemsProcessed(state.iterations() * kBatchSize);
}
BENCHMARK(BM_ActionBatchRecordSerialiseClear)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace owner_messages_bench
