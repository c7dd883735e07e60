#include "TolmarEngine/native/game/GameSound/GameSoundTemplate.h"

#include "TolmarEngine/native/game/GameSound/GameSound.h"
#include "TolmarEngine/native/game/GameSound/single.h"
#include "TolmarEngine/native/media/sound/SoundLoader.h"
#include "TolmarEngine/native/media/sound/SoundManager.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kResourceSound = 2;

SimpleArray<GameSoundTemplate::TypeEntry, GameSoundTemplate::kMaxKinds> gTemplateKinds;
SimpleArray<GameSoundTemplate*, GameSoundTemplate::kMaxTemplates> gSoundTemplates;
GameSoundTemplate::WantHook gPreloadWantHook = nullptr;

// Index of the first template whose name is not below `name` (byte-wise).
unsigned templateLowerBound(const char* name) {
    unsigned low = 0;
    unsigned high = gSoundTemplates.size();
    while (low < high) {
        const unsigned mid = (low + high) / 2;
        if (std::strcmp(gSoundTemplates[mid]->getName(), name) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

const GameSoundTemplate::TypeEntry* findTemplateKind(const char* typeName) {
    for (const auto& kind : gTemplateKinds)
        if (kind.typeName == typeName)
            return &kind;
    return nullptr;
}

} // namespace

// ---- Registries

bool GameSoundTemplate::reg(const char* typeName, Factory factory, DestroyCallback destroy) {
    if (!typeName || !*typeName || !factory || !destroy) {
        LOG_ERROR("Couldn't reg Game Sound Template! Invalid params!\n");
        return false;
    }
    if (findTemplateKind(typeName)) {
        LOG_ERROR("Couldn't reg Game Sound Template '%s'! This type already registered!\n", typeName);
        return false;
    }
    if (!gTemplateKinds.canAdd()) {
        LOG_ERROR("Couldn't reg Game Sound Template '%s'! Limit reached: '%d'!\n", typeName, int(kMaxKinds));
        return false;
    }
    gTemplateKinds.add({String(typeName), factory, destroy});
    return true;
}

int GameSoundTemplate::indexOf(const char* name) {
    if (!name || !*name)
        return -1;
    const unsigned at = templateLowerBound(name);
    return at < gSoundTemplates.size() && std::strcmp(gSoundTemplates[at]->getName(), name) == 0
               ? static_cast<int>(at)
               : -1;
}

GameSoundTemplate* GameSoundTemplate::get(const char* name) {
    const int index = indexOf(name);
    return index < 0 ? nullptr : gSoundTemplates[static_cast<unsigned>(index)];
}

unsigned GameSoundTemplate::getNumTemplates() {
    return gSoundTemplates.size();
}

void GameSoundTemplate::removeAll() {
    for (GameSoundTemplate* templ : gSoundTemplates) {
        if (const TypeEntry* kind = findTemplateKind(templ->getTypeName()))
            kind->destroy(templ);
        else
            LOG_ERROR("Couldn't remove Game Sound Template with name '%s'. It's not registered!\n",
                      templ->getName());
    }
    gSoundTemplates.clear();
    gTemplateKinds.clear();
}

GameSoundTemplate* GameSoundTemplate::create(const char* typeName, const char* name,
                                             const plist::Elem& element) {
    const TypeEntry* kind = typeName ? findTemplateKind(typeName) : nullptr;
    if (!kind || !name || !*name) {
        LOG_ERROR("Couldn't create Game Sound Template '%s' of unknown type '%s'!\n", name ? name : "null",
                  typeName ? typeName : "null");
        return nullptr;
    }
    if (indexOf(name) >= 0 || !gSoundTemplates.canAdd()) {
        LOG_ERROR(
            "Couldn't create Game Sound Template '%s'! It exists already or the limit (%d) is reached!\n",
            name, int(kMaxTemplates));
        return nullptr;
    }
    GameSoundTemplate* templ = kind->factory(name);
    if (!templ)
        return nullptr;
    if (!templ->load(element)) {
        LOG_ERROR("Couldn't load Game Sound Template '%s'!\n", name);
        kind->destroy(templ);
        return nullptr;
    }
    gSoundTemplates.insert(gSoundTemplates.begin() + templateLowerBound(name), templ);
    return templ;
}

void GameSoundTemplate::setWantHook(WantHook hook) {
    gPreloadWantHook = hook;
}

bool GameSoundTemplate::preloadSound(const char* soundName, bool async) {
    if (!soundName || !*soundName)
        return false;
    if (async) {
        if (gPreloadWantHook)
            gPreloadWantHook(kResourceSound, soundName, "", 0);
        return true;
    }
    SoundLoader* loader = SoundLoader::load(soundName, "", 0, false);
    if (!loader)
        return false;
    bool preloaded = false;
    SoundManager* manager = SoundManager::get();
    if (loader->getErrorCode() == 0 && manager && manager->isAvailable())
        preloaded = manager->preloadBuffer(soundName, loader, true);
    loader->release();
    return preloaded;
}

// ---- One template

GameSoundTemplate::GameSoundTemplate(const char* name) : mName(name) {
    TOLMAR_ASSERT_MSG(name && *name, "name && *name");
}

bool GameSoundTemplate::canCreate(const glm::vec2* position) const {
    return !mGroup || mGroup->canPlay(position);
}

void GameSoundTemplate::applyTo(GameSound* sound) const {
    if (!sound)
        return;
    if (std::fabs(mVolume - 1.0f) >= 0.001f)
        sound->setVolume(mVolume);
    if (std::fabs(mParam2 - 1.0f) >= 0.001f)
        sound->setParam2(mParam2);
    if (mLooping)
        sound->setLooping(true);
    if (mGroup)
        sound->setGroup(mGroup);
}

// ---- Containers

bool GameSoundContainerTemplate::load(const plist::Elem& element) {
    if (element.getType() != plist::tArray)
        return false;
    for (unsigned i = 0; i < element.getNumElems() && mEntryNames.canAdd(); ++i) {
        const plist::Elem child = element.getElemAt(i);
        const char* text = child.getType() == plist::tString ? child.getString() : "";
        if (!*text) {
            LOG_ERROR("Invalid sound in container set detected!\n");
            continue;
        }
        mEntryNames.add(String(text));
    }
    return !mEntryNames.empty();
}

void GameSoundContainerTemplate::resolve() {
    if (!mEntries.empty())
        return;
    for (const String& name : mEntryNames)
        mEntries.add(GameSoundTemplate::get(name.data()));
}

GameSound* GameSoundContainerTemplate::createItem(unsigned index, const glm::vec2* position) {
    resolve();
    if (index >= mEntries.size())
        return nullptr;
    GameSound* item = mEntries[index] ? mEntries[index]->createSound(position)
                                      : new GameSoundSingle(mEntryNames[index].data());
    if (item)
        applyTo(item);
    return item;
}

bool GameSoundContainerTemplate::preload(bool async) {
    if (mEntryNames.empty())
        return false;
    resolve();
    bool all = true;
    for (unsigned i = 0; i < mEntries.size(); ++i) {
        const bool ok =
            mEntries[i] ? mEntries[i]->preload(async) : preloadSound(mEntryNames[i].data(), async);
        all = all && ok;
    }
    return all;
}
