#include "TolmarEngine/native/tools/json.h"
#include "TolmarEngine/native/tools/string_tools.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace json {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    explicit Reader(const char* text) : mPos(text) {}

    void skipBlanks() {
        while (isBlank(*mPos))
            ++mPos;
    }
    bool atEnd() const { return *mPos == '\0'; }

    bool readValue(Value& out, unsigned depth) {
        if (depth > kMaxDepth)
            return false;
        const char c = *mPos;
        if (c == '"') {
            std::string text;
            if (!readString(text))
                return false;
            out = Value(std::move(text));
            return true;
        }
        if (c == '[')
            return readArray(out, depth);
        if (c == '{')
            return readObject(out, depth);
        if (c == '-' || isDigit(c))
            return readNumber(out);
        if (readLiteral("true")) {
            out = Value(true);
            return true;
        }
        if (readLiteral("false")) {
            out = Value(false);
            return true;
        }
        if (readLiteral("null")) {
            out = Value();
            return true;
        }
        return false;
    }

private:
    // Literals are read without regard to letter case.
    bool readLiteral(const char* word) {
        const size_t n = std::strlen(word);
        if (strncasecmp(mPos, word, n) != 0)
            return false;
        mPos += n;
        return true;
    }

    bool readArray(Value& out, unsigned depth) {
        ++mPos;
        Value::Array items;
        skipBlanks();
        if (*mPos == ']') {
            ++mPos;
            out = Value(std::move(items));
            return true;
        }
        for (;;) {
            items.emplace_back();
            if (!readValue(items.back(), depth + 1))
                return false;
            skipBlanks();
            if (*mPos == ']') {
                ++mPos;
                out = Value(std::move(items));
                return true;
            }
            if (*mPos != ',')
                return false;
            ++mPos;
            skipBlanks();
        }
    }

    bool readObject(Value& out, unsigned depth) {
        ++mPos;
        Value::Object members;
        skipBlanks();
        if (*mPos == '}') {
            ++mPos;
            out = Value(std::move(members));
            return true;
        }
        for (;;) {
            std::string key;
            if (*mPos != '"' || !readString(key))
                return false;
            skipBlanks();
            if (*mPos != ':')
                return false;
            ++mPos;
            skipBlanks();
            Value item;
            if (!readValue(item, depth + 1))
                return false;
            // A repeated key keeps its last value.
            members.insert_or_assign(std::move(key), std::move(item));
            skipBlanks();
            if (*mPos == '}') {
                ++mPos;
                out = Value(std::move(members));
                return true;
            }
            if (*mPos != ',')
                return false;
            ++mPos;
            skipBlanks();
        }
    }

    // Checks the JSON number grammar, then converts the token with strtod, so
    // precision and huge exponents are the C library's concern.
    bool readNumber(Value& out) {
        const char* start = mPos;
        const char* p = mPos;
        if (*p == '-')
            ++p;
        if (*p == '0') {
            ++p;
        } else if (*p >= '1' && *p <= '9') {
            while (isDigit(*p))
                ++p;
        } else {
            return false;
        }
        if (*p == '.') {
            ++p;
            if (!isDigit(*p))
                return false;
            while (isDigit(*p))
                ++p;
        }
        if (*p == 'e' || *p == 'E') {
            ++p;
            if (*p == '+' || *p == '-')
                ++p;
            if (!isDigit(*p))
                return false;
            while (isDigit(*p))
                ++p;
        }
        const std::string token(start, p);
        out = Value(std::strtod(token.c_str(), nullptr));
        mPos = p;
        return true;
    }

    bool readHex4(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(mPos[i]);
            if (digit < 0)
                return false;
            value = (value << 4) | static_cast<uint32_t>(digit);
        }
        mPos += 4;
        return true;
    }

    // After "\u": one code point, joining a surrogate pair; a lone surrogate
    // becomes U+FFFD.
    bool readEscapedCodePoint(std::string& out) {
        uint32_t cp;
        if (!readHex4(cp))
            return false;
        if (cp >= 0xD800 && cp <= 0xDBFF && mPos[0] == '\\' && mPos[1] == 'u') {
            const char* save = mPos;
            mPos += 2;
            uint32_t low;
            if (readHex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                string_tools::appendUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            mPos = save;
        }
        string_tools::appendUtf8(out, (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp);
        return true;
    }

    bool readString(std::string& out) {
        ++mPos;
        for (;;) {
            const char c = *mPos;
            if (c == '"') {
                ++mPos;
                return true;
            }
            if (c == '\0' || (static_cast<unsigned char>(c) < 32 && c != '\t'))
                return false;
            if (c != '\\') {
                // Plain characters are taken as one run.
                const char* run = mPos;
                while (*mPos != '"' && *mPos != '\\' &&
                       (static_cast<unsigned char>(*mPos) >= 32 || *mPos == '\t'))
                    ++mPos;
                out.append(run, static_cast<size_t>(mPos - run));
                continue;
            }
            ++mPos;
            const char e = *mPos++;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!readEscapedCodePoint(out))
                    return false;
                break;
            default:
                return false;
            }
        }
    }

    const char* mPos;
};

bool needsEscape(char c) {
    return static_cast<unsigned char>(c) < 32 || c == '"' || c == '\\' || c == '/';
}

void writeString(std::string& out, const std::string& text) {
    out += '"';
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!needsEscape(c))
            continue;
        out.append(text, run, i - run);
        run = i + 1;
        switch (c) {
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        case '"':
        case '\\':
        case '/':
            out += '\\';
            out += c;
            break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04X", static_cast<unsigned>(c));
            out += escaped;
        }
        }
    }
    out.append(text, run, std::string::npos);
    out += '"';
}

} // namespace

Value::Value(const Value& other) : mType(other.mType), mNumber(0) {
    switch (mType) {
    case Type::String:
        mString = new std::string(*other.mString);
        break;
    case Type::Array:
        mArray = new Array(*other.mArray);
        break;
    case Type::Object:
        mObject = new Object(*other.mObject);
        break;
    case Type::Bool:
        mBool = other.mBool;
        break;
    default:
        mNumber = other.mNumber;
    }
}

// The union is moved as raw bytes; the source keeps nothing.
static_assert(sizeof(double) >= sizeof(void*));

Value::Value(Value&& other) noexcept : mType(other.mType) {
    std::memcpy(static_cast<void*>(&mNumber), static_cast<const void*>(&other.mNumber), sizeof(double));
    other.mType = Type::Null;
}

Value& Value::operator=(Value other) noexcept {
    double payload;
    std::memcpy(&payload, static_cast<const void*>(&mNumber), sizeof(double));
    std::memcpy(static_cast<void*>(&mNumber), static_cast<const void*>(&other.mNumber), sizeof(double));
    std::memcpy(static_cast<void*>(&other.mNumber), &payload, sizeof(double));
    std::swap(mType, other.mType);
    return *this;
}

Value::~Value() {
    switch (mType) {
    case Type::String:
        delete mString;
        break;
    case Type::Array:
        delete mArray;
        break;
    case Type::Object:
        delete mObject;
        break;
    default:
        break;
    }
}

const std::string& Value::getString() const {
    static const std::string empty;
    return mType == Type::String ? *mString : empty;
}

const Value::Array& Value::getArray() const {
    static const Array empty;
    return mType == Type::Array ? *mArray : empty;
}

const Value::Object& Value::getObject() const {
    static const Object empty;
    return mType == Type::Object ? *mObject : empty;
}

void Value::write(std::string& out) const {
    switch (mType) {
    case Type::Null:
        out += "null";
        break;
    case Type::Bool:
        out += mBool ? "true" : "false";
        break;
    case Type::Number:
        if (!std::isfinite(mNumber)) {
            out += "null";
        } else {
            char text[32];
            std::snprintf(text, sizeof(text), "%.15g", mNumber);
            out += text;
        }
        break;
    case Type::String:
        writeString(out, *mString);
        break;
    case Type::Array: {
        out += '[';
        bool first = true;
        for (const Value& item : *mArray) {
            if (!first)
                out += ',';
            first = false;
            item.write(out);
        }
        out += ']';
        break;
    }
    case Type::Object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : *mObject) {
            if (!first)
                out += ',';
            first = false;
            writeString(out, key);
            out += ':';
            item.write(out);
        }
        out += '}';
        break;
    }
    }
}

std::string Value::toString() const {
    std::string out;
    write(out);
    return out;
}

std::unique_ptr<Value> parse(const char* text) {
    if (!text)
        return nullptr;
    Reader reader(text);
    reader.skipBlanks();
    if (reader.atEnd())
        return nullptr;
    auto value = std::make_unique<Value>();
    if (!reader.readValue(*value, 0))
        return nullptr;
    reader.skipBlanks();
    if (!reader.atEnd())
        return nullptr;
    return value;
}

std::string toText(const Value* value) {
    return value ? value->toString() : std::string();
}

} // namespace json
