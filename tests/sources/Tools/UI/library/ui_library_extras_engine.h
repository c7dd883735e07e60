// The UI library's engine with the atlas of the attribute rows' icons and
// the slide cards loaded too, the card atlases at hand, and the library
// started. Main thread of the
// test only.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"

#include <string>

namespace ui_library_test {

class ExtrasEngine : public UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        for (const char* file : {"ui_library_extras.png", "ui_library_extras.plist"})
            data.copy(test_support::sourceDir() + "/data/packs/features/ui_library_extras/" + file,
                      std::string("packs/features/ui_library_extras/") + file);
        // Reward cards show the card atlases' shirts and plus badges, which
        // the engine loads when a card asks for them.
        for (const char* atlas : {"commanders", "units_ui"})
            for (const char* kind : {".png", ".plist"}) {
                const std::string file = std::string("packs/features/") + atlas + "/" + atlas + kind;
                data.copy(test_support::sourceDir() + "/data/" + file, file);
            }
        ASSERT_TRUE(
            Material::loadAtlas("ui_library_extras", "packs/features/ui_library_extras", file::stData));
        ui_lib::init();
    }

    void TearDown() override {
        if (app::getInitCount() > 0)
            Material::unloadAtlas("ui_library_extras");
        UILibraryEngine::TearDown();
    }

    static void destroyNow(UIElement* elem) {
        elem->destroy();
        UIElement::_deleteQueued();
    }
};

} // namespace ui_library_test
