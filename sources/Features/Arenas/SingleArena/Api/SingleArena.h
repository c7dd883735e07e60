// The single arena (feature type 27): loads the arena from the server,
// starts a new one for a ticket, fills and pays the player's battles and
// hands their outcome to the tournament; it owns the league and season and
// the tournament. Main thread only; the game context owns the feature.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaLeague.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace proto_vantor {
class SingleArena;
} // namespace proto_vantor

namespace single_arena::api {

class SingleArena : public gameAPI::AttackingFeature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::SingleArena;
    // The formation of the main campaign, which battles outside a tournament
    // use; the game root installs it, as the campaign lies above the arena.
    using MainFormation = std::function<gameAPI::Formation()>;

    // The context's feature; null while the slot holds another occupant.
    static SingleArena* get();
    // Has the context make this feature for type 27 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);
    static void setMainFormation(MainFormation formation);

    SingleArena();
    ~SingleArena() override;

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return proto_vantor::SINGLE_ARENA; }
    void unlock() override;
    void _onContextLoadFinished() override;

    // Sends the start request of the chosen arena; false, sending nothing,
    // while locked by the catch-up or when the ticket is not affordable. The
    // ticket is spent when the answer has loaded the new tournament.
    bool startArena(std::function<void(bool)> callback = nullptr);
    bool canStartArena(ArenaType type) const;
    // Whether an arena of a kind (1 common, 2 gold) can start now.
    bool canStartBattle(int kind) const { return canStartArena(SingleArenaSettings::toArenaType(kind)); }
    void setGoldArena(bool gold);
    bool isGoldArena() const { return mIsGoldArena; }
    // The season's battle-reward units do not exceed "battle_rewards_limit".
    bool hasBattleRewards() const;
    SingleArenaTournament& getArenaTournament() { return mTournament; }
    const SingleArenaTournament& getArenaTournament() const { return mTournament; }
    const SingleArenaLeague& getLeague() const { return mLeague; }
    SingleArenaLeague& getLeague() { return mLeague; }
    uint32_t getBattleRewardsCount() const { return mBattleRewardsCount; }

    void fillBattleContext(battle::api::AttackContext& context) override;
    void getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) override;
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                       const std::vector<std::pair<uint32_t, uint32_t>>& commanders) override;
    void onBattleFinished(const battle::api::FinishInfo& info) override;
    std::vector<int32_t> getSpecialIds() const override { return {}; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    void _loadImpl(const proto_vantor::SingleArena& message, bool started);
    gameAPI::Reward _getBattleReward() const;
    gameAPI::Reward _getBonusReward(bool preview) const;

    gameAPI::Reward mBattleReward;
    SingleArenaLeague mLeague;
    uint32_t mBattleRewardsCount = 0;
    bool mIsGoldArena = false;
    SingleArenaTournament mTournament;
    // Answers that arrive after the feature died find it expired.
    std::shared_ptr<SingleArena*> mSelf;
};

} // namespace single_arena::api
