#include "sources/Tools/UI/ui_popup_queue.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Services/gdpr/gdpr_api.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/ui_quests_markers.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace ui_popup_queue {
namespace ui_popup_queue_state {

constexpr unsigned short kInputEvent = 3;
constexpr unsigned short kPlayerLevelUpEvent = 161;
constexpr unsigned short kVipLevelUpEvent = 162;
constexpr unsigned short kImagesDeliveredEvent = 212;
constexpr unsigned short kOfferPictureEvent = 300;
constexpr unsigned short kEvents[] = {kVipLevelUpEvent, kPlayerLevelUpEvent, kInputEvent,
                                      kImagesDeliveredEvent, kOfferPictureEvent};
constexpr Priority kOrdinary{1};
constexpr Priority kLevelUp{3};
constexpr int kMaxPriority = 4;

struct Queue {
    std::vector<Entry> entries;
    int32_t sequence = 0;
    bool paused = false;
    bool waiting = false;
    bool startPopupsDone = false;
};

Queue gQueue;

struct DueChecks {
    bool (*rateUs)() = nullptr;
    bool (*pushRequest)() = nullptr;
    bool (*forcedOffer)() = nullptr;
};

DueChecks gDue;

// Higher priority first, then earlier arrival: the order of the key
// priority × 100 + 99 − sequence where that key is meaningful, without its
// wrap after a hundred arrivals.
void sortEntries() {
    std::stable_sort(gQueue.entries.begin(), gQueue.entries.end(), [](const Entry& a, const Entry& b) {
        if (a.priority != b.priority)
            return static_cast<int>(a.priority) > static_cast<int>(b.priority);
        return a.sequence < b.sequence;
    });
}

// The next arrival number. It stops at its maximum rather than wrap: later
// arrivals then share it and keep their order through the stable sort.
int32_t takeSequence() {
    const int32_t sequence = gQueue.sequence;
    if (sequence < std::numeric_limits<int32_t>::max())
        ++gQueue.sequence;
    return sequence;
}

void append(const char* name, const UniParam<1024u>& param, Priority priority, int32_t sequence) {
    gQueue.entries.push_back({name, param, priority, sequence});
    sortEntries();
}

using tutorial_logic::api::isBasicTutorialPassed;

// Opens and removes the entry; it goes whether or not the popup came up.
void open(std::vector<Entry>::iterator it) {
    const Entry entry = std::move(*it);
    gQueue.entries.erase(it);
    ui_lib::pages::showPopup(entry.name.c_str(), entry.param);
}

void queueConsent() {
    const auto* base = war_base::api::WarBaseFacts::get();
    if (!base || base->getHQLevel() < gdpr::api::getMinHqLevel())
        return;
    if (!gdpr::api::hasNewAgreements() || !gdpr::api::needToShow())
        return;
    gdpr::api::markAsSeen();
    add("GDPRPopup", UniParam<1024u>(gdpr::api::AgreementType::TermsOfService), kOrdinary);
}

} // namespace ui_popup_queue_state

using namespace ui_popup_queue_state;

void init() {
    for (unsigned short id : kEvents)
        event::regHandler(id, _onEvent);
}

void release() {
    for (unsigned short id : kEvents)
        event::unregHandler(id, _onEvent);
    clear();
}

void clear() {
    gQueue.sequence = 0;
    while (!gQueue.entries.empty())
        gQueue.entries.pop_back();
    gQueue.waiting = false;
}

void add(const char* name, const UniParam<1024u>& param, Priority priority) {
    const int value = static_cast<int>(priority);
    if (static_cast<unsigned>(value) > kMaxPriority) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Priority"
                                " enum value!!!",
                               "value '%d'", value);
        return;
    }
    if (!TOLMAR_SOFT_ASSERT(name && *name))
        return;
    append(name, param, priority, takeSequence());
}

void add(const char* name, Priority priority) {
    add(name, UniParam<1024u>(), priority);
}

bool showNext() {
    if (gQueue.paused || page_manager::getPopupsCount() > 0 || gQueue.entries.empty())
        return false;
    open(gQueue.entries.begin());
    if (gQueue.entries.empty())
        gQueue.sequence = 0;
    return true;
}

bool showQueuedOfPriority3() {
    const auto it = std::find_if(gQueue.entries.begin(), gQueue.entries.end(),
                                 [](const Entry& entry) { return entry.priority == kLevelUp; });
    if (it == gQueue.entries.end())
        return false;
    open(it);
    return true;
}

void setPaused(bool paused) {
    gQueue.paused = paused;
}

void checkStartPopups() {
    if (!isBasicTutorialPassed() || gQueue.paused || !gQueue.entries.empty())
        return;
    if (!gQueue.startPopupsDone)
        queueConsent();
    if (gQueue.entries.empty() && gDue.rateUs && gDue.rateUs())
        add("RateUsPopup", kOrdinary);
    if (gQueue.entries.empty() && gDue.pushRequest && gDue.pushRequest())
        add("AutoRequestPushPopup", kOrdinary);
    gQueue.startPopupsDone = true;
}

void checkShopOffers() {
    if (!isBasicTutorialPassed() || gQueue.paused || !gQueue.entries.empty() || !ui_quests_markers::isEmpty())
        return;
    gQueue.waiting = false;
    if (gDue.forcedOffer && gDue.forcedOffer())
        return;
    if (image_loader::isBusy())
        gQueue.waiting = true;
}

void _onEvent(unsigned short id, void* param) {
    if (!isBasicTutorialPassed())
        return;
    switch (id) {
    case kPlayerLevelUpEvent: {
        const unsigned level = event::payload<game_event::Id::PlayerLevelUp>(param);
        append("ProfileNewLevelPopup", UniParam<1024u>(level), kLevelUp, 0);
        return;
    }
    case kVipLevelUpEvent:
        if (std::none_of(gQueue.entries.begin(), gQueue.entries.end(),
                         [](const Entry& entry) { return entry.name == "VipNewLevelPopup"; }))
            append("VipNewLevelPopup", UniParam<1024u>(), kLevelUp, 1);
        return;
    default:
        break;
    }
    if (!gQueue.waiting)
        return;
    if (id == kInputEvent) {
        const auto* input = static_cast<const InputEvent*>(param);
        if (input && (input->kind == 0 || input->kind == 2 || input->kind == 3))
            gQueue.waiting = false;
        return;
    }
    if (id == kImagesDeliveredEvent || id == kOfferPictureEvent) {
        checkShopOffers();
        if (!gQueue.waiting)
            showNext();
    }
}

void setRateUsDue(bool (*due)()) {
    gDue.rateUs = due;
}

void setPushRequestDue(bool (*due)()) {
    gDue.pushRequest = due;
}

void setForcedOfferQueue(bool (*queue)()) {
    gDue.forcedOffer = queue;
}

const std::vector<Entry>& getEntries() {
    return gQueue.entries;
}

bool isPaused() {
    return gQueue.paused;
}

bool isWaiting() {
    return gQueue.waiting;
}

bool areStartPopupsDone() {
    return gQueue.startPopupsDone;
}

namespace testing {
void reset() {
    clear();
    gQueue = Queue();
}

void setSequence(int32_t sequence) {
    gQueue.sequence = sequence;
}
} // namespace testing

} // namespace ui_popup_queue
