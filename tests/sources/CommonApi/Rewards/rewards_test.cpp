// Reward items and rewards: the server's items of every kind, config
// entries, merging, the validity of ranged amounts, scaling and percent
// parts (saturating), per-minute resources over the war base's production,
// and collecting once through the installed collector.
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Context/context.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace rewards_test {

using gameAPI::Reward;
using gameAPI::RewardItem;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using R = gameAPI::resource::Type;
using Kind = RewardItem::Type;

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

RewardItem gold(uint64_t amount) {
    return RewardItem(R::Gold, amount);
}

RewardItem unit(Unit::Name name = Unit::Name::T34, Unit::Tier tier = Unit::Tier::Rare) {
    return RewardItem(RewardItem::UnitInfo{name, tier, 1});
}

RewardItem equipment(uint32_t count) {
    return RewardItem(gameAPI::Equip::Info(Unit::Type::Tank, Unit::EquipSlot::Weapon, gameAPI::Equip::Tier(1),
                                           Unit::Faction::Num, false, 0),
                      count, true);
}

Reward rewardOf(std::initializer_list<RewardItem> items, bool merge = false) {
    Reward reward;
    for (const RewardItem& item : items)
        EXPECT_TRUE(reward.addItem(item, merge));
    return reward;
}

// A config entry built in the config module's own tree type.
class ConfigEntry {
public:
    ConfigEntry() : mRoot(plist::createElement(plist::tDict, nullptr, nullptr, false)) {}
    ~ConfigEntry() { plist::destroyElement(mRoot.get()); }
    plist::Elem root() const { return mRoot; }

private:
    plist::Elem mRoot;
};

class Rewards : public game_test::ModelConfigTest {};

TEST_F(Rewards, MergingJoinsResourcesAndEqualPiecesOnly) {
    EXPECT_EQ(rewardOf({gold(100), gold(50)}, true).getItems(), std::vector<RewardItem>{gold(150)});
    EXPECT_EQ(rewardOf({gold(100), gold(50)}, false).getItems(),
              (std::vector<RewardItem>{gold(100), gold(50)}));
    EXPECT_EQ(rewardOf({unit(), unit()}, true).getNumItems(), 2u) << "units never merge";
    const Reward pieces = rewardOf({equipment(2), equipment(3)}, true);
    ASSERT_EQ(pieces.getNumItems(), 1u);
    EXPECT_EQ(pieces.getItems()[0].getCount(), 5u);
    EXPECT_EQ(rewardOf({gold(kMax - 1), gold(5)}, true).getItems()[0].getCount(), kMax) << "saturates";

    Reward reward;
    logs().expectLog(checkReport("!\"Fail to \" \"rewardItem.isValid()\"\" !!!\""));
    EXPECT_FALSE(reward.addItem(RewardItem(), true));
    EXPECT_FALSE(reward.addItem(gold(0), true)) << "no amount and no range";
    EXPECT_TRUE(reward.addReward(rewardOf({gold(1), unit()}), true));
    EXPECT_TRUE(reward.addReward(reward, true)) << "adding itself walks what it held";
    EXPECT_EQ(reward.getItems(), (std::vector<RewardItem>{gold(2), unit(), unit()}));
    EXPECT_EQ(reward.removeItemsIf([](const RewardItem& item) { return item.getType() == Kind::Unit; }), 2u);
    logs().expectLog(checkReport("!\"Fail to \" \"filter\"\" !!!\""));
    EXPECT_EQ(reward.removeItemsIf(nullptr), 0u);
    EXPECT_EQ(reward.getItems(), std::vector<RewardItem>{gold(2)});
}

// Every kind the server sends; videos and slides never travel, and the
// gold of the last entry merges into the first.
TEST_F(Rewards, TheServersItemsOfEveryKind) {
    const auto message =
        game_test::textFixture<proto_vantor::rewards::Reward>("rewards/every_kind.textproto");
    logs().expectLog(checkReport("!\"Fail to \" \"type != Type::Video\"\" !!!\""));
    logs().expectLog(checkReport("!\"Fail to \" \"type != Type::MilitaryOperationSlide\"\" !!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    Reward reward;
    EXPECT_TRUE(reward.load(message, gameAPI::RewardedActivityType::Num, true));
    std::vector<Kind> kinds;
    for (const RewardItem& item : reward.getItems())
        kinds.push_back(item.getType());
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Resource, Kind::Unit, Kind::Equipment, Kind::Medal,
                                        Kind::WarBaseBuilder, Kind::Commander, Kind::HqLevel}));
    const auto& items = reward.getItems();
    EXPECT_EQ(items[0].getCount(), 150u);
    EXPECT_TRUE(items[0].isPriority());
    EXPECT_FALSE(items[1].isPriority());
    EXPECT_EQ(items[1].getUnit(), (RewardItem::UnitInfo{Unit::Name::T34, Unit::Tier::Rare, 1}));
    EXPECT_EQ(items[2].getEquip().slot, Unit::EquipSlot::Weapon);
    EXPECT_EQ(items[2].getEquip().grade, 2u);
    EXPECT_TRUE(items[2].isRandomFaction());
    EXPECT_EQ(items[3].getMedal().grade, 1u);
    EXPECT_EQ(items[4].getCount(), 1u) << "the builder count is not read";
    EXPECT_EQ(items[5].getCommander().count, 1u);
    EXPECT_EQ(items[6].getHqLevel(), 5u);
    EXPECT_EQ(reward.getUnits().size(), 1u);
    EXPECT_EQ(reward.getResources().entries(), (std::vector<gameAPI::ResourceInfo>{{R::Gold, 150}}));
    EXPECT_FALSE(reward.isCollected());
}

TEST_F(Rewards, TypesAcrossTheProtocolAndConfigNames) {
    logs().expectLog(checkReport("!\"Fail to \" \"type != Type::Video\"\" !!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" name!\""));
    struct Case {
        int proto;
        Kind kind;
    };
    for (const Case& c : {Case{1, Kind::Resource}, Case{7, Kind::HqLevel}, Case{8, Kind::Num},
                          Case{0, Kind::Num}, Case{10, Kind::Num}})
        EXPECT_EQ(RewardItem::typeFromProto(c.proto), c.kind) << c.proto;
    EXPECT_EQ(RewardItem::typeToProto(Kind::Commander), 6);
    EXPECT_EQ(RewardItem::typeToProto(Kind::Video), 0);
    EXPECT_EQ(RewardItem::typeToProto(Kind::Num), 0);
    EXPECT_EQ(RewardItem::typeFromString("war_base_builder"), Kind::WarBaseBuilder);
    EXPECT_EQ(RewardItem::typeFromString("military_operation_slide"), Kind::MilitaryOperationSlide);
    EXPECT_EQ(RewardItem::typeFromString(""), Kind::Num);
    EXPECT_EQ(RewardItem::typeFromString(nullptr), Kind::Num);
    EXPECT_TRUE(logs().contains("null"));
}

// Amount 0 is valid only with a range that holds; a broken range is reported
// and left 0..0.
TEST_F(Rewards, RangedAmountsFromTheConfig) {
    struct Case {
        int min;
        int max;
        bool valid;
    };
    logs().expectLog(checkReport("!\"Fail to \" \"result.isValid()\"\" !!!\""));
    for (const Case& c : {Case{5, 10, true}, Case{0, 0, false}, Case{7, 3, false}}) {
        ConfigEntry entry;
        entry.root().addString("reward_type", "resource");
        plist::Elem info = entry.root().addDict("resource_info");
        info.addString("resource_type", "gold");
        info.addInt("count", 0);
        plist::Elem range = info.addDict("range_count");
        range.addInt("min_count", c.min);
        range.addInt("max_count", c.max);
        const RewardItem item = RewardItem::fromPlist(entry.root());
        EXPECT_EQ(item.isValid(), c.valid) << c.min << ".." << c.max;
        EXPECT_EQ(item.getPossibleRange().isValid(), c.valid);
    }
}

TEST_F(Rewards, ConfigItemsOfEachKind) {
    ConfigEntry entry;
    plist::Elem items = entry.root().addArray("rewards");
    plist::Elem medal = items.addDict(nullptr);
    medal.addString("reward_type", "medal");
    plist::Elem medalInfo = medal.addDict("medal_info");
    medalInfo.addString("medal_type", "arta_orden_def_1");
    medalInfo.addString("medal_tier", "rare");
    medalInfo.addInt("madel_grade", 2);
    plist::Elem otherMedal = items.addDict(nullptr);
    otherMedal.addString("reward_type", "medal");
    plist::Elem otherInfo = otherMedal.addDict("medal_info");
    otherInfo.addString("medal_type", "arta_orden_def_1");
    otherInfo.addString("medal_tier", "common");
    otherInfo.addInt("grade", 2);
    plist::Elem hero = items.addDict(nullptr);
    hero.addString("reward_type", "unit");
    plist::Elem heroInfo = hero.addDict("hero_info");
    heroInfo.addString("unit_type", "kv_1");
    heroInfo.addString("unit_tier", "epic");
    plist::Elem builder = items.addDict(nullptr);
    builder.addString("reward_type", "war_base_builder");
    plist::Elem video = items.addDict(nullptr);
    video.addString("reward_type", "video");
    plist::Elem money = items.addDict(nullptr);
    money.addString("reward_type", "resource");
    plist::Elem moneyInfo = money.addDict("resource_info");
    moneyInfo.addString("resource_type", "money");
    moneyInfo.addInt("count", -5);

    logs().expectLog(checkReport("!\"Fail to \" \"rewardItem.isValid()\"\" !!!\""));
    const Reward reward = Reward::fromPlist(items);
    const auto medals = reward.getMedals();
    ASSERT_EQ(medals.size(), 2u);
    EXPECT_EQ(medals[0].getMedal().grade, 2u);
    EXPECT_EQ(medals[1].getMedal().grade, 0u) << "only \"madel_grade\" is read";
    ASSERT_EQ(reward.getUnits().size(), 1u);
    EXPECT_EQ(reward.getUnits()[0].getUnit().name, Unit::Name::Kv1);
    EXPECT_EQ(reward.getItemsByType(Kind::WarBaseBuilder).size(), 1u);
    EXPECT_EQ(reward.getNumItems(), 4u) << "the video and the negative money are refused";

    EXPECT_EQ(Reward::fromPlist(medal).getNumItems(), 1u);
    logs().expectLog(checkReport("!\"Fail to \" \"elem.isValid()\"\" !!!\""));
    EXPECT_TRUE(Reward::fromPlist(plist::Elem()).isEmpty());
}

TEST_F(Rewards, MultipliedScalesCountsAndDropsTheRest) {
    Reward reward = rewardOf({gold(10), unit(), RewardItem(Kind::WarBaseBuilder), equipment(2)});
    reward.multiplied(3);
    ASSERT_EQ(reward.getNumItems(), 3u);
    EXPECT_EQ(reward.getItems()[0], gold(30));
    EXPECT_EQ(reward.getItems()[1].getUnit().count, 3u);
    EXPECT_EQ(reward.getItems()[2].getCount(), 6u);
    EXPECT_FALSE(reward.getItems()[2].isNew()) << "a scaled piece is no longer new";

    logs().expectLog(checkReport("!\"count\" \" greater than \" \"10000000\""));
    reward.multiplied(10000001);
    EXPECT_EQ(reward.getItems()[0], gold(30));

    Reward huge = rewardOf({gold(kMax / 2)});
    EXPECT_EQ(huge.multiplied(3).getItems()[0].getCount(), kMax) << "saturates instead of wrapping";
}

TEST_F(Rewards, PercentParts) {
    struct Case {
        RewardItem item;
        uint32_t percent;
        std::vector<RewardItem> part;
    };
    const std::vector<Case> cases = {
        {gold(3), 50, {gold(1)}},
        {gold(1), 50, {}},
        {unit(), 50, {}},
        {unit(), 250, {unit(), unit()}},
        {equipment(3), 50, {RewardItem(equipment(1).getEquip(), 1, false)}},
        {RewardItem(R::EventPoints, 100), 200, {}},
        {RewardItem(R::GoldBattlePassPoint, 100), 200, {}},
        {RewardItem(R::ActivityEventPoints, 100), 200, {}},
        {RewardItem(gameAPI::Medal::Info(gameAPI::Medal::Type(0), gameAPI::Medal::Tier(1), 0, 0), 4, false),
         200,
         {}},
        {gold(kMax), 300, {gold(kMax)}},
    };
    for (const Case& c : cases) {
        Reward reward = rewardOf({c.item});
        const Reward part = reward.getPercentPart(c.percent, false);
        EXPECT_EQ(part.getItems(), c.part) << static_cast<int>(c.item.getType()) << " at " << c.percent;
        EXPECT_FALSE(part.isCollected());
    }
}

TEST_F(Rewards, CollectingHappensOnce) {
    GSProtocol::testing::setServerTime(1700000000);
    std::vector<bool> seen;
    Reward::setCollector([&](const Reward& reward) { seen.push_back(reward.isCollected()); });
    Reward reward = rewardOf({gold(5)});
    EXPECT_TRUE(reward.collect());
    EXPECT_TRUE(reward.isCollected());
    EXPECT_EQ(reward.getCollectedAt(), api_tools::getServerTime());

    const std::string twice = checkReport("!\"Fail to \" \"!mIsCollected\"\" !!!\"");
    logs().expectLog(twice);
    EXPECT_FALSE(reward.collect());
    EXPECT_FALSE(reward.addItem(gold(1), true));
    reward._markAsCollected();
    EXPECT_EQ(logs().count(twice), 3u);
    EXPECT_EQ(seen, std::vector<bool>{false}) << "handed over once, before it is marked";
    EXPECT_EQ(reward.getItems(), std::vector<RewardItem>{gold(5)});
    Reward::setCollector(nullptr);

    EXPECT_TRUE(Reward::emptyReward().isEmpty());
    EXPECT_FALSE(Reward::emptyReward().isCollected());
}

TEST_F(Rewards, ActivityRewardsGetTheirPoints) {
    std::vector<gameAPI::RewardedActivityType> asked;
    Reward::setActivityPointsHook([&](Reward& reward, gameAPI::RewardedActivityType source) {
        asked.push_back(source);
        reward.addItem(RewardItem(R::ActivityEventPoints, 7), true);
    });
    proto_vantor::rewards::Reward message;
    Reward fromIdle;
    EXPECT_TRUE(fromIdle.load(message, gameAPI::RewardedActivityType::IdleQuest, true));
    Reward none;
    EXPECT_TRUE(none.load(message, gameAPI::RewardedActivityType::Num, true));
    message.set_is_collected(true);
    message.set_collected_at(123);
    Reward collected;
    EXPECT_TRUE(collected.load(message, gameAPI::RewardedActivityType::DailyQuest, true));
    Reward::setActivityPointsHook(nullptr);

    EXPECT_EQ(asked, std::vector<gameAPI::RewardedActivityType>{gameAPI::RewardedActivityType::IdleQuest});
    EXPECT_EQ(fromIdle.getItems(), std::vector<RewardItem>{RewardItem(R::ActivityEventPoints, 7)});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(collected.isCollected());
    EXPECT_EQ(collected.getCollectedAt(), 123);
}

TEST_F(Rewards, RandomItemsForTestScreens) {
    game_test::installUnitConfigs();
    Reward reward;
    reward.addRandomItems(20, Kind::Num);
    reward.addRandomItems(3, Kind::Unit);
    EXPECT_GE(reward.getNumItems(), 4u);
    EXPECT_GE(reward.getUnits().size(), 3u);
    for (const RewardItem& item : reward.getItems())
        EXPECT_TRUE(item.isValid());
    reward.addRandomItems(2, Kind::Video);
    EXPECT_TRUE(reward.getVideos().empty());
}

// Per-minute resources turn into what the war base makes in that time.
class PerMinuteRewards : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        gameAPI::context::_createFeatures();
    }
};

TEST_F(PerMinuteRewards, ResolveOverTheWarBasesProduction) {
    auto* base = game_test::FakeWarBase::get();
    ASSERT_NE(base, nullptr);
    base->setProductionPerHour(static_cast<int>(R::Money), 1200);
    base->setProductionPerHour(static_cast<int>(R::Steel), kMax);
    Reward reward =
        rewardOf({RewardItem(R::MoneyPerMinute, 30), RewardItem(R::SteelPerMinute, 120), gold(9)});
    const Reward part = reward.getPercentPart(100, true);
    EXPECT_EQ(reward.getItems(),
              (std::vector<RewardItem>{RewardItem(R::Money, 600), RewardItem(R::Steel, kMax), gold(9)}));
    EXPECT_EQ(part.getItems(), reward.getItems());
}

} // namespace rewards_test
