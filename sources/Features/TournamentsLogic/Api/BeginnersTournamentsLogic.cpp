#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/beginner_tournament.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/TournamentsLogic/Api/tournaments_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <limits>

namespace tournaments_logic::api {
namespace {

namespace beginner = proto_vantor::beginner_tournament;
using Id = game_event::Id;

constexpr const char* kFinishTimerTag = "Finish";
constexpr const char* kNumberKey = "TOURNAMENT_NUMBER";
// Event 195 counts only past the basic tutorial's last global step.
constexpr int kLastBasicTutorialStep = 13;

uint32_t (*gSecondCampaignMissionReader)() = nullptr;

bool isKnownNumber(uint32_t number) {
    return number >= 1 && number <= 4;
}

// The dictionary of config 12 (or of "" for any other number) by name.
const char* numberKey(uint32_t number) {
    static const char* const kKeys[] = {"", "rookies", "officers", "commanders", "veterans"};
    return isKnownNumber(number) ? kKeys[number] : "";
}

plist::Elem configOf(int index) {
    return plist::Elem(config::getNum() > index ? config::get(static_cast<unsigned>(index)) : nullptr);
}

plist::Elem numberConfig(uint32_t number) {
    return configOf(BeginnersTournamentsLogic::kConfig).getElem(numberKey(number));
}

plist::Elem bonusList(uint32_t number) {
    return configOf(BeginnersTournamentsLogic::kBonusConfig).getElem(numberKey(number));
}

uint32_t nonNegative(int value) {
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}

// The point sources, in their order: position k pairs with number k.
struct PointSource {
    const char* key;
    uint64_t (*value)();
};

uint64_t missionsPassed() {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign ? campaign->getCurrentMissionNumber() : 0;
}

uint64_t unitsPower() {
    uint64_t power = 0;
    for (const gameAPI::UnitsInventory::UnitPtr& unit : PlayerProfile::getUnitsInventory().getUnits())
        power += unit->getPower();
    return power;
}

uint64_t basePower() {
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    return base ? base->getPower() : 0;
}

uint64_t secondCampaignMission() {
    return gSecondCampaignMissionReader ? gSecondCampaignMissionReader() : 0;
}

constexpr PointSource kPointSources[] = {
    {"campaign_mission", &missionsPassed},
    {"units_power", &unitsPower},
    {"base_power", &basePower},
    {"second_campaign_mission", &secondCampaignMission},
};

} // namespace

BeginnersTournamentsLogic::Player::Player(const beginner::TournamentPlayer& message, bool me)
    : points(message.points()), place(message.place()), daysInGame(message.days_in_game()), isMe(me) {
    load(message.profile());
}

BeginnersTournamentsLogic* BeginnersTournamentsLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<BeginnersTournamentsLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void BeginnersTournamentsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType,
        registered ? +[]() -> gameAPI::Feature* { return new BeginnersTournamentsLogic; } : nullptr);
}

void BeginnersTournamentsLogic::setSecondCampaignMissionReader(uint32_t (*reader)()) {
    gSecondCampaignMissionReader = reader;
}

BeginnersTournamentsLogic::BeginnersTournamentsLogic() {
    regEvent<Id::CampaignMissionPassed>([this] {
        const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
        if (tutorial && (tutorial->isCompleted() || tutorial->getGlobalStep() > kLastBasicTutorialStep))
            _onPointsSourceChanged();
    });
    regEvent<Id::SecondCampaignBattleWon>([this] { _onPointsSourceChanged(); });
    regEvent<Id::UnitsChanged>([this] { _onPointsSourceChanged(); });
    regEvent<Id::WarBasePowerChanged>([this](unsigned) { _onPointsSourceChanged(); });
}

BeginnersTournamentsLogic::~BeginnersTournamentsLogic() {
    // A store answer arriving later must not reach a half-destroyed seller.
    detachFromStore();
}

bool BeginnersTournamentsLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    _loadTournament(response.beginner_tournament());
    return true;
}

bool BeginnersTournamentsLogic::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (&response == &proto_vantor::PartialUpdateResponse::default_instance() ||
        !response.has_beginner_tournament())
        return false;
    _loadTournament(response.beginner_tournament());
    return true;
}

void BeginnersTournamentsLogic::_onContextLoadFinished() {
    if (mStage == kInProgress)
        requestRating();
    else
        _saveState();
}

void BeginnersTournamentsLogic::_loadTournament(const beginner::Tournament& message) {
    mStage = static_cast<uint32_t>(message.stage());
    mCommonRewardCollected = message.is_common_collected();
    mPremiumRewardCollected = message.is_premium_collected();
    const auto number = static_cast<uint32_t>(message.number());
    mNumber = VANTOR_CHECK_ENUM(TournamentNumber, number, kInvalidNumber) ? number : kInvalidNumber;
    mChainStartsAt = message.chain_starts_at();
    mEndsAt = message.ends_at();
    _loadPlayers(message);
    mIsPurchased = message.is_purchased();
    _updateTimer();
    mRegularRefreshEnabled = configOf(kConfig).getElem("regular_refresh_enabled").getBool(true);
    mCurrentBonusPrizeNum = message.bonus_prize_collected();
}

template <class Message> void BeginnersTournamentsLogic::_loadPlayers(const Message& message) {
    const bool wasEmpty = mPlayers.listed.empty();
    mPlayers.load(message.player(), message.players());
    std::sort(mPlayers.listed.begin(), mPlayers.listed.end(),
              [](const std::unique_ptr<Player>& a, const std::unique_ptr<Player>& b) {
                  return a->place < b->place;
              });
    if (wasEmpty && !mPlayers.listed.empty())
        _saveState();
}

void BeginnersTournamentsLogic::requestTournament() {
    gameAPI::protocol::flushUserActions();
    mTournamentRequest.cancel();
    mTournamentRequest = protocol::request_getBeginnerTournament([this](const beginner::Tournament* answer) {
        _loadTournament(*answer);
        event::send<Id::BeginnersTournamentChanged>();
    });
}

void BeginnersTournamentsLogic::requestRating() {
    gameAPI::protocol::flushUserActions();
    mRatingRequest.cancel();
    mRatingRequest =
        protocol::request_getBeginnerTournamentRating([this](const beginner::GetRatingResponse* answer) {
            _loadPlayers(*answer);
            event::send<Id::BeginnersTournamentRatingLoaded>();
        });
}

void BeginnersTournamentsLogic::_updateTimer() {
    _removeTimer(kFinishTimerTag);
    if (api_tools::isInFuture(mEndsAt))
        _createTimestampTimer(kFinishTimerTag, mEndsAt, [this] { _onTimerFinished(); });
}

void BeginnersTournamentsLogic::_onTimerFinished() {
    _markAsOutOfDate();
    if (mStage == kInProgress) {
        mStage = kRewardsCollection;
        mEndsAt = api_tools::getServerTimeAfter(cfg_rewardsCollectionDuration(mNumber));
        _updateTimer();
    } else if (mStage == kRewardsCollection) {
        mStage = kNoTournament;
    } else {
        return;
    }
    event::send<Id::BeginnersTournamentChanged>();
}

bool BeginnersTournamentsLogic::hasKnownTournament() const {
    return (mStage == kInProgress || mStage == kRewardsCollection) && isKnownNumber(mNumber) && mPlayers.own;
}

uint32_t BeginnersTournamentsLogic::_countOwnPoints() const {
    // A large inventory times its points per unit passes 32 bits: the sum
    // is kept whole and saturates.
    uint64_t points = 0;
    for (const PointSource& source : kPointSources) {
        const uint64_t perUnit = cfg_sourcePoints(mNumber, source.key);
        if (perUnit != 0)
            points += perUnit * source.value();
    }
    return static_cast<uint32_t>(std::min<uint64_t>(points, std::numeric_limits<uint32_t>::max()));
}

void BeginnersTournamentsLogic::_onPointsSourceChanged() {
    if (!hasKnownTournament() || !mRegularRefreshEnabled)
        return;
    mPlayers.own->points = _countOwnPoints();
    const uint32_t place = mPlayers.own->place;
    const Players& listed = mPlayers.listed;
    if (place == 1 || listed.empty())
        return;
    const Player& neighbour = place >= 2 && place <= listed.size() ? *listed[place - 2] : *listed.back();
    if (neighbour.points != 0 && mPlayers.own->points > neighbour.points)
        _markAsOutOfDate();
}

bool BeginnersTournamentsLogic::isActive(bool checkRewards) const {
    if (!hasKnownTournament())
        return false;
    if (!checkRewards || mStage != kRewardsCollection)
        return true;
    if (!api_tools::isInFuture(mEndsAt))
        return false;
    return !mCommonRewardCollected || !cfg_prize(static_cast<int>(mPlayers.own->place), 0, mNumber).isEmpty();
}

bool BeginnersTournamentsLogic::canCollectBonusPrize() const {
    return mCurrentBonusPrizeNum < cfg_bonusPrizesCount(mNumber) &&
           getCurrentBonusPoints() >=
               cfg_bonusPointsForPrize(mNumber, static_cast<int>(mCurrentBonusPrizeNum));
}

void BeginnersTournamentsLogic::collectReward() {
    if (TOLMAR_SOFT_ASSERT(!mCommonRewardCollected)) {
        cfg_prize(static_cast<int>(getPlayer().place), 0, mNumber).collect();
        protocol::action_collectBeginnerTournamentPrize();
    }
    mCommonRewardCollected = true;
    if (mIsPurchased)
        collectPremiumReward(false);
}

void BeginnersTournamentsLogic::collectPremiumReward(bool sendAction) {
    if (!TOLMAR_SOFT_ASSERT(mCommonRewardCollected))
        return;
    if (TOLMAR_SOFT_ASSERT(!mPremiumRewardCollected)) {
        const int place = static_cast<int>(getPlayer().place);
        cfg_prize(place, 1, mNumber).collect();
        cfg_prize(place, 2, mNumber).collect();
        if (sendAction)
            protocol::action_collectBeginnerTournamentPrize();
    }
    mPremiumRewardCollected = true;
}

void BeginnersTournamentsLogic::collectBonusPrize() {
    if (!TOLMAR_SOFT_ASSERT(mCurrentBonusPrizeNum < cfg_bonusPrizesCount(mNumber)))
        return;
    // clang-format off
    if (!TOLMAR_SOFT_ASSERT(getCurrentBonusPoints() >= cfg_bonusPointsForPrize(mNumber, mCurrentBonusPrizeNum)))
        return;
    // clang-format on
    cfg_bonusPrize(mNumber, static_cast<int>(mCurrentBonusPrizeNum)).collect();
    ++mCurrentBonusPrizeNum;
    event::send<Id::BeginnersBonusPrizeCollected>();
    protocol::action_collectBeginnerBonusPrize();
    gameAPI::protocol::flushUserActions();
}

void BeginnersTournamentsLogic::buyPass(std::function<void(bool)> callback) {
    mPass.buy(*this, getPassItem(mNumber), std::move(callback));
}

gameAPI::Purchasable::PurchaseError BeginnersTournamentsLogic::checkPurchase(const String& item) {
    return checkPassItem(*this, item, getPassItem(mNumber), mIsPurchased);
}

bool BeginnersTournamentsLogic::onPurchaseFinished(bool success, const String& item) {
    if (!isPassItem(item, getPassItem(mNumber)))
        return false;
    if (success)
        mIsPurchased = true;
    mPass.finish(success);
    return true;
}

bool BeginnersTournamentsLogic::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    if (!isPassItem(item, getPassItem(mNumber)))
        return false;
    info.kind = kPassPurchaseKind;
    return true;
}

void BeginnersTournamentsLogic::saveTournamentNumber() {
    setSavedData(static_cast<int64_t>(mNumber), kNumberKey);
}

bool BeginnersTournamentsLogic::isTournamentNumberSeen() const {
    if (mStage == kNoTournament || mStage == kNotLoadedStage || mNumber == 0 || mNumber == kInvalidNumber ||
        !mPlayers.own)
        return true;
    return getSavedData(kNumberKey).getInt64(-1) >= static_cast<int64_t>(mNumber);
}

void BeginnersTournamentsLogic::_saveState() {
    if (!hasKnownTournament()) {
        clearSavedData("");
        return;
    }
    if (getSavedData("timestamp").getInt64(0) != mChainStartsAt) {
        clearSavedData("");
        setSavedData(mChainStartsAt, "timestamp");
    }
    const String* leader = mPlayers.listed.empty() ? nullptr : &mPlayers.listed.front()->getName();
    saved_ui::saveCurrent(*this, leader, mPlayers.own->place, mStage);
    flushSavedData();
}

gameAPI::Reward BeginnersTournamentsLogic::cfg_prize(int place, int kind, uint32_t number) {
    return prizeOfPlace(numberConfig(number).getElem("prizes"), place, kind);
}

uint32_t BeginnersTournamentsLogic::cfg_sourcePoints(uint32_t number, const char* source) {
    return nonNegative(numberConfig(number).getElem("points").getElem(source).getInt(0));
}

uint32_t BeginnersTournamentsLogic::cfg_mainSourcePoints(uint32_t number) {
    return isKnownNumber(number) ? cfg_sourcePoints(number, kPointSources[number - 1].key) : 0;
}

uint32_t BeginnersTournamentsLogic::cfg_tournamentDuration(uint32_t number) {
    return tools::parseTimeIntervalSec(numberConfig(number).getElem("tournament_duration").getString(""));
}

uint32_t BeginnersTournamentsLogic::cfg_rewardsCollectionDuration(uint32_t number) {
    return tools::parseTimeIntervalSec(
        numberConfig(number).getElem("rewards_collection_duration").getString(""));
}

uint32_t BeginnersTournamentsLogic::cfg_playersInChain() {
    return nonNegative(configOf(kConfig).getElem("players_in_chain").getInt(0));
}

uint32_t BeginnersTournamentsLogic::cfg_bonusPrizesCount(uint32_t number) {
    return bonusPrizesCount(bonusList(number));
}

uint32_t BeginnersTournamentsLogic::cfg_bonusPointsForPrize(uint32_t number, int index) {
    return bonusPointsForPrize(bonusList(number), index);
}

gameAPI::Reward BeginnersTournamentsLogic::cfg_bonusPrize(uint32_t number, int index) {
    return bonusPrize(bonusList(number), index);
}

const String& BeginnersTournamentsLogic::getPassItem(uint32_t number) {
    static const String kItems[] = {String(""), String("kru_newbie_tournament_1"),
                                    String("kru_newbie_tournament_2"), String("kru_newbie_tournament_3"),
                                    String("kru_newbie_tournament_4")};
    return kItems[isKnownNumber(number) ? number : 0];
}

} // namespace tournaments_logic::api
