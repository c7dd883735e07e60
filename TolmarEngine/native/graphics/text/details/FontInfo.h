// The fonts the game has loaded, opened with FreeType from memory and kept in
// load order (the index is the font's number). Used only by the text renderer,
// under the materials' text lock; the fonts live until releaseAll.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>

struct FT_LibraryRec_;
struct FT_FaceRec_;

struct FontInfo {
    int index = 0;
    String name;
    FT_FaceRec_* face = nullptr;
    void* data = nullptr; // the file's bytes, which the face reads from
    String path;
    // The capitals' height per pixel of character size.
    float capHeight = 0.7f;

    static void setLibrary(FT_LibraryRec_* library);
    static bool load(const char* name, const char* path);
    // The first loaded font of that exact name whose face exists.
    static FontInfo* find(const char* name);
    // The first font in load order that has the character, and its glyph index.
    static FontInfo* findForChar(uint32_t charCode, uint32_t* glyphIndex);
    static unsigned count();
    static void releaseAll();

    uint32_t getCharIndex(uint32_t charCode) const;
    // Points equal pixels: the character size is set at the default resolution.
    bool setCharSize(int size);
    // Ascender and minus the descender of the current size, in whole pixels.
    int getAscent() const;
    int getDescent() const;
};
