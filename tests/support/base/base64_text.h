// Base64 of byte strings through the engine's encoder, for tests that talk to
// the fixture server in JSON. Any thread.
#pragma once

#include "TolmarEngine/native/tools/encoding/base64.h"

#include <string>

namespace test_support {

// The engine's coder refuses empty input; empty stays empty here.
inline std::string encodeBase64(const std::string& bytes) {
    if (bytes.empty())
        return {};
    std::string out(base64_encoded_len(static_cast<unsigned>(bytes.size())), '\0');
    out.resize(base64_encode(bytes.data(), static_cast<unsigned>(bytes.size()), out.data(),
                             static_cast<unsigned>(out.size())));
    return out;
}

inline std::string decodeBase64(const std::string& text) {
    if (text.empty())
        return {};
    std::string out(base64_decoded_len(static_cast<unsigned>(text.size())), '\0');
    out.resize(base64_decode(text.data(), static_cast<unsigned>(text.size()), out.data(),
                             static_cast<unsigned>(out.size())));
    return out;
}

} // namespace test_support
