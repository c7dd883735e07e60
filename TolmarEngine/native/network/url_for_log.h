// What of a network address may be written to the log: its path. The scheme,
// host and port come from the settings and the query may carry tokens, so
// neither is ever logged. Any thread; returns a copy.
#pragma once

#include <string>

namespace network {

// "https://host:1/a/b?q" gives "/a/b"; an address with no path gives "/", a
// bare path is returned without its query, a null one as "(null)".
std::string urlForLog(const char* url);

} // namespace network
