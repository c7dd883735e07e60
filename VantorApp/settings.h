// The deployment settings (root::Settings) from a settings file of
// "key = value" lines ('#' starts a comment): one table row per key drives
// reading, defaults and the description for logs, in which secret values never
// appear. Main thread, before launch; results are the caller's.
#pragma once

#include "sources/root.h"

#include <optional>
#include <string>

// Every key at its default value.
root::Settings defaultSettings();

// Reads `path` over the defaults (empty path: no file, all defaults). On
// failure `error` names the file and line.
std::optional<root::Settings> readSettings(const std::string& path, std::string& error);

// Applies a "https://host[:port]/" URL as the server host for every country;
// false for another scheme or no host.
bool setServerFromUrl(root::Settings& settings, const std::string& url);

// "key = value" for each key, secret keys only as "(set)" or "(empty)".
std::string describeSettings(const root::Settings& settings);
