#include "TolmarEngine/native/game/GameSound/sequence.h"

GameSoundSequence::GameSoundSequence(GameSound* const* sounds, unsigned count) {
    for (unsigned i = 0; i < count && mItems.canAdd(); ++i) {
        sounds[i]->addRef();
        mItems.add(sounds[i]);
        mDuration += sounds[i]->getDuration();
    }
}

GameSoundSequence::~GameSoundSequence() {
    for (GameSound* item : mItems)
        item->release();
}

bool GameSoundSequence::setVolume(float volume) {
    if (!GameSound::setVolume(volume))
        return false;
    for (GameSound* item : mItems)
        item->setVolume(volume);
    return true;
}

bool GameSoundSequence::setParam2(float value) {
    if (!GameSound::setParam2(value))
        return false;
    for (GameSound* item : mItems)
        item->setParam2(value);
    return true;
}

bool GameSoundSequence::setPosition(const glm::vec2& position) {
    if (!GameSound::setPosition(position))
        return false;
    for (GameSound* item : mItems)
        item->setPosition(position);
    return true;
}

void GameSoundSequence::onStateChanged(State state) {
    if (mItems.empty())
        return;
    GameSound* current = mItems[mCurrent];
    switch (state) {
    case Playing:
        current->play();
        break;
    case Paused:
        current->setPaused(true);
        break;
    case Stopped:
        current->stop();
        mCurrent = 0;
        break;
    default:
        break;
    }
}

bool GameSoundSequence::update(float dt) {
    if (!GameSound::update(dt))
        return false;
    if (getState() != Playing)
        return true;
    if (mItems.empty())
        return false;
    if (mItems[mCurrent]->getState() == Playing)
        return true;
    unsigned next = mCurrent + 1;
    if (next >= mItems.size()) {
        if (!hasFlag(kLooping)) {
            setState(Stopped);
            return false;
        }
        next = 0;
    }
    mCurrent = next;
    if (mItems[mCurrent]->play())
        return true;
    setState(Stopped);
    return false;
}

// ---- The kind

GameSoundTemplate* GameSoundSequenceTemplate::create(const char* name) {
    return new GameSoundSequenceTemplate(name);
}

void GameSoundSequenceTemplate::destroy(GameSoundTemplate* templ) {
    TOLMAR_ASSERT_MSG(dynamic_cast<GameSoundSequenceTemplate*>(templ) != nullptr,
                      "dynamic_cast<GameSoundSequenceTemplate*>(templ) != NULL");
    delete templ;
}

GameSound* GameSoundSequenceTemplate::createSound(const glm::vec2* position) {
    if (mEntryNames.empty() || !canCreate(position))
        return nullptr;
    GameSound* items[GameSoundSequence::kMaxItems];
    unsigned count = 0;
    for (unsigned i = 0; i < mEntryNames.size(); ++i) {
        GameSound* item = createItem(i, position);
        if (!item)
            continue;
        if (count < GameSoundSequence::kMaxItems)
            items[count++] = item;
        else
            item->release();
    }
    auto* sequence = new GameSoundSequence(items, count);
    for (unsigned i = 0; i < count; ++i)
        items[i]->release();
    return sequence;
}
