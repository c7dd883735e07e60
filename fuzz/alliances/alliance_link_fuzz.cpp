// The invite-link matcher over any text: it never fails, refuses every text
// longer than the field allows, and within that length answers as the
// standard library's ECMAScript expression of the same accepted set. The
// hosts overlap each other and the optional scheme and "www." label.
#include "fuzz/fuzz_support.h"
#include "sources/Features/Alliances/UI/alliance_texts.h"

#include <regex>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kHosts = {"chat.gg",  "chat.com", "chat.com/invite", "chatapp.com/invite",
                                         "www.b.io", "http.c",   "b.io/x"};

std::regex patternOf(const std::vector<std::string>& hosts) {
    std::string alternatives;
    for (const std::string& host : hosts)
        alternatives +=
            (alternatives.empty() ? "" : "|") + std::regex_replace(host, std::regex("\\."), "\\.");
    return std::regex("(https?://)?(www\\.)?(" + alternatives + ")/[A-Za-z0-9]+");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::regex kPattern = patternOf(kHosts);
    const std::string link(reinterpret_cast<const char*>(data), size);
    const bool matched = alliances::ui::lib::matchesInviteLink(link, kHosts);
    if (alliances::ui::lib::codePointCount(link) > alliances::ui::lib::kMaxInviteLinkLength)
        fuzz_support::require(!matched);
    else
        fuzz_support::require(matched == std::regex_match(link, kPattern));
    return 0;
}
