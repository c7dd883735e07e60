#include "sources/CommonApi/Scientists/scientists_journal.h"

#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/journals.pb.h"

namespace scientists_logic::api {

void ScientistsJournal::load(const proto_vantor::journals::ScienceJournal& message) {
    mPages = {};
    for (const proto_vantor::journals::ScienceJournalItem& item : message.items()) {
        const gameAPI::Scientist::Name name = gameAPI::Scientist::nameFromProto(item.science_type());
        if (name != gameAPI::Scientist::Name::Num)
            setPage(name, item.is_opened(), item.is_reward_collected());
    }
}

void ScientistsJournal::setPage(gameAPI::Scientist::Name name, bool opened, bool rewardCollected) {
    if (!VANTOR_CHECK_ENUM(Scientist::Name, name, gameAPI::Scientist::Name::Num))
        return;
    mPages[static_cast<size_t>(name)] = {opened, opened && rewardCollected};
}

bool ScientistsJournal::isOpened(gameAPI::Scientist::Name name) const {
    const auto index = static_cast<size_t>(name);
    return index < mPages.size() && mPages[index].opened;
}

bool ScientistsJournal::hasRewardToCollect() const {
    for (const Page& page : mPages)
        if (page.opened && !page.rewardCollected)
            return true;
    return false;
}

} // namespace scientists_logic::api
