// The spies (feature type 24): waves of enemy squads on the campaign map, each
// attackable until its time runs out. The feature keeps the wave, fetches the
// next one when the spawn delay after the last has passed, prepares the battle
// against the chosen spy with the main campaign's formation, reports the
// battle and pays a beaten spy. Main thread only; the game context owns the
// feature, the feature its spies.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace proto_vantor {
class Spies;
class Spy;
} // namespace proto_vantor

namespace spies::api {

class Spies : public gameAPI::AttackingFeature, public event::SmartListener {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::Spies;

    class Spy {
    public:
        // Sends 223 when its time runs out.
        Spy(const proto_vantor::Spy& message, uint32_t index);

        gameAPI::Reward getReward() const { return mReward; }
        // What the accelerator's campaign bonus and the VIP ability
        // "campaign_stage_reward" add to a win.
        gameAPI::Reward getBonusReward(bool preview) const;
        // Pays the reward and its bonus, marks it collected and the spy beaten.
        void collectReward();
        // 0 once its time has passed.
        uint32_t getSecondsLeft() const;
        bool isDefeated() const { return mIsDefeated; }
        const gameAPI::Squad& getSquad() const { return mSquad; }
        uint32_t getIndex() const { return mIndex; }
        int64_t getAvailableUntil() const { return mAvailableUntil; }

    private:
        gameAPI::Squad mSquad;
        uint32_t mIndex;
        bool mIsDefeated;
        gameAPI::Reward mReward;
        int64_t mAvailableUntil;
        Timer::Owner mTimer;
    };
    using SpyPtr = std::unique_ptr<Spy>;

    // The context's feature; null while the slot holds another occupant.
    static Spies* get();
    // Has the context make this feature for type 24 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Spies();
    ~Spies() override;

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return proto_vantor::SPIES; }

    const std::vector<SpyPtr>& getSpies() const { return mSpies; }
    uint32_t getCurrentSpyIndex() const { return mCurrentSpyIndex; }
    // Not range-checked: the battle operations check it.
    void setCurrentSpyIndex(uint32_t index) { mCurrentSpyIndex = index; }
    // Some spy is neither beaten nor out of time.
    bool hasAvailableSpy() const;
    // Drops the wave (223) and asks the server for the next; ignored while a
    // request runs.
    void reload();

    void fillBattleContext(battle::api::AttackContext& context) override;
    void getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) override;
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                       const std::vector<std::pair<uint32_t, uint32_t>>& commanders) override;
    void onBattleFinished(const battle::api::FinishInfo& info) override;
    // The main campaign's 16 types.
    std::vector<int32_t> getSpecialIds() const override;

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    void _loadData(const proto_vantor::Spies& message);
    void _updateTimer();
    // The current spy; null after the report for an index past the wave.
    Spy* _currentSpy() const;

    std::vector<SpyPtr> mSpies;
    uint32_t mCurrentSpyIndex = 0;
    uint32_t mRequest = 0;
    int64_t mNextSpawnTime = 0;
    Timer::Owner mUpdateTimer;
    // Answers that arrive after the feature died find it expired.
    std::shared_ptr<Spies*> mSelf;
};

} // namespace spies::api
