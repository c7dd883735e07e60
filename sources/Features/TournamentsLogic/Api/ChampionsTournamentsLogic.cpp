#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/champions_tournament.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/TournamentsLogic/Api/tournaments_logic_protocol.h"
#include "sources/Tools/api_tools.h"

#include <string>

namespace tournaments_logic::api {
namespace {

namespace champions = proto_vantor::champions_tournament;

constexpr const char* kPrevStartKey = "prev_start_timestamp";

plist::Elem configOf(int index) {
    return plist::Elem(config::getNum() > index ? config::get(static_cast<unsigned>(index)) : nullptr);
}

plist::Elem bonusList() {
    return configOf(ChampionsTournamentsLogic::kBonusConfig).getElem("champions_bonus");
}

bool isReached(int64_t time) {
    return !api_tools::isInFuture(time);
}

} // namespace

ChampionsTournamentsLogic::Player::Player(const champions::RatingMember& message, bool me)
    : points(message.points()), place(message.place()), isMe(me) {
    load(message.profile());
}

ChampionsTournamentsLogic* ChampionsTournamentsLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<ChampionsTournamentsLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void ChampionsTournamentsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType,
        registered ? +[]() -> gameAPI::Feature* { return new ChampionsTournamentsLogic; } : nullptr);
}

ChampionsTournamentsLogic::ChampionsTournamentsLogic() {
    regEvent<game_event::Id::ChampionsPointsOfArenaPlace>(
        [this](unsigned points) { _onArenaPoints(points); });
}

ChampionsTournamentsLogic::~ChampionsTournamentsLogic() {
    // A store answer arriving later must not reach a half-destroyed seller.
    detachFromStore();
    _keepBanner(nullptr);
}

bool ChampionsTournamentsLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    _loadImpl(response.champions_tournament());
    return true;
}

bool ChampionsTournamentsLogic::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (&response == &proto_vantor::PartialUpdateResponse::default_instance() ||
        !response.has_champions_tournament())
        return false;
    _loadImpl(response.champions_tournament());
    return true;
}

void ChampionsTournamentsLogic::_loadImpl(const champions::ChampionsTournamentEvent& message) {
    mPlayers.clear();
    mCommonRewardCollected = message.is_common_collected();
    mPremiumRewardCollected = message.is_premium_collected();
    mStartTimestamp = message.start_timestamp();
    mEndTimestamp = message.end_timestamp();
    mCollectRewardBeforeTimestamp = message.collect_reward_before_timestamp();
    mIsPremiumPurchased = message.is_premium_purchased();
    mPlayers.load(message.players_rating().player(), message.players_rating().players());
    _saveState();
    mCurrentBonusPrizeNum = message.next_bonus_prize();
    _requestBanner(message);
}

void ChampionsTournamentsLogic::_requestBanner(const champions::ChampionsTournamentEvent& message) {
    if (&message == &champions::ChampionsTournamentEvent::default_instance() ||
        !message.content().has_banner_url())
        return;
    // The callback holds this logic, which keeps the only strong reference:
    // a logic gone or a newer banner asked drops it.
    mBannerRequest = std::make_shared<ImageCallback>(
        [this](Material* material, const image_loader::ImageInfos::ImageInfo* info) {
            Material* created = material ? nullptr : image_loader::createMaterial(info);
            _keepBanner(material ? material : created);
            if (created)
                created->release();
        });
    image_loader::requestImage(image_loader::ImageInfos(message.content().banner_url()), mBannerRequest);
}

void ChampionsTournamentsLogic::_keepBanner(Material* material) {
    if (material)
        material->addRef();
    if (mBannerMaterial)
        mBannerMaterial->release();
    mBannerMaterial = material;
}

std::string ChampionsTournamentsLogic::getBanner() const {
    return mBannerMaterial && mBannerMaterial->getName().data() ? mBannerMaterial->getName().data() : "";
}

bool ChampionsTournamentsLogic::isRunning() const {
    return isReached(mStartTimestamp) && api_tools::isInFuture(mEndTimestamp);
}

bool ChampionsTournamentsLogic::_isEnded() const {
    return isReached(mEndTimestamp);
}

uint32_t ChampionsTournamentsLogic::getSecondsToEnd() const {
    return api_tools::getSecondsUntil(mEndTimestamp);
}

uint32_t ChampionsTournamentsLogic::getSecondsToCollectDeadline() const {
    return api_tools::getSecondsUntil(mCollectRewardBeforeTimestamp);
}

bool ChampionsTournamentsLogic::isActive(bool needBanner) const {
    if (mStartTimestamp == 0 || mEndTimestamp == 0 || mCollectRewardBeforeTimestamp == 0 ||
        api_tools::isInFuture(mStartTimestamp) || isReached(mCollectRewardBeforeTimestamp))
        return false;
    if (_isEnded() && (mPlayers.listed.empty() || (isRewardDone(false) && isRewardDone(true))))
        return false;
    return !needBanner || mBannerMaterial;
}

bool ChampionsTournamentsLogic::isRewardDone(bool premium) const {
    if (!mPlayers.own)
        return false;
    const int place = static_cast<int>(mPlayers.own->place);
    const bool empty = premium ? cfg_prize(place, 1).isEmpty() && cfg_prize(place, 2).isEmpty()
                               : cfg_prize(place, 0).isEmpty();
    return (premium ? mPremiumRewardCollected : mCommonRewardCollected) || empty;
}

void ChampionsTournamentsLogic::_onArenaPoints(uint32_t points) {
    if (!isActive(false) || _isEnded())
        return;
    if (!TOLMAR_SOFT_ASSERT(mPlayers.own))
        return;
    mPlayers.own->points += points;
    _markAsOutOfDate();
}

bool ChampionsTournamentsLogic::canCollectBonusPrize() const {
    return isActive(false) && mPlayers.own && mCurrentBonusPrizeNum < cfg_bonusPrizesCount() &&
           getCurrentBonusPoints() >= cfg_bonusPointsForPrize(static_cast<int>(mCurrentBonusPrizeNum));
}

void ChampionsTournamentsLogic::collectReward() {
    if (!TOLMAR_SOFT_ASSERT(!mCommonRewardCollected))
        return;
    cfg_prize(static_cast<int>(getPlayer().place), 0).collect();
    protocol::action_collectChampionsTournamentReward();
    mCommonRewardCollected = true;
    if (mIsPremiumPurchased)
        collectPremiumReward(false);
}

void ChampionsTournamentsLogic::collectPremiumReward(bool sendAction) {
    if (!TOLMAR_SOFT_ASSERT(mCommonRewardCollected) || !TOLMAR_SOFT_ASSERT(!mPremiumRewardCollected))
        return;
    const int place = static_cast<int>(getPlayer().place);
    cfg_prize(place, 1).collect();
    cfg_prize(place, 2).collect();
    mPremiumRewardCollected = true;
    if (sendAction)
        protocol::action_collectChampionsTournamentReward();
}

void ChampionsTournamentsLogic::collectBonusPrize() {
    if (!TOLMAR_SOFT_ASSERT(mCurrentBonusPrizeNum < cfg_bonusPrizesCount()))
        return;
    if (!TOLMAR_SOFT_ASSERT(getCurrentBonusPoints() >= cfg_bonusPointsForPrize(mCurrentBonusPrizeNum)))
        return;
    cfg_bonusPrize(static_cast<int>(mCurrentBonusPrizeNum)).collect();
    ++mCurrentBonusPrizeNum;
    protocol::action_collectChampionsTournamentBonusReward();
    gameAPI::protocol::flushUserActions();
}

void ChampionsTournamentsLogic::buyPass(std::function<void(bool)> callback) {
    mPass.buy(*this, getPassItem(), std::move(callback));
}

gameAPI::Purchasable::PurchaseError ChampionsTournamentsLogic::checkPurchase(const String& item) {
    return checkPassItem(*this, item, getPassItem(), mIsPremiumPurchased);
}

bool ChampionsTournamentsLogic::onPurchaseFinished(bool success, const String& item) {
    if (!isPassItem(item, getPassItem()))
        return false;
    if (success)
        mIsPremiumPurchased = true;
    mPass.finish(success);
    return true;
}

bool ChampionsTournamentsLogic::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    if (!isPassItem(item, getPassItem()))
        return false;
    info.kind = kPassPurchaseKind;
    return true;
}

void ChampionsTournamentsLogic::saveStartTimestampSeen() {
    setSavedData(mStartTimestamp, kPrevStartKey);
}

bool ChampionsTournamentsLogic::isStartTimestampSeen() const {
    return getSavedData(kPrevStartKey).getInt64(-1) == mStartTimestamp;
}

void ChampionsTournamentsLogic::_saveState() {
    const int64_t prevStart = getSavedData(kPrevStartKey).getInt64(0);
    if (!isActive(false) || !mPlayers.own || mPlayers.listed.empty()) {
        clearSavedData("");
        setSavedData(prevStart, kPrevStartKey);
        return;
    }
    if (getSavedData("timestamp").getInt64(0) != mStartTimestamp) {
        clearSavedData("");
        setSavedData(mStartTimestamp, "timestamp");
        setSavedData(prevStart, kPrevStartKey);
    }
    saved_ui::saveCurrent(*this, &mPlayers.listed.front()->getName(), mPlayers.own->place,
                          isRunning() ? 1 : 2);
}

gameAPI::Reward ChampionsTournamentsLogic::cfg_prize(int place, int kind) {
    return prizeOfPlace(configOf(kConfig).getElem("prizes"), place, kind);
}

uint32_t ChampionsTournamentsLogic::cfg_bonusPrizesCount() {
    return bonusPrizesCount(bonusList());
}

uint32_t ChampionsTournamentsLogic::cfg_bonusPointsForPrize(int index) {
    return bonusPointsForPrize(bonusList(), index);
}

gameAPI::Reward ChampionsTournamentsLogic::cfg_bonusPrize(int index) {
    return bonusPrize(bonusList(), index);
}

uint32_t ChampionsTournamentsLogic::cfg_pointsByPlace(uint32_t place) {
    const plist::Elem pointsElem =
        configOf(kConfig).getElem("points_by_place").getElem(std::to_string(place).c_str());
    if (!TOLMAR_SOFT_ASSERT(pointsElem.isValid()))
        return 0;
    const int points = pointsElem.getInt(0);
    return points > 0 ? static_cast<uint32_t>(points) : 0;
}

uint32_t ChampionsTournamentsLogic::cfg_arenaPoint() {
    const int points = configOf(kConfig).getElem("points").getElem("arena_point").getInt(0);
    return points > 0 ? static_cast<uint32_t>(points) : 0;
}

const String& ChampionsTournamentsLogic::getPassItem() {
    static const String kItem("general_pass_champions_tournament");
    return kItem;
}

void ChampionsTournamentsLogic::testing::setBanner(ChampionsTournamentsLogic& logic, Material* material) {
    logic._keepBanner(material);
}

} // namespace tournaments_logic::api
