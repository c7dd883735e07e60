// A started text renderer over a temporary data folder holding copies of the
// DejaVu faces, loaded under their own names and as "Bender"; localization
// started, with a helper that switches the language as a config update would.
// Main thread only.
#pragma once

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/text/details/FontInfo.h"
#include "TolmarEngine/native/graphics/text/details/GlyphInfo.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/platform.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace text_test {

inline const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// The data folder and the fonts; the caller starts events and files first.
class TextData {
public:
    TextData() {
        root = test_support::makeTempDir("tolmar_text_");
        std::filesystem::create_directories(root / "fonts");
        std::filesystem::create_directories(root / "strings");
        for (const char* face : {"DejaVuSans", "DejaVuSansMono", "DejaVuSerif"})
            std::filesystem::copy_file(std::string(kDejaVuDir) + face + ".ttf",
                                       root / "fonts" / (std::string(face) + ".ttf"));
        write("strings/strings_eng.txt", "");
    }
    ~TextData() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void write(const std::string& path, const std::string& content) const {
        std::ofstream(root / path, std::ios::binary) << content;
    }
    // Starts the renderer and loads the faces: DejaVuSans, "Bender", then the
    // mono and serif faces.
    void startRenderer() const {
        file::setStorageRoot(file::stData, root.c_str());
        ASSERT_TRUE(textRenderer::init());
        ASSERT_TRUE(textRenderer::loadFont("DejaVuSans", "fonts/DejaVuSans.ttf"));
        ASSERT_TRUE(textRenderer::loadFont("Bender", "fonts/DejaVuSans.ttf"));
        ASSERT_TRUE(textRenderer::loadFont("DejaVuSansMono", "fonts/DejaVuSansMono.ttf"));
        ASSERT_TRUE(textRenderer::loadFont("DejaVuSerif", "fonts/DejaVuSerif.ttf"));
    }

    std::filesystem::path root;
};

// Events, files, configs and localization; the language is chosen at the
// first switchLanguage.
inline void startServices() {
    event::init();
    file::init();
    config::init();
    localization::init();
}
inline void stopServices() {
    localization::shutdown();
    config::shutdown();
    file::shutdown();
    event::shutdown();
}

inline int& systemLanguage() {
    static int value = 0;
    return value;
}

// Makes `language` supported and current, as a config update with the device
// preferring it would.
inline void switchLanguage(int language) {
    app::state::serverSettings().forcedLanguage = language;
    systemLanguage() = language;
    platform::install::getSystemLanguage([] { return systemLanguage(); });
    event::send<event::Id::ConfigsApplied>(nullptr);
    platform::install::getSystemLanguage(nullptr);
    app::state::serverSettings().forcedLanguage = localization::kNoLanguage;
}

// Width of a one-line text as the layout counts it: the first glyph's
// bearing, then every advance.
inline int lineWidth(const char* text, int size, const char* font = "DejaVuSans") {
    int width = 0;
    for (const char* c = text; *c; ++c) {
        GlyphInfo glyph;
        glyph.set(uint8_t(*c), FontInfo::find(font), size);
        if (c == text && glyph.getBitmap()->bearingX)
            width = std::abs(glyph.getBitmap()->bearingX);
        width += glyph.getBitmap()->advance;
    }
    return width;
}

// Renders into a block of its own; the pixels are copied out.
struct Rendered {
    bool ok = false;
    TextRenderResult result;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(result.bitmapWidth) + size_t(x)]; }
    // Pixels with any coverage inside the column range.
    int inkIn(int fromX, int toX) const {
        int count = 0;
        for (int y = 0; y < result.bitmapHeight; ++y)
            for (int x = fromX; x < toX; ++x)
                count += (at(x, y) >> 24) != 0;
        return count;
    }
};

inline Rendered render(const TextRenderParams& params, unsigned bufferSize = 0) {
    Rendered out;
    void* buffer = bufferSize ? tolmar_malloc(bufferSize) : nullptr;
    out.ok = textRenderer::renderText(params, buffer, bufferSize, &out.result);
    if (out.ok) {
        const auto* first = static_cast<const uint32_t*>(out.result.pixels);
        out.pixels.assign(first, first + size_t(out.result.bitmapWidth) * size_t(out.result.bitmapHeight));
    }
    if (out.result.pixels && out.result.pixels != buffer)
        tolmar_free(out.result.pixels);
    tolmar_free(buffer);
    return out;
}

inline TextRenderParams params(const char* text, int size = 20, const char* font = "DejaVuSans") {
    TextRenderParams p;
    p.text = text;
    p.fontName = font;
    p.size = size;
    p.color = 0xFFFFFFFF;
    return p;
}

} // namespace text_test
