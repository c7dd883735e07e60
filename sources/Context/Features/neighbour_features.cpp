#include "sources/Context/Features/neighbour_features.h"

#include "sources/Context/Features/feature_table.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace war_base::api {

WarBaseFacts* WarBaseFacts::get() {
    return gameAPI::context::get<WarBaseFacts>();
}

} // namespace war_base::api

namespace campaign::api {

CampaignFacts* CampaignFacts::get() {
    return gameAPI::context::get<CampaignFacts>();
}

namespace {

constexpr unsigned kGameConfig = 28;
constexpr unsigned kMilestonesConfig = 54;
CampaignFacts::CountryByName gCountryByName = nullptr;

bool isKnownCountry(uint32_t country) {
    if (country < kNumCountries)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "gameAPI::Country"
                            " enum value!!!",
                           "value '%d'", static_cast<int>(country));
    return false;
}

plist::Elem configEntry(unsigned index, const char* key) {
    return plist::Elem(config::getNum() > int(index) ? config::get(index) : nullptr).getElem(key);
}

plist::Elem difficultyLevels() {
    return configEntry(kGameConfig, "campaign_difficulty_levels");
}

uint32_t stageCountOf(const plist::Elem& level) {
    return static_cast<uint32_t>(std::max(0, level.getElem("stage_count").getInt(0)));
}

uint32_t startCountryOf(const plist::Elem& level) {
    const char* name = level.getElem("start_from").getElem("country").getString(nullptr);
    return gCountryByName ? gCountryByName(name) : kNumCountries;
}

// Level `difficulty` (from 1); invalid after the report for a missing one.
plist::Elem difficultyLevel(uint32_t difficulty) {
    const plist::Elem levels = difficultyLevels();
    if (difficulty >= 1 && difficulty < levels.getNumElems())
        return levels.getElemAt(difficulty);
    TOLMAR_SOFT_ASSERT_MSG(false, "Unknown difficulty: %d", static_cast<int>(difficulty));
    return plist::Elem(nullptr);
}

// Walks the stages of every level in order with their mission counts; stops
// when `visit` (stages walked before, the stage's mission count) answers
// true. False when the walk ended first.
template <class Visit> bool walkStages(Visit&& visit) {
    const plist::Elem levels = difficultyLevels();
    const plist::Elem counts = configEntry(kMilestonesConfig, "campaign_missions_count");
    uint32_t walked = 0;
    for (unsigned level = 1; level < levels.getNumElems(); ++level) {
        const plist::Elem entry = levels.getElemAt(level);
        const uint32_t start = startCountryOf(entry);
        const uint32_t stages = stageCountOf(entry);
        for (uint32_t stage = 0; stage < stages; ++stage, ++walked) {
            const auto missions = static_cast<uint32_t>(
                std::max(0, counts.getElemAt(static_cast<unsigned>(start + stage + 1)).getInt(0)));
            if (visit(walked, missions))
                return true;
        }
    }
    return false;
}

} // namespace

void CampaignFacts::setCountryByName(CountryByName reader) {
    gCountryByName = reader;
}

uint32_t CampaignFacts::getMaxDifficulty() {
    const unsigned count = difficultyLevels().getNumElems();
    return count > 0 ? count - 1 : 0;
}

uint32_t CampaignFacts::getStartCountry(uint32_t difficulty) {
    const plist::Elem level = difficultyLevel(difficulty);
    return level.isValid() ? startCountryOf(level) : kNumCountries;
}

uint32_t CampaignFacts::getEndCountry(uint32_t difficulty) {
    const plist::Elem level = difficultyLevel(difficulty);
    if (!level.isValid())
        return kNumCountries;
    const uint32_t start = startCountryOf(level);
    return start >= kNumCountries ? kNumCountries : start + stageCountOf(level) - 1;
}

uint32_t CampaignFacts::getStageIndex(uint32_t country, uint32_t difficulty) {
    const plist::Elem levels = difficultyLevels();
    if (difficulty >= levels.getNumElems()) {
        TOLMAR_SOFT_ASSERT_MSG(false, "Unknown difficulty: %d", static_cast<int>(difficulty));
        return 0;
    }
    if (difficulty == 0)
        return 0;
    uint32_t index = 0;
    for (unsigned level = 1; level < difficulty; ++level)
        index += stageCountOf(levels.getElemAt(level));
    const uint32_t start = startCountryOf(levels.getElemAt(difficulty));
    return index + (country > start ? country - start : 0);
}

uint32_t CampaignFacts::getCountryOfStage(uint32_t stageIndex, uint32_t& difficulty) {
    const plist::Elem levels = difficultyLevels();
    uint32_t left = stageIndex;
    for (unsigned level = 1; level < levels.getNumElems(); ++level) {
        const plist::Elem entry = levels.getElemAt(level);
        const uint32_t count = stageCountOf(entry);
        if (left < count) {
            difficulty = level;
            return startCountryOf(entry) + left;
        }
        left -= count;
    }
    TOLMAR_SOFT_ASSERT_MSG(false, "Unknown difficulty for stage: %d", static_cast<int>(stageIndex));
    return kNumCountries;
}

uint32_t CampaignFacts::calcMissionNumber(uint32_t stageCount, uint32_t missionIndex) {
    uint32_t sum = 0;
    uint32_t number = 0;
    const bool found = walkStages([&](uint32_t walked, uint32_t missions) {
        if (walked >= stageCount) {
            number = sum + missionIndex;
            return true;
        }
        sum += missions;
        return false;
    });
    if (!found)
        TOLMAR_SOFT_ASSERT(!"Cant calculate mission.");
    return number;
}

void CampaignFacts::missionNumberToStage(uint32_t number, uint32_t& stageIndex, uint32_t& missionIndex) {
    uint32_t left = number;
    const bool found = walkStages([&](uint32_t walked, uint32_t missions) {
        if (left <= missions) {
            stageIndex = walked;
            missionIndex = left - 1;
            return true;
        }
        left -= missions;
        return false;
    });
    if (!found)
        TOLMAR_SOFT_ASSERT(!"Cant calculate mission.");
}

uint32_t CampaignFacts::getCurrentMissionNumber() const {
    return calcMissionNumber(mCountry, static_cast<uint32_t>(mCurrentMissionIndex));
}

uint32_t CampaignFacts::getLastPassedCountry() const {
    if (mCountry == 0)
        return kNumCountries;
    return static_cast<uint32_t>(mCurrentMissionIndex) >= getMissionsCount() ? mCountry : mCountry - 1;
}

bool CampaignFacts::isCountryPassed(uint32_t country) const {
    return country < mCountry ||
           (country == mCountry && static_cast<uint32_t>(mCurrentMissionIndex) >= getMissionsCount());
}

// A negative mission index (a stage loaded without progress) counts as no
// mission won rather than wrapping to every one.
bool CampaignFacts::isMissionReached(uint32_t stage, uint32_t mission) const {
    return mStageIndex > stage || (mStageIndex == stage && mCurrentMissionIndex >= 0 &&
                                   static_cast<uint32_t>(mCurrentMissionIndex) >= mission);
}

uint32_t CampaignFacts::stageIndexFromConfig(int64_t stage) {
    if (stage <= 0) {
        isKnownCountry(static_cast<uint32_t>(stage - 1));
        return kNumCountries;
    }
    return static_cast<uint32_t>(std::min<int64_t>(stage - 1, UINT32_MAX));
}

bool CampaignFacts::isMissionReached(gameAPI::Country stage, uint32_t mission) const {
    return isKnownCountry(static_cast<uint32_t>(stage)) &&
           isMissionReached(static_cast<uint32_t>(stage), mission);
}

bool CampaignFacts::isMissionAvailable(uint32_t stage, uint32_t mission) const {
    return mStageIndex > stage || (mStageIndex == stage && mCurrentMissionIndex >= 0 &&
                                   static_cast<uint32_t>(mCurrentMissionIndex) + 1 >= mission);
}

bool CampaignFacts::isMissionAvailable(gameAPI::Country stage, uint32_t mission) const {
    return isKnownCountry(static_cast<uint32_t>(stage)) &&
           isMissionAvailable(static_cast<uint32_t>(stage), mission);
}

bool CampaignFacts::isDifficultyFinished() const {
    // More missions than any stage has mark the level's last stage done.
    constexpr uint32_t kFinishedMission = 60;
    const uint32_t lastStage = getStageIndex(mEndCountry, mDifficulty);
    if (mStageIndex != lastStage)
        return mStageIndex > lastStage;
    return static_cast<uint32_t>(mCurrentMissionIndex) + 1u > kFinishedMission;
}

bool CampaignFacts::canGoToNextDifficulty() const {
    // Without a higher level there is no last stage to look up.
    return mDifficulty < getMaxDifficulty() && isDifficultyFinished();
}

void CampaignFacts::_loadProgress(const proto_vantor::campaign::Campaign& info) {
    // A block without progress reads as the first stage with nothing won, so
    // no campaign-gated unlock opens on it; it names no level to compare.
    if (!TOLMAR_SOFT_ASSERT(info.campaign_info().current_stage() > 0)) {
        mStageIndex = 0;
        mCurrentMissionIndex = -1;
        mCountry = getCountryOfStage(mStageIndex, mDifficulty);
    } else {
        mStageIndex = static_cast<uint32_t>(info.campaign_info().current_stage()) - 1;
        mCurrentMissionIndex = static_cast<int32_t>(info.campaign_info().current_mission()) - 1;
        mCountry = getCountryOfStage(mStageIndex, mDifficulty);
        TOLMAR_SOFT_ASSERT(mDifficulty == info.campaign_info().current_difficulty());
    }
    mStartCountry = getStartCountry(mDifficulty);
    mEndCountry = getEndCountry(mDifficulty);
}

bool checkMissionIndex(int32_t missionIndex, uint32_t missionsCount, const char* indexText) {
    if (missionIndex < 0) {
        const std::string text = std::string("!\"") + indexText + "\" \" less than \" \"0\"";
        _tolmar_log_assert(__FILE__, __LINE__, text.c_str(), "value '%d'", missionIndex);
        return false;
    }
    if (missionIndex > static_cast<int>(missionsCount) - 1) {
        const std::string text =
            std::string("!\"") + indexText + "\" \" greater than \" \"(int)mMissions.size()-1\"";
        _tolmar_log_assert(__FILE__, __LINE__, text.c_str(), "value '%d'", missionIndex);
        return false;
    }
    return true;
}

} // namespace campaign::api

namespace campaign_faction::api {
namespace {

uint32_t gCurrentFaction = 0;

} // namespace

CampaignFactionFacts* CampaignFactionFacts::get() {
    return gameAPI::context::get<CampaignFactionFacts>();
}

uint32_t CampaignFactionFacts::getCurrentFaction() {
    return gCurrentFaction;
}

void CampaignFactionFacts::setCurrentFaction(uint32_t faction) {
    gCurrentFaction = faction;
}

} // namespace campaign_faction::api

namespace tutorial_logic::api {

namespace {

std::unique_ptr<TutorialLogic>& testTutorial() {
    static std::unique_ptr<TutorialLogic> instance;
    return instance;
}

TutorialLogic::BattleHooks& battleHooks() {
    static TutorialLogic::BattleHooks hooks;
    return hooks;
}

TutorialLogic::LoadFinishedHook& loadFinishedHook() {
    static TutorialLogic::LoadFinishedHook hook = nullptr;
    return hook;
}

} // namespace

namespace {

constexpr int kTutorialConfig = 55;
constexpr int kNoServerStep = 50;
constexpr int kLastServerStep = 27;
// The server's 21 is the hard battle after the base, a step further on.
constexpr int kServerHardBattleStep = 21;
constexpr GlobalStepType kHardBattleStep = 17;
constexpr GlobalStepType kBossBattleStep = 8;
// A result's number: the model's names live above the context.
constexpr auto kVictory = gameAPI::BattleResult(0);

int gameplayTypeOf(proto_vantor::segments::GameplayType type) {
    switch (type) {
    case proto_vantor::segments::BASE_DEFENSE:
        return 2;
    case proto_vantor::segments::TRENCH_ASSAULT:
        return 1;
    case proto_vantor::segments::VYX:
        return 3;
    default:
        return 0;
    }
}

bool winsInFirstBattles() {
    if (config::getNum() <= kTutorialConfig)
        return false;
    return plist::Elem(config::get(kTutorialConfig)).getElem("wins_in_first_battles").getBool(false);
}

// The lessons that open on the mode map.
constexpr GlobalStepType kUpgradeUnitStep = 4;
constexpr GlobalStepType kSandboxBeginStep = 5;
constexpr GlobalStepType kSummonUnitStep = 7;
constexpr int kQOR = 1;
constexpr int kZUL = 2;
constexpr int kVYX = 3;

// The tutorial's own saved flag, false when absent.
bool savedFlag(const gameAPI::Feature& feature, const char* name) {
    return feature.getSavedData(name).getBool(false);
}

} // namespace

GlobalStepType globalStepFromProto(int serverStep) {
    if (serverStep == kNoServerStep)
        return kNoGlobalStep;
    if (serverStep == kServerHardBattleStep)
        return kHardBattleStep;
    if (serverStep >= 0 && serverStep <= kLastServerStep)
        return std::max(serverStep - 1, 0);
    // The value one lower, as it would load, in a type that holds it for any server step.
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "GlobalStepType"
                            " enum value!!!",
                           "value '%lld'", static_cast<long long>(serverStep) - 1);
    return kNoGlobalStep;
}

bool TutorialLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    // An answer without a tutorial is a new player's: the default message.
    const proto_vantor::Tutorial& info = response.tutorial();
    mCompleted = info.campaign_tutorial().is_complete();
    if (mCompleted) {
        mGlobalStep = kNoGlobalStep;
    } else if (info.campaign_tutorial().step() == proto_vantor::TutorialStep::TUTORIAL_STEP_NOT_SET) {
        TOLMAR_SOFT_ASSERT(mCompleted || info.campaign_tutorial().step() !=
                                             proto_vantor::TutorialStep::TUTORIAL_STEP_NOT_SET);
        mGlobalStep = 0;
    } else {
        mGlobalStep = globalStepFromProto(int(info.campaign_tutorial().step()));
    }
    for (int kind : info.completed_mini_tutorials()) {
        if (kind < 1 || kind > kMiniTutorialNum) {
            TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                    "MiniTutorialType"
                                    " enum value!!!",
                                   "value '%lld'", static_cast<long long>(kind) - 1);
            continue;
        }
        mMiniCompleted[kind - 1] = true;
    }
    mMiniCompleted[4] = info.war_base_tutorial().is_complete();
    mBattleHelpRead = info.is_battle_help_read();
    mGameplayType = gameplayTypeOf(response.segments().create_gameplay());
    mStepsLoaded = true;
    return true;
}

bool TutorialLogic::needStartBattleOnEnter() const {
    if (mAnswersSet)
        return mAnswers.startBattle;
    if (!mStepsLoaded)
        return false;
    const GlobalStepType step = getGlobalStep();
    if (step == 0 && mLocalStep == 0)
        return true;
    switch (mGameplayType) {
    case kZUL:
        return step == 3 && mLocalStep == 22;
    case kVYX:
        return step == 3 && mLocalStep == 44;
    default:
        return step == 1 && mLocalStep == 0;
    }
}

bool TutorialLogic::needModeMapOnEnter() {
    if (mAnswersSet)
        return mAnswers.modeMap;
    if (!mStepsLoaded)
        return false;
    const GlobalStepType step = getGlobalStep();
    if ((mGameplayType == kQOR && step == 1) || (mGameplayType == kVYX && step == 3))
        return true;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (mGameplayType == kVYX && campaign && campaign->getCurrentMissionIndex() == 0) {
        const uint32_t country = campaign->getCurrentCountry();
        const char* flag = country == 1 ? "wasmmawt1" : country == 2 ? "wasmmawt2" : nullptr;
        if (flag && !savedFlag(*this, flag)) {
            setSavedData(true, flag);
            return true;
        }
    }
    return step == kUpgradeUnitStep || step == kSandboxBeginStep || step == kSummonUnitStep;
}

bool TutorialLogic::needCampaignOnEnter() const {
    if (mAnswersSet)
        return mAnswers.campaign;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (!mStepsLoaded || !campaign)
        return false;
    const int32_t mission = campaign->getCurrentMissionIndex();
    switch (campaign->getCurrentCountry()) {
    case 0:
        return mission >= 2 && mission <= 6;
    case 1:
        return mission == 0 || mission == 1;
    default:
        return false;
    }
}

void TutorialLogic::_onContextLoadFinished() {
    if (mStepsLoaded && loadFinishedHook())
        loadFinishedHook()(*this);
}

void TutorialLogic::installLoadFinishedHook(LoadFinishedHook hook) {
    loadFinishedHook() = hook;
}

void TutorialLogic::fillBattleContext(battle::api::AttackContext& context) {
    if (battleHooks().fillBattleContext)
        battleHooks().fillBattleContext(context, getGlobalStep());
    else if (campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get())
        campaign->fillBattleContext(context);
}

void TutorialLogic::getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) {
    if (campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get())
        campaign->getBattleReward(result, debriefing);
}

gameAPI::BattleResult TutorialLogic::countedResult(gameAPI::BattleResult result) const {
    const GlobalStepType step = getGlobalStep();
    return result != kVictory && (step <= 3 || step == kBossBattleStep) && winsInFirstBattles() ? kVictory
                                                                                                : result;
}

void TutorialLogic::saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                                  const std::vector<std::pair<uint32_t, uint32_t>>& commanders) {
    campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (!campaign || getGlobalStep() == 0)
        return;
    if (battleHooks().keepOwnedUnits)
        campaign->saveFormation(battleHooks().keepOwnedUnits(units), commanders);
    else
        campaign->saveFormation(units, commanders);
}

void TutorialLogic::installBattleHooks(const BattleHooks& hooks) {
    battleHooks() = hooks;
}

void TutorialLogic::onBattleFinished(const battle::api::FinishInfo& info) {
    if (campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get())
        campaign->onBattleFinished(info);
}

bool TutorialLogic::canRestartBattle(uint32_t* neededVipLevel) {
    campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign ? campaign->canRestartBattle(neededVipLevel)
                    : AttackingFeature::canRestartBattle(neededVipLevel);
}

bool TutorialLogic::canSpeedUpBattle(uint32_t* neededVipLevel) {
    campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign ? campaign->canSpeedUpBattle(neededVipLevel)
                    : AttackingFeature::canSpeedUpBattle(neededVipLevel);
}

std::vector<int32_t> TutorialLogic::getSpecialIds() const {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign ? campaign->getSpecialIds() : std::vector<int32_t>{};
}

void TutorialLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new TutorialLogic; } : nullptr);
}

TutorialLogic* TutorialLogic::get() {
    if (TutorialLogic* tutorial = gameAPI::context::get<TutorialLogic>())
        return tutorial;
    return testTutorial().get();
}

bool TutorialLogic::isMiniTutorialCompleted(int type) const {
    if (type == 4)
        return true;
    if (type < 0 || type >= kMiniTutorialNum)
        return !TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                        "MiniTutorialType"
                                        " enum value!!!",
                                       "value '%d'", type);
    return mMiniCompleted[type];
}

void TutorialLogic::setLocalStep(int step) {
    mLocalStep = step;
    event::send<game_event::Id::TutorialLocalStepChanged>();
}

void TutorialLogic::setMiniTutorialCompleted(int type, bool completed) {
    if (type >= 0 && type < kMiniTutorialNum)
        mMiniCompleted[type] = completed;
}

TutorialLogic* TutorialLogic::testing::create() {
    testTutorial() = std::make_unique<TutorialLogic>();
    return testTutorial().get();
}

void TutorialLogic::testing::remove() {
    testTutorial().reset();
}

} // namespace tutorial_logic::api

namespace vip::api {
namespace {

constexpr const char* kAbilityNames[] = {
    "campaign_stage_reward",
    "second_campaign_reward",
    "event_reward",
    "event_point_reward",
    "event_restart_battle",
    "generator_steel_speed_up",
    "generator_money_speed_up",
    "generator_oil_speed_up",
    "generator_unit_exp_speed_up",
    "generator_commander_exp_speed_up",
    "building_upgrade_speed_up",
    "building_upgrade_price",
    "daily_quest_vip_reward",
    "weekly_quest_vip_reward",
    "campaign_quest_vip_reward",
    "bootcamp_vip_reward",
    "daily_login_vip_reward",
    "idle_quest_vip_reward",
    "battle_pass_reward",
    "oil_battle_pass_reward",
    "subscription_gold",
    "free_summon",
    "fast_reward",
    "generator_capacity",
    "battle_speed_up",
    "idle_quests_autofill",
    "battle_autocast",
};
static_assert(std::size(kAbilityNames) == static_cast<size_t>(VipFacts::LevelAbility::Num));

plist::Elem vipConfig() {
    return plist::Elem(config::getNum() > 0 ? config::get(VipFacts::kVipConfig) : nullptr);
}

// Each ability's per-level values as the "vip" config lists them, read again
// only when that config changes: generators, prices and battles ask them many
// times a frame. One copy per thread, as a thread inside a config snapshot
// reads other trees.
struct AbilityValues {
    bool read = false;
    uint64_t version = 0;
    std::array<std::vector<int32_t>, std::size(kAbilityNames)> byAbility;
};

const std::vector<int32_t>& abilityValues(VipFacts::LevelAbility ability) {
    thread_local AbilityValues values;
    const uint64_t version = config::getVersion(VipFacts::kVipConfig);
    if (!values.read || values.version != version) {
        const plist::Elem abilities = vipConfig().getElem("abilities");
        for (size_t i = 0; i < std::size(kAbilityNames); ++i) {
            const plist::Elem levels = abilities.getElem(kAbilityNames[i]);
            std::vector<int32_t>& out = values.byAbility[i];
            out.clear();
            for (unsigned level = 0; level < levels.getNumElems(); ++level)
                out.push_back(levels.getElemAt(level).getInt(0));
        }
        values.read = true;
        values.version = version;
    }
    return values.byAbility[static_cast<size_t>(ability)];
}

// A threshold as configured, never below 0 nor above 32 bits.
uint32_t threshold(const plist::Elem& entry, int64_t def) {
    return static_cast<uint32_t>(
        std::clamp<int64_t>(entry.getElem("exp_required").getInt64(def), 0, UINT32_MAX));
}

uint32_t clamped(uint64_t value) {
    return value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
}

} // namespace

void VipFacts::_updateLevel(uint64_t points) {
    const uint32_t oldLevel = mLevel;
    const plist::Elem levels = vipConfig().getElem("levels");
    for (uint32_t level = mLevel; level < levels.getNumElems(); ++level)
        if (threshold(levels.getElemAt(level), 0) <= points)
            mLevel = level;
    _updateProgress(points);
    if (mLevel != oldLevel)
        event::send<game_event::Id::VipLevelUp>(mLevel);
}

void VipFacts::_updateProgress(uint64_t points) {
    const uint32_t next = getExpRequired(mLevel + 1);
    uint32_t base = getExpRequired(0);
    for (uint32_t level = mLevel + 1; level-- > 0;) {
        const uint32_t required = getExpRequired(level);
        if (required <= points) {
            base = required;
            break;
        }
    }
    // Points under the base or thresholds that do not rise give 0, never a
    // wrapped gap.
    mPointsInLevel = points > base ? clamped(points - base) : 0;
    mPointsForNextLevel = next > base ? next - base : 0;
}

plist::Elem VipFacts::getLevelConfig(uint32_t level) {
    const plist::Elem levels = vipConfig().getElem("levels");
    const unsigned count = levels.getNumElems();
    return count == 0 ? plist::Elem(nullptr) : levels.getElemAt(std::min<uint32_t>(level, count - 1));
}

uint32_t VipFacts::getExpRequired(uint32_t level) {
    const plist::Elem entry = getLevelConfig(level);
    return entry.isValid() ? threshold(entry, 10) : 10;
}

uint32_t VipFacts::getFirstPurchaseBonusLevels() {
    return static_cast<uint32_t>(
        std::clamp<int64_t>(vipConfig().getElem("first_purchase_bonus_levels").getInt64(5), 0, UINT32_MAX));
}

const char* VipFacts::levelAbilityToString(LevelAbility ability) {
    const int value = static_cast<int>(ability);
    if (value < 0 || value >= static_cast<int>(LevelAbility::Num)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "LevelAbility"
                                " enum value!!!",
                               "value '%d'", value);
        return "";
    }
    return kAbilityNames[value];
}

uint32_t VipFacts::getAbilityStartLevel(LevelAbility ability, int32_t minValue) {
    if (!*levelAbilityToString(ability))
        return 1;
    const std::vector<int32_t>& values = abilityValues(ability);
    for (unsigned level = 0; level < values.size(); ++level)
        if (values[level] >= minValue)
            return level;
    return static_cast<uint32_t>(values.size()) + 1;
}

int32_t VipFacts::getAbilityValueAtLevel(LevelAbility ability, uint32_t level, bool* isNew,
                                         bool* isImproved) {
    bool appears = false;
    bool grows = false;
    int32_t value = 0;
    if (*levelAbilityToString(ability) && level != 0) {
        const std::vector<int32_t>& values = abilityValues(ability);
        const auto count = static_cast<uint32_t>(values.size());
        if (count > 0) {
            const uint32_t at = level >= count - 1 ? count - 1 : level;
            value = values[at];
            const int32_t previous = at > 0 ? values[at - 1] : 0;
            appears = value != 0 && previous == 0;
            grows = value != previous && !appears;
        }
    }
    if (isNew)
        *isNew = appears;
    if (isImproved)
        *isImproved = grows;
    return value;
}

int32_t VipFacts::_readAbilityValue(LevelAbility ability) const {
    const auto index = static_cast<size_t>(ability);
    if (index >= mValuesAtLevel.size())
        return getAbilityValueAtLevel(ability, mLevel);
    const uint64_t version = config::getVersion(kVipConfig);
    if (version != mValuesVersion || mLevel != mValuesLevel) {
        for (size_t i = 0; i < mValuesAtLevel.size(); ++i)
            mValuesAtLevel[i] = getAbilityValueAtLevel(LevelAbility(i), mLevel);
        mValuesVersion = version;
        mValuesLevel = mLevel;
    }
    return mValuesAtLevel[index];
}

bool VipFacts::isAbilityAvailable(LevelAbility ability, uint32_t level) {
    return getAbilityValueAtLevel(ability, level) != 0;
}

int32_t VipFacts::applyAbility(LevelAbility ability, uint32_t& value) const {
    const int32_t amount = getAbilityValue(ability);
    // The product is taken in 64 bits, so large values do not wrap.
    const auto percentOf = [&](bool roundUp) {
        const uint64_t product = static_cast<uint64_t>(value) * static_cast<uint64_t>(amount);
        return roundUp ? (product + 99) / 100 : product / 100;
    };
    switch (ability) {
    case LevelAbility::GeneratorSteelSpeedUp:
    case LevelAbility::GeneratorMoneySpeedUp:
    case LevelAbility::GeneratorOilSpeedUp:
    case LevelAbility::GeneratorUnitExpSpeedUp:
    case LevelAbility::GeneratorCommanderExpSpeedUp:
    case LevelAbility::GeneratorCapacity:
        if (amount > 0)
            value = clamped(value + percentOf(true));
        break;
    case LevelAbility::BuildingUpgradeSpeedUp:
    case LevelAbility::BuildingUpgradePrice:
        if (amount > 0 && amount < 100)
            value -= static_cast<uint32_t>(percentOf(ability == LevelAbility::BuildingUpgradeSpeedUp));
        break;
    case LevelAbility::FastReward:
        if (amount > 0)
            value = clamped(uint64_t{value} + static_cast<uint64_t>(amount));
        break;
    default:
        break;
    }
    return amount;
}

uint32_t VipFacts::getMaxLevel() {
    const unsigned count = vipConfig().getElem("levels").getNumElems();
    return count < 2 ? 0 : count - 1;
}

} // namespace vip::api

namespace battle_pass::api {

BattlePassFacts* BattlePassFacts::get(gameAPI::Feature::Type type) {
    return dynamic_cast<BattlePassFacts*>(gameAPI::context::getFeatureByType(type));
}

} // namespace battle_pass::api
