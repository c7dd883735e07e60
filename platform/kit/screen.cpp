#include "platform/kit/screen.h"

#include "platform/device/device.h"
#include "platform/kit/detail/reset.h"
#include "platform/kit/storage.h"
#include "platform/kit/user_defaults.h"

#include <algorithm>

namespace kit {
namespace {

constexpr const char* kVendorIdKey = "kit.identifierForVendor";

DeviceProfile& profile() {
    static DeviceProfile p = *deviceProfileNamed("tablet-1x");
    return p;
}

LocaleFacts localeFacts() {
    return profile().locale ? *profile().locale : systemLocaleFacts();
}

} // namespace

const Screen& Screen::main() {
    static Screen screen;
    return screen;
}

Rect Screen::bounds() const {
    return {{0, 0}, profile().bounds};
}

double Screen::scale() const {
    return profile().scale;
}

Rect Screen::nativeBounds() const {
    const Size b = profile().bounds;
    const double s = profile().scale;
    return {{0, 0}, {std::min(b.width, b.height) * s, std::max(b.width, b.height) * s}};
}

const Device& Device::current() {
    static Device device;
    return device;
}

Idiom Device::userInterfaceIdiom() const {
    return profile().idiom;
}
std::string Device::systemName() const {
    return profile().systemName;
}
std::string Device::systemVersion() const {
    return profile().systemVersion;
}

std::string Device::machine() const {
    return profile().machine.empty() ? device::machineId() : profile().machine;
}

std::string Device::identifierForVendor() const {
    if (!profile().vendorId.empty())
        return profile().vendorId;
    UserDefaults& defaults = UserDefaults::standard();
    if (auto stored = defaults.stringForKey(kVendorIdKey); stored && stored->size() == 36)
        return *stored;
    const std::string id = uuidString();
    defaults.setString(kVendorIdKey, id);
    defaults.synchronize();
    return id;
}

std::string Locale::currentIdentifier() {
    return localeFacts().localeIdentifier;
}
std::string Locale::currentCountryCode() {
    return localeFacts().countryCode;
}
std::vector<std::string> Locale::preferredLanguages() {
    return localeFacts().preferredLanguages;
}
std::string TimeZone::systemName() {
    return localeFacts().timeZoneName;
}
long TimeZone::systemSecondsFromGMT() {
    return localeFacts().secondsFromGMT;
}

namespace driver {
void setDeviceProfile(const DeviceProfile& p) {
    profile() = p;
}
const DeviceProfile& deviceProfile() {
    return profile();
}
} // namespace driver

namespace detail {
void resetScreen() {
    profile() = *deviceProfileNamed("tablet-1x");
}
} // namespace detail
} // namespace kit
