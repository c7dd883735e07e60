// The invite-link matcher over the hosts the tests' settings give, each
// answer checked against the standard library's ECMAScript regular
// expression of the same accepted set; the settings' host list; code points.
#include "sources/Features/Alliances/UI/alliance_texts.h"
#include "tests/sources/Features/Alliances/UI/alliance_info_popup_fixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace alliance_texts_test {
namespace {

using alliance_info_popup_test::kInviteLinkHosts;
using alliances::ui::lib::codePointCount;
using alliances::ui::lib::matchesInviteLink;

std::regex patternOf(const std::vector<std::string>& hosts) {
    std::string alternatives;
    for (const std::string& host : hosts)
        alternatives +=
            (alternatives.empty() ? "" : "|") + std::regex_replace(host, std::regex("\\."), "\\.");
    return std::regex("(https?://)?(www\\.)?(" + alternatives + ")/[A-Za-z0-9]+");
}

TEST(InviteLinks, AcceptExactlyTheSchemeLabelHostAndCode) {
    struct Case {
        std::string link;
        bool valid;
    };
    const Case cases[] = {
        {"discord.gg/Ab12", true},
        {"https://discord.gg/Ab12", true},
        {"http://www.discord.gg/Ab12", true},
        {"www.discord.io/x", true},
        {"discord.com/x", true},
        {"discord.com/invite/x", true},
        {"https://discordapp.com/invite/x", true},
        {"discordapp.com/x", false},
        {"HTTPS://discord.gg/x", false},
        {"https://Discord.gg/x", false},
        {"discord.gg/x/", false},
        {"discord.gg/x?x", false},
        {"discord.gg/a-b", false},
        {"discord.gg/a_b", false},
        {" discord.gg/x", false},
        {"discord.gg/x ", false},
        {"discord.gg/", false},
        {"discord.gg", false},
        {"ftp://discord.gg/x", false},
        {"https://evil.example/discord.gg/x", false},
        {"", false},
        // 40 code points pass; one more never reaches the pattern.
        {"discord.gg/" + std::string(29, 'a'), true},
        {"discord.gg/" + std::string(30, 'a'), false},
        {"discord.gg/" + std::string(4989, 'a'), false},
    };
    const std::regex pattern = patternOf(kInviteLinkHosts);
    for (const Case& c : cases) {
        const std::string shown = c.link.substr(0, 60);
        EXPECT_EQ(matchesInviteLink(c.link, kInviteLinkHosts), c.valid) << shown;
        if (codePointCount(c.link) <= alliances::ui::lib::kMaxInviteLinkLength)
            EXPECT_EQ(std::regex_match(c.link, pattern), c.valid) << shown;
    }
    EXPECT_FALSE(matchesInviteLink("discord.gg/x", {}));
}

// Hosts that overlap each other and the optional parts: every combination
// of prefix, host and tail is answered as the regular expression does.
TEST(InviteLinks, OverlappingHostsAgreeWithTheRegularExpression) {
    const std::vector<std::string> hosts = {"a.io", "a.io/invite", "www.b.io", "b.io/x", "http.c"};
    const std::regex pattern = patternOf(hosts);
    const char* prefixes[] = {"",         "http://", "https://", "www.", "http://www.",
                              "www.www.", "https//", "http:/"};
    const char* middles[] = {"a.io", "a.io/invite", "www.b.io", "b.io", "b.io/x", "http.c", "a.iox", "c"};
    const char* tails[] = {"/Z9", "/", "/invite/q", "/x/q", "/-", "", "/q q", "/\xC3\xA9"};
    for (const char* prefix : prefixes)
        for (const char* middle : middles)
            for (const char* tail : tails) {
                const std::string link = std::string(prefix) + middle + tail;
                EXPECT_EQ(matchesInviteLink(link, hosts), std::regex_match(link, pattern)) << link;
            }
}

TEST(InviteLinks, HostListsAndCodePoints) {
    using alliances::ui::lib::parseInviteLinkHosts;
    EXPECT_EQ(parseInviteLinkHosts(" a.gg, b.com/invite ,,\tc.io "),
              (std::vector<std::string>{"a.gg", "b.com/invite", "c.io"}));
    EXPECT_TRUE(parseInviteLinkHosts("").empty());
    EXPECT_TRUE(parseInviteLinkHosts(" , ").empty());

    EXPECT_EQ(codePointCount(""), 0u);
    EXPECT_EQ(codePointCount("Caf\xC3\xA9s"), 5u);
    EXPECT_EQ(codePointCount("\xF0\x9F\x98\x80\t"), 2u);
}

} // namespace
} // namespace alliance_texts_test
