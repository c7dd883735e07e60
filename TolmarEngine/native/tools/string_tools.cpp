#include "TolmarEngine/native/tools/string_tools.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>

namespace string_tools {
namespace {

// A delta of one above the highest code point marks a range that alternates
// upper case (even offsets from `first`) and lower case (odd offsets).
constexpr int32_t kUpperLower = 0x110000;

struct CaseRange {
    int32_t first, last, upper, lower, title;
};

constexpr CaseRange kCaseTable[] = {
#include "TolmarEngine/native/tools/unicode_case_table.inc"
};
static_assert(std::size(kCaseTable) == 258);

constexpr char32_t kReplacement = 0xFFFD;

enum class Case { Lower, Upper };

char32_t mapCodePoint(char32_t cp, Case to) {
    if (cp < 128) {
        if (to == Case::Lower)
            return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
        return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
    }
    const auto* next = std::upper_bound(std::begin(kCaseTable), std::end(kCaseTable), cp,
                                        [](char32_t v, const CaseRange& r) { return v < char32_t(r.first); });
    if (next == std::begin(kCaseTable))
        return cp;
    const CaseRange& range = *(next - 1);
    if (cp > char32_t(range.last))
        return cp;
    const int32_t delta = to == Case::Lower ? range.lower : range.upper;
    if (delta < kUpperLower)
        return char32_t(int32_t(cp) + delta);
    return char32_t(range.first) + (to == Case::Lower ? 1 : 0) +
           ((cp - char32_t(range.first)) & ~char32_t(1));
}

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Strict UTF-8: anything invalid (bad lead or continuation byte, overlong form,
// surrogate, beyond U+10FFFF, cut by the end) gives U+FFFD and uses one byte.
char32_t decodeChecked(const unsigned char* s, size_t available, size_t& used) {
    used = 1;
    const unsigned char lead = s[0];
    if (lead < 0x80)
        return lead;
    size_t extra;
    char32_t cp, minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    if (extra >= available)
        return kReplacement;
    for (size_t i = 1; i <= extra; ++i) {
        if (!isContinuation(s[i]))
            return kReplacement;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    used = extra + 1;
    return cp;
}

void encodeChecked(char32_t cp, std::string& out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    appendUtf8(out, cp);
}

bool mapCase(std::string_view text, std::string& out, Case to) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    bool changed = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t used;
        const char32_t cp = decodeChecked(bytes + pos, text.size() - pos, used);
        const char32_t mapped = mapCodePoint(cp, to);
        if (!changed) {
            if (mapped == cp) {
                pos += used;
                continue;
            }
            // Up to the first change the input's own bytes stand, invalid ones included.
            changed = true;
            out.clear();
            out.reserve(text.size());
            out.append(text.data(), pos);
        }
        encodeChecked(mapped, out);
        pos += used;
    }
    return changed;
}

std::string mapCase(const char* str, Case to) {
    const std::string_view text = str ? std::string_view(str) : std::string_view();
    std::string out;
    if (!mapCase(text, out, to))
        out.assign(text);
    return out;
}

} // namespace

size_t length(const char* str) {
    return std::strlen(str);
}
size_t wideLength(const wchar_t* str) {
    return std::wcslen(str);
}
int compare(const char* a, const char* b) {
    return std::strcmp(a, b);
}

const char* find(const char* text, const char* substr) {
    return std::strstr(text, substr);
}
const char* findChar(const char* text, int c) {
    return std::strchr(text, c);
}
const char* findLastChar(const char* text, int c) {
    return std::strrchr(text, c);
}

const char* findN(const char* text, const char* substr, size_t n) {
    if (!text || !substr)
        return nullptr;
    const size_t m = std::strlen(substr);
    for (size_t i = 0; m <= n && i <= n - m; ++i) {
        if (std::memcmp(text + i, substr, m) == 0)
            return text + i;
    }
    return nullptr;
}

int vformat(char* buffer, unsigned bufLen, const char* format, va_list args) {
    const int numChars = std::vsnprintf(buffer, bufLen, format, args);
    TOLMAR_SOFT_ASSERT(numChars >= 0);
    TOLMAR_SOFT_ASSERT(numChars < (int)bufLen);
    return numChars;
}

int toInt(const char* str) {
    return str ? std::atoi(str) : 0;
}
float toFloat(const char* str) {
    return str ? float(std::atof(str)) : 0.0f;
}
double toDouble(const char* str) {
    return str ? std::atof(str) : 0.0;
}
int64_t toInt64(const char* str) {
    return str ? std::strtoll(str, nullptr, 10) : 0;
}

std::string toLower(const char* str) {
    return mapCase(str, Case::Lower);
}
std::string toUpper(const char* str) {
    return mapCase(str, Case::Upper);
}
bool toLower(std::string_view text, std::string& out) {
    return mapCase(text, out, Case::Lower);
}
bool toUpper(std::string_view text, std::string& out) {
    return mapCase(text, out, Case::Upper);
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | ((cp >> 18) & 0x07));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::wstring utf8ToWide(const char* str) {
    std::wstring out;
    if (!str)
        return out;
    const auto* s = reinterpret_cast<const unsigned char*>(str);
    const size_t n = std::strlen(str);
    size_t pos = 0;
    while (pos < n) {
        const unsigned char lead = s[pos];
        size_t extra = 0;
        char32_t cp = lead;
        if ((lead & 0xE0) == 0xC0)
            extra = 1, cp = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, cp = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, cp = lead & 0x07;
        if (extra >= n - pos)
            break;
        for (size_t i = 1; i <= extra; ++i)
            cp = (cp << 6) | (s[pos + i] & 0x3F);
        out += wchar_t(cp);
        pos += extra + 1;
    }
    return out;
}

std::string wideToUtf8(const wchar_t* str) {
    std::string out;
    if (!str)
        return out;
    for (; *str; ++str)
        appendUtf8(out, char32_t(*str));
    return out;
}

std::string_view utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // The byte after the cut continues a sequence: the cut goes before its lead.
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end])))
        --end;
    return text.substr(0, end);
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty())
        return;
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

} // namespace string_tools
