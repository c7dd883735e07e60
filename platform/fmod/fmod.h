// The audio kit's Studio object model in memory, with no audio device: a
// system with its core system, banks loaded from memory in a text format of
// our own, event descriptions, instances, VCAs and listener 0. Tests read what
// was played (audio::testing), and every call while they record them. Any
// thread; one lock guards the model. The system owns every object it hands
// out.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace audio {

using Result = int;
constexpr Result kOk = 0;
constexpr Result kErrHeaderMismatch = 28;
constexpr Result kErrInvalidHandle = 30;
constexpr Result kErrInvalidParam = 31;
constexpr Result kErrNotReady = 46;
constexpr Result kErrEventNotFound = 74;
constexpr Result kErrLastCode = 81;

// The header version a caller must be built against.
constexpr unsigned kHeaderVersion = 0x00020212;

// The text of a result code; "Unknown error." beyond the last code.
const char* errorString(Result result);

struct Vector {
    float x = 0, y = 0, z = 0;
};
struct Attributes3D {
    Vector position, velocity, forward, up;
};

// Banks: the first line is kBankMagic or kStringsBankMagic, then one path
// per line ("event:/..." or "vca:/..."). Paths resolve only while a strings
// bank is loaded.
constexpr const char* kBankMagic = "TOLMAR-FMOD-BANK";
constexpr const char* kStringsBankMagic = "TOLMAR-FMOD-STRINGS-BANK";

class CoreSystem {
public:
    Result setDSPBufferSize(unsigned bufferLength, int numBuffers);
    Result mixerSuspend();
    Result mixerResume();
};

namespace studio {

constexpr unsigned kInitNormal = 0;
constexpr unsigned kCoreInitNormal = 0;
constexpr int kLoadMemory = 0;
constexpr unsigned kLoadBankNormal = 0;

enum StopMode { kStopAllowFadeOut = 0, kStopImmediate = 1 };

class EventInstance {
public:
    Result start();
    Result stop(StopMode mode);
    Result setPaused(bool paused);
    Result setParameterByName(const char* name, float value, bool ignoreSeekSpeed);
    Result set3DAttributes(const Attributes3D* attributes);
    // The instance is freed by the system once it is stopped.
    Result release();
};

class EventDescription {
public:
    // Copies at most size - 1 characters; kErrEventNotFound without a strings bank.
    Result getPath(char* path, int size, int* retrieved);
    Result createInstance(EventInstance** instance);
};

class Bank {
public:
    Result getEventCount(int* count);
    Result getEventList(EventDescription** array, int capacity, int* count);
};

class VCA {
public:
    Result setVolume(float volume);
};

class System {
public:
    static Result create(System** system, unsigned headerVersion);
    Result getCoreSystem(CoreSystem** core);
    Result initialize(int maxChannels, unsigned studioFlags, unsigned flags, void* extraDriverData);
    Result update();
    // Copies the bytes; callable from any thread.
    Result loadBankMemory(const char* buffer, int length, int mode, unsigned flags, Bank** bank);
    Result getEvent(const char* path, EventDescription** description);
    Result getVCA(const char* path, VCA** vca);
    Result setParameterByName(const char* name, float value, bool ignoreSeekSpeed);
    Result setListenerAttributes(int listener, const Attributes3D* attributes,
                                 const Vector* attenuationPosition);
    Result unloadAll();
    Result flushCommands();
    Result release();
};

} // namespace studio

namespace testing {

enum class InstanceState { Created, Playing, Stopping, Stopped };

// One instance as played so far; kept after release so tests can read it.
struct InstanceRecord {
    std::string path;
    InstanceState state = InstanceState::Created;
    bool paused = false;
    bool released = false;
    int starts = 0;
    std::map<std::string, float> parameters;
    bool has3D = false;
    Attributes3D attributes;
};

struct SystemRecord {
    bool released = false;
    bool initialized = false;
    int maxChannels = 0;
    unsigned dspBufferLength = 0;
    int dspNumBuffers = 0;
    bool mixerSuspended = false;
    int numBanks = 0;
    std::map<std::string, float> parameters;
    bool hasListener = false;
    Attributes3D listener;
};

// Bank bytes in the stand-in's format.
std::string makeBank(bool strings, const std::vector<std::string>& paths);

// Calls are recorded only between recordCalls(true) and recordCalls(false)
// or a reset: the record grows by every call, System::update's each frame.
void recordCalls(bool on);
// Every call recorded so far, "Class::method args" in call order.
std::vector<std::string> calls();
size_t countCalls(const std::string& prefix);
void clearCalls();

// Systems made by create, in order (released ones included).
std::vector<SystemRecord> systems();
int numLiveSystems();
std::vector<InstanceRecord> instances();
// The volume last set on the VCA of `path`; -1 when never set.
float vcaVolume(const std::string& path);

// The result of the next creates (kOk restores success).
void setCreateResult(Result result);
// The result every update returns from now on.
void setUpdateResult(Result result);
// While held, loadBankMemory waits inside the call (a slow bank read).
void holdBankLoads(bool hold);
// Calls of loadBankMemory waiting in a hold.
int numHeldBankLoads();

void reset();

} // namespace testing

} // namespace audio
