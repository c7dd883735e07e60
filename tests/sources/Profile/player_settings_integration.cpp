// A settings change through real libcurl at the loopback fixture server: one
// settings action as the server received it, decoded by protoc.
#include "TolmarEngine/native/common/localization.h"
#include "sources/Profile/PlayerSettings.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

class SettingsLoopback : public game_test::WrapperLoopback {};

TEST_F(SettingsLoopback, ASettingsChangeArrivesAsOneSettingsAction) {
    PlayerSettings settings;
    proto_vantor::PlayerSettings loaded;
    loaded.set_sound(80);
    loaded.set_music(60);
    settings.load(loaded);
    ASSERT_TRUE(localization::setLanguage(0, false));
    settings.setMusicVolume(35);
    settings.setPushEnabled(PlayerSettings::PushEventType::CollectResources, true);
    settings.sendIfChanged();
    settings.sendIfChanged();
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uid(), uint32_t(kBaseUid));
    const auto text = decoded("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                              messageOf(recordsOf(game_test::kApplyPath).back()));
    EXPECT_NE(text.find("set_settings {\n      settings {\n        language: \"english\"\n        music: 35\n"
                        "        sound: 80\n        push_notifications {\n          collect_resources: true\n"),
              std::string::npos)
        << text;
}

} // namespace
