// What the feature base, the page context and the other layers below the
// feature groups read of their neighbours: the war base's levels, storage,
// builders and partial update, the campaign's progress, the faction
// campaign's faction and mission, the VIP level with its abilities from the
// "vip" config, whether each battle pass runs, and the tutorial feature
// itself, whose answers at game entry the page bases consult. The feature
// groups link these layers, so the layers reach the features through these
// interfaces, which only the real features implement. Main thread only; the
// context owns the objects, get() answers null without them.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Context/context.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace war_base::api {

class Building;

// What the layers below the war base read of it: levels, resource totals and
// power. The war base feature implements it; the war base group links the
// layers that read it, so they read it through this interface.
class WarBaseFacts : public gameAPI::Feature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::WarBase;
    // The capacity of a resource kind that no storage building holds.
    static constexpr uint64_t kUnlimited = UINT64_MAX;

    static WarBaseFacts* get();

    // The headquarters level; 0 after a report when there is none.
    virtual uint32_t getHQLevel() const = 0;
    // The highest level among the buildings of a type (9 is the research
    // center); 0 when there is none.
    virtual uint32_t getMaxBuildingLevel(uint32_t buildingType) const = 0;
    // The storage capacity of a resource kind (by its number, 0..226):
    // kUnlimited for a kind the base does not limit; 0 after a report for a
    // kind out of range.
    virtual uint64_t getStorageCapacity(int type) const = 0;
    // What the producing buildings of a kind make per hour together, with
    // their bonuses; 0 after a report for a kind out of range.
    virtual uint64_t getProductionPerHour(int type) const = 0;
    // The same without bonuses, an unbuilt or upgrading producer counted at
    // level 1.
    virtual uint64_t getNominalProductionPerHour(int type) const = 0;
    // The base's total power.
    virtual uint32_t getPower() const = 0;

    // A building type whose buildings could rise at a headquarters level.
    struct UpgradableType {
        uint32_t type;
        uint32_t currentLevel;
        uint32_t allowedLevel;

        bool operator==(const UpgradableType&) const = default;
    };
    // The types, ascending, whose highest building stands below what
    // `hqLevel` allows; empty when every building reaches it.
    virtual std::vector<UpgradableType> getUpgradableBuildingTypes(unsigned int hqLevel) const = 0;

    // What a listener of 171 reads of the building it names: its kind by
    // number (7 is the shop) and whether its level was set directly rather
    // than risen by an upgrade. A null building is kind 11 (none).
    struct BuildingFacts {
        uint32_t type = 11;
        bool isLevelSet = false;
    };
    virtual BuildingFacts describeBuilding(const Building* building) const = 0;

    // One builder more; sends 298.
    virtual void addBuilder() = 0;
    // The base's part of a partial update: its buildings and the
    // headquarters level.
    virtual void applyPartialUpdate(const proto_vantor::PartialUpdateResponse& response) = 0;
};

} // namespace war_base::api

namespace gameAPI {
enum class Country : int;
} // namespace gameAPI

namespace proto_vantor::campaign {
class Campaign;
} // namespace proto_vantor::campaign

namespace campaign::api {

// The campaign's countries (stages of a difficulty level); 48 is none.
constexpr uint32_t kNumCountries = 48;

// What every layer reads of the main campaign: where the player stands, and
// the map arithmetic over the levels of "campaign_difficulty_levels" ("game"
// config) and the mission counts of "campaign_missions_count"
// ("top_milestone_rewards" config), read afresh on every call. The campaign
// feature (sources/Features/Campaign/Api/Campaign.h) implements it; the
// campaign group links the layers that read it, hence this interface.
class CampaignFacts : public gameAPI::AttackingFeature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::Campaign;

    static CampaignFacts* get();

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    // Before the features of the default priority, which ask it.
    int getLoadPriority() const override { return 0; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return proto_vantor::CAMPAIGN; }

    // The difficulty level being played, counted from 1.
    uint32_t getDifficulty() const { return mDifficulty; }
    // The current stage counted over all difficulty levels, from 0.
    uint32_t getCurrentStageIndex() const { return mStageIndex; }
    uint32_t getCurrentCountry() const { return mCountry; }
    // Within the current stage; the stage's mission count once all are won.
    int32_t getCurrentMissionIndex() const { return mCurrentMissionIndex; }
    // The mission the last finished battle was fought for.
    int32_t getLastBattleMissionIndex() const { return mLastBattleMissionIndex; }
    virtual uint32_t getMissionsCount() const = 0;
    // The power of a mission's enemy squad; 0 after a report for an index
    // outside the stage.
    virtual uint32_t getMissionPower(int32_t missionIndex) const = 0;
    // The first and last country of the current level.
    uint32_t getStartCountry() const { return mStartCountry; }
    uint32_t getEndCountry() const { return mEndCountry; }
    // calcMissionNumber(current country, current mission index).
    uint32_t getCurrentMissionNumber() const;
    // 48 on the first country; else the current one once all its missions
    // are won, the one before it otherwise.
    uint32_t getLastPassedCountry() const;
    bool isCountryPassed(uint32_t country) const;
    // The stage index passed `stage`, or equals it and the mission index
    // reaches `mission`: with a mission counted from 1, that mission is won.
    // A stage of 48 or more is reported and answers false.
    bool isMissionReached(gameAPI::Country stage, uint32_t mission) const;
    // With a stage index of 48 or more (none): false without a report.
    bool isMissionReached(uint32_t stage, uint32_t mission) const;
    // The stage index of a stage that configs count from 1; 48 (none, never
    // reached) after the invalid-country report for 0 or less, so no value
    // wraps round to a stage far ahead. Stages beyond the map stay as they
    // are: never reached either.
    static uint32_t stageIndexFromConfig(int64_t stage);
    // As isMissionReached, the mission to play now counted too.
    bool isMissionAvailable(gameAPI::Country stage, uint32_t mission) const;
    bool isMissionAvailable(uint32_t stage, uint32_t mission) const;
    // The level's last stage is behind the player.
    bool isDifficultyFinished() const;
    bool canGoToNextDifficulty() const;

    // The entries of "campaign_difficulty_levels" less one (entry 0 is no
    // level).
    static uint32_t getMaxDifficulty();
    // 48 after a report for a level the config lacks.
    static uint32_t getStartCountry(uint32_t difficulty);
    static uint32_t getEndCountry(uint32_t difficulty);
    // The stages of the levels before `difficulty` plus the country's place
    // in it; 0 (after a report for a missing level) when there is none.
    static uint32_t getStageIndex(uint32_t country, uint32_t difficulty);
    // The country of a stage index and its level; beyond every level a
    // report, 48 and `difficulty` left alone.
    static uint32_t getCountryOfStage(uint32_t stageIndex, uint32_t& difficulty);
    // The missions of the first `stageCount` stages of the map walk plus
    // `missionIndex`; 0 after a report when the walk is shorter.
    static uint32_t calcMissionNumber(uint32_t stageCount, uint32_t missionIndex);
    // The inverse from a number counted from 1; outputs untouched after a
    // report when the walk is shorter.
    static void missionNumberToStage(uint32_t number, uint32_t& stageIndex, uint32_t& missionIndex);

    // Country names are the game model's: it installs their reader at
    // start-up; without one every start country reads as 48.
    using CountryByName = uint32_t (*)(const char* name);
    static void setCountryByName(CountryByName reader);

protected:
    // The position from the server's campaign block. A stage number of 0
    // (no progress) is reported and reads as the first stage with no
    // mission won.
    void _loadProgress(const proto_vantor::campaign::Campaign& info);

    uint32_t mDifficulty = 0;
    uint32_t mStageIndex = 0;
    uint32_t mCountry = kNumCountries;
    int32_t mCurrentMissionIndex = 0;
    int32_t mLastBattleMissionIndex = 0;
    uint32_t mStartCountry = kNumCountries;
    uint32_t mEndCountry = kNumCountries;
};

// The range checks of a mission index, reported in the terms of the index's
// expression (`indexText`, e.g. "(int)missionIndex") against 0 and
// "(int)mMissions.size()-1"; false after the report.
bool checkMissionIndex(int32_t missionIndex, uint32_t missionsCount, const char* indexText);

} // namespace campaign::api

namespace campaign_faction::api {

// What the battles and the formation screens read and set of the faction
// campaign: the faction whose campaign the player is looking at (class-wide,
// it outlives the feature's reloads) and the mission the coming battle
// attacks. The faction campaign feature
// (sources/Features/CampaignFaction/Api/CampaignFaction.h) implements it;
// its group links the battles, hence this interface.
class CampaignFactionFacts : public gameAPI::AttackingFeature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::CampaignFaction;

    static CampaignFactionFacts* get();

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override {
        return proto_vantor::FACTION_CAMPAIGN;
    }

    // A faction index, 0 ussr .. 3 germany; 0 at start.
    static uint32_t getCurrentFaction();
    static void setCurrentFaction(uint32_t faction);
    // Counted from 1; 0 until a battle's mission is set.
    uint32_t getCurrentMission() const { return mCurrentMission; }
    // The missions of a faction (0 ussr, 1 america, 2 united kingdom,
    // 3 germany) the player can play now; 0 without missions.
    virtual uint32_t getAvailableMissionsCount(uint32_t faction) const = 0;
    // The coming battle attacks `mission`; only then is the battle's start
    // told to the server.
    void setAttackMission(uint32_t mission) {
        mCurrentMission = mission;
        mCurrentMissionSet = true;
    }

protected:
    uint32_t mCurrentMission = 0;
    bool mCurrentMissionSet = false;
};

} // namespace campaign_faction::api

namespace tutorial_logic::api {

// 0..26; 27 when completed or no step is active.
using GlobalStepType = int;
constexpr GlobalStepType kNoGlobalStep = 27;
constexpr int kMiniTutorialNum = 6;

// The global step a server step loads as: one lower, the server's hard-battle
// win (21) as the hard battle (17), its 50 as no step; 27 after a report for
// any other value. The server's 0 (not set) is the loader's to check.
GlobalStepType globalStepFromProto(int serverStep);

// The game feature that holds the tutorial's state: the global, previous and
// local step, completion, the mini tutorials done and the battle help read,
// loaded from the owner state. It answers the page context's questions at
// game entry and lends its battles to the campaign, which sets them up, pays
// and reports them. What it tells the server is defined with the tutorial's
// protocol, which its callers link.
class TutorialLogic : public gameAPI::AttackingFeature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::TutorialLogic;

    // Its slot makes the tutorial feature; false empties the slot.
    static void registerFeature(bool registered = true);

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    // The context's tutorial, else one a test made; null without either.
    static TutorialLogic* get();

    bool isCompleted() const { return mCompleted; }
    // An owner answer brought the tutorial's state; before, nothing of the
    // tutorial runs.
    bool hasLoadedSteps() const { return mStepsLoaded; }
    // 27 when none; completing keeps the step, so a completed player's mini
    // tutorial still has one.
    GlobalStepType getGlobalStep() const { return mGlobalStep; }
    // The step current before the last change: a mini tutorial resumes it.
    GlobalStepType getPreviousGlobalStep() const { return mPreviousGlobalStep; }
    // Completed, or past the basic lessons (from the first hint after the
    // war base, step 14, on).
    bool isMainTutorialPassed() const { return mCompleted || mGlobalStep > 13; }
    bool isBasicTutorialPassed() const { return isMainTutorialPassed(); }
    // Mini tutorial 4 (the war base's) always reads completed; a kind out of
    // range is reported and reads completed.
    bool isMiniTutorialCompleted(int type) const;
    void setCompleted(bool completed) { mCompleted = completed; }
    // Moves to a global step, remembering the one it leaves.
    void setGlobalStep(GlobalStepType step) {
        mPreviousGlobalStep = mGlobalStep;
        mGlobalStep = step;
    }
    // The step within the global one; a change is told as event 279.
    int getLocalStep() const { return mLocalStep; }
    void setLocalStep(int step);
    void setMiniTutorialCompleted(int type, bool completed);

    // Progress the server hears of (defined with the tutorial's protocol).
    // setGlobalStep with report true also sends the step as completed.
    void setGlobalStep(GlobalStepType step, bool report);
    void reportGlobalStep(GlobalStepType step) const;
    // Completion is one-way until the next load.
    void complete();
    // Completes, then sends the skip with the step it happened at (a global
    // step of 27 or a local step of -1: none).
    void skipTutorial(bool isDebug, GlobalStepType step, int32_t localStep);
    // Sets the kind's flag and sends it, but for the war base's, which the
    // server never hears of; a kind above 5 is reported and changes nothing.
    void completeMiniTutorial(int kind);

    // The one-time reward for reading the battle help: "read_battle_help_reward"
    // of config 55; collectable until the owner state or a collection says read.
    gameAPI::Reward getBattleHelpReward() const;
    bool getCanBattleHelpReward() const { return !mBattleHelpRead; }
    // Pays the reward, remembers it and records the read action (defined with
    // the tutorial's protocol); false after a report when it cannot be had.
    bool collectBattleHelpReward();
    // The lesson a battle won at the global step leads to: the opening
    // battles one after another, the fourth to the sandbox, the sandbox's
    // last battle (the campaign standing at the boss's mission) to the boss
    // battle and the boss battle to the war base's first hint; none at any
    // other step or battle (defined with the tutorial's protocol).
    std::optional<GlobalStepType> lessonAfterWonBattle() const;
    // Ends the battle lesson of the global step, just won, as its last step
    // does: the global step moves on to the next lesson's and the server
    // hears of it at once (defined with the tutorial's protocol). False, and
    // nothing changes, at a step that is no battle lesson.
    bool finishWonLesson();

    // The opening battles (global steps 0 to 2) add units and commander
    // coefficients from config 55 to the owner's own units, which live above
    // the context: the tutorial's battle group installs these at game start.
    // Without them the campaign sets up every battle and every placed unit is
    // saved.
    using Placements = std::vector<std::pair<uint32_t, uint32_t>>;
    struct BattleHooks {
        // The whole set-up of the battle at a global step, both sides.
        void (*fillBattleContext)(battle::api::AttackContext& context, GlobalStepType step) = nullptr;
        // The (slot, uid) pairs whose uid names a unit the owner has.
        Placements (*keepOwnedUnits)(const Placements& units) = nullptr;
    };
    // Replaces both hooks; empty ones fall back as above.
    static void installBattleHooks(const BattleHooks& hooks);
    // What runs once every feature loaded (the tutorial group installs it at
    // game start: a new player's opening battles are counted won there);
    // null removes it.
    using LoadFinishedHook = void (*)(TutorialLogic& tutorial);
    static void installLoadFinishedHook(LoadFinishedHook hook);

    struct testing {
        // Makes a tutorial outside the context (reset) or removes it.
        static TutorialLogic* create();
        static void remove();
    };

    // The page context's questions at game entry, in this order, each false
    // until an answer brought the steps. The tutorial starts its battle at
    // once instead of a page opening: at global and local step 0, and where the second
    // battle (KRU and QOR, global step 1) or the fourth (ZUL local step 22,
    // VYX 44, global step 3) begins.
    bool needStartBattleOnEnter() const;
    // The mode map opens: QOR at the second battle, VYX at the fourth, a VYX
    // player's first entry at the start of the second and third countries
    // (remembered in the saved flags "wasmmawt1" and "wasmmawt2"), and the
    // upgrade, sandbox start and summon lessons.
    bool needModeMapOnEnter();
    // The campaign opens at the first country's missions 2 to 6 and the
    // second's 0 and 1.
    bool needCampaignOnEnter() const;

    // Answers a test sets in place of the steps' own.
    struct EntryAnswers {
        bool startBattle = false;
        bool modeMap = false;
        bool campaign = false;
    };
    void setEntryAnswers(const EntryAnswers& answers) {
        mAnswers = answers;
        mAnswersSet = true;
    }

    // 0 KRU, 1 QOR, 2 ZUL, 3 VYX, from the answer's segments.
    int getGameplayType() const { return mGameplayType; }

    // The tutorial's battles are the campaign's: its set-up, reward, report
    // and gates. A lost opening battle (global steps 0 to 3 and 8) counts as
    // won when "wins_in_first_battles" (config 55) says so.
    void fillBattleContext(battle::api::AttackContext& context) override;
    void getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) override;
    gameAPI::BattleResult countedResult(gameAPI::BattleResult result) const override;
    // Only the owner's units are kept; saved through the campaign past the
    // first battle.
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                       const std::vector<std::pair<uint32_t, uint32_t>>& commanders) override;
    void onBattleFinished(const battle::api::FinishInfo& info) override;
    bool canRestartBattle(uint32_t* neededVipLevel) override;
    bool canSpeedUpBattle(uint32_t* neededVipLevel) override;
    std::vector<int32_t> getSpecialIds() const override;

protected:
    // An answer takes the tutorial's progress: completion from the
    // campaign's tutorial, the global step from its step, the mini
    // tutorials, the war base's as mini tutorial 4, the battle help. An
    // answer without a tutorial is a new player's (step 0, reported).
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    void _onContextLoadFinished() override;

private:
    EntryAnswers mAnswers;
    bool mAnswersSet = false;
    bool mCompleted = false;
    GlobalStepType mGlobalStep = 0;
    GlobalStepType mPreviousGlobalStep = kNoGlobalStep;
    int mLocalStep = 0;
    bool mMiniCompleted[kMiniTutorialNum] = {};
    bool mBattleHelpRead = false;
    int mGameplayType = 0;
    // Steps came from an answer: before, no entry starts a battle.
    bool mStepsLoaded = false;
};

// The basic tutorial is behind the player; false without a tutorial.
inline bool isBasicTutorialPassed() {
    const TutorialLogic* tutorial = TutorialLogic::get();
    return tutorial && tutorial->isMainTutorialPassed();
}

} // namespace tutorial_logic::api

namespace vip::api {

// What the layers below the VIP feature read of it: the player's VIP level,
// its progress, and what each level grants from the "vip" config. The VIP
// feature implements it; the VIP group links the layers that read it, hence
// this interface.
class VipFacts : public gameAPI::Feature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::Vip;
    // The remote config "vip", whose "abilities" and "levels" it reads.
    static constexpr unsigned kVipConfig = 68;

    // Each names its per-level array under "abilities" of the "vip" config.
    enum class LevelAbility : int {
        CampaignStageReward,
        SecondCampaignReward,
        EventReward,
        EventPointReward,
        EventRestartBattle,
        GeneratorSteelSpeedUp,
        GeneratorMoneySpeedUp,
        GeneratorOilSpeedUp,
        GeneratorUnitExpSpeedUp,
        GeneratorCommanderExpSpeedUp,
        BuildingUpgradeSpeedUp,
        BuildingUpgradePrice,
        DailyQuestVipReward,
        WeeklyQuestVipReward,
        CampaignQuestVipReward,
        BootcampVipReward,
        DailyLoginVipReward,
        IdleQuestVipReward,
        BattlePassReward,
        OilBattlePassReward,
        SubscriptionGold,
        FreeSummon,
        FastReward,
        GeneratorCapacity,
        BattleSpeedUp,
        IdleQuestsAutofill,
        BattleAutocast,
        Num,
    };

    // Asked by every ability lookup, so kept until the feature slots change.
    static VipFacts* get() { return gameAPI::context::getKept<VipFacts>(); }

    // The first level (from 0) whose value of `ability` is at least
    // `minValue`; the number of levels + 1 when none is. An invalid ability
    // is reported and gives 1.
    static uint32_t getAbilityStartLevel(LevelAbility ability, int32_t minValue);
    // The value at `level`: 0 at level 0, the last entry past the end. The
    // flags tell whether the ability appears (was 0 a level below) or grows
    // there.
    static int32_t getAbilityValueAtLevel(LevelAbility ability, uint32_t level, bool* isNew = nullptr,
                                          bool* isImproved = nullptr);
    // The value at the player's level. Main thread. Generators, prices and
    // battles ask it many times a frame, so the values kept for the level
    // and the config's version are answered inline.
    int32_t getAbilityValue(LevelAbility ability) const {
        const auto index = static_cast<size_t>(ability);
        if (index < mValuesAtLevel.size() && mValuesLevel == mLevel &&
            mValuesVersion == config::getVersion(kVipConfig))
            return mValuesAtLevel[index];
        return _readAbilityValue(ability);
    }
    // False without the feature; else whether the value at the player's
    // level reaches `minValue` (compared unsigned).
    static bool hasAbility(LevelAbility ability, uint32_t minValue) {
        const VipFacts* vip = get();
        return vip && static_cast<uint32_t>(vip->getAbilityValue(ability)) >= minValue;
    }
    // The ability grants something at `level`: its value there is not 0.
    static bool isAbilityAvailable(LevelAbility ability, uint32_t level);
    // The entries of "levels" minus 1; 0 with fewer than two.
    static uint32_t getMaxLevel();
    // The same count under the name the base's popups ask.
    static uint32_t getLevelCount() { return getMaxLevel(); }
    // The value at `level`, with whether the ability is granted or changes
    // there (getAbilityValueAtLevel's flags).
    static int32_t getAbilityChange(uint32_t level, LevelAbility ability, bool& granted, bool& changed) {
        return getAbilityValueAtLevel(ability, level, &granted, &changed);
    }
    // The level's "exp_required" (10 when unset); a level past the end reads
    // the last entry.
    static uint32_t getExpRequired(uint32_t level);
    // The level's entry of "levels"; a level past the end reads the last
    // entry, and no entries give an empty element.
    static plist::Elem getLevelConfig(uint32_t level);
    // "first_purchase_bonus_levels", 5 when unset.
    static uint32_t getFirstPurchaseBonusLevels();
    // The name of an ability; empty after a report for an invalid one.
    static const char* levelAbilityToString(LevelAbility ability);

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    // Before the features of the default priority, which consult it.
    int getLoadPriority() const override { return 0; }

    uint32_t getLevel() const { return mLevel; }
    void setLevel(uint32_t level) { mLevel = level; }
    // Points above the passed threshold, and the gap to the next one (0 at
    // the last level).
    uint32_t getPointsInLevel() const { return mPointsInLevel; }
    uint32_t getPointsForNextLevel() const { return mPointsForNextLevel; }

    // Changes `value` in place by the ability's percent (or, for 22, value)
    // at the player's level: abilities 5..9 and 23 add ceil(value x percent
    // / 100), 10 subtracts that and 11 floor(...) for a percent of 1..99, 22
    // adds the value; other abilities leave it. Sums saturate. Answers the
    // ability's value.
    int32_t applyAbility(LevelAbility ability, uint32_t& value) const;

protected:
    // Raises the level to the last threshold `points` reach (never lowers
    // it), then the progress; sends 162 with the new level when it changed.
    void _updateLevel(uint64_t points);
    void _updateProgress(uint64_t points);

    uint32_t mLevel = 0;
    uint32_t mPointsInLevel = 0;
    uint32_t mPointsForNextLevel = 0;

private:
    // Reads every ability's value anew when the level or the config changed.
    int32_t _readAbilityValue(LevelAbility ability) const;

    // Every ability's value at mValuesLevel under the "vip" config of
    // mValuesVersion: the player's, read again when either changes.
    mutable std::array<int32_t, static_cast<size_t>(LevelAbility::Num)> mValuesAtLevel{};
    mutable uint64_t mValuesVersion = 0;
    mutable uint32_t mValuesLevel = UINT32_MAX; // none read yet
};

} // namespace vip::api

namespace battle_pass::api {

// What the layers below the battle passes read of one: whether it runs. The
// battle pass features implement it in their slots (9 the battle pass, 10
// the oil and 38 the gold battle pass); the quests group links the layers
// that read it, hence this interface.
class BattlePassFacts : public gameAPI::Feature {
public:
    // The pass of that slot; null for an empty slot or another occupant.
    static BattlePassFacts* get(gameAPI::Feature::Type type);

    virtual bool isActive() const = 0;
};

} // namespace battle_pass::api
