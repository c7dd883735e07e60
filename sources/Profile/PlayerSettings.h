// The player's sound, music and push-notification settings: loaded from the
// server with the profile, applied to the sound at once, and reported back as
// one owner action when changed. Main thread only; the profile owns them.
#pragma once

#include <array>
#include <cstdint>

namespace proto_vantor {
class PlayerSettings;
class PushNotificationsSettings;
} // namespace proto_vantor

class PlayerSettings {
public:
    enum class PushEventType : int {
        All = 0,
        CollectResources = 1,
        BuildingConstruction = 2,
        GameEvents = 3,
        AllianceMessages = 4,
        DirectMessages = 5,
        Num = 6,
    };
    static constexpr uint32_t kMaxVolume = 100;

    // The profile's settings; null without a profile.
    static PlayerSettings* get();

    void load(const proto_vantor::PlayerSettings& message);
    void setSoundVolume(unsigned volume);
    void setMusicVolume(unsigned volume);
    void setPushEnabled(PushEventType type, bool on);
    bool isPushEnabled(PushEventType type) const;
    void markChanged() { mChanged = true; }
    // Records the settings as one owner action: the current language's name
    // (empty when none is chosen), the volumes and the push switches.
    void recordAction() const;
    // Records them when they changed, and clears the changed flag.
    void sendIfChanged();

    uint32_t getSoundVolume() const { return mSoundVolume; }
    uint32_t getMusicVolume() const { return mMusicVolume; }
    bool isChanged() const { return mChanged; }

    // The server's push switches in the order of PushEventType, both ways.
    static void pushFlagsFromProto(const proto_vantor::PushNotificationsSettings& message,
                                   std::array<bool, 6>& flags);
    static void pushFlagsToProto(const std::array<bool, 6>& flags,
                                 proto_vantor::PushNotificationsSettings& message);

private:
    uint32_t mSoundVolume = kMaxVolume;
    uint32_t mMusicVolume = kMaxVolume;
    std::array<bool, 6> mPushFlags{};
    bool mChanged = false;
};
