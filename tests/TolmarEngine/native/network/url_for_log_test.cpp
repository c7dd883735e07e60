#include "TolmarEngine/native/network/url_for_log.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlForLog, KeepsThePathOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://gs.example:8443/proto_gs_api/owner/enter", "/proto_gs_api/owner/enter"},
        {"https://cdn.example/a.png?token=secret#frag", "/a.png"},
        {"https://gs.example", "/"},
        {"https://gs.example?key=1", "/"},
        {"/files/a.bin?x", "/files/a.bin"},
        {"relative/path", "relative/path"},
        {"", ""},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(network::urlForLog(url), expected) << url;
    EXPECT_EQ(network::urlForLog(nullptr), "(null)");
}

} // namespace
