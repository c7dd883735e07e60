// Rising commanders: the rules of "commanders_fuse_settings" (common: two
// common donors of the target's faction up to level 10; rare: three of its
// name; epic_plus: one epic_plus of any faction),
// the checks of chosen donors, the auto-rise list and the effects of rises.
#include "tests/sources/Features/CommandersLogic/Api/commanders_fixture.h"

#include <gtest/gtest.h>

namespace commanders_test {
namespace {

using Rise = api::CommanderRisingLogic::ResultCode;
using RiseInfo = api::CommanderRisingLogic::RiseInfo;

class CommanderRisingTest : public CommandersTest {
protected:
    api::CommanderRisingLogic& logic() { return *api::getCommanderRisingLogic(); }

    static uint32_t add(Name name, Tier tier, uint32_t level) {
        Commander commander;
        EXPECT_TRUE(commander.init(name, tier, level, false));
        EXPECT_TRUE(inventory()->addCommander(commander));
        return commander.getUID();
    }
    std::vector<RiseInfo> collect() {
        logic().collectCommandersForAutoRise();
        return logic().getAutoRiseList();
    }
    // The apply batches posted so far.
    static size_t appliesPosted() { return gameAPI::protocol::testing::applyRequestsInFlight().size(); }
    static std::vector<std::string> lastAppliedBatch() {
        proto_vantor::ApplyOwnerActionRequest batch;
        EXPECT_TRUE(batch.ParseFromString(
            gs_test::sentEnvelope(gameAPI::protocol::testing::applyRequestsInFlight().back())
                .serialized_message()));
        std::vector<std::string> actions;
        for (const auto& action : batch.actions()) {
            const game_test::RecordedAction recorded = game_test::describe(action);
            actions.push_back(std::to_string(recorded.category) + "." + std::to_string(recorded.member) +
                              " " + recorded.fields);
        }
        return actions;
    }
};

TEST_F(CommanderRisingTest, RisingParamsFromTheConfig) {
    const auto common = api::CommanderRisingLogic::getRisingParams(Name::GZhukov, Tier::Common);
    ASSERT_EQ(common.requirements.size(), 1u);
    EXPECT_EQ(common.requirements[0], (api::CommanderRisingLogic::DonorRequirement{
                                          Name::Num, Tier::Common, gameAPI::Unit::Faction::Ussr, 10, 2}));
    EXPECT_EQ(common.totalCount, 2);
    const auto rare = api::CommanderRisingLogic::getRisingParams(Name::GZhukov, Tier(1));
    ASSERT_EQ(rare.requirements.size(), 1u);
    EXPECT_EQ(rare.requirements[0].name, Name::GZhukov) << "is_same_commanders";
    EXPECT_TRUE(api::CommanderRisingLogic::getRisingParams(Name::AVasilevsky, Tier(1)).empty())
        << "at its kind's highest tier";

    plist::Elem broken = game_test::configDict(17, "commanders_fuse_settings.rare_plus");
    broken.addString("tier", "rare");
    broken.addInt("count", 0);
    game_test::configDict(17, "commanders_fuse_settings.epic").addString("tier", "nope");
    game_test::configDict(17, "commanders_fuse_settings.epic").addInt("count", 1);
    const std::string invalid = "!\"Invalid rising params!\"";
    logs().expectLog(checkReport(invalid));
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" name!\""));
    EXPECT_TRUE(api::CommanderRisingLogic::getRisingParams(Name::GZhukov, Tier(2)).empty()) << "count 0";
    EXPECT_TRUE(logs().contains("For tier: 'rare_plus'"));
    EXPECT_TRUE(api::CommanderRisingLogic::getRisingParams(Name::GZhukov, Tier(3)).empty())
        << "tier \"nope\"";
    EXPECT_TRUE(logs().contains("For tier: 'epic'"));
    EXPECT_EQ(logs().count(checkReport(invalid)), 2u);
}

struct RiseCase {
    const char* name;
    uint32_t uid;
    std::vector<uint32_t> donors;
    uint32_t academyLevel;
    Rise check;
    Rise can;
};

TEST_F(CommanderRisingTest, ChecksOfChosenDonorsTable) {
    const std::string duplicates = checkReport("!\"There are duplicates in donor UIDs!\"");
    logs().expectLog(duplicates);
    const RiseCase cases[] = {
        {"two USSR commons", 301, {302, 304}, 3, Rise::Ok, Rise::Ok},
        {"a donor above the auto level chosen by hand", 301, {304, 302}, 3, Rise::Ok, Rise::Ok},
        {"one donor short", 301, {302}, 3, Rise::Ok, Rise::DonorsNotSuitable},
        {"a copy leaves slots unfilled: 5 before 6", 301, {305, 305}, 3, Rise::Ok, Rise::DonorsNotSuitable},
        {"a copy fills every slot", 301, {302, 302}, 3, Rise::Ok, Rise::DuplicateDonors},
        {"a locked donor is no candidate", 301, {302, 303}, 3, Rise::Ok, Rise::DonorsNotSuitable},
        {"at the kind's highest tier", 306, {}, 3, Rise::CannotRise, Rise::CannotRise},
        {"no academy", 301, {302, 304}, 0, Rise::AcademyLevelTooLow, Rise::AcademyLevelTooLow},
        {"at the academy's highest tier", 307, {308}, 3, Rise::AcademyLevelTooLow, Rise::AcademyLevelTooLow},
        {"below it", 307, {308}, 4, Rise::Ok, Rise::Ok},
        {"no such commander", 999, {302}, 3, Rise::CommanderNotFound, Rise::CommanderNotFound},
    };
    for (const RiseCase& c : cases) {
        SCOPED_TRACE(c.name);
        setAcademyLevel(c.academyLevel);
        EXPECT_EQ(logic().checkRise(c.uid, true), c.check);
        EXPECT_EQ(logic().canRise(c.uid, c.donors), c.can);
        EXPECT_EQ(logic().isRiseAllowed(c.uid, c.donors), c.can == Rise::Ok);
    }
    EXPECT_EQ(logs().count(duplicates), 2u) << "asked by canRise and isRiseAllowed";
    {
        WithoutWarBase noBase;
        EXPECT_EQ(logic().checkRise(301, true), Rise::Ok) << "no war base: no academy limit";
    }
    EXPECT_EQ(logic().checkRise(306, false), Rise::CannotRise);
    EXPECT_EQ(logic().getDonorCandidates(301), (std::vector<uint32_t>{302, 304})) << "303 locked, 305 German";
    EXPECT_TRUE(logic().hasEnoughDonors(301));
    EXPECT_FALSE(logic().hasEnoughDonors(310)) << "one other American";
}

TEST_F(CommanderRisingTest, MatchingFillsSlotsInOrderAndNamesWhatIsMissing) {
    const auto params = api::CommanderRisingLogic::getRisingParams(Name::GZhukov, Tier::Common);
    const auto slots = logic().matchDonors(params, {305, 302});
    ASSERT_EQ(slots.slots.size(), 2u);
    EXPECT_EQ(slots.slots[0].uid, 302u);
    EXPECT_EQ(slots.slots[1].uid, 0u);
    EXPECT_EQ(slots.missing, 1);
    const auto missing = logic().getMissingRequirements(slots);
    ASSERT_EQ(missing.requirements.size(), 1u);
    EXPECT_EQ(missing.requirements[0], (api::CommanderRisingLogic::DonorRequirement{
                                           Name::Num, Tier::Common, gameAPI::Unit::Faction::Ussr, 10, 1}));
    EXPECT_EQ(missing.totalCount, 1);
    EXPECT_TRUE(logic().getMissingRequirements(logic().matchDonors(params, {302, 304})).empty());
}

TEST_F(CommanderRisingTest, AutoRiseListTable) {
    // Academy 3: tiers 0 to 3. 304 (level 12) leads tier 0 and takes the two
    // USSR commons up to level 10; 301 is consumed and never a target.
    EXPECT_EQ(collect(), (std::vector<RiseInfo>{{304, {302, 301}}}));

    setAcademyLevel(4);
    EXPECT_EQ(collect(), (std::vector<RiseInfo>{{307, {308}}, {304, {302, 301}}}))
        << "of two epic_plus of one name only the better one is a target";
    const uint32_t legendary = add(Name::ERommel, Tier(5), 1);
    EXPECT_EQ(collect(), (std::vector<RiseInfo>{{304, {302, 301}}})) << "none with a legendary of its name";
    inventory()->removeCommander(legendary);

    setAcademyLevel(0);
    EXPECT_EQ(logic().checkRise(307, true), Rise::AcademyLevelTooLow);
    EXPECT_EQ(collect(), (std::vector<RiseInfo>{{304, {302, 301}}})) << "tier 0 only";

    // With "auto_fuse_max_level" 0 only donors of the target's name count.
    game_test::configDict(17, "commanders_fuse_settings.common").removeElem("auto_fuse_max_level");
    EXPECT_TRUE(collect().empty());
    const uint32_t zhukov = add(Name::GZhukov, Tier::Common, 50);
    EXPECT_TRUE(collect().empty()) << "one of its name is not enough";
    const uint32_t second = add(Name::GZhukov, Tier::Common, 60);
    EXPECT_EQ(collect(), (std::vector<RiseInfo>{{second, {301, zhukov}}}));
}

TEST_F(CommanderRisingTest, EachSortComputesACommandersPowerOnce) {
    for (uint32_t uid : {301, 302, 303, 304, 305, 306, 307, 308, 309, 310})
        inventory()->removeCommander(uid);
    // At most two commanders per faction, all at one level: every pair is
    // tied and none finds two donors, so only the targets are sorted.
    for (Name name : {Name::GZhukov, Name::KRokossovsky, Name::ERommel, Name::DEisenhower, Name::BMontgomery,
                      Name::ATedder})
        add(name, Tier::Common, 1);
    const uint64_t before = api::CommanderRisingLogic::testing::powerComputations();
    EXPECT_TRUE(collect().empty());
    EXPECT_EQ(api::CommanderRisingLogic::testing::powerComputations() - before, 6u);
}

TEST_F(CommanderRisingTest, ARiseAppliesInOrderAndFlushesAtOnce) {
    const size_t posted = appliesPosted();
    ASSERT_TRUE(logic().rise(301, {304, 302}));
    EXPECT_EQ(timeline->take(), (std::vector<std::string>{
                                    "formation 304",
                                    "formation 302",
                                    "reward commander_exp 65, money 1000",
                                    "q93 1",
                                    "q146 1",
                                    "q85 1",
                                    "q84 1",
                                    "units changed",
                                    "e252 301",
                                }));
    ASSERT_EQ(appliesPosted(), posted + 1) << "sent at once";
    EXPECT_EQ(lastAppliedBatch(),
              (std::vector<std::string>{
                  "23.4 target_commander_id: 301 donor_commander_ids: 304 donor_commander_ids: 302"}));
    EXPECT_EQ(commander(301)->getTier(), Tier(1));
    EXPECT_EQ(commander(302), nullptr);
    EXPECT_EQ(commander(304), nullptr);
    EXPECT_TRUE(logic().getAutoRiseList().empty()) << "recollected without the donors";

    const std::string refused =
        checkReport("!\"Fail to \" \"canRise(uid, donorUIDs) == ResultCode::Ok\"\" !!!\"");
    logs().expectLog(refused);
    EXPECT_FALSE(logic().rise(310, {309}));
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_EQ(appliesPosted(), posted + 1);
}

TEST_F(CommanderRisingTest, AListOfRisesIsCheckedWholeThenSentOnceWith179) {
    const uint32_t ussr = add(Name::RMalinovsky, Tier::Common, 1);
    const uint32_t american = add(Name::DMacarthur, Tier::Common, 1);
    const std::string refused = checkReport("!\"Fail to \" \"canRise(infos)\"\" !!!\"");
    logs().expectLog(refused);
    const std::vector<RiseInfo> sharedDonor{{301, {302, ussr}}, {304, {302, ussr}}};
    EXPECT_TRUE(logic().canRise(301, {302, ussr}) == Rise::Ok &&
                logic().canRise(304, {302, ussr}) == Rise::Ok);
    EXPECT_FALSE(logic().canRise(sharedDonor)) << "each passes alone, not together";
    EXPECT_FALSE(logic().canRise(std::vector<RiseInfo>{{301, {302, ussr}}, {304, {301, 302}}}))
        << "a target consumed by another entry";
    EXPECT_FALSE(logic().rise(sharedDonor));
    EXPECT_EQ(logs().count(refused), 1u);

    const size_t posted = appliesPosted();
    const std::vector<RiseInfo> batch{{301, {302, ussr}}, {310, {309, american}}};
    ASSERT_TRUE(logic().canRise(batch));
    ASSERT_TRUE(logic().rise(batch));
    const std::vector<std::string> lines = timeline->take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "e179 0"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "q93 1"), 2);
    EXPECT_EQ(lines.back(), "e179 0");
    ASSERT_EQ(appliesPosted(), posted + 1);
    EXPECT_EQ(lastAppliedBatch().size(), 2u);
    EXPECT_EQ(commander(310)->getTier(), Tier(1));
}

} // namespace
} // namespace commanders_test
