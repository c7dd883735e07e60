// The game's fonts over the system's DejaVu faces, as the bundle's font
// mapping names them, and a data folder that is the repository's bundle with
// those faces beside it, for tests that draw real dialogs and texts. Main
// thread of the test only.
#pragma once

#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

inline const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

// (font name, DejaVu file) from the bundle's font mapping.
inline std::vector<std::pair<std::string, std::string>> gameFonts() {
    std::vector<std::pair<std::string, std::string>> fonts;
    std::istringstream lines(oracle::readFile(test_support::sourceDir() + "/data/fonts/game_fonts.txt"));
    for (std::string line; std::getline(lines, line);)
        if (const size_t split = line.find(';'); split != std::string::npos)
            fonts.emplace_back(line.substr(0, split), line.substr(split + 1));
    return fonts;
}

// Links every entry of the repository's bundle into `dir`, and the game's
// faces into its "fonts" folder.
inline void linkBundleWithFonts(const oracle::TempDir& dir) {
    namespace fs = std::filesystem;
    const fs::path bundle = fs::path(test_support::sourceDir()) / "data";
    for (const fs::directory_entry& entry : fs::directory_iterator(bundle))
        if (entry.path().filename() != "fonts")
            fs::create_directory_symlink(entry.path(), fs::path(dir.path()) / entry.path().filename());
    fs::create_directories(dir.file("fonts"));
    for (const auto& [name, file] : gameFonts())
        fs::create_symlink(std::string(kSystemFontDir) + file, dir.file("fonts/" + file));
}

// On a running engine whose data folder holds the faces under "fonts/".
inline void loadGameFonts() {
    for (const auto& [name, file] : gameFonts())
        ASSERT_TRUE(textRenderer::loadFont(name.c_str(), ("fonts/" + file).c_str())) << name;
}

} // namespace game_test
