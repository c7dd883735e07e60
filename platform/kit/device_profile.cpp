#include "platform/kit/device_profile.h"

#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace kit {
namespace {

LocaleFacts fixedLocale() {
    return LocaleFacts{"en_US", "US", {"en-US"}, "UTC", 0};
}

DeviceProfile make(const char* name, double w, double h, double scale, Idiom idiom) {
    DeviceProfile p;
    p.name = name;
    p.bounds = {w, h};
    p.scale = scale;
    p.idiom = idiom;
    p.systemName = "Linux";
    p.systemVersion = "6.1";
    p.vendorId = "6A3F0C2E-3B7D-4E51-9A08-2C4D5E6F7A81";
    p.locale = fixedLocale();
    return p;
}

std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string firstNonEmpty(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        std::string v = envOrEmpty(n);
        if (!v.empty())
            return v;
    }
    return {};
}

std::string systemTimeZoneName() {
    std::string tz = envOrEmpty("TZ");
    if (!tz.empty() && tz[0] == ':')
        tz.erase(0, 1);
    if (!tz.empty())
        return tz;
    char target[512];
    const ssize_t n = readlink("/etc/localtime", target, sizeof target - 1);
    if (n > 0) {
        const std::string path(target, static_cast<size_t>(n));
        const std::string marker = "zoneinfo/";
        const size_t at = path.find(marker);
        if (at != std::string::npos)
            return path.substr(at + marker.size());
    }
    return "UTC";
}

} // namespace

const std::vector<DeviceProfile>& deviceProfiles() {
    static const std::vector<DeviceProfile> profiles = [] {
        std::vector<DeviceProfile> list;
        list.push_back(make("tablet-1x", 1024, 768, 1, Idiom::Pad));
        list.push_back(make("tablet", 1024, 768, 2, Idiom::Pad));
        list.push_back(make("phone-x", 812, 375, 3, Idiom::Phone));
        list.push_back(make("phone", 667, 375, 2, Idiom::Phone));
        return list;
    }();
    return profiles;
}

std::optional<DeviceProfile> deviceProfileNamed(std::string_view name) {
    for (const DeviceProfile& p : deviceProfiles())
        if (p.name == name)
            return p;
    return std::nullopt;
}

std::string localeIdentifierFromPosix(std::string_view value) {
    const size_t cut = value.find_first_of(".@");
    std::string id(value.substr(0, cut));
    if (id.empty() || id == "C" || id == "POSIX")
        return "en_US";
    return id;
}

LocaleFacts systemLocaleFacts() {
    LocaleFacts facts;
    facts.localeIdentifier = localeIdentifierFromPosix(firstNonEmpty({"LC_ALL", "LC_MESSAGES", "LANG"}));
    const size_t bar = facts.localeIdentifier.find('_');
    if (bar != std::string::npos)
        facts.countryCode = facts.localeIdentifier.substr(bar + 1);

    // LANGUAGE lists preferences ("de:en"); otherwise the locale's own language.
    std::string languages = envOrEmpty("LANGUAGE");
    if (languages.empty())
        languages = facts.localeIdentifier;
    size_t start = 0;
    while (start <= languages.size()) {
        const size_t end = std::min(languages.find(':', start), languages.size());
        std::string tag = localeIdentifierFromPosix(std::string_view(languages).substr(start, end - start));
        for (char& c : tag)
            if (c == '_')
                c = '-';
        if (end > start)
            facts.preferredLanguages.push_back(tag);
        start = end + 1;
    }

    facts.timeZoneName = systemTimeZoneName();
    const time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    facts.secondsFromGMT = local.tm_gmtoff;
    return facts;
}

} // namespace kit
