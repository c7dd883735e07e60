// The deployment settings (root::Settings) from a settings file of
// "key = value" lines ('#' starts a comment): one table row per key drives
// reading, defaults and the description for logs, in which secret values never
// appear. Main thread, before launch; results are the caller's.
#pragma once

#include "sources/root.h"

#include <cstdint>
#include <optional>
#include <string>

// Every key at its default value.
root::Settings defaultSettings();

// Reads `path` over the defaults (empty path: no file, all defaults). On
// failure `error` names the file and line.
std::optional<root::Settings> readSettings(const std::string& path, std::string& error);

// The largest raster_threads value taken.
constexpr uint32_t kMaxRasterThreadsSetting = 32;
// raster_threads as a number (0: one per core, at most 8); none when it is
// not a whole number from 0 to kMaxRasterThreadsSetting.
std::optional<uint32_t> rasterThreadsOf(const root::Settings& settings);

// Applies a "https://host[:port]/" URL as the server host for every country;
// false for another scheme or no host.
bool setServerFromUrl(root::Settings& settings, const std::string& url);

// "key = value" for each key, secret keys only as "(set)" or "(empty)".
std::string describeSettings(const root::Settings& settings);
