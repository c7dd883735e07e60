// The player's level in the game context: several levels at once with their
// rewards, events and milestones, the highest level, and the level table's
// defects.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace player_level_test {

using gameAPI::resource::Type;
using test_support::logs;

// What a level-up told the rest of the game.
struct LevelRecord : event::SmartListener, gameAPI::QuestEvent::Listener {
    std::vector<unsigned> levelEvents;
    std::vector<std::string> questEvents;
    int rewards = 0;

    LevelRecord() {
        regEvent<game_event::Id::PlayerLevelUp>([this](unsigned level) { levelEvents.push_back(level); });
        gameAPI::QuestEvent::addListener(this);
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) {
            EXPECT_EQ(reward.getNumItems(), 1u);
            ++rewards;
        });
    }
    ~LevelRecord() override {
        gameAPI::QuestEvent::removeListener(this);
        gameAPI::Reward::setCollector(nullptr);
    }
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t extra) override {
        questEvents.push_back(std::to_string(static_cast<int>(type)) + " " + std::to_string(value) + " " +
                              std::to_string(extra));
    }
};

// The level table: entry L + 1 is what rises from L to L + 1.
void installLevels(std::initializer_list<int> requiredExp) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem levels = plist::Elem(root).addArray("required_exp");
    for (int exp : requiredExp)
        levels.addInt(nullptr, exp);
    plist::Elem reward = plist::Elem(root).addDict("rewards");
    reward.addString("reward_type", "resource");
    plist::Elem rewardInfo = reward.addDict("resource_info");
    rewardInfo.addString("resource_type", "gold");
    rewardInfo.addInt("count", 10);
    ASSERT_TRUE(config::set(PlayerLevel::kLevelsConfig, root, nullptr));
}

// Eleven levels, 10 experience each.
void installTenStepLevels() {
    installLevels({1, 1, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
}

class Level : public game_test::ContextTest {
protected:
    static constexpr int kSocialService = 3;

    void TearDown() override {
        game_analytics::setSocialEventTokens({}, {});
        ContextTest::TearDown();
    }

    PlayerLevel& enterAt(uint32_t level, uint64_t exp) {
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_player_level()->set_level(level);
        response.mutable_profile()->mutable_player_level()->set_exp(exp);
        game_analytics::setSocialEventTokens("social_first", "social_second");
        beginSession();
        enterOwner(response);
        return PlayerProfile::get().getPlayerLevel();
    }
    static void addExp(uint64_t amount) { PlayerProfile::get().addResourceWithLimit({Type::PlayerExp, amount}); }
    std::vector<std::string> levelAnalytics() const {
        std::vector<std::string> names;
        for (const auto& event : device->analyticsEvents)
            if (event.name.rfind("player_level_", 0) == 0)
                names.push_back(std::to_string(event.service) + " " + event.name + " [" + event.params + "]");
        return names;
    }
    // The social service's events, by their tokens.
    std::vector<std::string> socialMilestones() const {
        std::vector<std::string> tokens;
        for (const auto& event : device->analyticsEvents)
            if (event.service == kSocialService)
                tokens.push_back(event.name);
        return tokens;
    }
};

TEST_F(Level, ThreeLevelsAtOnceGrantThreeRewardsAndOneEvent) {
    installTenStepLevels();
    PlayerLevel& level = enterAt(4, 3);
    EXPECT_EQ(level.getRequiredExpForNextLevel(), 10u);
    LevelRecord record;
    addExp(30);
    EXPECT_EQ(level.getLevel(), 7u);
    EXPECT_EQ(level.getExp(), 3u);
    EXPECT_EQ(record.rewards, 3);
    EXPECT_EQ(record.levelEvents, std::vector<unsigned>{7});
    EXPECT_EQ(record.questEvents, std::vector<std::string>{"33 7 0"});
    EXPECT_EQ(levelAnalytics(), std::vector<std::string>{"1 player_level_5 []"});
    EXPECT_TRUE(socialMilestones().empty());
    EXPECT_EQ(level.getProgressPercent(), 30u);
}

TEST_F(Level, ReachingTenAlsoSendsTheSocialMilestone) {
    installTenStepLevels();
    PlayerLevel& level = enterAt(9, 0);
    LevelRecord record;
    addExp(9);
    EXPECT_EQ(level.getLevel(), 9u) << "one short of the next level";
    addExp(1);
    EXPECT_EQ(level.getLevel(), 10u);
    EXPECT_EQ(levelAnalytics(), std::vector<std::string>{"1 player_level_10 []"});
    EXPECT_EQ(socialMilestones(), std::vector<std::string>{"social_second"});
}

TEST_F(Level, EveryPassedMilestoneIsSentInOrder) {
    installLevels({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    PlayerLevel& level = enterAt(1, 0);
    LevelRecord record;
    addExp(21);
    EXPECT_EQ(level.getLevel(), 22u);
    EXPECT_EQ(record.rewards, 21);
    EXPECT_EQ(levelAnalytics(), (std::vector<std::string>{"1 player_level_5 []", "1 player_level_10 []",
                                                          "1 player_level_15 []", "1 player_level_20 []"}));
}

TEST_F(Level, AtTheHighestLevelNothingRises) {
    installTenStepLevels();
    PlayerLevel& level = enterAt(11, 0);
    LevelRecord record;
    addExp(5000);
    EXPECT_EQ(level.getMaxLevel(), 11u);
    EXPECT_EQ(level.getLevel(), 11u);
    EXPECT_EQ(level.getExp(), 5000u);
    EXPECT_EQ(record.rewards, 0);
    EXPECT_TRUE(record.levelEvents.empty());
    EXPECT_EQ(level.getProgressPercent(), 100u);
}

TEST_F(Level, GainsStopAtTheHighestLevelWithTheRestKept) {
    installTenStepLevels();
    PlayerLevel& level = enterAt(9, 0);
    LevelRecord record;
    addExp(45);
    EXPECT_EQ(level.getLevel(), 11u);
    EXPECT_EQ(level.getExp(), 25u);
    EXPECT_EQ(record.rewards, 2);
    EXPECT_EQ(level.getProgressPercent(), 100u);
}

TEST_F(Level, DefectiveEntriesReadAsTheFallback) {
    installLevels({1, 1, 5, 0, 100000001, 100000000, 1});
    PlayerLevel& level = enterAt(1, 0);
    const struct {
        uint32_t level;
        const char* report;
        uint64_t exp;
    } cases[] = {
        {2, nullptr, 5},
        {3, "!\"exp\" \" less than \" \"1\"", PlayerLevel::kFallbackRequiredExp},
        {4, "!\"exp\" \" greater than \" \"100000000\"", PlayerLevel::kFallbackRequiredExp},
        {5, nullptr, 100000000},
        {6, nullptr, 1},
        {7, "level < levelsElem.getNumElems()", PlayerLevel::kFallbackRequiredExp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.report)
            logs().expectLog(c.report);
        EXPECT_EQ(level.getRequiredExp(c.level), c.exp);
        if (c.report) {
            EXPECT_TRUE(logs().contains(c.report));
        }
    }
}

} // namespace player_level_test
