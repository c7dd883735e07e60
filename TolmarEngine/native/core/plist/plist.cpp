// The two encodings of element trees. Sections: output and input helpers,
// binary and XML values per element class, parseElement / writeElement, whole
// loads and saves.
#include "TolmarEngine/native/core/plist/plist.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/tools/encoding/base64.h"
#include "TolmarEngine/native/tools/string_tools.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace plist {
namespace {

CriticalSection gPlistLock = nullptr;
Limits gLimits;
thread_local unsigned gNestingDepth = 0;
// Elements the outermost parse on this thread has begun so far.
thread_local unsigned gElementsParsed = 0;
// Malformed input is the data's fault, never the program's: the first thing
// wrong with it that stopped the outermost parse, for its one warning.
thread_local const char* gFault = nullptr;
thread_local unsigned gFaultAt = 0;
// Whether the outermost parse keeps the elements read whole before a fault,
// and whether it met one.
thread_local bool gSalvage = false;
thread_local bool gCut = false;

constexpr char kXmlHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
constexpr char kXmlFooter[] = "\n</plist>";
constexpr unsigned kXmlHeaderSize = sizeof(kXmlHeader) - 1;
constexpr unsigned kXmlFooterSize = sizeof(kXmlFooter) - 1;
static_assert(kXmlHeaderSize == 61 && kXmlFooterSize == 9);

struct Tags {
    const char* open;
    const char* close;
};
// By element type.
constexpr Tags kTags[tNum] = {
    {"<", "/>"},
    {"<integer>", "</integer>"},
    {"<real>", "</real>"},
    {"<data>", "</data>"},
    {"<string>", "</string>"},
    {"<array>\n", "</array>"},
    {"<dict>\n", "</dict>"},
    {"<integer>", "</integer>"},
};

// ---------------------------------------------------------------------------
// Output: writes at a buffer, or only counts when there is none.

class Out {
public:
    explicit Out(uint8_t* buffer) : mBuffer(buffer) {}

    void bytes(const void* data, size_t size) {
        if (mBuffer && size)
            std::memcpy(mBuffer + mCount, data, size);
        mCount += static_cast<unsigned>(size);
    }
    void text(const char* s) { bytes(s, std::strlen(s)); }
    void byte(uint8_t b) { bytes(&b, 1); }
    void le(uint64_t value, unsigned size) {
        uint8_t b[8];
        for (unsigned i = 0; i < size; ++i)
            b[i] = static_cast<uint8_t>(value >> (8 * i));
        bytes(b, size);
    }
    void tabs(unsigned n) {
        for (unsigned i = 0; i < n; ++i)
            byte('\t');
    }
    template <class... Args> void format(const char* fmt, Args... args) {
        char text[512];
        const int n = std::snprintf(text, sizeof(text), fmt, args...);
        if (n > 0 && static_cast<size_t>(n) < sizeof(text)) {
            bytes(text, static_cast<size_t>(n));
        } else if (n > 0) {
            std::string big(static_cast<size_t>(n) + 1, '\0');
            std::snprintf(big.data(), big.size(), fmt, args...);
            bytes(big.data(), static_cast<size_t>(n));
        }
    }
    // Text content: the three characters that would break the markup are escaped.
    void escaped(const char* s, size_t size) {
        size_t run = 0;
        for (size_t i = 0; i < size; ++i) {
            const char* entity = s[i] == '&'   ? "&amp;"
                                 : s[i] == '<' ? "&lt;"
                                 : s[i] == '>' ? "&gt;"
                                               : nullptr;
            if (!entity)
                continue;
            bytes(s + run, i - run);
            text(entity);
            run = i + 1;
        }
        bytes(s + run, size - run);
    }
    void element(const Element* child, bool binary, unsigned indent) {
        mCount += writeElement(child, mBuffer ? mBuffer + mCount : nullptr, binary, indent);
    }
    unsigned count() const { return mCount; }

private:
    uint8_t* mBuffer;
    unsigned mCount = 0;
};

// ---------------------------------------------------------------------------
// Input helpers. Every search is bounded by `size`.

// `ok`, noting `what` is wrong at `at` when it is the parse's first fault.
bool wellFormed(bool ok, const char* what, unsigned at) {
    if (!ok && !gFault) {
        gFault = what;
        gFaultAt = at;
    }
    return ok;
}

uint64_t readLe(const uint8_t* p, unsigned size) {
    uint64_t v = 0;
    for (unsigned i = 0; i < size; ++i)
        v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

// Reads a little-endian T at bufPos and moves past it; false (a fault) when
// the bytes are not all there.
template <class T> bool readLeAndAdvance(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, T& value) {
    if (!wellFormed(buf && bufSize - bufPos >= sizeof(T), "a value cut short", bufPos))
        return false;
    value = static_cast<T>(readLe(buf + bufPos, sizeof(T)));
    bufPos += sizeof(T);
    return true;
}

std::string_view view(const uint8_t* data, unsigned from, unsigned size) {
    return from < size ? std::string_view(reinterpret_cast<const char*>(data) + from, size - from)
                       : std::string_view();
}

// Position of the first `needle` (not empty) at or after `from`, or -1. Each
// candidate is found with memchr and compared with memcmp, which scan no more
// than they must (also under the sanitizers' checks): every config a run
// loads is scanned with this.
int64_t find(const uint8_t* data, unsigned from, unsigned size, std::string_view needle) {
    if (from >= size || size - from < needle.size())
        return -1;
    const uint8_t* at = data + from;
    const uint8_t* last = data + size - needle.size();
    while (at <= last) {
        at = static_cast<const uint8_t*>(std::memchr(at, needle[0], static_cast<size_t>(last - at) + 1));
        if (!at)
            return -1;
        if (std::memcmp(at + 1, needle.data() + 1, needle.size() - 1) == 0)
            return at - data;
        ++at;
    }
    return -1;
}

bool startsWith(const uint8_t* data, unsigned pos, unsigned size, std::string_view prefix) {
    return pos <= size && size - pos >= prefix.size() &&
           std::memcmp(data + pos, prefix.data(), prefix.size()) == 0;
}

// Moves to the first "<" at or after `from`; a value with nothing after it fails.
bool moveToNextTag(const uint8_t* data, unsigned from, unsigned size, unsigned& pos) {
    const int64_t nextElem = find(data, from, size, "<");
    if (!wellFormed(nextElem >= 0, "no tag after a value", from))
        return false;
    pos = static_cast<unsigned>(nextElem);
    return true;
}

// Moves past `closing` (searched from pos) to the following "<".
bool skipPast(const uint8_t* data, unsigned& pos, unsigned size, std::string_view closing) {
    const int64_t at = find(data, pos, size, closing);
    if (!wellFormed(at >= 0, "a value without its closing tag", pos))
        return false;
    return moveToNextTag(data, static_cast<unsigned>(at + closing.size()), size, pos);
}

// The text of a number up to the next tag, at most 64 characters, for the C
// conversions.
struct NumberText {
    char text[65];
};

NumberText numberText(const uint8_t* data, unsigned pos, unsigned size) {
    NumberText out;
    const unsigned available = pos < size ? std::min(size - pos, 64u) : 0;
    const void* tag = available ? std::memchr(data + pos, '<', available) : nullptr;
    const size_t length =
        tag ? static_cast<size_t>(static_cast<const uint8_t*>(tag) - (data + pos)) : available;
    if (length)
        std::memcpy(out.text, data + pos, length);
    out.text[length] = 0;
    return out;
}

// One entity after "&" (without the ";"), or false when it is none we know.
bool decodeEntity(std::string_view name, std::string& out) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : kNamed) {
        if (name == entity) {
            out += c;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty() || digits.size() > 8)
        return false;
    char* end = nullptr;
    const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (*end || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || digits[0] == '-' ||
        digits[0] == '+')
        return false;
    string_tools::appendUtf8(out, static_cast<char32_t>(cp));
    return true;
}

// Text content with the predefined entities and character references decoded;
// anything that is not one stays as written.
std::string decodeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        const size_t semi = text.substr(amp, 12).find(';');
        if (semi != std::string_view::npos && decodeEntity(text.substr(amp + 1, semi - 1), out)) {
            i = amp + semi + 1;
        } else {
            out += '&';
            i = amp + 1;
        }
    }
    return out;
}

// The text with its entities decoded: the text itself when it has none, else
// the decoding, kept in `decoded`.
std::string_view decodedText(std::string_view text, std::string& decoded) {
    if (text.find('&') == std::string_view::npos)
        return text;
    decoded = decodeText(text);
    return decoded;
}

// False (reported) when `more` elements would take the parse past the cap.
bool haveRoomFor(uint64_t more) {
    if (gElementsParsed + more <= gLimits.maxElements)
        return true;
    LOG_ERROR("Couldn't read plist, it holds more than %u elements\n", gLimits.maxElements);
    return false;
}

// Counts parse nesting on this thread.
class DepthGuard {
public:
    DepthGuard() { ++gNestingDepth; }
    ~DepthGuard() { --gNestingDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

} // namespace

// ---------------------------------------------------------------------------
// Values: Bool, numbers

unsigned Bool::writeValue(uint8_t* buffer, bool binary, unsigned) const {
    Out out(buffer);
    if (binary)
        out.byte(getValue() ? 1 : 0);
    else
        out.text(getValue() ? "true" : "false");
    return out.count();
}

bool Bool::readValue(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary) {
    if (binary) {
        if (!wellFormed(buf && bufPos < bufSize, "a value cut short", bufPos))
            return false;
        setValue(buf[bufPos++] != 0);
        return true;
    }
    // The matched tag was "<true" or "<false".
    setValue(bufPos >= 4 && std::memcmp(buf + bufPos - 4, "true", 4) == 0);
    return skipPast(buf, bufPos, bufSize, "/>");
}

unsigned Int::writeValue(uint8_t* buffer, bool binary, unsigned) const {
    Out out(buffer);
    if (binary)
        out.le(static_cast<uint32_t>(getValue()), 4);
    else
        out.format("%d", getValue());
    return out.count();
}

bool Int::readValue(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary) {
    if (binary) {
        int32_t value;
        if (!readLeAndAdvance(buf, bufPos, bufSize, value))
            return false;
        setValue(value);
        return true;
    }
    setValue(static_cast<int32_t>(std::strtoll(numberText(buf, bufPos, bufSize).text, nullptr, 10)));
    return skipPast(buf, bufPos, bufSize, "</integer>");
}

unsigned Int64::writeValue(uint8_t* buffer, bool binary, unsigned) const {
    Out out(buffer);
    if (binary)
        out.le(static_cast<uint64_t>(getValue()), 8);
    else
        out.format("%lld", static_cast<long long>(getValue()));
    return out.count();
}

bool Int64::readValue(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary) {
    if (binary) {
        int64_t value;
        if (!readLeAndAdvance(buf, bufPos, bufSize, value))
            return false;
        setValue(value);
        return true;
    }
    setValue(std::strtoll(numberText(buf, bufPos, bufSize).text, nullptr, 10));
    return skipPast(buf, bufPos, bufSize, "</integer>");
}

unsigned Float::writeValue(uint8_t* buffer, bool binary, unsigned) const {
    Out out(buffer);
    if (binary) {
        uint32_t bits;
        const float value = getValue();
        std::memcpy(&bits, &value, 4);
        out.le(bits, 4);
    } else {
        // Nine significant digits read back to the same float.
        out.format("%.9g", static_cast<double>(getValue()));
    }
    return out.count();
}

bool Float::readValue(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary) {
    if (binary) {
        uint32_t bits;
        if (!readLeAndAdvance(buf, bufPos, bufSize, bits))
            return false;
        float value;
        std::memcpy(&value, &bits, 4);
        setValue(value);
        return true;
    }
    // Read as a float directly: the text rounds once, to the value it was
    // written from, and out of range gives an infinity.
    setValue(std::strtof(numberText(buf, bufPos, bufSize).text, nullptr));
    return skipPast(buf, bufPos, bufSize, "</real>");
}

// ---------------------------------------------------------------------------
// Values: Data and String

namespace {

// The text of a data or string element: up to the first "</"; the position then
// moves to the first "<" after it.
bool readElementText(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, std::string_view& text) {
    const int64_t end = find(buf, bufPos, bufSize, "</");
    if (!wellFormed(end >= 0, "a text without its closing tag", bufPos))
        return false;
    text = std::string_view(reinterpret_cast<const char*>(buf) + bufPos, static_cast<size_t>(end - bufPos));
    return moveToNextTag(buf, static_cast<unsigned>(end + 2), bufSize, bufPos);
}

// Reads the 4-byte length and checks the bytes are there.
bool readBinaryLength(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, unsigned& dataSize) {
    return readLeAndAdvance(buf, bufPos, bufSize, dataSize) &&
           wellFormed(dataSize <= bufSize - bufPos, "a length past the end", bufPos);
}

} // namespace

unsigned Data::writeValue(uint8_t* buffer, bool binary, unsigned) const {
    Out out(buffer);
    const unsigned size = getDataSize();
    if (binary) {
        out.le(size, 4);
        out.bytes(getData(), size);
    } else if (size) {
        const unsigned textSize = base64_encoded_len(size);
        if (buffer)
            base64_encode(getData(), size, reinterpret_cast<char*>(buffer), textSize);
        return textSize;
    }
    return out.count();
}

bool Data::readValue(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary) {
    if (binary) {
        unsigned dataSize;
        if (!readBinaryLength(buf, bufPos, bufSize, dataSize) || !setData(buf + bufPos, dataSize))
            return false;
        bufPos += dataSize;
        return true;
    }
    std::string_view text;
    if (!readElementText(buf, bufPos, bufSize, text))
        return false;
    // Other writers wrap base64 over indented lines.
    std::string base64;
    base64.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            base64 += c;
    if (base64.empty())
        return setData(nullptr, 0);
    const unsigned base64len = static_cast<unsigned>(base64.size());
    if (!wellFormed(!(base64len % 4), "base64 of a length that is no multiple of 4", bufPos))
        return false;
    if (!resizeData(base64len / 4 * 3, true))
        return false;
    const unsigned decoded = base64_decode(base64.data(), base64len, getData(), base64len / 4 * 3);
    std::memcpy(mPtr, &decoded, 4);
    return true;
}

unsigned String::writeValue(uint8_t* buffer, bool binary, unsigned) const {
    Out out(buffer);
    const unsigned length = getTextLength();
    if (binary) {
        out.le(length, 4);
        out.bytes(getString(), length);
    } else {
        // XML text cannot hold a zero byte: the text ends at the first one, as
        // it does for every reader of getString.
        out.escaped(getString(), strnlen(getString(), length));
    }
    return out.count();
}

bool String::readValue(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary) {
    if (binary) {
        unsigned dataSize;
        if (!readBinaryLength(buf, bufPos, bufSize, dataSize))
            return false;
        setString(reinterpret_cast<const char*>(buf + bufPos), static_cast<int>(dataSize));
        if (!getData())
            return false;
        bufPos += dataSize;
        return true;
    }
    std::string_view text;
    if (!readElementText(buf, bufPos, bufSize, text))
        return false;
    std::string decoded;
    const std::string_view value = decodedText(text, decoded);
    setString(value.data(), static_cast<int>(value.size()));
    return getData() != nullptr;
}

// ---------------------------------------------------------------------------
// Values: containers

unsigned Array::writeValue(uint8_t* buffer, bool binary, unsigned indent) const {
    Out out(buffer);
    const unsigned count = getNumElems();
    if (binary)
        out.le(count, 4);
    for (unsigned i = 0; i < count; ++i) {
        out.element(getElems()[i], binary, indent + 1);
        if (!binary)
            out.byte('\n');
    }
    return out.count();
}

unsigned Dict::writeValue(uint8_t* buffer, bool binary, unsigned indent) const {
    Out out(buffer);
    const unsigned count = getNumElems();
    if (binary)
        out.le(count, 4);
    for (unsigned i = 0; i < count; ++i) {
        const Element* child = getElems()[i];
        const char* elemName = child ? child->getName() : nullptr;
        TOLMAR_SOFT_ASSERT(elemName);
        const size_t nameLen = elemName ? std::strlen(elemName) : 0;
        if (binary) {
            out.byte(static_cast<uint8_t>(nameLen));
            out.bytes(elemName, nameLen);
        } else {
            out.tabs(indent + 1);
            out.text("<key>");
            out.escaped(elemName ? elemName : "", nameLen);
            out.text("</key>\n");
        }
        out.element(child, binary, indent + 1);
        if (!binary)
            out.byte('\n');
    }
    return out.count();
}

namespace {

Element* parseNested(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary, bool named,
                     Allocator* allocator, bool masked);

// Reads the children of a container; `keep` stores each one.
template <class Keep>
bool readChildren(Array& container, const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary,
                  bool named, Keep keep) {
    Allocator* allocator = container.getAllocator();
    const bool masked = container.createsMaskedChildren();
    if (binary) {
        uint32_t count;
        if (!readLeAndAdvance(buf, bufPos, bufSize, count))
            return false;
        // Every child takes at least two bytes, and the room is made before
        // any is read.
        const unsigned held = container.getNumElems();
        if (!wellFormed(count <= (bufSize - bufPos) / 2, "more children than bytes", bufPos) ||
            !haveRoomFor(count) || !container.reserve(held + count))
            return false;
        // Each child is read into the slot reserved for it, where keeping it
        // stores it again.
        Element** elems = container.getElems() + held;
        for (unsigned i = 0; i < count && !gCut; ++i) {
            elems[i] = parseNested(buf, bufPos, bufSize, true, named, allocator, masked);
            if (!elems[i])
                return gCut = gSalvage;
            keep(elems[i]);
        }
        return true;
    }
    const char* closing = named ? "</dict>" : "</array>";
    if (!moveToNextTag(buf, bufPos, bufSize, bufPos))
        return false;
    while (!startsWith(buf, bufPos, bufSize, closing)) {
        Element* elem = parseNested(buf, bufPos, bufSize, false, named, allocator, masked);
        if (!elem)
            return gCut = gSalvage;
        keep(elem);
        // What follows a child cut short cannot be found.
        if (gCut)
            return true;
    }
    if (!moveToNextTag(buf, bufPos + static_cast<unsigned>(std::strlen(closing)), bufSize, bufPos))
        return gCut = gSalvage;
    return true;
}

} // namespace

bool Array::readValue(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary) {
    return readChildren(*this, buf, bufPos, bufSize, binary, false,
                        [this](Element* e) { appendReserved(e); });
}

bool Dict::readValue(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary) {
    // Children are taken in file order and sorted once at the end: a later
    // duplicate replaces the earlier one, whatever order the file has.
    const bool read = readChildren(*this, buf, bufPos, bufSize, binary, true, [this, bufPos](Element* v) {
        if (wellFormed(v && v->getName(), "a dictionary entry without a name", bufPos))
            appendReserved(v);
        else
            destroyElement(v);
    });
    sortChildren();
    return read;
}

// ---------------------------------------------------------------------------
// One element

namespace {

struct XmlTag {
    const char* text;
    unsigned type;
};
constexpr XmlTag kXmlTags[] = {
    {"<true", tBool},      {"<false", tBool},      {"<integer>", tInt}, {"<real>", tFloat}, {"<data>", tData},
    {"<string>", tString}, {"<ustring>", tString}, {"<array>", tArray}, {"<dict>", tDict},
};

// Reads a "<key>" name before a dictionary child.
bool readXmlKey(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, char (&name)[256]) {
    name[0] = 0;
    if (!startsWith(buf, bufPos, bufSize, "<key>"))
        return true;
    const unsigned start = bufPos + 5;
    const int64_t end = find(buf, start, bufSize, "</key>");
    if (end < 0)
        return true;
    std::string decoded;
    const std::string_view key = decodedText(view(buf, start, static_cast<unsigned>(end)), decoded);
    const size_t strLen = key.size();
    if (!wellFormed(strLen < (sizeof(name) / sizeof(name[0])), "a key longer than 255 bytes", start))
        return false;
    if (strLen)
        std::memcpy(name, key.data(), strLen);
    name[strLen] = 0;
    return moveToNextTag(buf, static_cast<unsigned>(end + 6), bufSize, bufPos);
}

// A new element of `elemType` holding the value read at bufPos; null, with
// nothing left allocated, when the type is unknown or the value does not read.
Element* readNewElement(int elemType, std::string_view name, const uint8_t* buf, unsigned& bufPos,
                        unsigned bufSize, bool binary, Allocator* allocator, bool masked) {
    constexpr int tNum = plist::tNum;
    if (!wellFormed(elemType >= 0 && elemType < tNum, "an element of no known type", bufPos))
        return nullptr;
    Element* elem = createParsedElement(static_cast<unsigned>(elemType), name, allocator, masked);
    if (!elem)
        return nullptr;
    if (!elem->readValue(buf, bufPos, bufSize, binary)) {
        destroyElement(elem);
        return nullptr;
    }
    return elem;
}

Element* parseXmlElement(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool named,
                         Allocator* allocator, bool masked) {
    char name[256] = {};
    if (named && !readXmlKey(buf, bufPos, bufSize, name))
        return nullptr;

    unsigned elemType = tNum;
    for (const XmlTag& tag : kXmlTags) {
        if (startsWith(buf, bufPos, bufSize, tag.text)) {
            elemType = tag.type;
            bufPos += static_cast<unsigned>(std::strlen(tag.text));
            break;
        }
    }
    if (elemType == tInt) {
        const long long value = std::strtoll(numberText(buf, bufPos, bufSize).text, nullptr, 10);
        if (value != static_cast<int32_t>(value))
            elemType = tInt64;
    }
    if (elemType == tNum) {
        for (const char* empty : {"<array/>", "<dict/>"}) {
            if (!startsWith(buf, bufPos, bufSize, empty))
                continue;
            Element* elem = createParsedElement(empty[1] == 'a' ? tArray : tDict, name, allocator, masked);
            if (!moveToNextTag(buf, bufPos + static_cast<unsigned>(std::strlen(empty)), bufSize, bufPos)) {
                destroyElement(elem);
                return nullptr;
            }
            return elem;
        }
    }
    return readNewElement(elemType, name, buf, bufPos, bufSize, false, allocator, masked);
}

Element* parseBinaryElement(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool named,
                            Allocator* allocator, bool masked) {
    std::string_view name;
    if (named) {
        const unsigned nameLen = buf[bufPos++];
        // A dictionary child must have a name, and the type byte must follow it.
        if (!wellFormed(nameLen > 0 && nameLen < bufSize - bufPos, "a dictionary entry without a name",
                        bufPos))
            return nullptr;
        // Read as a C text is: a name that starts with a zero byte is none.
        if (buf[bufPos] != 0)
            name = std::string_view(reinterpret_cast<const char*>(buf + bufPos), nameLen);
        bufPos += nameLen;
    }
    if (!wellFormed(bufPos < bufSize, "an element cut short", bufPos))
        return nullptr;
    // Read signed, as the format's type byte is.
    const int elemType = static_cast<int8_t>(buf[bufPos++]);
    return readNewElement(elemType, name, buf, bufPos, bufSize, true, allocator, masked);
}

// One element of a tree whose parse holds the plist lock.
Element* parseNested(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary, bool named,
                     Allocator* allocator, bool masked) {
    DepthGuard depth;
    if (gNestingDepth == 1) {
        gElementsParsed = 0;
        gFault = nullptr;
        gCut = false;
    }
    if (!wellFormed(buf && bufPos < bufSize, "an element cut short", bufPos) ||
        !wellFormed(gNestingDepth <= kMaxDepth, "containers nested deeper than 512", bufPos))
        return nullptr;
    if (!haveRoomFor(1))
        return nullptr;
    ++gElementsParsed;
    return binary ? parseBinaryElement(buf, bufPos, bufSize, named, allocator, masked)
                  : parseXmlElement(buf, bufPos, bufSize, named, allocator, masked);
}

} // namespace

// The lock is taken once for the whole tree, not once an element.
Element* parseElement(const uint8_t* buf, unsigned& bufPos, unsigned bufSize, bool binary, bool named,
                      Allocator* allocator, bool masked) {
    CriticalSectionLock lock(gPlistLock);
    return parseNested(buf, bufPos, bufSize, binary, named, allocator, masked);
}

unsigned writeElement(const Element* elem, uint8_t* buffer, bool binary, unsigned indent) {
    CriticalSectionLock lock(gPlistLock);
    if (!TOLMAR_SOFT_ASSERT(elem))
        return 0;
    DepthGuard depth;
    if (!TOLMAR_SOFT_ASSERT(gNestingDepth <= kMaxDepth))
        return 0;
    const unsigned type = elem->getType();
    Out out(buffer);
    if (binary) {
        out.byte(static_cast<uint8_t>(type));
        return out.count() + elem->writeValue(buffer ? buffer + out.count() : nullptr, true, indent);
    }
    out.tabs(indent);
    out.text(kTags[type].open);
    const unsigned valueSize = elem->writeValue(buffer ? buffer + out.count() : nullptr, false, indent);
    Out rest(buffer ? buffer + out.count() + valueSize : nullptr);
    if (type == tArray || type == tDict)
        rest.tabs(indent);
    rest.text(kTags[type].close);
    return out.count() + valueSize + rest.count();
}

// ---------------------------------------------------------------------------
// Whole trees

void init() {
    if (!gPlistLock)
        gPlistLock = createCriticalSection();
}

void shutdown() {}

const Limits& limits() {
    return gLimits;
}

void setLimits(const Limits& limits) {
    gLimits = limits;
}

namespace {

// Walks the tree without recursion and stops at the first level past the limit.
bool isWithinMaxDepth(const Element* root) {
    struct Level {
        const Element* element;
        unsigned depth;
    };
    std::vector<Level> pending{{root, 1}};
    while (!pending.empty()) {
        const Level level = pending.back();
        pending.pop_back();
        if (level.depth > kMaxDepth)
            return false;
        const unsigned type = level.element->getType();
        if (type != tArray && type != tDict)
            continue;
        const auto* container = static_cast<const Array*>(level.element);
        for (unsigned i = 0; i < container->getNumElems(); ++i)
            if (const Element* child = container->getElems()[i])
                pending.push_back({child, level.depth + 1});
    }
    return true;
}

} // namespace

bool isPlistData(const void* data, unsigned size) {
    if (!data || size < 9)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::memcmp(bytes, kBinaryMagic, sizeof(kBinaryMagic)) == 0 || find(bytes, 0, size, "<plist") >= 0;
}

namespace {

// A whole load; with `salvage`, the elements read whole before a fault are
// kept and `damaged` says whether one was met.
Element* load(const void* data, unsigned size, Allocator* allocator, bool masked, bool salvage,
              bool& damaged) {
    // Data of no bytes is no property list.
    damaged = data != nullptr;
    if (!data || !size)
        return nullptr;
    damaged = false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const bool isBinary =
        size >= sizeof(kBinaryMagic) && std::memcmp(bytes, kBinaryMagic, sizeof(kBinaryMagic)) == 0;

    unsigned dataPos;
    unsigned hint;
    if (isBinary) {
        if (size < kBinaryHeaderSize) {
            LOG_WARNING("Couldn't read plist: its header is cut short\n");
            damaged = true;
            return nullptr;
        }
        hint = static_cast<unsigned>(readLe(bytes + 8, 4));
        // The hint only sizes the allocator (elements past it take the heap); a
        // hostile one must not reserve far more than the list can fill.
        const uint64_t cap = std::min<uint64_t>(16ull * size, gLimits.maxAllocatorHint);
        hint = hint == 0 ? size : static_cast<unsigned>(std::min<uint64_t>(hint, cap));
        dataPos = kBinaryHeaderSize;
    } else {
        // The text ends at the first zero byte, if one comes before the size.
        if (const void* zero = std::memchr(bytes, 0, size))
            size = static_cast<unsigned>(static_cast<const uint8_t*>(zero) - bytes);
        const int64_t plistTag = find(bytes, 0, size, "<plist");
        const int64_t tagEnd = plistTag < 0 ? -1 : find(bytes, static_cast<unsigned>(plistTag), size, ">");
        const int64_t first = tagEnd < 0 ? -1 : find(bytes, static_cast<unsigned>(tagEnd), size, "<");
        if (first < 0) {
            damaged = true;
            return nullptr;
        }
        dataPos = static_cast<unsigned>(first);
        hint = size;
    }

    Allocator* own = allocator ? nullptr : new Allocator(hint);
    gSalvage = salvage;
    Element* root = parseElement(bytes, dataPos, size, isBinary, false, allocator ? allocator : own, masked);
    gSalvage = false;
    if (own)
        own->release();
    const char* fault = gFault ? gFault : "a value it cannot read";
    if (!root) {
        LOG_WARNING("Couldn't read plist: %s at byte %u\n", fault, gFaultAt);
        damaged = true;
    } else if (gCut) {
        LOG_WARNING("Plist damaged: %s at byte %u; what was read whole before it is kept\n", fault, gFaultAt);
        damaged = true;
    } else if (!isBinary && !startsWith(bytes, dataPos, size, "</plist>")) {
        LOG_WARNING("Plist read without its closing \"</plist>\" at byte %u\n", dataPos);
    }
    return root;
}

} // namespace

Element* loadFromMemory(const void* data, unsigned size, Allocator* allocator, bool masked) {
    bool damaged = false;
    return load(data, size, allocator, masked, false, damaged);
}

Element* loadWhatReads(const void* data, unsigned size, bool& damaged) {
    return load(data, size, nullptr, false, true, damaged);
}

void* saveToMemory(const Element* root, bool binary, unsigned* size) {
    if (size)
        *size = 0;
    if (!root)
        return nullptr;
    if (!isWithinMaxDepth(root)) {
        LOG_ERROR("Couldn't save plist, it is nested deeper than %u levels\n", kMaxDepth);
        return nullptr;
    }
    const uint64_t total =
        binary ? uint64_t(kBinaryHeaderSize) + writeElement(root, nullptr, true, 0)
               : uint64_t(kXmlHeaderSize) + kXmlFooterSize + 1 + writeElement(root, nullptr, false, 0);
    auto* buf =
        total <= UINT32_MAX ? static_cast<uint8_t*>(tolmar_malloc(static_cast<unsigned>(total))) : nullptr;
    if (!TOLMAR_SOFT_ASSERT(buf))
        return nullptr;
    std::memset(buf, 0, total);

    Out out(buf);
    if (binary) {
        out.bytes(kBinaryMagic, sizeof(kBinaryMagic));
        out.le(root->getAllocSize(), 4);
        out.element(root, true, 0);
    } else {
        out.bytes(kXmlHeader, kXmlHeaderSize);
        out.element(root, false, 0);
        out.bytes(kXmlFooter, kXmlFooterSize);
        out.byte(0);
    }
    if (size)
        *size = out.count();
    return buf;
}

} // namespace plist
