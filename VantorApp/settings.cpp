#include "VantorApp/settings.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace {

std::string trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::string asWritten(std::string value) {
    return value;
}

std::string withTrailingSlash(std::string host) {
    if (!host.empty() && host.back() != '/')
        host += '/';
    return host;
}

// One row per key: the member it fills, whether its value is a secret (never
// printed or logged), its value when the file does not give one, and how a
// value is normalised. Server addresses are kept out of logs as well.
struct Row {
    std::string_view key;
    std::string root::Settings::*member;
    bool secret;
    std::string_view defaultValue;
    std::string (*normalise)(std::string value);
};

constexpr Row kRows[] = {
    {"server_host", &root::Settings::serverHost, true, "", withTrailingSlash},
    {"server_host_ru", &root::Settings::serverHostRu, true, "", withTrailingSlash},
    {"signing_key", &root::Settings::signingKey, true, "", asWritten},
    {"ca_file", &root::Settings::caFile, false, "", asWritten},
    {"partner_app_id", &root::Settings::partnerAppId, true, "", asWritten},
    {"partner_app_secret", &root::Settings::partnerAppSecret, true, "", asWritten},
    {"attribution_developer_key", &root::Settings::attributionDeveloperKey, true, "", asWritten},
    {"store_app_id", &root::Settings::storeAppId, true, "", asWritten},
    {"invite_template_id", &root::Settings::inviteTemplateId, true, "", asWritten},
    {"game_analytics_game_key", &root::Settings::gameAnalyticsGameKey, true, "", asWritten},
    {"game_analytics_secret_key", &root::Settings::gameAnalyticsSecretKey, true, "", asWritten},
    {"game_analytics_store", &root::Settings::gameAnalyticsStore, true, "", asWritten},
    {"consent_api_key", &root::Settings::consentApiKey, true, "", asWritten},
    {"consent_notice_id", &root::Settings::consentNoticeId, true, "", asWritten},
    {"analytics_storage_vendor_id", &root::Settings::analyticsStorageVendorId, true, "", asWritten},
    {"ads_vendor_id", &root::Settings::adsVendorId, true, "", asWritten},
    {"ad_network_names", &root::Settings::adNetworkNames, false, "", asWritten},
    {"push_token_type", &root::Settings::pushTokenType, false, "", asWritten},
    {"ad_mediation_provider", &root::Settings::adMediationProvider, false, "", asWritten},
    {"ad_platform_name", &root::Settings::adPlatformName, false, "", asWritten},
    {"conversion_id", &root::Settings::conversionId, true, "", asWritten},
    {"conversion_label", &root::Settings::conversionLabel, true, "", asWritten},
    {"raster_threads", &root::Settings::rasterThreads, false, "0", asWritten},
    {"image_max_bytes", &root::Settings::imageMaxBytes, false, "67108864", asWritten},
    {"social_event_token_1", &root::Settings::socialEventToken1, true, "", asWritten},
    {"social_event_token_2", &root::Settings::socialEventToken2, true, "", asWritten},
    {"support_mail", &root::Settings::supportMail, false, "", asWritten},
    {"privacy_policy_url", &root::Settings::privacyPolicyUrl, false, "", asWritten},
    {"renewal_agreement_url", &root::Settings::renewalAgreementUrl, false, "", asWritten},
    {"battle_seed", &root::Settings::battleSeed, false, "", asWritten},
    {"random_seed", &root::Settings::randomSeed, false, "", asWritten},
    {"report_missing_config_keys", &root::Settings::reportMissingConfigKeys, false, "", asWritten},
    {"invite_link_hosts", &root::Settings::inviteLinkHosts, false,
     "discord.gg, discord.io, discord.me, discord.li, discord.com, discord.com/invite, discordapp.com/invite",
     asWritten},
    {"dev_server_url", &root::Settings::devServerUrl, true, "", withTrailingSlash},
    {"dev_server_unlock", &root::Settings::devServerUnlock, true, "", asWritten},
    {"tutorial_skip_sequence", &root::Settings::tutorialSkipSequence, true, "", asWritten},
};

const Row* rowOf(const std::string& key) {
    for (const Row& row : kRows)
        if (row.key == key)
            return &row;
    return nullptr;
}

std::string keyList() {
    std::string list;
    for (const Row& row : kRows)
        list += (list.empty() ? "" : ", ") + std::string(row.key);
    return list;
}

} // namespace

root::Settings defaultSettings() {
    root::Settings settings;
    for (const Row& row : kRows)
        settings.*row.member = row.normalise(std::string(row.defaultValue));
    return settings;
}

std::optional<root::Settings> readSettings(const std::string& path, std::string& error) {
    root::Settings settings = defaultSettings();
    if (path.empty())
        return settings;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read settings file " + path;
        return std::nullopt;
    }
    bool given[std::size(kRows)] = {};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty())
            continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const size_t equals = content.find('=');
        const Row* row = equals == std::string::npos ? nullptr : rowOf(trimmed(content.substr(0, equals)));
        if (!row) {
            error = where + "expected one of " + keyList() + " followed by '='";
            return std::nullopt;
        }
        // A key given twice is a mistake in the file; neither value is taken on a guess.
        bool& seen = given[row - kRows];
        if (seen) {
            error = where + std::string(row->key) + " is given twice";
            return std::nullopt;
        }
        seen = true;
        settings.*row->member = row->normalise(trimmed(content.substr(equals + 1)));
    }
    return settings;
}

std::optional<uint32_t> rasterThreadsOf(const root::Settings& settings) {
    const std::string& text = settings.rasterThreads;
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const uint32_t threads = static_cast<uint32_t>(std::stoul(text));
    return threads <= kMaxRasterThreadsSetting ? std::optional<uint32_t>(threads) : std::nullopt;
}

bool setServerFromUrl(root::Settings& settings, const std::string& url) {
    static const std::string kScheme = "https://";
    if (url.compare(0, kScheme.size(), kScheme) != 0 || url.size() == kScheme.size())
        return false;
    settings.serverHost = withTrailingSlash(url.substr(kScheme.size()));
    settings.serverHostRu.clear();
    return true;
}

std::string describeSettings(const root::Settings& settings) {
    std::string text;
    for (const Row& row : kRows) {
        const std::string& value = settings.*row.member;
        text += (text.empty() ? "" : ", ") + std::string(row.key) + " = ";
        text += value.empty() ? "(empty)" : row.secret ? "(set)" : value;
    }
    return text;
}
