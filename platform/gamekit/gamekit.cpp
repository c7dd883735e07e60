#include "platform/gamekit/gamekit.h"

#include "platform/kit/run_loop.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace gamekit {
namespace {

struct State {
    bool supported = true;
    bool authenticated = false;
    std::string playerId;
    std::string alias;
    LocalPlayer::AuthenticateHandler handler;
    std::deque<testing::Auth> outcomes;
    bool offMainThread = false;
    int handlerInstalls = 0;
    int reviews = 0;
    std::vector<Achievement> achievements;
    std::vector<AchievementDescription> descriptions;
    std::vector<SavedGame> savedGames;
    std::map<testing::Op, Error> failures;
    std::vector<testing::Score> reportedScores;
    std::vector<Achievement> reportedAchievements;
};

// A framework thread reads the player while the main thread may look.
std::recursive_mutex gLock;
std::atomic<int> gFrameworkThreads{0};

State& state() {
    static State s;
    return s;
}

LocalPlayer gLocalPlayer;

// Applies one outcome to the player and calls the handler with it.
void deliver(const testing::Auth& outcome) {
    LocalPlayer::AuthenticateHandler handler;
    std::shared_ptr<kit::ViewController> controller;
    std::optional<Error> error;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        State& s = state();
        handler = s.handler;
        if (outcome.kind == testing::Auth::Kind::PresentsUI) {
            controller = std::make_shared<kit::ViewController>();
        } else if (outcome.kind == testing::Auth::Kind::SignedIn) {
            s.authenticated = true;
            s.playerId = outcome.playerId;
            s.alias = outcome.alias;
        } else {
            s.authenticated = false;
            s.playerId.clear();
            s.alias.clear();
            error = outcome.error;
        }
    }
    if (handler)
        handler(controller, error);
}

// Runs a completion where the framework delivers: the main run loop, or a
// framework thread of its own when scripted so.
void dispatch(std::function<void()> run) {
    bool offMainThread = false;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        offMainThread = state().offMainThread;
    }
    if (!offMainThread) {
        kit::RunLoop::main().post(std::move(run));
        return;
    }
    ++gFrameworkThreads;
    std::thread([run = std::move(run)] {
        run();
        --gFrameworkThreads;
    }).detach();
}

// The error a call of `op` ends with: a scripted failure first, then a
// missing player. Called under gLock.
std::optional<Error> failureOf(testing::Op op) {
    State& s = state();
    auto scripted = s.failures.find(op);
    if (scripted != s.failures.end()) {
        Error error = scripted->second;
        s.failures.erase(scripted);
        return error;
    }
    if (!s.supported)
        return Error{16, "not supported"};
    if (!s.authenticated)
        return Error{6, "not authenticated"};
    return std::nullopt;
}

// Later than every stored game, so a new save is always the newest.
double nextModificationDate() {
    double latest = 0;
    for (const SavedGame& game : state().savedGames)
        latest = std::max(latest, game.modificationDate);
    return latest + 1;
}

void deliverPending() {
    std::deque<testing::Auth> outcomes;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        if (!state().handler)
            return;
        outcomes.swap(state().outcomes);
    }
    if (outcomes.empty())
        return;
    dispatch([outcomes = std::move(outcomes)] {
        for (const testing::Auth& outcome : outcomes)
            deliver(outcome);
    });
}

} // namespace

LocalPlayer* LocalPlayer::local() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().supported ? &gLocalPlayer : nullptr;
}

void LocalPlayer::setAuthenticateHandler(AuthenticateHandler handler) {
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        state().handler = std::move(handler);
        ++state().handlerInstalls;
    }
    deliverPending();
}

bool LocalPlayer::hasAuthenticateHandler() const {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return static_cast<bool>(state().handler);
}

bool LocalPlayer::isAuthenticated() const {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().authenticated;
}

std::string LocalPlayer::playerID() const {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().playerId;
}

std::string LocalPlayer::alias() const {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().alias;
}

bool LocalPlayer::supportsSavedGames() const {
    return true;
}

void LocalPlayer::saveGameData(std::vector<uint8_t> data, const std::string& name,
                               std::function<void(std::optional<SavedGame>, std::optional<Error>)> done) {
    std::optional<SavedGame> saved;
    std::optional<Error> error;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        error = failureOf(testing::Op::SaveGame);
        if (!error) {
            std::vector<SavedGame>& games = state().savedGames;
            saved = SavedGame{name, std::move(data), nextModificationDate()};
            std::erase_if(games, [&](const SavedGame& game) { return game.name == name; });
            games.push_back(*saved);
        }
    }
    dispatch([done = std::move(done), saved = std::move(saved), error = std::move(error)] {
        if (done)
            done(saved, error);
    });
}

void LocalPlayer::fetchSavedGames(std::function<void(std::vector<SavedGame>, std::optional<Error>)> done) {
    std::vector<SavedGame> games;
    std::optional<Error> error;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        error = failureOf(testing::Op::FetchSavedGames);
        if (!error)
            games = state().savedGames;
    }
    dispatch([done = std::move(done), games = std::move(games), error = std::move(error)] {
        if (done)
            done(games, error);
    });
}

void LocalPlayer::resolveConflictingSavedGames(
    std::vector<SavedGame> conflicting, std::vector<uint8_t> data,
    std::function<void(std::vector<SavedGame>, std::optional<Error>)> done) {
    std::vector<SavedGame> resolved;
    std::optional<Error> error;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        error = failureOf(testing::Op::ResolveConflicts);
        if (!error && conflicting.empty())
            error = Error{17, "no saved games to resolve"};
        if (!error) {
            std::vector<SavedGame>& games = state().savedGames;
            SavedGame merged{conflicting.front().name, std::move(data), nextModificationDate()};
            std::erase_if(games, [&](const SavedGame& game) {
                return std::any_of(conflicting.begin(), conflicting.end(), [&](const SavedGame& other) {
                    return other.name == game.name && other.modificationDate == game.modificationDate;
                });
            });
            games.push_back(merged);
            resolved.push_back(std::move(merged));
        }
    }
    dispatch([done = std::move(done), resolved = std::move(resolved), error = std::move(error)] {
        if (done)
            done(resolved, error);
    });
}

void loadAchievements(std::function<void(std::vector<Achievement>, std::optional<Error>)> done) {
    std::vector<Achievement> achievements;
    std::optional<Error> error;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        error = failureOf(testing::Op::LoadAchievements);
        if (!error)
            achievements = state().achievements;
    }
    dispatch([done = std::move(done), achievements = std::move(achievements), error = std::move(error)] {
        if (done)
            done(achievements, error);
    });
}

void loadAchievementDescriptions(
    std::function<void(std::vector<AchievementDescription>, std::optional<Error>)> done) {
    std::vector<AchievementDescription> descriptions;
    std::optional<Error> error;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        error = failureOf(testing::Op::LoadDescriptions);
        if (!error)
            descriptions = state().descriptions;
    }
    dispatch([done = std::move(done), descriptions = std::move(descriptions), error = std::move(error)] {
        if (done)
            done(descriptions, error);
    });
}

void reportAchievements(std::vector<Achievement> achievements,
                        std::function<void(std::optional<Error>)> done) {
    std::optional<Error> error;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        error = failureOf(testing::Op::ReportAchievements);
        if (!error) {
            State& s = state();
            for (const Achievement& reported : achievements) {
                s.reportedAchievements.push_back(reported);
                auto known =
                    std::find_if(s.achievements.begin(), s.achievements.end(),
                                 [&](const Achievement& a) { return a.identifier == reported.identifier; });
                if (known == s.achievements.end())
                    s.achievements.push_back(reported);
                else
                    *known = reported;
            }
        }
    }
    dispatch([done = std::move(done), error = std::move(error)] {
        if (done)
            done(error);
    });
}

void reportScore(const std::string& leaderboard, int64_t value,
                 std::function<void(std::optional<Error>)> done) {
    std::optional<Error> error;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        error = failureOf(testing::Op::ReportScore);
        if (!error)
            state().reportedScores.push_back({leaderboard, value});
    }
    dispatch([done = std::move(done), error = std::move(error)] {
        if (done)
            done(error);
    });
}

void requestReview() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    ++state().reviews;
}

namespace testing {

Auth Auth::presentsUI() {
    Auth auth;
    auth.kind = Kind::PresentsUI;
    return auth;
}

Auth Auth::signedIn(std::string playerId, std::string alias) {
    Auth auth;
    auth.kind = Kind::SignedIn;
    auth.playerId = std::move(playerId);
    auth.alias = std::move(alias);
    return auth;
}

Auth Auth::failed(Error error) {
    Auth auth;
    auth.kind = Kind::Failed;
    auth.error = std::move(error);
    return auth;
}

void reset() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state() = State{};
}

void setSupported(bool supported) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().supported = supported;
}

void setAchievements(std::vector<Achievement> achievements) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().achievements = std::move(achievements);
}

void setDescriptions(std::vector<AchievementDescription> descriptions) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().descriptions = std::move(descriptions);
}

void setSavedGames(std::vector<SavedGame> games) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().savedGames = std::move(games);
}

void failNext(Op op, Error error) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().failures[op] = std::move(error);
}

std::vector<SavedGame> savedGames() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().savedGames;
}

std::vector<Score> reportedScores() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().reportedScores;
}

std::vector<Achievement> reportedAchievements() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().reportedAchievements;
}

void nextAuthentication(Auth outcome) {
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        state().outcomes.push_back(std::move(outcome));
    }
    deliverPending();
}

void signInFromSettings(std::string playerId, std::string alias) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().authenticated = true;
    state().playerId = std::move(playerId);
    state().alias = std::move(alias);
}

void signOutFromSettings() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().authenticated = false;
    state().playerId.clear();
    state().alias.clear();
}

void deliverOnFrameworkThread(bool off) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().offMainThread = off;
}

int pendingFrameworkThreads() {
    return gFrameworkThreads;
}

int handlerInstalls() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().handlerInstalls;
}

int reviewRequests() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().reviews;
}

} // namespace testing
} // namespace gamekit
