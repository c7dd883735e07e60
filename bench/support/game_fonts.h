// The game's fonts over the system's DejaVu faces, as the bundle's font list
// names them, for benchmarks that lay out real texts, run from the source
// tree. Main thread only, on a running text renderer.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"

#include <fstream>
#include <string>

namespace bench_support {

// Every "name;file" line of the bundle's font list; the data root is
// pointed at the faces while they load and given back afterwards.
inline void loadGameFonts() {
    std::ifstream list("data/fonts/game_fonts.txt");
    const std::string dataRoot = file::getStorageRoot(file::stData);
    file::setStorageRoot(file::stData, "/usr/share/fonts/truetype/dejavu");
    for (std::string line; std::getline(list, line);) {
        const size_t split = line.find(';');
        if (split != std::string::npos)
            textRenderer::loadFont(line.substr(0, split).c_str(), line.substr(split + 1).c_str());
    }
    file::setStorageRoot(file::stData, dataRoot.c_str());
}

} // namespace bench_support
