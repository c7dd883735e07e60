#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "sources/Features/MedalLogic/Api/medal_logic_protocol.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Profile/PlayerProfile.h"

namespace medal_logic::api {
namespace {

using gameAPI::Medal;
namespace resource = gameAPI::resource;
constexpr unsigned kMedalsSummonConfig = 30;
constexpr int kTiersWithSets = 11;

// A set price of a valid resource and 1..10000 of it (the bounds are the
// reports' texts).
bool isValidPrice(const gameAPI::ResourceInfo& summonCost) {
    return summonCost.type != resource::Type::Num && VANTOR_CHECK_NOT_BELOW(summonCost.amount, 1) &&
           VANTOR_CHECK_NOT_ABOVE(summonCost.amount, 10000);
}

// The medals of an answer into the inventory (entries that are no medal
// skipped), then the callback, quest 149, the quests' recheck and event 245.
void onMedalsReceived(const google::protobuf::RepeatedPtrField<proto_vantor::MedalInfo>& medals,
                      const gameAPI::BaseSummonLogic::Callback& callback) {
    gameAPI::BaseSummonLogic::ResultInfo result;
    for (const proto_vantor::MedalInfo& message : medals) {
        Medal::Info info;
        if (!info.load(message))
            continue;
        result.medals.push_back(info);
        PlayerProfile::getInventory().addMedals(info, 1);
    }
    if (callback)
        callback(result);
    gameAPI::QuestEvent::notifyMedalReceived(static_cast<uint32_t>(result.medals.size()));
    if (quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get())
        quests->refreshMedalsQuests();
    event::send<game_event::Id::MedalsSummoned>();
}

protocol::SummonCallback onSummonAnswer(gameAPI::BaseSummonLogic::Callback callback) {
    return [callback = std::move(callback)](const proto_vantor::summon::SummonMedalsResponse* response) {
        if (response)
            onMedalsReceived(response->medals(), callback);
    };
}

} // namespace

plist::Elem MedalSummonLogic::getPricesConfig() const {
    return plist::Elem(config::get(kMedalsSummonConfig)).getElem("summon_prices");
}

bool MedalSummonLogic::load(const proto_vantor::summon::MedalsSummon& message) {
    getSummonFree().init(gameAPI::Feature::Type::MedalLogic, message.free_summons());
    getSpecialOffer().init(gameAPI::Feature::Type::MedalLogic, message.summon_offer());
    return true;
}

uint32_t MedalSummonLogic::checkSummonFromRandomSet(resource::Type type, uint32_t count) const {
    // At most 1000 sets at once.
    if (!VANTOR_CHECK(resource::isRandomMedalSet(type)) || !VANTOR_CHECK_NOT_BELOW(count, 1) ||
        !VANTOR_CHECK_NOT_ABOVE(count, 1000))
        return kCheckInvalid;
    const gameAPI::ResourceInfo summonCost = getRandomSetPrice(type);
    if (!isValidPrice(summonCost))
        return kCheckInvalid;
    return PlayerProfile::getResources().getAmount(type) < count * summonCost.amount ? kCheckNotEnough
                                                                                     : kCheckOk;
}

bool MedalSummonLogic::summonFromRandomSet(resource::Type type, uint32_t count, Callback callback) {
    if (checkSummonFromRandomSet(type, count) != kCheckOk || !canPostRequest())
        return false;
    PlayerProfile::get().spendResource({type, count * getRandomSetPrice(type).amount},
                                       "MedalSummonRandomSet");
    const auto onAnswer =
        [callback = std::move(callback)](const proto_vantor::OpenRandomMedalSetResponse* response) {
            if (response)
                onMedalsReceived(response->medals(), callback);
        };
    return protocol::request_openRandomMedalSet(type, count, onAnswer) != 0;
}

gameAPI::ResourceInfo MedalSummonLogic::getRandomSetPrice(resource::Type type) {
    return {type, 1};
}

uint32_t MedalSummonLogic::checkSummonSet(Medal::Tier tier) const {
    if (!VANTOR_CHECK_ENUM(Medal::Tier, tier, Medal::Tier::Num))
        return kCheckInvalid;
    const gameAPI::ResourceInfo summonCost = getSummonSetPrice(tier);
    if (!isValidPrice(summonCost))
        return kCheckInvalid;
    return PlayerProfile::getResources().hasEnoughOf(summonCost) ? kCheckOk : kCheckNotEnough;
}

gameAPI::ResourceInfo MedalSummonLogic::getSummonSetPrice(Medal::Tier tier) {
    const int index = static_cast<int>(tier);
    if (index < 0 || index >= kTiersWithSets) {
        TOLMAR_SOFT_ASSERT(!"Unhandled medal tier type!");
        return {};
    }
    return {static_cast<resource::Type>(static_cast<int>(resource::Type::CommonMedalSet) + index), 1};
}

bool MedalSummonLogic::summonSet(Medal::Type type, Medal::Tier tier) {
    // A medal of no type would enter the inventory and travel as type 0.
    if (!VANTOR_CHECK_ENUM(Medal::Type, type, Medal::Type::Num) || checkSummonSet(tier) != kCheckOk)
        return false;
    const gameAPI::ResourceInfo price = getSummonSetPrice(tier);
    PlayerProfile::get().spendResource(price, "MedalSummonSet");
    PlayerProfile::getInventory().addMedals(Medal::Info(type, tier, 0, 0), 1);
    gameAPI::QuestEvent::notifyMedalReceived(1);
    event::send<game_event::Id::MedalsSummoned>();
    protocol::action_applyMedalSet(price.type, type);
    return true;
}

void MedalSummonLogic::_commonSummon(bool byPriceResource, uint32_t count, Callback callback) {
    protocol::request_summonMedals(count, byPriceResource, onSummonAnswer(std::move(callback)));
}

void MedalSummonLogic::_factionalSummon(uint32_t count, Callback callback) {
    protocol::request_summonMedalsByFactionFolders(count, onSummonAnswer(std::move(callback)));
}

void MedalSummonLogic::_freeSummon(uint32_t count, Callback callback) {
    protocol::request_summonMedalsFree(count, onSummonAnswer(std::move(callback)));
}

void MedalSummonLogic::_specialOfferSummon(Callback callback) {
    // The base has closed the offer by now, so this asks for its count of 0.
    protocol::request_summonMedalsByOffer(getSpecialOffer().getEntityCount(),
                                          onSummonAnswer(std::move(callback)));
}

MedalSummonLogic* getMedalSummonLogic() {
    MedalLogic* feature = MedalLogic::get();
    return feature ? &feature->getSummonLogic() : nullptr;
}

Medal::Tier getMedalSetTier(resource::Type type) {
    using T = resource::Type;
    if (!VANTOR_CHECK_ENUM(gameAPI::resource::Type, type, T::Num))
        return Medal::Tier::Num;
    const int value = static_cast<int>(type);
    if (type >= T::CommonMedalSet && type <= T::AscendedPlusMedalSet)
        return static_cast<Medal::Tier>(value - static_cast<int>(T::CommonMedalSet));
    if (type >= T::CommonRandomMedalSet && type <= T::HeroicPlusRandomMedalSet)
        return static_cast<Medal::Tier>(value - static_cast<int>(T::CommonRandomMedalSet));
    switch (type) {
    case T::AscendedRandomMedalSet:
        return Medal::Tier::Ascended;
    case T::AscendedPlusRandomMedalSet:
        return Medal::Tier::AscendedPlus;
    case T::MedalTokenCommon:
        return Medal::Tier::Common;
    case T::MedalTokenRare:
        return Medal::Tier::Rare;
    default:
        TOLMAR_SOFT_ASSERT_MSG(!"Unhandled medal set type!", "Value: '%u'", static_cast<unsigned>(value));
        return Medal::Tier::Num;
    }
}

} // namespace medal_logic::api
