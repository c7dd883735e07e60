// The alliances' war rating over the bundle's "alliance_war" config of two
// instances: the list fetched once per load of the arena and sharing the
// player's own alliance, its sort, and the brackets of season rewards.
#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"

#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/alliance_state.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <google/protobuf/text_format.h>

#include <initializer_list>

namespace {

using rating_arena::api::AlliancesWarRatingLogic;
using rating_arena::api::RatingArena;

constexpr const char* kRatingPath = "/proto_gs_api/alliances/get_rating";

class WarRating : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        alliances::api::Alliances::registerFeature();
        RatingArena::registerFeature();
        // Instance 1 pays places 1, 2-3 and 4-10 without a power minimum,
        // instance 2 twice as much from 50000 power.
        game_test::installBundleConfig(AlliancesWarRatingLogic::kConfig, "alliance_war");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner()));
        ASSERT_NE(RatingArena::get(), nullptr);
    }
    virtual proto_vantor::OwnerEnterResponse owner() { return {}; }
    void TearDown() override {
        ContextTest::TearDown();
        RatingArena::registerFeature(false);
        alliances::api::Alliances::registerFeature(false);
    }
    static AlliancesWarRatingLogic& logic() { return *AlliancesWarRatingLogic::get(); }
    void answerRating(const std::string& text) {
        const GSProtocol::RequestHandle request = started(kRatingPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        proto_vantor::alliance::GetAllianceRatingResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response));
        answer(request, response);
        frame();
    }
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const auto& alliance : logic())
            out.push_back(alliance->getInternalId().data());
        return out;
    }
};

TEST_F(WarRating, TheListIsFetchedOncePerLoadAndSharesTheOwnAlliance) {
    ASSERT_NO_FATAL_FAILURE(
        game_test::loadAlliances("alliance { internal_alliance_id: \"own\" war_points: 5 }"));
    int calls = 0;
    EXPECT_NE(logic().requestRatings("own", [&] { ++calls; }), 0u);
    ASSERT_NO_FATAL_FAILURE(answerRating(
        "alliances { internal_alliance_id: \"a\" war_points: 50 power: 1 } alliances { internal_alliance_id: "
        "\"own\" war_points: 999 } alliances { internal_alliance_id: \"b\" war_points: 50 power: 9 }"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "own", "b"})) << "the answer's order";
    const auto own = alliances::api::Alliances::get()->getOwnAlliance();
    EXPECT_EQ(*(logic().begin() + 1), own) << "the feature's object";
    EXPECT_EQ(own->getWarPoints(), 5u) << "the answer's values are not applied to it";
    // Equal war points: the stronger first.
    logic().sortRatings();
    EXPECT_EQ(ids(), (std::vector<std::string>{"b", "a", "own"}));

    EXPECT_EQ(logic().requestRatings("own", [&] { ++calls; }), 0u);
    EXPECT_EQ(calls, 2) << "answered at once";

    // A reload of the arena fetches the list again.
    proto_vantor::PartialUpdateResponse update;
    update.mutable_rating_arena();
    ASSERT_TRUE(RatingArena::get()->partialUpdate(update));
    EXPECT_NE(logic().requestRatings("own", [&] { ++calls; }), 0u);
    ASSERT_NO_FATAL_FAILURE(answerRating("alliances { internal_alliance_id: \"c\" }"));
    EXPECT_EQ(ids(), std::vector<std::string>{"c"});

    test_support::logs().expectLog(test_support::checkReport("!\"Fail to \" \"callback\"\" !!!\""));
    EXPECT_EQ(logic().requestRatings("own", nullptr), 0u);
}

// An answer longer than any instance keeps its first alliances, the own
// among them shared, with one report for the answer.
TEST_F(WarRating, ALongAnswerKeepsItsFirstAlliancesWithOneReport) {
    ASSERT_NO_FATAL_FAILURE(game_test::loadAlliances("alliance { internal_alliance_id: \"a2\" }"));
    const int listed = AlliancesWarRatingLogic::kMaxListed;
    std::string text;
    for (int place = 1; place <= listed + 5; ++place)
        text += " alliances { internal_alliance_id: \"a" + std::to_string(place) + "\" }";
    const std::string report =
        test_support::checkReport("!\"response->alliances()\" \" greater than \" \"kMaxListed\"");
    test_support::logs().expectLog(report);
    bool called = false;
    EXPECT_NE(logic().requestRatings("a2", [&] { called = true; }), 0u);
    ASSERT_NO_FATAL_FAILURE(answerRating(text));
    EXPECT_TRUE(called);
    EXPECT_EQ(test_support::logs().count(report), 1u);
    ASSERT_EQ(logic().size(), static_cast<size_t>(listed));
    EXPECT_EQ(ids().front(), "a1");
    EXPECT_EQ(ids().back(), "a" + std::to_string(listed));
    EXPECT_EQ(*(logic().begin() + 1), alliances::api::Alliances::get()->getOwnAlliance());

    // A list of the bound itself is no report.
    test_support::logs().clear();
    proto_vantor::PartialUpdateResponse update;
    update.mutable_rating_arena();
    ASSERT_TRUE(RatingArena::get()->partialUpdate(update));
    text.clear();
    for (int place = 1; place <= listed; ++place)
        text += " alliances { internal_alliance_id: \"b" + std::to_string(place) + "\" }";
    EXPECT_NE(logic().requestRatings("a2", [] {}), 0u);
    ASSERT_NO_FATAL_FAILURE(answerRating(text));
    EXPECT_EQ(logic().size(), static_cast<size_t>(listed));
    EXPECT_EQ(test_support::logs().count(report), 0u);
}

class LeaderWarRating : public WarRating {
protected:
    proto_vantor::OwnerEnterResponse owner() override {
        game_test::installBundleConfig(6, "alliance");
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("alliance_leader.textproto");
    }
};

// The leader fixture's instance: twelve alliances, the own third behind a
// stronger one of equal war points.
TEST_F(LeaderWarRating, PutsTheOwnAllianceThird) {
    const auto own = alliances::api::Alliances::get()->getOwnAlliance();
    ASSERT_NE(own, nullptr);
    bool called = false;
    EXPECT_NE(logic().requestRatings(own->getInternalId().data(), [&] { called = true; }), 0u);
    const GSProtocol::RequestHandle request = started(kRatingPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, game_test::ownerFixture<proto_vantor::alliance::GetAllianceRatingResponse>(
                        "alliance_leader_war_rating.textproto"));
    frame();
    ASSERT_TRUE(called);
    logic().sortRatings();
    EXPECT_EQ(ids(), (std::vector<std::string>{"all-2", "all-3", "all-1", "all-4", "all-5", "all-6", "all-7",
                                               "all-8", "all-9", "all-10", "all-11", "all-12"}));
    EXPECT_EQ(*(logic().begin() + 2), own);
}

TEST_F(WarRating, SeasonRewardsFollowTheBracketsOfTheInstance) {
    struct Case {
        int instance;
        uint32_t place;
        uint64_t gold;
    };
    const auto expectGold = [](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.instance) + " place " + std::to_string(c.place));
            const gameAPI::Reward reward = AlliancesWarRatingLogic::getSeasonReward(c.instance, c.place);
            EXPECT_EQ(reward.getResources().getAmount(gameAPI::resource::Type::Gold), c.gold);
        }
    };
    expectGold({Case{1, 1, 300}, Case{1, 2, 200}, Case{1, 3, 200}, Case{1, 4, 100}, Case{1, 10, 100},
                Case{1, 11, 0}, Case{1, 0, 0}, Case{2, 1, 600}, Case{2, 10, 200}});
    EXPECT_EQ(AlliancesWarRatingLogic::getInstancesCount(), 2);
    EXPECT_EQ(AlliancesWarRatingLogic::getSeasonRewardsCount(1), 3);
    EXPECT_EQ(AlliancesWarRatingLogic::getBattlePowerMin(1), 1) << "without the key";
    EXPECT_EQ(AlliancesWarRatingLogic::getBattlePowerMin(2), 50000);

    // A config no player meets: one instance, whose brackets leave place 4
    // out and begin with place 0 alone.
    test_support::logs().expectLog(test_support::checkReport("!\"Fail to \" \"result > 1\"\" !!!\""));
    game_test::installConfigPlist(AlliancesWarRatingLogic::kConfig, "alliance_war_one_instance");
    EXPECT_EQ(AlliancesWarRatingLogic::getInstancesCount(), 0);
    expectGold({Case{1, 0, 7}, Case{1, 1, 300}, Case{1, 3, 300}, Case{1, 4, 0}, Case{1, 5, 100}});
    EXPECT_EQ(AlliancesWarRatingLogic::getBattlePowerMin(1), 5000);
}

} // namespace
