// The text prop (type 1): a text rendered once into a texture and drawn as a
// sprite, with optional shadow, outline and underline sprites, and inline
// images, boxes and game templates placed as child elements "emb_N". Main
// thread only; the prop owns its sprites, the element tree owns the children.
#pragma once

#include "TolmarEngine/native/graphics/text/TextRenderParams.h"
#include "TolmarEngine/native/math/Rect.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIPText : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Text;

    enum ContentMode : int {
        // The element takes the text's size; the text sits at its top-left.
        FitElement = 0,
        TopLeft = 1,
        LeftCentred = 2,
        Centred = 3,
        Num = 4,
    };

    // (template name, the text prop, size asked for, or 0 × 0) → the element to embed.
    using TemplateHandler = std::function<UIElement*(const char* name, UIPText* text, glm::ivec2& size)>;

    explicit UIPText(UIElement* owner);
    ~UIPText() override;

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onSizeChanged(const glm::vec2& size) override;
    void onSizeScaled(const glm::vec2& ratio) override;
    void onVisibleChanged(bool visible) override;
    void onZOrderChanged(int globalZ) override;
    void onAlphaChanged(float alpha) override;
    void onColorMatrixChanged(float hue, float saturation, float brightness) override;
    void onMaskChanged(const UIMaskData& mask) override;
    void onRelease() override;

    // Packed options: the ellipsis flag in the low 32 bits, the line spacing in the high 32.
    void setup(const char* text, const char* fontName, int fontSize, uint32_t argb, const glm::vec2& area,
               int contentMode, int alignment, uint64_t options = 0);
    void setText(const char* utf8);
    // Outside text shown as written: its '<' and '[' never start markup.
    void setPlainText(const std::string& utf8);

    // The UTF-8 text last given, as given (markup included); empty after a
    // UTF-32 one.
    const std::string& getText() const { return mText; }
    int getContentMode() const { return mContentMode; }
    const String& getFontName() const { return mFontName; }
    int getFontSize() const { return mFontSize; }
    uint32_t getColor() const { return mColor; }
    // The colour the shown glyphs were rendered in: a colour set since takes
    // effect at the next render.
    uint32_t getRenderedColor() const { return mRenderedColor; }
    int getMaxLines() const { return mMaxLines; }
    const glm::vec2& getArea() const { return mArea; }
    Sprite* getTextSprite() const { return mTextSprite; }
    Sprite* getShadowSprite() const { return mShadowSprite; }
    // Index 0..3: the copies at (−t, 0), (t, 0), (0, t), (0, −t).
    Sprite* getOutlineSprite(int index) const { return mOutlineSprites[index]; }
    Sprite* getUnderlineSprite() const { return mUnderlineSprite; }
    // Where the drawn glyphs left ink, placed as the text sprite is (the
    // element's units); empty when none did.
    Rect<float> getInkRect() const;
    // How tall the text's capitals are drawn, in the element's units, and
    // how tall they were rendered, before the element was scaled.
    float getCapHeight() const;
    float getRenderedCapHeight() const { return float(mInk.capHeight); }

    // These take effect at the next render.
    void setColor(uint32_t argb) { mColor = argb; }
    void setShadow(const glm::vec2& offset);
    void setOutline(unsigned thickness, uint32_t argb);
    void clearOutline();
    bool hasOutline() const { return mOutline; }
    void setUnderline() { mUnderline = true; }
    void setEllipsis(bool ellipsis) { mEllipsis = ellipsis; }

    void setRotation(float degrees);
    void setSpritesVisible(bool visible);

    static void setTemplateHandler(TemplateHandler handler);

private:
    struct InlineItem {
        enum Kind { Image = 0, Box = 1, Template = 2 } kind;
        Material* material = nullptr;
        UIElement* element = nullptr;
    };

    void _setup(const void* text, bool isUtf32, const char* fontName, int fontSize, uint32_t argb,
                const glm::vec2& area, int contentMode, int alignment, bool ellipsis, int lineSpacing);
    void _setArea(const glm::vec2& area);
    bool _createText(const void* text, bool isUtf32);
    // Replaces recognised "[...]" tags by boxes; false when nothing was recognised.
    bool _parseAttributes(std::string& text, std::vector<InlineItem>& items);
    void _createInlineElements(const std::vector<InlineItem>& items);
    void _removeInlineElements();
    void _placeSprites();
    void _deleteSprites();
    template <class F> void _forEachSprite(F&& f);

    std::string mText;
    TextInk mInk;
    Sprite* mTextSprite = nullptr;
    Sprite* mShadowSprite = nullptr;
    Sprite* mOutlineSprites[4] = {};
    Sprite* mUnderlineSprite = nullptr;
    int mContentMode = FitElement;
    String mFontName = "Bender";
    int mFontSize = 14;
    uint32_t mColor = 0xFFFFFFFFu;
    uint32_t mRenderedColor = 0xFFFFFFFFu;
    int mAlignment = 0;
    glm::vec2 mArea{0.0f, 0.0f};
    int mMaxLines = 0;
    bool mEllipsis = false;
    int mLineSpacing = 0;
    float mRotation = 0.0f;
    bool mShadow = false;
    glm::vec2 mShadowOffset{0.0f, 0.0f};
    bool mOutline = false;
    unsigned mOutlineThickness = 1;
    uint32_t mOutlineColor = 0xFFFFFFFFu;
    bool mUnderline = false;
    bool mNearestFilter = false;
};
