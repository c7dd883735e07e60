// The commander summons on the in-process transport: the dog-tag and summon
// volume checks, the free summon that fits the slots, the summons' spends and
// requests, and what an answer brings in which order.
#include "sources/Tools/UI/library/neighbour_values.h"
#include "tests/sources/Features/CommandersLogic/Api/commanders_fixture.h"

#include <gtest/gtest.h>

namespace commanders_test {
namespace {

using Summon = api::CommanderSummonLogic::ResultCode;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using ResultInfo = gameAPI::BaseSummonLogic::ResultInfo;
using SummonResponse = proto_vantor::summon::SummonCommandersResponse;

class CommanderSummonTest : public CommandersTest {
protected:
    api::CommanderSummonLogic& logic() { return *api::getCommanderSummonLogic(); }

    // The request the transport runs for `path`, its count as text.
    std::string posted(const std::string& path, GSProtocol::RequestHandle& request) {
        request = started(path);
        if (request == GS_HANDLE_INVALID)
            return "none";
        const std::string bytes = messageOf(request);
        if (path.find("dog_tags") != std::string::npos) {
            proto_vantor::summon::SummonCommandersByDogTagsRequest message;
            EXPECT_TRUE(message.ParseFromString(bytes));
            return game_test::fieldsOf(message);
        }
        proto_vantor::summon::SummonCommandersRequest message;
        EXPECT_TRUE(message.ParseFromString(bytes));
        return game_test::fieldsOf(message);
    }
    void answerWith(GSProtocol::RequestHandle request, const SummonResponse& response, const bool& done) {
        answer(request, response);
        for (int i = 0; i < 30 && !done; ++i)
            frame();
    }
    static SummonResponse
    response(std::initializer_list<std::tuple<uint32_t, proto_vantor::CommanderType, int>> list) {
        SummonResponse message;
        for (const auto& [uid, type, tier] : list) {
            proto_vantor::Commander* commander = message.add_commanders();
            commander->set_commander_id(uid);
            commander->mutable_info()->set_type(type);
            commander->mutable_info()->set_tier(static_cast<proto_vantor::CommanderTier>(tier));
            commander->mutable_info()->set_level(1);
        }
        return message;
    }
};

struct DogTagCase {
    const char* name;
    int tier;
    uint32_t count;
    int perCommander; // 0 keeps the config's 60
    uint64_t owned;
    uint32_t capacity;
    Summon result;
    const char* report; // expected check report, or null
};

TEST_F(CommanderSummonTest, DogTagChecksTable) {
    const DogTagCase cases[] = {
        {"1000 rare commanders need 60000 tags", 1, 1000, 0, 60000, 2000, Summon::Ok, nullptr},
        {"one tag short", 1, 1000, 0, 59999, 2000, Summon::NotEnoughResources, nullptr},
        {"no room for 1000", 1, 1000, 0, 60000, 1009, Summon::InventoryFull, nullptr},
        {"1001", 1, 1001, 0, 1000000, 2000, Summon::InvalidRequest, "!\"count\" \" greater than \" \"1000\""},
        {"none", 1, 0, 0, 1000000, 2000, Summon::InvalidRequest, "!\"count\" \" less than \" \"1\""},
        {"rare_plus has no tags", 2, 1, 0, 1000000, 2000, Summon::InvalidRequest,
         "!\"Invalid dog tag type!\""},
        {"no such tier", 115, 1, 0, 1000000, 2000, Summon::InvalidRequest,
         "!\"Invalid \" \"Commander::Tier\" \" enum value!!!\""},
        {"a price above 10000", 3, 1, 10001, 1000000, 2000, Summon::InvalidRequest,
         "!\"summonCost.amount\" \" greater than \" \"10000\""},
        {"a price of 0", 3, 1, -1, 1000000, 2000, Summon::InvalidRequest,
         "!\"summonCost.amount\" \" less than \" \"1\""},
    };
    logs().expectLog(checkReport("!\"Invalid \" \"resource::Type\" \" enum value!!!\""));
    for (const DogTagCase& c : cases) {
        SCOPED_TRACE(c.name);
        plist::Elem root(config::get(17));
        root.removeElem("dog_tags_count_for_summon");
        root.addInt("dog_tags_count_for_summon", c.perCommander == 0 ? 60 : std::max(c.perCommander, 0));
        setOwned(Resource::CommanderRareDogTags, c.owned);
        setOwned(Resource::CommanderEpicDogTags, c.owned);
        setCapacity(c.capacity);
        if (c.report)
            logs().expectLog(checkReport(c.report));
        EXPECT_EQ(logic().canSummonByDogTags(Tier(c.tier), c.count), c.result);
        if (c.report) {
            EXPECT_TRUE(logs().contains(checkReport(c.report)));
        }
    }
    EXPECT_EQ(api::CommanderSummonLogic::getDogTagsSummonPrice(Tier(3)),
              std::make_pair(Resource::CommanderEpicDogTags, uint64_t{0}));
}

// The toolkit's dog-tag texts read the count the registered feature reads,
// and the config's default once the feature is gone.
TEST_F(CommanderSummonTest, TheToolkitsDogTagCountIsTheSummonLogics) {
    plist::Elem root(config::get(17));
    root.removeElem("dog_tags_count_for_summon");
    root.addInt("dog_tags_count_for_summon", 45);
    EXPECT_EQ(api::getDogTagsForSummon(), 45);
    api::CommandersLogic::registerFeature(false);
    EXPECT_EQ(api::getDogTagsForSummon(), 60);
    api::CommandersLogic::registerFeature();
}

TEST_F(CommanderSummonTest, SummonVolumesCheckTheirTierAndMakeTheCommanderHere) {
    const std::string invalid = checkReport("!\"Inavalid commander tier\"");
    logs().expectLog(invalid);
    EXPECT_EQ(logic().canApplySummonVolume(Name::GZhukov, Tier(2)), Summon::InvalidRequest);
    EXPECT_EQ(logs().count(invalid), 1u);
    EXPECT_EQ(logic().canApplySummonVolume(Name::GZhukov, Tier(4)), Summon::NotEnoughResources);
    setCapacity(10);
    EXPECT_EQ(logic().canApplySummonVolume(Name::GZhukov, Tier(9)), Summon::InventoryFull);
    EXPECT_FALSE(logic().applySummonVolume(Name::GZhukov, Tier(9), nullptr));
    setCapacity(16);

    std::vector<std::string> seen;
    timeline->watchActions = true;
    ASSERT_TRUE(logic().applySummonVolume(Name::WKeitel, Tier(9), [&](const ResultInfo& result) {
        ASSERT_EQ(result.commanders.size(), 1u);
        timeline->add("callback " + std::to_string(result.commanders[0].getUID()));
    }));
    const uint32_t uid = inventory()->getCommanders().back()->getUID();
    EXPECT_EQ(uid, 1000u) << "the next uid of the owner's base";
    EXPECT_EQ(timeline->take(), (std::vector<std::string>{
                                    "spend 214 1 CommanderSummonVolume",
                                    "action 23.7 resource_type: 215 commander_type: 9",
                                    "q86 1",
                                    "q84 1",
                                    "callback 1000",
                                }))
        << "the callback comes after the quest events";
    EXPECT_EQ(commander(uid)->getTier(), Tier(9));
    EXPECT_EQ(commander(uid)->getLevel(), 1u);
    EXPECT_TRUE(api::getCommandersJournal()->isOpened(Name::WKeitel));
}

TEST_F(CommanderSummonTest, AnAnswerReachesTheCallbackBeforeTheQuestsAndSkipsUnreadableCommanders) {
    setOwned(Resource::Gold, 100);
    timeline->take();
    bool done = false;
    ASSERT_TRUE(logic().summon(false, PackSize::One, [&](const ResultInfo& result) {
        std::string uids;
        for (const Commander& c : result.commanders)
            uids += " " + std::to_string(c.getUID()) + (commander(c.getUID()) ? "" : "?");
        timeline->add("callback" + uids);
        done = true;
    }));
    GSProtocol::RequestHandle request;
    EXPECT_EQ(posted("/proto_gs_api/summon/summon_commanders_by_gold", request), "count: 1");
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" enum value!!!\""));
    answerWith(request,
               response({{2001, proto_vantor::W_KEITEL, 4},
                         {2002, proto_vantor::COMMANDER_NOT_SET, 1},
                         {2003, proto_vantor::G_ZHUKOV, 2}}),
               done);
    ASSERT_TRUE(done);
    EXPECT_EQ(timeline->take(), (std::vector<std::string>{
                                    "spend 0 100 CommandersSummon",
                                    "callback 2001 2003",
                                    "q147 1",
                                    "q86 1",
                                    "q146 1",
                                    "q85 1",
                                    "q84 2",
                                }));
    EXPECT_EQ(Commander::getLastUID(false), 2004u) << "loaded uids raise the counters";
    EXPECT_EQ(Commander::getLastUID(true), 2004u);
}

TEST_F(CommanderSummonTest, AnEmptyAnswerStillCallsBackAndCountsNothing) {
    bool done = false;
    size_t received = 99;
    ASSERT_TRUE(logic().summonByPoints([&](const ResultInfo& result) {
        received = result.commanders.size();
        done = true;
    }));
    GSProtocol::RequestHandle request;
    EXPECT_EQ(posted("/proto_gs_api/summon/summon_commanders_by_points", request), "count: 2")
        << "250 points at 100 each";
    answerWith(request, SummonResponse(), done);
    ASSERT_TRUE(done);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(timeline->take(), (std::vector<std::string>{"q84 0"}));
}

TEST_F(CommanderSummonTest, AFreeSummonAsksForWhatFitsAndNothingWithoutRoom) {
    ASSERT_EQ(logic().getSummonFree().getAvailableCount(), 3u);
    setCapacity(12);
    ASSERT_TRUE(logic().summonFree(nullptr));
    GSProtocol::RequestHandle request;
    EXPECT_EQ(posted("/proto_gs_api/summon/summon_commanders_free", request), "count: 2");
    EXPECT_EQ(logic().getSummonFree().getAvailableCount(), 1u);
    setCapacity(10);
    EXPECT_FALSE(logic().summonFree(nullptr));
    EXPECT_EQ(logic().getSummonFree().getAvailableCount(), 1u);
}

TEST_F(CommanderSummonTest, SummonsSpendWithTheirReasonsOnlyWhenTheRequestCanLeave) {
    ASSERT_TRUE(logic().summonFaction(PackSize::One, nullptr));
    GSProtocol::RequestHandle request;
    EXPECT_EQ(posted("/proto_gs_api/summon/summon_commanders_by_faction_folders", request), "count: 1");
    answer(request, SummonResponse());
    EXPECT_EQ(logic().summonByDogTags(Tier(1), 4, nullptr) != 0, true);
    EXPECT_EQ(posted("/proto_gs_api/summon/summon_commanders_by_dog_tags", request),
              "resource { resource_type: 152 amount: 240 }");
    EXPECT_EQ(timeline->take(), (std::vector<std::string>{"spend 153 1 CommandersSummonFaction",
                                                          "spend 151 240 CommanderSummonDogTags", "q84 0"}))
        << "the faction answer arrives with a later frame";

    gameAPI::protocol::endSession();
    EXPECT_EQ(logic().checkSummon(false, PackSize::One), static_cast<uint32_t>(Summon::InvalidRequest));
    EXPECT_FALSE(logic().summon(false, PackSize::One, nullptr));
    EXPECT_EQ(logic().summonByDogTags(Tier(1), 1, nullptr), 0u);
    EXPECT_EQ(timeline->take(), std::vector<std::string>{}) << "nothing spent";
    EXPECT_EQ(owned(Resource::CommanderRareDogTags), 10u);
}

} // namespace
} // namespace commanders_test
