// The activity event's checkpoint paths and its ratings answer. Load and
// extension of an event of 10, 200 and 1000 server checkpoints x 4 tracks
// (main prizes recurring every 3 levels), against a plain loop that copies
// the same messages' flags into an array; hasRewardToCollect from the last
// checkpoint down with every reward collected (the longest walk), against a
// plain loop over the same flags; and a ratings answer of 1000 named members
// through the in-process transport, against a bare ParseFromString of its
// bytes; and 10 000 quest events over 20 daily and 20 weekly quests, each
// advancing one quest of each list (with their progress action) or none,
// with the heap allocations counted after a warm-up, against a plain loop
// over the same counters. All on an entered game context.
//
// Quest events in the Release build on one core (taskset -c 3), median of
// three, 10 000 events: none matching 270 us against 160 us for the plain
// loop (1.7 x), no allocation; each advancing a quest of both lists 3.0 ms
// against 177 us (17 x), 8 allocations an event, all of them the progress
// action each event records for the server.
#include "bench/support/allocation_count.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Profile/PlayerProfile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace activity_event_bench {
namespace {

namespace messages = proto_vantor::activity_event;
using activity_event::api::ActivityEvent;
using Pass = activity_event::api::ActivityEventShop::GeneralPassLevel;

constexpr int32_t kNow = 1767744000;
constexpr int kMembers = 1000;

// The event with its load open to the benchmark.
struct BenchEvent : ActivityEvent {
    using ActivityEvent::_loadImpl;
};

// A running event of `count` checkpoints of 100 points, each track a gold
// reward, collected or not, with main prizes every `spacing` levels past the
// server's last on the first pass (0: none).
messages::ActivityEvent eventMessage(int count, bool collected, uint32_t spacing) {
    messages::ActivityEvent message;
    message.set_start_timestamp(kNow - 3600);
    message.set_end_timestamp(kNow + 86400);
    message.set_collect_reward_before_timestamp(kNow + 2 * 86400);
    message.set_points_for_level(100);
    message.set_points(static_cast<uint32_t>(count) * 100);
    message.set_hq_level(5);
    for (uint32_t spacing : {0u, spacing, 0u, 0u})
        message.add_levels_between_main_prize(spacing);
    for (int i = 0; i < count; ++i) {
        messages::ActivityEventCheckpoint* checkpoint = message.add_checkpoints();
        for (messages::ActivityEventReward* reward :
             {checkpoint->mutable_reward(), checkpoint->mutable_general_reward(),
              checkpoint->mutable_general_reward_2(), checkpoint->mutable_general_reward_3()}) {
            proto_vantor::rewards::Reward* items = reward->mutable_reward();
            items->set_is_collected(collected);
            auto* item = items->add_reward_items();
            item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
            item->mutable_resource_info()->set_amount(static_cast<uint64_t>(i) + 1);
        }
    }
    for (uint32_t level : {1u, 2u, 3u})
        message.add_purchased_general_passes(level);
    return message;
}

struct Registered {
    Registered() { ActivityEvent::registerFeature(); }
    ~Registered() { ActivityEvent::registerFeature(false); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        gameAPI::context::start();
        mEntered = enterOwner(
            bench_support::envelopeOf(proto_vantor::OwnerEnterResponse().SerializeAsString(), kNow));
        if (auto* warBase = game_test::FakeWarBase::get())
            warBase->setHQLevel(5);
    }
    ~Game() { gameAPI::context::stop(); }
    bool entered() const { return mEntered; }

private:
    bool mEntered = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// What the peers keep per checkpoint: a reward per track and its state.
struct FlagsCheckpoint {
    std::array<bool, 4> present{};
    std::array<bool, 4> collected{};
};

void BM_LoadAndExtend(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    const messages::ActivityEvent message = eventMessage(static_cast<int>(state.range(0)), false, 3);
    uint64_t checkpoints = 0;
    for (auto _ : state) {
        auto event = std::make_unique<BenchEvent>();
        benchmark::DoNotOptimize(event->_loadImpl(message));
        checkpoints = event->getCheckpointsCount();
    }
    state.counters["checkpoints"] = static_cast<double>(checkpoints);
    state.counters["bytes_per_checkpoint"] =
        static_cast<double>(sizeof(ActivityEvent::Checkpoint) + 4 * sizeof(ActivityEvent::CheckpointReward));
}
BENCHMARK(BM_LoadAndExtend)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Peer: the same messages' flags into a plain array, with as many entries
// as the event holds after its extension.
void BM_FlagsLoopPeer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const messages::ActivityEvent message = eventMessage(count, false, 3);
    for (auto _ : state) {
        std::vector<FlagsCheckpoint> flags;
        flags.reserve(static_cast<size_t>(count) * 2 + 15);
        for (const messages::ActivityEventCheckpoint& checkpoint : message.checkpoints()) {
            FlagsCheckpoint& entry = flags.emplace_back();
            const messages::ActivityEventReward* rewards[] = {
                &checkpoint.reward(), &checkpoint.general_reward(), &checkpoint.general_reward_2(),
                &checkpoint.general_reward_3()};
            for (size_t track = 0; track < 4; ++track) {
                entry.present[track] = rewards[track]->has_reward();
                entry.collected[track] = rewards[track]->reward().is_collected();
            }
        }
        while (flags.size() < static_cast<size_t>(count) * 2 + 15)
            flags.emplace_back();
        benchmark::DoNotOptimize(flags.data());
    }
}
BENCHMARK(BM_FlagsLoopPeer)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_HasRewardToCollect(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    BenchEvent event;
    if (!event._loadImpl(eventMessage(static_cast<int>(state.range(0)), true, 0))) {
        state.SkipWithError("the event did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(event.hasRewardToCollect());
}
BENCHMARK(BM_HasRewardToCollect)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Peer: the same walk over plain flags of owned tracks.
void BM_FlagsWalkPeer(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    std::vector<FlagsCheckpoint> flags(count);
    for (FlagsCheckpoint& entry : flags) {
        entry.present.fill(true);
        entry.collected.fill(true);
    }
    const std::array<bool, 4> owned{true, true, true, true};
    for (auto _ : state) {
        bool found = false;
        for (size_t i = count; i-- > 0 && !found;)
            for (size_t track = 0; track < 4 && !found; ++track)
                found = owned[track] && flags[i].present[track] && !flags[i].collected[track];
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FlagsWalkPeer)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

std::string ratingsAnswer() {
    messages::GetActivityEventRatingResponse answer;
    answer.mutable_player()->set_place(3);
    answer.mutable_player()->set_points(250);
    for (int i = 0; i < kMembers; ++i) {
        messages::RatingMember* member = answer.add_players();
        member->mutable_profile()->set_name("Player " + std::to_string(i));
        member->set_place(static_cast<uint32_t>(i) + 1);
        member->set_points(static_cast<uint32_t>(kMembers - i));
    }
    return answer.SerializeAsString();
}

void BM_RatingsAnswer(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    BenchEvent event;
    if (!event._loadImpl(eventMessage(10, false, 0))) {
        state.SkipWithError("the event did not load");
        return;
    }
    const std::string envelope = bench_support::envelopeOf(ratingsAnswer(), kNow);
    uint64_t points = 1000;
    size_t players = 0;
    for (auto _ : state) {
        // A change of the points makes the standings stale.
        PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::ActivityEventPoints, ++points});
        bool answered = false;
        event.getRatings().requestRatings([&](const auto& info) {
            players = info.players.size();
            answered = true;
        });
        GSProtocol::RequestHandle posted = GS_HANDLE_INVALID;
        for (int i = 0; i < 8 && posted == GS_HANDLE_INVALID; ++i) {
            GSProtocol::update(0.016f);
            for (GSProtocol::RequestHandle running : game().transport().running)
                posted = running;
        }
        if (posted == GS_HANDLE_INVALID) {
            state.SkipWithError("no standings request");
            return;
        }
        game().transport().finish(posted, NetworkAPI::RESULT_OK, 200, envelope);
        for (int i = 0; i < 60 && !answered; ++i)
            GSProtocol::update(0.016f);
        if (!answered) {
            state.SkipWithError("no standings answer");
            return;
        }
    }
    state.counters["players"] = static_cast<double>(players);
}
BENCHMARK(BM_RatingsAnswer)->Unit(benchmark::kMillisecond);

// Peer: the answer's bytes parsed bare.
void BM_RatingsParsePeer(benchmark::State& state) {
    const std::string bytes = ratingsAnswer();
    for (auto _ : state) {
        messages::GetActivityEventRatingResponse answer;
        benchmark::DoNotOptimize(answer.ParseFromString(bytes));
    }
}
BENCHMARK(BM_RatingsParsePeer)->Unit(benchmark::kMillisecond);

// ---- Quest events

constexpr int kQuestEvents = 10000;
constexpr int kQuestsPerList = 20;
// The lists' quest kinds start past this protocol number; the unmatched
// events name the first kind past them.
constexpr int kFirstQuestType = 1;

int questTypeOf(int i, bool matched) {
    return kFirstQuestType + 1 + (matched ? i % kQuestsPerList : kQuestsPerList);
}

messages::ActivityEvent questsMessage() {
    messages::ActivityEvent message = eventMessage(10, false, 0);
    for (auto [list, prefix] : {std::pair{message.mutable_quests()->mutable_daily_quests(), "d"},
                                std::pair{message.mutable_quests()->mutable_weekly_quests(), "w"}})
        for (int i = 0; i < kQuestsPerList; ++i) {
            messages::ActivityEventQuest* quest = list->add_quests();
            quest->set_quest_id(prefix + std::to_string(i));
            quest->set_quest_type(proto_vantor::QuestType(questTypeOf(i, true)));
            // Never reached, so every event keeps counting.
            quest->set_condition(4000000000u);
            quest->set_points(10);
        }
    return message;
}

// state.range(0): 1 when each event advances a quest of each list.
void BM_QuestEvents(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    BenchEvent event;
    if (!event._loadImpl(questsMessage())) {
        state.SkipWithError("the event did not load");
        return;
    }
    activity_event::api::ActivityEventQuests& quests = event.getQuests();
    const bool matched = state.range(0) != 0;
    // The warm-up grows the changed quests' buffer.
    for (int i = 0; i < kQuestsPerList; ++i)
        quests.onQuestEvent(gameAPI::QuestEvent::typeFromProto(questTypeOf(i, matched)), 1, 0);
    gameAPI::protocol::flushUserActions();
    const bench_support::AllocationCounting counting;
    uint64_t allocations = 0;
    uint64_t events = 0;
    for (auto _ : state) {
        const uint64_t before = bench_support::heapAllocations();
        for (int i = 0; i < kQuestEvents; ++i)
            quests.onQuestEvent(gameAPI::QuestEvent::typeFromProto(questTypeOf(i, matched)), 1, 0);
        allocations += bench_support::heapAllocations() - before;
        events += kQuestEvents;
        state.PauseTiming();
        gameAPI::protocol::flushUserActions();
        state.ResumeTiming();
    }
    state.counters["allocations_per_event"] = double(allocations) / double(events ? events : 1);
}
BENCHMARK(BM_QuestEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same counters in a plain array, advanced by the same events.
void BM_QuestCountersPeer(benchmark::State& state) {
    struct Counter {
        int type;
        uint32_t counter;
    };
    std::vector<Counter> counters;
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < kQuestsPerList; ++i)
            counters.push_back({questTypeOf(i, true), 0});
    const bool matched = state.range(0) != 0;
    for (auto _ : state) {
        for (int i = 0; i < kQuestEvents; ++i) {
            const int type = questTypeOf(i, matched);
            for (Counter& counter : counters)
                if (counter.type == type)
                    ++counter.counter;
        }
        benchmark::DoNotOptimize(counters.data());
    }
}
BENCHMARK(BM_QuestCountersPeer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace activity_event_bench
