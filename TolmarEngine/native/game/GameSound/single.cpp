#include "TolmarEngine/native/game/GameSound/single.h"

#include "TolmarEngine/native/media/sound/SoundManager.h"

GameSoundSingle::GameSoundSingle(const char* soundName) {
    SoundManager* manager = SoundManager::get();
    if (manager && manager->isAvailable())
        mSource = manager->createSource(soundName, nullptr, nullptr, "", false, false);
}

GameSoundSingle::~GameSoundSingle() {
    if (mSource)
        mSource->release();
}

float GameSoundSingle::getDuration() const {
    return mSource ? mSource->getDuration() : 0.0f;
}

bool GameSoundSingle::setLooping(bool looping) {
    const bool changed = GameSound::setLooping(looping);
    if (changed && mSource)
        mSource->setLooping(looping);
    return changed;
}

bool GameSoundSingle::setPosition(const glm::vec2& position) {
    const bool changed = GameSound::setPosition(position);
    if (changed && mSource)
        mSource->setPosition(position.x, position.y);
    return changed;
}

bool GameSoundSingle::update(float dt) {
    if (!GameSound::update(dt))
        return false;
    if (getState() != Playing || (mSource && mSource->isPlayingOrPaused()))
        return true;
    // The source ended (or there never was one): a one-shot sound is done.
    setState(Stopped);
    return false;
}

void GameSoundSingle::onStateChanged(State state) {
    if (!mSource)
        return;
    switch (state) {
    case Playing:
        mSource->play();
        break;
    case Paused:
        mSource->setPaused(true);
        break;
    case Stopped:
        mSource->stop();
        break;
    default:
        break;
    }
}

void GameSoundSingle::applyVolume(float volume) {
    if (mSource)
        mSource->applyVolume(volume);
}

void GameSoundSingle::applyParam2(float value) {
    if (mSource)
        mSource->setParam2(value);
}

// ---- The kind

GameSoundTemplate* GameSoundSingleTemplate::create(const char* name) {
    return new GameSoundSingleTemplate(name);
}

void GameSoundSingleTemplate::destroy(GameSoundTemplate* templ) {
    TOLMAR_ASSERT_MSG(dynamic_cast<GameSoundSingleTemplate*>(templ) != nullptr,
                      "dynamic_cast<GameSoundSingleTemplate*>(templ) != NULL");
    delete templ;
}

bool GameSoundSingleTemplate::load(const plist::Elem& element) {
    plist::Elem name;
    if (element.getType() == plist::tString)
        name = element;
    else if (element.getType() == plist::tArray)
        name = element.getElemAt(0);
    else
        name = element.getElem("name");
    mSoundName = name.getString();
    return !mSoundName.empty();
}

GameSound* GameSoundSingleTemplate::createSound(const glm::vec2* position) {
    if (mSoundName.empty() || !canCreate(position))
        return nullptr;
    GameSound* sound = new GameSoundSingle(mSoundName.data());
    applyTo(sound);
    if (position)
        sound->setPosition(*position);
    return sound;
}

bool GameSoundSingleTemplate::preload(bool async) {
    return preloadSound(mSoundName.data(), async);
}
