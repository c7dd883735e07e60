// The battle events' byte form, walked by a Python decoder written apart
// from the game's code (battle_event_oracle.py), and the battle log.
#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/Log/BattleLog.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace battle_event_test {

using battle::BattleEvent;
using test_support::checkReport;
using test_support::logs;

// Serialised lengths by type; 13 is 20 + 12 per group.
const std::map<int, unsigned> kLengths = [] {
    std::map<int, unsigned> lengths;
    const std::pair<unsigned, std::vector<int>> table[] = {
        {16, {2, 4, 6, 41, 49, 50, 51, 52, 53, 1000}},
        {20, {7, 11, 16, 17, 23, 24, 29, 30, 31, 36, 43}},
        {24, {0, 20, 21, 25, 37, 47}},
        {25, {9, 38}},
        {28, {22, 48}},
        {32, {19, 45}},
        {36, {27, 28, 44}},
        {112, {32, 33}},
        {17, {15}},
        {18, {18}},
        {21, {14}},
        {23, {8}},
        {26, {12}},
        {29, {40}},
        {30, {3}},
        {34, {10}},
        {44, {1}},
        {93, {39}},
        {104, {34}},
        {108, {5}},
        {120, {35}},
        {153, {46}},
        {192, {26}},
        {412, {42}},
    };
    for (const auto& [length, types] : table)
        for (int type : types)
            lengths[type] = length;
    return lengths;
}();

// Every payload byte set to a value of its offset and type, so a field
// copied from the wrong place shows.
BattleEvent patterned(int type) {
    BattleEvent event(type, 100 + type, 200 + type, float(type) * 0.5f);
    for (unsigned offset = BattleEvent::kHeadSize; offset < BattleEvent::kSize; ++offset)
        *event.at(offset, 1) = uint8_t(offset * 31 + unsigned(type));
    return event;
}

BattleEvent withModifierGroups(int count) {
    BattleEvent event(BattleEvent::UnitModifiers, 7, 8, 1.5f);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(event.addModifierGroup({i, 60 - i, i * 3}));
    return event;
}

std::string hexOf(const uint8_t* bytes, unsigned width) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < width; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::vector<BattleEvent> everyType() {
    std::vector<BattleEvent> events;
    for (int type : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 18,
                     19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                     37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 1000})
        events.push_back(patterned(type));
    for (int groups : {0, 3, 16})
        events.push_back(withModifierGroups(groups));
    return events;
}

unsigned expectedLength(const BattleEvent& event) {
    if (event.type == BattleEvent::UnitModifiers)
        return 20 + 12 * unsigned(event.getModifierGroupCount());
    return kLengths.at(event.type);
}

bool hasByteForm(const BattleEvent& event) {
    return event.type >= 0 && event.type < BattleEvent::Num && event.type != BattleEvent::VyxBarricade;
}

TEST(BattleEvents, EveryTypeWritesItsTableLengthAndReadsBackWhatThePythonDecoderFinds) {
    logs().expectLog(checkReport("false"));
    const std::vector<BattleEvent> events = everyType();
    MemoryBuffer stream(64, MemoryBuffer::fAutoGrow);
    for (const BattleEvent& event : events) {
        EXPECT_EQ(battle::write(event, stream), expectedLength(event)) << "type " << event.type;
        // Writing the same record again gives the same bytes.
        MemoryBuffer first(64, MemoryBuffer::fAutoGrow), second(64, MemoryBuffer::fAutoGrow);
        battle::write(event, first);
        battle::write(event, second);
        ASSERT_EQ(first.getPosition(), second.getPosition());
        EXPECT_EQ(std::memcmp(first.getData(), second.getData(), first.getPosition()), 0) << event.type;
    }

    oracle::TempDir dir;
    oracle::writeFile(dir.file("events.bin"), stream.getData(), stream.getPosition());
    const oracle::Result decoded =
        oracle::run(oracle::python() + " " + test_support::sourceDir() +
                    "/tests/sources/Features/Battle/Api/battle_event_oracle.py " + dir.file("events.bin"));
    ASSERT_EQ(decoded.status, 0);
    std::istringstream lines(decoded.out);

    MemoryBuffer in(stream.getData(), stream.getPosition(), MemoryBuffer::fReadOnly);
    for (const BattleEvent& event : events) {
        SCOPED_TRACE("type " + std::to_string(event.type));
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        int type = 0;
        unsigned length = 0;
        fields >> type >> length;
        EXPECT_EQ(type, event.type);
        EXPECT_EQ(length, expectedLength(event));

        const unsigned start = in.getPosition();
        BattleEvent back;
        ASSERT_TRUE(battle::read(back, in));
        EXPECT_EQ(in.getPosition() - start, length);
        EXPECT_EQ(back.type, event.type);
        EXPECT_EQ(back.firstId, event.firstId);
        EXPECT_EQ(back.secondId, event.secondId);
        EXPECT_EQ(back.time, event.time);

        std::string field;
        while (fields >> field) {
            const unsigned offset = unsigned(std::stoul(field.substr(0, field.find(':'))));
            const std::string hex = field.substr(field.find(':') + 1);
            const unsigned width = unsigned(hex.size() / 2);
            EXPECT_EQ(hex, hexOf(event.at(offset, width), width)) << "offset " << offset;
            EXPECT_EQ(hexOf(back.at(offset, width), width), hex) << "offset " << offset;
        }
        if (!hasByteForm(event)) {
            // Only the head comes back.
            const BattleEvent headOnly(event.type, event.firstId, event.secondId, event.time);
            EXPECT_EQ(std::memcmp(&back, &headOnly, sizeof(back)), 0);
        }
    }
    EXPECT_TRUE(in.isEnd());
    std::string rest;
    EXPECT_FALSE(std::getline(lines, rest)) << rest;
    // Types 41, 52, 53 and 1000: three writes and one read each.
    EXPECT_EQ(logs().count(checkReport("false")), 16u);
}

TEST(BattleEvents, ModifierGroupsBeyondSixteenAreReadAndDropped) {
    MemoryBuffer stream(64, MemoryBuffer::fAutoGrow);
    const int32_t head[] = {BattleEvent::UnitModifiers, 1, 2, 0, 20};
    stream.write(head, sizeof(head));
    for (int32_t i = 0; i < 20; ++i) {
        const int32_t group[] = {i, 61, i + 1};
        stream.write(group, sizeof(group));
    }
    const int32_t trailer = 77;
    stream.write(&trailer, sizeof(trailer));

    MemoryBuffer in(stream.getData(), stream.getPosition(), MemoryBuffer::fReadOnly);
    BattleEvent event;
    ASSERT_TRUE(battle::read(event, in));
    EXPECT_EQ(in.getPosition(), 16u + 4 + 20 * 12);
    ASSERT_EQ(event.getModifierGroupCount(), 16);
    EXPECT_EQ(event.getModifierGroup(15).modifierType, 15);
    EXPECT_EQ(event.getModifierGroup(15).count, 16);
    EXPECT_FALSE(event.addModifierGroup({}));
}

TEST(BattleEvents, AReadThatRunsOutOfBytesFailsAndLeavesTheInputAtTheEventsStart) {
    MemoryBuffer stream(64, MemoryBuffer::fAutoGrow);
    battle::write(patterned(BattleEvent::UnitMove), stream);
    battle::write(patterned(BattleEvent::PausedByOrder), stream);
    // Cut inside the position list of the second event.
    const unsigned cut = 30 + 24 + 60;
    MemoryBuffer in(stream.getData(), cut, MemoryBuffer::fReadOnly);
    BattleEvent event;
    ASSERT_TRUE(battle::read(event, in));
    EXPECT_EQ(in.getPosition(), 30u);
    EXPECT_FALSE(battle::read(event, in));
    EXPECT_EQ(in.getPosition(), 30u);

    MemoryBuffer empty(stream.getData(), 0, MemoryBuffer::fReadOnly);
    EXPECT_FALSE(battle::read(event, empty));

    // Announcing more groups than follow fails the same way.
    const int32_t modifiers[] = {BattleEvent::UnitModifiers, 0, 0, 0, 2, 38, 61, 0};
    MemoryBuffer shortGroups(const_cast<int32_t*>(modifiers), sizeof(modifiers), MemoryBuffer::fReadOnly);
    EXPECT_FALSE(battle::read(event, shortGroups));
    EXPECT_EQ(shortGroups.getPosition(), 0u);

    logs().expectLog(checkReport("isptr || osptr"));
    EXPECT_FALSE(battle::serialize(event, nullptr, nullptr));
}

TEST(BattleEvents, AbilityAndPauseKinds) {
    for (int type = -1; type <= BattleEvent::Num; ++type) {
        const BattleEvent event(type, 0, 0, 0);
        EXPECT_EQ(event.isAbilityEvent(), type >= 24 && type <= 43) << type;
        EXPECT_EQ(event.isPausedByOrderEvent(), type == 46) << type;
    }
}

struct Recorder : battle::BattleEventListener {
    explicit Recorder(std::vector<std::string>& calls, std::string name)
        : calls(calls), name(std::move(name)) {}
    void onBattleEvent(const BattleEvent& event) override {
        calls.push_back(name + " " + std::to_string(event.type));
    }
    std::vector<std::string>& calls;
    std::string name;
};

TEST(BattleLog, ListenersHearEachEventOnceInRegistrationOrder) {
    std::vector<std::string> calls;
    Recorder a(calls, "a"), b(calls, "b"), c(calls, "c");
    battle::BattleLog log;
    log.addListener(&a);
    log.addListener(&b);
    log.addListener(&c);
    logs().expectLog(checkReport("!find"));
    log.addListener(&a);
    logs().expectLog(checkReport("listener"));
    log.addListener(nullptr);
    log.removeListener(nullptr);
    log.onEvent(BattleEvent(5, 0, 0, 0));
    log.removeListener(&b);
    log.removeListener(&b);
    log.onEvent(BattleEvent(6, 0, 0, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"a 5", "b 5", "c 5", "a 6", "c 6"}));
    EXPECT_EQ(logs().count(checkReport("listener")), 2u);
}

// Hears some types and admits, of those it thins, the events its answers say.
struct Thinner : Recorder {
    Thinner(std::vector<std::string>& calls, std::string name, battle::BattleEventTypes heard,
            battle::BattleEventTypes thinned, std::vector<bool> answers)
        : Recorder(calls, std::move(name)), heard(heard), thinned(thinned), answers(std::move(answers)) {}
    battle::BattleEventTypes getHeardTypes() const override { return heard; }
    battle::BattleEventAdmitter getAdmitter(int32_t type) const override {
        return (thinned & battle::eventTypeBit(type)) != 0 ? admits : nullptr;
    }
    static bool admits(battle::BattleEventListener& listener, const battle::BattleEventHead& head) {
        auto& self = static_cast<Thinner&>(listener);
        self.calls.push_back(self.name + " admits " + std::to_string(head.type) + "?");
        const bool yes = self.asked < self.answers.size() && self.answers[self.asked];
        ++self.asked;
        return yes;
    }
    battle::BattleEventTypes heard;
    battle::BattleEventTypes thinned;
    std::vector<bool> answers;
    size_t asked = 0;
};

TEST(BattleLog, ListenersAreToldOnlyTheirTypesAndAskedOnlyOfThoseTheyThin) {
    using battle::eventTypeBit;
    std::vector<std::string> calls;
    Thinner moves(calls, "moves", eventTypeBit(3) | eventTypeBit(12), eventTypeBit(3), {false, true});
    Thinner deaths(calls, "deaths", battle::eventTypeRange(19, 22), 0, {});
    // Types outside the table are heard only by those that hear every type.
    Recorder all(calls, "all");
    battle::BattleLog log;
    log.addListener(&moves);
    log.addListener(&deaths);
    log.addListener(&all);
    for (int32_t type : {3, 3, 12, 22, 60, -1})
        log.onEvent(BattleEvent(type, 0, 0, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"moves admits 3?", "all 3", "moves admits 3?", "moves 3",
                                               "all 3", "moves 12", "all 12", "deaths 22", "all 22",
                                               "all 60", "all -1"}));
    calls.clear();
    log.removeListener(&all);
    log.onEvent(BattleEvent(60, 0, 0, 0));
    EXPECT_TRUE(calls.empty());
}

TEST(BattleLog, APostedEventIsBuiltOnceAndOnlyWhenAListenerAdmitsIt) {
    std::vector<std::string> calls;
    const battle::BattleEventTypes move = battle::eventTypeBit(3);
    Thinner first(calls, "first", move, move, {false, true, false});
    Thinner second(calls, "second", move, move, {false, true, true});
    battle::BattleLog log;
    log.addListener(&first);
    log.addListener(&second);
    int built = 0;
    for (int i = 0; i < 3; ++i) {
        log.post({3, 7, 7, 1.5f, 4, 9}, [&](BattleEvent& event) {
            ++built;
            EXPECT_EQ(event.firstId, 7);
            EXPECT_EQ(event.time, 1.5f);
            EXPECT_EQ(event.get<int32_t>(16), 4);
            EXPECT_EQ(event.get<int32_t>(20), 9);
            event.set<float>(16, 2.0f);
        });
    }
    // Nobody admitted the first; both the second; only the second listener the third.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first admits 3?", "second admits 3?", "first admits 3?",
                                               "first 3", "second admits 3?", "second 3", "first admits 3?",
                                               "second admits 3?", "second 3"}));
    // A type nobody hears is neither asked about nor built.
    calls.clear();
    log.post({22, 7, 7, 1.5f}, [&](BattleEvent&) { ++built; });
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(calls.empty());
}

} // namespace battle_event_test
