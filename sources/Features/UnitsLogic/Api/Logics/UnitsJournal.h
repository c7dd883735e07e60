// The units journal: for each unit kind whether the player ever obtained one
// (opened) and whether its one-time reward was collected, and the kinds
// opened since the screens last took them. Main thread only; owned by the
// units feature.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/Unit.h"

#include <array>
#include <vector>

namespace proto_vantor {
class UnitsJournal;
} // namespace proto_vantor

namespace units_logic::api {

class UnitsJournal {
public:
    UnitsJournal() = default;
    virtual ~UnitsJournal() = default;
    UnitsJournal(const UnitsJournal&) = delete;
    UnitsJournal& operator=(const UnitsJournal&) = delete;

    // Replaces every flag by the message's and rereads "new_unit_rewards";
    // the newly opened kinds stay.
    void load(const proto_vantor::UnitsJournal& message);
    // Opens a kind once and lists it as newly opened.
    void open(gameAPI::Unit::Name name);
    bool isOpened(gameAPI::Unit::Name name) const;
    bool isCollected(gameAPI::Unit::Name name) const;
    // Pays the reward of an opened kind once and records the collection.
    void collectReward(gameAPI::Unit::Name name);
    // The kinds opened since the last call, in opening order.
    std::vector<gameAPI::Unit::Name> takeNewOpened();
    const gameAPI::Reward& getReward() const { return mReward; }
    bool hasRewardToCollect() const;

private:
    struct Flags {
        bool opened = false;
        bool collected = false;
    };
    static bool isValidName(gameAPI::Unit::Name name);

    std::array<Flags, static_cast<size_t>(gameAPI::Unit::Name::Num)> mFlags{};
    std::vector<gameAPI::Unit::Name> mNewOpened;
    gameAPI::Reward mReward;
};

} // namespace units_logic::api
