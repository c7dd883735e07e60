#include "sources/page_context/page_context.h"

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/battle_hooks.h"
#include "sources/Context/page_hooks.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Services/game_account.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/time_tools.h"
#include "sources/page_context/storage_notice.h"

#include <algorithm>
#include <string>
#include <vector>

namespace page_context {
namespace {

using gameAPI::Feature;
using gameAPI::context::Mode;
using gameAPI::context::Result;
using gameAPI::protocol::InputPolicy;

constexpr float kFadeSeconds = 0.3f;
constexpr int kDefaultMaxSecondsInBackground = 60;
constexpr int kBattleMaxSecondsInBackground = 5;
constexpr double kBackgroundRunSeconds = 5.0;
constexpr int kGameplayQOR = 1;
constexpr int kGameplayZUL = 2;
constexpr int kGameplayVYX = 3;

// The player's gameplay type (1 QOR, 2 ZUL, 3 VYX, otherwise KRU); KRU
// without a profile.
int gameplayType() {
    const PlayerProfile* profile = gameAPI::context::getPlayerProfile();
    return profile ? profile->getGameplayType() : 0;
}

// The platform's game service among the account services.
constexpr int kGameServiceAccount = 0;
// Remote config 28 holds "max_time_in_bg".
constexpr unsigned kMaxTimeInBackgroundConfig = 28;
constexpr const char* kModeMapPage = "ModeMapPage";
constexpr const char* kCampaignPage = "CampaignPage";
constexpr const char* kVideoAdsLabel = "video_ads";
// The first restart after a failure comes at the next tick; each further one
// in a row waits twice as long as the last, from a second up to half a minute.
constexpr float kNextTick = 0.001f;
constexpr float kFirstBackOffSeconds = 1.0f;
constexpr float kLongestBackOffSeconds = 30.0f;
constexpr const char* kGlobalAtlases[] = {"popups", "popups_32bit", "tutorial_32bit"};
constexpr unsigned short kPageContextEvents[] = {
    event::number(event::Id::EnteredBackground),
    event::number(event::Id::EnteringForeground),
    event::number(event::Id::GSRetryNotice),
};

struct Label {
    std::string text;
    InputPolicy policy;
};

struct State {
    std::vector<Label> labels;
    PageInfo pageAfterContext;
    bool restarting = false;
    int64_t backgroundStart = 0;
    bool watchingVideoAds = false;
    bool eventsRegistered = false;
    // The server's update address, for the update dialog's button.
    std::string updateUrl;
    // Failures restarted since the player last got the owner's state: a
    // server that refuses every enter is asked less and less often.
    int failuresInRow = 0;
};
State _;
// Both may outlive the page context's stop: the reset drops them.
Timer::Owner gVideoAdsReset;
LessonHooks gLessonHooks;
Timer::Owner gRestartTimer;

bool blocksInput(InputPolicy policy) {
    return policy == InputPolicy::BlockInput || policy == InputPolicy::BlockInputLateIndicator;
}

const char* modeLabel(Mode mode) {
    static constexpr const char* kNames[] = {"Owner", "Attack", "DebugAttack", "Replay"};
    const int value = static_cast<int>(mode);
    if (value < 0 || value >= static_cast<int>(Mode::Num)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "gameAPI::context::Mode"
                                " enum value!!!",
                               "value '%d'", value);
        return "";
    }
    return kNames[value];
}

gameAPI::context::RequestCallback contextCallback() {
    return [](Result result, Mode mode, const GSProtocol::Response* response, const std::string& text) {
        _onContextRequested(result, mode, response, text.c_str());
    };
}

Feature::Type battleFeatureType() {
    return battle_hooks::loadedFeature();
}

// The mission just won unlocks a feature: the campaign moved on from the
// last battle's mission, and a feature waits for that mission.
bool wonMissionUnlocksFeature() {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (!campaign || campaign->getLastBattleMissionIndex() >= campaign->getCurrentMissionIndex())
        return false;
    const uint32_t missionNumber = campaign->getLastBattleMissionIndex() + 1;
    for (const Feature* feature : gameAPI::context::getFeaturesWithUnlockCondition()) {
        const Feature::UnlockCondition& condition = feature->getUnlockCondition();
        if (condition.kind == 1 && condition.value == campaign->getCurrentCountry() &&
            condition.mission == missionNumber)
            return true;
    }
    return false;
}

void onUpdatePressed() {
    if (!_.updateUrl.empty())
        platform::openURL(_.updateUrl.c_str());
    platform::onUpdateButton();
    // The server refused what came with the notice, so what the player did
    // since its last answer would stay on screen without it: the game enters
    // again and shows the server's state, or the notice again while it still
    // asks for an update.
    _restartGame();
}

void showUpdateDialog(const char* url) {
    _.updateUrl = url ? url : "";
    YesNoDialog::DialogButton button(
        0, _.updateUrl.empty() ? "IDS_COMMON_BUTTON_CLOSE" : "IDS_COMMON_BUTTON_UPDATE", [] {
            onUpdatePressed();
            return YesNoDialog::ResultType{1};
        });
    // Nothing to go back to: the player cannot dismiss it.
    YesNoDialog::PopupParam param(3, "IDS_APP_UPDATE_AVAILABLE_TITLE", "IDS_APP_UPDATE_AVAILABLE_TEXT",
                                  &button, 1, false, true);
    PopupPage::show(YesNoDialog::getPageName(), UniParam<1024u>(&param), nullptr);
}

// Another device entered the account: entering again here would take the
// session back from it, so only the player's press does.
void showSessionTakenOver() {
    YesNoDialog::DialogButton button(0, "IDS_APP_SESSION_TAKEN_OVER_BUTTON", [] {
        _restartGame();
        return YesNoDialog::ResultType{1};
    });
    YesNoDialog::PopupParam param(3, "IDS_APP_SESSION_TAKEN_OVER_TITLE", "IDS_APP_SESSION_TAKEN_OVER_TEXT",
                                  &button, 1, false, true);
    PopupPage::show(YesNoDialog::getPageName(), UniParam<1024u>(&param), nullptr);
}

void showErrorAlert(Result result) {
    const char* title = "IDS_APP_SERVER_ERROR_TITLE";
    const char* text = "IDS_APP_SERVER_ERROR_TEXT";
    if (result == Result::NetworkError || result == Result::NetworkTimeout ||
        platform::getNetworkStatus() == 0) {
        title = nullptr;
        text = "IDS_APP_BAD_CONNECTION_TEXT";
    } else if (result == Result::ServerMaintenance) {
        title = "IDS_APP_MAINTENANCE_TITLE";
        text = "IDS_APP_MAINTENANCE_TEXT";
    }
    const std::string message = std::string(ui_tools::localize(text)) +
                                " (error code: " + std::to_string(static_cast<int>(result)) + ")";
    // What the player is shown of a server's refusal or a failed request is
    // a fault of the session.
    LOG_WARNING("Showing the error alert '%s': %s\n", title ? ui_tools::localize(title) : "",
                message.c_str());
    // Without a shell to show it the restart goes on at once, not never.
    if (!platform::showAlert(title ? ui_tools::localize(title) : "", message.c_str(), &_restartGame))
        _restartGame();
}

void onForeground() {
    const int stage = purchase::getStage();
    if (stage == 1)
        return;
    // The time spent on the store's receipt check does not count.
    if (stage == 2 || _.backgroundStart == 0) {
        _.backgroundStart = 0;
        return;
    }
    const int inactive = static_cast<int>(tools::getUnixTime() - _.backgroundStart);
    _.backgroundStart = 0;
    const int mode = static_cast<int>(gameAPI::context::getMode());
    game_analytics::logEvent("resume_foreground", "inactive_time|" + std::to_string(inactive) +
                                                      "|current_mode|" + std::to_string(mode));
    gameAPI::context::onResumed(inactive);
    if (gameAPI::context::isReady() && inactive > _getMaxTimeInBackground()) {
        _reset();
        game_account::autoReloginIfNeeded([](bool, bool) { _restartGame(); });
    }
    setWatchingVideoAds(false);
}

} // namespace

void init() {
    platform::install::getBackgroundRunTime([] { return kBackgroundRunSeconds; });
    _.restarting = false;
    _.labels.clear();
    _.watchingVideoAds = false;
    if (!_.eventsRegistered) {
        for (unsigned short id : kPageContextEvents)
            event::regHandler(id, &_onEvent);
        _.eventsRegistered = true;
    }
    for (const char* atlas : kGlobalAtlases)
        BasePage::addCommonAtlas(atlas);
    requests_ui_indicator::init();
    storage_notice::start();
}

void shutdown() {
    storage_notice::stop();
    requests_ui_indicator::release();
    for (const char* atlas : kGlobalAtlases)
        BasePage::removeCommonAtlas(atlas);
    if (_.eventsRegistered) {
        for (unsigned short id : kPageContextEvents)
            event::unregHandler(id, &_onEvent);
        _.eventsRegistered = false;
    }
    gVideoAdsReset.reset();
    if (gLessonHooks.stopped)
        gLessonHooks.stopped();
    _.pageAfterContext = PageInfo();
    _.failuresInRow = 0;
}

void setLessonHooks(LessonHooks hooks) {
    gLessonHooks = std::move(hooks);
}

void installAccountDialogs(bool install) {
    if (!install) {
        game_account::setDialogs({});
        return;
    }
    game_account::setDialogs(
        {[](const game_account::SwitchQuestion& question, std::function<void()> refuse,
            std::function<void()> accept) {
             const bool toNew = question.type == game_account::ChangeType::SwitchToNew;
             YesNoDialog::DialogButton buttons[] = {
                 {3, "IDS_COMMON_BUTTON_CANCEL",
                  [refuse] {
                      refuse();
                      return YesNoDialog::CloseAnimated;
                  }},
                 {0, toNew ? "IDS_ACCOUNT_BUTTON_SWITCH" : "IDS_ACCOUNT_BUTTON_REPLACE",
                  [accept] {
                      accept();
                      return YesNoDialog::CloseAnimated;
                  }},
             };
             YesNoDialog::PopupParam param(
                 0, toNew ? "IDS_ACCOUNT_SWITCH_TO_NEW_TITLE" : "IDS_ACCOUNT_SWITCH_AND_LOST_TITLE",
                 toNew ? "IDS_ACCOUNT_SWITCH_TO_NEW_DESC" : "IDS_ACCOUNT_SWITCH_AND_LOST_DESC", buttons, 2,
                 false, true);
             // The profile names are the server's: shown as written.
             param.textParams = {
                 {"&cur_level", std::to_string(question.currentLevel), {}, false},
                 {"&other_level", std::to_string(question.otherLevel), {}, false},
                 {"&service", question.service, {}, false},
                 {"&cur_name", question.currentName, {}, true},
                 {"&other_name", question.otherName, {}, true},
             };
             PopupPage::show(YesNoDialog::getPageName(), UniParam<1024u>(&param), nullptr);
         },
         [](std::function<void()> done) {
             YesNoDialog::DialogButton button(3, "IDS_COMMON_BUTTON_OK", [done] {
                 done();
                 return YesNoDialog::CloseAnimated;
             });
             YesNoDialog::PopupParam param(0, "IDS_ACCOUNT_APPLE_CANCELLED_TITLE",
                                           "IDS_ACCOUNT_APPLE_CANCELLED_DESC", &button, 1, false, true);
             PopupPage::show(YesNoDialog::getPageName(), UniParam<1024u>(&param), nullptr);
         }});
}

void installHooks() {
    page_hooks::install({&restartGame, &showRequestLabel, &hideRequestLabel,
                         [](const char* name, const UniParam<1024u>& param) {
                             gotoPageAfterContext(PageInfo(name, param));
                         }});
    ui_lib::pages::setAccountHooks(
        {[](std::function<void(bool, bool)> done) { game_account::login(std::move(done)); },
         [] {
             return game_account::getService() == kGameServiceAccount ? "IDS_ACCOUNT_SERVICE_IOS_GAME_CENTER"
                                                                      : "";
         }});
    installAccountDialogs(true);
}

void registerAuthenticateFailedCallback() {
    _.restarting = false;
    // The account service hands over no response, so no update address or
    // status can be read from it: the failure is reported.
    account::setAuthenticateFailedCallback([] {
        game_analytics::onRestartGame(gameAPI::context::resultToString(Result::InitialAuthenticationFailed),
                                      "");
    });
}

// ---- Request labels

void showRequestLabel(const char* label, InputPolicy policy) {
    if (findRequestLabel(label) >= 0) {
        TOLMAR_SOFT_ASSERT_MSG(!"Request with label already active!", "%s", label);
        return;
    }
    if (blocksInput(policy)) {
        if (!requests_ui_indicator::isShown())
            requests_ui_indicator::start(UIElement::getScreen(),
                                         policy == InputPolicy::BlockInputLateIndicator ? 2.5f : 0.3f, true,
                                         false);
        page_manager::setInputBlocked(true);
    }
    _.labels.push_back({label, policy});
}

void hideRequestLabel(const char* label) {
    const int index = findRequestLabel(label);
    if (index < 0)
        return;
    const InputPolicy policy = _.labels[index].policy;
    _.labels.erase(_.labels.begin() + index);
    if (blocksInput(policy) && std::none_of(_.labels.begin(), _.labels.end(),
                                            [](const Label& l) { return blocksInput(l.policy); })) {
        page_manager::setInputBlocked(false);
        requests_ui_indicator::stop();
    }
}

int findRequestLabel(const char* label) {
    for (size_t i = 0; i < _.labels.size(); ++i)
        if (_.labels[i].text == label)
            return static_cast<int>(i);
    return -1;
}

// ---- Context requests and the pages of their answers

void gotoPageAfterContext(const PageInfo& page) {
    if (gameAPI::context::isRequesting())
        return;
    _.pageAfterContext = page;
    if (gameAPI::context::request(Mode::Owner, contextCallback()))
        showRequestLabel("Owner", InputPolicy::BlockInputLateIndicator);
}

void requestAttack(Feature* feature) {
    auto* attacking = dynamic_cast<gameAPI::AttackingFeature*>(feature);
    if (!TOLMAR_SOFT_ASSERT(attacking))
        return;
    gameAPI::context::requestAttack(attacking, contextCallback());
}

void requestFeatureUpdate(Feature* feature) {
    if (!TOLMAR_SOFT_ASSERT(feature))
        return;
    // Only a full enter refreshes such a feature: its attack is asked at once.
    if (feature->getPartialUpdateType() == proto_vantor::FeatureEnum::FEATURE_NOT_SET) {
        requestAttack(feature);
        return;
    }
    // A failed update restarts the game in the protocol layer; the answer
    // finds the feature anew, as an enter may have replaced it meanwhile.
    const Feature::Type type = feature->getType();
    gameAPI::protocol::requestPartialUpdate(
        feature,
        [type](const proto_vantor::PartialUpdateResponse* response) {
            Feature* current = gameAPI::context::getFeatureByType(type);
            if (!response || !current)
                return;
            current->partialUpdate(*response);
            requestAttack(current);
        },
        InputPolicy::BlockInput);
}

void gotoBattlePage(int param) {
    BasePage::changePage(_getBattlePageName(), UniParam<1024u>(static_cast<Mode>(param)), kFadeSeconds);
}

void goBackFromBattle(int, bool toModeMap) {
    const ui_popup_queue::Priority priority{1};
    PageInfo page;
    switch (battleFeatureType()) {
    case Feature::Type::Campaign:
    case Feature::Type::TutorialLogic:
        page = toModeMap || wonMissionUnlocksFeature() ? kModeMapPage : kCampaignPage;
        break;
    case Feature::Type::CampaignSecond:
        page = kModeMapPage;
        ui_popup_queue::add("CampaignSecondMainPopup", priority);
        break;
    case Feature::Type::PeriodicEvent:
        page = "PeriodicEventPage";
        break;
    case Feature::Type::Spies:
        page = kCampaignPage;
        break;
    case Feature::Type::SingleArena:
        page = kModeMapPage;
        ui_popup_queue::add("SingleArenaMainPopup", priority);
        break;
    case Feature::Type::RatingArena:
        page = kModeMapPage;
        if (gameAPI::context::getMode() == Mode::Replay)
            ui_popup_queue::add("RatingArenaMainPopup", UniParam<1024u>(RatingArenaPopupParam{4, true}),
                                priority);
        else
            ui_popup_queue::add("RatingArenaMainPopup", priority);
        break;
    case Feature::Type::CampaignFaction:
        page = "CampaignFactionPage";
        ui_popup_queue::add("CampaignFactionMainPopup", priority);
        break;
    default:
        break;
    }
    gotoPageAfterContext(page);
}

void _onContextRequested(Result result, Mode mode, const GSProtocol::Response* response, const char* text) {
    hideRequestLabel(modeLabel(mode));
    if (result != Result::OK || !gameAPI::context::canSwitchToRequestedMode(mode)) {
        restartGame(result, response, text);
        return;
    }
    auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    const bool animating = page && page->_fadeAndCall(
                                       [mode] {
                                           page_manager::shutdown();
                                           page_manager::init();
                                           _switchAndGoToRequestedContext(mode);
                                       },
                                       false, true, kFadeSeconds);
    if (!animating)
        _switchAndGoToRequestedContext(mode);
}

void _switchAndGoToRequestedContext(Mode requestedMode) {
    TOLMAR_ASSERT(gameAPI::context::canSwitchToRequestedMode(requestedMode));
    // An answer the context cannot take leaves no context: start over.
    if (!gameAPI::context::switchToRequestedMode()) {
        restartGame(Result::UnknownError, nullptr, "");
        return;
    }
    switch (requestedMode) {
    case Mode::Replay:
        BasePage::changePage("BattlePageReplay", UniParam<1024u>(Mode::Replay), kFadeSeconds);
        break;
    case Mode::Attack:
        BasePage::changePage(_getBattlePageName(), UniParam<1024u>(Mode::Attack), kFadeSeconds);
        break;
    case Mode::Owner: {
        _.failuresInRow = 0;
        if (gLessonHooks.enteredGame)
            gLessonHooks.enteredGame();
        String name = _.pageAfterContext.name.empty() ? String(kModeMapPage) : _.pageAfterContext.name;
        if (tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get()) {
            if (tutorial->needStartBattleOnEnter()) {
                requestAttack(tutorial);
                return;
            }
            if (tutorial->needModeMapOnEnter())
                name = kModeMapPage;
            else if (tutorial->needCampaignOnEnter())
                name = kCampaignPage;
        }
        const UniParam<1024u> param = _.pageAfterContext.param;
        _.pageAfterContext = PageInfo();
        BasePage::changePage(name, param, kFadeSeconds);
        break;
    }
    default:
        break;
    }
}

String _getBattlePageName() {
    const int gameplay = gameplayType();
    switch (battleFeatureType()) {
    case Feature::Type::Num:
        return "InvalidAttackFeature";
    case Feature::Type::SingleArena:
        return "BattlePage_SingleArena";
    case Feature::Type::RatingArena:
        return "BattlePage_RatingArena";
    case Feature::Type::CampaignFaction: {
        if (gameplay != kGameplayVYX)
            return "KRUBattlePage";
        using campaign_faction::api::CampaignFactionFacts;
        battle_hooks::prepareVyxBattle(Feature::Type::CampaignFaction,
                                       CampaignFactionFacts::get() ? CampaignFactionFacts::getCurrentFaction()
                                                                   : 0);
        return "VYXBattlePage";
    }
    case Feature::Type::Campaign:
    case Feature::Type::TutorialLogic:
        if (gameplay == kGameplayVYX) {
            battle_hooks::prepareVyxBattle(Feature::Type::Campaign, 0);
            return "VYXBattlePage";
        }
        return gameplay == kGameplayZUL   ? "ZULBattlePage"
               : gameplay == kGameplayQOR ? "QORBattlePage"
                                          : "KRUBattlePage";
    default:
        return "KRUBattlePage";
    }
}

// ---- Restarts

void restartGame(Result result, const GSProtocol::Response* response, const char* text) {
    if (_.restarting)
        return;
    _.restarting = true;
    if (result == Result::AppNeedUpdate) {
        game_analytics::logEvent("need_update_occured", "");
        showUpdateDialog(text);
        return;
    }
    // The restart flag stays set, as for the update dialog: nothing restarts
    // the game until the player asks.
    if (response && response->result == GSProtocol::RESULT_ERROR &&
        response->errorCode == gameAPI::protocol::kSessionTakenOverErrorCode) {
        LOG_INFO("The session was taken over by another device\n");
        showSessionTakenOver();
        return;
    }
    if (result == Result::OK) {
        _restartGame();
        return;
    }
    ++_.failuresInRow;
    game_analytics::onRestartGame(gameAPI::context::resultToString(result), text);
    if (result == Result::TutorialError || result == Result::ContentDownloadError)
        _restartGame();
    else
        showErrorAlert(result);
}

namespace {
float restartDelay() {
    float delay = kNextTick;
    for (int failure = 1; failure < _.failuresInRow && delay < kLongestBackOffSeconds; ++failure)
        delay =
            std::min(delay < kFirstBackOffSeconds ? kFirstBackOffSeconds : delay * 2, kLongestBackOffSeconds);
    return delay;
}
} // namespace

void _restartGame() {
    static const auto restart = [] {
        _reset();
        gotoPageAfterContext(PageInfo());
    };
    gRestartTimer = VantorTimer::create(restart, false, "page_context_restart", restartDelay());
    if (!gRestartTimer.isActive())
        restart();
}

void _reset() {
    setWatchingVideoAds(false);
    _.restarting = false;
    // A restart goes on counting the failures that asked for it.
    const int failures = _.failuresInRow;
    shutdown();
    page_manager::shutdown();
    gameAPI::context::stop();
    gameAPI::context::start();
    page_manager::init();
    init();
    _.failuresInRow = failures;
}

// ---- Background and foreground

int _getMaxTimeInBackground() {
    plist::Element* config = config::getNum() > 0 ? config::get(kMaxTimeInBackgroundConfig) : nullptr;
    const char* text = plist::Elem(config).getElem("max_time_in_bg").getString("");
    int seconds = static_cast<int>(tools::parseTimeIntervalSec(text));
    if (seconds <= 0)
        seconds = kDefaultMaxSecondsInBackground;
    const Mode mode = gameAPI::context::getMode();
    if (mode != Mode::Owner) {
        const Feature::Type type = battleFeatureType();
        const bool vyxCampaignBattle =
            mode == Mode::Attack &&
            (type == Feature::Type::Campaign || type == Feature::Type::TutorialLogic) &&
            gameplayType() == kGameplayVYX;
        if (!vyxCampaignBattle)
            seconds = kBattleMaxSecondsInBackground;
    }
    if (_.watchingVideoAds && seconds <= kDefaultMaxSecondsInBackground)
        seconds = kDefaultMaxSecondsInBackground;
    return seconds;
}

void _onEvent(unsigned short id, void* param) {
    if (id == event::number(event::Id::EnteredBackground)) {
        _.backgroundStart = tools::getUnixTime();
        game_analytics::logEvent("enter_background", "current_mode|" + std::to_string(static_cast<int>(
                                                                           gameAPI::context::getMode())));
    } else if (id == event::number(event::Id::EnteringForeground)) {
        onForeground();
    } else if (id == event::number(event::Id::GSRetryNotice)) {
        const auto* notice = static_cast<const GSProtocol::RetryNotice*>(param);
        if (notice && notice->kind == 0)
            InGameNotification::show(ui_tools::localize("IDS_APP_BAD_CONNECTION_TEXT"));
    }
}

// ---- Video ads

void setWatchingVideoAds(bool watching) {
    if (watching != _.watchingVideoAds) {
        if (watching)
            showRequestLabel(kVideoAdsLabel, InputPolicy::Background);
        else
            hideRequestLabel(kVideoAdsLabel);
    }
    _.watchingVideoAds = watching;
    gVideoAdsReset.reset();
}

void needResetWatchVideoAds() {
    gVideoAdsReset =
        VantorTimer::create([] { setWatchingVideoAds(false); }, false, "reset_watch_video_ads", 1.0f);
}

namespace testing {
bool isRestarting() {
    return _.restarting;
}
bool isWatchingVideoAds() {
    return _.watchingVideoAds;
}
} // namespace testing

} // namespace page_context
