#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/math/math_common.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::vector<GameSpriteTemplate*> gSpriteTemplates; // ascending by name, byte-wise

std::vector<GameSpriteTemplate*>::iterator spriteTemplateLowerBound(const char* name) {
    return std::lower_bound(
        gSpriteTemplates.begin(), gSpriteTemplates.end(), name,
        [](const GameSpriteTemplate* t, const char* n) { return std::strcmp(t->getName().data(), n) < 0; });
}

} // namespace

GameSpriteTemplate* GameSpriteTemplate::create(const char* name, int16_t layer, unsigned char flags,
                                               int queue) {
    if (!name || !*name) {
        LOG_ERROR("Couldn't create Game Sprite Template! Invalid name!\n");
        return nullptr;
    }
    auto where = spriteTemplateLowerBound(name);
    if (where != gSpriteTemplates.end() && (*where)->mName == name) {
        LOG_ERROR("Couldn't create Game Sprite Template with name '%s' because it's already exists!\n", name);
        return nullptr;
    }
    GameSpriteTemplate* created = new GameSpriteTemplate(name, layer, flags, queue);
    gSpriteTemplates.insert(where, created);
    return created;
}

GameSpriteTemplate* GameSpriteTemplate::find(const char* name) {
    auto found = spriteTemplateLowerBound(name);
    return found != gSpriteTemplates.end() && (*found)->mName == name ? *found : nullptr;
}

void GameSpriteTemplate::remove(const char* name) {
    auto found = spriteTemplateLowerBound(name);
    if (found == gSpriteTemplates.end() || (*found)->mName != name)
        return;
    GameSpriteTemplate* removed = *found;
    gSpriteTemplates.erase(found);
    delete removed;
}

void GameSpriteTemplate::removeAll() {
    while (!gSpriteTemplates.empty()) {
        GameSpriteTemplate* first = gSpriteTemplates.front();
        gSpriteTemplates.erase(gSpriteTemplates.begin());
        delete first;
    }
}

unsigned GameSpriteTemplate::getNumTemplates() {
    return unsigned(gSpriteTemplates.size());
}

GameSpriteTemplate::GameSpriteTemplate(const char* name, int16_t layer, unsigned char flags, int queue)
    : mName(name), mLayer(layer), mFlags(flags), mQueue(queue) {}

GameSpriteTemplate::~GameSpriteTemplate() {
    for (Material* material : mMaterials)
        material->release();
    for (GameSprite::Affector* prototype : mAffectors)
        prototype->release();
}

bool GameSpriteTemplate::addMaterial(Material* material) {
    if (!material || !mMaterials.canAdd()) {
        LOG_ERROR("Couldn't add material to template with name '%s'\n", mName.data());
        return false;
    }
    material->addRef();
    mMaterials.add(material);
    return true;
}

bool GameSpriteTemplate::addAffector(GameSprite::Affector* prototype) {
    if (!prototype || !mAffectors.canAdd()) {
        LOG_ERROR("Couldn't add affector to template with name '%s'\n", mName.data());
        return false;
    }
    mAffectors.add(prototype);
    return true;
}

void GameSpriteTemplate::setBlendMode(int blendMode) {
    if (blendMode < 0 || blendMode > Sprite::kMaxBlendMode) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid blend mode!", "Value: '%d'", blendMode);
        return;
    }
    mBlendMode = blendMode;
}

GameSprite* GameSpriteTemplate::createSprite() {
    if (mMaterials.empty())
        return nullptr;
    const unsigned count = mMaterials.size();
    Material* material =
        count == 1 ? mMaterials[0] : mMaterials[unsigned(math::randomInt(0, int(count) - 1))];
    Sprite* sprite = Sprite::create(material, mLayer);
    if (!sprite)
        return nullptr;
    sprite->setBlendMode(mBlendMode);
    GameSprite* gameSprite = GameSprite::create(sprite, mFlags, nullptr, mQueue);
    if (!gameSprite)
        return nullptr;
    for (const GameSprite::Affector* prototype : mAffectors)
        gameSprite->addAffector(prototype->clone());
    return gameSprite;
}
