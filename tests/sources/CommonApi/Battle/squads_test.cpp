// The records a battle is built from: countries and experiments, state
// lists, units with what they wear, formations and squads loaded from the
// attack fixtures and saved back (checked by protoc's own decoding).
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/owner_fixture.h"

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace squads_test {

using namespace gameAPI;
using test_support::checkReport;
using test_support::logs;

class Squads : public game_test::CommanderConfigTest {
protected:
    static proto_vantor::AttackUnitsInfo attack(const std::string& name) {
        return game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/" + name);
    }
};

TEST(BattleNames, CountriesAndExperiments) {
    const std::pair<const char*, int> countries[] = {{"tutorial1", 0}, {"tutorial2", 1},  {"tutorial_1", 0},
                                                     {"france", 2},    {"australia", 47}, {"indo_china", 38}};
    for (const auto& [text, value] : countries)
        EXPECT_EQ(countryFromString(text), Country(value)) << text;
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(countryFromString(countryToString(Country(i))), Country(i));

    const std::string unknown = checkReport("!\"Invalid \" \"Country\" \" name!\"");
    logs().expectLog(unknown);
    EXPECT_EQ(countryFromString("atlantis"), Country::Num);
    EXPECT_EQ(countryFromString(nullptr), Country::Num);
    EXPECT_EQ(logs().count(unknown), 2u);
    EXPECT_TRUE(logs().contains("atlantis"));
    EXPECT_TRUE(logs().contains("null"));

    const std::pair<const char*, uint32_t> colours[] = {
        {"tunisia", 0xFFF1D7B4},    {"sicily", 0xFFC1AC8D},      {"italy", 0xFFB4997B},
        {"belgium", 0xFFC5B5A6},    {"netherlands", 0xFFA18061}, {"norway", 0xFFE7E7E5},
        {"denmark", 0xFFE7E7E5},    {"germany", 0xFFC4B49D},     {"austria", 0xFFAB9679},
        {"yugoslavia", 0xFFB39C7D}, {"albania", 0xFFB39C7D},     {"france", 0xFF808080},
        {"japan", 0xFF808080}};
    for (const auto& [text, colour] : colours)
        EXPECT_EQ(getCountryColor(countryFromString(text)), colour) << text;

    const std::string invalidCountry = checkReport("!\"Invalid \" \"Country\" \" enum value!!!\"");
    logs().expectLog(invalidCountry);
    EXPECT_EQ(getCountryColor(Country::Num), 0xFF808080u);
    EXPECT_STREQ(countryToString(Country::Num), "");
    EXPECT_EQ(logs().count(invalidCountry), 2u);

    const char* experiments[] = {"KRU", "QOR", "ZUL", "VYX"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(experimentTypeToString(ExperimentType(i)), experiments[i]);
    logs().expectLog(checkReport("!\"Invalid \" \"ExperimentType\" \" enum value!!!\""));
    EXPECT_STREQ(experimentTypeToString(ExperimentType::Num), "");
}

TEST(BattleStates, AddingClampsAndRefusesBadOrRepeatedUids) {
    UnitStates states;
    ASSERT_TRUE(states.add(5, 130, -5));
    EXPECT_EQ(states.getStates()[0].health, 100);
    EXPECT_EQ(states.getStates()[0].energy, 0);
    EXPECT_EQ(states.getStates()[0].battlesCount, 0u);

    const std::string repeated = checkReport("!\"Fail to \" \"_getState(uid) == nullptr\"\" !!!\"");
    logs().expectLog(repeated);
    logs().expectLog(checkReport("!\"uid\" \" less than \" \"UID_MIN\""));
    logs().expectLog(checkReport("!\"uid\" \" greater than \" \"UID_MAX\""));
    EXPECT_FALSE(states.add(5, 50, 50));
    EXPECT_FALSE(states.add(0, 50, 50));
    EXPECT_FALSE(states.add(2147483648u, 50, 50));
    EXPECT_EQ(states.size(), 1u);
    EXPECT_EQ(states._getState(5)->health, 100) << "unchanged";
    EXPECT_EQ(states._getState(6), nullptr);

    UnitState state{7};
    EXPECT_EQ(state.health, 100);
    state.addHealth(-150);
    EXPECT_EQ(state.health, -50) << "no lower bound";
    state.addHealth(500);
    state.addEnergy(101);
    EXPECT_EQ(state.health, 100);
    EXPECT_EQ(state.energy, 100);

    CommanderStates commanders;
    ASSERT_TRUE(commanders.add(9, 150));
    EXPECT_FALSE(commanders.add(9, 10));
    EXPECT_EQ(commanders._getState(9)->energy, 100.0f);
    EXPECT_EQ(logs().count(repeated), 2u);
}

// Loading takes every entry in order, clamped, without uid checks; saving
// appends them as floats.
TEST(BattleStates, LoadingAndSaving) {
    proto_vantor::UnitStates message;
    for (const auto& [uid, health, energy] :
         {std::tuple{3u, 130.0f, -5.0f}, std::tuple{0u, 50.0f, 20.0f}, std::tuple{3u, 1.0f, 2.0f}}) {
        proto_vantor::UnitState* entry = message.add_unit_states();
        entry->set_unit_id(uid);
        entry->set_unit_health(health);
        entry->set_unit_energy(energy);
    }
    UnitStates states{{42, 1, 1, 9}};
    states.load(message);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states.getStates()[0].health, 100);
    EXPECT_EQ(states.getStates()[0].energy, 0);
    EXPECT_EQ(states.getStates()[1].uid, 0u);
    EXPECT_EQ(states._getState(3)->health, 100) << "the first of a uid";

    proto_vantor::UnitStates saved;
    ASSERT_TRUE(states.save(&saved));
    ASSERT_EQ(saved.unit_states_size(), 3);
    EXPECT_EQ(saved.unit_states(0).unit_health(), 100.0f);
    EXPECT_EQ(saved.unit_states(2).unit_energy(), 2.0f);
    EXPECT_FALSE(states.save(nullptr));

    proto_vantor::CommanderStates commanderMessage;
    commanderMessage.add_commander_states()->set_commander_energy(-3);
    CommanderStates commanders;
    commanders.load(commanderMessage);
    ASSERT_EQ(commanders.size(), 1u);
    EXPECT_EQ(commanders.getStates()[0].energy, 0.0f);
}

TEST(BattleFormations, PositionsAndRemovals) {
    Formation formation;
    formation.set(3, {{1, 11}, {2, 12}, {1, 13}}, {{1, 201}});
    EXPECT_EQ(formation.getUnitAt(1), 11u) << "the first pair of a position";
    EXPECT_EQ(formation.getUnitAt(4), 0u);
    EXPECT_EQ(formation.getCommanderAt(2), 0u);
    EXPECT_FALSE(formation.removeUnit(11));
    EXPECT_EQ(formation.getUnits(), (Formation::Pairs{{2, 12}, {1, 13}}));
    EXPECT_FALSE(formation.removeUnit(12));
    EXPECT_TRUE(formation.removeUnit(13)) << "the last unit";
    EXPECT_TRUE(formation.removeCommander(201));
    EXPECT_EQ(formation.getId(), 3);

    formation.addUnit({5, 15});
    formation.addUnit({5, 16});
    proto_vantor::Formation message;
    ASSERT_TRUE(formation.save(&message));
    EXPECT_EQ(message.formation().at(5), 16u) << "saving sets each position";

    proto_vantor::SavedFormation saved;
    saved.set_formation_id(8);
    (*saved.mutable_formation()->mutable_formation())[2] = 22;
    (*saved.mutable_formation()->mutable_commanders())[1] = 301;
    formation.loadSaved(saved);
    EXPECT_EQ(formation.getId(), 8);
    EXPECT_EQ(formation.getUnits(), (Formation::Pairs{{2, 22}}));
    EXPECT_EQ(formation.getCommanders(), (Formation::Pairs{{1, 301}}));
    logs().expectLog(checkReport("message"));
    EXPECT_FALSE(formation.save(nullptr));
}

// Medals always come along; equipment only when asked for. Without a state
// the record gets uid 0 and health 100; a state out of range is clamped.
TEST_F(Squads, EquippedUnitsWithAndWithoutTheirEquipment) {
    const auto side = attack("squad_partial.textproto");
    EquippedUnitWithState medalsOnly;
    ASSERT_TRUE(medalsOnly.load(side.equipped_units(0), false));
    EXPECT_TRUE(medalsOnly.getInventory().getEquips().empty());
    ASSERT_EQ(medalsOnly.getInventory().getMedals().size(), 1u);
    EXPECT_EQ(medalsOnly.getUnit().getEquipUid(Unit::EquipSlot::Body), 0u);
    EXPECT_EQ(medalsOnly.getUnit().getMedalUid(Unit::MedalSlot::Attack), 411u);
    EXPECT_EQ(medalsOnly.getState().health, 100);
    EXPECT_EQ(medalsOnly.getState().energy, 0);
    EXPECT_EQ(medalsOnly.getState().uid, 21u);

    EquippedUnitWithState dressed;
    ASSERT_TRUE(dressed.load(side.equipped_units(0), true));
    EXPECT_EQ(dressed.getUnit().getEquipUid(Unit::EquipSlot::Body), 311u);
    EXPECT_EQ(dressed.getInventory().getEquips().front()->getOnUnitId(), 21u);

    EquippedUnitWithState stateless;
    ASSERT_TRUE(stateless.load(side.equipped_units(1), true));
    EXPECT_EQ(stateless.getState().uid, 0u);
    EXPECT_EQ(stateless.getState().health, 100);
    EXPECT_EQ(stateless.getState().energy, 0);

    const EquippedUnitWithState fresh;
    EXPECT_EQ(fresh.getState().health, 0) << "a default record";
    const EquippedUnitWithState made(dressed.getUnit());
    EXPECT_EQ(made.getState().uid, 21u);
    EXPECT_EQ(made.getState().health, 100);
    EXPECT_TRUE(made.getInventory().getEquips().empty());
}

// The fixture loads whole and saves back to itself, as protoc decodes the
// saved bytes.
TEST_F(Squads, ASquadRoundTripsThroughItsProtocolForm) {
    const auto side = attack("squad.textproto");
    const auto bonuses = UnitBonuses::create();
    Squad squad;
    ASSERT_TRUE(squad.load(side, "_tutorial", bonuses, true, true));
    ASSERT_EQ(squad.equippedUnits().size(), 3u);
    EXPECT_EQ(squad.getCommanders().size(), 2u);
    EXPECT_EQ(squad.getFormation().getUnitAt(5), 13u);
    EXPECT_EQ(squad.getFormation().getCommanderAt(2), 203u);
    const Unit& first = squad.equippedUnits()[0].getUnit();
    EXPECT_EQ(first.getStatsSuffix(), String("_tutorial"));
    EXPECT_EQ(first.getBonuses(), bonuses);
    EXPECT_EQ(first.getMedalUid(Unit::MedalSlot::Attack), 402u);
    EXPECT_EQ(squad.getUnit(12)->getState().health, 100);
    EXPECT_EQ(squad.getUnitByStateUid(13)->getState().health, 0.25);
    EXPECT_EQ(squad.getUnit(99), nullptr);
    EXPECT_EQ(squad.getCommander(203)->getName(), Commander::Name::ERommel);
    EXPECT_EQ(squad.getCommander(999), nullptr);
    EXPECT_EQ(squad.getCommanderState(201).energy, 0.0f);

    proto_vantor::AttackUnitsInfo saved;
    ASSERT_TRUE(squad.save(&saved));
    const auto decoded =
        proto_test::Protoc::decode("proto_vantor.AttackUnitsInfo", "attack.proto", saved.SerializeAsString());
    ASSERT_TRUE(decoded.has_value());
    proto_vantor::AttackUnitsInfo reread;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(*decoded, &reread)) << *decoded;
    std::string difference;
    google::protobuf::util::MessageDifferencer differencer;
    differencer.ReportDifferencesToString(&difference);
    EXPECT_TRUE(differencer.Compare(side, reread)) << difference;
}

// Another player's squad as the server lists it, 200,000 units long: the
// game keeps his formation and commanders and the seven units shown.
TEST_F(Squads, AnotherPlayersSquadKeepsTheUnitsItShows) {
    const auto side = attack("squad.textproto");
    proto_vantor::AttackUnitsInfo listed = side;
    for (int i = listed.equipped_units_size(); i < 200000; ++i)
        *listed.add_equipped_units() = side.equipped_units(i % side.equipped_units_size());
    const std::string tooMany = checkReport("!\"Another player's squad lists more units than it shows!\"");
    logs().expectLog(tooMany);
    const proto_vantor::AttackUnitsInfo shown = shownSquadOf(listed);
    EXPECT_EQ(logs().count(tooMany), 1u);
    EXPECT_TRUE(logs().contains("units: 200000"));
    ASSERT_EQ(shown.equipped_units_size(), static_cast<int>(kShownSquadUnits));
    using google::protobuf::util::MessageDifferencer;
    EXPECT_TRUE(MessageDifferencer::Equals(shown.equipped_units(3), side.equipped_units(0)));
    EXPECT_TRUE(MessageDifferencer::Equals(shown.formation(), side.formation()));
    EXPECT_EQ(shown.commanders_size(), side.commanders_size());
    // A squad within the limit comes through whole, with no report.
    EXPECT_TRUE(MessageDifferencer::Equals(shownSquadOf(side), side));
    EXPECT_EQ(logs().count(tooMany), 1u);
}

// A squad handed to another thread wears and leads copies: the same
// pieces, medals and commanders, none of them shared with the original.
TEST_F(Squads, ADetachedSquadSharesNothingWornOrLedWithItsOriginal) {
    Squad original;
    ASSERT_TRUE(original.load(attack("squad.textproto"), "", UnitBonuses::create(), true, true));
    Squad detached = original;
    detached.detachShared();
    ASSERT_EQ(detached.getCommanders().size(), original.getCommanders().size());
    for (size_t i = 0; i < original.getCommanders().size(); ++i) {
        EXPECT_NE(detached.getCommanders()[i], original.getCommanders()[i]);
        EXPECT_EQ(detached.getCommanders()[i]->getUID(), original.getCommanders()[i]->getUID());
        EXPECT_EQ(detached.getCommanders()[i]->getName(), original.getCommanders()[i]->getName());
    }
    size_t pieces = 0, medals = 0;
    for (size_t i = 0; i < original.equippedUnits().size(); ++i) {
        const Unit& was = original.equippedUnits()[i].getUnit();
        const Unit& copy = detached.equippedUnits()[i].getUnit();
        for (int slot = 0; slot < int(Unit::EquipSlot::Num); ++slot) {
            const auto worn = was.getEquip(Unit::EquipSlot(slot));
            const auto own = copy.getEquip(Unit::EquipSlot(slot));
            ASSERT_EQ(worn == nullptr, own == nullptr) << i << " " << slot;
            if (worn) {
                ++pieces;
                EXPECT_NE(own, worn);
                EXPECT_EQ(own->getUID(), worn->getUID());
                EXPECT_EQ(own->getOnUnitId(), worn->getOnUnitId());
            }
        }
        for (int slot = 0; slot < int(Unit::MedalSlot::Num); ++slot) {
            const auto worn = was.getMedal(Unit::MedalSlot(slot));
            const auto own = copy.getMedal(Unit::MedalSlot(slot));
            ASSERT_EQ(worn == nullptr, own == nullptr) << i << " " << slot;
            if (worn) {
                ++medals;
                EXPECT_NE(own, worn);
                EXPECT_EQ(own->getUID(), worn->getUID());
            }
        }
    }
    EXPECT_EQ(pieces, 2u);
    EXPECT_EQ(medals, 3u);
    // The copies live as long as the detached squad, not the original.
    original = Squad();
    EXPECT_NE(detached.equippedUnits()[0].getUnit().getEquip(Unit::EquipSlot::Head), nullptr);
    EXPECT_NE(detached.equippedUnits()[0].getUnit().getMedal(Unit::MedalSlot::Attack), nullptr);
}

// A unit or commander without a kind is left out; the short form makes its
// own bonuses; a second load keeps the commanders it had.
TEST_F(Squads, WhatASquadLeavesOut) {
    const auto side = attack("squad_partial.textproto");
    for (const char* report :
         {"!\"Fail to load unit, skip it...\"", "!\"Fail to load commander, skip it...\"",
          "!\"Invalid \" \"Name\" \" enum value!!!\"", "mCommanders.empty()"})
        logs().expectLog(checkReport(report));
    Squad squad;
    ASSERT_TRUE(squad.load(side));
    ASSERT_EQ(squad.equippedUnits().size(), 2u);
    EXPECT_EQ(squad.equippedUnits()[1].getUnit().getUID(), 22u);
    ASSERT_EQ(squad.getCommanders().size(), 1u);
    EXPECT_EQ(squad.getCommanders()[0]->getUID(), 211u);
    ASSERT_NE(squad.getBonuses(), nullptr);
    EXPECT_EQ(squad.equippedUnits()[0].getUnit().getBonuses(), squad.getBonuses());
    EXPECT_TRUE(squad.getFormation().getUnits().empty());

    EXPECT_FALSE(logs().contains(checkReport("mCommanders.empty()")));
    ASSERT_TRUE(squad.load(side, squad.getBonuses()));
    EXPECT_TRUE(logs().contains(checkReport("mCommanders.empty()")));
    EXPECT_EQ(squad.getCommanders().size(), 2u) << "not cleared";
    EXPECT_EQ(squad.equippedUnits().size(), 2u) << "the units are replaced";
}

// Power is summed on the first call and kept; an empty squad's 0 is asked
// again each time.
TEST_F(Squads, PowerIsComputedOnce) {
    power_calc::init();
    Squad empty;
    EXPECT_EQ(empty.getPower(), 0u);
    Squad::Records records;
    for (Unit::Name name : {Unit::Name::T34, Unit::Name::Kv1}) {
        Unit unit;
        ASSERT_TRUE(unit.init(name, Unit::Tier::Rare, 7, false));
        records.emplace_back(unit);
    }
    auto commander = std::make_shared<Commander>();
    ASSERT_TRUE(commander->init(Commander::Name::GZhukov, Commander::Tier(1), 12, false));
    Squad squad;
    squad.set(records, Formation(), {commander});
    const uint32_t sum = records[0].getUnit().getPower(0, Unit::Tier::Num) +
                         records[1].getUnit().getPower(0, Unit::Tier::Num) +
                         commander->getPower(0, Commander::Tier::Num);
    ASSERT_GT(records[0].getUnit().getPower(0, Unit::Tier::Num), 0u);
    EXPECT_EQ(squad.getPower(), sum);

    empty.assignUnitsAndFormation(squad);
    EXPECT_EQ(empty.getPower(), sum) << "0 was not kept";
    squad.setUnits({}, Formation(), {});
    EXPECT_TRUE(squad.equippedUnits().empty());
    EXPECT_EQ(squad.getPower(), sum) << "kept after the units changed";
}

TEST_F(Squads, SettingThePlayersOwnUnits) {
    Unit mine;
    ASSERT_TRUE(mine.init(Unit::Name::Panther, Unit::Tier::Common, 4, false));
    auto commander = std::make_shared<Commander>();
    ASSERT_TRUE(commander->init(Commander::Name::GZhukov, Commander::Tier::Common, 3, false));
    Squad squad;
    CommanderStates states{{commander->getUID(), 40.0f}};
    squad.set({}, Formation({{1, 1}}, {}), {commander}, states);
    EXPECT_EQ(squad.getCommanderState(commander->getUID()).energy, 40.0f);

    squad.setUnits({std::make_shared<Unit>(mine)}, Formation({{3, mine.getUID()}}, {}), {commander});
    ASSERT_EQ(squad.equippedUnits().size(), 1u);
    const EquippedUnitWithState& record = squad.equippedUnits()[0];
    EXPECT_EQ(record.getUnit().getUID(), mine.getUID());
    EXPECT_EQ(record.getState().uid, mine.getUID());
    EXPECT_EQ(record.getState().health, 100);
    EXPECT_EQ(squad.getFormation().getUnitAt(3), mine.getUID());
    EXPECT_EQ(squad.getCommanderState(commander->getUID()).energy, 40.0f) << "the states stay";
    squad.setFormationPositions({{4, mine.getUID()}}, {{1, commander->getUID()}});
    EXPECT_EQ(squad.getFormation().getUnitAt(4), mine.getUID());
    EXPECT_EQ(squad.getFormation().getCommanderAt(1), commander->getUID());
}

// Three units of another player stand at positions 0, 1 and 2, its
// commanders at 0 and 1; the squad's own commander list stays.
TEST_F(Squads, AnotherPlayersUnitsTakePositionsFromZero) {
    const auto side = attack("squad.textproto");
    std::vector<EquippedUnit> units(3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(units[static_cast<size_t>(i)].load(side.equipped_units(i).equipped_unit(), true));
    auto commanders = std::make_shared<CommandersInventory>();
    commanders->loadCommanders(side.commanders());
    AlienProfile profile;
    profile.setUnits(units);
    profile.setCommanders(commanders);

    Squad squad;
    squad.setFromAlienProfile(profile);
    ASSERT_EQ(squad.equippedUnits().size(), 3u);
    EXPECT_EQ(squad.getFormation().getUnits(), (Formation::Pairs{{0, 11}, {1, 12}, {2, 13}}));
    EXPECT_EQ(squad.getFormation().getCommanders(), (Formation::Pairs{{0, 201}, {1, 203}}));
    EXPECT_EQ(squad.getFormation().getId(), 0);
    EXPECT_TRUE(squad.getCommanders().empty());
    EXPECT_EQ(squad.equippedUnits()[0].getState().health, 0);
    EXPECT_EQ(squad.equippedUnits()[0].getUnit().getEquipUid(Unit::EquipSlot::Head), 301u)
        << "the copy wears what the profile's unit wears";

    squad.setFromAlienProfile(AlienProfile());
    EXPECT_EQ(squad.equippedUnits().size(), 3u) << "appends";
    EXPECT_TRUE(squad.getFormation().getUnits().empty());
}

} // namespace squads_test
