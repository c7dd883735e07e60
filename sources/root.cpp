#include "sources/root.h"

#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/string_tools.h"

namespace root {
namespace {

std::string gStandardHost;
std::string gRuHost;

constexpr int kDeviceInfoCountryCode = 8;

const std::string& serverHost() {
    String country;
    if (!gRuHost.empty() && platform::getDeviceInfo(kDeviceInfoCountryCode, country) &&
        string_tools::toLower(country.data()) == "ru")
        return gRuHost;
    return gStandardHost;
}

} // namespace

void setServerHosts(std::string standardHost, std::string ruHost) {
    gStandardHost = std::move(standardHost);
    gRuHost = std::move(ruHost);
}

void fillServerSettings(app::ServerSettings* settings) {
    const std::string& host = serverHost();
    // Without a host the protocol reports its missing address itself.
    settings->serverURL = host.empty() ? String() : String(("https://" + host).c_str());
    settings->forcedLanguage = 18;
}

} // namespace root
