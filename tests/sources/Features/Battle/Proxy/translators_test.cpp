#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "sources/Features/Battle/Api/Actions/Action.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
#include "sources/Features/Battle/Proxy/BattlefieldReplayTranslator.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/recording_views.h"
#include "tests/support/battle/test_ability.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace battle_test {
namespace {

using battle::BattleEvent;
using battle::proxy::AbilityAPITranslator;
using battle::proxy::AbilityReplayTranslator;
using battle::proxy::BattlefieldAPITranslator;
using battle::proxy::BattlefieldReplayTranslator;
using battle::proxy::SquadAPITranslator;
using battle::proxy::SquadReplayTranslator;
using test_support::checkReport;
using test_support::logs;

// "event <type>" or the call's name: what a view got, in order.
std::vector<std::string> heads(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        const size_t space = line.find(' ');
        found.push_back(line.compare(0, 6, "event ") == 0 ? line.substr(0, line.find(' ', 6))
                                                          : line.substr(0, space));
    }
    return found;
}

// Keeps the events a listener got, whole.
struct EventKeeper : battle::BattleEventListener {
    std::vector<BattleEvent> events;
    void onBattleEvent(const BattleEvent& event) override { events.push_back(event); }
};

class TranslatorTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        battle->field->getBattleLog().addListener(&log);
    }

    // A started unit with a squad view attached before its start sequence.
    std::unique_ptr<SquadAPITranslator> startSquad(BattleUnit& unit) {
        auto squad = std::make_unique<SquadAPITranslator>(unit, -1);
        unit.addListener(squad.get());
        squad->addListener(&squadView);
        squad->start();
        squadView.lines.clear();
        return squad;
    }

    EventKeeper log;
    std::map<uint32_t, std::unique_ptr<RecordingAbilityView>> abilityViews;
    RecordingSquadView squadView{abilityViews};
};

TEST_F(TranslatorTest, ListenersAreRefusedWhenNullRepeatedOrBeyondFour) {
    BattlefieldAPITranslator translator(*battle->field);
    RecordingBattlefieldView views[5];
    for (const char* check : {"l != nullptr", "mListeners.find(l) < 0", "mListeners.canAdd()"})
        logs().expectLog(checkReport(check));
    translator.addListener(nullptr);
    translator.addListener(&views[0]);
    translator.addListener(&views[0]);
    for (RecordingBattlefieldView& view : views)
        translator.addListener(&view);
    EXPECT_EQ(1u, logs().count(checkReport("l != nullptr")));
    EXPECT_EQ(2u, logs().count(checkReport("mListeners.find(l) < 0")));
    EXPECT_EQ(1u, logs().count(checkReport("mListeners.canAdd()")));
    translator.onUpdateUnits();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::vector<std::string>{"onUpdateUnits"}, views[i].lines) << i;
    EXPECT_TRUE(views[4].lines.empty());
}

TEST_F(TranslatorTest, UnitLooksFollowItsAssistAndDisorientationAbilities) {
    struct Case {
        std::vector<int32_t> types;
        int32_t look;
    };
    // The later of the two in the unit's order wins: a unit keeps its
    // abilities by type, so a disorientation ability always follows an assist one.
    for (const Case& c :
         {Case{{26, 25}, 0}, Case{{25, 26}, 0}, Case{{26}, 0}, Case{{25}, 4}, Case{{3}, 24}, Case{{}, 24}}) {
        BattleUnit* unit = makeUnit(Name::T34);
        for (int32_t type : c.types)
            unit->addAbility(new TestAbility(*unit, type));
        EventKeeper events;
        SquadAPITranslator squad(*unit, -1);
        battle->field->getBattleLog().addListener(&events);
        squad.start();
        battle->field->getBattleLog().removeListener(&events);
        const auto looks = std::find_if(events.events.begin(), events.events.end(), [](const BattleEvent& e) {
            return e.type == BattleEvent::UnitLooks;
        });
        ASSERT_NE(looks, events.events.end());
        EXPECT_EQ(c.look, looks->get<int32_t>(16)) << c.types.size();
        EXPECT_EQ(24, looks->get<int32_t>(20));
    }
}

TEST_F(TranslatorTest, ANewUnitIsCreatedPlacedAndLookedAtBeforeItsAbilitiesAreAdded) {
    BattleUnit* unit = makeUnit(Name::T34, Team::Right, 40);
    unit->addAbility(new TestAbility(*unit, 4));
    unit->addAbility(new TestAbility(*unit, 12));
    SquadAPITranslator squad(*unit, 3);
    squad.addListener(&squadView);
    squad.start();
    EXPECT_EQ((std::vector<std::string>{"event 1", "event 3", "event 0", "onAddAbility", "onAddAbility"}),
              heads(squadView.lines));
    const BattleEvent& created = log.events.front();
    EXPECT_EQ(BattleEvent::UnitCreated, created.type);
    EXPECT_EQ(unit->getUID(), created.firstId);
    EXPECT_EQ(unit->getUID(), created.secondId);
    EXPECT_EQ(1, created.get<int32_t>(16));
    EXPECT_EQ(3, created.get<int32_t>(20));
    EXPECT_EQ(int32_t(Name::T34), created.get<int32_t>(24));
    EXPECT_EQ(100, created.get<int32_t>(36));
    // The ability translators take the abilities' uids and announce their types.
    const auto& abilities = unit->getAbilities();
    EXPECT_EQ(abilities[0]->getUid() + 1, abilities[1]->getUid());
    EXPECT_EQ("onAddAbility " + std::to_string(abilities[0]->getUid()) + " 4", squadView.lines.at(3));
    EXPECT_EQ(abilities[0]->getUid(), log.events[1].firstId);
    EXPECT_EQ(4, log.events[1].get<int32_t>(16));
    EXPECT_EQ(40.0f, log.events[3].get<float>(16));
    EXPECT_EQ(1, log.events[3].get<uint8_t>(24));
    // The creation events went to the log before any view was attached.
    ASSERT_EQ(2u, abilityViews.size());
    EXPECT_TRUE(abilityViews.begin()->second->lines.empty());
}

TEST_F(TranslatorTest, HealthChangesGiveAHealthEventThenTheirAmountOrDamage) {
    BattleUnit* unit = makeUnit(Name::T34);
    BattleUnit* shooter = makeUnit(Name::T34, Team::Right);
    auto squad = startSquad(*unit);
    const ActionParams source{shooter, Team::Right, nullptr};
    log.events.clear();

    unit->receiveDamage(0, &source, true, false, false, false, 30);
    unit->receiveDamage(2, nullptr, false, false, false, false, 5);
    unit->heal(5, source, 10);
    ASSERT_EQ((std::vector<std::string>{"event 8", "event 10", "event 8", "event 8", "event 9"}),
              heads(squadView.lines));
    const BattleEvent& damage = log.events[1];
    EXPECT_EQ(1, damage.get<uint8_t>(20));
    EXPECT_EQ(shooter->getUID(), damage.get<int32_t>(24));
    EXPECT_EQ(61, damage.get<int32_t>(28));
    EXPECT_EQ(unit->getHealthPercentInt(), log.events[3].get<int32_t>(16));
    EXPECT_GT(log.events[4].get<float>(16), 0);
    EXPECT_EQ(5, log.events[4].get<uint8_t>(20));
    EXPECT_EQ(shooter->getUID(), log.events[4].get<int32_t>(24));
}

TEST_F(TranslatorTest, AurasAreAnnouncedOnceWhenTheBattleStartsBeforeTheStateChange) {
    BattleUnit* unit = makeUnit(Name::T34, Team::Right);
    unit->addRadiatedAura({3, true, 2, 5.0f});
    unit->addRadiatedAura({4, false, 1, 2.0f});
    auto squad = startSquad(*unit);
    unit->notifyBattleStateChanged(BattleState::Running, BattleState::Inited);
    unit->notifyBattleStateChanged(BattleState::Paused, BattleState::Running);
    EXPECT_EQ((std::vector<std::string>{"event 44", "event 44", "onChangeState", "onChangeState"}),
              heads(squadView.lines));
    EXPECT_EQ("onChangeState 2 1", squadView.lines[2]);
    const auto aura = log.events.back().get<battle::AuraRecord>(16);
    EXPECT_EQ(4, aura.attribute);
    EXPECT_EQ(0, aura.positive);
    EXPECT_EQ(1, log.events.back().get<int32_t>(32));
}

TEST_F(TranslatorTest, ReplaySquadsHaveNoAbilitiesAndMapStrayValuesToNone) {
    const SquadReplayTranslator squad(7, 1, int(Name::T34), 3, 9, {});
    EXPECT_TRUE(squad.getAbilityTypes().empty());
    EXPECT_EQ(0, squad.getModeValue());
    EXPECT_EQ(Team::Right, squad.getTeam());
    EXPECT_EQ(9, squad.getLevel());

    EXPECT_EQ(Team::Both, SquadReplayTranslator(9, 2, int(Name::T34), 3, 1, {}).getTeam());
    EXPECT_EQ(0u, logs().count("enum value")) << "none is a team";

    for (const char* name : {"Team", "Name", "Tier"})
        logs().expectLog(checkReport("!\"Invalid \" \"" + std::string(name) + "\" \" enum value!!!\""));
    const SquadReplayTranslator stray(8, 3, 78, 115, 1, {});
    EXPECT_EQ(Team::Both, stray.getTeam());
    EXPECT_EQ(Name::Num, stray.getName());
    EXPECT_EQ(gameAPI::Unit::Tier::Num, stray.getTier());
}

// Ability translators against bullets carrying actions of their abilities.
class AbilityTranslatorTest : public TranslatorTest {
protected:
    void SetUp() override {
        TranslatorTest::SetUp();
        shooter = makeUnit(Name::T34);
        target = makeUnit(Name::T34, Team::Right, 90);
    }
    // A bullet carrying actions of `ability` with these delays.
    std::unique_ptr<Bullet> bullet(Ability& ability, std::initializer_list<float> delays) {
        auto shot = std::make_unique<Bullet>(target, shooter, 100, 100, 100, 30.0f);
        for (float delay : delays) {
            auto* action = new Action(battle->field.get(), {shooter, Team::Left, &ability},
                                      Action::Type::SimpleDamage, Action::AreaType::SingleTarget);
            action->setDelay(delay);
            shot->addAction(action);
        }
        return shot;
    }
    std::vector<int32_t> types() const {
        std::vector<int32_t> found;
        for (const BattleEvent& event : log.events)
            found.push_back(event.type);
        return found;
    }

    BattleUnit* shooter = nullptr;
    BattleUnit* target = nullptr;
};

TEST_F(AbilityTranslatorTest, AnAirStrikeHitCarriesItsLargestDelayAndCount) {
    auto* strike = new TestAbility(*shooter, int32_t(gameAPI::AbilityType::AirStrike));
    shooter->addAbility(strike);
    auto* other = new TestAbility(*shooter, int32_t(gameAPI::AbilityType::Stun));
    shooter->addAbility(other);
    AbilityAPITranslator translator(*strike);
    EXPECT_EQ(uint32_t(strike->getUid()), translator.getUid());

    auto delayed = bullet(*strike, {0.5f, 1.2f, 0.8f});
    delayed->addAction(new Action(battle->field.get(), {shooter, Team::Left, other},
                                  Action::Type::SimpleDamage, Action::AreaType::SingleTarget));
    translator.onBulletHit(delayed.get(), false);
    translator.onBulletHit(delayed.get(), true);
    translator.onBulletHit(bullet(*strike, {0, 0, 0}).get(), false);
    ASSERT_EQ(std::vector<int32_t>{BattleEvent::BulletHitLasting}, types());
    const BattleEvent& hit = log.events[0];
    EXPECT_EQ(strike->getUid(), hit.firstId);
    EXPECT_EQ(shooter->getUID(), hit.secondId);
    EXPECT_EQ(1.2f, hit.get<float>(104));
    EXPECT_EQ(3, hit.get<int32_t>(108));
    const auto shot = hit.get<battle::ShotRecord>(16);
    EXPECT_EQ(shooter->getUID(), shot.shooterId);
    EXPECT_EQ(target->getUID(), shot.targetId);
}

TEST_F(AbilityTranslatorTest, HitsByAbilityKind) {
    struct Case {
        gameAPI::AbilityType type;
        float duration;
        std::vector<int32_t> events;
    };
    const Case cases[] = {
        {gameAPI::AbilityType::Propaganda, 2.0f, {BattleEvent::BulletHitPeriodic}},
        {gameAPI::AbilityType::Propaganda, 0.0f, {}},
        {gameAPI::AbilityType::IncendiaryShell, 3.0f, {BattleEvent::BulletHitLasting}},
        {gameAPI::AbilityType::Stun, 1.5f, {BattleEvent::BulletHitLasting}},
        {gameAPI::AbilityType::PreciseShot, 0.0f, {BattleEvent::BulletHit}},
    };
    for (const Case& c : cases) {
        log.events.clear();
        TestAbility ability(*shooter, int32_t(c.type));
        AbilityAPITranslator translator(ability);
        auto shot = bullet(ability, {0});
        const_cast<Action*>(shot->getAction(0))->setDuration(c.duration);
        translator.onBulletHit(shot.get(), false);
        EXPECT_EQ(c.events, types()) << int(c.type);
        if (!c.events.empty() && c.events[0] != BattleEvent::BulletHit) {
            EXPECT_EQ(c.duration, log.events[0].get<float>(104));
        }
    }
}

TEST_F(AbilityTranslatorTest, EventsWithoutAViewStillReachTheLogAndCarryTheirUnits) {
    TestAbility assist(*shooter, int32_t(gameAPI::AbilityType::Assist));
    AbilityAPITranslator translator(assist);
    translator.onAssist(shooter, nullptr);
    translator.onAssist(shooter, target);
    RecordingAbilityView view;
    translator.setListener(&view);
    translator.onStartOrderSingleTarget(target, true, 1.5f, 0.25f);
    ASSERT_EQ(3u, log.events.size());
    EXPECT_EQ(0, log.events[0].get<int32_t>(20));
    EXPECT_EQ(target->getUID(), log.events[1].get<int32_t>(20));
    EXPECT_EQ(std::vector<std::string>{eventLine(log.events[2])}, view.lines);
    EXPECT_EQ(1, log.events[2].get<uint8_t>(24));
    EXPECT_EQ(0.25f, log.events[2].get<float>(28));
}

TEST_F(AbilityTranslatorTest, MineExplosionsAndBombsOnlyFromTheirAbilities) {
    TestAbility mines(*shooter, int32_t(gameAPI::AbilityType::MinesDeployment));
    TestAbility strike(*shooter, int32_t(gameAPI::AbilityType::AirStrike));
    AbilityAPITranslator minesTranslator(mines);
    AbilityAPITranslator strikeTranslator(strike);
    logs().expectLog(checkReport("type == AbilityType::MinesDeployment"));
    logs().expectLog(checkReport("type == AbilityType::AirStrike || type == AbilityType::PoisonCloud"));
    strikeTranslator.onMineExplosion(5);
    minesTranslator.onBombsDropped(bullet(mines, {1}).get());
    EXPECT_TRUE(log.events.empty());

    minesTranslator.onMineExplosion(5);
    strikeTranslator.onBombsDropped(bullet(strike, {0.4f, 0.7f}).get());
    ASSERT_EQ((std::vector<int32_t>{BattleEvent::MineExplosion, BattleEvent::BulletSpecial}), types());
    EXPECT_EQ(0.7f, log.events[1].get<float>(104));
    EXPECT_EQ(2, log.events[1].get<int32_t>(108));
    EXPECT_EQ(90.0f, log.events[1].get<float>(112));

    // Mines laid elsewhere (a replay) keep the battle's own mine ids apart.
    Ability::Mines laid;
    laid.add({40, {1, 2}});
    minesTranslator.onStartOrderMinesDeployment(laid, 1, 0.5f);
    EXPECT_EQ(41, battle->field->takeMineId());
}

TEST_F(AbilityTranslatorTest, ARicochetNeedsASpeedForItsSecondShot) {
    TestAbility ricochet(*shooter, int32_t(gameAPI::AbilityType::Ricochet));
    AbilityAPITranslator translator(ricochet);
    BattleUnit* next = makeUnit(Name::T34, Team::Right, 150);
    auto first = bullet(ricochet, {});
    Bullet bounced(next, shooter, 100, 100, 100, 20.0f);
    logs().expectLog(checkReport("mSpeed > .0f"));
    Bullet still(next, shooter, 100, 100, 100, 0.0f);
    logs().expectLog(checkReport("additionalBullet.getSpeed() > .0f"));
    translator.onApplyAbilityRicochet(first.get(), &still);
    translator.onApplyAbilityRicochet(first.get(), &bounced);
    ASSERT_EQ(std::vector<int32_t>{BattleEvent::AbilityRicochet}, types());
    const auto second = log.events[0].get<battle::ShotRecord>(104);
    EXPECT_EQ(next->getUID(), second.targetId);
    EXPECT_EQ(3.0f, second.flightDuration);
}

TEST_F(TranslatorTest, AReplayAbilityOfAStrayTypeStillRoutesAndOnlyToAView) {
    logs().expectLog(checkReport("!\"Invalid \" \"AbilityType\" \" enum value!!!\""));
    AbilityReplayTranslator translator(gameAPI::AbilityType(61), 9);
    EXPECT_EQ(gameAPI::AbilityType::Num, translator.getAbilityType());
    translator.passEvent(BattleEvent(BattleEvent::BulletHit, 9, 1, 0));
    RecordingAbilityView view;
    translator.setListener(&view);
    translator.passEvent(BattleEvent(BattleEvent::BulletHit, 9, 1, 0));
    EXPECT_EQ(1u, view.lines.size());

    logs().expectLog(checkReport("!\"mUID\" \" less than \" \"UID_MIN\""));
    AbilityReplayTranslator zero(gameAPI::AbilityType::Stun, 0);
    EXPECT_EQ(0u, zero.getUid());
}

// A live battle recorded by the writer, then the recorded events fed to the
// replay translator: a slot unit comes back from the formation at its slot
// position, a unit made outside the slots from its creation event.
class BattlefieldTranslatorTest : public TranslatorTest {
protected:
    // The events the writer recorded, after the header.
    static std::vector<BattleEvent> recorded(const LogReplayWriter& writer) {
        const MemoryBuffer& log = writer.getLog();
        MemoryBuffer in(log.getData(), log.getPosition(), MemoryBuffer::fReadOnly);
        in.setPosition(45);
        std::vector<BattleEvent> events;
        BattleEvent event;
        while (battle::read(event, in))
            events.push_back(event);
        return events;
    }
    static gameAPI::EquippedUnitWithState record(Name name, uint32_t uid) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, 2, true));
        model.setUID(uid);
        gameAPI::EquippedUnitWithState equipped(model);
        equipped.getState().health = 64.5;
        return equipped;
    }
};

TEST_F(BattlefieldTranslatorTest, ALiveBattleReplaysThroughTheSameViewCalls) {
    LogReplayWriter writer(*battle->field, battle->field->getBattleLog());
    BattlefieldAPITranslator live(*battle->field);
    RecordingBattlefieldView liveView;
    live.addListener(&liveView);
    battle->field->addListener(&live);

    BattleUnit* inSlot = battle->field->createUnit(Team::Left, record(Name::T34, 500), 30, 5, 2);
    BattleUnit* spawned = makeUnit(Name::T34, Team::Right, 80);
    EXPECT_EQ("onCreateSquad " + std::to_string(inSlot->getUID()) + " team 0 name " +
                  std::to_string(int(Name::T34)) + " health 64 time 0 facing 270",
              liveView.lines.at(0));
    EXPECT_EQ((std::vector<std::string>{"event 1", "event 3", "event 0"}),
              heads(liveView.squads.at(inSlot->getUID())->lines));
    writer.start();
    const ActionParams source{spawned, Team::Right, nullptr};
    inSlot->receiveDamage(0, &source, false, false, false, false, 20);
    battle::api::OrderPositions points;
    points.add({3, 4});
    battle->field->setPausedByOrder(points, 0, 1.5f);
    writer.finish();

    const std::vector<BattleEvent> events = recorded(writer);
    auto created = [&](int uid) {
        return std::count_if(events.begin(), events.end(), [uid](const BattleEvent& e) {
            return e.type == BattleEvent::UnitCreated && e.firstId == uid;
        });
    };
    EXPECT_EQ(0, created(inSlot->getUID()));
    EXPECT_EQ(1, created(spawned->getUID()));

    // The replay's information names the slot unit by its battle uid.
    BattleContext context;
    AttackContext attack;
    const auto slotRecord = record(Name::T34, uint32_t(inSlot->getUID()));
    attack.ownerSquad.set({slotRecord},
                          gameAPI::Formation({{2, inSlot->getUID()}, {7, inSlot->getUID()}}, {}), {});
    ASSERT_TRUE(context.load(&feature, attack));
    const BattlefieldReplayTranslator::Slots slots = {{1, 10, 1, Team::Left}, {2, 20, 2, Team::Left}};

    BattlefieldReplayTranslator replay;
    RecordingBattlefieldView replayView;
    replay.addListener(&replayView);
    logs().expectLog(checkReport("slotIndex - 1 < teamSlots.size()"));
    replay.createSquads(slots, {}, &context);
    logs().expectLog(checkReport("it != mSquadTranslators.end()"));
    logs().expectLog(checkReport("it != mAbilityTranslators.end()"));
    replay.onBattleEvent(BattleEvent(BattleEvent::UnitAim, 999, 999, 0));
    replay.onBattleEvent(BattleEvent(BattleEvent::BulletHit, 999, 1, 0));
    for (const BattleEvent& event : events)
        replay.onBattleEvent(event);

    EXPECT_EQ((std::vector<std::string>{
                  "onChangeState 1 0",
                  "onCreateSquad " + std::to_string(inSlot->getUID()) + " team 0 name " +
                      std::to_string(int(Name::T34)) + " health 64 time 0 facing 0",
                  "onCreateSquad " + std::to_string(spawned->getUID()) + " team 1 name " +
                      std::to_string(int(Name::T34)) + " health 100 time 0 facing 90",
                  "onSetPausedByOrder 1 1.5 3,4",
              }),
              replayView.lines);
    EXPECT_EQ(liveView.of("onSetPausedByOrder"), replayView.of("onSetPausedByOrder"));
    const auto& replayed = replayView.squads.at(inSlot->getUID())->lines;
    ASSERT_FALSE(replayed.empty());
    EXPECT_EQ(eventLine(slotPosition(inSlot->getUID(), 20, 2)), replayed.front());
    // Every recorded event of the unit reached its view as the live view saw it.
    const auto liveLines = liveView.squads.at(inSlot->getUID())->events();
    for (size_t i = 1; i < replayed.size(); ++i)
        EXPECT_NE(std::find(liveLines.begin(), liveLines.end(), replayed[i]), liveLines.end()) << replayed[i];
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [&](const BattleEvent& e) { return e.firstId == inSlot->getUID(); }),
              long(replayed.size() - 1));
}

TEST_F(BattlefieldTranslatorTest, ARemovedSquadLeavesItsUnitAndAnUnknownRemovalDoesNothing) {
    BattlefieldAPITranslator live(*battle->field);
    RecordingBattlefieldView view;
    live.addListener(&view);
    battle->field->addListener(&live);
    BattleUnit* unit = makeUnit(Name::T34);
    const int uid = unit->getUID();
    live.onRemoveUnit(12345);
    EXPECT_EQ(1u, live.getSquadTranslators().size());
    // Before the start the unit is deleted before the translator hears of it.
    battle->field->removeUnit(unit);
    EXPECT_TRUE(live.getSquadTranslators().empty());
    EXPECT_EQ("onRemoveSquad " + std::to_string(uid), view.lines.back());
}

} // namespace
} // namespace battle_test
