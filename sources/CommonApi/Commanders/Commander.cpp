#include "sources/CommonApi/Commanders/Commander.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/card_identity_impl.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/commanders.pb.h"

#include <algorithm>
#include <array>
#include <vector>

namespace gameAPI {

template class CardIdentity<commander_card::Name, commander_card::Tier, commander_card::kReportTexts>;

namespace commander_model {

constexpr unsigned kCommandersConfig = 14;
constexpr unsigned kCommandersStatsConfig = 16;
constexpr unsigned kCommandersSummonConfig = 17;
constexpr size_t kNames = static_cast<size_t>(Commander::Name::Num);
constexpr size_t kTiers = static_cast<size_t>(Commander::Tier::Num);

constexpr const char* kNameTexts[] = {
#define VANTOR_COMMANDER_TEXT(enumerator, name) name,
    VANTOR_COMMANDER_NAMES(VANTOR_COMMANDER_TEXT)
#undef VANTOR_COMMANDER_TEXT
};
static_assert(std::size(kNameTexts) == kNames);

// What initSystem reads, so the stat formulas do not search the configs.
struct CachedConfigParams {
    int factionBonus = 0;
    int typeBonus = 0;
    std::array<float, kTiers> tierCoefs{};
    float levelCoefCommon = 1.0f;
    float levelCoefCommonAfter320 = 1.0f;
    float levelCoefSpecial = 1.0f;
    std::vector<int> specialLevels;
    std::vector<int> ordersLvlUpOnLevels;
    // levelCoefs[l]: the product of the coefficients of levels 2..l in
    // ascending order, each entry with the bits of the level-by-level product.
    std::vector<float> levelCoefs = std::vector<float>(Commander::MAX_COEF_LEVEL + 1, 1.0f);
};

struct System {
    CachedConfigParams msCachedConfigParams;
    std::array<Commander::Tier, kNames> maxTiers{};
    std::array<bool, kNames> special{};
};

Commander::Tier defaultMaxTier(size_t name) {
    switch (name) {
    case 0:
    case 1:
    case 2:
    case 9:
    case 11:
    case 17:
    case 18:
    case 22:
    case 24:
    case 34:
    case 38:
    case 39:
        return static_cast<Commander::Tier>(114); // "ascended_plus_99"
    case 37:
        return static_cast<Commander::Tier>(6); // "legendary_plus"
    default:
        return static_cast<Commander::Tier>(14); // "ascended_5"
    }
}

System& sys() {
    static System system = [] {
        System built;
        for (size_t name = 0; name < kNames; ++name)
            built.maxTiers[name] = defaultMaxTier(name);
        return built;
    }();
    return system;
}

// Without started configs (a commander system set up without them) every
// value takes its default.
plist::Elem configRoot(unsigned index) {
    return config::getNum() > 0 ? plist::Elem(config::get(index)) : plist::Elem();
}

float percentCoef(const plist::Elem& coefs, const char* key) {
    return static_cast<float>(1.0 + static_cast<double>(coefs.getElem(key).getFloat(0)) * 0.01);
}

std::vector<int> readInts(const plist::Elem& array) {
    std::vector<int> values;
    for (unsigned i = 0; i < array.getNumElems(); ++i)
        values.push_back(array.getElemAt(i).getInt(0));
    return values;
}

void fillLevelCoefs(CachedConfigParams& params) {
    std::vector<bool> isSpecial(Commander::MAX_COEF_LEVEL + 1, false);
    for (int level : params.specialLevels)
        if (level >= 0 && static_cast<uint32_t>(level) <= Commander::MAX_COEF_LEVEL)
            isSpecial[static_cast<size_t>(level)] = true;
    float product = 1.0f;
    for (uint32_t level = 2; level <= Commander::MAX_COEF_LEVEL; ++level) {
        product *= isSpecial[level] ? params.levelCoefSpecial
                   : level > 320    ? params.levelCoefCommonAfter320
                                    : params.levelCoefCommon;
        params.levelCoefs[level] = product;
    }
}

using card_identity_detail::indexOf;

} // namespace commander_model

// The report of a name that matches no value; a null text reads as "null".
#define COMMANDER_UNKNOWN_NAME(Enum, text)                                                                   \
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid " #Enum " name!", "%s", (text) ? (text) : "null")

const char* Commander::nameToString(Name name) {
    return VANTOR_CHECK_ENUM(Name, name, Name::Num) ? commander_model::kNameTexts[static_cast<size_t>(name)]
                                                    : "";
}

Commander::Name Commander::nameFromString(const char* text) {
    const int found = commander_model::indexOf(text, static_cast<int>(commander_model::kNames),
                                               [](int i) { return commander_model::kNameTexts[i]; });
    if (found == static_cast<int>(commander_model::kNames))
        COMMANDER_UNKNOWN_NAME(Name, text);
    return static_cast<Name>(found);
}

const char* Commander::tierToString(Tier tier) {
    return VANTOR_CHECK_ENUM(Tier, tier, Tier::Num) ? Unit::tierToString(static_cast<Unit::Tier>(tier)) : "";
}

Commander::Tier Commander::tierFromString(const char* text) {
    const int found = commander_model::indexOf(text, static_cast<int>(commander_model::kTiers), [](int i) {
        return Unit::tierToString(static_cast<Unit::Tier>(i));
    });
    if (found == static_cast<int>(commander_model::kTiers))
        COMMANDER_UNKNOWN_NAME(Tier, text);
    return static_cast<Tier>(found);
}

Commander::Name Commander::nameFromProto(int value) {
    return VANTOR_CHECK_ENUM(Name, value - 1, Name::Num) ? static_cast<Name>(value - 1) : Name::Num;
}

proto_vantor::CommanderType Commander::nameToProto(Name name) {
    return static_cast<proto_vantor::CommanderType>(VANTOR_ENUM_TO_PROTO(Name, name, Name::Num));
}

Commander::Tier Commander::tierFromProto(int value) {
    return VANTOR_CHECK_ENUM(Tier, value - 1, Tier::Num) ? static_cast<Tier>(value - 1) : Tier::Num;
}

proto_vantor::CommanderTier Commander::tierToProto(Tier tier) {
    return static_cast<proto_vantor::CommanderTier>(VANTOR_ENUM_TO_PROTO(Tier, tier, Tier::Num));
}

Unit::Faction Commander::getFactionByName(Name name) {
    if (!VANTOR_CHECK_ENUM(Name, name, Name::Num))
        return Unit::Faction::Num;
    constexpr Unit::Faction kBlocks[] = {Unit::Faction::Ussr, Unit::Faction::Germany, Unit::Faction::America,
                                         Unit::Faction::UnitedKingdom};
    const int value = static_cast<int>(name);
    // Four blocks of eight, then the later commanders in pairs.
    return value < 32 ? kBlocks[value / 8] : kBlocks[(value - 32) / 2];
}

Commander::Tier Commander::getMaxTier(Name name) {
    return VANTOR_CHECK_ENUM(Name, name, Name::Num)
               ? commander_model::sys().maxTiers[static_cast<size_t>(name)]
               : Tier::Num;
}

bool Commander::isSpecialCommander(Name name) {
    return VANTOR_CHECK_ENUM(Name, name, Name::Num) &&
           commander_model::sys().special[static_cast<size_t>(name)];
}

void Commander::initSystem(uint32_t baseUid) {
    restartUIDs(baseUid);
    commander_model::System& system = commander_model::sys();

    commander_model::CachedConfigParams& params = system.msCachedConfigParams;
    const plist::Elem stats = commander_model::configRoot(commander_model::kCommandersStatsConfig);
    params.factionBonus = stats.getElem("faction_bonus").getInt(0);
    params.typeBonus = stats.getElem("type_bonus").getInt(0);
    params.tierCoefs.fill(0.0f);
    const plist::Elem tierCoefs = stats.getElem("tier_power_coefs");
    for (size_t tier = 0; tier < commander_model::kTiers; ++tier)
        params.tierCoefs[tier] = static_cast<float>(
            static_cast<double>(tierCoefs.getElem(tierToString(static_cast<Tier>(tier))).getFloat(0)) * 0.01);
    const plist::Elem levelCoefs = stats.getElem("level_power_coefs");
    params.levelCoefCommon = commander_model::percentCoef(levelCoefs, "common");
    params.levelCoefCommonAfter320 = commander_model::percentCoef(levelCoefs, "common_after_320_lvl");
    params.levelCoefSpecial = commander_model::percentCoef(levelCoefs, "special");

    const plist::Elem commanders = commander_model::configRoot(commander_model::kCommandersConfig);
    params.specialLevels = commander_model::readInts(commanders.getElem("special_levels"));
    params.ordersLvlUpOnLevels = commander_model::readInts(commanders.getElem("orders_lvl_up_on_levels"));
    commander_model::fillLevelCoefs(params);

    _loadMaxTiers();
    _loadSpecialCommanders();
    // Cached commander powers were computed from the values just replaced.
    power_calc::clearCaches();
}

void Commander::_loadMaxTiers() {
    for (const plist::Element* entry : commander_model::configRoot(commander_model::kCommandersSummonConfig)
                                           .getElem("commanders_max_tier")) {
        const plist::Elem value(const_cast<plist::Element*>(entry));
        const Name name = nameFromString(value.getName());
        if (!VANTOR_CHECK_ENUM(Name, name, Name::Num))
            return;
        commander_model::sys().maxTiers[static_cast<size_t>(name)] = tierFromString(value.getString(""));
    }
}

void Commander::_loadSpecialCommanders() {
    for (const plist::Element* entry :
         commander_model::configRoot(commander_model::kCommandersConfig).getElem("special_commanders")) {
        const Name name = nameFromString(plist::Elem(const_cast<plist::Element*>(entry)).getString(""));
        if (!VANTOR_CHECK_ENUM(Name, name, Name::Num))
            return;
        commander_model::sys().special[static_cast<size_t>(name)] = true;
    }
}

bool Commander::load(const proto_vantor::Commander& message, bool raiseCounters) {
    if (!checkFresh())
        return false;
    const Name name = nameFromProto(message.info().type());
    const Tier tier = tierFromProto(message.info().tier());
    if (name == Name::Num || !checkNewUID(message.commander_id()) ||
        !VANTOR_CHECK_ENUM(Tier, tier, Tier::Num))
        return false;
    setIdentity(name, message.commander_id(), tier, message.info().level(), message.is_locked());
    if (raiseCounters)
        raiseUIDsPast(mUID);
    return true;
}

bool Commander::save(proto_vantor::Commander* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return false;
    proto_vantor::CommanderInfo* info = message->mutable_info();
    info->set_type(nameToProto(mName));
    message->set_commander_id(mUID);
    info->set_tier(tierToProto(mTier));
    info->set_level(mLevel);
    message->set_is_locked(mIsLocked);
    return true;
}

plist::Elem Commander::getStatsElem(Name name) {
    const char* key = VANTOR_CHECK_ENUM(Name, name, Name::Num)
                          ? commander_model::kNameTexts[static_cast<size_t>(name)]
                          : "";
    const plist::Elem rootElem =
        commander_model::configRoot(commander_model::kCommandersStatsConfig).getElem("stats").getElem(key);
    if (!VANTOR_CHECK(rootElem.isValid()))
        return plist::Elem();
    return rootElem;
}

AbilityType Commander::getAbilityType(Name name) {
    const char* abilityName = getStatsElem(name).getElem("ability").getString(nullptr);
    if (!VANTOR_CHECK(abilityName && *abilityName))
        return AbilityType::Num;
    return AbilityCommon::abilityTypeFromString(abilityName);
}

Unit::Type Commander::getSpecialization(Name name) {
    const char* typeName = getStatsElem(name).getElem("specialization").getString(nullptr);
    if (!VANTOR_CHECK(typeName && *typeName))
        return Unit::Type::Num;
    return Unit::typeFromString(typeName);
}

AbilityType Commander::getAbility() const {
    return getAbilityType(mName);
}

float Commander::getLevelCoef(uint32_t level) {
    const std::vector<float>& coefs = commander_model::sys().msCachedConfigParams.levelCoefs;
    if (level > MAX_COEF_LEVEL) {
        TOLMAR_SOFT_ASSERT_MSG(!"level"
                                " greater than "
                                "MAX_COEF_LEVEL",
                               "value '%u'", level);
        return coefs[MAX_COEF_LEVEL];
    }
    return coefs[level];
}

// The report of a tier past the coefficient table.
#define COMMANDER_CHECK_TIER_COEF(tier)                                                                      \
    (static_cast<uint32_t>(tier) < commander_model::kTiers ||                                                \
     VANTOR_REPORT_GREATER("(uint)tier", "(int)ARR_SZ(msCachedConfigParams.tierCoefs) - 1",                  \
                           static_cast<int>(tier)))

float Commander::getTierCoef(Tier tier) {
    if (!COMMANDER_CHECK_TIER_COEF(tier))
        return 1.0f;
    return commander_model::sys().msCachedConfigParams.tierCoefs[static_cast<size_t>(tier)] + 1.0f;
}

float Commander::getAttributeValue(Name name, uint32_t level, Tier tier, Unit::Attribute attribute,
                                   plist::Elem statsElem) {
    if (!statsElem.isValid())
        statsElem = getStatsElem(name);
    if (!Unit::isMainAttribute(attribute))
        return 0.0f;
    const float x = statsElem.getElem(Unit::attributeToString(attribute)).getFloat(0) * getLevelCoef(level);
    return x * getTierCoef(tier);
}

float Commander::getAttributeValue(Unit::Attribute attribute, uint32_t level) const {
    if (!VANTOR_CHECK_ENUM(Unit::Attribute, attribute, Unit::Attribute::Num))
        return 0.0f;
    return getAttributeValue(mName, level == 0 ? mLevel : level, mTier, attribute, plist::Elem());
}

uint32_t Commander::getOrderLevel(uint32_t level) {
    uint32_t reached = 0;
    for (int threshold : commander_model::sys().msCachedConfigParams.ordersLvlUpOnLevels) {
        if (static_cast<int64_t>(threshold) > static_cast<int64_t>(level))
            break;
        ++reached;
    }
    return reached;
}

uint32_t Commander::getOrderLevelThreshold(uint32_t orderLevel) {
    const std::vector<int>& levels = commander_model::sys().msCachedConfigParams.ordersLvlUpOnLevels;
    if (orderLevel == 0 || orderLevel > levels.size()) {
        TOLMAR_SOFT_ASSERT(!"Error cant reach this ability level!");
        return 0;
    }
    return static_cast<uint32_t>(std::max(levels[orderLevel - 1], 0));
}

int Commander::getFactionBonus() {
    return commander_model::sys().msCachedConfigParams.factionBonus;
}

int Commander::getTypeBonus() {
    return commander_model::sys().msCachedConfigParams.typeBonus;
}

uint32_t Commander::getPower(Name name, Tier tier, uint32_t level) {
    return power_calc::getCommanderPower(name, tier, level);
}

uint32_t Commander::getPower(uint32_t level, Tier tier) const {
    return getPower(mName, static_cast<int>(tier) > 114 || static_cast<int>(tier) < 0 ? mTier : tier,
                    level == 0 ? mLevel : level);
}

} // namespace gameAPI
