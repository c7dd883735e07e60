#include "platform/host/payload.h"

#include <cctype>
#include <cstdlib>

namespace host {
namespace {

class Reader {
public:
    explicit Reader(const std::string& text) : mText(text) {}

    std::optional<std::map<std::string, std::string>> object(std::string& error) {
        std::map<std::string, std::string> values;
        if (!take('{'))
            return fail(error, "expected '{'");
        if (take('}'))
            return end(values, error);
        do {
            std::string name, value;
            if (!string(name))
                return fail(error, "expected a quoted name");
            if (!take(':'))
                return fail(error, "expected ':'");
            if (!scalar(value))
                return fail(error, "expected a string, number, true or false");
            values[name] = value;
        } while (take(','));
        if (!take('}'))
            return fail(error, "expected ',' or '}'");
        return end(values, error);
    }

private:
    void skipSpace() {
        while (mAt < mText.size() && std::isspace(static_cast<unsigned char>(mText[mAt])))
            ++mAt;
    }
    bool take(char c) {
        skipSpace();
        if (mAt < mText.size() && mText[mAt] == c) {
            ++mAt;
            return true;
        }
        return false;
    }
    // Escapes \" \\ \/ \n \t and \u with four hex digits (as UTF-8; surrogates refused).
    bool string(std::string& out) {
        if (!take('"'))
            return false;
        while (mAt < mText.size()) {
            const char c = mText[mAt++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (mAt >= mText.size())
                return false;
            const char e = mText[mAt++];
            if (e == '"' || e == '\\' || e == '/')
                out.push_back(e);
            else if (e == 'n')
                out.push_back('\n');
            else if (e == 't')
                out.push_back('\t');
            else if (e == 'u' && !unicode(out))
                return false;
            else if (e != 'u')
                return false;
        }
        return false;
    }
    bool unicode(std::string& out) {
        if (mAt + 4 > mText.size())
            return false;
        unsigned cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = mText[mAt++];
            if (!std::isxdigit(static_cast<unsigned char>(h)))
                return false;
            cp = cp * 16 + unsigned(std::isdigit(static_cast<unsigned char>(h))
                                        ? h - '0'
                                        : (std::tolower(h) - 'a' + 10));
        }
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return false;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
        return true;
    }
    bool scalar(std::string& out) {
        skipSpace();
        if (mAt < mText.size() && mText[mAt] == '"')
            return string(out);
        for (const char* word : {"true", "false"})
            if (mText.compare(mAt, std::char_traits<char>::length(word), word) == 0) {
                out = word;
                mAt += out.size();
                return true;
            }
        const char* begin = mText.c_str() + mAt;
        if (*begin != '-' && !std::isdigit(static_cast<unsigned char>(*begin)))
            return false;
        char* end = nullptr;
        std::strtod(begin, &end);
        if (end == begin)
            return false;
        out.assign(begin, static_cast<const char*>(end));
        mAt += out.size();
        return true;
    }
    std::optional<std::map<std::string, std::string>> fail(std::string& error, const char* why) {
        error = std::string(why) + " at offset " + std::to_string(mAt);
        return std::nullopt;
    }
    std::optional<std::map<std::string, std::string>> end(std::map<std::string, std::string>& values,
                                                          std::string& error) {
        skipSpace();
        if (mAt != mText.size())
            return fail(error, "unexpected text after the object");
        return values;
    }

    const std::string& mText;
    size_t mAt = 0;
};

} // namespace

std::optional<std::map<std::string, std::string>> parsePayload(const std::string& json, std::string& error) {
    return Reader(json).object(error);
}

} // namespace host
