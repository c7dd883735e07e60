#include "TolmarEngine/ios/services/MacUdid.h"

#include "TolmarEngine/native/tools/tools.h"
#include "platform/device/device.h"

#include <cstdio>
#include <optional>

namespace MacUdid {

namespace {

// The prefix and the address as "%02X" pairs joined by ":"; only the prefix
// when "en0" has no link-layer address; none when the interfaces cannot be
// listed.
std::optional<std::string> addressText(const char* prefix) {
    const device::LinkLayerAddress found = device::linkLayerAddress("en0");
    if (!found.listed)
        return std::nullopt;
    std::string text = prefix;
    if (!found.address)
        return text;
    char pair[4];
    for (size_t i = 0; i < found.address->size(); ++i) {
        std::snprintf(pair, sizeof(pair), i ? ":%02X" : "%02X", (*found.address)[i]);
        text += pair;
    }
    return text;
}

} // namespace

std::string getMacUDID() {
    return getMacUDID(false);
}

std::string getMacUDID(bool hashed) {
    const std::optional<std::string> text = addressText(hashed ? "" : "ios");
    if (!text)
        return {};
    if (hashed)
        return sha1(*text);
    String md5;
    tools::md5Hex(text->data(), text->size(), md5);
    return md5.data();
}

std::string sha1(const std::string& text) {
    const device::Sha1Digest digest = device::sha1(text.data(), text.size());
    std::string hex;
    char pair[3];
    for (uint8_t byte : digest) {
        std::snprintf(pair, sizeof(pair), "%02X", byte);
        hex += pair;
    }
    return hex;
}

} // namespace MacUdid
