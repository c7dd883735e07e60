#include "sources/Profile/PlayerSettings.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>

namespace player_settings {
namespace {

using Flag = bool (proto_vantor::PushNotificationsSettings::*)() const;
using SetFlag = void (proto_vantor::PushNotificationsSettings::*)(bool);

struct PushField {
    Flag get;
    SetFlag set;
};

// The server's field of each PushEventType, in its order.
constexpr PushField kPushFields[] = {
    {&proto_vantor::PushNotificationsSettings::all, &proto_vantor::PushNotificationsSettings::set_all},
    {&proto_vantor::PushNotificationsSettings::collect_resources,
     &proto_vantor::PushNotificationsSettings::set_collect_resources},
    {&proto_vantor::PushNotificationsSettings::building_construction,
     &proto_vantor::PushNotificationsSettings::set_building_construction},
    {&proto_vantor::PushNotificationsSettings::game_events,
     &proto_vantor::PushNotificationsSettings::set_game_events},
    {&proto_vantor::PushNotificationsSettings::alliance_messages,
     &proto_vantor::PushNotificationsSettings::set_alliance_messages},
    {&proto_vantor::PushNotificationsSettings::direct_messages,
     &proto_vantor::PushNotificationsSettings::set_direct_messages},
};
static_assert(std::size(kPushFields) == static_cast<size_t>(PlayerSettings::PushEventType::Num));

float fraction(uint32_t volume) {
    return static_cast<float>(volume) / static_cast<float>(PlayerSettings::kMaxVolume);
}

} // namespace
} // namespace player_settings

using namespace player_settings;

PlayerSettings* PlayerSettings::get() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? &profile->getSettings() : nullptr;
}

void PlayerSettings::pushFlagsFromProto(const proto_vantor::PushNotificationsSettings& message,
                                        std::array<bool, 6>& flags) {
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = (message.*kPushFields[i].get)();
}

void PlayerSettings::pushFlagsToProto(const std::array<bool, 6>& flags,
                                      proto_vantor::PushNotificationsSettings& message) {
    for (size_t i = 0; i < flags.size(); ++i)
        (message.*kPushFields[i].set)(flags[i]);
}

void PlayerSettings::load(const proto_vantor::PlayerSettings& message) {
    if (!message.language().empty()) {
        // A name the localization does not know selects nothing.
        const int language = localization::getLanguageByName(message.language().c_str());
        if (language >= 0 && language < 18)
            localization::setLanguage(language, true);
    }
    mSoundVolume = std::min<uint32_t>(message.sound(), kMaxVolume);
    tolmar_fmod::setSFXVolume(fraction(mSoundVolume));
    mMusicVolume = std::min<uint32_t>(message.music(), kMaxVolume);
    tolmar_fmod::setMusicVolume(fraction(mMusicVolume));
    pushFlagsFromProto(message.push_notifications(), mPushFlags);
    mChanged = false;
}

void PlayerSettings::setSoundVolume(unsigned volume) {
    mSoundVolume = std::min<uint32_t>(volume, kMaxVolume);
    tolmar_fmod::setSFXVolume(fraction(mSoundVolume));
    mChanged = true;
}

void PlayerSettings::setMusicVolume(unsigned volume) {
    mMusicVolume = std::min<uint32_t>(volume, kMaxVolume);
    tolmar_fmod::setMusicVolume(fraction(mMusicVolume));
    mChanged = true;
}

void PlayerSettings::setPushEnabled(PushEventType type, bool on) {
    if (!VANTOR_CHECK_ENUM(PushEventType, type, PushEventType::Num))
        return;
    mPushFlags[static_cast<size_t>(type)] = on;
    mChanged = true;
}

bool PlayerSettings::isPushEnabled(PushEventType type) const {
    if (!VANTOR_CHECK_ENUM(PushEventType, type, PushEventType::Num))
        return false;
    return mPushFlags[static_cast<size_t>(type)];
}

void PlayerSettings::recordAction() const {
    proto_vantor::PlayerSettings* message = gameAPI::protocol::createOwnerUserAction()
                                                ->mutable_uncategorized_actions()
                                                ->mutable_set_settings()
                                                ->mutable_settings();
    const char* language = localization::getLanguageName(localization::getLanguage());
    message->set_language(language ? language : "");
    message->set_music(mMusicVolume);
    message->set_sound(mSoundVolume);
    pushFlagsToProto(mPushFlags, *message->mutable_push_notifications());
}

void PlayerSettings::sendIfChanged() {
    if (!mChanged)
        return;
    recordAction();
    mChanged = false;
}
