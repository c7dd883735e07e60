// The beginners' tournament (feature 29): the server's tournament, stage,
// ranking and the player's place, own points recounted from game progress
// between refreshes, place and bonus prizes from configs 12 and 13, the pass
// sold through the store, and the UI state the announcements compare. Main
// thread only; the game context owns the feature and it owns its records.
#pragma once

#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/TournamentsLogic/Api/tournament_common.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace proto_vantor::beginner_tournament {
class Tournament;
class TournamentPlayer;
} // namespace proto_vantor::beginner_tournament

namespace tournaments_logic::api {

class BeginnersTournamentsLogic : public gameAPI::Feature, public gameAPI::Purchasable {
public:
    static constexpr Type kFeatureType = Type::BeginnersTournamentsLogic;
    static constexpr int kConfig = 12;
    static constexpr int kBonusConfig = 13;
    static constexpr int kPassPurchaseKind = 9;
    static constexpr uint32_t kInvalidNumber = 5;
    static constexpr uint32_t kNotLoadedStage = 3;
    // Stages of beginner_tournament.TournamentStage.
    static constexpr uint32_t kNoTournament = 0, kInProgress = 1, kRewardsCollection = 2;

    struct Player : gameAPI::AlienProfile {
        Player() = default;
        Player(const proto_vantor::beginner_tournament::TournamentPlayer& message, bool me);

        uint32_t points = 0;
        uint32_t place = 0;
        uint32_t daysInGame = 0;
        bool isMe = false;
    };
    using Players = std::vector<std::unique_ptr<Player>>;

    // The context's feature; null while the slot holds another occupant.
    static BeginnersTournamentsLogic* get();
    // Has the context make this feature for type 29 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);
    // The first next mission of the second campaign, which lives above this
    // group: the game root installs the reader; without one it counts 0.
    static void setSecondCampaignMissionReader(uint32_t (*reader)());

    BeginnersTournamentsLogic();
    ~BeginnersTournamentsLogic() override;

    Type getType() const override { return kFeatureType; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override {
        return proto_vantor::BEGINNER_TOURNAMENT;
    }
    void _onContextLoadFinished() override;

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

    // A tournament of a known number is on and the player in it; with
    // `checkRewards`, in the collection stage only until its end and while a
    // prize is left to take.
    bool isActive(bool checkRewards) const;
    // The own entry; the empty record after a report without one.
    const Player& getPlayer() const { return ownPlayerOrEmpty(mPlayers.own); }
    const Player& getPlayer(int index) const { return listedPlayerOrEmpty(mPlayers.listed, index); }
    const Players& getPlayers() const { return mPlayers.listed; }
    uint32_t getStage() const { return mStage; }
    uint32_t getNumber() const { return mNumber; }
    int64_t getEndsAt() const { return mEndsAt; }
    int64_t getChainStartsAt() const { return mChainStartsAt; }
    bool isCommonRewardCollected() const { return mCommonRewardCollected; }
    bool isPremiumRewardCollected() const { return mPremiumRewardCollected; }
    bool isPassPurchased() const { return mIsPurchased; }
    bool isPassPurchasePending() const { return mPass.isPending(); }
    uint32_t getCurrentBonusPrizeNum() const { return mCurrentBonusPrizeNum; }
    uint32_t getCurrentBonusPoints() const { return getPlayer().points; }
    bool canCollectBonusPrize() const;

    void collectReward();
    void collectPremiumReward(bool sendAction);
    void collectBonusPrize();

    PurchaseError checkPassPurchase() { return checkPurchase(getPassItem(mNumber)); }
    void buyPass(std::function<void(bool)> callback);

    // Both flush the pending owner actions first; a newer call replaces the
    // running one.
    void requestTournament();
    void requestRating();

    std::string getPrevLeader() const { return saved_ui::getPrevLeader(*this); }
    std::string getCurLeader() const { return saved_ui::getCurLeader(*this); }
    int64_t getPrevPlace() const { return saved_ui::getPrevPlace(*this); }
    int64_t getCurPlace() const { return saved_ui::getCurPlace(*this); }
    int64_t getPrevState() const { return saved_ui::getPrevState(*this); }
    int64_t getCurState() const { return saved_ui::getCurState(*this); }
    void saveStateAsPrev() { saved_ui::saveAsPrev(*this); }
    void saveTournamentNumber();
    bool isTournamentNumberSeen() const;

    // Config readers by tournament number; other numbers read nothing.
    static gameAPI::Reward cfg_prize(int place, int kind, uint32_t number);
    static uint32_t cfg_sourcePoints(uint32_t number, const char* source);
    static uint32_t cfg_mainSourcePoints(uint32_t number);
    static uint32_t cfg_tournamentDuration(uint32_t number);
    static uint32_t cfg_rewardsCollectionDuration(uint32_t number);
    static uint32_t cfg_playersInChain();
    static uint32_t cfg_bonusPrizesCount(uint32_t number);
    static uint32_t cfg_bonusPointsForPrize(uint32_t number, int index);
    static gameAPI::Reward cfg_bonusPrize(uint32_t number, int index);
    // Empty for a number outside 1..4.
    static const String& getPassItem(uint32_t number);

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    bool hasKnownTournament() const;
    void _loadTournament(const proto_vantor::beginner_tournament::Tournament& message);
    template <class Message> void _loadPlayers(const Message& message);
    void _updateTimer();
    void _onTimerFinished();
    void _onPointsSourceChanged();
    uint32_t _countOwnPoints() const;
    void _saveState();

    PassPurchase mPass;
    uint32_t mStage = kNotLoadedStage;
    bool mCommonRewardCollected = false;
    bool mPremiumRewardCollected = false;
    uint32_t mNumber = kInvalidNumber;
    int64_t mChainStartsAt = 0;
    int64_t mEndsAt = 0;
    PlayerList<Player> mPlayers;
    bool mIsPurchased = false;
    bool mRegularRefreshEnabled = true;
    gameAPI::protocol::Handle mTournamentRequest;
    gameAPI::protocol::Handle mRatingRequest;
    uint32_t mCurrentBonusPrizeNum = 0;
};

} // namespace tournaments_logic::api
