// Battle passes as the server sends them: a season message with checkpoints
// of 5 gold (free) and 7 gold (premium), loaded into the context's pass of a
// type as a full enter would, its banner answered through a scripted image
// stream when one is given. Main thread of the test only.
#pragma once

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/Api/GoldBattlePass.h"
#include "sources/Features/Quests/Api/OilBattlePass.h"
#include "sources/Features/Quests/Api/VipBattlePass.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Services/image_loader/image_loader_harness.h"
#include "tests/support/engine/frame_pump.h"
#include "tests/support/game/config_plists.h"

#include <google/protobuf/text_format.h>

#include <initializer_list>
#include <string>

namespace battle_pass_test {

using FeatureType = gameAPI::Feature::Type;

inline constexpr const char* kBannerUrl = "https://cdn.test/battle_pass_banner.png";

// Has the context make the four passes (or, with false, its defaults).
inline void registerPasses(bool registered = true) {
    battle_pass::api::BattlePass::registerFeature(registered);
    battle_pass::api::OilBattlePass::registerFeature(registered);
    battle_pass::api::VipBattlePass::registerFeature(registered);
    battle_pass::api::GoldBattlePass::registerFeature(registered);
}

// "quests_battle_pass" with the price and window keys of every pass at
// their usual values: 1 gold per point, 72 hours.
inline void installConfig() {
    std::string body;
    for (const char* section : {"battle_pass", "oil_battle_pass", "gold_battle_pass"})
        body += std::string("<key>") + section +
                "</key><dict><key>gold_per_battle_pass_point</key><real>1.0</real>"
                "<key>num_hours_to_buy_points</key><integer>72</integer></dict>";
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(42, body));
}

inline battle_pass::api::BattlePass* pass(FeatureType type) {
    return dynamic_cast<battle_pass::api::BattlePass*>(gameAPI::context::getFeatureByType(type));
}

// A season ending `secondsLeft` from now with checkpoints at `conditions`.
inline proto_vantor::BattlePass
running(uint32_t secondsLeft, std::initializer_list<uint32_t> conditions = {10}, uint32_t points = 0) {
    proto_vantor::BattlePass message;
    message.set_bp_points(points);
    message.set_end_timestamp(static_cast<uint32_t>(api_tools::getServerTime() + secondsLeft));
    for (uint32_t condition : conditions) {
        proto_vantor::Checkpoint* checkpoint = message.add_checkpoints();
        checkpoint->set_condition(condition);
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 5 } }",
            checkpoint->mutable_reward()));
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 7 } }",
            checkpoint->mutable_premium_reward()));
    }
    return message;
}

// The owner state holding `message` in the field of the pass of `type`.
inline proto_vantor::OwnerEnterResponse ownerState(FeatureType type,
                                                   const proto_vantor::BattlePass& message) {
    proto_vantor::OwnerEnterResponse response;
    switch (type) {
    case FeatureType::OilBattlePass:
        *response.mutable_oil_battle_pass() = message;
        break;
    case FeatureType::GoldBattlePass:
        *response.mutable_gold_battle_pass() = message;
        break;
    case FeatureType::VipBattlePass: {
        proto_vantor::VipBattlePass* vip = response.mutable_vip_battle_pass();
        vip->set_bp_points(message.bp_points());
        vip->set_end_timestamp(message.end_timestamp());
        vip->set_start_timestamp(message.start_timestamp());
        *vip->mutable_checkpoints() = message.checkpoints();
        *vip->mutable_content() = message.content();
        break;
    }
    default:
        *response.mutable_battle_pass() = message;
        break;
    }
    return response;
}

// Loads the context's pass of `type`; the server clock is put back so the
// season's times read as given.
inline void load(FeatureType type, const proto_vantor::BattlePass& message) {
    battle_pass::api::BattlePass* loaded = pass(type);
    ASSERT_NE(loaded, nullptr);
    const int64_t now = GSProtocol::getServerTimeCurrent();
    ASSERT_TRUE(loaded->load(ownerState(type, message)));
    GSProtocol::testing::setServerTime(now);
}

// As load, with the banner named and its download answered with a small
// PNG until the pass holds it.
inline void loadWithBanner(FeatureType type, proto_vantor::BattlePass message,
                           test_support::FramePump& frames, image_loader_test::ScriptedStream& stream) {
    message.mutable_content()->mutable_background_url()->set_url(kBannerUrl);
    ASSERT_NO_FATAL_FAILURE(load(type, message));
    battle_pass::api::BattlePass* loaded = pass(type);
    ASSERT_GE(frames.pumpUntilReal([&] {
        while (!stream.running.empty()) {
            const std::string url = stream.running.front().url;
            stream.finish(url, true, image_loader_test::pngBytes(8, 8, 120));
        }
        return loaded->getBanner() != nullptr;
    }),
              0);
}

} // namespace battle_pass_test
