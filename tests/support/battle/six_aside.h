// Six units a side with two commanders each, both teams' orders used
// automatically, on the harness's clock: the battle the orders scenario and
// the replay round trip fight, its units' events posted by the real
// translators. Main thread of the test; it owns its battle.
#pragma once

#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
#include "tests/support/battle/unit_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace battle_test {

using CName = gameAPI::Commander::Name;

// Commanders of `name` use `order` (a specialization is made up when the
// stats have none, as an order needs one).
inline void giveOrder(CName name, const char* order) {
    plist::Elem stats =
        game_test::configDict(16, std::string("stats.") + gameAPI::Commander::nameToString(name));
    stats.removeElem("ability");
    stats.addString("ability", order);
    if (!stats.getElem("specialization").getString("")[0]) {
        stats.removeElem("specialization");
        stats.addString("specialization", "tank");
    }
}

class SixAside {
public:
    // `beforeUnits` runs on the inited battle before its units are made
    // (recorders, a replay writer, views on the translator).
    explicit SixAside(uint64_t seed, const std::function<void(SixAside&)>& beforeUnits = {}) : mBattle(seed) {
        // The same commander uids on every run.
        gameAPI::Commander::initSystem(500);
        // The translator posts what the commanders' energy reads of the units.
        mBattle.field->addListener(&mTranslator);
        EXPECT_TRUE(mBattle.field->init(&mBattle.context, &mBattle.manager, 90));
        mBattle.field->setSpeed(true, true, 1);
        if (beforeUnits)
            beforeUnits(*this);
        const std::pair<Name, float> left[] = {{Name::T34, 20}, {Name::UssrInfantry, 40}, {Name::Su76, 0},
                                               {Name::Kv1, 25}, {Name::PanzerIv, 10},     {Name::Lefh18, 5}};
        const std::pair<Name, float> right[] = {{Name::Panther, 300},  {Name::Stg44Soldiers, 280},
                                                {Name::BisonIi, 320},  {Name::ArmoredTroops, 285},
                                                {Name::PanzerIv, 295}, {Name::Kv1, 310}};
        for (const auto& [name, x] : left)
            add(Team::Left, name, x);
        for (const auto& [name, x] : right)
            add(Team::Right, name, x);
        lend(Team::Left, CName::KRokossovsky, "aimed_fire_tanks");
        lend(Team::Left, CName::GZhukov, "phosphorous_bomb_infantry");
        lend(Team::Right, CName::WKeitel, "stunning_blow_infantry");
        lend(Team::Right, CName::AJodl, "mortar_round");
        CommanderOrdersManager& orders = *mBattle.field->getCommanderOrdersManager();
        orders.setAutoUse(true);
        for (Team team : {Team::Left, Team::Right})
            orders.addOrderListener(team, [this, team](CommanderOrders::OrderState state,
                                                       const gameAPI::Commander* commander,
                                                       const CommanderOrders::Positions* positions) {
                mOrders.push_back("order " + std::to_string(int(team)) + " " + std::to_string(int(state)) +
                                  " " +
                                  (commander ? gameAPI::Commander::nameToString(commander->getName()) : "-") +
                                  " " + std::to_string(positions ? positions->size() : 0) + " at " +
                                  std::to_string(mBattle.field->getBattleTime()));
            });
        for (BattleUnit* unit : mBattle.field->getUnits(Team::Both, -1, false))
            unit->start(nullptr, false);
        mBattle.field->start();
    }

    std::string run() {
        mBattle.runToFinish(95);
        std::string text = "finish " + finishText(mBattle.field->getFinishInfo()) + "\n";
        for (const std::string& line : mOrders)
            text += line + "\n";
        for (const auto& [type, count] : mBattle.events.countByType)
            text += "event type " + std::to_string(type) + " x" + std::to_string(count) + "\n";
        return text + listenerDigests(mListeners);
    }

    Battle& battle() { return mBattle; }
    battle::proxy::BattlefieldAPITranslator& translator() { return mTranslator; }

private:
    void add(Team team, Name name, float x) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, 10, true));
        model.setUID(uint32_t(1000 + mListeners.size()));
        BattleUnit* unit = mBattle.field->createUnit(team, gameAPI::EquippedUnitWithState(model), x, 0, -1);
        mListeners.push_back(std::make_unique<UnitListenerRecorder>());
        unit->addListener(mListeners.back().get());
    }
    void lend(Team team, CName name, const char* order) {
        giveOrder(name, order);
        auto commander = std::make_shared<gameAPI::Commander>();
        EXPECT_TRUE(commander->init(name, gameAPI::Commander::Tier::Common, 1, true));
        EXPECT_TRUE(mBattle.field->addCommander(team, commander));
    }

    Battle mBattle;
    battle::proxy::BattlefieldAPITranslator mTranslator{*mBattle.field};
    std::vector<std::unique_ptr<UnitListenerRecorder>> mListeners;
    std::vector<std::string> mOrders;
};

} // namespace battle_test
