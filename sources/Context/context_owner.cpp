#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/compression/compression.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/Internal/context_state.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Neighbours/game_services.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/game_tools.h"

#include <algorithm>
#include <cstdint>

namespace gameAPI::context {
namespace {

using detail::State;

constexpr const char* kEnterPath = "/proto_gs_api/owner/enter";
constexpr const char* kPartialUpdatePath = "/proto_gs_api/owner/partial_update";
// Refreshed by the engine's own check, never by an owner enter.
constexpr int kPurchasesConfig = 2;
constexpr uint32_t kMaxDisplaySide = 4095;
constexpr uint32_t kMaxApplyActionsDelayMs = 10000;

// What the server gives every player it enters. An answer without it was cut
// short (an empty one parses too): read as a new player's, it would start the
// opening lessons and report them over the account.
bool holdsAnEnteredPlayer(const proto_vantor::OwnerEnterResponse& response) {
    return !response.profile().player_info().account_id().empty() && response.has_tutorial();
}

// A session numbers its actions from the base uid on: one that leaves no room
// before the uid's end would wrap onto uids the server has seen.
bool leavesRoomForActions(const proto_vantor::OwnerEnterResponse& response) {
    return response.action_base_uid() <= UINT32_MAX - protocol::kActionUidRoom;
}

// The server's pacing of action batches, held to what keeps a player's
// actions within seconds of the server.
int heldApplyActionsDelay(uint32_t ms) {
    if (ms <= kMaxApplyActionsDelayMs)
        return static_cast<int>(ms);
    LOG_WARNING("The owner enter's apply_actions_delay_ms %u is held to %u\n", ms, kMaxApplyActionsDelayMs);
    return static_cast<int>(kMaxApplyActionsDelayMs);
}

bool isDisplaySide(uint32_t side) {
    return side >= 1 && side <= kMaxDisplaySide;
}

void addInstallInfo(proto_vantor::OwnerEnterRequest& request) {
    if (!game_analytics::hasUnsentConversionData())
        return;
    auto* info = request.mutable_appsflyer_install_info();
    if (game_analytics::isConversionDataUnsent(platform::OrganicInstall))
        info->set_organic_data(game_analytics::getConversionData(platform::OrganicInstall, true));
    if (game_analytics::isConversionDataUnsent(platform::NonOrganicInstall))
        info->set_conversion_data(game_analytics::getConversionData(platform::NonOrganicInstall, true));
    if (game_analytics::isConversionDataUnsent(platform::AppOpenAttribution))
        info->set_attribution_data(game_analytics::getConversionData(platform::AppOpenAttribution, true));
    detail::state().installInfoPending = true;
}

// The first enter of a session: the hashes of the game's configs, the
// unreported videos, the device and any attribution not yet sent.
std::string enterRequestBody() {
    proto_vantor::OwnerEnterRequest request;
    for (int i = 0; i < config::getNum(); ++i) {
        const unsigned index = static_cast<unsigned>(i);
        if (config::isEngineConfig(index))
            continue;
        proto_vantor::Config* entry = request.add_configs();
        entry->set_name(config::getName(index));
        if (const String* hash = config::getHash(index))
            entry->set_hash_md5(hash->data());
    }
    video_ads::api::addWatchedVideos(request);

    const app::InitParams& params = app::getInitParams();
    const uint32_t width = params.screenMaxSide;
    const uint32_t height = params.screenMinSide;
    if (!isDisplaySide(width) || !isDisplaySide(height))
        TOLMAR_SOFT_ASSERT_MSG(!"AHTUNG! ALARM! INCREDIBLE DISPLAY SIZE! NOTIFY ABOUT IT!",
                               "displaySize: %dx%d", static_cast<int>(width), static_cast<int>(height));
    proto_vantor::DeviceInfo* device = request.mutable_device_info();
    device->set_is_hd_enabled(downloader::api::isHDEnabled());
    device->set_display_width(width);
    device->set_display_height(height);
    device->set_ram_size_in_mb(game_tools::getRAMSizeMB());

    addInstallInfo(request);
    std::string body;
    if (!request.SerializeToString(&body))
        body.clear();
    return body;
}

struct Plan {
    // Null when nothing needs the server.
    const char* path = nullptr;
    std::string body;
    bool partial = false;
};

// With a profile: a partial update when every stale feature can be refreshed
// alone, an enter without a body when one cannot, nothing when none is stale.
Plan refreshPlan() {
    const State& _ = detail::state();
    proto_vantor::PartialUpdateRequest request;
    bool anyStale = false;
    bool needsEnter = false;
    for (size_t i = 0; i < _.numFeatures; ++i) {
        const Feature* feature = _.features[i].get();
        if (!feature || !feature->isOutOfDate())
            continue;
        anyStale = true;
        const proto_vantor::FeatureEnum kind = feature->getPartialUpdateFeature();
        if (kind == proto_vantor::FEATURE_NOT_SET)
            needsEnter = true;
        else
            request.add_features(kind);
    }
    Plan plan;
    if (needsEnter) {
        plan.path = kEnterPath;
    } else if (anyStale) {
        plan.path = kPartialUpdatePath;
        plan.partial = true;
        if (!request.SerializeToString(&plan.body))
            plan.body.clear();
    }
    return plan;
}

void reportFailure(bool partial) {
    const int64_t seconds =
        std::max<int64_t>(0, GSProtocol::getServerTimeCurrent() - detail::state().requestStart);
    game_analytics::onContextRequestFinished(partial, false, static_cast<int>(seconds));
}

// Installs one gzip-compressed config entry of an owner enter.
void applyConfig(unsigned index, const proto_vantor::Config& entry) {
    const std::string& data = entry.plist_tolmar_data();
    unsigned size = 0;
    void* unzippedData = zip_decompress_at_most(data.data(), static_cast<unsigned>(data.size()),
                                                config::limits().maxInflatedSize, &size, true);
    if (!TOLMAR_SOFT_ASSERT(unzippedData))
        return;
    plist::Element* tree = plist::loadFromMemory(unzippedData, size, nullptr,
                                                 config::isAllocatorBacked(static_cast<int>(index)));
    if (!tree) {
        TOLMAR_SOFT_ASSERT(!"Fail to read plist!");
        tolmar_free(unzippedData);
        return;
    }
    String hash;
    tools::md5Hex(unzippedData, size, hash);
    // A refused tree is freed by the config module.
    if (!config::set(index, tree, &hash))
        TOLMAR_SOFT_ASSERT(!"Something went wrong...");
    tolmar_free(unzippedData);
}

void applyConfigs(const google::protobuf::RepeatedPtrField<proto_vantor::Config>& configs) {
    config::ConfigMask mask;
    for (const proto_vantor::Config& entry : configs) {
        const int index = config::getIndex(entry.name().c_str());
        if (index < 0 || index == kPurchasesConfig)
            continue;
        mask.set(static_cast<unsigned>(index));
        // The server sends its configs compressed; nothing else is read.
        if (entry.is_gzip())
            applyConfig(static_cast<unsigned>(index), entry);
    }
    if (!power_calculator::isStarted())
        power_calculator::start();
    event::send<event::Id::ConfigsApplied>(&mask);
}

} // namespace

bool request(Mode mode, RequestCallback callback) {
    State& _ = detail::state();
    if (!TOLMAR_SOFT_ASSERT(!isRequesting())) {
        LOG_INFO("Request already requesting context %d, just add another callback and wait for finish...\n",
                 static_cast<int>(mode));
        _.callbacks.push_back(std::move(callback));
        return false;
    }
    protocol::endSession();
    if (mode != Mode::Owner) {
        TOLMAR_SOFT_ASSERT(!"Invalid mode for request!");
        return false;
    }

    Plan plan;
    if (!_.profile) {
        plan.path = kEnterPath;
        plan.body = enterRequestBody();
    } else {
        plan = refreshPlan();
    }
    _.requestInfo.reset();
    _.requestInfo.requestedMode = Mode::Owner;
    _.requestInfo.noRequest = plan.path == nullptr;
    _.requestInfo.partial = plan.partial;
    _.callbacks.push_back(std::move(callback));
    if (!plan.path) {
        detail::finishRequest(Result::OK, Mode::Owner, nullptr, "");
        return false;
    }

    _.requestStart = GSProtocol::getServerTimeCurrent();
    const GSProtocol::RequestHandle posted = GSProtocol::makeRequest(plan.path, &plan.body, _.gameAPIQueue);
    if (posted == GS_HANDLE_INVALID) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to start request!", "%s", plan.path);
        _.requestInfo.reset();
        detail::finishRequest(Result::FailToStartRequest, Mode::Owner, nullptr, "");
        return false;
    }
    _.currentRequest = posted;
    vary::setQueuePaused(detail::kFeatureTimersQueue, true);
    game_analytics::onContextRequestStart(static_cast<int>(mode));
    return true;
}

namespace detail {

void onResponse(unsigned short id, void* param) {
    State& _ = state();
    if (id != event::number(event::Id::GSRequestFinished))
        return;
    const GSProtocol::Response* response = event::payload<event::Id::GSRequestFinished>(param);
    if (!response || _.currentRequest == GS_HANDLE_INVALID || response->request != _.currentRequest)
        return;
    _.currentRequest = GS_HANDLE_INVALID;

    RequestInfo& info = _.requestInfo;
    Result result = Result::OK;
    if (response->result == GSProtocol::RESULT_CANCELLED) {
        // The request never reached the server: nothing arrived to switch to.
        result = Result::FailToStartRequest;
    } else if (response->result != GSProtocol::RESULT_SUCCESS) {
        result = resultFromResponse(response);
    } else {
        const bool parsed =
            info.partial ? info.partialUpdateResponse.ParseFromArray(response->data, response->size)
                         : info.ownerEnterResponse.get().ParseFromArray(response->data, response->size);
        if (!parsed) {
            result = Result::FailToParseResponse;
        } else if (!info.partial && !holdsAnEnteredPlayer(info.ownerEnterResponse.get())) {
            LOG_WARNING("Owner enter answer without the player's profile or tutorial (%u bytes)\n",
                        static_cast<unsigned>(response->size));
            result = Result::FailToParseResponse;
        } else if (!info.partial && !leavesRoomForActions(info.ownerEnterResponse.get())) {
            LOG_WARNING("Owner enter answer with action_base_uid %u, which leaves no room for the session's "
                        "actions\n",
                        info.ownerEnterResponse.get().action_base_uid());
            result = Result::FailToParseResponse;
        } else if (_.installInfoPending) {
            _.installInfoPending = false;
            game_analytics::markConversionDataSent();
        }
    }

    const Mode requestedMode = info.requestedMode;
    if (result != Result::OK) {
        reportFailure(info.partial);
        info.reset();
    }
    finishRequest(result, requestedMode, response, response->errorMessage ? response->errorMessage : "");
    vary::setQueuePaused(kFeatureTimersQueue, isRequesting());
}

bool loadOwner() {
    State& _ = state();
    const proto_vantor::OwnerEnterResponse& response = _.requestInfo.ownerEnterResponse.get();
    recreateFeatures(Recreation::All);
    applyConfigs(response.configs());
    if (!loadProfile(response))
        return false;
    const std::vector<Feature*> features = sortedByLoadPriority();
    for (Feature* feature : features)
        feature->load(response);
    _.mode = Mode::Owner;
    protocol::setApplyActionsDelay(heldApplyActionsDelay(response.apply_actions_delay_ms()));
    protocol::beginSession(response.action_base_uid());
    for (Feature* feature : features)
        feature->_onContextLoadFinished();
    event::send<game_event::Id::OwnerContextLoaded>();
    return true;
}

bool applyPartialUpdate() {
    State& _ = state();
    recreateFeatures(Recreation::OutOfDate);
    for (Feature* feature : sortedByLoadPriority())
        feature->partialUpdate(_.requestInfo.partialUpdateResponse);
    _.mode = Mode::Owner;
    protocol::beginSession(-1);
    return true;
}

} // namespace detail
} // namespace gameAPI::context
