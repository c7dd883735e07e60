// The game's root hooks. For now only the server address the engine asks for
// before its modules start; the hosts are deployment settings handed over by
// the application before launch. Main thread only.
#pragma once

#include "TolmarEngine/native/app_state.h"

#include <string>

namespace root {
// Each host is a host name (with an optional port) followed by "/". The second
// serves devices whose country code is "ru"; empty means the standard one.
void setServerHosts(std::string standardHost, std::string ruHost);
// The engine's server-settings hook (app::setServerSettingsHook): "https://"
// and the host for this device.
void fillServerSettings(app::ServerSettings* settings);
} // namespace root
