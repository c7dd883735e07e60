// The wire rules every schema shares (proto3 presence, open enums, packed
// repeated numbers, unknown fields, UTF-8 checks, maps), shown once on
// representative messages, and the exact bytes of the client basic messages.
#include "sources/Context/Protocol/Proto/ab_testing_params.pb.h"
#include "sources/Context/Protocol/Proto/attack.pb.h"
#include "sources/Context/Protocol/Proto/device_info.pb.h"
#include "sources/Context/Protocol/Proto/gdpr.pb.h"
#include "sources/Context/Protocol/Proto/localizations.pb.h"
#include "sources/Context/Protocol/Proto/mail.pb.h"
#include "sources/Context/Protocol/Proto/newbie_shop.pb.h"
#include "sources/Context/Protocol/Proto/resources.pb.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Context/Protocol/Proto/segments.pb.h"
#include "sources/Context/Protocol/Proto/tutorial.pb.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using proto_test::fromHex;
using proto_test::ProtobufLogCapture;
using proto_test::Protoc;
using proto_test::toHex;

std::string bytesOf(const google::protobuf::Message& message) {
    std::string bytes;
    EXPECT_TRUE(message.SerializeToString(&bytes));
    return bytes;
}

std::unique_ptr<google::protobuf::Message> newMessage(const std::string& type) {
    const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(type);
    if (!descriptor)
        return nullptr;
    return std::unique_ptr<google::protobuf::Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
}

// Exact bytes of the client basic messages: built by accessors, compared with
// the documented bytes and with protoc's encoding of the same text, then
// parsed back.
struct GoldenCase {
    const char* name;
    std::function<std::unique_ptr<google::protobuf::Message>()> build;
    const char* schemaFile;
    const char* text; // protoc text format of the same message
    const char* hex;
};

const GoldenCase kGoldenCases[] = {
    {"DeviceInfoOfALandscapeScreen",
     [] {
         auto info = std::make_unique<proto_vantor::DeviceInfo>();
         info->set_is_hd_enabled(false);
         info->set_display_width(2688);
         info->set_display_height(1242);
         info->set_ram_size_in_mb(3072);
         return info;
     },
     "device_info.proto", "display_width: 2688 display_height: 1242 ram_size_in_mb: 3072",
     "10 80 15 18 DA 09 20 80 18"},
    {"UnmeasuredRamIsATenByteVarint",
     [] {
         auto info = std::make_unique<proto_vantor::DeviceInfo>();
         info->set_ram_size_in_mb(-1);
         return info;
     },
     "device_info.proto", "ram_size_in_mb: -1", "20 FF FF FF FF FF FF FF FF FF 01"},
    {"NegativeZeroBattleScaleIsWritten",
     [] {
         auto params = std::make_unique<proto_vantor::AbTestingParams>();
         params->set_battle_scale(-0.0f);
         return params;
     },
     "ab_testing_params.proto", "battle_scale: -0", "0D 00 00 00 80"},
    {"PositiveZeroBattleScaleIsNot",
     [] {
         auto params = std::make_unique<proto_vantor::AbTestingParams>();
         params->set_battle_scale(0.0f);
         return params;
     },
     "ab_testing_params.proto", "battle_scale: 0", ""},
    {"DefaultNewbieShopIsEmpty", [] { return std::make_unique<proto_vantor::NewbieShop>(); },
     "newbie_shop.proto", "", ""},
    // By name, so that nothing in this program references the credentials
    // schema (see SchemaConformance.UnreferencedSchemaFilesAreRegistered).
    {"DefaultCredentialIsEmpty", [] { return newMessage("proto_qor.Credential"); }, "credentials.proto", "",
     ""},
    {"ResourceWithAWireOnlyKind",
     [] {
         auto resource = std::make_unique<proto_vantor::Resource>();
         resource->set_resource_type(static_cast<proto_vantor::ResourceType>(227));
         resource->set_amount(5);
         return resource;
     },
     "resources.proto", "resource_type: 227 amount: 5", "08 E3 01 10 05"},
    {"LocalizedTextInAnUnnamedLanguage",
     [] {
         auto text = std::make_unique<proto_vantor::LocalizedText>();
         text->set_text("ok");
         text->set_localization(static_cast<proto_vantor::Localization>(16));
         return text;
     },
     "localizations.proto", "text: \"ok\" localization: 16", "0A 02 6F 6B 10 10"},
};

TEST(ClientBasicBytes, MatchTheDocumentedBytes) {
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        const auto message = c.build();
        ASSERT_NE(message, nullptr);
        const std::string expected = fromHex(c.hex);
        EXPECT_EQ(toHex(bytesOf(*message)), toHex(expected));

        const auto fromProtoc = Protoc::encode(message->GetTypeName(), c.schemaFile, c.text);
        ASSERT_TRUE(fromProtoc.has_value());
        EXPECT_EQ(toHex(*fromProtoc), toHex(expected)) << "protoc's encoding of: " << c.text;

        std::unique_ptr<google::protobuf::Message> parsed(message->New());
        ASSERT_TRUE(parsed->ParseFromString(expected));
        EXPECT_EQ(parsed->SerializeAsString(), expected);
    }
}

TEST(WireRules, ZeroValuedMessageIsEmptyAndEmptyBodyReadsAsDefaults) {
    proto_vantor::rewards::VipSafe safe;
    safe.mutable_reward()->set_is_collected(false);
    safe.clear_reward();
    safe.set_vip_safe_type(proto_vantor::rewards::VIP_SAFE_TYPE_NOT_SET);
    safe.set_is_open(false);
    EXPECT_EQ(bytesOf(safe), "");

    proto_vantor::rewards::VipSafe parsed;
    ASSERT_TRUE(parsed.ParseFromString(""));
    EXPECT_FALSE(parsed.has_reward());
    EXPECT_EQ(parsed.reward().reward_items_size(), 0); // absent reads as the default instance
    EXPECT_EQ(parsed.vip_safe_type(), proto_vantor::rewards::VIP_SAFE_TYPE_NOT_SET);
    EXPECT_FALSE(parsed.is_open());
}

TEST(WireRules, PresentEmptySubMessageIsWrittenAndStaysPresent) {
    proto_vantor::rewards::VipSafe safe;
    safe.mutable_reward();
    EXPECT_EQ(toHex(bytesOf(safe)), "0A 00");
    proto_vantor::rewards::VipSafe parsed;
    ASSERT_TRUE(parsed.ParseFromString(fromHex("0A 00")));
    EXPECT_TRUE(parsed.has_reward());
}

// A newer server's field 29 (varint 5) survives parse and serialize, after
// the known fields; merge appends it, clear drops it.
TEST(WireRules, UnknownFieldsSurviveAfterTheKnownFields) {
    const std::string withUnknown = fromHex("E8 01 05 10 80 15"); // unknown first on the wire
    proto_vantor::DeviceInfo info;
    ASSERT_TRUE(info.ParseFromString(withUnknown));
    EXPECT_EQ(info.display_width(), 2688u);
    EXPECT_EQ(toHex(bytesOf(info)), "10 80 15 E8 01 05");

    proto_vantor::DeviceInfo merged;
    merged.set_display_height(1242);
    merged.MergeFrom(info);
    EXPECT_EQ(toHex(bytesOf(merged)), "10 80 15 18 DA 09 E8 01 05");
    merged.MergeFrom(info);
    EXPECT_EQ(toHex(bytesOf(merged)), "10 80 15 18 DA 09 E8 01 05 E8 01 05");

    merged.Clear();
    EXPECT_EQ(bytesOf(merged), "");

    const auto decoded = Protoc::decode("proto_vantor.DeviceInfo", "device_info.proto", bytesOf(info));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_NE(decoded->find("29: 5"), std::string::npos) << *decoded;
}

TEST(WireRules, UnnamedEnumNumbersAreKept) {
    proto_vantor::Resource resource;
    ASSERT_TRUE(resource.ParseFromString(fromHex("08 E4 01"))); // 228: beyond the last name
    EXPECT_EQ(static_cast<int>(resource.resource_type()), 228);
    EXPECT_EQ(toHex(bytesOf(resource)), "08 E4 01");

    proto_vantor::Tutorial tutorial;
    ASSERT_TRUE(tutorial.ParseFromString(fromHex("1A 02 01 06"))); // 6 has no name
    ASSERT_EQ(tutorial.completed_mini_tutorials_size(), 2);
    EXPECT_EQ(tutorial.completed_mini_tutorials(1), 6);
    EXPECT_EQ(toHex(bytesOf(tutorial)), "1A 02 01 06");
}

TEST(WireRules, RepeatedEnumsAreWrittenPackedAndReadInEitherForm) {
    proto_vantor::Tutorial tutorial;
    tutorial.add_completed_mini_tutorials(proto_vantor::TUTORIAL_ACADEMY);
    tutorial.add_completed_mini_tutorials(proto_vantor::TUTORIAL_SINGLE_ARENA);
    EXPECT_EQ(toHex(bytesOf(tutorial)), "1A 02 01 04");

    for (const char* hex : {"18 01 18 04", "18 01 1A 01 04", "1A 01 01 18 04"}) {
        proto_vantor::Tutorial parsed;
        ASSERT_TRUE(parsed.ParseFromString(fromHex(hex))) << hex;
        ASSERT_EQ(parsed.completed_mini_tutorials_size(), 2) << hex;
        EXPECT_EQ(parsed.completed_mini_tutorials(0), proto_vantor::TUTORIAL_ACADEMY) << hex;
        EXPECT_EQ(parsed.completed_mini_tutorials(1), proto_vantor::TUTORIAL_SINGLE_ARENA) << hex;
    }
}

// Field 1 of GdprName is a string, field 1 of GdprAgreementText is bytes: the
// same bytes fail in one and parse in the other, and protoc agrees.
TEST(WireRules, InvalidUtf8FailsAStringButNotBytes) {
    const std::string body = fromHex("0A 02 C3 28");
    ProtobufLogCapture protobufLog;

    proto_vantor::GdprName name;
    EXPECT_FALSE(name.ParseFromString(body));
    EXPECT_NE(protobufLog.all().find("proto_vantor.GdprName.name"), std::string::npos) << protobufLog.all();
    EXPECT_FALSE(Protoc::decode("proto_vantor.GdprName", "gdpr.proto", body).has_value());

    proto_vantor::GdprAgreementText text;
    ASSERT_TRUE(text.ParseFromString(body));
    EXPECT_EQ(text.agreement_text(), fromHex("C3 28"));
    EXPECT_TRUE(Protoc::decode("proto_vantor.GdprAgreementText", "gdpr.proto", body).has_value());
}

TEST(WireRules, InvalidUtf8IsWrittenUnchangedAndReported) {
    ProtobufLogCapture protobufLog;
    proto_vantor::segments::Segments segments;
    segments.set_config_ab_test_group(fromHex("FF"));
    std::string bytes;
    EXPECT_TRUE(segments.SerializeToString(&bytes));
    EXPECT_EQ(toHex(bytes), "12 01 FF");
    EXPECT_NE(protobufLog.all().find("proto_vantor.segments.Segments.config_ab_test_group"),
              std::string::npos)
        << protobufLog.all();

    proto_vantor::segments::Segments parsed;
    EXPECT_FALSE(parsed.ParseFromString(bytes));
}

TEST(WireRules, MapEntriesWriteZeroValuesAndALaterDuplicateKeyWins) {
    proto_vantor::Formation formation;
    (*formation.mutable_formation())[3] = 0;
    EXPECT_EQ(toHex(bytesOf(formation)), "0A 04 08 03 10 00");

    proto_vantor::Formation parsed;
    ASSERT_TRUE(parsed.ParseFromString(fromHex("0A 04 08 01 10 05  0A 04 08 01 10 07")));
    ASSERT_EQ(parsed.formation().size(), 1u);
    EXPECT_EQ(parsed.formation().at(1), 7u);

    proto_vantor::Mail mail;
    ASSERT_TRUE(mail.ParseFromString(fromHex("52 06 0A 01 6B 12 01 61  52 06 0A 01 6B 12 01 62")));
    ASSERT_EQ(mail.mail_args().size(), 1u);
    EXPECT_EQ(mail.mail_args().at("k"), "b");
}

TEST(WireRules, InvalidUtf8InAMapKeyFailsTheParse) {
    ProtobufLogCapture protobufLog;
    proto_vantor::Mail mail;
    EXPECT_FALSE(mail.ParseFromString(fromHex("52 06 0A 01 FF 12 01 61")));
}

} // namespace
