// A seeded KRU battle of the shared attack squads (tests/fixtures/attack/
// ussr_squad against enemy_squad) fought on a manager of its own, its events
// posted by the real translator and recorded by the battle core's writer as
// a replay body with its replay information; and the configs it fights with.
// Main thread of the test; the recording is a plain value.
#pragma once

#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/unit_configs.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace battle_test {

// The model, unit, commander and battle configs, with the unit and
// commander systems read from them, into the started config module.
inline void installKRUBattleConfigs() {
    game_test::installModelConfigs();
    game_test::installUnitConfigs();
    game_test::installCommanderConfigs();
    game_test::installBattleUnitStats();
    game_test::installBattleAbilityStats();
    game_test::installConfigPlist(10, "battle");
    game_test::installConfigPlist(9, "battle_auras");
    game_test::installConfigPlist(27, "battle_experiments");
    gameAPI::Unit::initSystem(100);
    gameAPI::Commander::initSystem(500);
}

struct KRURecording {
    std::string body;
    battle::api::ReplayInfo info;
    // Battle seconds the fight lasted.
    float seconds = 0.0f;
};

// Fights the battle in `country` to its end (at most 95 s), calling
// `afterStep` after each 1/60 s step.
inline KRURecording recordKRUBattle(gameAPI::AttackingFeature& feature, uint64_t seed, int country,
                                    const std::function<void(battle::api::KRUBattlefield&)>& afterStep = {}) {
    KRURecording recording;
    auto live = std::make_unique<BattleOf<battle::api::KRUBattlefield>>(seed);
    battle::api::Battlefield::setDefaultInstance(live->field.get());
    // As on the battle page, the translator posts the units' events to the log.
    auto translator = std::make_unique<battle::proxy::BattlefieldAPITranslator>(*live->field);
    live->field->addListener(translator.get());
    battle::api::AttackContext attack;
    for (auto [squad, name] : {std::pair{&attack.ownerSquad, "ussr_squad.textproto"},
                               std::pair{&attack.enemySquad, "enemy_squad.textproto"}})
        EXPECT_TRUE(squad->load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/" + std::string(name))));
    attack.country = gameAPI::Country(country);
    EXPECT_TRUE(live->context.load(&feature, attack));
    auto writer = std::make_unique<battle::api::LogReplayWriter>(*live->field, live->field->getBattleLog());
    EXPECT_TRUE(live->field->init(&live->context, &live->manager, 90));
    live->field->start();
    writer->start();
    for (int i = 0; i < 95 * 60 && !live->field->isFinished(); ++i) {
        live->step();
        if (afterStep)
            afterStep(*live->field);
    }
    EXPECT_TRUE(live->field->isFinished());
    writer->finish();
    recording.seconds = live->field->getBattleTime();
    recording.info =
        battle::api::ReplayInfo::create(live->field->getBattleSeconds(), *live->field,
                                        uint32_t(live->field->getFinishInfo().result), &live->context);
    const MemoryBuffer body = writer->getCompressedData();
    recording.body.assign(reinterpret_cast<const char*>(body.getData()), body.getSize());
    writer.reset();
    translator.reset();
    battle::api::Battlefield::destroy(live->field.release());
    return recording;
}

} // namespace battle_test
