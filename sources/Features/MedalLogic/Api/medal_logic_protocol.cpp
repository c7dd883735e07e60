#include "sources/Features/MedalLogic/Api/medal_logic_protocol.h"

#include "sources/CommonApi/Summon/summon_request.h"
#include "sources/Context/Protocol/Proto/journals.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"

namespace medal_logic::api::protocol {
namespace {

namespace game = gameAPI::protocol;
using proto_vantor::summon::PaymentType;

// Every medal summon shares the path; the payment tells them apart.
constexpr const char* kSummonPath = "/proto_gs_api/summon/summon_medals";

uint32_t summon(uint32_t count, PaymentType payment, SummonCallback callback) {
    return gameAPI::requestSummon(kSummonPath, count, payment, std::move(callback));
}

} // namespace

void action_upgradeMedal(uint32_t medalId, const DonorMedals& donors, const ResourceAmounts& resources) {
    proto_vantor::UpgradeMedal* upgrade =
        game::createOwnerUserAction()->mutable_medals_actions()->mutable_upgrade_medal();
    upgrade->set_medal_id(medalId);
    for (const auto& [uid, count] : donors) {
        proto_vantor::ShortMedalDesc* donor = upgrade->add_donor_medals();
        donor->set_medal_id(uid);
        donor->set_count(count);
    }
    gameAPI::resource::addPaidToProto(resources, upgrade->mutable_upgrade_resources());
}

void action_collectMedalsJournalReward(gameAPI::Medal::Type type) {
    game::createOwnerUserAction()
        ->mutable_journal_actions()
        ->mutable_collect_medals_journal_reward()
        ->set_medal_type(gameAPI::Medal::typeToProto(type));
}

void action_applyMedalSet(gameAPI::resource::Type setType, gameAPI::Medal::Type medalType) {
    proto_vantor::ApplyMedalSet* apply =
        game::createOwnerUserAction()->mutable_medals_actions()->mutable_apply_medal_set();
    apply->set_resource_type(gameAPI::resource::typeToProto(setType));
    apply->set_medal_type(gameAPI::Medal::typeToProto(medalType));
}

uint32_t request_openRandomMedalSet(gameAPI::resource::Type setType, uint64_t amount,
                                    OpenSetCallback callback) {
    proto_vantor::OpenRandomMedalSetRequest request;
    proto_vantor::Resource* resource = request.mutable_resource();
    resource->set_resource_type(gameAPI::resource::typeToProto(setType));
    resource->set_amount(amount);
    return game::_request<proto_vantor::OpenRandomMedalSetResponse>(
        std::move(callback), "/proto_gs_api/owner/open_random_medal_set", request,
        game::InputPolicy::BlockInput, true);
}

uint32_t request_summonMedals(uint32_t count, bool byFolders, SummonCallback callback) {
    return summon(count, byFolders ? proto_vantor::summon::FOLDERS : proto_vantor::summon::GOLD,
                  std::move(callback));
}

uint32_t request_summonMedalsByFactionFolders(uint32_t count, SummonCallback callback) {
    return summon(count, proto_vantor::summon::FACTION_FOLDERS, std::move(callback));
}

uint32_t request_summonMedalsFree(uint32_t count, SummonCallback callback) {
    return summon(count, proto_vantor::summon::FREE, std::move(callback));
}

uint32_t request_summonMedalsByOffer(uint32_t count, SummonCallback callback) {
    return summon(count, proto_vantor::summon::SUMMON_OFFER, std::move(callback));
}

} // namespace medal_logic::api::protocol
