// The quest lists of the quests feature. Events: a burst of mixed quest
// events (kills, spending, summons) through the bus to the six lists of 30 or
// 300 quests each, with the lists' own fan-out and the story's current-quest
// look-ups; peer in the same run, a plain loop over records of the same
// quests adding the same values. Load: the owner state's six lists of 30, 300
// or 3000 quests taken by the feature (duplicate checks included); peer,
// protobuf's ParseFromArray of the same bytes.
#include "TolmarEngine/native/core/Vary.h"
#include "bench/support/game_context_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Tools/api_tools.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace quest_lists_bench {
namespace {

using quests::api::QuestsLogic;
using Type = gameAPI::QuestEvent::Type;

constexpr int kEvents = 1000;
constexpr int64_t kNow = 1767744000;
constexpr Type kKinds[] = {Type::KillTank, Type::KillInfantry, Type::SpendGold, Type::SpendSteel,
                           Type::SummonUnit};

// The engine, with the timers that lists replaced or dropped out of their
// queues: they leave at the next update.
bench_support::GameContextWorld& world() {
    static bench_support::GameContextWorld w;
    static const bool clockSet = (GSProtocol::testing::setServerTime(kNow), true);
    (void)clockSet;
    vary::update(0.02f);
    return w;
}

// List l's quest i: one of the kinds, a condition no other quest of its kind
// in the list has, so no duplicate is reported, and far enough that few
// finish during a run.
proto_vantor::Quest questMessage(int list, int index) {
    proto_vantor::Quest quest;
    quest.set_quest_type(proto_vantor::QuestType(static_cast<int>(kKinds[index % 5]) + 1));
    quest.set_quest_id(static_cast<uint32_t>(list * 100000 + index + 1));
    quest.set_condition(static_cast<uint32_t>(1000000 + index));
    quest.set_config_index(static_cast<uint32_t>(index));
    return quest;
}

template <class List> void fill(List* list, int list_index, int count) {
    for (int i = 0; i < count; ++i)
        *list->add_quests() = questMessage(list_index, i);
}

proto_vantor::PartialUpdateResponse ownerQuests(int count) {
    proto_vantor::PartialUpdateResponse response;
    proto_vantor::Quests& quests = *response.mutable_quests();
    const auto now = static_cast<uint32_t>(api_tools::getServerTime());
    fill(quests.mutable_daily_quests(), 0, count);
    quests.mutable_daily_quests()->set_update_at(now + 86400);
    fill(quests.mutable_weekly_quests(), 1, count);
    quests.mutable_weekly_quests()->set_update_at(now + 86400);
    fill(quests.mutable_campaign_quests(), 2, count);
    fill(quests.mutable_bootcamp_quests(), 3, count);
    quests.mutable_bootcamp_quests()->add_rewards();
    quests.mutable_bootcamp_quests()->add_vip_rewards();
    quests.mutable_bootcamp_quests()->set_completing_before_timestamp(now + 86400);
    quests.mutable_bootcamp_quests()->set_collect_before_timestamp(now + 2 * 86400);
    fill(quests.mutable_daily_login_quests(), 4, count);
    quests.mutable_daily_login_quests()->set_start_timestamp(now - 1000 * 86400);
    quests.mutable_daily_login_quests()->set_time_for_complete_quest(86400);
    fill(quests.mutable_story_quests(), 5, count);
    return response;
}

struct Event {
    Type type;
    uint32_t value;
};

std::vector<Event> mixedEvents() {
    std::mt19937 random(11);
    std::vector<Event> events;
    for (int i = 0; i < kEvents; ++i)
        events.push_back({kKinds[random() % 5], 1 + static_cast<uint32_t>(random() % 20)});
    return events;
}

void BM_QuestListsEvents(benchmark::State& state) {
    world();
    QuestsLogic quests;
    quests.partialUpdate(ownerQuests(static_cast<int>(state.range(0))));
    const std::vector<Event> events = mixedEvents();
    for (auto _ : state)
        for (const Event& event : events)
            gameAPI::QuestEvent::notify(event.type, event.value, 0);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_QuestListsEvents)->Arg(30)->Arg(300);

struct PlainQuest {
    Type type;
    uint32_t counter;
    uint32_t condition;
};

void BM_PlainRecordsEvents(benchmark::State& state) {
    std::vector<PlainQuest> plain;
    for (int list = 0; list < 6; ++list)
        for (int i = 0; i < state.range(0); ++i) {
            const proto_vantor::Quest quest = questMessage(list, i);
            plain.push_back({Type(quest.quest_type() - 1), 0, quest.condition()});
        }
    const std::vector<Event> events = mixedEvents();
    for (auto _ : state) {
        for (const Event& event : events)
            for (PlainQuest& quest : plain)
                if (quest.type == event.type && quest.counter < quest.condition)
                    quest.counter += event.value;
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_PlainRecordsEvents)->Arg(30)->Arg(300);

void BM_QuestsLoad(benchmark::State& state) {
    world();
    const proto_vantor::PartialUpdateResponse response = ownerQuests(static_cast<int>(state.range(0)));
    QuestsLogic quests;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quests.partialUpdate(response));
        state.PauseTiming();
        world();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 6 * state.range(0));
}
BENCHMARK(BM_QuestsLoad)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_ProtobufParseOfTheSameBytes(benchmark::State& state) {
    world();
    const std::string bytes = ownerQuests(static_cast<int>(state.range(0))).SerializeAsString();
    proto_vantor::PartialUpdateResponse parsed;
    for (auto _ : state)
        benchmark::DoNotOptimize(parsed.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    state.SetItemsProcessed(state.iterations() * 6 * state.range(0));
}
BENCHMARK(BM_ProtobufParseOfTheSameBytes)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace quest_lists_bench
