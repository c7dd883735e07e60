// The least of the parameter researches the player profile loads: one
// research (attribute, unit type, faction and level) read from the owner's
// state, and the owner's set of them with lookup by key. Main thread only;
// plain values.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Context/Protocol/Proto/researches.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>
#include <vector>

namespace gameAPI {

class ParameterResearch {
public:
    struct Info {
        uint32_t attribute = static_cast<uint32_t>(Unit::Attribute::Num);
        uint32_t type = static_cast<uint32_t>(Unit::Type::Num);
        uint32_t faction = static_cast<uint32_t>(Unit::Faction::Num);

        bool operator==(const Info&) const = default;
    };

    // False, after a report, for an attribute, type or faction out of range.
    bool load(const proto_vantor::researches::ParameterResearch& message);
    bool isValid() const;

    const Info& getInfo() const { return mInfo; }
    uint32_t getLevel() const { return mLevel; }

private:
    Info mInfo;
    uint32_t mLevel = 0;
};

class ParameterResearches {
public:
    using List = google::protobuf::RepeatedPtrField<proto_vantor::researches::ParameterResearch>;

    // Replaces the set; an entry that does not load is reported and skipped,
    // and the answer is then false.
    bool load(const List& researches);
    // The research of that key, or an invalid one of level 0.
    const ParameterResearch& get(const ParameterResearch::Info& key) const;
    const std::vector<ParameterResearch>& getResearches() const { return mResearches; }

private:
    std::vector<ParameterResearch> mResearches;
};

} // namespace gameAPI
