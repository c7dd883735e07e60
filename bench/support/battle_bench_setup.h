// The engine and configs the battle benchmarks fight on: the fixture
// battle configs, and fighting numbers (health, rates, reaches, speeds) for
// every unit kind, set up once while the battle files run. Main thread only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/sole_world.h"
#include "bench/support/unit_stats_config.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"
#include "tests/support/base/paths.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace bench_support {

// tests/fixtures/configs/<name>.plist as config `index`.
inline void installFixture(unsigned index, const char* name) {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/configs/" + name + ".plist",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    config::set(index, plist::loadFromMemory(bytes.data(), unsigned(bytes.size())), nullptr);
}

// Into the started configs: fighting numbers for every kind, the fixture
// abilities, commanders and orders, and the unit and commander systems read
// from them.
inline void installFightingConfigs() {
    installUnitStatsConfig();
    plist::Elem kinds = plist::Elem(config::get(65)).getElem("stats");
    for (int name = 0; name < kFightingUnitKinds; ++name) {
        plist::Elem kind = kinds.getElem(gameAPI::Unit::nameToString(gameAPI::Unit::Name(name)));
        kind.addFloat("hp", 2000);
        kind.addFloat("fire_rate", 1.0f + float(name % 3) * 0.25f);
        kind.addFloat("dist_min", 40.0f + float(name % 5) * 10);
        kind.addFloat("dist_max", 60.0f + float(name % 5) * 10);
        kind.addFloat("speed", 12);
        kind.addFloat("bullet_speed", 500);
        kind.addFloat("acc_time", 0.5f);
        kind.addFloat("dec_time", 0.3f);
    }
    gameAPI::Unit::initSystem(1);
    installFixture(3, "battle_abilities_stats");
    installFixture(14, "battle_commanders_config");
    installFixture(15, "battle_commander_orders");
    installFixture(16, "commanders_stats");
    gameAPI::Commander::initSystem(1);
}

// A side of `count` units in slots 1 to count, uids from `firstUid`, with
// two commanders or none.
inline gameAPI::Squad benchSquad(int count, uint32_t firstUid, bool commanders) {
    using gameAPI::Unit;
    gameAPI::Squad::Records records;
    gameAPI::Formation::Pairs positions;
    for (int i = 0; i < count; ++i) {
        Unit model;
        model.init(Unit::Name((int(firstUid) + i) % kFightingUnitKinds), Unit::Tier::Rare, 10, true);
        model.setUID(firstUid + uint32_t(i));
        records.emplace_back(model);
        positions.emplace_back(uint32_t(i + 1), firstUid + uint32_t(i));
    }
    gameAPI::Squad::Commanders lent;
    gameAPI::Formation::Pairs places;
    if (commanders) {
        using C = gameAPI::Commander::Name;
        for (C name : {C::KRokossovsky, C::GZhukov}) {
            auto commander = std::make_shared<gameAPI::Commander>();
            if (commander->init(name, gameAPI::Commander::Tier::Common, 1, true)) {
                places.emplace_back(uint32_t(places.size() + 1), commander->getUID());
                lent.push_back(commander);
            }
        }
    }
    gameAPI::Squad squad;
    squad.set(std::move(records), gameAPI::Formation(positions, places), std::move(lent));
    return squad;
}

// Engine configs with fighting numbers for every kind.
struct Setup {
    Setup() {
        event::init();
        plist::init();
        config::init();
        installFightingConfigs();
    }
    ~Setup() {
        config::shutdown();
        plist::shutdown();
        event::shutdown();
    }
};

// Shared by the battle files of a program; another file's world stops it.
inline Setup& setup() {
    return soleWorld<Setup>();
}

} // namespace bench_support
