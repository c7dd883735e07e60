#include "TolmarEngine/native/game/GameSound/random.h"

#include "TolmarEngine/native/math/math_common.h"

GameSoundTemplate* GameSoundRandomTemplate::create(const char* name) {
    return new GameSoundRandomTemplate(name);
}

void GameSoundRandomTemplate::destroy(GameSoundTemplate* templ) {
    TOLMAR_ASSERT_MSG(dynamic_cast<GameSoundRandomTemplate*>(templ) != nullptr,
                      "dynamic_cast<GameSoundRandomTemplate*>(templ) != NULL");
    delete templ;
}

GameSound* GameSoundRandomTemplate::createSound(const glm::vec2* position) {
    if (mEntryNames.empty() || !canCreate(position))
        return nullptr;
    const int index = math::randomInt(0, static_cast<int>(mEntryNames.size()) - 1);
    return createItem(static_cast<unsigned>(index), position);
}
