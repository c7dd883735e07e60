// The parameter researches of one player: the owner's (the current set the
// player profile installs) or another player's, with the lookups the unit
// model, the research center and the notifications make, and the available
// levels the player has seen. Main thread only; the current set is shared
// with its installer, references returned live as long as the set.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearch.h"
#include "sources/CommonApi/Units/power_revision.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace proto_vantor {
class OwnerEnterResponse;
namespace researches {
class ParameterResearch;
}
} // namespace proto_vantor

namespace gameAPI {

class ParameterResearches {
public:
    using Info = ParameterResearch::Info;
    using Messages = google::protobuf::RepeatedPtrField<proto_vantor::researches::ParameterResearch>;

    // The listed researches (an invalid one is reported and skipped) and,
    // unless onlyListed, every other research of the config at level 0;
    // sorted by faction, type, attribute.
    bool load(const Messages& messages, bool onlyListed);
    // The owner's set from an owner enter: every research of the config.
    bool loadOwner(const proto_vantor::OwnerEnterResponse& response);

    // The research of a key; a shared invalid research at level 0 when none.
    const ParameterResearch& get(const Info& key) const;
    const std::vector<ParameterResearch>& getAll() const { return mResearches; }
    // Raises the research of a key by one level (reported at its maximum);
    // null when the set has no such research.
    const ParameterResearch* levelUp(const Info& key);
    // The researches of the kind's type and faction.
    std::vector<ParameterResearch> getForUnit(Unit::Name name) const;
    // Researches other than dps_secondary at `level` or above.
    uint32_t getCountAtLevel(uint32_t level) const;
    // The researches with a level that this research center level unlocks.
    std::vector<ParameterResearch> getUnlockedAt(uint32_t rcLevel) const;
    // Researched levels over the config's maximum levels, in [0, 1].
    float getProgress(Unit::Faction faction) const;
    // 80 % of the mean level (dps_secondary aside), rounded down.
    uint32_t getMinLevel(Unit::Faction faction) const;
    // Whether some research of the selection has an available level other
    // than the one last seen. Faction Num (6), attribute Num (28) and type
    // Num (3) select all factions, the five shown attributes and all types.
    bool hasNewAvailableLevels(Unit::Faction faction, Unit::Attribute attribute, Unit::Type type) const;
    // Stores the research's available level as seen, in the player save too.
    void markAvailableLevelSeen(const Info& key);
    // The same for every shown research of the faction.
    void markAllAvailableLevelsSeen(Unit::Faction faction);

    // faction * 1000 + type * 100 + attribute.
    static uint32_t makeCode(const Info& key);
    static Info fromCode(uint32_t code);
    // "<faction>.<type>.<attribute>.available_level".
    static String makeSavedKey(const Info& key);
    // A set that is never filled.
    static const ParameterResearches& getEmpty();

    // The owner's set, installed by the player profile; the empty set when
    // none is installed.
    static const ParameterResearches& getCurrent();
    static std::shared_ptr<ParameterResearches> getCurrentShared();
    // Null uninstalls.
    static void setCurrent(std::shared_ptr<ParameterResearches> researches);

private:
    int seenLevel(const Info& key) const;

    std::vector<ParameterResearch> mResearches;
    // Research code -> the available level last marked seen; filled from the
    // player save on demand.
    mutable std::map<uint32_t, int32_t> mSeenAvailableLevels;
    [[no_unique_address]] power_revision::Advancing mAdvancing;
};

} // namespace gameAPI
