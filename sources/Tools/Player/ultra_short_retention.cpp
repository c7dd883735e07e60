#include "sources/Tools/Player/ultra_short_retention.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/Page.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>

namespace ultra_short_retention {
namespace {

constexpr int kRootQueue = 9;
constexpr int kGameConfig = 28;
constexpr float kTickSeconds = 0.1f;
// A batch goes out when more than this many seconds passed since the last one.
constexpr int64_t kSendPeriod = 2;
constexpr int kGameplayTypeVYX = 3;
constexpr const char* kCompletedKey = "ultra_short_retention.completed";
constexpr const char* kApplyActionsPath = "/proto_gs_api/owner/apply_actions";

struct Phase {
    const char* name;
    proto_vantor::PingType type;
    bool active = false;
    int64_t step = 0;
    int64_t next = 0;
    int64_t end = 0;
    // The last second a ping was appended for: a clock that jumps or a late
    // frame never appends a second twice.
    int64_t lastAppended = -1;
};

struct RetentionState {
    bool enabled = false;
    bool following = false;
    Phase seconds{"second", proto_vantor::PING_SECONDS};
    Phase minutes{"minute", proto_vantor::PING_MINUTES};
    proto_vantor::ApplyOwnerActionRequest batch;
    int64_t lastSending = 0;
    float accumulator = 0;
    GSProtocol::QueueHandle queue = GS_QUEUE_INVALID;
};
RetentionState gRetention;

constexpr unsigned short kFollowed[] = {event::number(event::Id::EnteredBackground),
                                        event::number(game_event::Id::PlayerSaveAccountChanging),
                                        event::number(game_event::Id::PageState)};

uint32_t settingSeconds(const char* key, const char* fallback) {
    plist::Element* game = config::getNum() > kGameConfig ? config::get(kGameConfig) : nullptr;
    const plist::Elem settings = plist::Elem(game).getElem("ultrashort_retention_settings");
    return tools::parseTimeIntervalSec(settings.getElem(key).getString(fallback));
}

void sendBatch() {
    if (gRetention.batch.actions_size() == 0)
        return;
    std::string bytes;
    if (!gRetention.batch.SerializeToString(&bytes)) {
        TOLMAR_SOFT_ASSERT(!"Fail to serialize action message!");
        gRetention.batch.Clear();
        return;
    }
    GSProtocol::RequestHandle reqHandle = GSProtocol::makeRequest(kApplyActionsPath, &bytes, gRetention.queue);
    if (reqHandle == GS_HANDLE_INVALID) {
        GSProtocol::cancelQueue(gRetention.queue);
        reqHandle = GSProtocol::makeRequest(kApplyActionsPath, &bytes, gRetention.queue);
        TOLMAR_SOFT_ASSERT(reqHandle != GS_HANDLE_INVALID);
    }
    gRetention.batch.Clear();
    gRetention.lastSending = api_tools::getServerTime();
}

void appendPings(Phase& phase, int64_t now) {
    const int64_t from = std::max(phase.next, phase.lastAppended + 1);
    const int64_t to = std::min(now, phase.end);
    for (int64_t second = from; second <= to; ++second) {
        proto_vantor::OwnerUserAction* action = gRetention.batch.add_actions();
        action->set_time_stamp(static_cast<uint32_t>(second));
        action->mutable_uncategorized_actions()->mutable_send_ping()->set_ping_type(phase.type);
        phase.lastAppended = second;
    }
}

// Whether the phase goes on.
bool runPhase(Phase& phase, int64_t now) {
    if (!phase.active)
        return false;
    if (now >= phase.next) {
        appendPings(phase, now);
        phase.next += phase.step;
    }
    if (now < phase.end)
        return true;
    phase.active = false;
    LOG_INFO("Ultra short retention '%s' deactivated", phase.name);
    gRetention.lastSending = 0;
    return false;
}

void onFrame(float seconds) {
    gRetention.accumulator -= seconds;
    if (gRetention.accumulator > 0)
        return;
    gRetention.accumulator += kTickSeconds;
    const int64_t now = api_tools::getServerTime();
    const bool secondsGoOn = runPhase(gRetention.seconds, now);
    const bool minutesGoOn = runPhase(gRetention.minutes, now);
    if (gRetention.batch.actions_size() > 0 &&
        (gRetention.lastSending == 0 || now - gRetention.lastSending > kSendPeriod))
        sendBatch();
    if (!secondsGoOn && !minutesGoOn) {
        LOG_INFO("Ultra short retention finished");
        _setEnabled(false, false);
    }
}

void startPhase(Phase& phase, int64_t step, int64_t duration, int64_t now) {
    phase.active = duration >= 1 && step > 0;
    phase.step = step;
    phase.next = now;
    phase.end = now + duration;
    phase.lastAppended = -1;
}

void onPageShown() {
    if (!gameAPI::context::isReady())
        return;
    PlayerSave* save = gameAPI::context::getPlayerSave();
    if (!save)
        return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool vyx = profile && profile->getGameplayType() == kGameplayTypeVYX;
    const plist::Elem completed = save->getElement(kCompletedKey, "");
    if (!completed.isValid()) {
        const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
        const int step = tutorial ? tutorial->getGlobalStep() : tutorial_logic::api::kNoGlobalStep;
        if (step == (vyx ? 3 : 1))
            _setEnabled(true, false);
        else if (vyx)
            _setEnabled(true, true);
    } else if (!completed.getBool()) {
        _setEnabled(true, false);
    } else if (vyx) {
        _setEnabled(true, true);
    }
}

void markCompleted() {
    PlayerSave* save = gameAPI::context::getPlayerSave();
    if (!save)
        return;
    std::string name;
    plist::Elem holder = save->addElement(kCompletedKey, "", name);
    if (!holder.isValid())
        return;
    holder.removeElem(name.c_str());
    holder.addBool(name.c_str(), true);
    save->_onChanged();
}

} // namespace

void init() {
    gRetention.batch.Clear();
    if (!gRetention.following) {
        for (unsigned short id : kFollowed)
            event::regHandler(id, _onEvent, true);
        gRetention.following = true;
    }
}

void shutdown() {
    _setEnabled(false, false);
    if (gRetention.following) {
        for (unsigned short id : kFollowed)
            event::unregHandler(id, _onEvent);
        gRetention.following = false;
    }
    if (gRetention.queue != GS_QUEUE_INVALID)
        GSProtocol::removeQueue(gRetention.queue);
    gRetention = RetentionState{};
}

bool isEnabled() {
    return gRetention.enabled;
}

void _setEnabled(bool enabled, bool minutesOnly) {
    if (!enabled) {
        if (!gRetention.enabled)
            return;
        sendBatch();
        vary::removeHandler(&onFrame);
        gRetention.enabled = false;
        gRetention.batch.Clear();
        return;
    }
    if (gRetention.enabled)
        return;
    if (!vary::addHandler(&onFrame, kRootQueue))
        return;
    gRetention.enabled = true;
    const uint32_t secondStep = settingSeconds("ret_by_sec_step", "10s");
    const uint32_t secondTime = settingSeconds("ret_by_sec_time", "3m");
    const uint32_t minuteStep = settingSeconds("ret_by_min_step", "1m");
    const uint32_t minuteTime = settingSeconds("ret_by_min_time", "20m");
    markCompleted();
    gRetention.accumulator = 0;
    gRetention.lastSending = 0;
    const int64_t now = api_tools::getServerTime();
    startPhase(gRetention.seconds, secondStep, secondTime, now);
    startPhase(gRetention.minutes, minuteStep, minuteTime, now);
    if (minutesOnly)
        gRetention.seconds.active = false;
    if (gRetention.queue == GS_QUEUE_INVALID)
        gRetention.queue = GSProtocol::createQueue(16, false, 15, 1, false);
    LOG_INFO("Ultra short retention started. Second step-time: %d-%d. Minute step-time: %d-%d. Send period: %ds",
             int(secondStep), int(secondTime), int(minuteStep), int(minuteTime), int(kSendPeriod + 1));
}

void _onEvent(unsigned short id, void* data) {
    if (id == event::number(event::Id::EnteredBackground)) {
        LOG_INFO("Ultra short retention disabled due to enter to background");
        _setEnabled(false, false);
    } else if (id == event::number(game_event::Id::PlayerSaveAccountChanging)) {
        LOG_INFO("Ultra short retention breaked");
        _setEnabled(false, false);
    } else if (id == event::number(game_event::Id::PageState) && !gRetention.enabled) {
        const auto* record = static_cast<const PageStateEvent*>(data);
        if (record && record->state == 0 && record->page && !record->page->isPopup())
            onPageShown();
    }
}

} // namespace ultra_short_retention
