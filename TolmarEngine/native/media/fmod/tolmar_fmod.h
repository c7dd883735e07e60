// The sound the game plays: one process-wide audio-kit Studio system, its banks
// loaded on a worker, events played by short name, the music and effects
// volumes, the listener and delayed events. Main thread, except the bank loads
// the module runs on its own worker. Handles are owned by the caller.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/vec2.hpp>

#include <vector>

namespace audio::studio {
class EventInstance;
class EventDescription;
} // namespace audio::studio

namespace tolmar_fmod {

struct LoadBankInfo {
    String fileName; // "<name>.bank"
    String folder;
};

// One event instance. Dropping a handle stops its instance at once and
// releases it; moving releases what the target held.
class EventHandle {
public:
    EventHandle() = default;
    explicit EventHandle(audio::studio::EventInstance* instance) : mInstance(instance) {}
    EventHandle(EventHandle&& other) noexcept : mInstance(other.mInstance) { other.mInstance = nullptr; }
    EventHandle& operator=(EventHandle&& other) noexcept;
    EventHandle(const EventHandle&) = delete;
    EventHandle& operator=(const EventHandle&) = delete;
    ~EventHandle();

    audio::studio::EventInstance* get() const { return mInstance; }
    bool empty() const { return mInstance == nullptr; }
    explicit operator bool() const { return mInstance != nullptr; }

private:
    friend void release(EventHandle& handle);
    audio::studio::EventInstance* mInstance = nullptr;
};

void init();
// Waits, at most 10 s, for bank loads still running, then releases the system.
void shutdown();

// False for an empty list or when no worker takes the task.
bool loadBanks(const std::vector<LoadBankInfo>& banks);

EventHandle playEventOwner(const char* name, bool start, const glm::vec2* position = nullptr);
// Fire and forget: the kit frees the instance when it ends.
void playEvent(const char* name, bool start = true, const glm::vec2* position = nullptr);
void playEventDelayed(const char* name, const glm::vec2* position, float delay);

void play(EventHandle& handle);
void stop(EventHandle& handle, bool allowFadeOut);
void setPaused(EventHandle& handle, bool paused);
void setParameter(EventHandle& handle, const char* name, float value);
void setPosition3D(EventHandle& handle, const glm::vec2& position);
void release(EventHandle& handle);
void stopAndRelease(EventHandle& handle);

// Clamped to 0..1, NaN gives 0; applied when the VCA is fetched if set earlier.
void setMusicVolume(float volume);
void setSFXVolume(float volume);
float getMusicVolume();
float getSFXVolume();
void setGlobalParam(const char* name, float value);
void setListenerPos(const glm::vec2& position);

// Internal steps, reachable for tests.
audio::studio::EventInstance* _createEvent(const char* name,
                                           audio::studio::EventDescription** description = nullptr);
void _update(float dt);
void _onEvent(unsigned short id, void* param);

} // namespace tolmar_fmod
