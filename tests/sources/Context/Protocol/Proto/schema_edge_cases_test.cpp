// Edge cases the battle, campaign, event and economy schemas state about their
// own messages: what a message is on the wire (built by accessors, checked
// against protoc's encoding of the same text) and what a body parses to.
#include "sources/Context/Protocol/Proto/attack.pb.h"
#include "sources/Context/Protocol/Proto/campaign.pb.h"
#include "sources/Context/Protocol/Proto/chain_offers.pb.h"
#include "sources/Context/Protocol/Proto/dollar_shops.pb.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Context/Protocol/Proto/faction_campaign.pb.h"
#include "sources/Context/Protocol/Proto/idle_quests.pb.h"
#include "sources/Context/Protocol/Proto/mail.pb.h"
#include "sources/Context/Protocol/Proto/managers.pb.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/Protocol/Proto/personal_offers.pb.h"
#include "sources/Context/Protocol/Proto/progress_offer.pb.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Context/Protocol/Proto/shop.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/Protocol/Proto/spies.pb.h"
#include "sources/Context/Protocol/Proto/summon_event.pb.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using google::protobuf::Message;
using proto_test::fromHex;
using proto_test::ProtobufLogCapture;
using proto_test::Protoc;
using proto_test::toHex;
namespace pv = proto_vantor;

template <typename T> std::unique_ptr<Message> make(const std::function<void(T&)>& fill = [](T&) {}) {
    auto message = std::make_unique<T>();
    fill(*message);
    return message;
}

// ---- Encoding: a message built by accessors is exactly these bytes. ----

struct EncodeCase {
    const char* name;
    std::function<std::unique_ptr<Message>()> build;
    const char* schemaFile;
    const char* text; // protoc text format of the same message
    const char* hex;
};

const EncodeCase kEncodeCases[] = {
    {"EmptyAttackStartIsZeroBytes", [] { return make<pv::AttackStart>(); }, "attack.proto", "", ""},
    {"SingleArenaInfoSetEmptyIsWritten",
     [] { return make<pv::AttackStart>([](auto& m) { m.mutable_single_arena_info(); }); }, "attack.proto",
     "single_arena_info {}", "32 00"},
    {"CampaignStartWritesOnlyIsInitialized",
     [] {
         return make<pv::AttackStart>([](auto& m) { m.mutable_campaign_info()->set_is_initialized(true); });
     },
     "attack.proto", "campaign_info { is_initialized: true }", "12 02 08 01"},
    {"FirstSpyIndexIsAbsentInsideAPresentInfo",
     [] { return make<pv::AttackStart>([](auto& m) { m.mutable_spies_info()->set_spy_index(0); }); },
     "attack.proto", "spies_info {}", "2A 00"},
    {"FactionCampaignStartOfTheFirstGermanMission",
     [] {
         return make<pv::AttackStart>([](auto& m) {
             m.mutable_faction_campaign_info()->set_mission(1);
             m.mutable_faction_campaign_info()->set_faction(pv::GERMANY);
         });
     },
     "attack.proto", "faction_campaign_info { mission: 1 faction: GERMANY }", "3A 04 08 01 10 04"},
    {"FinishWithPresentEmptyUnitStates",
     [] {
         return make<pv::AttackFinish>([](auto& m) {
             m.set_result(pv::WIN);
             m.mutable_player_unit_states();
             m.mutable_enemy_unit_states();
         });
     },
     "attack.proto", "result: WIN player_unit_states {} enemy_unit_states {}", "08 01 12 00 1A 00"},
    {"RatingArenaFinishWithoutReplay",
     [] {
         return make<pv::AttackFinish>([](auto& m) {
             m.set_result(pv::LOSE);
             m.mutable_rating_arena_info()->set_account_id("a");
         });
     },
     "attack.proto", "result: LOSE rating_arena_info { account_id: \"a\" }", "08 02 2A 03 0A 01 61"},
    {"FinishFieldsAboveOneHundred",
     [] {
         return make<pv::AttackFinish>([](auto& m) {
             m.set_replay_id("r");
             m.mutable_player_commander_states();
         });
     },
     "attack.proto", "replay_id: \"r\" player_commander_states {}", "A2 06 01 72 AA 06 00"},
    {"FormationWithOneEntry",
     [] {
         return make<pv::SaveFormation>(
             [](auto& m) { (*m.mutable_formation()->mutable_commanders())[1] = 9; });
     },
     "attack.proto", "formation { commanders { key: 1 value: 9 } }", "0A 06 12 04 08 01 10 09"},
    {"GainsUseTag26", [] { return make<pv::event::Gains>([](auto& m) { m.add_gains(); }); }, "event.proto",
     "gains {}", "1A 00"},
    {"GainWithZeroParameterIsWritten",
     [] { return make<pv::event::Gain>([](auto& m) { m.set_parameter(pv::UNIT_PARAMETER_NOT_SET); }); },
     "event.proto", "parameter: UNIT_PARAMETER_NOT_SET", "10 00"},
    {"GainWithZeroFactionIsWritten",
     [] {
         return make<pv::event::Gain>([](auto& m) {
             m.set_gain_purpose(pv::event::FACTION);
             m.set_faction(pv::FACTION_NOT_SET);
         });
     },
     "event.proto", "gain_purpose: FACTION faction: FACTION_NOT_SET", "30 02 38 00"},
    {"GainWithoutMembersIsZeroBytes", [] { return make<pv::event::Gain>(); }, "event.proto", "", ""},
    {"DefaultStartMissionRequestIsZeroBytes",
     [] {
         return make<pv::event::EventStartMissionRequest>([](auto& m) {
             m.set_mission(0);
             m.set_use_multiplier(false);
         });
     },
     "event.proto", "", ""},
    {"SetDifficultyZeroIsZeroBytes",
     [] { return make<pv::campaign::SetDifficulty>([](auto& m) { m.set_difficulty(0); }); }, "campaign.proto",
     "", ""},
    {"StageBeyondTheLastNameIsANumber",
     [] {
         return make<pv::campaign::CampaignInfo>(
             [](auto& m) { m.set_current_stage(static_cast<pv::campaign::CampaignStageType>(60)); });
     },
     "campaign.proto", "current_stage: 60", "08 3C"},
    {"GetSpiesRequestIsZeroBytes", [] { return make<pv::GetSpiesRequest>(); }, "spies.proto", "", ""},
    {"CollectedOperationsArePacked",
     [] {
         return make<pv::faction_campaign::FactionCampaign>([](auto& m) {
             m.add_collected_military_operations(pv::faction_campaign::ELNINSKAYA);
             m.add_collected_military_operations(pv::faction_campaign::PLUNDER);
         });
     },
     "faction_campaign.proto", "collected_military_operations: [ELNINSKAYA, PLUNDER]", "42 02 01 14"},
    {"DefaultReinforcementIsZeroBytes", [] { return make<pv::faction_campaign::Reinforcement>(); },
     "faction_campaign.proto", "", ""},
    {"StartVideoCarriesTheTypeAlone",
     [] { return make<pv::WatchVideo>([](auto& m) { m.set_video_type(pv::BATTLE_TRY_VIDEO); }); },
     "video.proto", "video_type: BATTLE_TRY_VIDEO", "08 0D"},
    {"ShownForcedVideoHasNoSkipReason",
     [] {
         return make<pv::PreStartWatchVideo>([](auto& m) {
             m.set_video_type(pv::BATTLE_TRY_VIDEO);
             m.set_is_forced(true);
             m.set_placement_id("p");
             m.set_skip_reason(pv::VIDEO_SKIP_REASON_NOT_SET);
         });
     },
     "video.proto", "video_type: BATTLE_TRY_VIDEO is_forced: true placement_id: \"p\"",
     "08 0D 90 03 01 9A 03 01 70"},
    {"RevenueZeroEncodesTheTypeAlone",
     [] {
         return make<pv::SaveVideoRevenue>([](auto& m) {
             m.set_video_type(pv::BATTLE_TRY_VIDEO);
             m.set_revenue(0.0f);
         });
     },
     "video.proto", "video_type: BATTLE_TRY_VIDEO", "08 0D"},
    {"SettingAVideoInfoClearsThePreviousOne",
     [] {
         return make<pv::WatchVideo>([](auto& m) {
             m.mutable_build_acceleration_video_info()->set_building_id(4);
             m.mutable_ad_quests_video_info()->set_quest_index(2);
         });
     },
     "video.proto", "ad_quests_video_info { quest_index: 2 }", "2A 02 08 02"},
    {"GetShopsRequestIsZeroBytes", [] { return make<pv::GetShopsRequest>(); }, "shop.proto", "", ""},
    {"RefreshRequestNamesItsShop",
     [] { return make<pv::RefreshShopSlotsRequest>([](auto& m) { m.set_shop_type(pv::MAIN_SHOP); }); },
     "shop.proto", "shop_type: MAIN_SHOP", "08 01"},
    {"OfferRequestWithEmptyStringsIsZeroBytes",
     [] {
         return make<pv::StartBuyOfferRequest>([](auto& m) {
             m.set_offer_id("");
             m.set_purchase_product_id("");
         });
     },
     "offers.proto", "", ""},
    {"OfferResponseIsZeroBytes", [] { return make<pv::CancelBuyOfferResponse>(); }, "offers.proto", "", ""},
    {"ChainOfferResponseIsZeroBytes", [] { return make<pv::StartBuyChainOfferResponse>(); },
     "chain_offers.proto", "", ""},
    {"DollarSlotResponseIsZeroBytes", [] { return make<pv::CancelBuyDollarSlotResponse>(); },
     "dollar_shops.proto", "", ""},
    {"GetPersonalOffersRequestIsZeroBytes", [] { return make<pv::GetPersonalOffersRequest>(); },
     "personal_offers.proto", "", ""},
    {"UnitConditionSetEmptyIsWritten",
     [] { return make<pv::ProgressOfferReward>([](auto& m) { m.mutable_unit_reward_conditon(); }); },
     "progress_offer.proto", "unit_reward_conditon {}", "2A 00"},
    {"MailboxWithoutMailsIsZeroBytes", [] { return make<pv::Mailbox>(); }, "mail.proto", "", ""},
    {"MailWithDefaultsCarriesOnlyItsId",
     [] {
         return make<pv::Mail>([](auto& m) {
             m.set_mail_id(7);
             m.set_is_read(false);
         });
     },
     "mail.proto", "mail_id: 7", "08 07"},
    {"MailArgsEntry", [] { return make<pv::Mail>([](auto& m) { (*m.mutable_mail_args())["k"] = "v"; }); },
     "mail.proto", "mail_args { key: \"k\" value: \"v\" }", "52 06 0A 01 6B 12 01 76"},
    {"ManagerOfTheAdvertisementKindIsTen",
     [] { return make<pv::Manager>([](auto& m) { m.set_manager_type(pv::MANAGER_AD); }); }, "managers.proto",
     "manager_type: MANAGER_AD", "08 0A"},
};

TEST(SchemaEdgeCases, MessagesAreExactlyTheseBytes) {
    for (const EncodeCase& c : kEncodeCases) {
        SCOPED_TRACE(c.name);
        const auto message = c.build();
        const std::string expected = fromHex(c.hex);
        std::string bytes;
        ASSERT_TRUE(message->SerializeToString(&bytes));
        EXPECT_EQ(toHex(bytes), toHex(expected));

        const auto fromProtoc = Protoc::encode(message->GetTypeName(), c.schemaFile, c.text);
        ASSERT_TRUE(fromProtoc.has_value()) << c.text;
        EXPECT_EQ(toHex(*fromProtoc), toHex(expected)) << "protoc's encoding of: " << c.text;

        std::unique_ptr<Message> parsed(message->New());
        ASSERT_TRUE(parsed->ParseFromString(expected));
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*parsed, *message));
    }
}

// ---- Parsing: what a body reads as, or that it fails. ----

struct ParseCase {
    const char* name;
    std::function<std::unique_ptr<Message>()> make;
    const char* hex;
    bool parses;
    std::function<void(const Message&)> check; // on success
    const char* rewritten = nullptr;           // what it serializes to, when not the body itself
};

template <typename T> std::function<void(const Message&)> expect(const std::function<void(const T&)>& check) {
    return [check](const Message& message) { check(static_cast<const T&>(message)); };
}

const ParseCase kParseCases[] = {
    {"ScalarOneofMemberSetToZeroReadsAsSet", [] { return make<pv::event::Gain>(); }, "10 00", true,
     expect<pv::event::Gain>([](const auto& m) {
         EXPECT_EQ(m.gain_bonus_case(), pv::event::Gain::kParameter);
         EXPECT_EQ(m.purpose_case(), pv::event::Gain::PURPOSE_NOT_SET);
     })},
    {"ClosedMissionsPacked", [] { return make<pv::event::Event>(); }, "92 01 02 03 05", true,
     expect<pv::event::Event>([](const auto& m) {
         ASSERT_EQ(m.closed_missions_size(), 2);
         EXPECT_EQ(m.closed_missions(1), 5u);
     })},
    {"ClosedMissionsUnpacked", [] { return make<pv::event::Event>(); }, "90 01 03 90 01 05", true,
     expect<pv::event::Event>([](const auto& m) {
         ASSERT_EQ(m.closed_missions_size(), 2);
         EXPECT_EQ(m.closed_missions(0), 3u);
         EXPECT_EQ(m.closed_missions(1), 5u);
     }),
     "92 01 02 03 05"},
    {"CollectedOperationsUnpacked", [] { return make<pv::faction_campaign::FactionCampaign>(); },
     "40 01 40 14", true, expect<pv::faction_campaign::FactionCampaign>([](const auto& m) {
         ASSERT_EQ(m.collected_military_operations_size(), 2);
         EXPECT_EQ(m.collected_military_operations(1), pv::faction_campaign::PLUNDER);
     }),
     "42 02 01 14"},
    {"InvalidVideoIdFailsTheParse", [] { return make<pv::event::FinishNavyOwnUnitBoostVideo>(); }, "0A 01 FF",
     false, nullptr},
    {"InvalidRentVideoIdFailsTheParse", [] { return make<pv::faction_campaign::FactionProgress>(); },
     "42 01 FF", false, nullptr},
    {"InvalidQuestTitleFailsTheParse", [] { return make<pv::IdleQuest>(); }, "72 01 FF", false, nullptr},
    {"InvalidMailArgValueFailsTheParse", [] { return make<pv::Mail>(); }, "52 06 0A 01 6B 12 01 FF", false,
     nullptr},
    {"EmptyCampaignReadsAsNoProgress", [] { return make<pv::campaign::Campaign>(); }, "", true,
     expect<pv::campaign::Campaign>([](const auto& m) {
         EXPECT_EQ(m.campaign_info().current_stage(), 0);
         EXPECT_EQ(m.campaign_info().current_mission(), 0u);
         EXPECT_EQ(m.missions_size(), 0);
         EXPECT_FALSE(m.has_formation());
     })},
    {"EmptyStartSingleArenaResponseHasNoArena", [] { return make<pv::StartSingleArenaResponse>(); }, "", true,
     expect<pv::StartSingleArenaResponse>([](const auto& m) { EXPECT_FALSE(m.has_single_arena()); })},
    {"EmptySummonEventHasNoCheckpoints", [] { return make<pv::SummonEvent>(); }, "", true,
     expect<pv::SummonEvent>([](const auto& m) {
         EXPECT_EQ(m.checkpoints_size(), 0);
         EXPECT_EQ(m.end_timestamp(), 0u);
     })},
    {"EmptyQuestsHasNoLists", [] { return make<pv::Quests>(); }, "", true,
     expect<pv::Quests>([](const auto& m) {
         EXPECT_FALSE(m.has_daily_quests());
         EXPECT_FALSE(m.has_story_quests());
     })},
    {"QuestTypeBeyondTheLastNameIsKept", [] { return make<pv::Quest>(); }, "08 99 01", true,
     expect<pv::Quest>([](const auto& m) { EXPECT_EQ(static_cast<int>(m.quest_type()), 153); })},
    {"ManagerTypeInTheGapIsKept", [] { return make<pv::Manager>(); }, "08 06", true,
     expect<pv::Manager>([](const auto& m) { EXPECT_EQ(static_cast<int>(m.manager_type()), 6); })},
    {"AttackResultWithoutANameIsKept", [] { return make<pv::AttackFinish>(); }, "08 03", true,
     expect<pv::AttackFinish>([](const auto& m) { EXPECT_EQ(static_cast<int>(m.result()), 3); })},
};

TEST(SchemaEdgeCases, BodiesReadAsDocumented) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.name);
        ProtobufLogCapture protobufLog; // invalid UTF-8 reports stay out of the output
        const auto message = c.make();
        const std::string body = fromHex(c.hex);
        ASSERT_EQ(message->ParseFromString(body), c.parses) << protobufLog.all();
        if (c.parses) {
            c.check(*message);
            EXPECT_EQ(toHex(message->SerializeAsString()), c.rewritten ? c.rewritten : toHex(body));
        } else {
            EXPECT_NE(protobufLog.all().find(message->GetDescriptor()->full_name()), std::string::npos)
                << "the report names the field: " << protobufLog.all();
        }
    }
}

// Two map entries have no fixed order on the wire: compare parsed messages.
TEST(SchemaMaps, FormationWithTwoEntriesRoundTripsByContent) {
    pv::Formation formation;
    (*formation.mutable_formation())[1] = 11;
    (*formation.mutable_formation())[2] = 12;
    (*formation.mutable_commanders())[1] = 40;

    const auto fromProtoc = Protoc::encode(
        "proto_vantor.Formation", "attack.proto",
        "formation { key: 2 value: 12 } formation { key: 1 value: 11 } commanders { key: 1 value: 40 }");
    ASSERT_TRUE(fromProtoc.has_value());
    pv::Formation parsed;
    ASSERT_TRUE(parsed.ParseFromString(*fromProtoc));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(parsed, formation));

    pv::Formation again;
    ASSERT_TRUE(again.ParseFromString(formation.SerializeAsString()));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(again, formation));
}

} // namespace
