// The deployment settings: server hosts, the envelope's signing key and the CA
// file that TLS peers are checked against. Read from a settings file of
// "key = value" lines ('#' starts a comment); the command line may override the
// server and the CA. Values are secrets or addresses and are never logged.
// Main thread, before launch.
#pragma once

#include <optional>
#include <string>

struct Settings {
    std::string serverHost;   // "host[:port]/"
    std::string serverHostRu; // for devices in the "ru" country; empty: serverHost
    std::string signingKey;
    std::string caFile;
};

// Reads `path` (empty: no file, all defaults). On failure `error` names the
// file and line.
std::optional<Settings> readSettings(const std::string& path, std::string& error);

// Applies a "https://host[:port]/" URL as the server host; false for another scheme.
bool setServerFromUrl(Settings& settings, const std::string& url);

// Hands the settings to the game root and the engine's network layer.
void applySettings(const Settings& settings);
