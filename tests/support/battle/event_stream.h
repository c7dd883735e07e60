// A seeded stream of battle events of every type, as a recorded battle
// delivers them: times that never decrease (some equal), six units, slot and
// health values that exercise the replay writer's thinning, list counts
// within their capacity and random bytes elsewhere. Any thread; the caller
// owns the events.
#pragma once

#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/Random.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace battle_test {

inline battle::BattleEvent seededEvent(battle::Random& random, int32_t type, float time) {
    using battle::BattleEvent;
    BattleEvent event(type, random.randomInt(1, 1000), random.randomInt(1, 6), time);
    for (uint8_t& byte : event.payload)
        byte = uint8_t(random.next());
    auto count = [&](unsigned offset, int capacity) {
        event.set<int32_t>(offset, random.randomInt(0, capacity));
    };
    switch (type) {
    case BattleEvent::UnitCreated:
        event.set<int32_t>(20, random.randomBool() ? -1 : random.randomInt(1, 6));
        break;
    case BattleEvent::UnitHealth:
        event.set<int32_t>(16, random.randomInt(0, 4) == 0 ? 0 : random.randomInt(1, 100));
        break;
    case BattleEvent::UnitHealthChange:
        event.set<float>(16, random.randomInt(0, 4) == 0 ? 0.0005f : random.randomFloat(1, 50));
        event.set<uint8_t>(20, uint8_t(random.randomInt(0, 3) == 0 ? 1 : 0));
        break;
    case BattleEvent::UnitTeam:
        event.set<int32_t>(16, random.randomInt(0, 2));
        break;
    case BattleEvent::UnitUpdate:
        event.set<uint8_t>(16, uint8_t(random.randomInt(0, 1)));
        break;
    case BattleEvent::UnitModifiers: {
        BattleEvent groups(type, event.firstId, event.secondId, time);
        for (int i = random.randomInt(0, 16); i > 0; --i)
            groups.addModifierGroup(
                {random.randomInt(0, 37), random.randomInt(0, 60), random.randomInt(1, 5)});
        return groups;
    }
    case BattleEvent::UnitFire:
    case BattleEvent::BulletHitLasting:
    case BattleEvent::BulletHitPeriodic:
    case BattleEvent::BulletHit:
    case BattleEvent::BulletSpecial:
        count(16 + 80, 16);
        break;
    case BattleEvent::AbilityRicochet:
        count(16 + 80, 16);
        count(104 + 80, 16);
        break;
    case BattleEvent::OrderSeveralTargets:
        count(16 + 64, 16);
        break;
    case BattleEvent::OrderMinesDeployment:
        count(16 + 384, 32);
        break;
    case BattleEvent::PausedByOrder:
        event.set<uint8_t>(16, 0);
        count(24 + 128, 16);
        break;
    default:
        break;
    }
    return event;
}

// Every type with a byte form once (in order), then random types, half of
// them of the kinds the writer thins; each event 0 to 0.02 s after the one
// before, from 0.05 s.
inline std::vector<battle::BattleEvent> seededStream(uint64_t seed, size_t count) {
    using battle::BattleEvent;
    constexpr int32_t kThinned[] = {BattleEvent::UnitMove,         BattleEvent::UnitHealth,
                                    BattleEvent::UnitHealthChange, BattleEvent::UnitTeam,
                                    BattleEvent::UnitRotate,       BattleEvent::UnitModifiers,
                                    BattleEvent::UnitUpdate};
    battle::Random random(seed);
    std::vector<battle::BattleEvent> events;
    events.reserve(count);
    float time = 0.05f;
    for (size_t i = 0; i < count; ++i) {
        int32_t type = i < BattleEvent::Num  ? int32_t(i)
                       : random.randomBool() ? kThinned[random.randomInt(0, int(std::size(kThinned)) - 1)]
                                             : random.randomInt(0, BattleEvent::Num - 1);
        if (type == BattleEvent::VyxBarricade)
            type = BattleEvent::UnitMove;
        events.push_back(seededEvent(random, type, time));
        time += random.randomInt(0, 3) == 0 ? 0.0f : random.randomFloat(0.0f, 0.02f);
    }
    return events;
}

} // namespace battle_test
