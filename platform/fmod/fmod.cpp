#include "platform/fmod/fmod.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace audio {

const char* errorString(Result result) {
    switch (result) {
    case kOk:
        return "No errors.";
    case kErrHeaderMismatch:
        return "The library and the caller's headers differ in version.";
    case kErrInvalidHandle:
        return "An invalid object handle was used.";
    case kErrInvalidParam:
        return "An invalid parameter was passed to this function.";
    case kErrNotReady:
        return "The system is not initialized or already released.";
    case kErrEventNotFound:
        return "The requested event, parameter, bus or vca could not be found.";
    default:
        break;
    }
    if (result < 0 || result > kErrLastCode)
        return "Unknown error.";
    return "The audio kit reported an error.";
}

namespace {

constexpr Result kErrFormat = 19;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string describe(const Attributes3D& a) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g,%g,%g)", a.position.x, a.position.y, a.position.z);
    return text;
}

struct SystemImpl;

struct BankImpl : studio::Bank {
    SystemImpl* system = nullptr;
    bool strings = false;
    std::vector<std::string> paths;
};

struct DescriptionImpl : studio::EventDescription {
    SystemImpl* system = nullptr;
    std::string path;
};

struct InstanceImpl : studio::EventInstance {
    SystemImpl* system = nullptr;
    size_t record = 0;
};

struct VcaImpl : studio::VCA {
    std::string path;
    float volume = -1.0f;
};

struct CoreImpl : CoreSystem {
    SystemImpl* system = nullptr;
};

struct SystemImpl : studio::System {
    testing::SystemRecord record;
    CoreImpl core;
    std::vector<std::unique_ptr<BankImpl>> banks;
    std::map<std::string, std::unique_ptr<DescriptionImpl>> descriptions; // by lower-cased path
    std::map<std::string, std::unique_ptr<VcaImpl>> vcas;                 // by lower-cased path

    bool hasStrings() const {
        return std::any_of(banks.begin(), banks.end(), [](const auto& bank) { return bank->strings; });
    }
    // The path as an event bank lists it, or empty.
    std::string findPath(const std::string& path) const {
        const std::string key = lower(path);
        for (const auto& bank : banks) {
            if (bank->strings)
                continue;
            for (const auto& listed : bank->paths)
                if (lower(listed) == key)
                    return listed;
        }
        return {};
    }
    // The listed path of a `kind` ("event:/", "vca:/"), resolvable only once a
    // strings bank is loaded; empty when there is none.
    std::string resolve(const char* path, const char* kind) const {
        if (!path || !hasStrings())
            return {};
        std::string listed = findPath(path);
        return listed.rfind(kind, 0) == 0 ? listed : std::string();
    }
    DescriptionImpl* description(const std::string& path) {
        auto& slot = descriptions[lower(path)];
        if (!slot) {
            slot = std::make_unique<DescriptionImpl>();
            slot->system = this;
            slot->path = path;
        }
        return slot.get();
    }
};

struct Model {
    std::mutex mutex;
    std::condition_variable holdChanged;
    bool recordingCalls = false;
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<SystemImpl>> systems;
    std::vector<std::unique_ptr<InstanceImpl>> instanceObjects;
    std::vector<testing::InstanceRecord> instances;
    Result createResult = kOk;
    Result updateResult = kOk;
    bool holdLoads = false;
    int heldLoads = 0;
};

Model& model() {
    static Model instance;
    return instance;
}

using Lock = std::unique_lock<std::mutex>;

void note(const std::string& call) {
    if (model().recordingCalls)
        model().calls.push_back(call);
}

SystemImpl* impl(studio::System* system) {
    return static_cast<SystemImpl*>(system);
}

bool live(const SystemImpl* system) {
    return system && !system->record.released;
}

} // namespace

// ---- Core system

Result CoreSystem::setDSPBufferSize(unsigned bufferLength, int numBuffers) {
    Lock lock(model().mutex);
    note("CoreSystem::setDSPBufferSize " + std::to_string(bufferLength) + " " + std::to_string(numBuffers));
    auto* system = static_cast<CoreImpl*>(this)->system;
    if (!live(system))
        return kErrInvalidHandle;
    if (system->record.initialized || bufferLength == 0 || numBuffers < 2)
        return kErrInvalidParam;
    system->record.dspBufferLength = bufferLength;
    system->record.dspNumBuffers = numBuffers;
    return kOk;
}

Result CoreSystem::mixerSuspend() {
    Lock lock(model().mutex);
    note("CoreSystem::mixerSuspend");
    auto* system = static_cast<CoreImpl*>(this)->system;
    if (!live(system))
        return kErrInvalidHandle;
    system->record.mixerSuspended = true;
    return kOk;
}

Result CoreSystem::mixerResume() {
    Lock lock(model().mutex);
    note("CoreSystem::mixerResume");
    auto* system = static_cast<CoreImpl*>(this)->system;
    if (!live(system))
        return kErrInvalidHandle;
    system->record.mixerSuspended = false;
    return kOk;
}

namespace studio {

// ---- Instances

namespace {

testing::InstanceRecord* instanceRecord(EventInstance* instance) {
    auto* object = static_cast<InstanceImpl*>(instance);
    if (!live(object->system))
        return nullptr;
    auto& record = model().instances[object->record];
    return record.released && record.state == testing::InstanceState::Stopped ? nullptr : &record;
}

} // namespace

Result EventInstance::start() {
    Lock lock(model().mutex);
    auto* record = instanceRecord(this);
    if (!record)
        return note("EventInstance::start invalid"), kErrInvalidHandle;
    note("EventInstance::start " + record->path);
    record->state = testing::InstanceState::Playing;
    ++record->starts;
    return kOk;
}

Result EventInstance::stop(StopMode mode) {
    Lock lock(model().mutex);
    auto* record = instanceRecord(this);
    if (!record)
        return note("EventInstance::stop invalid"), kErrInvalidHandle;
    const bool fade = mode == kStopAllowFadeOut;
    note("EventInstance::stop " + record->path + (fade ? " fade" : " immediate"));
    if (fade && record->state == testing::InstanceState::Playing)
        record->state = testing::InstanceState::Stopping;
    else
        record->state = testing::InstanceState::Stopped;
    return kOk;
}

Result EventInstance::setPaused(bool paused) {
    Lock lock(model().mutex);
    auto* record = instanceRecord(this);
    if (!record)
        return note("EventInstance::setPaused invalid"), kErrInvalidHandle;
    note("EventInstance::setPaused " + record->path + (paused ? " 1" : " 0"));
    record->paused = paused;
    return kOk;
}

Result EventInstance::setParameterByName(const char* name, float value, bool ignoreSeekSpeed) {
    Lock lock(model().mutex);
    auto* record = instanceRecord(this);
    if (!record || !name)
        return note("EventInstance::setParameterByName invalid"),
               record ? kErrInvalidParam : kErrInvalidHandle;
    note("EventInstance::setParameterByName " + record->path + " " + name + " " + std::to_string(value) +
         (ignoreSeekSpeed ? " ignore-seek" : ""));
    record->parameters[name] = value;
    return kOk;
}

Result EventInstance::set3DAttributes(const Attributes3D* attributes) {
    Lock lock(model().mutex);
    auto* record = instanceRecord(this);
    if (!record || !attributes)
        return note("EventInstance::set3DAttributes invalid"), record ? kErrInvalidParam : kErrInvalidHandle;
    note("EventInstance::set3DAttributes " + record->path + " " + describe(*attributes));
    record->has3D = true;
    record->attributes = *attributes;
    return kOk;
}

Result EventInstance::release() {
    Lock lock(model().mutex);
    auto* record = instanceRecord(this);
    if (!record || record->released)
        return note("EventInstance::release invalid"), kErrInvalidHandle;
    note("EventInstance::release " + record->path);
    record->released = true;
    return kOk;
}

// ---- Descriptions, banks, VCAs

Result EventDescription::getPath(char* path, int size, int* retrieved) {
    Lock lock(model().mutex);
    auto* description = static_cast<DescriptionImpl*>(this);
    note("EventDescription::getPath " + description->path);
    if (!live(description->system))
        return kErrInvalidHandle;
    if (!description->system->hasStrings())
        return kErrEventNotFound;
    if (!path || size <= 0)
        return kErrInvalidParam;
    const size_t copied = std::min(description->path.size(), static_cast<size_t>(size - 1));
    std::memcpy(path, description->path.data(), copied);
    path[copied] = '\0';
    if (retrieved)
        *retrieved = static_cast<int>(description->path.size() + 1);
    return kOk;
}

Result EventDescription::createInstance(EventInstance** instance) {
    Lock lock(model().mutex);
    auto* description = static_cast<DescriptionImpl*>(this);
    note("EventDescription::createInstance " + description->path);
    if (!instance)
        return kErrInvalidParam;
    *instance = nullptr;
    if (!live(description->system))
        return kErrInvalidHandle;
    auto& m = model();
    auto object = std::make_unique<InstanceImpl>();
    object->system = description->system;
    object->record = m.instances.size();
    m.instances.push_back({});
    m.instances.back().path = description->path;
    *instance = object.get();
    m.instanceObjects.push_back(std::move(object));
    return kOk;
}

Result Bank::getEventCount(int* count) {
    Lock lock(model().mutex);
    auto* bank = static_cast<BankImpl*>(this);
    note("Bank::getEventCount");
    if (!count)
        return kErrInvalidParam;
    if (!live(bank->system))
        return kErrInvalidHandle;
    *count =
        static_cast<int>(std::count_if(bank->paths.begin(), bank->paths.end(), [&](const std::string& p) {
            return !bank->strings && p.rfind("event:/", 0) == 0;
        }));
    return kOk;
}

Result Bank::getEventList(EventDescription** array, int capacity, int* count) {
    Lock lock(model().mutex);
    auto* bank = static_cast<BankImpl*>(this);
    note("Bank::getEventList " + std::to_string(capacity));
    if (!array || capacity < 0)
        return kErrInvalidParam;
    if (!live(bank->system))
        return kErrInvalidHandle;
    int written = 0;
    for (const auto& path : bank->paths) {
        if (bank->strings || path.rfind("event:/", 0) != 0 || written == capacity)
            continue;
        array[written++] = bank->system->description(path);
    }
    if (count)
        *count = written;
    return kOk;
}

Result VCA::setVolume(float volume) {
    Lock lock(model().mutex);
    auto* vca = static_cast<VcaImpl*>(this);
    note("VCA::setVolume " + vca->path + " " + std::to_string(volume));
    vca->volume = volume;
    return kOk;
}

// ---- System

Result System::create(System** system, unsigned headerVersion) {
    Lock lock(model().mutex);
    auto& m = model();
    note("System::create " + std::to_string(headerVersion));
    if (!system)
        return kErrInvalidParam;
    *system = nullptr;
    if (headerVersion != kHeaderVersion)
        return kErrHeaderMismatch;
    if (m.createResult != kOk)
        return m.createResult;
    auto object = std::make_unique<SystemImpl>();
    object->core.system = object.get();
    *system = object.get();
    m.systems.push_back(std::move(object));
    return kOk;
}

Result System::getCoreSystem(CoreSystem** core) {
    Lock lock(model().mutex);
    note("System::getCoreSystem");
    if (!core)
        return kErrInvalidParam;
    *core = nullptr;
    if (!live(impl(this)))
        return kErrInvalidHandle;
    *core = &impl(this)->core;
    return kOk;
}

Result System::initialize(int maxChannels, unsigned studioFlags, unsigned flags, void* extraDriverData) {
    Lock lock(model().mutex);
    note("System::initialize " + std::to_string(maxChannels) + " " + std::to_string(studioFlags) + " " +
         std::to_string(flags) + (extraDriverData ? " extra" : ""));
    auto* system = impl(this);
    if (!live(system))
        return kErrInvalidHandle;
    if (maxChannels <= 0)
        return kErrInvalidParam;
    system->record.initialized = true;
    system->record.maxChannels = maxChannels;
    return kOk;
}

Result System::update() {
    Lock lock(model().mutex);
    note("System::update");
    if (!live(impl(this)))
        return kErrInvalidHandle;
    return model().updateResult;
}

Result System::loadBankMemory(const char* buffer, int length, int mode, unsigned flags, Bank** bank) {
    auto& m = model();
    Lock lock(m.mutex);
    note("System::loadBankMemory " + std::to_string(length) + " " + std::to_string(mode) + " " +
         std::to_string(flags));
    if (!bank || !buffer || length <= 0)
        return kErrInvalidParam;
    *bank = nullptr;
    const std::string bytes(buffer, static_cast<size_t>(length));
    ++m.heldLoads;
    m.holdChanged.wait(lock, [&] { return !m.holdLoads; });
    --m.heldLoads;
    auto* system = impl(this);
    if (!live(system) || !system->record.initialized)
        return kErrNotReady;

    auto object = std::make_unique<BankImpl>();
    object->system = system;
    size_t pos = 0;
    bool first = true;
    while (pos <= bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            if (line == kStringsBankMagic)
                object->strings = true;
            else if (line != kBankMagic)
                return kErrFormat;
            first = false;
        } else if (!line.empty()) {
            object->paths.push_back(line);
        }
        pos = end + 1;
    }
    *bank = object.get();
    system->banks.push_back(std::move(object));
    system->record.numBanks = static_cast<int>(system->banks.size());
    return kOk;
}

Result System::getEvent(const char* path, EventDescription** description) {
    Lock lock(model().mutex);
    note(std::string("System::getEvent ") + (path ? path : "null"));
    if (!description)
        return kErrInvalidParam;
    *description = nullptr;
    auto* system = impl(this);
    if (!live(system))
        return kErrInvalidHandle;
    const std::string listed = system->resolve(path, "event:/");
    if (listed.empty())
        return kErrEventNotFound;
    *description = system->description(listed);
    return kOk;
}

Result System::getVCA(const char* path, VCA** vca) {
    Lock lock(model().mutex);
    note(std::string("System::getVCA ") + (path ? path : "null"));
    if (!vca)
        return kErrInvalidParam;
    *vca = nullptr;
    auto* system = impl(this);
    if (!live(system))
        return kErrInvalidHandle;
    const std::string listed = system->resolve(path, "vca:/");
    if (listed.empty())
        return kErrEventNotFound;
    auto& slot = system->vcas[lower(listed)];
    if (!slot) {
        slot = std::make_unique<VcaImpl>();
        slot->path = listed;
    }
    *vca = slot.get();
    return kOk;
}

Result System::setParameterByName(const char* name, float value, bool ignoreSeekSpeed) {
    Lock lock(model().mutex);
    note(std::string("System::setParameterByName ") + (name ? name : "null") + " " + std::to_string(value) +
         (ignoreSeekSpeed ? " ignore-seek" : ""));
    auto* system = impl(this);
    if (!live(system))
        return kErrInvalidHandle;
    if (!name)
        return kErrInvalidParam;
    system->record.parameters[name] = value;
    return kOk;
}

Result System::setListenerAttributes(int listener, const Attributes3D* attributes,
                                     const Vector* attenuationPosition) {
    Lock lock(model().mutex);
    note("System::setListenerAttributes " + std::to_string(listener) + " " +
         (attributes ? describe(*attributes) : "null") + (attenuationPosition ? " attenuation" : ""));
    auto* system = impl(this);
    if (!live(system))
        return kErrInvalidHandle;
    if (listener != 0 || !attributes)
        return kErrInvalidParam;
    system->record.hasListener = true;
    system->record.listener = *attributes;
    return kOk;
}

Result System::unloadAll() {
    Lock lock(model().mutex);
    note("System::unloadAll");
    auto* system = impl(this);
    if (!live(system))
        return kErrInvalidHandle;
    system->banks.clear();
    system->vcas.clear();
    system->descriptions.clear();
    system->record.numBanks = 0;
    return kOk;
}

Result System::flushCommands() {
    Lock lock(model().mutex);
    note("System::flushCommands");
    return live(impl(this)) ? kOk : kErrInvalidHandle;
}

Result System::release() {
    Lock lock(model().mutex);
    note("System::release");
    auto* system = impl(this);
    if (!live(system))
        return kErrInvalidHandle;
    system->record.released = true;
    for (auto& object : model().instanceObjects)
        if (object->system == system)
            model().instances[object->record].state = testing::InstanceState::Stopped;
    return kOk;
}

} // namespace studio

// ---- Testing

namespace testing {

std::string makeBank(bool strings, const std::vector<std::string>& paths) {
    std::string text = strings ? kStringsBankMagic : kBankMagic;
    for (const auto& path : paths)
        text += "\n" + path;
    return text + "\n";
}

void recordCalls(bool on) {
    Lock lock(model().mutex);
    model().recordingCalls = on;
}

std::vector<std::string> calls() {
    Lock lock(model().mutex);
    return model().calls;
}

size_t countCalls(const std::string& prefix) {
    Lock lock(model().mutex);
    return static_cast<size_t>(
        std::count_if(model().calls.begin(), model().calls.end(),
                      [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

void clearCalls() {
    Lock lock(model().mutex);
    model().calls.clear();
}

std::vector<SystemRecord> systems() {
    Lock lock(model().mutex);
    std::vector<SystemRecord> records;
    for (const auto& system : model().systems)
        records.push_back(system->record);
    return records;
}

int numLiveSystems() {
    Lock lock(model().mutex);
    return static_cast<int>(std::count_if(model().systems.begin(), model().systems.end(),
                                          [](const auto& system) { return !system->record.released; }));
}

std::vector<InstanceRecord> instances() {
    Lock lock(model().mutex);
    return model().instances;
}

float vcaVolume(const std::string& path) {
    Lock lock(model().mutex);
    for (const auto& system : model().systems) {
        auto found = system->vcas.find(lower(path));
        if (found != system->vcas.end() && found->second->volume >= 0.0f)
            return found->second->volume;
    }
    return -1.0f;
}

void setCreateResult(Result result) {
    Lock lock(model().mutex);
    model().createResult = result;
}

void setUpdateResult(Result result) {
    Lock lock(model().mutex);
    model().updateResult = result;
}

void holdBankLoads(bool hold) {
    {
        Lock lock(model().mutex);
        model().holdLoads = hold;
    }
    model().holdChanged.notify_all();
}

int numHeldBankLoads() {
    Lock lock(model().mutex);
    return model().heldLoads;
}

void reset() {
    holdBankLoads(false);
    Lock lock(model().mutex);
    auto& m = model();
    // A load that was held still uses its system; let it finish first.
    while (m.heldLoads > 0) {
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    }
    m.recordingCalls = false;
    m.calls.clear();
    m.systems.clear();
    m.instanceObjects.clear();
    m.instances.clear();
    m.createResult = kOk;
    m.updateResult = kOk;
}

} // namespace testing

} // namespace audio
