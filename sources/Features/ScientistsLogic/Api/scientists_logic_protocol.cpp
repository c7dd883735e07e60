#include "sources/Features/ScientistsLogic/Api/scientists_logic_protocol.h"

#include "sources/Context/Protocol/Proto/journals.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

namespace scientists_logic::api::protocol {
namespace {

using gameAPI::Scientist;
using ItemType = proto_vantor::journals::ScienceJournalItemType;

proto_vantor::journals::JournalActions* journalActions() {
    return gameAPI::protocol::createOwnerUserAction()->mutable_journal_actions();
}

} // namespace

void action_openScienceJournalItem(Scientist::Name name) {
    journalActions()->mutable_open_science_journal_item()->set_science_type(
        ItemType(Scientist::nameToProto(name)));
}

void action_collectScienceJournalReward(Scientist::Name name) {
    journalActions()->mutable_collect_science_journal_reward()->set_science_type(
        ItemType(Scientist::nameToProto(name)));
}

} // namespace scientists_logic::api::protocol
