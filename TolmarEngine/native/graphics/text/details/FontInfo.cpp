#include "TolmarEngine/native/graphics/text/details/FontInfo.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <vector>

namespace {

struct FontRegistry {
    FT_Library library = nullptr;
    std::vector<std::unique_ptr<FontInfo>> fonts;
};
FontRegistry gFonts;

} // namespace

void FontInfo::setLibrary(FT_LibraryRec_* library) {
    TOLMAR_ASSERT(library);
    gFonts.library = library;
}

bool FontInfo::load(const char* name, const char* path) {
    unsigned size = 0;
    void* data = file::loadFile(file::stData, path, &size);
    if (!data) {
        LOG_ERROR("loadFont: couldn't load data for font '%s'\n", name);
        return false;
    }
    FT_Face face = nullptr;
    const FT_Error error =
        FT_New_Memory_Face(gFonts.library, static_cast<const FT_Byte*>(data), FT_Long(size), 0, &face);
    if (error) {
        LOG_ERROR("loadFont: couldn't load font '%s' with error '%i'\n", name, error);
        tolmar_free(data);
        return false;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE))
        LOG_INFO("loadFont: font '%s' doesn't support unicode\n", name);
    FT_Set_Pixel_Sizes(face, 0, 36);

    auto font = std::make_unique<FontInfo>();
    // Read from the unhinted outline of "H", whatever size is set.
    if (face->units_per_EM != 0 && FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) == 0 &&
        face->glyph->metrics.height > 0)
        font->capHeight = float(face->glyph->metrics.height) / float(face->units_per_EM);
    font->index = int(gFonts.fonts.size());
    font->name = name;
    font->face = face;
    font->data = data;
    font->path = path;
    gFonts.fonts.push_back(std::move(font));
    return true;
}

FontInfo* FontInfo::find(const char* name) {
    if (!name)
        return nullptr;
    for (const auto& font : gFonts.fonts)
        if (font->face && font->name == name)
            return font.get();
    return nullptr;
}

FontInfo* FontInfo::findForChar(uint32_t charCode, uint32_t* glyphIndex) {
    for (const auto& font : gFonts.fonts) {
        if (const uint32_t index = font->getCharIndex(charCode)) {
            *glyphIndex = index;
            return font.get();
        }
    }
    return nullptr;
}

unsigned FontInfo::count() {
    return unsigned(gFonts.fonts.size());
}

void FontInfo::releaseAll() {
    for (const auto& font : gFonts.fonts) {
        if (font->face)
            FT_Done_Face(font->face);
        tolmar_free(font->data);
    }
    gFonts.fonts.clear();
    gFonts.library = nullptr;
}

uint32_t FontInfo::getCharIndex(uint32_t charCode) const {
    return face ? FT_Get_Char_Index(face, charCode) : 0;
}

bool FontInfo::setCharSize(int size) {
    const FT_Error error = FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 0, 0);
    if (error) {
        LOG_ERROR("FT_Set_Char_Size error: '%d' font size is '%d', fontName is '%s'\n", error, size,
                  name.data());
        return false;
    }
    return true;
}

int FontInfo::getAscent() const {
    return int(face->size->metrics.ascender >> 6);
}

int FontInfo::getDescent() const {
    return int(-(face->size->metrics.descender >> 6));
}
