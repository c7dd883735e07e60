#include "TolmarEngine/native/graphics/text/details/TextAttr.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/text/details/FontInfo.h"
#include "TolmarEngine/native/graphics/text/details/GlyphInfo.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Box sides beyond this would ask for bitmaps no text needs.
constexpr int kMaxBoxValue = 4096;
// Sizes beyond this would be unbounded glyphs, and the cache key holds them.
constexpr int kMinTagSize = 1;
constexpr int kMaxTagSize = 1024;

using CodePoints = std::vector<uint32_t>;

bool startsWith(const CodePoints& text, size_t at, std::string_view tag) {
    if (text.size() - at < tag.size())
        return false;
    for (size_t k = 0; k < tag.size(); ++k)
        if (text[at + k] != uint32_t(uint8_t(tag[k])))
            return false;
    return true;
}

// The position of `c` at or after `from`, or npos.
size_t findFrom(const CodePoints& text, size_t from, uint32_t c) {
    for (size_t k = from; k < text.size(); ++k)
        if (text[k] == c)
            return k;
    return std::string::npos;
}

// Each code point taken as one byte.
std::string bytes(const CodePoints& text, size_t from, size_t to) {
    std::string out;
    for (size_t k = from; k < to; ++k)
        out.push_back(char(uint8_t(text[k])));
    return out;
}

int hexValue(uint32_t c) {
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return 0;
}

uint8_t hexByte(const CodePoints& text, size_t at) {
    return uint8_t(hexValue(text[at]) << 4 | hexValue(text[at + 1]));
}

// Reads one opening tag's value starting at `valueStart`. Returns the position
// after the tag (past its '>') and whether the record stays; `insertBox` is
// set when a box placeholder follows the tag.
struct TagRead {
    size_t end = 0;
    bool keep = false;
    bool insertBox = false;
};

TagRead readColor(const CodePoints& text, size_t at, TextAttr& attr) {
    TagRead read{at, false, false};
    size_t valueEnd = at;
    if (at < text.size() && text[at] == '(') {
        const size_t close = findFrom(text, at, ')');
        if (close == std::string::npos) {
            TOLMAR_SOFT_ASSERT(!"Fail to find closing brace for Color attribute");
            return read;
        }
        unsigned char r = 0, g = 0, b = 0;
        std::sscanf(bytes(text, at + 1, close).c_str(), "%hhu,%hhu,%hhu", &r, &g, &b);
        attr.values.red = r;
        attr.values.green = g;
        attr.values.blue = b;
        valueEnd = close + 1;
    } else if (at < text.size() && text[at] == '#' && text.size() - (at + 1) >= 7) {
        attr.values.red = hexByte(text, at + 1);
        attr.values.green = hexByte(text, at + 3);
        attr.values.blue = hexByte(text, at + 5);
        valueEnd = at + 7;
    }
    const size_t corner = findFrom(text, valueEnd, '>');
    if (corner == std::string::npos) {
        TOLMAR_SOFT_ASSERT(!"Fail to find closing corner for Color attribute");
        read.end = valueEnd;
        return read;
    }
    return {corner + 1, true, false};
}

TagRead readFont(const CodePoints& text, size_t at, TextAttr& attr) {
    const size_t corner = findFrom(text, at, '>');
    if (corner == std::string::npos) {
        TOLMAR_SOFT_ASSERT(!"Fail to find closing corner for Font attribute");
        return {text.size(), false, false};
    }
    attr.values.font = FontInfo::find(bytes(text, at, corner).c_str());
    if (!attr.values.font) {
        TOLMAR_SOFT_ASSERT(!"Fail to find Font from attribute! Ignore it...");
        return {corner + 1, false, false};
    }
    return {corner + 1, true, false};
}

TagRead readSize(const CodePoints& text, size_t at, TextAttr& attr) {
    const size_t corner = findFrom(text, at, '>');
    if (corner == std::string::npos) {
        TOLMAR_SOFT_ASSERT(!"Fail to find closing corner for Size attribute");
        return {text.size(), false, false};
    }
    unsigned long size = 0;
    for (size_t k = at; k < corner && text[k] >= '0' && text[k] <= '9'; ++k)
        size = std::min<unsigned long>(size * 10 + (text[k] - '0'), kMaxTagSize);
    attr.values.size = std::clamp(int(size), kMinTagSize, kMaxTagSize);
    return {corner + 1, true, false};
}

TagRead readBox(const CodePoints& text, size_t at, TextAttr& attr) {
    const size_t close = at < text.size() && text[at] == '(' ? findFrom(text, at, ')') : std::string::npos;
    const size_t corner = findFrom(text, close == std::string::npos ? at : close, '>');
    if (close == std::string::npos) {
        TOLMAR_SOFT_ASSERT(!"Fail to find closing brace for Rect attribute");
        if (corner == std::string::npos)
            return {at, false, false};
        return {corner + 1, false, true};
    }
    if (corner == std::string::npos) {
        TOLMAR_SOFT_ASSERT(!"Fail to find closing corner for Rect attribute");
        return {close + 1, false, false};
    }
    int width = 0, height = 0, descent = 0;
    std::sscanf(bytes(text, at + 1, close).c_str(), "%d,%d,%d", &width, &height, &descent);
    attr.values.boxWidth = std::clamp(width, 0, kMaxBoxValue);
    attr.values.boxHeight = std::clamp(height, 0, kMaxBoxValue);
    attr.values.boxDescent = std::clamp(descent, 0, attr.values.boxHeight);
    return {corner + 1, true, true};
}

struct TagName {
    std::string_view open;
    std::string_view close;
    int kind;
};
constexpr TagName kLongTags[] = {{"<clr:", "</clr>", TextAttr::Color}, {"<fnt:", "</fnt>", TextAttr::Font}};
constexpr TagName kSizeTag = {"<sz:", "</sz>", TextAttr::Size};
constexpr std::string_view kBoxTag = "<rct:";

void closeLatest(std::vector<TextAttr>& attrs, int kind, int lastPosition) {
    for (auto it = attrs.rbegin(); it != attrs.rend(); ++it) {
        if (it->kind == kind && it->last == -1) {
            it->last = lastPosition;
            return;
        }
    }
}

} // namespace

bool TextAttr::parse(CodePoints& text, std::vector<TextAttr>& attrs) {
    attrs.clear();
    // Each tag costs a pass over the text, and each record one per position laid out.
    unsigned tagsLeft = textRenderer::limits().maxMarkupTags;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t left = text.size() - i;
        int openKind = Fresh;
        size_t nameLength = 0;
        size_t closeLength = 0;
        int closeKind = Fresh;
        if (left >= 6) {
            for (const TagName& tag : kLongTags) {
                if (startsWith(text, i, tag.open)) {
                    openKind = tag.kind;
                    nameLength = tag.open.size();
                } else if (startsWith(text, i, tag.close)) {
                    closeKind = tag.kind;
                    closeLength = tag.close.size();
                }
            }
        }
        if (openKind == Fresh && closeKind == Fresh && left >= 5) {
            if (startsWith(text, i, kSizeTag.open)) {
                openKind = Size;
                nameLength = kSizeTag.open.size();
            } else if (startsWith(text, i, kSizeTag.close)) {
                closeKind = Size;
                closeLength = kSizeTag.close.size();
            }
        }
        if (openKind == Fresh && closeKind == Fresh && left >= 6 && startsWith(text, i, kBoxTag)) {
            openKind = Box;
            nameLength = kBoxTag.size();
        }
        if (openKind == Fresh && closeKind == Fresh) {
            ++i;
            continue;
        }
        if (!tagsLeft--)
            return false;
        if (closeKind != Fresh) {
            closeLatest(attrs, closeKind, int(i) - 1);
            text.erase(text.begin() + long(i), text.begin() + long(i + closeLength));
            continue;
        }
        TextAttr attr;
        attr.kind = openKind;
        attr.first = int(i);
        const size_t valueStart = i + nameLength;
        TagRead read;
        switch (openKind) {
        case Color:
            read = readColor(text, valueStart, attr);
            break;
        case Font:
            read = readFont(text, valueStart, attr);
            break;
        case Size:
            read = readSize(text, valueStart, attr);
            break;
        default:
            attr.last = int(i);
            read = readBox(text, valueStart, attr);
            break;
        }
        text.erase(text.begin() + long(i), text.begin() + long(std::max(read.end, valueStart)));
        if (read.insertBox)
            text.insert(text.begin() + long(i), GlyphInfo::kBoxCode);
        if (read.keep)
            attrs.push_back(attr);
        if (read.insertBox)
            ++i;
    }
    const int lastPosition = int(text.size()) - 1;
    for (TextAttr& attr : attrs) {
        if (attr.last == -1)
            attr.last = lastPosition;
        attr.unscaled = attr.values;
    }
    return true;
}

void TextAttr::apply(const std::vector<TextAttr>& attrs, FontInfo*& font, int& size, uint32_t& colour,
                     int position) {
    for (const TextAttr& attr : attrs) {
        if (attr.first > position || position > attr.last)
            continue;
        switch (attr.kind) {
        case Size:
            size = attr.values.size;
            break;
        case Font:
            font = attr.values.font;
            break;
        case Color:
            colour = uint32_t(attr.values.red) | uint32_t(attr.values.green) << 8 |
                     uint32_t(attr.values.blue) << 16;
            break;
        default:
            break;
        }
    }
}

const TextAttr* TextAttr::findBox(const std::vector<TextAttr>& attrs, int position) {
    for (const TextAttr& attr : attrs)
        if (attr.kind == Box && attr.first == position && attr.last == position)
            return &attr;
    return nullptr;
}

void TextAttr::rescale(std::vector<TextAttr>& attrs, int newSize, int requestSize) {
    const auto scale = [&](int value) {
        return requestSize ? int(int64_t(value) * newSize / requestSize) : 0;
    };
    for (TextAttr& attr : attrs) {
        if (attr.kind == Size) {
            attr.values.size = scale(attr.unscaled.size);
        } else if (attr.kind == Box) {
            attr.values.boxWidth = scale(attr.unscaled.boxWidth);
            attr.values.boxHeight = scale(attr.unscaled.boxHeight);
            attr.values.boxDescent = scale(attr.unscaled.boxDescent);
        }
    }
}

void TextAttr::mirror(std::vector<TextAttr>& attrs, int first, int end) {
    const auto inLine = [&](int position) { return position >= first && position < end; };
    for (size_t k = 0; k < attrs.size(); ++k) {
        if (!inLine(attrs[k].first) && !inLine(attrs[k].last))
            continue;
        if (attrs[k].last >= end) {
            TextAttr rest = attrs[k];
            rest.first = end;
            attrs[k].last = end - 1;
            attrs.insert(attrs.begin() + long(k) + 1, rest);
        }
        TextAttr& attr = attrs[k];
        const int mirroredFirst = end + first - attr.last - 1;
        const int mirroredLast = end + first - std::max(attr.first, first) - 1;
        attr.first = mirroredFirst;
        attr.last = mirroredLast;
    }
}
