// The champions tournament (feature 33): a timed event ranking players by
// the points of their single arena places, with the server's ranking, the
// own arena points added at once, place and bonus prizes from configs 19 and
// 20, a pass sold through the store, the downloaded banner and the UI state
// the announcements compare. Main thread only; the game context owns the
// feature and it owns its records and its banner reference.
#pragma once

#include "sources/Features/TournamentsLogic/Api/tournament_common.h"
#include "sources/Services/image_loader/image_loader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Material;

namespace proto_vantor::champions_tournament {
class ChampionsTournamentEvent;
class RatingMember;
} // namespace proto_vantor::champions_tournament

namespace tournaments_logic::api {

class ChampionsTournamentsLogic : public gameAPI::Feature, public gameAPI::Purchasable {
public:
    static constexpr Type kFeatureType = Type::ChampionsTournamentsLogic;
    static constexpr int kConfig = 19;
    static constexpr int kBonusConfig = 20;
    static constexpr int kPassPurchaseKind = 9;

    struct Player : gameAPI::AlienProfile {
        Player() = default;
        Player(const proto_vantor::champions_tournament::RatingMember& message, bool me);

        uint32_t points = 0;
        uint32_t place = 0;
        bool isMe = false;
    };
    using Players = std::vector<std::unique_ptr<Player>>;

    // The context's feature; null while the slot holds another occupant.
    static ChampionsTournamentsLogic* get();
    // Has the context make this feature for type 33 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    ChampionsTournamentsLogic();
    ~ChampionsTournamentsLogic() override;

    Type getType() const override { return kFeatureType; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override {
        return proto_vantor::CHAMPIONS_TOURNAMENT;
    }

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

    // Between the start and the collection deadline, after the end only
    // with players listed and a reward left; with `needBanner` also not
    // before the banner arrived.
    bool isActive(bool needBanner) const;
    // The start is reached and the end lies ahead.
    bool isRunning() const;
    // Collected, or nothing to collect at the own place; never without an
    // own entry.
    bool isRewardDone(bool premium) const;
    uint32_t getSecondsToEnd() const;
    uint32_t getSecondsToCollectDeadline() const;
    int64_t getStartTimestamp() const { return mStartTimestamp; }
    int64_t getEndTimestamp() const { return mEndTimestamp; }
    int64_t getCollectRewardBeforeTimestamp() const { return mCollectRewardBeforeTimestamp; }

    const Player& getPlayer() const { return ownPlayerOrEmpty(mPlayers.own); }
    const Player& getPlayer(int index) const { return listedPlayerOrEmpty(mPlayers.listed, index); }
    const Players& getPlayers() const { return mPlayers.listed; }
    bool isCommonRewardCollected() const { return mCommonRewardCollected; }
    bool isPremiumRewardCollected() const { return mPremiumRewardCollected; }
    bool isPassPurchased() const { return mIsPremiumPurchased; }
    bool isPassPurchasePending() const { return mPass.isPending(); }
    uint32_t getCurrentBonusPrizeNum() const { return mCurrentBonusPrizeNum; }
    uint32_t getCurrentBonusPoints() const { return getPlayer().points; }
    bool canCollectBonusPrize() const;

    void collectReward();
    void collectPremiumReward(bool sendAction);
    void collectBonusPrize();

    PurchaseError checkPassPurchase() { return checkPurchase(getPassItem()); }
    void buyPass(std::function<void(bool)> callback);

    // The downloaded banner; null before it arrives.
    Material* getBannerMaterial() const { return mBannerMaterial; }
    // The banner material's name; empty before it arrives.
    std::string getBanner() const;

    std::string getPrevLeader() const { return saved_ui::getPrevLeader(*this); }
    std::string getCurLeader() const { return saved_ui::getCurLeader(*this); }
    int64_t getPrevPlace() const { return saved_ui::getPrevPlace(*this); }
    int64_t getCurPlace() const { return saved_ui::getCurPlace(*this); }
    int64_t getPrevState() const { return saved_ui::getPrevState(*this); }
    int64_t getCurState() const { return saved_ui::getCurState(*this); }
    void saveStateAsPrev() { saved_ui::saveAsPrev(*this); }
    void saveStartTimestampSeen();
    bool isStartTimestampSeen() const;

    static gameAPI::Reward cfg_prize(int place, int kind);
    static uint32_t cfg_bonusPrizesCount();
    static uint32_t cfg_bonusPointsForPrize(int index);
    static gameAPI::Reward cfg_bonusPrize(int index);
    // The points a final single arena place brings; 0 after a report for a
    // place the table lacks.
    static uint32_t cfg_pointsByPlace(uint32_t place);
    static uint32_t cfg_arenaPoint();
    static const String& getPassItem();

    struct testing {
        // Takes `material` (one reference added) as the arrived banner.
        static void setBanner(ChampionsTournamentsLogic& logic, Material* material);
    };

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    using ImageCallback = image_loader::Requester;

    void _loadImpl(const proto_vantor::champions_tournament::ChampionsTournamentEvent& message);
    void _requestBanner(const proto_vantor::champions_tournament::ChampionsTournamentEvent& message);
    void _keepBanner(Material* material);
    bool _isEnded() const;
    void _onArenaPoints(uint32_t points);
    void _saveState();

    PassPurchase mPass;
    bool mCommonRewardCollected = false;
    bool mPremiumRewardCollected = false;
    int64_t mStartTimestamp = 0;
    int64_t mEndTimestamp = 0;
    int64_t mCollectRewardBeforeTimestamp = 0;
    PlayerList<Player> mPlayers;
    bool mIsPremiumPurchased = false;
    uint32_t mCurrentBonusPrizeNum = 0;
    Material* mBannerMaterial = nullptr;
    // Replacing it drops the earlier download's callback.
    std::shared_ptr<ImageCallback> mBannerRequest;
};

} // namespace tournaments_logic::api
