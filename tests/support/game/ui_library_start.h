// The UI library started as the game starts it, over the builders' atlas
// (nine-slices, buttons, icons) and the economy widgets' atlas (resource
// icons and cards, ribbons) from the data folder. Main thread, on a running
// engine.
#pragma once

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <gtest/gtest.h>

namespace game_test {

inline void startUILibrary() {
    ASSERT_TRUE(Material::loadAtlas("ui_library", "packs/features/ui_library", file::stData));
    ASSERT_TRUE(Material::loadAtlas("economy", "packs/features/economy", file::stData));
    // The post effects the game's engine start loads, which the blur and the
    // screenshot props use.
    ASSERT_TRUE(SSISpriteBlur::init());
    ASSERT_TRUE(SSISpriteTransparentRT::init());
    ui_lib::init();
}

// Safe after a failed start; before the engine stops.
inline void stopUILibrary() {
    if (ui_lib::isInited())
        ui_lib::shutdown();
    SSISpriteBlur::shutdown();
    SSISpriteTransparentRT::shutdown();
    if (app::getInitCount() > 0) {
        Material::unloadAtlas("economy");
        Material::unloadAtlas("ui_library");
    }
}

} // namespace game_test
