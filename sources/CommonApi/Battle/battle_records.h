// The records a battle is built from and carries to the next: unit and
// commander states, units with what they wear, formations and squads, the
// battle result, the campaign countries and the battle-mode experiments,
// with their protocol forms. Main thread; the messages written belong to the
// caller, a squad owns its records and shares its commanders and bonuses.
#pragma once

#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace proto_vantor {
enum AttackResult : int;
class AttackUnitsInfo;
class CommanderStates;
class EquippedUnit;
class EquippedUnitWithState;
class Formation;
class SavedFormation;
class UnitStates;
} // namespace proto_vantor

namespace gameAPI {

class AlienProfile;
class Commander;
class UnitBonuses;

// 0 is a victory; Num is no result.
enum class BattleResult : int {
    Win = 0,
    Lose = 1,
    Num = 2,
};

// Why a battle ended: one side has no live unit, the clock ran out, or the
// player left; Num before any finish.
enum class BattleFinishReason : int {
    Destroyed = 0,
    TimeOut = 1,
    Surrender = 2,
    Num = 3,
};

// WIN for a victory, LOSE for any other result.
proto_vantor::AttackResult battleResultToProto(BattleResult result);

// The battle modes.
enum class ExperimentType : int { KRU = 0, QOR = 1, ZUL = 2, VYX = 3, Num = 4 };
// "" after a report for an invalid value.
const char* experimentTypeToString(ExperimentType type);

// The campaign countries: 0 "tutorial_1" .. 47 "australia".
enum class Country : int { Tutorial1 = 0, Tutorial2 = 1, France = 2, Num = 48 };
const char* countryToString(Country country);
// "tutorial1" and "tutorial2" read as "tutorial_1" and "tutorial_2"; a text
// naming no country gives Num after a report.
Country countryFromString(const char* text);
// The ARGB tint of the country's barricades.
uint32_t getCountryColor(Country country);

// A unit's condition in percent, carried from battle to battle.
struct UnitState {
    uint32_t uid = 0;
    double health = 100;
    double energy = 0;
    uint32_t battlesCount = 0;

    // Both cap the result at 100.
    void addHealth(double delta);
    void addEnergy(double delta);
};

struct CommanderState {
    uint32_t uid = 0;
    float energy = 0;
};

// The states of the units a feature carries between battles, in the order
// they were added or loaded.
class UnitStates {
public:
    UnitStates() = default;
    UnitStates(std::initializer_list<UnitState> states) : mStates(states) {}

    // False, adding nothing, for a uid outside UID_MIN..UID_MAX or one that
    // already has a state; health and energy are clamped to 0..100.
    bool add(uint32_t uid, double health, double energy);
    // The first state of the uid, or null.
    UnitState* _getState(uint32_t uid);
    // Replaces the states with the message's, clamped, without checks.
    void load(const proto_vantor::UnitStates& message);
    // Appends the states; false when the message is null.
    bool save(proto_vantor::UnitStates* message) const;

    const std::vector<UnitState>& getStates() const { return mStates; }
    std::vector<UnitState>::const_iterator begin() const { return mStates.begin(); }
    std::vector<UnitState>::const_iterator end() const { return mStates.end(); }
    size_t size() const { return mStates.size(); }

private:
    std::vector<UnitState> mStates;
};

class CommanderStates {
public:
    CommanderStates() = default;
    CommanderStates(std::initializer_list<CommanderState> states) : mStates(states) {}

    bool add(uint32_t uid, double energy);
    CommanderState* _getState(uint32_t uid);
    void load(const proto_vantor::CommanderStates& message);
    bool save(proto_vantor::CommanderStates* message) const;

    const std::vector<CommanderState>& getStates() const { return mStates; }
    std::vector<CommanderState>::const_iterator begin() const { return mStates.begin(); }
    std::vector<CommanderState>::const_iterator end() const { return mStates.end(); }
    size_t size() const { return mStates.size(); }

private:
    std::vector<CommanderState> mStates;
};

// Append one entry per state in order, health and energy as floats. False,
// writing nothing, when the message is null.
bool fillUnitStates(const UnitStates& states, proto_vantor::UnitStates* message);
bool fillCommanderStates(const CommanderStates& states, proto_vantor::CommanderStates* message);

// A unit with the inventory of what it wears; the unit's slots point into it.
class EquippedUnit {
public:
    EquippedUnit() = default;
    explicit EquippedUnit(const Unit& unit) : mUnit(unit) {}
    // `unit` already linked to the pieces `inventory` holds.
    EquippedUnit(const Unit& unit, Inventory inventory) : mUnit(unit), mInventory(std::move(inventory)) {}

    // Medals always, equipment only `withEquipment`, then the unit (without
    // raising the uid counters) wearing them. False when the unit does not load.
    bool load(const proto_vantor::EquippedUnit& message, bool withEquipment);
    bool save(proto_vantor::EquippedUnit* message) const;

    Unit& getUnit() { return mUnit; }
    const Unit& getUnit() const { return mUnit; }
    const Inventory& getInventory() const { return mInventory; }
    // The unit wears copies of its pieces and medals, which the inventory
    // then holds alone: nothing it wears is shared with anyone.
    void detachWorn();

private:
    Unit mUnit;
    Inventory mInventory;
};

class EquippedUnitWithState : public EquippedUnit {
public:
    EquippedUnitWithState() = default;
    // A copy of the unit, nothing worn, health 100 and energy 0.
    explicit EquippedUnitWithState(const Unit& unit) : EquippedUnit(unit), mState{unit.getUID(), 100, 0, 0} {}

    // Without `unit_state` the state is uid 0 and health 100. False when the
    // unit does not load.
    bool load(const proto_vantor::EquippedUnitWithState& message, bool withEquipment);
    bool save(proto_vantor::EquippedUnitWithState* message) const;

    UnitState& getState() { return mState; }
    const UnitState& getState() const { return mState; }
    // A mark the squad's owner sets on entries whose level must stay as it is.
    bool isMarked() const { return mMarked; }
    void setMarked(bool marked) { mMarked = marked; }
    // The battle mode raised the unit's level for this battle.
    bool isLevelRaised() const { return mLevelRaised; }
    void setLevelRaised(bool raised) { mLevelRaised = raised; }

private:
    bool mMarked = false;
    bool mLevelRaised = false;
    UnitState mState{0, 0, 0, 0};
};

// Which unit and which commander stand at which position.
class Formation {
public:
    // (position, uid).
    using Pair = std::pair<uint32_t, uint32_t>;
    using Pairs = std::vector<Pair>;

    Formation() = default;
    Formation(Pairs units, Pairs commanders) : mUnits(std::move(units)), mCommanders(std::move(commanders)) {}

    // Replaces both lists with the maps' entries; the id stays.
    void load(const proto_vantor::Formation& message);
    // The id, then the formation.
    void loadSaved(const proto_vantor::SavedFormation& message);
    // Sets each position's entry (a later pair of a position wins); false for
    // a null message.
    bool save(proto_vantor::Formation* message) const;

    void set(int32_t id, Pairs units, Pairs commanders);
    int32_t getId() const { return mId; }
    const Pairs& getUnits() const { return mUnits; }
    const Pairs& getCommanders() const { return mCommanders; }
    void setUnits(Pairs units) { mUnits = std::move(units); }
    void setCommanders(Pairs commanders) { mCommanders = std::move(commanders); }
    void addUnit(const Pair& pair) { mUnits.push_back(pair); }
    void addCommander(const Pair& pair) { mCommanders.push_back(pair); }
    // The uid of the first pair at the position; 0 when none.
    uint32_t getUnitAt(uint32_t position) const;
    uint32_t getCommanderAt(uint32_t position) const;
    // Removes every pair of the uid; true when the list is then empty.
    bool removeUnit(uint32_t uid);
    bool removeCommander(uint32_t uid);

private:
    int32_t mId = 0;
    Pairs mUnits;
    Pairs mCommanders;
};

// Inserts the pairs into the message's maps, position as the key; a position
// given twice keeps its first uid. False when the message is null.
bool fillFormation(const Formation::Pairs& units, const Formation::Pairs& commanders,
                   proto_vantor::Formation* message);

// Another player's squad holds what his profile shows: at most this many units.
inline constexpr size_t kShownSquadUnits = 7;

// Another player's squad from the server as the game shows and fights it: his
// formation, commanders and first `kShownSquadUnits` units; more are reported
// and left out, so a long list costs no more than a full squad.
proto_vantor::AttackUnitsInfo shownSquadOf(const proto_vantor::AttackUnitsInfo& message);

// One side of a battle.
class Squad {
public:
    using Records = std::vector<EquippedUnitWithState>;
    using CommanderPtr = std::shared_ptr<Commander>;
    using Commanders = std::vector<CommanderPtr>;

    // Formation, bonuses, commanders (when asked) and the units of an attack
    // message; each unit gets the stats suffix and the bonuses. Meant for a
    // fresh squad. A unit or commander that does not load is reported and
    // left out.
    bool load(const proto_vantor::AttackUnitsInfo& message, const String& statsSuffix,
              std::shared_ptr<UnitBonuses> bonuses, bool loadCommanders, bool withEquipment);
    // No suffix, both flags set, new bonuses.
    bool load(const proto_vantor::AttackUnitsInfo& message);
    bool load(const proto_vantor::AttackUnitsInfo& message, std::shared_ptr<UnitBonuses> bonuses);
    bool save(proto_vantor::AttackUnitsInfo* message) const;

    void set(Records records, Formation formation, Commanders commanders, CommanderStates states = {});
    // The player's own units: copies with nothing worn (their equipment stays
    // in the player's inventory), health 100.
    void setUnits(const std::vector<std::shared_ptr<Unit>>& units, Formation formation,
                  Commanders commanders);
    // Appends the profile's units and sets the formation to them and to the
    // profile's commanders, positions counted from 0.
    void setFromAlienProfile(const AlienProfile& profile);
    // Units, formation and commanders of another squad; bonuses, commander
    // states and the cached power stay.
    void assignUnitsAndFormation(const Squad& other);
    void setFormationPositions(Formation::Pairs units, Formation::Pairs commanders);
    // Copies of the commanders and of what the units wear, shared with no
    // one: another thread may read them while the originals change.
    void detachShared();

    Records& equippedUnits() { return mEquippedUnits; }
    const Records& equippedUnits() const { return mEquippedUnits; }
    const Formation& getFormation() const { return mFormation; }
    const Commanders& getCommanders() const { return mCommanders; }
    const std::shared_ptr<UnitBonuses>& getBonuses() const { return mBonuses; }
    const EquippedUnitWithState* getUnit(uint32_t uid) const;
    const EquippedUnitWithState* getUnitByStateUid(uint32_t uid) const;
    CommanderPtr getCommander(uint32_t uid) const;
    // A zero state (uid 0, energy 0) when the commander has none.
    const CommanderState& getCommanderState(uint32_t uid) const;

    // The units' and commanders' powers summed (saturating) on the first call
    // that finds it 0, then kept.
    uint32_t getPower();

private:
    Records mEquippedUnits;
    Formation mFormation;
    std::shared_ptr<UnitBonuses> mBonuses;
    Commanders mCommanders;
    CommanderStates mCommanderStates;
    uint32_t mPower = 0;
};

} // namespace gameAPI
