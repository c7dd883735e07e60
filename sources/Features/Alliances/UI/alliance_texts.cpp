#include "sources/Features/Alliances/UI/alliance_texts.h"

namespace alliances::ui::lib {
namespace {

// A host name with an optional port.
constexpr std::string_view kHostCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-:";

std::vector<std::string>& storedHosts() {
    static std::vector<std::string> hosts;
    return hosts;
}

bool isCodeCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// "/" and one or more code characters, up to the end.
bool isCode(std::string_view rest) {
    if (rest.size() < 2 || rest[0] != '/')
        return false;
    for (size_t i = 1; i < rest.size(); ++i)
        if (!isCodeCharacter(rest[i]))
            return false;
    return true;
}

bool matchesHost(std::string_view rest, const std::vector<std::string>& hosts) {
    for (const std::string& host : hosts)
        if (!host.empty() && rest.substr(0, host.size()) == host && isCode(rest.substr(host.size())))
            return true;
    return false;
}

// Each optional part is tried with and without it, so a host that itself
// starts like the part is still found.
bool matchesAfterScheme(std::string_view rest, const std::vector<std::string>& hosts) {
    constexpr std::string_view kLabel = "www.";
    if (rest.substr(0, kLabel.size()) == kLabel && matchesHost(rest.substr(kLabel.size()), hosts))
        return true;
    return matchesHost(rest, hosts);
}

std::string_view trimmedBlanks(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

} // namespace

unsigned codePointCount(std::string_view utf8) {
    unsigned count = 0;
    for (char byte : utf8)
        if ((static_cast<unsigned char>(byte) & 0xC0u) != 0x80u)
            ++count;
    return count;
}

std::string_view firstCodePoints(std::string_view utf8, unsigned count) {
    unsigned started = 0;
    for (size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0u) != 0x80u && started++ == count)
            return utf8.substr(0, i);
    return utf8;
}

bool matchesInviteLink(std::string_view link, const std::vector<std::string>& hosts) {
    // A server's text has no length limit; the field's own limit bounds the work.
    if (link.empty() || codePointCount(link) > kMaxInviteLinkLength)
        return false;
    for (std::string_view scheme : {"https://", "http://"})
        if (link.substr(0, scheme.size()) == scheme && matchesAfterScheme(link.substr(scheme.size()), hosts))
            return true;
    return matchesAfterScheme(link, hosts);
}

std::string chatAddress(std::string_view link) {
    for (unsigned char c : link)
        if (c <= 0x20 || c == 0x7F)
            return {};
    const size_t slash = link.find('/');
    const bool withScheme = link.substr(0, slash).find(':') != std::string_view::npos;
    std::string_view rest = link;
    bool schemeKnown = !withScheme;
    for (std::string_view scheme : {"https://", "http://"})
        if (link.substr(0, scheme.size()) == scheme) {
            rest = link.substr(scheme.size());
            schemeKnown = true;
        }
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (!schemeKnown || host.empty() || host.find_first_not_of(kHostCharacters) != std::string_view::npos)
        return {};
    return withScheme ? std::string(link) : "https://" + std::string(link);
}

void setInviteLinkHosts(std::vector<std::string> hosts) {
    storedHosts() = std::move(hosts);
}

const std::vector<std::string>& inviteLinkHosts() {
    return storedHosts();
}

std::vector<std::string> parseInviteLinkHosts(std::string_view list) {
    std::vector<std::string> hosts;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view host = trimmedBlanks(list.substr(0, comma));
        if (!host.empty())
            hosts.emplace_back(host);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return hosts;
}

} // namespace alliances::ui::lib
