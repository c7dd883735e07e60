#include "sources/CommonApi/ParameterResearch/ParameterResearch.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/Resources/rare_blueprint.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/researches.pb.h"

namespace gameAPI {
namespace {

constexpr unsigned kResearchesConfig = 64;
// Absent requirements never unlock a level.
constexpr int kUnreachableCenterLevel = 999;

// config."researches".<faction>.<attribute>.<type>: the level array.
plist::Elem levelArray(const ParameterResearch::Info& key) {
    return plist::Elem(config::get(kResearchesConfig))
        .getElem("researches")
        .getElem(Unit::factionToString(key.faction))
        .getElem(Unit::attributeToString(key.attribute))
        .getElem(Unit::typeToString(key.type));
}

// The level array, reported when the config has no such research.
plist::Elem checkedLevelArray(const ParameterResearch::Info& key) {
    const plist::Elem elem = levelArray(key);
    TOLMAR_SOFT_ASSERT(elem.isValid());
    return elem;
}

} // namespace

bool ParameterResearch::checkInfo() const {
    return VANTOR_CHECK_ENUM(Unit::Attribute, mInfo.attribute, Unit::Attribute::Num) &&
           VANTOR_CHECK_ENUM(Unit::Type, mInfo.type, Unit::Type::Num) &&
           VANTOR_CHECK_ENUM(Unit::Faction, mInfo.faction, Unit::Faction::Num);
}

bool ParameterResearch::load(const proto_vantor::researches::ParameterResearch& message) {
    mInfo.attribute = Unit::attributeFromProto(message.key().parameter());
    mInfo.type = Unit::typeFromProto(message.key().unit_class());
    mInfo.faction = Unit::factionFromProto(message.key().faction());
    mLevel = message.level();
    return checkInfo();
}

bool ParameterResearch::init(Unit::Attribute attribute, Unit::Type type, Unit::Faction faction) {
    mInfo = {attribute, type, faction};
    mLevel = 0;
    return checkInfo();
}

bool ParameterResearch::isValid() const {
    return mInfo.attribute >= Unit::Attribute::Hp && mInfo.attribute < Unit::Attribute::Num &&
           Unit::isValidType(mInfo.type) && mInfo.faction >= Unit::Faction::Ussr &&
           mInfo.faction <= Unit::Faction::Germany;
}

int ParameterResearch::getGain() const {
    // The invalid research of a missing key gains nothing and reads nothing.
    if (!isValid())
        return 0;
    return cfg_getGain(mInfo, mLevel);
}

void ParameterResearch::upgrade() {
    if (TOLMAR_SOFT_ASSERT(mLevel < cfg_getMaxLevel(mInfo)))
        ++mLevel;
}

plist::Elem ParameterResearch::cfg_getLevel(const Info& key, uint32_t level) {
    return levelArray(key).getElemAt(level);
}

uint32_t ParameterResearch::cfg_getMaxLevel(const Info& key) {
    const unsigned entries = checkedLevelArray(key).getNumElems();
    return entries > 0 ? entries - 1 : 0;
}

uint32_t ParameterResearch::cfg_getMaxAvailableLevel(const Info& key, uint32_t rcLevel) {
    const plist::Elem levels = checkedLevelArray(key);
    for (unsigned level = levels.getNumElems(); level-- > 1;) {
        const int required =
            levels.getElemAt(level).getElem("required_research_center_level").getInt(kUnreachableCenterLevel);
        if (required <= 0 || static_cast<uint32_t>(required) <= rcLevel)
            return level;
    }
    return 0;
}

Resources ParameterResearch::cfg_getPrice(const Info& key, uint32_t level, bool blueprintsOnly) {
    Resources price;
    for (const plist::Element* entry : cfg_getLevel(key, level).getElem("price")) {
        resource::Type type = resource::typeFromString(entry->getName());
        if (resource::isFactionBlueprint(type))
            type = resources_logic::api::getRareBlueprintType(key.faction);
        else if (blueprintsOnly)
            continue;
        const int amount = plist::Elem(const_cast<plist::Element*>(entry)).getInt(0);
        price.addResource({type, static_cast<uint64_t>(amount > 0 ? amount : 0)});
    }
    return price;
}

int ParameterResearch::cfg_getGain(const Info& key, uint32_t level) {
    return cfg_getLevel(key, level).getElem("gain").getInt(0);
}

uint32_t ParameterResearch::cfg_getRequiredResearchCenterLevel(const Info& key, uint32_t level) {
    const int required = cfg_getLevel(key, level).getElem("required_research_center_level").getInt(0);
    return required > 0 ? static_cast<uint32_t>(required) : 0;
}

} // namespace gameAPI
