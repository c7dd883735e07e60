// The engine pieces the UI library's builders need, for benchmarks run from
// the source tree: its data folder (atlases, English strings), the task
// module (which makes this the main thread), the UI queue, an offscreen
// Metal view, the game fonts over the DejaVu faces, the named atlases, the
// post effects the game's start loads and the set-up UI library, around a
// body. Benchmark thread only.
#pragma once

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/bench_device.h"
#include "bench/support/game_fonts.h"
#include "bench/support/sole_world.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui_library_world {

constexpr int kUIQueue = 0;
// Atlases by name, each from "packs/features/<name>".
// The engine starts once per process, so a world another file of the program
// holds stops first.
inline void withUILibrary(const std::vector<std::string>& atlases, const std::function<void()>& body) {
    bench_support::stopSoleWorld();
    event::init();
    file::init();
    file::setStorageRoot(file::stData, "data");
    localization::init();
    localization::setLanguage(localization::kEnglish, true);
    vary::init();
    task::init();
    vary::createQueue(kUIQueue, {32, 0.001f, 1.0f, "BENCH_UI_QUEUE"});
    {
        OffscreenMetalView view(bench_support::worldDevice(), 64, 64);
        render::init(kRenderBackendMetal);
        textRenderer::init();
        // The atlases' textures are the loader's; they go with it, so a later
        // start of the engine in the same process finds it empty.
        resource_loader::init();
        UIElement::init();
        for (const std::string& atlas : atlases)
            Material::loadAtlas(atlas.c_str(), ("packs/features/" + atlas).c_str(), file::stData);
        bench_support::loadGameFonts();
        SSISpriteBlur::init();
        SSISpriteTransparentRT::init();
        ui_lib::init();
        body();
        ui_lib::shutdown();
        SSISpriteTransparentRT::shutdown();
        SSISpriteBlur::shutdown();
        UIElement::shutdown();
        for (const std::string& atlas : atlases)
            Material::unloadAtlas(atlas.c_str());
        resource_loader::shutdown();
        textRenderer::shutdown();
        render::shutdown();
    }
    task::shutdown();
    vary::shutdown();
    localization::shutdown();
    file::shutdown();
    event::shutdown();
}

} // namespace ui_library_world
