#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/range_report.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaLeague.h"
#include "sources/Features/Arenas/SingleArena/Api/single_arena_protocol.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cmath>

namespace single_arena::api {
namespace {

using State = SingleArenaTournament::SingleArenaState;

constexpr unsigned kBattleConfig = 10;
constexpr float kTickInterval = 0.5f;
constexpr int64_t kSelectGrace = 3;
constexpr uint32_t kMaxRemovalRounds = 4;

std::unique_ptr<SingleArenaTournament>& instance() {
    static std::unique_ptr<SingleArenaTournament> tournament;
    return tournament;
}

SingleArenaSimulation::Factory& simulationFactory() {
    static SingleArenaSimulation::Factory factory;
    return factory;
}

std::unique_ptr<SingleArenaSimulation> makeSimulation(SingleArenaSimulation::Battles battles) {
    const SingleArenaSimulation::Factory& factory = simulationFactory();
    return factory ? factory(std::move(battles)) : SingleArenaSimulation::fight(std::move(battles));
}

// The participant answered for an index outside the field.
const SingleArenaPlayer& emptyPlayer() {
    static const SingleArenaPlayer empty;
    return empty;
}

// An opponent whose id is in the battled list is drawn again, up to this
// many draws in all; the last draw stands.
constexpr int kOpponentDraws = 12;

const char* stateText(State state) {
    switch (state) {
    case State::Inactive:
        return "- - - Inactive";
    case State::SelectEnemy:
        return "- - - SelectEnemy";
    case State::WaitEnemies:
        return "- - - WaitEnemies";
    case State::Finished:
        return "- - - Finished";
    case State::Num:
        break;
    }
    return "- - - Num";
}

// The own battle's allowed time: "battle_time" of the "battle" config, whole
// seconds.
int64_t ownBattleTime() {
    const plist::Elem battle(config::getNum() > int(kBattleConfig) ? config::get(kBattleConfig) : nullptr);
    return static_cast<int64_t>(battle.getElem("battle_time").getFloat(90));
}

int64_t now() {
    return api_tools::getServerTime();
}

uint32_t clampToPoints(int64_t value) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, UINT32_MAX));
}

} // namespace

// Reading.

SingleArenaTournament* SingleArenaTournament::get() {
    if (SingleArenaTournament* standalone = instance().get())
        return standalone;
    SingleArena* arena = SingleArena::get();
    return arena ? &arena->getArenaTournament() : nullptr;
}

SingleArenaTournament::SingleArenaTournament() = default;

SingleArenaTournament::~SingleArenaTournament() = default;

bool SingleArenaTournament::hasNoFormationUnits() const {
    for (const gameAPI::Formation::Pair& entry : mFormation.getUnits())
        if (PlayerProfile::getUnitsInventory().getUnit(entry.second))
            return false;
    return true;
}

const SingleArenaPlayer& SingleArenaTournament::getPlayer(int index) const {
    if (index < 0) {
        VANTOR_REPORT_LESS("(int)index", "0", index);
        return emptyPlayer();
    }
    if (index > static_cast<int>(mPlayers.size()) - 1) {
        VANTOR_REPORT_GREATER("(int)index", "(int)mPlayers.size() - 1", index);
        return emptyPlayer();
    }
    return *mPlayers[static_cast<size_t>(index)];
}

uint32_t SingleArenaTournament::getOwnPlayerIndex() const {
    for (size_t i = 0; i < mPlayers.size(); ++i)
        if (mPlayers[i]->isOwn())
            return static_cast<uint32_t>(i);
    return 0;
}

uint32_t SingleArenaTournament::getOwnPoints() const {
    return getPlayer(static_cast<int>(getOwnPlayerIndex())).getArenaPoints();
}

uint32_t SingleArenaTournament::getActiveCount() const {
    const int64_t factor = mRound == 0 ? -1 : std::min<int64_t>(mRound - 1, kMaxRemovalRounds);
    const int64_t removals = factor * SingleArenaSettings::getEnemiesRemovedByRound();
    return static_cast<uint32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(mPlayers.size()) - removals, 0, mPlayers.size()));
}

std::vector<SingleArenaPlayer*> SingleArenaTournament::getActivePlayers() const {
    std::vector<SingleArenaPlayer*> active;
    for (uint32_t i = 0; i < getActiveCount(); ++i)
        active.push_back(mPlayers[i].get());
    return active;
}

int64_t SingleArenaTournament::getSelectEnemyTimeLeft() const {
    int64_t start = mRoundStartTimestamp;
    if (mPauseTimestamp != 0)
        start += now() - mPauseTimestamp;
    const int64_t left =
        SingleArenaSettings::getTimeForSelectEnemy(mRound - 1) + start - now() + kSelectGrace;
    return std::max<int64_t>(left, 0);
}

uint32_t SingleArenaTournament::getFinalistsCount() const {
    return clampToPoints(static_cast<int64_t>(mPlayers.size()) -
                         int64_t(kRoundsCount) * SingleArenaSettings::getEnemiesRemovedByRound());
}

bool SingleArenaTournament::isPlayerInBattle(uint32_t index) const {
    if (mState == State::SelectEnemy)
        return false;
    return getPlayer(static_cast<int>(index)).endTimestamp() > now();
}

bool SingleArenaTournament::canAttack(uint32_t index) const {
    return index != getOwnPlayerIndex() && index < getActiveCount() &&
           mPlayers[index]->getBattleResult() == 0;
}

uint32_t SingleArenaTournament::getBattlePointsPreview(uint32_t battleTime, bool withBonus) const {
    return _getWinPoints(withBonus ? mBattlePoints : 0, battleTime, mEnemyAbove);
}

gameAPI::Reward SingleArenaTournament::getRewardForPlace(uint32_t place) const {
    return SingleArenaLeague::getArenaRewardsByPlace(SingleArenaLeague::getLeague(), place,
                                                     SingleArenaSettings::toProtoArenaType(mArenaType));
}

// Acting.

void SingleArenaTournament::load(const proto_vantor::SingleArena& message, bool started) {
    if (started)
        mOfflineSimulator.clear();
    _clear();
    mArenaType = SingleArenaSettings::toArenaType(message.arena_type());
    mRound = message.arena_round();
    mFormation.load(message.formation());
    // The config's enemies with room for its most premium ones; an answer
    // past that is cut, with one report.
    const int maxEnemies =
        std::max(SingleArenaSettings::getParticipantsCount() - 1 + SingleArenaSettings::getEnemiesPremiumMax(), 0);
    VANTOR_CHECK_NOT_ABOVE(message.arena_enemies_size(), maxEnemies);
    bool levelReported = false;
    for (const proto_vantor::ArenaEnemy& enemy : message.arena_enemies()) {
        if (mPlayers.size() == static_cast<size_t>(maxEnemies))
            break;
        auto player = std::make_unique<SingleArenaPlayer>();
        player->load(enemy, !levelReported);
        levelReported = levelReported || enemy.level() == 0;
        mPlayers.push_back(std::move(player));
    }
    auto own = std::make_unique<SingleArenaPlayer>();
    own->loadFromOwnProfile(message.arena_points(), mArenaType == ArenaType::Gold);
    mPlayers.push_back(std::move(own));
    mOfflineSimulator.loadPlayersState(mPlayers);
    mBattleFinished = true;
    mCountry = static_cast<uint32_t>(math::randomInt(2, 47));
    mArenaStartTimestamp = message.arena_start_timestamp();
    mIsActive = message.is_active();
    _updatePlaces();
    if (started && mIsActive) {
        _onStartRound(0);
        gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::BeginSingleArena, 1, 0);
    }
}

void SingleArenaTournament::applyOfflineChanges() {
    if (!mIsActive)
        return;
    mLockedByArenaOfflineSimulator = true;
    mOfflineSimulator.apply(*this, [this] {
        mLockedByArenaOfflineSimulator = false;
        setState(_calculateState());
    });
}

void SingleArenaTournament::setFormation(const gameAPI::Formation& formation) {
    mFormation = formation;
}

void SingleArenaTournament::setEnemyIndex(uint32_t index) {
    if (!VANTOR_CHECK(!mLockedByArenaOfflineSimulator))
        return;
    if (VANTOR_CHECK(index < getPlayersCount())) {
        mEnemyIndex = index;
        mBattleFinished = false;
        mBattleTimer = VantorTimer::createTimestamp(
            now() + ownBattleTime(),
            [this] {
                if (mBattleFinished)
                    return;
                mBattleFinished = true;
                _checkRoundFinished();
            },
            "");
    }
    mBattlePoints = _getSelectBonusPoints(getSelectEnemyTimeLeft());
    mEnemyAbove = index < getOwnPlayerIndex();
    mEnemyChosen = true;
    mPointsForRound = mBattlePoints;
    mOfflineSimulator.savePointsForRound(mPointsForRound);
}

void SingleArenaTournament::onBattleFinished(const battle::api::FinishInfo& info) {
    const bool won = info.result == gameAPI::BattleResult::Win;
    if (won) {
        mPointsForRound = _getWinPoints(mBattlePoints, info.battleSeconds, mEnemyAbove);
        mOfflineSimulator.savePointsForRound(mPointsForRound);
        protocol::action_attackFinish(
            info.result, getEnemy().getId(), battle::api::toUnitStates(info.ownerUnitStates),
            battle::api::toUnitStates(info.enemyUnitStates), mPointsForRound + getOwnPoints());
    }
    _setBattleResult(won);
}

void SingleArenaTournament::checkBattleTimer() {
    if (!mBattleTimer.isActive() || mBattleFinished)
        return;
    mBattleTimer.reset();
    mBattleFinished = true;
    _checkRoundFinished();
}

bool SingleArenaTournament::setPlayerMark(uint32_t index, uint8_t mark) {
    if (!VANTOR_CHECK(index < mPlayers.size()))
        return false;
    if (!mPlayers[index]->setMark(mark))
        return false;
    mOfflineSimulator.saveMarkedPlayers(mPlayers);
    return true;
}

void SingleArenaTournament::finish() {
    if (!VANTOR_CHECK(!mLockedByArenaOfflineSimulator) ||
        !VANTOR_CHECK(getState() == SingleArenaState::Finished))
        return;
    const uint32_t ownIndex = getOwnPlayerIndex();
    const uint32_t place = ownIndex + 1;
    protocol::action_finishArena(place);
    getRewardForPlace(place).collect();
    const uint32_t points = tournaments_logic::api::ChampionsTournamentsLogic::cfg_pointsByPlace(place);
    if (points != 0)
        event::send<game_event::Id::ChampionsPointsOfArenaPlace>(points);
    if (ownIndex <= 2)
        gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::TakePlaceInSingleArena, 1, 0);
    mArenaType = ArenaType::None;
    setState(State::Inactive);
}

void SingleArenaTournament::cancel() {
    if (mState != State::SelectEnemy && mState != State::WaitEnemies && mState != State::Finished)
        return;
    PlayerProfile::get().addResourcesWithLimit(SingleArenaSettings::getTicketPrice(mArenaType));
    setState(State::Inactive);
}

void SingleArenaTournament::pause() {
    if (mState != State::SelectEnemy || mPauseTimestamp != 0)
        return;
    mPauseTimestamp = now();
    for (Timer::Owner* timer : {&mBattleTimer, &mSelectEnemyTimer, &mWaitEnemiesTimer})
        timer->setPaused(true);
}

void SingleArenaTournament::resume() {
    if (mPauseTimestamp == 0)
        return;
    const int64_t currentTime = now();
    if (VANTOR_CHECK(currentTime >= mPauseTimestamp)) {
        const int64_t paused = currentTime - mPauseTimestamp;
        mRoundStartTimestamp += paused;
        for (const auto& player : mPlayers)
            if (!player->isOwn() && player->endTimestamp() > 0)
                player->setEndTimestamp(player->endTimestamp() + paused);
        for (Timer::Owner* timer : {&mBattleTimer, &mSelectEnemyTimer, &mWaitEnemiesTimer})
            timer->setPaused(false);
    }
    mPauseTimestamp = 0;
}

void SingleArenaTournament::addListener(Listener* listener) {
    const auto it = std::find(mListeners.begin(), mListeners.end(), listener);
    if (!VANTOR_CHECK(it == mListeners.end()))
        return;
    mListeners.add(listener);
}

void SingleArenaTournament::removeListener(Listener* listener) {
    const int index = mListeners.find(listener);
    if (index >= 0)
        mListeners.removeAt(static_cast<unsigned>(index), false);
}

// A listener may add or remove listeners while it is told: the others are
// told from a copy, skipping those removed meanwhile.
template <class Notify> void SingleArenaTournament::_notifyListeners(const Notify& notify) {
    const SimpleArray<Listener*, 8> snapshot = mListeners;
    for (Listener* listener : snapshot)
        if (mListeners.find(listener) >= 0)
            notify(*listener);
}

// Rounds and states.

void SingleArenaTournament::setState(SingleArenaState newState) {
    if (newState == mState)
        return;
    LOG_INFO("%s", stateText(newState));
    mSelectEnemyTimer.reset();
    mWaitEnemiesTimer.reset();
    switch (newState) {
    case State::Inactive:
        mIsActive = false;
        break;
    case State::SelectEnemy:
        VANTOR_CHECK(mState == SingleArenaState::Inactive || mState == SingleArenaState::WaitEnemies);
        mSelectEnemyTimer = VantorTimer::create([this] { _onSelectTick(); }, true, "", kTickInterval);
        break;
    case State::WaitEnemies:
        VANTOR_CHECK(mState == SingleArenaState::Inactive || mState == SingleArenaState::SelectEnemy);
        mEnemyChosen = true;
        mWaitEnemiesTimer = VantorTimer::create([this] { _checkRoundFinished(); }, true, "", kTickInterval);
        break;
    case State::Finished:
    case State::Num:
        break;
    }
    mState = newState;
    _notifyListeners([newState](Listener& listener) { listener.onStateChanged(newState); });
}

void SingleArenaTournament::_clear() {
    // A simulation still running belongs to the participants cleared here,
    // and the catch-up it served ends with them.
    mAsyncMode.reset();
    ++mSimulationGeneration;
    mLockedByArenaOfflineSimulator = false;
    mPlayers.clear();
    setState(State::Inactive);
    mFormation = gameAPI::Formation();
    mEnemiesSimulating = false;
    mBattleTimer.reset();
    mEnemyChosen = false;
    mRoundStartTimestamp = 0;
    mArenaStartTimestamp = 0;
}

void SingleArenaTournament::_updatePlaces() {
    // Each power read once: the own one builds a squad.
    struct Ranked {
        uint32_t points;
        uint32_t power;
        std::unique_ptr<SingleArenaPlayer> player;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(mPlayers.size());
    for (std::unique_ptr<SingleArenaPlayer>& player : mPlayers) {
        const uint32_t points = player->getArenaPoints();
        const uint32_t power = player->getPower();
        ranked.push_back({points, power, std::move(player)});
    }
    // Not stable: participants equal in points and power keep no order.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.points != b.points)
            return a.points > b.points;
        return a.power > b.power;
    });
    for (size_t i = 0; i < ranked.size(); ++i)
        mPlayers[i] = std::move(ranked[i].player);
    const uint32_t ownIndex = getOwnPlayerIndex();
    for (uint32_t i = getActiveCount(); i < mPlayers.size(); ++i) {
        mPlayers[i]->setOut();
        if (i == ownIndex)
            setState(State::Finished);
    }
}

void SingleArenaTournament::_onStartRound(int64_t timestamp) {
    if (timestamp != 0) {
        mRoundStartTimestamp = timestamp;
    } else {
        mEnemyChosen = false;
        mRoundStartTimestamp = now();
        mOfflineSimulator.onStartRound(mArenaStartTimestamp, mRoundStartTimestamp, mRound, -1, mCountry,
                                       getActivePlayers(), false);
        _updateEnemiesOnStartBattle([this] {
            mOfflineSimulator.onStartRound(mArenaStartTimestamp, mRoundStartTimestamp, mRound, -1, mCountry,
                                           getActivePlayers(), true);
        });
    }
    setState(State::SelectEnemy);
}

bool SingleArenaTournament::_isSimulated(const SingleArenaPlayer& player) {
    return !player.isOwn() && !player.hasRoundResult();
}

void SingleArenaTournament::_updateEnemiesOnStartBattle(const std::function<void()>& completion) {
    if (!_isBattleSimulationEnabled()) {
        _simulateEnemiesWithoutBattles();
        completion();
        return;
    }
    const std::vector<SingleArenaPlayer*> active = getActivePlayers();
    SingleArenaSimulation::Battles battles;
    EnemyChoices choices;
    for (uint32_t i = 0; i < active.size(); ++i) {
        const SingleArenaPlayer& player = *active[i];
        if (!_isSimulated(player))
            continue;
        uint32_t chosen = i;
        const SingleArenaPlayer* opponent = nullptr;
        for (int draw = 0; draw < kOpponentDraws; ++draw) {
            opponent = &_getRandomActivePlayer(i, chosen);
            if (player.getBattledEnemies().find(String(opponent->getId())) < 0)
                break;
        }
        choices[player.getId()] = {chosen < i, opponent->getName(), opponent->getId()};
        battles.push_back({player.getSquad(), opponent->getSquad(), std::nullopt});
    }
    if (battles.empty()) {
        completion();
        return;
    }
    mAsyncMode.reset();
    mEnemiesSimulating = true;
    mAsyncMode = makeSimulation(std::move(battles));
    const uint32_t generation = mSimulationGeneration;
    mAsyncMode->start([this, generation, choices = std::move(choices),
                       completion](const std::vector<SingleArenaSimulation::BattleResult>& results) {
        // Results of a field loaded since belong to nobody.
        if (generation != mSimulationGeneration)
            return;
        _onEnemiesSimulated(results, choices);
        completion();
    });
}

uint32_t SingleArenaTournament::_drawBotSelectBonus(int& selectTime) const {
    selectTime =
        math::randomInt(SingleArenaSettings::getBotMinSelectTime(), SingleArenaSettings::getBotMaxSelectTime());
    return _getSelectBonusPoints(int64_t(SingleArenaSettings::getTimeForSelectEnemy(mRound - 1)) - selectTime);
}

void SingleArenaTournament::_onEnemiesSimulated(const std::vector<SingleArenaSimulation::BattleResult>& results,
                                                const EnemyChoices& choices) {
    const std::vector<SingleArenaPlayer*> active = getActivePlayers();
    size_t k = 0;
    for (SingleArenaPlayer* player : active) {
        if (!_isSimulated(*player))
            continue;
        const auto choice = choices.find(player->getId());
        if (!VANTOR_CHECK(k < results.size()) || !VANTOR_CHECK(choice != choices.end()))
            break;
        const SingleArenaSimulation::BattleResult& result = results[k++];
        int selectTime = 0;
        const uint32_t base = _drawBotSelectBonus(selectTime);
        const bool won = result.victory != 0;
        const uint32_t points = won ? _getWinPoints(base, result.seconds, choice->second.enemyAbove) : base;
        player->setFinishRoundInfo(points, clampToPoints(selectTime), result.seconds, choice->second.enemyName,
                                   won);
        player->setEndTimestamp(mRoundStartTimestamp + result.seconds / 2 + selectTime);
        player->addBattledEnemy(String(choice->second.enemyId.c_str()));
    }
    mOfflineSimulator.saveEnemiesBattledEnemies(active);
    mEnemiesSimulating = false;
}

const SingleArenaPlayer& SingleArenaTournament::_getRandomActivePlayer(uint32_t i, uint32_t& chosen) const {
    const std::vector<SingleArenaPlayer*> activePlayers = getActivePlayers();
    chosen = i;
    if (!VANTOR_CHECK(activePlayers.size() > 1u))
        return emptyPlayer();
    int index = 0;
    do
        index = math::randomInt(0, static_cast<int>(activePlayers.size()) - 1);
    while (static_cast<uint32_t>(index) == i);
    chosen = static_cast<uint32_t>(index);
    return *activePlayers[chosen];
}

void SingleArenaTournament::_simulateEnemiesWithoutBattles() {
    const uint32_t round = mRound - 1;
    const std::vector<SingleArenaPlayer*> active = getActivePlayers();
    for (size_t i = 0; i < active.size(); ++i) {
        SingleArenaPlayer& player = *active[i];
        if (!_isSimulated(player))
            continue;
        const int battleTime = math::randomInt(SingleArenaSettings::getBotMinBattleTime(round),
                                               SingleArenaSettings::getBotMaxBattleTime(round));
        const bool won = SingleArenaSettings::getBotWinPercent(round) >= math::randomInt(1, 100);
        int selectTime = 0;
        const uint32_t base = _drawBotSelectBonus(selectTime);
        // The top never attacks upward and the bottom always does.
        bool above = i != 0;
        if (above && i + 1 < active.size())
            above = SingleArenaSettings::getBotSelectTopPlayerPercent(round) >= math::randomInt(1, 100);
        const uint32_t points = won ? _getWinPoints(base, clampToPoints(battleTime), above) : base;
        player.setFinishRoundInfo(points, clampToPoints(selectTime), clampToPoints(battleTime), "-", won);
        player.setEndTimestamp(mRoundStartTimestamp + battleTime / 2 + selectTime);
    }
}

bool SingleArenaTournament::_isBattleSimulationEnabled() {
    return SingleArenaSettings::isBattleSimulationEnabled();
}

void SingleArenaTournament::_onSelectTick() {
    if (!mEnemyChosen && getSelectEnemyTimeLeft() > 0)
        return;
    // Alone in the field, the player has no battles to wait for.
    bool delivered = true;
    for (const SingleArenaPlayer* player : getActivePlayers()) {
        if (player->isOwn())
            continue;
        delivered = player->endTimestamp() != 0;
        if (delivered)
            break;
    }
    if (delivered)
        setState(State::WaitEnemies);
}

void SingleArenaTournament::_checkRoundFinished() {
    if (mState != State::WaitEnemies || !_areEnemiesFinished())
        return;
    _finishRound();
    _notifyListeners([](Listener& listener) { listener.onRoundFinished(); });
}

bool SingleArenaTournament::_areEnemiesFinished() const {
    if (!VANTOR_CHECK(mState == SingleArenaState::WaitEnemies))
        return false;
    if (mEnemiesSimulating || !mBattleFinished)
        return false;
    for (const SingleArenaPlayer* player : getActivePlayers())
        if (player->endTimestamp() > now())
            return false;
    return true;
}

void SingleArenaTournament::_closeRound() {
    mPlayers[getOwnPlayerIndex()]->setFinishRoundInfo(mPointsForRound, 0, 0, "", false);
    mPointsForRound = 0;
    for (SingleArenaPlayer* player : getActivePlayers())
        player->applyRoundPoints();
    _saveState();
    ++mRound;
    _updatePlaces();
}

void SingleArenaTournament::_finishRound() {
    _closeRound();
    if (mRound > kRoundsCount)
        setState(State::Finished);
    else if (mState != State::Finished)
        _onStartRound(0);
}

void SingleArenaTournament::_saveState() {
    std::vector<protocol::PlayerPoints> points;
    for (const auto& player : mPlayers)
        points.push_back({player->getId(), player->getArenaPoints()});
    protocol::action_saveState(getOwnPoints(), points);
}

void SingleArenaTournament::_setBattleResult(bool won) {
    if (mEnemyIndex < mPlayers.size())
        mPlayers[mEnemyIndex]->setBattleResult(won ? 1 : 2);
    std::vector<std::pair<std::string, bool>> battled;
    for (const auto& player : mPlayers)
        if (player->getBattleResult() != 0)
            battled.emplace_back(player->getId(), player->getBattleResult() == 1);
    mOfflineSimulator.saveBattledEnemies(battled);
}

SingleArenaTournament::SingleArenaState SingleArenaTournament::_calculateState() const {
    if (!mIsActive)
        return State::Inactive;
    if (mRound > kRoundsCount || getOwnPlayerIndex() >= getActiveCount())
        return State::Finished;
    if (!mEnemyChosen && getSelectEnemyTimeLeft() > 0)
        return State::SelectEnemy;
    if (mEnemiesSimulating)
        return State::WaitEnemies;
    for (const SingleArenaPlayer* player : getActivePlayers())
        if (player->endTimestamp() > now())
            return State::WaitEnemies;
    TOLMAR_SOFT_ASSERT(false);
    return State::Inactive;
}

// Points. Config values may be negative or inconsistent: the arithmetic is
// signed 64-bit and a result below 0 counts as 0.

uint32_t SingleArenaTournament::_getSelectBonusPoints(int64_t timeLeft) const {
    const uint32_t round = mRound - 1;
    const int64_t total = SingleArenaSettings::getTimeForSelectEnemy(round);
    const int64_t spent = total - std::min(total, timeLeft);
    const int64_t value = SingleArenaSettings::getMaxBonusPoints(round) -
                          static_cast<int64_t>(std::trunc(SingleArenaSettings::getDecBonusPoints(round) *
                                                          static_cast<float>(spent)));
    return clampToPoints(std::max<int64_t>(SingleArenaSettings::getMinBonusPoints(round), value));
}

uint32_t SingleArenaTournament::_getWinPoints(uint32_t base, uint32_t battleTime, bool above) const {
    const uint32_t round = mRound - 1;
    const int64_t value = SingleArenaSettings::getMaxPoints(round, above) -
                          static_cast<int64_t>(std::trunc(SingleArenaSettings::getDecPoints(round) *
                                                          static_cast<float>(battleTime)));
    return clampToPoints(int64_t(base) +
                         std::max<int64_t>(SingleArenaSettings::getMinPoints(round, above), value));
}

SingleArenaTournament* SingleArenaTournament::testing::create() {
    instance() = std::make_unique<SingleArenaTournament>();
    return get();
}

void SingleArenaTournament::testing::remove() {
    instance().reset();
}

void SingleArenaTournament::testing::setSimulationFactory(SingleArenaSimulation::Factory factory) {
    simulationFactory() = std::move(factory);
}

} // namespace single_arena::api
