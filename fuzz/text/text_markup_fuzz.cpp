// Markup as string tables bring it, laid out as the UI's text elements ask,
// over the bundle's fonts. The input's first bytes are the element's settings
// (font, size, area, lines, alignment, ellipsis, spacing), the rest its text.
#include "TolmarEngine/native/core/file.h"
#include "fuzz/text/text_fuzz_support.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gFontNames;

// The bundle's font mapping: "name;file" lines naming the system's DejaVu faces.
void loadBundleFonts() {
    file::init();
    file::setStorageRoot(file::stData, "/usr/share/fonts/truetype/dejavu");
    fuzz_support::require(textRenderer::init());
    std::ifstream mapping(TOLMAR_SOURCE_DIR "/data/fonts/game_fonts.txt");
    for (std::string line; std::getline(mapping, line);) {
        const size_t split = line.find(';');
        if (split == std::string::npos)
            continue;
        gFontNames.push_back(line.substr(0, split));
        fuzz_support::require(
            textRenderer::loadFont(gFontNames.back().c_str(), line.substr(split + 1).c_str()));
    }
    fuzz_support::require(!gFontNames.empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    loadBundleFonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kSettings = 6;
    if (size < kSettings)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + kSettings), size - kSettings);
    TextRenderParams params;
    params.text = text.c_str();
    params.fontName = gFontNames[data[0] % gFontNames.size()].c_str();
    params.size = data[1] % 128;
    params.width = data[2] * 8;
    params.height = data[3] * 8;
    params.maxLines = data[4] & 7;
    params.align = data[4] >> 3 & 3;
    params.ellipsis = data[4] & 0x20;
    params.breakAnywhere = data[4] & 0x40;
    params.lineSpacing = data[5] % 200;
    params.color = 0xFFFFFFFF;
    params.powerOfTwo = true;
    text_fuzz_support::renderAndCheck(params);
    GlyphInfo::releaseAll();
    return 0;
}
