// The scientists feature (type 35): each faction's row of scientists, the
// research points that parameter researches earn for their faction, opening
// the next scientist with them, and the science journal. Main thread only;
// the context owns the feature, the feature its journal, and the getters
// answer null without it.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Scientists/Scientist.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsJournal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace gameAPI {
class ParameterResearch;
}

namespace scientists_logic::api {

struct ScientistInfo {
    gameAPI::Scientist::Name name = gameAPI::Scientist::Name::Num;
    gameAPI::Unit::Faction faction = gameAPI::Unit::Faction::Num;
    // The place in the faction's row, from 1; 0 names no scientist.
    uint32_t index = 0;
    uint32_t requiredPoints = 0;
};

enum class ScientistState {
    InProgress = 0,
    ReadyToOpen = 1,
    Opened = 2,
    NotFound = 3,
};

class ScientistsLogic : public gameAPI::Feature, public event::SmartListener {
public:
    static constexpr Type kFeatureType = Type::ScientistsLogic;
    static constexpr size_t kFactions = 4;

    // The context makes this class for slot 35 from now on; called by the
    // game root at start-up, undone with false.
    static void registerFeature(bool registered = true);

    ScientistsLogic();

    Type getType() const override { return Type::ScientistsLogic; }
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

    ScientistsJournal& getJournal() const { return *mJournal; }

    // 18 (none) when the faction has no scientist of that index.
    gameAPI::Scientist::Name getScientistByIndex(gameAPI::Unit::Faction faction, uint32_t index) const;
    // The faction's first scientist not opened; 18 when every one is.
    gameAPI::Scientist::Name getCurrentScientist(gameAPI::Unit::Faction faction) const;
    ScientistState getScientistState(gameAPI::Scientist::Name name, float& progress) const;
    bool canOpenScientist(gameAPI::Scientist::Name name) const;
    // Spends the faction's points, opens the scientist in the journal and
    // sends event 242 with its name; false when it is not ready.
    bool openScientist(gameAPI::Scientist::Name name);
    uint32_t getPoints(gameAPI::Unit::Faction faction) const;

    // The points that reaching a research level earns: the config's entry of
    // that level, its last entry beyond the end, 0 without entries; a
    // negative entry earns 0.
    static uint32_t getPointsByResearchLevel(uint32_t level);

private:
    // The scientist and its faction; null when no faction lists it.
    const ScientistInfo* _find(gameAPI::Scientist::Name name) const;
    void _updateCurrentScientist(gameAPI::Unit::Faction faction);
    void _updateCurrentScientists();
    void _onResearchUpgraded(const gameAPI::ParameterResearch* research);

    std::unique_ptr<ScientistsJournal> mJournal;
    std::array<std::vector<ScientistInfo>, kFactions> mScientists;
    std::array<uint32_t, kFactions> mPoints{};
    std::array<uint32_t, kFactions> mCurrentIndex{};
};

ScientistsLogic* getScientistsLogic();
ScientistsJournal* getScientistsJournal();

} // namespace scientists_logic::api
