#include "TolmarEngine/native/game/GameSound/GameSound.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/game/GameSound/GameSoundTemplate.h"
#include "TolmarEngine/native/game/GameSound/random.h"
#include "TolmarEngine/native/game/GameSound/sequence.h"
#include "TolmarEngine/native/game/GameSound/single.h"
#include "TolmarEngine/native/graphics/Render.h"

#include <glm/geometric.hpp>

namespace {

SimpleArray<GameSound*, GameSound::kMaxPlaying> gPlayingSounds;
SimpleArray<GameSoundGroup*, GameSoundGroup::kMaxGroups> gSoundGroups;
glm::vec2 gSoundListener{0.0f};

template <class T, unsigned N> int indexInArray(const SimpleArray<T, N>& array, const T& value) {
    for (unsigned i = 0; i < array.size(); ++i)
        if (array[i] == value)
            return static_cast<int>(i);
    return -1;
}

glm::vec2 viewCentre() {
    Render* renderer = render::get();
    if (!renderer)
        return glm::vec2(0.0f);
    return renderer->getScreenSize() * 0.5f + renderer->getCamera2D().getOffset();
}

} // namespace

// ---- The layer

void GameSound::init() {
    vary::addHandler(updateAll, 0);
    GameSoundTemplate::reg("single", GameSoundSingleTemplate::create, GameSoundSingleTemplate::destroy);
    GameSoundTemplate::reg("sequence", GameSoundSequenceTemplate::create, GameSoundSequenceTemplate::destroy);
    GameSoundTemplate::reg("random", GameSoundRandomTemplate::create, GameSoundRandomTemplate::destroy);
}

void GameSound::shutdown() {
    vary::removeHandler(updateAll);
    for (GameSound* sound : gPlayingSounds) {
        sound->clearFlag(kInPlayingList);
        sound->release();
    }
    gPlayingSounds.clear();
    GameSoundGroup::removeAll();
    GameSoundTemplate::removeAll();
}

bool GameSound::playTemplate(const char* name, const glm::vec2* position) {
    GameSoundTemplate* templ = GameSoundTemplate::get(name);
    if (!templ)
        return false;
    GameSound* sound = templ->createSound(position);
    if (!sound)
        return false;
    const bool played = sound->play();
    sound->release();
    return played;
}

void GameSound::updateAll(float dt) {
    GameSoundGroup::updateAll(dt);
    for (unsigned i = 0; i < gPlayingSounds.size();) {
        GameSound* sound = gPlayingSounds[i];
        if (sound->update(dt)) {
            ++i;
            continue;
        }
        gPlayingSounds.removeAt(i, false);
        sound->clearFlag(kInPlayingList);
        event::send<event::Id::GameSoundFinished>(sound);
        sound->release();
    }
}

unsigned GameSound::getNumPlaying() {
    return gPlayingSounds.size();
}

const glm::vec2& GameSound::getListener() {
    return gSoundListener;
}

// ---- One sound

GameSound::~GameSound() {
    if (mGroup)
        mGroup->removeSound(this);
    if (hasFlag(kInPlayingList)) {
        const int index = indexInArray<GameSound*>(gPlayingSounds, this);
        if (index >= 0)
            gPlayingSounds.removeAt(static_cast<unsigned>(index), false);
    }
}

bool GameSound::setVolume(float volume) {
    if (volume == mVolume)
        return false;
    mVolume = volume;
    setFlag(kVolumeDirty);
    return true;
}

bool GameSound::setParam2(float value) {
    if (value == mParam2)
        return false;
    mParam2 = value;
    setFlag(kParam2Dirty);
    return true;
}

bool GameSound::setLooping(bool looping) {
    if (looping == hasFlag(kLooping))
        return false;
    setFlag(kLooping, looping);
    return true;
}

bool GameSound::setPosition(const glm::vec2& position) {
    if (position == mPosition)
        return false;
    mPosition = position;
    setFlag(kPositioned | kVolumeDirty);
    return true;
}

bool GameSound::update(float) {
    if (hasFlag(kVolumeDirty))
        updateVolume();
    if (hasFlag(kParam2Dirty)) {
        applyParam2(mParam2);
        clearFlag(kParam2Dirty);
    }
    return mState != Stopped;
}

bool GameSound::setState(State state) {
    if (state == mState)
        return false;
    if (state == Playing && !hasFlag(kInPlayingList)) {
        if (!gPlayingSounds.canAdd())
            return false;
        gPlayingSounds.add(this);
        addRef();
        setFlag(kInPlayingList);
    }
    mState = state;
    onStateChanged(state);
    return true;
}

bool GameSound::stop() {
    return setState(Stopped);
}

void GameSound::setGroup(GameSoundGroup* group) {
    if (group == mGroup)
        return;
    if (mGroup)
        mGroup->removeSound(this);
    mGroup = group;
    if (group)
        group->addSound(this);
    updateVolume();
}

void GameSound::updateVolume() {
    float volume = mVolume;
    if (mGroup) {
        volume *= mGroup->mVolume;
        if (hasFlag(kPositioned))
            volume *= mGroup->getDistanceFactor(mPosition);
    }
    applyVolume(volume);
    clearFlag(kVolumeDirty);
}

// ---- Groups

bool GameSoundGroup::add(GameSoundGroup* group) {
    if (!group || !gSoundGroups.canAdd())
        return false;
    gSoundGroups.add(group);
    return true;
}

void GameSoundGroup::updateAll(float dt) {
    const glm::vec2 candidate = viewCentre();
    const glm::vec2 moved = candidate - gSoundListener;
    if (glm::dot(moved, moved) > 0.1f) {
        gSoundListener = candidate;
        for (GameSoundGroup* group : gSoundGroups)
            for (GameSound* sound : group->mSounds)
                sound->setFlag(GameSound::kVolumeDirty);
    }
    for (GameSoundGroup* group : gSoundGroups)
        if (group->mIntervalLeft > 0.0f)
            group->mIntervalLeft -= dt;
}

void GameSoundGroup::removeAll() {
    for (GameSoundGroup* group : gSoundGroups) {
        // Sounds the game still holds must not leave a deleted group later.
        for (GameSound* sound : group->mSounds)
            sound->mGroup = nullptr;
        delete group;
    }
    gSoundGroups.clear();
}

void GameSoundGroup::addSound(GameSound* sound) {
    if (!sound)
        return;
    TOLMAR_ASSERT_MSG(indexInArray<GameSound*>(mSounds, sound) < 0, "mSounds.find(sound) < 0");
    mSounds.add(sound);
    mIntervalLeft = mInterval;
}

void GameSoundGroup::removeSound(GameSound* sound) {
    if (!sound)
        return;
    const int index = indexInArray<GameSound*>(mSounds, sound);
    TOLMAR_ASSERT_MSG(index >= 0, "mSounds.find(sound) >= 0");
    mSounds.removeAt(static_cast<unsigned>(index), false);
}

bool GameSoundGroup::canPlay(const glm::vec2* position) const {
    if (mIntervalLeft > 0.0f || static_cast<int>(mSounds.size()) >= mMaxSounds)
        return false;
    if (!position)
        return true;
    const glm::vec2 d = *position - gSoundListener;
    if (glm::dot(d, d) > mFarDistance * mFarDistance)
        return false;
    return mFarDistance != 0.0f;
}

float GameSoundGroup::getDistanceFactor(const glm::vec2& position) const {
    const float d = glm::distance(position, gSoundListener);
    if (d > mFarDistance)
        return mFarFactor;
    if (d < mNearDistance || mFarDistance <= mNearDistance)
        return 1.0f;
    return mFarFactor + (1.0f - mFarFactor) * (1.0f - (d - mNearDistance) / (mFarDistance - mNearDistance));
}
