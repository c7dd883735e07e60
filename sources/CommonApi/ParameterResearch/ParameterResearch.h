// One parameter research: the raise of one unit attribute for one unit type
// and faction, with its level and every reading of the "units_researches"
// config for a research key. Main thread only; plist elements returned
// belong to the remote configs.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>

namespace proto_vantor::researches {
class ParameterResearch;
}

namespace gameAPI {

class ParameterResearch {
public:
    // The research key; each field's invalid value by default.
    struct Info {
        Unit::Attribute attribute = Unit::Attribute::Num;
        Unit::Type type = Unit::Type::Num;
        Unit::Faction faction = Unit::Faction::Num;

        bool operator==(const Info&) const = default;
    };

    ParameterResearch() = default;

    // Reads key and level; false (with the enum report) when the attribute,
    // type or faction is out of range. "none" and "random" load but are not
    // valid researches.
    bool load(const proto_vantor::researches::ParameterResearch& message);
    // The same checks on a key given by values, at level 0.
    bool init(Unit::Attribute attribute, Unit::Type type, Unit::Faction faction);
    bool isValid() const;

    const Info& getInfo() const { return mInfo; }
    uint32_t getLevel() const { return mLevel; }
    // "gain" of the config level at mLevel; 0 when it does not exist.
    int getGain() const;
    // One level up, unless at the config's maximum (then a report).
    void upgrade();

    // The config element of a level; invalid when absent.
    static plist::Elem cfg_getLevel(const Info& key, uint32_t level);
    // Entries of the level array - 1; 0 (with a report when it is missing) for none.
    static uint32_t cfg_getMaxLevel(const Info& key);
    // The highest level whose research center requirement `rcLevel` meets.
    static uint32_t cfg_getMaxAvailableLevel(const Info& key, uint32_t rcLevel);
    // The price of a level; faction blueprints become the rare blueprint of
    // the research's faction, and with blueprintsOnly nothing else is kept.
    static Resources cfg_getPrice(const Info& key, uint32_t level, bool blueprintsOnly);
    static int cfg_getGain(const Info& key, uint32_t level);
    static uint32_t cfg_getRequiredResearchCenterLevel(const Info& key, uint32_t level);

private:
    bool checkInfo() const;

    Info mInfo;
    uint32_t mLevel = 0;
};

} // namespace gameAPI
