#include "platform/gamekit/gamekit.h"
#include "platform/kit/run_loop.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace gamekit_standin {

using gamekit::Achievement;
using gamekit::Error;
using gamekit::SavedGame;
namespace gk = gamekit::testing;

class GameKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        gk::signInFromSettings("P123", "Zo\xC3\xAB");
    }
    gamekit::LocalPlayer& player() { return *gamekit::LocalPlayer::local(); }
    std::vector<SavedGame> fetch() {
        std::vector<SavedGame> fetched;
        player().fetchSavedGames([&](std::vector<SavedGame> games, std::optional<Error> error) {
            EXPECT_FALSE(error);
            fetched = std::move(games);
        });
        kit::RunLoop::main().runDue();
        return fetched;
    }
};

TEST_F(GameKitTest, ConflictingSavedGamesResolveIntoOneNewerGame) {
    gk::setSavedGames({{"slot1", {1}, 10}, {"slot1", {2}, 20}, {"slot2", {3}, 5}});

    bool answered = false;
    player().fetchSavedGames([&](std::vector<SavedGame>, std::optional<Error>) { answered = true; });
    EXPECT_FALSE(answered) << "completions wait for the main run loop";
    kit::RunLoop::main().runDue();
    EXPECT_TRUE(answered);

    std::vector<SavedGame> conflicting = fetch();
    conflicting.pop_back();
    ASSERT_EQ(conflicting.size(), 2u);
    std::vector<SavedGame> resolved;
    player().resolveConflictingSavedGames(conflicting, {9, 9},
                                          [&](std::vector<SavedGame> games, std::optional<Error> error) {
                                              EXPECT_FALSE(error);
                                              resolved = std::move(games);
                                          });
    kit::RunLoop::main().runDue();
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(resolved[0].name, "slot1");
    EXPECT_EQ(resolved[0].data, (std::vector<uint8_t>{9, 9}));
    EXPECT_GT(resolved[0].modificationDate, 20);

    // A save replaces every game of its name and leaves the others.
    std::optional<SavedGame> saved;
    player().saveGameData({4}, "slot2", [&](std::optional<SavedGame> game, std::optional<Error> error) {
        EXPECT_FALSE(error);
        saved = game;
    });
    kit::RunLoop::main().runDue();
    ASSERT_TRUE(saved);
    EXPECT_GT(saved->modificationDate, resolved[0].modificationDate);
    const std::vector<SavedGame> games = fetch();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].data, (std::vector<uint8_t>{9, 9}));
    EXPECT_EQ(games[1].name, "slot2");
    EXPECT_EQ(games[1].data, (std::vector<uint8_t>{4}));
}

TEST_F(GameKitTest, ReportedAchievementsAndScoresAreRecordedAndLoadedBack) {
    gk::setAchievements({{"first_win", 100, true}, {"veteran", 10, false}});
    gk::setDescriptions({{"veteran", "Veteran", "Done", "Win 10 battles", false}});
    gamekit::reportAchievements({{"veteran", 50, false}, {"builder", 100, true}}, nullptr);
    gamekit::reportScore("top_power", 1234567890123, nullptr);
    kit::RunLoop::main().runDue();

    std::vector<Achievement> loaded;
    gamekit::loadAchievements([&](std::vector<Achievement> achievements, std::optional<Error> error) {
        EXPECT_FALSE(error);
        loaded = std::move(achievements);
    });
    std::vector<gamekit::AchievementDescription> descriptions;
    gamekit::loadAchievementDescriptions([&](std::vector<gamekit::AchievementDescription> d,
                                             std::optional<Error>) { descriptions = std::move(d); });
    kit::RunLoop::main().runDue();

    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[1].identifier, "veteran");
    EXPECT_EQ(loaded[1].percentComplete, 50);
    EXPECT_EQ(loaded[2].identifier, "builder");
    EXPECT_TRUE(loaded[2].isCompleted);
    ASSERT_EQ(descriptions.size(), 1u);
    EXPECT_EQ(descriptions[0].unachievedDescription, "Win 10 battles");
    EXPECT_EQ(gk::reportedAchievements().size(), 2u);
    EXPECT_EQ(gk::reportedScores(), (std::vector<gk::Score>{{"top_power", 1234567890123}}));
}

// Each operation, started with a completion that stores the error it heard.
struct OpCase {
    gk::Op op;
    std::function<void(std::optional<Error>&)> start;
};

std::vector<OpCase> opCases() {
    auto* player = gamekit::LocalPlayer::local();
    return {
        {gk::Op::SaveGame,
         [player](auto& heard) {
             player->saveGameData({1}, "slot1", [&heard](auto, auto error) { heard = error; });
         }},
        {gk::Op::FetchSavedGames,
         [player](auto& heard) { player->fetchSavedGames([&heard](auto, auto error) { heard = error; }); }},
        {gk::Op::ResolveConflicts,
         [player](auto& heard) {
             player->resolveConflictingSavedGames({{"slot1", {1}, 1}}, {2},
                                                  [&heard](auto, auto error) { heard = error; });
         }},
        {gk::Op::LoadAchievements,
         [](auto& heard) { gamekit::loadAchievements([&heard](auto, auto error) { heard = error; }); }},
        {gk::Op::LoadDescriptions,
         [](auto& heard) {
             gamekit::loadAchievementDescriptions([&heard](auto, auto error) { heard = error; });
         }},
        {gk::Op::ReportAchievements,
         [](auto& heard) {
             gamekit::reportAchievements({{"a", 1, false}}, [&heard](auto error) { heard = error; });
         }},
        {gk::Op::ReportScore,
         [](auto& heard) { gamekit::reportScore("board", 1, [&heard](auto error) { heard = error; }); }},
    };
}

TEST_F(GameKitTest, ScriptedFailureEndsOneCallAndASignedOutPlayerEndsEvery) {
    for (const OpCase& c : opCases()) {
        SCOPED_TRACE(static_cast<int>(c.op));
        std::optional<Error> heard;
        gk::failNext(c.op, {3, "network"});
        c.start(heard);
        kit::RunLoop::main().runDue();
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->code, 3);

        c.start(heard);
        kit::RunLoop::main().runDue();
        EXPECT_FALSE(heard) << "a scripted failure is used once";
    }
    EXPECT_EQ(gk::reportedScores().size(), 1u);
    EXPECT_EQ(gk::reportedAchievements().size(), 1u);

    gk::signOutFromSettings();
    for (const OpCase& c : opCases()) {
        SCOPED_TRACE(static_cast<int>(c.op));
        std::optional<Error> heard;
        c.start(heard);
        kit::RunLoop::main().runDue();
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->code, 6);
    }
    EXPECT_EQ(gk::reportedScores().size(), 1u);
    EXPECT_EQ(gk::savedGames().size(), 1u);
}

TEST_F(GameKitTest, CompletionsRunOnAFrameworkThreadWhenScripted) {
    gk::deliverOnFrameworkThread(true);
    std::atomic<bool> onMain{true};
    std::atomic<bool> done{false};
    gamekit::reportScore("board", 7, [&](std::optional<Error>) {
        onMain = kit::RunLoop::main().isMainThread();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gk::pendingFrameworkThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(done);
    EXPECT_FALSE(onMain);
}

} // namespace gamekit_standin
