// What the runs of the game into a KRU battle page share: the battle's test
// configs over the bundle's placeholders, the game's draws from a fixed
// sequence, and the owner actions the fixture server received as protoc
// reads them. Main thread of the run only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/page_context/page_context.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/game/config_plists.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace kru_page_run {

inline uint32_t& drawState() {
    static uint32_t draws = 0;
    return draws;
}

// The game's draws outside the battle (the location's tiles, the effects),
// from a fixed sequence instead of the platform's generator, so the frames
// are the same in every run.
inline uint32_t fixedDraw() {
    drawState() = drawState() * 1664525u + 1013904223u;
    return drawState();
}

inline void useFixedDraws() {
    drawState() = 0;
    math::setRandomSource(fixedDraw);
}

// The bundle's configs are empty placeholders: the battle's come from the
// test configs, which the enter's answer leaves alone, with seven formation
// slots a side, the speed and auto-cast buttons open from the first mission
// and no reward for new medals.
inline void installBattleConfigs() {
    constexpr unsigned kBattleConfig = 10;
    constexpr unsigned kMedalsConfig = 62;
    battle_test::installKRUBattleConfigs();
    plist::Elem slots = plist::Elem(config::get(kBattleConfig)).getElem("slots_left");
    for (const glm::ivec2 point : {glm::ivec2(70, 60), glm::ivec2(30, 60)}) {
        plist::Elem slot = slots.addDict(nullptr);
        slot.addInt("x", point.x);
        slot.addInt("y", point.y);
    }
    for (const char* gate : {"battle_accelerate", "campaign_requirement_for_autocast.demo_ends",
                             "campaign_requirement_for_autocast.unlock_from"}) {
        plist::Elem from = game_test::configDict(kBattleConfig, gate);
        from.addString("stage", "tutorial_1");
        from.addInt("mission", 0);
    }
    plist::Elem(config::get(kMedalsConfig)).addArray("new_medal_rewards");
}

// The owner actions the server received, as protoc reads them, in order.
inline std::vector<std::string> recordedActions(const test_support::FixtureServer& server) {
    std::vector<std::string> texts;
    for (const auto& record : server.records("protocol"))
        if (record["path"] == "/proto_gs_api/owner/apply_actions")
            texts.push_back(proto_test::Protoc::decode(
                                "proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                test_support::decodeBase64(record["message_b64"].get<std::string>()))
                                .value_or(""));
    return texts;
}

// What the mode map that a player past the tutorial enters reads and the
// battle runs' owners and test configs leave out: a war base, the stage of
// its entries' requirements and the tiers of its offers' units.
inline void expectModeMapLogs() {
    test_support::logs().expectLog("Where is my HQ!?");
    test_support::logs().expectLog("elem.getElem(\"stage\").isValid()");
    test_support::logs().expectLog("!\"Invalid \" \"Tier\" \" name!\"");
}

inline bool& attackRequested() {
    static bool requested = false;
    return requested;
}

// A player past the tutorial enters on the mode map: the run attacks the
// campaign's current mission from there, once, as the campaign's attack does.
inline void attackFromModeMap(float) {
    if (attackRequested() || !run_screens::currentPageNamed("ModeMapPage"))
        return;
    attackRequested() = true;
    page_context::requestAttack(campaign::api::Campaign::get());
}

// The hooks of a run into a battle page: the fixed draws (so the unit kinds
// the game rolls come out the same in every run) and, unless the run plays
// the bundle as it is, the battle's test configs around the game root, with
// `Watch` on every frame; with `AttacksFromModeMap` the run goes into the
// campaign's battle from the mode map.
template <VaryManager::HandlerFunction Watch, bool InstallsBattleConfigs = true,
          bool AttacksFromModeMap = false>
struct BattleRunHooks {
    static void init() {
        useFixedDraws();
        root::init();
        if (InstallsBattleConfigs)
            installBattleConfigs();
        vary::addHandler(Watch, 0);
        attackRequested() = false;
        if (AttacksFromModeMap)
            vary::addHandler(attackFromModeMap, 0);
    }
    static void shutdown() {
        if (AttacksFromModeMap)
            vary::removeHandler(attackFromModeMap);
        vary::removeHandler(Watch);
        standin::clearJournal();
        root::shutdown();
        math::setRandomSource(nullptr);
    }
    static constexpr VantorViewController::GameHooks kHooks{init, shutdown};
};

} // namespace kru_page_run
