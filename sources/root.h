// The game's root: the deployment settings it is started with, the engine's
// server-settings hook, and the game's start and stop around the engine's,
// with the few engine events between them. Main thread only; configure runs
// before launch. Nothing returned is owned by the caller.
#pragma once

#include "TolmarEngine/native/app_state.h"
#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"

#include <cstdint>
#include <optional>
#include <string>

class Pack;

namespace root {

// The deployment settings, read by the application before launch.
struct Settings {
    std::string serverHost;   // "host[:port]/"
    std::string serverHostRu; // for devices whose country code is "ru"; empty: serverHost
    std::string signingKey;   // the envelope's signing key
    std::string caFile;       // CA certificates TLS peers are checked against; empty: the system store
    // Keys and ids of the application's service adapters; all secret.
    std::string partnerAppId, partnerAppSecret;
    std::string attributionDeveloperKey, storeAppId, inviteTemplateId;
    std::string gameAnalyticsGameKey, gameAnalyticsSecretKey, gameAnalyticsStore;
    std::string consentApiKey, consentNoticeId;
    std::string analyticsStorageVendorId,
        adsVendorId; // consent platform vendors granting the analytics SDK's uses
    // The ad networks' names by index, comma-separated, as the game's configs spell them.
    std::string adNetworkNames;
    // "token_type" of push registrations.
    std::string pushTokenType;
    // The ad service's mediation provider and the platform name its revenue reports carry.
    std::string adMediationProvider, adPlatformName;
    // The ad-conversion tracking's conversion id and label; secret.
    std::string conversionId, conversionLabel;
    // Threads of the software device's rasterizer: "0" is one per core, at most 8.
    std::string rasterThreads;
    // The largest remote image (download or unzipped texture) in bytes; a
    // value that is not a positive number keeps the image loader's default.
    std::string imageMaxBytes;
    // The social service's two game-event tokens; secret.
    std::string socialEventToken1, socialEventToken2;
    // The support mailbox and the privacy-policy and renewal-agreement pages.
    std::string supportMail, privacyPolicyUrl, renewalAgreementUrl;
    // The seed of every live battle's random source, a whole number, so a
    // reported battle can be played again; empty: each battle draws its own.
    std::string battleSeed;
    // The seed of the UI's random numbers (effects, particles), a whole
    // number, so a run given the same touches shows the same frames again;
    // empty: the platform's random numbers.
    std::string randomSeed;
    // "yes": every config key the game reads and its configs lack is logged
    // (config::reportMissingKeys), for runs that fail on such a line.
    std::string reportMissingConfigKeys;
    // The alliance chat service's invite hosts, comma-separated: each a host
    // an invite code follows ("host") or a host and path ("host/invite").
    std::string inviteLinkHosts;
    // The hidden switch of the settings tab to a development server: its
    // https address and "language,effects volume,taps" that unlock it. Both
    // empty in a player's build: no switch.
    std::string devServerUrl, devServerUnlock;
    // The seven ribbon taps (0, 1 or 2, comma-separated) of the victory
    // debriefing that skip the tutorial; secret; empty: the build's own.
    std::string tutorialSkipSequence;
};

// battle_seed as a number; none when empty or not a whole number that fits
// in 64 bits.
std::optional<uint64_t> battleSeedOf(const Settings& settings);
// dev_server_url with dev_server_unlock read as "language,volume,taps"; no
// switch without the address, and none (logged) for another unlock text.
player_info::ui::MainPlayerInfoPopup::DevServerSwitch devServerSwitchOf(const Settings& settings);
// random_seed as a number, read as battle_seed is.
std::optional<uint64_t> randomSeedOf(const Settings& settings);

// Keeps the settings, hands the network layer its signing key and CA file,
// and installs setupServerURL as the engine's server-settings hook.
void configure(const Settings& settings);

// The settings configure kept.
const Settings& settings();

// The engine's server-settings hook: "https://" followed by the host for the
// device's country; an empty URL when no host is configured.
void setupServerURL(app::ServerSettings* settings);

// The game's start right after the engine's (fonts, caches once per build,
// frame queues, services; always true), and its stop right before the
// engine's; the application's view controller calls them.
bool init();
void shutdown();

// Whether a game session is loaded and no enter or update is awaited: the
// player's screens are up.
bool isPlaying();

// Engine events 5, 14, 216 and 224 while the game runs.
void _onEvent(unsigned short id, void* param);
// The start of the game proper, once the engine's initial loading is done.
void _onInitialLoadingComplete();
// Loads the pack's resource `name` (of any kind) as the font `name`.
void _loadFontFromPack(const char* name, const Pack* pack);

} // namespace root
