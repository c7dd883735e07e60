#include "sources/root.h"

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/common/notification.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/standin.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/tools/texture_cache.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/GDPR/GDPRPopup.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/CommonUI/purchase_attention.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Neighbours/game_services.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/ActivityReward/UI/ActivityRewardPopup.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/alliance_texts.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/rating_arena_battle_screens.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/Battle/BattlePage_SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeaguesPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaMainPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_popups.h"
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Features/Battle/Api/Random.h"
#include "sources/Features/Battle/Api/battle_registration.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Battle/UI/Popup/battle_popups.h"
#include "sources/Features/Battle/UI/QOR/QORBattlePage.h"
#include "sources/Features/Battle/UI/Replay/BattlePageReplay.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/VYX/VYXBattlefieldView.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/UI/Pages/CampaignPage.h"
#include "sources/Features/Campaign/UI/Popups/campaign_popups.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignFaction/UI/campaign_faction_ui_lib.h"
#include "sources/Features/CampaignSecond/Api/CampaignSecond.h"
#include "sources/Features/CampaignSecond/UI/CampaignSecondPopups.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/UI/Popups/NewCommanderPopup.h"
#include "sources/Features/CommandersLogic/UI/Summon/SummonUIHelper_Commanders.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/UI/Popups/equip_popups.h"
#include "sources/Features/EquipLogic/UI/Summon/SummonUIHelper_Equips.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"
#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Features/Mail/Api/MailLogic.h"
#include "sources/Features/Mail/UI/mail_popups.h"
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "sources/Features/MedalLogic/UI/Popups/medal_popups.h"
#include "sources/Features/MedalLogic/UI/Summon/SummonUIHelper_Medals.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/NotificationsLogic/Api/NotificationsLogic.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventPage.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/PushNotificationsLogic/UI/AutoRequestPushPopup.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/Api/GoldBattlePass.h"
#include "sources/Features/Quests/Api/OilBattlePass.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/Api/VipBattlePass.h"
#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"
#include "sources/Features/Quests/UI/StoryQuestsChapterRewardPopup.h"
#include "sources/Features/Quests/UI/VipBattlePassPopup.h"
#include "sources/Features/Quests/UI/quests_popups.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/ResourcesLogic/UI/Popups/resources_logic_ui_lib.h"
#include "sources/Features/ResourcesLogic/UI/Popups/resources_popups.h"
#include "sources/Features/ResourcesLogic/UI/Summon/SummonUIHelper_Amplifiers.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"
#include "sources/Features/ScientistsLogic/UI/Popups/NewScientistPopup.h"
#include "sources/Features/ScientistsLogic/UI/Popups/SummonUIHelper_Scientists.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/UI/LimitedByPopupOffer/LimitedByPopupOfferPopup.h"
#include "sources/Features/Shop/UI/NoAdsOffer/NoAdsOfferPopup.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftPopup.h"
#include "sources/Features/Shop/UI/ShopOffers/shop_offers_ui_library.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"
#include "sources/Features/Spies/Api/Spies.h"
#include "sources/Features/Spies/UI/Popups/SpiesBriefingPopup.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Features/SummonEvent/UI/SummonEventPopup.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Features/Tops/Api/Tops.h"
#include "sources/Features/Tops/UI/TopsPopup.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"
#include "sources/Features/Tutorial/Api/tutorial_analytics.h"
#include "sources/Features/Tutorial/Battles/tutorial_battles.h"
#include "sources/Features/Tutorial/UI/Battle/Debriefing/BattleDebriefingDefeatPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/Debriefing/BattleDebriefingVictoryPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/KRUBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/QOR/QORBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/VYX/VYXBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/ZUL/ZULBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Campaign/tutorial_campaign_pages.h"
#include "sources/Features/Tutorial/UI/Dialogs/Dialogs_Tutorial.h"
#include "sources/Features/Tutorial/UI/IdleQuests/StartIdleQuestPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Pages/tutorial_page_hooks.h"
#include "sources/Features/Tutorial/UI/PeriodicEvent/PeriodicEvent_Tutorial.h"
#include "sources/Features/Tutorial/UI/Promote/PromotePopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Scripts/base_lessons.h"
#include "sources/Features/Tutorial/UI/Scripts/battle_lessons.h"
#include "sources/Features/Tutorial/UI/Scripts/battle_mode_lessons.h"
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"
#include "sources/Features/Tutorial/UI/SingleArena/Battle/BattlePage_SingleArena_Tutorial.h"
#include "sources/Features/Tutorial/UI/SingleArena/SingleArenaPopups_Tutorial.h"
#include "sources/Features/Tutorial/UI/StoryQuests/StoryQuestsPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Summon/SummonPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Units/UnitsInventoryPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/WarBase/WarBasePopups_Tutorial.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_performer.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_widgets.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/IRI/UI/IRIPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/UnitsLogic/UI/Journal/UnitsJournalPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonUIHelper_Units.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/UI/VideoAdsBriefingPopup.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Features/Vip/UI/VipInfoPopup.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/Pages/war_base_pages.h"
#include "sources/Features/WarBase/UI/Popups/ChooseEventPopup.h"
#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"
#include "sources/Features/WarBase/UI/Popups/ResearchCenterPopup.h"
#include "sources/Features/WarBase/UI/Popups/main_loop_popups.h"
#include "sources/Features/WarBase/UI/Popups/war_base_misc_popups.h"
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteHeatwave.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/game_achievements.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/CommonUI/DownloadPopup.h"
#include "sources/Services/downloader/UI/pack_sources.h"
#include "sources/Services/game_account.h"
#include "sources/Services/gdpr/gdpr_api.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/Pack.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Player/support_tools.h"
#include "sources/Tools/Player/ultra_short_retention.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/Effects/rays_effect.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tap_fx.h"
#include "sources/Tools/game_queues.h"
#include "sources/Tools/request_cache.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace root {
namespace {

Settings gSettings;

constexpr int kDeviceInfoCountryCode = 8;
constexpr int kNoForcedLanguage = 18;
// The remote configs this build is made for; the check's text names it.
constexpr int numConfigs = 71;

struct FontFile {
    const char* name;
    const char* file;
};
constexpr FontFile kFonts[] = {
    {"default_add", "fonts/default.ttf"},
    {"Bender", "fonts/Bender.otf"},
    {"B52", "fonts/B52.ttf"},
    {"Courier-New-Bold", "fonts/Courier-New-Bold.ttf"},
    {"Tahoma-Regular", "fonts/Tahoma-Regular.ttf"},
    {"Tahoma-Bold", "fonts/Tahoma-Bold.ttf"},
    {"Pobeda-Regular", "fonts/Pobeda-Regular.ttf"},
    {"Pobeda-Bold", "fonts/Pobeda-Bold.ttf"},
    {"JMH-Typewriter", "fonts/JMH-Typewriter.otf"},
};

// How long the stop waits for the last batches of the player's actions, as
// long as a device gives an app it closes to finish its work.
constexpr double kStopDeliverySeconds = 3.0;

// What the stop empties; queues 9 and 16 are left as they are.
constexpr int kQueuesEmptiedAtStop[] = {game_queues::kGameEffects, game_queues::kUIEffects,
                                        game_queues::kGlobalTimers, game_queues::kFeatureTimers};

constexpr unsigned short kRootEvents[] = {
    event::number(event::Id::InitialLoadingComplete), event::number(event::Id::EnteringForeground),
    event::number(game_event::Id::PackAdded), event::number(game_event::Id::PageState)};

// A new build's name, so every build clears the caches once.
constexpr const char* kBuildMarker = "2.12.72_r3818.installed";
constexpr char kBuildMarkerText[] = "yay!";

struct RootState {
    bool splashHidden = false;
    // Set once the game proper started; what it started is stopped only then.
    bool gameStarted = false;
};
RootState _;

// Every start and stop step goes through here, so the journal shows the order.
void step(const char* name, void (*run)()) {
    standin::note(name);
    run();
}

// What analytics reads of the player profile and the downloader, which live
// above it.
void installAnalyticsReads() {
    game_analytics::setPlayerReads({
        [] { return PlayerProfile::getInstance() != nullptr; },
        [] { return PlayerProfile::get().getAccount().getDaysInGame(); },
        [] { return PlayerProfile::get().getAccount().getPurchaseSum(); },
        [] { return std::string(PlayerProfile::get().getABTest().getConfigTestGroup().data()); },
        [] { return PlayerProfile::get().getPlayerLevel().getLevel(); },
    });
    game_analytics::setDownloaderReads({
        [] { return static_cast<int>(downloader::api::getState()); },
        [] { return std::string(downloader::api::stateName(downloader::api::getState())); },
        [] { return downloader::api::getAverageSpeed(); },
    });
}

uint32_t imageMaxBytes(const std::string& text) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    const bool valid = !text.empty() && text[0] != '-' && end && *end == '\0' && value > 0 &&
                       value <= std::numeric_limits<uint32_t>::max();
    return valid ? uint32_t(value) : image_loader::kDefaultMaxImageBytes;
}

// The UI's random numbers (and the battle figures' shuffle) under random_seed:
// one splitmix64 sequence whose draws follow the order of the calls, which a
// run with the same touches repeats.
std::atomic<uint64_t> gRandomState{0};

uint64_t nextSeededDraw() {
    uint64_t z = gRandomState.fetch_add(0x9e3779b97f4a7c15ull) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t seededRandom() {
    return uint32_t(nextSeededDraw() >> 32);
}

// 0..2^31-1, as rand() draws.
int seededEmitterRandom() {
    return int(nextSeededDraw() >> 33);
}

// Without a seed the sources go back to the platform's only when a seed had
// set them, so sources set by someone else stay.
void seedRandomNumbers(std::optional<uint64_t> seed) {
    static bool seeded = false;
    if (!seed && !seeded)
        return;
    seeded = seed.has_value();
    gRandomState = seed.value_or(0);
    math::setRandomSource(seed ? seededRandom : nullptr);
    EmitterAffector::setRandomSource(seed ? seededEmitterRandom : nullptr);
    battle::view::setShuffleSeedSource(seed ? seededRandom : nullptr);
}

// A sequence that is not seven taps keeps the build's own, which a log names.
void configureTutorialSkip(const std::string& text) {
    using Victory = tutorial_logic::ui::BattleDebriefingVictoryPopup_Tutorial;
    std::optional<Victory::SkipSequence> sequence = Victory::parseSkipSequence(text);
    if (!text.empty() && !sequence)
        LOG_WARNING("tutorial_skip_sequence is not seven taps of 0, 1 or 2; the build's own is kept");
    Victory::setSkipSequence(sequence.value_or(Victory::kDefaultSkipSequence));
}

// Digits only: strtoull would take a sign or leading blanks.
std::optional<uint64_t> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == ERANGE ? std::nullopt : std::optional<uint64_t>(value);
}

const std::string& serverHost() {
    String country;
    if (!gSettings.serverHostRu.empty() && platform::getDeviceInfo(kDeviceInfoCountryCode, country) &&
        string_tools::toLower(country.data()) == "ru")
        return gSettings.serverHostRu;
    return gSettings.serverHost;
}

// What the background download reads of the pages, the unit model and the
// player; the campaign and the battle views add theirs as they come.
downloader::ui::lib::PackSources packSources() {
    downloader::ui::lib::PackSources sources;
    sources.pagePrerequisites = &BasePage::getAllPagesPacks;
    sources.unitClassName = [](int kind) {
        const auto type = gameAPI::Unit::getTypeByName(static_cast<gameAPI::Unit::Name>(kind));
        return String(gameAPI::Unit::isValidType(type) ? gameAPI::Unit::typeToString(type) : "");
    };
    sources.gameplayType = [] {
        const PlayerProfile* profile = gameAPI::context::getPlayerProfile();
        return profile ? profile->getGameplayType() : 0;
    };
    return sources;
}

} // namespace

void configure(const Settings& settings) {
    gSettings = settings;
    GSProtocol::setSigningKey(gSettings.signingKey.c_str());
    tolmar_curl::setCAFile(gSettings.caFile.c_str());
    app::setServerSettingsHook(setupServerURL);
    notification::setTokenType(gSettings.pushTokenType.c_str());
    std::vector<std::string> networkNames;
    std::stringstream names(gSettings.adNetworkNames);
    for (std::string name; std::getline(names, name, ',');)
        networkNames.push_back(name);
    ads::setNetworkNames(networkNames);
    image_loader::setMaxImageBytes(imageMaxBytes(gSettings.imageMaxBytes));
    game_analytics::setSocialEventTokens(gSettings.socialEventToken1, gSettings.socialEventToken2);
    support_tools::setAddresses(
        {gSettings.supportMail, gSettings.privacyPolicyUrl, gSettings.renewalAgreementUrl});
    battle::Random::setFixedSeed(battleSeedOf(gSettings));
    seedRandomNumbers(randomSeedOf(gSettings));
    config::reportMissingKeys(gSettings.reportMissingConfigKeys == "yes");
    alliances::ui::lib::setInviteLinkHosts(
        alliances::ui::lib::parseInviteLinkHosts(gSettings.inviteLinkHosts));
    player_info::ui::MainPlayerInfoPopup::setDevServerSwitch(devServerSwitchOf(gSettings));
    configureTutorialSkip(gSettings.tutorialSkipSequence);
}

player_info::ui::MainPlayerInfoPopup::DevServerSwitch devServerSwitchOf(const Settings& settings) {
    player_info::ui::MainPlayerInfoPopup::DevServerSwitch dev;
    if (settings.devServerUrl.empty())
        return dev;
    int language = 0, taps = 0;
    unsigned volume = 0;
    char end = 0;
    if (std::sscanf(settings.devServerUnlock.c_str(), "%d,%u,%d%c", &language, &volume, &taps, &end) != 3 ||
        taps <= 0) {
        LOG_ERROR("dev_server_unlock is not \"language,volume,taps\": no dev server switch\n");
        return dev;
    }
    dev.url = settings.devServerUrl;
    dev.language = language;
    dev.volume = volume;
    dev.taps = taps;
    return dev;
}

std::optional<uint64_t> battleSeedOf(const Settings& settings) {
    return wholeNumber(settings.battleSeed);
}

std::optional<uint64_t> randomSeedOf(const Settings& settings) {
    return wholeNumber(settings.randomSeed);
}

const Settings& settings() {
    return gSettings;
}

void setupServerURL(app::ServerSettings* settings) {
    const std::string& host = serverHost();
    // Without a host the protocol reports its missing address itself.
    settings->serverURL = host.empty() ? String() : String(("https://" + host).c_str());
    settings->forcedLanguage = kNoForcedLanguage;
}

namespace {

void loadFonts() {
    for (const FontFile& font : kFonts)
        textRenderer::loadFont(font.name, font.file);
}

void clearCachesOncePerBuild() {
    if (file::exists(file::stDocuments, kBuildMarker))
        return;
    texcache::clear();
    request_cache::clear();
    const bool res = file::writeData(file::stDocuments, kBuildMarker, kBuildMarkerText,
                                     sizeof(kBuildMarkerText) - 1, true, false);
    TOLMAR_SOFT_ASSERT(res);
}

void createQueues() {
    for (const game_queues::Row& queue : game_queues::kAll)
        game_queues::create(queue.id);
}

// The formation the arenas attack with before they have one of their own.
gameAPI::Formation mainCampaignFormation() {
    const campaign::api::Campaign* campaign = campaign::api::Campaign::get();
    return campaign ? campaign->getFormation() : gameAPI::Formation();
}

// Markers subscribe to the context's notifications logic; none while it is
// absent.
UIPNotification::Hooks markerHooks() {
    using notifications_logic::api::NotificationsLogic;
    return {[](uint32_t possibility, UIPNotification::Answer answer, int id) -> unsigned {
                NotificationsLogic* logic = NotificationsLogic::get();
                return logic ? logic->subscribe(possibility, std::move(answer), static_cast<uint32_t>(id))
                             : 0;
            },
            [](unsigned handle) {
                if (NotificationsLogic* logic = NotificationsLogic::get())
                    logic->unsubscribe(handle);
            }};
}

// What the tutorial's conductor asks of the features above it.
tutorial_logic::ui::steps::FeatureHooks tutorialFeatureHooks() {
    tutorial_logic::ui::steps::FeatureHooks hooks;
    hooks.hasResources = [](int type, uint64_t amount) {
        return PlayerProfile::getResources().getAmount(gameAPI::resource::Type(type)) >= amount;
    };
    hooks.setNotificationsSuppressed = [](bool suppressed) {
        if (notifications_logic::api::NotificationsLogic* logic =
                notifications_logic::api::NotificationsLogic::get())
            logic->setSuppressed(suppressed);
    };
    // The arena's lesson starts at its leagues while the arena is loaded,
    // unlocked and has leagues.
    hooks.singleArenaLeaguesGate = [] {
        const single_arena::api::SingleArena* arena = single_arena::api::SingleArena::get();
        return arena && arena->isLoaded() && !arena->isLocked() &&
               single_arena::api::SingleArenaLeague::getMaxLeague() > 0;
    };
    hooks.singleArenaMainPopupMark = &single_arena::ui::SingleArenaMainPopup::getTutorialMark;
    // The event's map leads into no lesson while a mission of the event runs.
    hooks.periodicEventGate = [] {
        const periodic_event::api::PeriodicEvent* event = periodic_event::api::PeriodicEvent::get();
        return event && event->isMissionInProgress();
    };
    hooks.canPromoteAUnit = [] {
        const units_logic::api::UnitsLogic* units = units_logic::api::UnitsLogic::get();
        if (!units)
            return false;
        constexpr uint32_t kCanRiseNow = 1;
        const auto& owned = PlayerProfile::getUnitsInventory().getUnits();
        return std::any_of(owned.begin(), owned.end(), [units](const auto& unit) {
            return unit && units->getRisingLogic().getRiseState(unit->getUID()) == kCanRiseNow;
        });
    };
    return hooks;
}

// The hooks of the code below the profile, the page bases and the page
// context, and the feature groups' registrations.
void installGameHooks() {
    PopupPage::installToolkitHooks();
    iri::IRIFullImagePopup::installImageOpener();
    tutorial_logic::ui::pages::installLessonHooks();
    quests::ui::lib::installToolkitHooks();
    resources_logic::ui::lib::installToolkitHooks();
    purchase_attention::install();
    downloader::api::setPackManagerHooks(
        {[](const String& name) { return PacksManager::get()->hasPack(name); },
         [](const String& path, int storage) { return PacksManager::get()->addPack(path, storage); }});
    downloader::ui::lib::setPackSources(packSources());
    page_context::installHooks();
    battle::api::registerContextHooks();
    battle::view::VYXBattlefieldView::registerHeroPacksCheck();
    war_base::api::WarBase::registerFeature();
    commanders_logic::api::CommandersLogic::registerFeature();
    equip_logic::api::EquipLogic::registerFeature();
    medal_logic::api::MedalLogic::registerFeature();
    shop::api::Shop::registerFeature();
    units_logic::api::UnitsLogic::registerFeature();
    units_logic::ui::lib::installRewardCards();
    commanders_logic::ui::lib::installRewardCards();
    equip_logic::ui::lib::installRewardCards();
    medal_logic::ui::lib::installRewardCards();
    units_logic::ui::SummonUIHelper_Units::install();
    equip_logic::ui::SummonUIHelper_Equips::install();
    resources_logic::ui::SummonUIHelper_Amplifiers::install();
    commanders_logic::ui::SummonUIHelper_Commanders::install();
    medal_logic::ui::SummonUIHelper_Medals::install();
    scientists_logic::ui::SummonUIHelper_Scientists::install();
    // Every power the game shows and matches by weighs attributes by the
    // units' configs: the context starts the calculator at the owner enter.
    gameAPI::power_calculator::setSteps(
        [] {
            if (!gameAPI::power_calc::isInitialized())
                gameAPI::power_calc::init();
        },
        gameAPI::power_calc::shutdown);
    scientists_logic::api::ScientistsLogic::registerFeature();
    battle::api::FormationsLogic::registerFeature();
    resources_logic::api::ResourcesLogic::registerFeature();
    supply::api::Supply::registerFeature();
    activity_reward::api::ActivityReward::registerFeature();
    video_ads::api::VideoAds::registerFeature();
    video_ads::api::AdsPlayer::setWatchingHooks(
        {&page_context::setWatchingVideoAds, &page_context::needResetWatchVideoAds});
    shop::ui::lib_offers::installStrip();
    shop::ui::lib::installToolkitHooks();
    campaign_faction::ui::lib::registerScreens();
    vip::api::Vip::registerFeature();
    alliances::api::Alliances::registerFeature();
    notifications_logic::api::NotificationsLogic::registerFeature();
    tops::api::Tops::registerFeature();
    player_info::api::InviteFriendsLogic::registerFeature();
    player_info::api::RateUsLogic::registerFeature();
    UIPNotification::setHooks(markerHooks());
    push_notifications_logic::api::PushNotificationsLogic::registerFeature();
    mail::api::MailLogic::registerFeature();
    activity_event::api::ActivityEvent::registerFeature();
    activity_event::api::ActivityEventSummon::registerFeature();
    rewards_logic::api::RewardsLogic::registerFeature();
    campaign::api::Campaign::registerFeature();
    tutorial_logic::api::TutorialLogic::registerFeature();
    tutorial_logic::api::battles::installHooks();
    tutorial_logic::api::battles::installNewPlayerStart();
    // While the tutorial runs, pages open as their tutorial variants, which
    // ask for the lessons' moments that the rows below script.
    tutorial_logic::ui::widgets::install(tutorial_logic::ui::widgets::Pages::Variants);
    tutorial_logic::ui::scripts::addRows(tutorial_logic::ui::scripts::battleLessonRows());
    tutorial_logic::ui::scripts::addRows(tutorial_logic::ui::scripts::battleModeLessonRows());
    tutorial_logic::ui::scripts::addRows(tutorial_logic::ui::scripts::baseLessonRows());
    tutorial_logic::ui::scripts::addRows(tutorial_logic::ui::scripts::hintLessonRows());
    tutorial_logic::ui::scripts::setPerformer(&tutorial_logic::ui::widgets::scriptPerformer());
    tutorial_logic::api::analytics::install();
    tutorial_logic::ui::steps::setFeatureHooks(tutorialFeatureHooks());
    spies::api::Spies::registerFeature();
    rating_arena::api::RatingArena::registerFeature();
    rating_arena::api::RatingArenaBattleLogic::setMainFormation(&mainCampaignFormation);
    periodic_event::api::PeriodicEvent::registerFeature();
    single_arena::api::SingleArena::registerFeature();
    single_arena::api::SingleArena::setMainFormation(&mainCampaignFormation);
    single_arena::ui::SingleArenaLeaguesPopup::setCampaignRequirementHint(
        &war_base::ui::ModeMapPage::_showCampaignRequirementHint);
    campaign_second::api::CampaignSecond::registerFeature();
    tournaments_logic::api::BeginnersTournamentsLogic::registerFeature();
    tournaments_logic::api::BeginnersTournamentsLogic::setSecondCampaignMissionReader([]() -> uint32_t {
        const campaign_second::api::CampaignSecond* campaign = campaign_second::api::CampaignSecond::get();
        return campaign && !campaign->getNextMissions().empty() ? campaign->getNextMissions().front().number
                                                                : 0;
    });
    tournaments_logic::api::ChampionsTournamentsLogic::registerFeature();
    campaign_faction::api::CampaignFaction::registerFeature();
    quests::api::QuestsLogic::registerFeature();
    idle_quests::api::IdleQuestsLogic::registerFeature();
    idle_quests::ui::IdleQuestsPopup::setCampaignRequirementHint(
        &war_base::ui::ModeMapPage::_showCampaignRequirementHint);
    summon_event::api::SummonEvent::registerFeature();
    battle_pass::api::BattlePass::registerFeature();
    battle_pass::api::OilBattlePass::registerFeature();
    battle_pass::api::VipBattlePass::registerFeature();
    battle_pass::api::GoldBattlePass::registerFeature();
    rewards_logic::api::RewardsLogic::setMedalsReceivedHook([] {
        if (quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get())
            quests->refreshMedalsQuests();
    });
    war_base::ui::ChooseGameModePopup::init();
    war_base::ui::MainMenuPage::installQuestMarkerHooks();
}

void removeGameHooks() {
    war_base::ui::MainMenuPage::installQuestMarkerHooks(false);
    war_base::ui::ChooseGameModePopup::deinit();
    rewards_logic::api::RewardsLogic::setMedalsReceivedHook(nullptr);
    summon_event::api::SummonEvent::registerFeature(false);
    battle_pass::api::BattlePass::registerFeature(false);
    battle_pass::api::OilBattlePass::registerFeature(false);
    battle_pass::api::VipBattlePass::registerFeature(false);
    battle_pass::api::GoldBattlePass::registerFeature(false);
    idle_quests::api::IdleQuestsLogic::registerFeature(false);
    quests::api::QuestsLogic::registerFeature(false);
    campaign_faction::api::CampaignFaction::registerFeature(false);
    tournaments_logic::api::ChampionsTournamentsLogic::registerFeature(false);
    tournaments_logic::api::BeginnersTournamentsLogic::registerFeature(false);
    tutorial_logic::api::TutorialLogic::registerFeature(false);
    tutorial_logic::api::battles::installHooks(false);
    tutorial_logic::api::battles::installNewPlayerStart(false);
    tutorial_logic::ui::widgets::uninstall();
    tutorial_logic::ui::scripts::setPerformer(nullptr);
    tutorial_logic::ui::scripts::setRows({});
    tutorial_logic::api::analytics::install(false);
    tutorial_logic::ui::steps::setFeatureHooks({});
    campaign::api::Campaign::registerFeature(false);
    spies::api::Spies::registerFeature(false);
    rating_arena::api::RatingArena::registerFeature(false);
    rating_arena::api::RatingArenaBattleLogic::setMainFormation(nullptr);
    periodic_event::api::PeriodicEvent::registerFeature(false);
    single_arena::api::SingleArena::setMainFormation(nullptr);
    single_arena::api::SingleArena::registerFeature(false);
    campaign_second::api::CampaignSecond::registerFeature(false);
    rewards_logic::api::RewardsLogic::registerFeature(false);
    activity_event::api::ActivityEventSummon::registerFeature(false);
    activity_event::api::ActivityEvent::registerFeature(false);
    vip::api::Vip::registerFeature(false);
    alliances::api::Alliances::registerFeature(false);
    notifications_logic::api::NotificationsLogic::registerFeature(false);
    tops::api::Tops::registerFeature(false);
    player_info::api::InviteFriendsLogic::registerFeature(false);
    player_info::api::RateUsLogic::registerFeature(false);
    UIPNotification::setHooks({});
    push_notifications_logic::api::PushNotificationsLogic::registerFeature(false);
    mail::api::MailLogic::registerFeature(false);
    video_ads::api::AdsPlayer::setWatchingHooks({});
    video_ads::api::VideoAds::registerFeature(false);
    activity_reward::api::ActivityReward::registerFeature(false);
    supply::api::Supply::registerFeature(false);
    resources_logic::api::ResourcesLogic::registerFeature(false);
    battle::api::FormationsLogic::registerFeature(false);
    scientists_logic::api::ScientistsLogic::registerFeature(false);
    scientists_logic::ui::SummonUIHelper_Scientists::install(false);
    medal_logic::ui::SummonUIHelper_Medals::install(false);
    commanders_logic::ui::SummonUIHelper_Commanders::install(false);
    resources_logic::ui::SummonUIHelper_Amplifiers::install(false);
    equip_logic::ui::SummonUIHelper_Equips::install(false);
    units_logic::ui::SummonUIHelper_Units::install(false);
    medal_logic::ui::lib::installRewardCards(false);
    equip_logic::ui::lib::installRewardCards(false);
    commanders_logic::ui::lib::installRewardCards(false);
    units_logic::ui::lib::installRewardCards(false);
    units_logic::api::UnitsLogic::registerFeature(false);
    shop::ui::lib_offers::installStrip(false);
    shop::ui::lib::installToolkitHooks(false);
    shop::api::Shop::registerFeature(false);
    medal_logic::api::MedalLogic::registerFeature(false);
    equip_logic::api::EquipLogic::registerFeature(false);
    commanders_logic::api::CommandersLogic::registerFeature(false);
    war_base::api::WarBase::registerFeature(false);
    battle::view::VYXBattlefieldView::registerHeroPacksCheck(false);
    battle::api::registerContextHooks(false);
    purchase_attention::install(false);
    game_analytics::setPlayerReads({});
    game_analytics::setDownloaderReads({});
    downloader::ui::lib::setPackSources({});
    downloader::api::setPackManagerHooks({});
    gameAPI::context::setProfileHooks({});
    gameAPI::power_calculator::setSteps(nullptr, nullptr);
    resources_logic::ui::lib::removeToolkitHooks();
    quests::ui::lib::removeToolkitHooks();
    tutorial_logic::ui::pages::installLessonHooks(false);
    iri::IRIFullImagePopup::removeImageOpener();
    PopupPage::removeToolkitHooks();
}

void startServices() {
    step("GameSprite::setDefaultQueue", [] { GameSprite::setDefaultQueue(game_queues::kGameEffects); });
    step("UIAffectorsWrapper::init", [] { UIAffectorsWrapper::init(game_queues::kUIEffects); });
    step("PacksManager::init", PacksManager::init);
    // A failed shader only leaves its effect unavailable.
    step("SSISpriteAlphaClamp::init", [] { SSISpriteAlphaClamp::init(); });
    step("SSISpriteBlur::init", [] { SSISpriteBlur::init(); });
    step("SSISpriteHeatwave::init", [] { SSISpriteHeatwave::init(); });
    step("SSISpriteTransparentRT::init", [] { SSISpriteTransparentRT::init(); });
    step("sfx_manager::init", sfx_manager::init);
    step("ui_lib::init", ui_lib::init);
    step("ui_effects::init", ui_effects::init);
    step("ui_tools::initTapFx", ui_tools::initTapFx);
    step("gdpr::api::init", gdpr::api::init);
    step("page_context::registerAuthenticateFailedCallback",
         page_context::registerAuthenticateFailedCallback);
}

// Each group's pages and popups, registered by the group's own call: a page
// opened only by name exists because this names its group, whatever the
// linker keeps.
void registerPages() {
    common_ui::registerPopups();
    iri::registerPopups();
    gdpr::ui::registerPopups();
    downloader::ui::registerPopups();
    war_base::ui::registerPages();
    shop::ui::NoAdsOfferPopup::registerPage();
    shop::ui::LimitedByPopupOfferPopup::registerPage();
    shop::ui::registerPopups();
    shop::ui::registerSoftShopPopups();
    campaign::ui::registerPages();
    periodic_event::ui::PeriodicEventPage::registerPage();
    tutorial_logic::ui::registerPeriodicEventPages();
    periodic_event::ui::registerMissionPopups();
    campaign_second::ui::registerPopups();
    idle_quests::ui::registerPopups();
    tutorial_logic::ui::registerStartIdleQuestPopup();
    commanders_logic::ui::registerPopups();
    scientists_logic::ui::registerPopups();
    medal_logic::ui::registerPopups();
    rewards_logic::ui::registerPopups();
    tutorial_logic::ui::registerDialogs();
    resources_logic::ui::registerPopups();
    spies::ui::registerPopups();
    campaign::ui::registerPopups();
    war_base::ui::registerMiscPopups();
    war_base::ui::registerMainLoopPopups();
    tutorial_logic::ui::registerWarBasePopups();
    war_base::ui::registerChooseEventPopup();
    war_base::ui::registerResearchCenterPopups();
    battle::ui::registerZULBattlePage();
    battle::ui::registerKRUBattlePage();
    tutorial_logic::ui::registerBattlePages();
    battle::ui::registerQORBattlePage();
    battle::ui::registerVYXBattlePage();
    tutorial_logic::ui::registerQORBattlePage_Tutorial();
    tutorial_logic::ui::registerVYXBattlePage_Tutorial();
    tutorial_logic::ui::registerZULBattlePage_Tutorial();
    tutorial_logic::ui::registerBattleDebriefingVictoryPopup_Tutorial();
    tutorial_logic::ui::registerBattleDebriefingDefeatPopup_Tutorial();
    tutorial_logic::ui::registerSummonPopups_Tutorial();
    battle::ui::registerBattlePageReplay();
    battle::ui::registerBattlePopups();
    units_logic::ui::registerInventoryPopup();
    units_logic::ui::registerJournalPopup();
    units_logic::ui::registerInfoPopups();
    units_logic::ui::registerSummonPopups();
    units_logic::ui::registerPromotePopup();
    tutorial_logic::ui::registerUnitsPopups();
    tutorial_logic::ui::registerPromotePopups();
    equip_logic::ui::registerPopups();
    vip::ui::registerPopups();
    video_ads::ui::registerPopups();
    activity_reward::ui::registerPopups();
    activity_event::ui::registerPopups();
    single_arena::ui::registerPopups();
    tutorial_logic::ui::registerSingleArenaPopups();
    battle::ui::registerBattlePage_SingleArena();
    tutorial_logic::ui::registerSingleArenaBattlePage();
    rating_arena::ui::registerPopups();
    rating_arena::ui::registerBattleScreens();
    player_info::ui::registerPopups();
    push_notifications_logic::ui::registerPopups();
    tops::ui::registerPopups();
    mail::ui::registerPopups();
    alliances::ui::lib::keepPopups();
    tournaments_logic::ui::lib::keepPopups();
    quests::ui::registerPopups();
    tutorial_logic::ui::registerStoryQuestsPopup();
    battle_pass::ui::registerVipBattlePassPopup();
    quests::ui::registerQuestsPopups();
    quests::ui::registerBattlePassPopups();
    summon_event::ui::registerPopups();
    tutorial_logic::ui::registerCampaignPages();
}

void onDownloaderReady() {
    platform::setLaunchStep("Request game context");
    page_context::restartGame(gameAPI::context::Result::OK, nullptr, "");
}

void onLogin(bool, bool) {
    step("downloader::api::init", [] { downloader::api::init(onDownloaderReady); });
}

} // namespace

bool init() {
    _ = RootState{};
    downloader::api::setupContentName();
    PlayerProfile::installInContext();
    installAnalyticsReads();
    step("game_analytics::init", game_analytics::init);
    step("ultra_short_retention::init", ultra_short_retention::init);
    loadFonts();
    clearCachesOncePerBuild();
    TOLMAR_ASSERT(config::getNum() == numConfigs);
    createQueues();
    for (unsigned short id : kRootEvents)
        event::regHandler(id, _onEvent);
    installGameHooks();
    startServices();
    registerPages();
    return true;
}

bool isPlaying() {
    return gameAPI::context::isReady() && !gameAPI::context::isRequesting();
}

void shutdown() {
    event::send<game_event::Id::GameShuttingDown>();
    if (_.gameStarted) {
        step("gameAPI::protocol::deliverBeforeStop", [] { gameAPI::protocol::deliverBeforeStop(kStopDeliverySeconds); });
        step("image_loader::shutdown", image_loader::shutdown);
        step("game_achievements::shutdown", game_achievements::shutdown);
        step("game_account::shutdown", game_account::shutdown);
    }
    step("ui_effects::shutdown", ui_effects::shutdown);
    step("rays_effect::stopAll", rays_effect::stopAll);
    step("collect_effect::stopAll", collect_effect::stopAll);
    step("ui_lib::shutdown", ui_lib::shutdown);
    step("page_context::shutdown", page_context::shutdown);
    step("page_manager::shutdown", page_manager::shutdown);
    if (_.gameStarted) {
        step("gameAPI::context::stop", gameAPI::context::stop);
        step("gameAPI::context::shutdown", gameAPI::context::shutdown);
    }
    step("sfx_manager::shutdown", sfx_manager::shutdown);
    step("SSISpriteAlphaClamp::shutdown", SSISpriteAlphaClamp::shutdown);
    step("SSISpriteBlur::shutdown", SSISpriteBlur::shutdown);
    step("SSISpriteHeatwave::shutdown", SSISpriteHeatwave::shutdown);
    step("SSISpriteTransparentRT::shutdown", SSISpriteTransparentRT::shutdown);
    step("PacksManager::shutdown", PacksManager::shutdown);
    for (unsigned short id : kRootEvents)
        event::unregHandler(id, _onEvent);
    for (int queue : kQueuesEmptiedAtStop)
        vary::clearQueue(queue);
    step("gdpr::api::shutdown", gdpr::api::shutdown);
    if (_.gameStarted)
        step("downloader::api::shutdown", downloader::api::shutdown);
    step("GameSprite::shutdown", GameSprite::shutdown);
    step("UIAffectorsWrapper::shutdown", UIAffectorsWrapper::shutdown);
    step("ui_tools::releaseTapFx", ui_tools::releaseTapFx);
    step("ultra_short_retention::shutdown", ultra_short_retention::shutdown);
    step("game_analytics::shutdown", game_analytics::shutdown);
    removeGameHooks();
    _ = RootState{};
}

void _onEvent(unsigned short id, void* param) {
    switch (id) {
    case event::number(event::Id::InitialLoadingComplete):
        event::unregHandler(id, _onEvent);
        _onInitialLoadingComplete();
        break;
    case event::number(event::Id::EnteringForeground):
        platform::cancelAllLocalNotifications();
        break;
    case event::number(game_event::Id::PackAdded): {
        const Pack* pack = event::payload<game_event::Id::PackAdded>(param);
        if (!pack || (pack->getName() != "common" && pack->getName() != "common_optional"))
            break;
        pack->forEachAssetInDir("fonts", [pack](const String& name, resource_loader::ResourceType) {
            _loadFontFromPack(name.data(), pack);
        });
        break;
    }
    case event::number(game_event::Id::PageState): {
        const PageStateEvent* state = event::payload<game_event::Id::PageState>(param);
        if (!_.splashHidden) {
            platform::hideSplashScreen();
            _.splashHidden = true;
        }
        if (state && state->page && !state->page->isPopup() && state->state != 1)
            event::unregHandler(id, _onEvent);
        break;
    }
    default:
        break;
    }
}

void _onInitialLoadingComplete() {
    _.gameStarted = true;
    step("gameAPI::context::globalInit", [] { gameAPI::context::globalInit(); });
    step("game_achievements::init", game_achievements::init);
    step("image_loader::init", image_loader::init);
    step("game_account::init", [] { game_account::init(onLogin); });
}

void _loadFontFromPack(const char* name, const Pack* pack) {
    String path;
    const bool loaded = name && pack &&
                        pack->getAssetPath(name, path, resource_loader::ResourceType(Pack::kPlainFile)) &&
                        textRenderer::loadFont(name, path.data());
    if (!loaded)
        LOG_ERROR("Fail to load font '%s' from pack '%s'", name ? name : "null",
                  pack ? pack->getName().data() : "null");
}

} // namespace root
