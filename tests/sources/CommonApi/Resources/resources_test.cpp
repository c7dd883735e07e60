// Resource kinds, their groups and the list operations, with the reports
// each check makes.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace resources_test {

using gameAPI::ResourceInfo;
using gameAPI::Resources;
using gameAPI::resource::Type;
using test_support::checkReport;
using test_support::logs;
namespace resource = gameAPI::resource;

const std::string kInvalidType = checkReport("!\"Invalid \" \"Type\" \" enum value!!!\"");
const std::string kInvalidResourceType = checkReport("!\"Invalid \" \"resource::Type\" \" enum value!!!\"");

Type T(int value) {
    return static_cast<Type>(value);
}

TEST(ResourceKinds, EveryNameRoundTripsAndTheProtocolIsOneHigher) {
    std::set<std::string> seen;
    for (int i = 0; i < 227; ++i) {
        const std::string name = resource::typeToString(T(i));
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(resource::typeFromString(name.c_str()), T(i)) << name;
        EXPECT_EQ(resource::typeToProto(T(i)), i + 1);
        EXPECT_EQ(resource::typeFromProto(i + 1), T(i));
    }
    EXPECT_STREQ(resource::typeToString(Type::Gold), "gold");
    EXPECT_STREQ(resource::typeToString(T(226)), "rare_summon_volume");
    EXPECT_EQ(resource::typeToProto(T(226)), 227);

    logs().expectLog(kInvalidType);
    EXPECT_EQ(resource::typeFromProto(0), Type::Num);
    EXPECT_EQ(resource::typeFromProto(228), Type::Num);
    EXPECT_STREQ(resource::typeToString(Type::Num), "");
    EXPECT_EQ(resource::typeToProto(Type::Num), 0);
    EXPECT_EQ(logs().count(kInvalidType), 4u);

    const std::string unknown = checkReport("!\"Invalid \" \"Type\" \" name!\"");
    logs().expectLog(unknown);
    EXPECT_EQ(resource::typeFromString("diamonds"), Type::Num);
    EXPECT_EQ(resource::typeFromString(""), Type::Num);
    EXPECT_EQ(resource::typeFromString(nullptr), Type::Num);
    EXPECT_EQ(logs().count(unknown), 3u);
    EXPECT_TRUE(logs().contains("null"));
}

TEST(ResourceKinds, EachGroupHoldsExactlyItsKinds) {
    using Predicate = bool (*)(Type);
    auto span = [](int first, int last) {
        std::set<int> kinds;
        for (int i = first; i <= last; ++i)
            kinds.insert(i);
        return kinds;
    };
    auto join = [](std::set<int> a, const std::set<int>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const struct {
        const char* name;
        Predicate predicate;
        std::set<int> kinds;
    } groups[] = {
        {"per minute", resource::isPerMinuteResource, join(span(16, 20), {150})},
        {"unit summon volume", resource::isUnitSummonVolume, join(span(202, 207), {23, 226})},
        {"commander summon volume", resource::isCommanderSummonVolume, span(208, 214)},
        {"summon volume", resource::isSummonVolume, join(join(span(202, 207), {23, 226}), span(208, 214))},
        {"random equipment set", resource::isRandomEquipmentSet, join(span(29, 38), {158, 159})},
        {"equipment set", resource::isEquipmentSet, join(span(39, 47), {160, 161})},
        {"faction equipment set", resource::isFactionEquipmentSet, span(176, 186)},
        {"random medal set", resource::isRandomMedalSet, join(span(51, 59), {156, 157})},
        {"medal set", resource::isMedalSet, span(187, 197)},
        {"fixed set", resource::isFixedSet, join(join(span(39, 47), {160, 161}), span(176, 197))},
        {"medal token", resource::isMedalToken, {154, 155}},
        {"faction blueprint", resource::isFactionBlueprint, span(131, 142)},
        {"faction emblem", resource::isFactionEmblem, span(198, 201)},
        {"faction emblem set", resource::isFactionEmblemSet, join(span(112, 120), {172, 173})},
        {"random faction emblem set", resource::isRandomFactionEmblemSet, join(span(121, 129), {174, 175})},
        {"folder", resource::isFolder, join(span(6, 7), span(143, 145))},
        {"event multiplier", resource::isEventMultiplier, span(146, 148)},
        {"badge", resource::isBadge, join(span(216, 223), {63})},
        {"avatar frame", resource::isAvatarFrame, {225}},
    };
    for (const auto& group : groups) {
        std::set<int> found;
        for (int i = -1; i <= 227; ++i)
            if (group.predicate(T(i)))
                found.insert(i);
        EXPECT_EQ(found, group.kinds) << group.name;
    }
}

TEST(ResourceKinds, PerMinuteKindsProduceTheirBase) {
    const std::pair<const char*, const char*> pairs[] = {
        {"money_per_minute", "money"},
        {"steel_per_minute", "steel"},
        {"oil_per_minute", "oil"},
        {"unit_exp_per_minute", "unit_exp"},
        {"player_exp_per_minute", "player_exp"},
        {"commander_exp_per_minute", "commander_exp"},
    };
    for (const auto& [perMinute, base] : pairs)
        EXPECT_STREQ(resource::typeToString(resource::getPerMinuteBase(resource::typeFromString(perMinute))),
                     base);
    const std::string wrong = checkReport("isPerMinuteResource(typePerMinute) && \"Wrong type.\"");
    logs().expectLog(wrong);
    EXPECT_EQ(resource::getPerMinuteBase(Type::Gold), Type::Num);
    EXPECT_EQ(logs().count(wrong), 1u);
}

TEST(ResourceLists, AddAppendAndMerge) {
    Resources added{{Type::Gold, 3}};
    added.addResource({Type::Gold, 5});
    EXPECT_EQ(added, (Resources{{Type::Gold, 8}}));
    Resources appended{{Type::Gold, 3}};
    appended.appendResource({Type::Gold, 5});
    EXPECT_EQ(appended.size(), 2u);

    Resources mixed{{Type::Oil, 1}, {Type::Gold, 2}, {Type::Oil, 3}, {Type::Money, 0}};
    mixed.merge();
    EXPECT_EQ(mixed, (Resources{{Type::Oil, 4}, {Type::Gold, 2}, {Type::Money, 0}}));
    mixed.removeEmpty();
    EXPECT_EQ(mixed, (Resources{{Type::Oil, 4}, {Type::Gold, 2}}));
    mixed.sortByType();
    EXPECT_EQ(mixed, (Resources{{Type::Gold, 2}, {Type::Oil, 4}}));

    logs().expectLog(kInvalidResourceType);
    mixed.addResource({Type::Num, 1});
    mixed.appendResource({T(300), 1});
    EXPECT_EQ(mixed.size(), 2u);
    EXPECT_EQ(logs().count(kInvalidResourceType), 2u);

    EXPECT_TRUE(Resources{}.isEmpty());
    EXPECT_TRUE((Resources{{Type::Gold, 0}}).isEmpty());
}

TEST(ResourceLists, SumsAndProductsSaturate) {
    constexpr uint64_t kMax = UINT64_MAX;
    Resources stock{{Type::Gold, kMax - 1}};
    stock.addResource({Type::Gold, 5});
    EXPECT_EQ(stock.getAmount(Type::Gold), kMax);
    Resources product{{Type::Gold, uint64_t(1) << 40}};
    product.multiply(1u << 30);
    EXPECT_EQ(product.getAmount(Type::Gold), kMax);
    Resources coef{{Type::Gold, kMax / 2}};
    coef.multiplyByCoef(100000);
    EXPECT_EQ(coef.getAmount(Type::Gold), kMax) << "the double is clamped before it is converted";
}

TEST(ResourceLists, CoveringACost) {
    const Resources stock{{Type::Gold, 100}};
    EXPECT_FALSE(stock.hasEnough({}, false));
    EXPECT_TRUE(stock.hasEnough({}, true));
    EXPECT_FALSE(stock.hasEnough({{Type::Gold, 0}}, false));
    EXPECT_FALSE(stock.hasEnough({{Type::Gold, 60}, {Type::Gold, 60}}, false))
        << "listed twice needs the sum";
    EXPECT_TRUE(stock.hasEnough({{Type::Gold, 60}, {Type::Gold, 40}}, false));
    EXPECT_TRUE(stock.hasEnough({{Type::Oil, 0}}, true));
    EXPECT_FALSE(stock.hasEnough({{Type::Oil, 1}}, true));
    EXPECT_TRUE(stock.hasEnoughOf({Type::Oil, 0}));
    logs().expectLog(kInvalidResourceType);
    EXPECT_FALSE(stock.hasEnoughOf({Type::Num, 0}));
}

TEST(ResourceLists, SubtractingNeverGoesBelowZero) {
    Resources stock{{Type::Gold, 30}};
    const std::string tooMuch =
        checkReport("ri.amount >= info.amount && \"Attempt to substruct resource amount more than exists!\"");
    logs().expectLog(tooMuch);
    stock.subtractResource({Type::Gold, 50});
    EXPECT_EQ(stock, (Resources{{Type::Gold, 0}})) << "the entry stays at 0";
    EXPECT_EQ(logs().count(tooMuch), 1u);

    const std::string absent = checkReport("!\"Attempt to substruct nonexistent resource!\"");
    logs().expectLog(absent);
    stock.subtractResource({Type::Oil, 1});
    EXPECT_EQ(stock.size(), 1u);
    EXPECT_EQ(logs().count(absent), 1u);
}

TEST(ResourceLists, ScalingByACoefficientRoundsUp) {
    Resources three{{Type::Gold, 3}};
    three.multiplyByCoef(0.5);
    EXPECT_EQ(three.getAmount(Type::Gold), 2u);
    Resources ten{{Type::Gold, 10}};
    ten.multiplyByCoef(0.85);
    EXPECT_EQ(ten.getAmount(Type::Gold), 9u);
    // The ceiling of the double product: 60 * ((100 - 5) * 0.01) is
    // 57.00000000000001 in doubles (Python's float agrees), so the price is 58.
    Resources price{{Type::Gold, 60}};
    price.multiplyByCoef((100 - 5) * 0.01);
    EXPECT_EQ(price.getAmount(Type::Gold), 58u);

    const std::string tooLarge = checkReport("!\"coef\" \" greater than \" \"10e4\"");
    const std::string negative = checkReport("!\"coef\" \" less than \" \"0.0\"");
    logs().expectLog(tooLarge);
    logs().expectLog(negative);
    Resources kept{{Type::Gold, 3}};
    kept.multiplyByCoef(200000);
    kept.multiplyByCoef(-1);
    const std::string notANumber = checkReport("!std::isnan(coef)");
    logs().expectLog(notANumber);
    kept.multiplyByCoef(std::nan(""));
    EXPECT_EQ(kept.getAmount(Type::Gold), 3u);
    EXPECT_EQ(logs().count(notANumber), 1u);
    EXPECT_EQ(logs().count(tooLarge), 1u);
    EXPECT_EQ(logs().count(negative), 1u);
    EXPECT_TRUE(logs().contains("value '200000'"));
}

TEST(ResourceLists, EntriesByIndex) {
    const Resources list{{Type::Oil, 7}};
    EXPECT_EQ(list.at(0), (ResourceInfo{Type::Oil, 7}));
    const std::string below = checkReport("!\"(int)index\" \" less than \" \"0\"");
    const std::string above = checkReport("!\"(int)index\" \" greater than \" \"(int)mArray.size()-1\"");
    logs().expectLog(below);
    logs().expectLog(above);
    EXPECT_EQ(list.at(-1), (ResourceInfo{Type::Num, 0}));
    EXPECT_EQ(list.at(1), (ResourceInfo{Type::Num, 0}));
    EXPECT_EQ(logs().count(below), 1u);
    EXPECT_EQ(logs().count(above), 1u);
}

// The "game" config's price segments, installed over the engine's configs.
class GoldForTime : public game_test::ContextTest {
protected:
    void setSegments(std::initializer_list<std::pair<int, float>> segments) {
        plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
        plist::Elem array = plist::Elem(root).addArray("gold_per_minute");
        for (const auto& [minutes, rate] : segments) {
            plist::Elem segment = array.addDict(nullptr);
            segment.addInt("minutes", minutes);
            segment.addFloat("gold_per_minute", rate);
        }
        ASSERT_TRUE(config::set(28, root, nullptr));
    }
};

TEST_F(GoldForTime, SegmentsAddUpAndTimeBeyondThemCostsNothingMore) {
    setSegments({{10, 2.0f}, {60, 1.0f}});
    const std::pair<int32_t, uint32_t> cases[] = {
        {0, 0}, {-90, 0}, {90, 3}, {600, 20}, {1800, 40}, {3600, 70}, {7200, 70}, {INT32_MAX, 70},
    };
    for (const auto& [seconds, gold] : cases)
        EXPECT_EQ(resource::getGoldForTime(seconds), gold) << seconds << " s";
}

TEST_F(GoldForTime, ABoundBelowThePreviousAddsNothing) {
    setSegments({{10, 2.0f}, {5, 100.0f}, {20, 1.0f}});
    const std::string report = checkReport("currentMinutes >= prevMinutes");
    logs().expectLog(report);
    EXPECT_EQ(resource::getGoldForTime(15 * 60), 25u);
    EXPECT_EQ(logs().count(report), 1u);
}

} // namespace resources_test
