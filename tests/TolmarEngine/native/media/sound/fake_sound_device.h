// A recording sound device for tests of the sound manager and game sounds:
// available unless told otherwise, makes buffers of a fixed duration and
// sources that keep the state they are set to. Main thread.
#pragma once

#include "TolmarEngine/native/media/sound/SoundManager.h"

#include <string>
#include <vector>

namespace sound_test {

class FakeBuffer : public SoundBuffer {
public:
    explicit FakeBuffer(const char* name) : SoundBuffer(name) {}
    float getDuration() const override { return 0.5f; }
};

class FakeSource : public SoundSource {
public:
    explicit FakeSource(SoundBuffer* buffer) : SoundSource(buffer) {}
    void setLooping(bool value) override { looping = value; }
    void applyVolume(float volume) override { applied = volume; }
    void setParam2(float value) override { param2 = value; }
    void setState(int state) override {
        mState = state;
        states.push_back(state);
    }
    // Playback ran out.
    void finish() { mState = kStopped; }

    bool looping = false;
    float applied = -1.0f;
    float param2 = 1.0f;
    std::vector<int> states;
};

class FakeDevice : public SoundManager {
public:
    FakeDevice() { SoundManager::setInstance(this); }
    ~FakeDevice() override { SoundManager::setInstance(nullptr); }

    bool isAvailable() const override { return available; }
    void setListener(float x, float y) { mListenerPosition = {x, y}; }

    bool available = true;
    std::vector<std::string> madeBuffers;

protected:
    SoundSource* makeSource(SoundBuffer* buffer) override { return new FakeSource(buffer); }
    SoundBuffer* makeBuffer(const char* name, SoundLoader*) override {
        madeBuffers.push_back(name);
        return new FakeBuffer(name);
    }
};

} // namespace sound_test
