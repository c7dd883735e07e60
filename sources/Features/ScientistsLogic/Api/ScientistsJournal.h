// The science journal: for each scientist whether it is opened and whether
// the one-time reward of opening it was collected; every opened scientist
// pays the same reward. Main thread only; owned by the scientists feature.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Scientists/Scientist.h"

#include <array>

namespace proto_vantor::journals {
class ScienceJournal;
}

namespace scientists_logic::api {

class ScientistsJournal {
public:
    ScientistsJournal() = default;
    virtual ~ScientistsJournal() = default;
    ScientistsJournal(const ScientistsJournal&) = delete;
    ScientistsJournal& operator=(const ScientistsJournal&) = delete;

    // Replaces every entry by the message's (an entry naming no scientist is
    // reported and skipped) and rereads the reward.
    void load(const proto_vantor::journals::ScienceJournal& message);
    // Opens the scientist once and records the opening.
    void openItem(gameAPI::Scientist::Name name);
    // Pays the reward of an opened scientist once and records the collection.
    void collectReward(gameAPI::Scientist::Name name);
    bool isOpened(gameAPI::Scientist::Name name) const;
    bool isCollected(gameAPI::Scientist::Name name) const;
    const gameAPI::Reward& getReward() const { return mReward; }
    // Some scientist is opened and its reward not yet collected.
    bool hasRewardToCollect() const;

private:
    struct Item {
        bool opened = false;
        bool collected = false;
    };
    static bool isValidName(gameAPI::Scientist::Name name);

    std::array<Item, static_cast<size_t>(gameAPI::Scientist::Name::Num)> mItems{};
    gameAPI::Reward mReward;
};

} // namespace scientists_logic::api
