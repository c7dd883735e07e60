// Materials: a texture and the rectangle of it to draw, under a name, made
// from image files, atlas frames, rendered texts or a caller's texture; the
// name-sorted registry with its look-up, and atlas loading with its error
// reports (event AtlasLoadFailed). Any thread may make, find and release
// materials (the registry has a recursive lock). Every material returned by a
// maker carries one reference for the caller, except where create hands back
// an existing one; get and findLoaded add none.
#pragma once

#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class Texture;
struct TextRenderParams;
struct TextInk;

// The payload of AtlasLoadFailed, valid during the event.
struct AtlasLoadError {
    enum Code : int {
        ImageNotLoaded = 0,
        TextureNotCreated = 1,
        InfoNotRead = 2,
        InfoWrongFormat = 3,
        NameTooLong = 4,
        MaterialNotCreated = 5,
    };
    int code;
    String text;
};

class Material : public RefCount {
public:
    // The buffer lent to the text renderer for every text.
    static constexpr unsigned kTextBufferSize = 524288;
    // The longest material name an atlas frame may give.
    static constexpr unsigned kMaxAtlasNameLength = 255;

    static void init();
    static void shutdown();

    // Look-up after the auto-loader had its chance to load the name's atlas;
    // a name with an extension falls back to the name without it.
    static Material* get(const char* name);
    static Material* findLoaded(const char* name);

    // A material over the whole texture; an existing name gives the existing
    // material (a placeholder takes the texture).
    static Material* create(Texture* texture, const char* name);
    // A material over an image file, found by the loaders' name search.
    static Material* create(const char* fileName, const char* folder, int storage);
    // A private copy whose rectangle the caller may change.
    static Material* clone(Material* source, const char* name);
    // A material over a rendered text; null for an empty text or a failed render.
    // `ink`, when given, gets where the glyphs left ink.
    static Material* createText(const TextRenderParams& params, TextInk* ink = nullptr);

    // Each load adds a reference to every frame and to the texture; each
    // unload removes one.
    static bool loadAtlas(const char* name, const char* folder, int storage);
    static bool unloadAtlas(const char* name);
    // Whether one unload now would destroy some of the atlas's frames while
    // others, or materials over its texture, are still held: what the unload
    // reports as forgotten materials.
    static bool wouldForgetMaterials(const char* name);

    const String& getName() const { return mName; }
    Texture* getTexture() const { return mTexture; }
    // left, top, right, bottom in texture coordinates.
    const glm::vec4& getRect() const { return mRect; }
    void setRect(const glm::vec4& rect) { mRect = rect; }
    // The atlas frame's trim offset in pixels.
    const glm::vec2& getOffset() const { return mOffset; }
    void setOffset(const glm::vec2& offset) { mOffset = offset; }
    bool isAtlas() const { return mIsAtlas; }
    void setAtlas(bool atlas) { mIsAtlas = atlas; }
    bool isPlaceholder() const { return mIsPlaceholder; }
    void setPlaceholder(bool placeholder) { mIsPlaceholder = placeholder; }
    // The rectangle's size in the texture's pixels, truncated.
    glm::vec2 getPixelSize() const;

protected:
    Material(const char* name, Texture* texture);
    ~Material() override;
    // The last reference: out of the registry, then deleted.
    void destroy() override;

private:
    String mName;
    Texture* mTexture;
    glm::vec4 mRect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec2 mOffset{0.0f, 0.0f};
    bool mIsAtlas = false;
    bool mIsPlaceholder = false;
};
