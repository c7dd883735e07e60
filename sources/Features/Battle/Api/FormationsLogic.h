// The saved formations feature (type 0): the player's arrangements of units
// and commanders kept on the server, newest first, at most 20; saving,
// deleting and bringing them in line with the inventories, each change sent
// as an owner action. Main thread only; the context owns the feature, and
// the formations returned stay the feature's.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>
#include <vector>

namespace battle::api {

class FormationsLogic : public gameAPI::Feature {
public:
    static constexpr Type kFeatureType = Type::FormationsLogic;
    static constexpr size_t kMaxFormations = 20;
    // The lowest formation id; 0 stands for no formation.
    static constexpr uint32_t kFirstId = 1;
    using Pairs = gameAPI::Formation::Pairs;

    // What checkSave answers.
    enum SaveCheck : int {
        CanSave = 0,
        AlreadySaved = 1,
        NoUnits = 2,
        TooMany = 3,
        UnitNotOwned = 4,
    };

    // The context makes this class for slot 0 from now on; called by the
    // game root at start-up, undone with false.
    static void registerFeature(bool registered = true);
    // The context's formations feature; null without one.
    static FormationsLogic* get();

    Type getType() const override { return Type::FormationsLogic; }
    // The owner's saved formations and the id the next one gets.
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

    const std::vector<gameAPI::Formation>& getFormations() const { return mFormations; }
    uint32_t getNextId() const { return mNextId; }
    // The id of the first formation with the same pairs in any order; 0
    // when none.
    uint32_t findFormation(const Pairs& units, const Pairs& commanders) const;
    SaveCheck checkSave(const Pairs& units, const Pairs& commanders) const;
    // Saves at the front under the next id and queues SaveFormation, unless
    // checkSave refuses.
    void save(const Pairs& units, const Pairs& commanders);
    // Removes it and queues DeleteFormation; an unknown id is reported.
    void deleteFormation(uint32_t id);
    // Takes the unit out of every formation; one left without units is
    // deleted.
    void removeUnit(uint32_t unitUid);
    // Takes the commander out of every formation; nothing is sent.
    virtual void removeCommander(uint32_t commanderUid);
    // Drops units and commanders the player no longer has from each
    // formation that misses a unit, sending what is left; formations left
    // without units are deleted.
    void validate();

private:
    std::vector<gameAPI::Formation>::const_iterator _find(const Pairs& units, const Pairs& commanders) const;
    void _sortNewestFirst();

    uint32_t mNextId = kFirstId;
    std::vector<gameAPI::Formation> mFormations;
};

} // namespace battle::api
