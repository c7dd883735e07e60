#include "sources/CommonApi/Battle/battle_records.h"

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/saturating.h"
#include "sources/Context/Protocol/Proto/attack.pb.h"
#include "sources/Context/Protocol/Proto/commanders.pb.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace gameAPI {
namespace battle_records {

constexpr const char* kExperimentNames[] = {"KRU", "QOR", "ZUL", "VYX"};
static_assert(std::size(kExperimentNames) == static_cast<size_t>(ExperimentType::Num));

constexpr const char* kCountryNames[] = {
    "tutorial_1",    "tutorial_2",  "france",       "tunisia",    "sicily",         "italy",      "belgium",
    "netherlands",   "norway",      "denmark",      "germany",    "austria",        "yugoslavia", "albania",
    "greece",        "bulgaria",    "romania",      "hungary",    "czechoslovakia", "poland",     "estonia",
    "latvia",        "lithuania",   "belarus",      "ukraine",    "ussr",           "caucasus",   "turkey",
    "mesopotamia",   "egypt",       "saudi_arabia", "iran",       "turan_lowland",  "kazakhstan", "mongolia",
    "western_china", "india",       "myanmar",      "indo_china", "eastern_china",  "korea",      "japan",
    "taiwan",        "philippines", "malaysia",     "indonesia",  "new_guinea",     "australia",
};
static_assert(std::size(kCountryNames) == static_cast<size_t>(Country::Num));

constexpr uint32_t kDefaultCountryColor = 0xFF808080;

double clampPercent(double value) {
    return std::clamp(value, 0.0, 100.0);
}

// As the hardware rounds: beyond the float range is infinity (a plain cast
// of such a double is undefined).
float narrow(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

bool checkStateUid(uint32_t uid) {
    if (uid < Unit::UID_MIN)
        return VANTOR_REPORT_LESS("uid", "UID_MIN", static_cast<int>(uid));
    if (uid > Unit::UID_MAX)
        return VANTOR_REPORT_GREATER("uid", "UID_MAX", static_cast<int>(uid));
    return true;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

uint32_t firstAt(const Formation::Pairs& pairs, uint32_t position) {
    const auto at =
        std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == position; });
    return at == pairs.end() ? 0 : at->second;
}

bool removeUid(Formation::Pairs& pairs, uint32_t uid) {
    std::erase_if(pairs, [&](const auto& p) { return p.second == uid; });
    return pairs.empty();
}

template <class Map> void setPairs(const Formation::Pairs& pairs, Map* map) {
    for (const auto& [position, uid] : pairs)
        (*map)[position] = uid;
}

} // namespace battle_records

proto_vantor::AttackResult battleResultToProto(BattleResult result) {
    return result == BattleResult::Win ? proto_vantor::WIN : proto_vantor::LOSE;
}

const char* experimentTypeToString(ExperimentType type) {
    return VANTOR_CHECK_ENUM(ExperimentType, type, ExperimentType::Num)
               ? battle_records::kExperimentNames[static_cast<int>(type)]
               : "";
}

const char* countryToString(Country country) {
    return VANTOR_CHECK_ENUM(Country, country, Country::Num)
               ? battle_records::kCountryNames[static_cast<int>(country)]
               : "";
}

Country countryFromString(const char* text) {
    std::string name = text ? text : "null";
    battle_records::replaceAll(name, "tutorial1", "tutorial_1");
    battle_records::replaceAll(name, "tutorial2", "tutorial_2");
    for (size_t i = 0; i < std::size(battle_records::kCountryNames); ++i)
        if (name == battle_records::kCountryNames[i])
            return static_cast<Country>(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "Country"
                            " name!",
                           "%s", text ? text : "null");
    return Country::Num;
}

uint32_t getCountryColor(Country country) {
    if (!VANTOR_CHECK_ENUM(Country, country, Country::Num))
        return battle_records::kDefaultCountryColor;
    switch (static_cast<int>(country)) {
    case 3:
        return 0xFFF1D7B4; // tunisia
    case 4:
        return 0xFFC1AC8D; // sicily
    case 5:
        return 0xFFB4997B; // italy
    case 6:
        return 0xFFC5B5A6; // belgium
    case 7:
        return 0xFFA18061; // netherlands
    case 8:                // norway
    case 9:
        return 0xFFE7E7E5; // denmark
    case 10:
        return 0xFFC4B49D; // germany
    case 11:
        return 0xFFAB9679; // austria
    case 12:               // yugoslavia
    case 13:
        return 0xFFB39C7D; // albania
    default:
        return battle_records::kDefaultCountryColor;
    }
}

// --- States ---

void UnitState::addHealth(double delta) {
    health = std::min(health + delta, 100.0);
}

void UnitState::addEnergy(double delta) {
    energy = std::min(energy + delta, 100.0);
}

bool UnitStates::add(uint32_t uid, double health, double energy) {
    if (!battle_records::checkStateUid(uid) || !VANTOR_CHECK(_getState(uid) == nullptr))
        return false;
    mStates.push_back({uid, battle_records::clampPercent(health), battle_records::clampPercent(energy), 0});
    return true;
}

UnitState* UnitStates::_getState(uint32_t uid) {
    const auto at =
        std::find_if(mStates.begin(), mStates.end(), [&](const UnitState& s) { return s.uid == uid; });
    return at == mStates.end() ? nullptr : &*at;
}

void UnitStates::load(const proto_vantor::UnitStates& message) {
    mStates.clear();
    for (const proto_vantor::UnitState& entry : message.unit_states())
        mStates.push_back({entry.unit_id(), battle_records::clampPercent(entry.unit_health()),
                           battle_records::clampPercent(entry.unit_energy()), 0});
}

bool UnitStates::save(proto_vantor::UnitStates* message) const {
    return fillUnitStates(*this, message);
}

bool CommanderStates::add(uint32_t uid, double energy) {
    if (!battle_records::checkStateUid(uid) || !VANTOR_CHECK(_getState(uid) == nullptr))
        return false;
    mStates.push_back({uid, static_cast<float>(battle_records::clampPercent(energy))});
    return true;
}

CommanderState* CommanderStates::_getState(uint32_t uid) {
    const auto at =
        std::find_if(mStates.begin(), mStates.end(), [&](const CommanderState& s) { return s.uid == uid; });
    return at == mStates.end() ? nullptr : &*at;
}

void CommanderStates::load(const proto_vantor::CommanderStates& message) {
    mStates.clear();
    for (const proto_vantor::CommanderState& entry : message.commander_states())
        mStates.push_back({entry.commander_id(),
                           static_cast<float>(battle_records::clampPercent(entry.commander_energy()))});
}

bool CommanderStates::save(proto_vantor::CommanderStates* message) const {
    return fillCommanderStates(*this, message);
}

bool fillUnitStates(const UnitStates& states, proto_vantor::UnitStates* message) {
    if (!message)
        return false;
    for (const UnitState& state : states) {
        proto_vantor::UnitState* entry = message->add_unit_states();
        entry->set_unit_id(state.uid);
        entry->set_unit_health(battle_records::narrow(state.health));
        entry->set_unit_energy(battle_records::narrow(state.energy));
    }
    return true;
}

bool fillCommanderStates(const CommanderStates& states, proto_vantor::CommanderStates* message) {
    if (!message)
        return false;
    for (const CommanderState& state : states) {
        proto_vantor::CommanderState* entry = message->add_commander_states();
        entry->set_commander_id(state.uid);
        entry->set_commander_energy(state.energy);
    }
    return true;
}

// --- Units with what they wear ---

bool EquippedUnit::load(const proto_vantor::EquippedUnit& message, bool withEquipment) {
    const uint32_t wearer = message.unit().unit_id();
    mInventory.clear();
    if (withEquipment) {
        for (const proto_vantor::Equipment& entry : message.equipments()) {
            auto equip = std::make_shared<Equip>();
            if (equip->load(entry)) {
                equip->setOnUnit(wearer);
                mInventory.addEquip(std::move(equip));
            }
        }
    }
    for (const proto_vantor::Medal& entry : message.medals()) {
        auto medal = std::make_shared<Medal>();
        if (medal->load(entry)) {
            medal->setOnUnit(wearer);
            mInventory.addMedal(std::move(medal));
        }
    }
    mUnit = Unit();
    return mUnit.load(message.unit(), &mInventory, false);
}

bool EquippedUnit::save(proto_vantor::EquippedUnit* message) const {
    bool res = message != nullptr;
    for (int slot = 0; res && slot < static_cast<int>(Unit::EquipSlot::Num); ++slot)
        if (const std::shared_ptr<Equip> equip = mUnit.getEquip(static_cast<Unit::EquipSlot>(slot)))
            res = equip->save(message->add_equipments());
    for (int slot = 0; res && slot < static_cast<int>(Unit::MedalSlot::Num); ++slot)
        if (const std::shared_ptr<Medal> medal = mUnit.getMedal(static_cast<Unit::MedalSlot>(slot)))
            res = medal->save(message->add_medals());
    res = res && mUnit.save(message->mutable_unit());
    return TOLMAR_SOFT_ASSERT(res);
}

bool EquippedUnitWithState::load(const proto_vantor::EquippedUnitWithState& message, bool withEquipment) {
    const bool loaded = EquippedUnit::load(message.equipped_unit(), withEquipment);
    if (message.has_unit_state()) {
        const proto_vantor::UnitState& state = message.unit_state();
        mState.uid = state.unit_id();
        mState.health = battle_records::clampPercent(state.unit_health());
        mState.energy = battle_records::clampPercent(state.unit_energy());
        mState.battlesCount = 0;
    } else {
        mState.uid = 0;
        mState.health = 100;
    }
    return loaded;
}

bool EquippedUnitWithState::save(proto_vantor::EquippedUnitWithState* message) const {
    bool res = message != nullptr && EquippedUnit::save(message->mutable_equipped_unit());
    if (res) {
        proto_vantor::UnitState* state = message->mutable_unit_state();
        state->set_unit_id(mState.uid);
        state->set_unit_health(battle_records::narrow(mState.health));
        state->set_unit_energy(battle_records::narrow(mState.energy));
    }
    return TOLMAR_SOFT_ASSERT(res);
}

// --- Formations ---

void Formation::load(const proto_vantor::Formation& message) {
    mUnits.clear();
    mCommanders.clear();
    for (const auto& [position, uid] : message.formation())
        mUnits.emplace_back(position, uid);
    for (const auto& [position, uid] : message.commanders())
        mCommanders.emplace_back(position, uid);
}

void Formation::loadSaved(const proto_vantor::SavedFormation& message) {
    mId = static_cast<int32_t>(message.formation_id());
    load(message.formation());
}

bool Formation::save(proto_vantor::Formation* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return false;
    battle_records::setPairs(mUnits, message->mutable_formation());
    battle_records::setPairs(mCommanders, message->mutable_commanders());
    return true;
}

void Formation::set(int32_t id, Pairs units, Pairs commanders) {
    mId = id;
    mUnits = std::move(units);
    mCommanders = std::move(commanders);
}

uint32_t Formation::getUnitAt(uint32_t position) const {
    return battle_records::firstAt(mUnits, position);
}

uint32_t Formation::getCommanderAt(uint32_t position) const {
    return battle_records::firstAt(mCommanders, position);
}

bool Formation::removeUnit(uint32_t uid) {
    return battle_records::removeUid(mUnits, uid);
}

bool Formation::removeCommander(uint32_t uid) {
    return battle_records::removeUid(mCommanders, uid);
}

bool fillFormation(const Formation::Pairs& units, const Formation::Pairs& commanders,
                   proto_vantor::Formation* message) {
    if (!message)
        return false;
    for (const auto& [position, uid] : units)
        message->mutable_formation()->insert({position, uid});
    for (const auto& [position, uid] : commanders)
        message->mutable_commanders()->insert({position, uid});
    return true;
}

// --- Squads ---

proto_vantor::AttackUnitsInfo shownSquadOf(const proto_vantor::AttackUnitsInfo& message) {
    proto_vantor::AttackUnitsInfo shown;
    if (message.has_formation())
        *shown.mutable_formation() = message.formation();
    *shown.mutable_commanders() = message.commanders();
    const int listed = message.equipped_units_size();
    if (listed > static_cast<int>(kShownSquadUnits))
        TOLMAR_SOFT_ASSERT_MSG(!"Another player's squad lists more units than it shows!", "units: %d",
                               listed);
    for (int i = 0; i < std::min(listed, static_cast<int>(kShownSquadUnits)); ++i)
        *shown.add_equipped_units() = message.equipped_units(i);
    return shown;
}

bool Squad::load(const proto_vantor::AttackUnitsInfo& message, const String& statsSuffix,
                 std::shared_ptr<UnitBonuses> bonuses, bool loadCommanders, bool withEquipment) {
    mFormation.load(message.formation());
    mBonuses = std::move(bonuses);
    TOLMAR_SOFT_ASSERT(mCommanders.empty());
    if (loadCommanders) {
        for (const proto_vantor::Commander& entry : message.commanders()) {
            auto commander = std::make_shared<Commander>();
            if (!commander->load(entry, false)) {
                TOLMAR_SOFT_ASSERT(!"Fail to load commander, skip it...");
                continue;
            }
            mCommanders.push_back(std::move(commander));
        }
    }
    mEquippedUnits.clear();
    for (const proto_vantor::EquippedUnitWithState& entry : message.equipped_units()) {
        EquippedUnitWithState record;
        // A unit without a valid kind or uid has no stats to fight with.
        if (!record.load(entry, withEquipment)) {
            TOLMAR_SOFT_ASSERT(!"Fail to load unit, skip it...");
            continue;
        }
        record.getUnit().setStatsSuffix(statsSuffix);
        record.getUnit().setBonuses(mBonuses);
        mEquippedUnits.push_back(std::move(record));
    }
    return true;
}

bool Squad::load(const proto_vantor::AttackUnitsInfo& message) {
    return load(message, String(), UnitBonuses::create(), true, true);
}

bool Squad::load(const proto_vantor::AttackUnitsInfo& message, std::shared_ptr<UnitBonuses> bonuses) {
    return load(message, String(), std::move(bonuses), true, true);
}

bool Squad::save(proto_vantor::AttackUnitsInfo* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return false;
    bool saved = mFormation.save(message->mutable_formation());
    for (const EquippedUnitWithState& record : mEquippedUnits)
        saved = record.save(message->add_equipped_units()) && saved;
    for (const CommanderPtr& commander : mCommanders)
        saved = commander->save(message->add_commanders()) && saved;
    return saved;
}

void EquippedUnit::detachWorn() {
    Inventory own;
    for (int slot = 0; slot < static_cast<int>(Unit::EquipSlot::Num); ++slot) {
        if (const std::shared_ptr<Equip> worn = mUnit.getEquip(Unit::EquipSlot(slot))) {
            auto copy = std::make_shared<Equip>(*worn);
            own.addEquip(copy);
            mUnit.setEquip(Unit::EquipSlot(slot), copy);
        }
    }
    for (int slot = 0; slot < static_cast<int>(Unit::MedalSlot::Num); ++slot) {
        if (const std::shared_ptr<Medal> worn = mUnit.getMedal(Unit::MedalSlot(slot))) {
            auto copy = std::make_shared<Medal>(*worn);
            own.addMedal(copy);
            mUnit.setMedal(Unit::MedalSlot(slot), copy);
        }
    }
    mInventory = own;
}

void Squad::detachShared() {
    for (CommanderPtr& commander : mCommanders)
        if (commander)
            commander = std::make_shared<Commander>(*commander);
    for (EquippedUnitWithState& record : mEquippedUnits)
        record.detachWorn();
}

void Squad::set(Records records, Formation formation, Commanders commanders, CommanderStates states) {
    mEquippedUnits = std::move(records);
    mFormation = std::move(formation);
    mCommanders = std::move(commanders);
    mCommanderStates = std::move(states);
}

void Squad::setUnits(const std::vector<std::shared_ptr<Unit>>& units, Formation formation,
                     Commanders commanders) {
    mEquippedUnits.resize(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        mEquippedUnits[i].getUnit() = *units[i];
        mEquippedUnits[i].getState().uid = units[i]->getUID();
        mEquippedUnits[i].getState().health = 100;
    }
    mFormation = std::move(formation);
    mCommanders = std::move(commanders);
}

void Squad::setFromAlienProfile(const AlienProfile& profile) {
    Formation::Pairs units;
    for (const EquippedUnit& unit : profile.getUnits()) {
        EquippedUnitWithState record;
        static_cast<EquippedUnit&>(record) = unit;
        units.emplace_back(static_cast<uint32_t>(units.size()), unit.getUnit().getUID());
        mEquippedUnits.push_back(std::move(record));
    }
    Formation::Pairs commanders;
    if (profile.getCommanders())
        for (const auto& commander : profile.getCommanders()->getCommanders())
            commanders.emplace_back(static_cast<uint32_t>(commanders.size()), commander->getUID());
    mFormation.set(0, std::move(units), std::move(commanders));
}

void Squad::assignUnitsAndFormation(const Squad& other) {
    mEquippedUnits = other.mEquippedUnits;
    mFormation = other.mFormation;
    mCommanders = other.mCommanders;
}

void Squad::setFormationPositions(Formation::Pairs units, Formation::Pairs commanders) {
    mFormation.setUnits(std::move(units));
    mFormation.setCommanders(std::move(commanders));
}

const EquippedUnitWithState* Squad::getUnit(uint32_t uid) const {
    const auto at = std::find_if(mEquippedUnits.begin(), mEquippedUnits.end(),
                                 [&](const auto& record) { return record.getUnit().getUID() == uid; });
    return at == mEquippedUnits.end() ? nullptr : &*at;
}

const EquippedUnitWithState* Squad::getUnitByStateUid(uint32_t uid) const {
    const auto at = std::find_if(mEquippedUnits.begin(), mEquippedUnits.end(),
                                 [&](const auto& record) { return record.getState().uid == uid; });
    return at == mEquippedUnits.end() ? nullptr : &*at;
}

Squad::CommanderPtr Squad::getCommander(uint32_t uid) const {
    const auto at = std::find_if(mCommanders.begin(), mCommanders.end(),
                                 [&](const CommanderPtr& commander) { return commander->getUID() == uid; });
    return at == mCommanders.end() ? nullptr : *at;
}

const CommanderState& Squad::getCommanderState(uint32_t uid) const {
    static const CommanderState kNone{};
    const auto at = std::find_if(mCommanderStates.begin(), mCommanderStates.end(),
                                 [&](const CommanderState& state) { return state.uid == uid; });
    return at == mCommanderStates.end() ? kNone : *at;
}

uint32_t Squad::getPower() {
    if (mPower != 0)
        return mPower;
    for (const EquippedUnitWithState& record : mEquippedUnits)
        mPower = gameAPI::saturating::add(mPower, record.getUnit().getPower(0, Unit::Tier::Num));
    for (const CommanderPtr& commander : mCommanders)
        mPower = gameAPI::saturating::add(mPower, commander->getPower(0, Commander::Tier::Num));
    return mPower;
}

} // namespace gameAPI
