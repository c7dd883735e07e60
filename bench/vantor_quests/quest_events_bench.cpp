// The quest-event fan-out: 10,000 quest events, each handed to every quest
// of six lists of 30 quests, as the lists pass the bus's events on during a
// battle's burst. Peer in the same run: a plain loop over a vector of
// records (type, param, counter, collected) applying the same three rules,
// which it reads off the quest model itself, so both count alike.
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Features/Quests/Api/Quest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace quest_events_bench {
namespace {

using quests::api::Quest;
using Type = gameAPI::QuestEvent::Type;

constexpr int kLists = 6;
constexpr int kQuestsPerList = 30;
constexpr int kEvents = 10000;
constexpr uint32_t kTypeCount = static_cast<uint32_t>(Type::Num);

struct Event {
    Type type;
    uint32_t value;
    uint32_t param;
};

// Quest i of list l: kinds spread over the whole table; the kinds of a level
// ask for level 40.
proto_vantor::Quest questMessage(int list, int index) {
    proto_vantor::Quest message;
    const uint32_t type = static_cast<uint32_t>(list * 41 + index * 5) % kTypeCount;
    message.set_quest_type(proto_vantor::QuestType(type + 1));
    message.set_quest_id(static_cast<uint32_t>(index + 1));
    message.set_counter(1);
    message.set_condition(40);
    return message;
}

std::vector<std::vector<Quest>> makeLists() {
    std::vector<std::vector<Quest>> lists(kLists);
    for (int list = 0; list < kLists; ++list)
        for (int index = 0; index < kQuestsPerList; ++index) {
            Quest quest(Quest::AggregatorType::Campaign);
            if (quest.load(questMessage(list, index)))
                lists[list].push_back(quest);
        }
    return lists;
}

// Events of the lists' kinds with their params, in a fixed random order.
std::vector<Event> makeEvents(const std::vector<std::vector<Quest>>& lists) {
    std::vector<Event> kinds;
    for (const auto& list : lists)
        for (const Quest& quest : list)
            kinds.push_back({quest.getType(), 0, quest.getParam()});
    std::mt19937 random(7);
    std::vector<Event> events;
    for (int i = 0; i < kEvents; ++i) {
        Event event = kinds[random() % kinds.size()];
        event.value = 1 + random() % 50;
        events.push_back(event);
    }
    return events;
}

void BM_QuestModelFanOut(benchmark::State& state) {
    std::vector<std::vector<Quest>> lists = makeLists();
    const std::vector<Event> events = makeEvents(lists);
    for (auto _ : state) {
        for (const Event& event : events)
            for (auto& list : lists)
                for (Quest& quest : list)
                    quest.onQuestEvent(event.type, event.value, event.param);
        benchmark::DoNotOptimize(lists.data());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_QuestModelFanOut);

enum class Rule : uint8_t { Add, Max, Set };

// Each kind's rule as the model applies it: 5 then 3 gives 8, 5 or 3.
std::array<Rule, kTypeCount> probeRules() {
    std::array<Rule, kTypeCount> rules{};
    for (uint32_t type = 0; type < kTypeCount; ++type) {
        proto_vantor::Quest message;
        message.set_quest_type(proto_vantor::QuestType(type + 1));
        message.set_condition(40);
        Quest quest(Quest::AggregatorType::Campaign);
        if (!quest.load(message))
            continue;
        quest.onQuestEvent(Type(type), 5, quest.getParam());
        quest.onQuestEvent(Type(type), 3, quest.getParam());
        rules[type] = quest.getCounter() == 8 ? Rule::Add : quest.getCounter() == 5 ? Rule::Max : Rule::Set;
    }
    return rules;
}

struct PlainQuest {
    Type type;
    uint32_t param;
    uint32_t counter;
    uint32_t prevCounter;
    bool collected;
};

void BM_PlainRecordsFanOut(benchmark::State& state) {
    const std::array<Rule, kTypeCount> rules = probeRules();
    const std::vector<std::vector<Quest>> lists = makeLists();
    const std::vector<Event> events = makeEvents(lists);
    std::vector<PlainQuest> plain;
    for (const auto& list : lists)
        for (const Quest& quest : list)
            plain.push_back(
                {quest.getType(), quest.getParam(), quest.getCounter(), quest.getCounter(), false});
    for (auto _ : state) {
        for (const Event& event : events)
            for (PlainQuest& quest : plain) {
                if (quest.collected || quest.type != event.type || quest.param != event.param)
                    continue;
                quest.prevCounter = quest.counter;
                switch (rules[static_cast<uint32_t>(event.type)]) {
                case Rule::Add:
                    quest.counter =
                        quest.counter > UINT32_MAX - event.value ? UINT32_MAX : quest.counter + event.value;
                    break;
                case Rule::Max:
                    quest.counter = std::max(quest.counter, event.value);
                    break;
                case Rule::Set:
                    quest.counter = event.value;
                    break;
                }
            }
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_PlainRecordsFanOut);

} // namespace

} // namespace quest_events_bench
