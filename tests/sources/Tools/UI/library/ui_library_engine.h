// The engine started for the UI library's tests: the toolkit's engine with the
// placeholder UI and economy atlases loaded, the skin's wrap textures and the
// game fonts in the data folder, and the toolkit's test strings in English
// and Russian.
// Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/game/game_fonts.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ui_library_test {

inline std::string readSource(const std::string& path) {
    std::ifstream in(test_support::sourceDir() + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The code points of the last rendered text, as UTF-8.
inline std::string drawnText() {
    std::string out;
    for (uint32_t c : textRenderer::getDrawnCodePoints())
        string_tools::appendUtf8(out, c);
    return out;
}

class UILibraryEngine : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        // The first text of a key wins: the fixture's, which the tests expect.
        data.write("strings/strings_eng.txt", readSource("tests/fixtures/ui_library/strings_eng.txt") +
                                                  readSource("data/strings/strings_eng.txt"));
        data.write("strings/strings_rus.txt", readSource("tests/fixtures/ui_library/strings_rus.txt"));
        for (const char* file : {"packs/features/ui_library/ui_library.png", "packs/features/ui_library/ui_library.plist",
                                 "packs/features/economy/economy.png", "packs/features/economy/economy.plist",
                                 "textures/ui/wrap_textures/skin_cb.png", "textures/ui/wrap_textures/skin_ct.png",
                                 "textures/ui/wrap_textures/skin_lc.png", "textures/ui/wrap_textures/skin_rc.png"})
            data.copy(test_support::sourceDir() + "/data/" + file, file);
        for (const auto& [name, file] : game_test::gameFonts())
            data.copy(game_test::kSystemFontDir + file, "fonts/" + file);
        startUI();
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_TRUE(Material::loadAtlas("ui_library", "packs/features/ui_library", file::stData));
        ASSERT_TRUE(Material::loadAtlas("economy", "packs/features/economy", file::stData));
        // The post effects the game's engine start loads: the library's
        // set-up makes the shared screenshot target over one of them.
        ASSERT_TRUE(SSISpriteBlur::init());
        ASSERT_TRUE(SSISpriteTransparentRT::init());
    }

    void TearDown() override {
        if (ui_lib::isInited())
            ui_lib::shutdown();
        SSISpriteBlur::shutdown();
        SSISpriteTransparentRT::shutdown();
        if (app::getInitCount() > 0) {
            Material::unloadAtlas("economy");
            Material::unloadAtlas("ui_library");
        }
        UIEngine::TearDown();
    }

    bool setLanguage(const char* name) {
        return localization::setLanguage(localization::getLanguageByName(name), true);
    }
};

} // namespace ui_library_test
