// The war base world set up for a KRU battle page: the UI library's and the
// battle UI's atlases, the fighting configs and the battle config with seven
// places a side; the battle context is reset and the game context stopped as
// it goes. Main thread only; one at a time.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/war_base_world.h"
#include "sources/Features/Battle/Api/BattleContext.h"

#include <cstdint>

namespace bench_support {

struct KRUBattleWorld : WarBaseWorld {
    static constexpr unsigned kBattleConfig = 10;

    explicit KRUBattleWorld(int64_t now) {
        startWorld();
        startUi({"ui_library", "battle_ui"});
        enter(typicalBaseEnvelope(now));
        installFightingConfigs();
        installFixture(kBattleConfig, "battle");
        // Seven places a side.
        plist::Elem slots = plist::Elem(config::get(kBattleConfig)).getElem("slots_left");
        for (const int y : {60, 80}) {
            plist::Elem slot = slots.addDict(nullptr);
            slot.addInt("x", 50);
            slot.addInt("y", y);
        }
    }
    ~KRUBattleWorld() {
        page_manager::shutdown();
        battle::api::BattleContext::get()->reset();
        gameAPI::context::stop();
        stopUi();
    }

    // Seven roster units of the first kinds against seven of the next ones,
    // fought in the fifth country.
    static battle::api::AttackContext rosterAttack() {
        battle::api::AttackContext attack;
        attack.ownerSquad = rosterSquad(1, 0, 7);
        attack.enemySquad = rosterSquad(101, 7, 7);
        attack.country = gameAPI::Country(5);
        return attack;
    }

    QuietFeature feature;
};

} // namespace bench_support
