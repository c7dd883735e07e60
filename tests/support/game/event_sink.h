// Engine events of chosen ids and every quest event, recorded as (id, value)
// in arrival order. An engine event's value is its parameter read as a
// number, so the events that carry a value in the pointer slot (a uid, a unit
// name, a feature type) round-trip; events without one read 0. Main thread of
// the test only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/game_event_ids.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace game_test {

struct EventSink : event::SmartListener, gameAPI::QuestEvent::Listener {
    using Record = std::pair<int, uint64_t>;

    // Engine events of `ids`, as game_event::Id values.
    explicit EventSink(std::initializer_list<game_event::Id> ids) {
        for (game_event::Id id : ids) {
            const unsigned short number = event::number(id);
            regEvent(number, [this, number](void* param) {
                engine.emplace_back(number, static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(param)));
            });
        }
        gameAPI::QuestEvent::addListener(this);
    }
    ~EventSink() override { gameAPI::QuestEvent::removeListener(this); }
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;

    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
        quests.emplace_back(static_cast<int>(type), value);
    }

    // The engine events of one id received so far.
    size_t count(game_event::Id id) const {
        size_t found = 0;
        for (const Record& record : engine)
            found += record.first == event::number(id) ? 1 : 0;
        return found;
    }
    std::vector<Record> takeEngine() { return std::exchange(engine, {}); }
    std::vector<Record> takeQuests() { return std::exchange(quests, {}); }

    std::vector<Record> engine;
    std::vector<Record> quests;
};

} // namespace game_test
