// What benchmarks that build cards and popups on the game context start
// beside it: the named atlases (each from "packs/features/<name>"), the post
// effects the game's start loads and the UI library. Main thread only; stopped
// with the same atlases, before the context stops.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <string>
#include <vector>

namespace bench_support {

inline void startCardUi(const std::vector<std::string>& atlases) {
    for (const std::string& atlas : atlases)
        Material::loadAtlas(atlas.c_str(), ("packs/features/" + atlas).c_str(), file::stData);
    SSISpriteBlur::init();
    SSISpriteTransparentRT::init();
    ui_lib::init();
}

inline void stopCardUi(const std::vector<std::string>& atlases) {
    ui_lib::shutdown();
    SSISpriteTransparentRT::shutdown();
    SSISpriteBlur::shutdown();
    for (const std::string& atlas : atlases)
        Material::unloadAtlas(atlas.c_str());
}

} // namespace bench_support
