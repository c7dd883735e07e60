// Device profiles: the facts a host fixes about the device it pretends to be
// (screen, scale, idiom, locale, time zone, machine). Read on the main thread;
// the host sets the profile before launch.
#pragma once

#include "platform/kit/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

enum class Idiom { Phone, Pad };

struct LocaleFacts {
    std::string localeIdentifier;                // "en_US"
    std::string countryCode;                     // "US", empty when the locale has none
    std::vector<std::string> preferredLanguages; // "en-US", first is preferred
    std::string timeZoneName;                    // "Europe/Berlin"
    long secondsFromGMT = 0;
};

struct DeviceProfile {
    std::string name;
    Size bounds;      // landscape, in points
    double scale = 1; // pixels per point
    Idiom idiom = Idiom::Pad;
    std::string machine; // empty: the host's own machine id
    std::string systemName;
    std::string systemVersion;
    std::string vendorId; // empty: a stored per-installation UUID
    // Empty: read from the host system.
    std::optional<LocaleFacts> locale;
    // Seconds a background task may run before it expires.
    double backgroundTaskLimit = 30;
};

// The named profiles: "tablet-1x" (the default), "tablet", "phone-x", "phone".
const std::vector<DeviceProfile>& deviceProfiles();
std::optional<DeviceProfile> deviceProfileNamed(std::string_view name);

// Locale facts of the host system, from LC_ALL/LANG/LANGUAGE and TZ.
LocaleFacts systemLocaleFacts();
// "de_DE.UTF-8@euro" -> "de_DE"; "C" and "POSIX" -> "en_US".
std::string localeIdentifierFromPosix(std::string_view value);

} // namespace kit
