#include "VantorApp/settings.h"

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "sources/root.h"

#include <fstream>
#include <map>

namespace {

std::string trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::string withTrailingSlash(std::string host) {
    if (!host.empty() && host.back() != '/')
        host += '/';
    return host;
}

} // namespace

std::optional<Settings> readSettings(const std::string& path, std::string& error) {
    Settings settings;
    if (path.empty())
        return settings;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read settings file " + path;
        return std::nullopt;
    }
    const std::map<std::string, std::string Settings::*> keys = {
        {"server_host", &Settings::serverHost},
        {"server_host_ru", &Settings::serverHostRu},
        {"signing_key", &Settings::signingKey},
        {"ca_file", &Settings::caFile},
    };
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty())
            continue;
        const size_t equals = content.find('=');
        const auto key = equals == std::string::npos ? keys.end() : keys.find(trimmed(content.substr(0, equals)));
        if (key == keys.end()) {
            error = path + ":" + std::to_string(number) + ": expected one of server_host, server_host_ru, "
                                                         "signing_key, ca_file followed by '='";
            return std::nullopt;
        }
        settings.*(key->second) = trimmed(content.substr(equals + 1));
    }
    settings.serverHost = withTrailingSlash(settings.serverHost);
    settings.serverHostRu = withTrailingSlash(settings.serverHostRu);
    return settings;
}

bool setServerFromUrl(Settings& settings, const std::string& url) {
    static const std::string kScheme = "https://";
    if (url.compare(0, kScheme.size(), kScheme) != 0 || url.size() == kScheme.size())
        return false;
    settings.serverHost = withTrailingSlash(url.substr(kScheme.size()));
    settings.serverHostRu.clear();
    return true;
}

void applySettings(const Settings& settings) {
    root::setServerHosts(settings.serverHost, settings.serverHostRu);
    app::setServerSettingsHook(root::fillServerSettings);
    GSProtocol::setSigningKey(settings.signingKey.c_str());
    tolmar_curl::setCAFile(settings.caFile.empty() ? nullptr : settings.caFile.c_str());
}
