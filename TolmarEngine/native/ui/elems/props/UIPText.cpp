#include "TolmarEngine/native/ui/elems/props/UIPText.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/graphics/text/TextRenderParams.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUnderlineMaterial = "_text_underline";
constexpr float kUnderlineHeight = 2.0f;
// Names of 256 characters or more are malformed tags, left as text.
constexpr size_t kMaxInlineName = 255;

UIPText::TemplateHandler& templateHandler() {
    static UIPText::TemplateHandler handler;
    return handler;
}

glm::vec2 outlineOffset(int index, float thickness) {
    static constexpr glm::vec2 kDirections[4] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
    return kDirections[index] * thickness;
}

// The underline's white material, with a reference for the caller; it is
// shared by the underlines that hold it and goes with the last of them.
Material* underlineMaterial() {
    if (Material* existing = Material::findLoaded(kUnderlineMaterial)) {
        existing->addRef();
        return existing;
    }
    Texture* _tex = Texture::create(TF_RGBA8888, 2, 2, 0xFFFFFFFFu, kUnderlineMaterial);
    TOLMAR_ASSERT(_tex);
    Material* material = Material::create(_tex, kUnderlineMaterial);
    _tex->release();
    return material;
}

std::string boxPlaceholder(const glm::ivec2& size, int offset) {
    return offset ? String("<rct:(%d,%d,%d)>", size.x, size.y, offset).data()
                  : String("<rct:(%d,%d)>", size.x, size.y).data();
}

// The ";sz:(w,h)" and ";off:n" options of an inline tag.
struct TagOptions {
    bool hasSize = false;
    glm::ivec2 size{0, 0};
    int offset = 0;
};

TagOptions readOptions(const std::string& options) {
    TagOptions read;
    if (const size_t at = options.find(";sz:("); at != std::string::npos)
        read.hasSize = std::sscanf(options.c_str() + at, ";sz:(%d,%d)", &read.size.x, &read.size.y) == 2;
    if (const size_t at = options.find(";off:"); at != std::string::npos)
        std::sscanf(options.c_str() + at, ";off:%d", &read.offset);
    return read;
}

} // namespace

UIPText::UIPText(UIElement* owner) : UIProp(owner, false) {}

UIPText::~UIPText() {
    _deleteSprites();
}

void UIPText::setTemplateHandler(TemplateHandler handler) {
    templateHandler() = std::move(handler);
}

template <class F> void UIPText::_forEachSprite(F&& f) {
    for (Sprite* sprite : {mTextSprite, mShadowSprite, mOutlineSprites[0], mOutlineSprites[1],
                           mOutlineSprites[2], mOutlineSprites[3], mUnderlineSprite})
        if (sprite)
            f(sprite);
}

void UIPText::_deleteSprites() {
    _forEachSprite([](Sprite* sprite) { Sprite::destroy(sprite); });
    mTextSprite = mShadowSprite = mUnderlineSprite = nullptr;
    for (Sprite*& sprite : mOutlineSprites)
        sprite = nullptr;
}

// ---- Settings

void UIPText::setup(const char* text, const char* fontName, int fontSize, uint32_t argb,
                    const glm::vec2& area, int contentMode, int alignment, uint64_t options) {
    _setup(text, false, fontName, fontSize, argb, area, contentMode, alignment, (options & 0xFFFFFFFFu) != 0,
           int(int32_t(options >> 32)));
}

void UIPText::_setup(const void* text, bool isUtf32, const char* fontName, int fontSize, uint32_t argb,
                     const glm::vec2& area, int contentMode, int alignment, bool ellipsis, int lineSpacing) {
    mFontName = fontName ? fontName : "";
    mFontSize = fontSize;
    mColor = argb;
    mAlignment = alignment;
    mEllipsis = ellipsis;
    mLineSpacing = lineSpacing;
    TOLMAR_SOFT_ASSERT(contentMode < ContentMode::Num);
    mContentMode = contentMode;
    _setArea(area);
    _createText(text, isUtf32);
}

void UIPText::_setArea(const glm::vec2& area) {
    const glm::vec2 elementSize = mOwner ? mOwner->getSize() : glm::vec2(0.0f);
    mArea.x = area.x > 0.0f ? area.x : elementSize.x;
    mMaxLines = 0;
    if (area.y > 0.0f) {
        mArea.y = area.y;
    } else if (area.y == 0.0f) {
        mArea.y = elementSize.y;
    } else {
        mArea.y = 0.0f;
        mMaxLines = int(-area.y);
    }
}

void UIPText::setText(const char* utf8) {
    _createText(utf8, false);
}

void UIPText::setPlainText(const std::string& utf8) {
    const std::string escaped = textRenderer::escapeMarkup(utf8);
    _createText(escaped.c_str(), false);
}

void UIPText::setShadow(const glm::vec2& offset) {
    mShadow = true;
    mShadowOffset = offset;
}

void UIPText::setOutline(unsigned thickness, uint32_t argb) {
    mOutline = true;
    mOutlineThickness = thickness;
    mOutlineColor = argb;
}

void UIPText::clearOutline() {
    mOutline = false;
    for (Sprite*& sprite : mOutlineSprites) {
        Sprite::destroy(sprite);
        sprite = nullptr;
    }
}

void UIPText::setRotation(float degrees) {
    mRotation = degrees;
    _placeSprites();
}

void UIPText::setSpritesVisible(bool visible) {
    const bool shown = visible && mOwner && mOwner->isShown();
    _forEachSprite([&](Sprite* sprite) { sprite->setVisible(shown); });
}

// ---- Rendering

bool UIPText::_createText(const void* text, bool isUtf32) {
    if (text)
        mText = isUtf32 ? std::string() : std::string(static_cast<const char*>(text));
    if (!text || mFontName.empty() || mFontSize == 0 || !mOwner)
        return mTextSprite != nullptr;
    const bool empty =
        isUtf32 ? *static_cast<const uint32_t*>(text) == 0 : *static_cast<const char*>(text) == 0;
    if (empty) {
        _deleteSprites();
        return false;
    }
    _removeInlineElements();

    std::string replaced;
    std::vector<InlineItem> items;
    const std::string utf8 = isUtf32 ? string_tools::wideToUtf8(static_cast<const wchar_t*>(text))
                                     : std::string(static_cast<const char*>(text));
    if (utf8.find('[') != std::string::npos) {
        replaced = utf8;
        if (!_parseAttributes(replaced, items))
            replaced.clear();
    }
    const bool useReplaced = !items.empty();

    TextRenderParams params;
    params.text = useReplaced ? static_cast<const void*>(replaced.c_str()) : text;
    params.utf32 = useReplaced ? false : isUtf32;
    params.width = int(mArea.x);
    params.fontName = mFontName.data();
    params.size = mFontSize;
    params.color = mColor;
    params.height = int(mArea.y);
    params.align = mAlignment;
    params.ellipsis = mEllipsis;
    params.lineSpacing = mLineSpacing;
    params.maxLines = mMaxLines;
    Material* material = Material::createText(params, &mInk);
    if (!material) {
        LOG_ERROR("Could not render text '%s' with fontName '%s'\n", utf8.c_str(), mFontName.data());
        return false;
    }
    mRenderedColor = mColor;
    if (useReplaced)
        _createInlineElements(items);

    if (mTextSprite) {
        mTextSprite->setMaterial(material, true);
    } else {
        mTextSprite = createSprite(material, 0);
        if (mNearestFilter)
            mTextSprite->addFlag(SPRITE_FLAG_NEAREST);
    }
    if (mShadow) {
        if (mShadowSprite) {
            mShadowSprite->setMaterial(material, true);
        } else {
            mShadowSprite = createSprite(material, -1);
            mShadowSprite->setRed(0.0f);
            mShadowSprite->setGreen(0.0f);
            mShadowSprite->setBlue(0.0f);
        }
    }
    if (mOutline) {
        for (Sprite*& sprite : mOutlineSprites) {
            if (sprite)
                sprite->setMaterial(material, true);
            else
                sprite = createSprite(material, -1);
            sprite->setColor(mOutlineColor);
            sprite->setAlpha(mOwner->getAlpha());
        }
    }
    if (mUnderline) {
        Sprite::destroy(mUnderlineSprite);
        Material* underline = underlineMaterial();
        mUnderlineSprite = createSprite(underline, -1);
        underline->release();
        mUnderlineSprite->setColor(mColor);
        mUnderlineSprite->setAlpha(mOwner->getAlpha());
    }
    material->release();
    if (mContentMode == FitElement)
        mOwner->setSize(mTextSprite->getSize());
    _placeSprites();
    return mTextSprite != nullptr;
}

bool UIPText::_parseAttributes(std::string& text, std::vector<InlineItem>& items) {
    size_t at = 0;
    while ((at = text.find('[', at)) != std::string::npos) {
        const std::string_view rest(text.c_str() + at);
        const bool isImage = rest.starts_with("[img:");
        const bool box = rest.starts_with("[ui:(");
        const bool templ = rest.starts_with("[templ:");
        if (!isImage && !box && !templ) {
            ++at;
            continue;
        }
        size_t close = text.find(']', at);
        if (close == std::string::npos) {
            TOLMAR_SOFT_ASSERT(!"Fail to find closing tag!");
            break;
        }
        if (templ) {
            std::string tag = text.substr(at, close + 1 - at);
            string_tools::replaceAll(tag, ": ", ":");
            string_tools::replaceAll(tag, "; ", ";");
            text.replace(at, close + 1 - at, tag);
            close = at + tag.size() - 1;
        }
        InlineItem item{box ? InlineItem::Box : isImage ? InlineItem::Image : InlineItem::Template};
        TagOptions options;
        bool found = true;
        if (box) {
            std::sscanf(text.c_str() + at, "[ui:(%d,%d)", &options.size.x, &options.size.y);
            const size_t sizeEnd = text.find(')', at);
            if (sizeEnd < close)
                options.offset = readOptions(text.substr(sizeEnd + 1, close - sizeEnd - 1)).offset;
        } else {
            const size_t nameStart = at + (isImage ? 5 : 7);
            const size_t nameEnd = text.find_first_of(";]", nameStart);
            if (nameEnd - nameStart > kMaxInlineName) {
                ++at;
                continue;
            }
            const std::string name = text.substr(nameStart, nameEnd - nameStart);
            const TagOptions read = readOptions(text.substr(nameEnd, close - nameEnd));
            options = read;
            if (isImage) {
                Material* image = Material::get(name.c_str());
                found = TOLMAR_SOFT_ASSERT(image);
                item.material = image;
                if (found && !read.hasSize)
                    options.size = glm::ivec2(image->getPixelSize());
            } else {
                glm::ivec2 asked = read.hasSize ? read.size : glm::ivec2(0);
                // A copy runs: the handler may install another.
                const TemplateHandler handler = templateHandler();
                item.element = handler ? handler(name.c_str(), this, asked) : nullptr;
                UIElement* templElem = item.element;
                found = TOLMAR_SOFT_ASSERT(templElem);
                if (found && !read.hasSize)
                    options.size = glm::ivec2(templElem->getSize());
            }
        }
        const std::string placeholder = found ? boxPlaceholder(options.size, options.offset) : std::string();
        text.replace(at, close + 1 - at, placeholder);
        at += placeholder.size();
        if (found)
            items.push_back(item);
    }
    return !items.empty();
}

void UIPText::_removeInlineElements() {
    for (int i = 1;; ++i) {
        UIElement* child = mOwner->getChild(String("emb_%d", i).data());
        if (!child)
            return;
        child->destroy();
    }
}

void UIPText::_createInlineElements(const std::vector<InlineItem>& items) {
    const std::vector<textRenderer::BoxRect>& rects = textRenderer::getBoxRects();
    if (rects.size() != items.size()) {
        TOLMAR_SOFT_ASSERT(!"Invalid text rects count!");
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const InlineItem& item = items[i];
        UIElement* child = UIElement::createChild(String("emb_%d", int(i + 1)).data(), mOwner, 1, true);
        if (item.kind == InlineItem::Image)
            child->getProp<UIPImage>()->setMaterial(item.material, true);
        else if (item.kind == InlineItem::Template)
            child->addChild(item.element);
        const textRenderer::BoxRect& rect = rects[i];
        child->setPos(glm::vec2(float(rect.x), float(rect.y)));
        child->setSize(glm::vec2(float(rect.width), float(rect.height)));
    }
}

// ---- Placing and notifications

namespace {

// The sprite's units per pixel of its text's bitmap.
glm::vec2 unitsPerPixel(const Sprite* sprite) {
    const Material* material = sprite ? sprite->getMaterial() : nullptr;
    const glm::vec2 pixels = material ? material->getPixelSize() : glm::vec2(0.0f);
    return pixels.x > 0.0f && pixels.y > 0.0f ? sprite->getSize() / pixels : glm::vec2(0.0f);
}

} // namespace

Rect<float> UIPText::getInkRect() const {
    const glm::vec2 scale = unitsPerPixel(mTextSprite);
    if (mInk.width == 0 || scale.x == 0.0f)
        return {};
    const glm::vec2 corner = mTextSprite->getPosition() + glm::vec2(float(mInk.x), float(mInk.y)) * scale;
    return {corner.x, corner.y, float(mInk.width) * scale.x, float(mInk.height) * scale.y};
}

float UIPText::getCapHeight() const {
    return float(mInk.capHeight) * unitsPerPixel(mTextSprite).y;
}

void UIPText::_placeSprites() {
    if (!mTextSprite || !mOwner)
        return;
    const glm::vec2 corner = mOwner->getAbsPos();
    const glm::vec2 size = mTextSprite->getSize();
    glm::vec2 position = corner;
    if (mContentMode == LeftCentred)
        position = {corner.x, mOwner->getAbsCenter().y - size.y * 0.5f};
    else if (mContentMode == Centred)
        position = mOwner->getAbsCenter() - size * 0.5f;
    mTextSprite->setPosition(position);
    mTextSprite->setRotation(mRotation);
    if (mShadowSprite) {
        mShadowSprite->setPosition(position + mShadowOffset);
        mShadowSprite->setRotation(mRotation);
    }
    for (int i = 0; i < 4; ++i) {
        if (Sprite* sprite = mOutlineSprites[i]) {
            sprite->setPosition(position + outlineOffset(i, float(mOutlineThickness)));
            sprite->setRotation(mRotation);
        }
    }
    if (mUnderlineSprite) {
        mUnderlineSprite->setPosition({position.x, position.y + size.y});
        mUnderlineSprite->setSize({size.x, kUnderlineHeight});
    }
}

void UIPText::onPosChanged(const glm::vec2&) {
    _placeSprites();
}

void UIPText::onSizeChanged(const glm::vec2&) {
    _placeSprites();
}

void UIPText::onSizeScaled(const glm::vec2& ratio) {
    _forEachSprite([&](Sprite* sprite) { sprite->setSize(sprite->getSize() * ratio); });
    _placeSprites();
}

void UIPText::onVisibleChanged(bool visible) {
    _forEachSprite([&](Sprite* sprite) { sprite->setVisible(visible); });
}

void UIPText::onZOrderChanged(int globalZ) {
    _forEachSprite([&](Sprite* sprite) {
        sprite->setLayer(sprite == mTextSprite || sprite == mUnderlineSprite ? globalZ : globalZ - 1);
    });
}

void UIPText::onAlphaChanged(float alpha) {
    _forEachSprite([&](Sprite* sprite) { sprite->setAlpha(alpha); });
}

void UIPText::onColorMatrixChanged(float hue, float saturation, float brightness) {
    if (mTextSprite)
        applyColorMatrix(mTextSprite, hue, saturation, brightness);
}

void UIPText::onMaskChanged(const UIMaskData& mask) {
    _forEachSprite([&](Sprite* sprite) { sprite->setMask(mask); });
}

void UIPText::onRelease() {
    _deleteSprites();
}
