#include "sources/Context/context.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Context/Internal/context_state.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Neighbours/game_services.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/battle_hooks.h"
#include "sources/Tools/request_cache.h"

#include <algorithm>
#include <cstddef>

namespace gameAPI::context {

namespace {

google::protobuf::ArenaOptions arenaOptions(char* block, size_t size) {
    google::protobuf::ArenaOptions options;
    options.initial_block = block;
    options.initial_block_size = size;
    return options;
}

} // namespace

EnterAnswer::Storage::Storage(size_t size)
    : block(size > 0 ? new char[size] : nullptr), size(size), arena(arenaOptions(block.get(), size)) {}

void EnterAnswer::reset() {
    const size_t used = mStorage ? mStorage->arena.SpaceAllocated() : 0;
    if (mStorage && used <= mStorage->size) {
        mStorage->arena.Reset();
    } else {
        mStorage.reset();
        // The arena lays its cleanup records from the block's end: the size
        // keeps them aligned.
        constexpr size_t kAlign = alignof(std::max_align_t);
        const size_t grown = used + used / 4;
        mStorage = std::make_unique<Storage>((grown + kAlign - 1) / kAlign * kAlign);
    }
    mMessage = google::protobuf::Arena::CreateMessage<proto_vantor::OwnerEnterResponse>(&mStorage->arena);
}

void RequestInfo::reset() {
    requestedMode = Mode::Num;
    noRequest = false;
    partial = false;
    feature = nullptr;
    ownerEnterResponse.reset();
    partialUpdateResponse.Clear();
}

namespace detail {

State& state() {
    static State record;
    return record;
}

namespace {
ProfileHooks& profileHooks() {
    static ProfileHooks hooks;
    return hooks;
}
} // namespace

void ProfileDeleter::operator()(PlayerProfile* profile) const {
    if (profile && TOLMAR_SOFT_ASSERT(profileHooks().destroy))
        profileHooks().destroy(profile);
}

void recreateProfile() {
    State& _ = state();
    _.profile.reset();
    if (TOLMAR_SOFT_ASSERT(profileHooks().create))
        _.profile.reset(profileHooks().create());
}

bool loadProfile(const proto_vantor::OwnerEnterResponse& response) {
    State& _ = state();
    return _.profile && profileHooks().load && profileHooks().load(*_.profile, response);
}

void finishRequest(Result result, Mode mode, const GSProtocol::Response* response, const std::string& text) {
    std::vector<RequestCallback> callbacks;
    callbacks.swap(state().callbacks);
    for (const RequestCallback& callback : callbacks) {
        if (callback)
            callback(result, mode, response, text);
    }
}

void leaveMode() {
    State& _ = state();
    _.currentRequest = GS_HANDLE_INVALID;
    _.mode = Mode::Num;
    battle_hooks::reset();
    _.callbacks.clear();
    vary::setQueuePaused(kFeatureTimersQueue, false);
}

} // namespace detail

namespace {

using detail::State;

constexpr uint32_t kBgQueueSize = 16;
// The most requests a protocol queue holds.
constexpr int kMaxQueueSize = 32;
constexpr int kInactiveSecondsOfNewSession = 60;

int32_t gTimeoutOverride = 0;

struct NetworkSettings {
    int timeout = 15;
    int retryCount = 0;
    int queueSize = 16;
};

// `value` when it lies in [low, high], else `fallback`.
int inRange(int value, int low, int high, int fallback) {
    return value >= low && value <= high ? value : fallback;
}

NetworkSettings readNetworkSettings() {
    NetworkSettings settings;
    // Without remote configs every setting takes its default.
    plist::Element* root = config::getNum() > 0 ? config::get(0) : nullptr;
    const plist::Elem network = plist::Elem(root).getElemByPath("game.network", '.');
    settings.timeout = inRange(network.getElem("timeout").getInt(15), 5, 60, 15);
    settings.retryCount = inRange(network.getElem("request_retry_count").getInt(0), 0, 5, 0);
    const int queueSize = network.getElem("request_queue_size").getInt(16);
    settings.queueSize = inRange(queueSize, 5, kMaxQueueSize, 16);
    // Sizes up to 50 were once accepted; a queue holds no more than 32.
    if (queueSize > kMaxQueueSize && queueSize <= 50)
        LOG_WARNING("\"request_queue_size\" %d is more than a queue holds, %d is used\n", queueSize,
                    settings.queueSize);
    if (gTimeoutOverride > 0)
        settings.timeout = gTimeoutOverride;
    return settings;
}

void dropQueue(GSProtocol::QueueHandle& queue) {
    if (queue != GS_QUEUE_INVALID)
        GSProtocol::removeQueue(queue);
    queue = GS_QUEUE_INVALID;
}

} // namespace

bool globalInit() {
    State& _ = detail::state();
    _ = State{};
    const NetworkSettings settings = readNetworkSettings();
    _.gameAPIQueue = GSProtocol::createQueue(static_cast<uint32_t>(settings.queueSize), false,
                                             settings.timeout, settings.retryCount, false);
    TOLMAR_SOFT_ASSERT(_.gameAPIQueue != GS_QUEUE_INVALID);
    _.bgConcurrentQueue =
        GSProtocol::createQueue(kBgQueueSize, true, settings.timeout, settings.retryCount, false);
    TOLMAR_SOFT_ASSERT(_.bgConcurrentQueue != GS_QUEUE_INVALID);
    event::regHandler(event::Id::GSRequestFinished, &detail::onResponse);
    _.save = std::make_unique<PlayerSave>();
    request_cache::init();
    _.sessionStart = GSProtocol::getServerTimeCurrent();
    return true;
}

void shutdown() {
    State& _ = detail::state();
    event::unregHandler(event::Id::GSRequestFinished, &detail::onResponse);
    dropQueue(_.gameAPIQueue);
    dropQueue(_.bgConcurrentQueue);
    _.save.reset();
    power_calculator::stop();
    request_cache::shutdown();
}

void start() {
    State& _ = detail::state();
    _.mode = Mode::Num;
    for (size_t i = _.numFeatures; i < detail::kNumFeatures; ++i)
        _.features[i].reset();
    _.numFeatures = detail::kNumFeatures;
    detail::featureSlotsChanged();
    _.profile.reset();
    _.currentRequest = GS_HANDLE_INVALID;
    _.requestInfo.reset();
    protocol::init();
}

void stop() {
    State& _ = detail::state();
    protocol::shutdown();
    detail::leaveMode();
    detail::deleteFeatures();
    _.numFeatures = 0;
    detail::featureSlotsChanged();
    _.profile.reset();
}

bool isReady() {
    return detail::state().mode < Mode::Num;
}

Mode getMode() {
    return detail::state().mode;
}

Mode getRequestedMode() {
    return detail::state().requestInfo.requestedMode;
}

bool isRequesting() {
    return detail::state().currentRequest != GS_HANDLE_INVALID;
}

bool requestAttack(AttackingFeature* forFeature, RequestCallback callback) {
    State& _ = detail::state();
    if (!TOLMAR_SOFT_ASSERT(forFeature) || !TOLMAR_SOFT_ASSERT(!isRequesting()))
        return false;
    protocol::endSession();
    _.requestInfo.reset();
    _.requestInfo.requestedMode = Mode::Attack;
    _.requestInfo.noRequest = true;
    _.requestInfo.feature = forFeature;
    _.callbacks.push_back(std::move(callback));
    game_analytics::onStartAttack(Feature::typeToString(forFeature->getType()));
    detail::finishRequest(Result::OK, Mode::Attack, nullptr, "");
    return true;
}

bool returnToOwnerMode() {
    State& _ = detail::state();
    if (!TOLMAR_SOFT_ASSERT(!isRequesting()))
        return false;
    if (_.mode == Mode::Owner)
        return true;
    protocol::endSession();
    _.requestInfo.reset();
    _.requestInfo.requestedMode = Mode::Owner;
    _.requestInfo.noRequest = true;
    return switchToRequestedMode();
}

bool canSwitchToRequestedMode(Mode mode) {
    if (isRequesting())
        return false;
    if (mode >= Mode::Num || mode < Mode::Owner) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid mode", "mode: %d", static_cast<int>(mode));
        return false;
    }
    return mode == detail::state().requestInfo.requestedMode;
}

namespace {

bool enterAttack(AttackingFeature* feature) {
    if (!TOLMAR_SOFT_ASSERT(feature != nullptr))
        return false;
    if (!battle_hooks::loadAttack(feature))
        return false;
    detail::state().mode = Mode::Attack;
    protocol::beginSession(-1);
    return true;
}

bool enterOwner(const RequestInfo& info) {
    if (info.partial)
        return detail::applyPartialUpdate();
    if (!info.noRequest)
        return detail::loadOwner();
    detail::state().mode = Mode::Owner;
    protocol::beginSession(-1);
    return true;
}

} // namespace

bool switchToRequestedMode() {
    State& _ = detail::state();
    if (isRequesting())
        return false;
    detail::leaveMode();
    const RequestInfo& info = _.requestInfo;
    bool result = false;
    if (info.requestedMode == Mode::Attack)
        result = enterAttack(info.feature);
    else if (info.requestedMode == Mode::Owner)
        result = enterOwner(info);
    if (!info.noRequest) {
        const int64_t seconds = std::max<int64_t>(0, GSProtocol::getServerTimeCurrent() - _.requestStart);
        game_analytics::onContextRequestFinished(info.partial, result, static_cast<int>(seconds));
    }
    if (!result)
        detail::leaveMode();
    _.requestInfo.reset();
    return result;
}

GSProtocol::QueueHandle getGameAPIQueue() {
    return detail::state().gameAPIQueue;
}

GSProtocol::QueueHandle getBgConcurrentQueue() {
    return detail::state().bgConcurrentQueue;
}

void setProfileHooks(const ProfileHooks& hooks) {
    detail::profileHooks() = hooks;
}

PlayerProfile* getPlayerProfile() {
    return detail::state().profile.get();
}

PlayerSave* getPlayerSave() {
    return detail::state().save.get();
}

void onResumed(int inactiveSeconds) {
    if (inactiveSeconds <= kInactiveSecondsOfNewSession)
        return;
    State& _ = detail::state();
    ++_.sessionNumber;
    _.sessionStart = GSProtocol::getServerTimeCurrent();
}

int getSessionNumber() {
    return detail::state().sessionNumber;
}

unsigned getSessionSeconds() {
    const int64_t seconds = GSProtocol::getServerTimeCurrent() - detail::state().sessionStart;
    return seconds > 0 ? static_cast<unsigned>(seconds) : 0;
}

bool onPushReceived(const char* pushId) {
    if (!pushId || !*pushId || !isReady())
        return false;
    protocol::createOwnerUserAction()
        ->mutable_uncategorized_actions()
        ->mutable_receive_ngrow_push()
        ->set_push_id(pushId);
    return true;
}

Result resultFromResponse(const GSProtocol::Response* response) {
    if (!response)
        return Result::UnknownError;
    if (response->errorCode == 505)
        return Result::AppNeedUpdate;
    if (response->errorCode == 503)
        return Result::ServerMaintenance;
    switch (response->result) {
    case GSProtocol::RESULT_SUCCESS:
    case GSProtocol::RESULT_CANCELLED:
        return Result::OK;
    case GSProtocol::RESULT_ERROR:
        return Result::ServerError;
    case GSProtocol::RESULT_CONNECTION_ERROR:
        return Result::NetworkError;
    case GSProtocol::RESULT_TIMEOUT:
        return Result::NetworkTimeout;
    default:
        return Result::UnknownError;
    }
}

const char* resultToString(Result result) {
    static constexpr const char* kNames[] = {
        "OK",
        "AppNeedUpdate",
        "ServerMaintenance",
        "InitialAuthenticationFailed",
        "UnknownError",
        "NetworkError",
        "NetworkTimeout",
        "ServerError",
        "FailToStartRequest",
        "FailToParseResponse",
        "FailToSerializeRequest",
        "TutorialError",
        "ContentDownloadError",
    };
    const int value = static_cast<int>(result);
    if (value < 0 || value >= static_cast<int>(std::size(kNames))) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Result"
                                " enum value!!!",
                               "value '%d'", value);
        return "wtf?!";
    }
    return kNames[value];
}

namespace testing {
void setMode(Mode mode) {
    detail::state().mode = mode;
}
void setGameQueueTimeout(int32_t seconds) {
    gTimeoutOverride = seconds;
}
} // namespace testing

} // namespace gameAPI::context
