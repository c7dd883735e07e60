// The medal journal: for each of the 24 medal types whether the owner has
// obtained one and whether its one-time reward was collected, the types
// opened since last asked, and the reward every new type earns. Main thread
// only; the medal feature owns the journal.
#pragma once

#include "sources/CommonApi/Medal/medal_journal.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <array>
#include <cstdint>
#include <vector>

namespace proto_vantor::journals {
class MedalsJournal;
} // namespace proto_vantor::journals

namespace medal_logic::api {

class MedalJournal : public MedalJournalHook {
public:
    MedalJournal() = default;
    virtual ~MedalJournal() = default;

    // The server's flags (items of an unknown type are reported and skipped)
    // and the reward of "new_medal_rewards"; the newly opened list stays.
    void load(const proto_vantor::journals::MedalsJournal& message);
    // Opens a type once, its reward not collected, and lists it as new.
    void open(gameAPI::Medal::Type type) override;
    // Grants a copy of the reward for an opened type not yet collected and
    // records it; anything else is reported and changes nothing.
    void collectReward(gameAPI::Medal::Type type);
    bool isOpened(gameAPI::Medal::Type type) const;
    bool isCollected(gameAPI::Medal::Type type) const;
    // The types opened since the last call, in the order they were opened.
    std::vector<uint32_t> takeNewOpened();
    const gameAPI::Reward& getReward() const { return mReward; }
    // Some opened type has its reward waiting.
    bool hasRewardToCollect() const;

private:
    struct Entry {
        bool opened = false;
        bool rewardCollected = false;
    };
    std::array<Entry, static_cast<size_t>(gameAPI::Medal::Type::Num)> mEntries{};
    std::vector<uint32_t> mNewOpened;
    gameAPI::Reward mReward;
};

// The medal feature's journal; null without the feature.
MedalJournal* getMedalJournal();

} // namespace medal_logic::api
