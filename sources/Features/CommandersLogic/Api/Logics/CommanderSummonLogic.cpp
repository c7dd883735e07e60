#include "sources/Features/CommandersLogic/Api/Logics/CommanderSummonLogic.h"

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Resources/badges.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/Api/commanders_configs.h"
#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>

namespace commanders_logic::api {
namespace {

using gameAPI::Commander;
using Tier = Commander::Tier;
using Type = gameAPI::resource::Type;

} // namespace

CommanderSummonLogic::CommanderSummonLogic()
    : InventorySummonLogic("Commanders", Type::EventPoints, Type::CommanderFactionFolders) {}

plist::Elem CommanderSummonLogic::getPricesConfig() const {
    return configs::remoteConfig(configs::kCommandersSummonConfig).getElem("summon_prices");
}

bool CommanderSummonLogic::load(const proto_vantor::summon::CommandersSummon& message) {
    constexpr auto kType = gameAPI::Feature::Type::CommandersLogic;
    getSummonByPoints().load(kType, message);
    getSummonFree().init(kType, message.free_summons());
    getSpecialOffer().init(kType, message.summon_offer());
    return true;
}

std::pair<Type, uint64_t> CommanderSummonLogic::getDogTagsSummonPrice(Tier tier) {
    const gameAPI::ResourceInfo price =
        getDogTagsPrice(configs::remoteConfig(configs::kCommandersSummonConfig), static_cast<int>(tier),
                        Type::CommanderRareDogTags, Type::CommanderEpicDogTags);
    return {price.type, price.amount};
}

bool CommanderSummonLogic::_hasRoom(uint32_t count) const {
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    return inventory && inventory->canAdd(count);
}

CommanderSummonLogic::ResultCode CommanderSummonLogic::canSummonByDogTags(Tier tier, uint32_t count) const {
    if (!VANTOR_CHECK_ENUM(Commander::Tier, tier, Tier::Num) || !checkDogTagsCount(count))
        return ResultCode::InvalidRequest;
    const auto [type, amount] = getDogTagsSummonPrice(tier);
    if (!VANTOR_CHECK_ENUM(resource::Type, type, Type::Num))
        return ResultCode::InvalidRequest;
    if (const uint32_t priceCheck = checkDogTagsAmount({type, amount}, count); priceCheck != kCheckOk)
        return static_cast<ResultCode>(priceCheck);
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    return inventory && inventory->canAdd(count) ? ResultCode::Ok : ResultCode::InventoryFull;
}

uint32_t CommanderSummonLogic::summonByDogTags(Tier tier, unsigned int count, Callback callback) {
    if (canSummonByDogTags(tier, count) != ResultCode::Ok || !canPostRequest())
        return 0;
    const auto [type, perCommander] = getDogTagsSummonPrice(tier);
    const uint64_t total = perCommander * count;
    PlayerProfile::get().spendResource({type, total}, "CommanderSummonDogTags");
    return protocol::request_summonCommandersByDogTags(
        type, total,
        [callback = std::move(callback)](const proto_vantor::summon::SummonCommandersResponse* response) {
            onSummoned(response, callback);
        });
}

CommanderSummonLogic::ResultCode CommanderSummonLogic::canApplySummonVolume(Commander::Name,
                                                                            Tier tier) const {
    const Type volume = resources_logic::api::getCommanderSummonVolumeResource(tier);
    if (volume >= Type::Num)
        return ResultCode::InvalidRequest;
    if (!PlayerProfile::getResources().hasEnough(gameAPI::Resources{{volume, 1}}, false))
        return ResultCode::NotEnoughResources;
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    return inventory && inventory->canAdd(1) ? ResultCode::Ok : ResultCode::InventoryFull;
}

bool CommanderSummonLogic::applySummonVolume(Commander::Name name, Tier tier, Callback callback) {
    if (canApplySummonVolume(name, tier) != ResultCode::Ok)
        return false;
    // The commander is made first: a refused one costs nothing.
    Commander commander;
    if (!commander.init(name, tier, 1, false))
        return false;
    const Type volume = resources_logic::api::getCommanderSummonVolumeResource(tier);
    PlayerProfile::get().spendResource({volume, 1}, "CommanderSummonVolume");
    protocol::action_applyCommanderSummonVolume(volume, name);
    PlayerProfile::getCommandersInventory()->addCommander(commander);
    countObtained({commander});
    if (callback) {
        ResultInfo result;
        result.commanders.push_back(commander);
        callback(result);
    }
    return true;
}

void CommanderSummonLogic::onSummoned(const proto_vantor::summon::SummonCommandersResponse* response,
                                      const Callback& callback) {
    ResultInfo result;
    if (response) {
        const std::shared_ptr<gameAPI::CommandersInventory> inventory =
            PlayerProfile::getInstance() ? PlayerProfile::getCommandersInventory() : nullptr;
        for (const proto_vantor::Commander& message : response->commanders()) {
            Commander commander;
            if (!commander.load(message, true))
                continue;
            result.commanders.push_back(commander);
            if (inventory)
                inventory->addCommander(commander);
        }
    }
    if (callback)
        callback(result);
    countObtained(result.commanders);
}

void CommanderSummonLogic::countObtained(const std::vector<Commander>& commanders) {
    for (const Commander& commander : commanders)
        gameAPI::QuestEvent::notifyCommandersSummoned(commander.getName(),
                                                      static_cast<uint32_t>(commander.getTier()), 1);
    gameAPI::QuestEvent::notifyCommanderSummonCount(static_cast<uint32_t>(commanders.size()));
    if (CommanderRisingLogic* rising = getCommanderRisingLogic())
        rising->collectCommandersForAutoRise();
}

void CommanderSummonLogic::_commonSummon(bool byPriceResource, uint32_t count, Callback callback) {
    protocol::request_summonCommanders(
        count, byPriceResource,
        [callback = std::move(callback)](const auto* response) { onSummoned(response, callback); });
}

void CommanderSummonLogic::_factionalSummon(uint32_t count, Callback callback) {
    protocol::request_summonCommandersByFactionFolders(
        count, [callback = std::move(callback)](const auto* response) { onSummoned(response, callback); });
}

void CommanderSummonLogic::_freeSummon(uint32_t count, Callback callback) {
    protocol::request_summonCommandersFree(
        count, [callback = std::move(callback)](const auto* response) { onSummoned(response, callback); });
}

void CommanderSummonLogic::_summonByPoints(uint32_t count, Callback callback) {
    protocol::request_summonCommandersByPoints(
        count, [callback = std::move(callback)](const auto* response) { onSummoned(response, callback); });
}

void CommanderSummonLogic::_specialOfferSummon(Callback callback) {
    // The base closed the offer before this call, so the count is its closed
    // state's.
    protocol::request_summonCommandersByOffer(
        getSpecialOffer().getEntityCount(),
        [callback = std::move(callback)](const auto* response) { onSummoned(response, callback); });
}

} // namespace commanders_logic::api
