// The device as the application sees it: main screen, device facts, locale and
// time zone, all from the host's device profile. Main thread.
#pragma once

#include "platform/kit/device_profile.h"
#include "platform/kit/geometry.h"

#include <string>
#include <vector>

namespace kit {

class Screen {
public:
    static const Screen& main();
    // Landscape, in points.
    Rect bounds() const;
    double scale() const;
    // In pixels, portrait orientation (the shorter side is the width).
    Rect nativeBounds() const;
};

class Device {
public:
    static const Device& current();
    Idiom userInterfaceIdiom() const;
    std::string systemName() const;
    std::string systemVersion() const;
    // The hardware machine identifier.
    std::string machine() const;
    // Stable for the installation.
    std::string identifierForVendor() const;
};

class Locale {
public:
    static std::string currentIdentifier();
    // Empty when the locale has no region.
    static std::string currentCountryCode();
    static std::vector<std::string> preferredLanguages();
};

class TimeZone {
public:
    static std::string systemName();
    static long systemSecondsFromGMT();
};

namespace driver {
void setDeviceProfile(const DeviceProfile& profile);
const DeviceProfile& deviceProfile();
} // namespace driver

} // namespace kit
