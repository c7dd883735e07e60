// Scenario scripts of the headless host: touches and life-cycle notices at given
// frames or times. One command a line:
//   @f12     touch began 100 200 300 400   (view points; the n-th pair is finger n)
//   @2.5s    touch moved|ended|cancelled X Y [X Y ...]
//   @3s      resign | activate | background | foreground | memory_warning | terminate
//   @4s      open_url URL | user_activity URL
//   @5s      push {"push_id": "42"}        (the rest of the line; no comment after it)
//   @6s      push.token 01ab | push.fail TEXT | notify.tap IDENTIFIER
//   @7s      store.purchase PRODUCT purchased|cancelled|failed|deferred
//   @7s      store.restore_error TEXT      (the next restore fails with that description)
//   @7s      mail.unavailable              (no mail account: composing mail is refused)
//   @8s      gc.signin PLAYER_ID ALIAS | gc.cancel
//   @9s      alert.press 0                 (the presented alert's button, 0 first)
//   @0s      ads.load UNIT loaded|failed:CODE [...]   (the unit's next loads, in order)
//   @9s      ads.show UNIT rewarded|closed REVENUE | ads.show UNIT failed CODE
// '#' starts a comment. Times become frames with the host's fixed step.
// Parsing is pure; any thread.
#pragma once

#include "platform/kit/geometry.h"
#include "platform/kit/view.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ScenarioCommand {
    enum class Kind {
        Touch,
        Resign,
        Activate,
        Background,
        Foreground,
        MemoryWarning,
        Terminate,
        OpenUrl,
        UserActivity,
        Push,
        PushToken,
        PushFail,
        NotifyTap,
        StorePurchase,
        StoreRestoreError,
        MailUnavailable,
        GameCenterSignIn,
        GameCenterCancel,
        AlertPress,
        AdsLoad,
        AdsShow
    };
    long frame = 0;
    Kind kind = Kind::Touch;
    kit::TouchPhase phase = kit::TouchPhase::Began;
    std::vector<kit::Point> points;
    // The URL, the payload's names and values, the token's bytes or the text;
    // a product and its outcome, a player and alias.
    std::string argument;
    std::string second;
    std::map<std::string, std::string> payload;
    std::vector<uint8_t> bytes;
    size_t button = 0;
    // An advertising unit's load outcomes ("loaded" or a failure code); a
    // show's revenue or failure code.
    std::vector<std::optional<int>> loads;
    double amount = 0;
    int line = 0;
};

struct Scenario {
    // Ordered by frame; commands of one frame keep the file's order.
    std::vector<ScenarioCommand> commands;
};

// On failure `error` names the line and what is wrong with it.
std::optional<Scenario> parseScenario(const std::string& text, double frameStep, std::string& error);

} // namespace host
