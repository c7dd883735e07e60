// Game sound templates: named recipes (kinds "single", "sequence", "random")
// that make game sounds with a volume, a second factor, looping and a group.
// Kinds and templates live in fixed, process-wide registries, templates sorted
// by name. Main thread only. The registry owns the templates; createSound
// gives the caller one reference.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <glm/vec2.hpp>

class GameSound;
class GameSoundGroup;

class GameSoundTemplate {
public:
    using Factory = GameSoundTemplate* (*)(const char* name);
    using DestroyCallback = void (*)(GameSoundTemplate* templ);
    struct TypeEntry {
        String typeName;
        Factory factory = nullptr;
        DestroyCallback destroy = nullptr;
    };
    static constexpr unsigned kMaxKinds = 16;
    static constexpr unsigned kMaxTemplates = 64;

    static bool reg(const char* typeName, Factory factory, DestroyCallback destroy);
    static GameSoundTemplate* get(const char* name);
    static int indexOf(const char* name);
    static unsigned getNumTemplates();
    static void removeAll();
    // Makes a template of the kind through its factory, loads it from the
    // element and keeps it in the registry; null (logged) on any failure.
    static GameSoundTemplate* create(const char* typeName, const char* name, const plist::Elem& element);
    static bool preloadSound(const char* soundName, bool async);

    // Where asynchronous preloads are marked wanted (the resource loader's
    // want, with type, name, directory and storage); without one they are
    // only accepted.
    using WantHook = void (*)(int type, const char* name, const char* directory, int storage);
    static void setWantHook(WantHook hook);

    virtual const char* getTypeName() const = 0;
    virtual GameSound* createSound(const glm::vec2* position) = 0;
    virtual bool preload(bool async) = 0;
    virtual ~GameSoundTemplate() = default;
    virtual bool load(const plist::Elem& element) = 0;

    bool canCreate(const glm::vec2* position) const;
    void applyTo(GameSound* sound) const;
    const char* getName() const { return mName.data(); }

    float mVolume = 1.0f;
    float mParam2 = 1.0f;
    bool mLooping = false;
    GameSoundGroup* mGroup = nullptr;

protected:
    explicit GameSoundTemplate(const char* name);

private:
    String mName;
};

// Kinds whose template is a list of entries: sound names or other templates.
class GameSoundContainerTemplate : public GameSoundTemplate {
public:
    static constexpr unsigned kMaxEntries = 16;

    bool load(const plist::Elem& element) override;
    bool preload(bool async) override;

    void resolve();
    // The entry at `index` made into a sound with this template's settings on top.
    GameSound* createItem(unsigned index, const glm::vec2* position);
    unsigned getNumEntries() const { return mEntryNames.size(); }

protected:
    using GameSoundTemplate::GameSoundTemplate;

    SimpleArray<String, kMaxEntries> mEntryNames;
    SimpleArray<GameSoundTemplate*, kMaxEntries> mEntries;
};
