// The game's root hooks. For now only the server address the engine asks for
// before its modules start; the hosts are deployment settings handed over by
// the application before launch. Main thread only.
#pragma once

#include <string>

namespace root {
// Each host is a host name (with an optional port) followed by "/". The second
// serves devices whose country code is "ru"; empty means the standard one.
void setServerHosts(std::string standardHost, std::string ruHost);
} // namespace root
