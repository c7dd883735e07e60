// The checks of the texts an alliance is given: their length in code points,
// the chat service's invite link, whose hosts are deployment settings, and
// the address a stored chat link opens.
// Pure functions over their arguments; any thread, except the stored hosts
// (main thread).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace alliances::ui::lib {

// The invite link's longest accepted text, in code points.
constexpr unsigned kMaxInviteLinkLength = 40;

// Code points of UTF-8 text: the bytes that start one (invalid bytes count).
unsigned codePointCount(std::string_view utf8);
// The first `count` code points of UTF-8 text, as codePointCount counts them.
std::string_view firstCodePoints(std::string_view utf8, unsigned count);

// Whether `link` is, whole, an optional "http://" or "https://", an optional
// "www.", one of `hosts` (a host, or a host and path such as "host/invite"),
// "/" and one or more ASCII letters or digits. Longer than
// kMaxInviteLinkLength code points is never one.
bool matchesInviteLink(std::string_view link, const std::vector<std::string>& hosts);

// The address a stored chat link opens: the link itself when it is an http
// or https address, else "https://" and the link when it names no scheme;
// empty when it is empty, names another scheme, has no host, or holds a
// blank or a control character.
std::string chatAddress(std::string_view link);

// The hosts isInviteLink accepts; none until the settings give them.
void setInviteLinkHosts(std::vector<std::string> hosts);
const std::vector<std::string>& inviteLinkHosts();
// The hosts of a comma-separated list, blanks around each dropped.
std::vector<std::string> parseInviteLinkHosts(std::string_view list);

} // namespace alliances::ui::lib
