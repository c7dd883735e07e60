// The page context: asks the game context for the owner state or a battle and
// opens the page of the answer, decides where a finished battle returns to,
// shows the request labels that block input while requests run, restarts the
// game after a failure, and restarts it after a long absence. Main thread
// only; nothing returned is owned by the caller.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "sources/Context/Protocol/input_policy.h"
#include "sources/Context/context.h"

#include <functional>
#include <utility>

namespace page_context {

// The page to open once the owner context has answered: an empty name is the
// default page.
struct PageInfo {
    PageInfo() = default;
    PageInfo(const char* pageName) : name(pageName) {}
    PageInfo(const char* pageName, const UniParam<1024u>& pageParam) : name(pageName), param(pageParam) {}

    String name;
    UniParam<1024u> param;
};

// The rating arena's main popup after a replay: (4, true).
using RatingArenaPopupParam = std::pair<int32_t, bool>;

// Started and stopped by the full reset; the game root stops it at shutdown.
void init();
void shutdown();

// Once at start, by the game root: the restart and the request labels for the
// protocol layer and the services below the page context, the account
// sign-in of the UI library's service link and the account's dialogs.
void installHooks();
// Once at start, by the game root.
void registerAuthenticateFailedCallback();
// The game account's dialogs (a switch to another server account, a
// cancelled sign-in) as the shared yes/no dialog; installHooks installs them,
// false removes them.
void installAccountDialogs(bool install = true);

// The tutorial's steps, installed by the tutorial at start: they start when
// the owner has entered and stop at a reset. Empty ones are skipped.
struct LessonHooks {
    std::function<void()> enteredGame;
    std::function<void()> stopped;
};
void setLessonHooks(LessonHooks hooks);

// Labels are unique; input stays blocked while a label of policy
// BlockInput or BlockInputLateIndicator is shown.
void showRequestLabel(const char* label, gameAPI::protocol::InputPolicy policy);
void hideRequestLabel(const char* label);
// The label's index, or -1.
int findRequestLabel(const char* label);

// Requests the owner context and opens `page` when it answers; nothing while
// a context request runs.
void gotoPageAfterContext(const PageInfo& page);
// The page a finished battle returns to, by the battle's feature.
void goBackFromBattle(int unused, bool toModeMap);
// Requests the battle of an attacking feature.
void requestAttack(gameAPI::Feature* feature);
// The partial update of an attacking feature before its battle, then, when it
// has answered, a new attack context of it, whose answer leads to the
// feature's battle page. A failed update restarts the game.
void requestFeatureUpdate(gameAPI::Feature* feature);
// Opens the current battle's page again, its parameter the mode `param`.
void gotoBattlePage(int param);

// Restarts the game for `result`: the dialog for the code, then a full reset
// on the next tick. Ignored while a restart, the update dialog or the dialog
// of a session another device took over is under way; that dialog enters
// again only when the player presses its button.
void restartGame(gameAPI::context::Result result, const GSProtocol::Response* response, const char* text);

// While a rewarded video plays, the game may stay 60 s in the background.
void setWatchingVideoAds(bool watching);
// The flag drops one second from now.
void needResetWatchVideoAds();

// The completion of every context request of the page context.
void _onContextRequested(gameAPI::context::Result result, gameAPI::context::Mode mode,
                         const GSProtocol::Response* response, const char* text);
void _switchAndGoToRequestedContext(gameAPI::context::Mode requestedMode);
// The full reset and a new owner enter, on the next tick.
void _restartGame();
// Page context, page manager and game context stopped and started again.
void _reset();
String _getBattlePageName();
int _getMaxTimeInBackground();
void _onEvent(unsigned short id, void* param);

namespace testing {
bool isRestarting();
bool isWatchingVideoAds();
} // namespace testing

} // namespace page_context
