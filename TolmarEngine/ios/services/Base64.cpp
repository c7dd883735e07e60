#include "TolmarEngine/ios/services/Base64.h"

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

namespace Base64Support {
std::string base64StringFromData(const std::vector<uint8_t>& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        const size_t left = data.size() - i;
        const uint32_t v = uint32_t(data[i]) << 16 | (left > 1 ? uint32_t(data[i + 1]) << 8 : 0) |
                           (left > 2 ? uint32_t(data[i + 2]) : 0);
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(left > 1 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back(left > 2 ? kAlphabet[v & 63] : '=');
    }
    return out;
}
} // namespace Base64Support

namespace NSStringAdditions {
std::optional<std::vector<uint8_t>> base64DataFromString(const std::string& text) {
    std::vector<uint8_t> out;
    uint32_t group = 0;
    int count = 0;
    for (unsigned char c : text) {
        const int v = valueOf(c);
        if (v < 0)
            continue;
        group = group << 6 | uint32_t(v);
        if (++count == 4) {
            out.push_back(uint8_t(group >> 16));
            out.push_back(uint8_t(group >> 8));
            out.push_back(uint8_t(group));
            group = 0;
            count = 0;
        }
    }
    // A final group of two or three characters gives one or two bytes; one gives none.
    if (count == 2) {
        out.push_back(uint8_t(group >> 4));
    } else if (count == 3) {
        out.push_back(uint8_t(group >> 10));
        out.push_back(uint8_t(group >> 2));
    }
    if (out.empty())
        return std::nullopt;
    return out;
}
} // namespace NSStringAdditions
