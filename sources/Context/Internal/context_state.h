// The game context's one state record and the steps its three parts (modes,
// owner requests, feature registry) share. Main thread only; the record owns
// the profile, the save and the features.
#pragma once

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerSave.h"

#include <google/protobuf/arena.h>

#include <array>
#include <memory>
#include <vector>

namespace gameAPI::context {

// The owner enter answer, parsed into an arena kept across requests. Its
// first block grows to what the largest answer took, so parsing megabytes of
// units, pieces and mail allocates from it, and a reset frees it at once.
class EnterAnswer {
public:
    EnterAnswer() { reset(); }
    proto_vantor::OwnerEnterResponse& get() { return *mMessage; }
    const proto_vantor::OwnerEnterResponse& get() const { return *mMessage; }
    // An empty answer; whatever was read from the last one is gone.
    void reset();

private:
    // The arena is made after its first block and goes before it.
    struct Storage {
        explicit Storage(size_t size);
        std::unique_ptr<char[]> block;
        size_t size;
        google::protobuf::Arena arena;
    };

    std::unique_ptr<Storage> mStorage;
    proto_vantor::OwnerEnterResponse* mMessage = nullptr;
};

// What was requested and what arrived.
struct RequestInfo {
    Mode requestedMode = Mode::Num;
    // The requested mode is entered without a server answer.
    bool noRequest = false;
    bool partial = false;
    AttackingFeature* feature = nullptr;
    EnterAnswer ownerEnterResponse;
    proto_vantor::PartialUpdateResponse partialUpdateResponse;

    void reset();
};

namespace detail {

constexpr size_t kNumFeatures = static_cast<size_t>(Feature::Type::Num);
// VARY_FEATURE_TIMERS_QUEUE: feature timers wait while a context request runs.
constexpr int kFeatureTimersQueue = 23;

// Deletes the profile through the installed hook.
struct ProfileDeleter {
    void operator()(PlayerProfile* profile) const;
};
// A new profile, replacing and first deleting the current one; stays null
// without hooks.
void recreateProfile();
bool loadProfile(const proto_vantor::OwnerEnterResponse& response);

struct State {
    Mode mode = Mode::Num;
    std::unique_ptr<PlayerProfile, ProfileDeleter> profile;
    std::unique_ptr<PlayerSave> save;
    std::array<std::unique_ptr<Feature>, kNumFeatures> features;
    // 0 outside a session, kNumFeatures inside.
    size_t numFeatures = 0;
    GSProtocol::QueueHandle gameAPIQueue;
    GSProtocol::QueueHandle bgConcurrentQueue;
    GSProtocol::RequestHandle currentRequest;
    std::vector<RequestCallback> callbacks;
    RequestInfo requestInfo;
    int sessionNumber = 1;
    int64_t sessionStart = 0;
    bool installInfoPending = false;
    // Server time the current context request was posted at.
    int64_t requestStart = 0;
};
State& state();

// Calls every waiting callback once, in order; callbacks added meanwhile wait
// for the next request.
void finishRequest(Result result, Mode mode, const GSProtocol::Response* response, const std::string& text);
// Mode Num, no current request, battle cleared, callbacks dropped, feature
// timers running.
void leaveMode();

// Owner requests and their answers.
void onResponse(unsigned short id, void* param);
bool loadOwner();
bool applyPartialUpdate();

// The registry.
enum class Recreation { All, OutOfDate };
void recreateFeatures(Recreation kind);
void deleteFeatures();
// The features made, by ascending load priority, equal priorities in type
// order.
std::vector<Feature*> sortedByLoadPriority();

} // namespace detail
} // namespace gameAPI::context
