#include "sources/Tools/game_tools.h"

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/sfx_manager.h"

namespace game_tools {

void start() {
    GameSprite::setDefaultQueue(kGameEffectsQueue);
    UIAffectorsWrapper::init(kUIEffectsQueue);
    PacksManager::init();
    sfx_manager::init();
}

void stop() {
    sfx_manager::shutdown();
    PacksManager::shutdown();
    UIAffectorsWrapper::shutdown();
}

} // namespace game_tools
