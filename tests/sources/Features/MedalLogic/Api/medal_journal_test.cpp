// The medal journal as the medal feature loads it from the owner state
// (types 7 opened and collected, 22 and 0 opened): opening, the list of new
// types, loading with bad types, and the one-time rewards.
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/equip_medals_fixture.h"

namespace {

using gameAPI::Medal;
using medal_logic::api::MedalJournal;

class MedalJournalTest : public game_test::MedalFeatureTest {
protected:
    void SetUp() override {
        MedalFeatureTest::SetUp();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        MedalFeatureTest::TearDown();
    }
    static MedalJournal& journal() { return *medal_logic::api::getMedalJournal(); }

    std::vector<gameAPI::Reward> collected;
};

TEST_F(MedalJournalTest, OpeningListsEachNewTypeOnceInOrder) {
    journal().open(Medal::Type(7));
    EXPECT_TRUE(journal().isCollected(Medal::Type(7)));
    journal().open(Medal::Type(3));
    // A new medal record of the owner's inventory opens its type.
    ASSERT_TRUE(
        PlayerProfile::getInventory().addMedals(Medal::Info(Medal::Type(9), Medal::Tier::Rare, 0, 0), 1));
    journal().open(Medal::Type(3));
    test_support::logs().expectLog(
        test_support::checkReport("!\"Invalid \" \"Medal::Type\" \" enum value!!!\""));
    journal().open(Medal::Type::Num);

    EXPECT_EQ(journal().takeNewOpened(), (std::vector<uint32_t>{3, 9}));
    EXPECT_TRUE(journal().takeNewOpened().empty());
    EXPECT_TRUE(journal().isOpened(Medal::Type(9)));
    EXPECT_FALSE(journal().isCollected(Medal::Type(9)));
}

TEST_F(MedalJournalTest, ALoadSkipsUnknownTypesAndReplacesTheFlags) {
    journal().open(Medal::Type(3));
    proto_vantor::journals::MedalsJournal message;
    for (const int type : {0, 25, 5}) {
        auto* item = message.add_items();
        item->set_medal_type(proto_vantor::MedalType(type));
        item->set_is_opened(true);
        item->set_is_reward_collected(type == 5);
    }
    test_support::logs().expectLog(test_support::checkReport("medalType < Medal::Type::Num"));
    // Without "new_medal_rewards" the reward stays.
    game_test::configDict(62, "").removeElem("new_medal_rewards");
    test_support::logs().expectLog(test_support::checkReport("rewardElem.isValid()"));
    journal().load(message);

    EXPECT_EQ(test_support::logs().count(test_support::checkReport("medalType < Medal::Type::Num")), 2u);
    EXPECT_TRUE(journal().isOpened(Medal::Type(4)));
    EXPECT_TRUE(journal().isCollected(Medal::Type(4)));
    EXPECT_FALSE(journal().isOpened(Medal::Type(7)));
    EXPECT_FALSE(journal().isOpened(Medal::Type(23)));
    EXPECT_FALSE(journal().hasRewardToCollect());
    EXPECT_FALSE(journal().getReward().isEmpty());
    EXPECT_EQ(journal().takeNewOpened(), (std::vector<uint32_t>{3}));

    journal().load({});
    EXPECT_FALSE(journal().hasRewardToCollect());
}

TEST_F(MedalJournalTest, EachOpenedTypeGrantsTheSameRewardOnce) {
    ASSERT_TRUE(journal().hasRewardToCollect());
    test_support::logs().expectLog(test_support::checkReport("!\"Fail to \" \"isOpened(type)\"\" !!!\""));
    journal().collectReward(Medal::Type(3));
    test_support::logs().expectLog(test_support::checkReport("!\"Fail to \" \"!isCollected(type)\"\" !!!\""));
    journal().collectReward(Medal::Type(7));
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(takeActions().empty());

    journal().collectReward(Medal::Type(22));
    journal().collectReward(Medal::Type(0));
    journal().collectReward(Medal::Type(0));
    ASSERT_EQ(collected.size(), 2u);
    for (const gameAPI::Reward& reward : collected)
        EXPECT_EQ(reward.getResources().getAmount(gameAPI::resource::Type::Gold), 25u);
    EXPECT_FALSE(journal().getReward().isCollected());
    EXPECT_TRUE(journal().isCollected(Medal::Type(22)));
    EXPECT_FALSE(journal().hasRewardToCollect());
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"25 3 medal_type: 23", "25 3 medal_type: 1"}));
}

} // namespace
