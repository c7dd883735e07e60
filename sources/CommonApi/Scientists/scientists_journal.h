// The science journal's page flags as the notifications read them: for each
// scientist whether its page is opened and its reward collected. The
// scientists logic keeps the journal. Main thread only; a plain value.
#pragma once

#include "sources/CommonApi/Scientists/Scientist.h"

#include <array>

namespace proto_vantor::journals {
class ScienceJournal;
}

namespace scientists_logic::api {

class ScientistsJournal {
public:
    // The pages' flags; an entry naming no scientist is reported and
    // skipped, a later entry of one scientist wins, and a page collected
    // without being opened reads as closed.
    void load(const proto_vantor::journals::ScienceJournal& message);
    void setPage(gameAPI::Scientist::Name name, bool opened, bool rewardCollected);
    bool isOpened(gameAPI::Scientist::Name name) const;
    // Some page is opened and its reward not yet collected.
    bool hasRewardToCollect() const;

private:
    struct Page {
        bool opened = false;
        bool rewardCollected = false;
    };
    std::array<Page, static_cast<size_t>(gameAPI::Scientist::Name::Num)> mPages{};
};

} // namespace scientists_logic::api
