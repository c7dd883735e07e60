// One single arena tournament: a field of participants played in five
// rounds, the player choosing his enemy against a clock while the others'
// battles are produced on the device; after each round the lowest drop out,
// and the player's final place pays a reward. Main thread only; the feature
// owns the tournament, the tournament its participants, and listeners are
// not owned.
//
// Sections: reading, acting, rounds and states, points.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaOfflineSimulator.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaPlayer.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSimulation.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace proto_vantor {
class SingleArena;
} // namespace proto_vantor

namespace battle::api {
struct FinishInfo;
} // namespace battle::api

namespace single_arena::api {

class SingleArenaTournament {
public:
    enum class SingleArenaState : uint32_t {
        Inactive = 0,
        SelectEnemy = 1,
        WaitEnemies = 2,
        Finished = 3,
        Num = 4
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onStateChanged(SingleArenaState newState) = 0;
        // After a round was closed.
        virtual void onRoundFinished() = 0;
    };

    static constexpr uint32_t kRoundsCount = 5;

    // The tournament of the single arena feature (or one a test made); null
    // without either.
    static SingleArenaTournament* get();

    SingleArenaTournament();
    virtual ~SingleArenaTournament();
    SingleArenaTournament(const SingleArenaTournament&) = delete;
    SingleArenaTournament& operator=(const SingleArenaTournament&) = delete;

    // Reading.
    SingleArenaState getState() const { return mState; }
    // A loaded tournament not yet settled: before the first load (Num) counts
    // as inactive.
    bool isTournamentActive() const {
        return mState != SingleArenaState::Inactive && mState != SingleArenaState::Num;
    }
    bool isActive() const { return isTournamentActive(); }
    uint32_t getRound() const { return mRound; }
    static uint32_t getRoundsCount() { return kRoundsCount; }
    ArenaType getArenaType() const { return mArenaType; }
    uint32_t getCountry() const { return mCountry; }
    const gameAPI::Formation& getFormation() const { return mFormation; }
    bool hasNoFormationUnits() const;
    uint32_t getPlayersCount() const { return static_cast<uint32_t>(mPlayers.size()); }
    // A shared empty participant after a report for an index outside the field.
    const SingleArenaPlayer& getPlayer(int index) const;
    uint32_t getOwnPlayerIndex() const;
    uint32_t getOwnPoints() const;
    const SingleArenaPlayer& getEnemy() const { return getPlayer(static_cast<int>(mEnemyIndex)); }
    std::vector<SingleArenaPlayer*> getActivePlayers() const;
    // Participants less the removals of the current round, within the field.
    uint32_t getActiveCount() const;
    uint32_t getPointsForRound() const { return mPointsForRound; }
    uint32_t getBattlePoints() const { return mBattlePoints; }
    int64_t getSelectEnemyTimeLeft() const;
    // The bonus a choice made with `timeLeft` seconds left earns this round.
    uint32_t getSelectBonusPoints(int64_t timeLeft) const { return _getSelectBonusPoints(timeLeft); }
    // Not below 0.
    uint32_t getFinalistsCount() const;
    bool isPlayerInBattle(uint32_t index) const;
    bool canAttack(uint32_t index) const;
    uint32_t getBattlePointsPreview(uint32_t battleTime, bool withBonus) const;
    gameAPI::Reward getRewardForPlace(uint32_t place) const;
    bool isLockedByArenaOfflineSimulator() const { return mLockedByArenaOfflineSimulator; }
    int64_t getRoundStartTimestamp() const { return mRoundStartTimestamp; }

    // Acting.
    // `started` only for the answer to the start request, which begins round 1.
    void load(const proto_vantor::SingleArena& message, bool started);
    void applyOfflineChanges();
    void setFormation(const gameAPI::Formation& formation);
    void setEnemyIndex(uint32_t index);
    // `battleSeconds` of the outcome is the elapsed battle time.
    void onBattleFinished(const battle::api::FinishInfo& info);
    void checkBattleTimer();
    bool setPlayerMark(uint32_t index, uint8_t mark);
    void finish();
    // Gives the ticket back, only for a loaded tournament that is not
    // inactive.
    void cancel();
    void pause();
    void resume();
    void addListener(Listener* listener);
    void removeListener(Listener* listener);
    void setState(SingleArenaState newState);

    // One battle of a round's simulation: the attacker's squad, then the
    // defender's.
    using BattleInfo = battle::api::AsyncBattleInfo;
    // The opponent a simulated participant drew, by the participant's id.
    struct EnemyChoice {
        bool enemyAbove = false;
        std::string enemyName;
        std::string enemyId;
    };
    using EnemyChoices = std::map<std::string, EnemyChoice>;

    struct testing {
        // A tournament of its own that get() answers until removed.
        static SingleArenaTournament* create();
        static void remove();
        // How the round's battles are fought; null restores the battle core.
        static void setSimulationFactory(SingleArenaSimulation::Factory factory);
    };

private:
    // The catch-up plays rounds out through the tournament's own steps.
    friend class SingleArenaOfflineSimulator;

    void _clear();
    void _updatePlaces();
    void _onStartRound(int64_t timestamp);
    // Gives every active enemy without a round result its result, then the
    // completion: at once, or when the background battles are over.
    void _updateEnemiesOnStartBattle(const std::function<void()>& completion);
    // A random active participant other than the i-th; `chosen` is its index,
    // or i with fewer than two.
    const SingleArenaPlayer& _getRandomActivePlayer(uint32_t i, uint32_t& chosen) const;
    void _simulateEnemiesWithoutBattles();
    static bool _isBattleSimulationEnabled();
    // A bot's time to choose, drawn, and the select bonus it earns.
    uint32_t _drawBotSelectBonus(int& selectTime) const;
    void _onEnemiesSimulated(const std::vector<SingleArenaSimulation::BattleResult>& results,
                             const EnemyChoices& choices);
    // A participant is simulated when active, not the player, and without a
    // result this round.
    static bool _isSimulated(const SingleArenaPlayer& player);
    void _onSelectTick();
    void _checkRoundFinished();
    bool _areEnemiesFinished() const;
    void _finishRound();
    // Books the round's points, saves the standings and moves to the next
    // round.
    void _closeRound();
    void _saveState();
    void _setBattleResult(bool won);
    SingleArenaState _calculateState() const;
    uint32_t _getSelectBonusPoints(int64_t timeLeft) const;
    uint32_t _getWinPoints(uint32_t base, uint32_t battleTime, bool above) const;
    template <class Notify> void _notifyListeners(const Notify& notify);

    bool mIsActive = false;
    ArenaType mArenaType = ArenaType::None;
    uint32_t mRound = 0;
    gameAPI::Formation mFormation;
    SingleArenaOfflineSimulator::Players mPlayers;
    uint32_t mBattlePoints = 0;
    bool mEnemyAbove = false;
    uint32_t mEnemyIndex = 0;
    bool mBattleFinished = true;
    int64_t mRoundStartTimestamp = 0;
    uint32_t mCountry = 10;
    bool mEnemyChosen = false;
    Timer::Owner mBattleTimer;
    Timer::Owner mSelectEnemyTimer;
    Timer::Owner mWaitEnemiesTimer;
    SimpleArray<Listener*, 8> mListeners;
    SingleArenaOfflineSimulator mOfflineSimulator;
    uint32_t mPointsForRound = 0;
    bool mEnemiesSimulating = false;
    std::unique_ptr<SingleArenaSimulation> mAsyncMode;
    // Tells a simulation's results from those of one started before a reload.
    uint32_t mSimulationGeneration = 0;
    bool mLockedByArenaOfflineSimulator = false;
    int64_t mArenaStartTimestamp = 0;
    SingleArenaState mState = SingleArenaState::Num;
    int64_t mPauseTimestamp = 0;
};

} // namespace single_arena::api
