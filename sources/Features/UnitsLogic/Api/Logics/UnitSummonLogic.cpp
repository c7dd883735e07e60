#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Resources/badges.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace units_logic::api {
namespace {

using gameAPI::Unit;
using Faction = Unit::Faction;
using Tier = Unit::Tier;
using Type = gameAPI::resource::Type;

constexpr const char* kMarkerSeenKey = "unit_summon_marker_seen_ts";
constexpr const char* kDefaultMarkerShowPeriod = "1d";
constexpr uint32_t kDefaultFactionPeriod = 86400;
constexpr int64_t kDefaultDogTagsPerUnit = 60;

plist::Elem summonConfig() {
    return gameAPI::summon_config::getSummonConfig(gameAPI::Feature::Type::UnitsLogic);
}

bool isPlayable(Faction faction) {
    const auto& playable = Unit::getSummonFactions();
    return std::find(playable.begin(), playable.end(), faction) != playable.end();
}

bool hasRoom(uint32_t count) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && PlayerProfile::getUnitsInventory().canAddUnits(count);
}

} // namespace

UnitSummonLogic::UnitSummonLogic() : InventorySummonLogic("Units", Type::Folders, Type::FactionFolders) {}

plist::Elem UnitSummonLogic::getPricesConfig() const {
    return summonConfig();
}

uint32_t UnitSummonLogic::getPackCount(PackSize pack) const {
    return getOwnedPackCount(getPriceResource(), pack);
}

gameAPI::Resources UnitSummonLogic::getPrice(bool byFolders, PackSize pack) const {
    const uint32_t count = getPackCount(pack);
    if (count == 0)
        return {};
    if (byFolders)
        return gameAPI::Resources{{getPriceResource(), count}};
    const std::string path = "summon_price_by_count." + std::to_string(count);
    const int64_t listed = summonConfig().getElemByPath(path.c_str()).getInt64(0);
    if (listed <= 0)
        return {};
    // The server prices in single precision; the client matches it.
    const int bonus =
        shop::api::ShopAccelerator::getBonus(shop::api::ShopAccelerator::BonusType::UnitSummonPrice);
    const float coefficient = static_cast<float>(100 - bonus) * 0.01f;
    const double discounted = std::ceil(static_cast<double>(listed) * static_cast<double>(coefficient));
    return gameAPI::Resources{{Type::Gold, static_cast<uint64_t>(std::max(discounted, 0.0))}};
}

bool UnitSummonLogic::load(const proto_vantor::Summon& message) {
    constexpr auto kType = gameAPI::Feature::Type::UnitsLogic;
    getSummonByPoints().load(kType, message);
    getSummonFree().init(kType, message.free_summons());
    getSpecialOffer().init(kType, message.summon_offer());
    const int faction = static_cast<int>(message.current_faction()) - 1;
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Faction, faction, Faction::Num)) {
        mFaction = Faction::Num;
        mFactionTimer.reset();
        return false;
    }
    mFaction = static_cast<Faction>(faction);
    mFactionChangeTime = message.faction_update_timestamp();
    armFactionTimer();
    const PlayerSave* save = gameAPI::context::getPlayerSave();
    mMarkerSeenTime = save ? save->getElement(kMarkerSeenKey, nullptr).getInt64(0) : 0;
    const plist::Elem period = video_ads::api::VideoAds::getRewardedFeaturesSettings().getElemByPath(
        "ad_summon_hero.marker_show_period");
    mMarkerShowPeriod = tools::parseTimeIntervalSec(period.getString(kDefaultMarkerShowPeriod));
    return true;
}

void UnitSummonLogic::armFactionTimer() {
    mFactionTimer.reset();
    mFactionTimer = VantorTimer::createTimestamp(
        mFactionChangeTime, [this] { _onTimeToChangeFactionSummonFaction(); }, "");
}

void UnitSummonLogic::_onTimeToChangeFactionSummonFaction() {
    if (!isPlayable(mFaction))
        TOLMAR_SOFT_ASSERT_MSG(!"Summon faction out of the rotation", "value '%d'",
                               static_cast<int>(mFaction));
    mFaction = Unit::getNextSummonFaction(mFaction);
    event::send<game_event::Id::UnitSummonFactionChanged>();
    uint32_t seconds =
        tools::parseTimeIntervalSec(summonConfig().getElem("faction_summon_timer").getString(""));
    if (!VANTOR_CHECK(seconds > 0))
        seconds = kDefaultFactionPeriod;
    mFactionChangeTime = api_tools::getServerTimeAfter(seconds);
    armFactionTimer();
}

uint32_t UnitSummonLogic::getChangeFactionTimeLeft() const {
    return api_tools::getSecondsUntil(mFactionChangeTime);
}

gameAPI::Resources UnitSummonLogic::getChangeFactionPrice() {
    const plist::Elem config = summonConfig();
    const Type type =
        gameAPI::resource::typeFromString(config.getElem("changing_faction_summon_resource").getString(""));
    if (!VANTOR_CHECK_ENUM(gameAPI::resource::Type, type, Type::Num))
        return {};
    const int64_t resCount = config.getElem("changing_faction_summon_price").getInt64(0);
    if (!VANTOR_CHECK_NOT_ABOVE(resCount, 1000000) || resCount <= 0)
        return {};
    return gameAPI::Resources{{type, static_cast<uint64_t>(resCount)}};
}

bool UnitSummonLogic::canChangeFactionalSummonCurrentFaction(Faction faction) const {
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Faction, faction, Faction::Num))
        return false;
    // The rotation knows only the playable factions.
    if (!isPlayable(faction) || faction == mFaction)
        return false;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && PlayerProfile::getResources().hasEnough(getChangeFactionPrice(), false);
}

bool UnitSummonLogic::changeFactionalSummonCurrentFaction(Faction faction) {
    if (!VANTOR_CHECK(canChangeFactionalSummonCurrentFaction(faction)))
        return false;
    PlayerProfile::get().spendResources(getChangeFactionPrice(), "UnitSummonChangeFaction");
    protocol::action_changeSummonFaction(faction);
    mFaction = faction;
    event::send<game_event::Id::UnitSummonFactionChanged>();
    return true;
}

gameAPI::ResourceInfo UnitSummonLogic::getDogTagsSummonPrice(Tier tier) {
    return getDogTagsPrice(summonConfig(), static_cast<int>(tier), Type::RareDogTags, Type::EpicDogTags);
}

UnitSummonLogic::ResultCode UnitSummonLogic::checkSummonByDogTags(Tier tier, uint32_t count) const {
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Tier, tier, Tier::Num) || !checkDogTagsCount(count))
        return ResultCode::InvalidRequest;
    const gameAPI::ResourceInfo summonCost = getDogTagsSummonPrice(tier);
    if (!VANTOR_CHECK_ENUM(gameAPI::resource::Type, summonCost.type, Type::Num))
        return ResultCode::InvalidRequest;
    if (const uint32_t priceCheck = checkDogTagsAmount(summonCost, count); priceCheck != kCheckOk)
        return static_cast<ResultCode>(priceCheck);
    return hasRoom(count) ? ResultCode::Ok : ResultCode::InventoryFull;
}

bool UnitSummonLogic::summonByDogTags(Tier tier, uint32_t count, Callback callback) {
    if (checkSummonByDogTags(tier, count) != ResultCode::Ok || !canPostRequest())
        return false;
    const gameAPI::ResourceInfo perUnit = getDogTagsSummonPrice(tier);
    const uint64_t total = perUnit.amount * count;
    PlayerProfile::get().spendResource({perUnit.type, total}, "UnitSummonDogTags");
    return protocol::request_summonUnitsByDogTags(
               perUnit.type, total,
               [callback = std::move(callback)](const proto_vantor::SummonUnitsByDogTagsResponse* response) {
                   onSummoned(response, callback);
               }) != 0;
}

UnitSummonLogic::ResultCode UnitSummonLogic::checkSummonVolume(gameAPI::Unit::Name, Tier tier) const {
    const Type volume = resources_logic::api::getSummonVolumeResource(tier);
    if (volume >= Type::Num)
        return ResultCode::InvalidRequest;
    if (volume != Type::RareSummonVolume &&
        !PlayerProfile::getResources().hasEnough(gameAPI::Resources{{volume, 1}}, false))
        return ResultCode::NotEnoughResources;
    return hasRoom(1) ? ResultCode::Ok : ResultCode::InventoryFull;
}

bool UnitSummonLogic::applySummonVolume(gameAPI::Unit::Name name, Tier tier, Callback callback) {
    if (checkSummonVolume(name, tier) != ResultCode::Ok)
        return false;
    // The unit is made first: a refused one costs nothing.
    auto unit = std::make_shared<Unit>();
    if (!unit->init(name, tier, 1, false))
        return false;
    const Type volume = resources_logic::api::getSummonVolumeResource(tier);
    if (volume == Type::RareSummonVolume) {
        protocol::action_addRareUnitForMissionWin(name);
    } else {
        PlayerProfile::get().spendResource({volume, 1}, "UnitSummonVolume");
        protocol::action_applyUnitSummonVolume(volume, name);
    }
    gameAPI::UnitsInventory& inventory = PlayerProfile::getUnitsInventory();
    if (inventory.addUnit(*unit))
        unit = inventory.getUnit(unit->getUID());
    ResultInfo result;
    result.units.push_back(unit);
    onUnitsSummoned(result.units);
    if (callback)
        callback(result);
    return true;
}

template <class Response>
void UnitSummonLogic::onSummoned(const Response* response, const Callback& callback) {
    ResultInfo result;
    if (response) {
        gameAPI::UnitsInventory* inventory =
            PlayerProfile::getInstance() ? &PlayerProfile::getUnitsInventory() : nullptr;
        for (const proto_vantor::Unit& message : response->units()) {
            auto unit = std::make_shared<Unit>();
            if (!unit->load(message, nullptr, true))
                continue;
            if (inventory && inventory->addUnit(*unit))
                unit = inventory->getUnit(unit->getUID());
            result.units.push_back(unit);
        }
    }
    if (callback)
        callback(result);
    onUnitsSummoned(result.units);
}

void UnitSummonLogic::onUnitsSummoned(const std::vector<std::shared_ptr<Unit>>& units) {
    summon_event::api::SummonEvent* summonEvent = summon_event::api::SummonEvent::get();
    for (const std::shared_ptr<Unit>& unit : units) {
        gameAPI::QuestEvent::notifyUnitsSummoned(unit->getName(), static_cast<uint32_t>(unit->getTier()), 1);
        if (summonEvent)
            summonEvent->addPointsForUnit(unit->getTier());
    }
    gameAPI::QuestEvent::notifyUnitSummonCount(static_cast<uint32_t>(units.size()));
    markUnitsChanged();
    if (PlayerProfile::getInstance())
        PlayerProfile::getUnitsInventory().getRecommendedForLevelUp(false);
}

bool UnitSummonLogic::_hasRoom(uint32_t count) const {
    return hasRoom(count);
}

void UnitSummonLogic::_commonSummon(bool byFolders, uint32_t count, Callback callback) {
    protocol::request_summonUnits(count, byFolders, [callback = std::move(callback)](const auto* response) {
        onSummoned(response, callback);
    });
}

void UnitSummonLogic::_factionalSummon(uint32_t count, Callback callback) {
    protocol::request_summonUnitsByFactionFolders(
        count, [callback = std::move(callback)](const auto* response) { onSummoned(response, callback); });
}

void UnitSummonLogic::_freeSummon(uint32_t count, Callback callback) {
    protocol::request_summonFree(
        count, [callback = std::move(callback)](const auto* response) { onSummoned(response, callback); });
}

void UnitSummonLogic::_summonByPoints(uint32_t count, Callback callback) {
    protocol::request_summonUnitsByPoints(
        count, [callback = std::move(callback)](const auto* response) { onSummoned(response, callback); });
}

void UnitSummonLogic::_specialOfferSummon(Callback callback) {
    // The base closed the offer before this call; the server knows the offer
    // and has only ever been sent its closed count.
    protocol::request_summonUnitsByOffer(
        getSpecialOffer().getEntityCount(),
        [callback = std::move(callback)](const auto* response) { onSummoned(response, callback); });
}

int getDogTagsForSummon() {
    const int64_t perUnit =
        summonConfig().getElem("dog_tags_count_for_summon").getInt64(kDefaultDogTagsPerUnit);
    return static_cast<int>(std::clamp<int64_t>(perUnit, 0, INT32_MAX));
}

void UnitSummonLogic::setMarkerSeen() {
    mMarkerSeenTime = api_tools::getServerTime();
    PlayerSave* save = gameAPI::context::getPlayerSave();
    if (!save)
        return;
    std::string name;
    plist::Elem holder = save->addElement(kMarkerSeenKey, nullptr, name);
    if (!holder.isValid())
        return;
    holder.removeElem(name.c_str());
    auto* seen =
        static_cast<plist::Int64*>(plist::createElement(plist::tInt64, name.c_str(), nullptr, false));
    seen->setValue(mMarkerSeenTime);
    if (plist::Serializable::addElem(holder.get(), seen))
        save->_onChanged();
}

bool UnitSummonLogic::isMarkerActive() const {
    return api_tools::getServerTime() >= mMarkerSeenTime + mMarkerShowPeriod;
}

} // namespace units_logic::api
