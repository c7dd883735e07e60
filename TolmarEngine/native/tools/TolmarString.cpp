#include "TolmarEngine/native/tools/TolmarString.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/string_tools.h"

#include <cstring>
#include <utility>

String::String() : mData(mInline), mLength(0), mCapacity(kInlineCapacity) {
    mInline[0] = 0;
}

String::String(const char* v) : String() {
    if (TOLMAR_SOFT_ASSERT(v))
        append(v, unsigned(std::strlen(v)));
}

String::String(const String& other) : String() {
    append(other.mData, other.mLength);
}

String::String(String&& other) noexcept : String() {
    _takeBuffer(other);
}

String::String(const std::string& v) : String() {
    append(v.data(), unsigned(v.size()));
}

String::~String() {
    if (!_isInline())
        tolmar_free(mData);
}

String& String::operator=(const char* v) {
    if (TOLMAR_SOFT_ASSERT(v))
        assign(v, unsigned(std::strlen(v)));
    return *this;
}

String& String::operator=(const String& other) {
    if (this != &other)
        assign(other.mData, other.mLength);
    return *this;
}

String& String::operator=(String&& other) noexcept {
    if (this != &other) {
        _resetToInline();
        _takeBuffer(other);
    }
    return *this;
}

String& String::operator=(const std::string& v) {
    assign(v.data(), unsigned(v.size()));
    return *this;
}

void String::assign(const char* data, unsigned length) {
    // A source inside our own buffer is shorter than the capacity, so it never
    // needs a new buffer and memmove covers the overlap.
    if (!_reserve(length, false))
        return;
    if (length > 0)
        std::memmove(mData, data, length);
    mLength = length;
    mData[mLength] = 0;
}

void String::append(const char* str) {
    if (TOLMAR_SOFT_ASSERT(str))
        append(str, unsigned(std::strlen(str)));
}

void String::append(const String& str) {
    append(str.mData, str.mLength);
}

void String::append(const char* str, unsigned length) {
    if (!TOLMAR_SOFT_ASSERT(str))
        return;
    // Appending a part of ourselves must survive a move to a bigger buffer.
    const bool fromSelf = str >= mData && str < mData + mCapacity;
    const size_t selfOffset = fromSelf ? size_t(str - mData) : 0;
    if (!_reserve((unsigned long long)mLength + length, true))
        return;
    if (fromSelf)
        str = mData + selfOffset;
    std::memmove(mData + mLength, str, length);
    mLength += length;
    mData[mLength] = 0;
}

void String::push(char c) {
    append(&c, 1);
}

void String::clear() {
    mLength = 0;
    mData[0] = 0;
}

const char* String::format(const char* format, ...) {
    if (!TOLMAR_SOFT_ASSERT(format))
        return mData;
    // Formatted into scratch before the text changes: arguments may point at it.
    char scratch[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    const int numChars = string_tools::vformat(scratch, sizeof(scratch), format, args);
    va_end(args);
    if (numChars >= 0)
        assign(scratch, unsigned(std::strlen(scratch)));
    return mData;
}

void String::appendFormat(const char* format, ...) {
    if (!TOLMAR_SOFT_ASSERT(format))
        return;
    char scratch[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    const int numChars = string_tools::vformat(scratch, sizeof(scratch), format, args);
    va_end(args);
    if (numChars >= 0)
        append(scratch, unsigned(std::strlen(scratch)));
}

String String::fromInt(int v) {
    return String("%d", v);
}
String String::fromUInt(unsigned v) {
    return String("%u", v);
}
String String::fromInt64(long long v) {
    return String("%lld", v);
}
String String::fromUInt64(unsigned long long v) {
    return String("%llu", v);
}

String String::fromFloat(unsigned char precision, float v) {
    if (precision == 255)
        return String("%f", double(v));
    const String format("%%.%uf", unsigned(precision));
    return String(format.data(), double(v));
}

const String& String::emptyString() {
    static const String empty;
    return empty;
}

unsigned String::find(const char* substr, unsigned startPos) const {
    if (!TOLMAR_SOFT_ASSERT(substr))
        return npos;
    if (!*substr || startPos >= mLength)
        return npos;
    const char* found = string_tools::find(mData + startPos, substr);
    return found ? unsigned(found - mData) : npos;
}

unsigned String::findChar(char c, unsigned startPos) const {
    if (startPos >= mLength)
        return npos;
    const void* found = std::memchr(mData + startPos, c, mLength - startPos);
    return found ? unsigned(static_cast<const char*>(found) - mData) : npos;
}

unsigned String::findLastChar(char c) const {
    for (unsigned i = mLength; i > 0; --i) {
        if (mData[i - 1] == c)
            return i - 1;
    }
    return npos;
}

String String::substr(unsigned fromPos, unsigned count) const {
    String result;
    if ((unsigned long long)fromPos + count > mLength) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid substring positions!", "fromPos: %u, count: %u, length: %u", fromPos,
                               count, mLength);
        return result;
    }
    result.assign(mData + fromPos, count);
    return result;
}

bool String::replace(const String& oldText, const String& newText) {
    if (&oldText == this || &newText == this)
        return replace(String(oldText), String(newText));
    const unsigned oldLen = oldText.mLength;
    const unsigned newLen = newText.mLength;
    if (oldLen == 0 || mLength < oldLen)
        return false;

    unsigned count = 0;
    for (const char* p = mData; (p = string_tools::find(p, oldText.mData)) != nullptr; p += oldLen)
        ++count;
    if (count == 0)
        return false;
    const long long finalLength = (long long)mLength + (long long)count * ((long long)newLen - oldLen);
    if (!_reserve((unsigned long long)finalLength, true))
        return false;

    // The tail after each match is still the original text, so the matches met
    // here are the ones counted above.
    unsigned pos = 0;
    for (unsigned i = 0; i < count; ++i) {
        pos = unsigned(string_tools::find(mData + pos, oldText.mData) - mData);
        std::memmove(mData + pos + newLen, mData + pos + oldLen, mLength - pos - oldLen + 1);
        std::memcpy(mData + pos, newText.mData, newLen);
        mLength = mLength - oldLen + newLen;
        pos += newLen;
    }
    return true;
}

bool String::trim(unsigned fromPos, unsigned toPos) {
    const bool ordered = TOLMAR_SOFT_ASSERT(toPos >= fromPos);
    const bool inside = TOLMAR_SOFT_ASSERT(toPos < mLength);
    if (!ordered || !inside) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid trim positions!", "toPos: %u, fromPos: %u, length: %u", toPos,
                               fromPos, mLength);
        return false;
    }
    std::memmove(mData + fromPos, mData + toPos + 1, mLength - toPos);
    mLength -= toPos - fromPos + 1;
    return true;
}

bool String::trimLast(unsigned count) {
    if (count > mLength) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid trimLast count!", "num: %u, length: %u", count, mLength);
        return false;
    }
    mLength -= count;
    mData[mLength] = 0;
    return true;
}

char String::last() const {
    if (mLength == 0) {
        TOLMAR_SOFT_ASSERT(!"Fail to get last from empty string!");
        return 0;
    }
    return mData[mLength - 1];
}

void String::toLower() {
    std::string mapped;
    if (string_tools::toLower(std::string_view(mData, mLength), mapped))
        *this = mapped;
}

void String::toUpper() {
    std::string mapped;
    if (string_tools::toUpper(std::string_view(mData, mLength), mapped))
        *this = mapped;
}

String String::operator+(const char* str) const {
    String result(*this);
    result.append(str);
    return result;
}

bool String::operator==(const String& other) const {
    return mLength == other.mLength && std::memcmp(mData, other.mData, mLength) == 0;
}

bool String::operator==(const char* other) const {
    return other && string_tools::compare(mData, other) == 0;
}

bool String::operator<(const String& other) const {
    return string_tools::compare(mData, other.mData) < 0;
}

bool String::_reserve(unsigned long long neededLength, bool keepText) {
    if (neededLength + 1 <= mCapacity)
        return true;
    const unsigned long long neededSize = (neededLength & ~63ull) + 64;
    TOLMAR_SOFT_ASSERT_MSG(neededSize < 2 * 1024 * 1024, "%u", unsigned(neededSize));
    if (neededSize > 0xFFFFFFFFull)
        return false;
    char* buffer = static_cast<char*>(tolmar_malloc(unsigned(neededSize)));
    if (!buffer)
        return false;
    if (keepText)
        std::memcpy(buffer, mData, mLength + 1);
    else
        buffer[0] = 0;
    if (!_isInline())
        tolmar_free(mData);
    mData = buffer;
    mCapacity = unsigned(neededSize);
    if (!keepText)
        mLength = 0;
    return true;
}

void String::_resetToInline() {
    if (!_isInline())
        tolmar_free(mData);
    mData = mInline;
    mCapacity = kInlineCapacity;
    mLength = 0;
    mInline[0] = 0;
}

void String::_takeBuffer(String& other) {
    if (other._isInline()) {
        assign(other.mData, other.mLength);
    } else {
        mData = other.mData;
        mLength = other.mLength;
        mCapacity = other.mCapacity;
        other.mData = other.mInline;
        other.mCapacity = kInlineCapacity;
    }
    other.mLength = 0;
    other.mInline[0] = 0;
}
