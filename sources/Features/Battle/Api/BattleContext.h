// What the next or current battle is about: the feature that started it,
// both squads, the gains, the country, whether a replay is written, both
// profiles and, for a replay, its information. The shared instance serves
// played battles and replays (main thread); a simulated battle's own
// instance is read on its worker. The context owns what it copies.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Gains/Gain.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace battle::api {

// The description of a battle that a feature fills.
struct AttackContext {
    gameAPI::Squad ownerSquad;
    gameAPI::Squad enemySquad;
    std::vector<gameAPI::Gain> gains;
    gameAPI::Country country = gameAPI::Country::Num;
    bool writeReplay = false;
    gameAPI::AlienProfile ownerProfile;
    gameAPI::AlienProfile enemyProfile;
};

// The two squads of one simulated battle, and the seed of its rolls (none:
// the battlefield's own).
struct AsyncBattleInfo {
    gameAPI::Squad ownerSquad;
    gameAPI::Squad enemySquad;
    std::optional<uint64_t> seed;
};

class BattleContext {
public:
    enum class Mode : int { Loaded = 0, TestAttack = 1, NotLoaded = 3 };
    // The field length before any battle is loaded.
    static constexpr int kDefaultRoadLength = 200;
    // Country 10, where simulated battles are fought.
    static constexpr gameAPI::Country kAsyncCountry = gameAPI::Country(10);

    // The shared instance, made on first use and never deleted.
    static BattleContext* get();

    // False (storing nothing) without a feature. An enemy formation without
    // units gets positions 1, 2, 3, ... in the squad's unit order.
    bool load(gameAPI::AttackingFeature* feature, const AttackContext& attackContext);
    // False (storing nothing) for an info that cannot be played, and when a
    // squad still holds units: the context must be reset between battles.
    bool loadReplay(const ReplayInfo& replayInfo);
    void loadAsync(const AsyncBattleInfo& battleInfo);
    void reset();

    // Team Left the owner's, Right the enemy's; any other team a shared empty
    // squad after a report.
    gameAPI::Squad& getSquad(Team team);
    void setOwnerFormation(gameAPI::Formation::Pairs units, gameAPI::Formation::Pairs commanders);

    bool isLoaded() const { return int(mMode) < int(Mode::NotLoaded); }
    bool isTestAttack() const { return unsigned(int(mMode) - 1) < 2u; }
    // The feature's type; else the replay's when its info is valid; else Num.
    gameAPI::Feature::Type getFeatureType() const;

    gameAPI::AttackingFeature* getFeature() const { return mFeature; }
    const AttackContext& getAttackContext() const { return mAttackContext; }
    gameAPI::Country getCountry() const { return mAttackContext.country; }
    bool isWriteReplay() const { return mAttackContext.writeReplay; }
    Mode getMode() const { return mMode; }
    bool isAsync() const { return mIsAsync; }
    const ReplayInfo& getReplayInfo() const { return mReplayInfo; }
    // The road length of the current mission, taken on the main thread when
    // a battle loads (as the type factors below), so a simulated battle reads
    // no main-thread state.
    int getRoadLength() const { return mRoadLength; }
    // The units' speed and distance factors by type, taken with the road length.
    const ParamsLogic::TypeCoefs& getTypeCoefs() const { return mTypeCoefs; }

private:
    gameAPI::AttackingFeature* mFeature = nullptr;
    AttackContext mAttackContext;
    Mode mMode = Mode::Loaded;
    bool mIsAsync = false;
    ReplayInfo mReplayInfo;
    int mRoadLength = kDefaultRoadLength;
    ParamsLogic::TypeCoefs mTypeCoefs = ParamsLogic::getTypeCoefs();

    // What a battle reads of the main thread's state, copied as it loads.
    void _takeMainThreadState();
};

} // namespace battle::api
