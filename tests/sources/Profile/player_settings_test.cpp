// The player's settings and A/B-test values: loading with its bounds, the
// push switches against the server's fields, and the settings action.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Profile/PlayerABTest.h"
#include "sources/Profile/PlayerSettings.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <string>

namespace player_settings_test {

using Push = PlayerSettings::PushEventType;
using test_support::logs;

// Each switch and the server field it travels in.
struct PushCase {
    Push type;
    const char* field;
};
constexpr PushCase kPushCases[] = {
    {Push::All, "all"},
    {Push::CollectResources, "collect_resources"},
    {Push::BuildingConstruction, "building_construction"},
    {Push::GameEvents, "game_events"},
    {Push::AllianceMessages, "alliance_messages"},
    {Push::DirectMessages, "direct_messages"},
};

class Settings : public game_test::WrapperTest {};

TEST_F(Settings, VolumesAreCappedAndAppliedToTheSound) {
    PlayerSettings settings;
    proto_vantor::PlayerSettings message;
    message.set_sound(250);
    message.set_music(40);
    settings.load(message);
    EXPECT_EQ(settings.getSoundVolume(), 100u);
    EXPECT_FLOAT_EQ(tolmar_fmod::getSFXVolume(), 1.0f);
    EXPECT_EQ(settings.getMusicVolume(), 40u);
    EXPECT_FLOAT_EQ(tolmar_fmod::getMusicVolume(), 0.4f);
    EXPECT_FALSE(settings.isChanged());

    settings.setMusicVolume(1000);
    EXPECT_EQ(settings.getMusicVolume(), 100u);
    settings.setSoundVolume(25);
    EXPECT_FLOAT_EQ(tolmar_fmod::getSFXVolume(), 0.25f);
    EXPECT_TRUE(settings.isChanged());
}

TEST_F(Settings, EachPushSwitchTravelsInItsOwnServerField) {
    for (const PushCase& c : kPushCases) {
        SCOPED_TRACE(c.field);
        proto_vantor::PushNotificationsSettings message;
        message.GetReflection()->SetBool(&message, message.GetDescriptor()->FindFieldByName(c.field), true);
        PlayerSettings settings;
        proto_vantor::PlayerSettings wrapped;
        *wrapped.mutable_push_notifications() = message;
        settings.load(wrapped);
        for (const PushCase& other : kPushCases)
            EXPECT_EQ(settings.isPushEnabled(other.type), other.type == c.type) << other.field;

        std::array<bool, 6> flags{};
        flags[static_cast<size_t>(c.type)] = true;
        proto_vantor::PushNotificationsSettings back;
        PlayerSettings::pushFlagsToProto(flags, back);
        EXPECT_EQ(game_test::fieldsOf(back), std::string(c.field) + ": true");
    }
}

TEST_F(Settings, AnUnknownPushSwitchIsRefused) {
    PlayerSettings settings;
    logs().expectLog("!\"Invalid \" \"PushEventType\" \" enum value!!!\"");
    settings.setPushEnabled(static_cast<Push>(6), true);
    EXPECT_FALSE(settings.isChanged());
    EXPECT_FALSE(settings.isPushEnabled(static_cast<Push>(6)));
    EXPECT_EQ(logs().count("PushEventType"), 2u);
}

TEST_F(Settings, AChangeIsSentOnceAsTheSettingsAction) {
    PlayerSettings settings;
    proto_vantor::PlayerSettings message;
    message.set_sound(80);
    message.set_music(60);
    message.mutable_push_notifications()->set_all(true);
    settings.load(message);
    settings.sendIfChanged();
    EXPECT_EQ(takeBatch().actions_size(), 0) << "nothing changed since the load";

    settings.setPushEnabled(Push::DirectMessages, true);
    ASSERT_TRUE(localization::setLanguage(0, false));
    expectActions({ActionCase{"settings", [&] { settings.sendIfChanged(); }, 3, 1,
                              "settings { language: \"english\" music: 60 sound: 80 "
                              "push_notifications { direct_messages: true all: true } }"}});
    settings.sendIfChanged();
    EXPECT_EQ(takeBatch().actions_size(), 0);
    settings.markChanged();
    EXPECT_EQ(recordOne([&] { settings.sendIfChanged(); }).member, 1);
}

TEST_F(Settings, WithoutAChosenLanguageTheNameIsEmpty) {
    ASSERT_EQ(localization::getLanguage(), localization::kNoLanguage);
    PlayerSettings settings;
    settings.setSoundVolume(40);
    expectActions({ActionCase{"settings", [&] { settings.recordAction(); }, 3, 1,
                              "settings { music: 100 sound: 40 push_notifications { } }"}});
}

TEST(ABTest, TheBattleScaleBoundsAreExclusive) {
    struct Case {
        float scale;
        float kept;
        bool reported;
    };
    for (const Case& c : {Case{0.2f, 1.0f, true}, Case{2.0f, 1.0f, true}, Case{0.0f, 1.0f, true},
                          Case{0.25f, 0.25f, false}, Case{1.9f, 1.9f, false}}) {
        SCOPED_TRACE(c.scale);
        logs().clear();
        logs().expectLog("!\"Invalid battle scale!\"");
        proto_vantor::OwnerEnterResponse response;
        response.mutable_ab_testing_params()->set_battle_scale(c.scale);
        response.mutable_segments()->set_config_ab_test_group("b");
        PlayerABTest test;
        EXPECT_TRUE(test.load(&response));
        EXPECT_FLOAT_EQ(test.getBattleScale(), c.kept);
        EXPECT_EQ(logs().contains("Invalid battle scale!"), c.reported);
        EXPECT_STREQ(test.getConfigTestGroup().data(), "b");
    }
    PlayerABTest test;
    EXPECT_FALSE(test.load(nullptr));
}

} // namespace player_settings_test
