#include "sources/Context/Protocol/protocol.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "sources/Context/context.h"
#include "sources/Context/page_hooks.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace gameAPI::protocol {
namespace {

constexpr const char* kApplyActionsPath = "/proto_gs_api/owner/apply_actions";
constexpr const char* kPartialUpdatePath = "/proto_gs_api/owner/partial_update";
constexpr const char* kInstallInfoPath = "/proto_gs_api/owner/update_appsflyer_install_info";
// VARY_ROOT_QUEUE, created by the game root.
constexpr int kRootQueue = 9;
// The protocol's uid is 32 bits wide.
constexpr uint64_t kLastActionUid = UINT32_MAX;

struct State {
    std::vector<GSProtocol::RequestHandle> applyRequests;
    std::vector<RequestInfo> requests;
    float timeAccumulated = 0.0f;
    float applyDelay = 0.0f;
    // Wider than the protocol's uid, so the end of its range is seen, never
    // wrapped through.
    uint64_t nextActionUid = 0;
    uint64_t savedActionUid = 0;
    bool sessionIsActive = false;
    // Set while responses are handed to typed requests: records are then
    // cleared in place and removed after the walk, so indices stay valid.
    int delivering = 0;
    proto_vantor::ApplyOwnerActionRequest pendingBatch;
    // Callers waiting for the server to accept their actions, by the batch
    // request that carries them (invalid: still in the pending batch).
    std::vector<std::pair<GSProtocol::RequestHandle, std::function<void()>>> onApplied;
};
State _;
// Program-wide; ids are never reused.
uint32_t gNextRequestId = 1;

void _onEvent(unsigned short id, void* param);

void _onUpdate(float dt);

void dropApplied(GSProtocol::RequestHandle request) {
    std::erase_if(_.onApplied, [request](const auto& entry) { return entry.first == request; });
}

void runApplied(GSProtocol::RequestHandle request) {
    std::vector<std::function<void()>> done;
    for (auto& entry : _.onApplied)
        if (entry.first == request)
            done.push_back(std::move(entry.second));
    dropApplied(request);
    for (const std::function<void()>& callback : done)
        callback();
}

void _reset() {
    _.sessionIsActive = false;
    for (RequestInfo& info : _.requests) {
        if (info.id != 0)
            page_hooks::hideRequestLabel(info.label.c_str());
        info = RequestInfo{};
    }
    if (!_.delivering)
        _.requests.clear();
    _.nextActionUid = 0;
    _.pendingBatch.Clear();
    dropApplied(GS_HANDLE_INVALID);
}

void _cancelApplyRequests() {
    // Emptied first: the cancels deliver their answers at once, and those
    // must not count as failed applies.
    std::vector<GSProtocol::RequestHandle> requests;
    requests.swap(_.applyRequests);
    _.onApplied.clear();
    for (GSProtocol::RequestHandle request : requests)
        GSProtocol::cancelRequest(request);
}

void _send(bool force) {
    if (!context::isReady() || (!_.applyRequests.empty() && !force) || _.pendingBatch.actions_size() == 0)
        return;
    if (!_.sessionIsActive) {
        TOLMAR_SOFT_ASSERT(!"Forgotten actions!");
        return;
    }
    const GSProtocol::QueueHandle gameAPIQueue = context::getGameAPIQueue();
    TOLMAR_ASSERT(GSProtocol::hasQueue(gameAPIQueue));

    std::string bytes;
    if (!_.pendingBatch.SerializeToString(&bytes)) {
        // The features have applied these actions already: dropping them
        // would leave the client ahead of the server, so enter again.
        TOLMAR_SOFT_ASSERT(!"Fail to serialize action message!");
        _.pendingBatch.Clear();
        dropApplied(GS_HANDLE_INVALID);
        page_hooks::restartGame(context::Result::FailToSerializeRequest, nullptr, kApplyActionsPath);
        return;
    }
    const GSProtocol::RequestHandle request =
        GSProtocol::makeRequest(kApplyActionsPath, &bytes, gameAPIQueue);
    _.pendingBatch.Clear();
    if (request != GS_HANDLE_INVALID) {
        _.applyRequests.push_back(request);
        for (auto& entry : _.onApplied)
            if (entry.first == GS_HANDLE_INVALID)
                entry.first = request;
        return;
    }
    dropApplied(GS_HANDLE_INVALID);
    TOLMAR_SOFT_ASSERT(!"Fail to start request for apply actions!");
    page_hooks::restartGame(context::Result::FailToStartRequest, nullptr, "");
}

void _onUpdate(float dt) {
    _.timeAccumulated += dt;
    if (!_.applyRequests.empty())
        return;
    if (_.timeAccumulated >= _.applyDelay) {
        _.timeAccumulated -= _.applyDelay;
        _send(false);
    }
}

bool takeApplyRequest(GSProtocol::RequestHandle request) {
    const auto found = std::find(_.applyRequests.begin(), _.applyRequests.end(), request);
    if (found == _.applyRequests.end())
        return false;
    _.applyRequests.erase(found);
    return true;
}

void clearRecord(RequestInfo& info) {
    page_hooks::hideRequestLabel(info.label.c_str());
    info = RequestInfo{};
}

void removeClearedRecords() {
    std::erase_if(_.requests, [](const RequestInfo& info) { return info.id == 0; });
}

void deliverToRequests(const GSProtocol::Response& response) {
    ++_.delivering;
    bool taken = false;
    // The length is read again on every step: callbacks may start requests.
    for (size_t i = 0; i < _.requests.size(); ++i) {
        RequestInfo& info = _.requests[i];
        if (info.id == 0 || info.handle != response.request)
            continue;
        ResponseHandler callback = std::move(info.callback);
        clearRecord(info);
        taken = true;
        if (callback)
            callback(response);
    }
    --_.delivering;
    if (taken && !_.delivering)
        removeClearedRecords();
}

void _onEvent(unsigned short id, void* param) {
    if (id == event::number(event::Id::AppDeactivating)) {
        _send(true);
        return;
    }
    if (id != event::number(event::Id::GSRequestFinished))
        return;
    const GSProtocol::Response* response = event::payload<event::Id::GSRequestFinished>(param);
    if (!response)
        return;
    if (!takeApplyRequest(response->request)) {
        deliverToRequests(*response);
        return;
    }
    if (response->result == GSProtocol::RESULT_SUCCESS) {
        runApplied(response->request);
        return;
    }
    dropApplied(response->request);
    if (response->result == GSProtocol::RESULT_CANCELLED)
        return;
    _cancelApplyRequests();
    page_hooks::restartGame(context::getResult(response), response, response->errorMessage);
    LOG_INFO("Action request (%lld) failed: %s (%s)!", static_cast<long long>(response->request.value()),
             response->errorTitle, response->errorMessage);
}

// The manager is asked rather than a flag kept: an engine restart drops its
// handlers without telling the protocol.
void startPacing() {
    if (!vary::hasHandler(&_onUpdate))
        vary::addHandler(&_onUpdate, kRootQueue);
}

void stopPacing() {
    if (vary::hasHandler(&_onUpdate))
        vary::removeHandler(&_onUpdate);
}

void registerEvents() {
    event::regHandler(event::Id::GSRequestFinished, &_onEvent);
    event::regHandler(event::Id::AppDeactivating, &_onEvent);
}

void unregisterEvents() {
    event::unregHandler(event::Id::GSRequestFinished, &_onEvent);
    event::unregHandler(event::Id::AppDeactivating, &_onEvent);
}

} // namespace

Handle::~Handle() {
    reset();
}

Handle& Handle::operator=(uint32_t id) {
    reset();
    mId = id;
    return *this;
}

void Handle::reset() {
    if (mId != 0)
        _forgetRequest(mId);
    mId = 0;
}

void Handle::cancel() {
    if (mId != 0)
        _cancelRequest(mId);
    mId = 0;
}

void init() {
    _reset();
    unregisterEvents();
    registerEvents();
}

void shutdown() {
    endSession();
    _reset();
    stopPacing();
    _.applyRequests.clear();
    _.onApplied.clear();
    unregisterEvents();
}

void beginSession(int64_t uid) {
    TOLMAR_ASSERT(context::isReady());
    _.nextActionUid = uid < 0 ? _.savedActionUid : static_cast<uint64_t>(uid);
    _.sessionIsActive = true;
    _.pendingBatch.Clear();
    startPacing();
}

void endSession() {
    if (!context::isReady() || !_.sessionIsActive)
        return;
    _send(true);
    _.savedActionUid = _.nextActionUid;
    stopPacing();
    _reset();
}

bool isSessionActive() {
    return _.sessionIsActive;
}

void setApplyActionsDelay(int ms) {
    if (ms > 0)
        _.applyDelay = static_cast<float>(ms) * 0.001f;
}

proto_vantor::OwnerUserAction* createOwnerUserAction() {
    TOLMAR_SOFT_ASSERT(_.sessionIsActive && "Fail to start action! Session is not active!");
    if (_.nextActionUid > kLastActionUid) {
        // An enter leaves room for more actions than a session makes; should
        // a session use it up, the action is not numbered twice: it is
        // dropped and the game enters again for new uids.
        static proto_vantor::OwnerUserAction dropped;
        dropped.Clear();
        TOLMAR_SOFT_ASSERT(!"The session's action uids are used up!");
        page_hooks::restartGame(context::Result::UnknownError, nullptr, "");
        return &dropped;
    }
    const uint32_t uid = static_cast<uint32_t>(_.nextActionUid++);
    const int64_t now = GSProtocol::getServerTimeCurrent();
    proto_vantor::OwnerUserAction* action = _.pendingBatch.add_actions();
    action->set_time_stamp(static_cast<uint32_t>(now));
    action->set_uid(uid);
    return action;
}

void flushUserActions() {
    _send(true);
}

void deliverBeforeStop(double seconds) {
    _send(true);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    Clock::time_point last = Clock::now();
    for (;;) {
        // A batch the protocol client no longer holds will never be answered.
        std::erase_if(_.applyRequests,
                      [](GSProtocol::RequestHandle request) { return !GSProtocol::hasRequest(request); });
        if (_.applyRequests.empty() || Clock::now() >= end)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const Clock::time_point now = Clock::now();
        const float step = std::chrono::duration<float>(now - last).count();
        // The transfers finish as jobs, whose ends the task system hands on.
        task::update(step);
        GSProtocol::update(step);
        last = now;
    }
}

void whenActionsApplied(std::function<void()> done) {
    if (_.pendingBatch.actions_size() > 0)
        _.onApplied.emplace_back(GS_HANDLE_INVALID, std::move(done));
    else if (!_.applyRequests.empty())
        _.onApplied.emplace_back(_.applyRequests.back(), std::move(done));
    else
        done();
}

void setSendingPaused(bool) {}

bool isSendingPaused() {
    return false;
}

uint32_t _makeRequest(const char* path, const std::string& bytes, ResponseHandler handler, InputPolicy policy,
                      GSProtocol::QueueHandle queue) {
    if (!context::isReady()) {
        TOLMAR_SOFT_ASSERT(!"Fail to make request! Context is not ready!");
        return 0;
    }
    if (!path || !*path) {
        TOLMAR_SOFT_ASSERT(!"Fail to make request! Url is invalid!");
        return 0;
    }
    if (std::string_view(path).find("proto_gs_api/") == std::string_view::npos) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to make request! Url is wrong!", "%s", path);
        return 0;
    }
    if (!_.sessionIsActive)
        return 0;

    _send(true);
    const GSProtocol::RequestHandle request = GSProtocol::makeRequest(path, &bytes, queue);
    if (request == GS_HANDLE_INVALID) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to start request!", "%s", path);
        page_hooks::restartGame(context::Result::FailToStartRequest, nullptr, "");
        return 0;
    }

    RequestInfo info;
    info.handle = request;
    info.callback = std::move(handler);
    info.id = gNextRequestId++;
    info.policy = policy;
    info.label = std::string(path) + "_" + std::to_string(info.id);
    page_hooks::showRequestLabel(info.label.c_str(), policy);
    const uint32_t id = info.id;
    _.requests.push_back(std::move(info));
    return id;
}

bool isRequestActive(uint32_t id) {
    return id != 0 && std::any_of(_.requests.begin(), _.requests.end(),
                                  [id](const RequestInfo& info) { return info.id == id; });
}

void _forgetRequest(uint32_t id) {
    if (id == 0)
        return;
    for (RequestInfo& info : _.requests) {
        if (info.id == id)
            clearRecord(info);
    }
    if (!_.delivering)
        removeClearedRecords();
}

void _cancelRequest(uint32_t id) {
    if (id == 0)
        return;
    GSProtocol::RequestHandle request;
    for (const RequestInfo& info : _.requests) {
        if (info.id == id)
            request = info.handle;
    }
    _forgetRequest(id);
    if (request != GS_HANDLE_INVALID)
        GSProtocol::cancelRequest(request);
}

// The check text joins the expression to its tail without a space.
// clang-format off
#define PROTOCOL_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on

bool requestPartialUpdate(Feature* feature,
                          std::function<void(const proto_vantor::PartialUpdateResponse*)> finishCallback,
                          InputPolicy policy) {
    if (!PROTOCOL_CHECK(feature) ||
        !PROTOCOL_CHECK(feature->getPartialUpdateType() != proto_vantor::FeatureEnum::FEATURE_NOT_SET) ||
        !PROTOCOL_CHECK(finishCallback))
        return false;
    proto_vantor::PartialUpdateRequest request;
    request.add_features(feature->getPartialUpdateType());
    return _request<proto_vantor::PartialUpdateResponse>(std::move(finishCallback), kPartialUpdatePath,
                                                         request, policy, true) != 0;
}

bool updateInstallInfo(platform::ConversionDataType type, const char* text,
                       const std::shared_ptr<GSProtocol::ResponseListener>& listener) {
    proto_vantor::UpdateAppsFlyerInstallInfoRequest request;
    proto_vantor::AppsFlyerInstallInfo* info = request.mutable_appsflyer_install_info();
    const char* value = text ? text : "";
    switch (type) {
    case platform::NonOrganicInstall:
        info->set_conversion_data(value);
        break;
    case platform::AppOpenAttribution:
        info->set_attribution_data(value);
        break;
    case platform::OrganicInstall:
        info->set_organic_data(value);
        break;
    }
    std::string bytes;
    request.SerializeToString(&bytes);
    return GSProtocol::makeRequest(kInstallInfoPath, &bytes, listener, context::getGameAPIQueue()) !=
           GS_HANDLE_INVALID;
}

namespace {

proto_vantor::PageType pageTypeOf(Feature::Type type, std::string_view name) {
    switch (type) {
    case Feature::Type::BattlePass:
        return proto_vantor::PAGE_DOG_TAGS_BATTLE_PASS;
    case Feature::Type::OilBattlePass:
        return proto_vantor::PAGE_OIL_BATTLE_PASS;
    case Feature::Type::VipBattlePass:
        return proto_vantor::PAGE_VIP_BATTLE_PASS;
    case Feature::Type::SummonEvent:
        return proto_vantor::PAGE_SUMMON_EVENT;
    case Feature::Type::BeginnersTournamentsLogic:
        return proto_vantor::PAGE_BEGINNER_TOURNAMENT;
    case Feature::Type::ActivityEvent:
        return proto_vantor::PAGE_ACTIVITY_EVENT;
    case Feature::Type::ActivityEventSummon:
        return proto_vantor::PAGE_ACTIVITY_EVENT_SUMMON;
    case Feature::Type::InviteFriendsLogic:
        return proto_vantor::PAGE_INVITE_FRIEND;
    case Feature::Type::GoldBattlePass:
        return proto_vantor::PAGE_GOLD_BATTLE_PASS;
    default:
        break;
    }
    if (name == "bootcamp")
        return proto_vantor::PAGE_BOOTCAMP_QUESTS;
    if (name == "dailylogin")
        return proto_vantor::PAGE_DAILY_LOGIN_QUESTS;
    return proto_vantor::PAGE_TYPE_NOT_SET;
}

} // namespace

void visitPage(Feature::Type type, std::string_view name) {
    const proto_vantor::PageType page = pageTypeOf(type, name);
    if (page == proto_vantor::PAGE_TYPE_NOT_SET)
        return;
    createOwnerUserAction()->mutable_uncategorized_actions()->mutable_visit_page()->set_page(page);
}

namespace testing {
const std::vector<GSProtocol::RequestHandle>& applyRequestsInFlight() {
    return _.applyRequests;
}
void resetState() {
    _ = State{};
}
} // namespace testing

} // namespace gameAPI::protocol
