// Game sprite templates: named recipes (materials to pick from, layer, blend
// mode, flags, queue, affector prototypes) that stamp out game sprites. Main
// thread only. The registry owns the templates; a template holds a reference
// on each material and owns its prototypes.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <cstdint>

class Material;

class GameSpriteTemplate {
public:
    static constexpr unsigned kMaxMaterials = 12;

    // Null (logged) for a null, empty or taken name.
    static GameSpriteTemplate* create(const char* name, int16_t layer, unsigned char flags, int queue);
    static GameSpriteTemplate* find(const char* name);
    static void remove(const char* name);
    static void removeAll();
    static unsigned getNumTemplates();

    // False (logged) for null or a 13th material; takes a reference.
    bool addMaterial(Material* material);
    // On success the template owns the prototype; on failure (logged) the caller keeps it.
    bool addAffector(GameSprite::Affector* prototype);
    // 0..11; anything else is reported and ignored.
    void setBlendMode(int blendMode);
    // Null without materials or when the sprite or the game sprite cannot be made.
    GameSprite* createSprite();

    const String& getName() const { return mName; }
    unsigned getNumMaterials() const { return mMaterials.size(); }
    int getBlendMode() const { return mBlendMode; }

    virtual ~GameSpriteTemplate();

private:
    GameSpriteTemplate(const char* name, int16_t layer, unsigned char flags, int queue);

    String mName;
    SimpleArray<Material*, kMaxMaterials> mMaterials;
    int16_t mLayer;
    unsigned char mFlags;
    int mBlendMode = 0;
    int mQueue;
    SimpleArray<GameSprite::Affector*, GameSprite::kMaxAffectors> mAffectors;
};
