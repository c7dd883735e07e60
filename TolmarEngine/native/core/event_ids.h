// The engine's event ids as one list: each row names an id and the type its
// parameter carries, so senders and receivers are checked at compile time.
// Constants only, usable from any thread; payload records stay owned by their
// senders and live only while the event is delivered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Records that events point at; a pointer needs no more than the declaration.
struct InputEvent;
class GameSound;
namespace task {
struct JobEvent;
}
namespace config {
struct ConfigMask;
}
namespace ads {
struct AdEvent;
}
namespace GSProtocol {
struct Response;
struct RetryNotice;
} // namespace GSProtocol

// X(id, name, payload). The payload is `void` when the parameter carries
// nothing, a pointer type for a record, or an integer type carried in the
// pointer itself. `void*` stands for records this engine does not model.
// Reserved ids are never sent; their comment says who listens.
#define TOLMAR_ENGINE_EVENTS(X)                                                                              \
    X(1, AppActivated, void)                        /* remote configs re-check on it */                      \
    X(2, AppDeactivating, void)                     /* about to become inactive */                           \
    X(3, Touches, InputEvent*)                      /* positions in UI units */                              \
    X(4, BackAction, InputEvent*)                   /* back action for the top page */                       \
    X(5, InitialLoadingComplete, void)              /* the start-up chain is done */                         \
    X(6, MemoryWarning, void)                       /* the platform reports low memory */                    \
    X(7, OutOfMemory, std::size_t)                  /* the size that failed */                               \
    X(8, LocalNotificationOpened, int)              /* the notification's tag */                             \
    X(9, NotificationsAvailabilityChanged, int)     /* 1 available, 0 not */                                 \
    X(10, Reserved10, void*)                        /* content listens */                                    \
    X(11, FrameBegin, void)                         /* sent under the render lock */                         \
    X(12, FrameEnd, void)                           /* sent under the render lock */                         \
    X(13, EnteredBackground, void)                  /* the application is in the background */               \
    X(14, EnteringForeground, void)                 /* returning to the foreground */                        \
    X(15, ShuttingDown, void)                       /* every module is still alive */                        \
    X(20, ScreenSizeChanged, void)                  /* sent under the render lock */                         \
    X(21, DebugDraw2D, void)                        /* the 2D camera is set */                               \
    X(22, DebugDraw3D, void)                        /* the 3D camera is set */                               \
    X(30, ConfigsChecked, int*)                     /* 0 success, else the error */                          \
    X(31, ConfigsApplied, config::ConfigMask*)      /* the changed configs; null means all */                \
    X(32, Reserved32, void*)                        /* remote configs listen */                              \
    X(33, ContentChecked, int*)                     /* 0 success, else the error */                          \
    X(34, ContentDownloadProgress, int)             /* 0..10000 */                                           \
    X(35, ContentDownloadFinished, int)             /* 1 when nothing failed, else 0 */                      \
    X(36, ContentInstalled, const char*)            /* the content's name */                                 \
    X(37, ContentFailed, const char*)               /* the content's name */                                 \
    X(38, ContentSetUp, void)                       /* the content registry was rebuilt */                   \
    X(39, Reserved39, void*)                        /* content listens */                                    \
    X(50, JobFinished, task::JobEvent*)             /* sent by the task pump on queue 0 */                   \
    X(61, AdShowRequested, const ads::AdEvent*)     /* the show was asked for: result 1 when it could be */  \
    X(62, AdShown, const ads::AdEvent*)             /* the platform's show result and revenue */             \
    X(63, AdPrepared, const ads::AdEvent*)          /* the platform's prepare result */                      \
    X(66, ProductInfoReceived, void)                /* store product information is cached */                \
    X(67, PurchaseFinished, void*)                  /* the purchase result */                                \
    X(68, RestoreFinished, void)                    /* restoring purchases has finished */                   \
    X(75, ResourceLoadingProgress, int)             /* percent */                                            \
    X(76, ResourceLoadingFinished, int)             /* 1 when it was stopped */                              \
    X(80, GSRequestFinished, GSProtocol::Response*) /* no listener of its own took it */                     \
    X(81, GSQueueEmptied, std::uint64_t)            /* the emptied queue's handle value */                   \
    X(82, GSRetryNotice, GSProtocol::RetryNotice*)  /* a retry follows a network failure */                  \
    X(83, GSRetryPending, GSProtocol::Response*)    /* the failed attempt, before GSRetryNotice */           \
    X(90, GameSoundFinished, GameSound*)            /* the sound that left the playing list */               \
    X(95, PushRegistrationFinished, int)            /* 1 success, 0 failure */                               \
    X(100, GameCenterStateChanged, int)             /* 1 signed in, 2 cancelled, 0 out */                    \
    X(106, Reserved106, void*)                      /* nothing listens */                                    \
    X(116, AccountIdSet, void)                      /* also when the id is unchanged */                      \
    X(117, SignInServiceChanged, int)               /* the service value */                                  \
    X(118, Reserved118, void*)                      /* protocol and content listen */                        \
    X(120, LanguageChanged, void)                   /* after the strings were loaded */                      \
    X(121, AtlasLoadFailed, void*)                  /* {error code 0..5, text} */                            \
    X(122, SoundBanksLoaded, void)                  /* once per finished bank task */

namespace event {

constexpr unsigned kMaxEvents = 512;
// Ids from here on belong to the game, which declares its own list of rows
// in the same form.
constexpr unsigned kFirstGameEvent = 123;

enum class Id : unsigned short {
#define TOLMAR_EVENT_ENUMERATOR(id, name, payload) name = id,
    TOLMAR_ENGINE_EVENTS(TOLMAR_EVENT_ENUMERATOR)
#undef TOLMAR_EVENT_ENUMERATOR
};

// Enumerations that are lists of event ids; another list opts in by
// specializing this to true.
template <class T> inline constexpr bool isIdList = false;
template <> inline constexpr bool isIdList<Id> = true;

template <class T>
concept IdList = isIdList<T>;

template <IdList T> constexpr unsigned short number(T id) {
    return static_cast<unsigned short>(id);
}

// Payload<id>::Type is what the parameter of `id` carries.
template <auto kId> struct Payload;
template <auto kId> using PayloadType = typename Payload<kId>::Type;

// What fits the parameter: nothing, a pointer, or a number no wider than one.
template <class T>
inline constexpr bool isSmallNumber = sizeof(T) <= sizeof(void*) &&
                                      (std::is_integral_v<T> || std::is_enum_v<T>);
template <class T>
concept Carriable = std::is_void_v<T> || std::is_pointer_v<T> || isSmallNumber<T>;

#define TOLMAR_EVENT_PAYLOAD(id, name, payload)                                                              \
    template <> struct Payload<Id::name> {                                                                   \
        static_assert(Carriable<payload>, "event " #id " carries what does not fit its parameter");          \
        using Type = payload;                                                                                \
    };
TOLMAR_ENGINE_EVENTS(TOLMAR_EVENT_PAYLOAD)
#undef TOLMAR_EVENT_PAYLOAD

template <auto kId>
concept CarriesPayload = !std::is_void_v<PayloadType<kId>>;
template <auto kId>
concept CarriesNothing = std::is_void_v<PayloadType<kId>>;

namespace detail {
template <class F, class P> struct Receives : std::is_invocable<F, P> {};
template <class F> struct Receives<F, void> : std::is_invocable<F> {};
} // namespace detail

// A receiver of `kId`: callable with its payload, or with nothing for `void`.
template <class F, auto kId>
concept ReceiverOf = detail::Receives<F, PayloadType<kId>>::value;

// True when every id is unique and inside [first, end).
template <std::size_t N>
constexpr bool areUniqueIdsIn(const unsigned short (&ids)[N], unsigned first, unsigned end) {
    for (std::size_t i = 0; i < N; ++i) {
        if (ids[i] < first || ids[i] >= end)
            return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (ids[i] == ids[j])
                return false;
    }
    return true;
}

namespace detail {
#define TOLMAR_EVENT_NUMBER(id, name, payload) id,
inline constexpr unsigned short kEngineIds[] = {TOLMAR_ENGINE_EVENTS(TOLMAR_EVENT_NUMBER)};
#undef TOLMAR_EVENT_NUMBER
} // namespace detail

static_assert(kFirstGameEvent < kMaxEvents);
static_assert(areUniqueIdsIn(detail::kEngineIds, 0, kFirstGameEvent),
              "engine event ids must be unique and below the game's");

} // namespace event
