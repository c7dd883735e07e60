// The platform's game services as an in-process service: the local player and
// its authentication, saved games, achievements, scores and the review prompt.
// Completions run on the main run loop, or on a framework thread when scripted
// so. Main thread, except what a scripted framework thread delivers.
#pragma once

#include "platform/kit/view_controller.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gamekit {

// Code 2: cancelled; code 6: no player is signed in; code 16: game services
// are not supported here.
struct Error {
    long code = 0;
    std::string description;
};

// Two saved games of one name are a conflict until resolved.
struct SavedGame {
    std::string name;
    std::vector<uint8_t> data;
    double modificationDate = 0;
};

struct Achievement {
    std::string identifier;
    double percentComplete = 0;
    bool isCompleted = false;
};

struct AchievementDescription {
    std::string identifier, title, achievedDescription, unachievedDescription;
    bool isHidden = false;
};

class LocalPlayer {
public:
    using AuthenticateHandler =
        std::function<void(std::shared_ptr<kit::ViewController>, std::optional<Error>)>;

    // Null when the device has no game services.
    static LocalPlayer* local();
    // The framework calls the handler with each scripted authentication outcome.
    void setAuthenticateHandler(AuthenticateHandler handler);
    bool hasAuthenticateHandler() const;
    bool isAuthenticated() const;
    std::string playerID() const;
    std::string alias() const;

    bool supportsSavedGames() const;
    // Replaces every saved game of that name.
    void saveGameData(std::vector<uint8_t> data, const std::string& name,
                      std::function<void(std::optional<SavedGame>, std::optional<Error>)> done);
    void fetchSavedGames(std::function<void(std::vector<SavedGame>, std::optional<Error>)> done);
    // Replaces the given conflicting games by one holding `data`, named as the first.
    void resolveConflictingSavedGames(std::vector<SavedGame> conflicting, std::vector<uint8_t> data,
                                      std::function<void(std::vector<SavedGame>, std::optional<Error>)> done);
};

void loadAchievements(std::function<void(std::vector<Achievement>, std::optional<Error>)> done);
void loadAchievementDescriptions(
    std::function<void(std::vector<AchievementDescription>, std::optional<Error>)> done);
void reportAchievements(std::vector<Achievement> achievements,
                        std::function<void(std::optional<Error>)> done);
void reportScore(const std::string& leaderboard, int64_t value,
                 std::function<void(std::optional<Error>)> done);

void requestReview();

namespace testing {
struct Auth {
    enum class Kind { PresentsUI, SignedIn, Failed };
    Kind kind = Kind::SignedIn;
    std::string playerId;
    std::string alias;
    Error error;

    static Auth presentsUI();
    static Auth signedIn(std::string playerId, std::string alias);
    static Auth failed(Error error);
};

enum class Op {
    SaveGame,
    FetchSavedGames,
    ResolveConflicts,
    LoadAchievements,
    LoadDescriptions,
    ReportAchievements,
    ReportScore
};

struct Score {
    std::string leaderboard;
    int64_t value = 0;
    bool operator==(const Score&) const = default;
};

void reset();
void setSupported(bool supported);
void setAchievements(std::vector<Achievement> achievements);
void setDescriptions(std::vector<AchievementDescription> descriptions);
void setSavedGames(std::vector<SavedGame> games);
// The next call of `op` fails with `error`, once.
void failNext(Op op, Error error);
std::vector<SavedGame> savedGames();
std::vector<Score> reportedScores();
std::vector<Achievement> reportedAchievements();
// Delivered in order once a handler is set (at once when one is set already).
void nextAuthentication(Auth outcome);
// Changes the framework sees at the next look (the app's activation).
void signInFromSettings(std::string playerId, std::string alias);
void signOutFromSettings();
void deliverOnFrameworkThread(bool off);
int pendingFrameworkThreads();
int handlerInstalls();
int reviewRequests();
} // namespace testing

} // namespace gamekit
