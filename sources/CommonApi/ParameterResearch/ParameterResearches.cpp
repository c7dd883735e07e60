#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/Units/power_revision.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerSave.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace gameAPI {
namespace {

constexpr unsigned kResearchesConfigIndex = 64;
constexpr uint32_t kResearchCenterBuilding = 9;
constexpr const char* kSaveNode = "researches_";
// The attributes the research center shows, in its order.
constexpr Unit::Attribute kShownAttributes[] = {Unit::Attribute::Hp, Unit::Attribute::Dps,
                                                Unit::Attribute::Accuracy, Unit::Attribute::Dodge,
                                                Unit::Attribute::Armor};

std::shared_ptr<ParameterResearches>& currentResearches() {
    static std::shared_ptr<ParameterResearches> current;
    return current;
}

uint32_t researchCenterLevel() {
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    return base ? base->getMaxBuildingLevel(kResearchCenterBuilding) : 0;
}

template <class Visit>
void forEachSelected(Unit::Faction faction, Unit::Attribute attribute, Unit::Type type, Visit visit) {
    for (int f = 0; f < 4; ++f) {
        if (faction != Unit::Faction::Num && static_cast<int>(faction) != f)
            continue;
        for (int t = 0; t < 3; ++t) {
            if (type != Unit::Type::Num && static_cast<int>(type) != t)
                continue;
            for (Unit::Attribute shown : kShownAttributes) {
                const Unit::Attribute a = attribute == Unit::Attribute::Num ? shown : attribute;
                if (visit(ParameterResearch::Info{a, static_cast<Unit::Type>(t),
                                                  static_cast<Unit::Faction>(f)}))
                    return;
                if (attribute != Unit::Attribute::Num)
                    break;
            }
        }
    }
}

bool researchOrder(const ParameterResearch& left, const ParameterResearch& right) {
    const ParameterResearch::Info& a = left.getInfo();
    const ParameterResearch::Info& b = right.getInfo();
    if (a.faction != b.faction)
        return a.faction < b.faction;
    if (a.type != b.type)
        return a.type < b.type;
    return a.attribute < b.attribute;
}

} // namespace

bool ParameterResearches::load(const Messages& messages, bool onlyListed) {
    mResearches.clear();
    std::set<uint32_t> listed;
    for (const proto_vantor::researches::ParameterResearch& message : messages) {
        ParameterResearch research;
        const bool res = research.load(message);
        if (!TOLMAR_SOFT_ASSERT(res))
            continue;
        listed.insert(makeCode(research.getInfo()));
        mResearches.push_back(research);
    }
    if (!onlyListed) {
        const plist::Elem factions = plist::Elem(config::get(kResearchesConfigIndex)).getElem("researches");
        for (const plist::Element* factionElem : factions) {
            const Unit::Faction faction = Unit::factionFromString(factionElem->getName());
            for (const plist::Element* attributeElem :
                 plist::Elem(const_cast<plist::Element*>(factionElem))) {
                const Unit::Attribute attribute = Unit::attributeFromString(attributeElem->getName());
                for (const plist::Element* typeElem :
                     plist::Elem(const_cast<plist::Element*>(attributeElem))) {
                    ParameterResearch research;
                    const bool res =
                        research.init(attribute, Unit::typeFromString(typeElem->getName()), faction);
                    if (!TOLMAR_SOFT_ASSERT(res))
                        continue;
                    if (listed.insert(makeCode(research.getInfo())).second)
                        mResearches.push_back(research);
                }
            }
        }
    }
    std::sort(mResearches.begin(), mResearches.end(), researchOrder);
    power_revision::advance();
    return true;
}

bool ParameterResearches::loadOwner(const proto_vantor::OwnerEnterResponse& response) {
    return load(response.parameter_researches(), false);
}

const ParameterResearch* ParameterResearches::levelUp(const Info& key) {
    const auto found =
        std::find_if(mResearches.begin(), mResearches.end(),
                     [&key](const ParameterResearch& research) { return research.getInfo() == key; });
    if (found == mResearches.end())
        return nullptr;
    found->upgrade();
    power_revision::advance();
    return &*found;
}

const ParameterResearch& ParameterResearches::get(const Info& key) const {
    static const ParameterResearch invalid;
    for (const ParameterResearch& research : mResearches)
        if (research.getInfo() == key)
            return research;
    return invalid;
}

std::vector<ParameterResearch> ParameterResearches::getForUnit(Unit::Name name) const {
    const Unit::Type type = Unit::getTypeByName(name);
    const Unit::Faction faction = Unit::getFactionByName(name);
    std::vector<ParameterResearch> found;
    for (const ParameterResearch& research : mResearches)
        if (research.getInfo().type == type && research.getInfo().faction == faction)
            found.push_back(research);
    return found;
}

uint32_t ParameterResearches::getCountAtLevel(uint32_t level) const {
    return static_cast<uint32_t>(
        std::count_if(mResearches.begin(), mResearches.end(), [&](const auto& research) {
            return research.getInfo().attribute != Unit::Attribute::DpsSecondary &&
                   research.getLevel() >= level;
        }));
}

std::vector<ParameterResearch> ParameterResearches::getUnlockedAt(uint32_t rcLevel) const {
    std::vector<ParameterResearch> unlocked;
    for (const ParameterResearch& research : mResearches) {
        const uint32_t maxLevel = ParameterResearch::cfg_getMaxLevel(research.getInfo());
        for (uint32_t level = 1; level <= maxLevel; ++level) {
            if (ParameterResearch::cfg_getRequiredResearchCenterLevel(research.getInfo(), level) == rcLevel) {
                unlocked.push_back(research);
                break;
            }
        }
    }
    return unlocked;
}

float ParameterResearches::getProgress(Unit::Faction faction) const {
    uint64_t sumMax = 0;
    uint64_t sumLevel = 0;
    for (const ParameterResearch& research : mResearches) {
        if (research.getInfo().faction != faction)
            continue;
        sumMax += ParameterResearch::cfg_getMaxLevel(research.getInfo());
        sumLevel += research.getLevel();
    }
    if (sumMax == 0)
        return 0;
    return std::clamp(static_cast<float>(sumLevel) / static_cast<float>(sumMax), 0.0f, 1.0f);
}

uint32_t ParameterResearches::getMinLevel(Unit::Faction faction) const {
    uint64_t sum = 0;
    uint32_t num = 0;
    for (const ParameterResearch& research : mResearches) {
        if (research.getInfo().faction != faction ||
            research.getInfo().attribute == Unit::Attribute::DpsSecondary)
            continue;
        sum += research.getLevel();
        ++num;
    }
    if (!TOLMAR_SOFT_ASSERT(num > 0))
        return 0;
    return static_cast<uint32_t>(std::floor(0.8f * static_cast<float>(sum) / static_cast<float>(num)));
}

int ParameterResearches::seenLevel(const Info& key) const {
    const uint32_t code = makeCode(key);
    const auto cached = mSeenAvailableLevels.find(code);
    if (cached != mSeenAvailableLevels.end())
        return cached->second;
    const PlayerSave* save = context::getPlayerSave();
    const int seen = save ? save->getElement(makeSavedKey(key).data(), kSaveNode).getInt(0) : 0;
    mSeenAvailableLevels[code] = seen;
    return seen;
}

bool ParameterResearches::hasNewAvailableLevels(Unit::Faction faction, Unit::Attribute attribute,
                                                Unit::Type type) const {
    const uint32_t rcLevel = researchCenterLevel();
    bool found = false;
    forEachSelected(faction, attribute, type, [&](const Info& key) {
        const uint32_t available = ParameterResearch::cfg_getMaxAvailableLevel(key, rcLevel);
        found = static_cast<int64_t>(available) != seenLevel(key);
        return found;
    });
    return found;
}

void ParameterResearches::markAvailableLevelSeen(const Info& key) {
    const uint32_t available = ParameterResearch::cfg_getMaxAvailableLevel(key, researchCenterLevel());
    const uint32_t code = makeCode(key);
    const auto cached = mSeenAvailableLevels.find(code);
    const int seen = cached == mSeenAvailableLevels.end() ? 0 : cached->second;
    if (static_cast<int64_t>(available) == seen)
        return;
    if (PlayerSave* save = context::getPlayerSave()) {
        std::string name;
        plist::Elem holder = save->addElement(makeSavedKey(key).data(), kSaveNode, name);
        if (holder.isValid()) {
            holder.addInt(name.c_str(), static_cast<int32_t>(available));
            save->_onChanged();
        }
    }
    mSeenAvailableLevels[code] = static_cast<int32_t>(available);
}

void ParameterResearches::markAllAvailableLevelsSeen(Unit::Faction faction) {
    forEachSelected(faction, Unit::Attribute::Num, Unit::Type::Num, [&](const Info& key) {
        markAvailableLevelSeen(key);
        return false;
    });
}

uint32_t ParameterResearches::makeCode(const Info& key) {
    return static_cast<uint32_t>(key.faction) * 1000 + static_cast<uint32_t>(key.type) * 100 +
           static_cast<uint32_t>(key.attribute);
}

ParameterResearch::Info ParameterResearches::fromCode(uint32_t code) {
    return {static_cast<Unit::Attribute>(code % 100), static_cast<Unit::Type>(code % 1000 / 100),
            static_cast<Unit::Faction>(code / 1000)};
}

String ParameterResearches::makeSavedKey(const Info& key) {
    return String("%s.%s.%s.available_level", Unit::factionToString(key.faction),
                  Unit::typeToString(key.type), Unit::attributeToString(key.attribute));
}

const ParameterResearches& ParameterResearches::getEmpty() {
    static const ParameterResearches empty;
    return empty;
}

const ParameterResearches& ParameterResearches::getCurrent() {
    const std::shared_ptr<ParameterResearches>& current = currentResearches();
    return current ? *current : getEmpty();
}

std::shared_ptr<ParameterResearches> ParameterResearches::getCurrentShared() {
    return currentResearches();
}

void ParameterResearches::setCurrent(std::shared_ptr<ParameterResearches> researches) {
    currentResearches() = std::move(researches);
    power_revision::advance();
}

} // namespace gameAPI
