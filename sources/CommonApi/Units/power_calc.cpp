#include "sources/CommonApi/Units/power_calc.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Units/power_revision.h"
#include "sources/CommonApi/model_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace gameAPI::power_calc {
namespace {

constexpr unsigned kCommandersConfig = 14;
constexpr unsigned kArenaSingleConfig = 31;
constexpr unsigned kCommandersStatsConfig = 16;
constexpr unsigned kEquipmentStatsConfig = 58;
constexpr unsigned kMedalsStatsConfig = 63;
constexpr unsigned kResearchesConfig = 64;
constexpr unsigned kUnitsStatsConfig = 65;
// hp .. accuracy: the attributes power weighs.
constexpr int kPowerAttributes = 9;
constexpr int kClasses = static_cast<int>(Unit::Type::Num);

using Cache = std::unordered_map<std::string, uint32_t>;

// Simulated battles compute powers on their worker beside the main thread:
// the lock guards the coefficients and caches, and is never held while
// anything else is read, so it takes no part in another lock's order.
struct State {
    std::mutex lock;
    bool initialized = false;
    std::array<std::array<double, static_cast<size_t>(Unit::Attribute::Num)>, kClasses> coefs{};
    Cache units;
    Cache equipment;
    Cache medals;
    Cache commanders;
};

State& state() {
    static State instance;
    return instance;
}

void onConfigsApplied(unsigned short, void* param) {
    onConfigsUpdated(event::payload<event::Id::ConfigsApplied>(param));
}

// Rounds half away from zero into [0, 4294967295]; NaN gives 0.
uint32_t toPower(double sum) {
    const double rounded = std::round(sum);
    if (!(rounded > 0))
        return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(rounded);
}

// round(L * 10), kept inside the key's integer range.
long long leagueKey(float leagueBonus) {
    const double scaled = std::round(static_cast<double>(leagueBonus) * 10);
    if (!(scaled == scaled))
        return 0;
    return static_cast<long long>(std::clamp(scaled, -1e15, 1e15));
}

// g, raised by the league bonus for the main attributes.
double weight(int type, Unit::Attribute attribute, double leagueFactor) {
    State& _ = state();
    double g = 0;
    {
        const std::lock_guard<std::mutex> guard(_.lock);
        g = _.coefs[static_cast<size_t>(type)][static_cast<size_t>(attribute)];
    }
    return Unit::isMainAttribute(attribute) ? g + g * leagueFactor : g;
}

std::optional<uint32_t> cachedPower(Cache State::*cache, const std::string& key) {
    State& _ = state();
    const std::lock_guard<std::mutex> guard(_.lock);
    const auto cached = (_.*cache).find(key);
    return cached == (_.*cache).end() ? std::nullopt : std::optional<uint32_t>(cached->second);
}

uint32_t keepPower(Cache State::*cache, std::string key, uint32_t power) {
    State& _ = state();
    const std::lock_guard<std::mutex> guard(_.lock);
    (_.*cache).emplace(std::move(key), power);
    return power;
}

int researchGain(const ParameterResearches& researches, Unit::Attribute attribute, Unit::Type type,
                 Unit::Faction faction) {
    const ParameterResearch& research = researches.get({attribute, type, faction});
    return research.isValid() ? research.getGain() : 0;
}

std::string unitKey(Unit::Name name, Unit::Tier tier, uint32_t level, const ParameterResearches& researches,
                    bool hasSuffix, float leagueBonus) {
    char head[96];
    std::snprintf(head, sizeof(head), "-%d-%d-%u-%lld-%d", static_cast<int>(name), static_cast<int>(tier),
                  level, leagueKey(leagueBonus), hasSuffix ? 1 : 0);
    std::string key(head);
    const Unit::Type type = Unit::getTypeByName(name);
    const Unit::Faction faction = Unit::getFactionByName(name);
    bool first = true;
    for (const ParameterResearch& research : researches.getAll()) {
        if (research.getInfo().type != type || research.getInfo().faction != faction)
            continue;
        char pair[32];
        std::snprintf(pair, sizeof(pair), "%s%d:%u", first ? "-{" : ",",
                      static_cast<int>(research.getInfo().attribute), research.getLevel());
        key.append(pair);
        first = false;
    }
    if (!first)
        key.push_back('}');
    return key;
}

} // namespace

void init() {
    State& _ = state();
    _.initialized = true;
    event::unregHandler(event::Id::ConfigsApplied, onConfigsApplied);
    event::regHandler(event::Id::ConfigsApplied, onConfigsApplied);
    loadCoefs();
}

void shutdown() {
    event::unregHandler(event::Id::ConfigsApplied, onConfigsApplied);
    clearCaches();
    // The next session reads its own configs' coefficients.
    State& _ = state();
    const std::lock_guard<std::mutex> guard(_.lock);
    _.initialized = false;
    _.coefs = {};
}

bool isInitialized() {
    return state().initialized;
}

void onConfigsUpdated(const config::ConfigMask* changed) {
    // The league percent is read live into the powers units keep.
    if (!changed || changed->test(kArenaSingleConfig))
        power_revision::advance();
    // Beyond the coefficient configs, research gains and equipment and medal
    // stats are read into cached powers too.
    for (unsigned index : {kCommandersConfig, kCommandersStatsConfig, kUnitsStatsConfig, kResearchesConfig,
                           kEquipmentStatsConfig, kMedalsStatsConfig}) {
        if (!changed || changed->test(index)) {
            loadCoefs();
            return;
        }
    }
}

void loadCoefs() {
    // Read before the lock is taken: reading takes the configs' lock.
    std::array<std::array<double, static_cast<size_t>(Unit::Attribute::Num)>, kClasses> coefs{};
    const plist::Elem statsElem =
        plist::Elem(config::get(kUnitsStatsConfig)).getElem("attr_power_coefs_by_class");
    if (VANTOR_CHECK(statsElem.isValid())) {
        for (int type = 0; type < kClasses; ++type) {
            const plist::Elem classElem =
                statsElem.getElem(Unit::typeToString(static_cast<Unit::Type>(type)));
            for (int a = 0; a < kPowerAttributes; ++a)
                coefs[static_cast<size_t>(type)][static_cast<size_t>(a)] =
                    classElem.getElem(Unit::attributeToString(static_cast<Unit::Attribute>(a))).getFloat(0);
            coefs[static_cast<size_t>(type)][static_cast<size_t>(Unit::Attribute::CritChance)] *= 0.01;
        }
    }
    clearCaches();
    State& _ = state();
    const std::lock_guard<std::mutex> guard(_.lock);
    _.coefs = coefs;
}

void clearCaches() {
    State& _ = state();
    const std::lock_guard<std::mutex> guard(_.lock);
    _.units.clear();
    _.equipment.clear();
    _.medals.clear();
    _.commanders.clear();
    power_revision::advance();
}

uint32_t getUnitPower(Unit::Name name, Unit::Tier tier, uint32_t level, const ParameterResearches& researches,
                      const String& statsSuffix, float leagueBonus, float paramsMultiplier) {
    const Unit::Type type = Unit::getTypeByName(name);
    // Kinds without a class (the headquarters) have no coefficients.
    if (!Unit::isValidType(type))
        return 0;
    const bool cacheable = statsSuffix.empty() && std::fabs(paramsMultiplier) < 0.001f;
    std::string key;
    if (cacheable) {
        key = unitKey(name, tier, level, researches, false, leagueBonus);
        if (const auto cached = cachedPower(&State::units, key))
            return *cached;
    }
    const plist::Elem element =
        statsSuffix.empty() ? Unit::getBaseStatsElem(name) : Unit::getStatsElem(name, statsSuffix);
    const Unit::Faction faction = Unit::getFactionByName(name);
    const double leagueFactor = leagueBonus * 0.01;
    double sum = 0;
    for (int a = 0; a < kPowerAttributes; ++a) {
        const auto attribute = static_cast<Unit::Attribute>(a);
        double value =
            Unit::getAttributeValue(name, level, tier, attribute, statsSuffix, element, paramsMultiplier);
        value += researchGain(researches, attribute, type, faction);
        if (attribute == Unit::Attribute::HpRestore) {
            const double hp = Unit::getAttributeValue(name, level, tier, Unit::Attribute::Hp, statsSuffix,
                                                      element, paramsMultiplier) +
                              researchGain(researches, Unit::Attribute::Hp, type, faction);
            value = value * hp * 0.01;
        }
        sum += value * weight(static_cast<int>(type), attribute, leagueFactor);
    }
    const uint32_t power = toPower(sum);
    return cacheable ? keepPower(&State::units, std::move(key), power) : power;
}

uint32_t getEquipPower(const Equip::Info& info, float leagueBonus) {
    if (!Unit::isValidType(info.type))
        return 0;
    const Unit::Faction faction = info.isModifiedWithEmblem ? info.faction : Unit::Faction::Num;
    // The faction is part of the key: it changes the power.
    char key[96];
    std::snprintf(key, sizeof(key), "-%d-%d-%d-%u-%lld-%d", static_cast<int>(info.type),
                  static_cast<int>(info.slot), static_cast<int>(info.tier), info.grade,
                  leagueKey(leagueBonus), static_cast<int>(faction));
    if (const auto cached = cachedPower(&State::equipment, key))
        return *cached;
    const plist::Elem element = Equip::getLevelInfo(info.type, info.slot, info.tier, info.grade);
    const bool playable = faction >= Unit::Faction::Ussr && faction <= Unit::Faction::Germany;
    const double factionBonus = playable ? Equip::getFactionBonus() : 0;
    const double leagueFactor = leagueBonus * 0.01;
    const int type = static_cast<int>(info.type);
    double sum = 0;
    for (int a = 0; a < kPowerAttributes; ++a) {
        const auto attribute = static_cast<Unit::Attribute>(a);
        double value = element.getElem(Unit::attributeToString(attribute)).getFloat(0);
        if (Unit::isMainAttribute(attribute))
            value += value * factionBonus;
        sum += value * weight(type, attribute, leagueFactor);
    }
    if (playable) {
        Unit::Attribute attribute = Unit::Attribute::Num;
        const double value = Equip::getFactionBonusAttribute(info, info.grade, faction, attribute);
        if (attribute >= Unit::Attribute::Hp && static_cast<int>(attribute) < kPowerAttributes)
            sum += value * weight(type, attribute, leagueFactor);
    }
    return keepPower(&State::equipment, key, toPower(sum));
}

uint32_t getMedalPower(const Medal::Info& info, float leagueBonus) {
    // A type out of range has no class to index.
    if (info.type >= Medal::Type::Num || static_cast<int>(info.type) < 0)
        return 0;
    const Unit::Type type = Medal::getUnitType(info.type);
    char key[80];
    std::snprintf(key, sizeof(key), "-%d-%d-%u-%lld", static_cast<int>(info.type),
                  static_cast<int>(info.tier), info.grade, leagueKey(leagueBonus));
    if (const auto cached = cachedPower(&State::medals, key))
        return *cached;
    const plist::Elem element = Medal::getLevelInfo(info.type, info.tier, info.grade);
    const double leagueFactor = leagueBonus * 0.01;
    double sum = 0;
    for (int a = 0; a < kPowerAttributes; ++a) {
        const auto attribute = static_cast<Unit::Attribute>(a);
        const double value = element.getElem(Unit::attributeToString(attribute)).getFloat(0);
        sum += value * weight(static_cast<int>(type), attribute, leagueFactor);
    }
    return keepPower(&State::medals, key, toPower(sum));
}

uint32_t getCommanderPower(Commander::Name name, Commander::Tier tier, uint32_t level) {
    char key[48];
    std::snprintf(key, sizeof(key), "-%d-%d-%u", static_cast<int>(name), static_cast<int>(tier), level);
    if (const auto cached = cachedPower(&State::commanders, key))
        return *cached;
    const float p = Commander::getStatsElem(name).getElem("power").getFloat(1.0f);
    const float product = p * Commander::getLevelCoef(level) * Commander::getTierCoef(tier);
    return keepPower(&State::commanders, key, toPower(std::ceil(product)));
}

size_t getUnitCacheSize() {
    State& _ = state();
    const std::lock_guard<std::mutex> guard(_.lock);
    return _.units.size();
}

} // namespace gameAPI::power_calc
