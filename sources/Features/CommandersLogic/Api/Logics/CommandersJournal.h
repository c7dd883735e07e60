// The commanders journal: for each commander name whether the player ever
// obtained one (opened) and whether its one-time reward was collected, and
// the names opened since the screens last took them. Main thread only; owned
// by the commanders feature.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <array>
#include <vector>

namespace proto_vantor::journals {
class CommandersJournal;
} // namespace proto_vantor::journals

namespace commanders_logic::api {

class CommandersJournal {
public:
    CommandersJournal() = default;
    virtual ~CommandersJournal() = default;
    CommandersJournal(const CommandersJournal&) = delete;
    CommandersJournal& operator=(const CommandersJournal&) = delete;

    // Replaces every entry by the message's and rereads the reward; the new
    // names stay.
    void load(const proto_vantor::journals::CommandersJournal& message);
    // Opens the name once and lists it as new.
    void onCommanderObtained(gameAPI::Commander::Name name);
    // Pays the reward of an opened name once and records the collection.
    void collectReward(gameAPI::Commander::Name name);
    bool isOpened(gameAPI::Commander::Name name) const;
    bool isCollected(gameAPI::Commander::Name name) const;
    // The names opened since the last call, in opening order.
    std::vector<gameAPI::Commander::Name> takeNewCommanders();
    const gameAPI::Reward& getReward() const { return mReward; }
    bool hasRewardToCollect() const;

private:
    struct Item {
        bool opened = false;
        bool collected = false;
    };
    static bool isValidName(gameAPI::Commander::Name name);

    std::array<Item, static_cast<size_t>(gameAPI::Commander::Name::Num)> mItems{};
    std::vector<gameAPI::Commander::Name> mNewItems;
    gameAPI::Reward mReward;
};

} // namespace commanders_logic::api
